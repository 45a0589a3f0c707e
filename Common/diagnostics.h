/*
 * diagnostics.h -- developer aids: the debug prompts' switch and counter
 * and the defaults of the "Call Client..." tool.
 *
 * Layer: Common. Calls: platform, Common.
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

#endif
