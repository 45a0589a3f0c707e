/*
 * doc_utils.h -- general document utilities: rounding through text.
 *
 * Layer: Common/documents. Calls: platform.
 */
#ifndef HV_DOC_UTILS_H
#define HV_DOC_UTILS_H

#include "platform/fapi.h"

/* The value rounded at a place: -1 the units, -2 the first decimal ...,
 * 1 the tens, 2 the hundreds ...: half a unit of that place is added and
 * the rest dropped toward zero (-2.7 at -1 gives -2). A value or place of
 * 0 gives the value. */
RealT hv_RoundViaText(RealT value, RealT place);
/* hv_RoundViaText at the units, as a whole number (2.5 gives 3). */
IntT hv_RoundToInt(RealT value);

#endif
