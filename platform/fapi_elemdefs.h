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

/* Imports the element definitions of the document or book fromId into
 * the document or book toId: each replaces the one of the same tag, new
 * tags are added, the others stay. Into a book, every document of the
 * book takes them. The flags say what else FrameMaker does while
 * importing; their values are FrameMaker's. FE_Success, or the FE_ code
 * of a refusal (also set in FA_errno). */
IntT F_ApiSimpleImportElementDefs(F_ObjHandleT toId, F_ObjHandleT fromId, IntT flags);

#ifdef __cplusplus
}
#endif

#endif
