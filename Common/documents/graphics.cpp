/*
 * graphics.cpp -- graphic and anchored-frame helpers (see graphics.h).
 */
#include "Common/documents/graphics.h"

#include "Common/documents/session_docs.h"
#include "Common/text/lists.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

IntT hv_FrameGetSelected(F_ObjHandleT doc, F_ObjHandleT *frame, F_ObjHandleT *graphic)
{
    F_ObjHandleT first, parent;

    *frame = 0;
    *graphic = 0;
    if (doc == hv_ACTIVE_DOC)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    if (!doc)
        return 1;
    first = F_ApiGetId(doc, doc, FP_DocFirstSelectedGraphic);
    if (!first)
        return 0;
    if (F_ApiGetObjectType(doc, first) == FO_AFrame) {
        *frame = first;
        *graphic = F_ApiGetId(doc, first, FP_FrameFirstGraphic);
    } else {
        *graphic = first;
        parent = F_ApiGetId(doc, first, FP_FrameParent);
        if (parent && F_ApiGetObjectType(doc, parent) == FO_AFrame)
            *frame = parent;
    }
    return F_ApiGetId(doc, first, FP_GraphicNextSelected) ? 1 : 0;
}

F_IntsT hv_FrameGetGraphics(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT elem, IntT selectedOnly)
{
    F_IntsT out = {0, NULL};
    if (!doc)
        doc = hv_DocActivate(0);
    if (!doc)
        return out;
    if (!frame && elem)
        frame = F_ApiGetId(doc, elem, FP_ElemObject);
    if (!frame && !elem) {
        frame = F_ApiGetId(doc, doc, FP_DocFirstSelectedGraphic);
        if (frame && F_ApiGetObjectType(doc, frame) != FO_AFrame)
            frame = F_ApiGetId(doc, frame, FP_FrameParent);
    }
    if (!frame || F_ApiGetObjectType(doc, frame) != FO_AFrame)
        return out;
    for (F_ObjHandleT g = F_ApiGetId(doc, frame, FP_FrameFirstGraphic); g; g = F_ApiGetId(doc, g, FP_GraphicNextInFrame))
        if (!selectedOnly || F_ApiGetInt(doc, g, FP_GraphicSelected))
            hv_IntsPush(&out, (IntT)g);
    return out;
}

F_StringsT hv_FrameGetGraphicPaths(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT elem, IntT selectedOnly,
                                   IntT includeEmpty, IntT style)
{
    F_StringsT out = {0, NULL};
    if (!doc)
        doc = hv_DocActivate(0);
    F_IntsT graphics = hv_FrameGetGraphics(doc, frame, elem, selectedOnly);
    for (UIntT i = 0; i < graphics.len; ++i) {
        F_ObjHandleT g = (F_ObjHandleT)graphics.val[i];
        StringT path = F_ApiGetObjectType(doc, g) == FO_ImportedGraphic ? F_ApiGetString(doc, g, FP_ImportedFilePath)
                                                                         : NULL;
        if (!hv_StrIsEmpty(path) || includeEmpty)
            hv_StringsPush(&out, hv_StrIsEmpty(path) ? "" : path);
        F_ApiDeallocateString(&path);
    }
    F_ApiDeallocateInts(&graphics);
    UIntT count = out.len;
    for (UIntT i = 0; (style == 2 || style == 3) && i < count; ++i) {
        StringT forward = hv_StrCopy(out.val[i]);
        hv_StrReplaceAll(&forward, "\\", "/", 1);
        if (style == 3)
            hv_StrAssign(&out.val[i], forward);
        else
            hv_StringsPush(&out, forward);
        hv_StrFree(&forward);
    }
    return out;
}

F_ObjHandleT hv_ObjGetPage(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_ObjHandleT parent;
    IntT n;
    if (!obj)
        return 0;
    for (n = 0; n < 10000 && (parent = F_ApiGetId(doc, obj, FP_FrameParent)) != 0; ++n)
        obj = parent;
    return F_ApiGetId(doc, obj, FP_FramePage);
}

void hv_GraphicShow(F_ObjHandleT doc, F_ObjHandleT graphic, F_ObjHandleT second)
{
    F_ObjHandleT page, anchor = 0, parent, current, g, next;
    F_TextRangeT at;
    IntT firstSelected = 0, secondSelected = 0;
    if (!doc || (!graphic && !second))
        return;
    page = hv_ObjGetPage(doc, graphic);
    if (graphic && !second) {
        parent = F_ApiGetId(doc, graphic, FP_FrameParent);
        if ((graphic >> 24) == FO_AFrame)
            anchor = graphic;
        else if ((parent >> 24) == FO_AFrame)
            anchor = parent;
    }
    at.beg.objId = 0;
    at.beg.offset = 0;
    if (anchor) {
        current = F_ApiGetId(0, doc, FP_DocCurrentPage);
        if ((current >> 24) != (page >> 24)) {
            IntT kind = (IntT)(page >> 24);
            F_ApiSetId(0, doc, FP_DocCurrentPage,
                       F_ApiGetId(0, doc, kind == 6 ? FP_DocFirstMasterPage
                                          : kind == 7 ? FP_DocFirstRefPage : FP_DocFirstBodyPage));
        }
        at.beg = F_ApiGetTextLoc(doc, anchor, FP_MarkerTextLoc);
    } else {
        if (page)
            F_ApiSetId(0, doc, FP_DocCurrentPage, page);
        at.beg.objId = F_ApiGetId(doc, F_ApiGetId(doc, graphic, FP_FrameParent), FP_TextFrameFirstPgf);
        at.beg.offset = 0;
    }
    at.end = at.beg;
    F_ApiScrollToText(doc, &at);
    for (g = F_ApiGetId(0, doc, FP_DocFirstSelectedGraphic); g; g = next) {
        next = F_ApiGetId(doc, g, FP_GraphicNextSelected);
        if (g == graphic)
            firstSelected = 1;
        else if (g == second)
            secondSelected = 1;
        else
            F_ApiSetInt(doc, g, FP_GraphicSelected, 0);
    }
    if (!firstSelected && !secondSelected)
        F_ApiSetInt(doc, graphic ? graphic : second, FP_GraphicSelected, 1);
}
