/*
 * process_book_dialog.h -- the Process Book dialog: the book to process
 * chosen, the dialog kept consistent while the user works it, and on OK
 * the parameter set filled from it and the run started on that book.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * The check boxes and radio buttons show what the dialog resource holds
 * when it opens, not the parameter set; only the condition lists and the
 * script drop-downs show the parameter set.
 */
#ifndef AR_PROCESS_BOOK_DIALOG_H
#define AR_PROCESS_BOOK_DIALOG_H

#include "platform/fapi.h"

/* The dialog's number for the dialog-event callback, and its resource. */
#define ar_DLG_PROCESS_BOOK 4
#define ar_PROCESS_BOOK_RESOURCE "ar_Dialog_ProcessBook"

/* The items the event routing names. */
enum {
    ar_PB_OPEN_CLOSED = 6,
    ar_PB_SHOW_HIDE = 17,
    ar_PB_SHOW_LIST = 19,
    ar_PB_TO_HIDE = 20,
    ar_PB_TO_SHOW = 21,
    ar_PB_HIDE_LIST = 23,
    ar_PB_BOOK_UPDATE = 26,
    ar_PB_REGENERATE = 32,
    ar_PB_PRE_SCRIPTS = 42,
    ar_PB_POST_SCRIPTS = 45,
    ar_PB_OK = 46,
    ar_PB_CANCEL = 47
};

/* The dialog while its resource is open, else 0. */
extern F_ObjHandleT ar_ProcessBookDlg;
/* The book chosen at the last opening; the run started by OK processes
 * this book, whatever window is active by then. */
extern F_ObjHandleT ar_ProcessedBook;

/* Command 13: chooses the book (the active one, else after a question the
 * open book of the active document), runs the dialog and on OK accepts
 * it. Tells the user and stops when there is no book or no dialog. */
void ar_OpenProcessBookDialog(void);
/* Sensitivities, condition lists and script drop-downs from the items'
 * current states; asks before a "(clear list)" empties a history. */
void ar_UpdateProcessBookDialog(void);
/* Lists 19 and 23 from the condition formats of the book's documents, as
 * far as the first component whose document is not open, reconciled with
 * the parameter lists (names no document defines leave them, new ones
 * join the show list). Warns when components are closed and item 6 is
 * off. */
void ar_FillConditionLists(F_ObjHandleT book);
/* After an event of a list or a move button: the parameter lists become
 * what lists 19 and 23 hold (the old ones released). */
void ar_ReadConditionLists(void);
/* OK: items 6 to 8 into the parameters, the closed-component check (an
 * alert or a question that may end it), then the rest of the dialog into
 * the parameter set and the run on ar_ProcessedBook with interaction. */
void ar_AcceptProcessBookDialog(void);

#endif
