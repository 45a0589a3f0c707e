/*
 * marked_objects.h -- objects of a document marked with FrameMaker's flag
 * 2056: marking them, and gathering and unmarking them again.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_MARKED_OBJECTS_H
#define HV_MARKED_OBJECTS_H

#include "platform/fapi.h"

/* New list of the objects of the document's list (141, next 2050) whose
 * flag 2056 was 1; each flag is cleared. Empty for document 0. */
F_IntsT hv_DocCollectAndClearFlag(F_ObjHandleT doc);
/* Sets integer property 2056 to 1 on every object of the list. */
void hv_ObjsSetFlag2056(F_ObjHandleT doc, const F_IntsT *objects);

#endif
