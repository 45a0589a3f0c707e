/*
 * doc_utils.h -- general document utilities: marked objects, the integer
 * notice, a document's XMP metadata, and catalog names.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_DOC_UTILS_H
#define HV_DOC_UTILS_H

#include "platform/fapi.h"

/* New list of the objects of the document's list (141, next 2050) whose
 * flag 2056 was 1; each flag is cleared. Empty for document 0. */
F_IntsT hv_DocCollectAndClearFlag(F_ObjHandleT doc);

/* The notice "Integer value: \n\n%d". */
void hv_ShowInteger(IntT value);

/* Writes a one-field XMP packet as the document's metadata (2262): the
 * field "Keywords", "Job Reference", "Web Statement", "Author", "Title",
 * "Subject" or "Copyright" (case ignored) holding the value, XML-escaped.
 * Any other name writes a packet with an empty description. */
void hv_DocSetXmpField(F_ObjHandleT doc, ConStringT field, ConStringT value);

/* Fills out (released first) with the names of the document's table
 * formats (kind 37) or cross-reference formats (27); any other kind
 * leaves it empty. */
void hv_DocGetCatalogNames(F_ObjHandleT doc, IntT kind, F_StringsT *out);

#endif
