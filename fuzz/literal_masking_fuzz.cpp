// literal_masking_fuzz.cpp -- masking quoted literals, the clause check,
// balanced delimiters and pair replacement on arbitrary text: masking keeps
// the length and the bytes outside literals, replacements never touch a
// literal.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

static void check(bool ok)
{
    if (!ok)
        abort();
}

// The bytes inside quoted literals (both kinds), in order.
static std::string insideBytes(const char *text)
{
    std::string out;
    UByteT *map = hv_LiteralMap(text, 1, 1);
    for (size_t i = 0; map && text[i]; ++i)
        if (map[i])
            out += text[i];
    F_Free(map);
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    uint8_t flags = data[0];
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    text = text.substr(0, text.find('\0'));
    IntT single = flags & 1, dbl = (flags >> 1) & 1;

    StringT masked = hv_StrCopy(text.c_str());
    hv_XOutLiterals(&masked, "\x01", single, dbl);
    check(strlen(masked) == text.size());
    UByteT *map = hv_LiteralMap(text.c_str(), single, dbl);
    for (size_t i = 0; i < text.size(); ++i)
        check(map[i] ? masked[i] == '\x01' : masked[i] == text[i]);
    hv_StrFree(&masked);

    const char *pairs[][2] = {{"[", "]"}, {"(", ")"}, {"'", "'"}, {"\"", "\""}};
    const char *const *p = pairs[(flags >> 2) & 3];
    IntT pos = hv_StrClausesAreTerminated(text.c_str(), p[0], p[1]);
    check(pos >= -1 && pos < (IntT)text.size());
    StringT inner = NULL;
    if (hv_StrGetBalanced(text.c_str(), &inner, p[0], p[1]))
        check(strlen(inner) + 2 <= text.size());
    hv_StrFree(&inner);

    // Replace one byte of the text everywhere outside literals: the bytes
    // inside literals come through unchanged, in order.
    if (!text.empty()) {
        char find[2] = {text[text.size() / 2], 0};
        F_StringsT finds = {0, NULL}, withs = {0, NULL};
        hv_StringsInit(&finds, 0, 0);
        hv_StringsInit(&withs, 0, 0);
        hv_StringsPush(&finds, find);
        hv_StringsPush(&withs, (flags & 0x10) ? "" : "<>");
        StringT edited = hv_StrCopy(text.c_str());
        IntT n = hv_StrReplacePairs(&edited, &finds, &withs, 0);
        check(n >= 0);
        check(strlen(edited) <= 4095 || n == 0);
        // An ASCII byte that is no quote, replaced by text without quotes,
        // leaves the literals as they were. (Deleting it may join the
        // bytes around it into a curly quote.)
        if ((unsigned char)find[0] < 0x80 && find[0] != '\'' && find[0] != '"' && !(flags & 0x10)) {
            check(insideBytes(text.c_str()) == insideBytes(edited));
        }
        hv_StrFree(&edited);
        hv_StringsFree(&finds);
        hv_StringsFree(&withs);
    }
    F_Free(map);
    return 0;
}
