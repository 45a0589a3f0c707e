// typed_values.cpp -- property values to typed values and back.
#include "platform/sim/core/typed_values.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sim/core/c_records.h"

namespace fmsim {

// Builds the API form of a property value for a property of the given type. If the value holds a
// different variant alternative than the type expects, the result is zero or an empty string or
// list rather than a failure.
F_TypedValT typedValue(const Value &v, PType type)
{
    // Zero-initialized, so a type outside the switch returns with every field zero.
    F_TypedValT t{};
    auto asInt = [&]() { return std::holds_alternative<int64_t>(v) ? IntT(std::get<int64_t>(v)) : 0; };
    auto asInts = [&]() {
        return std::holds_alternative<std::vector<int32_t>>(v) ? std::get<std::vector<int32_t>>(v)
                                                               : std::vector<int32_t>();
    };
    switch (type) {
    case PType::Int: t.valType = FT_Integer; t.u.ival = asInt(); break;
    case PType::Metric: t.valType = FT_Metric; t.u.ival = asInt(); break;
    case PType::Id: t.valType = FT_Id; t.u.ival = asInt(); break;
    case PType::String:
        t.valType = FT_String;
        t.u.sval = heapString(std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "");
        break;
    case PType::Strings:
        t.valType = FT_Strings;
        t.u.ssval = heapStrings(std::holds_alternative<std::vector<std::string>>(v)
                                    ? std::get<std::vector<std::string>>(v)
                                    : std::vector<std::string>());
        break;
    case PType::Ints: t.valType = FT_Ints; t.u.isval = heapInts(asInts()); break;
    case PType::Metrics: {
        std::vector<int32_t> m = asInts();
        t.valType = FT_Metrics;
        // At least one element is allocated even for an empty list, so val is never null here,
        // while len still reports the true count, e.g. 0.
        t.u.msval.val = static_cast<MetricT *>(std::calloc(m.empty() ? 1 : m.size(), sizeof(MetricT)));
        t.u.msval.len = UIntT(m.size());
        for (size_t i = 0; i < m.size(); ++i)
            t.u.msval.val[i] = m[i];
        break;
    }
    case PType::Points: {
        std::vector<int32_t> m = asInts();
        // The ints pair up as x,y and an odd trailing value is dropped, so {10,20,30} gives one
        // point (10,20).
        size_t n = m.size() / 2;
        t.valType = FT_Points;
        t.u.psval.val = static_cast<F_PointT *>(std::calloc(n ? n : 1, sizeof(F_PointT)));
        t.u.psval.len = UIntT(n);
        for (size_t i = 0; i < n; ++i)
            t.u.psval.val[i] = F_PointT{m[2 * i], m[2 * i + 1]};
        break;
    }
    }
    return t;
}

// Reverses typedValue. Any of the three numeric value types answers an Int, Metric or Id property,
// so one integer passes between them. Every other type must match exactly, and a null string or
// list pointer reads as empty.
bool valueOfTyped(const F_TypedValT &t, PType type, Value &out)
{
    bool number = t.valType == FT_Integer || t.valType == FT_Metric || t.valType == FT_Id;
    switch (type) {
    case PType::Int: case PType::Metric: case PType::Id:
        if (!number)
            return false;
        out = int64_t{t.u.ival};
        return true;
    case PType::String:
        if (t.valType != FT_String)
            return false;
        out = std::string(t.u.sval ? t.u.sval : "");
        return true;
    case PType::Strings:
        if (t.valType != FT_Strings)
            return false;
        out = fromStrings(&t.u.ssval);
        return true;
    case PType::Ints:
    case PType::Metrics: {
        const bool ints = type == PType::Ints;
        if (t.valType != (ints ? FT_Ints : FT_Metrics))
            return false;
        std::vector<int32_t> v;
        const int32_t *p = ints ? t.u.isval.val : t.u.msval.val;
        UIntT n = ints ? t.u.isval.len : t.u.msval.len;
        if (p)
            v.assign(p, p + n);
        out = v;
        return true;
    }
    case PType::Points: {
        if (t.valType != FT_Points)
            return false;
        std::vector<int32_t> v;
        // Points flatten back into x,y pairs, so (1,2),(3,4) gives {1,2,3,4}.
        for (UIntT i = 0; t.u.psval.val && i < t.u.psval.len; ++i) {
            v.push_back(t.u.psval.val[i].x);
            v.push_back(t.u.psval.val[i].y);
        }
        out = v;
        return true;
    }
    }
    // Reached only for a PType the switch does not name.
    return false;
}

} // namespace fmsim
