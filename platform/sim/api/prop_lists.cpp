// prop_lists.cpp -- F_ApiGetProps and F_ApiSetProps: every property
// of an object as one list, and a list applied in its order. The list
// handed out is the caller's (F_ApiDeallocatePropVals); failures set
// FA_errno here.
#include <cstdlib>
#include <vector>

#include "platform/fapi_core.h"
#include "platform/fapi_formats.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/formats.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/typed_values.h"

using namespace fmsim;

extern "C" {

F_PropValsT F_ApiGetProps(F_ObjHandleT docId, F_ObjHandleT objId)
{
    FMSIM_COUNT_CALL();
    std::vector<F_PropValT> items;
    if (Object *obj = propertyTarget(docId, objId)) {
        for (const PropSpec *spec : Schema::instance().declaredFor(obj->kind())) {
            if (!listsProperty(*obj, *spec))
                continue;
            Value v;
            Status st = obj->get(spec->num, spec->type, v);
            if (st == Status::Stale) {
                reportStatus(st);
                break;
            }
            if (st != Status::Ok)
                continue;
            F_PropValT pv{};
            pv.propIdent.num = spec->num;
            pv.propVal = typedValue(v, spec->type);
            items.push_back(pv);
        }
    }
    F_PropValsT out{0, nullptr};
    out.val = static_cast<F_PropValT *>(std::calloc(items.empty() ? 1 : items.size(), sizeof(F_PropValT)));
    out.len = UIntT(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        out.val[i] = items[i];
    return out;
}

void F_ApiSetProps(F_ObjHandleT docId, F_ObjHandleT objId, F_PropValsT *list)
{
    FMSIM_COUNT_CALL();
    Object *obj = propertyTarget(docId, objId);
    if (!obj)
        return;
    if (!list || (list->len && !list->val)) {
        fail(FE_BadParameter);
        return;
    }
    const Kind kind = obj->kind();
    const Handle owner = obj->owner;
    bool changed = false;
    for (UIntT i = 0; i < list->len; ++i) {
        const F_PropValT &pv = list->val[i];
        const PropSpec *spec = Schema::instance().find(kind, pv.propIdent.num);
        // A list read from another kind of object (a format's, applied to
        // a paragraph) holds properties this one has not: they pass.
        if (!spec || spec->readOnly)
            continue;
        Value v;
        if (!valueOfTyped(pv.propVal, spec->type, v)) {
            fail(FE_BadPropType);
            continue;
        }
        if (propertyWriteFails(spec->num))
            continue;
        Status st = obj->set(spec->num, spec->type, v);
        if (st == Status::Stale) {
            reportStatus(st);
            break;
        }
        if (st == Status::BadType || st == Status::BadValue)
            reportStatus(st);
        if (st == Status::Ok && fileHolds(kind, spec->num))
            changed = true;
    }
    if (changed)
        if (Document *d = findDocument(owner))
            d->modified = true;
}

} // extern "C"
