// elemdefs.cpp -- importing element definitions from a document or book
// into a document or book (into a book: into each of its documents,
// files/book_imports.h). A test can make the next import fail
// (Fault::ImportElementDefs).
#include "platform/fapi_core.h"
#include "platform/fapi_elemdefs.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/book_imports.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/elemdef_imports.h"

using namespace fmsim;

namespace {

// Each definition of `from` replaces the one of its tag in `to` or joins
// it; `to` is changed, also when it imports its own.
void importDefinitions(Document &to, const Document &from)
{
    if (&to != &from) {
        // Copies first: adding definitions to `to` must not disturb the
        // list being read.
        std::vector<Handle> defs = from.named.count(FO_ElementDef) ? from.named.at(FO_ElementDef)
                                                                    : std::vector<Handle>{};
        for (Handle h : defs) {
            const ElementDef *src = from.def(h);
            if (!src)
                continue;
            ElementDef *dst = to.defByName(src->name);
            if (!dst)
                dst = &to.addDef(src->name, src->elemType);
            dst->elemType = src->elemType;
            dst->pgfFormat = src->pgfFormat;
            dst->prefix = src->prefix;
            dst->attrDefs = src->attrDefs;
            dst->inCatalog = true;
        }
        to.touched();
    }
    to.modified = true;
}

} // namespace

extern "C" IntT F_ApiSimpleImportElementDefs(F_ObjHandleT toId, F_ObjHandleT fromId, IntT flags)
{
    FMSIM_COUNT_CALL();
    Document *to = nullptr, *from = nullptr;
    const int status = importDocuments(toId, fromId, Fault::ImportElementDefs, to, from, true, true);
    if (status != FE_Success)
        return status;
    Session *s = Session::current();
    if (to->kind() == kBook) {
        importIntoBookDocuments(*s, toId, [&](Document &d) {
            if (const Document *src = s->area<DocState>().doc(fromId))
                importDefinitions(d, *src);
        });
    } else {
        importDefinitions(*to, *from);
    }
    s->area<ElemDefImports>().done.push_back({toId, fromId, flags});
    return FE_Success;
}
