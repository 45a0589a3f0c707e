// file_operations.cpp -- the operations on files and folders that the
// runtime's and FrameMaker's file calls make, as Windows rules them:
// opening a file, making a folder, deleting, copying and moving a file
// (see winfs.h).
#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/fapi_core.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/winfs.h"

namespace fs = std::filesystem;

namespace fmsim {

namespace {

// Whether a test asked this operation to fail.
bool faulted(const FaultKey &key)
{
    return takeFault(*Session::current(), key);
}

struct Mode {
    bool read = false, write = false, create = false, truncate = false, append = false, text = true;
};

// Parses a C runtime mode ("r", "w+", "ab", "rt" ...).
std::optional<Mode> parseMode(const std::string &m, bool textDefault)
{
    Mode out;
    out.text = textDefault;
    if (m.empty())
        return std::nullopt;
    switch (m[0]) {
    case 'r': out.read = true; break;
    case 'w': out.write = out.create = out.truncate = true; break;
    case 'a': out.write = out.create = out.append = true; break;
    default: return std::nullopt;
    }
    for (size_t i = 1; i < m.size(); ++i) {
        if (m[i] == '+')
            out.read = out.write = true;
        else if (m[i] == 'b')
            out.text = false;
        else if (m[i] == 't')
            out.text = true;
        else
            return std::nullopt;
    }
    return out;
}

} // namespace

bool isHostFolder(const fs::path &p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool isHostFile(const fs::path &p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

int WinFs::openFile(const std::string &path, const std::string &modeText, bool textDefault, OpenFile *&out)
{
    out = nullptr;
    auto p = toHost(path);
    if (!p)
        return FE_BadName;
    auto mode = parseMode(modeText, textDefault);
    if (!mode)
        return FE_BadParameter;
    if (faulted(fileFault(Fault::FileOpen, *p)))
        return FE_SystemError;
    bool exists = isHostFile(*p);
    if (isHostFolder(*p) || (!exists && !mode->create) || !isFolder(p->parent_path()) ||
        (mode->write && ((exists && isReadOnly(*p)) || deniesWriting(p->parent_path()))))
        return FE_NotFound;
    const char *how = mode->truncate ? (mode->read ? "w+b" : "wb")
                      : mode->append ? (mode->read ? "a+b" : "ab")
                                     : (mode->write ? "r+b" : "rb");
    std::FILE *f = std::fopen(p->c_str(), how);
    if (!f)
        return FE_SystemError;
    out = addFile(std::make_unique<OpenFile>(f, mode->text, mode->read, mode->write, p->string()));
    return FE_Success;
}

int WinFs::makeFolder(const std::string &path)
{
    auto p = toHost(path);
    if (!p)
        return FE_BadName;
    if (faulted(fileFault(Fault::FolderMake, *p)))
        return FE_SystemError;
    std::error_code ec;
    if (fs::exists(*p, ec) || !isFolder(p->parent_path()) || deniesWriting(p->parent_path()) ||
        !fs::create_directory(*p, ec))
        return FE_SystemError;
    return FE_Success;
}

int WinFs::deleteFile(const std::string &path)
{
    auto p = toHost(path);
    if (!p)
        return FE_BadName;
    if (faulted(fileFault(Fault::FileRemove, *p)))
        return FE_SystemError;
    std::error_code ec;
    if (!isHostFile(*p) || isReadOnly(*p) || deniesWriting(p->parent_path()) || !fs::remove(*p, ec))
        return FE_NotFound;
    return FE_Success;
}

namespace {

// The host paths of a copy's or a move's two files: FE_BadName for
// either that is no Windows path, FE_SystemError when a test asked the
// operation `op` on the source to fail.
int twoFiles(const WinFs &w, const std::string &from, const std::string &to, Fault op, fs::path &src,
             fs::path &dst)
{
    auto s = w.toHost(from);
    auto d = s ? w.toHost(to) : std::nullopt;
    if (!d)
        return FE_BadName;
    if (faulted(fileFault(op, *s)))
        return FE_SystemError;
    src = *s;
    dst = *d;
    return FE_Success;
}

} // namespace

int WinFs::copyFile(const std::string &from, const std::string &to, bool failIfExists)
{
    fs::path src, dst;
    if (int err = twoFiles(*this, from, to, Fault::FileCopy, src, dst))
        return err;
    std::error_code ec;
    if (!isHostFile(src) || isHostFolder(dst) || !isFolder(dst.parent_path()) || deniesWriting(dst.parent_path()) ||
        (isHostFile(dst) && (failIfExists || isReadOnly(dst))) ||
        !fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec))
        return FE_SystemError;
    // A copy is a new file that may be written, whatever the source was.
    fs::permissions(dst, fs::perms::owner_write, fs::perm_options::add, ec);
    return FE_Success;
}

int WinFs::moveFile(const std::string &from, const std::string &to, bool replace)
{
    fs::path src, dst;
    if (int err = twoFiles(*this, from, to, Fault::FileRename, src, dst))
        return err;
    std::error_code ec;
    bool sameFile = src == dst;
    if (!fs::exists(src, ec) || isHostFolder(dst) || !isFolder(dst.parent_path()) ||
        deniesWriting(src.parent_path()) || deniesWriting(dst.parent_path()) ||
        (!sameFile && isHostFile(dst) && (!replace || isReadOnly(dst))))
        return FE_SystemError;
    fs::rename(src, dst, ec);
    return ec ? FE_SystemError : FE_Success;
}

} // namespace fmsim
