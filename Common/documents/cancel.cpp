/*
 * cancel.cpp -- cancelling a long run (see cancel.h).
 */
#include "Common/documents/cancel.h"

#include "Common/text/library_errors.h"
#include "Common/text/strings.h"

IntT hv_OperationAborted = 0;

static const char DEFAULT_QUESTION[] = "Are you sure you want to cancel this operation?";

// An empty or null question falls back to the default question. F_ApiAlert gives 0 for Yes, so any
// other answer, including No, returns 0.
IntT hv_ConfirmCancel(ConStringT question)
{
    ConStringT asked = hv_StrIsEmpty(question) ? DEFAULT_QUESTION : question;
    if (F_ApiAlert(asked, FF_ALERT_YES_DEFAULT) != 0)
        return 0;
    hv_OperationAborted = 1;
    return 1;
}

IntT hv_UserCancelled(IntT confirm)
{
    if (!F_ApiUserCancel())
        return 0;
    // Any confirm other than 1, such as 0 or 2, takes the raw request without asking.
    if (confirm != 1)
        return 1;
    /* Only the answer: the aborted flag is the confirmation's business. */
    return F_ApiAlert(DEFAULT_QUESTION, FF_ALERT_YES_DEFAULT) == 0;
}

IntT hv_CheckUserCancel(ConStringT question)
{
    if (!F_ApiUserCancel())
        return 0;
    // A No leaves hv_LastError as it was, and the run goes on.
    if (!hv_ConfirmCancel(question))
        return 0;
    hv_LastError = hv_ERR_CANCELLED;
    return 1;
}
