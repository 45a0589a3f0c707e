/*
 * save_as_formats.h -- Save As XML (a document, or the selected documents
 * of a book) next to their FrameMaker files, with the user's command run
 * afterwards, and Save As FM next to an XML file.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_SAVE_AS_FORMATS_H
#define AR_SAVE_AS_FORMATS_H

#include "platform/fapi.h"

/* New string: the path with its final extension replaced when it is
 * exactly from (".fm" -> ".xml" and back); otherwise a copy of the path.
 * A folder's name is never touched. */
StringT ar_SaveTargetPath(ConStringT path, ConStringT from, ConStringT to);

/* The open documents of the book's components selected in the book
 * window, inside folders and groups too, saved as XML. With the report
 * flag a selected component that is not open is reported once; with the
 * command flag AFTER_XML_SAVE_COMMAND runs when every save succeeded.
 * A cancel ends the run at once. */
void ar_SaveBookAsXml(F_ObjHandleT book, IntT report, IntT command);

/* Saves the document as XML under its path ending ".xml" instead of
 * ".fm". statusMode 1 opens and closes the status dialog; any other
 * value writes into the one open. With the command flag and a successful
 * save, AFTER_XML_SAVE_COMMAND runs. A save that would put XML over the
 * document's own FrameMaker file, or over a file that another open
 * document or book holds, is refused; refusals and a failed save are
 * reported. Returns the saved document's id, 0 on failure. */
F_ObjHandleT ar_SaveDocAsXml(F_ObjHandleT doc, IntT unused, IntT command, IntT statusMode);

/* Saves the document as a FrameMaker file under its path ending ".fm"
 * instead of ".xml"; a save over the document's own XML file, or over a
 * file that another open document or book holds, is refused; over any
 * other existing file it is made only when the user answers Yes to the
 * question. Refusals, a No and failures are reported. Returns the saved id or 0. */
F_ObjHandleT ar_SaveDocAsFm(F_ObjHandleT doc, IntT unused);

#endif
