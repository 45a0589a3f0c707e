// user_actions.cpp -- the user's insertions, wraps, functions, mouse
// commands, FrameMaker's own dialogs and incoming client calls, with the
// notifications each raises.
#include "platform/sim/user_actions.h"

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/fapi_notes.h"
#include "platform/fapi_props.h"

namespace fmsim {

// The per-session record of what these user actions did (own attribute dialogs, functions run and
// cancelled), kept as the session's UserActionState area.
UserActionState &userActions(Session &s)
{
    return s.area<UserActionState>();
}

namespace {

// True only when the notification produced an answer and that answer is FR_CancelOperation; an
// empty optional never cancels.
bool cancels(const std::optional<int> &answer)
{
    return answer && *answer == FR_CancelOperation;
}

// Returns 0 when the stored handle names no open document, so notifications never carry a handle
// that docOnly rejects.
Handle activeDoc(Session &s)
{
    Handle h = Handle(s.sessionObject().storedInt(FP_SessionActiveDoc));
    return s.area<DocState>().docOnly(h) ? h : 0;
}

// On a miss this reports a script error prefixed by what and returns null, and callers then return
// an empty edit.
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
    if (doc.storedInt(FP_DocNewElemAttrEditing) != 0 && !def.attrDefs.empty())
        userActions(s).ownAttrDialogs.push_back(elem);
}

} // namespace

// The steps run in order: check the tag and the insertion point, raise PreInsertElement (a cancel
// stops here with edit.cancelled set), find the document and definition again, insert, move the
// selection, and raise PostInsertElement.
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
    // The point is usable when its parent exists and either childId is 0 or the child exists and
    // its parent link really is that parent.
    if (!parent || (at.childId && (!child || child->parent != at.parentId))) {
        s.scriptError("insert " + tag + ": the document has no insertion point");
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
    // If the plug-in closed the document, removed the definition or removed the insertion point,
    // the insertion does nothing: there is no error and no Post notification.
    if (!d || !def || !d->element(at.parentId) || (at.childId && !d->element(at.childId)))
        return edit;
    TreePoint place = d->insertionPlace({at.parentId, at.childId, at.offset});
    Element &e = d->newElement(def->handle());
    edit.element = e.handle();
    d->insertBefore(place.parent, place.child, edit.element);
    // The selection collapses to the start of the new element; the next insertAsUser therefore
    // takes the new element as its parent.
    d->selection.beg = d->selection.end = F_ElementLocT{edit.element, 0, 0};
    ownDialogForNewElement(s, *d, *def, edit.element);
    // The new element's handle travels in the notification's integer argument.
    s.notify(FA_Note_PostInsertElement, docId, tag, IntT(edit.element));
    return edit;
}

UserEdit wrapAsUser(Session &s, Document &doc, const std::string &tag)
{
    UserEdit edit;
    ElementDef *def = definitionFor(s, doc, tag, "wrap");
    if (!def)
        return edit;
    Handle docId = doc.handle();
    // Unlike insertAsUser, no selection check is made before the Pre notification;
    // F_ApiWrapElement judges the selection afterwards.
    if (cancels(s.notify(FA_Note_PreWrapElement, docId, tag, 0))) {
        edit.cancelled = true;
        return edit;
    }
    Document *d = s.area<DocState>().docOnly(docId);
    def = d ? d->defByName(tag) : nullptr;
    // Only def needs testing, because def is non-null only when d is.
    if (!def)
        return edit;
    // The user's wrap is the API's wrap of the selection; what it leaves
    // in the plug-in's error number is not the plug-in's failure.
    IntT savedErrno = FA_errno;
    edit.element = F_ApiWrapElement(docId, def->handle());
    FA_errno = savedErrno;
    // A zero handle means the API refused the wrap; no Post notification follows.
    if (!edit.element) {
        s.scriptError("wrap " + tag + ": the selection cannot be wrapped");
        return edit;
    }
    ownDialogForNewElement(s, *d, *def, edit.element);
    s.notify(FA_Note_PostWrapElement, docId, tag, IntT(edit.element));
    return edit;
}

bool runFunctionAsUser(Session &s, int fcode)
{
    Handle docId = activeDoc(s);
    // The function code travels in the integer argument; a cancel records it in functionsCancelled
    // and returns false with no Post notification.
    if (cancels(s.notify(FA_Note_PreFunction, docId, "", fcode))) {
        userActions(s).functionsCancelled.push_back(fcode);
        return false;
    }
    userActions(s).functionsRun.push_back(fcode);
    // For the attribute-editing function, the element at the start of the selection, if it exists,
    // is recorded as getting FrameMaker's own attribute dialog.
    if (fcode == kFcodeAttrEditing)
        if (Document *d = s.area<DocState>().docOnly(activeDoc(s)))
            if (d->selection.beg.childId && d->element(d->selection.beg.childId))
                userActions(s).ownAttrDialogs.push_back(d->selection.beg.childId);
    // activeDoc is read again rather than reusing docId, so the Post notification names whatever
    // document is active after the Pre handler ran.
    s.notify(FA_Note_PostFunction, activeDoc(s), "", fcode);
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

// The plug-in's answer is returned unchanged; an empty optional means no answer was given.
std::optional<int> clientCallToPlugin(Session &s, const std::string &message)
{
    return s.notify(FA_Note_ClientCall, 0, message, 0);
}

} // namespace fmsim
