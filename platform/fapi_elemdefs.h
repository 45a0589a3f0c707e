/*
 * fapi_elemdefs.h -- importing element definitions from one document into
 * another (or into itself, which applies its own definitions again).
 */
#ifndef FAPI_ELEMDEFS_H
#define FAPI_ELEMDEFS_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Imports the element definitions of fromDocId into docId: each replaces
 * the one of the same tag, new tags are added, the others stay. The
 * flags say what else FrameMaker does while importing; their values are
 * FrameMaker's. FE_Success, or an error code (FA_errno set). */
IntT F_ApiSimpleImportElementDefs(F_ObjHandleT docId, F_ObjHandleT fromDocId, IntT flags);

#ifdef __cplusplus
}
#endif

#endif
