/*
 * process_book_state.h -- what one book-processing run keeps while it
 * goes: a slot per component, what it may put back, and why it stopped.
 * Shared by the run (process_book_run.cpp) and the keeping and putting
 * back of its generated files (process_book_generated.cpp); nothing else
 * includes it.
 *
 * Layer: tools. Calls: platform.
 */
#ifndef AR_PROCESS_BOOK_STATE_H
#define AR_PROCESS_BOOK_STATE_H

#include "platform/fapi.h"

/* The conversion table: not tried yet, tried (restructure), failed. */
enum { TABLE_NOT_TRIED = 0, TABLE_READY = 1, TABLE_FAILED = -1 };

/* Why a run stopped before its end. */
typedef enum {
    STOP_NONE = 0,
    STOP_ANSWERED_NO,     /* No at the question about a component */
    STOP_CANCELLED,       /* the user's cancel, in either pass */
    STOP_UPDATE_FAILED,   /* the book update did not go through */
    STOP_REFUSED,         /* FrameMaker refused a component setting the
                             generated files depend on */
    STOP_NO_COPY,         /* no copy of a generated file could be made */
    STOP_INNER_BOOK       /* a book inside the book could not be opened */
} StopT;

/* What the first pass keeps of one component for the rest of the run. */
typedef struct {
    F_ObjHandleT component;
    StringT path;          /* the component's file */
    IntT isBook;           /* FrameMaker opened its file as a book: left out */
    IntT savedType;        /* generated-file type as the first pass found it */
    IntT hadRoot;          /* its document had a highest-level element */
    F_AttributesT attrs;   /* that element's attributes; empty without one */
    IntT savedInclude;     /* whether the user had it regenerated */
    IntT passedOver;       /* its document could not be had */
    IntT made;             /* a generated file not there before the run,
                              which the update makes */
    IntT userHad;          /* its document was open when the run began */
    IntT userShown;        /*   ... on screen */
    IntT userChanged;      /*   ... holding changes not saved */
    F_ObjHandleT emptied;  /* a document the run opened and took the root
                              of: unsaved until the update went through */
    StringT copy;          /* the file as it was, copied beside it; NULL
                              when the run has not changed the file */
    IntT changed;          /* the run changed the generated file, in memory
                              or through the update: put back should the
                              run stop before it reaches its end state */
    IntT touched;          /* the update or the generator may have written
                              its file since the copy */
    IntT final;            /* at its end state: restructured, or regenerated
                              and not to be restructured, or put back */
    IntT notPutBack;       /* it could not be put back: its document is not
                              saved by the run */
} SlotT;

/* A setting of a book inside the book that the run changed. */
typedef struct {
    F_ObjHandleT book;
    F_ObjHandleT component;
} HeldT;

typedef struct {
    F_ObjHandleT book;
    IntT interactive;
    SlotT *slots;
    IntT count;
    IntT visited;          /* slots the first pass has reached */
    IntT askedOnce;
    IntT tableState;
    F_ObjHandleT tableDoc; /* the run's copy of the conversion table */
    F_IntsT openBefore;    /* the documents and books open when the run began */
    IntT bookWasClean;     /* the book held no unsaved change then */
    F_StringsT unsaved;    /* the files whose last save in this run failed */
    F_StringsT unclosed;   /* the files the run opened and saved whose last
                              close in this run failed */
    F_StringsT unstructured; /* the generated files the generator did not
                                restructure */
    F_StringsT putBack;    /* the generated files the run put back */
    IntT putBackShown;     /* of those, the ones put back on disk or in a
                              window of the user's */
    F_StringsT notPutBack; /* those it could not put back, each with where
                              its copy is when one was left */
    F_StringsT copiesLeft; /* the copies of generated files that the run
                              could not remove */
    F_StringsT refusedSettings; /* components whose settings FrameMaker
                                   would not give back */
    F_StringsT tasksNotDone;   /* "file: task" for each task refused */
    IntT passedOver;       /* components whose documents could not be had */
    IntT secondAt;         /* the slot the second pass stands on; -1 before */
    StopT stopped;
    StringT stopSubject;   /* the file or component a stop names */
    ConStringT stopWhat;   /* the setting a refused write names */
    /* The books inside the book, held out of the regeneration. */
    F_IntsT innerBooks;    /* in the order found */
    F_IntsT innerOpened;   /* 1 for those the run opened */
    F_IntsT innerWasClean; /* 1 for those that held no unsaved change */
    HeldT *held;           /* their generated components made to sit out */
    IntT heldCount;
    IntT selfNoted;
} RunT;

/* 1 when the book update rebuilds the generated files in this run. */
IntT ar_PbRegenerating(void);
/* Writes the component's integer property unless it holds the value
 * already; 1 when it holds the value afterwards, 0 when FrameMaker
 * refused the write. */
IntT ar_PbSetComponentInt(F_ObjHandleT book, F_ObjHandleT comp, IntT prop, IntT value);
/* The open book of that file (paths compared by hv_PathsSame); 0 when
 * none. */
F_ObjHandleT ar_PbOpenBookNamed(ConStringT path);
/* The highest-level element of the document's main flow; 0 when none. */
F_ObjHandleT ar_PbRootOf(F_ObjHandleT doc);

/* Copies the slot's file beside it before the run first changes it; 1
 * when the slot has its copy, or its file needs none (FrameMaker cannot
 * write it). */
IntT ar_PbKeepCopy(SlotT *slot);
/* Puts the slot's generated file back as it was before the run, on disk
 * and in memory, and notes it as put back or as not put back. */
void ar_PbPutBack(RunT *run, SlotT *slot);
/* Puts back every slot the run changed that has not reached its end
 * state. */
void ar_PbPutBackPending(RunT *run);
/* Removes the copies of the slots that no longer need them; one that
 * cannot be removed is noted in run->copiesLeft. */
void ar_PbDropCopies(RunT *run);

/* The books inside the book (at any depth) keep their generated files
 * out of the regeneration: FrameMaker's book update goes into them, and
 * the run processes none of their files. 0 when the run must stop
 * (run->stopped says why). */
IntT ar_PbHoldInnerBooks(RunT *run);
/* Gives the books inside the book their settings back and closes those
 * the run opened. */
void ar_PbReleaseInnerBooks(RunT *run);

#endif
