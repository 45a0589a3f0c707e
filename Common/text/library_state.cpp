/*
 * library_state.cpp -- storage for the library's shared module-wide
 * values (see library_state.h).
 */
#include "Common/text/library_state.h"

IntT hv_LastError = 0;
char hv_MsgBuffer[hv_MSG_BUFFER_SIZE];
F_StringsT hv_SettingsList = {0, NULL};
IntT hv_DlgAccepted = 0;
IntT hv_OperationAborted = 0;
hv_ElemWalkStateT hv_ElemWalkState = {0, 0};
F_IntsT hv_ElemWalkStateStack = {0, NULL};
