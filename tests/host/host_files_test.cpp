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
    EXPECT_NE(out.find("(error -8): C:\\bad.fm, line 3: unknown colour Mauve"), std::string::npos) << out;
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
    EXPECT_NE(out.find("(error -8): C:\\laughs.xml, line 13: entities expand to more than 1048576 bytes"),
              std::string::npos)
        << out;
}

} // namespace
