/*
 * maintenance.cpp -- maintenance runs over documents and books.
 */
#include "Common/documents/maintenance.h"

#include "Common/documents/diagnostics.h"
#include "Common/text/library_state.h"

IntT hv_CheckUserCancel(ConStringT question)
{
    if (!F_ApiUserCancel())
        return 0;
    if (!hv_ConfirmCancel(question))
        return 0;
    hv_LastError = hv_ERR_CANCELLED;
    return 1;
}
