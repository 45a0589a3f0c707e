/*
 * doc_utils.h -- general document utilities: marked objects, the integer
 * notice, a document's XMP metadata, catalog names, tables and the table
 * selection, and the settings document of an earlier installation.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_DOC_UTILS_H
#define HV_DOC_UTILS_H

#include "platform/fapi.h"

/* New list of the objects of the document's list (141, next 2050) whose
 * flag 2056 was 1; each flag is cleared. Empty for document 0. */
F_IntsT hv_DocCollectAndClearFlag(F_ObjHandleT doc);

/* The notice "Integer value: \n\n%d". */
void hv_ShowInteger(IntT value);

/* Writes a one-field XMP packet as the document's metadata (2262): the
 * field "Keywords", "Job Reference", "Web Statement", "Author", "Title",
 * "Subject" or "Copyright" (case ignored) holding the value, XML-escaped.
 * Any other name writes a packet with an empty description. */
void hv_DocSetXmpField(F_ObjHandleT doc, ConStringT field, ConStringT value);

/* The settings document to use after an installation: the new one; the
 * old one saved under the new path when only it exists; with both, the
 * old one's element definitions and formats merged into the new one,
 * which is saved, after which the old file is deleted. A failed save or
 * import is reported and deletes nothing; 0 when neither opens or the
 * saved document is lost. */
F_ObjHandleT hv_MergePreviousSettingsDoc(ConStringT newPath, ConStringT oldPath, ConStringT product,
                                         ConStringT version);

/* Fills out (released first) with the names of the document's table
 * formats (kind 37) or cross-reference formats (27); any other kind
 * leaves it empty. */
void hv_DocGetCatalogNames(F_ObjHandleT doc, IntT kind, F_StringsT *out);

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
