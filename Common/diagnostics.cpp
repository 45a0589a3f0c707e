/*
 * diagnostics.cpp -- storage of the developer aids' state.
 */
#include "Common/diagnostics.h"

IntT hv_DebugPromptsOn = 0;
IntT hv_DebugPromptCount = 0;
StringT hv_CallClientName = NULL;
StringT hv_CallClientMessage = NULL;
