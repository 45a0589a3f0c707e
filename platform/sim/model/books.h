// books.h -- books as the user and the API see them beyond opening and
// saving: the book window's selected components, deleting
// a component, the names of the generated-file types, and a readable dump
// of a book's components.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/model/documents.h"

namespace fmsim {

// Selects these components in the book window (property 529 = 1) and
// every other one not, as the user's clicks do; the book window takes the
// focus (windows.h), so no document is active.
// The selection is the window's, no change of the book.
void selectComponents(Session &s, Document &book, const std::vector<Handle> &components);

// The component of the book whose path is this one (case ignored), else
// the first whose file name is; 0 when none.
Handle componentByPath(Document &book, const std::string &path);

// F_ApiDelete of a component: it leaves the book with its book element
// (a folder or group with everything in it) and the book is changed; its
// handles go stale. FE_Success, or the error for the call to report.
int deleteComponent(Session &s, Document &book, Handle component);

// Generated-file types (component property 531) as the book file and the
// dumps name them: "toc", "list-of-figures", "list-of-tables", "index",
// "none" for an ordinary document, else the number.
std::string generatedTypeName(int type);
std::optional<int> generatedTypeOf(const std::string &name);

// One line a component, in book order, indented by depth: its path, type,
// selected (529), exclude mark (532), generate flag (517), generated-file
// type (531), and whether its document is open.
std::string dumpBook(Session &s, Document &book);

// The book a test or the host means by "the book": the active one, else
// the only open one; nullptr otherwise.
Document *currentBook(Session &s);

} // namespace fmsim
