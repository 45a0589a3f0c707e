// settings_lines_fuzz.cpp -- settings lines read from arbitrary text: every
// typed reader on every key the text offers, with no crash, no leak, and
// the readers' promises kept (ranges, shortcut prefixes, lines unchanged).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Common/text/settings_lines.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

static void check(bool ok)
{
    if (!ok)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // First byte: flags and separator choice; the rest: the settings text.
    uint8_t flags = data[0];
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    text = text.substr(0, text.find('\0'));
    const char *seps[] = {"=", ":", "", "=="};
    const char *sep = seps[flags & 3];
    IntT exact = (flags >> 2) & 1, trim = (flags >> 3) & 1;

    F_StringsT lines = hv_StrSplitToList(text.c_str(), "\n");
    F_StringsT before = F_ApiCopyStrings(&lines);
    for (UIntT i = 0; i < lines.len; ++i) {
        // Keys taken from the lines themselves: their first bytes.
        std::string line = lines.val[i];
        std::string key = line.substr(0, line.find_first_of("=: "));
        const char *k = key.c_str();

        StringT kk = NULL, vv = NULL;
        hv_SettingsSplitLine(line.c_str(), &kk, &vv, sep, trim);
        check(kk && vv);
        hv_StrFree(&kk);
        hv_StrFree(&vv);

        IntT b = hv_SettingsGetBool(&lines, k, 5, exact, sep);
        check(b == 0 || b == 1 || b == 5);
        IntT n = hv_SettingsGetInt(&lines, k, 7, exact, sep, -10, 10);
        check(n >= -10 && n <= 10);
        RealT d = hv_SettingsGetDouble(&lines, k, 0.5, exact, sep, 1, 2);
        check(d >= 1 && d <= 2);
        hv_SettingsGetDouble(&lines, k, 0.5, exact, sep, 0, 0);
        StringT s = hv_SettingsGetString(&lines, k, exact, sep, trim, NULL);
        hv_StrFree(&s);
        StringT sc = hv_SettingsGetShortcut(&lines, k, sep, "F1");
        check(sc != NULL && strchr(sc, ' ') == NULL);
        check(!*sc || sc[0] == '^' || sc[0] == '+' || sc[0] == '~' || strncmp(sc, "\\!", 2) == 0);
        hv_StrFree(&sc);
        F_StringsT list = {0, NULL};
        hv_SettingsGetList(&list, &lines, k, exact, sep, ",", trim, "x");
        hv_SettingsGetList(&list, &lines, k, exact, sep, "", trim, "x");
        hv_StringsFree(&list);
        IntT t = hv_SettingsGetTriState(&lines, k, 0, exact, sep);
        check(t >= 0 && t <= 3);
        t = hv_SettingsGetAlwaysOnceNever(&lines, k, 0, exact, sep);
        check(t >= 0 && t <= 3);
        hv_StrIsTrue(line.c_str());
    }
    check(hv_StringsEqual(&lines, &before, 1));
    hv_StringsFree(&before);
    hv_StringsFree(&lines);
    return 0;
}
