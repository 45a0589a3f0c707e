// api_tables.cpp -- the API calls over tables: adding rows beside a
// row and deleting rows of a table; failures set FA_errno here.
#include <algorithm>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api_doc_args.h"
#include "platform/sim/documents.h"

using namespace fmsim;

extern "C" {

// ---- Rows ---------------------------------------------------------------

IntT F_ApiAddRows(F_ObjHandleT docId, F_ObjHandleT refRowId, IntT position, IntT numRows)
{
    // If the guarded body does not complete, the fallback FE_SystemError is returned.
    return guardHandles([&]() {
        Document *d = docArg(docId);
        if (!d)
            return FE_BadDocId;
        Object *o = Session::current()->store().find(refRowId);
        // The reference row must be a row object owned by this document, at least one row must be
        // asked for, and the position must be FV_Above or FV_Below. Only after these checks is the
        // "add rows" fault taken.
        if (!o || o->kind() != kRow || !d->owned.count(refRowId) || numRows <= 0 ||
            (position != FV_Above && position != FV_Below))
            return failWith(FE_BadParameter);
        if (Session::current()->area<DocState>().takeFault("add rows"))
            return failWith(FE_Fault);
        Handle rowElem = static_cast<TablePart *>(o)->element;
        Element *re = d->element(rowElem);
        // Each new row has the reference row's definition and one new, empty child per child of
        // the reference, with the same definitions. The cells' structure is copied, not their
        // content.
        for (IntT i = 0; i < numRows; ++i) {
            Element &nr = d->newElement(re->def);
            Handle nh = nr.handle();
            for (Handle c = d->element(rowElem)->first; c; c = d->element(c)->next)
                d->appendChild(nh, d->newElement(d->element(c)->def).handle());
            Element *ref = d->element(rowElem);
            // Below inserts before the reference's current next sibling, so with 2 rows the order
            // becomes ref, second new, first new. The new rows are all alike.
            d->insertBefore(ref->parent, position == FV_Above ? rowElem : ref->next, nh);
        }
        return FE_Success;
    }, IntT(FE_SystemError));
}

IntT F_ApiDeleteRows(F_ObjHandleT docId, F_ObjHandleT tableId, F_ObjHandleT refRowId, IntT numRows)
{
    Document *d = docArg(docId);
    if (!d)
        return FE_BadDocId;
    Session *s = Session::current();
    Object *t = s->store().find(tableId);
    Object *r = s->store().find(refRowId);
    if (!t || t->kind() != kTable || !r || r->kind() != kRow || !d->owned.count(tableId) || numRows <= 0)
        return failWith(FE_BadParameter);
    // The row handles are copied before any subtree is destroyed.
    std::vector<Handle> rows = d->tableRows(static_cast<TablePart *>(t)->element);
    Handle start = static_cast<TablePart *>(r)->element;
    auto it = std::find(rows.begin(), rows.end(), start);
    if (it == rows.end())
        return failWith(FE_BadParameter);
    if (s->area<DocState>().takeFault("delete rows"))
        return failWith(FE_Fault);
    // Deletion starts at the reference row and stops early at the table's end. Example: with 5
    // rows, the 4th as reference and numRows 3, only the 4th and 5th are deleted.
    for (IntT i = 0; i < numRows && it != rows.end(); ++i, ++it)
        d->destroySubtree(*it);
    return FE_Success;
}

} // extern "C"
