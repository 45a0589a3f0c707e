/*
 * settings_lines.cpp -- reading settings from text lines (see
 * settings_lines.h for the contracts).
 */
#include "Common/text/settings_lines.h"

#include <string.h>

#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

static ConStringT separator_or_default(ConStringT separator)
{
    // A NULL or empty separator means "=".
    return hv_StrIsEmpty(separator) ? "=" : separator;
}

IntT hv_SettingsSplitLine(ConStringT line, StringT *key, StringT *value, ConStringT separator,
                          IntT trim)
{
    F_StringsT pieces = hv_StrSplitToList(line, separator_or_default(separator));
    // Only a split into exactly two pieces counts; with more or fewer, key keeps the first piece
    // (or is empty) and value is empty.
    IntT two = pieces.len == 2;
    hv_StrAssign(key, pieces.len > 0 ? pieces.val[0] : "");
    hv_StrAssign(value, two ? pieces.val[1] : "");
    if (two && trim) {
        hv_StrTrim(key);
        hv_StrTrim(value);
    }
    hv_StringsFree(&pieces);
    return two;
}

/* The setting's value as a new string, or NULL when the key's line is
 * missing, does not split in two, or holds an empty value. */
static StringT read_value(const F_StringsT *lines, ConStringT key, IntT exact,
                          ConStringT separator, IntT trim)
{
    // Only the first line hv_StringsFindStartingWith matches is read; a later line for the same
    // key is never seen.
    IntT at = hv_StringsFindStartingWith(lines, key, exact);
    if (at < 0)
        return NULL;
    StringT k = NULL, v = NULL;
    IntT two = hv_SettingsSplitLine(lines->val[at], &k, &v, separator, trim);
    hv_StrFree(&k);
    // A line that splits but holds an empty value counts as missing, so callers fall back to their
    // default.
    if (!two || hv_StrIsEmpty(v))
        hv_StrFree(&v);
    return v;
}

/* The trimmed value read by parse, or the default. */
static IntT read_parsed(const F_StringsT *lines, ConStringT key, IntT defaultValue, IntT exact,
                        ConStringT separator, IntT (*parse)(ConStringT, IntT))
{
    StringT v = read_value(lines, key, exact, separator, 1);
    // The parser gets the default as well, so text it does not recognise also yields the default.
    IntT result = v ? parse(v, defaultValue) : defaultValue;
    hv_StrFree(&v);
    return result;
}

IntT hv_SettingsGetBool(const F_StringsT *lines, ConStringT key, IntT defaultValue, IntT exact,
                        ConStringT separator)
{
    return read_parsed(lines, key, defaultValue, exact, separator, hv_StrParseBool);
}

StringT hv_SettingsGetString(const F_StringsT *lines, ConStringT key, IntT exact,
                             ConStringT separator, IntT trim, ConStringT defaultValue)
{
    StringT v = read_value(lines, key, exact, separator, trim);
    if (v)
        return v;
    // Defaults are copied so that whatever comes back is the caller's to free; a NULL default
    // gives NULL.
    return defaultValue ? hv_StrCopy(defaultValue) : NULL;
}

StringT hv_SettingsGetShortcut(const F_StringsT *lines, ConStringT key, ConStringT separator,
                               ConStringT defaultValue)
{
    StringT v = hv_SettingsGetString(lines, key, 0, separator, 1, defaultValue);
    // A shortcut is never NULL: with no value and no default the answer is an empty string.
    if (!v)
        return hv_StrCopy("");
    char *w = v;
    // Spaces are squeezed out in place, so "F S" becomes "FS"; the string can only shrink.
    for (const char *r = v; *r; ++r)
        if (*r != ' ')
            *w++ = *r;
    *w = '\0';
    // Text not already starting with \! or with ^, + or ~ gets \! in front: "fs" becomes \!fs
    // while ^s stays, and an empty text stays empty.
    if (*v && strncmp(v, "\\!", 2) != 0 && v[0] != '^' && v[0] != '+' && v[0] != '~')
        hv_StrPrepend(&v, "\\!");
    return v;
}

/* Holds value to the range when the range applies. */
static RealT clamp(RealT value, RealT minimum, RealT maximum)
{
    // Bounds of 0 and 0, or a maximum below the minimum, mean no range at all.
    if ((minimum == 0 && maximum == 0) || maximum < minimum)
        return value;
    if (minimum == maximum)
        return minimum;
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

IntT hv_SettingsGetInt(const F_StringsT *lines, ConStringT key, IntT defaultValue, IntT exact,
                       ConStringT separator, IntT minimum, IntT maximum)
{
    StringT v = read_value(lines, key, exact, separator, 1);
    IntT value = v ? F_StrAlphaToInt(v) : defaultValue;
    hv_StrFree(&v);
    // The int passes through RealT and back: with the range 0 to 100 a read value of 150 becomes
    // 100, and with 0 and 0 it stays 150.
    return (IntT)clamp(value, minimum, maximum);
}

RealT hv_SettingsGetDouble(const F_StringsT *lines, ConStringT key, RealT defaultValue, IntT exact,
                           ConStringT separator, RealT minimum, RealT maximum)
{
    StringT v = read_value(lines, key, exact, separator, 1);
    RealT value = v ? F_StrAlphaToReal(v) : defaultValue;
    hv_StrFree(&v);
    if (value != value)   /* "nan": no number at all */
        value = defaultValue;
    return clamp(value, minimum, maximum);
}

IntT hv_SettingsGetList(F_StringsT *out, const F_StringsT *lines, ConStringT key, IntT exact,
                        ConStringT separator, ConStringT valueSeparator, IntT trim,
                        ConStringT defaultValue)
{
    hv_StringsFree(out);
    // A non-empty valueSeparator reads one line and splits its value; otherwise the list is the
    // block of lines after the key's own line.
    if (!hv_StrIsEmpty(valueSeparator)) {
        StringT v = hv_SettingsGetString(lines, key, exact, separator, trim, defaultValue);
        // An empty or missing value gives an empty list, not one empty item.
        if (hv_StrIsEmpty(v))
            hv_StringsInit(out, 0, 0);
        else
            *out = hv_StrSplitToList(v, valueSeparator);
        hv_StrFree(&v);
    } else {
        hv_StringsInit(out, 0, 0);
        IntT at = hv_StringsFind(lines, key, exact);
        if (at < 0) {
            if (!hv_StrIsEmpty(defaultValue))
                hv_StringsPush(out, defaultValue);
        } else {
            // Starts at the line after the key's and stops at the first empty line or the end:
            // lines a, b, an empty one and c after the key line give {a, b}.
            for (UIntT i = (UIntT)at + 1; i < lines->len; ++i) {
                StringT line = hv_StrCopy(lines->val[i]);
                if (trim)
                    hv_StrTrim(&line);
                IntT ends = hv_StrIsEmpty(line);
                if (!ends)
                    hv_StringsPush(out, line);
                hv_StrFree(&line);
                if (ends)
                    break;
            }
        }
    }
    if (trim)
        hv_StringsTrim(out);
    return (IntT)out->len;
}

IntT hv_SettingsGetTriState(const F_StringsT *lines, ConStringT key, IntT defaultValue, IntT exact,
                            ConStringT separator)
{
    return read_parsed(lines, key, defaultValue, exact, separator, hv_StrParseTriState);
}

IntT hv_SettingsGetAlwaysOnceNever(const F_StringsT *lines, ConStringT key, IntT defaultValue,
                                   IntT exact, ConStringT separator)
{
    return read_parsed(lines, key, defaultValue, exact, separator, hv_StrParseAlwaysOnceNever);
}

/* The first byte after leading spaces, folded to lower case; 0 for an
 * empty text. */
static char first_letter(ConStringT text)
{
    // NULL gives 0, which none of the parsers accepts, so they return their default.
    if (!text)
        return 0;
    while (*text == ' ')
        ++text;
    char c = *text;
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

IntT hv_StrParseBool(ConStringT text, IntT defaultValue)
{
    char c = first_letter(text);
    // The c test is needed because strchr finds the terminator when asked for byte 0, which would
    // otherwise make an empty text read as true.
    if (c && strchr("ty1", c))
        return 1;
    if (c && strchr("fn0", c))
        return 0;
    return defaultValue;
}

IntT hv_StrParseTriState(ConStringT text, IntT defaultValue)
{
    char c = first_letter(text);
    // Only the first letter decides: "all" and "yes" give 1, a text starting with p gives 2 and
    // one starting with n gives 3.
    if (c == 'y' || c == 'a')
        return 1;
    if (c == 'p')
        return 2;
    if (c == 'n')
        return 3;
    return defaultValue;
}

IntT hv_StrParseAlwaysOnceNever(ConStringT text, IntT defaultValue)
{
    char c = first_letter(text);
    if (c == 'y' || c == 'a')
        return hv_ALWAYS;
    if (c == 'o')
        return hv_ONCE;
    if (c == 'n')
        return hv_NEVER;
    return defaultValue;
}

IntT hv_StrIsTrue(ConStringT text)
{
    // Only the first byte counts, with no space skipping and no folding beyond T: " true" and
    // "yes" are both false.
    return text && (text[0] == 't' || text[0] == 'T' || text[0] == '1');
}
