// attributes.cpp -- F_ApiDeleteUndefinedAttribute over one element,
// every element of a definition or the whole document. Nothing is handed
// out to release.
#include <string>
#include <vector>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"

namespace fmsim {

namespace {

const AttrDefRec *definitionOf(const Document &d, const Element &e, const std::string &name)
{
    ElementDef *def = d.def(e.def);
    if (def)
        for (const AttrDefRec &ad : def->attrDefs)
            if (ad.name == name)
                return &ad;
    return nullptr;
}

// Drops the named attribute from an element that carries it without its
// definition declaring it; true when it did.
bool dropUndefined(Document &d, Element &e, const std::string &name)
{
    if (definitionOf(d, e, name))
        return false;
    for (size_t k = 0; k < e.attrs.size(); ++k)
        if (e.attrs[k].name == name) {
            e.attrs.erase(e.attrs.begin() + long(k));
            d.modified = true;
            return true;
        }
    return false;
}

} // namespace

} // namespace fmsim

using namespace fmsim;

extern "C" IntT F_ApiDeleteUndefinedAttribute(F_ObjHandleT docId, ConStringT name, IntT scope, F_ObjHandleT objId)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d)
        return FE_BadDocId;
    std::string n = str(name);
    if (n.empty() || scope < FV_UndefAttrOfElement || scope > FV_UndefAttrOfDocument)
        return failWith(FE_BadParameter);
    Element *one = scope == FV_UndefAttrOfElement ? d->element(objId) : nullptr;
    ElementDef *def = scope == FV_UndefAttrOfDefinition ? d->def(objId) : nullptr;
    if ((scope == FV_UndefAttrOfElement && !one) || (scope == FV_UndefAttrOfDefinition && !def))
        return failWith(FE_BadObjId);
    if (takeFault(*Session::current(), Fault::DeleteUndefinedAttribute))
        return failWith(FE_SystemError);
    if (one) {
        if (definitionOf(*d, *one, n))
            return failWith(FE_BadParameter);     // declared: not an undefined attribute
        return dropUndefined(*d, *one, n) ? FE_Success : failWith(FE_NotFound);
    }
    if (def)
        for (const AttrDefRec &ad : def->attrDefs)
            if (ad.name == n)
                return failWith(FE_BadParameter);
    // Every element of the definition, or of the document; none carrying
    // it is no failure.
    for (Handle h : d->owned.handles()) {
        Element *e = kindOf(h) == kElement ? d->element(h) : nullptr;
        if (e && e->def && !e->holder && (!def || e->def == objId))
            dropUndefined(*d, *e, n);
    }
    return FE_Success;
}
