/*
 * settings_lines.h -- settings held as text lines (key, separator,
 * value): finding a setting among the lines, splitting a line, and the
 * typed readers and value parsers.
 *
 * Layer: Common/text. Calls: platform, Common/text.
 *
 * A setting is the FIRST line that BEGINS with its key (a key that starts
 * a longer key also finds that key's line when it comes first). The line
 * is split at every separator ("=" when the separator is NULL, "" or the
 * sentinel): anything but exactly two pieces (K=a=b, K=, no separator), a
 * missing line or an empty value leaves the reader's default. Readers
 * never change the lines.
 */
#ifndef HV_SETTINGS_LINES_H
#define HV_SETTINGS_LINES_H

#include "platform/fapi.h"

/* With exactly two pieces, key and value receive new copies (trimmed of
 * spaces with trim) and the result is 1; otherwise value receives a new
 * "" and key the first piece (or ""), and the result is 0. The holders'
 * old strings are released. */
IntT hv_SettingsSplitLine(ConStringT line, StringT *key, StringT *value, ConStringT separator,
                          IntT trim);

IntT hv_SettingsGetBool(const F_StringsT *lines, ConStringT key, IntT defaultValue, IntT exact,
                        ConStringT separator);
/* New string with the value (trimmed only with trim), or a new copy of
 * the default (NULL when the default is NULL). */
StringT hv_SettingsGetString(const F_StringsT *lines, ConStringT key, IntT exact,
                             ConStringT separator, IntT trim, ConStringT defaultValue);
/* New string: the value (or default) without spaces, "\!" put in front
 * unless it is empty or begins with "\!", "^", "+" or "~". The key is
 * matched ignoring case. */
StringT hv_SettingsGetShortcut(const F_StringsT *lines, ConStringT key, ConStringT separator,
                               ConStringT defaultValue);
/* The value as a decimal integer (blanks and a sign allowed, stops at the
 * first non-digit, no digits reads 0), or the default; then, when a bound
 * is non-zero and maximum >= minimum, held to [minimum, maximum] (the
 * default too). */
IntT hv_SettingsGetInt(const F_StringsT *lines, ConStringT key, IntT defaultValue, IntT exact,
                       ConStringT separator, IntT minimum, IntT maximum);
/* The same for a real number; a value that is no number ("nan") reads as
 * the default. */
RealT hv_SettingsGetDouble(const F_StringsT *lines, ConStringT key, RealT defaultValue, IntT exact,
                           ConStringT separator, RealT minimum, RealT maximum);
/* out (released first) receives the list setting; returns its count.
 * With a value separator: the value (or default) split at it, empty
 * pieces kept. Without one (NULL, "", the sentinel): the lines after the
 * line that equals key, up to the first empty one (trimmed with trim),
 * or the default alone when no line equals key. With trim every item is
 * trimmed at the end. */
IntT hv_SettingsGetList(F_StringsT *out, const F_StringsT *lines, ConStringT key, IntT exact,
                        ConStringT separator, ConStringT valueSeparator, IntT trim,
                        ConStringT defaultValue);
IntT hv_SettingsGetTriState(const F_StringsT *lines, ConStringT key, IntT defaultValue, IntT exact,
                            ConStringT separator);
IntT hv_SettingsGetAlwaysOnceNever(const F_StringsT *lines, ConStringT key, IntT defaultValue,
                                   IntT exact, ConStringT separator);

/* The parsers skip leading spaces and test how the text begins, ignoring
 * case; the first rule that matches wins. */
/* t, y, 1 -> 1; f, n, 0 -> 0; else the default. */
IntT hv_StrParseBool(ConStringT text, IntT defaultValue);
/* y or a -> 1, p -> 2, n -> 3; else the default. */
IntT hv_StrParseTriState(ConStringT text, IntT defaultValue);
/* The three-way setting kind's numbers: 1 always (y, a), 2 once (o),
 * 3 never (n); else the default. */
#define hv_ALWAYS 1
#define hv_ONCE 2
#define hv_NEVER 3
IntT hv_StrParseAlwaysOnceNever(ConStringT text, IntT defaultValue);
/* 1 when the first byte is t, T or 1 (leading spaces NOT skipped). */
IntT hv_StrIsTrue(ConStringT text);

#endif
