// elements.cpp -- the API calls over elements: attributes and their
// definitions, new, wrapped, unwrapped and deleted elements (and deleted
// named objects), the element catalog and new series objects. Each entry
// point finds its document and objects, checks their kinds and delegates
// to the model (documents.h); failures set FA_errno here.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/books.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/formats.h"
#include "platform/sim/core/c_records.h"

using namespace fmsim;

namespace {

Element *elemArg(Document *d, F_ObjHandleT elemId)
{
    Element *e = d ? d->element(elemId) : nullptr;
    if (d && !e)
        fail(FE_BadObjId);
    return e;
}

// The element's attributes written straight into the caller's list (room
// for the most there can be), with no list of copies in between; an empty
// list without an element.
F_AttributesT heapAttributes(const Document *d, const Element *e)
{
    F_AttributesT out{0, nullptr};
    const ElementDef *def = e ? d->def(e->def) : nullptr;
    size_t most = e ? e->attrs.size() + (def ? def->attrDefs.size() : 0) : 0;
    out.val = static_cast<F_AttributeT *>(std::calloc(most ? most : 1, sizeof(F_AttributeT)));
    if (!e || !out.val)
        return out;
    d->eachAttribute(*e, def, [&](const std::string &name, const std::vector<std::string> &values) {
        F_AttributeT &a = out.val[out.len++];
        a.name = heapString(name);
        a.values = heapStrings(values);
    });
    return out;
}

// A new element of the definition at the place in the tree (both new
// element calls); the element, or 0 with FA_errno.
Handle newElementAt(Document &doc, F_ObjHandleT elemDefId, TreePoint p)
{
    Document *d = &doc;
    ElementDef *def = d->def(elemDefId);
    if (!def) {
        fail(FE_BadParameter);
        return 0;
    }
    if (takeFault(*Session::current(), Fault::NewElement)) {
        fail(FE_Fault);
        return 0;
    }
    // No second highest-level element, and none in an unstructured
    // paragraph.
    Element *parent = d->element(p.parent);
    if (!parent || parent->holder) {
        fail(FE_BadParameter);
        return 0;
    }
    // Rows and cells come only with the table calls (F_ApiAddRows).
    if (!gridTakes(*d, p.parent, {GridChild{def->elemType, 0}})) {
        fail(FE_BadParameter);
        return 0;
    }
    try {
        TreePoint at = d->insertionPlace(p);
        Element &e = d->newElement(elemDefId);
        d->insertBefore(at.parent, at.child, e.handle());
        return e.handle();
    } catch (const OutOfHandles &) {
        fail(FE_SystemError);
        return 0;
    }
}

// Wraps the document's element selection in a new element of the
// definition, which it selects; the wrapper, or 0 with FA_errno.
Handle wrapSelection(Document &doc, F_ObjHandleT elemDefId)
{
    return guardHandles([&]() -> Handle {
        Document *d = &doc;
        ElementDef *def = d->def(elemDefId);
        TreePoint a, b;
        if (!def || !selectionPoints(*d, a, b)) {
            fail(FE_BadParameter);
            return 0;
        }
        for (const TreePoint *p : {&a, &b})
            if (Element *pe = d->element(p->parent); pe && pe->holder) {
                fail(FE_BadParameter);      // no elements in an unstructured flow
                return 0;
            }
        if (takeFault(*Session::current(), Fault::Wrap)) {
            fail(FE_Fault);
            return 0;
        }
        // Split text at the far end first, so the near end stays valid.
        TreePoint tb = d->insertionPlace(b);
        if (samePoint(a, b))
            a = tb;
        TreePoint ta = d->insertionPlace(a);
        if (ta.parent != tb.parent || !d->element(ta.parent)) {
            fail(FE_BadParameter);
            return 0;
        }
        // The wrapper takes the children's place: no cell leaves its row,
        // and a row or table part takes no wrapper.
        std::vector<Handle> moved;
        GridChild wrapper{def->elemType, 0};
        for (Handle c = ta.child; c && c != tb.child; c = d->element(c)->next) {
            moved.push_back(c);
            wrapper.cells += d->element(c)->elemType == FV_FO_TBL_CELL && d->element(c)->def;
        }
        if (!gridKeepsWithout(*d, moved) || !gridTakes(*d, ta.parent, {wrapper})) {
            fail(FE_BadParameter);
            return 0;
        }
        Handle wh;
        try {
            wh = d->newElement(elemDefId).handle();
        } catch (const OutOfHandles &) {
            fail(FE_SystemError);
            return 0;
        }
        d->insertBefore(ta.parent, ta.child, wh);
        for (Handle c = ta.child; c && c != tb.child;) {
            Handle n = d->element(c)->next;
            d->unlink(c);
            d->appendChild(wh, c);
            c = n;
        }
        d->selection.beg = {ta.parent, wh, 0};
        d->selection.end = {ta.parent, d->element(wh)->next, 0};
        return wh;
    }, F_ObjHandleT(0));
}

// Deletes the object of the document (F_ApiDelete); FE_Success or the
// code of the refusal, which FA_errno holds then.
int deleteObject(Document &doc, F_ObjHandleT objId)
{
    Session *s = Session::current();
    Document *d = &doc;
    Object *o = s->store().find(objId);
    if (!o || !d->owned.count(objId))
        return failWith(FE_BadObjId);
    if (takeFault(*s, Fault::Delete))
        return failWith(FE_Fault);
    if (o->kind() == kBookComponent)
        return deleteComponent(*s, *d, objId);
    if (Element *e = d->element(objId)) {
        // A book element stands for its component: both go, or the
        // component would be left without its element.
        if (d->kind() == kBook && e->component)
            return deleteComponent(*s, *d, e->component);
        // A flow's highest-level element may go: the flow is left
        // unstructured. A book's stays, and so do paragraph holders.
        if (e->holder || (!e->parent && !d->flowOfElement(objId)))
            return failWith(FE_BadParameter);
        // A cell, or a table's last body row, stays: the grid would break.
        if (!gridKeepsWithout(*d, {objId}))
            return failWith(FE_BadParameter);
        d->destroySubtree(objId);
        return FE_Success;
    }
    if (auto *a = dynamic_cast<Anchor *>(o)) {
        // Out of the text with the element that stands for it.
        d->destroySubtree(a->element);
        return FE_Success;
    }
    if (auto *g = dynamic_cast<Graphic *>(o)) {
        // A flow's text frame on a page stays: the flow's text is in it.
        // A text frame in a frame goes, and its flow with it when no other
        // frame shows it; an anchored frame goes with its element.
        if (g->kind() == kTextFrame && !g->parent)
            return failWith(FE_BadParameter);
        d->deleteGraphic(objId);
        return FE_Success;
    }
    if (auto *n = dynamic_cast<NamedObject *>(o)) {
        auto &list = d->named[n->objType];
        list.erase(std::remove(list.begin(), list.end(), objId), list.end());
        forgetFormat(*d, objId);
        d->owned.erase(objId);
        s->store().destroy(objId);
        d->touched();
        return FE_Success;
    }
    if (o->kind() == kPgf) {
        Pgf *p = d->pgf(objId);
        if (!p)
            return failWith(FE_BadObjId);
        if (p->holder) {
            d->removeLoosePgf(objId);
        } else if (p->opens || p->closes) {
            // One of the paragraphs of its element: its runs go, and the
            // paragraph end before it (the first one: the end after it).
            std::vector<PgfSeg> segs = p->segs;
            Handle end = p->opens ? p->opens : p->closes;
            for (const PgfSeg &seg : segs)
                d->destroySubtree(seg.leaf);
            d->destroySubtree(end);
        } else if (p->elem) {
            if (!gridKeepsWithout(*d, {p->elem}))
                return failWith(FE_BadParameter);     // a cell that is one paragraph
            d->destroySubtree(p->elem);
        } else {
            std::vector<PgfSeg> segs = p->segs;
            for (const PgfSeg &seg : segs)
                d->destroySubtree(seg.leaf);
        }
        return FE_Success;
    }
    for (auto *pages : {&d->bodyPages, &d->masterPages, &d->refPages}) {
        auto it = std::find(pages->begin(), pages->end(), objId);
        if (it != pages->end()) {
            // Its graphics go with it; flows' text frames on it are left
            // on no page.
            for (Handle g : std::vector<Handle>(static_cast<Page *>(o)->graphics))
                d->deleteGraphic(g);
            pages->erase(it);
            d->owned.erase(objId);
            s->store().destroy(objId);
            d->touched();
            return FE_Success;
        }
    }
    return failWith(FE_BadParameter);
}

} // namespace

extern "C" {

// ---- Attributes -------------------------------------------------------

F_AttributesT F_ApiGetAttributes(F_ObjHandleT docId, F_ObjHandleT elemId)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    return heapAttributes(d, elemArg(d, elemId));
}

void F_ApiSetAttributes(F_ObjHandleT docId, F_ObjHandleT elemId, F_AttributesT *attrs)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    Element *e = elemArg(d, elemId);
    if (!e)
        return;
    if (!e->def || e->holder || !attrs) {
        fail(FE_BadParameter);
        return;
    }
    if (takeFault(*Session::current(), Fault::SetAttributes)) {
        fail(FE_Fault);
        return;
    }
    for (UIntT i = 0; attrs->val && i < attrs->len; ++i) {
        std::string name = str(attrs->val[i].name);
        std::vector<std::string> values = fromStrings(&attrs->val[i].values);
        bool found = false;
        for (size_t k = 0; k < e->attrs.size(); ++k) {
            if (e->attrs[k].name != name)
                continue;
            e->attrs[k].values = values;
            found = true;
            break;
        }
        if (!found)
            e->attrs.push_back({name, values});
    }
    d->modified = true;
}

F_AttributeDefsT F_ApiGetAttributeDefs(F_ObjHandleT docId, F_ObjHandleT elemDefId)
{
    FMSIM_COUNT_CALL();
    F_AttributeDefsT out{0, nullptr};
    Document *d = docArg(docId);
    ElementDef *def = d ? d->def(elemDefId) : nullptr;
    if (d && !def)
        fail(FE_BadObjId);
    size_t n = def ? def->attrDefs.size() : 0;
    out.val = static_cast<F_AttributeDefT *>(std::calloc(n ? n : 1, sizeof(F_AttributeDefT)));
    out.len = UIntT(n);
    for (size_t i = 0; i < n; ++i) {
        const AttrDefRec &a = def->attrDefs[i];
        F_AttributeDefT &o = out.val[i];
        o.name = heapString(a.name);
        o.required = a.required;
        o.readOnly = a.readOnly;
        o.attrType = a.type;
        o.choices = heapStrings(a.choices);
        o.defValues = heapStrings(a.defaults);
        o.rangeMin = heapString(a.rangeMin);
        o.rangeMax = heapString(a.rangeMax);
    }
    return out;
}

void F_ApiSetAttributeDefs(F_ObjHandleT docId, F_ObjHandleT elemDefId, F_AttributeDefsT *defs)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    ElementDef *def = d ? d->def(elemDefId) : nullptr;
    if (!def || !defs) {
        fail(d ? FE_BadObjId : FE_BadDocId);
        return;
    }
    if (takeFault(*Session::current(), Fault::SetAttributeDefinitions)) {
        fail(FE_Fault);
        return;
    }
    def->attrDefs.clear();
    for (UIntT i = 0; defs->val && i < defs->len; ++i) {
        const F_AttributeDefT &a = defs->val[i];
        AttrDefRec r;
        r.name = str(a.name);
        r.required = a.required != 0;
        r.readOnly = a.readOnly;
        r.type = a.attrType;
        r.choices = fromStrings(&a.choices);
        r.defaults = fromStrings(&a.defValues);
        r.rangeMin = str(a.rangeMin);
        r.rangeMax = str(a.rangeMax);
        def->attrDefs.push_back(std::move(r));
    }
    d->modified = true;
}

// ---- Elements ---------------------------------------------------------

F_ObjHandleT F_ApiNewElement(F_ObjHandleT docId, F_ObjHandleT elemDefId, F_TextLocT *textLoc)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return 0;
    // The place in the tree where that place in the text stands.
    Pos at = textLoc ? d->posOfTextLoc(*textLoc) : Pos{};
    if (!at.ok()) {
        fail(FE_BadParameter);
        return 0;
    }
    return newElementAt(*d, elemDefId, d->pointOfPos(at));
}

F_ObjHandleT F_ApiNewElementInHierarchy(F_ObjHandleT docId, F_ObjHandleT elemDefId, F_ElementLocT *elemLoc)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return 0;
    TreePoint p;
    if (!elemLoc || !toPoint(*d, *elemLoc, p)) {
        fail(FE_BadParameter);
        return 0;
    }
    return newElementAt(*d, elemDefId, p);
}

void F_ApiWrapElement(F_ObjHandleT docId, F_ObjHandleT elemDefId)
{
    FMSIM_COUNT_CALL();
    if (Document *d = docArg(docId))
        wrapSelection(*d, elemDefId);
}

void F_ApiUnWrapElement(F_ObjHandleT docId, F_ObjHandleT elemId)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    Element *e = elemArg(d, elemId);
    if (!e)
        return;
    // A table's own frame stays: its rows and cells would leave it.
    if (!e->parent || !e->def || isGridFrame(e->elemType)) {
        fail(FE_BadParameter);
        return;
    }
    if (takeFault(*Session::current(), Fault::Unwrap)) {
        fail(FE_Fault);
        return;
    }
    Handle parent = e->parent;
    while (Handle c = d->element(elemId)->first) {
        d->unlink(c);
        d->insertBefore(parent, elemId, c);
    }
    d->destroySubtree(elemId);
}

void F_ApiDelete(F_ObjHandleT docId, F_ObjHandleT objId)
{
    FMSIM_COUNT_CALL();
    if (Document *d = docArg(docId))
        deleteObject(*d, objId);
}

F_ElementCatalogEntriesT F_ApiGetElementCatalog(F_ObjHandleT docId)
{
    FMSIM_COUNT_CALL();
    F_ElementCatalogEntriesT out{0, nullptr};
    Document *d = docArg(docId);
    std::vector<Handle> defs;
    if (d)
        for (Handle h : d->named[FO_ElementDef])
            if (ElementDef *def = d->def(h); def && def->inCatalog)
                defs.push_back(h);
    out.val = static_cast<F_ElementCatalogEntryT *>(std::calloc(defs.empty() ? 1 : defs.size(),
                                                                 sizeof(F_ElementCatalogEntryT)));
    out.len = UIntT(defs.size());
    for (size_t i = 0; i < defs.size(); ++i)
        out.val[i] = F_ElementCatalogEntryT{defs[i], FV_CAT_VALID};
    return out;
}

void F_ApiDeallocateElementCatalogEntries(F_ElementCatalogEntriesT *list)
{
    FMSIM_COUNT_CALL();
    if (!list)
        return;
    std::free(list->val);
    list->val = nullptr;
    list->len = 0;
}

} // extern "C"

// ---- Paragraphs in series ---------------------------------------------

extern "C" F_ObjHandleT F_ApiNewSeriesObject(F_ObjHandleT docId, IntT objType, F_ObjHandleT prevId)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return 0;
    if (objType != FO_Pgf) {
        fail(FE_BadParameter);
        return 0;
    }
    try {
        // After a paragraph, or first in a flow.
        Pgf *prev = kindOf(prevId) == kPgf ? d->pgf(prevId) : nullptr;
        Flow *f = prev ? d->flow(prev->flow) : d->flow(prevId);
        if (!f) {
            fail(FE_BadObjId);
            return 0;
        }
        // After a paragraph of a cell or a title that is the cell's own
        // text, or one of an element's several: a paragraph end after it,
        // so that the new paragraph is the cell's or the element's too.
        if (prev && (prev->closes || (prev->cellElem && prev->elem == prev->cellElem))) {
            Handle made = d->breakParagraph(d->pointOfPos(Pos{prevId, prev->len}));
            if (!made)
                fail(FE_BadParameter);
            return made;
        }
        if (!f->root) {
            // (A cell's or title's paragraphs are its own text's, above.)
            if (prev && prev->cellElem) {
                fail(FE_BadParameter);
                return 0;
            }
            Pgf &p = d->newLoosePgf(f->handle(), prev ? prevId : 0);
            return p.handle();
        }
        // In a structured flow a paragraph is an element: a new one of the
        // definition of the paragraph element it follows (or, first in the
        // flow, precedes), beside it.
        Pgf *beside = prev ? prev : d->pgf(d->chainFirst(f->handle()));
        Element *pe = beside ? d->element(beside->elem) : nullptr;
        if (!pe || !pe->parent || beside->cellElem) {
            fail(FE_BadParameter);
            return 0;
        }
        Element &e = d->newElement(pe->def);
        Handle eh = e.handle();
        d->insertBefore(pe->parent, prev ? pe->next : pe->handle(), eh);
        d->settle();
        Element *ne = d->element(eh);
        return ne && d->pgf(ne->pgf) ? ne->pgf : 0;
    } catch (const OutOfHandles &) {
        fail(FE_SystemError);
        return 0;
    }
}
