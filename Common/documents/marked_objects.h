/*
 * marked_objects.h -- the objects of a document marked with FrameMaker's
 * flag 2056, gathered and unmarked again. hv_ObjsSetFlag2056 (graphics.h)
 * marks them. hv_DocCollectAndClearFlag was in
 * Common/documents/doc_utils.h; it lives here now.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_MARKED_OBJECTS_H
#define HV_MARKED_OBJECTS_H

#include "platform/fapi.h"

/* New list of the objects of the document's list (141, next 2050) whose
 * flag 2056 was 1; each flag is cleared. Empty for document 0. */
F_IntsT hv_DocCollectAndClearFlag(F_ObjHandleT doc);

#endif
