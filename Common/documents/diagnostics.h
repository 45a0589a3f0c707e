/*
 * diagnostics.h -- developer aids: the debug prompts' switch and counter
 * and the defaults of the "Call Client..." tool.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_DIAGNOSTICS_H
#define HV_DIAGNOSTICS_H

#include "platform/fapi.h"

/* The debug prompts show only while this is non-zero; the plug-in clears
 * it at start-up and nothing sets it. */
extern IntT hv_DebugPromptsOn;
/* The running number shown in each prompt. */
extern IntT hv_DebugPromptCount;
/* What the "Call Client..." tool offers first; owned by the module. */
extern StringT hv_CallClientName;
extern StringT hv_CallClientMessage;

/* The debug log: off until set up; events are written only in the
 * write-log mode. Owned by the module. */
#define hv_DEBUG_OFF 0
#define hv_DEBUG_PROMPTING 1
#define hv_DEBUG_WRITE_LOG 3
typedef struct hv_DebugLogT {
    IntT setUp;
    StringT pluginName;
    IntT mode;
    StringT path;
    IntT capacity;
    /* The rolling log's events, oldest first, index for index; times are
     * when each event happened (seconds since 2010), kept so that a
     * rewrite stamps every event with its own time. */
    F_IntsT docs, objects, uniqueIds, times;
    F_StringsT texts, tags;
} hv_DebugLogT;
extern hv_DebugLogT hv_DebugLog;

/* Sets the log up (releasing an earlier set-up): the name and mode kept,
 * the path the folder (the client folder for "") with a trailing
 * separator and the file name (name + "_debug_log.txt" for ""), no events,
 * the capacity of the rolling log. A mode of 0 on a log not set up leaves
 * it off. In write-log mode the header is written. */
void hv_DebugLogInit(ConStringT pluginName, IntT mode, ConStringT folder, ConStringT fileName, IntT capacity);
/* The same, keeping the mode; the log counts as set up even in mode 0. */
void hv_DebugLogOpen(ConStringT pluginName, ConStringT folder, ConStringT fileName, IntT capacity);
/* Deletes the log file and writes the header; nothing when not set up. */
void hv_DebugLogWriteHeader(void);
/* Tells the user which debug mode is on. */
void hv_DebugShowMode(void);
/* Adds the event to the rolling log (the oldest dropped beyond the
 * capacity) and writes the whole log anew, newest first. Only when set
 * up; FA_errno is cleared afterwards. */
void hv_DebugLogRewrite(F_ObjHandleT doc, F_ObjHandleT obj, ConStringT event);
/* Releases the log's strings and lists; the log is off again. */
void hv_DebugLogFree(void);

/* Appends one event record to the log file when the log is set up in
 * write-log mode; FA_errno is left as it was. A document of 0 is
 * recorded as "No doc ID sent". */
void hv_DebugLogEvent(F_ObjHandleT doc, F_ObjHandleT obj, ConStringT event);

/* The debug prompts: each does nothing while hv_DebugPromptsOn is 0;
 * otherwise a yes/no question naming the client and the running number
 * (then incremented). Any answer but Yes switches all prompts off. The
 * messages are cut to fit the prompt, never overflow it. */
void hv_DebugPrompt(void);
void hv_DebugPromptMsg(ConStringT message);
void hv_DebugPromptMsg2(ConStringT message, ConStringT second);

#endif
