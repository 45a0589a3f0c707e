/*
 * process_book_run.h -- one book-processing run over every document
 * component of a book, as the parameter set ar_ProcessBookParms says: a
 * script before, a first pass of tasks per document, the book update, a
 * second pass that restructures regenerated files through FrameMaker's
 * structure generator, the generated-file types restored, a script after,
 * and the documents and the book shown and saved.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * The passes visit the components inside folders and groups too, in book
 * order, and between components poll the user's cancel request.
 */
#ifndef AR_PROCESS_BOOK_RUN_H
#define AR_PROCESS_BOOK_RUN_H

#include "platform/fapi.h"

/* The results of ar_ProcessBook. */
#define ar_PROCESS_BOOK_DONE 0      /* the run went to its end */
#define ar_PROCESS_BOOK_STOPPED (-1) /* it did not start (no open book) or
                                        was stopped (No at the question about
                                        a component that could not be had, or
                                        a cancel) */
#define ar_PROCESS_BOOK_UPDATE_FAILED (-2) /* stopped because the book update
                                              failed */
#define ar_PROCESS_BOOK_UNSAVED (-3) /* went to its end, but a file it saved
                                        could not be saved */
#define ar_PROCESS_BOOK_NOT_RESTRUCTURED (-4) /* went to its end, but a
                                                 generated file was not
                                                 restructured (said before
                                                 a failed save) */

/* What a run with interaction says, and what the callers of a run
 * without it say for it. */
#define ar_UPDATE_FAILED_MESSAGE                                                                 \
    "The book update failed, so the book processing was stopped. The generated files were left " \
    "as they were before the run."
#define ar_SAVE_FAILED_MESSAGE "The following files could not be saved:\n\n"
#define ar_RESTRUCTURE_FAILED_MESSAGE "The following generated files could not be restructured:\n\n"

/* Runs the book processing on the book (0: the active book) and returns
 * one of the results above; the operation-aborted flag is 1 after a run
 * that stopped. With interactive 1 the run may ask about a component it
 * cannot have and reports what it could not do; with 0 it asks and
 * reports nothing, and a cancel the user asks for stops it unconfirmed.
 * Without a conversion table to open, nothing is restructured. A generated
 * file counts as restructured only when its file, opened again after the
 * structure generator, is structured: the generator's answers tell
 * nothing; a file not restructured is reported with interaction. A book
 * update that fails, also part-way, stops the run. Only what the run
 * opened is saved and closed as its own: what was open before stays
 * open, and a document whose save failed stays open when it holds
 * changes. Books inside the book, the book itself among them, are passed
 * over. Every run gives the visited
 * components their generated-file types and regeneration choices back,
 * stopped or not. A run that stops before the update went through leaves
 * the generated files as they were: it closes unsaved those it opened and
 * emptied, and reads again from their files those the user had open
 * unchanged; one the user had open with changes keeps its highest-level
 * element through the run, so that nothing unsaved is lost. What else it
 * changed, saved or closed stays so.
 * The "ProcessBook" client call answers 1 for ar_PROCESS_BOOK_DONE and 0
 * for any other result. */
IntT ar_ProcessBook(F_ObjHandleT book, IntT interactive);

#endif
