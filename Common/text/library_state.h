/*
 * library_state.h -- the library's module-wide values shared by every
 * area: the empty-or-error sentinel, the error code, the shared text
 * buffer, the shared settings list, the dialog-accepted and
 * operation-aborted flags and the element-walk state.
 *
 * Layer: Common/text. Calls: platform.
 */
#ifndef HV_LIBRARY_STATE_H
#define HV_LIBRARY_STATE_H

#include "platform/fapi.h"

/* The text getters return (as a new copy) on failure; recognised by
 * content, never by address. */
#define hv_ERROR_STRING "ThisIsAnERROR_ThisIsAnERROR ThisIsAnERROR_ThisIsAnERROR!"

/* The library error code: cleared on entry and set on failure by the
 * operations that say so. */
#define hv_ERR_NO_DOC 200
#define hv_ERR_NO_ELEMENT 201
#define hv_ERR_CANCELLED 210
#define hv_ERR_ATTR_NOT_FOUND 212
#define hv_ERR_NO_ATTRS 213
#define hv_ERR_ATTR_INDEX_PAST_END 220
#define hv_ERR_NO_VALUE 222
#define hv_ERR_ATTR_INDEX_NEGATIVE 223
#define hv_ERR_XPATH_NO_CONTEXT 105
extern IntT hv_LastError;

/* The shared text buffer. Whoever formats into it keeps the text under
 * its size and copies the result out before the next use. */
#define hv_MSG_BUFFER_SIZE 4096
extern char hv_MsgBuffer[hv_MSG_BUFFER_SIZE];

/* The shared settings list: the typed-settings reader reads a list
 * setting into it, the writer writes one from it, and the strings-list
 * editor leaves its result in it. */
extern F_StringsT hv_SettingsList;

/* 1 when a dialog was left by OK, 0 when cancelled. */
extern IntT hv_DlgAccepted;

/* Set by a confirmed cancel and by an XPath syntax error. */
extern IntT hv_OperationAborted;

/* The element-walk state: the last step's code (1 down to a first child,
 * 2 to the next sibling, 3 up to the parent) and an on flag (0 makes
 * every step stand still). Only the step code is saved on the stack. */
#define hv_WALK_DOWN 1
#define hv_WALK_NEXT 2
#define hv_WALK_UP 3
typedef struct hv_ElemWalkStateT {
    IntT stepCode;
    IntT on;
} hv_ElemWalkStateT;
extern hv_ElemWalkStateT hv_ElemWalkState;
extern F_IntsT hv_ElemWalkStateStack;

/* The text offset that means the end of an element's content, or of a
 * paragraph in a text location. */
#define hv_END_OF_CONTENT 0x50000000

#endif
