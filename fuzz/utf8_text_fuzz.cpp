// utf8_text_fuzz.cpp -- the character operations on arbitrary bytes: counts
// agree with cuts, reversing twice gives the text back, and valid UTF-8
// stays valid through every cut.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Common/text/string_edit.h"
#include "Common/text/strings.h"
#include "Common/text/utf8_text.h"

// Any failed property aborts the process, which the fuzzing engine reports as a crash with the
// input that caused it.
static void check(bool ok)
{
    if (!ok)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes give character counts from 0 to 15 for the cuts below; bytes 0x21 and
    // 0x05 give a = 1 and b = 5.
    IntT a = data[0] % 16, b = data[1] % 16;
    std::string text(reinterpret_cast<const char *>(data + 2), size - 2);
    // The text ends at the first NUL byte, as the C-string functions below would read it.
    text = text.substr(0, text.find('\0'));
    const char *t = text.c_str();
    bool valid = hv_StrIsValidUTF8(t);
    IntT count = hv_StrLenChars(t);
    // Each character takes at least one byte, so the count can never exceed the byte length.
    check(count >= 0 && count <= (IntT)text.size());

    StringT first = hv_StrFirstChar(t);
    check(text.empty() ? *first == '\0' : *first != '\0');
    check(text.compare(0, strlen(first), first) == 0);
    hv_StrFree(&first);

    StringT r = hv_StrCopy(t);
    hv_StrReverseChars(&r);
    // Reversed invalid bytes may happen to form characters: count only
    // valid text.
    check(strlen(r) == text.size() && (!valid || hv_StrLenChars(r) == count));
    hv_StrReverseChars(&r);
    check(!valid || text == r);
    hv_StrFree(&r);

    StringT cut = hv_StrCopy(t);
    hv_StrTruncateChars(&cut, a, -1);
    // The cut must hold min(a, count) characters: a = 3 on a five-character text leaves three.
    check(hv_StrLenChars(cut) == (a < count ? a : count) || (!valid && hv_StrIsValidUTF8(cut)));
    check(!valid || hv_StrIsValidUTF8(cut));
    hv_StrFree(&cut);

    StringT chop = hv_StrCopy(t);
    hv_StrChopLeftChars(&chop, a);
    check(!valid || hv_StrIsValidUTF8(chop));
    hv_StrFree(&chop);

    StringT sub = hv_StrSubstringChars(t, a, a + b);
    check(!valid || hv_StrIsValidUTF8(sub));
    hv_StrFree(&sub);

    StringT e = hv_StrCopy(t);
    // The low bit of the second byte picks the ellipsis flag, so both settings are exercised.
    hv_StrEllipsize(&e, a, data[1] & 1);
    check(!valid || hv_StrIsValidUTF8(e));
    hv_StrFree(&e);

    StringT q = hv_StrCopy(t);
    hv_StrStraightenQuotes(&q, 0);
    check(strlen(q) <= text.size());
    hv_StrFree(&q);
    return 0;
}
