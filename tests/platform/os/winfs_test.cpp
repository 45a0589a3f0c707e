// winfs_test.cpp -- the simulated Windows file system: path mapping,
// case, the runtime's text and binary modes, channels, listings,
// attributes, copy and rename, and the faults a test asks for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/files_test.h"

namespace {

namespace fs = std::filesystem;

class WinFsTest : public hvtest::FilesTest {};

TEST_F(WinFsTest, WindowsPathsMapOntoTheRootWithoutRegardToCase)
{
    // Written with mixed case; the lookups below use other cases and spellings.
    write("C:\\Data\\Notes.TXT", "x");
    // Each row pairs a path with whether it finds the file: case, slash kind, doubled separators,
    // "." and ".." and a trailing dot and space all still match; a missing extension, the unset
    // drive D:, and the characters ? and : do not.
    struct {
        const char *path;
        bool found;
    } rows[] = {
        {"C:\\Data\\Notes.TXT", true},      {"c:/data/notes.txt", true},
        {"C:\\DATA\\\\NOTES.txt", true},    {"C:\\Data\\.\\x\\..\\Notes.txt", true},
        {"C:\\Data\\Notes.txt. ", true},    {"C:\\Data\\Notes", false},
        {"D:\\Data\\Notes.txt", false},     {"C:\\Data\\No?es.txt", false},
        {"C:\\Data\\a:b", false},
    };
    for (const auto &r : rows)
        EXPECT_EQ(fmsim::fileExists(session(), r.path), r.found) << r.path;
    // The host path keeps the case the file was written with ("Data", "Notes.TXT"), not the case
    // asked for.
    fs::path host = fmsim::hostPath(session(), "c:\\data\\notes.txt");
    EXPECT_EQ(host, session().area<fmsim::WinFs>().root() / "C" / "Data" / "Notes.TXT");
}

// Windows compares names by the upper case of each letter: names that only
// full case folding would equate are two files, and letters whose upper
// case is shared (dotless i and i) are one.
TEST_F(WinFsTest, NamesAreComparedAsWindowsComparesThem)
{
    write("C:\\Docs\\Maße.fm", "sharp s");
    write("C:\\Docs\\ﬁle.fm", "ligature");
    write("C:\\Docs\\ıd.fm", "dotless i");
    write("C:\\Docs\\Σοφία.fm", "greek");
    // Each row asks in another case: ß upper-cases to itself, so MAßE matches but MASSE and masse
    // do not; the ﬁ ligature is one letter unlike FILE; ı and i share the upper case I, so ID and
    // id both find ıd; Greek matches in either case.
    struct {
        const char *path;
        const char *holds;   // nullptr: no such file
    } rows[] = {
        {"C:\\docs\\MAßE.FM", "sharp s"}, {"C:\\Docs\\MASSE.fm", nullptr}, {"C:\\Docs\\masse.fm", nullptr},
        {"C:\\Docs\\ﬁLE.FM", "ligature"}, {"C:\\Docs\\FILE.fm", nullptr},  {"C:\\Docs\\ID.fm", "dotless i"},
        {"C:\\Docs\\id.fm", "dotless i"},  {"C:\\Docs\\ΣΟΦΊΑ.FM", "greek"},  {"C:\\Docs\\σοφία.fm", "greek"},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(fmsim::fileExists(session(), r.path), r.holds != nullptr) << r.path;
        // Contents are read only for rows expected to exist, so a wrong match shows as a wrong
        // text.
        if (r.holds) {
            EXPECT_EQ(read(r.path), r.holds) << r.path;
        }
    }
    // A name Windows tells apart is a file of its own.
    write("C:\\Docs\\Masse.fm", "double s");
    EXPECT_EQ(read("C:\\Docs\\Maße.fm"), "sharp s");
    // Five: the four files written first plus Masse.fm, which did not overwrite Maße.fm.
    EXPECT_EQ(fmsim::listFolder(session(), "C:\\Docs").size(), 5u);
}

TEST_F(WinFsTest, SharesAndRelativePathsHaveTheirOwnRoots)
{
    // The share must be added before anything is written under it.
    fmsim::addDrive(session(), "\\\\srv\\Share");
    write("\\\\srv\\Share\\a.txt", "unc");
    EXPECT_EQ(read("\\\\SRV\\share\\x\\..\\..\\a.txt"), "unc");   // ".." stops at the share
    auto &w = session().area<fmsim::WinFs>();
    // Shares are stored under root/UNC/server/share.
    EXPECT_EQ(fmsim::hostPath(session(), "\\\\srv\\Share\\a.txt"), w.root() / "UNC" / "srv" / "Share" / "a.txt");
    // A server name with no share is not a complete root, so parsing fails.
    EXPECT_FALSE(w.parse("\\\\srv"));
    // Relative paths resolve against this folder.
    w.currentFolder = "C:\\work";
    write("C:\\work\\rel.txt", "r");
    write("C:\\top.txt", "t");
    EXPECT_EQ(read("rel.txt"), "r");
    EXPECT_EQ(read("\\top.txt"), "t");
    // "C:top.txt" finds C:\top.txt here, since no C:\work\top.txt exists; "\top.txt" goes to the
    // root of the current folder's drive.
    EXPECT_EQ(read("C:top.txt"), "t");
}

TEST_F(WinFsTest, AFreshSessionHasItsStandardFolders)
{
    // The plug-in folder comes from the session options.
    EXPECT_TRUE(fmsim::folderExists(session(), session().options().pluginFolder));
    EXPECT_TRUE(fmsim::folderExists(session(), "C:\\Users\\Writer\\AppData\\Roaming"));
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\Windows\\system32\\NOTEPAD.EXE"));
}

TEST_F(WinFsTest, TheTemporaryRootGoesWithTheSession)
{
    fs::path root = session().area<fmsim::WinFs>().root();
    EXPECT_TRUE(fs::is_directory(root));
    // Starting a new session ends the old one, which removes its temporary root.
    startSession();
    EXPECT_FALSE(fs::exists(root));

    // A root named in the options belongs to the test: it survives the session and is removed by
    // hand at the end.
    fs::path own = fs::temp_directory_path() / ("winfs-own-" + std::to_string(::getpid()));
    fmsim::Driver::Options opt;
    opt.rootFolder = own.string();
    startSession(opt);
    write("C:\\kept.txt", "k");
    startSession();
    EXPECT_TRUE(fs::exists(own / "C" / "kept.txt"));
    fs::remove_all(own);
}

TEST_F(WinFsTest, TextModeTurnsLineEndsAndBinaryModeKeepsBytes)
{
    // CRLF, a lone CR, a LF, then the Ctrl-Z byte and more text.
    write("C:\\in.txt", "a\r\nb\rc\n\x1Atail");
    struct {
        const char *mode;
        std::string expect;
    } reads[] = {{"r", "a\nb\rc\n"}, {"rt", "a\nb\rc\n"}, {"rb", "a\r\nb\rc\n\x1Atail"}};
    for (const auto &r : reads) {
        F_RtFileT *f = F_RtFOpen("C:\\in.txt", r.mode);
        ASSERT_NE(f, nullptr);
        std::string got;
        // Reads until F_RtFGetc returns a negative value at the end.
        for (int c; (c = F_RtFGetc(f)) >= 0;)
            got += char(c);
        EXPECT_EQ(got, r.expect) << r.mode;
        // In text mode the end is reported at Ctrl-Z, though bytes follow it.
        EXPECT_TRUE(F_RtFEof(f));
        EXPECT_EQ(F_RtFClose(f), 0);
    }
    struct {
        const char *mode;
        std::string expect;
    } writes[] = {{"w", "x\r\n\r\r\n"}, {"wb", "x\n\r\n"}};
    for (const auto &w : writes) {
        F_RtFileT *f = F_RtFOpen("C:\\out.txt", w.mode);
        ASSERT_NE(f, nullptr);
        EXPECT_GE(F_RtFPuts("x\n\r\n", f), 0);
        EXPECT_EQ(F_RtFClose(f), 0);
        // Each "w" or "wb" open truncates, so the second pass fully replaces the first.
        EXPECT_EQ(read("C:\\out.txt"), w.expect) << w.mode;
    }
}

TEST_F(WinFsTest, FgetsStopsAfterALineFeedOrAFullBuffer)
{
    // A 4-byte buffer holds 3 characters and the NUL: "abc" fills it, then the CRLF reads as "\n"
    // alone, then "def" fills it, then "gh" ends at the file's end and the next call returns
    // nullptr.
    write("C:\\in.txt", "abc\r\ndefgh");
    F_RtFileT *f = F_RtFOpen("C:\\in.txt", "r");
    char buf[4];
    EXPECT_STREQ(F_RtFGets(buf, sizeof buf, f), "abc");
    EXPECT_STREQ(F_RtFGets(buf, sizeof buf, f), "\n");
    EXPECT_STREQ(F_RtFGets(buf, sizeof buf, f), "def");
    EXPECT_STREQ(F_RtFGets(buf, sizeof buf, f), "gh");
    EXPECT_EQ(F_RtFGets(buf, sizeof buf, f), nullptr);
    F_RtFClose(f);
}

TEST_F(WinFsTest, OpeningRefusesWhatWindowsRefuses)
{
    write("C:\\ro.txt", "old");
    fmsim::setReadOnly(session(), "C:\\ro.txt", true);
    struct {
        const char *path, *mode;
    } rows[] = {
        {"C:\\missing.txt", "r"}, {"C:\\nofolder\\x.txt", "w"}, {"C:\\ro.txt", "w"}, {"C:\\ro.txt", "r+"},
        {"C:\\ro.txt", "a"},      {"C:\\", "r"},                {"C:\\ro.txt", "q"}, {"C:\\bad|name", "w"},
    };
    for (const auto &r : rows) {
        // Reset per row so each failure is shown to set the error.
        FA_errno = 0;
        EXPECT_EQ(F_RtFOpen(r.path, r.mode), nullptr) << r.path << " " << r.mode;
        EXPECT_NE(FA_errno, 0);
    }
    F_RtFileT *f = F_RtFOpen("C:\\ro.txt", "r");
    EXPECT_NE(f, nullptr);
    F_RtFClose(f);
    EXPECT_EQ(read("C:\\ro.txt"), "old");
    // A written file carries the archive attribute, with read-only added by setReadOnly.
    EXPECT_EQ(F_RtGetFileAttributes("C:\\ro.txt"), F_RT_FILE_ATTRIBUTE_ARCHIVE | F_RT_FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(F_RtGetFileAttributes("c:\\"), F_RT_FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(F_RtGetFileAttributes("C:\\none"), F_RT_INVALID_FILE_ATTRIBUTES);
}

TEST_F(WinFsTest, ChannelsAreBinaryAndAppendKeepsWhatIsThere)
{
    FilePathT *p = F_PathNameToFilePath("C:\\ch.txt", nullptr, FV_PathWindows);
    ChannelT ch = F_ChannelOpen(p, "w");
    ASSERT_NE(ch, nullptr);
    char first[] = "a\r\n", second[] = "b";
    // Channels are binary: three bytes in, no CR added.
    EXPECT_EQ(F_ChannelWrite(first, 1, 3, ch), 3);
    EXPECT_EQ(F_ChannelClose(ch), 0);
    ch = F_ChannelOpen(p, "a");
    EXPECT_EQ(F_ChannelWrite(second, 1, 1, ch), 1);
    F_ChannelClose(ch);
    // Four bytes: append kept the earlier three.
    EXPECT_EQ(read("C:\\ch.txt"), "a\r\nb");
    ch = F_ChannelOpen(p, "r");
    char c[8] = {};
    // Asks for 8 and gets the 4 that exist; c was zeroed so it reads as a string.
    EXPECT_EQ(F_ChannelRead(c, 1, 8, ch), 4);
    EXPECT_TRUE(F_ChannelEof(ch));
    F_ChannelClose(ch);
    EXPECT_STREQ(c, "a\r\nb");
    F_FilePathFree(p);

    FA_errno = 0;
    // Closing an already closed channel returns -1 with FE_BadParameter.
    EXPECT_EQ(F_ChannelClose(ch), -1);   // closed already: refused, no crash
    EXPECT_EQ(FA_errno, FE_BadParameter);
}

TEST_F(WinFsTest, FaultsFailTheNextOperationOfTheirKindOnly)
{
    write("C:\\f.txt", "old");
    // With no count given, the fault fails one open, and the next open succeeds.
    fmsim::armFault(session(), fmsim::Fault::FileOpen);
    EXPECT_EQ(F_RtFOpen("C:\\f.txt", "r"), nullptr);
    F_RtFileT *f = F_RtFOpen("C:\\f.txt", "r");
    EXPECT_NE(f, nullptr);
    F_RtFClose(f);

    fmsim::armFault(session(), fmsim::Fault::FileWrite);
    f = F_RtFOpen("C:\\f.txt", "wb");
    // The failed write adds nothing, so the file holds only "kept"; "wb" had already truncated
    // "old".
    EXPECT_EQ(F_RtFPuts("lost", f), -1);
    EXPECT_EQ(F_RtFPuts("kept", f), 0);
    EXPECT_EQ(F_RtFClose(f), 0);
    EXPECT_EQ(read("C:\\f.txt"), "kept");

    // A failed close loses what was written since the file was opened.
    fmsim::armFault(session(), fmsim::Fault::FileClose);
    f = F_RtFOpen("C:\\f.txt", "wb");
    F_RtFPuts("new", f);
    EXPECT_EQ(F_RtFClose(f), -1);
    // Empty: "wb" truncated the file on open and the failed close dropped "new".
    EXPECT_EQ(read("C:\\f.txt"), "");

    fmsim::armFault(session(), fmsim::Fault::FolderMake);
    EXPECT_FALSE(F_RtCreateDirectory("C:\\d"));
    // Succeeds because the failed attempt made nothing.
    EXPECT_TRUE(F_RtCreateDirectory("C:\\d"));
    fmsim::armFault(session(), fmsim::Fault::FileCopy);
    EXPECT_FALSE(F_RtCopyFile("C:\\f.txt", "C:\\g.txt", False));
    EXPECT_TRUE(F_RtCopyFile("C:\\f.txt", "C:\\g.txt", False));
    fmsim::armFault(session(), fmsim::Fault::FileRename);
    EXPECT_FALSE(F_RtMoveFileEx("C:\\g.txt", "C:\\h.txt", 0));
    EXPECT_TRUE(F_RtMoveFileEx("C:\\g.txt", "C:\\h.txt", 0));
}

TEST_F(WinFsTest, AFaultOnOneFileLeavesTheOthersAndItsAttributes)
{
    write("C:\\Data\\locked.txt", "x");
    write("C:\\Data\\free.txt", "y");
    // A fault tied to one file, found whatever the path's case, failing its next two opens.
    fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::FileOpen, "c:\\data\\LOCKED.txt"), 2);
    // Another file is untouched, and its open uses none of the count.
    F_RtFileT *f = F_RtFOpen("C:\\Data\\free.txt", "r");
    EXPECT_NE(f, nullptr);
    F_RtFClose(f);
    EXPECT_EQ(F_RtFOpen("C:\\Data\\locked.txt", "r"), nullptr);
    // Reading attributes is not an open: it succeeds and leaves the count at one, so the next open
    // still fails.
    EXPECT_NE(F_RtGetFileAttributes("C:\\Data\\locked.txt"), F_RT_INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(F_RtFOpen("C:\\Data\\locked.txt", "r"), nullptr);
    f = F_RtFOpen("C:\\Data\\locked.txt", "r");
    EXPECT_NE(f, nullptr);
    F_RtFClose(f);
}

TEST_F(WinFsTest, ReadsListingsAndRemovalsFailWhenAsked)
{
    write("C:\\r.txt", "ab\r\ncd\r\n");
    // A failed read reads nothing and leaves the file short of its end;
    // the next read goes on where the file stood.
    fmsim::armFault(session(), fmsim::Fault::FileRead, 3);
    // Count 3: the fgets, the fgetc and the first channel read each use one.
    F_RtFileT *f = F_RtFOpen("C:\\r.txt", "r");
    char line[16] = "untouched";
    FA_errno = 0;
    EXPECT_EQ(F_RtFGets(line, sizeof line, f), nullptr);
    EXPECT_EQ(FA_errno, FE_SystemError);
    EXPECT_EQ(F_RtFEof(f), 0);
    // Failing with -1 while F_RtFEof stays 0 tells a failed read from the file's end.
    EXPECT_EQ(F_RtFGetc(f), -1);
    EXPECT_EQ(F_RtFEof(f), 0);
    FilePathT *p = F_PathNameToFilePath("C:\\r.txt", nullptr, FV_PathWindows);
    ChannelT ch = F_ChannelOpen(p, "r");
    char c = 0;
    // The count is shared by a different handle on the same file: this third failure ends it, and
    // the next read gets 'a'.
    EXPECT_EQ(F_ChannelRead(&c, 1, 1, ch), 0);
    EXPECT_FALSE(F_ChannelEof(ch));
    EXPECT_EQ(F_ChannelRead(&c, 1, 1, ch), 1);
    EXPECT_EQ(c, 'a');
    F_ChannelClose(ch);
    // The failed reads left the first handle at the start, so the whole first line still comes
    // back, CRLF turned to LF.
    EXPECT_STREQ(F_RtFGets(line, sizeof line, f), "ab\n");
    F_RtFClose(f);

    FilePathT *root = F_PathNameToFilePath("C:\\", nullptr, FV_PathWindows);
    fmsim::armFault(session(), fmsim::Fault::FolderList);
    IntT status = 0;
    // The listing fault fails the first open of the folder with a nonzero status; the second open
    // works.
    EXPECT_EQ(F_FilePathOpenDir(root, &status), nullptr);
    EXPECT_NE(status, 0);
    DirHandleT dir = F_FilePathOpenDir(root, &status);
    EXPECT_NE(dir, nullptr);
    F_FilePathCloseDir(dir);
    F_FilePathFree(root);

    // Count 2 spans both delete calls: F_DeleteFile and F_RtRemove each fail once, and the third
    // call removes the file.
    fmsim::armFault(session(), fmsim::Fault::FileRemove, 2);
    EXPECT_EQ(F_DeleteFile(p), -1);
    EXPECT_EQ(F_RtRemove("C:\\r.txt"), -1);
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\r.txt"));
    EXPECT_EQ(F_RtRemove("C:\\r.txt"), 0);
    F_FilePathFree(p);
}

TEST_F(WinFsTest, FoldersAreMadeOneLevelAtATime)
{
    FilePathT *deep = F_PathNameToFilePath("C:\\a\\b", nullptr, FV_PathWindows);
    // F_MakeDir makes only the last level; with C:\a missing it fails.
    EXPECT_EQ(F_MakeDir(deep), -1);                 // C:\a is missing
    EXPECT_TRUE(F_RtCreateDirectory("C:\\a"));
    // C:\A names the folder just made, so creating it again fails.
    EXPECT_FALSE(F_RtCreateDirectory("C:\\A"));     // exists already
    EXPECT_EQ(F_MakeDir(deep), 0);
    // Of the flags asked for, only those that hold come back.
    EXPECT_EQ(F_FilePathProperty(deep, FF_FilePathDirectory | FF_FilePathFile), FF_FilePathDirectory);
    F_FilePathFree(deep);
}

TEST_F(WinFsTest, CopyAndMoveKeepOrReplaceTheTargetAsAsked)
{
    write("C:\\s.txt", "src");
    write("C:\\t.txt", "old");
    // True refuses an existing target, so t.txt keeps "old".
    EXPECT_FALSE(F_RtCopyFile("C:\\s.txt", "C:\\t.txt", True));
    EXPECT_EQ(read("C:\\t.txt"), "old");
    // Without the replace flag a move refuses an existing target.
    EXPECT_FALSE(F_RtMoveFileEx("C:\\s.txt", "C:\\t.txt", 0));
    fmsim::setReadOnly(session(), "C:\\t.txt", true);
    // A read-only target refuses replacement by move, overwriting by copy and removal.
    EXPECT_FALSE(F_RtMoveFileEx("C:\\s.txt", "C:\\t.txt", F_RT_MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(F_RtCopyFile("C:\\s.txt", "C:\\t.txt", False));
    EXPECT_EQ(F_RtRemove("C:\\t.txt"), -1);
    fmsim::setReadOnly(session(), "C:\\t.txt", false);
    EXPECT_TRUE(F_RtMoveFileEx("C:\\s.txt", "C:\\t.txt", F_RT_MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(read("C:\\t.txt"), "src");
    EXPECT_FALSE(fmsim::fileExists(session(), "C:\\s.txt"));
    EXPECT_EQ(F_RtRemove("C:\\t.txt"), 0);
    // Removing a file that is gone returns -1.
    EXPECT_EQ(F_RtRemove("C:\\t.txt"), -1);
    write("C:\\u.txt", "");
    // Deleted through a path in another case than it was written.
    FilePathT *u = F_PathNameToFilePath("c:\\U.TXT", nullptr, FV_PathWindows);
    EXPECT_EQ(F_DeleteFile(u), 0);
    EXPECT_EQ(F_DeleteFile(u), -1);
    F_FilePathFree(u);
}

TEST_F(WinFsTest, ListingsNameEntriesFromTheFolderAsGivenInAFixedOrder)
{
    // Written in an order unlike the listing's: b.txt comes before A.txt here.
    write("C:\\L\\b.txt", "");
    write("C:\\L\\A.txt", "");
    write("C:\\L\\sub\\x", "");
    write("C:\\L\\.hidden", "");
    // The folder is given lower-case, with forward slashes and a trailing separator.
    FilePathT *dir = F_PathNameToFilePath("c:/l/", nullptr, FV_PathWindows);
    // Preset to -1 so the open is seen to set it to 0.
    IntT status = -1;
    DirHandleT h = F_FilePathOpenDir(dir, &status);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(status, 0);
    std::vector<std::string> got;
    std::vector<IntT> kinds;
    // Entries come until F_FilePathGetNext returns nullptr.
    while (FilePathT *e = F_FilePathGetNext(h, &status)) {
        StringT name = F_FilePathToPathName(e, FV_PathWindows);
        got.push_back(name);
        kinds.push_back(F_FilePathProperty(e, FF_FilePathDirectory | FF_FilePathFile));
        F_ApiDeallocateString(&name);
        F_FilePathFree(e);
    }
    F_FilePathCloseDir(h);
    F_FilePathFree(dir);
    // Each name joins the folder text as given, "c:\l\", and the entry with one more backslash, so
    // the separator doubles; entries keep their stored case.
    EXPECT_EQ(got, (std::vector<std::string>{"c:\\l\\\\.hidden", "c:\\l\\\\A.txt", "c:\\l\\\\b.txt", "c:\\l\\\\sub"}));
    EXPECT_EQ(kinds, (std::vector<IntT>{FF_FilePathFile, FF_FilePathFile, FF_FilePathFile, FF_FilePathDirectory}));
    // The bare names come in the same order.
    EXPECT_EQ(fmsim::listFolder(session(), "C:\\L"), (std::vector<std::string>{".hidden", "A.txt", "b.txt", "sub"}));

    FilePathT *none = F_PathNameToFilePath("C:\\nope", nullptr, FV_PathWindows);
    EXPECT_EQ(F_FilePathOpenDir(none, &status), nullptr);
    EXPECT_NE(status, 0);
    F_FilePathFree(none);
}

TEST_F(WinFsTest, RelativePathNamesAreJoinedToTheirAnchor)
{
    FilePathT *anchor = F_PathNameToFilePath("C:\\base\\sub", nullptr, FV_PathWindows);
    // The anchor counts as a folder, so "..\x.txt" from C:\base\sub gives C:\base\x.txt.
    FilePathT *p = F_PathNameToFilePath("..\\x.txt", anchor, FV_PathWindows);
    StringT name = F_FilePathToPathName(p, FV_PathWindows);
    EXPECT_STREQ(name, "C:\\base\\x.txt");
    F_ApiDeallocateString(&name);
    F_FilePathFree(p);
    F_FilePathFree(anchor);
    FA_errno = 0;
    // A name with < is refused at parse time with FE_BadName.
    EXPECT_EQ(F_PathNameToFilePath("C:\\a<b", nullptr, FV_PathWindows), nullptr);
    EXPECT_EQ(FA_errno, FE_BadName);
}

// Windows keeps its device names from ever naming a file or a folder, in
// any name of a path, whatever follows a dot and in any case.
TEST_F(WinFsTest, DeviceNamesAreNoFilesOrFolders)
{
    write("C:\\Docs\\src.txt", "s");
    // Device names bare, in mixed case, with one or more extensions, or with trailing spaces or
    // dots.
    const char *names[] = {"CON",   "con",      "NUL.fm",  "Nul.txt.bak", "AUX.xml", "PRN",     "COM1.fm",
                           "com9",  "LPT1.txt", "lpt9.fm", "CON .fm",     "NUL.",    "aux   ", "CON.."};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const std::string file = std::string("C:\\Docs\\") + name;
        // The same name used as a folder holding a file.
        const std::string inside = std::string("C:\\") + name + "\\a.txt";
        for (const std::string &path : {file, inside}) {
            FA_errno = 0;
            EXPECT_EQ(F_RtFOpen(path.c_str(), "w"), nullptr) << path;
            EXPECT_EQ(FA_errno, FE_BadName) << path;
            EXPECT_EQ(F_RtFOpen(path.c_str(), "r"), nullptr) << path;
            EXPECT_FALSE(F_RtCopyFile("C:\\Docs\\src.txt", path.c_str(), False)) << path;
            EXPECT_FALSE(F_RtMoveFileEx("C:\\Docs\\src.txt", path.c_str(), 0)) << path;
            EXPECT_FALSE(F_RtCreateDirectory(path.c_str())) << path;
            EXPECT_EQ(F_RtGetFileAttributes(path.c_str()), F_RT_INVALID_FILE_ATTRIBUTES) << path;
            // The test's own write helper refuses these names too.
            EXPECT_THROW(write(path, "x"), std::invalid_argument) << path;
        }
        // FrameMaker's path calls read the text alone; the file calls refuse it.
        FilePathT *p = F_PathNameToFilePath(file.c_str(), nullptr, FV_PathWindows);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(F_MakeDir(p), -1);
        EXPECT_EQ(F_ChannelOpen(p, "w"), nullptr);
        // The path object exists but reports no file behind it.
        EXPECT_EQ(F_FilePathProperty(p, FF_FilePathExist), 0);
        F_FilePathFree(p);
    }
    // None of the refused calls left an entry behind.
    EXPECT_EQ(fmsim::listFolder(session(), "C:\\Docs"), (std::vector<std::string>{"src.txt"}));
    // Names that only begin like a device are files as any other.
    for (const char *name : {"CONSOLE.fm", "NULL.txt", "COM10.fm", "LPT0.fm", "COM.fm", "xCON.fm", "AUX_1.xml"}) {
        const std::string path = std::string("C:\\Docs\\") + name;
        F_RtFileT *f = F_RtFOpen(path.c_str(), "w");
        EXPECT_NE(f, nullptr) << name;
        // Closed only when opened, so a failed expectation never passes nullptr on.
        if (f)
            F_RtFClose(f);
    }
}

// A drive or share is there only when the session's set-up made it: the
// plug-in's calls never make one, and none of them finds one that is not.
TEST_F(WinFsTest, DrivesAndSharesExistOnlyWhenSetUp)
{
    write("C:\\src.txt", "s");
    // Neither root has been added yet.
    for (const char *root : {"D:", "\\\\srv\\share"}) {
        SCOPED_TRACE(root);
        const std::string r = root;
        EXPECT_FALSE(F_RtCreateDirectory(r.c_str()));
        EXPECT_FALSE(F_RtCreateDirectory((r + "\\").c_str()));
        EXPECT_FALSE(F_RtCreateDirectory((r + "\\Docs").c_str()));
        EXPECT_EQ(F_RtFOpen((r + "\\a.txt").c_str(), "w"), nullptr);
        EXPECT_FALSE(F_RtCopyFile("C:\\src.txt", (r + "\\a.txt").c_str(), False));
        // Copying or moving onto the root itself is refused as well.
        EXPECT_FALSE(F_RtCopyFile("C:\\src.txt", r.c_str(), False));
        EXPECT_FALSE(F_RtMoveFileEx("C:\\src.txt", r.c_str(), 0));
        EXPECT_EQ(F_RtGetFileAttributes(r.c_str()), F_RT_INVALID_FILE_ATTRIBUTES);
        EXPECT_FALSE(fmsim::folderExists(session(), r));
        EXPECT_THROW(write(r + "\\a.txt", "x"), std::invalid_argument);
        // The test helpers refuse a missing root as the plug-in calls do.
        EXPECT_THROW(fmsim::makeFolders(session(), r + "\\Docs"), std::invalid_argument);

        // Once added, the root reads as a folder.
        fmsim::addDrive(session(), r);
        EXPECT_EQ(F_RtGetFileAttributes(r.c_str()), F_RT_FILE_ATTRIBUTE_DIRECTORY);
        EXPECT_FALSE(F_RtCreateDirectory(r.c_str()));   // there, and still no folder one makes
        EXPECT_TRUE(F_RtCreateDirectory((r + "\\Docs").c_str()));
        EXPECT_TRUE(F_RtCopyFile("C:\\src.txt", (r + "\\Docs\\a.txt").c_str(), False));
        // Read back in another case through the new root.
        EXPECT_EQ(read(r + "\\docs\\A.TXT"), "s");
    }
    // Another share of a server that has one is not there either.
    EXPECT_FALSE(F_RtCreateDirectory("\\\\srv\\other"));
    EXPECT_EQ(F_RtFOpen("\\\\srv\\other\\a.txt", "w"), nullptr);
    // Only a drive or share root may be added, not a folder below one.
    EXPECT_THROW(fmsim::addDrive(session(), "D:\\Docs"), std::invalid_argument);
}

// A read-only file refuses writes and removal but may be renamed, as
// Windows' attribute does; a folder whose rights deny writing lets nothing
// in it (at any depth) be made, written, removed or renamed, and every
// file in it still reads.
TEST_F(WinFsTest, ReadOnlyFilesAndFoldersRefuseWhatWindowsRefuses)
{
    write("C:\\src.txt", "s");
    write("C:\\Locked\\in.txt", "kept");
    write("C:\\Locked\\Sub\\deep.txt", "deep");
    write("C:\\Open\\ro.txt", "ro");
    // Denies writing to the folder and all under it, Sub included.
    fmsim::setReadOnly(session(), "C:\\Locked", true);
    fmsim::setReadOnly(session(), "C:\\Open\\ro.txt", true);

    // Each operation runs when the array is built, in row order, and records only whether it
    // succeeded.
    struct {
        const char *what;
        bool done;
    } rows[] = {
        {"create C:\\Locked\\new.txt", F_RtFOpen("C:\\Locked\\new.txt", "w") != nullptr},
        {"write C:\\Locked\\in.txt", F_RtFOpen("C:\\Locked\\in.txt", "a") != nullptr},
        {"write C:\\Locked\\Sub\\deep.txt", F_RtFOpen("C:\\Locked\\Sub\\deep.txt", "r+") != nullptr},
        {"make C:\\Locked\\New", F_RtCreateDirectory("C:\\Locked\\New") != False},
        {"make C:\\Locked\\Sub\\New", F_RtCreateDirectory("C:\\Locked\\Sub\\New") != False},
        {"remove C:\\Locked\\in.txt", F_RtRemove("C:\\Locked\\in.txt") == 0},
        {"copy into C:\\Locked", F_RtCopyFile("C:\\src.txt", "C:\\Locked\\c.txt", False) != False},
        {"move into C:\\Locked", F_RtMoveFileEx("C:\\src.txt", "C:\\Locked\\m.txt", 0) != False},
        {"move out of C:\\Locked", F_RtMoveFileEx("C:\\Locked\\in.txt", "C:\\out.txt", 0) != False},
        {"write C:\\Open\\ro.txt", F_RtFOpen("C:\\Open\\ro.txt", "w") != nullptr},
        {"remove C:\\Open\\ro.txt", F_RtRemove("C:\\Open\\ro.txt") == 0},
    };
    for (const auto &r : rows)
        EXPECT_FALSE(r.done) << r.what;
    EXPECT_EQ(read("C:\\Locked\\in.txt"), "kept");
    EXPECT_EQ(read("C:\\Locked\\Sub\\deep.txt"), "deep");
    // Nothing was made or removed: only the two original entries remain.
    EXPECT_EQ(fmsim::listFolder(session(), "C:\\Locked"), (std::vector<std::string>{"in.txt", "Sub"}));
    F_RtFileT *f = F_RtFOpen("C:\\Locked\\Sub\\deep.txt", "r");
    EXPECT_NE(f, nullptr);
    F_RtFClose(f);
    FilePathT *in = F_PathNameToFilePath("C:\\Locked\\in.txt", nullptr, FV_PathWindows);
    FilePathT *dir = F_PathNameToFilePath("C:\\Locked\\Sub", nullptr, FV_PathWindows);
    // Both the file and the subfolder read as readable but not writable.
    EXPECT_EQ(F_FilePathProperty(in, FF_FilePathReadable | FF_FilePathWritable), FF_FilePathReadable);
    EXPECT_EQ(F_FilePathProperty(dir, FF_FilePathReadable | FF_FilePathWritable), FF_FilePathReadable);
    EXPECT_EQ(F_DeleteFile(in), -1);
    // The rights are not the file's attribute.
    EXPECT_EQ(F_RtGetFileAttributes("C:\\Locked\\in.txt"), F_RT_FILE_ATTRIBUTE_ARCHIVE);
    // A read-only file is renamed as Windows renames it.
    EXPECT_TRUE(F_RtMoveFileEx("C:\\Open\\ro.txt", "C:\\Open\\ro2.txt", 0));
    // A write into the locked folder throws runtime_error, unlike the invalid_argument thrown for
    // bad names.
    EXPECT_THROW(write("C:\\Locked\\user.txt", "x"), std::runtime_error);

    // Lifting the rights makes the same calls succeed.
    fmsim::setReadOnly(session(), "C:\\Locked", false);
    EXPECT_TRUE(F_RtCreateDirectory("C:\\Locked\\New"));
    EXPECT_EQ(F_RtRemove("C:\\Locked\\in.txt"), 0);
    EXPECT_EQ(F_FilePathProperty(dir, FF_FilePathWritable), FF_FilePathWritable);
    F_FilePathFree(in);
    F_FilePathFree(dir);
}

// A fault armed for one file fails only that file's calls.
TEST_F(WinFsTest, FaultsOnOneFileFailItsReadsWritesAndFolderCalls)
{
    write("C:\\a.txt", "aa");
    write("C:\\b.txt", "bb");
    // Three faults on different files and kinds; the paths match whatever their case.
    fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::FileWrite, "c:\\A.TXT"));
    fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::FileRead, "C:\\a.txt"));
    fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::FolderMake, "C:\\X"));
    // b.txt reads and writes normally despite the faults armed on a.txt.
    F_RtFileT *b = F_RtFOpen("C:\\b.txt", "r+");
    EXPECT_EQ(F_RtFGetc(b), 'b');
    EXPECT_EQ(F_RtFPuts("z", b), 0);
    F_RtFClose(b);
    EXPECT_TRUE(F_RtCreateDirectory("C:\\Y"));
    F_RtFileT *a = F_RtFOpen("C:\\a.txt", "r+");
    // The read fault fails once; the next read gets the first byte.
    EXPECT_EQ(F_RtFGetc(a), -1);
    EXPECT_EQ(F_RtFGetc(a), 'a');
    EXPECT_EQ(F_RtFPuts("z", a), -1);
    F_RtFClose(a);
    EXPECT_FALSE(F_RtCreateDirectory("C:\\X"));
    EXPECT_TRUE(F_RtCreateDirectory("C:\\X"));
    // The failed write left a.txt as it was.
    EXPECT_EQ(read("C:\\a.txt"), "aa");
}

TEST_F(WinFsTest, InstallCopiesAHostFolderIntoAWindowsFolder)
{
    // A host folder named with the process id, holding a file and a subfolder.
    fs::path src = fs::temp_directory_path() / ("winfs-install-" + std::to_string(::getpid()));
    fs::create_directories(src / "sub");
    { std::FILE *f = std::fopen((src / "HV.ini").c_str(), "wb"); std::fputs("a\r\n", f); std::fclose(f); }
    { std::FILE *f = std::fopen((src / "sub" / "x").c_str(), "wb"); std::fclose(f); }
    fmsim::installFolder(session(), src.string(), "C:\\Plug\\In");
    // The source is removed before reading, so the reads find copies and not the host files.
    fs::remove_all(src);
    // The bytes are kept as written, CRLF included, and found in any case.
    EXPECT_EQ(read("c:\\plug\\in\\hv.ini"), "a\r\n");
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\Plug\\In\\sub\\x"));
}

} // namespace
