/*
 * catalogs.h -- the names in a document's catalogs of table formats and
 * cross-reference formats.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_CATALOGS_H
#define HV_CATALOGS_H

#include "platform/fapi.h"

/* Fills out (released first) with the names of the document's table
 * formats (kind 37) or cross-reference formats (27); any other kind
 * leaves it empty. */
void hv_DocGetCatalogNames(F_ObjHandleT doc, IntT kind, F_StringsT *out);

#endif
