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
#define FS_FindCustomizationFlags 15  /* int: FF_FIND_... bits below */
#define FS_FindWrap 16                /* int: 1 goes on from the flow's start up to
                                         the location, 0 ends at the flow's end */

/* With no bit set (the value 0) a find ignores the case of ASCII letters. */
#define FF_FIND_CONSIDER_CASE 0x1     /* letters must match in case */

/* The first match that begins at the location or after it. Returns its
 * range; with no match a range of zeros and FA_errno FE_NotFound. A bad
 * document gives FE_BadDocId, a location outside it FE_BadObjId, a list
 * without a non-empty text FE_BadParameter. Nothing to release. */
F_TextRangeT F_ApiFind(F_ObjHandleT docId, F_TextLocT *textLoc, F_PropValsT *findParams);

#ifdef __cplusplus
}
#endif

#endif
