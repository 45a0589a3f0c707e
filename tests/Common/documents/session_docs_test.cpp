// session_docs_test.cpp -- open documents and books of the simulated
// session, the flows of a document, and the session's integers.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Common/documents/cancel.h"
#include "Common/documents/doc_window.h"
#include "Common/documents/element_tree.h"
#include "Common/documents/maintenance.h"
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

namespace {

// Each test starts with the settings_values fixture written to C:\d\values.fm and opened. Because
// the open result is checked with ASSERT in SetUp, a failed open stops the test before its body
// runs.
class SessionDocs : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::writeFile(session(), "C:\\d\\values.fm", hvtest::fixtureText("settings_values.fm"));
        // The sixth argument is the one SessionBooks::open passes as its hidden flag, so this
        // document is opened with that flag set to 1.
        doc = hv_DocOpen("C:\\d\\values.fm", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(doc, 0u);
    }
    std::string flowName(F_ObjHandleT flow)
    {
        StringT n = F_ApiGetString(doc, flow, FP_Name);
        std::string out = n ? n : "";
        hv_StrFree(&n);
        return flow ? out : "<none>";
    }
    F_ObjHandleT doc = 0;
};

TEST_F(SessionDocs, FlowsByName)
{
    // Each row gives the name asked for, the exact flag and the expected flow. An empty name and
    // "Main" in any case give the main flow. For other names the exact flag makes case count:
    // "sidebar" finds Sidebar with exact 0 but nothing with exact 1.
    struct {
        const char *name;
        int exact;
        const char *flow;
    } rows[] = {
        {"", 0, "Body text"},      {"Main", 1, "Body text"},   {"MAIN", 1, "Body text"},
        {"main", 0, "Body text"},  {"Sidebar", 1, "Sidebar"},  {"sidebar", 0, "Sidebar"},
        {"sidebar", 1, "<none>"},  {"Body text", 1, "Body text"}, {"Nowhere", 0, "<none>"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(flowName(hv_DocGetFlow(doc, r.name, r.exact)), r.flow) << r.name << " " << r.exact;
    // A zero document yields no flow, whatever the name.
    EXPECT_EQ(hv_DocGetFlow(0, "Sidebar", 0), 0u);
}

TEST_F(SessionDocs, OpenKindTellsOpenDocumentsFromClosedOnes)
{
    // With a first argument of 0, an open document's handle reports kind 4.
    EXPECT_EQ(hv_ObjGetOpenKind(0, doc), 4);
    EXPECT_EQ(hv_ObjGetOpenKind(0, 0), 0);
    EXPECT_EQ(hv_ObjGetOpenKind(7, 0x2A000005), 42);   // any other kind: its kind byte
    EXPECT_EQ(hv_ObjGetOpenKind(0, 0x02000001), 0);     // a book that is not open
    // FF_CLOSE_MODIFIED closes the document even though it may be modified. Afterwards the old
    // handle reports kind 0, and its path no longer finds anything.
    F_ApiClose(doc, FF_CLOSE_MODIFIED);
    EXPECT_EQ(hv_ObjGetOpenKind(0, doc), 0);
    EXPECT_EQ(hv_DocFindByPath("C:\\d\\values.fm"), 0u);
    EXPECT_EQ(hv_DocFindByPath(""), 0u);
}

TEST_F(SessionDocs, FindingByFileTakesAnySpellingOfItsPath)
{
    // Letter case, slash direction and the "x\.." and "." segments are all expected to resolve to
    // the one open file.
    for (const char *spelling : {"C:\\d\\values.fm", "c:/D/VALUES.FM", "C:\\d\\x\\..\\.\\values.fm"})
        EXPECT_EQ(hv_DocFindByFile(spelling), doc) << spelling;
    // A name that merely begins with the document's path does not match, so this is not a prefix
    // comparison.
    EXPECT_EQ(hv_DocFindByFile("C:\\d\\values.fm.bak"), 0u);
    EXPECT_EQ(hv_DocFindByFile(""), 0u);
    EXPECT_EQ(hv_DocFindByPath("c:/D/VALUES.FM"), 0u);   // the plain look-up compares the text
}

} // namespace

namespace {

// A book of two chapters, the first open under another spelling of its
// path, the second closed on disk.
TEST_F(SessionDocs, ComponentDocumentsByIndexIdOrElement)
{
    // The second chapter exists only on disk and is not opened here.
    fmsim::writeFile(session(), "C:\\d\\ch2.fm", hvtest::fixtureText("settings_values.fm"));
    // The first component spells values.fm as c:/D/values.fm, so matching it to the open document
    // depends on path normalisation.
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\d\\guide.book").buildBook({"c:/D/values.fm", "C:\\d\\ch2.fm"});
    // The components are walked in depth-first order to get both component handles and the element
    // of the second one.
    F_ObjHandleT first = F_ApiGetId(book, book, FP_FirstComponentInBook);
    F_ObjHandleT second = F_ApiGetId(book, first, FP_NextBookComponentInDFSOrder);
    F_ObjHandleT secondElem = F_ApiGetId(book, second, FP_ComponentElement);
    // Root is preset to 7 so the test can see the call overwrite it.
    F_ObjHandleT root = 7;
    // A small number in the second argument is taken as a component index, so 0 is the first
    // chapter. With the fourth argument 0 the call still returns it because it is already open,
    // and it sets root to the root element of its Main flow.
    EXPECT_EQ(hv_BookGetComponentDoc(book, 0, 0, 0, 1, 1, 0, &root), doc);
    EXPECT_EQ(root, hv_DocGetRootElem(doc, "Main", 0));
    EXPECT_EQ(hv_BookGetComponentDoc(book, first, 0, 0, 1, 1, 0, NULL), doc);   // an id
    EXPECT_EQ(hv_BookGetComponentDoc(book, 1, 0, 0, 1, 1, 0, &root), 0u);       // closed, not opened
    // On failure root is reset to 0 rather than left at its old value.
    EXPECT_EQ(root, 0u);
    // Index 2 is past the two components, so the call returns 0 even with the fourth argument set
    // to 1.
    EXPECT_EQ(hv_BookGetComponentDoc(book, 2, 0, 1, 1, 1, 0, NULL), 0u);        // no such index
    EXPECT_EQ(hv_BookGetComponentDoc(0, 0, 0, 1, 1, 1, 0, &root), 0u);
    // The third argument, the second component's element, picks the component instead of index 0.
    // With the fourth argument 1 the closed chapter is opened.
    F_ObjHandleT opened = hv_BookGetComponentDoc(book, 0, secondElem, 1, 1, 1, 0, &root);
    ASSERT_NE(opened, 0u);
    // The newly opened chapter can now be found by its file like any other open document.
    EXPECT_EQ(hv_DocFindByFile("C:\\d\\ch2.fm"), opened);
    EXPECT_EQ(root, hv_DocGetRootElem(opened, "Main", 0));
    // Once the chapter is open, the component id finds it without the open flag.
    EXPECT_EQ(hv_BookGetComponentDoc(book, second, 0, 0, 1, 1, 0, NULL), opened);
}

} // namespace

// Finding documents and books by text, and moving between a book's
// component documents.
namespace {

// put writes the maintenance fixture to a path. open opens a path (hidden by default) and records
// a non-fatal failure when it gets 0. book writes an fm-book file around raw component markup and
// opens it through the same open. path reads an object's FP_Name.
class SessionBooks : public hvtest::SimTest {
protected:
    void put(const std::string &path) { fmsim::writeFile(session(), path, hvtest::fixtureText("maintenance.fm")); }
    F_ObjHandleT open(const std::string &path, int hidden = 1)
    {
        F_ObjHandleT d = hv_DocOpen(path.c_str(), 0, 0, 1, 1, hidden, 1);
        EXPECT_NE(d, 0u) << path;
        return d;
    }
    F_ObjHandleT book(const std::string &path, const std::string &components)
    {
        // The components text is pasted between the fm-book tags as it stands. An empty string
        // gives a book with no components.
        fmsim::writeFile(session(), path, "<fm-book version=\"1\">" + components + "</fm-book>");
        return open(path);
    }
    std::string path(F_ObjHandleT obj) { return hvtest::takeString(F_ApiGetString(0, obj, FP_Name)); }
};

TEST_F(SessionBooks, FindingByTextTakesNamesPartsAndOnlyOpenIds)
{
    put("C:\\Docs\\Guide\\Intro.fm");
    put("C:\\Docs\\2024.fm");
    put("C:\\Docs\\2024\\notes.fm");
    F_ObjHandleT intro = open("C:\\Docs\\Guide\\Intro.fm");
    F_ObjHandleT year = open("C:\\Docs\\2024.fm");
    F_ObjHandleT notes = open("C:\\Docs\\2024\\notes.fm");
    F_ObjHandleT bk = book("C:\\Docs\\guide.book", R"(<component path="C:\Docs\Guide\Intro.fm"/>)");
    // This document is opened and then closed so that its id is a real handle that no longer
    // belongs to an open document.
    put("C:\\Docs\\closed.fm");
    F_ObjHandleT closed = open("C:\\Docs\\closed.fm");
    F_ApiClose(closed, FF_CLOSE_MODIFIED);
    // The ids are written as decimal text because hv_DocFind also takes an open object's id given
    // as text.
    const std::string introId = std::to_string(intro), bookId = std::to_string(bk);
    const std::string closedId = std::to_string(closed);
    // partial lets the text match any part of a path, and books lets books match as well. For the
    // "2024" row both year and notes hold the text in their paths; year, which was opened first,
    // is the one expected.
    struct {
        std::string text;
        int partial, books;
        F_ObjHandleT want;
    } rows[] = {
        {"intro.FM", 0, 0, intro},                    // a bare file name, any case
        {"c:/docs/guide/INTRO.fm", 0, 0, intro},      // the path in another spelling
        {"Guide", 0, 0, 0},                           // a folder name alone is no name
        {"\\Guide\\", 1, 0, intro},                   // ... but part of the path
        {"2024.fm", 0, 0, year},                      // a file name that begins with digits
        {"2024", 1, 0, year},                         // the first path holding the text
        {"notes.fm", 0, 0, notes},
        {introId, 0, 0, intro},                       // the id of an open document
        {introId + " ", 0, 0, intro},
        {closedId, 0, 0, 0},                          // a closed document's id is nothing
        {bookId, 0, 0, 0},                            // a book only with the books flag
        {bookId, 0, 1, bk},
        {"GUIDE.book", 0, 0, 0},
        {"GUIDE.book", 0, 1, bk},
        {"", 1, 1, 0},
        {"missing.fm", 1, 1, 0},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_DocFind(r.text.c_str(), r.partial, r.books), r.want) << "'" << r.text << "' " << r.partial << r.books;
}

TEST_F(SessionBooks, LookupsByPathTitleRootAndId)
{
    put("C:\\D\\a.fm");
    put("C:\\E\\a.fm");
    F_ObjHandleT a1 = open("C:\\D\\a.fm"), a2 = open("C:\\E\\a.fm");
    // The label gives a2 a title that differs from its file name, for the title look-ups below.
    F_ApiSetString(0, a2, FP_Label, "Second Copy");
    // A builder with an empty path makes an unsaved document whose root element is Report. Path
    // look-ups find it as "(Unsaved document)" in any case.
    F_ObjHandleT untitled = hvtest::DocBuilder(session(), "").build(hvtest::E("Report"));
    F_ObjHandleT bk = book("C:\\D\\b.book", "");
    EXPECT_EQ(hv_DocFindByPath("c:\\d\\A.FM"), a1);
    EXPECT_EQ(hv_DocFindByPath("(Unsaved document)"), untitled);
    EXPECT_EQ(hv_DocFindLastByPath("(unsaved DOCUMENT)"), untitled);
    EXPECT_EQ(hv_DocFindLastByPath("C:\\E\\a.fm"), a2);
    EXPECT_EQ(hv_BookFindByPath("c:\\d\\B.book"), bk);
    // A book look-up is not satisfied by a document's path.
    EXPECT_EQ(hv_BookFindByPath("C:\\D\\a.fm"), 0u);
    // The rows show that the fourth argument makes case count and the third lets part of the title
    // match. An empty title matches nothing, even partially.
    EXPECT_EQ(hv_DocFindByTitle("Second Copy", 0, 0, 1), a2);
    EXPECT_EQ(hv_DocFindByTitle("second copy", 0, 0, 1), 0u);
    EXPECT_EQ(hv_DocFindByTitle("second copy", 0, 0, 0), a2);
    EXPECT_EQ(hv_DocFindByTitle("Copy", 0, 1, 1), a2);
    EXPECT_EQ(hv_DocFindByTitle("", 0, 1, 0), 0u);
    // With the second argument 1, the lower-case tag no longer matches the Report root.
    EXPECT_EQ(hv_DocFindByRootTag("report", 0), untitled);
    EXPECT_EQ(hv_DocFindByRootTag("report", 1), 0u);
    // Book handles and document handles are told apart: a book is neither a document id nor an
    // open document.
    EXPECT_EQ(hv_IsBookId(bk), 1);
    EXPECT_EQ(hv_IsBookId(a1), 0);
    EXPECT_EQ(hv_DocIsOpen(a1), 1);
    EXPECT_EQ(hv_DocIsOpen(bk), 0);
    EXPECT_EQ(hv_BookIsOpen(bk), 1);
    F_ObjHandleT root = hv_DocGetRootElem(untitled, "", 0);
    // The element id is followed by other text, and only the leading digits are read as the id.
    const std::string rootText = std::to_string(root) + " rest";
    EXPECT_EQ(hv_ElemIdFromText(untitled, rootText.c_str()), root);
    // In a1, the number 12 does not name an element, so the result is 0.
    EXPECT_EQ(hv_ElemIdFromText(a1, "12"), 0u);
    // With a zero document the leading number is returned unchecked, and the trailing letters are
    // ignored.
    EXPECT_EQ(hv_ElemIdFromText(0, "12abc"), 12u);
    EXPECT_EQ(hv_ElemIdFromText(0, "99999999999"), 0u) << "beyond 32 bits: refused, not wrapped";
}

TEST_F(SessionBooks, ListsOfOpenObjects)
{
    put("C:\\D\\shown.fm");
    put("C:\\D\\hidden.fm");
    // shown is opened with the hidden flag 0, and hidden with the flag 1.
    F_ObjHandleT shown = open("C:\\D\\shown.fm", 0), hidden = open("C:\\D\\hidden.fm", 1);
    F_ObjHandleT untitled = hvtest::DocBuilder(session(), "").build(hvtest::E("Report"));
    F_ApiSetInt(0, untitled, FP_IsOnScreen, 1);
    // gone.fm is listed in the book but never written, so it can never be open.
    F_ObjHandleT bk = book("C:\\D\\b.book", R"(<component path="C:\D\shown.fm"/><component path="C:\D\gone.fm"/>)");
    F_ApiSetInt(0, bk, FP_IsOnScreen, 1);
    // Joins a string list with '|' and frees it, so each list returned below is freed exactly
    // once.
    auto join = [](F_StringsT l) {
        std::string out;
        for (UIntT i = 0; i < l.len; ++i)
            out += std::string(i ? "|" : "") + l.val[i];
        hv_StringsFree(&l);
        return out;
    };
    F_IntsT open = hv_DocsGetOpen(0, 0, 0);
    ASSERT_EQ(open.len, 1u) << "all flags clear: named documents on screen only";
    EXPECT_EQ((F_ObjHandleT)open.val[0], shown);
    hv_IntsFree(&open);
    // With these flags the file names of shown, hidden and the book come out in opening order, and
    // the untitled document is not among them.
    EXPECT_EQ(join(hv_DocsGetOpenNames(1, 1, 0, 1)), "shown.fm|hidden.fm|b.book");
    // Full paths are listed here, but only for shown and the book; the hidden and untitled
    // documents are absent.
    EXPECT_EQ(join(hv_DocsGetOpenPaths(1, 1, 1, 0, 0, 0)), "C:\\D\\shown.fm|C:\\D\\b.book");
    EXPECT_EQ(join(hv_DocsGetOpenPaths(0, 1, 1, 1, 1, 0)), "b.book");
    // Passing shown as the last argument leaves it out of the result.
    EXPECT_EQ(join(hv_DocsGetOpenPaths(1, 0, 1, 1, 1, shown)), "hidden.fm");
    F_IntsT ids = {0, NULL};
    // Each name carries the "..." prefix, and ids is filled with the handles in the same order as
    // the names, so ids.val[1] is hidden.
    EXPECT_EQ(join(hv_DocsGetOpenNameList(1, 1, 5, "...", &ids)), "...shown.fm|...hidden.fm");
    ASSERT_EQ(ids.len, 2u);
    EXPECT_EQ((F_ObjHandleT)ids.val[1], hidden);
    hv_IntsFree(&ids);
    // The book's paths include components that do not exist on disk.
    EXPECT_EQ(join(hv_BookGetDocPaths(bk)), "C:\\D\\shown.fm|C:\\D\\gone.fm");
    EXPECT_EQ(hv_BookCountDocs(bk), 2);
    // gone.fm cannot be open, so not all documents are open. A zero book reports 1.
    EXPECT_EQ(hv_BookAreAllDocsOpen(bk), 0);
    EXPECT_EQ(hv_BookAreAllDocsOpen(0), 1);
    clickWindow(shown);   // a document's window in front: no active book
    // With a document window in front there is no active book, and a zero book then counts -1.
    EXPECT_EQ(hv_BookCountDocs(0), -1);
}

// d1 open, d2 closed, d3 open, d4 closed; the book spells the paths
// otherwise than the documents' windows.
TEST_F(SessionBooks, NextDocumentOfABook)
{
    // solo.fm becomes the only component of a second book, for the single-component rows.
    for (const char *p : {"C:\\B\\d1.fm", "C:\\B\\d2.fm", "C:\\B\\d3.fm", "C:\\B\\d4.fm", "C:\\B\\solo.fm"})
        put(p);
    F_ObjHandleT d1 = open("C:\\B\\d1.fm"), d3 = open("C:\\B\\d3.fm"), solo = open("C:\\B\\solo.fm");
    // d3's path is written with doubled backslashes inside a raw string, and d1's with forward
    // slashes and other case. Both are still expected to resolve to the open documents.
    F_ObjHandleT bk = book("C:\\B\\four.book", R"(<component path="c:/b/D1.fm"/>
        <component path="F" type="folder"><component path="C:\B\d2.fm"/><component path="C:\\B\\d3.fm"/></component>
        <component path="C:\B\d4.fm"/>)");
    F_ObjHandleT one = book("C:\\B\\one.book", R"(<component path="C:\B\solo.fm"/>)");
    EXPECT_EQ(hv_DocGetBook(d1), bk) << "the book's spelling of the path still names the document";
    EXPECT_EQ(hv_DocGetBook(d3), bk);
    EXPECT_EQ(hv_DocGetBook(solo), one);
    // iterate 1 skips closed components instead of stopping at them. wrap returns once to the
    // first component. A zero book is found from the document. For example, from d1 the next
    // component, d2, is closed: without iterate the result is none, and with iterate it skips
    // ahead to d3.
    struct {
        const char *what;
        F_ObjHandleT book, doc;
        int open, wrap, iterate;
        std::string want;   // the result's file, "" for none
    } rows[] = {
        {"closed next, no iterate", bk, d1, 0, 0, 0, ""},
        {"closed next skipped", bk, d1, 0, 0, 1, "d3.fm"},
        {"book found from the document", 0, d1, 0, 0, 1, "d3.fm"},
        {"closed last, no wrap", bk, d3, 0, 0, 1, ""},
        {"wraps once to the first", 0, d3, 0, 1, 1, "d1.fm"},
        {"no document", bk, 0, 0, 1, 1, ""},
        {"only document, wrap", one, solo, 0, 1, 1, ""},
        {"only document, open", one, solo, 1, 1, 0, ""},
    };
    for (const auto &r : rows) {
        F_ObjHandleT got = hv_BookGetNextDoc(r.book, r.doc, r.open, r.wrap, r.iterate);
        std::string file = got ? path(got) : "";
        // For a "" result find_last_of gives npos, and npos + 1 wraps to 0, so the empty string
        // stays empty.
        file = file.substr(file.find_last_of('\\') + 1);
        EXPECT_EQ(file, r.want) << r.what;
    }
    // The open flag opens the closed one after; on the last component
    // with wrap 1 the first comes next.
    F_ObjHandleT d2 = hv_BookGetNextDoc(bk, d1, 1, 0, 0);
    ASSERT_NE(d2, 0u);
    EXPECT_EQ(hv_DocFindByFile("C:\\B\\d2.fm"), d2);
    // After d3, the last component inside the folder, the walk continues to d4 outside it.
    F_ObjHandleT d4 = hv_BookGetNextDoc(bk, d3, 1, 0, 0);
    ASSERT_NE(d4, 0u);
    EXPECT_EQ(hv_BookGetNextDoc(bk, d4, 0, 0, 0), 0u);
    // d4 is last: without wrap nothing follows, and with wrap 1 the first component, d1, follows.
    EXPECT_EQ(hv_BookGetNextDoc(bk, d4, 0, 1, 0), d1);
    EXPECT_EQ(hv_BookGetFirstDoc(bk, 0, 0), d1);
    // Finding a component from the document alone and from the book plus a path gives the same
    // component.
    EXPECT_EQ(hv_BookGetComponentOfDoc(0, d3, ""), hv_BookGetComponentOfDoc(bk, 0, "C:\\B\\d3.fm"));
    EXPECT_NE(hv_BookGetComponentOfDoc(0, d3, ""), 0u);
    // Selected components of the book window.
    F_ObjHandleT c3 = hv_BookGetComponentOfDoc(bk, d3, "");
    F_ApiSetInt(bk, c3, FP_ComponentIsSelected, 1);
    // With the third argument 0 only the selection counts: d3 first, and nothing after it. With 1
    // the expected results walk every component in order, d1 then d2; d2 is open by now.
    EXPECT_EQ(hv_BookGetSelectedDoc(bk, 0, 0), d3);
    EXPECT_EQ(hv_BookGetSelectedDoc(bk, d3, 0), 0u);
    EXPECT_EQ(hv_BookGetSelectedDoc(bk, 0, 1), d1);
    EXPECT_EQ(hv_BookGetSelectedDoc(bk, d1, 1), d2);
}

TEST_F(SessionBooks, WholeBookOpenSaveAndClose)
{
    for (const char *p : {"C:\\B\\d1.fm", "C:\\B\\d2.fm"})
        put(p);
    fmsim::writeFile(session(), "C:\\B\\two.book",
                     R"(<fm-book version="1"><component path="C:\B\d1.fm"/><component path="C:\B\d2.fm"/></fm-book>)");
    // Opens the book file and each of its components. The book becomes the active book.
    F_ObjHandleT bk = hv_BookOpenAllDocs(0, "C:\\B\\two.book");
    ASSERT_NE(bk, 0u);
    EXPECT_EQ(hv_BookGetActive(), bk);
    EXPECT_EQ(hv_BookAreAllDocsOpen(bk), 1);
    F_ObjHandleT d1 = hv_DocFindByFile("C:\\B\\d1.fm");
    // Saving every document is expected to return the book itself.
    EXPECT_EQ(hv_BookSaveAll(bk, 1), bk);
    EXPECT_EQ(hv_DocSaveAs(d1, "C:\\B\\copy.fm"), d1);
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\B\\copy.fm"));
    // Closing with the second argument 0 closes the documents but keeps the book open.
    EXPECT_EQ(hv_BookCloseDocs(bk, 0, 0), 1);
    EXPECT_EQ(hv_BookGetFirstDoc(bk, 0, 1), 0u);
    EXPECT_EQ(hv_BookIsOpen(bk), 1);
    // With document 0 the path alone names the file; the file is gone from disk afterwards.
    EXPECT_EQ(hv_DocCloseAndDeleteFile(0, "C:\\B\\copy.fm"), 1);
    EXPECT_FALSE(fmsim::fileExists(session(), "C:\\B\\copy.fm"));
    // With the second argument 1 the book is closed as well.
    EXPECT_EQ(hv_BookCloseDocs(bk, 1, 0), 1);
    EXPECT_EQ(hv_BookIsOpen(bk), 0);
}

// A close that fails anywhere in the run fails the whole call, whichever
// close came last; the others are made all the same, and a document whose
// save failed stays open with its changes.
struct CloseFailureCase {
    // The case name, which is also used as the generated test name.
    const char *name;
    fmsim::Fault fault;
    // How many operations of the faulted kind succeed before one fails. For TheMiddleClose, 1 lets
    // d1 close and fails d2's close; d3 and the book's remaining closes still run.
    int spared;
    int closeBook, save;
    // The expected open objects, '|'-joined, with " changed" after any that are still modified.
    const char *open;   // what is left open afterwards
};

// Prints just the case name in gtest's failure messages.
void PrintTo(const CloseFailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class SessionBooksCloseFailure : public SessionBooks, public ::testing::WithParamInterface<CloseFailureCase> {};

TEST_P(SessionBooksCloseFailure, ClosingTheBooksDocumentsFailsWhenAnyCloseFails)
{
    const CloseFailureCase &r = GetParam();
    for (const char *p : {"C:\\B\\d1.fm", "C:\\B\\d2.fm", "C:\\B\\d3.fm"})
        put(p);
    F_ObjHandleT bk = book("C:\\B\\three.book", R"(<component path="C:\B\d1.fm"/><component path="C:\B\d2.fm"/>
                                                <component path="C:\B\d3.fm"/>)");
    std::vector<F_ObjHandleT> docs;
    for (const char *p : {"C:\\B\\d1.fm", "C:\\B\\d2.fm", "C:\\B\\d3.fm"})
        docs.push_back(open(p));
    // The user's change in d1.
    F_ObjHandleT d1 = docs[0];
    // The variable format "Kept" is created if the fixture lacks it, so that d1 is left modified.
    F_ObjHandleT var = F_ApiGetNamedObject(d1, FO_VarFmt, "Kept");
    if (!var)
        var = F_ApiNewNamedObject(d1, FO_VarFmt, "Kept");
    F_ApiSetString(d1, var, FP_Fmt, "changed");
    ASSERT_EQ(F_ApiGetInt(0, d1, FP_DocIsModified), 1);
    // When the case does not ask BookCloseDocs to save, every document is saved first, so the
    // expected results show no " changed".
    if (r.save == 0)
        for (F_ObjHandleT d : docs)
            hv_DocSave(d, "", -1, 1, 0, 0);
    // For TheBooksOwnClose, 3 spared closes let the three documents go and fail the book's own
    // close. For TheFirstSave, d1's save fails, so it stays open and modified while the rest
    // close.
    fmsim::armFaultAfter(session(), r.fault, r.spared);
    EXPECT_EQ(hv_BookCloseDocs(bk, r.closeBook, r.save), 0);
    // Faults are cleared before the checks below so the reads are not hit by a leftover fault.
    fmsim::clearFaults(session());
    std::string left;
    // Collects, in a fixed order, the objects still open, for comparison with the case's expected
    // text.
    for (F_ObjHandleT o : {docs[0], docs[1], docs[2], bk})
        if (hv_ObjGetOpenKind(0, o))
            left += (left.empty() ? "" : "|") + path(o) + (F_ApiGetInt(0, o, FP_DocIsModified) ? " changed" : "");
    EXPECT_EQ(left, r.open);
}

// The generator lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Faults, SessionBooksCloseFailure,
    ::testing::Values(
        CloseFailureCase{"TheFirstClose", fmsim::Fault::Close, 0, 0, 0, "C:\\B\\d1.fm|C:\\B\\three.book"},
        CloseFailureCase{"TheMiddleClose", fmsim::Fault::Close, 1, 0, 0, "C:\\B\\d2.fm|C:\\B\\three.book"},
        CloseFailureCase{"TheBooksOwnClose", fmsim::Fault::Close, 3, 1, 0, "C:\\B\\three.book"},
        CloseFailureCase{"TheFirstSave", fmsim::Fault::Save, 0, 1, 1, "C:\\B\\d1.fm changed"}),
    [](const ::testing::TestParamInfo<CloseFailureCase> &info) { return std::string(info.param.name); });

TEST_F(SessionBooks, ClosingTaggedDocumentsAndWindowHelpers)
{
    hvtest::DocBuilder tagged(session(), "C:\\T\\tagged.fm");
    // Both tagged documents get the same tag variable with the value temp; plain has none.
    tagged.variableFormat("TarnhollowTag", "temp");
    F_ObjHandleT t1 = tagged.build(hvtest::E("Chapter"));
    hvtest::DocBuilder other(session(), "C:\\T\\other.fm");
    other.variableFormat("TarnhollowTag", "temp");
    F_ObjHandleT t2 = other.build(hvtest::E("Report"));
    F_ObjHandleT plain = hvtest::DocBuilder(session(), "C:\\T\\plain.fm").build(hvtest::E("Chapter"));
    // The root tag "Report" narrows the close to t2, and the count of closed documents is 1.
    EXPECT_EQ(hv_DocsCloseByTag(0, "temp", "Report"), 1);
    EXPECT_EQ(hv_DocIsOpen(t2), 0);
    EXPECT_EQ(hv_DocsCloseByTag(0, "TEMP", ""), 0) << "the tag value is compared exactly";
    // An empty root tag closes every document whose tag matches: here only t1 is left, and plain,
    // with no tag, stays open.
    EXPECT_EQ(hv_DocsCloseByTag(0, "temp", ""), 1);
    EXPECT_EQ(hv_DocIsOpen(t1), 0);
    EXPECT_EQ(hv_DocIsOpen(plain), 1);

    F_ApiSetInt(0, plain, FP_ScreenX, 10);
    F_ApiSetInt(0, plain, FP_ScreenY, 20);
    F_ApiSetInt(0, plain, FP_ScreenWidth, 300);
    F_ApiSetInt(0, plain, FP_ScreenHeight, 400);
    // Expected effect: X goes from 10 to 15, width from 300 to 305 and height from 400 to 395. Y
    // is only checked after the redraw, where it reads 25.
    hv_DocNudgeWindow(plain, 5, 1);
    EXPECT_EQ(F_ApiGetInt(0, plain, FP_ScreenX), 15);
    EXPECT_EQ(F_ApiGetInt(0, plain, FP_ScreenWidth), 305);
    EXPECT_EQ(F_ApiGetInt(0, plain, FP_ScreenHeight), 395);
    hv_DocRedrawWindow(plain);
    EXPECT_EQ(F_ApiGetInt(0, plain, FP_IsOnScreen), 1);
    EXPECT_EQ(F_ApiGetInt(0, plain, FP_ScreenY), 25);
    // With the second argument 1, showing the document makes it the session's active document.
    hv_ObjShowAndActivate(plain, 1);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), plain);
    EXPECT_EQ(hv_DocReopenStructureView(0), 0u) << "no Structure View open: nothing happens";
    // With 1 a Structure View is opened even though none was open before.
    F_ObjHandleT view = hv_DocReopenStructureView(1);
    ASSERT_NE(view, 0u);
    EXPECT_EQ(view, hv_DocGetStructureView());
    F_ObjHandleT again = hv_DocReopenStructureView(0);   // open: closed and opened again
    ASSERT_NE(again, 0u);
    EXPECT_EQ(again, hv_DocGetStructureView());
}

} // namespace

// The session's integer properties 91-93.
namespace {

using SessionIntegers = hvtest::SimTest;

TEST_F(SessionIntegers, SessionIntsOnlyChangeWhenAskedAndDifferent)
{
    // A negative value leaves that property as it was. Here -1 keeps Reformatting at 0, and later
    // -3 keeps Displaying at 5.
    hv_SessionSetInts(5, -1, 7);
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_Displaying), 5);
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_Reformatting), 0);
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_ApplyFormatRules), 7);
    hv_SessionSetInts(-3, 2, 7);
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_Displaying), 5);
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_Reformatting), 2);
}

} // namespace
