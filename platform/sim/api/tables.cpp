// tables.cpp -- the API calls over tables: a new table at a text
// location, rows added beside a row or to the heading or footing, and
// rows deleted. Each checks its arguments and leaves the edit to the
// model (model/edits.h); failures set FA_errno here.
#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"

using namespace fmsim;

extern "C" {

// ---- Tables -------------------------------------------------------------

F_ObjHandleT F_ApiNewTable(F_ObjHandleT docId, ConStringT format, IntT numCols, IntT numBodyRows,
                           IntT numHeadingRows, IntT numFootingRows, F_TextLocT *textLoc)
{
    FMSIM_COUNT_CALL();
    // The body runs under guardHandles, with handle 0 as the value passed beside it.
    return guardHandles([&]() -> F_ObjHandleT {
        Document *d = docArg(docId);
        if (!d)
            return 0;
        // A table needs at least one column and one body row, while heading and footing may have
        // none. Columns are capped at 1000 and each kind of row at 100000.
        if (numCols < 1 || numBodyRows < 1 || numHeadingRows < 0 || numFootingRows < 0 || !textLoc ||
            numCols > 1000 || numBodyRows > 100000 || numHeadingRows > 100000 || numFootingRows > 100000) {
            fail(FE_BadParameter);
            return 0;
        }
        Handle made = 0;
        // newTable answers with an error code and fills made. made is returned even after an
        // error, so it is 0 unless newTable set it.
        if (IntT err = newTable(*d, str(format), numCols, numBodyRows, numHeadingRows, numFootingRows, *textLoc,
                                made))
            fail(err);
        return made;
    }, F_ObjHandleT(0));
}

// ---- Rows ---------------------------------------------------------------

IntT F_ApiAddRows(F_ObjHandleT docId, F_ObjHandleT refRowId, IntT position, IntT numRows)
{
    FMSIM_COUNT_CALL();
    return guardHandles([&]() {
        Document *d = docArg(docId);
        if (!d)
            return FE_BadDocId;
        Object *o = Session::current()->store().find(refRowId);
        // The reference row must be a row object owned by this document. numRows must lie from 1
        // to 100000, and position must be one of the four placements.
        if (!o || o->kind() != kRow || !d->owned.count(refRowId) || numRows <= 0 || numRows > 100000 ||
            (position != FV_Above && position != FV_Below && position != FV_Heading && position != FV_Footing))
            return failWith(FE_BadParameter);
        // The edit works on the row's element, not on its object handle.
        IntT err = addRows(*d, static_cast<TablePart *>(o)->element, position, numRows);
        return err ? failWith(err) : FE_Success;
    }, IntT(FE_SystemError));
}

IntT F_ApiDeleteRows(F_ObjHandleT docId, F_ObjHandleT tableId, F_ObjHandleT refRowId, IntT numRows)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return FE_BadDocId;
    Session *s = Session::current();
    Object *t = s->store().find(tableId);
    Object *r = s->store().find(refRowId);
    // The table must be a table owned by the document, the reference must be any row object, and
    // numRows must be positive.
    if (!t || t->kind() != kTable || !r || r->kind() != kRow || !d->owned.count(tableId) || numRows <= 0)
        return failWith(FE_BadParameter);
    // Both the table's and the row's elements go to the model's edit.
    IntT err = deleteRows(*d, static_cast<TablePart *>(t)->element, static_cast<TablePart *>(r)->element, numRows);
    return err ? failWith(err) : FE_Success;
}

} // extern "C"
