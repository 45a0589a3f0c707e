// host_run.cpp -- running the host on a script.
#include "tests/support/host_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace hvtest {

std::string runHostCommand(const std::string &commandLine, int *code)
{
    std::string out;
    // Standard error is redirected into the pipe so the returned text holds both streams; when
    // popen fails, p is null and nothing is read.
    FILE *p = popen((commandLine + " 2>&1").c_str(), "r");
    std::array<char, 4096> buf;
    size_t n;
    while (p && (n = fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    // A failed popen or pclose, or a host killed by a signal, all give -1.
    int status = p ? pclose(p) : -1;
    *code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::string runHostScript(const std::string &text, int *code)
{
    // A parameterized test's name holds a slash.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char &c : test)
        if (c == '/')
            c = '_';
    // For example, test "Run/2" in process 4242 writes hv_host_Run_2_4242.hvs in the temporary
    // folder.
    auto path = std::filesystem::temp_directory_path() /
                (std::string("hv_host_") + test + "_" + std::to_string(::getpid()) + ".hvs");
    // The unnamed stream is closed at the end of this statement, so the script is on disk before
    // the host starts.
    std::ofstream(path, std::ios::binary) << text;
    std::string out = runHostCommand(std::string(HV_HOST_PATH) + " " + path.string(), code);
    std::filesystem::remove(path);
    return out;
}

void expectScriptStops(const std::string &script, const std::string &message)
{
    SCOPED_TRACE(script);
    int code = 0;
    std::string out = runHostScript(script, &code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_NE(out.find(message), std::string::npos) << message << "\n" << out;
}

const char *const kOneParaChapterScript =
    "file write C:/Doc/ch1.fm \"<fm-document version='1'>\" "
    "\"<element-catalog><element-def tag='Chapter' type='container'/>\" "
    "\"<element-def tag='Para' type='container' paragraph-format='Body'/></element-catalog>\" "
    "\"<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>One</text></element></element></flow>\" "
    "\"</fm-document>\"\n";

std::string between(const std::string &out, const std::string &from, const std::string &to)
{
    size_t a = out.find(from);
    if (a == std::string::npos)
        return "";
    // The search for "to" starts past "from": between("a[x]b", "[", "]") finds "[" at 1 and "]" at
    // 3 and returns "[x", keeping "from" and dropping "to".
    size_t b = out.find(to, a + from.size());
    return out.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

} // namespace hvtest
