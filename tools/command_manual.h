/*
 * command_manual.h -- the tools for a manual of commands kept as XML
 * topics beside its FrameMaker files: a parameter line moved into its
 * section's parameter table, list items wrapped into nested lists, the
 * book's FrameMaker files refreshed from their XML, the first command
 * topic's title fixed, and the whole pipeline over the book.
 *
 * Layer: tools. Calls: platform, Common, xpath, tools.
 *
 * The parameter-table commands find their targets through the companion
 * plug-in (its "ParseXPath" and "FindNextNode" client calls); every
 * handle it answers is checked to be an element of the document being
 * edited before anything is changed, and one that is not counts as not
 * found.
 */
#ifndef AR_COMMAND_MANUAL_H
#define AR_COMMAND_MANUAL_H

#include "platform/fapi.h"

/* Extract parm and desc (command 313, validValues 0) and Extract parm,
 * desc, vvals (323, validValues 1), on the active document's selected
 * element: its first paragraph split at the tab gives the parameter and
 * the description, which fill the row the command adds to the parameter
 * table of the element's command section; with validValues the element
 * after it is copied into that row's valid-values cell. An original is
 * offered for deletion only once its content went in. */
void ar_ExtractParmAndDesc(IntT validValues);

/* listize (command 333): runs of list-item elements of the active
 * document's main flow wrapped into "ol" and "ul" containers, nested by
 * level, each container marked in its user string ("ol1" ... "ul4"). An
 * item whose move is refused stays where it was. */
void ar_ListizeElements(void);

/* Refresh Book From XML (command 43 passes 0, 1; the pipeline the book
 * and 0): each document component, inside folders and groups too, that
 * has an XML file of the same name beside it (its last extension
 * replaced by ".xml") has that XML opened, is closed once it has, and
 * the XML is saved as a FrameMaker file under the component's own path,
 * and left open; components without one are left open as they are. A
 * component with unsaved changes is closed only after the user agrees to
 * lose them; one whose file another open document holds is not written;
 * an XML file already open in a window is never taken over (the
 * component is left as it was and named). With confirm the run asks
 * first and reports at the end, listing each component it could not
 * refresh and why ("All files in book were refreshed successfully." only
 * when it converted something and missed nothing). A confirmed cancel
 * says how many components were done. Returns the number converted, or
 * one of these. */
#define ar_REFRESH_NOT_RUN (-1)    /* declined, or no book */
#define ar_REFRESH_CANCELLED (-2)
IntT ar_RefreshBookFromXml(F_ObjHandleT book, IntT confirm);

/* Fix First Command Pages (command 55 passes 1; the pipeline 0): the
 * title of the first topic inside the topic about "Commands" gets start
 * placement 0 (anywhere), in the active book's open documents or the
 * active document. With showMessages it asks and reports; a document
 * whose paragraph FrameMaker did not change is reported as not fixed,
 * and books inside the book are named as left out. */
void ar_FixFirstCommandPages(IntT showMessages);

/* Process Command Manual (command 56 passes 0): the book given, else the
 * active book, else the active document's book, taken through refresh,
 * repair and two book-processing runs after the user's questions. The
 * book-processing parameters keep the values of the second run. Before
 * the update stage, which saves every file, the user is asked about the
 * open files holding unsaved changes. A refresh stage that converted
 * nothing or left a file as it was (but for a missing XML file) shows
 * its summary and ends the command. A run that does not go through ends
 * the command without its "Done": a failed book update and the files that
 * could not be saved are told the user (the runs themselves ask and tell
 * nothing), and so is a cancel. "Done processing the command manual."
 * only when every change asked of FrameMaker took effect; else the files
 * where it did not are named. */
void ar_ProcessCommandManual(F_ObjHandleT book);

/* Bound to no command. Selects, for each heading tag "H8" down to "H3",
 * every "topic" child of the main flow's highest-level element whose
 * first child carries it ("nope" without a document or root). */
void ar_DemoteHeadingTopics(void);

/* Bound to no command. Puts an API-client text inset at the active
 * document's text selection, pastes the clipboard into it and names its
 * query; nothing when FrameMaker makes no inset there. */
void ar_TestInsertClientInset(void);

#endif
