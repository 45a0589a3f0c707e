/*
 * marked_objects.cpp -- the objects marked with flag 2056 (see
 * marked_objects.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/marked_objects.h"

#include "Common/text/lists.h"

/* The document's list of objects, whose roles are FrameMaker's: its first
 * object and each one's next. */
#define FP_DocFirstListed 141
#define FP_ListedNext 2050

F_IntsT hv_DocCollectAndClearFlag(F_ObjHandleT doc)
{
    F_IntsT out = {0, NULL};
    F_ObjHandleT obj;
    hv_IntsInit(&out, 0, 0);
    if (!doc)
        return out;
    for (obj = F_ApiGetId(FV_SessionId, doc, FP_DocFirstListed); obj; obj = F_ApiGetId(doc, obj, FP_ListedNext)) {
        if (F_ApiGetInt(doc, obj, FP_TiLocked) == 1) {
            hv_IntsPush(&out, (IntT)obj);
            F_ApiSetInt(doc, obj, FP_TiLocked, 0);
        }
    }
    return out;
}

void hv_ObjsSetFlag2056(F_ObjHandleT doc, const F_IntsT *objects)
{
    if (!doc || !objects)
        return;
    for (UIntT i = 0; i < objects->len; ++i)
        F_ApiSetInt(doc, (F_ObjHandleT)objects->val[i], FP_TiLocked, 1);
}
