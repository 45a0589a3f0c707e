// paths_test.cpp -- paths as strings: the normal form, parts, moving up,
// absolute and relative paths, the existence tests on the simulated
// drives, Explorer and the choosers.
#include <gtest/gtest.h>

#include <string>

#include "Common/system/paths.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/shell.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/files_test.h"

namespace {

// Takes a returned string over: its text ("<NULL>" for NULL), released.
std::string take(StringT s)
{
    // The text is copied into the std::string before the release, so callers get their own copy
    // and every string passed through here is freed exactly once.
    std::string out = s ? s : "<NULL>";
    hv_StrFree(&s);
    return out;
}

// Every test here runs against the simulated drives and shell that the FilesTest base sets up,
// reached through session().
class Paths : public hvtest::FilesTest {
protected:
    // A document saved at the path.
    F_ObjHandleT doc(const std::string &path) { return hvtest::DocBuilder(session(), path).build(hvtest::E("Chapter")); }
};

// The share's leading pair of backslashes survives while every other run collapses to one. For
// example, "C:/a//b\\\\c\\" with slash=0 and trailing=0 becomes "C:\a\b\c". A bare "C:\" loses its
// separator and becomes "C:".
TEST_F(Paths, NormalFormFoldsSeparatorsKeepsTheShareAndDropsTheTrailingOne)
{
    struct {
        const char *in;
        // slash=1 writes forward slashes in place of backslashes. trailing=1 keeps one separator
        // at the end instead of dropping it.
        IntT slash, trailing;
        const char *out;
    } rows[] = {
        {"C:/a//b\\\\c\\", 0, 0, "C:\\a\\b\\c"},
        {"\\\\srv\\\\share\\x\\", 0, 0, "\\\\srv\\share\\x"},
        {"\\\\\\", 0, 0, ""},
        {"", 0, 0, ""},
        {"C:\\", 0, 0, "C:"},
        {"C:\\a\\b", 1, 0, "C:/a/b"},
        {"C:\\a\\b\\", 0, 1, "C:\\a\\b\\"},
        {"C:\\a", 1, 1, "C:/a/"},
        {"a\\\\\\\\\\\\\\\\b", 0, 0, "a\\b"},      // a run of 8
        {"relative/x", 0, 0, "relative\\x"},
    };
    for (const auto &r : rows) {
        // Each row gets its own heap copy because hv_PathNormalize rewrites the string through its
        // pointer.
        StringT p = hv_StrCopy(r.in);
        hv_PathNormalize(&p, r.slash, r.trailing);
        EXPECT_EQ(take(p), r.out) << r.in;
    }
    // A NULL string is normalised to an empty string, not left NULL.
    StringT held = NULL;
    hv_PathNormalize(&held, 0, 0);
    EXPECT_EQ(take(held), "");
}

// Paths compare case-insensitively after "." and ".." are resolved and separators are folded. ".."
// never climbs above a drive or a share, and a leading ".." in a relative path is kept. Two empty
// paths are never the same file.
TEST_F(Paths, SameFileUnderAnySpelling)
{
    struct {
        const char *a, *b;
        bool same;
    } rows[] = {
        {"C:\\Users\\Writer\\s.fm", "c:/users/writer/S.FM", true},
        {"C:\\Users\\Writer\\s.fm", "C:\\Users\\\\Writer\\.\\x\\..\\s.fm", true},
        {"C:\\a\\s.fm", "C:\\a\\b\\..\\..\\a\\s.fm\\", true},
        {"C:\\..\\..\\s.fm", "C:\\s.fm", true},                  // nothing above the drive
        {"\\\\srv\\share\\..\\..\\s.fm", "\\\\SRV\\Share\\s.fm", true},   // nor above the share
        {"..\\s.fm", "x\\..\\..\\s.fm", true},                 // a leading ".." stays
        {"..\\s.fm", "s.fm", false},
        {"C:\\a\\s.fm", "D:\\a\\s.fm", false},
        {"C:\\a\\s.fm", "C:\\a\\s.fm.bak", false},
        {"C:\\a\\s.fm", "\\a\\s.fm", false},
        {"\\\\srv\\share\\s.fm", "\\\\srv\\other\\s.fm", false},
        {"", "", false},
        {"C:\\a", "", false},
    };
    for (const auto &r : rows) {
        // Both argument orders are checked so that the comparison is shown to be symmetric.
        EXPECT_EQ(hv_PathsSame(r.a, r.b), r.same ? 1 : 0) << r.a << " | " << r.b;
        EXPECT_EQ(hv_PathsSame(r.b, r.a), r.same ? 1 : 0) << r.b << " | " << r.a;
    }
    // A NULL path matches nothing.
    EXPECT_EQ(hv_PathsSame(NULL, "C:\\a"), 0);
}

// Folders match by whole components after normalising, so "C:\ab" is not inside "C:\a" and
// "\\srv\shared" is not inside "\\srv\share". A folder counts as lying within itself.
TEST_F(Paths, APathLiesWithinAFolderAsWindowsReadsBoth)
{
    struct {
        const char *path, *folder;
        bool within;
    } rows[] = {
        {"C:\\a", "C:\\a", true},
        {"c:/A/b/", "C:\\a", true},
        {"C:\\x\\..\\a\\.\\b", "C:\\a\\", true},
        {"C:\\a\\b", "C:\\", true},
        {"\\\\srv\\share\\a", "\\\\SRV\\share", true},
        {"C:\\ab", "C:\\a", false},
        {"C:\\a", "C:\\a\\b", false},
        {"C:\\a\\..\\b", "C:\\a", false},
        {"D:\\a", "C:\\a", false},
        {"\\\\srv\\shared\\a", "\\\\srv\\share", false},
        {"", "C:\\a", false},
        {"C:\\a", "", false},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_PathIsWithin(r.path, r.folder), r.within ? 1 : 0) << r.path << " in " << r.folder;
    // A NULL path lies within no folder.
    EXPECT_EQ(hv_PathIsWithin(NULL, "C:\\a"), 0);
}

TEST_F(Paths, NormalisingAListDoesEveryItem)
{
    // The list is built by hand with two slots, and F_ApiDeallocateStrings releases it at the end.
    F_StringsT list = {2, (StringT *)F_Alloc(2 * sizeof(StringT), NO_DSE)};
    list.val[0] = hv_StrCopy("C:/a/");
    list.val[1] = hv_StrCopy("d:\\\\b");
    hv_PathsNormalize(&list, 0, 0);
    EXPECT_STREQ(list.val[0], "C:\\a");
    EXPECT_STREQ(list.val[1], "d:\\b");
    F_ApiDeallocateStrings(&list);
}

// The extension is whatever follows the last dot anywhere in the path, so "C:\a.b\file" gives
// "b\file", and a path with no dot returns itself. A bare name has a NULL folder, while an empty
// path gives the error string. The last part is split only at a backslash, which is why "x/y/z.fm"
// has none, and spaces are never trimmed.
TEST_F(Paths, PartsOfAPath)
{
    struct {
        const char *path;
        const char *folder, *folderNoSep, *name, *ext, *extDot, *last;
    } rows[] = {
        {"C:\\a\\b.txt", "C:\\a\\", "C:\\a", "b.txt", "txt", ".txt", "b.txt"},
        {"b.txt", "<NULL>", "<NULL>", "b.txt", "txt", ".txt", ""},
        {"", hv_ERROR_STRING, hv_ERROR_STRING, "", "", "", ""},
        {"C:\\a.b\\file", "C:\\a.b\\", "C:\\a.b", "file", "b\\file", ".b\\file", "file"},
        {"readme", "<NULL>", "<NULL>", "readme", "readme", "readme", ""},
        {"C:\\a\\b\\", "C:\\a\\b\\", "C:\\a\\b", "b", "C:\\a\\b\\", "C:\\a\\b\\", ""},
        {"x/y/z.fm", "x/y/", "x/y", "z.fm", "fm", ".fm", ""},
        {"  C:\\a\\n.fm  ", "  C:\\a\\", "  C:\\a", "n.fm", "fm  ", ".fm  ", "n.fm  "},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(take(hv_PathGetFolder(0, r.path, 0)), r.folder) << r.path;
        EXPECT_EQ(take(hv_PathGetFolder(0, r.path, 1)), r.folderNoSep) << r.path;
        EXPECT_EQ(take(hv_PathGetFileName(0, r.path)), r.name) << r.path;
        EXPECT_EQ(take(hv_PathGetExtension(0, r.path, 0)), r.ext) << r.path;
        EXPECT_EQ(take(hv_PathGetExtension(0, r.path, 1)), r.extDot) << r.path;
        // Starting from "old" shows that hv_PathLastPart replaces the output even when the path
        // has no last part, leaving "".
        StringT last = hv_StrCopy("old");
        hv_PathLastPart(r.path, &last);
        EXPECT_EQ(take(last), r.last) << r.path;
    }
    // A NULL path is treated like an empty one and yields the error string.
    EXPECT_EQ(take(hv_PathGetFolder(0, NULL, 0)), hv_ERROR_STRING);
}

// When a document handle is given, its saved path is used and the string argument is ignored.
TEST_F(Paths, ADocumentGivesItsOwnPath)
{
    F_ObjHandleT d = doc("C:\\Books\\ch1.fm");
    EXPECT_EQ(take(hv_PathGetFileName(d, "ignored")), "ch1.fm");
    EXPECT_EQ(take(hv_PathGetFolder(d, "ignored", 1)), "C:\\Books");
    EXPECT_EQ(take(hv_PathGetExtension(d, "x.txt", 1)), ".fm");
    // A document saved at no path gives the error string, even though a usable path string was
    // passed.
    EXPECT_EQ(take(hv_PathGetFolder(doc(""), "C:\\a\\b", 0)), hv_ERROR_STRING);
    StringT out = NULL;
    // The relative path resolves against the document's folder C:\Books, so "..\x.fm" climbs to
    // "C:\x.fm".
    hv_PathMakeAbsolute("..\\x.fm", d, "ignored", &out, 0);
    EXPECT_EQ(take(out), "C:\\x.fm");
    out = NULL;
    // A target below the document's folder comes back with a leading backslash, "\img\a.png", not
    // as a bare name.
    EXPECT_EQ(hv_PathMakeRelative("ignored", d, "C:\\Books\\img\\a.png", &out, 1), 1);
    EXPECT_EQ(take(out), "\\img\\a.png");
}

// hv_PathUpOne returns 1 with the parent, or 0 with "" when there is nothing above. "C:\" still
// moves up to "C:", but "C:" has no parent.
TEST_F(Paths, MovingUp)
{
    struct {
        const char *path, *parent;
        IntT result;
    } ups[] = {{"C:\\a\\b", "C:\\a", 1}, {"C:", "", 0}, {"C:\\", "C:", 1}, {"", "", 0}};
    for (const auto &r : ups) {
        StringT out = NULL;
        EXPECT_EQ(hv_PathUpOne(r.path, &out), r.result) << r.path;
        EXPECT_EQ(take(out), r.parent) << r.path;
    }
    // hv_PathLevelsUp counts case-insensitively how many folders lie between a folder and its
    // ancestor, and gives -1 when it is not an ancestor. For example, from C:\A\b\c to c:\a the
    // folders b and c lie between, which gives 2. Trailing separators do not matter.
    struct {
        const char *folder, *ancestor;
        IntT levels;
    } levels[] = {
        {"C:\\A\\b\\c", "c:\\a", 2}, {"C:\\A\\b\\c", "D:\\", -1}, {"C:\\a\\", "C:\\A", 0},
        {"C:\\a", "C:\\a\\b", -1},   {"C:\\ab\\c", "C:\\a", -1},
    };
    for (const auto &r : levels)
        EXPECT_EQ(hv_PathLevelsUp(r.folder, r.ancestor), r.levels) << r.folder << " " << r.ancestor;
}

TEST_F(Paths, StrippingTheRoot)
{
    struct {
        const char *in, *out;
    } rows[] = {
        {"C:\\a\\b", "a\\b"},     {"\\\\srv\\share\\x", "share\\x"}, {"\\\\srv", ""},
        {"//srv/share", "share"}, {"\\top\\x", "x"},                 {"a\\b", "a\\b"},
        {"file:///C:/x", "x"},    {"/unix/path", "/unix/path"},
    };
    for (const auto &r : rows) {
        StringT p = hv_StrCopy(r.in);
        hv_PathStripRoot(&p);
        EXPECT_EQ(take(p), r.out) << r.in;
    }
}

// The new extension may be given with or without its dot. Only the last dot of the last name is
// replaced, and a last name with no dot leaves the path unchanged, whichever separator is used.
TEST_F(Paths, ReplacingTheExtensionTouchesOnlyTheLastName)
{
    struct {
        const char *in, *ext, *out;
    } rows[] = {
        {"C:\\a\\report.fm", "xml", "C:\\a\\report.xml"},
        {"C:\\a\\report.fm", ".xml", "C:\\a\\report.xml"},
        {"C:\\a\\report.tar.gz", "zip", "C:\\a\\report.tar.zip"},
        {"C:\\my.docs\\report", "xml", "C:\\my.docs\\report"},   // the folder's dot is not an extension
        {"C:/my.docs/report", "xml", "C:/my.docs/report"},
        {"report", "xml", "report"},
    };
    for (const auto &r : rows) {
        StringT p = hv_StrCopy(r.in);
        hv_PathReplaceExtension(&p, r.ext);
        EXPECT_EQ(take(p), r.out) << r.in;
    }
}

// A full path names its place whatever the current folder and drive.
TEST_F(Paths, AFullPathNeedsADriveAndItsRootOrAShare)
{
    // A drive-relative "C:Users", a root-relative "\Users", an unexpanded environment variable, a
    // digit in place of the drive letter and a run of three backslashes are all counted as not
    // full.
    const struct {
        const char *path;
        IntT full;
    } rows[] = {
        {"C:\\Users\\Writer\\AppData\\Roaming", 1}, {"c:/Users", 1}, {"C:\\", 1},
        {"\\\\server\\share\\AppData", 1},            {"//server/share", 1},
        {"%USERPROFILE%\\AppData\\Roaming", 0},         {"AppData\\Roaming", 0},
        {"\\Users\\Writer", 0},                         {"C:Users", 0},
        {"C:", 0},                                      {"\\\\", 0},
        {"\\\\\\server", 0},                              {"1:\\x", 0},
        {"", 0},                                        {nullptr, 0},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_PathIsFull(r.path), r.full) << (r.path ? r.path : "(null)");
}

TEST_F(Paths, MakingAbsolute)
{
    // The base alone is 1103 characters, so joining "x" to it gives a result that is refused with
    // "".
    std::string longBase = "C:\\" + std::string(1100, 'a');
    struct {
        const char *rel, *base;
        // baseIsFile=1 means the last part of the base is a file name and is dropped before
        // joining. A base file with no folder therefore gives "".
        IntT baseIsFile;
        std::string out;
    } rows[] = {
        {"..\\..\\x", "C:\\a\\b\\c", 0, "C:\\a\\x"},
        {"../x/y.fm", "C:\\a\\b\\c.fm", 1, "C:\\a\\x\\y.fm"},
        {"x", "C:\\a\\", 0, "C:\\a\\x"},
        {"\\x", "C:\\a", 0, "C:\\a\\x"},                      // a single leading "\" is relative
        {"\\\\x", "C:\\a", 0, "\\\\x"},                        // a share: absolute
        {"D:\\abs\\y", "C:\\a", 0, "D:\\abs\\y"},             // absolute: unchanged
        {"\\\\srv\\s\\y", "C:\\a", 0, "\\\\srv\\s\\y"},
        {"x", "", 0, ""},
        {"x", "c.fm", 1, ""},                                 // a base file without a folder
        {"..\\..\\..\\x", "C:\\a", 0, "\\x"},
        {"x", longBase.c_str(), 0, ""},                       // over-long result: refused
    };
    for (const auto &r : rows) {
        // Starting from "old" shows that every outcome, a refusal included, overwrites the output.
        StringT out = hv_StrCopy("old");
        hv_PathMakeAbsolute(r.rel, 0, r.base, &out, r.baseIsFile);
        EXPECT_EQ(take(out), r.out) << r.rel << " against " << r.base;
    }
}

// With fileMode=1, both the base and the target are files, and the base's file name is dropped.
// Different drives return 0 with "". A target in the base folder itself gives "", a target below
// gets a leading backslash, and an ancestor gives "..\..\" with its trailing separator. Case and
// forward slashes are ignored.
TEST_F(Paths, MakingRelative)
{
    struct {
        const char *base, *target;
        IntT fileMode, result;
        const char *out;
    } rows[] = {
        {"C:\\a\\g.txt", "C:\\a\\b\\f.txt", 1, 1, "\\b\\f.txt"},
        {"C:\\a\\g.txt", "C:\\a\\f.txt", 1, 1, "f.txt"},
        {"C:\\a\\g.txt", "C:\\x\\f.txt", 1, 1, "..\\x\\f.txt"},
        {"C:\\a\\b\\g.txt", "C:\\A\\f.txt", 1, 1, "..\\f.txt"},
        {"C:\\a\\g.txt", "D:\\x\\f.txt", 1, 0, ""},
        {"C:\\a", "C:\\a\\b\\c", 0, 1, "\\b\\c"},
        {"C:\\a", "c:\\A", 0, 1, ""},
        {"C:\\a\\b", "C:\\a\\c", 0, 1, "..\\c"},
        {"C:\\a\\b\\c", "C:\\a", 0, 1, "..\\..\\"},
        {"C:\\a\\g.txt", "C:/a/b/f.txt", 1, 1, "\\b\\f.txt"},
    };
    for (const auto &r : rows) {
        StringT out = hv_StrCopy("old");
        EXPECT_EQ(hv_PathMakeRelative(r.base, 0, r.target, &out, r.fileMode), r.result) << r.target;
        EXPECT_EQ(take(out), r.out) << r.target << " from " << r.base;
    }
}

// Each target, whether in the same folder, below it, in a sibling branch or at the drive's root,
// comes back unchanged after being made relative and then absolute against the same base file.
TEST_F(Paths, RelativeAndAbsoluteRoundTrip)
{
    const char *base = "C:\\Books\\Guide\\main.book";
    const char *targets[] = {"C:\\Books\\Guide\\ch1.fm", "C:\\Books\\Guide\\parts\\ch2.fm",
                             "C:\\Books\\Shared\\img\\logo.png", "C:\\top.fm"};
    for (const char *t : targets) {
        StringT rel = NULL, back = NULL;
        // ASSERT stops the row here, because a failed rel would feed the next call.
        ASSERT_EQ(hv_PathMakeRelative(base, 0, t, &rel, 1), 1) << t;
        hv_PathMakeAbsolute(rel, 0, base, &back, 1);
        EXPECT_EQ(take(back), t) << "via " << rel;
        // rel is freed here directly, since only back goes through take.
        hv_StrFree(&rel);
    }
}

// The tail of a path below a folder keeps its leading backslash.
TEST_F(Paths, TailsUpsAndRebasing)
{
    StringT out = NULL;
    hv_PathRelativeTail("C:\\a", "C:\\a\\b", &out);
    EXPECT_EQ(take(out), "\\b");
    out = hv_StrCopy("kept");
    // An empty folder leaves the output as it was, here "kept".
    hv_PathRelativeTail("", "C:\\a\\b", &out);
    EXPECT_EQ(take(out), "kept");
    out = NULL;
    // A folder longer than the path yields an empty tail.
    hv_PathRelativeTail("C:\\longer\\than", "C:\\x", &out);
    EXPECT_EQ(take(out), "");

    out = NULL;
    // The from-folder's trailing separator is ignored. C:\a\b climbs one level to C:\a, giving
    // "..\x\y".
    EXPECT_EQ(hv_PathRelativeUp("C:\\a\\b\\", "C:\\a\\x\\y", &out), 1);
    EXPECT_EQ(take(out), "..\\x\\y");
    out = NULL;
    // Across drives there is no relative path, so the call returns 0 with "".
    EXPECT_EQ(hv_PathRelativeUp("C:\\a", "D:\\x", &out), 0);
    EXPECT_EQ(take(out), "");

    // A file referenced from one document, seen from another.
    out = NULL;
    // The reference is first made absolute against the first document's folder, giving
    // C:\b\one\img\a.png. It is then made relative to the second document's folder C:\b\two,
    // giving "..\one\img\a.png".
    EXPECT_EQ(hv_PathRebase("img\\a.png", &out, 0, "C:\\b\\one\\doc.fm", 0, "C:\\b\\two\\doc.fm"), 1);
    EXPECT_EQ(take(out), "..\\one\\img\\a.png");
    out = NULL;
    // When the second document is on another drive, the call returns 0 but still hands back the
    // absolute path.
    EXPECT_EQ(hv_PathRebase("img\\a.png", &out, 0, "C:\\b\\doc.fm", 0, "D:\\doc.fm"), 0);
    EXPECT_EQ(take(out), "C:\\b\\img\\a.png");
}

// A file exists and is regular under any case or slash spelling. A read-only file is not writable.
// A folder is never a file, and it exists with or without its trailing separator.
TEST_F(Paths, ExistenceTestsAskTheRuntime)
{
    write("C:\\d\\f.txt");
    write("C:\\d\\ro.txt");
    fmsim::setReadOnly(session(), "C:\\d\\ro.txt", true);
    // The path is 525 characters long, and every test gives 0 for it.
    std::string tooLong = "C:\\d\\" + std::string(520, 'n');
    struct {
        std::string path;
        IntT exists, regular, writable, folder;
    } rows[] = {
        {"C:\\d\\f.txt", 1, 1, 1, 0}, {"c:/D/F.TXT", 1, 1, 1, 0}, {"C:\\d\\ro.txt", 1, 1, 0, 0},
        {"C:\\d", 0, 0, 0, 1},        {"C:\\d\\", 0, 0, 0, 1},    {"C:\\none", 0, 0, 0, 0},
        {"", 0, 0, 0, 0},             {tooLong, 0, 0, 0, 0},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(hv_FileExists(r.path.c_str()), r.exists) << r.path;
        EXPECT_EQ(hv_IsRegularFile(r.path.c_str()), r.regular) << r.path;
        EXPECT_EQ(hv_FileIsWritable(r.path.c_str()), r.writable) << r.path;
        EXPECT_EQ(hv_FolderExists(r.path.c_str()), r.folder) << r.path;
    }
}

// hv_FolderEnsure makes only the last folder. With C:\new missing, it returns 0 for C:\new\deeper
// and creates nothing.
TEST_F(Paths, EnsuringAFolderMakesOnlyTheLastOne)
{
    EXPECT_EQ(hv_FolderEnsure("C:\\new\\deeper"), 0);
    EXPECT_FALSE(fmsim::folderExists(session(), "C:\\new"));
    EXPECT_EQ(hv_FolderEnsure("C:\\new"), 1);
    EXPECT_EQ(hv_FolderEnsure("C:\\new\\deeper"), 1);
    // An existing folder returns 1 without being made again, whatever the case of its name.
    EXPECT_EQ(hv_FolderEnsure("C:\\NEW\\Deeper"), 1);       // exists already
    EXPECT_TRUE(fmsim::folderExists(session(), "C:\\new\\deeper"));
    // An armed fault makes the next folder creation fail, and the call reports 0.
    fmsim::armFault(session(), fmsim::Fault::FolderMake);
    EXPECT_EQ(hv_FolderEnsure("C:\\new\\other"), 0);
}

TEST_F(Paths, ResolvingAndFindingFiles)
{
    write("C:\\proj\\doc.fm");
    write("C:\\proj\\img\\a.png");
    write("C:\\lib\\b.png");
    StringT p = hv_StrCopy("img/a.png");
    // A relative path resolves against the folder of the document file, and the call returns 1
    // only if the result exists.
    EXPECT_EQ(hv_PathResolve(&p, "C:\\proj\\doc.fm", 0, 0), 1);
    EXPECT_EQ(take(p), "C:\\proj\\img\\a.png");
    p = hv_StrCopy("img");
    // The last two arguments give the slash and trailing choices of the normal form: forward
    // slashes, and a separator at the end.
    EXPECT_EQ(hv_PathResolve(&p, "C:\\proj\\doc.fm", 1, 1), 1);
    EXPECT_EQ(take(p), "C:/proj/img/");
    p = hv_StrCopy("C:/proj/img/a.png");
    // With an empty base, an absolute path is only checked for existence.
    EXPECT_EQ(hv_PathResolve(&p, "", 0, 1), 1);
    EXPECT_EQ(take(p), "C:/proj/img/a.png");
    p = hv_StrCopy("img\\none.png");
    // A path that resolves to no file returns 0 and stays exactly as given.
    EXPECT_EQ(hv_PathResolve(&p, "C:\\proj\\doc.fm", 0, 0), 0);
    EXPECT_EQ(take(p), "img\\none.png");

    // A path that already names a file is returned in the normal form. A relative name is looked
    // for both under the document's folder and in the given folder, with or without its trailing
    // separator. A name found in neither gives "".
    EXPECT_EQ(take(hv_PathFindFile("C:/proj//img/a.png", "", "")), "C:\\proj\\img\\a.png");
    EXPECT_EQ(take(hv_PathFindFile("b.png", "C:\\proj\\doc.fm", "C:\\lib\\")), "C:\\lib\\b.png");
    EXPECT_EQ(take(hv_PathFindFile("img\\a.png", "C:\\proj\\doc.fm", "C:\\lib")), "C:\\proj\\img\\a.png");
    EXPECT_EQ(take(hv_PathFindFile("none.png", "C:\\proj\\doc.fm", "C:\\lib")), "");
}

// Explorer gets "/select," followed by the quoted path, so a comma or space inside the path stays
// part of one argument. A result above 32 is the shell's success.
TEST_F(Paths, ExplorerGetsThePathQuoted)
{
    auto &sh = fmsim::shell(session());
    EXPECT_GT(hv_ShellSelectInExplorer("C:\\a,b\\my file.fm"), 32);
    ASSERT_EQ(sh.opened.size(), 1u);
    EXPECT_EQ(sh.opened[0].verb, "open");
    EXPECT_EQ(sh.opened[0].file, "explorer");
    EXPECT_EQ(sh.opened[0].parameters, "/select,\"C:\\a,b\\my file.fm\"");
    EXPECT_EQ(sh.opened[0].folder, "");
    EXPECT_EQ(sh.opened[0].show, F_RT_SW_SHOWNORMAL);
    // A double quote inside the path would end the quoted argument early, and Windows names cannot
    // contain one. The path is therefore refused with 0, and nothing is sent to the shell.
    EXPECT_EQ(hv_ShellSelectInExplorer("C:\\x\" /root,\"D:\\"), 0);   // never a Windows name
    EXPECT_EQ(sh.opened.size(), 1u);
}

TEST_F(Paths, ChoosingAFileStartsInTheRightFolder)
{
    write("C:\\docs\\a.fm");
    struct {
        const char *start, *folder;
    } rows[] = {{"C:\\docs\\a.fm", "C:\\docs\\"}, {"C:\\docs", "C:\\docs"}, {"C:\\none", ""}};
    auto &sh = fmsim::shell(session());
    for (const auto &r : rows) {
        // The simulated chooser is given its answer again before each call.
        fmsim::answerChooser(session(), "C:\\docs\\pick");
        StringT out = NULL;
        EXPECT_EQ(hv_ChooseFile(FV_ChooseOpen, "Open a file", r.start, "a.fm", &out, 1, "Labels"), 1);
        // In this call, the chooser's answer comes back with a separator appended.
        EXPECT_EQ(take(out), "C:\\docs\\pick\\");
        ASSERT_FALSE(sh.choosers.empty());
        const auto &rec = sh.choosers.back();
        EXPECT_TRUE(rec.extended);
        EXPECT_EQ(rec.folder, r.folder) << r.start;
        EXPECT_EQ(rec.title, "Open a file");
        EXPECT_EQ(rec.defaultName, "a.fm");
        EXPECT_EQ(rec.mode, FV_ChooseOpen);
        EXPECT_EQ(rec.helpLink, "");
        EXPECT_EQ(rec.extra, "");
    }
    // After a cancel the call returns 0, and the output is replaced with "", not left as "old".
    fmsim::cancelChooser(session());
    StringT out = hv_StrCopy("old");
    EXPECT_EQ(hv_ChooseFile(FV_ChooseSave, "Save", "", "", &out, 0, ""), 0);
    EXPECT_EQ(take(out), "");
}

TEST_F(Paths, ChoosingAFolderStartsInTheDocumentsFolder)
{
    auto &sh = fmsim::shell(session());
    fmsim::answerChooser(session(), "C:\\out");
    // A document handle overrides the start folder, and the chooser opens in that document's
    // folder with a separator. Folder choosers are opened with extended=false.
    EXPECT_EQ(take(hv_ChooseFolder("C:\\ignored", doc("C:\\Books\\ch1.fm"), "Where to?", 1)), "C:\\out\\");
    EXPECT_EQ(sh.choosers.back().folder, "C:\\Books\\");
    EXPECT_EQ(sh.choosers.back().mode, FV_ChooseOpenDir);
    EXPECT_FALSE(sh.choosers.back().extended);
    // An answer that already ends in a separator does not get a second one.
    fmsim::answerChooser(session(), "C:\\out\\");
    EXPECT_EQ(take(hv_ChooseFolder("C:\\start", 0, "Where to?", 1)), "C:\\out\\");
    EXPECT_EQ(sh.choosers.back().folder, "C:\\start");
    fmsim::answerChooser(session(), "C:\\out");
    EXPECT_EQ(take(hv_ChooseFolder("C:\\start", 0, "Where to?", 2)), "C:\\out");   // only exactly 1 appends
    fmsim::cancelChooser(session());
    // A cancelled folder chooser gives "".
    EXPECT_EQ(take(hv_ChooseFolder("C:\\start", 0, "Where to?", 1)), "");
}

} // namespace
