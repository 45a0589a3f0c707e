// c_records.h -- conversions between the model's C++ values and the C records
// the API hands out. Everything returned here is on the C heap, owned by
// the caller and released with the F_ApiDeallocate... calls.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/fapi_types.h"

// Set when the build runs under AddressSanitizer: the heap and the object
// store then leave every block to the C heap, where it can check them.
#if defined(__SANITIZE_ADDRESS__)
#define FMSIM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FMSIM_UNDER_ASAN 1
#endif
#endif

namespace fmsim {

// The platform heap: everything the API hands out and everything the
// plug-in asks of F_Alloc lives here, and goes back through heapFree.
// Small blocks come from free lists of their size (the API hands out a
// handful of them per element read, and real FrameMaker keeps a heap of
// its own too); larger ones from the C heap. Under AddressSanitizer every
// block is a C heap block of its own, so that leaks, double releases and
// uses after release are caught. heapAlloc never gives 0 bytes; null
// means memory ran out.
void *heapAlloc(size_t n);
void *heapRealloc(void *p, size_t n);
void heapFree(void *p);

// count blocks of size bytes, zeroed (a 0 counts as 1); null
// when memory ran out or the size overflows. Used wherever the API hands
// out a list in place of calloc: glibc's calloc bypasses the per-thread
// cache of freed blocks, so the small lists a walk asks for and releases
// element by element would take the allocator's slow path both ways.
void *heapZeroed(size_t count, size_t size);

StringT heapString(const std::string &s);
StringT heapBytes(const char *bytes, size_t n);   // n bytes and a terminator
F_StringsT heapStrings(const std::vector<std::string> &v);
F_IntsT heapInts(const std::vector<int32_t> &v);
std::vector<std::string> fromStrings(const F_StringsT *list);
inline std::string str(ConStringT s) { return s ? std::string(s) : std::string(); }

} // namespace fmsim
