// objects.h -- the simulated FrameMaker's object store: handles, kinds and
// typed properties.
//
// A handle's top byte is its kind; the low 24 bits count up per kind and
// are never reused within a session, so a stale handle can always be told
// from a live one. Properties are declared per kind in a schema (type and
// whether they are read-only); objects store their values, and subclasses
// compute the ones that derive from the model.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/fapi_types.h"

namespace fmsim {

using Handle = F_ObjHandleT;

enum Kind : uint8_t {
    kSession = 0,
    kBook = 2,
    kBookComponent = 3,
    kDoc = 4,
    kBodyPage = 5,
    kMasterPage = 6,
    kRefPage = 7,
    kHiddenPage = 8,
    // Graphic objects are 9 to 21, their object types (platform/fapi_graphics.h).
    kUnanchoredFrame = 9,
    kGroup = 10,
    kArc = 11,
    kRectangle = 12,
    kEllipse = 13,
    kRoundRect = 14,
    kPolyline = 15,
    kPolygon = 16,
    kLine = 17,
    kTextLine = 18,
    kTextFrame = 19,
    kImportedGraphic = 20,
    kMath = 21,
    kAFrame = 23,
    kFootnote = 25,     // climbs to its text object (1000), as a cell does
    kVarFmt = 29,       // named kinds take their object type as kind byte
    kFlow = 30,
    kPgf = 31,
    kPgfFmt = 32,
    kCharFmt = 33,
    kCondFmt = 34,
    kColor = 35,
    kTable = 36,
    kTblFmt = 37,
    kRow = 38,
    kCell = 39,
    kRulingFmt = 40,
    kElementDef = 41,
    kElement = 42,
    kDialog = 43,
    kDlgFrame = 44,     // dialog items are 44 to 53 by kind (FK_Dlg..., platform/fapi_dialogs.h)
    kMenu = 55,
    kCommand = 56,
    kSeparator = 57,
    kMarker = 60,
    kVariable = 62,
    kXRef = 63,
    kXRefFmt = 64,
    // 65 is left free: code that climbs from an object to its page treats
    // kind 65 apart, and nothing of the simulation may fall into that.
    kMarkerType = 66,
    kFmtChangeList = 67,
};

inline Kind kindOf(Handle h) { return static_cast<Kind>(h >> 24); }

enum class PType { Int, Metric, String, Id, Strings, Ints, Metrics, Points };

const char *ptypeName(PType t);

// A property value. Int, Metric and Id share the integer slot; Ints,
// Metrics and Points (x, y, x, y ...) the list of integers; the schema
// says which one a property is.
using Value = std::variant<std::monostate, int64_t, std::string,
                           std::vector<std::string>, std::vector<int32_t>>;

struct PropSpec {
    int num = 0;
    PType type = PType::Int;
    bool readOnly = false;
    Value initial;          // the value of an object that never set it
};

// Per-kind property declarations. Areas of the model declare theirs from
// their own files (see FMSIM_DECLARE_PROPS).
class Schema {
public:
    static Schema &instance();
    void declare(Kind kind, int num, PType type, bool readOnly, Value initial = {});
    const PropSpec *find(Kind kind, int num) const;
    // Every property declared for a kind, in property-number order.
    std::vector<const PropSpec *> declaredFor(Kind kind) const;

private:
    std::unordered_map<uint32_t, PropSpec> specs_;   // key: kind << 16 | num
};

// Result of a property access; the API layer turns a failure into FA_errno.
// Stale: the object went while the call looked at it (a paragraph that
// the edits before the call did away with).
enum class Status { Ok, BadProp, BadType, ReadOnly, BadValue, Stale };

// Thrown when a kind has used all its serials: handles are never reused,
// so no object of that kind can be made in this session any more. The
// API entry points that make objects catch it and fail with FA_errno.
struct OutOfHandles : std::runtime_error {
    explicit OutOfHandles(Kind k) : std::runtime_error("no handles left"), kind(k) {}
    Kind kind;
};

// The base of every object: its handle and kind, the document it belongs
// to, and the values stored for it by property number. A subclass holds
// the fields the model works with and answers the properties computed
// from them.
class Object {
public:
    Object(Kind kind, Handle handle) : handle_(handle), kind_(kind) {}
    virtual ~Object() = default;
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    Kind kind() const { return kind_; }
    Handle handle() const { return handle_; }

    // The document or book the object lives in (0 for session-level ones).
    Handle owner = 0;

    // Reads or writes a property. The defaults look in the schema and the
    // stored values; subclasses intercept computed properties first.
    virtual Status get(int num, PType want, Value &out) const;
    virtual Status set(int num, PType given, const Value &in);
    // For an override of set: whether the schema lets a value of exactly
    // this type be written to the property (Ok), or why not.
    Status writable(int num, PType given) const;

    // Direct access to stored values, for the model's own code.
    void store(int num, Value v) { values_[num] = std::move(v); }
    const Value *stored(int num) const;
    // Whether the object holds a value of its own (not the initial one).
    bool holds(int num) const { return values_.count(num) != 0; }
    void forget(int num) { values_.erase(num); }
    int64_t storedInt(int num, int64_t dflt = 0) const;
    std::string storedString(int num) const;
    // Every value the object holds of its own, by property number.
    const std::map<int, Value> &storedValues() const { return values_; }

private:
    Handle handle_;
    Kind kind_;
    std::map<int, Value> values_;
};

// The store owns every object of the session, kept by kind and found by
// serial: each kind's objects sit in runs of consecutive serials, a slot
// per serial, emptied when its object is destroyed so that its handle
// finds nothing from then on. A kind's serials run on without gaps except
// where setNextSerial jumps; each jump starts a new run, so the serials
// skipped cost no memory.
class ObjectStore {
public:
    ObjectStore() = default;
    ObjectStore(const ObjectStore &) = delete;
    ObjectStore &operator=(const ObjectStore &) = delete;

    // Makes a new object of type T (constructed with kind and handle and
    // any further arguments) and returns it; the store owns it. The slot
    // is taken before the object is made, since making it may make others
    // of its kind; when the constructor throws, its handle stays dead.
    template <class T, class... Args>
    T &make(Kind kind, Args &&...args)
    {
        Handle h = nextHandle(kind);
        newSlot(h);
        auto obj = std::make_unique<T>(kind, h, std::forward<Args>(args)...);
        T &made = *obj;
        *slot(h) = std::move(obj);
        return made;
    }

    // The live object of a handle, else null.
    Object *find(Handle h) const;
    template <class T>
    T *findAs(Handle h, Kind kind) const
    {
        if (kindOf(h) != kind)
            return nullptr;
        return dynamic_cast<T *>(find(h));
    }
    // Destroys the object; its handle stays dead for the session.
    void destroy(Handle h);
    size_t count(Kind kind) const;
    // For tests: the next object of `kind` gets this serial (counting on
    // from there), to reach the end of a kind's serials quickly.
    void setNextSerial(Kind kind, uint32_t serial) { kinds_[kind].last = serial - 1; }
    static constexpr uint32_t kLastSerial = 0xffffff;
    // How many more objects of `kind` can be made in this session.
    uint32_t room(Kind kind) const { return kLastSerial - kinds_[kind].last; }

private:
    // The objects of the serials first, first + 1, ...; null for a
    // destroyed one (or one whose constructor threw).
    struct Run {
        uint32_t first = 0;
        std::vector<std::unique_ptr<Object>> slots;
    };
    struct KindRuns {
        std::vector<Run> runs;      // oldest first; new objects go into the last
        uint32_t last = 0;          // the last serial handed out
    };
    Handle nextHandle(Kind kind);
    // An empty slot for a new handle, in a run of its own when serials jumped.
    void newSlot(Handle h);
    // The slot of a handle, else null.
    std::unique_ptr<Object> *slot(Handle h);
    const std::unique_ptr<Object> *slot(Handle h) const;
    std::array<KindRuns, 256> kinds_;
};

} // namespace fmsim

// Declares properties from a model area's file at load time:
//   FMSIM_DECLARE_PROPS(session) { s.declare(kSession, 43, PType::Int, true); }
#define FMSIM_DECLARE_PROPS(tag)                                               \
    static void fmsim_declare_##tag(::fmsim::Schema &s);                       \
    namespace {                                                                \
    struct FmsimDeclare_##tag {                                                \
        FmsimDeclare_##tag() { fmsim_declare_##tag(::fmsim::Schema::instance()); } \
    } fmsim_declare_instance_##tag;                                            \
    }                                                                          \
    static void fmsim_declare_##tag(::fmsim::Schema &s)
