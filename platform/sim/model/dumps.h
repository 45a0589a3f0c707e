// dumps.h -- a document as tests and the host read it back: its element
// trees and its paragraphs, one line each, and the text of a flow's
// paragraphs as whole-flow readers take it.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/model/documents.h"

namespace fmsim {

// The element trees of every flow, one element a line, indented by depth:
//   flow "A" (main)
//     Chapter [Id="x"]
//       Para
//         "text"
// An unstructured flow lists its paragraphs ("paragraph", its runs below).
// An element collapsed in the Structure View ends in " (collapsed)"; one
// whose attribute display is not the default one in " (attributes
// hidden)" or " (all attributes shown)".
std::string dumpElementTree(Session &session, Handle doc);

// The attributes that have values as the dumps show them:
// ` [Name="v1","v2"]` each.
std::string attributesText(const std::vector<AttrRec> &attrs);

// The paragraphs of every flow in order, one a line: format, number,
// text ("cell" before those of table cells).
std::string dumpParagraphs(Session &session, Handle doc);

// A paragraph as the readers of a whole flow take it: its format and the
// characters of its runs.
struct ParagraphText {
    Handle pgf = 0;
    bool inCell = false;         // a table cell's
    std::string format, text;
};
// Every paragraph of the flow in order, cells' too.
std::vector<ParagraphText> paragraphTexts(Document &d, Handle flow);

} // namespace fmsim
