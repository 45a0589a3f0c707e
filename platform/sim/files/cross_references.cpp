// cross_references.cpp -- F_ApiUpdateXRefs's work: each cross-reference
// takes its text again from its source, in this document, in another open
// one, or in a closed file read for the update and closed after it.
#include "platform/sim/files/cross_references.h"

#include <algorithm>
#include <cctype>

#include "platform/fapi_anchors.h"
#include "platform/fapi_core.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/paragraph_rules.h"
#include "platform/sim/os/winfs.h"

namespace fmsim {

namespace {

bool sameNoCase(const std::string &a, const std::string &b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The text a cross-reference takes from its source document: the text of
// the paragraph holding the marker whose text is the source text; false
// when there is none.
bool sourceText(Document &src, const std::string &key, std::string &out)
{
    bool found = false;
    forEachAnchorElement(src, [&](Element &e) {
        Object *o = Session::current()->store().find(e.object);
        if (found || !o || o->kind() != kMarker || o->storedString(FP_MarkerText) != key)
            return;
        Pgf *p = src.pgf(src.spanOf(e.handle()).first.pgf);
        if (p) {
            out = pgfText(src, *p);
            found = true;
        }
    });
    return found;
}

} // namespace

IntT updateCrossReferences(Session &s, Document &d, IntT flags)
{
    DocState &st = s.area<DocState>();
    std::vector<Handle> xrefs = d.xrefsInOrder();
    std::vector<Handle> opened;      // closed sources read for this update
    for (Handle x : xrefs) {
        auto *a = dynamic_cast<Anchor *>(s.store().find(x));
        if (!a)
            continue;
        std::string file = a->storedString(FP_XRefFile);
        std::string key = a->storedString(FP_XRefSrcText);
        Document *src = nullptr;
        if (file.empty()) {
            if (!(flags & FF_XRUI_INTERNAL))
                continue;
            src = &d;
        } else {
            std::string path = s.area<WinFs>().canonical(file).value_or(file);
            for (Handle h : st.docs)
                if (Document *o = st.doc(h); o && sameNoCase(o->path, path))
                    src = o;
            bool readHere = src && std::count(opened.begin(), opened.end(), src->handle());
            if (src && !readHere && src != &d && !(flags & FF_XRUI_OPEN_DOCS))
                continue;
            if (!src) {
                if (!(flags & FF_XRUI_CLOSED_DOCS))
                    continue;
                auto host = s.area<WinFs>().toHost(path);
                LoadResult r = host ? loadDocumentFile(s, host->string(), path) : LoadResult{};
                if (r.doc) {
                    opened.push_back(r.doc);
                    src = st.doc(r.doc);
                }
            }
        }
        std::string text;
        if (src && sourceText(*src, key, text)) {
            a = dynamic_cast<Anchor *>(s.store().find(x));
            a->unresolved = false;
            setElementText(d, a->element, text);
        } else if ((a = dynamic_cast<Anchor *>(s.store().find(x)))) {
            a->unresolved = true;
        }
    }
    for (Handle h : opened)
        st.close(h);
    return FE_Success;
}

} // namespace fmsim
