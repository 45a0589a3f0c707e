// memory.cpp -- F_Alloc and its kin over the C heap, and the deallocators
// of everything the API hands out.
#include <cstdlib>

#include "platform/fapi_core.h"
#include "platform/fapi_strings.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"

namespace {

// The lists of numbers are one block each.
template <class List>
void releaseNumbers(List *list)
{
    if (!list)
        return;
    std::free(list->val);
    list->val = nullptr;
    list->len = 0;
}

} // namespace

extern "C" {

// A size of 0 counts as 1: the caller gets a block of its own, never a
// null that would read as memory run out (nor a realloc that frees).
PtrT F_Alloc(UIntT size, IntT)
{
    FMSIM_COUNT_CALL();
    return std::malloc(size ? size : 1);
}

PtrT F_Calloc(UIntT count, UIntT size, IntT)
{
    FMSIM_COUNT_CALL();
    return std::calloc(count ? count : 1, size ? size : 1);
}

PtrT F_Realloc(PtrT p, UIntT size, IntT)
{
    FMSIM_COUNT_CALL();
    return std::realloc(p, size ? size : 1);
}

void F_Free(PtrT p)
{
    FMSIM_COUNT_CALL();
    std::free(p);
}

void F_ApiDeallocateString(StringT *s)
{
    FMSIM_COUNT_CALL();
    if (!s)
        return;
    std::free(*s);
    *s = nullptr;
}

void F_ApiDeallocateStrings(F_StringsT *list)
{
    FMSIM_COUNT_CALL();
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i)
            std::free(list->val[i]);
        std::free(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateInts(F_IntsT *list)
{
    FMSIM_COUNT_CALL();
    releaseNumbers(list);
}

void F_ApiDeallocateUInts(F_UIntsT *list)
{
    FMSIM_COUNT_CALL();
    releaseNumbers(list);
}

void F_ApiDeallocateMetrics(F_MetricsT *list)
{
    FMSIM_COUNT_CALL();
    releaseNumbers(list);
}

void F_ApiDeallocatePoints(F_PointsT *list)
{
    FMSIM_COUNT_CALL();
    releaseNumbers(list);
}

void F_ApiDeallocateAttributes(F_AttributesT *list)
{
    FMSIM_COUNT_CALL();
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i) {
            std::free(list->val[i].name);
            F_ApiDeallocateStrings(&list->val[i].values);
        }
        std::free(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateAttributeDefs(F_AttributeDefsT *list)
{
    FMSIM_COUNT_CALL();
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i) {
            F_AttributeDefT &d = list->val[i];
            std::free(d.name);
            F_ApiDeallocateStrings(&d.choices);
            F_ApiDeallocateStrings(&d.defValues);
            std::free(d.rangeMin);
            std::free(d.rangeMax);
        }
        std::free(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateTextItems(F_TextItemsT *list)
{
    FMSIM_COUNT_CALL();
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

void F_ApiDeallocateTypedVal(F_TypedValT *v)
{
    FMSIM_COUNT_CALL();
    if (!v)
        return;
    switch (v->valType) {
    case FT_String: std::free(v->u.sval); v->u.sval = nullptr; break;
    case FT_Strings: F_ApiDeallocateStrings(&v->u.ssval); break;
    case FT_Ints: F_ApiDeallocateInts(&v->u.isval); break;
    case FT_UInts: F_ApiDeallocateUInts(&v->u.uisval); break;
    case FT_Metrics: F_ApiDeallocateMetrics(&v->u.msval); break;
    case FT_Points: F_ApiDeallocatePoints(&v->u.psval); break;
    case FT_AttributeDefs: F_ApiDeallocateAttributeDefs(&v->u.adsval); break;
    case FT_Attributes: F_ApiDeallocateAttributes(&v->u.asval); break;
    default: break;
    }
}

void F_ApiDeallocatePropVals(F_PropValsT *list)
{
    FMSIM_COUNT_CALL();
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i) {
            std::free(list->val[i].propIdent.name);
            F_ApiDeallocateTypedVal(&list->val[i].propVal);
        }
        std::free(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

F_StringsT F_ApiCopyStrings(F_StringsT *list)
{
    FMSIM_COUNT_CALL();
    return fmsim::heapStrings(fmsim::fromStrings(list));
}

} // extern "C"
