// memory.cpp -- the platform heap and the deallocators of everything
// the API hands out.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/fapi_core.h"
#include "platform/fapi_strings.h"
#include "platform/sim/core/c_records.h"

namespace fmsim {

#ifdef FMSIM_UNDER_ASAN
void *heapAlloc(size_t n)
{
    return std::malloc(n ? n : 1);
}

void *heapRealloc(void *p, size_t n)
{
    return std::realloc(p, n ? n : 1);
}

void heapFree(void *p)
{
    std::free(p);
}
#else
namespace {

// Every block has a header in front: its class (1 to kClasses, a block
// of class * 16 bytes from the free lists; 0 for a C heap block) and its
// size as asked. The header keeps the block aligned as malloc's are.
struct Header {
    uint64_t cls;
    uint64_t size;
};
static_assert(sizeof(Header) == 16);

constexpr size_t kClasses = 16;              // up to 256 bytes
constexpr size_t kChunkBytes = 64 * 1024;    // where small blocks are cut from

struct FreeBlock {
    FreeBlock *next;
};

// Per thread, so that no call takes a lock. A block released on another
// thread than it was made on joins that thread's list, which is as good.
// Chunks are never given back: the lists hold the most ever live at once.
struct SmallHeap {
    FreeBlock *free[kClasses + 1] = {};
    char *chunk = nullptr;
    size_t left = 0;
};
thread_local SmallHeap tHeap;

void *carve(SmallHeap &h, size_t bytes)
{
    if (h.left < bytes) {
        h.chunk = static_cast<char *>(std::malloc(kChunkBytes));
        if (!h.chunk) {
            h.left = 0;
            return nullptr;
        }
        h.left = kChunkBytes;
    }
    void *p = h.chunk;
    h.chunk += bytes;
    h.left -= bytes;
    return p;
}

Header *headerOf(void *p)
{
    return static_cast<Header *>(p) - 1;
}

} // namespace

// What heapAlloc does not take from a free list: a new block cut from the
// chunk, or a large one from the C heap. Apart, so that a block taken
// from a list costs no stack frame.
static __attribute__((noinline)) void *heapAllocFresh(size_t n)
{
    if (n == 0)
        return heapAlloc(1);   // a block of its own all the same
    Header *hd;
    if (n <= kClasses * 16) {
        size_t cls = (n + 15) / 16;
        hd = static_cast<Header *>(carve(tHeap, sizeof(Header) + cls * 16));
        if (!hd)
            return nullptr;
        hd->cls = cls;
    } else {
        if (n > SIZE_MAX - sizeof(Header))
            return nullptr;
        hd = static_cast<Header *>(std::malloc(sizeof(Header) + n));
        if (!hd)
            return nullptr;
        hd->cls = 0;
    }
    hd->size = n;
    return hd + 1;
}

void *heapAlloc(size_t n)
{
    if (n - 1 < kClasses * 16) {   // 1 to 256 bytes: unsigned, so 0 is not
        size_t cls = (n + 15) / 16;
        SmallHeap &h = tHeap;
        if (FreeBlock *b = h.free[cls]) {
            h.free[cls] = b->next;
            Header *hd = reinterpret_cast<Header *>(b);
            hd->cls = cls;
            hd->size = n;
            return hd + 1;
        }
    }
    return heapAllocFresh(n);
}

void heapFree(void *p)
{
    if (!p)
        return;
    Header *hd = headerOf(p);
    if (hd->cls == 0) {
        std::free(hd);
        return;
    }
    // The link takes the header's place, so the class is read first.
    size_t cls = hd->cls;
    SmallHeap &h = tHeap;
    FreeBlock *b = reinterpret_cast<FreeBlock *>(hd);
    b->next = h.free[cls];
    h.free[cls] = b;
}

void *heapRealloc(void *p, size_t n)
{
    if (!p)
        return heapAlloc(n);
    n = n ? n : 1;
    Header *hd = headerOf(p);
    if (hd->cls != 0 && n <= hd->cls * 16) {
        hd->size = n;
        return p;
    }
    if (hd->cls == 0 && n > kClasses * 16) {
        // Large stays large: the C heap may grow it where it lies.
        if (n > SIZE_MAX - sizeof(Header))
            return nullptr;
        Header *grown = static_cast<Header *>(std::realloc(hd, sizeof(Header) + n));
        if (!grown)
            return nullptr;
        grown->size = n;
        return grown + 1;
    }
    void *moved = heapAlloc(n);
    if (!moved)
        return nullptr;
    std::memcpy(moved, p, hd->size < n ? hd->size : n);
    heapFree(p);
    return moved;
}
#endif

void *heapZeroed(size_t count, size_t size)
{
    count = count ? count : 1;
    size = size ? size : 1;
    if (count > SIZE_MAX / size)
        return nullptr;
    void *p = heapAlloc(count * size);
    if (!p)
        return nullptr;
    std::memset(p, 0, count * size);
    return p;
}

StringT heapBytes(const char *bytes, size_t n)
{
    StringT out = static_cast<StringT>(heapAlloc(n + 1));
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
    out.val = static_cast<StringT *>(heapZeroed(v.empty() ? 1 : v.size(), sizeof(StringT)));
    if (!out.val)
        return out;
    out.len = UIntT(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.val[i] = heapString(v[i]);
    return out;
}

F_IntsT heapInts(const std::vector<int32_t> &v)
{
    F_IntsT out{0, nullptr};
    out.val = static_cast<IntT *>(heapZeroed(v.empty() ? 1 : v.size(), sizeof(IntT)));
    if (!out.val)
        return out;
    out.len = UIntT(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.val[i] = v[i];
    return out;
}

std::vector<std::string> fromStrings(const F_StringsT *list)
{
    std::vector<std::string> out;
    if (list && list->val)
        for (UIntT i = 0; i < list->len; ++i)
            out.push_back(str(list->val[i]));
    return out;
}

} // namespace fmsim

extern "C" {

PtrT F_Alloc(UIntT size, IntT)
{
    return fmsim::heapAlloc(size);
}

PtrT F_Calloc(UIntT count, UIntT size, IntT)
{
    return fmsim::heapZeroed(count, size);
}

PtrT F_Realloc(PtrT p, UIntT size, IntT)
{
    return fmsim::heapRealloc(p, size);
}

void F_Free(PtrT p)
{
    fmsim::heapFree(p);
}

void F_ApiDeallocateString(StringT *s)
{
    if (!s)
        return;
    fmsim::heapFree(*s);
    *s = nullptr;
}

void F_ApiDeallocateStrings(F_StringsT *list)
{
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i)
            fmsim::heapFree(list->val[i]);
        fmsim::heapFree(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateInts(F_IntsT *list)
{
    if (!list)
        return;
    fmsim::heapFree(list->val);
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateUInts(F_UIntsT *list)
{
    if (!list)
        return;
    fmsim::heapFree(list->val);
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateMetrics(F_MetricsT *list)
{
    if (!list)
        return;
    fmsim::heapFree(list->val);
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocatePoints(F_PointsT *list)
{
    if (!list)
        return;
    fmsim::heapFree(list->val);
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateAttributes(F_AttributesT *list)
{
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i) {
            fmsim::heapFree(list->val[i].name);
            F_ApiDeallocateStrings(&list->val[i].values);
        }
        fmsim::heapFree(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateAttributeDefs(F_AttributeDefsT *list)
{
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i) {
            F_AttributeDefT &d = list->val[i];
            fmsim::heapFree(d.name);
            F_ApiDeallocateStrings(&d.choices);
            F_ApiDeallocateStrings(&d.defValues);
            fmsim::heapFree(d.rangeMin);
            fmsim::heapFree(d.rangeMax);
        }
        fmsim::heapFree(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateTextItems(F_TextItemsT *list)
{
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i)
            if (list->val[i].dataType == FTI_String)
                fmsim::heapFree(list->val[i].u.sdata);
        fmsim::heapFree(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

void F_ApiDeallocateTypedVal(F_TypedValT *v)
{
    if (!v)
        return;
    switch (v->valType) {
    case FT_String: fmsim::heapFree(v->u.sval); v->u.sval = nullptr; break;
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
    if (!list)
        return;
    if (list->val) {
        for (UIntT i = 0; i < list->len; ++i) {
            fmsim::heapFree(list->val[i].propIdent.name);
            F_ApiDeallocateTypedVal(&list->val[i].propVal);
        }
        fmsim::heapFree(list->val);
    }
    list->val = nullptr;
    list->len = 0;
}

F_StringsT F_ApiCopyStrings(const F_StringsT *list)
{
    return fmsim::heapStrings(fmsim::fromStrings(list));
}

} // extern "C"
