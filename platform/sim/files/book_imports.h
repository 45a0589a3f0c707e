// book_imports.h -- element definitions and formats imported into a book
// (F_ApiSimpleImportElementDefs, F_ApiSimpleImportFormats with a book as
// the target): FrameMaker imports them into the book's documents, one by
// one, as its book-wide import does.
#pragma once

#include <functional>

#include "platform/sim/core/session.h"

namespace fmsim {

class Document;

// Applies the import to every document component of the book, in book
// order (books inside it and folders are passed over). An open document
// takes it where it stands and stays open, changed; a closed one is
// opened hidden, takes it, is saved under its own name and closed again.
// A component whose file cannot be opened is passed over. The import is
// handed the document; it may not close documents.
void importIntoBookDocuments(Session &s, Handle book, const std::function<void(Document &)> &import);

} // namespace fmsim
