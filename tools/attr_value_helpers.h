/*
 * attr_value_helpers.h -- small attribute helpers of the plug-in: an
 * attribute's index and first value by name, a single value set by name,
 * and the "Type" value carried from one element to another.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * Names are compared byte for byte, except "Type", which is found in any
 * case. Each reads the element's whole attribute list and writes it back
 * with one store.
 */
#ifndef AR_ATTR_VALUE_HELPERS_H
#define AR_ATTR_VALUE_HELPERS_H

#include "platform/fapi.h"

/* The index of the last of the element's attributes named so; -1 when
 * there is none, or no document or element. */
IntT ar_FindAttrByName(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name);
/* *out: a new copy of the named attribute's first value; "" without a
 * document or element, without that attribute or without a value. */
void ar_GetAttrFirstValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, StringT *out);
/* The named attribute's values become the one value; nothing when the
 * element has no such attribute. */
void ar_SetAttrSingleValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, ConStringT value);
/* The first value of each "Type" attribute of from that has one becomes
 * the only value of every "Type" attribute of to, each time shown in a
 * notice; to's attributes are stored when it has any. */
void ar_CopyTypeAttrValue(F_ObjHandleT doc, F_ObjHandleT from, F_ObjHandleT to);

#endif
