/*
 * element_defs.h -- element definitions: whether one is in the element
 * catalogue or of a type, setting each element's definition again, and
 * the names of a document's definitions, condition formats and other
 * objects on one chain.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Lists returned are new and the caller's to release.
 */
#ifndef HV_ELEMENT_DEFS_H
#define HV_ELEMENT_DEFS_H

#include "platform/fapi.h"

IntT hv_ElemDefInCatalog(F_ObjHandleT doc, ConStringT tag, F_ObjHandleT def, IntT flags);
IntT hv_ElemDefIsOfType(F_ObjHandleT doc, ConStringT tag, IntT defType);
/* Sets each definition again (FrameMaker re-applies its format rules):
 * elem only, or with the subtree flag elem's whole subtree. */
void hv_ElemReapplyDefs(F_ObjHandleT doc, F_ObjHandleT elem, IntT subtree);

/* New list: the names of a document's objects on one chain (the
 * document's first-object property, then each one's next), in order;
 * with a type property only the objects whose type equals type. */
F_StringsT hv_DocListObjectNames(F_ObjHandleT doc, IntT firstProp, IntT nextProp, IntT typeProp, IntT type);
/* *names (what it held is released) gets the names of the definitions
 * of that type, in the document's order. */
void hv_DocGetElemDefNamesOfType(F_ObjHandleT doc, IntT defType, F_StringsT *names);
F_StringsT hv_DocGetConditionNames(F_ObjHandleT doc);
/* The names of the document's element definitions, sorted with the sort
 * flag (case kept with the exact flag). */
F_StringsT hv_DocGetElemDefNames(F_ObjHandleT doc, IntT sort, IntT exact);

#endif
