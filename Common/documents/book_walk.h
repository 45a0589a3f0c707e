/*
 * book_walk.h -- the walk over a book's components, one component per
 * call in depth-first order, resumable by naming the book.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * The state of each book's walk is kept here (hv_BookWalkState), one
 * entry per book: starting a walk of a book restarts any walk of that
 * book in progress; reaching the end drops the entry.
 */
#ifndef HV_BOOK_WALK_H
#define HV_BOOK_WALK_H

#include "platform/fapi.h"

#define hv_COMPONENT_ANY (-1)

typedef struct hv_BookWalkStateT {
    F_IntsT books;       /* the key */
    F_IntsT current;     /* the component the walk stands on */
    F_IntsT steps;       /* 1 down, 2 across, 3 up */
} hv_BookWalkStateT;
extern hv_BookWalkStateT hv_BookWalkState;

/* 1 when the component is a file that FrameMaker has as a book (a book
 * inside the book): one open as a book (paths compared as hv_PathsSame
 * compares them), or one that FrameMaker opened as a book for a look-up
 * of this session (hv_BookNoteFileIsBook). Whatever its name says: a
 * closed file FrameMaker has not opened is taken for a document. The
 * walks of FV_BK_FILE components pass such components over. */
IntT hv_BookComponentIsBook(F_ObjHandleT book, F_ObjHandleT comp);
/* What FrameMaker made of a file it opened for a look-up: a book (1) or
 * a document (0). Kept for the session (hv_BookWalkReset with the force
 * flag forgets it), so that a walk passes over a closed book inside the
 * book once FrameMaker has said what it is. */
void hv_BookNoteFileIsBook(ConStringT path, IntT isBook);
/* New string: "" when no book lies inside the book (with the flag, none
 * that is selected in the book window); else a note for a command's
 * report naming each book it left out, one a line (the book itself,
 * listed among its own components, is not named). Walks the book, so
 * it restarts any walk of that book under way. */
StringT hv_BookLeftOutBooksNote(F_ObjHandleT book, IntT selectedOnly);
/* Makes the lists when missing; with the force flag forgets every walk
 * and what FrameMaker said of the files it opened. */
void hv_BookWalkReset(IntT force);
/* The first component of the type (-1: any), restarting the book's walk. */
F_ObjHandleT hv_BookFirstComponent(F_ObjHandleT book, IntT type);
/* The next one, 0 at the end (the walk is then forgotten). A chain that
 * has not ended after 10,000 steps is damaged: the critical-error notice
 * and 0. */
F_ObjHandleT hv_BookNextComponent(F_ObjHandleT book, IntT type);
/* The number of components of the type, by a walk of its own (which
 * restarts any walk of that book under way); 0 for book 0. */
IntT hv_BookCountComponentsOfType(F_ObjHandleT book, IntT type);
/* Sets the book's walk on the component, as if the walk had just given
 * it, so that hv_BookNextComponent goes on from there; 0 (the walk left
 * as it was) when the component is no longer one of the book's of the
 * type (hv_COMPONENT_ANY for all). */
IntT hv_BookWalkFrom(F_ObjHandleT book, F_ObjHandleT comp, IntT type);
/* The component the book's walk stands on; 0 when it has none. */
F_ObjHandleT hv_BookGetWalkComponent(F_ObjHandleT book);
/* Deletes the empty folders (with the first flag) and groups (with the
 * second) that a walk of the whole book finds; a container holding only
 * empty ones goes in a later call. Returns the deletions that succeeded. */
IntT hv_BookDeleteEmptyFolders(F_ObjHandleT book, IntT folders, IntT groups);

#endif
