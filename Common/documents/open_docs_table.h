/*
 * open_docs_table.h -- the open documents and books of one run, by path.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * A book-wide run asks for the open document of each component, often
 * more than once; reading, normalising and naming every open document
 * for each question makes the run grow with components times documents.
 * Between hv_OpenDocsTableBegin and hv_OpenDocsTableEnd (they nest) the
 * first question lists the open documents and books once, and each
 * later one is a search of that table and one read of the object found,
 * which confirms it is still open under that path (else the table is
 * listed again). A document the run opens through hv_DocOpen is added as
 * it opens, and one it saves is listed again under its new name; after
 * anything that may open documents behind the run's back (a client
 * call), hv_OpenDocsTableForget has it listed again.
 */
#ifndef HV_OPEN_DOCS_TABLE_H
#define HV_OPEN_DOCS_TABLE_H

#include "platform/fapi.h"

void hv_OpenDocsTableBegin(void);
/* The outermost end frees the table. */
void hv_OpenDocsTableEnd(void);
/* 1 between a begin and its end. */
IntT hv_OpenDocsTableActive(void);
/* The session may have changed: the next question lists it again. */
void hv_OpenDocsTableForget(void);
/* A document or book the run opened; nothing outside a run. */
void hv_OpenDocsTableNoteOpened(F_ObjHandleT obj);
/* A document or book the run saved, perhaps under another name: listed
 * again under the name it has now, in its place. */
void hv_OpenDocsTableNoteSaved(F_ObjHandleT obj);
/* hv_DocFindByFile from the table: the first open document, in session
 * order, whose path hv_PathsSame takes for the path; 0 for none. */
F_ObjHandleT hv_OpenDocsTableFindFile(ConStringT path);
/* The first open document, then book, other than the one left out, whose
 * path hv_PathsSame takes for the path; 0 for none. */
F_ObjHandleT hv_OpenDocsTableFindOtherOnFile(ConStringT path, F_ObjHandleT leftOut);
/* hv_DocFind of a text that is no id, books allowed, from the table: the
 * first open document, then book, whose normalised path (its title when
 * untitled) or file name equals the normalised text, case ignored. */
F_ObjHandleT hv_OpenDocsTableFindName(ConStringT text);

#endif
