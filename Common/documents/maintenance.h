/*
 * maintenance.h -- maintenance runs over documents and books, and the
 * cancel poll every long run shares.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_MAINTENANCE_H
#define HV_MAINTENANCE_H

#include "platform/fapi.h"

/* The library error code of a run the user cancelled. */
#define hv_ERR_CANCELLED 210

/* The cancel poll of long runs: 0 at once while FrameMaker reports no
 * cancel request; otherwise the cancel question (question, or the default
 * one for ""). Yes sets hv_LastError to hv_ERR_CANCELLED and returns 1. */
IntT hv_CheckUserCancel(ConStringT question);

#endif
