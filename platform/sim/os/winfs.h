// winfs.h -- the simulated Windows file system: Windows paths mapped onto
// a host folder and the files the runtime and FrameMaker have open. Its
// operations fail under the Fault::File... and Folder... faults
// (core/faults.h).
//
// Mapping: drive X: is the folder <root>/X, a share \\server\share is
// <root>/UNC/server/share. Names are matched without regard to case, as
// Windows matches them (each letter's simple upper case); a name that
// does not exist yet keeps the case it is given. "\" and "/" both
// separate names, runs of separators count as one, "." and ".." are
// resolved, trailing dots and blanks of a name are dropped, and a name
// holding < > : " | ? * or a control character is refused, as Windows
// does. A device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, whatever
// follows a dot, in any case) names no file: a path with one in any of
// its names maps onto nothing. "C:" alone and "C:name" are taken from
// the drive's root; a path without a drive is taken against the current
// folder (a leading "\" against the current drive's root).
//
// The session's root is Session::Options::rootFolder, or, when that is
// empty, a fresh temporary folder removed when the session ends. At the
// start C:, the plug-in folder, %APPDATA% and %windir% (with Notepad in
// it and in System32) exist; another drive or share only once the user's
// side adds it (addDrive). Nothing the plug-in calls makes a drive or a
// share: a drive's root and a share are no folders that can be made.
//
// Read-only: a file whose host file lacks the owner-write bit has the
// read-only attribute; a folder whose host folder lacks it stands for a
// folder whose access rights deny writing, and those rights are inherited
// by all it holds: nothing in it can be made, written, removed or
// renamed, while everything still reads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/core/faults.h"
#include "platform/sim/core/session.h"

namespace fmsim {

// A Windows path taken apart: "C" or "UNC\server\share", then the names.
struct WinPath {
    std::string root;
    std::vector<std::string> names;
    std::string text() const;   // "C:\a\b", "\\srv\share\a"
};

// An open file of either layer. Writes are held until close (or until a
// read or a large amount needs them), so a failed close loses them as a
// full disk would.
class OpenFile {
public:
    OpenFile(std::FILE *f, bool text, bool readable, bool writable, std::string hostPath);
    ~OpenFile();
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    int getc();                                  // -1 at the end
    bool write(const char *data, size_t n);      // false: nothing written
    bool eof() const { return eof_; }
    bool close(bool lose);                       // false when the data was lost

    bool readable, writable;
    // The keys of the faults armed for this file's reads, writes and
    // close (fileFault of its host path), made once when it opens.
    const FaultKey readFault, writeFault, closeFault;

private:
    bool flush();
    std::FILE *f_;
    bool text_;
    bool eof_ = false;
    std::string pending_;
};

class WinFs : public AreaState {
public:
    explicit WinFs(Session &session);
    ~WinFs() override;

    const std::filesystem::path &root() const { return root_; }

    // The folder relative paths are taken against.
    std::string currentFolder;

    // Parses a Windows path (relative ones against the anchor path when
    // given, else the current folder); nullopt when it is not a valid one.
    std::optional<WinPath> parse(const std::string &path, const std::string *anchor = nullptr) const;
    // The host path for a Windows path, existing names matched without
    // regard to case.
    std::optional<std::filesystem::path> toHost(const std::string &path) const;
    std::filesystem::path toHost(const WinPath &path) const;
    // Whether a name of the path is a Windows device name.
    static bool namesDevice(const WinPath &path);
    // Whether the host folder stands for a Windows folder: one inside a
    // drive or share, or the root of one that exists (not the folders
    // that hold the drives and shares).
    bool isFolder(const std::filesystem::path &host) const;
    // Whether the host folder, or one above it, denies writing.
    bool deniesWriting(const std::filesystem::path &hostFolder) const;
    // The path as FrameMaker names a file it opened or saved: absolute,
    // the drive letter in capitals, "\" between names, and every name
    // that exists spelled as it is on the disk (one not there yet as
    // given); nullopt when it is not a Windows path.
    std::optional<std::string> canonical(const std::string &path) const;

    // The operations of the runtime's and FrameMaker's file calls
    // (file_operations.cpp), as Windows rules them. Each gives FE_Success
    // or the FE_ code of its refusal, for the call to report: FE_BadName
    // for a path that is no Windows path, FE_SystemError when a test asked for
    // the operation's fault on the file (Fault::FileOpen, FolderMake,
    // FileRemove, FileCopy, FileRename: of the source for a copy or move).
    //
    // Opens a file with a C runtime mode ("r", "w+", "ab", "rt" ...; text
    // unless "b", or as `textDefault` says when neither is given): the
    // file is `out`. FE_BadParameter for a mode that is none; FE_NotFound
    // for a folder, a missing file to read, a missing folder, or writing a
    // read-only file or into a folder that denies writing.
    int openFile(const std::string &path, const std::string &mode, bool textDefault, OpenFile *&out);
    // Makes the last folder of the path; FE_SystemError when it exists
    // already, its parent is missing or denies writing. A drive or a share
    // is never made: its root has no parent folder.
    int makeFolder(const std::string &path);
    // Removes a file; FE_NotFound when there is none, it is read-only or
    // its folder denies writing.
    int deleteFile(const std::string &path);
    // Copies a file onto a new one, or over a file unless `failIfExists`
    // or it is read-only; the copy may be written whatever the source was.
    // FE_SystemError for what Windows refuses.
    int copyFile(const std::string &from, const std::string &to, bool failIfExists);
    // Moves or renames a file or folder; over an existing file only with
    // `replace` and when it is not read-only. FE_SystemError for what
    // Windows refuses.
    int moveFile(const std::string &from, const std::string &to, bool replace);

    // Files and listings the plug-in has open, owned here so that a stale
    // or foreign pointer is refused and nothing leaks past the session.
    OpenFile *addFile(std::unique_ptr<OpenFile> f);
    OpenFile *findFile(const void *key) const;
    void dropFile(const void *key);
    size_t openFiles() const { return files_.size(); }

    struct Listing {
        std::string folder;                 // the folder's path as given
        std::vector<std::string> names;
        size_t next = 0;
    };
    Listing *addListing(Listing l);
    Listing *findListing(const void *key) const;
    void dropListing(const void *key);
    size_t openListings() const { return listings_.size(); }

private:
    std::filesystem::path root_;
    bool ownRoot_ = false;
    // The names of the path, root names first, as they are on the disk.
    std::vector<std::string> namesOnDisk(const WinPath &path) const;
    std::map<const void *, std::unique_ptr<OpenFile>> files_;
    std::map<const void *, std::unique_ptr<Listing>> listings_;
};

// Names compared as Windows compares them: letter by letter in their simple
// upper case (so "Maße" and "MASSE" differ, "ıd" and "ID" do not).
bool sameName(const std::string &a, const std::string &b);
// The names of a host folder in listing order (without regard to case).
std::vector<std::string> sortedNames(const std::filesystem::path &folder);
// Whether the host path is a folder, or a file (false when it cannot be
// told).
bool isHostFolder(const std::filesystem::path &p);
bool isHostFile(const std::filesystem::path &p);
// Whether the host file or folder is marked read-only.
bool isReadOnly(const std::filesystem::path &p);
// Whether the Windows name is a device name (CON, NUL.fm, com1.txt ...).
bool isDeviceName(const std::string &name);

// ---- The user's side (tests and the host) ----------------------------
//
// These act as the user at the desktop does: they throw
// std::invalid_argument or std::runtime_error for what Windows would
// refuse the user too (a device name, a drive or share not set up, a
// folder that denies writing).

// Sets up a drive ("D:") or a share ("\\server\share"), empty unless
// it is there already.
void addDrive(Session &s, const std::string &driveOrShare);
// Writes the bytes exactly, making the missing folders; replaces a file
// (one marked read-only too).
void writeFile(Session &s, const std::string &winPath, const std::string &bytes);
// The file's bytes, or nullopt when it does not exist.
std::optional<std::string> readFile(Session &s, const std::string &winPath);
bool fileExists(Session &s, const std::string &winPath);
bool folderExists(Session &s, const std::string &winPath);
// Makes the folder and every missing one above it.
void makeFolders(Session &s, const std::string &winPath);
// The names in a folder, in listing order; empty when it does not exist.
std::vector<std::string> listFolder(Session &s, const std::string &winPath);
// Copies every file and folder inside the host folder into the Windows
// folder (made when missing), replacing files of the same name.
void installFolder(Session &s, const std::string &hostFolder, const std::string &winFolder);
// Marks a file read-only, or makes a folder's rights deny writing; off
// undoes it.
void setReadOnly(Session &s, const std::string &winPath, bool readOnly);
void removeFile(Session &s, const std::string &winPath);
// The key of a fault on one file or folder only (Fault::FileOpen: a file
// another program holds locked; FileRead, FileWrite, FileClose of that
// file, Open and Save of a document or book of it ...).
FaultKey fileFault(Session &s, Fault op, const std::string &winPath);
// The same for a host path, as the file calls take their faults: names
// compared as Windows compares them, so that a file not there yet is
// one key however it is spelled.
FaultKey fileFault(Fault op, const std::filesystem::path &host);
// The host path a Windows path maps onto (for looking at it directly).
std::filesystem::path hostPath(Session &s, const std::string &winPath);

} // namespace fmsim
