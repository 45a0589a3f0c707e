/*
 * maintenance.h -- maintenance runs over documents and books. The cancel
 * poll they share, hv_CheckUserCancel, is in cancel.h.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_MAINTENANCE_H
#define HV_MAINTENANCE_H

#include "platform/fapi.h"

/* The questions of the confirm flags are yes/no alerts and the reports
 * notices, shown as they stand. Nothing here saves a file. */

/* Deletes every paragraph (kind 32) or character (33) format; the number
 * deleted (0 for another kind); -1 without a document or when refused. */
IntT hv_DocDeleteAllFormats(F_ObjHandleT doc, IntT kind, IntT confirm);
/* Deletes the master pages no body page uses, except "Left" and "Right". */
IntT hv_DocDeleteUnusedMasterPages(F_ObjHandleT doc, IntT confirm);
/* Deletes the user variable definitions but ProductName, ProductNameShort,
 * DocumentTitle, IssueNumber, PartNumber and BleedTab... */
IntT hv_DocDeleteVarDefs(F_ObjHandleT doc, IntT confirm);
/* Imported graphics' file paths in small ASCII letters; the number of
 * imported graphics whose path FrameMaker took (a refused write keeps the
 * old path and is not counted). */
IntT hv_DocLowerCaseGraphicPaths(F_ObjHandleT doc);
/* ".tiff" and ".tif" to ".png" in the file name of each imported graphic's
 * path (folders keep their names); the number of imported graphics whose
 * path FrameMaker took. */
IntT hv_DocTifToPng(F_ObjHandleT doc);
/* Cross-reference files in small letters (a drive letter keeps its case),
 * each shown in a notice, read back and shown again; the number of
 * cross-references whose new file FrameMaker took. A refused write leaves
 * the file the cross-reference had, never the marked name the run uses
 * on the way. Polls for a cancel at each file; a confirmed one leaves
 * hv_LastError 210 (the marks still come off). */
IntT hv_DocLowerCaseXRefFiles(F_ObjHandleT doc);
/* Shows (mode hv_COND_SHOW) or hides (hv_COND_HIDE) the named conditions
 * that exist, after switching off show-all; 1 when FrameMaker took every
 * write (a name no condition has is no refusal), 0 when it refused one
 * (the others are still made) or without a document (error code 200). */
#define hv_COND_SHOW 1
#define hv_COND_HIDE 2
IntT hv_DocShowCondTags(F_ObjHandleT doc, const F_StringsT *names, IntT mode);
/* The book update with the defaults and these choices (each on only when
 * exactly 1); 1 when FrameMaker says it went through, 0 when it failed
 * (also part-way, some files written already) or without a book. */
IntT hv_BookUpdate(F_ObjHandleT book, IntT regenerate, IntT masterPages, IntT numbering, IntT oleLinks,
                   IntT textInsets, IntT xrefs, IntT last);
/* The book update with a fixed set of choices. */
void hv_BookUpdateFixed(F_ObjHandleT book);
/* Finds the text throughout the main flow from its first paragraph and,
 * with paste 1, pastes the clipboard over each occurrence, going on after
 * the pasted text; at most 10,000, a cancel poll every tenth. The text
 * selection is put back. The number of pastes. */
IntT hv_DocPasteOverText(F_ObjHandleT doc, ConStringT text, IntT paste);
/* Runs operation 1-7 (paragraph formats, character formats, unused master
 * pages, graphic paths to small letters, cross-reference files to small
 * letters, variable definitions, ".tif" to ".png") over each document of
 * the book (closed ones opened with openClosed, and left open); the total.
 * A cancel confirmed between documents, or inside one, stops the whole
 * run, and the report says how far it got. -1 without a book or when
 * refused. */
IntT hv_BookCleanUp(F_ObjHandleT book, IntT operation, IntT openClosed, IntT confirm, IntT report);

#endif
