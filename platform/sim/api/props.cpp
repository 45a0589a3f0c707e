// props.cpp -- the property accessors by number: find the object,
// check its kind and the property's type, delegate to the object.
#include <cstdlib>
#include <cstring>

#include "platform/fapi_core.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/session.h"

using namespace fmsim;

namespace fmsim {

namespace {

bool isDocument(Handle h)
{
    return kindOf(h) == kDoc || kindOf(h) == kBook;
}

// Every case but the common one, with the failure each gets.
Object *checkedTarget(Session &s, Object *obj, F_ObjHandleT docId, F_ObjHandleT objId)
{
    if (isDocument(docId) && !s.area<DocState>().doc(docId)) {
        fail(FE_BadDocId);
        return nullptr;
    }
    if (!obj) {
        fail(FE_BadObjId);
        return nullptr;
    }
    if (isDocument(docId) && obj->owner != docId && objId != docId) {
        fail(FE_BadObjId);
        return nullptr;
    }
    return obj;
}

} // namespace

Object *propertyTargetSlow(F_ObjHandleT docId, F_ObjHandleT objId)
{
    Session *s = Session::current();
    if (!s) {
        fail(FE_Transport);
        return nullptr;
    }
    return checkedTarget(*s, s->resolve(docId, objId), docId, objId);
}

void reportStatus(Status st)
{
    switch (st) {
    case Status::Ok: break;
    case Status::BadProp: fail(FE_BadPropNum); break;
    case Status::BadType: fail(FE_BadPropType); break;
    case Status::ReadOnly: fail(FE_ReadOnly); break;
    case Status::BadValue: fail(FE_BadParameter); break;
    case Status::Stale: fail(FE_BadObjId); break;
    }
}

} // namespace fmsim

namespace {

bool getFrom(const Object &obj, IntT prop, PType type, Value &out)
{
    Status st = obj.get(prop, type, out);
    reportStatus(st);
    return st == Status::Ok;
}

bool getValue(F_ObjHandleT docId, F_ObjHandleT objId, IntT prop, PType type, Value &out)
{
    Object *obj = propertyTarget(docId, objId);
    return obj && getFrom(*obj, prop, type, out);
}

void setValue(F_ObjHandleT docId, F_ObjHandleT objId, IntT prop, PType type, const Value &in)
{
    Object *obj = propertyTarget(docId, objId);
    if (!obj)
        return;
    if (propertyWriteFails(prop))
        return;
    Kind kind = obj->kind();
    Handle owner = obj->owner;
    Status st = obj->set(prop, type, in);
    reportStatus(st);
    // What a save writes marks the document changed.
    if (st == Status::Ok && fileHolds(kind, prop))
        if (Document *d = Session::current()->area<DocState>().doc(owner))
            d->modified = true;
}

int64_t asInt(const Value &v)
{
    return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0;
}

// A number read through the object's stored values. Out of line so that
// the calls answered from an element's own fields need no frame for the
// value they never build.
[[gnu::noinline]] int64_t storedInt(const Object &obj, IntT propNum, PType type)
{
    Value v;
    return getFrom(obj, propNum, type, v) ? asInt(v) : 0;
}

// The element a property call names in the common case (ownedTarget),
// else null.
inline Element *linkedElement(F_ObjHandleT docId, F_ObjHandleT objId)
{
    Object *obj = ownedTarget(docId, objId);
    return obj && obj->kind() == kElement ? static_cast<Element *>(obj) : nullptr;
}

[[gnu::noinline]] F_ObjHandleT checkedGetId(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    Object *obj = propertyTarget(docId, objId);
    if (!obj)
        return 0;
    if (Handle h; obj->kind() == kElement && static_cast<Element *>(obj)->linkOf(propNum, h))
        return h;
    return F_ObjHandleT(storedInt(*obj, propNum, PType::Id));
}

[[gnu::noinline]] IntT checkedGetInt(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    Object *obj = propertyTarget(docId, objId);
    if (!obj)
        return 0;
    if (int64_t n; obj->kind() == kElement && static_cast<Element *>(obj)->intOf(propNum, n))
        return IntT(n);
    return IntT(storedInt(*obj, propNum, PType::Int));
}

} // namespace

extern "C" {

IntT F_ApiGetInt(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    // As F_ApiGetId does for links: an element's type and unique id
    // without a frame, the rest the checked way.
    if (Element *e = linkedElement(docId, objId))
        if (int64_t n; e->intOf(propNum, n))
            return IntT(n);
    return checkedGetInt(docId, objId, propNum);
}

void F_ApiSetInt(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, IntT value)
{
    setValue(docId, objId, propNum, PType::Int, int64_t{value});
}

MetricT F_ApiGetMetric(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    Value v;
    return getValue(docId, objId, propNum, PType::Metric, v) ? MetricT(asInt(v)) : 0;
}

void F_ApiSetMetric(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, MetricT value)
{
    setValue(docId, objId, propNum, PType::Metric, int64_t{value});
}

F_ObjHandleT F_ApiGetId(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    // An element's link, read by a walk several times per element, is
    // answered here without a call; everything else goes the checked way
    // as a tail call, so that this path needs no frame of its own.
    if (Element *e = linkedElement(docId, objId))
        if (Handle h; e->linkOf(propNum, h))
            return h;
    return checkedGetId(docId, objId, propNum);
}

void F_ApiSetId(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_ObjHandleT value)
{
    setValue(docId, objId, propNum, PType::Id, int64_t{value});
}

StringT F_ApiGetString(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    Object *obj = propertyTarget(docId, objId);
    if (!obj)
        return heapString("");
    // A definition's tag, which a walk over tagged elements reads for each.
    if (obj->kind() == kElementDef && propNum == FP_ObjName)
        return heapString(static_cast<ElementDef *>(obj)->name);
    Value v;
    if (!getFrom(*obj, propNum, PType::String, v))
        return heapString("");
    return heapString(std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string());
}

void F_ApiSetString(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, ConStringT value)
{
    setValue(docId, objId, propNum, PType::String, std::string(value ? value : ""));
}

F_StringsT F_ApiGetStrings(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    Value v;
    if (!getValue(docId, objId, propNum, PType::Strings, v) ||
        !std::holds_alternative<std::vector<std::string>>(v))
        return heapStrings({});
    return heapStrings(std::get<std::vector<std::string>>(v));
}

void F_ApiSetStrings(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, const F_StringsT *value)
{
    setValue(docId, objId, propNum, PType::Strings, fromStrings(value));
}

F_IntsT F_ApiGetInts(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    Value v;
    if (!getValue(docId, objId, propNum, PType::Ints, v) ||
        !std::holds_alternative<std::vector<int32_t>>(v))
        return heapInts({});
    return heapInts(std::get<std::vector<int32_t>>(v));
}

void F_ApiSetInts(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, const F_IntsT *value)
{
    std::vector<int32_t> ints;
    if (value && value->val)
        ints.assign(value->val, value->val + value->len);
    setValue(docId, objId, propNum, PType::Ints, ints);
}

F_MetricsT F_ApiGetMetrics(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    Value v;
    F_MetricsT out{0, nullptr};
    std::vector<int32_t> m;
    if (getValue(docId, objId, propNum, PType::Metrics, v) &&
        std::holds_alternative<std::vector<int32_t>>(v))
        m = std::get<std::vector<int32_t>>(v);
    out.val = static_cast<MetricT *>(heapZeroed(m.size() ? m.size() : 1, sizeof(MetricT)));
    out.len = UIntT(m.size());
    for (size_t i = 0; i < m.size(); ++i)
        out.val[i] = m[i];
    return out;
}

void F_ApiSetMetrics(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, const F_MetricsT *value)
{
    std::vector<int32_t> m;
    if (value && value->val)
        m.assign(value->val, value->val + value->len);
    setValue(docId, objId, propNum, PType::Metrics, m);
}

IntT F_ApiGetObjectType(F_ObjHandleT docId, F_ObjHandleT objId)
{
    Object *obj = propertyTarget(docId, objId);
    return obj ? IntT(obj->kind()) : 0;
}

} // extern "C"
