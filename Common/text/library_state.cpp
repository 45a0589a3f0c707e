/*
 * library_state.cpp -- storage for the library's shared module-wide
 * values (see library_state.h) and the library error code
 * (library_errors.h).
 */
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"

IntT hv_LastError = 0;
char hv_MsgBuffer[hv_MSG_BUFFER_SIZE];
