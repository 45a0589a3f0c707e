// docfile_props.cpp -- the file format's spelling of properties: one
// table of attribute names, property numbers, value spellings and the
// places each may stand.
#include "platform/sim/files/docfile_props.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/fapi_anchors.h"
#include "platform/fapi_formats.h"

namespace fmsim {

namespace {

// Bit flags for where a property attribute may stand. A PropAttr's places is an OR of these, and
// bitOf turns a PropPlace into one bit to test against it.
enum Place : unsigned {
    kAtPgfFmt = 1, kAtCharFmt = 2, kAtCondFmt = 4, kAtColor = 8, kAtVarFmt = 16,
    kAtParagraph = 32, kAtRun = 64, kAtRow = 128,
};
// Font properties stand on paragraph and character formats and on paragraphs and runs; paragraph
// properties stand on paragraph formats and paragraphs only.
const unsigned kFontPlaces = kAtPgfFmt | kAtCharFmt | kAtParagraph | kAtRun;
const unsigned kPgfPlaces = kAtPgfFmt | kAtParagraph;

// How a stored Value is spelled as text and read back; spell and parse each switch on it.
enum class Spell { Enum, Points, YesNo, Percent, Colour, Conditions, String };

// Each table of enum names ends in {0, nullptr}; the loops in spell and parse stop at the null
// name.
struct EnumName {
    int value;
    const char *name;
};
const EnumName kWeights[] = {{FV_WEIGHT_REGULAR, "regular"}, {FV_WEIGHT_BOLD, "bold"}, {0, nullptr}};
const EnumName kAngles[] = {{FV_ANGLE_REGULAR, "regular"}, {FV_ANGLE_ITALIC, "italic"}, {0, nullptr}};
const EnumName kUnderlines[] = {{FV_CB_NO_UNDERLINE, "none"}, {FV_CB_SINGLE_UNDERLINE, "single"},
                                {FV_CB_DOUBLE_UNDERLINE, "double"}, {0, nullptr}};
const EnumName kAlignments[] = {{FV_PGF_LEFT, "left"}, {FV_PGF_CENTER, "center"},
                                {FV_PGF_RIGHT, "right"}, {FV_PGF_JUSTIFIED, "justified"}, {0, nullptr}};
const EnumName kStarts[] = {{FV_PGF_ANYWHERE, "anywhere"}, {FV_PGF_TOP_OF_COL, "top-of-column"},
                            {FV_PGF_TOP_OF_PAGE, "top-of-page"}, {FV_PGF_TOP_OF_LEFT_PAGE, "top-of-left-page"},
                            {FV_PGF_TOP_OF_RIGHT_PAGE, "top-of-right-page"}, {0, nullptr}};
const EnumName kIndicators[] = {{FV_CS_NO_OVERRIDE, "as-is"}, {FV_CS_SINGLE_UNDERLINE, "underline"},
                                {FV_CS_DOUBLE_UNDERLINE, "double-underline"},
                                {FV_CS_STRIKETHROUGH, "strikethrough"}, {FV_CS_OVERLINE, "overline"},
                                {FV_CS_CHANGEBAR, "change-bar"}, {0, nullptr}};

// names is used only by Spell::Enum and is nullptr for every other spelling.
struct PropAttr {
    const char *key;
    int num;
    Spell spell;
    unsigned places;
    const EnumName *names;
};

// In the order they are written. One key may stand for different
// properties at different places (a paragraph's change bar is 611, a
// character's 609).
const PropAttr kPropAttrs[] = {
    {"definition", FP_Fmt, Spell::String, kAtVarFmt, nullptr},
    {"system", FP_SystemVar, Spell::YesNo, kAtVarFmt, nullptr},
    {"shown", FP_CondFmtIsShown, Spell::YesNo, kAtCondFmt, nullptr},
    {"indicator", FP_StyleOverride, Spell::Enum, kAtCondFmt, kIndicators},
    {"character-format", FP_CharTag, Spell::String, kAtRun, nullptr},
    {"change-bar", FP_Strikethrough, Spell::YesNo, kAtCharFmt | kAtRun, nullptr},
    {"change-bar", FP_ChangeBar, Spell::YesNo, kPgfPlaces, nullptr},
    {"color", FP_Color, Spell::Colour, kFontPlaces, nullptr},
    {"color", FP_SepOverride, Spell::Colour, kAtCondFmt, nullptr},
    {"size", FP_FontSize, Spell::Points, kFontPlaces, nullptr},
    {"weight", FP_FontWeight, Spell::Enum, kFontPlaces, kWeights},
    {"angle", FP_FontAngle, Spell::Enum, kFontPlaces, kAngles},
    {"underline", FP_Underlining, Spell::Enum, kFontPlaces, kUnderlines},
    {"alignment", FP_PgfAlignment, Spell::Enum, kPgfPlaces, kAlignments},
    {"start", FP_Start, Spell::Enum, kPgfPlaces, kStarts},
    {"left-indent", FP_LeftIndent, Spell::Points, kPgfPlaces, nullptr},
    {"first-indent", FP_FirstIndent, Spell::Points, kPgfPlaces, nullptr},
    {"space-above", FP_SpaceAbove, Spell::Points, kPgfPlaces, nullptr},
    {"space-below", FP_SpaceBelow, Spell::Points, kPgfPlaces, nullptr},
    {"first-paragraph-flag", FP_PgfMarkedForNamedDestination, Spell::YesNo, kPgfPlaces, nullptr},
    {"cyan", FP_Cyan, Spell::Percent, kAtColor, nullptr},
    {"magenta", FP_Magenta, Spell::Percent, kAtColor, nullptr},
    {"yellow", FP_Yellow, Spell::Percent, kAtColor, nullptr},
    {"black", FP_Black, Spell::Percent, kAtColor, nullptr},
    {"conditions", FP_InCond, Spell::Conditions, kAtRun | kAtRow, nullptr},
};

// PropPlace::None gives 0, so no entry matches it in attrFor or isPropNum.
unsigned bitOf(PropPlace p)
{
    switch (p) {
    case PropPlace::PgfFmt: return kAtPgfFmt;
    case PropPlace::CharFmt: return kAtCharFmt;
    case PropPlace::CondFmt: return kAtCondFmt;
    case PropPlace::Color: return kAtColor;
    case PropPlace::VarFmt: return kAtVarFmt;
    case PropPlace::Paragraph: return kAtParagraph;
    case PropPlace::Run: return kAtRun;
    case PropPlace::Row: return kAtRow;
    case PropPlace::None: return 0;
    }
    return 0;
}

// The first entry whose places include the place wins. "color" at a condition format skips the
// first "color" entry (font places only) and takes the second, FP_SepOverride.
const PropAttr *attrFor(PropPlace place, const std::string &key)
{
    for (const PropAttr &a : kPropAttrs)
        if ((a.places & bitOf(place)) && key == a.key)
            return &a;
    return nullptr;
}

// Null when the handle is of another kind or the document does not own it, so a reference to a
// deleted object, or to one in another document, is not written.
NamedObject *namedIn(const Document &d, Handle h, Kind kind)
{
    if (kindOf(h) != kind || !d.owned.count(h))
        return nullptr;
    return dynamic_cast<NamedObject *>(Session::current()->store().find(h));
}

// A metric is a 16.16 fixed-point number. 1179648 prints as "18.000000", the zeros and then the
// dot are stripped, giving "18"; 32768 gives "0.5".
std::string points(int64_t metric)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6f", double(metric) / 65536.0);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// Names in a list: ";" between them, a ";" or "\" inside one escaped
// with "\".
std::string joinNames(const std::vector<std::string> &names)
{
    // Names {"a;b", "c"} give "a\;b;c"; an empty list gives "".
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += ';';
        for (char c : names[i]) {
            if (c == ';' || c == '\\')
                out += '\\';
            out += c;
        }
    }
    return out;
}

std::vector<std::string> splitNames(const std::string &s)
{
    // Starts with one empty name, so "" yields a list of one empty name. "a\;b;c" gives {"a;b",
    // "c"}; a backslash as the last character is kept as it stands.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size())
            out.back() += s[++i];
        else if (s[i] == ';')
            out.emplace_back();
        else
            out.back() += s[i];
    }
    return out;
}

// The spelling of a value; false when it is not written (a reference to
// something gone, or a run's empty value that reads the same unset).
bool spell(const Document &d, const PropAttr &a, const Value &v, bool run, std::string &out)
{
    // A value that is not an integer counts as 0.
    auto asInt = [&]() { return std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0; };
    switch (a.spell) {
    case Spell::String:
        out = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "";
        // A run leaves an empty string unwritten, since unset reads back the same.
        return !(run && out.empty());
    case Spell::YesNo:
        out = asInt() ? "yes" : "no";
        // For a run only "yes" is written; 0 reads the same unset.
        return !(run && !asInt());
    case Spell::Percent:
        out = std::to_string(asInt());
        return true;
    case Spell::Points:
        out = points(asInt());
        return true;
    // A value missing from the enum's table is not written.
    case Spell::Enum:
        for (const EnumName *n = a.names; n->name; ++n)
            if (n->value == asInt()) {
                out = n->name;
                return true;
            }
        return false;
    case Spell::Colour: {
        // Handle 0 means no colour and is written as "". A run writes it only for FP_Color; other
        // places always write it.
        if (!asInt()) {
            out.clear();
            return !run || a.num == FP_Color;
        }
        // A colour handle the document no longer owns is not written.
        NamedObject *c = namedIn(d, Handle(asInt()), kColor);
        if (!c)
            return false;
        out = c->name;
        return true;
    }
    // Handles that no longer name a condition format of the document are dropped; if none remain,
    // nothing is written.
    case Spell::Conditions: {
        std::vector<std::string> names;
        if (std::holds_alternative<std::vector<int32_t>>(v))
            for (int32_t h : std::get<std::vector<int32_t>>(v))
                if (NamedObject *c = namedIn(d, Handle(h), kCondFmt))
                    names.push_back(c->name);
        out = joinNames(names);
        return !names.empty();
    }
    }
    return false;
}

// Returns "" and sets out on success; otherwise returns the reason and leaves out as it was, so
// callers store nothing.
std::string parse(const Document &d, const PropAttr &a, const std::string &text, Value &out)
{
    auto bad = [&]() { return "attribute " + std::string(a.key) + " cannot be " + text; };
    switch (a.spell) {
    case Spell::String:
        out = text;
        return "";
    case Spell::YesNo:
        if (text != "yes" && text != "no")
            return "attribute " + std::string(a.key) + " must be yes or no";
        out = int64_t{text == "yes"};
        return "";
    case Spell::Percent: {
        char *end = nullptr;
        // The whole text must be a number: "50%" leaves end at '%' and fails, as does "101".
        long x = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end || x < 0 || x > 100)
            return bad();
        out = int64_t{x};
        return "";
    }
    case Spell::Points: {
        char *end = nullptr;
        // "12.5" passes and becomes 12.5 * 65536 = 819200.
        double x = std::strtod(text.c_str(), &end);
        // A metric holds less than 32,768 points either way.
        if (text.empty() || *end || !std::isfinite(x) || std::fabs(x) >= 32768.0)
            return bad();
        out = int64_t(std::llround(x * 65536.0));
        return "";
    }
    case Spell::Enum:
        for (const EnumName *n = a.names; n->name; ++n)
            if (text == n->name) {
                out = int64_t{n->value};
                return "";
            }
        return bad();
    // "" is handle 0, no colour. Any other name must already be in the document's colour catalog,
    // so colours have to be read before the formats that name them.
    case Spell::Colour: {
        if (text.empty()) {
            out = int64_t{0};
            return "";
        }
        NamedObject *c = d.namedByName(FO_Color, text);
        if (!c)
            return "unknown colour " + text;
        out = int64_t{c->handle()};
        return "";
    }
    case Spell::Conditions: {
        std::vector<int32_t> hs;
        // Each name must be a condition format of the document; handles keep the order of the
        // text.
        for (const std::string &n : splitNames(text)) {
            NamedObject *c = d.namedByName(FO_CondFmt, n);
            if (!c)
                return "unknown condition " + n;
            hs.push_back(int32_t(c->handle()));
        }
        out = hs;
        return "";
    }
    }
    return bad();
}

} // namespace

// Only these five types carry property attributes; any other gets PropPlace::None.
PropPlace placeOfFormat(int objType)
{
    switch (objType) {
    case FO_PgfFmt: return PropPlace::PgfFmt;
    case FO_CharFmt: return PropPlace::CharFmt;
    case FO_CondFmt: return PropPlace::CondFmt;
    case FO_Color: return PropPlace::Color;
    case FO_VarFmt: return PropPlace::VarFmt;
    default: return PropPlace::None;
    }
}

// Walks kPropAttrs in order, so attributes always come out in that order. Only properties the
// object holds itself are written; a Row place counts as a run for spell, so an empty conditions
// list is not written.
Attrs propAttrs(const Document &d, const Object &o, PropPlace place)
{
    Attrs out;
    for (const PropAttr &a : kPropAttrs) {
        // A variable format's definition is always written, set or not.
        bool always = a.num == FP_Fmt;
        if (!(a.places & bitOf(place)) || !(o.holds(a.num) || always))
            continue;
        std::string text;
        if (const Value *v = o.stored(a.num); v && spell(d, a, *v, place == PropPlace::Row, text))
            out.push_back({a.key, text});
    }
    return out;
}

// Same as propAttrs for the property map of a text run: only entries allowed at a run, looked up
// by property number.
Attrs runAttrs(const Document &d, const std::map<int, Value> &props)
{
    Attrs out;
    for (const PropAttr &a : kPropAttrs) {
        auto it = props.find(a.num);
        std::string text;
        if ((a.places & kAtRun) && it != props.end() && spell(d, a, it->second, true, text))
            out.push_back({a.key, text});
    }
    return out;
}

bool isPropAttr(PropPlace place, const std::string &key)
{
    return attrFor(place, key) != nullptr;
}

// Matches on the property number, not the key: FP_ChangeBar is kept at a paragraph but not at a
// run.
bool isPropNum(PropPlace place, int num)
{
    for (const PropAttr &a : kPropAttrs)
        if ((a.places & bitOf(place)) && a.num == num)
            return true;
    return false;
}

// The object is changed only when the value parses; on any error it is left as it was.
std::string applyPropAttr(const Document &d, Object &o, PropPlace place, const std::string &key,
                          const std::string &value)
{
    const PropAttr *a = attrFor(place, key);
    if (!a)
        return "unknown attribute " + key;
    Value v;
    std::string err = parse(d, *a, value, v);
    if (err.empty())
        o.store(a->num, std::move(v));
    return err;
}

// As applyPropAttr, but into a run's property map; a later value for the same property replaces
// the earlier one.
std::string applyRunAttr(const Document &d, std::map<int, Value> &props, const std::string &key,
                         const std::string &value)
{
    const PropAttr *a = attrFor(PropPlace::Run, key);
    if (!a)
        return "unknown attribute " + key;
    Value v;
    std::string err = parse(d, *a, value, v);
    if (err.empty())
        props[a->num] = std::move(v);
    return err;
}

} // namespace fmsim
