// anchored_objects.cpp -- markers, variables, cross-references and
// footnotes: their objects and properties, the hidden elements of those
// made where no definition gives one, footnotes' flows, the document's
// cross-references in order, variables following their format, the
// anchors of a paragraph as text items, and reading cross-references'
// sources again.
#include "platform/sim/model/anchored_objects.h"

#include <algorithm>
#include <functional>

#include "platform/fapi_anchors.h"
#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/paragraph_rules.h"

namespace fmsim {

FMSIM_DECLARE_PROPS(anchored_objects)
{
    // Markers' text and type, and variable formats' definitions, are
    // declared with the rest of the stored document model.
    s.declare(kXRef, FP_XRefFile, PType::String, false);
    s.declare(kXRef, FP_XRefSrcText, PType::String, false);
    s.declare(kXRef, FP_XRefFmt, PType::Id, false);
    s.declare(kVariable, FP_VarFmt, PType::Id, false);
    s.declare(kVarFmt, FP_SystemVar, PType::Int, true);
}

// Anchored frames are not an anchor kind here; forEachAnchorElement and anchorGone test for
// kAFrame on their own.
bool isAnchorKind(Kind k)
{
    return k == kMarker || k == kVariable || k == kXRef || k == kFootnote;
}

// Any other element type gives kSession, which ensureAnchorObject takes to mean that the element
// gets no anchored object.
Kind anchorKindOfElemType(int elemType)
{
    switch (elemType) {
    case FV_FO_MARKER: return kMarker;
    case FV_FO_SYS_VAR: return kVariable;
    case FV_FO_XREF: return kXRef;
    case FV_FO_FOOTNOTE: return kFootnote;
    default: return kSession;
    }
}

namespace {

// The object counts only when its kind is an anchor kind and the document owns the handle;
// otherwise this is null, as it is when the store holds nothing of that class under the handle.
Anchor *anchorIn(Document &d, Handle h)
{
    if (!isAnchorKind(kindOf(h)) || !d.owned.count(h))
        return nullptr;
    return dynamic_cast<Anchor *>(Session::current()->store().find(h));
}

// A definition with no name that stays out of the catalog is like those anchorDef makes, since it
// sets no name; elements of such definitions count as hidden.
bool hiddenDef(Document &d, Handle def)
{
    ElementDef *x = d.def(def);
    return x && x->name.empty() && !x->inCatalog;
}

// Whether a handle names an object of the kind owned by the document.
bool ownedOfKind(Document &d, Handle h, Kind k)
{
    return kindOf(h) == k && d.owned.count(h) && Session::current()->store().find(h);
}

} // namespace

// Joins the text of each segment's leaf element in segment order; every leaf is expected to
// resolve, since no null check is made.
std::string pgfText(Document &d, const Pgf &p)
{
    std::string t;
    for (const PgfSeg &s : p.segs)
        t += d.element(s.leaf)->text;
    return t;
}


// `walk` is declared before `walkFlow` and assigned after it because the two call each other:
// walking a footnote element walks its flow.
void forEachAnchorElement(Document &d, const std::function<void(Element &)> &fn)
{
    std::function<void(Handle)> walk;
    auto walkFlow = [&](Flow *f) {
        if (!f)
            return;
        // A structured flow is walked from its root element; an unstructured one by following the
        // paragraph chain through gnext and walking each paragraph's holder, stopping at the first
        // handle that is not a paragraph.
        if (f->root) {
            walk(f->root);
            return;
        }
        for (Handle h = f->first; h;) {
            Pgf *p = d.pgf(h);
            if (!p)
                break;
            walk(p->holder);
            h = p->gnext;
        }
    };
    walk = [&](Handle top) {
        std::vector<Handle> stack{top};
        while (!stack.empty()) {
            Element *e = d.element(stack.back());
            stack.pop_back();
            if (!e)
                continue;
            // The callback runs before the element's children are pushed, so a footnote is
            // reported before the anchors inside it.
            if (e->object && (anchorIn(d, e->object) || kindOf(e->object) == kAFrame))
                fn(*e);
            if (isNote(e)) {
                Flow *nf = d.flow(d.noteFlowOf(*e));
                // Only a footnote flow without a root is walked here; a structured one has the
                // footnote element itself as root (ensureAnchorObject), and its contents are
                // reached as children.
                if (nf && !nf->root)
                    walkFlow(nf);
            }
            // Children are pushed from last to first so that the first child is popped first,
            // which keeps the walk in document order.
            for (Handle c = e->last; c; c = d.element(c)->prev)
                stack.push_back(c);
        }
    };
    // The document is settled first so that its trees and paragraph chains are current before they
    // are walked.
    d.settle();
    for (Handle fh : d.flows)
        walkFlow(d.flow(fh));
}

// The first child with no definition, a text run, is kept and reused, and every other child, later
// runs and elements alike, is destroyed; with empty text the kept run stays with empty text, and
// with no run and empty text the element is left empty.
void setElementText(Document &d, Handle elem, const std::string &text)
{
    Element *e = d.element(elem);
    if (!e)
        return;
    Handle keep = 0;
    for (Handle c = e->first; c;) {
        Element *ce = d.element(c);
        // The next sibling is read before destroySubtree, which can remove this child.
        Handle next = ce->next;
        if (!keep && !ce->def)
            keep = c;
        else
            d.destroySubtree(c);
        c = next;
    }
    if (keep) {
        Element *k = d.element(keep);
        // textChanged is called only when the text really differs.
        if (k->text != text) {
            k->text = text;
            d.textChanged(keep);
        }
    } else if (!text.empty()) {
        d.appendChild(elem, d.newText(text).handle());
    }
}


// ---------------------------------------------------------------------
// Properties

Status Anchor::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    Element *e = d ? d->element(element) : nullptr;
    // When the owner is not a document or the element is gone, only the stored properties of the
    // base object answer.
    if (!e)
        return Object::get(num, want, out);
    // Hidden elements are reported as 0, so an anchor in an unstructured flow shows no element.
    if (num == FP_Element)
        return idOut(want, out, hiddenDef(*d, e->def) ? 0 : element);
    if (kind() == kXRef && num == FP_NextXRefInDoc)
        return idOut(want, out, afterIn(d->xrefsInOrder(), handle()));
    if (kind() == kFootnote) {
        switch (num) {
        case FP_FirstPgf:
            // Settling first keeps the footnote flow's chain current before its first or last
            // paragraph is read.
            d->settle();
            return idOut(want, out, d->chainFirst(noteFlow));
        case FP_LastPgf:
            d->settle();
            return idOut(want, out, d->chainLast(noteFlow));
        case FP_InTextFrame:
        case FP_InTextObj: {
            // Its text frame: the one of the paragraph it is anchored in.
            Pos at = d->spanOf(element).first;
            Pgf *p = d->pgf(at.pgf);
            return idOut(want, out, p ? d->frameOfPgf(*p) : 0);
        }
        default: break;
        }
    }
    return Object::get(num, want, out);
}

Status Anchor::set(int num, PType given, const Value &in)
{
    Document *d = findDocument(owner);
    if (!d)
        return Object::set(num, given, in);
    auto idIn = [&]() { return Handle(std::get<int64_t>(in)); };
    // These are exactly the properties that get works out rather than stores, so setting any of
    // them is refused as read-only.
    bool computed = num == FP_Element || (kind() == kXRef && num == FP_NextXRefInDoc) ||
                    (kind() == kFootnote && (num == FP_FirstPgf || num == FP_LastPgf ||
                                             num == FP_InTextFrame || num == FP_InTextObj));
    if (computed)
        return Status::ReadOnly;
    switch (num) {
    case FP_MarkerTypeId:
        // A marker's type is one of the document's marker types (or none).
        if (kind() == kMarker && given == PType::Id && idIn() && !ownedOfKind(*d, idIn(), kMarkerType))
            return Status::BadValue;
        break;
    case FP_XRefFmt:
        if (kind() == kXRef && given == PType::Id && idIn() && !ownedOfKind(*d, idIn(), kXRefFmt))
            return Status::BadValue;
        break;
    case FP_VarFmt:
        // A variable's format cannot be 0, since ownedOfKind fails for it; once stored, the
        // variable's element text is replaced at once by the format's definition, and the base
        // setter is not reached.
        if (kind() == kVariable && given == PType::Id) {
            if (!ownedOfKind(*d, idIn(), kVarFmt))
                return Status::BadValue;
            store(FP_VarFmt, in);
            auto *fmt = static_cast<NamedObject *>(Session::current()->store().find(idIn()));
            setElementText(*d, element, fmt->storedString(FP_Fmt));
            return Status::Ok;
        }
        break;
    default: break;
    }
    return Object::set(num, given, in);
}

// ---------------------------------------------------------------------
// The document's anchored objects

bool Document::hiddenElement(Handle elem) const
{
    // Uses the same test as hiddenDef: an unnamed definition that is not in the catalog.
    Element *e = element(elem);
    ElementDef *x = e ? def(e->def) : nullptr;
    return x && x->name.empty() && !x->inCatalog;
}

Handle Document::anchorDef(int elemType)
{
    // operator[] yields 0 for an element type not met before, and a cached handle that no longer
    // names a definition is replaced, so each element type has one live hidden definition.
    if (Handle h = anchorDefs[elemType]; def(h))
        return h;
    ElementDef &x = make<ElementDef>(kElementDef);
    x.elemType = elemType;
    x.inCatalog = false;
    anchorDefs[elemType] = x.handle();
    return x.handle();
}

void Document::ensureAnchorObject(Handle elem)
{
    Element *e = element(elem);
    Kind k = e ? anchorKindOfElemType(e->elemType) : kSession;
    // Nothing is made for a missing element, one that already has an object, an element type with
    // no anchored kind, or an element without a definition.
    if (!e || e->object || k == kSession || !e->def)
        return;
    bool hidden = hiddenDef(*this, e->def);
    Anchor &a = make<Anchor>(k);
    a.element = elem;
    Handle ah = a.handle();
    element(elem)->object = ah;
    // A new cross-reference marks the ordered list stale so that xrefsInOrder rebuilds it.
    if (k == kXRef)
        xrefsDirty_ = true;
    if (k != kFootnote)
        return;
    // A footnote's paragraphs: the footnote element's contents in a
    // structured flow; in an unstructured one, paragraphs of its own.
    Flow &f = make<Flow>(kFlow);
    f.footnote = ah;
    // In a structured flow the footnote element is the flow's root; a hidden footnote gets a
    // rootless flow that starts with one loose paragraph.
    f.root = hidden ? 0 : elem;
    static_cast<Anchor *>(Session::current()->store().find(ah))->noteFlow = f.handle();
    noteFlows.push_back(f.handle());
    if (hidden)
        newLoosePgf(f.handle(), 0);
}

void Document::anchorGone(Handle obj)
{
    // Anchored frames are passed on to graphicGone; other anchors are handled only when the
    // document owns them.
    if (kindOf(obj) == kAFrame) {
        graphicGone(obj);
        return;
    }
    Anchor *a = anchorIn(*this, obj);
    if (!a)
        return;
    if (a->kind() == kXRef)
        xrefsDirty_ = true;
    // Its footnote paragraphs go with it; its element is going already.
    releaseFlow(a->noteFlow);
}

Handle Document::noteFlowOf(const Element &e) const
{
    // Gives 0 when the element has no object, when the object is not an Anchor, or when the
    // document does not own it.
    auto *a = dynamic_cast<Anchor *>(Session::current()->store().find(e.object));
    return a && owned.count(e.object) ? a->noteFlow : 0;
}

Handle Document::frameOfPgf(const Pgf &p)
{
    Flow *f = flow(p.flow);
    // Paragraphs outside footnote flows report their own frame.
    if (!f || !f->footnote)
        return p.frame;
    Anchor *a = anchorIn(*this, f->footnote);
    Pos at = a ? spanOf(a->element).first : Pos{};
    // A footnote paragraph takes the frame of the paragraph holding its anchor, following nested
    // footnotes outward; when that paragraph is this one, or no anchor is found, the result is 0
    // rather than a loop.
    Pgf *anchorPgf = at.pgf != p.handle() ? pgf(at.pgf) : nullptr;
    return anchorPgf ? frameOfPgf(*anchorPgf) : 0;
}

void Document::settleNoteFlows()
{
    // A footnote moved with what holds it lost its paragraphs on the way.
    for (Handle fh : std::vector<Handle>(noteFlows)) {
        Flow *f = flow(fh);
        Element *root = f ? element(f->root) : nullptr;
        // Rootless flows, footnote elements that are detached, and flows whose chain still has
        // paragraphs are skipped.
        if (!root || !root->parent || chainFirst(fh))
            continue;
        Element *top = root;
        // The footnote's paragraphs are rebuilt only when its topmost ancestor is the root of one
        // of the document's flows, that is, once it stands in a flow again.
        while (top->parent)
            top = element(top->parent);
        for (Handle m : flows)
            if (flow(m)->root == top->handle())
                rebuildFlow(fh);
    }
}

const std::vector<Handle> &Document::xrefsInOrder()
{
    settle();
    // The cached list is rebuilt only when an anchored cross-reference has been made or has gone
    // since the last build.
    if (!xrefsDirty_)
        return xrefs_;
    xrefs_.clear();
    forEachAnchorElement(*this, [&](Element &e) {
        if (kindOf(e.object) == kXRef)
            xrefs_.push_back(e.object);
    });
    xrefsDirty_ = false;
    return xrefs_;
}

// ---------------------------------------------------------------------
// Text items

std::vector<AnchorItem> anchorsOf(Document &d, const Pgf &p)
{
    std::vector<AnchorItem> items;
    for (const AnchorAt &a : p.anchors) {
        Element *e = d.element(a.elem);
        Handle obj = e ? e->object : 0;
        switch (kindOf(obj)) {
        case kMarker: items.push_back({a.off, FTI_MarkerAnchor, obj}); break;
        case kFootnote: items.push_back({a.off, FTI_FnAnchor, obj}); break;
        case kAFrame: items.push_back({a.off, FTI_FrameAnchor, obj}); break;
        case kVariable:
            items.push_back({a.off, FTI_VarBegin, obj});
            // Variables and cross-references give a begin item at the anchor's offset and an end
            // item at its end; for example a variable over 3 to 7 and a marker at 5 give VarBegin
            // 3, MarkerAnchor 5, VarEnd 7.
            items.push_back({a.end, FTI_VarEnd, obj});
            break;
        case kXRef:
            items.push_back({a.off, FTI_XRefBegin, obj});
            items.push_back({a.end, FTI_XRefEnd, obj});
            break;
        default: break;
        }
    }
    // The sort is stable, so items at equal offsets keep the order of the paragraph's anchor list.
    std::stable_sort(items.begin(), items.end(),
                     [](const AnchorItem &x, const AnchorItem &y) { return x.off < y.off; });
    return items;
}

// ---------------------------------------------------------------------
// Variables

void variablesFollowFormat(Document &d, Handle varFmt)
{
    auto *fmt = dynamic_cast<NamedObject *>(Session::current()->store().find(varFmt));
    // A handle that is not a stored named object, or that the document does not own, changes
    // nothing.
    if (!fmt || !d.owned.count(varFmt))
        return;
    std::string text = fmt->storedString(FP_Fmt);
    std::vector<Handle> vars;
    // The variables are gathered first and their texts set afterwards, so the walk does not pass
    // through a tree that setElementText is changing.
    forEachAnchorElement(d, [&](Element &e) {
        Object *o = Session::current()->store().find(e.object);
        if (o && o->kind() == kVariable && Handle(o->storedInt(FP_VarFmt)) == varFmt)
            vars.push_back(e.handle());
    });
    for (Handle v : vars)
        setElementText(d, v, text);
}

// ---------------------------------------------------------------------
// Dumps

std::string describeAnchor(Document &d, Handle obj)
{
    Session &s = *Session::current();
    if (kindOf(obj) == kAFrame)
        return describeFrameAnchor(d, obj);
    Anchor *a = anchorIn(d, obj);
    if (!a)
        return "";
    // A format or type that is unowned or is not a named object is shown as an empty name.
    auto nameOf = [&](Handle h) {
        auto *n = dynamic_cast<NamedObject *>(s.store().find(h));
        return n && d.owned.count(h) ? n->name : std::string();
    };
    auto quoted = [](const std::string &t) { return "\"" + t + "\""; };
    Element *e = d.element(a->element);
    std::string text;
    // Only the direct children's text is joined, so the text of nested elements is left out.
    for (Handle c = e ? e->first : 0; c; c = d.element(c)->next)
        text += d.element(c)->text;
    switch (a->kind()) {
    case kMarker:
        return "marker " + quoted(nameOf(Handle(a->storedInt(FP_MarkerTypeId)))) + " " +
               quoted(a->storedString(FP_MarkerText));
    case kVariable:
        return "variable " + quoted(nameOf(Handle(a->storedInt(FP_VarFmt)))) + " " + quoted(text);
    case kXRef: {
        std::string out = "cross-reference " + quoted(nameOf(Handle(a->storedInt(FP_XRefFmt)))) +
                          " source " + quoted(a->storedString(FP_XRefSrcText));
        std::string file = a->storedString(FP_XRefFile);
        if (!file.empty())
            out += " file " + quoted(file);
        out += " " + quoted(text);
        // For example: cross-reference "Heading" source "s" file "ch2" "See page 4" unresolved;
        // the file part appears only when one is stored.
        return a->unresolved ? out + " unresolved" : out;
    }
    case kFootnote: {
        int n = 0;
        // Counts the footnote's paragraphs along the chain from its first one, giving "1
        // paragraph" but "2 paragraphs".
        for (Handle h = d.chainFirst(a->noteFlow); h; h = d.pgf(h)->next)
            ++n;
        return "footnote, " + std::to_string(n) + (n == 1 ? " paragraph" : " paragraphs");
    }
    default: return "";
    }
}

} // namespace fmsim
