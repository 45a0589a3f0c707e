/*
 * library_errors.h -- the library error code and every value it takes.
 *
 * Operations that say so clear hv_LastError on entry and set it on
 * failure. The values are listed here, once, whatever area sets them, so
 * that a newcomer reading a failure's number finds its meaning in one
 * place. Two numbers carry two meanings each; they come from two areas
 * that never run inside each other, and callers that test them know which
 * operation they called.
 *
 * Layer: Common/text. Calls: platform.
 */
#ifndef HV_LIBRARY_ERRORS_H
#define HV_LIBRARY_ERRORS_H

#include "platform/fapi.h"

extern IntT hv_LastError;

/* An XPath operation asked without a context element (xpath/). */
#define hv_ERR_XPATH_NO_CONTEXT 105

/* Any operation on documents and elements. */
#define hv_ERR_NO_DOC 200
#define hv_ERR_NO_ELEMENT 201

/* A long run the user cancelled (the cancel poll, Common/documents/cancel.h). */
#define hv_ERR_CANCELLED 210

/* The attribute helpers (Common/documents/attributes.h). */
#define hv_ERR_ATTR_NOT_FOUND 212
#define hv_ERR_NO_ATTRS 213
#define hv_ERR_ATTR_INDEX_PAST_END 220   /* shared: hv_ERR_COPY_DOC_NOT_OPEN */
#define hv_ERR_NO_VALUE 222
#define hv_ERR_ATTR_INDEX_NEGATIVE 223

/* Deleting an element (Common/documents/element_delete.h): a table cell
 * cannot be deleted, and nothing is. */
#define hv_ERR_CANNOT_DELETE_CELL 221

/* Moving an element (hv_ElemMoveUpDown, Common/documents/element_locations.h):
 * the neighbour was pasted on the other side, FrameMaker refused to cut it
 * where it was and then to delete the copy: it stands twice. */
#define hv_ERR_MOVE_NOT_UNDONE 231

/* A folder that exists but cannot be listed (Common/system/text_files.h). */
#define hv_ERR_FOLDER_NOT_LISTED 224     /* shared: hv_ERR_COPY_NO_FOLDER */

/* The book copy (hv_BookCopyToFolder, Common/documents/book_copy.h),
 * beside 200 (no book) and 210 (cancelled), one for each step that can
 * fail. Every failure but 210 sets hv_OperationAborted; all but 200, 210,
 * 220 and 224 put the failing path into the copy's out path. */
#define hv_ERR_COPY_NOT_OPENED 216       /* a component document did not open */
#define hv_ERR_COPY_BOOK_NOT_SAVED 217   /* the book was not saved to its new path */
#define hv_ERR_COPY_DOC_NOT_SAVED 218    /* a document was not saved to its new path */
#define hv_ERR_COPY_SAME_NAME 219        /* a second component of the same file name (its path
                                          * given); refused before anything is saved */
#define hv_ERR_COPY_DOC_NOT_OPEN 220     /* a component's document was not open in the second
                                          * pass; shared: hv_ERR_ATTR_INDEX_PAST_END */
#define hv_ERR_COPY_NO_FOLDER 224        /* the target is not a folder that can be opened;
                                          * shared: hv_ERR_FOLDER_NOT_LISTED */
#define hv_ERR_COPY_BOOK_NOT_REOPENED 225  /* the book was not opened again from its own path */
#define hv_ERR_COPY_REFS_NOT_SET 226       /* a document's references could not be pointed at the
                                            * copies (the document's own path) */
#define hv_ERR_COPY_COMPONENT_NOT_SET 227  /* a component of the copy could not be given its new
                                            * path or its left-out mark */
#define hv_ERR_COPY_NOT_DELETED 228        /* a left-out component could not be deleted from the copy */
#define hv_ERR_COPY_BOOK_NOT_WRITTEN 229   /* the copy could not be saved with its documents' new paths */
#define hv_ERR_COPY_SOURCE_NOT_CLOSED 230  /* the user's book, opened again for the copy, did not close */

#endif
