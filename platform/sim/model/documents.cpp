// documents.cpp -- the documents area: open documents and books, their
// properties and components, closing them and the user's side; and the
// stored properties of the whole document model, declared once here.
#include "platform/sim/model/documents.h"
#include "platform/sim/os/winfs.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/fapi_core.h"
#include "platform/fapi_notes.h"
#include "platform/fapi_props.h"
#include "platform/fapi_windows.h"
#include "platform/sim/model/books.h"
#include "platform/sim/core/closers.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/structure_view.h"
#include "platform/sim/model/windows.h"

namespace fmsim {

// ---------------------------------------------------------------------
// Schema: stored properties. Computed ones answer in the classes' get().

FMSIM_DECLARE_PROPS(documents)
{
    // When a fifth argument is given, it is the value the property reads as before anything is
    // stored. A condition format starts shown, a table's selection bounds start at -1, an
    // element's attribute display starts at FV_ATTR_DISP_REQSPEC and a book component starts as
    // FV_BK_FILE.
    s.declare(kSession, FP_ActiveDoc, PType::Id, false);
    s.declare(kSession, FP_ActiveBook, PType::Id, false);
    s.declare(kSession, FP_FirstOpenDoc, PType::Id, true);
    s.declare(kSession, FP_FirstOpenBook, PType::Id, true);
    // Documents and books declare the same stored integers and zoom. The literal numbers are
    // declared as they stand.
    for (Kind k : {kDoc, kBook}) {
        for (int num : {133, 155, 156, 382, 383, 388, FP_ElementBoundaryDisplay,
                        FP_NewElemAttrEditing})
            s.declare(k, num, PType::Int, false);
        s.declare(k, FP_Zoom, PType::Metric, false);
    }
    s.declare(kDoc, FP_SelectedTbl, PType::Id, false);
    s.declare(kMarker, FP_MarkerText, PType::String, false);
    s.declare(kMarker, FP_MarkerTypeId, PType::Id, false);
    s.declare(kVarFmt, FP_Fmt, PType::String, false);
    s.declare(kCondFmt, FP_CondFmtIsShown, PType::Int, false, int64_t{1});
    s.declare(kElement, FP_ElementIsCollapsed, PType::Int, false);
    s.declare(kElement, FP_AttrDisplay, PType::Int, false, int64_t{FV_ATTR_DISP_REQSPEC});
    s.declare(kElement, FP_ContextLabel, PType::String, false);
    s.declare(kElement, FP_UserString, PType::String, false);
    s.declare(kElement, FP_MatchingTextClauses, PType::Ints, false);
    s.declare(kPgf, FP_PgfNumber, PType::String, false);
    s.declare(kTable, FP_TblTag, PType::String, false);
    for (int num : {FP_TopRowSelection, FP_BottomRowSelection, FP_LeftColNum,
                    FP_RightColNum})
        s.declare(kTable, num, PType::Int, false, int64_t{-1});
    s.declare(kBookComponent, FP_ComponentIsSelected, PType::Int, false);
    s.declare(kBookComponent, FP_ComponentDisplayText, PType::String, false);
    s.declare(kBookComponent, FP_ComponentType, PType::Int, false, int64_t{FV_BK_FILE});
}

// ---------------------------------------------------------------------
// Finding documents

Document *findDocument(Handle docId)
{
    // Gives nullptr before any store look-up when no session is current or the handle's kind is
    // neither document nor book. The dynamic_cast then turns a stale handle into nullptr.
    Session *s = Session::current();
    if (!s || (kindOf(docId) != kDoc && kindOf(docId) != kBook))
        return nullptr;
    return dynamic_cast<Document *>(s->store().find(docId));
}

Document::~Document() = default;

void OwnedObjects::insert(Handle h)
{
    // The document's own handle is never listed: OwnedObjects::find rejects it, so listing it
    // would only keep a dead entry.
    Object *o = Session::current()->store().find(h);
    if (!o || h == doc_)
        return;
    o->owner = doc_;
    // Dead entries (destroyed, or whose owner changed) are dropped once made_ reaches tidyAt_. The
    // next threshold is the larger of 1024 and twice the survivors: with 300 of 1024 alive the
    // next tidy is again at 1024, and with 700 alive it is at 1400. This keeps the cost spread
    // over many inserts.
    if (made_.size() >= tidyAt_) {
        made_.erase(std::remove_if(made_.begin(), made_.end(), [&](Handle m) { return !find(m); }), made_.end());
        tidyAt_ = std::max<size_t>(1024, 2 * made_.size());
    }
    made_.push_back(h);
}

// Only clears the owner. The handle stays in made_ until the next tidy, and find and handles skip
// it meanwhile.
void OwnedObjects::erase(Handle h)
{
    if (Object *o = find(h))
        o->owner = 0;
}

std::vector<Handle> OwnedObjects::handles() const
{
    std::vector<Handle> out;
    for (Handle h : made_)
        if (find(h))
            out.push_back(h);
    return out;
}

// ---------------------------------------------------------------------
// The documents area

DocState::DocState(Session &s) : session(s) {}

DocState::~DocState() = default;

// Rejects books by kind before the look-up, so callers that need a flow or an element tree never
// get a book.
Document *DocState::docOnly(Handle h) const
{
    return kindOf(h) == kDoc ? doc(h) : nullptr;
}

// A new document's owner is its own handle. syncSession runs so FP_FirstOpenDoc or
// FP_FirstOpenBook reflects the new list front.
Document &DocState::newDocument(const std::string &path, bool book)
{
    Document &d = session.store().make<Document>(book ? kBook : kDoc);
    d.owner = d.handle();
    d.path = path;
    (book ? books : docs).push_back(d.handle());
    syncSession();
    return d;
}

// The owned handles are copied out first, then each is destroyed while the document still exists.
// The document itself goes only after that, since `owned` lives inside it. An unknown or already
// closed handle does nothing.
void DocState::close(Handle h)
{
    Document *d = doc(h);
    if (!d)
        return;
    for (Handle o : d->owned.handles())
        session.store().destroy(o);
    docs.erase(std::remove(docs.begin(), docs.end(), h), docs.end());
    books.erase(std::remove(books.begin(), books.end(), h), books.end());
    session.store().destroy(h);
    windowLeaves(session, h);
    syncSession();
}

// The first-open ids are the list fronts, or 0 when a list is empty. The active ids are not
// touched here.
void DocState::syncSession()
{
    Object &so = session.sessionObject();
    so.store(FP_FirstOpenDoc, int64_t{docs.empty() ? 0 : docs.front()});
    so.store(FP_FirstOpenBook, int64_t{books.empty() ? 0 : books.front()});
}

} // namespace fmsim

// ---------------------------------------------------------------------
// Document and book properties

namespace fmsim {

Status Document::get(int num, PType want, Value &out) const
{
    // Some answers settle pending edits or refresh cached orders (settle, tablesInOrder), which
    // needs a non-const document.
    auto &self = const_cast<Document &>(*this);
    DocState &st = Session::current()->area<DocState>();
    auto namedFirst = [&](int type) {
        auto it = named.find(type);
        // A type that has never had an object gives 0, not an empty-list failure.
        return it == named.end() ? Handle(0) : firstOf(it->second);
    };
    switch (num) {
    case FP_Name: return strOut(want, out, path);
    // The label falls back to the path while no title is set.
    case FP_Label: return strOut(want, out, title.empty() ? path : title);
    case FP_IsOnScreen: return intOut(want, out, onScreen);
    case FP_DocIsModified: return intOut(want, out, modified);
    case FP_IsInFront: {
        Object &so = Session::current()->sessionObject();
        // In front only when the session's active id for this kind is this object and it is on
        // screen. A hidden active document answers 0.
        Handle active = Handle(so.storedInt(kind() == kBook ? FP_ActiveBook : FP_ActiveDoc));
        return intOut(want, out, active == handle() && onScreen);
    }
    case FP_ScreenX: return intOut(want, out, winX);
    case FP_ScreenY: return intOut(want, out, winY);
    case FP_ScreenWidth: return intOut(want, out, winW);
    case FP_ScreenHeight: return intOut(want, out, winH);
    // The next open document in session order. A book answers 0 for the document chain, and a
    // document answers 0 for the book chain.
    case FP_NextOpenDocInSession: return idOut(want, out, kind() == kDoc ? afterIn(st.docs, handle()) : 0);
    case FP_NextOpenBookInSession: return idOut(want, out, kind() == kBook ? afterIn(st.books, handle()) : 0);
    case FP_HighestLevelElement: return idOut(want, out, bookRoot);
    case FP_FirstComponentInBook: return idOut(want, out, firstOf(components));
    default: break;
    }
    // Everything below concerns flows, pages, formats and selections, which only documents answer.
    // A book passes those numbers on to Object::get.
    if (kind() == kBook)
        return Object::get(num, want, out);
    switch (num) {
    case FP_MainFlowInDoc: return idOut(want, out, mainFlow);
    case FP_FirstFlowInDoc: return idOut(want, out, firstOf(flows));
    case FP_FirstElementDefInDoc: return idOut(want, out, namedFirst(FO_ElementDef));
    case FP_FirstPgfFmtInDoc: return idOut(want, out, namedFirst(FO_PgfFmt));
    case FP_FirstCharFmtInDoc: return idOut(want, out, namedFirst(FO_CharFmt));
    case FP_FirstCondFmtInDoc: return idOut(want, out, namedFirst(FO_CondFmt));
    case FP_FirstColorInDoc: return idOut(want, out, namedFirst(FO_Color));
    case FP_FirstVarFmtInDoc: return idOut(want, out, namedFirst(FO_VarFmt));
    case FP_FirstBodyPageInDoc: return idOut(want, out, firstOf(bodyPages));
    case FP_FirstMasterPageInDoc: return idOut(want, out, firstOf(masterPages));
    case FP_FirstRefPageInDoc: return idOut(want, out, firstOf(refPages));
    // An unset current page reads as the first body page.
    case FP_CurrentPage: return idOut(want, out, currentPage ? currentPage : firstOf(bodyPages));
    case FP_FirstTblInDoc: return idOut(want, out, firstOf(self.tablesInOrder()));
    case FP_FirstPgfInDoc: {
        // Settles first so the flows' first paragraphs reflect every edit. The first flow in order
        // that has a paragraph wins; with none, the answer is 0.
        self.settle();
        for (Handle fh : flows)
            if (Flow *f = self.flow(fh); f && f->first)
                return idOut(want, out, f->first);
        return idOut(want, out, 0);
    }
    case FP_FirstXRefInDoc: return idOut(want, out, firstOf(self.xrefsInOrder()));
    case FP_FirstTblFmtInDoc: return idOut(want, out, namedFirst(FO_TblFmt));
    case FP_FirstXRefFmtInDoc: return idOut(want, out, namedFirst(FO_XRefFmt));
    case FP_SelectedTbl: return idOut(want, out, cellSelection(self).table);
    case FP_FirstSelectedGraphicInDoc: return idOut(want, out, firstOf(selectedGraphics));
    case FP_FirstGraphicInDoc: return idOut(want, out, firstOf(self.graphicsInOrder()));
    default: return Object::get(num, want, out);
    }
}

Status Document::set(int num, PType given, const Value &in)
{
    auto asInt = [&]() { return std::get<int64_t>(in); };
    switch (num) {
    // Only a document's table selection goes to setCellSelectionProp. A book stores the number
    // like any other.
    case FP_SelectedTbl:
        if (kind() != kDoc)
            return Object::set(num, given, in);
        if (given != PType::Id)
            return Status::BadType;
        return setCellSelectionProp(*this, 0, num, asInt());
    case FP_Name:
        if (given != PType::String)
            return Status::BadType;
        path = std::get<std::string>(in);
        return Status::Ok;
    case FP_Label:
        if (given != PType::String)
            return Status::BadType;
        title = std::get<std::string>(in);
        return Status::Ok;
    // All six window properties need an Int.
    case FP_IsOnScreen:
    case FP_IsInFront:
    case FP_ScreenX: case FP_ScreenY: case FP_ScreenWidth: case FP_ScreenHeight:
        if (given != PType::Int)
            return Status::BadType;
        if (num == FP_IsOnScreen) {
            onScreen = asInt() != 0;
            // Hiding the document takes its window away.
            if (!onScreen)
                windowLeaves(*Session::current(), handle());
        } else if (num == FP_IsInFront) {
            // Writing 0 to FP_IsInFront changes nothing; only a non-zero value brings the window
            // forward.
            if (asInt())
                focusWindow(*Session::current(), *this);
        } else if (num == FP_ScreenX) winX = int(asInt());
        else if (num == FP_ScreenY) winY = int(asInt());
        else if (num == FP_ScreenWidth) winW = int(asInt());
        else winH = int(asInt());
        return Status::Ok;
    case FP_CurrentPage:
        if (given != PType::Id)
            return Status::BadType;
        // Stored as given, without checking that the handle is a page of this document.
        currentPage = Handle(asInt());
        return Status::Ok;
    // The graphic lists are read-only on documents only. Books fall through to the stored
    // properties.
    case FP_FirstSelectedGraphicInDoc: case FP_FirstGraphicInDoc:
        if (kind() != kDoc)
            return Object::set(num, given, in);
        return Status::ReadOnly;
    // These are read-only on documents and books alike.
    case FP_DocIsModified: case FP_MainFlowInDoc: case FP_FirstFlowInDoc: case FP_FirstElementDefInDoc:
    case FP_NextOpenDocInSession: case FP_NextOpenBookInSession: case FP_HighestLevelElement:
        return Status::ReadOnly;
    default:
        return Object::set(num, given, in);
    }
}

// Lists components depth first, each before its children. For a top level of A (holding B and C)
// then D, the order is A, B, C, D. Handles that are not BookComponents are listed but not
// descended into.
std::vector<Handle> Document::allComponents() const
{
    std::vector<Handle> out;
    std::function<void(const std::vector<Handle> &)> add = [&](const std::vector<Handle> &level) {
        for (Handle h : level) {
            out.push_back(h);
            if (auto *c = dynamic_cast<BookComponent *>(Session::current()->store().find(h)))
                add(c->children);
        }
    };
    add(components);
    return out;
}

Status BookComponent::get(int num, PType want, Value &out) const
{
    // The owner is the book. A component with no parent sits in the book's top-level list.
    Document *b = findDocument(owner);
    auto *p = parent ? dynamic_cast<BookComponent *>(Session::current()->store().find(parent)) : nullptr;
    switch (num) {
    case FP_Name: return strOut(want, out, path);
    case FP_ComponentElement: return idOut(want, out, bookElement);
    // Walks every component on each call, so the cost is linear in the book's size.
    case FP_NextBookComponentInDFSOrder: return idOut(want, out, b ? afterIn(b->allComponents(), handle()) : 0);
    case FP_FirstComponentInBookComponent: return idOut(want, out, firstOf(children));
    case FP_BookComponentParent: return idOut(want, out, parent);
    case FP_NextComponentInBook:
        // The next sibling among the parent's children, else among the book's top level. The
        // answer is 0 when the component is last, or when neither list can be found.
        return idOut(want, out, p ? afterIn(p->children, handle()) : b ? afterIn(b->components, handle()) : 0);
    default: return Object::get(num, want, out);
    }
}

Status BookComponent::set(int num, PType given, const Value &in)
{
    if (num == FP_Name) {
        if (given != PType::String)
            return Status::BadType;
        path = std::get<std::string>(in);
        return Status::Ok;
    }
    // Only the name is writable. The structural links are read-only, and anything else falls to
    // Object::set.
    if (num == FP_ComponentElement || num == FP_NextBookComponentInDFSOrder || num == FP_FirstComponentInBookComponent ||
        num == FP_BookComponentParent || num == FP_NextComponentInBook)
        return Status::ReadOnly;
    return Object::set(num, given, in);
}

} // namespace fmsim

// ---------------------------------------------------------------------
// Closing documents and books


namespace fmsim {

namespace {

int closeDocument(Session &s, Handle id, int flags)
{
    DocState &st = s.area<DocState>();
    // The checks run in a fixed order: unknown handle, Structure View, unsaved changes, injected
    // fault, then the pre-quit notification. Any of them stops the close before anything is
    // destroyed.
    Document *d = st.doc(id);
    if (!d) {
        fail(FE_BadObjId);
        return FE_BadObjId;
    }
    // The Structure View holds nothing to save or to tell the plug-in of.
    if (isStructureView(s, id)) {
        closeStructureView(s);
        return FE_Success;
    }
    if (d->modified && !(flags & FF_CLOSE_MODIFIED)) {
        fail(FE_DocModified);
        return FE_DocModified;
    }
    if (takeFault(s, Fault::Close)) {
        fail(FE_SystemError);
        return FE_SystemError;
    }
    // The path is copied because st.close destroys the Document, and the post-quit notification
    // still needs it.
    std::string path = d->path;
    // A book is told by the book notifications, never the document ones.
    const bool book = d->kind() == kBook;
    std::optional<int> answer = s.notify(book ? FA_Note_PreQuitBook : FA_Note_PreQuitDoc, id, path, 0);
    // Only an FR_CancelOperation answer cancels. No answer, or any other answer, lets the close go
    // on.
    if (answer && *answer == FR_CancelOperation) {
        fail(FE_Canceled);
        return FE_Canceled;
    }
    st.close(id);
    s.notify(book ? FA_Note_PostQuitBook : FA_Note_PostQuitDoc, id, path, 0);
    return FE_Success;
}

// F_ApiClose of the session (object 0): FrameMaker quits. While a
// document or book is changed it refuses, closing nothing, unless told to
// drop the changes (FF_CLOSE_MODIFIED). Otherwise it tells the plug-ins
// (pre-quit-session, which may cancel) and closes every document and book
// as F_ApiClose of each does; the session has then ended.
int closeSession(Session &s, Handle, int flags)
{
    DocState &st = s.area<DocState>();
    // A copy, documents first then books, because each close edits st.docs and st.books.
    std::vector<Handle> open = st.docs;
    open.insert(open.end(), st.books.begin(), st.books.end());
    // Any modified document or book refuses the whole quit before the plug-ins hear anything. The
    // Structure View's own modified flag never blocks it.
    if (!(flags & FF_CLOSE_MODIFIED))
        for (Handle h : open)
            if (const Document *d = st.doc(h); d && d->modified && !isStructureView(s, h)) {
                fail(FE_DocModified);
                return FE_DocModified;
            }
    std::optional<int> answer = s.notify(FA_Note_PreQuitSession, 0, "", 0);
    if (answer && *answer == FR_CancelOperation) {
        fail(FE_Canceled);
        return FE_Canceled;
    }
    // Skips handles no longer open when their turn comes. FF_CLOSE_MODIFIED is forced because
    // unsaved changes were allowed above. A failing close stops the loop, leaving the earlier ones
    // closed and quit unset.
    for (Handle h : open)
        if (st.doc(h))
            if (int code = closeDocument(s, h, flags | FF_CLOSE_MODIFIED); code != FE_Success)
                return code;
    s.quit = true;
    return FE_Success;
}

} // namespace

} // namespace fmsim

// Documents and books share one closer. Object 0, the session, quits FrameMaker.
FMSIM_REGISTER_CLOSER(documents, ::fmsim::kDoc, ::fmsim::closeDocument);
FMSIM_REGISTER_CLOSER(books, ::fmsim::kBook, ::fmsim::closeDocument);
FMSIM_REGISTER_CLOSER(session, ::fmsim::kSession, ::fmsim::closeSession);

// ---------------------------------------------------------------------
// The user's side

namespace fmsim {

Handle elementAtPath(Document &doc, const std::string &path)
{
    Flow *f = doc.flow(doc.mainFlow);
    Handle cur = 0;
    size_t pos = 0;
    bool first = true;
    std::string p = path;
    // A leading slash is optional: "/Chapter" and "Chapter" are the same path.
    if (!p.empty() && p[0] == '/')
        p.erase(0, 1);
    // Each pass takes one step between slashes. After the last step, pos is set past the end,
    // which ends the loop.
    while (pos <= p.size()) {
        size_t slash = p.find('/', pos);
        std::string step = p.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? p.size() + 1 : slash + 1;
        int nth = 1;
        size_t br = step.find('[');
        if (br != std::string::npos) {
            // "Para[2]" becomes step "Para" with nth 2. atoi gives 0 for "Para[0]" or "Para[x]",
            // and since no child's count reaches 0, such a step finds nothing.
            nth = std::atoi(step.c_str() + br + 1);
            step.erase(br);
        }
        auto matches = [&](Handle h) {
            Element *e = doc.element(h);
            if (step == "#text")
                return !e->def && !e->pgfEnd;
            return e->def && (step == "*" || doc.tagOf(h) == step);
        };
        Handle found = 0;
        // The first step can only name the main flow's root, and only as position 1. A document
        // without a main flow has no root and finds nothing.
        if (first) {
            Handle root = f ? f->root : 0;
            if (root && matches(root) && nth == 1)
                found = root;
            first = false;
        } else {
            // Later steps count matching children of the element found so far, in sibling order.
            // "Chapter/Para[2]" is the second Para child of the Chapter root.
            int n = 0;
            for (Handle c = doc.element(cur)->first; c; c = doc.element(c)->next)
                if (matches(c) && ++n == nth) {
                    found = c;
                    break;
                }
        }
        if (!found)
            return 0;
        cur = found;
    }
    return cur;
}

bool selectAsUser(Document &doc, Handle elem, UserSelection how)
{
    Element *e = doc.element(elem);
    if (!e)
        return false;
    F_ElementRangeT r{};
    // An untagged run that holds nothing is selected by character offsets, so its length is
    // counted in UTF-8 characters.
    if (!e->def && !e->holder) {
        // A run of text: places in its characters.
        if (!e->parent)
            return false;
        int len = u8Length(e->text);
        // Contents keeps this whole run, 0 to len: for "héllo", len is 5. Before and Start both
        // collapse to offset 0, End to len, and After to the place before the next sibling.
        // Element runs from offset 0 to before the next sibling, where a next of 0 means the end
        // of the parent.
        F_ElementLocT start{e->parent, elem, 0}, end{e->parent, elem, len};
        if (how == UserSelection::Before)
            end = start;
        else if (how == UserSelection::After)
            start = end = {e->parent, e->next, 0};
        else if (how == UserSelection::Start)
            end = start;
        else if (how == UserSelection::End)
            start = end;
        else if (how == UserSelection::Element)
            end = {e->parent, e->next, 0};
        doc.selection = {start, end};
        // A new element selection drops the past-the-paragraph-end mark and the graphic selection,
        // so only this selection stands.
        doc.selEndPast = 0;
        deselectGraphics(doc);
        return true;
    }
    switch (how) {
    // Element spans from before the element to before its next sibling in the parent. Contents
    // spans from its first child to its end, where a child of 0 means the end.
    case UserSelection::Element:
        r.beg = {e->parent, elem, 0};
        r.end = {e->parent, e->next, 0};
        break;
    case UserSelection::Contents:
        r.beg = {elem, e->first, 0};
        r.end = {elem, 0, 0};
        break;
    case UserSelection::Before:
    case UserSelection::After:
        // The highest-level element has no parent, so there is no place before or after it.
        if (!e->parent)
            return false;
        r.beg = r.end = {e->parent, how == UserSelection::Before ? elem : e->next, 0};
        break;
    case UserSelection::Start:
        r.beg = r.end = {elem, e->first, 0};
        break;
    case UserSelection::End:
        r.beg = r.end = {elem, 0, 0};
        break;
    }
    doc.selection = r;
    doc.selEndPast = 0;
    deselectGraphics(doc);
    return true;
}

Document *currentDocument(Session &session)
{
    DocState &st = session.area<DocState>();
    // docOnly rejects a book or a stale active id. The fallback skips the Structure View and gives
    // the first open document in session order.
    if (Document *d = st.docOnly(Handle(session.sessionObject().storedInt(FP_ActiveDoc))))
        return d;
    for (Handle h : st.docs)
        if (!isStructureView(session, h))
            return st.doc(h);
    return nullptr;
}

Handle openObjectOfFile(Session &s, const std::string &path)
{
    auto &fs = s.area<WinFs>();
    // A path WinFs cannot map to a host path matches nothing.
    auto host = fs.toHost(path);
    if (!host)
        return 0;
    auto &st = s.area<DocState>();
    // Documents are checked before books. Ones with an empty path are skipped, and each path is
    // compared as its host form.
    for (const auto *list : {&st.docs, &st.books})
        for (Handle h : *list) {
            Document *d = st.doc(h);
            if (!d || d->path.empty())
                continue;
            auto other = fs.toHost(d->path);
            if (other && *other == *host)
                return h;
        }
    return 0;
}

Element *Document::element(Handle h) const
{
    // The kind check comes before the cast. owned.find also rejects objects of other documents and
    // stale handles.
    return kindOf(h) == kElement ? static_cast<Element *>(owned.find(h)) : nullptr;
}

ElementDef *Document::def(Handle h) const
{
    return kindOf(h) == kElementDef ? static_cast<ElementDef *>(owned.find(h)) : nullptr;
}

// Only newDocument makes documents and books, listing them, and close
// destroys them as it takes them off the lists: a live one is open.
Document *DocState::doc(Handle h) const
{
    // Kind is checked before the look-up, so the static_cast is applied only to document and book
    // handles.
    if (kindOf(h) != kDoc && kindOf(h) != kBook)
        return nullptr;
    return static_cast<Document *>(session.store().find(h));
}

} // namespace fmsim
