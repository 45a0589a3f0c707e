// c_records.cpp -- the model's values as C records on the C heap, and the
// release of those records.
#include "platform/sim/core/c_records.h"

#include <cstdlib>
#include <cstring>

namespace fmsim {

// Allocates n+1 bytes; the bytes, including any zero bytes, are copied unchanged and then
// terminated.
StringT heapBytes(const char *bytes, size_t n)
{
    StringT out = static_cast<StringT>(std::malloc(n + 1));
    if (!out)
        return nullptr;
    std::memcpy(out, bytes, n);
    out[n] = '\0';
    return out;
}

StringT heapString(const std::string &s)
{
    return heapBytes(s.data(), s.size());
}

F_StringsT heapStrings(const std::vector<std::string> &v)
{
    F_StringsT out{0, nullptr};
    // calloc of at least one entry gives an empty list its own block and zeroes every entry. If
    // the block itself fails, the list stays {0, null}.
    out.val = static_cast<StringT *>(std::calloc(v.empty() ? 1 : v.size(), sizeof(StringT)));
    if (!out.val)
        return out;
    out.len = UIntT(v.size());
    // A string that fails to allocate leaves a null entry, which len still counts.
    for (size_t i = 0; i < v.size(); ++i)
        out.val[i] = heapString(v[i]);
    return out;
}

F_IntsT heapInts(const std::vector<int32_t> &v)
{
    F_IntsT out{0, nullptr};
    out.val = static_cast<IntT *>(std::calloc(v.empty() ? 1 : v.size(), sizeof(IntT)));
    if (!out.val)
        return out;
    out.len = UIntT(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.val[i] = v[i];
    return out;
}

// A null list or block gives an empty vector; a null entry becomes an empty string through str.
std::vector<std::string> fromStrings(const F_StringsT *list)
{
    std::vector<std::string> out;
    if (list && list->val)
        for (UIntT i = 0; i < list->len; ++i)
            out.push_back(str(list->val[i]));
    return out;
}

namespace {

// The lists of numbers are one block each.
template <class List>
void releaseNumbers(List *list)
{
    // Number lists hold no pointers, so one free of the block is enough.
    if (!list)
        return;
    std::free(list->val);
    list->val = nullptr;
    list->len = 0;
}

} // namespace

void releaseString(StringT *s)
{
    if (!s)
        return;
    // free of a null pointer does nothing, so an already released string is harmless.
    std::free(*s);
    *s = nullptr;
}

void releaseStrings(F_StringsT *list)
{
    if (!list)
        return;
    // Each string is freed before the block that points to them. A null block is skipped, but len
    // is still reset.
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i)
            std::free(list->val[i]);
        std::free(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void releaseInts(F_IntsT *list) { releaseNumbers(list); }
void releaseUInts(F_UIntsT *list) { releaseNumbers(list); }
void releaseMetrics(F_MetricsT *list) { releaseNumbers(list); }
void releasePoints(F_PointsT *list) { releaseNumbers(list); }

void releaseAttributes(F_AttributesT *list)
{
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i) {
            // Each attribute owns its name and its list of values.
            std::free(list->val[i].name);
            releaseStrings(&list->val[i].values);
        }
        std::free(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void releaseAttributeDefs(F_AttributeDefsT *list)
{
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i) {
            F_AttributeDefT &d = list->val[i];
            // rangeMin and rangeMax are freed as single blocks, next to the two string lists.
            std::free(d.name);
            releaseStrings(&d.choices);
            releaseStrings(&d.defValues);
            std::free(d.rangeMin);
            std::free(d.rangeMax);
        }
        std::free(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void releaseTextItems(F_TextItemsT *list)
{
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i)
            if (list->val[i].dataType == FTI_String)
                std::free(list->val[i].u.sdata);
        std::free(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void releaseTypedVal(F_TypedValT *v)
{
    if (!v)
        return;
    // Only the pointer-bearing types are released; scalar types need nothing.
    switch (v->valType) {
    case FT_String: std::free(v->u.sval); v->u.sval = nullptr; break;
    case FT_Strings: releaseStrings(&v->u.ssval); break;
    case FT_Ints: releaseInts(&v->u.isval); break;
    case FT_UInts: releaseUInts(&v->u.uisval); break;
    case FT_Metrics: releaseMetrics(&v->u.msval); break;
    case FT_Points: releasePoints(&v->u.psval); break;
    case FT_AttributeDefs: releaseAttributeDefs(&v->u.adsval); break;
    case FT_Attributes: releaseAttributes(&v->u.asval); break;
    default: break;
    }
}

void releasePropVals(F_PropValsT *list)
{
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i) {
            // After release the list is {0, null}, so a second release finds no block and does
            // nothing.
            std::free(list->val[i].propIdent.name);
            releaseTypedVal(&list->val[i].propVal);
        }
        std::free(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

} // namespace fmsim
