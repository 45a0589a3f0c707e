/*
 * graphics.cpp -- graphic and anchored-frame helpers (see graphics.h).
 */
#include "Common/graphics.h"

IntT hv_FrameGetSelected(F_ObjHandleT doc, F_ObjHandleT *frame, F_ObjHandleT *graphic)
{
    F_ObjHandleT first, parent;

    *frame = 0;
    *graphic = 0;
    // hv_ACTIVE_DOC is replaced by the session's active document here; when no document is active,
    // the function returns before reading any selection.
    if (doc == hv_ACTIVE_DOC)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    if (!doc)
        return 1;
    first = F_ApiGetId(doc, doc, FP_DocFirstSelectedGraphic);
    if (!first)
        return 0;
    // An anchored frame reports itself and its first graphic; a graphic reports itself, and its
    // parent frame only when that parent is anchored.
    if (F_ApiGetObjectType(doc, first) == FO_AFrame) {
        *frame = first;
        *graphic = F_ApiGetId(doc, first, FP_FrameFirstGraphic);
    } else {
        *graphic = first;
        parent = F_ApiGetId(doc, first, FP_FrameParent);
        if (parent && F_ApiGetObjectType(doc, parent) == FO_AFrame)
            *frame = parent;
    }
    // Both out values describe only the first selected graphic; the result says whether another
    // one follows it in the selection.
    return F_ApiGetId(doc, first, FP_GraphicNextSelected) ? 1 : 0;
}
