/*
 * fapi_core.h -- FrameMaker's API client calls: errors, properties by
 * number, alerts, notifications, return values and client calls.
 *
 * The plug-in calls these; the simulated FrameMaker in platform/sim
 * implements them. A call on handle 0 (other than the session), a stale
 * handle or a handle of the wrong kind returns the none value and sets
 * FA_errno; FA_errno is never cleared by the platform.
 */
#ifndef FAPI_CORE_H
#define FAPI_CORE_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The platform's global error number: set on failure only. */
#if defined(_WIN32)
/* FrameMaker exports it from its API client DLL. */
__declspec(dllimport) extern IntT FA_errno;
#else
extern IntT FA_errno;
#endif

#define FE_Success 0
#define FE_Transport (-1)
#define FE_BadDocId (-2)
#define FE_BadObjId (-3)
#define FE_BadPropNum (-4)
#define FE_BadPropType (-5)
#define FE_ReadOnly (-6)
#define FE_OutOfRange (-7)
#define FE_BadParameter (-43)
#define FE_NotFound (-95)
#define FE_Canceled (-44)
#define FE_SystemError (-42)
#define FE_BadName (-33)
#define FE_BadNotificationNum (-30) /* F_ApiNotification: no such notification */
#define FE_BadOperation (-27)

/* The session object: docId 0, objId 0. */
#define FV_SessionId 0

/* Start-up. */
IntT F_FdeInit(void);
void F_ApiEnableUnicode(BoolT on);
IntT F_FdeInitFontEncs(ConStringT encodingName);
StringT F_ApiClientDir(void);     /* new string: the module's folder */
StringT F_ApiClientName(void);    /* new string: the client's name */

/* Properties by number. docId is the document that holds objId, or 0. */
IntT F_ApiGetInt(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetInt(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, IntT value);
MetricT F_ApiGetMetric(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetMetric(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, MetricT value);
StringT F_ApiGetString(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetString(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, ConStringT value);
F_ObjHandleT F_ApiGetId(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetId(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_ObjHandleT value);
F_StringsT F_ApiGetStrings(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetStrings(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_StringsT *value);
F_IntsT F_ApiGetInts(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetInts(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_IntsT *value);
F_MetricsT F_ApiGetMetrics(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetMetrics(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_MetricsT *value);
UIntT F_ApiGetObjectType(F_ObjHandleT docId, F_ObjHandleT objId);

/* Release of what the API hands out. Each clears the holder. */
void F_ApiDeallocateString(StringT *s);
void F_ApiDeallocateStrings(F_StringsT *list);
void F_ApiDeallocateInts(F_IntsT *list);
void F_ApiDeallocateUInts(F_UIntsT *list);
void F_ApiDeallocateMetrics(F_MetricsT *list);
void F_ApiDeallocatePoints(F_PointsT *list);
void F_ApiDeallocateAttributes(F_AttributesT *list);
void F_ApiDeallocateAttributeDefs(F_AttributeDefsT *list);
void F_ApiDeallocateTextItems(F_TextItemsT *list);
void F_ApiDeallocatePropVals(F_PropValsT *list);
void F_ApiDeallocateTypedVal(F_TypedValT *val);
F_StringsT F_ApiCopyStrings(F_StringsT *list);   /* deep copy */

/* Alerts. Types: two buttons, OK and Cancel (either the default); one
 * button (a note or a warning); two buttons, Yes and No (either the
 * default). */
#define FF_ALERT_OK_DEFAULT 0
#define FF_ALERT_CANCEL_DEFAULT 1
#define FF_ALERT_CONTINUE_NOTE 2
#define FF_ALERT_CONTINUE_WARN 3
#define FF_ALERT_YES_DEFAULT 4
#define FF_ALERT_NO_DEFAULT 5
/* Shows the text and returns the user's answer: 0 for OK or Yes (and for
 * the one button), -1 for Cancel or No. */
IntT F_ApiAlert(ConStringT message, IntT type);
/* Beeps. */
void F_ApiBeep(void);

/* Notifications: register (state 1) or drop (0) one notification. A
 * number FrameMaker has no notification of fails with
 * FE_BadNotificationNum. */
void F_ApiNotification(IntT notification, BoolT state);
/* Answer to FrameMaker for the callback in progress. */
void F_ApiReturnValue(IntT value);
#define FR_CancelOperation (-10001)
#define FR_YesOperation (-10005)
#define FR_NoOperation (-10006)
#define FR_ModalStayUp (-10000)

/* Client calls to other plug-ins. Returns the client's answer, or
 * FE_NameNotFound when no client of that name is registered. */
#define FE_NameNotFound (-20)
IntT F_ApiCallClient(ConStringT clientName, ConStringT message);

/* Cancel test polled by long runs: True when the user pressed Esc. */
BoolT F_ApiUserCancel(void);

/* Function codes run as if the user had chosen them. */
IntT F_ApiFcodes(IntT len, IntT *codes);

#ifdef __cplusplus
}
#endif

#endif
