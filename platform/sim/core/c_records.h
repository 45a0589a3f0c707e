// c_records.h -- conversions between the model's C++ values and the C records
// the API hands out. Everything returned here is on the C heap (malloc and
// calloc), as is everything F_Alloc gives: owned by the caller and released
// with F_Free or the F_ApiDeallocate... calls.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/fapi_types.h"

namespace fmsim {

// Null when memory ran out.
StringT heapString(const std::string &s);
StringT heapBytes(const char *bytes, size_t n);   // n bytes and a terminator
// A list of none still has a block of its own, as every list handed out does.
F_StringsT heapStrings(const std::vector<std::string> &v);
F_IntsT heapInts(const std::vector<int32_t> &v);
std::vector<std::string> fromStrings(const F_StringsT *list);
inline std::string str(ConStringT s) { return s ? std::string(s) : std::string(); }

// Releases what a record holds and leaves it empty (a null list of none):
// the work of the F_ApiDeallocate... calls, which the simulation's own
// records use too. A null record is left alone.
void releaseString(StringT *s);
void releaseStrings(F_StringsT *list);
void releaseInts(F_IntsT *list);
void releaseUInts(F_UIntsT *list);
void releaseMetrics(F_MetricsT *list);
void releasePoints(F_PointsT *list);
void releaseAttributes(F_AttributesT *list);
void releaseAttributeDefs(F_AttributeDefsT *list);
void releaseTextItems(F_TextItemsT *list);
void releaseTypedVal(F_TypedValT *v);
void releasePropVals(F_PropValsT *list);

} // namespace fmsim
