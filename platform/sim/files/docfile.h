// docfile.h -- the document file format: .fm documents and .book books
// stored as XML of our own (docs/document-format.md), read and written
// with libxml2. The readable dumps of documents are model/dumps.h's.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/model/documents.h"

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

// Whether the text of a file holds a book: its first element is <fm-book>
// (the declaration and comments before it aside). FrameMaker knows a book
// from its file before it opens it.
bool textHoldsBook(const std::string &text);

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

} // namespace fmsim
