/*
 * fapi_find.h -- FrameMaker's find: a text looked for in a flow, onward
 * from a text location.
 *
 * The find parameters are a property list. A match lies within one
 * paragraph (it may run over several text runs of it, never over a
 * paragraph end); a table cell's paragraphs are searched where the table
 * stands. The search stays in the flow of the location it starts from.
 */
#ifndef FAPI_FIND_H
#define FAPI_FIND_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define FS_FindText 1                 /* string: the text to find (find what: text) */
#define FS_FindCustomizationFlags 16  /* int: FF_FIND_... bits below */

/* With no bit set (the value 0) a find ignores the case of ASCII letters
 * and ends at the end of the flow. */
#define FF_FIND_CONSIDER_CASE 0x1     /* letters must match in case */
#define FF_FIND_WRAP 0x10             /* go on from the flow's start up to the location */

/* The first match that begins at the location or after it. Returns its
 * range; with no match a range of zeros and FA_errno FE_NotFound. A bad
 * document gives FE_BadDocId, a location outside it FE_BadObjId, a list
 * without a non-empty text FE_BadParameter. Nothing to release. */
F_TextRangeT F_ApiFind(F_ObjHandleT docId, F_TextLocT *textLoc, F_PropValsT *findParams);

#ifdef __cplusplus
}
#endif

#endif
