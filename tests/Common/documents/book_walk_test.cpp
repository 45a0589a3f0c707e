// book_walk_test.cpp -- the walk over a book's components: its order
// through folders and groups, walks of two books at once, a walk
// restarted inside its own loop, a damaged chain, removing empty
// containers, and books inside the book as FrameMaker tells them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/book_walk.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/sim_test.h"

namespace {

class BookWalk : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        hv_BookWalkReset(1);   // what FrameMaker said of files in earlier sessions
    }
    F_ObjHandleT book(const std::string &path, const std::string &components)
    {
        fmsim::writeFile(session(), path, "<fm-book version=\"1\">" + components + "</fm-book>");
        F_ObjHandleT b = hv_DocOpen(path.c_str(), 0, 0, 1, 1, 1, 1);
        EXPECT_NE(b, 0u) << path;
        return b;
    }
    std::string name(F_ObjHandleT b, F_ObjHandleT c) { return hvtest::takeString(F_ApiGetString(b, c, FP_Name)); }
    // The names a whole walk of the type yields, joined by spaces.
    std::string walk(F_ObjHandleT b, int type)
    {
        std::string out;
        for (F_ObjHandleT c = hv_BookFirstComponent(b, type); c; c = hv_BookNextComponent(b, type))
            out += (out.empty() ? "" : " ") + name(b, c);
        return out;
    }
    // One document, a folder of two, a group holding a folder of one and
    // an empty group, a last document.
    F_ObjHandleT nested()
    {
        return book("C:\\B\\nested.book",
                    R"(<component path="d1.fm"/>
                       <component path="F" type="folder"><component path="d2.fm"/><component path="d3.fm"/></component>
                       <component path="G" type="group"><component path="H" type="folder"><component path="d4.fm"/></component>
                         <component path="E" type="group"/></component>
                       <component path="d5.fm"/>)");
    }
    fmsim::BookComponent &component(F_ObjHandleT c)
    {
        return *static_cast<fmsim::BookComponent *>(session().store().find(c));
    }
};

TEST_F(BookWalk, OrderIsDepthFirstWithContainersBeforeTheirContents)
{
    F_ObjHandleT b = nested();
    EXPECT_EQ(walk(b, FV_BK_FILE), "d1.fm d2.fm d3.fm d4.fm d5.fm");
    EXPECT_EQ(walk(b, hv_COMPONENT_ANY), "d1.fm F d2.fm d3.fm G H d4.fm E d5.fm");
    EXPECT_EQ(walk(b, FV_BK_FOLDER), "F H");
    EXPECT_EQ(walk(b, FV_BK_GROUP), "G E");
    EXPECT_EQ(hv_BookCountComponentsOfType(b, FV_BK_FILE), 5);
    EXPECT_EQ(hv_BookCountComponentsOfType(b, hv_COMPONENT_ANY), 9);
    EXPECT_EQ(hv_BookCountComponentsOfType(0, FV_BK_FILE), 0);
    EXPECT_EQ(hv_BookFirstComponent(0, FV_BK_FILE), 0u);
    EXPECT_EQ(hv_BookNextComponent(b, FV_BK_FILE), 0u) << "a walk that ended is forgotten";
}

TEST_F(BookWalk, EmptyBooksAndTheComponentAWalkStandsOn)
{
    F_ObjHandleT empty = book("C:\\B\\empty.book", "");
    EXPECT_EQ(hv_BookFirstComponent(empty, FV_BK_FILE), 0u);
    EXPECT_EQ(hv_BookFirstComponent(empty, hv_COMPONENT_ANY), 0u);
    EXPECT_EQ(hv_BookGetWalkComponent(empty), 0u);
    F_ObjHandleT b = nested();
    EXPECT_EQ(hv_BookGetWalkComponent(b), 0u);
    F_ObjHandleT d1 = hv_BookFirstComponent(b, FV_BK_FILE);
    EXPECT_EQ(hv_BookGetWalkComponent(b), d1);
    F_ObjHandleT d2 = hv_BookNextComponent(b, FV_BK_FILE);
    EXPECT_EQ(name(b, d2), "d2.fm");
    EXPECT_EQ(hv_BookGetWalkComponent(b), d2);
    EXPECT_EQ(hv_BookGetWalkComponent(0), 0u);
    hv_BookWalkReset(1);
    EXPECT_EQ(hv_BookGetWalkComponent(b), 0u) << "a forced reset forgets every walk";
    EXPECT_EQ(hv_BookNextComponent(b, FV_BK_FILE), 0u);
}

TEST_F(BookWalk, WalksOfTwoBooksInterleave)
{
    F_ObjHandleT a = nested();
    F_ObjHandleT b = book("C:\\B\\two.book", R"(<component path="x1.fm"/><component path="x2.fm"/>)");
    std::string seen;
    F_ObjHandleT ca = hv_BookFirstComponent(a, FV_BK_FILE), cb = hv_BookFirstComponent(b, FV_BK_FILE);
    while (ca || cb) {
        if (ca) {
            seen += name(a, ca) + " ";
            ca = hv_BookNextComponent(a, FV_BK_FILE);
        }
        if (cb) {
            seen += name(b, cb) + " ";
            cb = hv_BookNextComponent(b, FV_BK_FILE);
        }
    }
    EXPECT_EQ(seen, "d1.fm x1.fm d2.fm x2.fm d3.fm d4.fm d5.fm ");
}

// Kept as it is: a helper that walks the same book moves the caller's
// walk to where its own walk stopped, or ends it.
TEST_F(BookWalk, AWalkRestartedInsideItsOwnLoopMovesTheOuterOne)
{
    F_ObjHandleT b = nested();
    std::string outer;
    for (F_ObjHandleT c = hv_BookFirstComponent(b, FV_BK_FILE); c; c = hv_BookNextComponent(b, FV_BK_FILE)) {
        outer += name(b, c) + " ";
        if (name(b, c) == "d2.fm") {   // an inner lookup that stops on d4
            F_ObjHandleT i = hv_BookFirstComponent(b, FV_BK_FILE);
            while (i && name(b, i) != "d4.fm")
                i = hv_BookNextComponent(b, FV_BK_FILE);
        }
    }
    EXPECT_EQ(outer, "d1.fm d2.fm d5.fm ");
    outer.clear();
    for (F_ObjHandleT c = hv_BookFirstComponent(b, FV_BK_FILE); c; c = hv_BookNextComponent(b, FV_BK_FILE)) {
        outer += name(b, c) + " ";
        hv_BookCountComponentsOfType(b, FV_BK_FILE);   // runs to its end
    }
    EXPECT_EQ(outer, "d1.fm ");
}

// A chain that loops (a folder that names a sibling as its parent) is cut
// after 10,000 steps with the critical-error notice; the caller never
// gets a container when it asked for documents.
TEST_F(BookWalk, ADamagedChainEndsWithTheCriticalErrorAndNoComponent)
{
    F_ObjHandleT b = book("C:\\B\\loop.book", R"(<component path="F1" type="folder"/><component path="F2" type="folder"/>)");
    F_ObjHandleT f1 = F_ApiGetId(b, b, FP_FirstComponentInBook);
    F_ObjHandleT f2 = F_ApiGetId(b, f1, FP_NextComponentInBook);
    ASSERT_NE(f2, 0u);
    component(f2).parent = f1;   // damaged: F2 lies beside F1 and names it as parent
    EXPECT_EQ(hv_BookFirstComponent(b, FV_BK_FILE), 0u);
    auto texts = driver().alertTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("This is a critical error"), std::string::npos) << texts[0];
    component(f2).parent = 0;
}

TEST_F(BookWalk, EmptyContainersGoOneLevelACallAndOnlyDeletionsThatSucceedCount)
{
    F_ObjHandleT b = book("C:\\B\\tidy.book",
                          R"(<component path="d1.fm"/>
                             <component path="Outer" type="folder"><component path="Inner" type="folder"/></component>
                             <component path="G" type="group"/>
                             <component path="F" type="folder"><component path="d2.fm"/></component>)");
    EXPECT_EQ(hv_BookDeleteEmptyFolders(b, 0, 0), 0);
    EXPECT_EQ(hv_BookDeleteEmptyFolders(b, 1, 0), 1);   // Inner
    EXPECT_EQ(walk(b, hv_COMPONENT_ANY), "d1.fm Outer G F d2.fm");
    fmsim::armFault(session(), fmsim::Fault::Delete);   // FrameMaker refuses Outer
    EXPECT_EQ(hv_BookDeleteEmptyFolders(b, 1, 1), 1);          // G only
    EXPECT_EQ(walk(b, hv_COMPONENT_ANY), "d1.fm Outer F d2.fm");
    EXPECT_EQ(hv_BookDeleteEmptyFolders(b, 1, 1), 1);
    EXPECT_EQ(walk(b, hv_COMPONENT_ANY), "d1.fm F d2.fm");
    EXPECT_EQ(hv_BookDeleteEmptyFolders(b, 1, 1), 0);
    EXPECT_EQ(hv_BookDeleteEmptyFolders(0, 1, 1), 0);
}


// FrameMaker tells a book inside the book by what it opens the file as,
// never by the file's name: a closed "part.bk" is a document to the walk
// until a look-up that may open it finds a book (which it closes again,
// for it was closed); from then on the walks pass it over, "are all
// documents open" leaves it out and the note names it. A closed
// "notes.book" that FrameMaker opens as a document stays a document.
TEST_F(BookWalk, ABookInsideTheBookIsWhatFrameMakerOpensTheFileAs)
{
    fmsim::writeFile(session(), "C:\\B\\part.bk", R"(<fm-book version="1"><component path="C:\B\p1.fm"/></fm-book>)");
    fmsim::writeFile(session(), "C:\\B\\notes.book", "<fm-document version=\"1\"><flow name=\"A\" main=\"yes\"/></fm-document>");
    F_ObjHandleT b = book("C:\\B\\outer.book",
                          R"(<component path="C:\B\d1.fm"/><component path="C:\B\part.bk"/>
                             <component path="C:\B\notes.book"/>)");
    auto openBooks = [] {
        int n = 0;
        for (F_ObjHandleT o = F_ApiGetId(0, 0, FP_FirstOpenBook); o; o = F_ApiGetId(0, o, FP_NextOpenBookInSession))
            ++n;
        return n;
    };
    auto comp = [&](const char *file) {
        for (F_ObjHandleT c = hv_BookFirstComponent(b, hv_COMPONENT_ANY); c; c = hv_BookNextComponent(b, hv_COMPONENT_ANY))
            if (name(b, c).find(file) != std::string::npos)
                return c;
        return F_ObjHandleT(0);
    };
    const std::string kNote = "\n\nNOTE: The following books inside the book were left out, and the documents they hold "
                              "were not processed (run the command on each of these books):\n\n - C:\\B\\part.bk";
    EXPECT_EQ(walk(b, FV_BK_FILE), "C:\\B\\d1.fm C:\\B\\part.bk C:\\B\\notes.book");
    EXPECT_EQ(hv_BookComponentIsBook(b, comp("part.bk")), 0);
    EXPECT_EQ(hvtest::takeString(hv_BookLeftOutBooksNote(b, 0)), "");

    EXPECT_EQ(hv_BookGetComponentDoc(b, comp("part.bk"), 0, 1, 1, 0, 1, NULL), 0u);
    EXPECT_EQ(openBooks(), 1) << "the book FrameMaker opened is closed again";
    EXPECT_EQ(hv_BookComponentIsBook(b, comp("part.bk")), 1);
    F_ObjHandleT notes = hv_BookGetComponentDoc(b, comp("notes.book"), 0, 1, 1, 0, 1, NULL);
    EXPECT_NE(notes, 0u) << "a document, whatever its name";
    EXPECT_EQ(hv_BookComponentIsBook(b, comp("notes.book")), 0);
    EXPECT_EQ(walk(b, FV_BK_FILE), "C:\\B\\d1.fm C:\\B\\notes.book");
    EXPECT_EQ(hvtest::takeString(hv_BookLeftOutBooksNote(b, 0)), kNote);
    EXPECT_EQ(hv_BookAreAllDocsOpen(b), 0);   // d1.fm
    fmsim::writeFile(session(), "C:\\B\\d1.fm", "<fm-document version=\"1\"><flow name=\"A\" main=\"yes\"/></fm-document>");
    ASSERT_NE(hv_DocOpen("C:\\B\\d1.fm", 0, 0, 1, 1, 1, 1), 0u);
    EXPECT_EQ(hv_BookAreAllDocsOpen(b), 1) << "the book inside the book is no document that is closed";

    // Spelled otherwise by the book, the open book is the same file.
    F_ObjHandleT other = book("C:\\B\\other.book", R"(<component path="c:/b/./PART.bk"/>)");
    EXPECT_EQ(hv_BookComponentIsBook(other, F_ApiGetId(other, other, FP_FirstComponentInBook)), 1);
    hv_BookWalkReset(1);
    EXPECT_EQ(hv_BookComponentIsBook(b, comp("part.bk")), 0) << "forgotten with every walk";
}

} // namespace
