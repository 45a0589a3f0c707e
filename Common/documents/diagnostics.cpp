/*
 * diagnostics.cpp -- the developer aids (see diagnostics.h): the debug log
 * (its set-up and header, events appended one by one, or the rolling log
 * written anew); the debug prompts with their switch and counter; and the
 * defaults the "Call Client..." tool offers.
 */
#include "Common/documents/diagnostics.h"

#include "Common/documents/element_tags.h"
#include "Common/documents/element_text.h"
#include "Common/system/date_time_env.h"
#include "Common/system/paths.h"
#include "Common/system/text_files.h"
#include "Common/text/api_errno.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

// Read first by debug_prompt. Any answer but Yes sets it to 0, so one refusal silences every later
// prompt until something sets it again.
IntT hv_DebugPromptsOn = 0;
// The prompt shows this number and then increments it, so the first prompt after a reset shows 0.
IntT hv_DebugPromptCount = 0;
StringT hv_CallClientName = NULL;
StringT hv_CallClientMessage = NULL;

// The log starts off: setUp 0, no path, mode hv_DEBUG_OFF and empty lists. Each writer below
// returns at once until hv_DebugLogInit or hv_DebugLogOpen runs.
hv_DebugLogT hv_DebugLog = {0,         NULL,      hv_DEBUG_OFF, NULL,      0,        {0, NULL},
                            {0, NULL}, {0, NULL}, {0, NULL},    {0, NULL}, {0, NULL}};

#define DASHES_50 "--------------------------------------------------"
#define DASHES_40 "----------------------------------------"

// Mode and capacity are kept. Clearing setUp makes the rewrite, header and event writers return at
// once until the next set-up.
void hv_DebugLogFree(void)
{
    hv_StrFree(&hv_DebugLog.pluginName);
    hv_StrFree(&hv_DebugLog.path);
    hv_IntsFree(&hv_DebugLog.docs);
    hv_IntsFree(&hv_DebugLog.objects);
    hv_IntsFree(&hv_DebugLog.uniqueIds);
    hv_IntsFree(&hv_DebugLog.times);
    hv_StringsFree(&hv_DebugLog.texts);
    hv_StringsFree(&hv_DebugLog.tags);
    hv_DebugLog.setUp = 0;
}

/* The common part of the two set-ups; keeps the mode given. */
static void debug_log_setup(ConStringT pluginName, IntT mode, ConStringT folder, ConStringT fileName,
                            IntT capacity)
{
    // An earlier set-up is released first, so setting up again drops its events and strings
    // instead of carrying them over.
    StringT path;
    if (hv_DebugLog.setUp)
        hv_DebugLogFree();
    hv_DebugLog.pluginName = hv_StrCopy(pluginName);
    hv_DebugLog.mode = mode;
    // With no folder, the client folder is used. The path is normalized before the file name is
    // appended; with no file name, a plug-in named "abc" logs to abc_debug_log.txt there.
    path = hv_StrIsEmpty(folder) ? F_ApiClientDir() : hv_StrCopy(folder);
    hv_PathNormalize(&path, 0, 1);
    if (hv_StrIsEmpty(fileName))
        hv_StrAppendMany(&path, pluginName, "_debug_log.txt", NULL, NULL, NULL);
    else
        hv_StrAppend(&path, fileName);
    hv_DebugLog.path = path;
    hv_DebugLog.capacity = capacity;
    // setUp is set before the header is written, because hv_DebugLogWriteHeader writes nothing
    // while it is 0.
    hv_DebugLog.setUp = 1;
    // Only write-log mode starts a fresh file; other modes leave an existing file as it is.
    if (mode == hv_DEBUG_WRITE_LOG)
        hv_DebugLogWriteHeader();
}

void hv_DebugLogInit(ConStringT pluginName, IntT mode, ConStringT folder, ConStringT fileName, IntT capacity)
{
    // A first call with mode off leaves the log unset. Once the log is set up, a call with mode
    // off still runs the set-up, so the log stays set up in mode 0.
    if (!hv_DebugLog.setUp && mode == hv_DEBUG_OFF)
        return;
    debug_log_setup(pluginName, mode, folder, fileName, capacity);
}

void hv_DebugLogOpen(ConStringT pluginName, ConStringT folder, ConStringT fileName, IntT capacity)
{
    // This keeps the current mode, so it can set the log up while the mode is still hv_DEBUG_OFF,
    // which hv_DebugLogInit refuses.
    debug_log_setup(pluginName, hv_DebugLog.mode, folder, fileName, capacity);
}

void hv_DebugLogWriteHeader(void)
{
    StringT text;
    if (!hv_DebugLog.setUp || hv_StrIsEmpty(hv_DebugLog.path))
        return;
    // The old file is deleted so the header starts a new file; hv_DebugLogEvent then appends its
    // records after the header.
    F_RtRemove(hv_DebugLog.path);
    text = hv_StrPrintNew("This is a debug log for the %s plugin. It was generated due to the activation of the \"write log\" debug mode. Please contact Tarnhollow for more information.\r\n\r\nActions/events are listed in order with the most recent at the top.\r\n" DASHES_50 "\r\n" DASHES_50 "\r\n",
                         hv_StrOrEmpty(hv_DebugLog.pluginName));
    hv_FileAppendText(hv_DebugLog.path, text, 0);
    hv_StrFree(&text);
}

void hv_DebugShowMode(void)
{
    ConStringT said = "Debug mode is off.";
    if (hv_DebugLog.mode == hv_DEBUG_PROMPTING)
        said = "Prompting debug mode is ON.";
    else if (hv_DebugLog.mode == hv_DEBUG_WRITE_LOG)
        said = "Write log debug mode is ON.";
    F_ApiAlert(said, FF_ALERT_CONTINUE_WARN);
}

void hv_DebugLogRewrite(F_ObjHandleT doc, F_ObjHandleT obj, ConStringT event)
{
    F_StringsT lines = {0, NULL};
    StringT line;
    IntT i, isElement;
    // Only setUp is checked, not the mode, so once set up the rolling log is written in any mode.
    if (!hv_DebugLog.setUp)
        return;
    line = hv_StrPrintNew("This is a debug log for the %s plugin. It was generated due to the activation of some debug mode.",
                         hv_StrOrEmpty(hv_DebugLog.pluginName));
    hv_StringsPush(&lines, line);
    hv_StrFree(&line);
    hv_StringsPush(&lines, "Please contact Tarnhollow for more information.");
    hv_StringsPush(&lines, "Actions/events are listed in order with the most recent at the top.");
    hv_StringsPush(&lines, "  ");
    hv_StringsPush(&lines, DASHES_50);
    hv_StringsPush(&lines, DASHES_50);
    hv_StringsPush(&lines, "  ");

    // Entries are dropped before the new one is pushed, so afterwards the log holds up to capacity
    // + 1. With capacity 3 and 5 held, two go and the new one makes 4. All six lists lose index 0
    // together so they stay index for index.
    while ((IntT)hv_DebugLog.texts.len > hv_DebugLog.capacity && hv_DebugLog.texts.len > 0) {
        hv_IntsRemove(&hv_DebugLog.docs, 0, 0);
        hv_IntsRemove(&hv_DebugLog.objects, 0, 0);
        hv_IntsRemove(&hv_DebugLog.uniqueIds, 0, 0);
        hv_IntsRemove(&hv_DebugLog.times, 0, 0);
        hv_StringsRemoveAt(&hv_DebugLog.texts, 0);
        hv_StringsRemoveAt(&hv_DebugLog.tags, 0);
    }
    isElement = hv_KIND_OF(obj) == hv_KIND_ELEMENT;
    hv_IntsPush(&hv_DebugLog.docs, (IntT)doc);
    hv_IntsPush(&hv_DebugLog.objects, (IntT)obj);
    // The unique id and tag are captured now, while the element exists. The element's text, by
    // contrast, is read again at every rewrite.
    hv_IntsPush(&hv_DebugLog.uniqueIds, isElement ? F_ApiGetInt(doc, obj, FP_Unique) : 0);
    hv_IntsPush(&hv_DebugLog.times, hv_SecondsSince2010());
    hv_StringsPush(&hv_DebugLog.texts, event);
    {
        // A non-element gets an empty tag so that tags keeps step with the other lists.
        StringT tag = isElement ? hv_ElemGetTag(doc, obj, 1) : hv_StrCopy("");
        hv_StringsPush(&hv_DebugLog.tags, tag);
        hv_StrFree(&tag);
    }

    // The loop walks newest to oldest, and len - i numbers the newest 1: with 3 events, index 2
    // prints (1) and index 0 prints (3).
    for (i = (IntT)hv_DebugLog.texts.len - 1; i >= 0; --i) {
        F_ObjHandleT d = (F_ObjHandleT)hv_DebugLog.docs.val[i];
        F_ObjHandleT o = (F_ObjHandleT)hv_DebugLog.objects.val[i];
        line = hv_StrPrintNew("** (%u) ** EVENT/ACTION: %s", (unsigned)(hv_DebugLog.texts.len - (UIntT)i),
                             hv_DebugLog.texts.val[i]);
        hv_StringsPush(&lines, line);
        hv_StrFree(&line);
        line = hv_StrPrintNew("TIMESTAMP: %d", (int)hv_DebugLog.times.val[i]);
        hv_StringsPush(&lines, line);
        hv_StrFree(&line);
        hv_StringsPush(&lines, "  ");
        if (d) {
            // The document's name is read at rewrite time, not stored. An empty name prints "(no
            // path)".
            StringT path = F_ApiGetString(0, d, FP_Name);
            line = hv_StrPrintNew("DOC: %d", (int)d);
            hv_StringsPush(&lines, line);
            hv_StrFree(&line);
            line = hv_StrPrintNew("FILEPATH: %s", hv_StrIsEmpty(path) ? "(no path)" : path);
            hv_StringsPush(&lines, line);
            hv_StrFree(&line);
            F_ApiDeallocateString(&path);
        } else {
            hv_StringsPush(&lines, "No doc ID sent");
        }
        hv_StringsPush(&lines, "  ");
        // The kind is tested on the stored handle at rewrite time; 0 or a handle that no longer
        // names an element falls to the unrecognizable line.
        if (hv_KIND_OF(o) == hv_KIND_ELEMENT) {
            StringT text = hv_ElemGetText(d, o, 0, 50, 0, 0);
            hv_StringsPush(&lines, "OBJECT TYPE: Element");
            line = hv_StrPrintNew("ELEMENT TAG: %s", hv_DebugLog.tags.val[i]);
            hv_StringsPush(&lines, line);
            hv_StrFree(&line);
            line = hv_StrPrintNew("ELEMENT UID: %d", (int)hv_DebugLog.uniqueIds.val[i]);
            hv_StringsPush(&lines, line);
            hv_StrFree(&line);
            line = hv_StrPrintNew("ELEMENT TEXT: %s", hv_StrOrEmpty(text));
            hv_StringsPush(&lines, line);
            hv_StrFree(&line);
            hv_StrFree(&text);
        } else {
            line = hv_StrPrintNew("NULL OR UNRECOGNIZABLE OBJECT SENT. ID: %d", (int)o);
            hv_StringsPush(&lines, line);
            hv_StrFree(&line);
        }
        hv_StringsPush(&lines, "  ");
        hv_StringsPush(&lines, DASHES_40);
        hv_StringsPush(&lines, "  ");
    }
    // The whole file is replaced on each call, header included.
    hv_FileWriteLines(hv_DebugLog.path, &lines);
    hv_StringsFree(&lines);
    // This clears any error the getters left, for example on handles that are no longer valid, so
    // the caller does not see it.
    FA_errno = 0;
}

/* Appends one run of bytes to the log file; a file that cannot be opened
 * is passed over. */
static void log_append(ConStringT text)
{
    // The file is opened in binary append mode, so "\r\n" pairs are written as given. Each piece
    // opens and closes the file on its own, so earlier pieces stay written if a later open fails.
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
    // Writing needs set-up, write-log mode and a path; prompting mode writes nothing here.
    if (!hv_DebugLog.setUp || hv_DebugLog.mode != hv_DEBUG_WRITE_LOG || hv_StrIsEmpty(hv_DebugLog.path))
        return;
    // The caller's FA_errno is saved and cleared here and restored at the end, so the getters
    // below leave the caller's error state unchanged.
    kept = hv_ApiErrnoClear();
    line = hv_StrCopy("\r\n** EVENT/ACTION: ");
    hv_StrAppend(&line, event);
    log_append(line);
    hv_StrFree(&line);
    // num holds the short fixed lines: a label plus one int fits in 64 bytes.
    F_Sprintf(num, sizeof(num), "\r\nTIMESTAMP: %d", (int)hv_SecondsSince2010());
    log_append(num);
    log_append("\r\n");
    if (doc) {
        StringT path = F_ApiGetString(0, doc, FP_Name);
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
    // Only elements get the four element lines; any other object adds nothing between the
    // separators.
    if (hv_KIND_OF(obj) == hv_KIND_ELEMENT) {
        StringT tag = hv_ElemGetTag(doc, obj, 1);
        StringT text = hv_ElemGetText(doc, obj, 0, 50, 0, 0);
        log_append("\r\nOBJECT TYPE: Element");
        line = hv_StrCopy("\r\nELEMENT TAG: ");
        hv_StrAppend(&line, tag);
        log_append(line);
        hv_StrFree(&line);
        // Unlike the rolling log, which stores the unique id, this reads it at write time.
        F_Sprintf(num, sizeof(num), "\r\nELEMENT UID: %d", (int)F_ApiGetInt(doc, obj, FP_Unique));
        log_append(num);
        line = hv_StrCopy("\r\nELEMENT TEXT: ");
        hv_StrAppend(&line, text);
        log_append(line);
        hv_StrFree(&line);
        hv_StrFree(&tag);
        hv_StrFree(&text);
    }
    // Each record closes with two blank lines, a dashed rule and two more blank lines.
    log_append("\r\n\r\n" DASHES_40 "\r\n\r\n");
    hv_ApiErrnoRestore(kept);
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
    // The wrappers pass hv_StrOrEmpty, so a NULL message still takes a message branch and shows an
    // empty line. Only hv_DebugPrompt reaches the last branch.
    if (message && second)
        F_Sprintf(prompt, sizeof(prompt), "%s debug prompt: %i\n\n%s\n\n%s\n\nClick No to abort debug mode.",
                  hv_StrOrEmpty(client), (int)hv_DebugPromptCount, message, second);
    else if (message)
        F_Sprintf(prompt, sizeof(prompt), "%s debug prompt: %i\n\n%s\n\nClick No to abort debug mode.",
                  hv_StrOrEmpty(client), (int)hv_DebugPromptCount, message);
    else
        F_Sprintf(prompt, sizeof(prompt), "%s debug prompt: %i\n\nClick No to abort debug mode.",
                  hv_StrOrEmpty(client), (int)hv_DebugPromptCount);
    F_ApiDeallocateString(&client);
    // The count is incremented before the alert and is not reset when prompts switch off.
    hv_DebugPromptCount++;
    // Only a return of 0 (Yes) keeps prompts on.
    if (F_ApiAlert(prompt, FF_ALERT_YES_DEFAULT) != 0)
        hv_DebugPromptsOn = 0;
}

void hv_DebugPrompt(void)
{
    debug_prompt(NULL, NULL);
}

void hv_DebugPromptMsg(ConStringT message)
{
    debug_prompt(hv_StrOrEmpty(message), NULL);
}

void hv_DebugPromptMsg2(ConStringT message, ConStringT second)
{
    debug_prompt(hv_StrOrEmpty(message), hv_StrOrEmpty(second));
}
