/*
 * session_docs.h -- the library's helpers over FrameMaker's session: which
 * documents and books are open, and finding them; the session's integer
 * properties 91-93.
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
/* An open document (or book, with the books flag) named by the text: the
 * id of an open one when the text is that number alone, else its path or
 * its file name (case ignored), or with the partial flag a path containing
 * the text. 0 when none. */
F_ObjHandleT hv_DocFind(ConStringT text, IntT partial, IntT books);
/* The first open book with a document component of the document's path
 * (both normalised, case ignored); 0 for an untitled document or when
 * none. */
F_ObjHandleT hv_DocGetBook(F_ObjHandleT doc);
/* The document component whose document is the document (found by path
 * when 0) in the book (the document's book when 0); 0 when none. */
F_ObjHandleT hv_BookGetComponentOfDoc(F_ObjHandleT book, F_ObjHandleT doc, ConStringT path);
/* The open document of a book component: the component is the book
 * element's (component 0 and an element given), the one at that index
 * from 0 (component below hv_COMPONENT_ID_MIN), else the component id
 * itself. Its document is found among the open ones by file; a closed
 * one is opened with the open flag (hv_DocOpen with the three options).
 * A book inside the book gives 0: one FrameMaker opens as a book is
 * closed again and noted as a book (hv_BookNoteFileIsBook).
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
/* Closes the Structure View when it is open; when it was not and reopen
 * is 0, returns 0; otherwise opens it again (function code 0xFD1) and
 * returns it. */
F_ObjHandleT hv_DocReopenStructureView(IntT reopen);

/* ---- Session and identity ---- */
F_ObjHandleT hv_BookGetActive(void);
/* Brings the document or book to the front and, with the flag, makes it
 * the active book or document. */
void hv_ObjShowAndActivate(F_ObjHandleT obj, IntT activate);
/* 1 for an id of the book kind. */
IntT hv_IsBookId(F_ObjHandleT id);
IntT hv_DocIsOpen(F_ObjHandleT id);

/* ---- Finding ---- */
/* The last open document whose path equals the text (as hv_DocFindByPath). */
F_ObjHandleT hv_DocFindLastByPath(ConStringT path);
/* hv_DocFindByPath over the open books. */
F_ObjHandleT hv_BookFindByPath(ConStringT path);
/* The first open document whose title equals the text (contains it, with
 * partial); case-sensitive with exact. The second argument is not read. */
F_ObjHandleT hv_DocFindByTitle(ConStringT title, IntT unused, IntT partial, IntT exact);
/* The first open document whose main flow's highest-level element has the
 * tag (exactly with the flag, else case ignored). */
F_ObjHandleT hv_DocFindByRootTag(ConStringT tag, IntT exact);
/* The decimal number at the start of the text, when no document is given
 * or it is an element of the document; else 0 (also for a number beyond
 * 32 bits). */
F_ObjHandleT hv_ElemIdFromText(F_ObjHandleT doc, ConStringT text);

/* ---- Lists of open objects (new lists, the caller's) ---- */
/* The paths (file names with the flag) of what hv_DocsGetOpen lists. */
F_StringsT hv_DocsGetOpenNames(IntT books, IntT hidden, IntT untitled, IntT fileName);
/* Display names of the open documents on screen (all with hidden): the
 * path with fullPath, else the file name; a name longer than dropCount
 * (when positive) loses its first dropCount bytes for the prefix. Empty
 * names are left out. *outIds (nullable) gets the ids, in step. */
F_StringsT hv_DocsGetOpenNameList(IntT fullPath, IntT hidden, IntT dropCount, ConStringT prefix, F_IntsT *outIds);
/* Paths (or file names) of the open documents (with docs) and books (with
 * books), leaving out those off screen unless hidden, the left-out id,
 * the Structure View when leaveOutView is 1, and empty names. */
F_StringsT hv_DocsGetOpenPaths(IntT docs, IntT books, IntT leaveOutView, IntT hidden, IntT fileName,
                               F_ObjHandleT leftOut);
/* The non-empty paths of the book's document components in walk order. */
F_StringsT hv_BookGetDocPaths(F_ObjHandleT book);

/* ---- A book's components ---- */
/* hv_DocFind of the component's path, books allowed. */
F_ObjHandleT hv_BookComponentFindOpen(F_ObjHandleT book, F_ObjHandleT comp);
/* The open document of the first selected document component after the
 * one whose document is after (all for 0); with any, the first one that
 * has an open document, selected or not. */
F_ObjHandleT hv_BookGetSelectedDoc(F_ObjHandleT book, F_ObjHandleT after, IntT any);
/* 1 when every document component's document is open; 1 for book 0. */
IntT hv_BookAreAllDocsOpen(F_ObjHandleT book);
/* The number of document components (of the active book for 0); -1 when
 * there is no book. */
IntT hv_BookCountDocs(F_ObjHandleT book);

/* ---- Whole-book operations ---- */
/* Opens the book (from the path, when no book is given) and its documents
 * in turn, stopping at the first that does not open; the book becomes the
 * active book. Returns it. */
F_ObjHandleT hv_BookOpenAllDocs(F_ObjHandleT book, ConStringT bookPath);
/* Saves the object under its own name and, with the flag, each open
 * component document, stopping at the first failure. The saved object's
 * id, 0 on any failure. */
F_ObjHandleT hv_BookSaveAll(F_ObjHandleT obj, IntT components);
/* Closes the book's open documents (saving them with the flag) and, with
 * closeBook, the book. 1 when every close was made; 0 when any was not
 * (a document whose save failed stays open with its changes), the others
 * closed all the same. */
IntT hv_BookCloseDocs(F_ObjHandleT book, IntT closeBook, IntT save);
/* Closes, even when changed, the open documents (off screen only, with
 * the flag) whose variable "TarnhollowTag" is defined as the tag value
 * and whose highest-level element has the root tag (any, for ""). The
 * number closed. */
IntT hv_DocsCloseByTag(IntT hiddenOnly, ConStringT tagValue, ConStringT rootTag);
/* Saves the document or book as the path (type by the path's ending). */
F_ObjHandleT hv_DocSaveAs(F_ObjHandleT obj, ConStringT path);
/* Closes the object even when changed and deletes its file (the path's,
 * without an object). 1 when the file was deleted. */
IntT hv_DocCloseAndDeleteFile(F_ObjHandleT obj, ConStringT path);

/* ---- The session's integers ---- */
/* Sets the session's integer properties 92, 91 and 93 (in that order) to
 * the values given, each only when it is 0 or more and differs. */
void hv_SessionSetInts(IntT v92, IntT v91, IntT v93);

#endif
