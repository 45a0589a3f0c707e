/*
 * tables.h -- the library's helpers over FrameMaker tables:
 * finding a table by title and format tag or by the paragraph anchoring
 * it, the titles of the tables of one format, rows by type and position,
 * cells by row and column, the cells of the table selection, the table,
 * row or cell an element or paragraph belongs to, reading and writing
 * cell text, clearing a cell, adding rows, finding a table by a cell's
 * text, and the table, row, cell, tables, cells and columns the user's
 * selection names.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * None sets the library error code. Missing arguments (0 handles) give 0,
 * an empty string or an empty list (but hv_DocGetSelectedTables,
 * hv_DocGetSelectedCells and hv_DocGetSelectedColumns take document 0 as
 * the active document); strings and lists returned are new and the
 * caller's to release.
 *
 * Addressing:
 * - Columns are counted from 1 in every operation; a column below 1
 *   names no cell.
 * - A row index names a BODY row: the row-index-th row of row type 1
 *   (FV_ROW_BODY), counted from 1; heading and footing rows are not
 *   counted. This one rule holds for every operation that takes a row
 *   index (hv_TblGetCell, hv_CellSetText, hv_CellClear), so the cell a
 *   text is written to is the cell read back and cleared, with or without
 *   heading rows. (Counting rows of every type in hv_CellSetText alone
 *   would write one row per heading row above the cell hv_TblGetCell and
 *   hv_CellClear address.) A cell of a heading or footing row is reached
 *   by passing the cell or its row instead.
 * - Title texts are the first title paragraph's text cut to at most 100
 *   bytes on a character boundary (hv_ObjGetText).
 */
#ifndef HV_TABLES_H
#define HV_TABLES_H

#include "Common/text/object_kind.h"
#include "platform/fapi.h"

/* hv_TblGetPartOf is asked for, and tells apart, the kinds of
 * object_kind.h (hv_KIND_ROW, hv_KIND_CELL, hv_KIND_TABLE...). */

/* Any row type, where an operation takes one. */
#define hv_ROW_ANY (-1)
/* The most bytes of a title text compared or listed. */
#define hv_TBL_TITLE_MAX_BYTES 100
/* Where hv_TblAddRows adds: the top; any other value is the bottom. */
#define hv_TBL_ADD_TOP 1

/* The first table in document order whose title (empty when it has none)
 * equals the title text unless that is empty, and whose format tag
 * equals the tag unless that is empty; caseFlag 1 byte for byte, else
 * ignoring ASCII case. 0 when both texts are empty. */
F_ObjHandleT hv_TblFind(F_ObjHandleT doc, ConStringT title, ConStringT tag, IntT caseFlag);
/* The first table in document order anchored in the paragraph. */
F_ObjHandleT hv_TblFindByAnchorPgf(F_ObjHandleT doc, F_ObjHandleT pgf);
/* The non-empty titles of the tables of that format tag, in document
 * order (exact 1 byte for byte, else ignoring case). */
F_StringsT hv_TblGetTitlesByTag(F_ObjHandleT doc, ConStringT tag, IntT exact);
/* New list of the selected cells of the table (0: the document's selected
 * table), row by row from the top selected row through the bottom one,
 * each row from the left selected column through the right (from 0).
 * Empty without a table or a cell selection. */
F_IntsT hv_TblGetSelectedCells(F_ObjHandleT doc, F_ObjHandleT table);
/* For an element: the object of its nearest row (kind 38), cell (39) or,
 * for any other kind, table element, itself included. For a paragraph:
 * the cell holding it, that cell's row, or that row's table. 0 for any
 * other object, or when there is none. */
F_ObjHandleT hv_TblGetPartOf(F_ObjHandleT doc, F_ObjHandleT obj, IntT kind);
/* The n-th row (from 1) of the row type (hv_ROW_ANY: every row). */
F_ObjHandleT hv_TblGetNthRow(F_ObjHandleT doc, F_ObjHandleT table, IntT n, IntT rowType);
/* The row's position (from 1) among its table's rows of the type
 * (hv_ROW_ANY: all); 0 when it is of another type or in no table. */
IntT hv_RowGetIndex(F_ObjHandleT doc, F_ObjHandleT row, IntT rowType);
/* The number of cells of the row (or of the row element's row). */
IntT hv_RowCountCells(F_ObjHandleT doc, F_ObjHandleT rowElem, F_ObjHandleT row);
/* The last cell of the row (or of the cell's row). */
F_ObjHandleT hv_RowGetLastCell(F_ObjHandleT doc, F_ObjHandleT row, F_ObjHandleT cell);
/* A cell: the cell element's object at once; else in the row (the row
 * element's row), or without one in the row-index-th body row of the
 * table (the table element's table), the column-th cell. 0 without a
 * table, also when a row is given. */
F_ObjHandleT hv_TblGetCell(F_ObjHandleT doc, F_ObjHandleT table, F_ObjHandleT tableElem, F_ObjHandleT row,
                           F_ObjHandleT rowElem, F_ObjHandleT cellElem, IntT rowIndex, IntT column);
/* The first row of the type (hv_ROW_ANY: any) whose cell in the column
 * holds exactly the text in its first paragraph (caseFlag 1 byte for
 * byte, else ignoring case). */
F_ObjHandleT hv_TblFindRow(F_ObjHandleT doc, F_ObjHandleT table, IntT column, ConStringT text, IntT caseFlag,
                           IntT rowType);
/* The text of the first paragraph of the cell: the cell given, else the
 * column-th cell of the row, else the cell element's cell. */
StringT hv_CellGetText(F_ObjHandleT doc, F_ObjHandleT row, IntT column, F_ObjHandleT cell, F_ObjHandleT cellElem,
                       IntT trim);
/* The text of each paragraph of the cell: the column-th cell of the row
 * when both are given (even with a cell), else the cell, else the cell
 * element's cell. Empty texts only with the include-empty flag. */
F_StringsT hv_CellGetTexts(F_ObjHandleT doc, F_ObjHandleT row, IntT column, F_ObjHandleT cell, F_ObjHandleT cellElem,
                           IntT includeEmpty, IntT trim);
/* Those texts joined with "\n". */
StringT hv_CellGetAllText(F_ObjHandleT doc, F_ObjHandleT row, IntT column, F_ObjHandleT cell, F_ObjHandleT cellElem,
                          IntT includeEmpty, IntT trim);
/* Writes the text (or, when it is empty, the number in decimal) over the
 * first paragraph of the cell (or of the cell at the row index and column,
 * the addressing rule above); returns that paragraph, or 0. */
F_ObjHandleT hv_CellSetText(F_ObjHandleT doc, F_ObjHandleT table, F_ObjHandleT cell, IntT rowIndex, IntT column,
                            ConStringT text, IntT number);
/* Clears the whole text of the cell (or of the row's or the row-index-th
 * body row's cell in the column); returns the cell, or 0. */
F_ObjHandleT hv_CellClear(F_ObjHandleT doc, F_ObjHandleT table, F_ObjHandleT row, F_ObjHandleT cell, IntT rowIndex,
                          IntT column);
/* Adds count rows, one call each: at the top (hv_TBL_ADD_TOP) above the
 * table's first row for the first and below its first row for the rest;
 * elsewhere below its last row each time. Returns the table's first (top)
 * or last (bottom) row after the first addition, 0 when it failed or for
 * a 0 document or table or a count below 1. */
F_ObjHandleT hv_TblAddRows(F_ObjHandleT doc, F_ObjHandleT table, IntT where, IntT count);

/* ---- A table by a cell's text; what the selection names ---- */
/* The first table of the document (of the format tag, when one is given;
 * exact, else case ignored) with a cell whose first paragraph's text (at
 * most 100 bytes) equals the text, in the 1-based column or any (0); the
 * row is given back when asked. 0 when none. */
F_ObjHandleT hv_DocFindTableByCellText(F_ObjHandleT doc, ConStringT text, IntT column, ConStringT tag, IntT exact,
                                       F_ObjHandleT *outRow);
/* The table ("$"), row ("&") or cell ("'") at the selection: with the
 * selection flag the text selection's (or, when it is empty, the selected
 * graphic's anchor place), inside a cell or the first table anchored in
 * it; without it FrameMaker's table selection, its top row and left
 * column. 0 for anything missing. */
F_ObjHandleT hv_DocGetTableAtSelection(F_ObjHandleT doc, IntT selection, ConStringT selector);
/* out (released first, when given): every table anchored in the text
 * selection, in text order; with insertionPoint and none, the table at
 * the insertion point. The first of them, or 0. Document 0: the active
 * document. */
F_ObjHandleT hv_DocGetSelectedTables(F_ObjHandleT doc, F_IntsT *out, IntT insertionPoint);
/* New list of the selected cells, row by row: with wholeTables every cell
 * of the tables anchored in the selection; else FrameMaker's cell
 * selection in the table at the selection, or the cell at the insertion
 * point when no cell is selected. *tableCount (when given): the tables
 * taken, at least 1 when a table was found. */
F_IntsT hv_DocGetSelectedCells(F_ObjHandleT doc, IntT wholeTables, IntT selection, IntT *tableCount);
/* New list of the 1-based column numbers of the first selected row's
 * cells (as hv_DocGetSelectedCells takes them). */
F_IntsT hv_DocGetSelectedColumns(F_ObjHandleT doc, IntT wholeTables, IntT selection, IntT *tableCount);

#endif
