/*
 * diagnostics.cpp -- storage of the developer aids' state.
 */
#include "Common/documents/diagnostics.h"

#include "Common/documents/element_text.h"
#include "Common/documents/element_walk.h"
#include "Common/system/date_time_env.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"

IntT hv_DebugPromptsOn = 0;
IntT hv_DebugPromptCount = 0;
StringT hv_CallClientName = NULL;
StringT hv_CallClientMessage = NULL;

hv_DebugLogT hv_DebugLog = {0, NULL, hv_DEBUG_OFF, NULL, 0};

/* Appends one run of bytes to the log file; a file that cannot be opened
 * is passed over. */
static void log_append(ConStringT text)
{
    F_RtFileT *f = F_RtFOpen(hv_DebugLog.path, "ab");
    if (!f)
        return;
    F_RtFPuts(text, f);
    F_RtFClose(f);
}

void hv_DebugLogEvent(F_ObjHandleT doc, F_ObjHandleT obj, ConStringT event)
{
    IntT kept;
    StringT line = NULL;
    char num[64];
    if (!hv_DebugLog.setUp || hv_DebugLog.mode != hv_DEBUG_WRITE_LOG || hv_StrIsEmpty(hv_DebugLog.path))
        return;
    kept = FA_errno;
    line = hv_StrCopy("\r\n** EVENT/ACTION: ");
    hv_StrAppend(&line, event);
    log_append(line);
    hv_StrFree(&line);
    F_Sprintf(num, sizeof(num), "\r\nTIMESTAMP: %d", (int)hv_SecondsSince2010());
    log_append(num);
    log_append("\r\n");
    if (doc) {
        StringT path = F_ApiGetString(0, doc, FP_ObjName);
        F_Sprintf(num, sizeof(num), "\r\nDOC: %d", (int)doc);
        log_append(num);
        line = hv_StrCopy("\r\nFILEPATH: ");
        hv_StrAppend(&line, hv_StrIsEmpty(path) ? "(no path)" : path);
        log_append(line);
        hv_StrFree(&line);
        F_ApiDeallocateString(&path);
    } else {
        log_append("\r\nNo doc ID sent");
    }
    log_append("\r\n");
    if ((obj >> 24) == 42) {
        StringT tag = hv_ElemGetTag(doc, obj, 1);
        StringT text = hv_ElemGetText(doc, obj, 0, 50, 0, 0);
        log_append("\r\nOBJECT TYPE: Element");
        line = hv_StrCopy("\r\nELEMENT TAG: ");
        hv_StrAppend(&line, tag);
        log_append(line);
        hv_StrFree(&line);
        F_Sprintf(num, sizeof(num), "\r\nELEMENT UID: %d", (int)F_ApiGetInt(doc, obj, FP_ElemUnique));
        log_append(num);
        line = hv_StrCopy("\r\nELEMENT TEXT: ");
        hv_StrAppend(&line, text);
        log_append(line);
        hv_StrFree(&line);
        hv_StrFree(&tag);
        hv_StrFree(&text);
    }
    log_append("\r\n\r\n----------------------------------------\r\n\r\n");
    FA_errno = kept;
}

/* The prompt with messages has a buffer of its own, as the messages are
 * document texts of any length; F_Sprintf cuts what does not fit. */
#define DEBUG_PROMPT_SIZE 2064

static void debug_prompt(ConStringT message, ConStringT second)
{
    char prompt[DEBUG_PROMPT_SIZE];
    StringT client;
    if (!hv_DebugPromptsOn)
        return;
    client = F_ApiClientName();
    if (message && second)
        F_Sprintf(prompt, sizeof(prompt), "%s debug prompt: %i\n\n%s\n\n%s\n\nClick No to abort debug mode.",
                  client ? client : "", (int)hv_DebugPromptCount, message, second);
    else if (message)
        F_Sprintf(prompt, sizeof(prompt), "%s debug prompt: %i\n\n%s\n\nClick No to abort debug mode.",
                  client ? client : "", (int)hv_DebugPromptCount, message);
    else
        F_Sprintf(prompt, sizeof(prompt), "%s debug prompt: %i\n\nClick No to abort debug mode.",
                  client ? client : "", (int)hv_DebugPromptCount);
    F_ApiDeallocateString(&client);
    hv_DebugPromptCount++;
    if (F_ApiAlert(prompt, FF_ALERT_YES_NO) != 0)
        hv_DebugPromptsOn = 0;
}

void hv_DebugPrompt(void)
{
    debug_prompt(NULL, NULL);
}

void hv_DebugPromptMsg(ConStringT message)
{
    debug_prompt(message ? message : "", NULL);
}

void hv_DebugPromptMsg2(ConStringT message, ConStringT second)
{
    debug_prompt(message ? message : "", second ? second : "");
}

IntT hv_ConfirmCancel(ConStringT question)
{
    ConStringT asked = hv_StrIsEmpty(question) ? "Are you sure you want to cancel this operation?" : question;
    if (F_ApiAlert(asked, FF_ALERT_YES_NO) != 0)
        return 0;
    hv_OperationAborted = 1;
    return 1;
}

IntT hv_UserCancelled(IntT confirm)
{
    if (!F_ApiUserCancel())
        return 0;
    if (confirm != 1)
        return 1;
    /* Only the answer: the aborted flag is the confirmation's business. */
    return F_ApiAlert("Are you sure you want to cancel this operation?", FF_ALERT_YES_NO) == 0;
}
