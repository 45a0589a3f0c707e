// memory.cpp -- F_Alloc and its kin over the C heap, and the deallocators
// of everything the API hands out (core/c_records.h does the releasing).
#include <cstdlib>

#include "platform/fapi_core.h"
#include "platform/fapi_strings.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"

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
    fmsim::releaseString(s);
}

void F_ApiDeallocateStrings(F_StringsT *list)
{
    FMSIM_COUNT_CALL();
    fmsim::releaseStrings(list);
}

void F_ApiDeallocateInts(F_IntsT *list)
{
    FMSIM_COUNT_CALL();
    fmsim::releaseInts(list);
}

void F_ApiDeallocateUInts(F_UIntsT *list)
{
    FMSIM_COUNT_CALL();
    fmsim::releaseUInts(list);
}

void F_ApiDeallocateMetrics(F_MetricsT *list)
{
    FMSIM_COUNT_CALL();
    fmsim::releaseMetrics(list);
}

void F_ApiDeallocatePoints(F_PointsT *list)
{
    FMSIM_COUNT_CALL();
    fmsim::releasePoints(list);
}

void F_ApiDeallocateAttributes(F_AttributesT *list)
{
    FMSIM_COUNT_CALL();
    fmsim::releaseAttributes(list);
}

void F_ApiDeallocateAttributeDefs(F_AttributeDefsT *list)
{
    FMSIM_COUNT_CALL();
    fmsim::releaseAttributeDefs(list);
}

void F_ApiDeallocateTextItems(F_TextItemsT *list)
{
    FMSIM_COUNT_CALL();
    fmsim::releaseTextItems(list);
}

void F_ApiDeallocateTypedVal(F_TypedValT *v)
{
    FMSIM_COUNT_CALL();
    fmsim::releaseTypedVal(v);
}

void F_ApiDeallocatePropVals(F_PropValsT *list)
{
    FMSIM_COUNT_CALL();
    fmsim::releasePropVals(list);
}

F_StringsT F_ApiCopyStrings(F_StringsT *list)
{
    FMSIM_COUNT_CALL();
    return fmsim::heapStrings(fmsim::fromStrings(list));
}

} // extern "C"
