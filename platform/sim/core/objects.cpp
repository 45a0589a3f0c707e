// objects.cpp -- object store, handles and the property schema.
#include "platform/sim/core/objects.h"
#include "platform/sim/core/c_records.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace fmsim {

const char *ptypeName(PType t)
{
    switch (t) {
    case PType::Int: return "int";
    case PType::Metric: return "metric";
    case PType::String: return "string";
    case PType::Id: return "id";
    case PType::Strings: return "strings";
    case PType::Ints: return "ints";
    case PType::Metrics: return "metrics";
    case PType::Points: return "points";
    }
    return "?";
}

Schema &Schema::instance()
{
    static Schema schema;
    return schema;
}

void Schema::declare(Kind kind, int num, PType type, bool readOnly, Value initial)
{
    PropSpec spec;
    spec.num = num;
    spec.type = type;
    spec.readOnly = readOnly;
    if (std::holds_alternative<std::monostate>(initial)) {
        switch (type) {
        case PType::Int: case PType::Metric: case PType::Id: initial = int64_t{0}; break;
        case PType::String: initial = std::string(); break;
        case PType::Strings: initial = std::vector<std::string>(); break;
        case PType::Ints: case PType::Metrics: case PType::Points: initial = std::vector<int32_t>(); break;
        }
    }
    spec.initial = std::move(initial);
    specs_[(uint32_t(kind) << 16) | uint32_t(num & 0xffff)] = std::move(spec);
}

const PropSpec *Schema::find(Kind kind, int num) const
{
    if (num < 0 || num > 0xffff)
        return nullptr;
    auto it = specs_.find((uint32_t(kind) << 16) | uint32_t(num));
    return it == specs_.end() ? nullptr : &it->second;
}

std::vector<const PropSpec *> Schema::declaredFor(Kind kind) const
{
    std::vector<const PropSpec *> out;
    for (const auto &entry : specs_)
        if ((entry.first >> 16) == uint32_t(kind))
            out.push_back(&entry.second);
    std::sort(out.begin(), out.end(), [](const PropSpec *a, const PropSpec *b) { return a->num < b->num; });
    return out;
}

static bool sameSlot(PType a, PType b)
{
    return a == b;
}

Status Object::get(int num, PType want, Value &out) const
{
    const PropSpec *spec = Schema::instance().find(kind_, num);
    if (!spec)
        return Status::BadProp;
    if (!sameSlot(spec->type, want))
        return Status::BadType;
    const Value *own = nullptr;
    if (props_)
        if (auto it = props_->find(num); it != props_->end())
            own = &it->second;
    out = own ? *own : spec->initial;
    return Status::Ok;
}

Status Object::set(int num, PType given, const Value &in)
{
    const PropSpec *spec = Schema::instance().find(kind_, num);
    if (!spec)
        return Status::BadProp;
    if (!sameSlot(spec->type, given))
        return Status::BadType;
    if (spec->readOnly)
        return Status::ReadOnly;
    values()[num] = in;
    return Status::Ok;
}

Status Object::writable(int num, PType given) const
{
    const PropSpec *spec = Schema::instance().find(kind_, num);
    if (!spec)
        return Status::BadProp;
    if (spec->type != given)
        return Status::BadType;
    if (spec->readOnly)
        return Status::ReadOnly;
    return Status::Ok;
}

Object::Values &Object::values()
{
    if (!props_)
        props_ = std::make_unique<Values>();
    return *props_;
}

const std::map<int, Value> &Object::storedValues() const
{
    static const Values none;
    return props_ ? *props_ : none;
}

const Value *Object::stored(int num) const
{
    if (props_)
        if (auto it = props_->find(num); it != props_->end())
            return &it->second;
    const PropSpec *spec = Schema::instance().find(kind_, num);
    return spec ? &spec->initial : nullptr;
}

int64_t Object::storedInt(int num, int64_t dflt) const
{
    const Value *v = stored(num);
    if (v && std::holds_alternative<int64_t>(*v))
        return std::get<int64_t>(*v);
    return dflt;
}

std::string Object::storedString(int num) const
{
    const Value *v = stored(num);
    if (v && std::holds_alternative<std::string>(*v))
        return std::get<std::string>(*v);
    return {};
}

// With AddressSanitizer, the room of a destroyed object and the rest of a
// block not yet given out are poisoned, so that a stale pointer into a
// block is caught as a use after free would be.
#ifdef FMSIM_UNDER_ASAN
} // namespace fmsim
#include <sanitizer/asan_interface.h>
namespace fmsim {
static void poison(void *p, size_t n) { ASAN_POISON_MEMORY_REGION(p, n); }
static void unpoison(void *p, size_t n) { ASAN_UNPOISON_MEMORY_REGION(p, n); }
#else
static void poison(void *, size_t) {}
static void unpoison(void *, size_t) {}
#endif

static size_t roundUp(size_t n, size_t align)
{
    return (n + align - 1) / align * align;
}

ObjectStore::~ObjectStore()
{
    for (KindSlots &k : kinds_) {
        for (Object *o : k.current.slots)
            if (o)
                release(o);
        for (Run &r : k.older)
            for (Object *o : r.slots)
                if (o)
                    giveBack(o->kind(), o, 0);
    }
    for (KindSlots &k : kinds_)
        if (k.block)
            freeBlock(k.block);
}

size_t ObjectStore::liveIn(const Run &r)
{
    size_t n = 0;
    for (const Object *o : r.slots)
        n += o != nullptr;
    return n;
}

// The newest run first, then the older ones from the newest back: a run
// made later shadows an earlier one that a jump back made it overlap.
template <class K>
auto ObjectStore::slotIn(K &k, uint32_t serial) -> decltype(&k.current.slots[0])
{
    if (uint32_t i = serial - k.current.first; i < k.current.slots.size())
        return &k.current.slots[i];
    for (size_t i = k.older.size(); i-- > 0;) {
        auto &r = k.older[i];
        if (serial >= r.first && serial - r.first < r.slots.size())
            return &r.slots[serial - r.first];
    }
    return nullptr;
}

Object *ObjectStore::findOlder(Handle h) const
{
    Object *const *s = slotIn(kinds_[h >> 24], h & kLastSerial);
    return s ? *s : nullptr;
}

void ObjectStore::newSlot(Handle h)
{
    KindSlots &k = kinds_[h >> 24];
    uint32_t serial = h & kLastSerial;
    if (k.current.first + k.current.slots.size() != serial) {
        // A jump of the serials (setNextSerial): a new run. The one left
        // behind is kept only while it has live objects.
        if (liveIn(k.current) != 0)
            k.older.push_back(std::move(k.current));
        k.current = Run{serial, {}};
    }
    k.current.slots.push_back(nullptr);
}

// By handle, not by a reference kept from newSlot: making the object may
// have made others of its kind and moved the slots.
void ObjectStore::fill(Handle h, Object *obj)
{
    *slotIn(kinds_[h >> 24], h & kLastSerial) = obj;
}

#ifdef FMSIM_UNDER_ASAN
// Under AddressSanitizer every block is a heap allocation of its own, so
// that a pointer kept into a freed block is caught as a use after free.
static void *takeBlockMemory()
{
    return ::operator new(ObjectStore::kBlockBytes, std::align_val_t(ObjectStore::kBlockBytes));
}

static void returnBlockMemory(void *mem)
{
    ::operator delete(mem, std::align_val_t(ObjectStore::kBlockBytes));
}
#else
// Otherwise blocks are cut from arenas of 2 MB that ask the kernel for
// huge pages: a walk over a tree of a million elements would otherwise
// miss the TLB every sixteen elements, and the search time would grow
// faster than the tree. A freed block waits on a list for the next one
// asked for, so the arenas held are those of the most blocks ever live
// at once; they stay for the process's lifetime.
namespace {

constexpr size_t kArenaBytes = size_t(2) << 20;

struct BlockSource {
    std::mutex lock;
    std::vector<void *> freed;
    char *arena = nullptr;     // the rest of the newest arena
    size_t left = 0;
};

BlockSource &blockSource()
{
    static BlockSource *source = new BlockSource;   // outlives every store
    return *source;
}

// A fresh arena, aligned to its size; null when the kernel has none.
char *newArena()
{
    void *raw = ::mmap(nullptr, 2 * kArenaBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    uintptr_t aligned = (start + kArenaBytes - 1) & ~uintptr_t(kArenaBytes - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    if (uintptr_t end = start + 2 * kArenaBytes; end > aligned + kArenaBytes)
        ::munmap(reinterpret_cast<void *>(aligned + kArenaBytes), end - aligned - kArenaBytes);
    ::madvise(reinterpret_cast<void *>(aligned), kArenaBytes, MADV_HUGEPAGE);   // a hint only
    return reinterpret_cast<char *>(aligned);
}

} // namespace

static void *takeBlockMemory()
{
    BlockSource &src = blockSource();
    std::lock_guard<std::mutex> hold(src.lock);
    if (!src.freed.empty()) {
        void *mem = src.freed.back();
        src.freed.pop_back();
        return mem;
    }
    if (src.left < ObjectStore::kBlockBytes) {
        src.arena = newArena();
        if (!src.arena)
            throw std::bad_alloc();
        src.left = kArenaBytes;
    }
    void *mem = src.arena;
    src.arena += ObjectStore::kBlockBytes;
    src.left -= ObjectStore::kBlockBytes;
    return mem;
}

static void returnBlockMemory(void *mem)
{
    BlockSource &src = blockSource();
    std::lock_guard<std::mutex> hold(src.lock);
    src.freed.push_back(mem);
}
#endif

ObjectStore::Block *ObjectStore::newBlock()
{
    void *mem = takeBlockMemory();
    Block *b = new (mem) Block{roundUp(sizeof(Block), kBlockAlign), 0};
    poison(static_cast<char *>(mem) + sizeof(Block), kBlockBytes - sizeof(Block));
    return b;
}

void ObjectStore::freeBlock(Block *b)
{
    unpoison(b, kBlockBytes);
    returnBlockMemory(b);
}

void *ObjectStore::allocate(Kind kind, size_t bytes, size_t align)
{
    KindSlots &k = kinds_[kind];
    if (!k.block || roundUp(k.block->used, align) + bytes > kBlockBytes) {
        Block *full = k.block;
        k.block = newBlock();
        if (full && full->live == 0)
            freeBlock(full);
    }
    size_t at = roundUp(k.block->used, align);
    k.block->used = at + bytes;
    ++k.block->live;
    char *room = reinterpret_cast<char *>(k.block) + at;
    unpoison(room, bytes);
    return room;
}

void ObjectStore::giveBack(Kind kind, void *room, size_t bytes)
{
    poison(room, bytes);
    auto *b = reinterpret_cast<Block *>(reinterpret_cast<uintptr_t>(room) & ~uintptr_t(kBlockBytes - 1));
    if (--b->live == 0 && b != kinds_[kind].block)
        freeBlock(b);
}

void ObjectStore::destroy(Handle h)
{
    if (Object **s = slotIn(kinds_[h >> 24], h & kLastSerial); s && *s) {
        Object *o = *s;
        *s = nullptr;
        release(o);
    }
}

void ObjectStore::release(Object *o)
{
    Kind kind = o->kind();
    size_t bytes = o->bytes_;
    o->~Object();
    giveBack(kind, o, bytes);
}

size_t ObjectStore::count(Kind kind) const
{
    size_t n = liveIn(kinds_[kind].current);
    for (const Run &r : kinds_[kind].older)
        n += liveIn(r);
    return n;
}

Handle ObjectStore::nextHandle(Kind kind)
{
    uint32_t &last = kinds_[kind].last;
    if (last >= kLastSerial)
        throw OutOfHandles(kind);
    return (Handle(kind) << 24) | ++last;
}

} // namespace fmsim
