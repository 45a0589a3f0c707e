// host_files_test.cpp -- the host's file actions: a file written on the
// simulated drives is shown with its line ends, listed, and a missing one
// stops the script.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string runScript(const std::string &text, int *code)
{
    // One script file per test and process: tests run side by side.
    auto path = std::filesystem::temp_directory_path() /
                (std::string("hv_host_files_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                 "_" + std::to_string(::getpid()) + ".hvs");
    std::ofstream(path, std::ios::binary) << text;
    std::string out;
    FILE *p = popen((std::string(HV_HOST_PATH) + " " + path.string() + " 2>&1").c_str(), "r");
    std::array<char, 4096> buf;
    size_t n;
    while (p && (n = fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    int status = p ? pclose(p) : -1;
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(path);
    return out;
}

TEST(HostFiles, WrittenFilesShowTheirLineEndsAndAreListed)
{
    int code = 0;
    std::string out = runScript("start\nfile write \"c:\\\\Notes\\\\a.txt\" one \"two x\"\n"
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
    std::string out = runScript("start\nfile show C:\\\\none.txt\n", &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find(":2: no such file"), std::string::npos) << out;
}

} // namespace
