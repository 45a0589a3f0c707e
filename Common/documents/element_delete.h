/*
 * element_delete.h -- deleting an element of any kind: text, a container,
 * a table's title, heading, footing, body or row (the table goes with its
 * only body row), never a cell.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_ELEMENT_DELETE_H
#define HV_ELEMENT_DELETE_H

#include "platform/fapi.h"

/* 1 when deleted; error code 200 without doc or elem, 221 for a cell
 * (nothing deleted). */
IntT hv_DeleteElement(F_ObjHandleT doc, F_ObjHandleT elem);

#endif
