/*
 * session_docs.h -- the library's helpers over FrameMaker's session: which
 * documents and books are open, and finding them.
 *
 * Layer: Common. Calls: platform, Common.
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

/* The document's main flow for an empty name or "Main" (case ignored),
 * whatever that flow is called; otherwise the first flow whose non-empty
 * name equals the name, byte for byte with the exact flag, else case
 * ignored. 0 when none. */
F_ObjHandleT hv_DocGetFlow(F_ObjHandleT docId, ConStringT flowName, IntT exact);

#endif
