// heap.h -- conversions between the model's C++ values and the C records
// the API hands out. Everything returned here is on the C heap, owned by
// the caller and released with the F_ApiDeallocate... calls.
#pragma once

#include <string>
#include <vector>

#include "platform/fapi_types.h"

namespace fmsim {

StringT heapString(const std::string &s);
StringT heapBytes(const char *bytes, size_t n);   // n bytes and a terminator
F_StringsT heapStrings(const std::vector<std::string> &v);
F_IntsT heapInts(const std::vector<int32_t> &v);
std::vector<std::string> fromStrings(const F_StringsT *list);
inline std::string str(ConStringT s) { return s ? std::string(s) : std::string(); }

} // namespace fmsim
