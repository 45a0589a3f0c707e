/*
 * session_docs.h -- the library's helpers over FrameMaker's session: which
 * documents and books are open, and finding them.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_SESSION_DOCS_H
#define HV_SESSION_DOCS_H

#include "platform/fapi.h"

/* 0 for 0; for a book id 2 when it is among the open books, else 0; for
 * a document id 4 when it is among the open documents, else 0; for any
 * other id its kind byte. The first argument is not read. */
IntT hv_ObjGetOpenKind(IntT unused, F_ObjHandleT id);
/* The first open document whose path equals the text, case ignored (not
 * normalised); an untitled document matches "(Unsaved document)"; 0 for
 * an empty text. Hidden documents count. */
F_ObjHandleT hv_DocFindByPath(ConStringT path);
/* The first open document whose path names the same file as the path
 * (hv_PathsSame: separators, "." and ".." and ASCII case do not matter),
 * hidden ones included; 0 for an empty path or when none. Untitled
 * documents never match. */
F_ObjHandleT hv_DocFindByFile(ConStringT path);

/* With a document: shows it, makes it the active document and brings it
 * to the front. Returns the active document. */
F_ObjHandleT hv_DocActivate(F_ObjHandleT doc);
/* New list of the open documents (then, with the books flag, the open
 * books) in session order: those on screen, or all with the hidden flag;
 * those with a path, or also untitled ones with the untitled flag. */
F_IntsT hv_DocsGetOpen(IntT books, IntT hidden, IntT untitled);
IntT hv_BookIsOpen(F_ObjHandleT id);
/* The active book (session property 52), 0 when none. */
F_ObjHandleT hv_BookGetActive(void);
/* 1 when every document component of the book, inside folders and groups
 * too, has an open document (nothing is opened); 1 for a book of 0.
 * Walks the book, so a caller's own walk of it restarts. */
IntT hv_BookAreAllDocsOpen(F_ObjHandleT book);
/* An open document (or book, with the books flag) named by the text: an
 * id, its path or its file name (case ignored), or with the partial flag
 * a path containing the text. 0 when none. */
F_ObjHandleT hv_DocFind(ConStringT text, IntT partial, IntT books);
/* The first open book with a document component of the document's path
 * (case ignored); 0 for an untitled document or when none. */
F_ObjHandleT hv_DocGetBook(F_ObjHandleT doc);
/* The document component whose document is the document (found by path
 * when 0) in the book (the document's book when 0); 0 when none. */
F_ObjHandleT hv_BookGetComponentOfDoc(F_ObjHandleT book, F_ObjHandleT doc, ConStringT path);
/* The open document of a book component: the component is the book
 * element's (component 0 and an element given), the one at that index
 * from 0 (component below hv_COMPONENT_ID_MIN), else the component id
 * itself. Its document is found among the open ones by file; a closed
 * one is opened with the open flag (hv_DocOpen with the three options).
 * *rootElem (nullable, cleared first) gets the highest-level element of
 * its main flow, or its first flow when there is none. 0 when none. */
#define hv_COMPONENT_ID_MIN 100000
F_ObjHandleT hv_BookGetComponentDoc(F_ObjHandleT book, F_ObjHandleT component, F_ObjHandleT bookElem, IntT open,
                                    IntT option1, IntT option2, IntT option3, F_ObjHandleT *rootElem);
/* The open document of the first document component (opened with the
 * open flag; with the iterate flag and no open flag, the first component
 * whose document is open). */
F_ObjHandleT hv_BookGetFirstDoc(F_ObjHandleT book, IntT open, IntT iterate);
/* The document of the component after the document's (the book: the
 * document's when 0); wrap 1 goes round once; 0 at the end or when the
 * walk comes back to the document itself. */
F_ObjHandleT hv_BookGetNextDoc(F_ObjHandleT book, F_ObjHandleT doc, IntT open, IntT wrap, IntT iterate);
/* The document's main flow for an empty name or "Main" (case ignored),
 * whatever that flow is called; otherwise the first flow whose non-empty
 * name equals the name, byte for byte with the exact flag, else case
 * ignored. 0 when none. */
F_ObjHandleT hv_DocGetFlow(F_ObjHandleT docId, ConStringT flowName, IntT exact);

/* The Structure View window: the open document titled "Structure View"
 * (case ignored), the last such in session order; 0 when none. */
F_ObjHandleT hv_DocGetStructureView(void);

#endif
