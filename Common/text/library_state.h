/*
 * library_state.h -- the library's module-wide values that every layer
 * shares: the empty-or-error sentinel, the shared text buffer and the
 * end-of-content offset.
 *
 * The values of higher layers live with their layer: the library error
 * code and its values in library_errors.h, the dialog-accepted flag and
 * the shared settings list in Common/ui/dialogs.h, the operation-aborted
 * flag in Common/documents/cancel.h, the element-walk state in
 * Common/documents/element_walk.h.
 *
 * Layer: Common/text. Calls: platform.
 */
#ifndef HV_LIBRARY_STATE_H
#define HV_LIBRARY_STATE_H

#include "platform/fapi.h"

/* The text getters return (as a new copy) on failure; recognised by
 * content, never by address. */
#define hv_ERROR_STRING "ThisIsAnERROR_ThisIsAnERROR ThisIsAnERROR_ThisIsAnERROR!"

/* The shared text buffer. Whoever formats into it keeps the text under
 * its size and copies the result out before the next use. */
#define hv_MSG_BUFFER_SIZE 4096
extern char hv_MsgBuffer[hv_MSG_BUFFER_SIZE];

/* The text offset that means the end of an element's content, or of a
 * paragraph in a text location. */
#define hv_END_OF_CONTENT 0x50000000

#endif
