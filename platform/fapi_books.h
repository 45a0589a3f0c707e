/*
 * fapi_books.h -- FrameMaker's book update with its parameter lists, the
 * book component properties that say how a component takes part in it,
 * and the names of FrameMaker's own structure generator client.
 *
 * An update starts from a fresh default list (F_ApiGetUpdateBookDefault-
 * Params: 14 integer entries, properties 1 to 14), owned by the caller and
 * released with F_ApiDeallocatePropVals. The return list F_ApiUpdateBook
 * hands back is the platform's: the caller releases its contents with
 * F_ApiDeallocatePropVals and never frees the list itself.
 *
 * FrameMaker tells how an update went by its result, an error code:
 * FE_Success when it went through, another FE_ code when it did not. The
 * return list's status entry holds bits, tested one at a time with
 * F_ApiCheckStatus, that say what could not be done; a bit may be set in
 * an update that went through (a missing file passed over, as allowed).
 */
#ifndef FAPI_BOOKS_H
#define FAPI_BOOKS_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Book components: their part in an update ---------------------- */
#define FP_GenerateInclude 517           /* int: 1 takes part when the update
                                            regenerates (a generated file is
                                            rebuilt only then) */
#define FP_BookComponentType 531         /* int: the generated-file type below */
#define FV_BK_TOC 0                      /* table of contents */
#define FV_BK_LIST_FIGURE 1              /* list of figures */
#define FV_BK_LIST_TABLE 2               /* list of tables */
#define FV_BK_INDEX_STAN 7               /* standard index */
#define FV_BK_NOT_GENERATABLE 16         /* an ordinary document, not generated */

/* ---- The book update ------------------------------------------------ */
#define FS_NumUpdateBookParams 14

/* Entries of the update parameters, by property number. Each is an
 * integer, 1 on and 0 off. */
#define FS_AllowNonFMFiles 1             /* go on past a component that cannot
                                            be read as a FrameMaker document */
#define FS_AlertUserAboutFailure 2       /* tell the user of what failed */
#define FS_AllowViewOnlyFiles 3          /* update view-only components too */
#define FS_ShowBookErrorLog 4            /* show the book error log */
#define FS_AllowInconsistentNumProps 6   /* go on when chapters number
                                            inconsistently */
#define FS_UpdateBookGeneratedFiles 7    /* regenerate the generated files */
#define FS_UpdateBookNumbering 8         /* update numbering */
#define FS_UpdateBookOleLinks 9          /* update OLE links */
#define FS_UpdateBookTextReferences 10   /* update text insets */
#define FS_UpdateBookXRefs 11            /* update cross-references */
#define FS_UpdateBookMasterPages 12      /* reapply master pages */
#define FS_UpdateBookInlineComponents 14 /* update inline components */

/* Entries of the return list. */
#define FS_UpdateBookStatus 1            /* ints: the status bits below */
#define FV_NumUpdateBookStatusFields 4

/* Status bits (bit numbers) of the return list. */
#define FV_BadUpdateBookFileId 64        /* the id names no open book */
#define FV_FileInBookNotOpened 96        /* a component's file could not be
                                            opened: the update stopped there
                                            before writing anything, or, with
                                            non-FrameMaker files allowed, went on
                                            without it */
#define FV_FileInBookNotSaved 97         /* a file the update rebuilt could not
                                            be saved: the update stopped there;
                                            the files it wrote before stay
                                            written, those after it untouched */
/* Ours: FrameMaker documents no bit for an update that did not go through
 * as a whole; this one stands past its documented bits. */
#define FV_UpdateBookStopped 120         /* the update did not go through; set
                                            with every failure */

F_PropValsT F_ApiGetUpdateBookDefaultParams(void);
/* Updates the book as the parameters say. FE_Success when the update went
 * through, another FE_ code (also set in FA_errno) when it did not;
 * *returnList receives the platform's status list. */
IntT F_ApiUpdateBook(F_ObjHandleT bookId, F_PropValsT *params, F_PropValsT **returnList);

/* ---- FrameMaker's structure generator -------------------------------- */
/* Reached with F_ApiCallClient by this name. It takes, in order, the
 * messages "INPUTDOCID n" (an open document), "RULEDOCID n" (the open
 * conversion table document), "OUTPUTDOCNAME path" and "StructureDoc",
 * which writes a structured version of the input document to the path.
 * Every message is answered FE_Success, whatever the generator did with
 * it: a "StructureDoc" that fails writes nothing, and shows only in the
 * output document (no file written, or one that is not structured). */
#define FV_StructureGeneratorClient "Structure Generator"

#ifdef __cplusplus
}
#endif

#endif
