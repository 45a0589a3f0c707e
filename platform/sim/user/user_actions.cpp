// user_actions.cpp -- the user's insertions, wraps, functions, mouse
// commands, FrameMaker's own dialogs, incoming client calls and the quit,
// with the notifications each raises.
#include "platform/sim/user/user_actions.h"

#include <algorithm>

#include "platform/fapi_core.h"
#include "platform/fapi_dialogs.h"
#include "platform/fapi_elements.h"
#include "platform/fapi_notes.h"
#include "platform/fapi_opensave.h"
#include "platform/fapi_props.h"
#include "platform/sim/ui/functions.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/user/status_words.h"

namespace fmsim {

namespace {

bool cancels(const std::optional<int> &answer)
{
    return answer && *answer == FR_CancelOperation;
}

Handle activeDoc(Session &s)
{
    Handle h = Handle(s.sessionObject().storedInt(FP_ActiveDoc));
    return s.area<DocState>().docOnly(h) ? h : 0;
}

ElementDef *definitionFor(Session &s, Document &doc, const std::string &tag, const char *what)
{
    ElementDef *def = doc.defByName(tag);
    if (!def)
        s.scriptError(std::string(what) + ": the document defines no element " + tag);
    return def;
}

// FrameMaker shows its own attribute dialog for a new element while the
// document's new-element setting is on and the element has attributes.
void ownDialogForNewElement(Session &s, Document &doc, ElementDef &def, Handle elem)
{
    if (doc.storedInt(FP_NewElemAttrEditing) != 0 && !def.attrDefs.empty())
        userActions(s).ownAttrDialogs.push_back(elem);
}

// The user's values written from FrameMaker's attribute dialog, with the
// set-attribute notifications around the write.
UserEdit setAttributeInDialog(Session &s, Handle docId, Handle elem, const std::string &name,
                              const std::vector<std::string> &values)
{
    UserEdit edit;
    if (cancels(s.notify(FA_Note_PreSetAttrValue, docId, name, IntT(elem)))) {
        edit.cancelled = true;
        return edit;
    }
    // The plug-in may have changed the document meanwhile.
    Document *d = s.area<DocState>().docOnly(docId);
    if (!d || !d->element(elem))
        return edit;
    std::vector<const char *> ptrs;
    for (const std::string &v : values)
        ptrs.push_back(v.c_str());
    F_AttributeT one{};
    one.name = const_cast<char *>(name.c_str());
    one.values.len = UIntT(ptrs.size());
    one.values.val = const_cast<char **>(ptrs.data());
    F_AttributesT list{1, &one};
    IntT savedErrno = FA_errno;
    FA_errno = 0;
    F_ApiSetAttributes(docId, elem, &list);
    bool set = FA_errno == 0;
    FA_errno = savedErrno;
    if (!set)
        return edit;                     // FrameMaker refused it: no post notification
    edit.element = elem;
    s.notify(FA_Note_PostSetAttrValue, docId, name, IntT(elem));
    return edit;
}

} // namespace

UserEdit insertAsUser(Session &s, Document &doc, const std::string &tag)
{
    UserEdit edit;
    ElementDef *def = definitionFor(s, doc, tag, "insert");
    if (!def)
        return edit;
    // The insertion goes where the selection begins.
    F_ElementLocT at = doc.selection.beg;
    Element *parent = doc.element(at.parentId);
    Element *child = doc.element(at.childId);
    if (!parent || (at.childId && (!child || child->parent != at.parentId))) {
        s.scriptError("insert " + tag + ": the document has no insertion point");
        return edit;
    }
    if (!gridTakes(doc, at.parentId, {GridChild{def->elemType, 0}})) {
        s.scriptError("insert " + tag + ": a table keeps its rows and cells; FrameMaker inserts no element there");
        return edit;
    }
    Handle docId = doc.handle();
    if (cancels(s.notify(FA_Note_PreInsertElement, docId, tag, 0))) {
        edit.cancelled = true;
        return edit;
    }
    // The plug-in may have changed the document meanwhile.
    Document *d = s.area<DocState>().docOnly(docId);
    def = d ? d->defByName(tag) : nullptr;
    if (!d || !def || !d->element(at.parentId) || (at.childId && !d->element(at.childId)))
        return edit;
    TreePoint place = d->insertionPlace({at.parentId, at.childId, at.offset});
    Element &e = d->newElement(def->handle());
    edit.element = e.handle();
    d->insertBefore(place.parent, place.child, edit.element);
    d->selection.beg = d->selection.end = F_ElementLocT{edit.element, 0, 0};
    ownDialogForNewElement(s, *d, *def, edit.element);
    s.notify(FA_Note_PostInsertElement, docId, tag, IntT(edit.element));
    return edit;
}

UserEdit wrapAsUser(Session &s, Document &doc, const std::string &tag)
{
    UserEdit edit;
    ElementDef *def = definitionFor(s, doc, tag, "wrap");
    if (!def)
        return edit;
    if (!gridTakes(doc, doc.selection.beg.parentId, {GridChild{def->elemType, 0}})) {
        s.scriptError("wrap " + tag + ": a table keeps its rows and cells; FrameMaker wraps none of them");
        return edit;
    }
    Handle docId = doc.handle();
    if (cancels(s.notify(FA_Note_PreWrapElement, docId, tag, 0))) {
        edit.cancelled = true;
        return edit;
    }
    Document *d = s.area<DocState>().docOnly(docId);
    def = d ? d->defByName(tag) : nullptr;
    if (!def)
        return edit;
    // The user's wrap is the API's wrap of the selection, which selects
    // the wrapper; what it leaves in the plug-in's error number is not the
    // plug-in's failure.
    IntT savedErrno = FA_errno;
    FA_errno = FE_Success;
    F_ApiWrapElement(docId, def->handle());
    bool wrapped = FA_errno == FE_Success;
    FA_errno = savedErrno;
    d = s.area<DocState>().docOnly(docId);
    if (wrapped && d)
        edit.element = d->selection.beg.childId;
    if (!edit.element) {
        s.scriptError("wrap " + tag + ": the selection cannot be wrapped");
        return edit;
    }
    ownDialogForNewElement(s, *d, *def, edit.element);
    s.notify(FA_Note_PostWrapElement, docId, tag, IntT(edit.element));
    return edit;
}

Handle selectedElement(Document &doc)
{
    const F_ElementRangeT &r = doc.selection;
    Element *e = doc.element(r.beg.childId);
    if (e && e->parent == r.beg.parentId && r.end.parentId == r.beg.parentId && r.end.childId == e->next &&
        e->def)
        return r.beg.childId;
    return doc.element(r.beg.parentId) ? r.beg.parentId : 0;
}

UserEdit changeElementAsUser(Session &s, Document &doc, const std::string &tag)
{
    UserEdit edit;
    ElementDef *def = definitionFor(s, doc, tag, "change");
    Handle elem = selectedElement(doc);
    if (!def)
        return edit;
    if (!elem) {
        s.scriptError("change " + tag + ": no element is selected");
        return edit;
    }
    // FrameMaker's own command: what it leaves in FA_errno is not the
    // plug-in's failure.
    IntT savedErrno = FA_errno;
    FA_errno = 0;
    F_ApiSetId(doc.handle(), elem, FP_ElementDef, def->handle());
    bool changed = FA_errno == 0;
    FA_errno = savedErrno;
    if (!changed) {
        s.scriptError("change " + tag + ": FrameMaker cannot change the selected element to " + tag);
        return edit;
    }
    edit.element = elem;
    s.notify(FA_Note_PostChangeElement, doc.handle(), tag, IntT(elem));
    return edit;
}

UserEdit dragElementAsUser(Session &s, Document &doc, Handle elem, Handle parent, Handle before)
{
    UserEdit edit;
    Element *e = doc.element(elem);
    Element *to = doc.element(parent);
    Element *b = before ? doc.element(before) : nullptr;
    if (!e || !to || !to->def || (before && (!b || b->parent != parent))) {
        s.scriptError("drag: no such element or place");
        return edit;
    }
    if (!e->parent) {
        s.scriptError("drag: the highest-level element cannot be dragged");
        return edit;
    }
    for (Handle up = parent; up; up = doc.element(up)->parent)
        if (up == elem) {
            s.scriptError("drag: an element cannot go into itself");
            return edit;
        }
    // Within its parent it only changes places; elsewhere the table it
    // leaves and the one it joins keep their rows and cells.
    if (e->parent != parent && (!gridKeepsWithout(doc, {elem}) || !gridTakes(doc, parent, {gridChildOf(doc, elem)}))) {
        s.scriptError("drag: a table keeps its rows and cells; FrameMaker cannot drag the element there");
        return edit;
    }
    if (before != elem) {
        doc.unlink(elem);
        doc.insertBefore(parent, before, elem);
    }
    selectAsUser(doc, elem, UserSelection::Element);
    edit.element = elem;
    s.notify(FA_Note_PostDragElement, doc.handle(), doc.tagOf(elem), IntT(elem));
    return edit;
}

namespace {

// The start of one of FrameMaker's functions that the user runs: the
// pre-function notification, which may cancel it. False when cancelled.
bool functionStarts(Session &s, Handle docId, int fcode)
{
    if (cancels(s.notify(FA_Note_PreFunction, docId, "", fcode))) {
        userActions(s).functionsCancelled.push_back(fcode);
        return false;
    }
    userActions(s).functionsRun.push_back(fcode);
    return true;
}

void functionEnds(Session &s, Handle docId, int fcode)
{
    s.notify(FA_Note_PostFunction, docId, "", fcode);
}

} // namespace

UserEdit setAttributeAsUser(Session &s, Document &doc, const std::string &name,
                            const std::vector<std::string> &values)
{
    UserEdit edit;
    Handle elem = selectedElement(doc);
    Element *e = doc.element(elem);
    ElementDef *def = e ? doc.def(e->def) : nullptr;
    if (!def) {
        s.scriptError("set-attribute " + name + ": no element is selected");
        return edit;
    }
    const AttrDefRec *ad = nullptr;
    for (const AttrDefRec &a : def->attrDefs)
        if (a.name == name)
            ad = &a;
    std::string why;
    if (!ad)
        why = "the element " + def->name + " has no attribute " + name;
    else if (ad->readOnly != 0)
        why = "the attribute " + name + " is read-only";
    else if (ad->type == FV_AT_CHOICES)
        for (const std::string &v : values)
            if (std::find(ad->choices.begin(), ad->choices.end(), v) == ad->choices.end())
                why = "\"" + v + "\" is not a choice of " + name;
    if (!why.empty()) {
        s.scriptError("set-attribute: " + why);
        return edit;
    }
    Handle docId = doc.handle();
    // The dialog is FrameMaker's attribute editing function: a plug-in
    // that cancels it keeps FrameMaker's dialog from coming up at all.
    if (!functionStarts(s, docId, kFcodeAttrEditing)) {
        edit.cancelled = true;
        return edit;
    }
    // What the plug-in did meanwhile may have left no element to edit.
    Document *d = s.area<DocState>().docOnly(docId);
    if (d && d->element(elem)) {
        userActions(s).ownAttrDialogs.push_back(elem);
        edit = setAttributeInDialog(s, docId, elem, name, values);
    }
    functionEnds(s, docId, kFcodeAttrEditing);
    return edit;
}

bool runFunctionAsUser(Session &s, int fcode)
{
    if (!functionStarts(s, activeDoc(s), fcode))
        return false;
    runFrameMakerFunction(s, fcode);
    if (fcode == kFcodeAttrEditing)
        if (Document *d = s.area<DocState>().docOnly(activeDoc(s)))
            if (d->selection.beg.childId && d->element(d->selection.beg.childId))
                userActions(s).ownAttrDialogs.push_back(d->selection.beg.childId);
    functionEnds(s, activeDoc(s), fcode);
    return true;
}

bool selectGraphicsAsUser(Document &doc, const std::vector<Handle> &graphics)
{
    for (Handle g : graphics)
        if (!graphicIn(doc, g))
            return false;
    deselectGraphics(doc);
    for (Handle g : graphics)
        selectGraphic(doc, g, true);
    if (graphics.empty()) {
        doc.selection = F_ElementRangeT{};
        doc.selEndPast = 0;
    }
    return true;
}

void mouseCommandAsUser(Session &s)
{
    s.notify(FA_Note_PostMouseCommand, activeDoc(s), "", 0);
}

void frameMakerDialogCreated(Session &s, const std::string &resourceName)
{
    s.notify(FA_Note_Dialog_Create, 0, resourceName, 0);
}

std::optional<int> clientCallToPlugin(Session &s, const std::string &message)
{
    return s.notify(FA_Note_ClientCall, 0, message, 0);
}

// ---------------------------------------------------------------------
// Quitting

namespace {

bool endsWithXml(const std::string &path)
{
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char &c : ext)
        c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return ext == ".xml";
}

// The answer to the question about a changed document. With none queued
// the quit is cancelled rather than a change lost.
int askAboutChanges(Session &s, const Document &doc)
{
    AlertRecord question;
    question.text = saveChangesQuestion(doc);
    question.type = FF_ALERT_YES_DEFAULT;
    question.withCancel = true;
    return s.ask(question, kQuitCancel);
}

// Closes one document or book of the quit; empty when it is closed, else
// why the quit stops.
std::string closeAtQuit(Session &s, Handle h)
{
    Document *d = s.area<DocState>().doc(h);
    if (!d)
        return {};                       // the plug-in closed it meanwhile
    std::string name = d->path.empty() ? d->title : d->path;
    if (d->modified) {
        int answer = askAboutChanges(s, *d);
        if (answer == kQuitSave) {
            int status = saveFile(s, h, "", endsWithXml(d->path) ? FV_SaveFmtXml : FV_SaveFmtBinary, "");
            if (status != FE_Success)
                return "cannot save " + name + ": " + statusInWords(status);
        } else if (answer != kQuitDiscard) {
            // Nobody cancels a question nobody answered: the quit stops
            // there so that no change is lost unseen.
            if (!s.alerts.empty() && !s.alerts.back().answered)
                return "the question about " + name + " was not answered (no answer was queued)";
            return "the user cancelled the quit at " + name;
        }
    }
    // FrameMaker's own close: what it leaves in FA_errno is not the
    // plug-in's failure.
    IntT savedErrno = FA_errno;
    IntT status = F_ApiClose(h, FF_CLOSE_MODIFIED);
    FA_errno = savedErrno;
    if (status == FE_Canceled)
        return "the plug-in cancelled closing " + name;
    if (status != FE_Success)
        return "cannot close " + name + ": " + statusInWords(status);
    return {};
}

} // namespace

std::string saveChangesQuestion(const Document &doc)
{
    std::string name = doc.path.empty() ? doc.title : doc.path;
    size_t cut = name.find_last_of("\\/");
    if (cut != std::string::npos)
        name.erase(0, cut + 1);
    return "Save changes to \"" + name + "\" before closing?";
}

QuitOutcome quitAsUser(Session &s)
{
    QuitOutcome out;
    if (cancels(s.notify(FA_Note_PreQuitSession, 0, "", 0))) {
        out.stoppedBy = "the plug-in cancelled the quit";
        return out;
    }
    DocState &st = s.area<DocState>();
    std::vector<Handle> open = st.docs;
    open.insert(open.end(), st.books.begin(), st.books.end());
    for (Handle h : open) {
        out.stoppedBy = closeAtQuit(s, h);
        if (!out.stoppedBy.empty())
            return out;
    }
    out.ended = true;
    return out;
}

} // namespace fmsim
