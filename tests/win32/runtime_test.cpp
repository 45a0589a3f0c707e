/*
 * runtime_test.cpp -- the module's Windows runtime (platform/win32/) on
 * Windows' own C runtime and Win32, run under Wine on this machine: files
 * under non-ASCII names, attributes, moves and copies, the environment,
 * the clock, a file's status, the command processor and the shell.
 *
 * Each test works in a folder of its own under the temporary folder,
 * whose name holds characters outside every ANSI code page at once.
 */
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <windows.h>

#include <string>

#include "platform/fapi_files.h"
#include "platform/fapi_runtime.h"
#include "platform/fapi_runtime_math.h"
#include "platform/fapi_strings.h"

namespace {

std::wstring wide(const std::string &utf8)
{
    // Passing -1 as the length makes the count include the terminator. The buffer is sized for it
    // and resize(n - 1) drops it again.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &w[0], n);
    w.resize(size_t(n - 1));
    return w;
}

std::string utf8(const std::wstring &w)
{
    // Same two-call pattern in the other direction: measure, convert, then drop the terminator.
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, &s[0], n, nullptr, nullptr);
    s.resize(size_t(n - 1));
    return s;
}

/* The bytes of a file, read through the wide call under its true name. */
std::string bytesOf(const std::string &path)
{
    std::string out;
    // Opens through the wide call, so a UTF-8 path reaches the file under its real name whatever
    // the ANSI code page is.
    FILE *f = _wfopen(wide(path).c_str(), L"rb");
    // A marker that no test writes, so a missing file is told apart from an empty one.
    if (!f)
        return "<none>";
    char buf[256];
    size_t n;
    // Reads in 256-byte chunks until fread returns 0, at end of file or on error.
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    fclose(f);
    return out;
}

void writeBytes(const std::string &path, const std::string &bytes)
{
    FILE *f = _wfopen(wide(path).c_str(), L"wb");
    // A file that cannot be created stops this helper before fwrite gets a null stream.
    ASSERT_NE(f, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

class Win32Runtime : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t tmp[MAX_PATH + 1];
        // GetTempPathW returns the folder with a trailing backslash, so the name below is joined
        // without a separator.
        DWORD n = GetTempPathW(MAX_PATH + 1, tmp);
        ASSERT_GT(n, 0u);
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id make the folder unique per test and per run.
        folder = utf8(tmp) + "hv-\xC3\x9C" "bersicht-\xE6\x97\xA5\xE6\x9C\xAC-" + info->name() + "-" +
                 std::to_string(GetCurrentProcessId());
        // An existing folder, left by an earlier run of the same process id, is accepted and
        // reused.
        ASSERT_TRUE(CreateDirectoryW(wide(folder).c_str(), nullptr) ||
                    GetLastError() == ERROR_ALREADY_EXISTS);
    }

    // Clears only the folder's direct entries. A subfolder is removed only if it is empty, as the
    // one made in AttributesTellAFileAFolderAndNothing is.
    void TearDown() override
    {
        WIN32_FIND_DATAW found;
        std::wstring pattern = wide(folder) + L"\\*";
        HANDLE h = FindFirstFileW(pattern.c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                std::wstring p = wide(folder) + L"\\" + name;
                // Clears read-only first, since tests mark files read-only and DeleteFileW would
                // not remove them otherwise.
                SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveDirectoryW(p.c_str());
                else
                    DeleteFileW(p.c_str());
            } while (FindNextFileW(h, &found));
            FindClose(h);
        }
        // Removed last, once the entries above are gone.
        RemoveDirectoryW(wide(folder).c_str());
    }

    std::string in(const std::string &name) const { return folder + "\\" + name; }

    std::string folder;
};

/* A name no ANSI code page holds: "Ärger-ελληνικά-日本.txt". */
const char kNonAscii[] = "\xC3\x84rger-\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC-"
                         "\xE6\x97\xA5\xE6\x9C\xAC.txt";

TEST_F(Win32Runtime, AFileUnderANonAsciiNameIsWrittenReadAndRemovedUnderThatName)
{
    std::string path = in(kNonAscii);
    // The runtime takes the path as UTF-8 bytes in a narrow string.
    F_RtFileT *f = F_RtFOpen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_GE(F_RtFPuts("first line\n", f), 0);
    const char rest[] = "second";
    // The returned count is of items written; with an item size of 1 that is the 6 bytes.
    EXPECT_EQ(F_RtFWrite(rest, 1, 6, f), 6u);
    EXPECT_EQ(F_RtFClose(f), 0);
    /* The wide call finds it under the very name: the narrow one would
     * have made a file of another name, read in the ANSI code page. */
    EXPECT_EQ(bytesOf(path), "first line\nsecond");

    f = F_RtFOpen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char line[64];
    ASSERT_NE(F_RtFGets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "first line\n");
    ASSERT_NE(F_RtFGets(line, sizeof line, f), nullptr);
    // The last line has no newline because the file ends there.
    EXPECT_STREQ(line, "second");
    // A third read finds only end of file, returns null and sets the end-of-file flag checked
    // next.
    EXPECT_EQ(F_RtFGets(line, sizeof line, f), nullptr);
    EXPECT_NE(F_RtFEof(f), 0);
    EXPECT_EQ(F_RtFClose(f), 0);

    EXPECT_EQ(F_RtRemove(path.c_str()), 0);
    EXPECT_EQ(bytesOf(path), "<none>");
    // Removing a file that is already gone fails with -1.
    EXPECT_EQ(F_RtRemove(path.c_str()), -1);
    EXPECT_EQ(F_RtFOpen(path.c_str(), "r"), nullptr);
}

TEST_F(Win32Runtime, TextModeWritesCrLfAndReadsLf)
{
    std::string path = in(kNonAscii);
    // "w" without "b" is text mode, so each "\n" is written as "\r\n".
    F_RtFileT *f = F_RtFOpen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    EXPECT_GE(F_RtFPuts("a\nb\n", f), 0);
    EXPECT_EQ(F_RtFClose(f), 0);
    EXPECT_EQ(bytesOf(path), "a\r\nb\r\n");
    // Text-mode read turns "\r\n" back into "\n".
    f = F_RtFOpen(path.c_str(), "rt");
    ASSERT_NE(f, nullptr);
    char line[16];
    ASSERT_NE(F_RtFGets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "a\n");
    EXPECT_EQ(F_RtFClose(f), 0);
}

TEST_F(Win32Runtime, APathThatIsNotUtf8NamesNoFile)
{
    // A name that is not valid UTF-8 must be refused by open, attribute query and remove alike.
    std::string bad = in("broken-\xC3(.txt");
    EXPECT_EQ(F_RtFOpen(bad.c_str(), "w"), nullptr);
    EXPECT_EQ(F_RtGetFileAttributes(bad.c_str()), F_RT_INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(F_RtRemove(bad.c_str()), -1);
}

TEST_F(Win32Runtime, AttributesTellAFileAFolderAndNothing)
{
    std::string file = in(kNonAscii);
    writeBytes(file, "x");
    UIntT a = F_RtGetFileAttributes(file.c_str());
    ASSERT_NE(a, F_RT_INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(a & F_RT_FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(a & F_RT_FILE_ATTRIBUTE_READONLY, 0u);
    // Read-only is set through Win32 directly, so the runtime's attributes are checked against the
    // system's own setting.
    ASSERT_TRUE(SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_NE(F_RtGetFileAttributes(file.c_str()) & F_RT_FILE_ATTRIBUTE_READONLY, 0u);

    UIntT d = F_RtGetFileAttributes(folder.c_str());
    ASSERT_NE(d, F_RT_INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(d & F_RT_FILE_ATTRIBUTE_DIRECTORY, 0u);
    std::string sub = in("Unterordner-\xC3\xA9");
    EXPECT_TRUE(F_RtCreateDirectory(sub.c_str()));
    EXPECT_NE(F_RtGetFileAttributes(sub.c_str()) & F_RT_FILE_ATTRIBUTE_DIRECTORY, 0u);
    // A second create of the same folder fails because it exists.
    EXPECT_FALSE(F_RtCreateDirectory(sub.c_str()));

    EXPECT_EQ(F_RtGetFileAttributes(in("nothing-here.txt").c_str()), F_RT_INVALID_FILE_ATTRIBUTES);
}

TEST_F(Win32Runtime, AMoveReplacesAnExistingTargetOnlyWhenAsked)
{
    std::string from = in(kNonAscii), to = in("Ziel-\xC3\xB6.txt");
    writeBytes(from, "moved");
    writeBytes(to, "kept");
    // With no flags an existing target is refused, and both files are left as they were.
    EXPECT_FALSE(F_RtMoveFileEx(from.c_str(), to.c_str(), 0));
    EXPECT_EQ(bytesOf(from), "moved");
    EXPECT_EQ(bytesOf(to), "kept");

    EXPECT_TRUE(F_RtMoveFileEx(from.c_str(), to.c_str(), F_RT_MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(bytesOf(from), "<none>");
    EXPECT_EQ(bytesOf(to), "moved");

    std::string fresh = in("neu-\xE6\x97\xA5.txt");
    // Moving to a name that does not exist works without the replace flag.
    EXPECT_TRUE(F_RtMoveFileEx(to.c_str(), fresh.c_str(), 0));
    EXPECT_EQ(bytesOf(fresh), "moved");
    EXPECT_FALSE(F_RtMoveFileEx(to.c_str(), fresh.c_str(), F_RT_MOVEFILE_REPLACE_EXISTING));
}

/* Wine's MoveFileExW replaces a read-only target, where Windows refuses
 * it: this holds on both because the runtime refuses it itself. */
TEST_F(Win32Runtime, AMoveNeverReplacesAReadOnlyTarget)
{
    std::string from = in(kNonAscii), to = in("schreibgesch\xC3\xBCtzt.txt");
    writeBytes(from, "moved");
    writeBytes(to, "kept");
    ASSERT_TRUE(SetFileAttributesW(wide(to).c_str(), FILE_ATTRIBUTE_READONLY));
    // The replace flag is given, yet the move is refused and both files are left as they were.
    EXPECT_FALSE(F_RtMoveFileEx(from.c_str(), to.c_str(), F_RT_MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(bytesOf(from), "moved");
    EXPECT_EQ(bytesOf(to), "kept");
}

TEST_F(Win32Runtime, ACopyKeepsAnExistingTargetWhenToldTo)
{
    std::string from = in(kNonAscii), to = in("Kopie-\xC3\xA5.txt");
    writeBytes(from, "original");
    EXPECT_TRUE(F_RtCopyFile(from.c_str(), to.c_str(), 1));
    EXPECT_EQ(bytesOf(to), "original");
    EXPECT_EQ(bytesOf(from), "original");

    writeBytes(to, "target");
    EXPECT_FALSE(F_RtCopyFile(from.c_str(), to.c_str(), 1));
    EXPECT_EQ(bytesOf(to), "target");
    EXPECT_TRUE(F_RtCopyFile(from.c_str(), to.c_str(), 0));
    EXPECT_EQ(bytesOf(to), "original");

    // A missing source fails and creates no target.
    EXPECT_FALSE(F_RtCopyFile(in("missing.txt").c_str(), in("copy-of-missing.txt").c_str(), 0));
    EXPECT_EQ(bytesOf(in("copy-of-missing.txt")), "<none>");
}

TEST_F(Win32Runtime, TheEnvironmentIsReadByNameInEitherCase)
{
    const wchar_t *name = L"HV_ARBOLET_RUNTIME_TEST";
    // The value is set wide, so reading it back as UTF-8 shows the conversion.
    ASSERT_TRUE(SetEnvironmentVariableW(name, L"Wert-\x00FC-\x65E5"));
    struct { const char *asked; } cases[] = {{"HV_ARBOLET_RUNTIME_TEST"}, {"hv_arbolet_runtime_test"}};
    for (const auto &c : cases) {
        StringT value = nullptr;
        // 99 and the null pointer are starting values that the call must replace.
        UIntT len = 99;
        EXPECT_EQ(F_RtDupEnv(&value, &len, c.asked), 0) << c.asked;
        ASSERT_NE(value, nullptr) << c.asked;
        EXPECT_STREQ(value, "Wert-\xC3\xBC-\xE6\x97\xA5") << c.asked;
        // The returned length counts the terminator.
        EXPECT_EQ(len, strlen(value) + 1) << c.asked;
        // The copy comes from F_Alloc's heap, so F_Free releases it.
        F_Free(value);
    }

    /* A value longer than the first read's buffer. */
    std::wstring longValue(1000, L'\x00E9');
    ASSERT_TRUE(SetEnvironmentVariableW(name, longValue.c_str()));
    StringT value = nullptr;
    EXPECT_EQ(F_RtDupEnv(&value, nullptr, "hv_arbolet_runtime_test"), 0);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(strlen(value), 2000u);
    F_Free(value);

    // Unsets the variable; lookups must then succeed with a null value.
    ASSERT_TRUE(SetEnvironmentVariableW(name, nullptr));
    for (const auto &c : cases) {
        // The pointer starts as 1 and the length as 99, so the checks show the call writes null
        // and 0 and still returns 0.
        StringT unset = reinterpret_cast<StringT>(1);
        UIntT len = 99;
        EXPECT_EQ(F_RtDupEnv(&unset, &len, c.asked), 0) << c.asked;
        EXPECT_EQ(unset, nullptr) << c.asked;
        EXPECT_EQ(len, 0u) << c.asked;
    }
}

TEST_F(Win32Runtime, TheClockReadsLocalAndUtcTime)
{
    F_RtTimeT stored = 0;
    F_RtTimeT now = F_RtTime(&stored);
    EXPECT_EQ(now, stored);
    // now is read first, so the difference is at most 1 even when a second passes between the two
    // reads.
    EXPECT_LE(now - F_RtTimeT(::_time64(nullptr)), 1);
    EXPECT_GT(now, F_RtTimeT(1577836800));           /* after 2020 began */

    // Fields follow the C tm convention: years counted from 1900, months, week days and year days
    // from 0, with Sunday as week day 0.
    struct { F_RtTimeT t; IntT year, mon, mday, hour, min, sec, wday, yday; } utc[] = {
        {0, 70, 0, 1, 0, 0, 0, 4, 0},                   /* a Thursday */
        {951825600, 100, 1, 29, 12, 0, 0, 2, 59},       /* 2000-02-29 12:00, a Tuesday */
        {4102444799LL, 199, 11, 31, 23, 59, 59, 4, 364}, /* past 2038: 64-bit time */
    };
    for (const auto &c : utc) {
        F_RtTmT tm;
        ASSERT_EQ(F_RtGmTime(&tm, &c.t), 0) << c.t;
        EXPECT_EQ(tm.year, c.year) << c.t;
        EXPECT_EQ(tm.mon, c.mon) << c.t;
        EXPECT_EQ(tm.mday, c.mday) << c.t;
        EXPECT_EQ(tm.hour, c.hour) << c.t;
        EXPECT_EQ(tm.min, c.min) << c.t;
        EXPECT_EQ(tm.sec, c.sec) << c.t;
        EXPECT_EQ(tm.wday, c.wday) << c.t;
        EXPECT_EQ(tm.yday, c.yday) << c.t;
        EXPECT_EQ(tm.isdst, 0) << c.t;
    }

    /* Local time stands within a day of UTC, whatever the zone. */
    F_RtTmT local, gm;
    ASSERT_EQ(F_RtLocalTime(&local, &now), 0);
    ASSERT_EQ(F_RtGmTime(&gm, &now), 0);
    // Minutes into the year for each reading; their difference is the zone offset unless the two
    // fall in different years.
    long localMinutes = (long)local.yday * 1440 + local.hour * 60 + local.min;
    long gmMinutes = (long)gm.yday * 1440 + gm.hour * 60 + gm.min;
    long offset = localMinutes - gmMinutes;
    // When the two readings fall in different years the year days wrap, so any small offset with
    // the right sign is used instead.
    if (local.year != gm.year)
        offset = local.year > gm.year ? 60 : -60;       /* across New Year: small either way */
    // Time zones run from 12 hours behind UTC to 14 ahead.
    EXPECT_LE(offset, 14 * 60);
    EXPECT_GE(offset, -12 * 60);

    F_RtTmT out;
    F_RtTimeT negative = -1;
    /* Before 1970 the Windows runtime refuses (EINVAL), as documented. */
    EXPECT_NE(F_RtGmTime(&out, &negative), 0);
    // A null result pointer is refused too.
    EXPECT_NE(F_RtGmTime(nullptr, &now), 0);
}

TEST_F(Win32Runtime, AFilesStatusGivesItsSizeAndTimes)
{
    std::string path = in(kNonAscii);
    writeBytes(path, "12345");
    F_RtStatT st;
    ASSERT_EQ(F_RtStat(path.c_str(), &st), 0);
    EXPECT_EQ(st.size, 5);
    F_RtTimeT now = F_RtTime(nullptr);
    // Allows 2 seconds of clock skew ahead and 2 minutes behind, for coarse file timestamps.
    EXPECT_LE(st.mtime, now + 2);
    EXPECT_GE(st.mtime, now - 120);
    EXPECT_NE(F_RtStat(in("missing.txt").c_str(), &st), 0);
}

TEST_F(Win32Runtime, TheCommandProcessorGivesTheExitCodeAndFailsOnAMissingProgram)
{
    // The command processor's exit code comes back as the result.
    EXPECT_EQ(F_RtSystem("exit 3"), 3);
    /* cmd answers a program it cannot find with 9009, Windows' and Wine's
     * alike (Wine also prints why on the standard error). */
    EXPECT_EQ(F_RtSystem("hv-arbolet-no-such-program-4711.exe"), 9009);
}

TEST_F(Win32Runtime, TheOpenVerbOnAMissingProgramIsAFailure)
{
    std::string missing = in("no-such-program.exe");
    IntT r = F_RtShellExecute("open", missing.c_str(), nullptr, nullptr, F_RT_SW_SHOWNORMAL);
    // ShellExecute reports failure with a value of 32 or less.
    EXPECT_LE(r, 32);
    EXPECT_GT(r, 0);                                  /* an error number, not success */
}

TEST(Win32RuntimeMaths, RandomNumbersAndMathematicsAreTheRuntimes)
{
    // Seeding both generators alike and comparing their first values shows F_RtRand uses the C
    // runtime's own generator.
    F_RtSrand(7);
    IntT first = F_RtRand();
    srand(7);
    EXPECT_EQ(first, rand());
    for (int i = 0; i < 100; ++i) {
        IntT r = F_RtRand();
        EXPECT_GE(r, 0);
        // Each value stays within 0 and F_RT_RAND_MAX.
        EXPECT_LE(r, F_RT_RAND_MAX);
    }
    EXPECT_DOUBLE_EQ(F_RtSin(0.0), 0.0);
    EXPECT_DOUBLE_EQ(F_RtCos(0.0), 1.0);
    EXPECT_DOUBLE_EQ(F_RtPow(2.0, 10.0), 1024.0);
    EXPECT_DOUBLE_EQ(F_RtSqrt(2.25), 1.5);
    // The square root of a negative number is NaN, not an error.
    EXPECT_TRUE(isnan(F_RtSqrt(-1.0)));
    EXPECT_DOUBLE_EQ(F_RtFabs(-3.5), 3.5);
}

TEST(Win32RuntimeMaths, ABeepOutsideTheAudibleRangeIsRefused)
{
    // Win32's Beep accepts frequencies from 37 to 32767 Hz. 36 and 32768 are just outside, and
    // each returns 0 for a refusal.
    EXPECT_EQ(F_RtBeep(36, 1), 0);
    EXPECT_EQ(F_RtBeep(32768, 1), 0);
    /* A tone within the range would sound on the machine that runs the
     * tests, so only the refusals are tried here. */
}

}  // namespace
