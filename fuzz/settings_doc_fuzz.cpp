// settings_doc_fuzz.cpp -- a settings document built from arbitrary input,
// read by the plug-in's start-up readers: the attribute settings, the
// window configuration and the general settings of "SettingsGroupC". The
// properties, checked against a plain model of the document:
//  - each setting is the first value of the named attribute of the first
//    element of its tag, in the pre-order of the main flow only, that has
//    the attribute, read as its kind says (booleans true only for exactly
//    "True", integers as decimal text, strings with their fallbacks, lists
//    whole), and a missing one reads as its default; the menu place reads
//    as the settings store maps a stored number (ar_MenuPlaceOf), the one
//    reading the menus, the dialog and this model share;
//  - the attribute settings are the tagged children of the first
//    "GeneralAttributeSettings" inside the first "AttributeSettings" (or
//    anywhere, when there is none), one record each, in order; the user is
//    told when there is no such group, and only then;
//  - reading changes nothing in the document (start-up saves it when it
//    changed);
//  - the general settings written back as they were read read back the
//    same, so that accepting the General Settings dialog unchanged changes
//    nothing.
// A wrong reading here turns into wrong behaviour everywhere the setting
// is used, silently.
//
// Input, a line each: "<TAG" opens an element inside the current one, ">"
// closes it, "@NAME=VALUE<TAB>VALUE..." gives the current element an
// attribute ("@NAME" alone: one without values), "\"TEXT" adds text. The
// first element at the top is the main flow's; further ones get flows of
// their own, which no reader may look at.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Common/ui/dialogs.h"
#include "fuzz/fuzz_support.h"
#include "Common/documents/settings_doc.h"
#include "Common/system/paths.h"
#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "tests/support/doc_builder.h"
#include "tools/attr_settings.h"
#include "tools/process_book_parms.h"
#include "tools/settings_store.h"
#include "tools/window_config.h"

namespace {

using hvfuzz::check;

struct MNode {
    std::string tag;   // empty: text
    std::string text;
    std::vector<std::pair<std::string, std::vector<std::string>>> attrs;
    std::vector<MNode> kids;
    const std::vector<std::string> *values(const std::string &name) const
    {
        for (const auto &a : attrs)
            if (a.first == name)
                return &a.second;
        return nullptr;
    }
};

// Enough for every group with room to spare; every setting read walks the
// whole tree, so the tree stays small for the run to stay fast.
const size_t kMaxNodes = 40, kMaxDepth = 16, kMaxFlows = 3;
// Attribute names a tag's definition may list: more than any reader asks
// for of one tag (the general settings' group reads the most, 28). Every
// element of a tag carries every name its definition lists, and each
// setting read copies an element's whole list, so a definition of
// hundreds of names made each input cost as much as hundreds of small
// ones without reaching anything new.
const size_t kMaxAttrNamesPerTag = 32;

std::string cString(const std::string &s)
{
    return s.substr(0, s.find('\0'));
}

// The trees of the input: the main flow's first, then the other flows'.
std::vector<MNode> parse(const std::string &in)
{
    // Open elements are pointed at while only the innermost one grows.
    std::vector<MNode> tops;
    tops.reserve(kMaxFlows);
    std::vector<MNode *> open;
    std::map<std::string, std::vector<std::string>> namesOfTag;
    size_t nodes = 0;
    for (size_t at = 0; at < in.size();) {
        size_t end = in.find('\n', at);
        std::string line = in.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? in.size() : end + 1;
        if (line.empty())
            continue;
        char op = line[0];
        std::string arg = line.substr(1);
        if (op == '<' && !arg.empty() && nodes < kMaxNodes && open.size() < kMaxDepth) {
            MNode n;
            n.tag = cString(arg);
            if (n.tag.empty())
                continue;
            ++nodes;
            if (open.empty()) {
                if (tops.size() == kMaxFlows)
                    continue;
                tops.push_back(n);
                open.push_back(&tops.back());
            } else {
                open.back()->kids.push_back(n);
                open.push_back(&open.back()->kids.back());
            }
        } else if (op == '>' && !open.empty()) {
            open.pop_back();
        } else if (op == '@' && !open.empty()) {
            size_t eq = arg.find('=');
            std::string name = cString(arg.substr(0, eq));
            if (name.empty() || open.back()->values(name))
                continue;
            std::vector<std::string> &names = namesOfTag[open.back()->tag];
            bool known = false;
            for (const std::string &n : names)
                known = known || n == name;
            if (!known && names.size() == kMaxAttrNamesPerTag)
                continue;
            if (!known)
                names.push_back(name);
            std::vector<std::string> values;
            if (eq != std::string::npos)
                for (size_t v = eq + 1;;) {
                    size_t tab = arg.find('\t', v);
                    values.push_back(cString(arg.substr(v, tab == std::string::npos ? std::string::npos : tab - v)));
                    if (tab == std::string::npos)
                        break;
                    v = tab + 1;
                }
            open.back()->attrs.push_back({name, values});
        } else if (op == '"' && !open.empty() && nodes < kMaxNodes) {
            MNode t;
            t.text = cString(arg);
            open.back()->kids.push_back(t);
            ++nodes;
        }
    }
    return tops;
}

// Every element of a tag has every attribute any element of that tag is
// given, as an element definition lists them.
void collectDefs(const MNode &n, std::map<std::string, std::vector<std::string>> &defs)
{
    if (!n.tag.empty())
        for (const auto &a : n.attrs) {
            auto &names = defs[n.tag];
            bool have = false;
            for (const auto &x : names)
                have = have || x == a.first;
            if (!have)
                names.push_back(a.first);
        }
    for (const auto &k : n.kids)
        collectDefs(k, defs);
}

hvtest::Node toBuilder(const MNode &n)
{
    if (n.tag.empty())
        return hvtest::T(n.text);
    hvtest::Node out = hvtest::E(n.tag);
    for (const auto &a : n.attrs)
        out.setAll(a.first, a.second);
    for (const auto &k : n.kids)
        out.kids.push_back(toBuilder(k));
    return out;
}

struct Model {
    const MNode *root = nullptr;
    std::map<std::string, std::vector<std::string>> defs;

    bool has(const MNode &n, const std::string &attr) const
    {
        auto it = defs.find(n.tag);
        if (n.tag.empty() || it == defs.end())
            return false;
        for (const auto &x : it->second)
            if (x == attr)
                return true;
        return false;
    }
    const MNode *first(const MNode &n, const std::string &tag, const std::string *attr) const
    {
        if (n.tag == tag && (!attr || has(n, *attr)))
            return &n;
        for (const auto &k : n.kids)
            if (const MNode *f = first(k, tag, attr))
                return f;
        return nullptr;
    }
    const MNode *setting(const std::string &tag, const std::string &attr) const
    {
        return root ? first(*root, tag, &attr) : nullptr;
    }
    std::vector<std::string> values(const MNode &n, const std::string &attr) const
    {
        const std::vector<std::string> *v = n.values(attr);
        return v ? *v : std::vector<std::string>();
    }
    // The first value, "" for none; nullptr-like absence as the error text.
    std::string firstValue(const std::string &tag, const std::string &attr) const
    {
        const MNode *e = setting(tag, attr);
        if (!e)
            return hv_ERROR_STRING;
        std::vector<std::string> v = values(*e, attr);
        return v.empty() ? "" : v[0];
    }
    IntT boolean(const std::string &tag, const std::string &attr) const
    {
        return setting(tag, attr) && firstValue(tag, attr) == "True" ? 1 : 0;
    }
    // False when the stored number does not fit (not checked here).
    bool integer(const std::string &tag, const std::string &attr, IntT &out) const;
    // A string setting with the fallback for a missing or empty one.
    std::string text(const std::string &tag, const std::string &attr, const std::string &fallback) const
    {
        std::string v = firstValue(tag, attr);
        return v.empty() || v == hv_ERROR_STRING ? fallback : v;
    }
    std::vector<std::string> list(const std::string &tag, const std::string &attr) const
    {
        const MNode *e = setting(tag, attr);
        return e ? values(*e, attr) : std::vector<std::string>();
    }
};

// The leading decimal number of a text as an integer setting reads it;
// false when it does not fit 32 bits, whose reading is the range check's
// business, not this model's.
bool modelInt(const std::string &text, IntT &out)
{
    const char *p = text.c_str();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if ((v = v * 10 + (*p - '0')) > 2147483648LL)
            return false;
    if (negative)
        v = -v;
    if (v > 2147483647LL || v < -2147483648LL)
        return false;
    out = F_StrAlphaToInt(text.c_str());
    return true;
}

bool Model::integer(const std::string &tag, const std::string &attr, IntT &out) const
{
    out = 0;
    return !setting(tag, attr) || modelInt(firstValue(tag, attr), out);
}

std::string str(ConStringT s)
{
    return s ? s : "(null)";
}

const char *const kBoolSettings[] = {"Setting1", "Setting2", "Setting4", "Setting7", "Setting8", "Setting11",
                                     "Setting12", "Setting14", "Setting15", "Setting17", "Setting18", "Setting19",
                                     "Setting20", "Setting21", "Setting22", "Setting23", "Setting24", "Setting25"};

IntT *boolSetting(const std::string &key)
{
    ar_GeneralSettingsT &g = ar_GeneralSettings;
    IntT *all[] = {&g.Setting1,  &g.Setting2,  &g.Setting4,  &g.Setting7,  &g.Setting8,  &g.Setting11,
                   &g.Setting12, &g.Setting14, &g.Setting15, &g.Setting17, &g.Setting18, &g.Setting19,
                   &g.Setting20, &g.Setting21, &g.Setting22, &g.Setting23, &g.Setting24, &g.Setting25};
    for (size_t i = 0; i < sizeof kBoolSettings / sizeof *kBoolSettings; ++i)
        if (key == kBoolSettings[i])
            return all[i];
    return nullptr;
}

// The general settings in memory, as text, to compare two readings.
std::string snapshot()
{
    const ar_GeneralSettingsT &g = ar_GeneralSettings;
    std::string out;
    for (const char *k : kBoolSettings)
        out += std::to_string(*boolSetting(k)) + ",";
    out += std::to_string(g.Setting5) + "," + std::to_string(g.Setting16) + "," + str(g.Setting10) + "," +
           str(g.Setting27) + "," + str(ar_ProcessBookParms.pb_conversion_table_path);
    const F_StringsT *lists[] = {&g.Setting6, &g.Setting13, &g.Setting26, &pb_pre_script_history,
                                 &pb_post_script_history};
    for (const F_StringsT *l : lists) {
        out += "|";
        for (UIntT i = 0; i < l->len; ++i)
            out += str(l->val[i]) + "\x1f";
    }
    return out;
}

void checkGeneralSettings(const Model &m)
{
    const ar_GeneralSettingsT &g = ar_GeneralSettings;
    const std::string G = ar_SETTINGS_GROUP_TAG;
    for (const char *k : kBoolSettings)
        check(*boolSetting(k) == m.boolean(G, k));
    IntT n = 0;
    if (m.integer(G, "Setting5", n))
        check(g.Setting5 == n);
    // The menu place as the settings store reads a stored number.
    if (m.integer(G, "Setting16", n))
        check(g.Setting16 == ar_MenuPlaceOf(n));
    check(m.text(G, "Setting10", "") == str(g.Setting10));
    check(m.text(G, "Setting27", ar_DEFAULT_FRAMESCRIPT_CLIENT) == str(g.Setting27));
    std::string table = m.text(G, "Setting3", ar_NO_CONVERSION_TABLE);
    if (table != ar_NO_CONVERSION_TABLE) {
        StringT normal = hv_StrCopy(table.c_str());
        hv_PathNormalize(&normal, 0, 0);
        table = str(normal);
        hv_StrFree(&normal);
    }
    check(table == str(ar_ProcessBookParms.pb_conversion_table_path));
    check(hvfuzz::sameStrings(g.Setting6, m.list(G, "Setting6")));
    check(hvfuzz::sameStrings(g.Setting13, m.list(G, "Setting13")));
    check(hvfuzz::sameStrings(g.Setting26, m.list(G, "Setting26")));
    check(hvfuzz::sameStrings(pb_pre_script_history, m.list(G, "Setting28")));
    check(hvfuzz::sameStrings(pb_post_script_history, m.list(G, "Setting29")));
}

// A zoom as the model reads it; false when the text is no zoom a metric
// can hold (such texts are refused before they reach the conversion).
bool modelZoom(const std::string &text, MetricT &out)
{
    RealT d = F_StrAlphaToReal(text.c_str());
    if (!std::isfinite(d) || std::fabs(d) * 65536.0 >= 2147483647.0)
        return false;
    out = F_MetricMake(d);
    return true;
}

void checkWindowConfig(const Model &m)
{
    const ar_WindowConfigT &w = ar_WindowConfig;
    const std::string W = ar_WINDOW_CONFIG_TAG;
    check(w.IsMaximized == m.boolean(W, "IsMaximized"));
    // Each value with the range a window can take; one outside it reads 0.
    const IntT place = 32767, size = 32767;
    struct Int {
        const char *name;
        IntT have, lo, hi;
    };
    const Int ints[] = {
        {"WinX", w.WinX, -place - 1, place},          {"WinY", w.WinY, -place - 1, place},
        {"WinHeight", w.WinHeight, 0, size},          {"WinWidth", w.WinWidth, 0, size},
        {"WinDispTextSymbols", w.WinDispTextSymbols, 0, 1}, {"WinDispBorders", w.WinDispBorders, 0, 1},
        {"WinDispBoundaries", w.WinDispBoundaries, 0, 1},   {"WinDispRulers", w.WinDispRulers, 0, 1},
        {"SVX", w.SVX, -place - 1, place},            {"SVY", w.SVY, -place - 1, place},
        {"SVHeight", w.SVHeight, 0, size},            {"SVWidth", w.SVWidth, 0, size},
    };
    for (const Int &i : ints) {
        IntT n = 0;
        if (m.integer(W, i.name, n))
            check(i.have == (n < i.lo || n > i.hi ? 0 : n));
    }
    MetricT zoom = 0;
    if (modelZoom(m.firstValue(W, "WinZoom"), zoom))
        check(w.WinZoom == zoom);
    if (modelZoom(m.firstValue(W, "SVZoom"), zoom))
        check(w.SVZoom == zoom);
}

// The attribute settings group the model finds, or null.
const MNode *modelGroup(const Model &m)
{
    if (!m.root)
        return nullptr;
    const MNode *outer = m.first(*m.root, ar_ATTR_SETTINGS_TAG, nullptr);
    return m.first(outer ? *outer : *m.root, ar_GENERAL_ATTR_SETTINGS_TAG, nullptr);
}

void checkAttrSettings(const Model &m, bool told)
{
    const MNode *group = modelGroup(m);
    check(told == !group);
    check(ar_AttrSettings.loaded == 1);
    std::vector<const MNode *> records;
    if (group)
        for (const auto &k : group->kids)
            if (!k.tag.empty())
                records.push_back(&k);
    check(ar_AttrSettings.count == records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const ar_AttrSetting &r = ar_AttrSettings.items[i];
        const MNode &n = *records[i];
        std::vector<std::string> name = m.values(n, "Name");
        check(str(r.Name) == (!m.has(n, "Name") ? std::string(hv_ERROR_STRING) : name.empty() ? "" : name[0]));
        const std::pair<const char *, IntT> ints[] = {{"SettingsAreActive", r.SettingsAreActive},
                                                      {"RestrictFromEditor", r.RestrictFromEditor},
                                                      {"MakeDefaultsReal", r.MakeDefaultsReal},
                                                      {"DefaultsHandling", r.DefaultsHandling}};
        for (const auto &i : ints) {
            std::vector<std::string> v = m.values(n, i.first);
            IntT want = 0;
            if (!m.has(n, i.first) || v.empty() || modelInt(v[0], want))
                check(i.second == want);
        }
        check(hvfuzz::sameStrings(r.AutoPopulateValues, m.values(n, "AutoPopulateValues")));
        check(hvfuzz::sameStrings(r.Choices, m.values(n, "Choices")));
    }
}

// Writes each general setting the document has back as memory holds it.
void writeBack(F_ObjHandleT doc)
{
    const ar_GeneralSettingsT &g = ar_GeneralSettings;
    const char *G = ar_SETTINGS_GROUP_TAG;
    for (const char *k : kBoolSettings)
        hv_SettingsWrite(doc, G, k, *boolSetting(k), nullptr, hv_SETTING_BOOL);
    hv_SettingsWrite(doc, G, "Setting5", g.Setting5, nullptr, hv_SETTING_INT);
    hv_SettingsWrite(doc, G, "Setting16", g.Setting16, nullptr, hv_SETTING_INT);
    hv_SettingsWrite(doc, G, "Setting10", 0, g.Setting10, hv_SETTING_STRING);
    hv_SettingsWrite(doc, G, "Setting27", 0, g.Setting27, hv_SETTING_STRING);
    hv_SettingsWrite(doc, G, "Setting3", 0, ar_ProcessBookParms.pb_conversion_table_path, hv_SETTING_STRING);
    const std::pair<const char *, const F_StringsT *> lists[] = {
        {"Setting6", &g.Setting6},   {"Setting13", &g.Setting13},           {"Setting26", &g.Setting26},
        {"Setting28", &pb_pre_script_history}, {"Setting29", &pb_post_script_history},
    };
    for (const auto &l : lists) {
        hv_StringsFree(&hv_SettingsList);
        hv_SettingsList = hv_StringsCopy(l.second);
        hv_SettingsWrite(doc, G, l.first, 0, nullptr, hv_SETTING_LIST);
        hv_StringsFree(&hv_SettingsList);
    }
}

// Releases what the readers made, so that every input ends with the heap
// as it began and the fuzzer's leak check has nothing to chase.
void releaseSettings()
{
    ar_GeneralSettingsT &g = ar_GeneralSettings;
    ar_FreeAttrSettingList(&ar_AttrSettings);
    for (F_StringsT *l : {&g.Setting6, &g.Setting13, &g.Setting26, &pb_pre_script_history, &pb_post_script_history})
        hv_StringsFree(l);
    for (StringT *t : {&g.Setting10, &g.Setting27, &ar_ProcessBookParms.pb_conversion_table_path})
        hv_StrFree(t);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    fmsim::Session &s = hvfuzz::driver().session();
    std::vector<MNode> tops = parse(std::string(reinterpret_cast<const char *>(data), size));
    Model m;
    for (const auto &t : tops)
        collectDefs(t, m.defs);
    if (!tops.empty())
        m.root = &tops[0];

    hvtest::DocBuilder b(s, "C:\\Settings\\HV_Arbolet_Settings.fm");
    for (const auto &d : m.defs)
        for (const auto &name : d.second)
            b.attr(d.first, name);
    for (size_t i = 1; i < tops.size(); ++i)
        b.flow("Other" + std::to_string(i), toBuilder(tops[i]));
    F_ObjHandleT doc = b.build(tops.empty() ? hvtest::E("Empty") : toBuilder(tops[0]));

    s.alerts.clear();

    s.screen.clear();
    ar_SettingsFiles.settingsDocId = doc;
    ar_ReadAttrSettings(doc);
    bool told = !s.alerts.empty();
    ar_ReadWindowConfig();
    ar_ReadSettingsGroupC(1);
    check(s.alerts.size() == (told ? 1u : 0u));
    check(F_ApiGetInt(FV_SessionId, doc, FP_DocIsModified) == 0);

    checkAttrSettings(m, told);
    checkWindowConfig(m);
    checkGeneralSettings(m);

    std::string before = snapshot();
    writeBack(doc);
    ar_ReadSettingsGroupC(1);
    check(snapshot() == before);

    ar_SettingsFiles.settingsDocId = 0;
    F_ApiClose(doc, FF_CLOSE_MODIFIED);
    s.alerts.clear();
    s.screen.clear();
    releaseSettings();
    return 0;
}
