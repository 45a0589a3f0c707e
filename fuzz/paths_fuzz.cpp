// paths_fuzz.cpp -- the library's path operations on arbitrary text and on
// well-formed paths made from the input. The properties:
//  - the normal form, a path's parts (file name, folder, extension, last
//    part, one level up, levels up to an ancestor), the root stripped and
//    the extension replaced are what a plain model of their rules, written
//    here, gives (see Common/system/paths.h);
//  - the normal form is a normal form: normalising again changes nothing;
//  - a path made relative to a folder and made absolute against it again
//    is the path (letter case aside, as Windows compares), and two paths
//    without a common ancestor (other drives) give no relative path; in
//    file mode the same holds with both paths taken as files;
//  - no result is longer than a path result may be, and nothing crashes,
//    reads outside its text or leaks.
// A path read wrongly opens, saves or copies the wrong file.
//
// Input: a flag byte, then two texts split at the first NUL; the
// well-formed paths are made from the bytes of the texts.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Common/system/paths.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"
#include "fuzz/fuzz_support.h"

namespace {

using hvfuzz::check;

// The longest path the operations that look at a path's end take.
const size_t kPathMax = 1000;

std::string taken(StringT *s)
{
    std::string out = *s ? *s : "(null)";
    hv_StrFree(s);
    return out;
}

void replaceAll(std::string &s, char from, char to)
{
    for (char &c : s)
        if (c == from)
            c = to;
}

// ---- The model -----------------------------------------------------------

std::string normalized(std::string p, bool slash, bool trailing)
{
    replaceAll(p, '/', '\\');
    size_t lead = p.find_first_not_of('\\');
    if (lead == std::string::npos)
        lead = p.size();
    std::string out = p.substr(0, lead);
    // Five halving passes: a run of k separators becomes one of k/2
    // rounded up, five times over.
    for (size_t i = lead; i < p.size();) {
        if (p[i] != '\\') {
            out += p[i++];
            continue;
        }
        size_t run = 0;
        while (i < p.size() && p[i] == '\\') {
            ++run;
            ++i;
        }
        for (int pass = 0; pass < 5; ++pass)
            run = (run + 1) / 2;
        out.append(run, '\\');
    }
    while (!out.empty() && out.back() == '\\')
        out.pop_back();
    if (slash)
        replaceAll(out, '\\', '/');
    if (trailing)
        out += slash ? '/' : '\\';
    return out;
}

std::string spacesTrimmed(const std::string &s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string fileName(const std::string &p)
{
    std::string n = normalized(spacesTrimmed(p), false, false);
    size_t cut = n.rfind('\\');
    return cut == std::string::npos ? n : n.substr(cut + 1);
}

std::string folder(const std::string &p, bool drop)
{
    if (p.empty())
        return hv_ERROR_STRING;
    size_t cut = p.rfind('\\');
    if (cut == std::string::npos)
        cut = p.rfind('/');
    if (cut == std::string::npos)
        return "(null)";
    return p.substr(0, cut + (drop ? 0 : 1));
}

std::string extension(const std::string &p, bool withDot)
{
    size_t dot = p.rfind('.');
    return dot == std::string::npos ? p : p.substr(dot + (withDot ? 0 : 1));
}

std::string lastPart(const std::string &p)
{
    size_t cut = p.rfind('\\');
    return cut == std::string::npos ? "" : p.substr(cut + 1);
}

bool upOne(const std::string &p, std::string &out)
{
    size_t cut = p.rfind('\\');
    out = cut == std::string::npos ? "" : p.substr(0, cut);
    return cut != std::string::npos;
}

int levelsUp(std::string at, std::string goal)
{
    if (!at.empty() && at.back() == '\\')
        at.pop_back();
    if (!goal.empty() && goal.back() == '\\')
        goal.pop_back();
    int levels = 0;
    while (!hvfuzz::sameAscii(at, goal)) {
        std::string up;
        if (!upOne(at, up))
            return -1;
        at = up;
        ++levels;
    }
    return levels;
}

bool isSep(char c)
{
    return c == '\\' || c == '/';
}

std::string rootStripped(const std::string &p)
{
    size_t from;
    size_t colon = p.rfind(':');
    if (colon != std::string::npos) {
        from = colon + 1;
    } else if (p.compare(0, 2, "//") == 0 || (!p.empty() && p[0] == '\\')) {
        from = 0;
        while (from < p.size() && isSep(p[from]))
            ++from;
        while (from < p.size() && !isSep(p[from]))
            ++from;
    } else {
        return p;
    }
    while (from < p.size() && isSep(p[from]))
        ++from;
    return p.substr(from);
}

std::string extensionReplaced(const std::string &p, const std::string &ext)
{
    size_t name = 0;
    for (size_t i = 0; i < p.size(); ++i)
        if (isSep(p[i]))
            name = i + 1;
    size_t dot = p.rfind('.');
    if (dot == std::string::npos || dot < name)
        return p;
    return p.substr(0, dot) + (!ext.empty() && ext[0] == '.' ? "" : ".") + ext;
}

// ---- Well-formed paths -----------------------------------------------------

// A path of a root and names in normal form, from the bytes: a few names
// from a small set, so that two paths share folders often.
std::string wellFormed(const std::string &bytes, size_t from)
{
    static const char *const roots[] = {"C:", "c:", "D:", "\\\\srv\\share"};
    static const char *const names[] = {"a", "A", "b", "docs", "x y", "ch.1", "f.fm", "B"};
    std::string p = roots[(from < bytes.size() ? uint8_t(bytes[from]) : 0) % 4];
    size_t n = from + 1 < bytes.size() ? uint8_t(bytes[from + 1]) % 5 : 1;
    for (size_t i = 0; i < n; ++i)
        p += std::string("\\") + names[(from + 2 + i < bytes.size() ? uint8_t(bytes[from + 2 + i]) : i) % 8];
    return p;
}

// The root of a well-formed path: its drive (any case) or share.
std::string rootOf(const std::string &p)
{
    if (p.compare(0, 2, "\\\\") == 0)
        return "\\\\srv\\share";
    return std::string(1, hvfuzz::foldAscii(p[0])) + ":";
}

void checkRoundTrip(const std::string &base, const std::string &target, bool fileMode)
{
    StringT rel = nullptr, abs = nullptr;
    IntT made = hv_PathMakeRelative(base.c_str(), 0, target.c_str(), &rel, fileMode ? 1 : 0);
    std::string b = base, t = target;
    if (fileMode) {
        upOne(base, b);
        upOne(target, t);
    }
    if (b.empty() || t.empty()) {
        // A drive alone taken as a file has no folder to start from.
        hv_StrFree(&rel);
        return;
    }
    if (rootOf(base) != rootOf(target)) {
        // Another drive, or a drive and a share: nothing in common.
        check(made == 0 && std::string(rel) == "");
        hv_StrFree(&rel);
        return;
    }
    check(made == 1);
    hv_PathMakeAbsolute(rel, 0, base.c_str(), &abs, fileMode ? 1 : 0);
    check(hvfuzz::sameAscii(normalized(abs, false, false), target));
    hv_StrFree(&rel);
    hv_StrFree(&abs);
}

} // namespace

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
    const bool modelled = a.size() <= kPathMax;

    StringT p = hv_StrCopy(a.c_str());
    hv_PathNormalize(&p, slash, trailing);
    std::string normal = p;
    if (modelled)
        check(normal == normalized(a, slash, trailing));
    // Runs of more than 32 separators are only shortened: the form is
    // stable once none is left beyond the leading run.
    const char *twice = slash ? "//" : "\\\\";
    size_t lead = normal.find_first_not_of(slash ? '/' : '\\');
    hv_PathNormalize(&p, slash, 0);
    if (!trailing && (lead == std::string::npos || normal.find(twice, lead) == std::string::npos))
        check(normal == p);
    hv_StrFree(&p);

    StringT s = hv_PathGetFolder(0, a.c_str(), drop);
    if (modelled)
        check(taken(&s) == folder(a, drop));
    hv_StrFree(&s);
    s = hv_PathGetFileName(0, a.c_str());
    check(strchr(s, '\\') == NULL);
    if (modelled)
        check(s == fileName(a));
    hv_StrFree(&s);
    s = hv_PathGetExtension(0, a.c_str(), drop);
    check(taken(&s) == extension(a, drop));
    hv_PathLastPart(a.c_str(), &s);
    check(taken(&s) == lastPart(a));
    std::string up;
    IntT moved = hv_PathUpOne(a.c_str(), &s);
    check(moved == upOne(a, up) && taken(&s) == up);
    if (modelled && b.size() <= kPathMax)
        check(hv_PathLevelsUp(a.c_str(), b.c_str()) == levelsUp(a, b));

    s = hv_StrCopy(a.c_str());
    hv_PathStripRoot(&s);
    check(std::string(s) == rootStripped(a));
    hv_StrFree(&s);
    s = hv_StrCopy(a.c_str());
    hv_PathReplaceExtension(&s, b.c_str());
    check(std::string(s) == extensionReplaced(a, b));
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

    // Well-formed paths there and back.
    std::string base = wellFormed(a, 0), target = wellFormed(b.empty() ? a : b, 3);
    checkRoundTrip(base, target, false);
    checkRoundTrip(base, target, true);
    return 0;
}
