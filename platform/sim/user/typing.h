// typing.h -- what the user types into a document's text that changes its
// paragraphs: Return at the insertion point, and a new paragraph typed at
// the end of a table cell's text. FrameMaker raises no notification for
// typing.
#pragma once

#include <string>

#include "platform/sim/model/documents.h"
#include "platform/sim/core/session.h"

namespace fmsim {

// The user presses Return: selected text goes first, then the paragraph
// ends at the insertion point, which stands at the start of the paragraph
// that follows. Inside an element's text the element then holds both
// paragraphs; in an unstructured paragraph the text after the place
// makes a new paragraph. Gives the new paragraph, or 0 (a script error:
// no insertion point, or a place where no paragraph can end, such as a
// cross-reference's text or between two elements that hold paragraphs).
Handle typeReturnAsUser(Session &s, Document &doc);

// The user clicks at the end of the text of a table cell (its cell
// element), presses Return and types the text: the cell holds one more
// paragraph, its last, and the insertion point stands after the text.
// Gives that paragraph, or 0 (a script error).
Handle addCellParagraphAsUser(Session &s, Document &doc, Handle cellElem, const std::string &text);

} // namespace fmsim
