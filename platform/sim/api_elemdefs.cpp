// api_elemdefs.cpp -- importing element definitions between documents.
// A test can make the next import fail (document fault "importElementDefs").
#include "platform/fapi_core.h"
#include "platform/fapi_elemdefs.h"
#include "platform/sim/documents.h"
#include "platform/sim/elemdef_imports.h"

using namespace fmsim;

extern "C" IntT F_ApiSimpleImportElementDefs(F_ObjHandleT docId, F_ObjHandleT fromDocId, IntT flags)
{
    Session *s = Session::current();
    if (!s) {
        fail(FE_Transport);
        return FE_Transport;
    }
    DocState &st = s->area<DocState>();
    Document *to = st.docOnly(docId);
    Document *from = st.docOnly(fromDocId);
    if (!to || !from) {
        fail(FE_BadDocId);
        return FE_BadDocId;
    }
    if (st.takeFault("importElementDefs")) {
        fail(FE_Fault);
        return FE_Fault;
    }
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
    s->area<ElemDefImports>().done.push_back({docId, fromDocId, flags});
    return FE_Success;
}
