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
// does. "C:" alone and "C:name" are taken from the drive's root; a path
// without a drive is taken against the current folder (a leading "\"
// against the current drive's root).
//
// The session's root is Session::Options::rootFolder, or, when that is
// empty, a fresh temporary folder removed when the session ends. At the
// start C:, the plug-in folder, %APPDATA% and %windir% (with Notepad in
// it and in System32) exist.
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
    OpenFile(std::FILE *f, bool text, bool readable, bool writable);
    ~OpenFile();
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    int getc();                                  // -1 at the end
    bool write(const char *data, size_t n);      // false: nothing written
    bool eof() const { return eof_; }
    bool close(bool lose);                       // false when the data was lost

    bool readable, writable;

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
    // The path as FrameMaker names a file it opened or saved: absolute,
    // the drive letter in capitals, "\" between names, and every name
    // that exists spelled as it is on the disk (one not there yet as
    // given); nullopt when it is not a Windows path.
    std::optional<std::string> canonical(const std::string &path) const;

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
// Whether the host file is marked read-only.
bool isReadOnly(const std::filesystem::path &p);

// ---- The user's side (tests and the host) ----------------------------

// Writes the bytes exactly, making the missing folders; replaces a file.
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
void setReadOnly(Session &s, const std::string &winPath, bool readOnly);
void removeFile(Session &s, const std::string &winPath);
// The key of a fault on one file only (Fault::FileOpen: a file another
// program holds locked).
FaultKey fileFault(Session &s, Fault op, const std::string &winPath);
// The host path a Windows path maps onto (for looking at it directly).
std::filesystem::path hostPath(Session &s, const std::string &winPath);

} // namespace fmsim
