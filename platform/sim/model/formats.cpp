// formats.cpp -- formats and colours as objects with properties, the
// character properties of text runs, and the references that text,
// paragraphs, formats and rows make to colours and condition formats.
#include "platform/sim/model/formats.h"

#include <algorithm>

#include "platform/fapi_formats.h"
#include "platform/sim/model/model_props.h"

namespace fmsim {

// ---------------------------------------------------------------------
// Schema

FMSIM_DECLARE_PROPS(formats)
{
    // Metric values carry 16 fraction bits, so 12 points is 12 × 65536 = 786432, the declared
    // initial font size of paragraphs, paragraph formats and character formats.
    const int64_t twelvePoints = int64_t{12} << 16;
    // Declares the five font properties that paragraphs, paragraph formats and character formats
    // share; they are the same numbers that textPropSpecs marks as font, so a run lacking one of
    // them reads its paragraph's stored value.
    auto font = [&](Kind k) {
        s.declare(k, FP_FontSize, PType::Metric, false, twelvePoints);
        s.declare(k, FP_FontWeight, PType::Int, false);
        s.declare(k, FP_FontAngle, PType::Int, false);
        s.declare(k, FP_Underlining, PType::Int, false);
        s.declare(k, FP_Color, PType::Id, false);
    };
    for (Kind k : {kPgf, kPgfFmt}) {
        s.declare(k, FP_Name, PType::String, false);
        font(k);
        s.declare(k, FP_ChangeBar, PType::Int, false);
        s.declare(k, FP_PgfMarkedForNamedDestination, PType::Int, false);
        s.declare(k, FP_PgfAlignment, PType::Int, false);
        s.declare(k, FP_Start, PType::Int, false);
        for (int num : {FP_LeftIndent, FP_FirstIndent, FP_SpaceAbove, FP_SpaceBelow})
            s.declare(k, num, PType::Metric, false);
    }
    s.declare(kPgfFmt, FP_NextPgfFmtInDoc, PType::Id, true);

    s.declare(kCharFmt, FP_Name, PType::String, false);
    s.declare(kCharFmt, FP_CharTag, PType::String, true);
    font(kCharFmt);
    s.declare(kCharFmt, FP_Strikethrough, PType::Int, false);
    s.declare(kCharFmt, FP_NextCharFmtInDoc, PType::Id, true);

    s.declare(kCondFmt, FP_Name, PType::String, false);
    s.declare(kCondFmt, FP_NextCondFmtInDoc, PType::Id, true);
    s.declare(kCondFmt, FP_StyleOverride, PType::Int, false);
    s.declare(kCondFmt, FP_SepOverride, PType::Id, false);

    s.declare(kColor, FP_Name, PType::String, false);
    s.declare(kColor, FP_NextColorInDoc, PType::Id, true);
    for (int num : {FP_Cyan, FP_Magenta, FP_Yellow, FP_Black})
        s.declare(kColor, num, PType::Int, false);

    // A row's condition list is a list of condition-format handles; forgetFormat strips a removed
    // condition format from it.
    s.declare(kRow, FP_InCond, PType::Ints, false);
}

// ---------------------------------------------------------------------
// Formats

bool isFormatType(int objType)
{
    return objType == FO_PgfFmt || objType == FO_CharFmt || objType == FO_CondFmt || objType == FO_Color;
}

namespace {

// Handle 0 passes as "no colour", so a colour reference can be cleared; any other handle must be a
// colour owned by this document, not one from another document.
bool isColourOf(const Document &d, Handle h)
{
    return h == 0 || (kindOf(h) == kColor && d.owned.count(h));
}

// Unlike colours, 0 never passes: each entry of a condition list must be a condition format this
// document owns.
bool isConditionOf(const Document &d, Handle h)
{
    return kindOf(h) == kCondFmt && d.owned.count(h);
}

} // namespace

Status Format::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    // Only paragraph and character formats compute their next catalog entry here, from the
    // document's named list for this type; when the owning document can't be found the answer is
    // 0.
    if ((num == FP_NextPgfFmtInDoc && objType == FO_PgfFmt) || (num == FP_NextCharFmtInDoc && objType == FO_CharFmt))
        return idOut(want, out, d ? afterIn(d->named[objType], handle()) : 0);
    // A character format's tag is its name, so FP_CharTag and FP_Name read the same string.
    if (num == FP_CharTag && objType == FO_CharFmt)
        return strOut(want, out, name);
    return NamedObject::get(num, want, out);
}

Status Format::set(int num, PType given, const Value &in)
{
    Document *d = findDocument(owner);
    // Renaming a format to a name another format of the same type holds gives BadValue; renaming
    // it to its own current name passes because the match is this object.
    if (num == FP_Name && given == PType::String && d) {
        // Two formats of a catalog never share a name.
        NamedObject *other = d->namedByName(objType, std::get<std::string>(in));
        if (other && other != this)
            return Status::BadValue;
    }
    // Colour references are checked before they are stored: FP_Color and FP_SepOverride take 0 or
    // a colour of this document, and anything else is BadValue.
    if ((num == FP_Color || num == FP_SepOverride) && given == PType::Id && d &&
        !isColourOf(*d, Handle(std::get<int64_t>(in))))
        return Status::BadValue;
    return NamedObject::set(num, given, in);
}

// ---------------------------------------------------------------------
// Text properties

const std::vector<TextPropSpec> &textPropSpecs()
{
    // The font flag marks the properties that fall back to the paragraph's stored value; character
    // tag, strikethrough and conditions never fall back.
    static const std::vector<TextPropSpec> specs = {
        {FP_CharTag, PType::String, false}, {FP_Strikethrough, PType::Int, false},
        {FP_Color, PType::Id, true},        {FP_InCond, PType::Ints, false},
        {FP_FontSize, PType::Metric, true},     {FP_FontWeight, PType::Int, true},
        {FP_FontAngle, PType::Int, true},       {FP_Underlining, PType::Int, true},
    };
    return specs;
}

const TextPropSpec *textPropSpec(int num)
{
    // Linear search; a number that is not a text property gives nullptr.
    for (const TextPropSpec &s : textPropSpecs())
        if (s.num == num)
            return &s;
    return nullptr;
}

Value textPropValue(const Element *run, const Pgf *pgf, const TextPropSpec &spec)
{
    // Lookup order is the run's own value, then the paragraph's stored value for font properties
    // only, then the zero of the spec's type. Example: FP_FontSize unset on the run with the
    // paragraph storing 10 points gives 655360; with neither set it gives 0.
    if (run) {
        auto it = run->textProps.find(spec.num);
        if (it != run->textProps.end())
            return it->second;
    }
    if (spec.font && pgf)
        if (const Value *v = pgf->stored(spec.num))
            return *v;
    switch (spec.type) {
    case PType::String: return std::string();
    case PType::Ints: return std::vector<int32_t>();
    default: return int64_t{0};
    }
}

bool textPropAcceptable(const Document &d, int num, const Value &v)
{
    if (num == FP_Color)
        return std::holds_alternative<int64_t>(v) && isColourOf(d, Handle(std::get<int64_t>(v)));
    // Every handle in a condition list must be a condition format of this document, and an empty
    // list passes; property numbers other than colour and conditions are accepted unchecked.
    if (num == FP_InCond) {
        if (!std::holds_alternative<std::vector<int32_t>>(v))
            return false;
        for (int32_t h : std::get<std::vector<int32_t>>(v))
            if (!isConditionOf(d, Handle(h)))
                return false;
    }
    return true;
}

namespace {

// The result is empty for a handle the document doesn't own or whose object isn't named, so
// callers read an empty name as "not found".
std::string nameOf(const Document &d, Handle h)
{
    if (!d.owned.count(h))
        return {};
    auto *n = dynamic_cast<NamedObject *>(Session::current()->store().find(h));
    return n ? n->name : std::string();
}

} // namespace

// Colour handle 0 becomes the empty name, and a colour that can't be named drops the property.
// Condition handles that can't be named are left out of the list, and every other property is
// copied unchanged.
std::map<int, Value> textPropsByName(const Document &d, const std::map<int, Value> &props)
{
    std::map<int, Value> out = props;
    if (auto it = out.find(FP_Color); it != out.end()) {
        Handle h = Handle(std::get<int64_t>(it->second));
        std::string n = h ? nameOf(d, h) : std::string();
        if (h && n.empty())
            out.erase(it);
        else
            it->second = n;
    }
    if (auto it = out.find(FP_InCond); it != out.end()) {
        std::vector<std::string> names;
        for (int32_t h : std::get<std::vector<int32_t>>(it->second))
            if (std::string n = nameOf(d, Handle(h)); !n.empty())
                names.push_back(n);
        it->second = names;
    }
    return out;
}

// An empty colour name maps back to 0. A name this document has no colour for drops FP_Color, so a
// pasted run then takes its paragraph's colour through textPropValue. Condition names without a
// match are left out.
std::map<int, Value> textPropsByHandle(const Document &d, const std::map<int, Value> &props)
{
    std::map<int, Value> out = props;
    if (auto it = out.find(FP_Color); it != out.end()) {
        const std::string &n = std::get<std::string>(it->second);
        NamedObject *c = n.empty() ? nullptr : d.namedByName(FO_Color, n);
        if (!n.empty() && !c)
            out.erase(it);
        else
            it->second = int64_t{c ? c->handle() : 0};
    }
    if (auto it = out.find(FP_InCond); it != out.end()) {
        std::vector<int32_t> hs;
        for (const std::string &n : std::get<std::vector<std::string>>(it->second))
            if (NamedObject *c = d.namedByName(FO_CondFmt, n))
                hs.push_back(int32_t(c->handle()));
        it->second = hs;
    }
    return out;
}

// ---------------------------------------------------------------------
// Property lists

bool listsProperty(const Object &o, const PropSpec &spec)
{
    // Only character formats filter their list. An untouched one lists just FP_Name and
    // FP_CharTag, and each other property appears once it is stored.
    if (o.kind() != kCharFmt)
        return true;
    return spec.num == FP_Name || spec.num == FP_CharTag || o.holds(spec.num);
}

// ---------------------------------------------------------------------
// References to colours and condition formats that went

void forgetFormat(Document &d, Handle fmt)
{
    // Only colours and condition formats are referenced by handle from text, formats and rows; any
    // other kind has nothing to forget.
    Kind k = kindOf(fmt);
    if (k != kColor && k != kCondFmt)
        return;
    ObjectStore &store = Session::current()->store();
    // Elements keep these references in textProps, while every other owned object keeps them as
    // stored properties, so the two are handled separately.
    for (Handle h : d.owned.handles()) {
        Object *o = store.find(h);
        if (!o)
            continue;
        // Removes every occurrence of the handle, so a list that named it twice loses both.
        auto dropFrom = [&](Value &v) {
            auto &list = std::get<std::vector<int32_t>>(v);
            list.erase(std::remove(list.begin(), list.end(), int32_t(fmt)), list.end());
        };
        if (auto *e = dynamic_cast<Element *>(o)) {
            auto c = e->textProps.find(FP_Color);
            // Only a run coloured exactly with the removed colour loses FP_Color, and it then
            // reads its paragraph's colour.
            if (k == kColor && c != e->textProps.end() && Handle(std::get<int64_t>(c->second)) == fmt)
                e->textProps.erase(c);
            auto l = e->textProps.find(FP_InCond);
            if (k == kCondFmt && l != e->textProps.end())
                dropFrom(l->second);
            continue;
        }
        for (int num : {FP_Color, FP_SepOverride})
            if (k == kColor && o->holds(num) && Handle(o->storedInt(num)) == fmt)
                o->forget(num);
        // The row's list is copied out, filtered and stored back rather than edited in place.
        if (k == kCondFmt && o->kind() == kRow && o->holds(FP_InCond)) {
            Value v = *o->stored(FP_InCond);
            dropFrom(v);
            o->store(FP_InCond, v);
        }
    }
}

} // namespace fmsim
