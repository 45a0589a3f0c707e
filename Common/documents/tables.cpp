/*
 * tables.cpp -- table helpers (see tables.h for the contracts
 * and the addressing rule).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/tables.h"

#include "Common/documents/graphics.h"
#include "Common/documents/paragraphs.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

/* The text of the first paragraph a table's title or a cell holds, at
 * most 100 bytes of whole characters; "" without one. It is how a table
 * is named by its title and how the finder compares a cell. */
static StringT first_pgf_text(F_ObjHandleT doc, F_ObjHandleT tableOrCell)
{
    // A table without a title, or a cell without a paragraph, reads as "", so it never matches a
    // non-empty title or text.
    F_ObjHandleT pgf = F_ApiGetId(doc, tableOrCell, FP_FirstPgf);
    return pgf ? hv_ObjGetText(doc, pgf, hv_TBL_TITLE_MAX_BYTES, 0, 0) : hv_StrCopy("");
}

static StringT table_tag(F_ObjHandleT doc, F_ObjHandleT table)
{
    // A NULL tag becomes a new empty string, so callers can always release what they get.
    StringT tag = F_ApiGetString(doc, table, FP_TblTag);
    return tag ? tag : hv_StrCopy("");
}

F_ObjHandleT hv_TblFind(F_ObjHandleT doc, ConStringT title, ConStringT tag, IntT caseFlag)
{
    F_ObjHandleT table;
    // Only a caseFlag of 1 compares exactly; 0, 2 or any other value ignores case.
    IntT exact = caseFlag == 1;
    // With neither a title nor a tag the call returns 0 rather than the first table.
    if (!doc || (hv_StrIsEmpty(title) && hv_StrIsEmpty(tag)))
        return 0;
    for (table = F_ApiGetId(FV_SessionId, doc, FP_FirstTblInDoc); table;
         table = F_ApiGetId(doc, table, FP_NextTblInDoc)) {
        IntT match = 1;
        // An empty title or tag is not tested, so a title "" with a tag "T" returns the first
        // table, in document order, whose tag is "T".
        if (!hv_StrIsEmpty(title)) {
            StringT t = first_pgf_text(doc, table);
            match = hv_StrEqualsFlag(t, title, exact);
            hv_StrFree(&t);
        }
        if (match && !hv_StrIsEmpty(tag)) {
            StringT t = table_tag(doc, table);
            match = hv_StrEqualsFlag(t, tag, exact);
            hv_StrFree(&t);
        }
        if (match)
            return table;
    }
    return 0;
}

F_ObjHandleT hv_TblFindByAnchorPgf(F_ObjHandleT doc, F_ObjHandleT pgf)
{
    F_ObjHandleT table;
    if (!doc || !pgf)
        return 0;
    for (table = F_ApiGetId(FV_SessionId, doc, FP_FirstTblInDoc); table;
         table = F_ApiGetId(doc, table, FP_NextTblInDoc)) {
        F_TextLocT at = F_ApiGetTextLoc(doc, table, FP_TextLoc);
        // The first table in document order whose anchor lies in the paragraph is returned, even
        // when the paragraph anchors more than one.
        if (at.objId == pgf)
            return table;
    }
    return 0;
}

F_StringsT hv_TblGetTitlesByTag(F_ObjHandleT doc, ConStringT tag, IntT exact)
{
    F_StringsT titles = {0, NULL};
    F_ObjHandleT table;
    // The list is set up before the early returns, so the caller always gets a list it can
    // release.
    hv_StringsInit(&titles, 0, 0);
    if (!doc || hv_StrIsEmpty(tag))
        return titles;
    for (table = F_ApiGetId(FV_SessionId, doc, FP_FirstTblInDoc); table;
         table = F_ApiGetId(doc, table, FP_NextTblInDoc)) {
        StringT t = table_tag(doc, table);
        IntT match = hv_StrEqualsFlag(t, tag, exact == 1);
        hv_StrFree(&t);
        if (!match)
            continue;
        t = first_pgf_text(doc, table);
        // Tables without a title text are left out; titles that repeat are each added.
        if (!hv_StrIsEmpty(t))
            hv_StringsPush(&titles, t);
        hv_StrFree(&t);
    }
    return titles;
}

F_IntsT hv_TblGetSelectedCells(F_ObjHandleT doc, F_ObjHandleT table)
{
    F_IntsT cells = {0, NULL};
    F_ObjHandleT row, cell;
    IntT top, bottom, left, right, r, c;
    hv_IntsInit(&cells, 0, 0);
    if (!doc)
        return cells;
    // Without a table, the document's selected table is used.
    if (!table)
        table = F_ApiGetId(0, doc, FP_SelectedTbl);
    if (!table)
        return cells;
    top = F_ApiGetInt(doc, table, FP_TopRowSelection);
    bottom = F_ApiGetInt(doc, table, FP_BottomRowSelection);
    left = F_ApiGetInt(doc, table, FP_LeftColNum);
    right = F_ApiGetInt(doc, table, FP_RightColNum);
    // A negative top row means that no rows of the table are selected, and the list comes back
    // empty.
    if (top < 0 || bottom < top)
        return cells;
    row = F_ApiGetId(doc, table, FP_FirstRowInTbl);
    // Rows are counted from 0 to reach the top selected row.
    for (r = 0; row && r < top; ++r)
        row = F_ApiGetId(doc, row, FP_NextRowInTbl);
    // Rows top to bottom and cell positions left to right are both inclusive and counted from 0.
    // For example, top 1, bottom 2, left 0 and right 1 give the first two cells of the second and
    // third rows, four cells in all.
    for (; row && r <= bottom; ++r, row = F_ApiGetId(doc, row, FP_NextRowInTbl))
        for (c = 0, cell = F_ApiGetId(doc, row, FP_FirstCellInRow); cell && c <= right;
             ++c, cell = F_ApiGetId(doc, cell, FP_NextCellInRow))
            if (c >= left)
                hv_IntsPush(&cells, (IntT)cell);
    return cells;
}

F_ObjHandleT hv_TblGetPartOf(F_ObjHandleT doc, F_ObjHandleT obj, IntT kind)
{
    IntT objKind;
    if (!doc || !obj)
        return 0;
    objKind = F_ApiGetObjectType(doc, obj);
    if (objKind == hv_KIND_ELEMENT) {
        // A row kind looks for a row element and a cell kind for a cell element; any other kind
        // looks for a table element.
        IntT wanted = kind == hv_KIND_ROW ? FV_FO_TBL_ROW : kind == hv_KIND_CELL ? FV_FO_TBL_CELL : FV_FO_TBL;
        F_ObjHandleT elem;
        // The walk starts at the element itself and goes up through its ancestors, returning the
        // table object of the nearest one of the wanted type.
        for (elem = obj; elem; elem = F_ApiGetId(doc, elem, FP_ParentElement))
            if (F_ApiGetInt(doc, elem, FP_ElementType) == wanted)
                return F_ApiGetId(doc, elem, FP_Object);
        return 0;
    }
    if (objKind == FO_Pgf) {
        /* The paragraph's holder may be a footnote: only a cell counts. */
        F_ObjHandleT cell = F_ApiGetId(doc, obj, FP_InTextObj), row;
        if (!cell || F_ApiGetObjectType(doc, cell) != hv_KIND_CELL)
            return 0;
        if (kind == hv_KIND_CELL)
            return cell;
        row = F_ApiGetId(doc, cell, FP_CellRow);
        // A row kind, or a cell without a row, returns the row; any other kind goes on to the
        // row's table.
        if (kind == hv_KIND_ROW || !row)
            return row;
        return F_ApiGetId(doc, row, FP_RowTbl);
    }
    return 0;
}

F_ObjHandleT hv_TblGetNthRow(F_ObjHandleT doc, F_ObjHandleT table, IntT n, IntT rowType)
{
    F_ObjHandleT row;
    IntT count = 0;
    // Rows are numbered from 1, so n 0 or below returns 0.
    if (!doc || !table || n <= 0)
        return 0;
    // Only rows of the type are counted. For example, n 2 with body rows gives the second body
    // row, whatever heading rows come before it.
    for (row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl))
        if (rowType == hv_ROW_ANY || F_ApiGetInt(doc, row, FP_RowType) == rowType)
            if (++count == n)
                return row;
    return 0;
}

IntT hv_RowGetIndex(F_ObjHandleT doc, F_ObjHandleT row, IntT rowType)
{
    F_ObjHandleT table, r;
    IntT count = 0;
    if (!doc || !row)
        return 0;
    table = F_ApiGetId(doc, row, FP_RowTbl);
    if (!table)
        return 0;
    // The index counts from 1 among rows of the type only; a row not of that type returns 0.
    for (r = F_ApiGetId(doc, table, FP_FirstRowInTbl); r; r = F_ApiGetId(doc, r, FP_NextRowInTbl))
        if (rowType == hv_ROW_ANY || F_ApiGetInt(doc, r, FP_RowType) == rowType) {
            ++count;
            if (r == row)
                return count;
        }
    return 0;
}

IntT hv_RowCountCells(F_ObjHandleT doc, F_ObjHandleT rowElem, F_ObjHandleT row)
{
    F_ObjHandleT cell;
    IntT count = 0;
    if (!doc)
        return 0;
    // A row that is given is used ahead of the row element.
    if (!row && rowElem)
        row = F_ApiGetId(doc, rowElem, FP_Object);
    if (!row)
        return 0;
    for (cell = F_ApiGetId(doc, row, FP_FirstCellInRow); cell; cell = F_ApiGetId(doc, cell, FP_NextCellInRow))
        ++count;
    return count;
}

F_ObjHandleT hv_RowGetLastCell(F_ObjHandleT doc, F_ObjHandleT row, F_ObjHandleT cell)
{
    F_ObjHandleT c, next;
    if (!doc || (!row && !cell))
        return 0;
    if (!row)
        row = F_ApiGetId(doc, cell, FP_CellRow);
    // A row id that is not of the row kind returns 0.
    if (!row || F_ApiGetObjectType(doc, row) != hv_KIND_ROW)
        return 0;
    c = F_ApiGetId(doc, row, FP_FirstCellInRow);
    // The walk stops at the cell that has no next cell, which is the last one.
    while (c && (next = F_ApiGetId(doc, c, FP_NextCellInRow)) != 0)
        c = next;
    return c;
}

/* The column-th cell (from 1) of the row, or 0. */
static F_ObjHandleT nth_cell(F_ObjHandleT doc, F_ObjHandleT row, IntT column)
{
    F_ObjHandleT cell;
    IntT i;
    if (!row || column < 1)
        return 0;
    cell = F_ApiGetId(doc, row, FP_FirstCellInRow);
    // A column past the row's last cell gives 0.
    for (i = 1; cell && i < column; ++i)
        cell = F_ApiGetId(doc, cell, FP_NextCellInRow);
    return cell;
}

F_ObjHandleT hv_TblGetCell(F_ObjHandleT doc, F_ObjHandleT table, F_ObjHandleT tableElem, F_ObjHandleT row,
                           F_ObjHandleT rowElem, F_ObjHandleT cellElem, IntT rowIndex, IntT column)
{
    if (!doc)
        return 0;
    // A cell element wins over everything else; a table or row element replaces the table or row
    // that was given.
    if (cellElem)
        return F_ApiGetId(doc, cellElem, FP_Object);
    if (tableElem)
        table = F_ApiGetId(doc, tableElem, FP_Object);
    if (rowElem)
        row = F_ApiGetId(doc, rowElem, FP_Object);
    // A table is needed even when a row is given: without one the call returns 0.
    if (!table)
        return 0;
    // rowIndex counts body rows only, from 1.
    if (!row)
        row = hv_TblGetNthRow(doc, table, rowIndex, FV_ROW_BODY);
    return nth_cell(doc, row, column);
}

F_ObjHandleT hv_TblFindRow(F_ObjHandleT doc, F_ObjHandleT table, IntT column, ConStringT text, IntT caseFlag,
                           IntT rowType)
{
    F_ObjHandleT row;
    if (!doc || !table)
        return 0;
    for (row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl)) {
        F_ObjHandleT cell;
        StringT t;
        IntT match;
        if (rowType != hv_ROW_ANY && F_ApiGetInt(doc, row, FP_RowType) != rowType)
            continue;
        cell = hv_TblGetCell(doc, table, 0, row, 0, 0, 0, column);
        // A row without that column has no cell; the cell test below keeps it from matching an
        // empty text.
        t = hv_CellGetText(doc, 0, 0, cell, 0, 0);
        match = cell && hv_StrEqualsFlag(t, text, caseFlag == 1);
        hv_StrFree(&t);
        if (match)
            return row;
    }
    return 0;
}

StringT hv_CellGetText(F_ObjHandleT doc, F_ObjHandleT row, IntT column, F_ObjHandleT cell, F_ObjHandleT cellElem,
                       IntT trim)
{
    F_ObjHandleT pgf;
    if (!doc)
        return hv_StrCopy("");
    // A given cell wins, then a row with a column (from 1), then a cell element. Only the cell's
    // first paragraph is read.
    if (!cell && row && column)
        cell = nth_cell(doc, row, column);
    else if (!cell && cellElem)
        cell = F_ApiGetId(doc, cellElem, FP_Object);
    pgf = cell ? F_ApiGetId(doc, cell, FP_FirstPgf) : 0;
    return pgf ? hv_ObjGetText(doc, pgf, -1, 0, trim) : hv_StrCopy("");
}

F_StringsT hv_CellGetTexts(F_ObjHandleT doc, F_ObjHandleT row, IntT column, F_ObjHandleT cell, F_ObjHandleT cellElem,
                           IntT includeEmpty, IntT trim)
{
    F_StringsT texts = {0, NULL};
    F_ObjHandleT pgf, last;
    hv_StringsInit(&texts, 0, 0);
    if (!doc)
        return texts;
    // Here a row with a column replaces any cell that was given.
    if (row && column)
        cell = nth_cell(doc, row, column);
    else if (!cell && cellElem)
        cell = F_ApiGetId(doc, cellElem, FP_Object);
    if (!cell)
        return texts;
    last = F_ApiGetId(doc, cell, FP_LastPgf);
    // The walk follows paragraphs in flow order and stops at the cell's last paragraph, so the
    // text of later cells is never read.
    for (pgf = F_ApiGetId(doc, cell, FP_FirstPgf); pgf; pgf = F_ApiGetId(doc, pgf, FP_NextPgfInFlow)) {
        StringT t = hv_ObjGetText(doc, pgf, -1, 0, trim);
        if (includeEmpty || !hv_StrIsEmpty(t))
            hv_StringsPush(&texts, t);
        hv_StrFree(&t);
        if (pgf == last)
            break;
    }
    return texts;
}

StringT hv_CellGetAllText(F_ObjHandleT doc, F_ObjHandleT row, IntT column, F_ObjHandleT cell, F_ObjHandleT cellElem,
                          IntT includeEmpty, IntT trim)
{
    F_StringsT texts = hv_CellGetTexts(doc, row, column, cell, cellElem, includeEmpty, trim);
    // The paragraphs are joined with "\n"; when the join gives nothing the result is "".
    StringT all = hv_StringsJoin(&texts, "\n");
    hv_StringsFree(&texts);
    return all ? all : hv_StrCopy("");
}

F_ObjHandleT hv_CellSetText(F_ObjHandleT doc, F_ObjHandleT table, F_ObjHandleT cell, IntT rowIndex, IntT column,
                            ConStringT text, IntT number)
{
    F_ObjHandleT pgf;
    StringT written;
    if (!doc)
        return 0;
    // Without a cell, it is found by its body row index (from 1) and its column (from 1).
    if (!cell)
        cell = hv_TblGetCell(doc, table, 0, 0, 0, 0, rowIndex, column);
    pgf = cell ? F_ApiGetId(doc, cell, FP_FirstPgf) : 0;
    if (!pgf)
        return 0;
    // An empty text writes the number in decimal instead: text "" with number 7 writes "7".
    written = hv_StrIsEmpty(text) ? hv_StrPrintNew("%d", (int)number) : hv_StrCopy(text);
    // Only the cell's first paragraph is rewritten; any later paragraphs stay as they are.
    hv_TextReplaceRange(doc, pgf, pgf, 0, -1, written);
    hv_StrFree(&written);
    return pgf;
}

F_ObjHandleT hv_CellClear(F_ObjHandleT doc, F_ObjHandleT table, F_ObjHandleT row, F_ObjHandleT cell, IntT rowIndex,
                          IntT column)
{
    F_TextRangeT range;
    if (!doc)
        return 0;
    if (!cell)
        cell = hv_TblGetCell(doc, table, 0, row, 0, 0, rowIndex, column);
    if (!cell)
        return 0;
    range.beg.objId = F_ApiGetId(doc, cell, FP_FirstPgf);
    range.end.objId = F_ApiGetId(doc, cell, FP_LastPgf);
    // A cell without paragraphs is returned untouched.
    if (!range.beg.objId || !range.end.objId)
        return cell;
    range.beg.offset = 0;
    range.end.offset = hv_END_OF_CONTENT;
    // The cell's whole text becomes the document's selection and is then cleared, so the call also
    // changes what the user has selected.
    F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &range);
    F_ApiClear(doc, 0);
    return cell;
}

F_ObjHandleT hv_TblAddRows(F_ObjHandleT doc, F_ObjHandleT table, IntT where, IntT count)
{
    F_ObjHandleT noted = 0;
    IntT i;
    if (!doc || !table || count <= 0)
        return 0;
    for (i = 0; i < count; ++i) {
        // At the top, the first row is added above the first row and each later one below the new
        // first row. With count 3 the new rows therefore end up in the order 1, 3, 2. At the
        // bottom, each row is added below the current last row.
        IntT top = where == hv_TBL_ADD_TOP;
        F_ObjHandleT ref = F_ApiGetId(doc, table, top ? FP_FirstRowInTbl : FP_LastRowInTbl);
        IntT position = top && i == 0 ? FV_Above : FV_Below;
        IntT status = F_ApiAddRows(doc, ref, position, 1);
        if (i == 0) {
            if (status != FE_Success)
                return 0;
            // The row returned is the one added first. A failure on a later row is not reported.
            noted = F_ApiGetId(doc, table, top ? FP_FirstRowInTbl : FP_LastRowInTbl);
        }
    }
    return noted;
}

/* ---- A table by a cell's text; what the selection names ------------ */

F_ObjHandleT hv_DocFindTableByCellText(F_ObjHandleT doc, ConStringT text, IntT column, ConStringT tag, IntT exact,
                                       F_ObjHandleT *outRow)
{
    F_ObjHandleT table, row, cell;
    // The output row is cleared before any early return.
    if (outRow)
        *outRow = 0;
    if (!doc)
        return 0;
    for (table = F_ApiGetId(FV_SessionId, doc, FP_FirstTblInDoc); table;
         table = F_ApiGetId(doc, table, FP_NextTblInDoc)) {
        // An empty tag lets every table be searched.
        if (!hv_StrIsEmpty(tag)) {
            StringT format = F_ApiGetString(doc, table, FP_TblTag);
            IntT same = hv_StrEqualsFlag(format, tag, exact);
            F_ApiDeallocateString(&format);
            if (!same)
                continue;
        }
        for (row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl)) {
            IntT n = 1, found = 0;
            for (cell = F_ApiGetId(doc, row, FP_FirstCellInRow); cell && !found;
                 cell = F_ApiGetId(doc, cell, FP_NextCellInRow), ++n) {
                StringT t;
                // A column of 1 or more tests only that cell, counted from 1; 0 or below tests
                // every cell in the row.
                if (column > 0 && n != column)
                    continue;
                t = first_pgf_text(doc, cell);
                found = hv_StrEqualsFlag(t, text, exact);
                hv_StrFree(&t);
            }
            if (found) {
                if (outRow)
                    *outRow = row;
                return table;
            }
        }
    }
    return 0;
}

/* The first table anchored in the range, in text order; 0 when none. */
static F_ObjHandleT first_table_in(F_ObjHandleT doc, const F_TextRangeT *range)
{
    // The range is copied so that the caller's constant range is not handed to the API.
    F_TextRangeT over = *range;
    F_TextItemsT items = F_ApiGetTextForRange(doc, &over, FTI_TblAnchor);
    // The first table-anchor item, in text order, carries the table id.
    F_ObjHandleT table = items.len > 0 ? (F_ObjHandleT)items.val[0].u.idata : 0;
    F_ApiDeallocateTextItems(&items);
    return table;
}

F_ObjHandleT hv_DocGetTableAtSelection(F_ObjHandleT doc, IntT selection, ConStringT selector)
{
    F_ObjHandleT table = 0, row = 0, cell = 0;
    if (!doc || !selector)
        return 0;
    if (selection) {
        F_TextRangeT range = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection);
        F_ObjHandleT holder;
        // Without a text selection, the selected anchored frame's location stands in as an empty
        // range.
        if (!range.beg.objId) {
            F_ObjHandleT frame = 0, graphic = 0;
            hv_FrameGetSelected(doc, &frame, &graphic);
            if (frame) {
                range.beg = F_ApiGetTextLoc(doc, frame, FP_TextLoc);
                range.end = range.beg;
            }
        }
        holder = range.beg.objId ? F_ApiGetId(doc, range.beg.objId, FP_InTextObj) : 0;
        // An insertion point or selection inside a cell gives that cell, its row and its table.
        if (holder && hv_KIND_OF(holder) == hv_KIND_CELL) {
            cell = holder;
            row = F_ApiGetId(doc, cell, FP_CellRow);
            table = F_ApiGetId(doc, row, FP_RowTbl);
        } else if (range.beg.objId) {
            // Otherwise only a table is found: the first one anchored in the range, with the row
            // and cell left 0.
            table = first_table_in(doc, &range);
        }
    } else {
        table = F_ApiGetId(FV_SessionId, doc, FP_SelectedTbl);
        if (table) {
            IntT top = F_ApiGetInt(doc, table, FP_TopRowSelection);
            IntT left = F_ApiGetInt(doc, table, FP_LeftColNum);
            // The selection's top row and left column count from 0, so 1 is added; rows of every
            // type are counted here.
            row = top >= 0 ? hv_TblGetNthRow(doc, table, top + 1, hv_ROW_ANY) : 0;
            cell = row && left >= 0 ? hv_TblGetCell(doc, table, 0, row, 0, 0, 0, left + 1) : 0;
        }
    }
    // "$" picks the table, "&" the row and "'" the cell; any other selector gives 0.
    if (hv_StrEquals(selector, "$"))
        return table;
    if (hv_StrEquals(selector, "&"))
        return row;
    if (hv_StrEquals(selector, "'"))
        return cell;
    return 0;
}

F_ObjHandleT hv_DocGetSelectedTables(F_ObjHandleT doc, F_IntsT *out, IntT insertionPoint)
{
    F_TextRangeT range;
    F_TextItemsT items;
    F_ObjHandleT first = 0;
    UIntT i;
    // The output list is released and set up again before anything else, so it never keeps old
    // ids.
    if (out) {
        hv_IntsFree(out);
        hv_IntsInit(out, 0, 0);
    }
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    if (!doc)
        return 0;
    range = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection);
    items.len = 0;
    items.val = NULL;
    // Without a text selection there are no anchor items to read.
    if (range.beg.objId)
        items = F_ApiGetTextForRange(doc, &range, FTI_TblAnchor);
    for (i = 0; i < items.len; ++i) {
        F_ObjHandleT t = (F_ObjHandleT)items.val[i].u.idata;
        if (!first)
            first = t;
        if (out)
            hv_IntsPush(out, (IntT)t);
    }
    F_ApiDeallocateTextItems(&items);
    // With no table anchored in the selection, the table around the insertion point is used, and
    // it is also added to the list.
    if (!first && insertionPoint) {
        first = hv_DocGetTableAtSelection(doc, 1, "$");
        if (first && out)
            hv_IntsPush(out, (IntT)first);
    }
    return first;
}

/* Appends the table's cells of the rows from top to bottom (indexes from
 * 0) whose column lies between left and right. */
static void push_cells(F_ObjHandleT doc, F_ObjHandleT table, IntT top, IntT bottom, IntT left, IntT right,
                       F_IntsT *out)
{
    F_ObjHandleT row, cell;
    IntT r = 0;
    // Rows are counted from 0 across every row type, and cells are chosen by their own column
    // number rather than by their position in the row.
    for (row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl), ++r) {
        if (r < top || r > bottom)
            continue;
        for (cell = F_ApiGetId(doc, row, FP_FirstCellInRow); cell; cell = F_ApiGetId(doc, cell, FP_NextCellInRow)) {
            IntT c = F_ApiGetInt(doc, cell, FP_CellColNum);
            if (c >= left && c <= right)
                hv_IntsPush(out, (IntT)cell);
        }
    }
}

F_IntsT hv_DocGetSelectedCells(F_ObjHandleT doc, IntT wholeTables, IntT selection, IntT *tableCount)
{
    F_IntsT cells = {0, NULL}, tables = {0, NULL};
    F_ObjHandleT table;
    UIntT i;
    hv_IntsInit(&cells, 0, 0);
    if (tableCount)
        *tableCount = 0;
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    if (!doc)
        return cells;
    // With wholeTables, every cell of each table anchored in the selection is listed; the
    // 0x7fffffff bounds let every row and column through.
    if (wholeTables && hv_DocGetSelectedTables(doc, &tables, 0)) {
        if (tableCount)
            *tableCount = (IntT)tables.len;
        for (i = 0; i < tables.len; ++i)
            push_cells(doc, (F_ObjHandleT)tables.val[i], 0, 0x7fffffff, 0, 0x7fffffff, &cells);
        hv_IntsFree(&tables);
        return cells;
    }
    hv_IntsFree(&tables);
    table = hv_DocGetTableAtSelection(doc, selection, "$");
    if (!table)
        return cells;
    if (tableCount)
        *tableCount = 1;
    // Without a table-cell selection, only the cell at the insertion point is listed, and the
    // table still counts as 1.
    if (!hv_DocGetTableAtSelection(doc, 0, "'")) {
        /* No cells selected: the cell at the insertion point alone. */
        F_ObjHandleT cell = hv_DocGetTableAtSelection(doc, 1, "'");
        if (cell)
            hv_IntsPush(&cells, (IntT)cell);
        return cells;
    }
    // The rows and columns come from the cell selection of the table that was found.
    push_cells(doc, table, F_ApiGetInt(doc, table, FP_TopRowSelection),
               F_ApiGetInt(doc, table, FP_BottomRowSelection), F_ApiGetInt(doc, table, FP_LeftColNum),
               F_ApiGetInt(doc, table, FP_RightColNum), &cells);
    return cells;
}

F_IntsT hv_DocGetSelectedColumns(F_ObjHandleT doc, IntT wholeTables, IntT selection, IntT *tableCount)
{
    F_IntsT cells = hv_DocGetSelectedCells(doc, wholeTables, selection, tableCount);
    F_IntsT columns = {0, NULL};
    UIntT i;
    hv_IntsInit(&columns, 0, 0);
    // The document is looked up again here because the column numbers are read from it.
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    for (i = 0; i < cells.len; ++i) {
        // Column numbers are turned to count from 1.
        IntT c = F_ApiGetInt(doc, (F_ObjHandleT)cells.val[i], FP_CellColNum) + 1;
        /* The first column again starts the next row. */
        if (i > 0 && c == columns.val[0])
            break;
        hv_IntsPush(&columns, c);
    }
    hv_IntsFree(&cells);
    return columns;
}
