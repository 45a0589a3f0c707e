/*
 * book_copy.h -- copying a book with its documents into another folder,
 * and putting the user's book back as it was when the copy fails.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_BOOK_COPY_H
#define HV_BOOK_COPY_H

#include "platform/fapi.h"

/* The book copy's results in hv_LastError are listed with the others in
 * Common/text/library_errors.h. */
/* The mark (component property 532) of a component left out of a copy. */
#define hv_LEFT_OUT "<none>"
/* Copies the book and its documents into the folder: documents saved
 * under their file names there, cross-reference files that name
 * components rewritten to the copies (every other one too with
 * rewriteOthers), left-out components marked in the copy and, with
 * deleteLeftOut 1, deleted from it; the copy is saved naming its
 * documents' new paths. Returns the copy, whose documents are the ones
 * left open; the user's book is closed. 0 on failure, and then the
 * user's book and its documents are as they were: open at their own
 * paths, as they were shown, the ones the copy opened closed again, the
 * copy's book closed. Files written into the folder before the failure
 * stay there. A document with changes the user had not saved, once saved
 * into the folder, holds them only there: that copy stays open beside the
 * user's own file. */
F_ObjHandleT hv_BookCopyToFolder(F_ObjHandleT book, ConStringT folder, StringT *outPath, IntT deleteLeftOut,
                                 IntT rewriteOthers);

#endif
