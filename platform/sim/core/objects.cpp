// objects.cpp -- object store, handles and the property schema.
#include "platform/sim/core/objects.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace fmsim {

// Maps a property type to the lower-case word for it; a value outside the enum's eight members
// gives "?".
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

// A function-local static is built on its first call, so declarations run from other files' static
// initializers (FMSIM_DECLARE_PROPS) find it constructed, whatever order those files initialise
// in.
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
    // An initial value left empty becomes the empty value of the variant alternative the type uses
    // (0, empty string or empty list), so a declared property never reads back as monostate.
    if (std::holds_alternative<std::monostate>(initial)) {
        switch (type) {
        case PType::Int: case PType::Metric: case PType::Id: initial = int64_t{0}; break;
        case PType::String: initial = std::string(); break;
        case PType::Strings: initial = std::vector<std::string>(); break;
        case PType::Ints: case PType::Metrics: case PType::Points: initial = std::vector<int32_t>(); break;
        }
    }
    spec.initial = std::move(initial);
    // The key puts the kind above bit 16 and the low 16 bits of num below it; kind 4 with num 7
    // gives 0x40007. Declaring the same kind and number again replaces the earlier spec.
    specs_[(uint32_t(kind) << 16) | uint32_t(num & 0xffff)] = std::move(spec);
}

const PropSpec *Schema::find(Kind kind, int num) const
{
    // Only 0 to 0xffff fit in the key's low 16 bits, so other numbers are refused before the
    // look-up.
    if (num < 0 || num > 0xffff)
        return nullptr;
    auto it = specs_.find((uint32_t(kind) << 16) | uint32_t(num));
    return it == specs_.end() ? nullptr : &it->second;
}

std::vector<const PropSpec *> Schema::declaredFor(Kind kind) const
{
    std::vector<const PropSpec *> out;
    // The map is unordered, so every declared property of every kind is visited and kept when its
    // key's high bits equal the kind.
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

// The schema is checked first (undeclared gives BadProp, another type gives BadType); then out
// gets a copy of the object's own value, else of the declared initial one.
Status Object::get(int num, PType want, Value &out) const
{
    const PropSpec *spec = Schema::instance().find(kind_, num);
    if (!spec)
        return Status::BadProp;
    if (!sameSlot(spec->type, want))
        return Status::BadType;
    auto own = values_.find(num);
    out = own != values_.end() ? own->second : spec->initial;
    return Status::Ok;
}

// Same checks as get, plus ReadOnly; on success the value is stored as the object's own, replacing
// any earlier one.
Status Object::set(int num, PType given, const Value &in)
{
    const PropSpec *spec = Schema::instance().find(kind_, num);
    if (!spec)
        return Status::BadProp;
    if (!sameSlot(spec->type, given))
        return Status::BadType;
    if (spec->readOnly)
        return Status::ReadOnly;
    values_[num] = in;
    return Status::Ok;
}

// Runs set's three checks in the same order without storing anything.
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

// Returns the object's own value, else the schema's initial one, else null for an undeclared
// number; the pointer refers into the value map or the schema.
const Value *Object::stored(int num) const
{
    if (auto it = values_.find(num); it != values_.end())
        return &it->second;
    const PropSpec *spec = Schema::instance().find(kind_, num);
    return spec ? &spec->initial : nullptr;
}

// Falls back to dflt when nothing is found or the value is not in the integer slot, e.g. for a
// String property.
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

// A run made later shadows an earlier one that a jump back made it
// overlap, so the newest run is asked first.
const std::unique_ptr<Object> *ObjectStore::slot(Handle h) const
{
    const KindRuns &k = kinds_[h >> 24];
    uint32_t serial = h & kLastSerial;
    // The `i-- > 0` test visits the indexes size-1 down to 0 and stops without wrapping below
    // zero.
    for (size_t i = k.runs.size(); i-- > 0;) {
        const Run &r = k.runs[i];
        // The serial >= first test comes first so the subtraction cannot wrap; a run with first 10
        // and 3 slots covers serials 10 to 12, and serial 12 maps to index 2.
        if (serial >= r.first && serial - r.first < r.slots.size())
            return &r.slots[serial - r.first];
    }
    return nullptr;
}

std::unique_ptr<Object> *ObjectStore::slot(Handle h)
{
    // Reuses the const look-up; casting the const away is allowed here because this store is
    // itself non-const.
    return const_cast<std::unique_ptr<Object> *>(std::as_const(*this).slot(h));
}

Object *ObjectStore::find(Handle h) const
{
    const std::unique_ptr<Object> *s = slot(h);
    return s ? s->get() : nullptr;
}

static size_t liveIn(const std::vector<std::unique_ptr<Object>> &slots)
{
    size_t n = 0;
    for (const auto &o : slots)
        n += o != nullptr;
    return n;
}

void ObjectStore::newSlot(Handle h)
{
    std::vector<Run> &runs = kinds_[h >> 24].runs;
    uint32_t serial = h & kLastSerial;
    // The slot joins the last run only when its serial follows that run exactly: a run with first
    // 5 and 2 slots ends at 6, so serial 7 is appended there while serial 100 opens a new run.
    if (runs.empty() || runs.back().first + runs.back().slots.size() != serial) {
        // A jump of the serials (setNextSerial): a new run. The one left
        // behind is kept only while it has live objects.
        if (!runs.empty() && liveIn(runs.back().slots) == 0)
            runs.pop_back();
        runs.push_back(Run{serial, {}});
    }
    // The slot starts null; make fills it once the object is constructed.
    runs.back().slots.emplace_back();
}

// The object leaves its slot before it is destroyed, so that what its
// destructor does no longer finds it.
void ObjectStore::destroy(Handle h)
{
    if (std::unique_ptr<Object> *s = slot(h)) {
        // Moving the pointer out nulls the slot before the object is destroyed.
        std::unique_ptr<Object> gone = std::move(*s);
        gone.reset();
    }
}

size_t ObjectStore::count(Kind kind) const
{
    size_t n = 0;
    for (const Run &r : kinds_[kind].runs)
        n += liveIn(r.slots);
    return n;
}

Handle ObjectStore::nextHandle(Kind kind)
{
    uint32_t &last = kinds_[kind].last;
    // The check comes before the increment. Since last starts at 0, the first serial is 1 and the
    // last one handed out is 0xffffff; after that each call throws.
    if (last >= kLastSerial)
        throw OutOfHandles(kind);
    // Kind 4's first handle is 0x04000001.
    return (Handle(kind) << 24) | ++last;
}

} // namespace fmsim
