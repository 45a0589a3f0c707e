/*
 * element_pages.cpp -- the pages an element lies on (see element_pages.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_pages.h"

#include "Common/documents/graphics.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

// Reads FP_InTextFrame at the text location obj/offset and gives it as a handle when FrameMaker
// returns an Id or Integer value, else 0; a missing obj gives 0 without any call.
static F_ObjHandleT frame_at(F_ObjHandleT doc, F_ObjHandleT obj, IntT offset)
{
    F_TextLocT loc;
    F_PropValT pv;
    if (!obj)
        return 0;
    loc.objId = obj;
    loc.offset = offset;
    pv = F_ApiGetTextPropVal(doc, &loc, FP_InTextFrame);
    return pv.propVal.valType == FT_Id || pv.propVal.valType == FT_Integer ? (F_ObjHandleT)pv.propVal.u.ival : 0;
}

// Locates the frame's page, or uses 0 when there is no frame, and adds it only when the list lacks
// it, so each page (and 0) appears once, in the order first met.
static void add_page(F_IntsT *pages, F_ObjHandleT doc, F_ObjHandleT frame)
{
    F_ObjHandleT page = frame ? hv_ObjGetPage(doc, frame) : 0;
    if (hv_IntsFind(pages, (IntT)page) < 0)
        hv_IntsPush(pages, (IntT)page);
}

// A row counts only by the page where the first paragraph of its first cell begins; the other
// cells are not read.
static void add_row_pages(F_IntsT *pages, F_ObjHandleT doc, F_ObjHandleT row)
{
    F_ObjHandleT cell = F_ApiGetId(doc, row, FP_FirstCellInRow);
    add_page(pages, doc, frame_at(doc, F_ApiGetId(doc, cell, FP_FirstPgf), 0));
}

// Picks the method by element type: containers by their paragraphs, types from FV_FO_SYS_VAR to
// FV_FO_EQN by their anchor or frame, table types by rows and title; any other type gives an empty
// list.
F_IntsT hv_ElemGetPages(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_IntsT pages = {0, NULL};
    IntT type, i;
    F_ObjHandleT obj, frame = 0, table = 0, row;
    F_TextLocT loc = {0, 0};
    hv_IntsInit(&pages, 0, 0);
    if (!doc || !elem)
        return pages;
    type = F_ApiGetInt(doc, elem, FP_ElementType);
    obj = F_ApiGetId(doc, elem, FP_Object);
    if (type == FV_FO_CONTAINER) {
        F_TextRangeT tr = F_ApiGetTextRange(doc, elem, FP_TextRange);
        loc = tr.beg;
        // Locates each paragraph of the flow from the range's beginning, the first at its start
        // offset and the rest at 0, until the end paragraph or the flow's end, with at most 10000
        // steps.
        for (i = 0; i < 10000 && loc.objId; ++i) {
            add_page(&pages, doc, frame_at(doc, loc.objId, loc.offset));
            if (loc.objId == tr.end.objId)
                break;
            loc.objId = F_ApiGetId(doc, loc.objId, FP_NextPgfInFlow);
            loc.offset = 0;
        }
        // The end location is added as well, so a page break between the start of the last
        // paragraph and the range's end still counts that page.
        add_page(&pages, doc, frame_at(doc, tr.end.objId, tr.end.offset));
        return pages;
    }
    // Variables and cross-references are located by the start of their text range, markers by
    // their text location, footnotes and graphics by their text frame, and the other types of this
    // span by their frame parent.
    if (type >= FV_FO_SYS_VAR && type <= FV_FO_EQN) {
        if (type == FV_FO_SYS_VAR || type == FV_FO_XREF)
            loc = F_ApiGetTextRange(doc, obj, FP_TextRange).beg;
        else if (type == FV_FO_MARKER)
            loc = F_ApiGetTextLoc(doc, obj, FP_TextLoc);
        else if (type == FV_FO_FOOTNOTE || type == FV_FO_GRAPHIC)
            frame = F_ApiGetId(doc, obj, FP_InTextFrame);
        else
            frame = F_ApiGetId(doc, obj, FP_FrameParent);
        add_page(&pages, doc, frame ? frame : frame_at(doc, loc.objId, loc.offset));
        return pages;
    }
    // Only the types from FV_FO_TBL to FV_FO_TBL_CELL continue past this point.
    if (type < FV_FO_TBL || type > FV_FO_TBL_CELL)
        return pages;
    if (type == FV_FO_TBL_ROW) {
        add_row_pages(&pages, doc, obj);
        return pages;
    }
    if (type == FV_FO_TBL_CELL) {
        add_row_pages(&pages, doc, F_ApiGetId(doc, obj, FP_CellRow));
        return pages;
    }
    // For the heading, body, footing and title elements, the table is the object of the parent
    // element.
    table = type == FV_FO_TBL ? obj : F_ApiGetId(doc, F_ApiGetId(doc, elem, FP_ParentElement), FP_Object);
    if (type != FV_FO_TBL_TITLE) {
        for (row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl)) {
            IntT rowType = F_ApiGetInt(doc, row, FP_RowType);
            // The heading, body and footing elements keep only rows of their own row type; the
            // table element takes every row.
            if ((type == FV_FO_TBL_HEADING && rowType != FV_ROW_HEADING) ||
                (type == FV_FO_TBL_BODY && rowType != FV_ROW_BODY) ||
                (type == FV_FO_TBL_FOOTING && rowType != FV_ROW_FOOTING))
                continue;
            add_row_pages(&pages, doc, row);
        }
    }
    // The title's page is found from the first paragraph of the table's title.
    if (type == FV_FO_TBL || type == FV_FO_TBL_TITLE) {
        F_ObjHandleT title = F_ApiGetId(doc, table, FP_FirstPgf);
        if (title)
            add_page(&pages, doc, frame_at(doc, title, 0));
    }
    return pages;
}

/* A place on no page numbers 0 (printed ""), never page 1. */
F_IntsT hv_ElemGetPageNums(F_ObjHandleT doc, F_ObjHandleT elem)
{
    // The page list is reused in place: FrameMaker's FP_PageNum counts from 0, so a page whose
    // FP_PageNum is 4 becomes 5.
    F_IntsT pages = hv_ElemGetPages(doc, elem);
    UIntT i;
    for (i = 0; i < pages.len; ++i)
        pages.val[i] = pages.val[i] ? F_ApiGetInt(doc, (F_ObjHandleT)pages.val[i], FP_PageNum) + 1 : 0;
    return pages;
}

F_StringsT hv_ElemGetPageNumStrings(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_IntsT pages = hv_ElemGetPages(doc, elem);
    F_StringsT out = {0, NULL};
    UIntT i;
    hv_StringsInit(&out, 0, 0);
    for (i = 0; i < pages.len; ++i) {
        // A page of 0 has no page number string, so "" stands in for it and the list keeps one
        // entry per page.
        StringT s = pages.val[i] ? F_ApiGetString(doc, (F_ObjHandleT)pages.val[i], FP_PageNumString)
                                 : hv_StrCopy("");
        hv_StringsPush(&out, s);
        F_ApiDeallocateString(&s);
    }
    // The page handles are no longer needed once read; only the string list goes to the caller.
    hv_IntsFree(&pages);
    return out;
}
