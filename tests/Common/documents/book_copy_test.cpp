// book_copy_test.cpp -- copying a book with its documents into another
// folder, and the user's book put back when a step of the copy fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Common/documents/book_copy.h"
#include "Common/documents/cancel.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/text/library_errors.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"

// Copying a book with its documents into another folder.
namespace {

// Each test starts with the abort flag and last error cleared and an empty C:\Out folder present;
// the folder must exist, because a missing one (C:\Nowhere below) is refused with
// hv_ERR_COPY_NO_FOLDER.
class BookCopy : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // Both are globals that the tests check for 0 after a successful copy, so a value left
        // over from an earlier test must not carry into this one.
        hv_LastError = 0;
        hv_OperationAborted = 0;
        fmsim::makeFolders(session(), "C:\\Out");
    }
    // Writes a one-paragraph document whose text "x" is followed by one cross-reference for each
    // '|'-separated name in xrefFiles. Tracing "a.fm|b.fm": at=0, bar=4 gives "a.fm"; at=5, no
    // bar, so bar=9 gives "b.fm"; at=10 ends the loop. An empty string gives no references, and a
    // trailing '|' adds no empty one.
    void chapter(const std::string &path, const std::string &xrefFiles)
    {
        std::string text = "<fm-document version=\"1\"><formats><format type=\"cross-reference\" name=\"H\"/></formats>"
                           "<flow name=\"A\" main=\"yes\"><text-frame page=\"0\" paragraphs=\"1\"/><paragraph><text>x</text>";
        size_t at = 0;
        while (at < xrefFiles.size()) {
            size_t bar = xrefFiles.find('|', at);
            if (bar == std::string::npos)
                bar = xrefFiles.size();
            // Every reference uses the format "H" declared above and the same source text; only
            // the file attribute differs between them.
            text += "<cross-reference format=\"H\" source=\"1: H: x\" file=\"" + xrefFiles.substr(at, bar - at) +
                    "\"><text>r</text></cross-reference>";
            at = bar + 1;
        }
        fmsim::writeFile(session(), path, text + "</paragraph></flow></fm-document>");
    }
    // The book file is always C:\B\guide.book. EXPECT_NE is used rather than ASSERT_NE because
    // gtest's ASSERT macros only work in functions returning void; on failure the caller receives
    // 0.
    F_ObjHandleT book(const std::string &components)
    {
        fmsim::writeFile(session(), "C:\\B\\guide.book", "<fm-book version=\"1\">" + components + "</fm-book>");
        F_ObjHandleT b = hv_DocOpen("C:\\B\\guide.book", 0, 0, 1, 1, 1, 1);
        EXPECT_NE(b, 0u);
        return b;
    }
};

TEST_F(BookCopy, DocumentsGoIntoTheFolderWithTheirReferencesRewritten)
{
    // The references to ch1 cover a component spelled in another case with a lowercase drive, a
    // file outside the book, and the left-out chapter. The check below expects all three to point
    // into C:\Out by file name, with ch2 taking the component's own spelling.
    chapter("C:\\B\\ch1.fm", "c:\\b\\sub\\CH2.fm|D:\\Other\\x.fm|C:\\B\\left.fm");
    chapter("C:\\B\\sub\\ch2.fm", "C:\\B\\ch1.fm");
    chapter("C:\\B\\left.fm", "");
    F_ObjHandleT src = book(R"(<component path="C:\B\ch1.fm"/><component path="C:\B\sub\ch2.fm"/>
                               <component path="C:\B\left.fm" exclude="&lt;none&gt;"/>)");
    // Opened by the test so that the check below can see the copy close it again.
    F_ObjHandleT left = hv_DocOpen("C:\\B\\left.fm", 0, 0, 1, 1, 1, 1);
    StringT failing = NULL;
    F_ObjHandleT copy = hv_BookCopyToFolder(src, "C:\\Out", &failing, 1, 1);
    ASSERT_NE(copy, 0u) << hv_LastError;
    EXPECT_EQ(failing, nullptr);
    EXPECT_EQ(hv_LastError, 0);
    EXPECT_EQ(hv_OperationAborted, 0);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, copy, FP_Name)), "C:\\Out\\guide.book");
    EXPECT_EQ(hv_DocIsOpen(left), 0) << "the left-out chapter, unchanged, is closed";
    F_ObjHandleT ch1 = hv_DocFindByFile("C:\\Out\\ch1.fm");
    ASSERT_NE(ch1, 0u);
    // D:\Other\x.fm and left.fm are rewritten into C:\Out as well, even though neither is copied
    // there (see the left.fm check that follows).
    EXPECT_EQ(hvtest::xrefFilesOf(ch1), "C:\\Out\\ch2.fm|C:\\Out\\x.fm|C:\\Out\\left.fm");
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\Out\\ch2.fm"));
    EXPECT_FALSE(fmsim::fileExists(session(), "C:\\Out\\left.fm"));
    F_StringsT paths = hv_BookGetDocPaths(copy);
    // Here the last argument is 1. In AClosedLeftOutChapterNeedsNoDocument it is 0, and the
    // left-out component stays in the copy.
    ASSERT_EQ(paths.len, 2u) << "the left-out component is deleted from the copy";
    EXPECT_STREQ(paths.val[1], "C:\\Out\\ch2.fm");
    hv_StringsFree(&paths);
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\B\\guide.book"));
    // The copy on disk lists the copied chapters, not the user's.
    const std::string onDisk = fmsim::readFile(session(), "C:\\Out\\guide.book").value_or("");
    EXPECT_NE(onDisk.find(R"(path="C:\Out\ch1.fm")"), std::string::npos) << onDisk;
    EXPECT_NE(onDisk.find(R"(path="C:\Out\ch2.fm")"), std::string::npos) << onDisk;
    // No path under the user's folder may survive in the written copy, which shows that the book
    // on disk is rewritten and not only the open object.
    EXPECT_EQ(onDisk.find(R"(C:\B\)"), std::string::npos) << onDisk;
    // The handle src stays a valid open book but now stands for the copy. The user's book,
    // reopened during the copy, is found closed afterwards.
    EXPECT_EQ(hv_BookIsOpen(src), 1) << "the user's book object is the copy now";
    EXPECT_EQ(hv_BookFindByPath("C:\\B\\guide.book"), 0u) << "the user's book, opened again for the copy, is closed";
}

// A left-out chapter is never opened for the copy, so its being closed
// is no failure of the second pass.
TEST_F(BookCopy, AClosedLeftOutChapterNeedsNoDocument)
{
    chapter("C:\\B\\ch1.fm", "");
    // gone.fm is never written to disk. The copy still succeeds because a left-out component is
    // not opened, and its path is kept unchanged in the copy.
    F_ObjHandleT src = book(R"(<component path="C:\B\ch1.fm"/><component path="C:\B\gone.fm" exclude="&lt;none&gt;"/>)");
    StringT failing = NULL;
    F_ObjHandleT copy = hv_BookCopyToFolder(src, "C:\\Out", &failing, 0, 0);
    ASSERT_NE(copy, 0u) << hv_LastError;
    EXPECT_EQ(hv_LastError, 0);
    F_StringsT paths = hv_BookGetDocPaths(copy);
    ASSERT_EQ(paths.len, 2u) << "kept, marked, without the delete flag";
    EXPECT_STREQ(paths.val[1], "C:\\B\\gone.fm");
    hv_StringsFree(&paths);
}

TEST_F(BookCopy, TwoChaptersOfOneFileNameAreRefusedBeforeAnythingIsSaved)
{
    chapter("C:\\B\\a\\intro.fm", "");
    chapter("C:\\B\\b\\intro.fm", "");
    // The two chapters differ only in folder and in the case of the file name, so both would land
    // on one file in C:\Out. The refusal names the second one as spelled in the book, and the
    // empty folder shows the check runs before any save.
    F_ObjHandleT src = book(R"(<component path="C:\B\a\intro.fm"/><component path="C:\B\b\INTRO.fm"/>)");
    StringT failing = NULL;
    EXPECT_EQ(hv_BookCopyToFolder(src, "C:\\Out", &failing, 0, 0), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_COPY_SAME_NAME);
    EXPECT_EQ(hv_OperationAborted, 1);
    ASSERT_NE(failing, nullptr);
    EXPECT_STREQ(failing, "C:\\B\\b\\INTRO.fm");
    hv_StrFree(&failing);
    EXPECT_TRUE(fmsim::listFolder(session(), "C:\\Out").empty());
}

TEST_F(BookCopy, FailuresTellTheirCodeAndPath)
{
    StringT failing = NULL;
    // A null book handle fails at once with hv_ERR_NO_DOC.
    EXPECT_EQ(hv_BookCopyToFolder(0, "C:\\Out", &failing, 0, 0), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
    EXPECT_EQ(hv_OperationAborted, 1);
    chapter("C:\\B\\ch1.fm", "");
    F_ObjHandleT src = book(R"(<component path="C:\B\ch1.fm"/><component path="C:\B\missing.fm"/>)");
    // The book lists a missing chapter, yet the error is about the folder, so the folder is
    // checked before any component is opened.
    EXPECT_EQ(hv_BookCopyToFolder(src, "C:\\Nowhere", &failing, 0, 0), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_COPY_NO_FOLDER);
    EXPECT_EQ(hv_BookCopyToFolder(src, "C:\\Out", &failing, 0, 0), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_COPY_NOT_OPENED);
    ASSERT_NE(failing, nullptr);
    EXPECT_STREQ(failing, "C:\\B\\missing.fm");
    hv_StrFree(&failing);
}

TEST_F(BookCopy, AChapterThatCannotBeWrittenStopsTheCopyAndWhatWasSavedStays)
{
    chapter("C:\\B\\ch1.fm", "");
    chapter("C:\\B\\ch2.fm", "");
    F_ObjHandleT src = book(R"(<component path="C:\B\ch1.fm"/><component path="C:\B\ch2.fm"/>)");
    // Two writes succeed before the third fails. The book is written into the folder first, then
    // ch1, so ch2's save is the one that fails, and the failing path is its destination in C:\Out.
    fmsim::armFaultAfter(session(), fmsim::Fault::FileWrite, 2);   // the book and ch1 are written, ch2 is not
    StringT failing = NULL;
    EXPECT_EQ(hv_BookCopyToFolder(src, "C:\\Out", &failing, 0, 0), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_COPY_DOC_NOT_SAVED);
    EXPECT_EQ(hv_OperationAborted, 1);
    ASSERT_NE(failing, nullptr);
    EXPECT_STREQ(failing, "C:\\Out\\ch2.fm");
    hv_StrFree(&failing);
    // Files already saved into the folder are left there after the failure.
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\Out\\guide.book"));
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\Out\\ch1.fm"));
}

TEST_F(BookCopy, AChangedLeftOutChapterIsClosedOnlyWhenTheUserAgrees)
{
    chapter("C:\\B\\ch1.fm", "");
    chapter("C:\\B\\left.fm", "");
    F_ObjHandleT src = book(R"(<component path="C:\B\ch1.fm"/><component path="C:\B\left.fm" exclude="&lt;none&gt;"/>)");
    F_ObjHandleT left = hv_DocOpen("C:\\B\\left.fm", 0, 0, 1, 1, 1, 1);
    // Walks main flow, then first text frame, then first paragraph, and inserts text at offset 0
    // so that the document counts as modified.
    F_ObjHandleT pgf = F_ApiGetId(left, F_ApiGetId(left, F_ApiGetId(0, left, FP_MainFlowInDoc), FP_FirstTextFrameInFlow),
                                  FP_FirstPgf);
    F_TextLocT at = {pgf, 0};
    F_ApiAddText(left, &at, "changed ");
    ASSERT_EQ(F_ApiGetInt(0, left, FP_DocIsModified), 1);
    // The answer is queued before the copy asks about closing the changed left-out chapter. The
    // last alert's text must name that chapter, and with this answer it stays open.
    driver().answerAlert(1);   // No: keep it open
    StringT failing = NULL;
    F_ObjHandleT copy = hv_BookCopyToFolder(src, "C:\\Out", &failing, 0, 0);
    ASSERT_NE(copy, 0u);
    EXPECT_EQ(hv_DocIsOpen(left), 1);
    EXPECT_NE(driver().alertTexts().back().find("C:\\B\\left.fm"), std::string::npos);
    // The component after the first in DFS order is the left-out one. Its display text matches the
    // book's exclude attribute, which is XML-escaped in the source.
    F_ObjHandleT comp = F_ApiGetId(copy, F_ApiGetId(copy, copy, FP_FirstComponentInBook), FP_NextBookComponentInDFSOrder);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(copy, comp, FP_ComponentDisplayText)), "<none>");
}

TEST_F(BookCopy, ACancelInTheFirstPassSavesNothing)
{
    chapter("C:\\B\\ch1.fm", "");
    chapter("C:\\B\\ch2.fm", "");
    F_ObjHandleT src = book(R"(<component path="C:\B\ch1.fm"/><component path="C:\B\ch2.fm"/>)");
    // The Esc press falls at the second poll, which comes while chapters are still being opened.
    // Answer 0 confirms the cancel, so the folder stays empty and no failing path is returned.
    fmsim::pressEscAtPoll(session(), 2);
    driver().answerAlert(0);
    StringT failing = NULL;
    EXPECT_EQ(hv_BookCopyToFolder(src, "C:\\Out", &failing, 0, 0), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_CANCELLED);
    EXPECT_EQ(failing, nullptr);
    EXPECT_TRUE(fmsim::listFolder(session(), "C:\\Out").empty());
}

// The user's book as it stands on screen and on disk: every open document
// and book (path, hidden, changed), and the bytes of the user's files.
class BookCopyFailure : public BookCopy {
protected:
    void SetUp() override
    {
        BookCopy::SetUp();
        scene();
    }
    // A book of three chapters: ch1 open on screen with a reference to
    // ch2, ch2 closed, left.fm left out and open on screen.
    void scene()
    {
        chapter("C:\\B\\ch1.fm", "C:\\B\\ch2.fm");
        chapter("C:\\B\\ch2.fm", "C:\\B\\ch1.fm");
        chapter("C:\\B\\left.fm", "");
        src = book(R"(<component path="C:\B\ch1.fm"/><component path="C:\B\ch2.fm"/>
                      <component path="C:\B\left.fm" exclude="&lt;none&gt;"/>)");
        // Without this the book would be listed as " hidden" by onScreen. It is then saved in
        // place so that a later unchanged write reproduces the same bytes.
        F_ApiSetInt(0, src, FP_IsOnScreen, 1);   // the user's book window
        // The book as FrameMaker writes it, so that writing it again
        // unchanged gives the same bytes.
        ASSERT_NE(hv_DocSave(src, "", -1, 1, 0, 0), 0u);
        // The expected starting listing shows ch1 and left.fm without " hidden", and ch2 not open
        // at all.
        ch1 = hv_DocOpen("C:\\B\\ch1.fm", 0, 0, 1, 1, 0, 1);
        ASSERT_NE(hv_DocOpen("C:\\B\\left.fm", 0, 0, 1, 1, 0, 1), 0u);
        ASSERT_NE(ch1, 0u);
    }
    // Follows a session list from first through property next, writing one line per object: the
    // kind prefix, the name, " hidden" when it is not on screen and " changed" when it is
    // modified. For example, "book C:\B\guide.book". Sorting makes the comparison independent of
    // list order.
    static std::string listed(F_ObjHandleT first, int next, const char *kind)
    {
        std::vector<std::string> lines;
        for (F_ObjHandleT o = first; o; o = F_ApiGetId(0, o, next))
            lines.push_back(kind + hvtest::takeString(F_ApiGetString(0, o, FP_Name)) +
                            (F_ApiGetInt(0, o, FP_IsOnScreen) ? "" : " hidden") +
                            (F_ApiGetInt(0, o, FP_DocIsModified) ? " changed" : ""));
        std::sort(lines.begin(), lines.end());
        std::string out;
        for (const std::string &l : lines)
            out += l + "\n";
        return out;
    }
    std::string onScreen()
    {
        return listed(F_ApiGetId(0, 0, FP_FirstOpenDoc), FP_NextOpenDocInSession, "") +
               listed(F_ApiGetId(0, 0, FP_FirstOpenBook), FP_NextOpenBookInSession, "book ");
    }
    // A file that is gone reads as "(missing)", so a deleted user file shows up as a difference
    // just as rewritten bytes do.
    std::string userFiles()
    {
        std::string out;
        for (const char *p : {"C:\\B\\guide.book", "C:\\B\\ch1.fm", "C:\\B\\ch2.fm", "C:\\B\\left.fm"})
            out += std::string(p) + ":\n" + fmsim::readFile(session(), p).value_or("(missing)") + "\n";
        return out;
    }
    F_ObjHandleT src = 0, ch1 = 0;
};

// Each step the copy takes, made to fail: the copy says which step by its
// code and the failing path, and the user's book and chapters are open
// at their own files as they were, the chapter the copy opened for itself
// closed again, the copy's book closed, and no file of the user's written.
struct CopyStepCase {
    const char *name;
    fmsim::FaultKey fault;
    int spared;           // calls that succeed before the failing one
    // The value expected in hv_LastError.
    int code;
    // The expected failing path, or "(none)" when the copy returns no path.
    const char *path;
    // When true, the key is built by fileFault from the op and the path. Otherwise the key is used
    // as given: a property id, or an op with no argument.
    bool pathIsWindows;   // the fault names a file
};

// Lets gtest name a case by its name field in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const CopyStepCase &c, std::ostream *os)
{
    *os << c.name;
}

class BookCopyFailingStep : public BookCopyFailure, public ::testing::WithParamInterface<CopyStepCase> {};

TEST_P(BookCopyFailingStep, LeavesTheUsersBookAsItWas)
{
    const CopyStepCase &r = GetParam();
    // The starting scene is pinned with ASSERT so that a broken fixture stops the case before any
    // fault is armed.
    const std::string before = onScreen(), files = userFiles();
    ASSERT_EQ(before, "C:\\B\\ch1.fm\nC:\\B\\left.fm\nbook C:\\B\\guide.book\n");
    fmsim::FaultKey key = r.pathIsWindows ? fmsim::fileFault(session(), r.fault.op, r.fault.arg) : r.fault;
    fmsim::armFaultAfter(session(), key, r.spared);
    StringT failing = NULL;
    EXPECT_EQ(hv_BookCopyToFolder(src, "C:\\Out", &failing, 1, 0), 0u);
    // A remaining count of 0 proves the armed fault actually fired, so the case reached the step
    // it names rather than failing somewhere earlier.
    EXPECT_EQ(fmsim::faultsLeft(session(), key), 0) << "the step was taken";
    EXPECT_EQ(hv_LastError, r.code);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(failing ? std::string(failing) : "(none)", r.path);
    hv_StrFree(&failing);
    // Faults are cleared before the listings and file reads so that the checks themselves cannot
    // hit the armed fault.
    fmsim::clearFaults(session());
    EXPECT_EQ(onScreen(), before);
    EXPECT_EQ(userFiles(), files);
}

// Two cases spare one call. The book in C:\Out is saved twice, and only the second save, carrying
// the new paths, fails. In the last case the left-out chapter's close succeeds and the second
// close, the user's book's, fails.
INSTANTIATE_TEST_SUITE_P(
    Steps, BookCopyFailingStep,
    ::testing::Values(
        CopyStepCase{"AChapterThatDoesNotOpen", {fmsim::Fault::Open, "C:\\B\\ch2.fm"}, 0, hv_ERR_COPY_NOT_OPENED,
                     "C:\\B\\ch2.fm", true},
        CopyStepCase{"TheBookSavedIntoTheFolder", {fmsim::Fault::Save, "C:\\Out\\guide.book"}, 0,
                     hv_ERR_COPY_BOOK_NOT_SAVED, "C:\\Out\\guide.book", true},
        CopyStepCase{"TheUsersBookOpenedAgain", {fmsim::Fault::Open, "C:\\B\\guide.book"}, 0,
                     hv_ERR_COPY_BOOK_NOT_REOPENED, "C:\\B\\guide.book", true},
        CopyStepCase{"AReferencePointedAtTheCopies", {fmsim::Fault::SetProperty, FP_XRefFile}, 0,
                     hv_ERR_COPY_REFS_NOT_SET, "C:\\B\\ch1.fm", false},
        CopyStepCase{"TheSecondChapterSavedIntoTheFolder", {fmsim::Fault::Save, "C:\\Out\\ch2.fm"}, 0,
                     hv_ERR_COPY_DOC_NOT_SAVED, "C:\\Out\\ch2.fm", true},
        CopyStepCase{"AComponentOfTheCopyRenamed", {fmsim::Fault::SetProperty, FP_Name}, 0,
                     hv_ERR_COPY_COMPONENT_NOT_SET, "C:\\Out\\ch1.fm", false},
        CopyStepCase{"TheLeftOutMark", {fmsim::Fault::SetProperty, FP_ComponentDisplayText}, 0,
                     hv_ERR_COPY_COMPONENT_NOT_SET, "C:\\B\\left.fm", false},
        CopyStepCase{"TheLeftOutComponentDeleted", {fmsim::Fault::Delete}, 0, hv_ERR_COPY_NOT_DELETED,
                     "C:\\B\\left.fm", false},
        CopyStepCase{"TheCopySavedWithItsNewPaths", {fmsim::Fault::Save, "C:\\Out\\guide.book"}, 1,
                     hv_ERR_COPY_BOOK_NOT_WRITTEN, "C:\\Out\\guide.book", true},
        // The left-out chapter's close goes first.
        CopyStepCase{"TheUsersBookClosedAtTheEnd", {fmsim::Fault::Close}, 1, hv_ERR_COPY_SOURCE_NOT_CLOSED,
                     "C:\\B\\guide.book", false}),
    [](const ::testing::TestParamInfo<CopyStepCase> &info) { return std::string(info.param.name); });

// The user's own unsaved work in a chapter is never thrown away by a
// failing copy: a chapter that failed keeps it where it stands; one that
// had already been saved into the folder holds it there, and that window
// stays open beside the user's own file.
struct UnsavedWorkCase {
    const char *name;
    fmsim::FaultKey fault;
    // The expected onScreen listing after the failed copy.
    const char *left;     // what is open afterwards
    // The expected xrefFilesOf result for the document at C:\B\ch1.fm.
    const char *refs;     // the references of the user's ch1
};

void PrintTo(const UnsavedWorkCase &c, std::ostream *os)
{
    *os << c.name;
}

class BookCopyUnsavedWork : public BookCopyFailure, public ::testing::WithParamInterface<UnsavedWorkCase> {};

TEST_P(BookCopyUnsavedWork, ChangesTheUserHadNotSavedStayInFront)
{
    const UnsavedWorkCase &r = GetParam();
    F_ObjHandleT pgf = F_ApiGetId(ch1, F_ApiGetId(ch1, F_ApiGetId(0, ch1, FP_MainFlowInDoc), FP_FirstTextFrameInFlow),
                                  FP_FirstPgf);
    F_TextLocT at = {pgf, 0};
    // Unsaved work in the user's ch1, taken before userFiles is read, so that the file bytes on
    // disk still lack it.
    F_ApiAddText(ch1, &at, "mine ");
    const std::string files = userFiles();
    fmsim::armFault(session(), fmsim::fileFault(session(), r.fault.op, r.fault.arg));
    StringT failing = NULL;
    EXPECT_EQ(hv_BookCopyToFolder(src, "C:\\Out", &failing, 0, 0), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_COPY_DOC_NOT_SAVED);
    hv_StrFree(&failing);
    EXPECT_EQ(onScreen(), r.left);
    EXPECT_EQ(userFiles(), files);
    F_ObjHandleT mine = hv_DocFindByFile("C:\\B\\ch1.fm");
    ASSERT_NE(mine, 0u);
    EXPECT_EQ(hvtest::xrefFilesOf(mine), r.refs);
    // The work lives in the user's ch1 if that document is still modified, otherwise in the window
    // of its copy in C:\Out. Either way the paragraph reads "mine x", the inserted text followed
    // by the chapter's original "x".
    F_ObjHandleT withWork = F_ApiGetInt(0, mine, FP_DocIsModified) ? mine : hv_DocFindByFile("C:\\Out\\ch1.fm");
    ASSERT_NE(withWork, 0u);
    EXPECT_NE(fmsim::dumpParagraphs(session(), withWork).find("mine x"), std::string::npos);
}

// When ch1's own save fails, the user's ch1 stays open and changed. When ch2's save fails after
// ch1's succeeded, the C:\Out\ch1.fm window stays open with the work and the user's ch1 is clean.
// In both cases ch1 still refers to C:\B\ch2.fm.
INSTANTIATE_TEST_SUITE_P(
    Saves, BookCopyUnsavedWork,
    ::testing::Values(UnsavedWorkCase{"Ch1sOwnSave", {fmsim::Fault::Save, "C:\\Out\\ch1.fm"},
                                      "C:\\B\\ch1.fm changed\nC:\\B\\left.fm\nbook C:\\B\\guide.book\n",
                                      "C:\\B\\ch2.fm"},
                      UnsavedWorkCase{"Ch2sSaveAfterCh1s", {fmsim::Fault::Save, "C:\\Out\\ch2.fm"},
                                      "C:\\B\\ch1.fm\nC:\\B\\left.fm\nC:\\Out\\ch1.fm\nbook C:\\B\\guide.book\n",
                                      "C:\\B\\ch2.fm"}),
    [](const ::testing::TestParamInfo<UnsavedWorkCase> &info) { return std::string(info.param.name); });

// A cancel in the second pass, after a chapter went into the folder, puts
// the user's book back as any failure does.
TEST_F(BookCopyFailure, ACancelAfterAChapterWasSavedPutsTheBookBack)
{
    const std::string before = onScreen(), files = userFiles();
    fmsim::pressEscAtPoll(session(), 5);   // three in the first pass, then ch1, ch2
    driver().answerAlert(0);               // Yes, cancel
    StringT failing = NULL;
    EXPECT_EQ(hv_BookCopyToFolder(src, "C:\\Out", &failing, 0, 0), 0u);
    EXPECT_EQ(hv_LastError, hv_ERR_CANCELLED);
    EXPECT_EQ(failing, nullptr);
    // The chapter saved before the cancel stays in the folder, while the user's windows and files
    // match the starting snapshot.
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\Out\\ch1.fm"));
    EXPECT_EQ(onScreen(), before);
    EXPECT_EQ(userFiles(), files);
}

} // namespace
