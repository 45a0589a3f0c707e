// text_files_test.cpp -- line lists read from and written to files on
// the simulated drives, byte for byte, a failed write that leaves the old
// file alone, and folder listings with filters and a maximum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/system/text_files.h"
#include "Common/text/library_errors.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/files_test.h"

namespace {

using Lines = std::vector<std::string>;

// Takes a list over: its items, released.
Lines take(F_StringsT list)
{
    Lines out;
    for (UIntT i = 0; list.val && i < list.len; ++i)
        out.push_back(list.val[i] ? list.val[i] : "<NULL>");
    hv_StringsFree(&list);
    return out;
}

// A list the test owns, made from items.
struct List {
    explicit List(const Lines &items)
    {
        hv_StringsInit(&list, 0, 0);
        for (const auto &s : items)
            hv_StringsPush(&list, s.c_str());
    }
    ~List() { hv_StringsFree(&list); }
    F_StringsT list = {0, NULL};
    const F_StringsT *operator&() const { return &list; }
};

class TextFiles : public hvtest::FilesTest {};

TEST_F(TextFiles, ReadingEndsLinesAtCarriageReturnsAndDropsLineFeeds)
{
    struct {
        std::string bytes;
        Lines lines;
    } rows[] = {
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"one\ntwo\n", {"onetwo"}},                    // LF only: one line
        {"a\rb\r", {"a", "b"}},                        // CR only
        {"", {}},
        {std::string(2047, 'x') + "\r\n", {std::string(2047, 'x')}},
        {std::string(2048, 'x') + "\r\n", {std::string(2047, 'x'), "x"}},
        {std::string(3000, 'y'), {std::string(2047, 'y'), std::string(953, 'y')}},
        {"caf\xC3\xA9\r\n", {"caf\xC3\xA9"}},
        // Longer than a block of reading, its CR and LF in two blocks.
        {[] { std::string b; for (int i = 0; i < 4; ++i) b += std::string(1000, 'x') + "\r\n"; return b; }() +
             std::string(87, 'y') + "\r\nz",
         {std::string(1000, 'x'), std::string(1000, 'x'), std::string(1000, 'x'), std::string(1000, 'x'),
          std::string(87, 'y'), "z"}},
    };
    for (const auto &r : rows) {
        write("C:\\in.txt", r.bytes);
        F_StringsT out = {0, NULL};
        EXPECT_EQ(hv_FileReadLines("c:\\IN.txt", &out), 1);
        EXPECT_EQ(take(out), r.lines) << r.bytes.substr(0, 20);
    }
}

// The settings files' reader keeps a line whole or leaves it out whole,
// never handing on the tail of a long line as an item of its own; what it
// leaves out it numbers as the file's lines are counted, at every CR. A
// byte-order mark that begins the file is skipped.
TEST_F(TextFiles, SettingsLinesAreKeptOrLeftOutWhole)
{
    const std::string longest(2047, 'k'), over(2048, 'o');
    struct {
        std::string bytes;
        Lines lines;
        std::vector<IntT> tooLong;
    } rows[] = {
        {longest + "\r\n", {longest}, {}},
        {over + "\r\na=1\r\n", {"a=1"}, {1}},
        {"a\r\n" + over, {"a"}, {2}},                      // the last line, with no line end
        {"a\r\n\r\n" + std::string(5000, 'x') + "\r\nb\r\n" + over + "\n\r\n", {"a", "", "b"}, {3, 5}},
        {"one\n" + over + "\r\n", {}, {1}},               // LF only: one line with the rest
        {"", {}, {}},
        // A byte-order mark at the start is no part of the first line;
        // bytes that only begin one, or a mark further on, are kept.
        {"\xEF\xBB\xBF" "a=1\r\nb\r\n", {"a=1", "b"}, {}},
        {"\xEF\xBB\xBF" + longest, {longest}, {}},
        {"\xEF\xBB" "a\r\n", {"\xEF\xBB" "a"}, {}},
        {"\xEF\xBB", {"\xEF\xBB"}, {}},
        {"\xEF\xBB\xBF", {}, {}},
        {"a\r\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}, {}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.bytes.substr(0, 20));
        write("C:\\in.txt", r.bytes);
        F_StringsT out = {0, NULL};
        F_IntsT tooLong = {0, NULL};
        EXPECT_EQ(hv_FileReadSettingsLines("C:\\in.txt", &out, &tooLong), 1);
        EXPECT_EQ(take(out), r.lines);
        EXPECT_EQ(std::vector<IntT>(tooLong.val, tooLong.val + tooLong.len), r.tooLong);
        hv_IntsFree(&tooLong);
    }
    // The text files' reader keeps the mark as it keeps every byte.
    write("C:\\in.txt", "\xEF\xBB\xBF" "a\r\n");
    F_StringsT kept = {0, NULL};
    EXPECT_EQ(hv_FileReadLines("C:\\in.txt", &kept), 1);
    EXPECT_EQ(take(kept), Lines{"\xEF\xBB\xBF" "a"});
    // Without a list for the numbers; and a read cut short gives nothing.
    write("C:\\in.txt", over + "\r\na=1\r\n");
    F_StringsT out = {0, NULL};
    EXPECT_EQ(hv_FileReadSettingsLines("C:\\in.txt", &out, nullptr), 1);
    EXPECT_EQ(take(out), Lines{"a=1"});
    std::string more = over + "\r\n";
    for (int i = 0; i < 600; ++i)
        more += "a=1\r\n";
    write("C:\\in.txt", more);
    fmsim::armFaultAfter(session(), fmsim::Fault::FileRead, 1);   // the second block of reading
    F_IntsT tooLong = {0, NULL};
    out = {0, NULL};
    EXPECT_EQ(hv_FileReadSettingsLines("C:\\in.txt", &out, &tooLong), 0);
    EXPECT_EQ(take(out), Lines{});
    EXPECT_EQ(tooLong.len, 0u);
    hv_IntsFree(&tooLong);
}

// A settings file saved as UTF-16 (Notepad's "Unicode", little-endian,
// or big-endian) is read as its characters, given in UTF-8; a file that
// is no UTF-16 after its mark (half a surrogate pair, an odd last byte)
// is not read at all, so that no line of it passes for a setting.
TEST_F(TextFiles, SettingsFilesInUtf16AreReadAsTheirCharacters)
{
    // The text as UTF-16 of the byte order, with its mark first.
    auto utf16 = [](const std::u16string &text, bool little) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t c : text) {
            const char hi = char(c >> 8), lo = char(c & 0xFF);
            bytes += little ? std::string{lo, hi} : std::string{hi, lo};
        }
        return bytes;
    };
    const struct {
        const char *what;
        std::string bytes;
        int read;
        Lines lines;
    } rows[] = {
        {"little-endian", utf16(u"SETTINGS_LOCATION=InPluginFolder\r\n; note\r\n", true), 1,
         {"SETTINGS_LOCATION=InPluginFolder", "; note"}},
        {"big-endian", utf16(u"a=1\r\nb=2", false), 1, {"a=1", "b=2"}},
        {"characters beyond ASCII", utf16(u"Label=\u20ac \U0001F600 \u00e9\r\n", true), 1,
         {"Label=\u20ac \U0001F600 \u00e9"}},
        {"the mark alone", utf16(u"", true), 1, {}},
        {"a low surrogate alone", utf16(u"a=1\r\n", true) + std::string("\x00\xDC", 2), 0, {}},
        {"a high surrogate without its partner", utf16(u"a=1\r\n", true) + std::string("\x3D\xD8" "b\x00", 4), 0, {}},
        {"an odd last byte", utf16(u"a=1\r\n", true) + "b", 0, {}},
        // Saved without the mark: the NUL beside the first character
        // gives it away.
        {"little-endian without a mark", utf16(u"a=1\r\n; \u20ac\r\n", true).substr(2), 1, {"a=1", "; \u20ac"}},
        {"big-endian without a mark", utf16(u"a=1\r\nb=2", false).substr(2), 1, {"a=1", "b=2"}},
        // Longer than a block of reading, a surrogate pair in two blocks.
        {"a pair across blocks", utf16(std::u16string(1000, u'a') + u"\r\n" + std::u16string(1044, u'b') + u"\U0001F600\r\n", true),
         1, {std::string(1000, 'a'), std::string(1044, 'b') + "\U0001F600"}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        write("C:\\in.txt", r.bytes);
        F_StringsT out = {0, NULL};
        F_IntsT tooLong = {0, NULL};
        EXPECT_EQ(hv_FileReadSettingsLines("C:\\in.txt", &out, &tooLong), r.read);
        EXPECT_EQ(take(out), r.lines);
        hv_IntsFree(&tooLong);
    }
    // A line too long is told by its number, as in UTF-8.
    write("C:\\in.txt", utf16(std::u16string(2048, u'x') + u"\r\na=1\r\n", true));
    F_StringsT out = {0, NULL};
    F_IntsT tooLong = {0, NULL};
    EXPECT_EQ(hv_FileReadSettingsLines("C:\\in.txt", &out, &tooLong), 1);
    EXPECT_EQ(take(out), Lines{"a=1"});
    EXPECT_EQ(std::vector<IntT>(tooLong.val, tooLong.val + tooLong.len), std::vector<IntT>{1});
    hv_IntsFree(&tooLong);
}

TEST_F(TextFiles, AMissingFileReadsAsNothing)
{
    F_StringsT out = {0, NULL};
    hv_StringsPush(&out, "left over");
    EXPECT_EQ(hv_FileReadLines("C:\\none.txt", &out), 0);
    EXPECT_EQ(take(out), Lines{});
    out = {0, NULL};
    EXPECT_EQ(hv_FileLoadLines("C:\\none.txt", &out), 0);
    EXPECT_EQ(take(out), Lines{});
}

TEST_F(TextFiles, LoadingThroughTheRuntimeCutsEachPieceAtItsFirstLineEnd)
{
    struct {
        std::string bytes;
        Lines lines;
    } rows[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb\rlost\nd", {"a", "b", "d"}},          // the rest after a lone CR is lost
        {"x\ny", {"x", "y"}},
        {std::string(3000, 'z') + "\r\n", {std::string(2047, 'z'), std::string(953, 'z')}},
    };
    for (const auto &r : rows) {
        write("C:\\in.txt", r.bytes);
        F_StringsT out = {0, NULL};
        EXPECT_EQ(hv_FileLoadLines("C:\\in.txt", &out), 1);
        EXPECT_EQ(take(out), r.lines) << r.bytes.substr(0, 20);
    }
}

TEST_F(TextFiles, WrittenFilesEndEveryLineInExactlyOneCrLf)
{
    List ab({"a", "b"});
    EXPECT_EQ(hv_FileWriteLines("C:\\w.txt", &ab), 1);
    EXPECT_EQ(read("C:\\w.txt"), "a\r\nb\r\n");
    EXPECT_EQ(hv_FileAppendText("C:\\w.txt", "c", 1), 1);
    EXPECT_EQ(read("C:\\w.txt"), "a\r\nb\r\n\r\nc");
    EXPECT_EQ(hv_FileAppendText("C:\\w.txt", "d", 0), 1);
    EXPECT_EQ(read("C:\\w.txt"), "a\r\nb\r\n\r\ncd");
    EXPECT_EQ(hv_FileAppendText("C:\\new.txt", "first", 0), 1);
    EXPECT_EQ(read("C:\\new.txt"), "first");

    EXPECT_EQ(hv_FileSaveLines("C:\\s.txt", &ab), 1);
    EXPECT_EQ(read("C:\\s.txt"), "a\r\nb\r\n");

    List none({});
    EXPECT_EQ(hv_FileWriteLines("C:\\w.txt", &none), 1);
    EXPECT_EQ(read("C:\\w.txt"), "");
    EXPECT_EQ(fmsim::listFolder(session(), "C:\\"),
              (std::vector<std::string>{"new.txt", "Program Files", "s.txt", "Users", "w.txt", "Windows"}));
}

TEST_F(TextFiles, WrittenLinesReadBackAsTheyWere)
{
    Lines items = {"key = value", "", "caf\xC3\xA9", std::string(5000, 'L'), "last"};
    List lines(items);
    for (int runtime = 0; runtime < 2; ++runtime) {
        ASSERT_EQ(runtime ? hv_FileSaveLines("C:\\rt.txt", &lines) : hv_FileWriteLines("C:\\rt.txt", &lines), 1);
        F_StringsT back = {0, NULL};
        EXPECT_EQ(hv_FileReadLines("C:\\rt.txt", &back), 1);
        Lines expect = {"key = value", "", "caf\xC3\xA9", std::string(2047, 'L'), std::string(2047, 'L'),
                        std::string(906, 'L'), "last"};
        EXPECT_EQ(take(back), expect) << runtime;
        EXPECT_EQ(read("C:\\rt.txt").size(), 11u + 2 + 0 + 2 + 5 + 2 + 5000 + 2 + 4 + 2);
    }
    EXPECT_EQ(hv_FileAppendText("C:\\rt.txt", std::string(6000, 'A').c_str(), 1), 1);
    EXPECT_EQ(read("C:\\rt.txt").substr(read("C:\\rt.txt").size() - 6002), "\r\n" + std::string(6000, 'A'));
}

TEST_F(TextFiles, AFailedWriteLeavesTheOldFileIntact)
{
    List lines({"new 1", "new 2"});
    struct {
        fmsim::Fault fault;
        int runtime;
    } rows[] = {
        {fmsim::Fault::FileWrite, 0},
        {fmsim::Fault::FileClose, 0},
        {fmsim::Fault::FileWrite, 1},
        {fmsim::Fault::FileClose, 1},
    };
    for (const auto &r : rows) {
        write("C:\\keep\\settings.ini", "old\r\n");
        fmsim::armFault(session(), r.fault);
        EXPECT_EQ(r.runtime ? hv_FileSaveLines("C:\\keep\\settings.ini", &lines)
                            : hv_FileWriteLines("C:\\keep\\settings.ini", &lines),
                  0);
        EXPECT_EQ(read("C:\\keep\\settings.ini"), "old\r\n");
        EXPECT_EQ(fmsim::listFolder(session(), "C:\\keep"), std::vector<std::string>{"settings.ini"});
    }
    write("C:\\keep\\ro.ini", "old\r\n");
    fmsim::setReadOnly(session(), "C:\\keep\\ro.ini", true);
    EXPECT_EQ(hv_FileWriteLines("C:\\keep\\ro.ini", &lines), 0);
    EXPECT_EQ(read("C:\\keep\\ro.ini"), "old\r\n");
    EXPECT_EQ(hv_FileWriteLines("C:\\no folder\\x.ini", &lines), 0);
    EXPECT_EQ(hv_FileWriteLines("", &lines), 0);
}

TEST_F(TextFiles, WithoutATemporaryFileTheFileIsWrittenDirectly)
{
    List lines({"new"});
    write("C:\\d.ini", "old\r\n");
    fmsim::armFault(session(), fmsim::Fault::FileOpen);        // the temporary file
    EXPECT_EQ(hv_FileWriteLines("C:\\d.ini", &lines), 1);
    EXPECT_EQ(read("C:\\d.ini"), "new\r\n");
    fmsim::armFault(session(), fmsim::Fault::FileRename);      // it cannot replace the old one
    EXPECT_EQ(hv_FileSaveLines("C:\\d.ini", &lines), 1);
    EXPECT_EQ(fmsim::listFolder(session(), "C:\\").size(), 4u);   // no temporary file left
}

TEST_F(TextFiles, AFileThatCannotBeReadToItsEndReadsAsAFailure)
{
    // Through FrameMaker's channels and through the runtime, a read error
    // at the first read and at a later one (a file of several blocks of
    // reading).
    std::string lines;
    for (int i = 0; i < 1000; ++i)
        lines += "line " + std::to_string(i) + "\r\n";
    write("C:\\r.ini", lines);
    struct {
        int runtime;
        int readsBefore;     // reads that succeed before the failing one
    } rows[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.runtime * 10 + r.readsBefore);
        F_StringsT out = {0, NULL};
        fmsim::armFaultAfter(session(), fmsim::Fault::FileRead, r.readsBefore);
        EXPECT_EQ(r.runtime ? hv_FileLoadLines("C:\\r.ini", &out) : hv_FileReadLines("C:\\r.ini", &out), 0);
        EXPECT_EQ(take(out), Lines{}) << "no half file";
        EXPECT_EQ(session().area<fmsim::WinFs>().openFiles(), 0u);
    }
}

TEST_F(TextFiles, AReplacedFileIsWrittenEvenWhenItsTemporaryCannotBeRemoved)
{
    List lines({"new"});
    write("C:\\d.ini", "old\r\n");
    fmsim::armFault(session(), fmsim::Fault::FileRename);
    fmsim::armFault(session(), fmsim::Fault::FileRemove);
    EXPECT_EQ(hv_FileWriteLines("C:\\d.ini", &lines), 1);
    EXPECT_EQ(read("C:\\d.ini"), "new\r\n");
}

TEST_F(TextFiles, AppendingReportsAFailedWrite)
{
    write("C:\\log.txt", "x");
    fmsim::armFault(session(), fmsim::Fault::FileWrite);
    EXPECT_EQ(hv_FileAppendText("C:\\log.txt", "more", 1), 0);
    fmsim::armFault(session(), fmsim::Fault::FileClose);
    EXPECT_EQ(hv_FileAppendText("C:\\log.txt", "more", 1), 0);
    EXPECT_EQ(read("C:\\log.txt"), "x");
    EXPECT_EQ(hv_FileAppendText("C:\\no folder\\log.txt", "more", 1), 0);
}

class Listings : public TextFiles {
protected:
    void SetUp() override
    {
        TextFiles::SetUp();
        for (const char *f : {"notes.txt", "notes.txtx", "a.TXT", "readme", "pic.png"})
            write(std::string("C:\\L\\") + f, "");
        fmsim::makeFolders(session(), "C:\\L\\data.txt");
        fmsim::makeFolders(session(), "C:\\L\\sub");
    }
};

TEST_F(Listings, FolderListFiltersByTheEndOfThePath)
{
    List txt({"txt"}), dotTxt({".TXT"}), empty({}), png({"png", "txtx"});
    struct {
        const F_StringsT *include, *exclude;
        IntT exact;
        Lines names;
    } rows[] = {
        {nullptr, nullptr, 0, {"a.TXT", "data.txt", "notes.txt", "notes.txtx", "pic.png", "readme", "sub"}},
        {&txt, nullptr, 0, {"a.TXT", "data.txt", "notes.txt"}},
        {&txt, nullptr, 1, {"data.txt", "notes.txt"}},
        {&dotTxt, nullptr, 1, {"a.TXT"}},
        {&empty, nullptr, 0, {}},
        {nullptr, &png, 0, {"a.TXT", "data.txt", "notes.txt", "readme", "sub"}},
        {&txt, &png, 0, {"a.TXT", "data.txt", "notes.txt"}},        // the include list wins
    };
    for (const auto &r : rows)
        EXPECT_EQ(take(hv_FolderList("c:/l/", 0, r.include, r.exclude, r.exact)), r.names);
    EXPECT_EQ(take(hv_FolderList("C:\\L", 1, &txt, nullptr, 1)),
              (Lines{"C:\\L\\data.txt", "C:\\L\\notes.txt"}));
    EXPECT_EQ(take(hv_FolderList("C:\\none", 0, nullptr, nullptr, 0)), Lines{});
}

TEST_F(Listings, ListingsKeepAShareAndFoldADriveRootsSeparator)
{
    fmsim::addDrive(session(), "\\\\srv\\share");
    fmsim::addDrive(session(), "D:");
    write("\\\\srv\\share\\x.txt", "");
    EXPECT_EQ(take(hv_FolderList("\\\\srv\\share\\", 1, nullptr, nullptr, 0)), Lines{"\\\\srv\\share\\x.txt"});
    write("D:\\r.txt", "");
    StringT out = NULL;
    EXPECT_EQ(hv_FolderGetEntry("D:\\", 1, &out, 1), 1);
    EXPECT_STREQ(out, "D:\\r.txt");
    hv_StrFree(&out);
}

TEST_F(Listings, ListingWithKindsAndAMaximum)
{
    List txt({"txt"}), png({".PNG"}), docs({"docs\\readme"});
    struct {
        IntT files, folders;
        const F_StringsT *include, *exclude;
        IntT maximum;
        Lines names;
        IntT truncated;
    } rows[] = {
        {1, 1, nullptr, nullptr, 0, {"a.TXT", "data.txt", "notes.txt", "notes.txtx", "pic.png", "readme", "sub"}, 0},
        {1, 0, nullptr, nullptr, 0, {"a.TXT", "notes.txt", "notes.txtx", "pic.png", "readme"}, 0},
        {0, 1, nullptr, nullptr, 0, {"data.txt", "sub"}, 0},
        {1, 1, &txt, nullptr, 0, {"a.TXT", "data.txt", "notes.txt"}, 0},
        {1, 0, nullptr, &png, 0, {"a.TXT", "notes.txt", "notes.txtx", "readme"}, 0},
        {1, 0, &txt, nullptr, 2, {"a.TXT", "notes.txt"}, 1},      // exactly the maximum: still truncated
        {1, 0, &txt, nullptr, 1, {"a.TXT"}, 1},
        {1, 0, &txt, nullptr, 3, {"a.TXT", "notes.txt"}, 0},
    };
    for (const auto &r : rows) {
        IntT truncated = -1;
        hv_LastError = 99;
        EXPECT_EQ(take(hv_FolderListEx("C:\\L\\", r.files, r.folders, 0, r.include, r.exclude, r.maximum,
                                       &truncated)),
                  r.names);
        EXPECT_EQ(truncated, r.truncated);
        EXPECT_EQ(hv_LastError, 0);
        if (r.maximum == 0) {
            EXPECT_EQ(hv_FolderCountEntries("C:\\L", r.files, r.folders, r.include, r.exclude), IntT(r.names.size()));
        }
    }
    EXPECT_EQ(take(hv_FolderListEx("C:\\L", 1, 0, 1, &png, nullptr, 0, nullptr)), Lines{"C:\\L\\pic.png"});
    hv_LastError = 99;
    EXPECT_EQ(take(hv_FolderListEx("C:\\none", 1, 1, 0, nullptr, nullptr, 0, nullptr)), Lines{});
    EXPECT_EQ(hv_LastError, 0);
    EXPECT_EQ(hv_FolderCountEntries("C:\\none", 1, 1, nullptr, nullptr), 0);

    // The extension is taken from the whole path, a dot in a folder name
    // included: in "C:\my.docs" a name without a dot has "docs\<name>".
    write("C:\\my.docs\\readme", "");
    EXPECT_EQ(take(hv_FolderListEx("C:\\my.docs", 1, 0, 0, &docs, nullptr, 0, nullptr)), Lines{"readme"});
}

TEST_F(Listings, AFolderThatCannotBeListedIsReported)
{
    fmsim::armFault(session(), fmsim::Fault::FolderList);
    hv_LastError = 0;
    EXPECT_EQ(take(hv_FolderListEx("C:\\L", 1, 1, 0, nullptr, nullptr, 0, nullptr)), Lines{});
    EXPECT_EQ(hv_LastError, hv_ERR_FOLDER_NOT_LISTED);
    fmsim::armFault(session(), fmsim::Fault::FolderList);
    EXPECT_EQ(take(hv_FolderList("C:\\L", 0, nullptr, nullptr, 0)), Lines{});
    fmsim::armFault(session(), fmsim::Fault::FolderList);
    StringT out = hv_StrCopy("old");
    EXPECT_EQ(hv_FolderGetEntry("C:\\L", 1, &out, 0), 0);
    EXPECT_STREQ(out, "");
    hv_StrFree(&out);
    EXPECT_EQ(session().area<fmsim::WinFs>().openListings(), 0u);
}

// A folder that is there but that no listing can open (as one the user may
// not list): the listings with kinds say so, and a folder that is not
// there, or a file, still reads as missing without a code.
TEST_F(Listings, AFolderThatIsThereButNeverListsIsReported)
{
    write("C:\\file.txt", "");
    const struct {
        const char *folder;
        IntT code;
    } rows[] = {{"C:\\L", hv_ERR_FOLDER_NOT_LISTED}, {"c:/l/", hv_ERR_FOLDER_NOT_LISTED},
                {"C:\\none", 0}, {"C:\\file.txt", 0}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.folder);
        fmsim::armFault(session(), fmsim::Fault::FolderList, fmsim::kEveryCall);   // every listing fails from here on
        hv_LastError = 99;
        EXPECT_EQ(take(hv_FolderListEx(r.folder, 1, 1, 0, nullptr, nullptr, 0, nullptr)), Lines{});
        EXPECT_EQ(hv_LastError, r.code);
        hv_LastError = 99;
        EXPECT_EQ(hv_FolderCountEntries(r.folder, 1, 1, nullptr, nullptr), 0);
        EXPECT_EQ(hv_LastError, r.code);
    }
    EXPECT_EQ(session().area<fmsim::WinFs>().openListings(), 0u);
}

TEST_F(Listings, TheNthEntry)
{
    struct {
        IntT n, fullPath, result;
        const char *out;
    } rows[] = {
        {1, 0, 1, "a.TXT"}, {3, 1, 1, "C:\\L\\notes.txt"}, {7, 0, 1, "sub"},
        {8, 0, 1, ""},      {0, 0, 1, ""},                 {-1, 0, 1, ""},
    };
    for (const auto &r : rows) {
        StringT out = hv_StrCopy("old");
        EXPECT_EQ(hv_FolderGetEntry("C:\\L", r.n, &out, r.fullPath), r.result) << r.n;
        EXPECT_STREQ(out, r.out) << r.n;
        hv_StrFree(&out);
    }
    StringT out = NULL;
    EXPECT_EQ(hv_FolderGetEntry("C:\\none", 1, &out, 0), 0);
    EXPECT_STREQ(out, "");
    hv_StrFree(&out);
}

} // namespace
