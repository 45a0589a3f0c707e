// book_imports.cpp -- imports into a book: into each of its documents,
// opening the closed ones hidden and saving and closing them again.
#include "platform/sim/files/book_imports.h"

#include "platform/fapi_books.h"
#include "platform/fapi_core.h"
#include "platform/fapi_dialogs.h"
#include "platform/fapi_elements.h"
#include "platform/fapi_opensave.h"
#include "platform/sim/core/closers.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/model/documents.h"

namespace fmsim {

void importIntoBookDocuments(Session &s, Handle book, const std::function<void(Document &)> &import)
{
    DocState &st = s.area<DocState>();
    const Document *b = st.doc(book);
    if (!b)
        return;
    // The paths first: what the opens let the plug-in do through its
    // notifications cannot change the list.
    std::vector<std::string> paths;
    for (Handle h : b->allComponents()) {
        auto *c = s.store().findAs<BookComponent>(h, kBookComponent);
        if (c && c->storedInt(FP_ComponentType, FV_BK_FILE) == FV_BK_FILE && !c->path.empty())
            paths.push_back(c->path);
    }
    for (const std::string &path : paths) {
        Handle h = openObjectOfFile(s, path);
        const bool opened = !h;
        if (opened) {
            int status = FE_Success;
            h = openFile(s, path, false, false, status);
        }
        Document *d = st.docOnly(h);
        if (!d) {
            if (opened && st.doc(h))
                closeObject(s, h, FF_CLOSE_MODIFIED);      // a book inside the book
            continue;
        }
        import(*d);
        if (opened && st.docOnly(h)) {
            saveFile(s, h, "", FV_SaveFmtBinary, "");
            closeObject(s, h, FF_CLOSE_MODIFIED);
        }
    }
}

} // namespace fmsim
