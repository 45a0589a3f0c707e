// objects.cpp -- object store, handles and the property schema.
#include "platform/sim/objects.h"

#include <algorithm>

namespace fmsim {

// Names a property type for messages; a value outside the listed types falls through to "?".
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

// One schema serves the whole process, built on first use as a function-local static.
Schema &Schema::instance()
{
    static Schema schema;
    return schema;
}

// Records one property's spec; declaring the same kind and number again replaces the earlier spec.
void Schema::declare(Kind kind, int num, PType type, bool readOnly, Value initial)
{
    PropSpec spec;
    spec.num = num;
    spec.type = type;
    spec.readOnly = readOnly;
    // With no initial value given, the initial is the empty value of the type: 0 for Int, Metric
    // and Id, else an empty string or list.
    if (std::holds_alternative<std::monostate>(initial)) {
        switch (type) {
        case PType::Int: case PType::Metric: case PType::Id: initial = int64_t{0}; break;
        case PType::String: initial = std::string(); break;
        case PType::Strings: initial = std::vector<std::string>(); break;
        case PType::Ints: case PType::Metrics: case PType::Points: initial = std::vector<int32_t>(); break;
        }
    }
    spec.initial = std::move(initial);
    // Key: the kind above bit 16, the number's low 16 bits below it.
    specs_[(uint32_t(kind) << 16) | uint32_t(num & 0xffff)] = std::move(spec);
}

const PropSpec *Schema::find(Kind kind, int num) const
{
    // A number outside 16 bits would spill into the kind bits of the key and could match another
    // kind's property, so it is refused here.
    if (num < 0 || num > 0xffff)
        return nullptr;
    auto it = specs_.find((uint32_t(kind) << 16) | uint32_t(num));
    return it == specs_.end() ? nullptr : &it->second;
}

// Scans every entry, keeps those whose upper bits equal the kind and sorts by number: properties
// declared as 30, 5, 12 come out as 5, 12, 30.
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

// An unknown number gives BadProp before any type check; a property never written reads its schema
// initial.
Status Object::get(int num, PType want, Value &out) const
{
    const PropSpec *spec = Schema::instance().find(kind_, num);
    if (!spec)
        return Status::BadProp;
    if (!sameSlot(spec->type, want))
        return Status::BadType;
    const Value *own = nullptr;
    // props_ is made only by values(), so until the first write every property reads its initial.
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
    // The first successful write creates the object's map through values().
    values()[num] = in;
    return Status::Ok;
}

// Runs set's checks without storing anything, so a writer such as writeActive can validate the
// write before it acts.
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

// A shared empty map stands in for an object with nothing stored, so callers always get a
// reference.
const std::map<int, Value> &Object::storedValues() const
{
    static const Values none;
    return props_ ? *props_ : none;
}

// The stored value first, then the schema's initial; null only for a number not declared for the
// kind.
const Value *Object::stored(int num) const
{
    if (props_)
        if (auto it = props_->find(num); it != props_->end())
            return &it->second;
    const PropSpec *spec = Schema::instance().find(kind_, num);
    return spec ? &spec->initial : nullptr;
}

// dflt comes back for an undeclared number or a value that is not an integer, such as a string
// property.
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

// Counts non-null slots: destroy leaves a null slot behind, so a run's size can exceed its live
// objects.
size_t ObjectStore::liveIn(const Run &r)
{
    size_t n = 0;
    for (const auto &o : r.slots)
        n += o != nullptr;
    return n;
}

// The newest run first, then the older ones from the newest back: a run
// made later shadows an earlier one that a jump back made it overlap.
template <class K>
auto ObjectStore::slotIn(K &k, uint32_t serial) -> decltype(&k.current.slots[0])
{
    // Unsigned subtraction: with first 100 and 3 slots, serial 102 gives index 2, while serial 50
    // wraps to a huge value and falls through to the older runs.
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
    // The top 8 bits of a handle pick the kind, the rest the serial.
    const std::unique_ptr<Object> *s = slotIn(kinds_[h >> 24], h & kLastSerial);
    return s ? s->get() : nullptr;
}

void ObjectStore::place(Handle h, std::unique_ptr<Object> obj)
{
    KindSlots &k = kinds_[h >> 24];
    uint32_t serial = h & kLastSerial;
    // With a current run starting at 1 with 4 slots, serial 5 is appended, while serial 40 starts
    // a new run at 40.
    if (k.current.first + k.current.slots.size() != serial) {
        // A jump of the serials (setNextSerial): a new run. The one left
        // behind is kept only while it has live objects.
        if (liveIn(k.current) != 0)
            k.older.push_back(std::move(k.current));
        // A run with no live objects is overwritten here and dropped.
        k.current = Run{serial, {}};
    }
    k.current.slots.push_back(std::move(obj));
}

void ObjectStore::destroy(Handle h)
{
    // The slot is emptied but kept, so later serials keep their indexes; an unknown handle changes
    // nothing.
    if (std::unique_ptr<Object> *s = slotIn(kinds_[h >> 24], h & kLastSerial))
        s->reset();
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
    // Throws rather than let the serial grow into the kind bits.
    if (last >= kLastSerial)
        throw OutOfHandles(kind);
    return (Handle(kind) << 24) | ++last;
}

} // namespace fmsim
