/*
 * xmp_metadata.h -- a document's XMP metadata, written as a packet of one
 * field.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_XMP_METADATA_H
#define HV_XMP_METADATA_H

#include "platform/fapi.h"

/* Writes a one-field XMP packet as the document's metadata (2262): the
 * field "Keywords", "Job Reference", "Web Statement", "Author", "Title",
 * "Subject" or "Copyright" (case ignored) holding the value, XML-escaped.
 * Any other name writes a packet with an empty description. */
void hv_DocSetXmpField(F_ObjHandleT doc, ConStringT field, ConStringT value);

#endif
