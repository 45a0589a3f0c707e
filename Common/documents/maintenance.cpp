/*
 * maintenance.cpp -- maintenance runs over documents and books.
 */
#include "Common/documents/maintenance.h"

#include "Common/documents/diagnostics.h"
#include "Common/documents/open_save_close.h"
#include "Common/text/library_state.h"
#include "platform/fapi_books.h"
#include "platform/fapi_formats.h"

IntT hv_CheckUserCancel(ConStringT question)
{
    if (!F_ApiUserCancel())
        return 0;
    if (!hv_ConfirmCancel(question))
        return 0;
    hv_LastError = hv_ERR_CANCELLED;
    return 1;
}

IntT hv_DocShowCondTags(F_ObjHandleT doc, const F_StringsT *names, IntT mode)
{
    if (!doc) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    F_ApiSetInt(FV_SessionId, doc, FP_DocShowAllConditions, 0);
    if (mode != hv_COND_SHOW && mode != hv_COND_HIDE)
        return 1;
    for (UIntT i = 0; names && i < names->len; ++i) {
        F_ObjHandleT fmt = F_ApiGetNamedObject(doc, FO_CondFmt, names->val[i]);
        if (fmt)
            F_ApiSetInt(doc, fmt, FP_CondFmtShown, mode == hv_COND_SHOW ? 1 : 0);
    }
    return 1;
}

IntT hv_BookUpdate(F_ObjHandleT book, IntT regenerate, IntT masterPages, IntT numbering, IntT oleLinks,
                   IntT textInsets, IntT xrefs, IntT last)
{
    if (!book)
        return 0;
    F_PropValsT params = F_ApiGetUpdateBookDefaultParams();
    hv_PropValsSetInt(&params, FS_UpdateBookGenerate, regenerate == 1);
    hv_PropValsSetInt(&params, FS_UpdateBookMasterPages, masterPages == 1);
    hv_PropValsSetInt(&params, FS_UpdateBookNumbering, numbering == 1);
    hv_PropValsSetInt(&params, FS_UpdateBookOleLinks, oleLinks == 1);
    hv_PropValsSetInt(&params, FS_UpdateBookTextInsets, textInsets == 1);
    hv_PropValsSetInt(&params, FS_UpdateBookXRefs, xrefs == 1);
    hv_PropValsSetInt(&params, FS_UpdateBookApplyToAll, last == 1);
    F_PropValsT *returned = NULL;
    F_ApiUpdateBook(book, &params, &returned);
    F_ApiDeallocatePropVals(&params);
    if (returned)
        F_ApiDeallocatePropVals(returned);
    return 1;
}
