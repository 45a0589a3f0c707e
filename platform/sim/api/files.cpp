// files.cpp -- the file calls of FrameMaker's utility layer and of the
// Windows runtime, over the simulated Windows file system (winfs.h), whose
// operations hold the rules of opening, making, deleting, copying and
// moving; failures set FA_errno here.
#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/fapi_core.h"
#include "platform/fapi_files.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/core/session.h"
#include "platform/sim/os/winfs.h"

namespace fs = std::filesystem;
using fmsim::Fault;
using fmsim::OpenFile;
using fmsim::WinFs;

// The handle behind FilePathT: F_PathNameToFilePath and F_FilePathGetNext allocate one with new,
// and the caller gives it back through F_FilePathFree, which deletes it.
struct FilePathT {
    std::string text;   // the Windows path, separators as "\"
};

namespace {

// The session's Windows file system. It is null, with FA_errno set to FE_Transport, when no
// session is running, so a call that starts here fails before touching any file.
WinFs *files()
{
    fmsim::Session *s = fmsim::Session::current();
    if (!s) {
        fmsim::fail(FE_Transport);
        return nullptr;
    }
    return &s->area<WinFs>();
}

// The host path of a Windows path; nullopt (FA_errno set) when there is
// no session or the path is not a valid one.
std::optional<fs::path> host(WinFs *w, const std::string &path)
{
    if (!w)
        return std::nullopt;
    auto p = w->toHost(path);
    if (!p)
        fmsim::fail(FE_BadName);
    return p;
}

// Whether a test asked this file operation to fail; asked only with the
// session running.
bool faulted(const fmsim::FaultKey &key)
{
    return fmsim::takeFault(*fmsim::Session::current(), key);
}

// Whether the file system's operation went through; FA_errno holds its
// code when it did not.
bool done(int code)
{
    if (code != FE_Success)
        fmsim::fail(code);
    return code == FE_Success;
}

// Opens a file for either layer; null (FA_errno set) when it cannot be.
OpenFile *openFile(const std::string &path, const std::string &modeText, bool textDefault)
{
    WinFs *w = files();
    OpenFile *f = nullptr;
    // The file system reports through the out parameter f. f is returned only when the code is
    // FE_Success; otherwise done has set FA_errno and the result is null. textDefault is passed
    // through unchanged: false from F_ChannelOpen, true from F_RtFOpen.
    return w && done(w->openFile(path, modeText, textDefault, f)) ? f : nullptr;
}

// Looks up the open file that a channel or runtime file pointer stands for, keyed by its address.
// An unknown key sets FE_BadParameter, while a missing session leaves the FE_Transport set by
// files().
OpenFile *findOpen(const void *key)
{
    WinFs *w = files();
    OpenFile *f = w ? w->findFile(key) : nullptr;
    if (!f && w)
        fmsim::fail(FE_BadParameter);
    return f;
}

// An open file to read from; null (FA_errno set) also when the read fails
// as a failing disk or network share makes it fail: nothing is read, and
// the file is not at its end.
OpenFile *readable(const void *key)
{
    OpenFile *f = findOpen(key);
    if (f && faulted(f->readFault)) {
        fmsim::fail(FE_SystemError);
        return nullptr;
    }
    return f;
}

// Copies up to n bytes one getc at a time and stops early at the file's end, where getc is
// negative. It returns the count copied, which may be less than n.
size_t readInto(OpenFile *f, char *out, size_t n)
{
    size_t got = 0;
    for (int c; got < n && (c = f->getc()) >= 0;)
        out[got++] = char(c);
    return got;
}

// A write fault asked for by a test sets FE_SystemError and writes nothing. The fault is looked up
// only when a session exists; otherwise the write's own result is returned.
bool writeChecked(OpenFile *f, const char *data, size_t n)
{
    WinFs *w = files();
    if (w && faulted(f->writeFault)) {
        fmsim::fail(FE_SystemError);
        return false;
    }
    return f->write(data, n);
}

// Returns 0 on success and -1 on failure. A close fault asked for by a test is passed to close as
// lose.
IntT closeFile(const void *key)
{
    WinFs *w = files();
    OpenFile *f = findOpen(key);
    if (!f)
        return -1;
    bool lose = faulted(f->closeFault);
    bool ok = f->close(lose);
    // The key is dropped even when the close fails, so the handle is dead either way. w is not
    // null here, because findOpen returns a file only when files() gave a file system.
    w->dropFile(key);
    if (!ok)
        fmsim::fail(lose ? FE_SystemError : FE_SystemError);
    return ok ? 0 : -1;
}

// Makes the folder under the file system's rules. It returns false with FA_errno set when there is
// no session or the file system refuses.
bool makeDir(const std::string &path)
{
    WinFs *w = files();
    return w && done(w->makeFolder(path));
}

bool deleteFile(const std::string &path)
{
    WinFs *w = files();
    return w && done(w->deleteFile(path));
}

// The caller owns the new path and frees it with F_FilePathFree.
FilePathT *newPath(std::string text)
{
    return new FilePathT{std::move(text)};
}

} // namespace

extern "C" {

// ---- FrameMaker's paths, channels and folders ---------------------------

FilePathT *F_PathNameToFilePath(ConStringT pathName, FilePathT *anchor, IntT)
{
    FMSIM_COUNT_CALL();
    WinFs *w = files();
    if (!w)
        return nullptr;
    std::string name = fmsim::str(pathName);
    // parse checks the name, resolving it against the anchor's text when an anchor is given. A
    // null result means the name is not a usable path.
    auto parsed = w->parse(name, anchor ? &anchor->text : nullptr);
    if (!parsed) {
        fmsim::fail(FE_BadName);
        return nullptr;
    }
    // The path keeps the text it was given, so that listings name their
    // entries from it; a relative one is joined to its anchor.
    std::replace(name.begin(), name.end(), '/', '\\');
    // Absolute means a drive form or a UNC form that starts with two backslashes. With '/' already
    // turned into '\', "C:/a/b" is kept as "C:\a\b", while a relative "sub\f.fm" is replaced by
    // parsed->text(), the name joined to its anchor.
    bool absolute = (name.size() >= 2 && name[1] == ':') || name.rfind("\\\\", 0) == 0;
    if (!absolute)
        name = parsed->text();
    return newPath(name);
}

StringT F_FilePathToPathName(FilePathT *path, IntT)
{
    FMSIM_COUNT_CALL();
    if (!path) {
        fmsim::fail(FE_BadParameter);
        return nullptr;
    }
    // Returns a newly allocated copy of the text. The FilePathT itself stays with the caller.
    return fmsim::heapString(path->text);
}

void F_FilePathFree(FilePathT *path)
{
    FMSIM_COUNT_CALL();
    delete path;
}

ChannelT F_ChannelOpen(FilePathT *path, ConStringT mode)
{
    FMSIM_COUNT_CALL();
    if (!path) {
        fmsim::fail(FE_BadParameter);
        return nullptr;
    }
    std::string m = fmsim::str(mode);
    // Only these six modes are accepted. A '+' or 't' mode is refused with FE_BadParameter before
    // any file is touched.
    if (m != "r" && m != "w" && m != "a" && m != "rb" && m != "wb" && m != "ab") {
        fmsim::fail(FE_BadParameter);
        return nullptr;
    }
    // The channel is the OpenFile's own address, which findOpen later looks up.
    return reinterpret_cast<ChannelT>(openFile(path->text, m, false));
}

IntT F_ChannelRead(PtrT buffer, IntT size, IntT nitems, ChannelT channel)
{
    FMSIM_COUNT_CALL();
    OpenFile *f = readable(channel);
    if (!f || !buffer || size <= 0 || nitems <= 0)
        return 0;
    // Reads size*nitems bytes and returns the number of whole items read. With size 4 and nitems
    // 3, a file of 10 bytes copies all 10 into buffer and returns 10/4 = 2.
    return IntT(readInto(f, static_cast<char *>(buffer), size_t(size) * size_t(nitems)) / size_t(size));
}

IntT F_ChannelWrite(PtrT buffer, IntT size, IntT nitems, ChannelT channel)
{
    FMSIM_COUNT_CALL();
    OpenFile *f = findOpen(channel);
    if (!f || !buffer || size <= 0 || nitems <= 0)
        return 0;
    // The write is all or nothing: it returns nitems on success and 0 on any failure, never a
    // partial count.
    return writeChecked(f, static_cast<const char *>(buffer), size_t(size) * size_t(nitems)) ? nitems : 0;
}

BoolT F_ChannelEof(ChannelT channel)
{
    FMSIM_COUNT_CALL();
    OpenFile *f = findOpen(channel);
    // An unknown channel reads as being at its end, which stops a caller's read loop.
    return f ? f->eof() : True;
}

IntT F_ChannelClose(ChannelT channel)
{
    FMSIM_COUNT_CALL();
    return closeFile(channel);
}

DirHandleT F_FilePathOpenDir(FilePathT *path, IntT *status)
{
    FMSIM_COUNT_CALL();
    // status starts at -1 and becomes 0 only once the listing exists, so every early return
    // reports failure through it.
    if (status)
        *status = -1;
    WinFs *w = files();
    auto p = path ? host(w, path->text) : std::nullopt;
    // A missing path, no session, a bad name and a path that is not a folder all end as
    // FE_NotFound, replacing any code set before.
    if (!p || !fmsim::isHostFolder(*p)) {
        fmsim::fail(FE_NotFound);
        return nullptr;
    }
    if (faulted(fmsim::fileFault(Fault::FolderList, *p))) {
        fmsim::fail(FE_SystemError);
        return nullptr;
    }
    if (status)
        *status = 0;
    // The listing holds the path's own text, the folder's names sorted at this moment and a cursor
    // at 0.
    return reinterpret_cast<DirHandleT>(w->addListing({path->text, fmsim::sortedNames(*p), 0}));
}

FilePathT *F_FilePathGetNext(DirHandleT dir, IntT *status)
{
    FMSIM_COUNT_CALL();
    WinFs *w = files();
    WinFs::Listing *l = w ? w->findListing(dir) : nullptr;
    if (status)
        *status = l ? 0 : -1;
    if (!l) {
        fmsim::fail(FE_BadParameter);
        return nullptr;
    }
    // At the end of the listing the call returns null with status 0. A caller tells the end from
    // an error, which gives status -1, by that status.
    if (l->next >= l->names.size())
        return nullptr;
    // Each entry is the folder text joined by a backslash to the next name. For folder C:\docs
    // with names a.fm and b.fm, the calls give C:\docs\a.fm, then C:\docs\b.fm, then null.
    return newPath(l->folder + "\\" + l->names[l->next++]);
}

void F_FilePathCloseDir(DirHandleT dir)
{
    FMSIM_COUNT_CALL();
    // Without a session nothing happens beyond the FE_Transport set by files().
    if (WinFs *w = files()) {
        if (w->findListing(dir))
            w->dropListing(dir);
        else
            fmsim::fail(FE_BadParameter);
    }
}

// Returns only the requested bits that hold, and 0 for a bad path or one that exists as neither a
// folder nor a file.
IntT F_FilePathProperty(FilePathT *path, IntT bits)
{
    FMSIM_COUNT_CALL();
    WinFs *w = files();
    auto p = path ? host(w, path->text) : std::nullopt;
    if (!p)
        return 0;
    IntT have = 0;
    if (w->isFolder(*p))
        have = FF_FilePathExist | FF_FilePathReadable | FF_FilePathDirectory |
               (w->deniesWriting(*p) ? 0 : FF_FilePathWritable);
    else if (fmsim::isHostFile(*p))
        have = FF_FilePathExist | FF_FilePathReadable | FF_FilePathFile |
               (fmsim::isReadOnly(*p) || w->deniesWriting(p->parent_path()) ? 0 : FF_FilePathWritable);
    return have & bits;
}

IntT F_MakeDir(FilePathT *path)
{
    FMSIM_COUNT_CALL();
    if (!path) {
        fmsim::fail(FE_BadParameter);
        return -1;
    }
    return makeDir(path->text) ? 0 : -1;
}

IntT F_DeleteFile(FilePathT *path)
{
    FMSIM_COUNT_CALL();
    if (!path) {
        fmsim::fail(FE_BadParameter);
        return -1;
    }
    return deleteFile(path->text) ? 0 : -1;
}

// ---- The Windows runtime ------------------------------------------------

F_RtFileT *F_RtFOpen(ConStringT path, ConStringT mode)
{
    FMSIM_COUNT_CALL();
    // The mode goes to the file system unchecked, with text as the default.
    return reinterpret_cast<F_RtFileT *>(openFile(fmsim::str(path), fmsim::str(mode), true));
}

IntT F_RtFGetc(F_RtFileT *file)
{
    FMSIM_COUNT_CALL();
    OpenFile *f = readable(file);
    // Returns -1 both at the end and on failure; FA_errno tells the two apart.
    return f ? f->getc() : -1;
}

char *F_RtFGets(char *buffer, IntT size, F_RtFileT *file)
{
    FMSIM_COUNT_CALL();
    OpenFile *f = readable(file);
    if (!f || !buffer || size <= 0)
        return nullptr;
    IntT n = 0;
    // Stores at most size-1 bytes, leaving room for the terminator. A newline is kept and ends the
    // line, so with size 5 and text "abcdef" the buffer gets "abcd".
    for (int c; n < size - 1 && (c = f->getc()) >= 0;) {
        buffer[n++] = char(c);
        if (c == '\n')
            break;
    }
    buffer[n] = '\0';
    // Returns null only when nothing was read although there was room. With size 1 the buffer is
    // just terminated and returned.
    return n == 0 && size > 1 ? nullptr : buffer;
}

IntT F_RtFPuts(ConStringT text, F_RtFileT *file)
{
    FMSIM_COUNT_CALL();
    OpenFile *f = findOpen(file);
    if (!f || !text)
        return -1;
    // Returns 0 on success, not a count of characters written.
    return writeChecked(f, text, std::strlen(text)) ? 0 : -1;
}

UIntT F_RtFWrite(const void *buffer, UIntT size, UIntT nitems, F_RtFileT *file)
{
    FMSIM_COUNT_CALL();
    OpenFile *f = findOpen(file);
    if (!f || !buffer || size == 0 || nitems == 0)
        return 0;
    return writeChecked(f, static_cast<const char *>(buffer), size_t(size) * nitems) ? nitems : 0;
}

IntT F_RtFEof(F_RtFileT *file)
{
    FMSIM_COUNT_CALL();
    OpenFile *f = findOpen(file);
    return f ? f->eof() : 1;
}

IntT F_RtFClose(F_RtFileT *file)
{
    FMSIM_COUNT_CALL();
    return closeFile(file);
}

UIntT F_RtGetFileAttributes(ConStringT path)
{
    FMSIM_COUNT_CALL();
    // A missing session gives no host path, so it reports invalid attributes too.
    auto p = host(files(), fmsim::str(path));
    if (!p)
        return F_RT_INVALID_FILE_ATTRIBUTES;
    if (fmsim::isHostFolder(*p))
        return F_RT_FILE_ATTRIBUTE_DIRECTORY;
    if (!fmsim::isHostFile(*p))
        return F_RT_INVALID_FILE_ATTRIBUTES;
    // Every existing file carries the archive bit, plus the read-only bit when the host file is
    // read-only.
    return F_RT_FILE_ATTRIBUTE_ARCHIVE | (fmsim::isReadOnly(*p) ? F_RT_FILE_ATTRIBUTE_READONLY : 0);
}

BoolT F_RtCopyFile(ConStringT from, ConStringT to, BoolT failIfExists)
{
    FMSIM_COUNT_CALL();
    WinFs *w = files();
    return w && done(w->copyFile(fmsim::str(from), fmsim::str(to), failIfExists)) ? True : False;
}

BoolT F_RtMoveFileEx(ConStringT from, ConStringT to, UIntT flags)
{
    FMSIM_COUNT_CALL();
    WinFs *w = files();
    // Only the replace-existing flag is read; any other flag bits are ignored.
    bool replace = (flags & F_RT_MOVEFILE_REPLACE_EXISTING) != 0;
    return w && done(w->moveFile(fmsim::str(from), fmsim::str(to), replace)) ? True : False;
}

BoolT F_RtCreateDirectory(ConStringT path)
{
    FMSIM_COUNT_CALL();
    return makeDir(fmsim::str(path)) ? True : False;
}

IntT F_RtRemove(ConStringT path)
{
    FMSIM_COUNT_CALL();
    return deleteFile(fmsim::str(path)) ? 0 : -1;
}

} // extern "C"
