// session_docs_test.cpp -- open documents and books of the simulated
// session and the flows of a document.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/element_walk.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/text/strings.h"
#include "platform/sim/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"

namespace {

class SessionDocs : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::writeFile(session(), "C:\\d\\values.fm", hvtest::fixtureText("settings_values.fm"));
        doc = hv_DocOpen("C:\\d\\values.fm", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(doc, 0u);
    }
    std::string flowName(F_ObjHandleT flow)
    {
        StringT n = F_ApiGetString(doc, flow, FP_ObjName);
        std::string out = n ? n : "";
        hv_StrFree(&n);
        return flow ? out : "<none>";
    }
    F_ObjHandleT doc = 0;
};

TEST_F(SessionDocs, FlowsByName)
{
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
    EXPECT_EQ(hv_DocGetFlow(0, "Sidebar", 0), 0u);
}

TEST_F(SessionDocs, OpenKindTellsOpenDocumentsFromClosedOnes)
{
    EXPECT_EQ(hv_ObjGetOpenKind(0, doc), 4);
    EXPECT_EQ(hv_ObjGetOpenKind(0, 0), 0);
    EXPECT_EQ(hv_ObjGetOpenKind(7, 0x2A000005), 42);   // any other kind: its kind byte
    EXPECT_EQ(hv_ObjGetOpenKind(0, 0x02000001), 0);     // a book that is not open
    F_ApiClose(doc, FF_CLOSE_MODIFIED);
    EXPECT_EQ(hv_ObjGetOpenKind(0, doc), 0);
    EXPECT_EQ(hv_DocFindByPath("C:\\d\\values.fm"), 0u);
    EXPECT_EQ(hv_DocFindByPath(""), 0u);
}

TEST_F(SessionDocs, FindingByFileTakesAnySpellingOfItsPath)
{
    for (const char *spelling : {"C:\\d\\values.fm", "c:/D/VALUES.FM", "C:\\d\\x\\..\\.\\values.fm"})
        EXPECT_EQ(hv_DocFindByFile(spelling), doc) << spelling;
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
    fmsim::writeFile(session(), "C:\\d\\ch2.fm", hvtest::fixtureText("settings_values.fm"));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\d\\guide.book").buildBook({"c:/D/values.fm", "C:\\d\\ch2.fm"});
    F_ObjHandleT first = F_ApiGetId(book, book, FP_BookFirstComponent);
    F_ObjHandleT second = F_ApiGetId(book, first, FP_ComponentNext);
    F_ObjHandleT secondElem = F_ApiGetId(book, second, FP_ComponentBookElement);
    F_ObjHandleT root = 7;
    EXPECT_EQ(hv_BookGetComponentDoc(book, 0, 0, 0, 1, 1, 0, &root), doc);
    EXPECT_EQ(root, hv_DocGetRootElem(doc, "Main", 0));
    EXPECT_EQ(hv_BookGetComponentDoc(book, first, 0, 0, 1, 1, 0, NULL), doc);   // an id
    EXPECT_EQ(hv_BookGetComponentDoc(book, 1, 0, 0, 1, 1, 0, &root), 0u);       // closed, not opened
    EXPECT_EQ(root, 0u);
    EXPECT_EQ(hv_BookGetComponentDoc(book, 2, 0, 1, 1, 1, 0, NULL), 0u);        // no such index
    EXPECT_EQ(hv_BookGetComponentDoc(0, 0, 0, 1, 1, 1, 0, &root), 0u);
    F_ObjHandleT opened = hv_BookGetComponentDoc(book, 0, secondElem, 1, 1, 1, 0, &root);
    ASSERT_NE(opened, 0u);
    EXPECT_EQ(hv_DocFindByFile("C:\\d\\ch2.fm"), opened);
    EXPECT_EQ(root, hv_DocGetRootElem(opened, "Main", 0));
    EXPECT_EQ(hv_BookGetComponentDoc(book, second, 0, 0, 1, 1, 0, NULL), opened);
}

} // namespace
