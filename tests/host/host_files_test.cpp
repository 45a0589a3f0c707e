// host_files_test.cpp -- the host's file actions: a file written on the
// simulated drives is shown with its line ends, listed, and a missing one
// stops the script, as does one the open cannot read.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

TEST(HostFiles, WrittenFilesShowTheirLineEndsAndAreListed)
{
    int code = 0;
    std::string out = runHostScript("start\nfile write \"c:\\\\Notes\\\\a.txt\" one \"two x\"\n"
                                "file show C:/notes/A.TXT\nfile list C:/Notes\nchoose cancel\ndump shell\n",
                                &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("  | one\\r\\n\n  | two x\\r\\n\n"), std::string::npos) << out;
    EXPECT_NE(out.find("1 entry in C:/Notes\n  a.txt\n"), std::string::npos) << out;
    EXPECT_NE(out.find("0 file chooser(s)"), std::string::npos) << out;
}

TEST(HostFiles, AMissingFileStopsTheScript)
{
    int code = 0;
    std::string out = runHostScript("start\nfile show C:\\\\none.txt\n", &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find(":2: no such file"), std::string::npos) << out;
}

// A file the loader cannot read: the transcript says which, where and why.
TEST(HostFiles, AFileThatCannotBeReadStopsTheOpenWithItsReason)
{
    int code = 0;
    std::string out = runHostScript("start\nfile write C:\\bad.fm \"<fm-document version='1'>\" "
                                    "\"<formats/><flow name='A'><element tag='P'>\" "
                                    "\"<text color='Mauve'>x</text></element></flow></fm-document>\"\n"
                                    "open C:\\bad.fm\n",
                                    &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find(":3: cannot open C:\\bad.fm: FrameMaker cannot read it (FE_BadParameter): C:\\bad.fm, line 3: "
                       "unknown colour Mauve"), std::string::npos) << out;
}

// Nested entities that would expand to 3 GB: the open stops at once with
// the file, the line and why.
TEST(HostFiles, AnEntityBombStopsTheOpenWithItsReason)
{
    std::string script = "start\nfile write C:\\laughs.xml \"<!DOCTYPE lolz [\" \"<!ENTITY lol0 'lol'>\"";
    for (int level = 1; level <= 9; ++level) {
        script += " \"<!ENTITY lol" + std::to_string(level) + " '";
        for (int i = 0; i < 10; ++i)
            script += "&lol" + std::to_string(level - 1) + ";";
        script += "'>\"";
    }
    script += " ]> \"<lolz>&lol9;</lolz>\"\nopen C:\\laughs.xml\n";
    int code = 0;
    std::string out = runHostScript(script, &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find(":3: cannot open C:\\laughs.xml: FrameMaker cannot read it (FE_BadParameter): C:\\laughs.xml, "
                       "line 13: entities expand to more than 1048576 bytes"),
              std::string::npos)
        << out;
}

// What Windows refuses the user and the plug-in alike: device names as
// files, drives and shares nobody set up, folders whose rights deny
// writing and read-only files.
TEST(HostFiles, WindowsRefusalsReachTheUserAndThePlugin)
{
    const struct {
        const char *script;
        int code;
        const char *seen;
    } cases[] = {
        {"file write C:\\Doc\\NUL.fm x\n", 2, ":3: a device name, no file: C:\\Doc\\NUL.fm"},
        {"file write c:\\com1\\a.fm x\n", 2, ":3: a device name, no file: c:\\com1\\a.fm"},
        {"open \"C:\\Doc\\con .fm\"\n", 2, ":3: cannot open C:\\Doc\\con .fm: no file can have that name there"},
        {"file write D:\\a.txt x\n", 2, ":3: no such drive or share: D:\\"},
        {"file write \"\\\\srv\\docs\\a.txt\" x\n", 2, ":3: no such drive or share: \\\\srv\\docs"},
        {"open \"\\\\srv\\docs\\ch1.fm\"\n", 2, ":3: cannot open \\\\srv\\docs\\ch1.fm: there is no such file (FE_NotFound)"},
        {"drive add D:\nfile write D:\\a.txt x\nshare add \"\\\\srv\\docs\"\n"
         "file write \"\\\\srv\\docs\\a.txt\" y\nrestart\nfile show \"\\\\SRV\\Docs\\A.txt\"\n",
         0, "  \\\\SRV\\Docs\\A.txt (3 bytes)\n  | y\\r\\n\n"},
        {"drive add \"\\\\srv\\docs\"\n", 2, ":3: drive add takes one drive letter, D:"},
        {"share add D:\\x\n", 2, ":3: share add takes one share"},
        {"drive add D:\\x\n", 2, ":3: not a drive or share: D:\\x"},
        {"file readonly C:\\none on\n", 2, ":3: no such file or folder: C:\\none"},
        {"file readonly C:\\Doc\\ch1.fm maybe\n", 2, ":3: file readonly takes a Windows path and on or off"},
        // The user's save into a folder that denies writing, and of a
        // read-only file; writable again, the save goes through.
        {"open C:/Doc/ch1.fm\nfile readonly C:\\Doc on\nsave active\n", 2,
         "  C:\\Doc denies writing\n> save active\n"},
        {"open C:/Doc/ch1.fm\nfile readonly C:\\Doc on\nsave active\n", 2, ":5: cannot save C:\\Doc\\ch1.fm: the system refused it: the file or its folder cannot be written, or a fault the script armed (FE_SystemError)"},
        {"open C:/Doc/ch1.fm\nfile readonly C:\\Doc\\ch1.fm on\nsave active\n", 2,
         "  C:\\Doc\\ch1.fm is read-only\n> save active\n"},
        {"open C:/Doc/ch1.fm\nfile readonly C:\\Doc\\ch1.fm on\nsave active\n", 2,
         ":5: cannot save C:\\Doc\\ch1.fm: the system refused it: the file or its folder cannot be written, or a fault the script armed (FE_SystemError)"},
        {"open C:/Doc/ch1.fm\nfile readonly C:\\Doc on\nfile write C:\\Doc\\new.txt\n", 2,
         ":5: cannot write C:\\Doc\\new.txt: access denied"},
        {"open C:/Doc/ch1.fm\nfile readonly C:\\Doc on\nfile readonly C:\\Doc off\nsave active\n", 0,
         "  C:\\Doc allows writing\n> save active\n  saved "},
        // The plug-in's save into the folder: its own alert.
        {"open C:/Doc/ch1.fm\nfile readonly C:\\Doc on\ncommand hvar_SaveAsXML\n", 0,
         "The document could not be saved as XML to \"C:\\Doc\\ch1.xml\"."},
    };
    // Line 1 starts, line 2 writes the chapter: the case's lines are 3 on.
    for (const auto &c : cases) {
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript + c.script, &code);
        EXPECT_EQ(code, c.code) << c.script << out;
        EXPECT_NE(out.find(c.seen), std::string::npos) << c.script << "\n---\n" << out;
    }
}

// Settings go to a folder the plug-in makes under %APPDATA%: where the
// rights deny making it, the plug-in says so at start-up and keeps the
// plug-in folder's settings, with no fault injected.
TEST(HostFiles, ASettingsFolderThatCannotBeMadeIsReportedAtStartUp)
{
    int code = 0;
    std::string out = runHostScript("start\nfile write C:\\Locked\\keep.txt\nfile readonly C:\\Locked on\n"
                                    "env set APPDATA C:\\Locked\nrestart\nfile list C:\\Locked\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("unable to create the following directory in which to store your settings:"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("C:\\Locked\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet"), std::string::npos) << out;
    EXPECT_NE(out.find("> file list C:\\Locked\n  1 entry in C:\\Locked\n  keep.txt\n"), std::string::npos) << out;
}

} // namespace
