/*
 * tables.h -- helpers over FrameMaker's tables: the cells of the table
 * selection.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_TABLES_H
#define HV_TABLES_H

#include "platform/fapi.h"

/* New list of the selected cells of the table (0: the document's selected
 * table), row by row from the top selected row through the bottom one,
 * each row from the left selected column through the right (from 0).
 * Empty without a table or a cell selection. */
F_IntsT hv_TblGetSelectedCells(F_ObjHandleT doc, F_ObjHandleT table);

#endif
