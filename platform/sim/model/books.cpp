// books.cpp -- component selection in the book window, deleting components,
// generated-file type names and the book dump.
#include "platform/sim/model/books.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "platform/fapi_books.h"
#include "platform/fapi_core.h"
#include "platform/fapi_props.h"
#include "platform/sim/model/windows.h"
#include "platform/sim/os/winfs.h"

namespace fmsim {

FMSIM_DECLARE_PROPS(books)
{
    // Components are stored by default as included in generation and as documents of no generated
    // type.
    s.declare(kBookComponent, FP_GenerateInclude, PType::Int, false, int64_t{1});
    s.declare(kBookComponent, FP_BookComponentType, PType::Int, false, int64_t{FV_BK_NOT_GENERATABLE});
}

namespace {

BookComponent *componentOf(Session &s, Handle h)
{
    // Null when the handle names no book component.
    return s.store().findAs<BookComponent>(h, kBookComponent);
}

std::string fileName(const std::string &path)
{
    // The name is whatever follows the last slash or backslash, or the whole path when there is
    // neither.
    size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

void selectComponents(Session &s, Document &book, const std::vector<Handle> &components)
{
    // Each component of the book is stored as selected (1) or not (0) by whether it is in the
    // list; handles in the list that are not components of this book are ignored.
    for (Handle h : book.allComponents())
        if (BookComponent *c = componentOf(s, h))
            c->store(FP_ComponentIsSelected,
                     int64_t{std::find(components.begin(), components.end(), h) != components.end()});
    focusWindow(s, book);
}

Handle componentByPath(Document &book, const std::string &path)
{
    Session &s = *Session::current();
    std::vector<Handle> all = book.allComponents();
    // The first pass compares whole paths and the second only file names, so an exact path match
    // wins even over an earlier component whose file name matches.
    for (bool byName : {false, true})
        for (Handle h : all)
            if (BookComponent *c = componentOf(s, h))
                if (byName ? sameName(fileName(c->path), path) : sameName(c->path, path))
                    return h;
    return 0;
}

int deleteComponent(Session &s, Document &book, Handle component)
{
    BookComponent *c = componentOf(s, component);
    // A handle that is not a component, or that belongs to another book, is refused as a bad
    // object id.
    if (!c || c->owner != book.handle())
        return FE_BadObjId;
    std::vector<Handle> &level = c->parent ? componentOf(s, c->parent)->children : book.components;
    level.erase(std::remove(level.begin(), level.end(), component), level.end());
    book.destroySubtree(c->bookElement);
    // The component and everything in it go, their handles never to
    // come back.
    std::vector<Handle> gone{component};
    // An indexed loop is used because insert can reallocate the vector; each component met adds
    // its children, so every descendant is destroyed too.
    for (size_t i = 0; i < gone.size(); ++i)
        if (BookComponent *x = componentOf(s, gone[i]))
            gone.insert(gone.end(), x->children.begin(), x->children.end());
    for (Handle h : gone) {
        book.owned.erase(h);
        s.store().destroy(h);
    }
    book.modified = true;
    return FE_Success;
}

std::string generatedTypeName(int type)
{
    switch (type) {
    case FV_BK_TOC: return "toc";
    case FV_BK_LIST_FIGURE: return "list-of-figures";
    case FV_BK_LIST_TABLE: return "list-of-tables";
    case FV_BK_INDEX_STAN: return "index";
    case FV_BK_NOT_GENERATABLE: return "none";
    // Any other type is written as its decimal number.
    default: return std::to_string(type);
    }
}

std::optional<int> generatedTypeOf(const std::string &name)
{
    for (int t : {FV_BK_TOC, FV_BK_LIST_FIGURE, FV_BK_LIST_TABLE, FV_BK_INDEX_STAN, FV_BK_NOT_GENERATABLE})
        if (name == generatedTypeName(t))
            return t;
    // Past the names, an optional minus sign and one to nine digits are accepted: "-12" gives -12,
    // while "12a", "-" and "" give nothing, since for an empty string name[0] is the terminator;
    // the nine-digit cap keeps atoi within int.
    size_t digits = name.size() - (name[0] == '-' ? 1 : 0);
    if (digits == 0 || digits > 9 || name.find_first_not_of("0123456789", name.size() - digits) != std::string::npos)
        return std::nullopt;
    return std::atoi(name.c_str());
}

std::string dumpBook(Session &s, Document &book)
{
    std::ostringstream o;
    o << "book " << book.path << (book.modified ? " (changed)" : "") << "\n";
    std::function<void(const std::vector<Handle> &, int)> put = [&](const std::vector<Handle> &level, int depth) {
        for (Handle h : level) {
            BookComponent *c = componentOf(s, h);
            if (!c)
                continue;
            int64_t type = c->storedInt(FP_ComponentType, FV_BK_FILE);
            // Indentation is two blanks per level, starting with two for the top level; a
            // component without a stored type counts as a document.
            o << std::string(size_t(depth) * 2, ' ') << c->path << ": "
              << (type == FV_BK_FOLDER ? "folder" : type == FV_BK_GROUP ? "group" : "document")
              << ", selected " << c->storedInt(FP_ComponentIsSelected) << ", exclude \""
              << c->storedString(FP_ComponentDisplayText) << "\", generate "
              << c->storedInt(FP_GenerateInclude, 1) << ", generated "
              << generatedTypeName(int(c->storedInt(FP_BookComponentType, FV_BK_NOT_GENERATABLE)));
            // Only documents are reported as open or closed; folders and groups are not.
            if (type == FV_BK_FILE)
                o << ", " << (!c->path.empty() && openObjectOfFile(s, c->path) ? "open" : "closed");
            o << "\n";
            put(c->children, depth + 1);
        }
    };
    put(book.components, 1);
    return o.str();
}

Document *currentBook(Session &s)
{
    DocState &st = s.area<DocState>();
    Handle active = Handle(s.sessionObject().storedInt(FP_ActiveBook));
    // The active book counts only when the handle is of the book kind and that book is open in the
    // documents area; otherwise the one open book, or null when there are none or several.
    if (Document *b = kindOf(active) == kBook ? st.doc(active) : nullptr)
        return b;
    return st.books.size() == 1 ? st.doc(st.books.front()) : nullptr;
}

} // namespace fmsim
