// docfile.h -- the document file format: .fm documents and .book books
// stored as XML of our own (docs/document-format.md), read and written
// with libxml2; and a readable dump of a document's element tree.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/documents.h"

namespace fmsim {

struct LoadResult {
    Handle doc = 0;              // 0 on failure
    std::string error;           // why it failed
};

// Reads a document or book from the text of a file. `fmPath` becomes its
// path (property 20). Anything not valid in the format fails cleanly:
// no object is left behind.
LoadResult loadDocumentXml(Session &session, const std::string &xml, const std::string &fmPath);
// The same from a file on the host.
LoadResult loadDocumentFile(Session &session, const std::string &hostPath, const std::string &fmPath);

// The document or book in the file format.
std::string writeDocumentXml(Session &session, Handle doc);
// Whether a change of this property of an object of this kind is a change
// of the document: the file format holds it and it is not the view.
bool fileHolds(Kind kind, int num);

// Whether the format can hold the document (elements nested no deeper
// than its limit of 400 levels).
bool fitsTheFormat(Session &session, Handle doc);
// Writes it to a file on the host; false when it cannot be written or
// the format cannot hold it.
bool saveDocumentFile(Session &session, Handle doc, const std::string &hostPath);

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
