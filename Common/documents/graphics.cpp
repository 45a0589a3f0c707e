/*
 * graphics.cpp -- graphic, anchored-frame and page helpers (see
 * graphics.h).
 */
#include "Common/documents/graphics.h"

#include "Common/documents/element_defs.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/geometry.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

/* Properties of FrameMaker's that only these climbs read. */
#define PROP_HOLDER_1000 1000
#define PROP_HOLDER_2200 2200

// Treats every object-type code from FO_Arc through FO_UnanchoredFrame inclusive as a graphic, so
// the test depends on those codes being consecutive.
static IntT is_graphic_kind(IntT kind)
{
    return kind >= FO_Arc && kind <= FO_UnanchoredFrame;
}

// Looks only at the first selected graphic. An anchored frame gives itself and its first graphic;
// any other graphic gives itself, plus its parent when that parent is an anchored frame. Returns 1
// with no document or when a second graphic is also selected, else 0.
IntT hv_FrameGetSelected(F_ObjHandleT doc, F_ObjHandleT *frame, F_ObjHandleT *graphic)
{
    F_ObjHandleT first, parent;

    *frame = 0;
    *graphic = 0;
    if (doc == hv_ACTIVE_DOC)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    if (!doc)
        return 1;
    first = F_ApiGetId(doc, doc, FP_FirstSelectedGraphicInDoc);
    if (!first)
        return 0;
    if (F_ApiGetObjectType(doc, first) == FO_AFrame) {
        *frame = first;
        *graphic = F_ApiGetId(doc, first, FP_FirstGraphicInFrame);
    } else {
        *graphic = first;
        parent = F_ApiGetId(doc, first, FP_FrameParent);
        if (parent && F_ApiGetObjectType(doc, parent) == FO_AFrame)
            *frame = parent;
    }
    return F_ApiGetId(doc, first, FP_NextSelectedGraphicInDoc) ? 1 : 0;
}

F_IntsT hv_FrameGetGraphics(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT elem, IntT selectedOnly)
{
    F_IntsT out = {0, NULL};
    if (!doc)
        doc = hv_DocActivate(0);
    if (!doc)
        return out;
    // The frame comes from the caller, else from the element's FP_Object, else from the first
    // selected graphic or its parent. An element whose object is 0 does not fall back to the
    // selection, and anything that is not an anchored frame gives an empty list.
    if (!frame && elem)
        frame = F_ApiGetId(doc, elem, FP_Object);
    if (!frame && !elem) {
        frame = F_ApiGetId(doc, doc, FP_FirstSelectedGraphicInDoc);
        if (frame && F_ApiGetObjectType(doc, frame) != FO_AFrame)
            frame = F_ApiGetId(doc, frame, FP_FrameParent);
    }
    if (!frame || F_ApiGetObjectType(doc, frame) != FO_AFrame)
        return out;
    IntT n = 0;
    // The walk stops after hv_GRAPHIC_CHAIN_MAX graphics. The caller owns the returned list.
    for (F_ObjHandleT g = F_ApiGetId(doc, frame, FP_FirstGraphicInFrame); g && n < hv_GRAPHIC_CHAIN_MAX;
         g = F_ApiGetId(doc, g, FP_NextGraphicInFrame), ++n)
        if (!selectedOnly || F_ApiGetInt(doc, g, FP_GraphicIsSelected))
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
        // Only an inset has a file here; any other graphic gets a NULL path, counts as empty, and
        // appears as "" only with includeEmpty.
        StringT path = F_ApiGetObjectType(doc, g) == FO_Inset ? F_ApiGetString(doc, g, FP_InsetFile)
                                                                         : NULL;
        if (!hv_StrIsEmpty(path) || includeEmpty)
            hv_StringsPush(&out, hv_StrIsEmpty(path) ? "" : path);
        F_ApiDeallocateString(&path);
    }
    F_ApiDeallocateInts(&graphics);
    // The count is taken before style 2 starts pushing, so the copies it appends are not processed
    // again. Example: ["C:\a\b.png"] gives ["C:\a\b.png", "C:/a/b.png"] with style 2 and
    // ["C:/a/b.png"] with style 3; other styles leave the list as read.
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
    // Climbs FP_FrameParent to the outermost frame, at most hv_GRAPHIC_CHAIN_MAX steps, and asks
    // that frame for its page.
    for (n = 0; n < hv_GRAPHIC_CHAIN_MAX && (parent = F_ApiGetId(doc, obj, FP_FrameParent)) != 0; ++n)
        obj = parent;
    return F_ApiGetId(doc, obj, FP_PageFramePage);
}

IntT hv_FrameGetPageKind(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_ObjHandleT top = obj, parent, page;
    IntT n;
    for (n = 0; n < hv_GRAPHIC_CHAIN_MAX && (parent = F_ApiGetId(doc, top, FP_FrameParent)) != 0; ++n)
        top = parent;
    page = F_ApiGetId(doc, top, FP_PageFramePage);
    if (page)
        return hv_KIND_OF(page);
    // With no page found, an object with no frame parent at all is reported as FO_TextFrame;
    // otherwise the result is the kind of the outermost object reached.
    return top == obj ? FO_TextFrame : hv_KIND_OF(top);
}

F_ObjHandleT hv_ObjClimbToPage(F_ObjHandleT doc, F_ObjHandleT obj)
{
    IntT n;
    for (n = 0; obj && n < hv_GRAPHIC_CHAIN_MAX; ++n) {
        IntT kind = hv_KIND_OF(obj);
        F_ObjHandleT next;
        // Page kinds are taken as the consecutive codes from hv_KIND_BODY_PAGE to
        // hv_KIND_REF_PAGE, and the first object in that range is the answer; a chain that ends or
        // hits the step cap first gives 0.
        if (kind >= hv_KIND_BODY_PAGE && kind <= hv_KIND_REF_PAGE)
            return obj;
        // Footnotes and table cells climb through PROP_HOLDER_1000. Everything else climbs through
        // its frame parent, and at the outermost frame through FP_PageFramePage, which reaches the
        // page itself.
        if (kind == FO_Fn || kind == hv_KIND_CELL) {
            next = F_ApiGetId(doc, obj, PROP_HOLDER_1000);
        } else {
            next = F_ApiGetId(doc, obj, FP_FrameParent);
            if (!next)
                next = F_ApiGetId(doc, obj, FP_PageFramePage);
        }
        obj = next;
    }
    return 0;
}

F_ObjHandleT hv_ObjFindPage(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_ObjHandleT last = 0;
    IntT n;
    for (n = 0; obj && n < hv_GRAPHIC_CHAIN_MAX; ++n) {
        IntT kind = hv_KIND_OF(obj);
        last = obj;
        // Each kind climbs its own way: graphics to their frame; anchored frames, paragraphs and
        // cells to the text frame they lie in; tables and rows down to a first cell, which then
        // climbs by its text frame. Any other kind stops the climb.
        if (is_graphic_kind(kind))
            obj = F_ApiGetId(doc, obj, FP_FrameParent);
        else if (kind == FO_AFrame || kind == FO_Pgf || kind == hv_KIND_CELL)
            obj = F_ApiGetId(doc, obj, FP_InTextFrame);
        else if (kind == hv_KIND_TABLE)
            obj = F_ApiGetId(doc, F_ApiGetId(doc, obj, FP_FirstRowInTbl), FP_FirstCellInRow);
        else if (kind == hv_KIND_ROW)
            obj = F_ApiGetId(doc, obj, FP_FirstCellInRow);
        else if (kind == hv_KIND_CLIMBS_BY_2200)
            obj = F_ApiGetId(doc, obj, PROP_HOLDER_2200);
        else
            break;
    }
    // The last nonzero object reached, not the 0 that ended the climb, is asked for its page.
    return last ? F_ApiGetId(doc, last, FP_PageFramePage) : 0;
}

void hv_GraphicShow(F_ObjHandleT doc, F_ObjHandleT graphic, F_ObjHandleT second)
{
    F_ObjHandleT page, anchor = 0, parent, current, g, next;
    F_TextRangeT at;
    IntT firstSelected = 0, secondSelected = 0, n = 0;
    if (!doc || (!graphic && !second))
        return;
    page = hv_ObjGetPage(doc, graphic);
    // An anchor is sought only for a single graphic: an anchored frame is its own anchor, and a
    // graphic inside one uses that frame.
    if (graphic && !second) {
        parent = F_ApiGetId(doc, graphic, FP_FrameParent);
        if (hv_KIND_OF(graphic) == FO_AFrame)
            anchor = graphic;
        else if (hv_KIND_OF(parent) == FO_AFrame)
            anchor = parent;
    }
    at.beg.objId = 0;
    at.beg.offset = 0;
    if (anchor) {
        current = F_ApiGetId(0, doc, FP_CurrentPage);
        // When the current page's kind differs from the graphic page's kind, the current page is
        // first set to the first master, reference or else body page; the scroll to the anchor's
        // text location follows.
        if (hv_KIND_OF(current) != hv_KIND_OF(page)) {
            IntT kind = hv_KIND_OF(page);
            F_ApiSetId(0, doc, FP_CurrentPage,
                       F_ApiGetId(0, doc, kind == hv_KIND_MASTER_PAGE ? FP_FirstMasterPageInDoc
                                          : kind == hv_KIND_REF_PAGE ? FP_FirstRefPageInDoc : FP_FirstBodyPageInDoc));
        }
        at.beg = F_ApiGetTextLoc(doc, anchor, FP_TextLoc);
    } else {
        // Without an anchor, the graphic's own page is made current, and the scroll target is
        // offset 0 of the first paragraph of the graphic's parent frame.
        if (page)
            F_ApiSetId(0, doc, FP_CurrentPage, page);
        at.beg.objId = F_ApiGetId(doc, F_ApiGetId(doc, graphic, FP_FrameParent), FP_FirstPgf);
        at.beg.offset = 0;
    }
    at.end = at.beg;
    F_ApiScrollToText(doc, &at);
    // Every selected graphic other than the two is deselected. The next handle is read before the
    // selection changes, so the chain can still be followed.
    for (g = F_ApiGetId(0, doc, FP_FirstSelectedGraphicInDoc); g && n < hv_GRAPHIC_CHAIN_MAX; g = next, ++n) {
        next = F_ApiGetId(doc, g, FP_NextSelectedGraphicInDoc);
        if (g == graphic)
            firstSelected = 1;
        else if (g == second)
            secondSelected = 1;
        else
            F_ApiSetInt(doc, g, FP_GraphicIsSelected, 0);
    }
    // If either one was already selected, nothing new is selected and the other stays unselected;
    // only when neither was selected is graphic (or, without it, second) selected.
    if (!firstSelected && !secondSelected)
        F_ApiSetInt(doc, graphic ? graphic : second, FP_GraphicIsSelected, 1);
}

void hv_DocDeselectGraphics(F_ObjHandleT doc)
{
    F_ObjHandleT g, last = 0;
    IntT n;
    /* A graphic that will not let go of its selection would come back
     * first every time: stop rather than ask it again. */
    for (n = 0; n < hv_GRAPHIC_CHAIN_MAX && (g = F_ApiGetId(0, doc, FP_FirstSelectedGraphicInDoc)) != 0 && g != last;
         ++n) {
        // Each pass reads the first selected graphic afresh, because deselecting changes that
        // chain.
        F_ApiSetInt(doc, g, FP_GraphicIsSelected, 0);
        last = g;
    }
}

/* ---- graphics and their files ------------------------------------------ */

F_StringsT hv_GraphicsGetPaths(F_ObjHandleT doc, const F_IntsT *graphics, ConStringT placeholder, IntT uniqueIds)
{
    F_StringsT out = {0, NULL};
    // A placeholder of "skip", in any case, drops graphics without a file; any other placeholder
    // stands in for them.
    IntT skip = hv_StrEqualsNoCase(placeholder, "skip");
    for (UIntT i = 0; graphics && i < graphics->len; ++i) {
        F_ObjHandleT g = (F_ObjHandleT)graphics->val[i];
        StringT path = F_ApiGetString(doc, g, FP_InsetFile);
        if (!hv_StrIsEmpty(path)) {
            if (uniqueIds) {
                // With uniqueIds, an entry is the path, "::" and the graphic's FP_Unique, such as
                // "a.png::42", so one file placed twice gives two distinct entries.
                StringT entry = hv_StrPrintNew("%s::%d", path, (int)F_ApiGetInt(doc, g, FP_Unique));
                hv_StringsPush(&out, entry);
                hv_StrFree(&entry);
            } else {
                hv_StringsPush(&out, path);
            }
        } else if (!skip) {
            hv_StringsPush(&out, hv_StrOrEmpty(placeholder));
        }
        F_ApiDeallocateString(&path);
    }
    return out;
}

F_IntsT hv_DocGetImportedGraphics(F_ObjHandleT doc, IntT pageKind, IntT includeEmpty)
{
    F_IntsT out = {0, NULL};
    F_ObjHandleT g;
    IntT n = 0;
    if (!doc)
        return out;
    // Keeps insets only, at most hv_GRAPHIC_CHAIN_MAX graphics read. Those on a hidden page are
    // always left out, and pageKind 0 accepts any other page kind.
    for (g = F_ApiGetId(0, doc, FP_FirstGraphicInDoc); g && n < hv_GRAPHIC_CHAIN_MAX;
         g = F_ApiGetId(doc, g, FP_NextGraphicInDoc), ++n) {
        IntT kind;
        StringT path;
        if (hv_KIND_OF(g) != FO_Inset)
            continue;
        kind = hv_KIND_OF(hv_ObjGetPage(doc, g));
        if (kind == hv_KIND_HIDDEN_PAGE || (pageKind && kind != pageKind))
            continue;
        path = F_ApiGetString(doc, g, FP_InsetFile);
        if (includeEmpty || !hv_StrIsEmpty(path))
            hv_IntsPush(&out, (IntT)g);
        F_ApiDeallocateString(&path);
    }
    return out;
}

void hv_GraphicsSortByPage(F_ObjHandleT doc, F_IntsT *graphics)
{
    static const IntT firstPages[3] = {FP_FirstBodyPageInDoc, FP_FirstMasterPageInDoc, FP_FirstRefPageInDoc};
    F_IntsT copy = {0, NULL}, pages = {0, NULL};
    if (!graphics)
        return;
    hv_IntsInit(&copy, 0, 0);
    hv_IntsAppend(&copy, graphics);
    hv_IntsFree(graphics);
    hv_IntsInit(graphics, 0, 0);
    /* Each graphic's page is looked up once, not once per page. */
    for (UIntT i = 0; i < copy.len; ++i)
        hv_IntsPush(&pages, (IntT)hv_ObjGetPage(doc, (F_ObjHandleT)copy.val[i]));
    // Output is grouped as body, then master, then reference pages, each group in page-chain order
    // and in input order within a page. A graphic whose page is on none of these chains is not put
    // back. Example: [g1 on a master page, g2 on body page 2, g3 on body page 1] gives [g3, g2,
    // g1].
    for (IntT k = 0; k < 3; ++k) {
        IntT n = 0;
        for (F_ObjHandleT page = F_ApiGetId(0, doc, firstPages[k]); page && n < hv_GRAPHIC_CHAIN_MAX;
             page = F_ApiGetId(doc, page, FP_PageNext), ++n)
            for (UIntT i = 0; i < copy.len; ++i)
                if ((F_ObjHandleT)pages.val[i] == page)
                    hv_IntsPush(graphics, copy.val[i]);
    }
    hv_IntsFree(&copy);
    hv_IntsFree(&pages);
}

/* ---- flows, import and look-ups ---------------------------------------- */

F_TextRangeT hv_FlowGetTextRange(F_ObjHandleT doc, F_ObjHandleT flow)
{
    F_TextRangeT range;
    F_ObjHandleT frame = F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow), last = 0;
    IntT n;
    // The range runs from offset 0 of the first frame's first paragraph to hv_END_OF_CONTENT of
    // the last paragraph of the last frame that has one. Frames without paragraphs are passed
    // over, and a flow with none ends at 0 / 0.
    range.beg.objId = F_ApiGetId(doc, frame, FP_FirstPgf);
    range.beg.offset = 0;
    for (n = 0; frame && n < hv_GRAPHIC_CHAIN_MAX; frame = F_ApiGetId(doc, frame, FP_NextTextFrameInFlow), ++n) {
        F_ObjHandleT pgf = F_ApiGetId(doc, frame, FP_LastPgf);
        if (pgf)
            last = pgf;
    }
    range.end.objId = last;
    range.end.offset = last ? hv_END_OF_CONTENT : 0;
    return range;
}

IntT hv_FlowClear(F_ObjHandleT doc, F_ObjHandleT flow)
{
    F_ObjHandleT root = F_ApiGetId(doc, flow, FP_HighestLevelElement);
    // A structured flow is selected as its whole root element, an unstructured one as its whole
    // text range. The selection must be set before F_ApiClear, whose result is returned as is.
    if (root) {
        hv_ElemSetLocation(doc, root, hv_SELECT_ELEMENT);
    } else {
        F_TextRangeT range = hv_FlowGetTextRange(doc, flow);
        F_ApiSetTextRange(0, doc, FP_TextSelection, &range);
    }
    return F_ApiClear(doc, 2);
}

IntT hv_DocImportFile(F_ObjHandleT doc, ConStringT path, IntT byReference, IntT entry15, IntT entry2)
{
    static const IntT ones[] = {8, 7, 12, 33, 43};
    F_TextRangeT sel;
    F_PropValsT params;
    F_PropValsT *ret = NULL;
    F_ObjHandleT imported;
    IntT ok;
    if (!doc || hv_StrIsEmpty(path))
        return 0;
    // The file is inserted at the start of the current text selection.
    sel = F_ApiGetTextRange(0, doc, FP_TextSelection);
    // Starts from the session's default import parameters; an empty list gives 0.
    params = F_ApiGetImportDefaultParams();
    if (!params.len) {
        F_ApiDeallocatePropVals(&params);
        return 0;
    }
    /* Entries the list does not hold are passed over (never written). */
    for (UIntT i = 0; i < sizeof(ones) / sizeof(ones[0]); ++i)
        hv_PropValsSetInt(&params, ones[i], 1);
    hv_PropValsSetInt(&params, 15, entry15);
    hv_PropValsSetInt(&params, 14, 0);
    hv_PropValsSetInt(&params, 2, entry2);
    hv_PropValsSetInt(&params, FS_HowToImport, byReference ? FV_DoByRef : FV_DoByCopy);
    imported = F_ApiImport(doc, &sel.beg, path, &params, &ret);
    /* Every failure counts, not only a file type FrameMaker cannot read:
     * a missing file or a place in no paragraph imports nothing either. */
    ok = imported != 0;
    // ok is also cleared on these statuses when a handle came back, and the returned list is freed
    // either way.
    if (ret) {
        if (F_ApiCheckStatus(ret, FV_BadImportFileType) || F_ApiCheckStatus(ret, FV_BadImportFileName) ||
            F_ApiCheckStatus(ret, FV_BadImportScriptValue))
            ok = 0;
        F_ApiDeallocatePropVals(ret);
    }
    F_ApiDeallocatePropVals(&params);
    return ok;
}

IntT hv_DocGetColorNames(F_ObjHandleT doc, IntT objType, F_StringsT *out)
{
    // out is emptied first, so on -1 (no document, or objType other than FO_Color) the caller has
    // an empty list; otherwise the result is the count of colour names.
    hv_StringsFree(out);
    hv_StringsInit(out, 0, 0);
    if (!doc)
        doc = hv_DocActivate(0);
    if (!doc || objType != FO_Color)
        return -1;
    hv_StringsFree(out);
    *out = hv_DocListObjectNames(doc, FP_FirstColorInDoc, FP_NextColorInDoc, 0, 0);
    return (IntT)out->len;
}

/* ---- placing and sizing ------------------------------------------------- */

static RealT metric_points(F_ObjHandleT doc, F_ObjHandleT obj, IntT prop)
{
    return F_MetricFloat(F_ApiGetMetric(doc, obj, prop));
}

static void set_points(F_ObjHandleT doc, F_ObjHandleT obj, IntT prop, RealT value)
{
    F_ApiSetMetric(doc, obj, prop, F_MetricMake(value));
}

/* The frame's border width, never taken as less than 1 point. */
static RealT frame_border(F_ObjHandleT doc, F_ObjHandleT frame)
{
    RealT b = metric_points(doc, frame, FP_BorderWidth);
    return b < 1.0 ? 1.0 : b;
}

F_ObjHandleT hv_GraphicPlace(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT obj, IntT objType, RealT x, RealT y,
                             RealT height, RealT width, IntT centred)
{
    RealT b, left, bottom;
    if (!doc || !frame)
        return 0;
    // Coordinates are points with y measured up from the frame's bottom, shifted in by the border
    // (at least 1) and flipped against the frame height. Uncentred, (x, y) is the top-left corner;
    // centred, it is the middle. Example: height 100, border 1, x 10, y 20, size 6 by 4: left 11 -
    // 2 = 9, bottom 21 + 3 = 24, LocY 76, so the object spans 76 to 82 around 79.
    b = frame_border(doc, frame);
    left = x + b;
    bottom = y + b;
    if (centred) {
        left -= width / 2.0;
        bottom += height / 2.0;
    }
    // With obj 0, a new graphic of objType is made in the frame; an existing obj is moved and
    // resized in place.
    if (!obj)
        obj = F_ApiNewGraphicObject(doc, objType, frame);
    if (!obj)
        return 0;
    set_points(doc, obj, FP_LocX, left);
    set_points(doc, obj, FP_LocY, metric_points(doc, frame, FP_Height) - bottom);
    set_points(doc, obj, FP_Height, height);
    set_points(doc, obj, FP_Width, width);
    return obj;
}

F_ObjHandleT hv_GraphicDrawLine(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT obj, RealT x1, RealT y1,
                                RealT x2, RealT y2)
{
    F_PointT pts[2];
    F_PointsT list;
    RealT h;
    if (!doc || !frame)
        return 0;
    if (!obj)
        obj = F_ApiNewGraphicObject(doc, FO_Line, frame);
    if (!obj)
        return 0;
    // Same convention as placing, but with a fixed 1-point inset in place of the border: with
    // frame height 100, (0, 0) becomes (1, 99).
    h = metric_points(doc, frame, FP_Height);
    pts[0].x = F_MetricMake(x1 + 1.0);
    pts[0].y = F_MetricMake(h - (y1 + 1.0));
    pts[1].x = F_MetricMake(x2 + 1.0);
    pts[1].y = F_MetricMake(h - (y2 + 1.0));
    list.len = 2;
    list.val = pts;
    F_ApiSetPoints(doc, obj, FP_Points, &list);
    return obj;
}

void hv_GraphicDrawPoints(F_ObjHandleT doc, F_ObjHandleT frame, RealT markerSize, RealT lineWidth,
                          const F_IntsT *points, IntT divisor)
{
    UIntT pairs, i;
    RealT prevX, prevY;
    if (!points || points->len < 2 || divisor == 0)
        return;
    // The list holds x, y pairs, and an odd last value is not read. Each value is divided by
    // divisor with integer division.
    pairs = points->len / 2;
    /* In 64 bits, so that the lowest value over -1 cannot overflow. */
#define COORD(k) ((RealT)((long long)points->val[k] / (long long)divisor))
    // prev starts at the last point, so the first segment joins the first point to the last and
    // the outline closes: n points draw n lines, and two points draw one segment twice.
    prevX = COORD(2 * (pairs - 1));
    prevY = COORD(2 * (pairs - 1) + 1);
    for (i = 0; i < pairs; ++i) {
        RealT x = COORD(2 * i), y = COORD(2 * i + 1);
        // Each marker is a centred ellipse markerSize across; a markerSize of 0 or less draws no
        // markers, as a lineWidth of 0 or less draws no lines.
        if (markerSize > 0) {
            F_ObjHandleT mark = hv_GraphicPlace(doc, frame, 0, FO_Ellipse, x - 1.0, y - 1.0, markerSize, markerSize, 1);
            if (mark)
                F_ApiSetInt(doc, mark, FP_Fill, 0);
        }
        if (lineWidth > 0) {
            F_ObjHandleT line = hv_GraphicDrawLine(doc, frame, 0, x, y, prevX, prevY);
            if (line)
                set_points(doc, line, FP_BorderWidth, lineWidth);
        }
        prevX = x;
        prevY = y;
    }
#undef COORD
}

void hv_GraphicSetPosition(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT obj, RealT x, RealT y)
{
    RealT b;
    if (!doc || !frame)
        return;
    b = frame_border(doc, frame);
    // hv_KEEP_COORDINATE leaves that axis untouched; the other axis gets the same border shift and
    // y flip as an uncentred hv_GraphicPlace.
    if (x != hv_KEEP_COORDINATE)
        set_points(doc, obj, FP_LocX, x + b);
    if (y != hv_KEEP_COORDINATE)
        set_points(doc, obj, FP_LocY, metric_points(doc, frame, FP_Height) - (y + b));
}

static RealT folded_angle(F_ObjHandleT doc, F_ObjHandleT obj)
{
    return hv_FoldAngle(metric_points(doc, obj, FP_Angle));
}

static RealT extent(F_ObjHandleT doc, F_ObjHandleT obj, RealT height, RealT width, IntT border, IntT vertical)
{
    RealT a, h, w;
    if (!doc || !obj)
        return 0.0;
    a = folded_angle(doc, obj);
    // A height or width of 0 means the object's own. With border, the border width is added once
    // to each, and the vertical extent passes height first to hv_RotatedExtent, while the
    // horizontal passes width first.
    h = height != 0.0 ? height : metric_points(doc, obj, FP_Height);
    w = width != 0.0 ? width : metric_points(doc, obj, FP_Width);
    if (border) {
        RealT b = metric_points(doc, obj, FP_BorderWidth);
        h += b;
        w += b;
    }
    return vertical ? hv_RotatedExtent(a, h, w) : hv_RotatedExtent(a, w, h);
}

RealT hv_GraphicGetHeightExtent(F_ObjHandleT doc, F_ObjHandleT obj, RealT height, RealT width, IntT border)
{
    return extent(doc, obj, height, width, border, 1);
}

RealT hv_GraphicGetWidthExtent(F_ObjHandleT doc, F_ObjHandleT obj, RealT height, RealT width, IntT border)
{
    return extent(doc, obj, height, width, border, 0);
}

/* Sets the length (height or width) that gives the extent, the other
 * length kept. */
static void set_for_extent(F_ObjHandleT doc, F_ObjHandleT obj, RealT ext, IntT setProp, IntT otherProp)
{
    RealT a, across, length;
    if (!doc || !obj)
        return;
    a = folded_angle(doc, obj);
    /* A box lying flat has no length along that gives it room: nothing
     * is read or set. */
    if (hv_AngleIsFlat(a))
        return;
    across = metric_points(doc, obj, otherProp);
    // The length is written only when hv_RotatedLength reports one; otherwise the object keeps its
    // size.
    if (hv_RotatedLength(a, ext, across, &length))
        set_points(doc, obj, setProp, length);
}

void hv_GraphicSetHeightForExtent(F_ObjHandleT doc, F_ObjHandleT obj, RealT ext)
{
    set_for_extent(doc, obj, ext, FP_Height, FP_Width);
}

void hv_GraphicSetWidthForExtent(F_ObjHandleT doc, F_ObjHandleT obj, RealT ext)
{
    set_for_extent(doc, obj, ext, FP_Width, FP_Height);
}

/* The document, anchored frame and graphic the fitting operations work
 * on: a given frame is used as it is; a graphic alone gives its parent
 * frame; with neither, the selection's. 0 when there is no anchored
 * frame. */
static F_ObjHandleT fit_target(F_ObjHandleT *doc, F_ObjHandleT *graphic, F_ObjHandleT *frame)
{
    if (!*doc)
        *doc = hv_DocActivate(0);
    if (!*doc)
        return 0;
    // A graphic without a frame gives its parent frame. With neither given, both come from the
    // selection, so the caller's graphic can change too.
    if (!*frame && *graphic)
        *frame = F_ApiGetId(*doc, *graphic, FP_FrameParent);
    else if (!*frame)
        hv_FrameGetSelected(*doc, frame, graphic);
    if (!*frame || hv_KIND_OF(*frame) != FO_AFrame)
        return 0;
    return *frame;
}

/* The frame's border width when it counts: with the flag and a pen. */
static RealT fit_border(F_ObjHandleT doc, F_ObjHandleT frame, IntT border)
{
    if (!border || F_ApiGetInt(doc, frame, FP_Pen) == 15)
        return 0.0;
    return metric_points(doc, frame, FP_BorderWidth);
}

IntT hv_FrameFitToContents(F_ObjHandleT doc, F_ObjHandleT graphic, F_ObjHandleT frame, IntT border, RealT margin)
{
    RealT e, angle;
    hv_BoxT box;
    F_IntsT graphics;
    UIntT i;
    if (!fit_target(&doc, &graphic, &frame))
        return 0;
    graphics = hv_FrameGetGraphics(doc, frame, 0, 0);
    /* An empty frame has no box to fit round. */
    if (!graphics.len) {
        hv_IntsFree(&graphics);
        return 0;
    }
    e = fit_border(doc, frame, border);
    angle = metric_points(doc, frame, FP_Angle);
    // The frame is set upright while its graphics are measured and moved, and its angle is put
    // back at the end; the empty-frame return above comes before the angle is touched.
    set_points(doc, frame, FP_Angle, 0.0);
    hv_BoxInit(&box);
    // The box gathers each graphic's LocX and LocY and its far corner, found from its extents.
    for (i = 0; i < graphics.len; ++i) {
        F_ObjHandleT g = (F_ObjHandleT)graphics.val[i];
        RealT x = metric_points(doc, g, FP_LocX), y = metric_points(doc, g, FP_LocY);
        RealT r = x + hv_GraphicGetWidthExtent(doc, g, 0, 0, 0), b = y + hv_GraphicGetHeightExtent(doc, g, 0, 0, 0);
        hv_BoxAdd(&box, x, y, r, b);
    }
    // The frame becomes the box plus margin and border on each side; each graphic is then shifted
    // so the box's top-left lands at border plus margin. Example: box 30..80 across and 40..60
    // down, margin 5, border 1: the frame is 62 wide and 32 high, and a graphic at x 30 moves to
    // 6.
    set_points(doc, frame, FP_Height, box.bottom - box.top + 2.0 * margin + 2.0 * e);
    set_points(doc, frame, FP_Width, box.right - box.left + 2.0 * margin + 2.0 * e);
    for (i = 0; i < graphics.len; ++i) {
        F_ObjHandleT g = (F_ObjHandleT)graphics.val[i];
        set_points(doc, g, FP_LocX, metric_points(doc, g, FP_LocX) - box.left + e + margin);
        set_points(doc, g, FP_LocY, metric_points(doc, g, FP_LocY) - box.top + e + margin);
    }
    set_points(doc, frame, FP_Angle, angle);
    hv_IntsFree(&graphics);
    return 1;
}

IntT hv_FrameScaleContents(F_ObjHandleT doc, F_ObjHandleT graphic, F_ObjHandleT frame, IntT border, RealT margin)
{
    RealT e, angle, roomV, roomW, h0, w0, extV, extW, h, w;
    if (!fit_target(&doc, &graphic, &frame))
        return 0;
    // Only one graphic is scaled: the one given or found from the selection, else the frame's
    // first.
    if (!graphic)
        graphic = F_ApiGetId(doc, frame, FP_FirstGraphicInFrame);
    if (!graphic)
        return 0;
    e = fit_border(doc, frame, border);
    angle = metric_points(doc, frame, FP_Angle);
    set_points(doc, frame, FP_Angle, 0.0);
    // The room is the frame's upright extents less border and margin on both sides.
    roomV = hv_GraphicGetHeightExtent(doc, frame, 0, 0, 0) - 2.0 * e - 2.0 * margin;
    roomW = hv_GraphicGetWidthExtent(doc, frame, 0, 0, 0) - 2.0 * e - 2.0 * margin;
    h0 = metric_points(doc, graphic, FP_Height);
    w0 = metric_points(doc, graphic, FP_Width);
    extV = hv_GraphicGetHeightExtent(doc, graphic, 0, 0, 0);
    extW = hv_GraphicGetWidthExtent(doc, graphic, 0, 0, 0);
    /* A graphic of no height or width has no proportions to keep, and a
     * frame with no room inside its margin none to fill. */
    if (h0 <= 0.0 || w0 <= 0.0 || extV <= 0.0 || extW <= 0.0 || roomV <= 0.0 || roomW <= 0.0) {
        set_points(doc, frame, FP_Angle, angle);
        return 0;
    }
    // The graphic fills the room's height with its proportions kept, and falls back to the width
    // when the width extent at that size is too big. Example: room 100 high and 50 wide, graphic
    // 20 by 40 with extents 20 and 40: height first gives 100 by 200; with its width extent over
    // 50, it becomes w 50 / 40 * 40 = 50, h 50 / 40 * 20 = 25.
    h = roomV / extV * h0;
    w = h / h0 * w0;
    if (hv_GraphicGetWidthExtent(doc, graphic, h, w, 0) > roomW) {
        w = roomW / extW * w0;
        h = w / w0 * h0;
    }
    set_points(doc, graphic, FP_Height, h);
    set_points(doc, graphic, FP_Width, w);
    // The graphic goes border plus margin in from the frame's top-left on both axes.
    set_points(doc, graphic, FP_LocX, margin + e);
    set_points(doc, graphic, FP_LocY, margin + e);
    // The frame's angle is restored on this path as on the failure path above.
    set_points(doc, frame, FP_Angle, angle);
    return 1;
}
