// winfs_paths_fuzz.cpp -- Windows paths of any form (drive, share,
// relative, against an anchor, either separator, dots, odd names) mapped
// onto the session's root folder, the boundary between the plug-in and
// the real disk. The properties:
//  - no path maps outside the root: the host path is the root, the drive
//    or share folder, then one host name per Windows name, none of them
//    "." or ".." or a name Windows refuses;
//  - the parsed form is a fixed point: its text parses to itself;
//  - a path that names a device anywhere maps to no file;
//  - mapping is stable: the same path gives the same host path, and,
//    once the folder exists, the path in other letter case gives it too;
//  - names Windows tells apart map apart: a second path maps onto the same
//    host folder exactly when Windows would take it for the same one
//    (names compared by their upper-case letters, code point by code
//    point), so one file never overwrites another the plug-in thinks
//    distinct.
//
// Input: a flags byte, then the path, optionally followed by a NUL, a
// second path, a NUL and an anchor the first path is taken against.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "fuzz/fuzz_support.h"
#include "platform/sim/os/winfs.h"

namespace fs = std::filesystem;

namespace {

using hvfuzz::check;

bool validUtf8(const std::string &s)
{
    int32_t i = 0, n = int32_t(s.size());
    while (i < n) {
        UChar32 c;
        U8_NEXT(s.data(), i, n, c);
        if (c < 0)
            return false;
    }
    return true;
}

// The name as Windows compares it: every code point of the basic plane by
// its simple upper case (NTFS's table covers only that plane).
std::u32string windowsKey(const std::string &s)
{
    std::u32string out;
    int32_t i = 0, n = int32_t(s.size());
    while (i < n) {
        UChar32 c;
        U8_NEXT(s.data(), i, n, c);
        out += char32_t(c >= 0 && c <= 0xFFFF ? u_toupper(c) : c);
    }
    return out;
}

bool windowsSame(const fmsim::WinPath &a, const fmsim::WinPath &b)
{
    if (windowsKey(a.root) != windowsKey(b.root) || a.names.size() != b.names.size())
        return false;
    for (size_t i = 0; i < a.names.size(); ++i)
        if (windowsKey(a.names[i]) != windowsKey(b.names[i]))
            return false;
    return true;
}

bool refusedByWindows(const std::string &name)
{
    for (unsigned char c : name)
        if (c < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*' ||
            c == '/' || c == '\\')
            return true;
    return name.empty() || name == "." || name == ".." || name.back() == '.' || name.back() == ' ';
}

// The path in other letter case: ASCII letters and the letters of other
// scripts that turn into each other both ways, by the flags' pattern.
std::string otherCase(const std::string &s, unsigned pattern)
{
    std::string out;
    int32_t i = 0, n = int32_t(s.size());
    unsigned k = 0;
    while (i < n) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(s.data(), i, n, c);
        if (c < 0) {
            out.append(s, size_t(start), size_t(i - start));
            continue;
        }
        bool up = pattern == 0 || (pattern == 2 && (k++ & 1)) || (pattern == 3 && u_islower(c));
        UChar32 d = up ? u_toupper(c) : u_tolower(c);
        if ((up ? u_tolower(d) : u_toupper(d)) != c)
            d = c;   // no two-way pair (dotless i, long s, ...)
        char buf[4];
        int32_t len = 0;
        UBool err = false;
        U8_APPEND(buf, len, 4, d, err);
        out.append(buf, size_t(len));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 2048)
        return 0;
    static bool first = true;
    if (first) {
        // Every input makes and removes folders: on a memory file system
        // where there is one, as a disk that discards each freed block
        // makes that the whole cost of a run.
        std::error_code ec;
        if (fs::is_directory("/dev/shm", ec))
            setenv("TMPDIR", "/dev/shm", 1);
        first = false;
    }
    fmsim::WinFs &wfs = hvfuzz::driver().session().area<fmsim::WinFs>();
    unsigned flags = data[0];
    std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    std::vector<std::string> parts;
    for (size_t at = 0; parts.size() < 3;) {
        size_t nul = rest.find('\0', at);
        parts.push_back(rest.substr(at, nul == std::string::npos ? std::string::npos : nul - at));
        if (nul == std::string::npos)
            break;
        at = nul + 1;
    }
    const std::string &path = parts[0];
    const std::string *anchor = parts.size() > 2 && (flags & 1) ? &parts[2] : nullptr;

    std::optional<fmsim::WinPath> w = wfs.parse(path, anchor);
    if (!w)
        return 0;

    // The parsed form: a drive letter or a share, then names Windows takes.
    bool unc = w->root.size() > 1;
    if (!unc) {
        check(w->root[0] >= 'A' && w->root[0] <= 'Z');
    } else {
        check(w->root.compare(0, 4, "UNC\\") == 0);
        size_t cut = w->root.find('\\', 4);
        check(cut != std::string::npos && w->root.find('\\', cut + 1) == std::string::npos);
        check(!refusedByWindows(w->root.substr(4, cut - 4)) && !refusedByWindows(w->root.substr(cut + 1)));
    }
    for (const auto &name : w->names)
        check(!refusedByWindows(name));
    std::optional<fmsim::WinPath> again = wfs.parse(w->text());
    check(again && again->root == w->root && again->names == w->names);
    // A device name (PRN, com1.txt ...) anywhere in it: no file at all.
    if (fmsim::WinFs::namesDevice(*w)) {
        check(!wfs.toHost(w->text()) && (anchor || !wfs.toHost(path)));
        return 0;
    }

    // Inside the root, one host name per Windows name.
    fs::path host = wfs.toHost(*w);
    check(host == host.lexically_normal());
    fs::path rel = host.lexically_relative(wfs.root());
    std::vector<std::string> pieces;
    for (const auto &p : rel)
        pieces.push_back(p.string());
    size_t rootPieces = unc ? 3 : 1;
    check(pieces.size() == rootPieces + w->names.size());
    check(unc ? pieces[0] == "UNC" : pieces[0] == w->root);
    for (size_t i = 1; i < pieces.size(); ++i)
        check(!refusedByWindows(pieces[i]));
    check(wfs.toHost(w->text()) == host);
    if (!anchor)
        check(wfs.toHost(path) == host);

    // Make the folder, then ask for it in other case and by the second
    // path; remove what was made.
    fs::path made;
    std::error_code ec;
    fs::path at = wfs.root();
    for (const auto &p : pieces) {
        at /= p;
        if (!fs::exists(at, ec)) {
            made = at;
            break;
        }
    }
    if (made.empty() || fs::create_directories(host, ec)) {
        if (validUtf8(w->text()))
            check(wfs.toHost(otherCase(w->text(), (flags >> 1) & 3)) == host);
        if (parts.size() > 1 && validUtf8(parts[1]) && validUtf8(w->text())) {
            std::optional<fmsim::WinPath> other = wfs.parse(parts[1]);
            if (other)
                check((wfs.toHost(*other) == host) == windowsSame(*w, *other));
        }
    }
    if (!made.empty())
        fs::remove_all(made, ec);
    return 0;
}
