// elements.cpp -- the API calls over elements: attributes and their
// definitions, new, wrapped and unwrapped elements, deleted objects, the
// element catalog and new series objects. Each entry point finds its
// document and objects, checks their kinds and delegates to the model
// (documents.h, edits.h); failures set FA_errno here.
#include <cstdlib>
#include <cstring>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"
#include "platform/sim/core/c_records.h"

using namespace fmsim;

namespace {

// Without a document this returns null and adds nothing, since docArg has already set FE_BadDocId.
// With one, an unknown element sets FE_BadObjId.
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
    // The room is the carried attributes plus the defined ones. For example, 2 carried and 3
    // defined give room for 5.
    size_t most = e ? e->attrs.size() + (def ? def->attrDefs.size() : 0) : 0;
    // At least one zeroed entry is allocated, so even an empty result has a non-null array to
    // free.
    out.val = static_cast<F_AttributeT *>(std::calloc(most ? most : 1, sizeof(F_AttributeT)));
    // On no element or a failed allocation, len stays 0 from the initializer.
    if (!e || !out.val)
        return out;
    d->eachAttribute(*e, def, [&](const std::string &name, const std::vector<std::string> &values) {
        // len grows as each attribute is written, so it ends as the count filled, not the room
        // allocated.
        F_AttributeT &a = out.val[out.len++];
        a.name = heapString(name);
        a.values = heapStrings(values);
    });
    return out;
}

// A new element of the definition at the place in the tree (both new
// element calls); the element, or 0 with FA_errno.
Handle newElement(Document &d, F_ObjHandleT elemDefId, TreePoint p)
{
    // Running out of handles gives FE_SystemError and 0. Otherwise newElementAt's own error code
    // goes to FA_errno, and the result is whatever `made` holds.
    return guardHandles([&]() {
        Handle made = 0;
        if (IntT err = newElementAt(d, elemDefId, p, made))
            fail(err);
        return made;
    }, Handle(0));
}

} // namespace

extern "C" {

// ---- Attributes -------------------------------------------------------

F_AttributesT F_ApiGetAttributes(F_ObjHandleT docId, F_ObjHandleT elemId)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    // A failed docArg still returns an allocated, empty list.
    return heapAttributes(d, elemArg(d, elemId));
}

void F_ApiSetAttributes(F_ObjHandleT docId, F_ObjHandleT elemId, F_AttributesT *attrs)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    Element *e = elemArg(d, elemId);
    if (!e)
        return;
    // An element without a definition, one with a holder, and a null list all fail with
    // FE_BadParameter.
    if (!e->def || e->holder || !attrs) {
        fail(FE_BadParameter);
        return;
    }
    // The fault is asked for only after the arguments pass.
    if (takeFault(*Session::current(), Fault::SetAttributes)) {
        fail(FE_SystemError);
        return;
    }
    // A null val adds nothing, yet the element's document is still marked modified.
    for (UIntT i = 0; attrs->val && i < attrs->len; ++i) {
        std::string name = str(attrs->val[i].name);
        std::vector<std::string> values = fromStrings(&attrs->val[i].values);
        bool found = false;
        // A name already carried has its values replaced, and a new name is appended. Duplicates
        // in the list end with the last: {a:[1]},{a:[2]} leaves a=[2].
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
    // Without a document, FE_BadDocId from docArg stands. Either way an empty, allocated list
    // comes back.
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
    // With an open document, a null defs argument reports FE_BadObjId just as an unknown
    // definition does.
    if (!def || !defs) {
        fail(d ? FE_BadObjId : FE_BadDocId);
        return;
    }
    if (takeFault(*Session::current(), Fault::SetAttributeDefinitions)) {
        fail(FE_SystemError);
        return;
    }
    // The list replaces every definition, so an empty one leaves the definition with no
    // attributes.
    def->attrDefs.clear();
    for (UIntT i = 0; defs->val && i < defs->len; ++i) {
        const F_AttributeDefT &a = defs->val[i];
        AttrDefRec r;
        r.name = str(a.name);
        // required is turned into a bool, while readOnly is copied as given.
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
    // A location posOfTextLoc cannot place fails here, before anything is made.
    if (!at.ok()) {
        fail(FE_BadParameter);
        return 0;
    }
    return newElement(*d, elemDefId, d->pointOfPos(at));
}

F_ObjHandleT F_ApiNewElementInHierarchy(F_ObjHandleT docId, F_ObjHandleT elemDefId, F_ElementLocT *elemLoc)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return 0;
    TreePoint p;
    // A null location and one toPoint cannot place both fail with FE_BadParameter.
    if (!elemLoc || !toPoint(*d, *elemLoc, p)) {
        fail(FE_BadParameter);
        return 0;
    }
    return newElement(*d, elemDefId, p);
}

void F_ApiWrapElement(F_ObjHandleT docId, F_ObjHandleT elemDefId)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return;
    // The wrapper's handle is dropped, so callers learn of failure only through FA_errno.
    guardHandles([&]() {
        Handle made = 0;
        if (IntT err = wrapSelection(*d, elemDefId, made))
            fail(err);
        return made;
    }, Handle(0));
}

void F_ApiUnWrapElement(F_ObjHandleT docId, F_ObjHandleT elemId)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!elemArg(d, elemId))
        return;
    if (IntT err = unwrapElement(*d, elemId))
        fail(err);
}

void F_ApiDelete(F_ObjHandleT docId, F_ObjHandleT objId)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return;
    // Only the document is checked here, and deleteObject decides what objId may be.
    if (IntT err = deleteObject(*d, objId))
        fail(err);
}

F_ElementCatalogEntriesT F_ApiGetElementCatalog(F_ObjHandleT docId)
{
    FMSIM_COUNT_CALL();
    F_ElementCatalogEntriesT out{0, nullptr};
    Document *d = docArg(docId);
    std::vector<Handle> defs;
    // Only definitions marked inCatalog are listed, in the order of the named list. Each entry
    // gets FV_STRICTLY_VALID.
    if (d)
        for (Handle h : d->named[FO_ElementDef])
            if (ElementDef *def = d->def(h); def && def->inCatalog)
                defs.push_back(h);
    // At least one entry is allocated, so val is non-null even for an empty catalog.
    out.val = static_cast<F_ElementCatalogEntryT *>(std::calloc(defs.empty() ? 1 : defs.size(),
                                                                 sizeof(F_ElementCatalogEntryT)));
    out.len = UIntT(defs.size());
    for (size_t i = 0; i < defs.size(); ++i)
        out.val[i] = F_ElementCatalogEntryT{defs[i], FV_STRICTLY_VALID};
    return out;
}

void F_ApiDeallocateElementCatalogEntries(F_ElementCatalogEntriesT *list)
{
    FMSIM_COUNT_CALL();
    if (!list)
        return;
    // Entries hold only handles, so freeing the array releases everything. The reset makes a
    // second call free null, which does nothing.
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
    // Paragraphs are the only series objects made. Any other type fails with FE_BadParameter.
    if (objType != FO_Pgf) {
        fail(FE_BadParameter);
        return 0;
    }
    return guardHandles([&]() {
        Handle made = 0;
        // newParagraphAfter decides what prevId must be and reports its own error.
        if (IntT err = newParagraphAfter(*d, prevId, made))
            fail(err);
        return made;
    }, Handle(0));
}
