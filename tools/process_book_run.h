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
#define ar_PROCESS_BOOK_DONE 0      /* the run went to its end, every task done */
#define ar_PROCESS_BOOK_STOPPED (-1) /* it did not start (no open book) or
                                        was stopped (No at the question about
                                        a component that could not be had, a
                                        cancel, a component setting refused,
                                        a generated file it could not keep a
                                        copy of, a book inside the book it
                                        could not open) */
#define ar_PROCESS_BOOK_UPDATE_FAILED (-2) /* stopped because the book update
                                              failed */
#define ar_PROCESS_BOOK_UNSAVED (-3) /* went to its end, but a file it saved
                                        could not be saved, or one it
                                        opened could not be closed */
#define ar_PROCESS_BOOK_NOT_RESTRUCTURED (-4) /* went to its end, but a
                                                 generated file was not
                                                 restructured, or could not
                                                 be put back (said before
                                                 a failed save) */
#define ar_PROCESS_BOOK_TASKS_NOT_DONE (-5) /* went to its end, but a task
                                               was refused, a script found
                                               no FrameScript client, a
                                               component's settings could
                                               not be given back, or a copy
                                               of its own could not be
                                               removed (said before all of
                                               the above) */
#define ar_PROCESS_BOOK_PASSED_OVER (-6) /* went to its end, but passed over
                                            components whose documents could
                                            not be had (said before all of
                                            the above) */

/* What a run with interaction says, and what the callers of a run
 * without it say for it. */
#define ar_UPDATE_FAILED_REASON "The book update failed, so the book processing was stopped."
#define ar_LEFT_AS_THEY_WERE " The generated files were left as they were before the run."
#define ar_UPDATE_FAILED_MESSAGE ar_UPDATE_FAILED_REASON ar_LEFT_AS_THEY_WERE
#define ar_SAVE_FAILED_MESSAGE "The following files could not be saved:\n\n"
#define ar_RESTRUCTURE_FAILED_MESSAGE "The following generated files could not be restructured:\n\n"

/* Runs the book processing on the book (0: the active book) and returns
 * one of the results above; the operation-aborted flag is 1 after a run
 * that stopped. With interactive 1 the run may ask about a component it
 * cannot have and reports what it could not do; with 0 it asks and
 * reports nothing (it opens nothing on screen, so FrameMaker's view is
 * never questioned), and a cancel the user asks for stops it
 * unconfirmed.
 *
 * Generated files. Before the run first changes a generated file that
 * FrameMaker can write (taking its highest-level element, or letting the
 * update rebuild it), it copies the file beside it. Whenever the run
 * stops before that file reached its end state (restructured, or
 * regenerated when it is not to be restructured), the file is put back
 * as it was, on disk and in memory: a copy of its file moved back, a
 * document the run opened closed unsaved, one the user had open read
 * again from its file (one with changes of the user's keeps them through
 * the run unless the update rebuilt it). So it goes after a failed or
 * part-way update, a cancel in either pass, a component setting
 * FrameMaker refused, and for each file the restructure left
 * unstructured (the generator failed, no conversion table, the file
 * would not close or open again, its attributes would not go back). A
 * file that could not be put back is named, with where its copy is, and
 * is not saved by the run. A generated file whose document the run could
 * not have sits out of the regeneration, as do the generated files of
 * the books inside the book: the update goes into them, the run
 * processes none of their files, and it opens a closed one hidden to
 * keep them out (a closed file is known for a book only once FrameMaker
 * has opened it as one). A generated file counts as restructured only
 * when its file, opened again after the structure generator, is
 * structured: the generator's answers tell nothing.
 *
 * A generated file the book lists that is not there yet (never
 * generated) is made by a regenerating update, and processed as the
 * others; put back, it is taken away again.
 *
 * Only what the run opened is saved and closed as its own, also when the
 * second pass finds it still open (a close or a save that failed): what
 * was open before stays open, and a document whose save failed stays
 * open when it holds changes, or after the first pass, so that the
 * second pass saves its changes. A close that fails at the end is named.
 * Every run gives the visited components their generated-file types and
 * regeneration choices back, stopped or not, writing only what changed;
 * a book that held no unsaved change when the run began and got every
 * setting back is saved once they are back (FrameMaker marks it changed
 * at each write and cannot unmark it), so a run that changes nothing
 * leaves the book unchanged; a choice FrameMaker refuses to give back is
 * named, and the book is then not saved. What else the run changed, saved or closed
 * stays so. The "ProcessBook" client call answers 1 for
 * ar_PROCESS_BOOK_DONE, 113 for ar_PROCESS_BOOK_PASSED_OVER and 0 for any
 * other result. */
IntT ar_ProcessBook(F_ObjHandleT book, IntT interactive);

#endif
