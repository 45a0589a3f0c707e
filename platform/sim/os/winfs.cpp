// winfs.cpp -- Windows paths onto the host folder, open files and the
// user's side of the file system (see winfs.h).
#include "platform/sim/os/winfs.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace fs = std::filesystem;

namespace fmsim {

namespace {

// The key names are listed by: full case folding, so that a listing
// reads alphabetically whatever the case.
std::string folded(const std::string &name)
{
    // The folded text serves only as a sort key. sortedNames returns each name as it is spelled on
    // disk.
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(name);
    u.foldCase();
    std::string out;
    u.toUTF8String(out);
    return out;
}

// The key names are compared by, as Windows compares them: each letter of
// the basic plane by its simple upper case (the file system's table holds
// no more), so "Maße" and "MASSE" stay two names while "ıd" and "ID" are
// one. Bytes that are no UTF-8 stand for U+FFFD, as Windows reads them.
std::u16string windowsKey(const std::string &name)
{
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(name);
    std::u16string out;
    out.reserve(size_t(u.length()));
    // Walks UTF-16 code units, not code points. Each half of a surrogate pair is copied unchanged,
    // so characters outside the basic plane compare exactly.
    for (int32_t i = 0; i < u.length(); ++i) {
        UChar c = u.charAt(i);
        UChar32 up = U16_IS_SURROGATE(c) ? c : u_toupper(c);
        // If the upper case of a unit would lie outside the basic plane, the unit keeps its own
        // value. This way the key always holds one unit per unit of the name.
        out += char16_t(up <= 0xFFFF ? up : c);
    }
    return out;
}

bool badNameChar(unsigned char c)
{
    // The backslash is not listed because names are already split on it, and parse turns every
    // slash into a backslash first.
    return c < 32 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*';
}

// Splits the names after a root into `names`, resolving "." and "..";
// false when a name cannot be a Windows name.
bool addNames(const std::string &rest, std::vector<std::string> &names, size_t keep)
{
    size_t i = 0;
    // Runs while i is at most rest.size(), so the name after the last backslash is read. On that
    // pass find returns npos and j becomes the end.
    while (i <= rest.size()) {
        size_t j = rest.find('\\', i);
        if (j == std::string::npos)
            j = rest.size();
        std::string name = rest.substr(i, j - i);
        i = j + 1;
        // Doubled or trailing backslashes give empty names, which are skipped. For example,
        // "a\\\\b\\" yields a and b.
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            // Names up to index keep are never popped. Every caller passes 0, so a ".." at the
            // root is dropped rather than refused: C:\..\x reads as C:\x.
            if (names.size() > keep)
                names.pop_back();
            continue;
        }
        // Trailing dots and blanks are removed: "file. " becomes "file". A name made only of dots,
        // such as "...", becomes empty and is skipped.
        while (!name.empty() && (name.back() == '.' || name.back() == ' '))
            name.pop_back();
        if (name.empty())
            continue;
        // Characters are tested after trimming, so only the name that is kept is checked.
        for (unsigned char c : name)
            if (badNameChar(c))
                return false;
        names.push_back(name);
    }
    return true;
}

} // namespace

bool sameName(const std::string &a, const std::string &b)
{
    // The byte-equal test comes first, which saves building both keys in the common case.
    return a == b || windowsKey(a) == windowsKey(b);
}

std::vector<std::string> sortedNames(const fs::path &folder)
{
    std::vector<std::pair<std::string, std::string>> keyed;
    std::error_code ec;
    // An error ends the listing quietly, so a missing or unreadable folder lists nothing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        keyed.emplace_back(folded(name), name);
    }
    // Pairs sort by folded key first. Names whose folded keys are equal are then ordered by their
    // on-disk spelling.
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> out;
    for (auto &k : keyed)
        out.push_back(k.second);
    return out;
}

bool isDeviceName(const std::string &nameIn)
{
    // Windows reads a device into a name by its part before the first dot,
    // trailing blanks dropped: "nul.fm", "CON .txt" and "Com1.a.b" are all
    // devices.
    std::string base = nameIn.substr(0, nameIn.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    // Only ASCII letters are raised, since every device name is ASCII.
    for (char &c : base)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    // Only the digits 1-9 count: COM0 and COM10 are ordinary names.
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

bool isReadOnly(const fs::path &p)
{
    // Decided by the mode bits, not by trying: a test may run as a user
    // the host lets write anywhere.
    struct stat st;
    // Only the owner's write bit is tested. A path that stat cannot read counts as writable.
    return ::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

std::string WinPath::text() const
{
    // A drive's root is its single letter. A share's root is "UNC\server\share"; cutting its first
    // four characters gives \\server\share.
    std::string out = root.size() == 1 ? root + ":" : "\\\\" + root.substr(4);
    // Only a bare drive ends in a backslash ("C:\"). A bare share stays "\\server\share".
    if (names.empty() && root.size() == 1)
        return out + "\\";
    for (const auto &n : names)
        out += "\\" + n;
    return out;
}

// ---- Open files ---------------------------------------------------------

OpenFile::OpenFile(std::FILE *f, bool text, bool r, bool w, std::string path)
    : readable(r), writable(w), readFault(fileFault(Fault::FileRead, fs::path(path))),
      writeFault(Fault::FileWrite, readFault.arg), closeFault(Fault::FileClose, readFault.arg), f_(f), text_(text)
{
}

OpenFile::~OpenFile()
{
    // f_ is null once close() has run, so a file is never closed twice.
    if (f_)
        std::fclose(f_);
}

bool OpenFile::flush()
{
    // Writes wait in pending_ until flush puts them out through fwrite and fflush.
    if (pending_.empty())
        return true;
    bool ok = std::fwrite(pending_.data(), 1, pending_.size(), f_) == pending_.size();
    pending_.clear();
    return ok && std::fflush(f_) == 0;
}

int OpenFile::getc()
{
    // Pending writes are flushed before any read, so a read that follows a write sees its bytes. A
    // failing flush reads as the end of the file.
    if (!readable || eof_ || !flush())
        return -1;
    int c = std::fgetc(f_);
    // In text mode, byte 0x1A ends the file. eof_ stays set, so every later read also returns -1.
    if (c == EOF || (text_ && c == 0x1A)) {
        eof_ = true;
        return -1;
    }
    // In text mode, CR LF reads as a single LF. A lone CR is returned as it is, and the byte after
    // it is pushed back.
    if (text_ && c == '\r') {
        int d = std::fgetc(f_);
        if (d == '\n')
            return '\n';
        if (d != EOF)
            std::ungetc(d, f_);
    }
    return c;
}

bool OpenFile::write(const char *data, size_t n)
{
    if (!writable)
        return false;
    if (!text_) {
        pending_.append(data, n);
    } else {
        for (size_t i = 0; i < n; ++i) {
            // In text mode, each LF is written as CR LF.
            if (data[i] == '\n')
                pending_ += '\r';
            pending_ += data[i];
        }
    }
    // Bytes gather until the buffer holds 1 MiB (1u << 20). Then they are flushed, and the flush's
    // result becomes the write's result.
    return pending_.size() < (1u << 20) || flush();
}

bool OpenFile::close(bool lose)
{
    // lose throws away the unwritten bytes. close then reports failure even when fclose succeeds.
    if (lose)
        pending_.clear();
    bool ok = flush();
    // fclose runs even after a failed flush. f_ is then cleared so the destructor does not close
    // the file again.
    ok = std::fclose(f_) == 0 && ok;
    f_ = nullptr;
    return ok && !lose;
}

// ---- The file system ------------------------------------------------------

WinFs::WinFs(Session &session)
{
    const auto &opt = session.options();
    currentFolder = opt.homeFolder;
    std::error_code ec;
    if (!opt.rootFolder.empty()) {
        root_ = opt.rootFolder;
        // A root given in the options is only created. ownRoot_ stays false, so the destructor
        // keeps that root.
        fs::create_directories(root_, ec);
    } else {
        std::string tmpl = (fs::temp_directory_path() / "fmsim-drives-XXXXXX").string();
        // mkdtemp replaces the XXXXXX with a fresh name and makes a folder that only this user may
        // use. It fails rather than reuse an existing name.
        if (!::mkdtemp(tmpl.data()))
            throw std::runtime_error("cannot make a folder for the simulated drives");
        root_ = tmpl;
        ownRoot_ = true;
    }
    // Drive C always exists, whatever the options name.
    fs::create_directories(root_ / "C", ec);
    auto ensure = [&](const std::string &win) {
        // ensure skips any path that does not parse or that names a device. Creation errors go
        // into ec and are ignored.
        if (auto p = toHost(win))
            fs::create_directories(*p, ec);
    };
    ensure(opt.homeFolder);
    ensure(opt.pluginFolder);
    auto env = [&](const char *key) {
        // Matches the option's environment names the way the file system compares names, so
        // "WINDIR" finds windir.
        for (const auto &[k, v] : opt.environment)
            if (sameName(k, key))
                return v;
        return std::string();
    };
    // The user's folders are made only on a drive or share the set-up has:
    // a per-user folder on a share that is not there stays unreachable.
    auto onADrive = [&](const std::string &win) {
        auto parsed = parse(win);
        // The path's drive or share must already be a folder under the root, as isFolder decides.
        return parsed && isFolder(toHost(WinPath{parsed->root, {}}));
    };
    if (!env("APPDATA").empty() && onADrive(env("APPDATA")))
        ensure(env("APPDATA"));
    std::string windir = env("windir");
    if (!windir.empty() && onADrive(windir)) {
        ensure(windir + "\\System32");
        // A stub notepad.exe holding only the bytes "MZ" is written in the Windows folder and in
        // System32 when missing. An existing file is left untouched.
        for (const char *exe : {"\\notepad.exe", "\\System32\\notepad.exe"}) {
            if (auto p = toHost(windir + exe); p && !fs::exists(*p)) {
                std::FILE *f = std::fopen(p->c_str(), "wb");
                if (f) {
                    std::fputs("MZ", f);
                    std::fclose(f);
                }
            }
        }
    }
}

WinFs::~WinFs()
{
    // Open files and listings are released first, so their handles close before the folders under
    // them are removed.
    files_.clear();
    listings_.clear();
    if (ownRoot_) {
        // A folder that denies writing would keep its files from going
        // for a host user without the root's rights.
        std::error_code ec;
        // Owner rights are added to every folder before removal, so remove_all can enter and empty
        // each one.
        for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
}

std::optional<WinPath> WinFs::parse(const std::string &pathIn, const std::string *anchor) const
{
    std::string p = pathIn;
    // Forward slashes are accepted and treated exactly as backslashes.
    std::replace(p.begin(), p.end(), '/', '\\');
    if (p.empty())
        return std::nullopt;
    WinPath out;
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
        // \\server\share\...: both names are needed and ".." stops at
        // the share.
        size_t a = p.find('\\', 2);
        size_t b = a == std::string::npos ? a : p.find('\\', a + 1);
        // The server runs from index 2 to the next backslash. With no backslash, the server is the
        // rest and the share is empty, which the check below refuses.
        std::string server = p.substr(2, a == std::string::npos ? a : a - 2);
        std::string share = a == std::string::npos ? "" : p.substr(a + 1, b == std::string::npos ? b : b - a - 1);
        std::vector<std::string> check;
        // Server and share must both come out of addNames unchanged. "\\srv\." fails because "."
        // is skipped, "\\srv\share." because the dot is trimmed, and any bad character fails
        // outright.
        if (!addNames(server + "\\" + share, check, 0) || check.size() != 2 || check[0] != server ||
            check[1] != share)
            return std::nullopt;
        out.root = "UNC\\" + server + "\\" + share;
        if (b != std::string::npos && !addNames(p.substr(b + 1), out.names, 0))
            return std::nullopt;
        return out;
    }
    // The drive letter is raised to upper case. The rest is read from the drive's root, so "c:foo"
    // becomes C:\foo.
    if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
        out.root = std::string(1, char(std::toupper(static_cast<unsigned char>(p[0]))));
        if (!addNames(p.substr(2), out.names, 0))
            return std::nullopt;
        return out;
    }
    // A relative path is resolved against anchor when one is given, otherwise against
    // currentFolder, which is parsed afresh on each call.
    auto base = parse(anchor ? *anchor : currentFolder);
    if (!base)
        return std::nullopt;
    out = *base;
    // A leading backslash keeps the base's drive or share but drops its names. From C:\home, "\x"
    // becomes C:\x.
    if (p[0] == '\\')
        out.names.clear();
    if (!addNames(p, out.names, 0))
        return std::nullopt;
    return out;
}

std::vector<std::string> WinFs::namesOnDisk(const WinPath &path) const
{
    std::vector<std::string> names;
    // On the host, a drive is a folder named by its letter, and a share is the three levels UNC,
    // server and share.
    if (path.root.size() == 1) {
        names.push_back(path.root);
    } else {
        names = {"UNC"};
        size_t cut = path.root.find('\\', 4);
        names.push_back(path.root.substr(4, cut - 4));
        names.push_back(path.root.substr(cut + 1));
    }
    names.insert(names.end(), path.names.begin(), path.names.end());
    fs::path at = root_;
    for (auto &name : names) {
        std::error_code ec;
        // If a name is not on disk in this spelling, the first listed entry that matches by
        // Windows rules is used instead. So C:\HOME finds a folder made as home. With no match the
        // name stays as given, and so do the levels below it.
        if (!fs::exists(at / name, ec))
            for (const auto &have : sortedNames(at))
                if (sameName(have, name)) {
                    name = have;
                    break;
                }
        at /= name;
    }
    return names;
}

fs::path WinFs::toHost(const WinPath &path) const
{
    fs::path at = root_;
    for (const auto &name : namesOnDisk(path))
        at /= name;
    return at;
}

std::optional<std::string> WinFs::canonical(const std::string &path) const
{
    auto w = parse(path);
    if (!w)
        return std::nullopt;
    std::vector<std::string> names = namesOnDisk(*w);
    // A drive's root takes one name on disk and a share's root takes three. Each of them, and
    // every name after, keeps its on-disk spelling.
    size_t rootNames = w->root.size() == 1 ? 1 : 3;
    if (rootNames == 3)
        w->root = "UNC\\" + names[1] + "\\" + names[2];
    w->names.assign(names.begin() + long(rootNames), names.end());
    return w->text();
}

std::optional<fs::path> WinFs::toHost(const std::string &path) const
{
    auto w = parse(path);
    // A device name at any level leaves the path with no host file.
    if (!w || namesDevice(*w))
        return std::nullopt;
    return toHost(*w);
}

bool WinFs::namesDevice(const WinPath &path)
{
    // Every name is tested, not only the last, so C:\nul\x counts as a device path.
    return std::any_of(path.names.begin(), path.names.end(), isDeviceName);
}

bool WinFs::isFolder(const fs::path &host) const
{
    std::error_code ec;
    if (!fs::is_directory(host, ec))
        return false;
    // A ".." in the path relative to the root means the host folder lies outside the simulated
    // drives.
    fs::path rel = host.lexically_relative(root_);
    size_t depth = 0;
    for (const auto &part : rel) {
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            ++depth;
    }
    bool share = depth > 0 && *rel.begin() == "UNC";
    // A folder must sit at least one level deep (a drive), or three when it is under UNC (a
    // share). The root itself and UNC\server do not count.
    return depth >= (share ? 3u : 1u);
}

bool WinFs::deniesWriting(const fs::path &hostFolder) const
{
    const size_t rootLength = root_.string().size();
    // Walks up from the folder to just below the root, checking each level's mode bits. The root
    // and anything above it are never checked.
    for (fs::path p = hostFolder; p.string().size() > rootLength; p = p.parent_path())
        if (isReadOnly(p))
            return true;
    return false;
}

OpenFile *WinFs::addFile(std::unique_ptr<OpenFile> f)
{
    // The object's own address is the key handed out. A key that is not in the map gives nullptr
    // from findFile and is ignored by dropFile.
    OpenFile *raw = f.get();
    files_[raw] = std::move(f);
    return raw;
}

OpenFile *WinFs::findFile(const void *key) const
{
    auto it = files_.find(key);
    return it == files_.end() ? nullptr : it->second.get();
}

void WinFs::dropFile(const void *key)
{
    files_.erase(key);
}

WinFs::Listing *WinFs::addListing(Listing l)
{
    auto p = std::make_unique<Listing>(std::move(l));
    Listing *raw = p.get();
    // Listings are keyed by their own address in the same way as open files.
    listings_[raw] = std::move(p);
    return raw;
}

WinFs::Listing *WinFs::findListing(const void *key) const
{
    auto it = listings_.find(key);
    return it == listings_.end() ? nullptr : it->second.get();
}

void WinFs::dropListing(const void *key)
{
    listings_.erase(key);
}

// ---- The user's side --------------------------------------------------------

fs::path hostPath(Session &s, const std::string &winPath)
{
    auto p = s.area<WinFs>().toHost(winPath);
    if (!p) {
        // Parses again only to tell a malformed path apart from one that names a device.
        auto parsed = s.area<WinFs>().parse(winPath);
        throw std::invalid_argument((parsed ? "a device name, no file: " : "not a Windows path: ") + winPath);
    }
    return *p;
}

namespace {

// The drive or share of the path, which must have been set up.
void requireRoot(Session &s, const std::string &winPath)
{
    WinFs &w = s.area<WinFs>();
    auto parsed = w.parse(winPath);
    if (!parsed)
        throw std::invalid_argument("not a Windows path: " + winPath);
    WinPath root{parsed->root, {}};
    std::error_code ec;
    // The drive or share must already exist on the host. The user's side makes folders only below
    // a root that addDrive or the set-up made.
    if (!fs::is_directory(w.toHost(root), ec))
        throw std::invalid_argument("no such drive or share: " + root.text());
}

// The folder is made or written in only where its rights allow writing.
void requireWritable(Session &s, const fs::path &hostFolder, const std::string &winPath)
{
    if (s.area<WinFs>().deniesWriting(hostFolder))
        throw std::runtime_error("cannot write " + winPath + ": access denied");
}

} // namespace

void addDrive(Session &s, const std::string &driveOrShare)
{
    WinFs &w = s.area<WinFs>();
    auto parsed = w.parse(driveOrShare);
    if (!parsed || !parsed->names.empty())
        throw std::invalid_argument("not a drive or share: " + driveOrShare);
    // create_directories is called without an error code here, so a host failure throws.
    fs::create_directories(w.toHost(*parsed));
}

void writeFile(Session &s, const std::string &winPath, const std::string &bytes)
{
    fs::path p = hostPath(s, winPath);
    // hostPath has already refused malformed and device paths. The root and the folder's rights
    // are checked before anything is made.
    requireRoot(s, winPath);
    requireWritable(s, p.parent_path(), winPath);
    fs::create_directories(p.parent_path());
    // An existing read-only file gets its owner write bit back so it can be replaced. Only the
    // folders' rights are checked.
    if (fs::exists(p))
        fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
    std::FILE *f = std::fopen(p.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + winPath);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::optional<std::string> readFile(Session &s, const std::string &winPath)
{
    auto p = s.area<WinFs>().toHost(winPath);
    std::error_code ec;
    // A folder, a missing file or a device path gives nullopt.
    if (!p || !fs::is_regular_file(*p, ec))
        return std::nullopt;
    std::FILE *f = std::fopen(p->c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    std::fclose(f);
    return out;
}

bool fileExists(Session &s, const std::string &winPath)
{
    auto p = s.area<WinFs>().toHost(winPath);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool folderExists(Session &s, const std::string &winPath)
{
    auto p = s.area<WinFs>().toHost(winPath);
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

void makeFolders(Session &s, const std::string &winPath)
{
    fs::path p = hostPath(s, winPath);
    requireRoot(s, winPath);
    std::error_code ec;
    // An existing folder returns before the rights check, so it counts as made even under a folder
    // that denies writing.
    if (fs::is_directory(p, ec))
        return;
    requireWritable(s, p.parent_path(), winPath);
    fs::create_directories(p);
}

std::vector<std::string> listFolder(Session &s, const std::string &winPath)
{
    auto p = s.area<WinFs>().toHost(winPath);
    std::error_code ec;
    if (!p || !fs::is_directory(*p, ec))
        return {};
    return sortedNames(*p);
}

void installFolder(Session &s, const std::string &hostFolder, const std::string &winFolder)
{
    fs::path to = hostPath(s, winFolder);
    requireRoot(s, winFolder);
    // Unlike writeFile, the check starts at the target folder itself and then goes up.
    requireWritable(s, to, winFolder);
    fs::create_directories(to);
    // overwrite_existing replaces files already there, whereas installPluginFiles keeps them.
    fs::copy(hostFolder, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void setReadOnly(Session &s, const std::string &winPath, bool readOnly)
{
    // Clears or restores the write bits of owner, group and others. Neither the drive nor the
    // folders' rights are checked.
    fs::permissions(hostPath(s, winPath), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

void removeFile(Session &s, const std::string &winPath)
{
    std::error_code ec;
    // A missing file is ignored, because the error goes into ec.
    fs::remove(hostPath(s, winPath), ec);
}

FaultKey fileFault(Session &s, Fault op, const std::string &winPath)
{
    return fileFault(op, hostPath(s, winPath));
}

FaultKey fileFault(Fault op, const fs::path &host)
{
    // The key is the whole host path in windowsKey form. Two spellings of one file therefore share
    // a fault key, and the OpenFile constructor uses this same form for the file it opens.
    std::u16string upper = windowsKey(host.string());
    std::string key;
    icu::UnicodeString(upper.data(), int32_t(upper.size())).toUTF8String(key);
    return {op, key};
}

} // namespace fmsim
