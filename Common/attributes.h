/*
 * attributes.h -- the library's attribute helpers: reading and writing an
 * element's attributes and working on attribute lists held in memory.
 *
 * Layer: Common. Calls: platform, Common.
 */
#ifndef HV_ATTRIBUTES_H
#define HV_ATTRIBUTES_H

#include "platform/fapi.h"

/* Index of the FIRST attribute named name in list (exact non-zero: byte
 * for byte; 0: ASCII case ignored); -1. Sets no error code. */
IntT hv_AttrsIndexOf(const F_AttributesT *list, ConStringT name, IntT exact);

#endif
