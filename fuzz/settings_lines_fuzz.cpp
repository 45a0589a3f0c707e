// settings_lines_fuzz.cpp -- settings lines read from arbitrary text: every
// typed reader on every key the text offers (the first bytes of each
// line), against a plain model of the line rules written here:
//  - a setting is the first line that begins with its key (ASCII case
//    ignored unless exact; an empty key, an empty line and the library's
//    error text begin with nothing), split at every separator ("=" when
//    none is named): exactly two pieces give the value, trimmed of spaces,
//    when it is not empty; anything else leaves the default;
//  - the value reads as its reader says: booleans, three-way and
//    always/once/never choices by the first letter after spaces, integers
//    and numbers as the platform converts text (a number that is no
//    number keeps the default), both held to their range when it applies,
//    shortcuts without spaces and with "\!" before a value that has no
//    prefix of its own, lists split at their value separator or, as a
//    block, the lines after the one that is the key up to an empty one;
//  - the line split itself gives the key and the value it promises;
//  - no reader changes the lines, reads outside them or leaks.
// A setting read differently from its rules changes the plug-in's
// behaviour without a word to the user.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Common/text/library_state.h"
#include "Common/text/settings_lines.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "fuzz/fuzz_support.h"

namespace {

using hvfuzz::check;

// Empty as the library reads it: no text, "" or the error text.
bool isEmpty(const std::string &s)
{
    return s.empty() || s == hv_ERROR_STRING;
}

bool startsWith(const std::string &line, const std::string &key, bool exact)
{
    return !isEmpty(line) && !isEmpty(key) && key.size() <= line.size() &&
           hvfuzz::sameAscii(line.substr(0, key.size()), key, exact);
}

// The library's split: every occurrence, empty pieces kept, none after a
// trailing delimiter, and none once what is left is the error text.
std::vector<std::string> split(const std::string &text, const std::string &delimiter)
{
    std::vector<std::string> out;
    if (delimiter.empty()) {
        if (!text.empty())
            out.push_back(text);
        return out;
    }
    size_t at = 0;
    while (at < text.size() && text.compare(at, std::string::npos, hv_ERROR_STRING) != 0) {
        size_t hit = text.find(delimiter, at);
        if (hit == std::string::npos) {
            out.push_back(text.substr(at));
            break;
        }
        out.push_back(text.substr(at, hit - at));
        at = hit + delimiter.size();
    }
    return out;
}

struct Lines {
    std::vector<std::string> lines;
    std::string sep;   // the separator the readers are given
    bool exact = false;

    std::string separator() const { return isEmpty(sep) ? "=" : sep; }

    // The value, or none when the default stands.
    std::optional<std::string> value(const std::string &key, bool trim, bool exactLookup) const
    {
        for (const std::string &l : lines) {
            if (!startsWith(l, key, exactLookup))
                continue;
            std::vector<std::string> p = split(l, separator());
            if (p.size() != 2)
                return std::nullopt;
            std::string v = trim ? hvfuzz::trimmedSpaces(p[1]) : p[1];
            if (isEmpty(v))
                return std::nullopt;
            return v;
        }
        return std::nullopt;
    }
    std::optional<std::string> value(const std::string &key, bool trim) const { return value(key, trim, exact); }
};

char firstLetter(const std::string &v)
{
    size_t i = v.find_first_not_of(' ');
    return i == std::string::npos ? 0 : hvfuzz::foldAscii(v[i]);
}

IntT parseBool(const std::string &v, IntT dflt)
{
    char c = firstLetter(v);
    return c == 't' || c == 'y' || c == '1' ? 1 : c == 'f' || c == 'n' || c == '0' ? 0 : dflt;
}

IntT parseTriState(const std::string &v, IntT dflt)
{
    char c = firstLetter(v);
    return c == 'y' || c == 'a' ? 1 : c == 'p' ? 2 : c == 'n' ? 3 : dflt;
}

IntT parseAlwaysOnceNever(const std::string &v, IntT dflt)
{
    char c = firstLetter(v);
    return c == 'y' || c == 'a' ? hv_ALWAYS : c == 'o' ? hv_ONCE : c == 'n' ? hv_NEVER : dflt;
}

template <class T>
T held(T v, T lo, T hi)
{
    if ((lo == 0 && hi == 0) || hi < lo)
        return v;
    if (lo == hi)
        return lo;
    return v < lo ? lo : v > hi ? hi : v;
}

std::string shortcut(const Lines &m, const std::string &key, const std::string &dflt)
{
    std::optional<std::string> v = m.value(key, true, false);
    std::string s;
    for (char c : v ? *v : dflt)
        if (c != ' ')
            s += c;
    if (!s.empty() && s.compare(0, 2, "\\!") != 0 && s[0] != '^' && s[0] != '+' && s[0] != '~')
        s = "\\!" + s;
    return s;
}

std::vector<std::string> list(const Lines &m, const std::string &key, const std::string &valueSep, bool trim,
                              const std::string &dflt)
{
    std::vector<std::string> out;
    if (!isEmpty(valueSep)) {
        std::optional<std::string> v = m.value(key, trim);
        std::string text = v ? *v : dflt;
        if (!isEmpty(text))
            out = split(text, valueSep);
    } else {
        size_t at = 0;
        while (at < m.lines.size() && !hvfuzz::sameAscii(m.lines[at], key, m.exact))
            ++at;
        if (at == m.lines.size()) {
            if (!isEmpty(dflt))
                out.push_back(dflt);
        } else {
            for (size_t i = at + 1; i < m.lines.size(); ++i) {
                std::string line = trim ? hvfuzz::trimmedSpaces(m.lines[i]) : m.lines[i];
                if (isEmpty(line))
                    break;
                out.push_back(line);
            }
        }
    }
    if (trim)
        for (std::string &s : out)
            s = hvfuzz::trimmedSpaces(s);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // First byte: separator, exact and trim flags and the list's value
    // separator; the rest: the settings text.
    uint8_t flags = data[0];
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    text = text.substr(0, text.find('\0'));
    const char *seps[] = {"=", ":", "", "=="};
    const char *valueSeps[] = {",", "", ", ", ""};
    Lines m;
    m.sep = seps[flags & 3];
    m.exact = (flags >> 2) & 1;
    const IntT exact = m.exact, trim = (flags >> 3) & 1;
    const char *sep = m.sep.c_str(), *valueSep = valueSeps[(flags >> 4) & 3];

    F_StringsT lines = hv_StrSplitToList(text.c_str(), "\n");
    m.lines = split(text, "\n");
    check(hvfuzz::sameStrings(lines, m.lines));
    F_StringsT before = F_ApiCopyStrings(&lines);
    for (UIntT i = 0; i < lines.len; ++i) {
        // Keys taken from the lines themselves: their first bytes.
        std::string line = lines.val[i];
        std::string key = line.substr(0, line.find_first_of("=: "));
        const char *k = key.c_str();

        StringT kk = NULL, vv = NULL;
        std::vector<std::string> pieces = split(line, m.separator());
        IntT two = hv_SettingsSplitLine(line.c_str(), &kk, &vv, sep, trim);
        check(two == (pieces.size() == 2));
        std::string wantKey = pieces.empty() ? "" : pieces[0], wantValue = two ? pieces[1] : "";
        if (two && trim) {
            wantKey = hvfuzz::trimmedSpaces(wantKey);
            wantValue = hvfuzz::trimmedSpaces(wantValue);
        }
        check(kk && vv && wantKey == kk && wantValue == vv);
        hv_StrFree(&kk);
        hv_StrFree(&vv);

        std::optional<std::string> v = m.value(key, true);
        check(hv_SettingsGetBool(&lines, k, 5, exact, sep) == (v ? parseBool(*v, 5) : 5));
        IntT n = hv_SettingsGetInt(&lines, k, 7, exact, sep, -10, 10);
        check(n == held<IntT>(v ? F_StrAlphaToInt(v->c_str()) : 7, -10, 10));
        check(hv_SettingsGetInt(&lines, k, 7, exact, sep, 0, 0) == (v ? F_StrAlphaToInt(v->c_str()) : 7));
        check(hv_SettingsGetInt(&lines, k, 7, exact, sep, 3, 3) == 3);
        RealT read = v ? F_StrAlphaToReal(v->c_str()) : 0.5;
        if (std::isnan(read))
            read = 0.5;
        check(hv_SettingsGetDouble(&lines, k, 0.5, exact, sep, 1, 2) == held<RealT>(read, 1, 2));
        RealT unheld = hv_SettingsGetDouble(&lines, k, 0.5, exact, sep, 0, 0);
        check(unheld == read || (std::isnan(unheld) && std::isnan(read)));

        std::optional<std::string> raw = m.value(key, trim);
        StringT s = hv_SettingsGetString(&lines, k, exact, sep, trim, NULL);
        check(raw ? s && *raw == s : !s);
        hv_StrFree(&s);
        s = hv_SettingsGetString(&lines, k, exact, sep, trim, "dflt");
        check(s && (raw ? *raw : std::string("dflt")) == s);
        hv_StrFree(&s);

        StringT sc = hv_SettingsGetShortcut(&lines, k, sep, "F1");
        check(sc && shortcut(m, key, "F1") == sc);
        hv_StrFree(&sc);

        F_StringsT got = {0, NULL};
        hv_SettingsGetList(&got, &lines, k, exact, sep, valueSep, trim, "x");
        check(hvfuzz::sameStrings(got, list(m, key, valueSep, trim, "x")));
        hv_SettingsGetList(&got, &lines, k, exact, sep, "", trim, "");
        check(hvfuzz::sameStrings(got, list(m, key, "", trim, "")));
        hv_StringsFree(&got);

        check(hv_SettingsGetTriState(&lines, k, 0, exact, sep) == (v ? parseTriState(*v, 0) : 0));
        check(hv_SettingsGetAlwaysOnceNever(&lines, k, 0, exact, sep) == (v ? parseAlwaysOnceNever(*v, 0) : 0));
        check(hv_StrIsTrue(line.c_str()) == (!line.empty() && (line[0] == 't' || line[0] == 'T' || line[0] == '1')));
    }
    check(hv_StringsEqual(&lines, &before, 1));
    hv_StringsFree(&before);
    hv_StringsFree(&lines);
    return 0;
}
