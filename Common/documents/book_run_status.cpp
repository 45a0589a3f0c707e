/*
 * book_run_status.cpp -- the status dialog of a run over a book's
 * documents (see book_run_status.h).
 */
#include "Common/documents/book_run_status.h"

#include "Common/documents/cancel.h"
#include "Common/system/paths.h"
#include "Common/text/strings.h"
#include "Common/ui/stock_dialogs.h"

// The title of the status dialog that hv_BookRunStatusOpen opens.
#define STATUS_TITLE "Processing Book"

void hv_BookRunStatusOpen(void)
{
    hv_OperationAborted = 0;
    // The dialog starts with its message lines blank; the next call fills all four.
    hv_DlgStatusOpen(hv_DLG_STATUS, STATUS_TITLE, 0, "*");
    hv_DlgStatusSetLines("Processing book, please wait...", "", "", "Press Esc to cancel");
}

void hv_BookRunStatusShowDoc(ConStringT path)
{
    // The file name is a new string, freed below; hv_StrOrEmpty prints an empty name when it is
    // null.
    StringT name = hv_PathGetFileName(0, path);
    StringT line = hv_StrPrintNew("Processing:  %s", hv_StrOrEmpty(name));
    // Only the second line changes; each "*" keeps the line that is already shown there.
    hv_DlgStatusSetLines("*", line, "*", "*");
    hv_StrFree(&line);
    hv_StrFree(&name);
}

IntT hv_BookRunCancelled(void)
{
    // A document step's cancel may already have set the flag, so no second question is asked and
    // the run stops at once.
    if (!hv_OperationAborted)
        hv_OperationAborted = hv_CheckUserCancel("");
    if (!hv_OperationAborted)
        return 0;
    F_ApiAlert("Operation cancelled.", FF_ALERT_CONTINUE_WARN);
    hv_DlgStatusClose();
    return 1;
}
