// elemdefs.cpp -- importing element definitions between documents.
// A test can make the next import fail (Fault::ImportElementDefs).
#include "platform/fapi_core.h"
#include "platform/fapi_elemdefs.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/elemdef_imports.h"

using namespace fmsim;

extern "C" IntT F_ApiSimpleImportElementDefs(F_ObjHandleT docId, F_ObjHandleT fromDocId, IntT flags)
{
    FMSIM_COUNT_CALL();
    Document *to = nullptr, *from = nullptr;
    if (IntT err = importDocuments(docId, fromDocId, Fault::ImportElementDefs, to, from))
        return err;
    if (to != from) {
        // Copies first: adding definitions to `to` must not disturb the
        // list being read.
        std::vector<Handle> defs = from->named[FO_ElementDef];
        for (Handle h : defs) {
            const ElementDef *src = from->def(h);
            if (!src)
                continue;
            ElementDef *dst = to->defByName(src->name);
            if (!dst)
                dst = &to->addDef(src->name, src->elemType);
            dst->elemType = src->elemType;
            dst->pgfFormat = src->pgfFormat;
            dst->prefix = src->prefix;
            dst->attrDefs = src->attrDefs;
            dst->inCatalog = true;
        }
        to->touched();
    }
    to->modified = true;
    Session::current()->area<ElemDefImports>().done.push_back({docId, fromDocId, flags});
    return FE_Success;
}
