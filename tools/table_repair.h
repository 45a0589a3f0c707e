/*
 * table_repair.h -- the three table repairs: a fixed bottom ruling for
 * the last row of chosen tables, table titles moved below their tables
 * where the table format says so (in a document or over a book), and a
 * table's first body row made a heading row.
 *
 * Layer: tools. Calls: platform, Common, xpath.
 */
#ifndef AR_TABLE_REPAIR_H
#define AR_TABLE_REPAIR_H

#include "platform/fapi.h"

/* The ruling format the bottom-ruling repair makes anew in each document. */
#define ar_BOTTOM_RULING_NAME "VarnetBottomRow"

/* Fix Table Bottom Rulings (command 57, the "FixTableBottomRulings"
 * client call, the command-manual pipeline).
 *
 * docOrBook: an open book (its open document components, in book order;
 * closed ones are passed over, nothing is opened) or an open document;
 * 0 means the active book, else the active document. contextElem: 0
 * searches each document's main flow for "//tgroup"; an element searches
 * "descendant-or-self::tgroup" from it, in the one document that holds
 * it (for a book, the open component holding it). Each tgroup match that
 * is a table element and whose table format tag contains (case ignored)
 * "FullRuling_NoTitle", "FullRuling_Title", "Normal_NoTitle",
 * "Normal_Title", "Alert" or "Bogus" has every cell of its last row
 * given the ruling format as bottom-ruling override. The ruling format is
 * made anew in each document, with its values; the old one goes only once
 * every cell took the new one, so a change FrameMaker refuses never
 * leaves a table without the ruling it had. report 1 shows
 * "Done.\n\nFiles processed: %d\nTables processed: %d", counting only
 * what took effect; when FrameMaker refused changes it says so instead,
 * naming each document left as it was or fixed only in part.
 *
 * Returns the number of tables repaired: 0 when it found none to
 * repair, and when it did not run (a handle that is neither an open
 * document nor an open book, a context element that is no element of
 * that document or of an open component of that book, or no document at
 * all); -1 when FrameMaker refused a change (a table not repaired, or a
 * document whose ruling format could not be made). Ids that come from a
 * client call are checked so before anything is touched. */
IntT ar_FixTableBottomRulings(F_ObjHandleT docOrBook, F_ObjHandleT contextElem, IntT report);

/* Fix Table Titles (command 22): asks first, then fixes the active
 * document, or without one every document component of the active book
 * (closed ones opened, saved and closed again), showing the status
 * dialog and polling for a cancel. Only the titles FrameMaker moved are
 * counted, and none of a document the command opened and could not save:
 * that one stays open with its changes and is named whenever the run
 * ends. With report 1 the count of tables changed, and the components
 * that could not be opened, are reported. A cancel over a book says how
 * many documents were done and how many titles moved before it.
 * Returns 0. */
IntT ar_FixTableTitles(IntT report);

/* Moves the title of each table of the document (0: the active one) that
 * stands above while its table format puts it below. Returns the number
 * of tables changed (a write FrameMaker refused changes nothing and is
 * not counted), 0 without a document, -1 when the user cancelled
 * (hv_OperationAborted is then 1). */
IntT ar_FixDocTableTitles(F_ObjHandleT doc);

/* Make First Body Row A Heading Row (command 49), on the table holding
 * the active document's selected element: the first body row is cut and
 * pasted at the end of the heading (made when the table has none), its
 * cells retagged "th". A cut that fails changes nothing; a row that
 * cannot go into the heading is put back at the start of the body. */
void ar_MakeHeadingRow(void);

#endif
