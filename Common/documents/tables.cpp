/*
 * tables.cpp -- table helpers.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/tables.h"

#include "Common/text/lists.h"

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
