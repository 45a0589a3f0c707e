// string_split_fuzz.cpp -- splitting and replacing arbitrary text: the two
// splits agree, pieces joined again give the text back, the fixed-buffer
// replacement never passes its limits and agrees with the heap one.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/string_edit.h"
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
    // Three NUL-separated texts: the text, a delimiter (find), a replacement.
    std::string in(reinterpret_cast<const char *>(data), size);
    std::string parts[3];
    size_t at = 0;
    for (int i = 0; i < 3 && at <= in.size(); ++i) {
        size_t nul = in.find('\0', at);
        parts[i] = in.substr(at, nul == std::string::npos ? std::string::npos : nul - at);
        at = nul == std::string::npos ? in.size() + 1 : nul + 1;
    }
    const char *text = parts[0].c_str(), *delim = parts[1].c_str(), *with = parts[2].c_str();

    F_StringsT a = hv_StrSplitToList(text, delim);
    F_StringsT b = {0, NULL};
    IntT fitted = hv_StrSplit(text, delim, &b);
    check(fitted == (parts[0].size() <= hv_STR_SPLIT_MAX));
    if (fitted)
        check(hv_StringsEqual(&a, &b, 1));
    if (!parts[1].empty() && parts[0].find(hv_ERROR_STRING) == std::string::npos) {
        // Joining the pieces gives the text back, but for a trailing
        // delimiter, which adds no piece.
        StringT joined = hv_StringsJoin(&a, delim);
        check(parts[0] == joined || parts[0] == std::string(joined) + parts[1]);
        hv_StrFree(&joined);
    }
    hv_StringsFree(&a);
    hv_StringsFree(&b);

    StringT heap = hv_StrCopy(text), fixed = hv_StrCopy(text);
    IntT r1 = hv_StrReplaceAll(&heap, delim, with, 1);
    IntT r2 = hv_StrReplaceAllFixed(&fixed, delim, with);
    check(strlen(fixed) <= hv_STR_FIXED_TEXT_MAX || r2 < 0);
    if (r2 >= 0 && !hv_StrIsEmpty(with))
        check(r1 == r2 && strcmp(heap, fixed) == 0);
    hv_StrFree(&heap);
    hv_StrFree(&fixed);

    StringT folded = hv_StrCopy(text);
    hv_StrReplaceAll(&folded, delim, with, 0);
    hv_StrFree(&folded);

    F_IntsT all = hv_StrFindAll(text, delim, 0);
    hv_IntsFree(&all);
    hv_StrRIndexOf(text, delim, 0, 0);

    F_StringsT tokens = {0, NULL};
    StringT cut = hv_StrCopy(text);
    hv_StrTokenize(cut, delim, &tokens);
    for (UIntT i = 0; i < tokens.len; ++i)
        check(*tokens.val[i] != '\0');
    hv_StringsFree(&tokens);
    hv_StrFree(&cut);
    return 0;
}
