/*
 * fapi_client.h -- what a plug-in module gives FrameMaker: its four
 * callbacks and the one exported connection function that hands them over.
 *
 * The plug-in defines the callbacks; the connection function is part of
 * the API client layer compiled into the module (platform/client).
 */
#ifndef FAPI_CLIENT_H
#define FAPI_CLIENT_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Defined by the plug-in. */
void F_ApiInitialize(IntT initialization);
void F_ApiCommand(IntT command);
void F_ApiDialogEvent(IntT dlgNum, IntT itemNum, IntT modifiers);
void F_ApiNotify(IntT notification, F_ObjHandleT docId, StringT sparm, IntT iparm);

/* Initialisation kinds FrameMaker passes. */
#define FA_Init_First 1
#define FA_Init_Subsequent 2

typedef struct F_ClientCallbacksT {
    void (*initialize)(IntT initialization);
    void (*command)(IntT command);
    void (*dialogEvent)(IntT dlgNum, IntT itemNum, IntT modifiers);
    void (*notify)(IntT notification, F_ObjHandleT docId, StringT sparm, IntT iparm);
} F_ClientCallbacksT;

/* Ours: the version the connection reports to the loader. */
#define F_CLIENT_API_VERSION 15
#define F_CLIENT_CONNECT_SYMBOL "F_ClientConnect"

/* The module's one exported symbol: fills the callbacks and returns the
 * API version the module was built for. */
#if defined(_WIN32)
#define F_CLIENT_EXPORT __declspec(dllexport)
#else
#define F_CLIENT_EXPORT __attribute__((visibility("default")))
#endif
F_CLIENT_EXPORT IntT F_ClientConnect(F_ClientCallbacksT *callbacks);
typedef IntT (*F_ClientConnectFnT)(F_ClientCallbacksT *callbacks);

#ifdef __cplusplus
}
#endif

#endif
