/*
 * tables.cpp -- table helpers (see tables.h for the contracts
 * and the addressing rule).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/tables.h"

#include "Common/documents/paragraphs.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

/* The title text of a table: its first title paragraph, at most 100
 * bytes, whole characters only; "" without a title. */
static StringT table_title(F_ObjHandleT doc, F_ObjHandleT table)
{
    F_ObjHandleT pgf = F_ApiGetId(doc, table, FP_TextFrameFirstPgf);
    return pgf ? hv_ObjGetText(doc, pgf, hv_TBL_TITLE_MAX_BYTES, 0, 0) : hv_StrCopy("");
}

static StringT table_tag(F_ObjHandleT doc, F_ObjHandleT table)
{
    StringT tag = F_ApiGetString(doc, table, FP_TblFormatTag);
    return tag ? tag : hv_StrCopy("");
}

F_ObjHandleT hv_TblFind(F_ObjHandleT doc, ConStringT title, ConStringT tag, IntT caseFlag)
{
    F_ObjHandleT table;
    IntT exact = caseFlag == 1;
    if (!doc || (hv_StrIsEmpty(title) && hv_StrIsEmpty(tag)))
        return 0;
    for (table = F_ApiGetId(FV_SessionId, doc, FP_DocFirstTable); table;
         table = F_ApiGetId(doc, table, FP_TblNextInDoc)) {
        IntT match = 1;
        if (!hv_StrIsEmpty(title)) {
            StringT t = table_title(doc, table);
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
    for (table = F_ApiGetId(FV_SessionId, doc, FP_DocFirstTable); table;
         table = F_ApiGetId(doc, table, FP_TblNextInDoc)) {
        F_TextLocT at = F_ApiGetTextLoc(doc, table, FP_MarkerTextLoc);
        if (at.objId == pgf)
            return table;
    }
    return 0;
}

F_StringsT hv_TblGetTitlesByTag(F_ObjHandleT doc, ConStringT tag, IntT exact)
{
    F_StringsT titles = {0, NULL};
    F_ObjHandleT table;
    hv_StringsInit(&titles, 0, 0);
    if (!doc || hv_StrIsEmpty(tag))
        return titles;
    for (table = F_ApiGetId(FV_SessionId, doc, FP_DocFirstTable); table;
         table = F_ApiGetId(doc, table, FP_TblNextInDoc)) {
        StringT t = table_tag(doc, table);
        IntT match = hv_StrEqualsFlag(t, tag, exact == 1);
        hv_StrFree(&t);
        if (!match)
            continue;
        t = table_title(doc, table);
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
    if (!table)
        table = F_ApiGetId(0, doc, FP_DocSelectedTable);
    if (!table)
        return cells;
    top = F_ApiGetInt(doc, table, FP_TblTopSelectedRow);
    bottom = F_ApiGetInt(doc, table, FP_TblBottomSelectedRow);
    left = F_ApiGetInt(doc, table, FP_TblLeftSelectedCol);
    right = F_ApiGetInt(doc, table, FP_TblRightSelectedCol);
    if (top < 0 || bottom < top)
        return cells;
    row = F_ApiGetId(doc, table, FP_TblFirstRow);
    for (r = 0; row && r < top; ++r)
        row = F_ApiGetId(doc, row, FP_RowNext);
    for (; row && r <= bottom; ++r, row = F_ApiGetId(doc, row, FP_RowNext))
        for (c = 0, cell = F_ApiGetId(doc, row, FP_RowFirstCell); cell && c <= right;
             ++c, cell = F_ApiGetId(doc, cell, FP_CellNextInRow))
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
        IntT wanted = kind == hv_OBJ_ROW ? FV_FO_TBL_ROW : kind == hv_OBJ_CELL ? FV_FO_TBL_CELL : FV_FO_TBL;
        F_ObjHandleT elem;
        for (elem = obj; elem; elem = F_ApiGetId(doc, elem, FP_ElemParent))
            if (F_ApiGetInt(doc, elem, FP_ElemType) == wanted)
                return F_ApiGetId(doc, elem, FP_ElemObject);
        return 0;
    }
    if (objKind == FO_Pgf) {
        /* The paragraph's holder may be a footnote: only a cell counts. */
        F_ObjHandleT cell = F_ApiGetId(doc, obj, FP_PgfCell), row;
        if (!cell || F_ApiGetObjectType(doc, cell) != hv_KIND_CELL)
            return 0;
        if (kind == hv_OBJ_CELL)
            return cell;
        row = F_ApiGetId(doc, cell, FP_CellRow);
        if (kind == hv_OBJ_ROW || !row)
            return row;
        return F_ApiGetId(doc, row, FP_RowTable);
    }
    return 0;
}

F_ObjHandleT hv_TblGetNthRow(F_ObjHandleT doc, F_ObjHandleT table, IntT n, IntT rowType)
{
    F_ObjHandleT row;
    IntT count = 0;
    if (!doc || !table || n <= 0)
        return 0;
    for (row = F_ApiGetId(doc, table, FP_TblFirstRow); row; row = F_ApiGetId(doc, row, FP_RowNext))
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
    table = F_ApiGetId(doc, row, FP_RowTable);
    if (!table)
        return 0;
    for (r = F_ApiGetId(doc, table, FP_TblFirstRow); r; r = F_ApiGetId(doc, r, FP_RowNext))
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
    if (!row && rowElem)
        row = F_ApiGetId(doc, rowElem, FP_ElemObject);
    if (!row)
        return 0;
    for (cell = F_ApiGetId(doc, row, FP_RowFirstCell); cell; cell = F_ApiGetId(doc, cell, FP_CellNextInRow))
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
    if (!row || F_ApiGetObjectType(doc, row) != hv_KIND_ROW)
        return 0;
    c = F_ApiGetId(doc, row, FP_RowFirstCell);
    while (c && (next = F_ApiGetId(doc, c, FP_CellNextInRow)) != 0)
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
    cell = F_ApiGetId(doc, row, FP_RowFirstCell);
    for (i = 1; cell && i < column; ++i)
        cell = F_ApiGetId(doc, cell, FP_CellNextInRow);
    return cell;
}

F_ObjHandleT hv_TblGetCell(F_ObjHandleT doc, F_ObjHandleT table, F_ObjHandleT tableElem, F_ObjHandleT row,
                           F_ObjHandleT rowElem, F_ObjHandleT cellElem, IntT rowIndex, IntT column)
{
    if (!doc)
        return 0;
    if (cellElem)
        return F_ApiGetId(doc, cellElem, FP_ElemObject);
    if (tableElem)
        table = F_ApiGetId(doc, tableElem, FP_ElemObject);
    if (rowElem)
        row = F_ApiGetId(doc, rowElem, FP_ElemObject);
    if (!table)
        return 0;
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
    for (row = F_ApiGetId(doc, table, FP_TblFirstRow); row; row = F_ApiGetId(doc, row, FP_RowNext)) {
        F_ObjHandleT cell;
        StringT t;
        IntT match;
        if (rowType != hv_ROW_ANY && F_ApiGetInt(doc, row, FP_RowType) != rowType)
            continue;
        cell = hv_TblGetCell(doc, table, 0, row, 0, 0, 0, column);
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
    if (!cell && row && column)
        cell = nth_cell(doc, row, column);
    else if (!cell && cellElem)
        cell = F_ApiGetId(doc, cellElem, FP_ElemObject);
    pgf = cell ? F_ApiGetId(doc, cell, FP_TextFrameFirstPgf) : 0;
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
    if (row && column)
        cell = nth_cell(doc, row, column);
    else if (!cell && cellElem)
        cell = F_ApiGetId(doc, cellElem, FP_ElemObject);
    if (!cell)
        return texts;
    last = F_ApiGetId(doc, cell, FP_TextFrameLastPgf);
    for (pgf = F_ApiGetId(doc, cell, FP_TextFrameFirstPgf); pgf; pgf = F_ApiGetId(doc, pgf, FP_PgfNext)) {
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
    if (!cell)
        cell = hv_TblGetCell(doc, table, 0, 0, 0, 0, rowIndex, column);
    pgf = cell ? F_ApiGetId(doc, cell, FP_TextFrameFirstPgf) : 0;
    if (!pgf)
        return 0;
    written = hv_StrIsEmpty(text) ? F_StrPrintNew("%d", (int)number) : hv_StrCopy(text);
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
    range.beg.objId = F_ApiGetId(doc, cell, FP_TextFrameFirstPgf);
    range.end.objId = F_ApiGetId(doc, cell, FP_TextFrameLastPgf);
    if (!range.beg.objId || !range.end.objId)
        return cell;
    range.beg.offset = 0;
    range.end.offset = hv_END_OF_CONTENT;
    F_ApiSetTextRange(FV_SessionId, doc, FP_DocTextSelection, &range);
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
        IntT top = where == hv_TBL_ADD_TOP;
        F_ObjHandleT ref = F_ApiGetId(doc, table, top ? FP_TblFirstRow : FP_TblLastRow);
        IntT position = top && i == 0 ? FV_Above : FV_Below;
        IntT status = F_ApiAddRows(doc, ref, position, 1);
        if (i == 0) {
            if (status != FE_Success)
                return 0;
            noted = F_ApiGetId(doc, table, top ? FP_TblFirstRow : FP_TblLastRow);
        }
    }
    return noted;
}
