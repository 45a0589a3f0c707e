// book_update.cpp -- F_ApiUpdateBook and its default parameters: the call
// recorded, its fault, and the regeneration of generated files
// (files/book_update.h).
#include "platform/fapi_books.h"
#include "platform/fapi_core.h"
#include "platform/fapi_opensave.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/book_update.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/faults.h"

using fmsim::Session;

extern "C" {

F_PropValsT F_ApiGetUpdateBookDefaultParams(void)
{
    FMSIM_COUNT_CALL();
    // FrameMaker's own update does everything its dialog offers.
    F_PropValsT list = fmsim::newIntParamList(FS_NumUpdateBookParams);
    if (list.val)
        for (int num : {FS_ShowBookErrorLog, FS_UpdateBookGeneratedFiles, FS_UpdateBookNumbering,
                        FS_UpdateBookOleLinks, FS_UpdateBookTextReferences, FS_UpdateBookXRefs,
                        FS_UpdateBookMasterPages})
            list.val[num - 1].propVal.u.ival = 1;
    return list;
}

IntT F_ApiUpdateBook(F_ObjHandleT bookId, F_PropValsT *params, F_PropValsT **returnList)
{
    FMSIM_COUNT_CALL();
    if (returnList)
        *returnList = nullptr;
    Session *s = Session::current();
    if (!s) {
        fmsim::fail(FE_Transport);
        return FE_Transport;
    }
    fmsim::BookUpdateCall call;
    call.book = bookId;
    fmsim::recordParams(call.params, params);
    fmsim::Document *book = fmsim::kindOf(bookId) == fmsim::kBook ? s->area<fmsim::DocState>().doc(bookId) : nullptr;
    if (book)
        call.bookPath = book->path;
    int status = FE_Success;
    if (!book) {
        status = FE_BadDocId;
        call.bits |= 1 << FV_BadUpdateBookFileId;
    } else if (!params || !params->val)
        status = FE_BadParameter;
    else if (fmsim::takeFault(*s, fmsim::Fault::UpdateBook))
        status = FE_SystemError;
    else if (call.param(FS_UpdateBookGeneratedFiles) == 1)
        status = fmsim::regenerate(*s, *book, call);
    call.status = status;
    if (status != FE_Success) {
        call.bits |= 1 << FV_UpdateBookStopped;
        fmsim::fail(status);
    }
    // The record goes in after the work, whose own opens and saves the
    // plug-in may have heard of through notifications.
    s->area<fmsim::BookUpdateState>().calls.push_back(call);
    if (returnList)
        *returnList = s->area<fmsim::OpenSaveState>().newReturnList(FS_UpdateBookStatus, call.bits);
    return status;
}

} // extern "C"
