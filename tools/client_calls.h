/*
 * client_calls.h -- the messages other plug-ins and scripts send this one
 * through FrameMaker's client calls: book-processing parameters and runs,
 * the attribute editors, a table repair and the field delimiter.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * Every answer is one of the result codes below; the handler shows no
 * message of its own.
 */
#ifndef AR_CLIENT_CALLS_H
#define AR_CLIENT_CALLS_H

#include "platform/fapi.h"

#define ar_CallOk 1                 /* done; the answer to "Hello" */
#define ar_CallNothingDone 0        /* delimiter changed, editor not shown, editor off ... */
#define ar_CallUnknownCommand 101
#define ar_CallBadFieldCount 103
#define ar_CallNoDocument 104       /* no such open document or book */
#define ar_CallNoElement 105        /* no element to edit */
#define ar_CallUnknownParm 109
#define ar_CallBadValue 110
#define ar_CallClosedComponents 113 /* closed components and pb_open_closed_files off; also a
                                       "ProcessBook" run that passed over components
                                       whose documents could not be had */
#define ar_CallFileNotFound 115     /* the conversion table is not there (the path is kept) */

/* The field delimiter, "---" at start-up; one byte or more. */
#define ar_DEFAULT_CALL_DELIMITER "---"
extern StringT ar_CallDelimiter;

/* The delimiter back to "---". */
void ar_InitClientCalls(void);

/* The answer to one message. Messages of any length are split; the
 * fields are released before it returns. */
IntT ar_HandleClientCall(ConStringT message);

/* 1 when the handle is a live element of that open document or book.
 * Handles from outside (a client's message, a companion plug-in's answer)
 * are checked with it before any edit: one of another document, a
 * deleted one or any other object fails. The caller's error number is
 * left as it was. The library's hv_ElemIsElementOf
 * (Common/documents/element_tests.h) answers it. */
IntT ar_IsElementOf(F_ObjHandleT doc, F_ObjHandleT elem);

/* The commands with fields; fields->val[0] is the command word. */
IntT ar_ClientLaunchAttrEditor(const F_StringsT *fields);
IntT ar_ClientProcessBook(const F_StringsT *fields);
IntT ar_ClientSetParm(const F_StringsT *fields);

#endif
