// paths_fuzz.cpp -- path normalisation, splitting and relative/absolute
// paths on arbitrary text: no crash, no leak, and the normal form's
// promises hold.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "Common/system/paths.h"
#include "Common/text/strings.h"

static void check(bool ok)
{
    if (!ok)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // First byte: flags; the rest: two texts split at the first NUL.
    uint8_t flags = data[0];
    std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    size_t nul = rest.find('\0');
    std::string a = rest.substr(0, nul);
    std::string b = nul == std::string::npos ? std::string("C:\\base\\file.fm") : rest.substr(nul + 1);
    b = b.substr(0, b.find('\0'));
    IntT slash = flags & 1, trailing = (flags >> 1) & 1, drop = (flags >> 2) & 1;

    StringT p = hv_StrCopy(a.c_str());
    hv_PathNormalize(&p, slash, trailing);
    size_t n = strlen(p);
    if (!slash)
        check(strchr(p, '/') == NULL);
    if (trailing)
        check(n > 0 && p[n - 1] == (slash ? '/' : '\\'));
    else if (n > 0)
        check(p[n - 1] != (slash ? '/' : '\\'));
    hv_StrFree(&p);

    StringT s = hv_PathGetFolder(0, a.c_str(), drop);
    hv_StrFree(&s);
    s = hv_PathGetFileName(0, a.c_str());
    check(strchr(s, '\\') == NULL);
    hv_StrFree(&s);
    s = hv_PathGetExtension(0, a.c_str(), drop);
    hv_StrFree(&s);
    hv_PathLastPart(a.c_str(), &s);
    hv_PathUpOne(a.c_str(), &s);
    hv_StrFree(&s);
    hv_PathLevelsUp(a.c_str(), b.c_str());

    s = hv_StrCopy(a.c_str());
    hv_PathStripRoot(&s);
    hv_PathReplaceExtension(&s, b.c_str());
    hv_StrFree(&s);

    hv_PathMakeAbsolute(a.c_str(), 0, b.c_str(), &s, drop);
    check(strlen(s) <= hv_PATH_RESULT_MAX);
    hv_StrFree(&s);
    hv_PathMakeRelative(b.c_str(), 0, a.c_str(), &s, drop);
    check(strlen(s) <= hv_PATH_RESULT_MAX);
    hv_StrFree(&s);
    hv_PathRelativeUp(b.c_str(), a.c_str(), &s);
    hv_PathRelativeTail(b.c_str(), a.c_str(), &s);
    hv_StrFree(&s);
    hv_PathRebase(a.c_str(), &s, 0, b.c_str(), 0, "C:\\other\\doc.fm");
    hv_StrFree(&s);
    return 0;
}
