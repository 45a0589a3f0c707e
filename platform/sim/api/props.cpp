// props.cpp -- the property accessors by number: find the object,
// check its kind and the property's type, delegate to the object.
#include <cstdlib>
#include <cstring>

#include "platform/fapi.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/session.h"

using namespace fmsim;

namespace fmsim {

// Maps a model Status onto an FA_errno code. Ok leaves FA_errno as it was.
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
    // The status is reported either way, and the result is true only for Ok.
    Status st = obj.get(prop, type, out);
    reportStatus(st);
    return st == Status::Ok;
}

bool getValue(F_ObjHandleT docId, F_ObjHandleT objId, IntT prop, PType type, Value &out)
{
    // When propertyTarget finds no object, the result is false and getFrom never runs.
    Object *obj = propertyTarget(docId, objId);
    return obj && getFrom(*obj, prop, type, out);
}

void setValue(F_ObjHandleT docId, F_ObjHandleT objId, IntT prop, PType type, const Value &in)
{
    Object *obj = propertyTarget(docId, objId);
    if (!obj)
        return;
    // When propertyWriteFails says so, the write is skipped before the object ever sees it.
    if (propertyWriteFails(prop))
        return;
    // The kind and owner are read before set, so the changed-document check below uses the values
    // the object had when the write was made.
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
    // A value held as any other alternative reads as 0 instead of failing.
    return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0;
}

} // namespace

// FrameMaker's object type of a kind byte. Most kinds are their object
// type; dialog items, markers, variables, cross-references and the
// format change lists have kind bytes of their own (core/objects.h).
static int objectTypeOf(int kind)
{
    switch (kind) {
    case FK_DlgBox: return FO_DlgBox;
    case FK_DlgButton: return FO_DlgButton;
    case FK_DlgCheckBox: return FO_DlgCheckBox;
    case FK_DlgRadioButton: return FO_DlgRadioButton;
    case FK_DlgImage: return FO_DlgImage;
    case FK_DlgScrollBox: return FO_DlgScrollBox;
    case FK_DlgEditBox: return FO_DlgEditBox;
    case FK_DlgTriBox: return FO_DlgTriBox;
    case FK_DlgLabel: return FO_DlgLabel;
    case FK_DlgPopUp: return FO_DlgPopUp;
    case kMarker: return FO_Marker;
    case kVariable: return FO_Var;
    case kXRef: return FO_XRef;
    case kXRefFmt: return FO_XRefFmt;
    case kFmtChangeList: return FO_FmtChangeList;
    // Kinds not listed above are returned unchanged as their object type.
    default: return kind;
    }
}

extern "C" {

// Every getter here returns 0 (or an empty result) on failure, which looks the same as a real
// zero. Only FA_errno tells the two apart.
IntT F_ApiGetInt(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    Value v;
    // The int64_t the model holds is narrowed to IntT.
    return getValue(docId, objId, propNum, PType::Int, v) ? IntT(asInt(v)) : 0;
}

void F_ApiSetInt(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, IntT value)
{
    FMSIM_COUNT_CALL();
    // Widened to int64_t because that is the integer alternative Value holds.
    setValue(docId, objId, propNum, PType::Int, int64_t{value});
}

MetricT F_ApiGetMetric(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    Value v;
    return getValue(docId, objId, propNum, PType::Metric, v) ? MetricT(asInt(v)) : 0;
}

void F_ApiSetMetric(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, MetricT value)
{
    FMSIM_COUNT_CALL();
    setValue(docId, objId, propNum, PType::Metric, int64_t{value});
}

F_ObjHandleT F_ApiGetId(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    Value v;
    return getValue(docId, objId, propNum, PType::Id, v) ? F_ObjHandleT(asInt(v)) : 0;
}

void F_ApiSetId(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_ObjHandleT value)
{
    FMSIM_COUNT_CALL();
    setValue(docId, objId, propNum, PType::Id, int64_t{value});
}

StringT F_ApiGetString(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    Value v;
    // A fresh heap string comes back even on failure, so the caller frees the result with
    // F_ApiDeallocateString in every case.
    if (!getValue(docId, objId, propNum, PType::String, v))
        return heapString("");
    return heapString(std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string());
}

void F_ApiSetString(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, ConStringT value)
{
    FMSIM_COUNT_CALL();
    // A null value is stored as the empty string.
    setValue(docId, objId, propNum, PType::String, std::string(value ? value : ""));
}

F_StringsT F_ApiGetStrings(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    Value v;
    // Both a failed get and a value of the wrong alternative give an empty heap list.
    if (!getValue(docId, objId, propNum, PType::Strings, v) ||
        !std::holds_alternative<std::vector<std::string>>(v))
        return heapStrings({});
    return heapStrings(std::get<std::vector<std::string>>(v));
}

void F_ApiSetStrings(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_StringsT *value)
{
    FMSIM_COUNT_CALL();
    setValue(docId, objId, propNum, PType::Strings, fromStrings(value));
}

F_IntsT F_ApiGetInts(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    Value v;
    if (!getValue(docId, objId, propNum, PType::Ints, v) ||
        !std::holds_alternative<std::vector<int32_t>>(v))
        return heapInts({});
    return heapInts(std::get<std::vector<int32_t>>(v));
}

void F_ApiSetInts(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_IntsT *value)
{
    FMSIM_COUNT_CALL();
    std::vector<int32_t> ints;
    // A null list, or one with a null val, sets an empty list, and len is then ignored.
    if (value && value->val)
        ints.assign(value->val, value->val + value->len);
    setValue(docId, objId, propNum, PType::Ints, ints);
}

F_MetricsT F_ApiGetMetrics(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    Value v;
    F_MetricsT out{0, nullptr};
    std::vector<int32_t> m;
    if (getValue(docId, objId, propNum, PType::Metrics, v) &&
        std::holds_alternative<std::vector<int32_t>>(v))
        m = std::get<std::vector<int32_t>>(v);
    // At least one element is allocated, so val is non-null even when len is 0.
    out.val = static_cast<MetricT *>(std::calloc(m.size() ? m.size() : 1, sizeof(MetricT)));
    out.len = UIntT(m.size());
    for (size_t i = 0; i < m.size(); ++i)
        out.val[i] = m[i];
    return out;
}

void F_ApiSetMetrics(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_MetricsT *value)
{
    FMSIM_COUNT_CALL();
    std::vector<int32_t> m;
    if (value && value->val)
        m.assign(value->val, value->val + value->len);
    setValue(docId, objId, propNum, PType::Metrics, m);
}

UIntT F_ApiGetObjectType(F_ObjHandleT docId, F_ObjHandleT objId)
{
    FMSIM_COUNT_CALL();
    Object *obj = propertyTarget(docId, objId);
    // Returns 0 when no object is found for the handles.
    return obj ? UIntT(objectTypeOf(obj->kind())) : 0;
}

} // extern "C"
