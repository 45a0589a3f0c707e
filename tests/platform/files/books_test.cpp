// books_test.cpp -- books as the plug-in drives them: the book update's
// parameters and record, regeneration of generated files from their
// chapters, deleting components, the book file's component properties,
// and the book window's focus and selection.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/book_update.h"
#include "platform/sim/model/books.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/sim_test.h"

namespace {

const char kChapter1[] = R"(<fm-document version="1">
  <formats><format type="paragraph" name="Heading1"/><format type="paragraph" name="Heading2"/>
    <format type="paragraph" name="Body"/><format type="paragraph" name="FigureTitle"/></formats>
  <flow name="A" main="yes">
    <paragraph format="Heading1"><text>Intro</text></paragraph>
    <paragraph format="Body"><text>Plain text</text></paragraph>
    <paragraph format="FigureTitle"><text>A figure</text></paragraph>
    <paragraph format="Heading2"><text>Details</text></paragraph>
  </flow></fm-document>)";

// Structured, with index markers (one twice) and one of another type.
const char kChapter2[] = R"(<fm-document version="1">
  <element-catalog><element-def tag="Chapter" type="container"/>
    <element-def tag="Head" type="container" paragraph-format="Heading1"/>
    <element-def tag="Mark" type="marker"/></element-catalog>
  <formats><format type="paragraph" name="Heading1"/><format type="marker-type" name="Index"/>
    <format type="marker-type" name="Comment"/></formats>
  <flow name="A" main="yes"><element tag="Chapter">
    <element tag="Head"><text>Second</text><element tag="Mark" marker-text="pears" marker-type="Index"/>
      <element tag="Mark" marker-text="apples" marker-type="Index"/>
      <element tag="Mark" marker-text="pears" marker-type="Index"/>
      <element tag="Mark" marker-text="a note" marker-type="Comment"/></element>
  </element></flow></fm-document>)";

const char kEmpty[] = R"(<fm-document version="1"><formats><format type="paragraph" name="Body"/></formats>
  <flow name="A" main="yes"><paragraph format="Body"><text>stale</text></paragraph></flow></fm-document>)";

const char kBook[] = R"(<fm-book version="1">
  <component path="C:\B\toc.fm" generated="toc"/>
  <component path="C:\B\ch1.fm"/>
  <component path="C:\B\ch2.fm"/>
  <component path="C:\B\lof.fm" generated="list-of-figures" generate="no"/>
  <component path="C:\B\ix.fm" generated="index"/>
</fm-book>)";

class BooksTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        put("C:\\B\\ch1.fm", kChapter1);
        put("C:\\B\\ch2.fm", kChapter2);
        put("C:\\B\\toc.fm", kEmpty);
        put("C:\\B\\lof.fm", kEmpty);
        put("C:\\B\\ix.fm", kEmpty);
        put("C:\\B\\all.book", kBook);
    }
    void put(const std::string &path, const std::string &text) { fmsim::writeFile(session(), path, text); }
    F_ObjHandleT open(const std::string &path, bool show = true)
    {
        F_PropValsT params = F_ApiGetOpenDefaultParams();
        params.val[F_ApiGetPropIndex(&params, FS_MakeVisible)].propVal.u.ival = show;
        F_PropValsT *ret = nullptr;
        F_ObjHandleT id = F_ApiOpen(path.c_str(), &params, &ret);
        F_ApiDeallocatePropVals(&params);
        F_ApiDeallocatePropVals(ret);
        return id;
    }
    // Updates the book as the library's book update does: the defaults
    // with entries set by number. Gives FrameMaker's result; *bits
    // receives the status bits of the return list, read one at a time.
    IntT update(F_ObjHandleT book, std::initializer_list<std::pair<int, int>> entries, int *bits = nullptr)
    {
        F_PropValsT params = F_ApiGetUpdateBookDefaultParams();
        for (auto [num, value] : entries)
            params.val[F_ApiGetPropIndex(&params, num)].propVal.u.ival = value;
        F_PropValsT *ret = nullptr;
        IntT result = F_ApiUpdateBook(book, &params, &ret);
        EXPECT_NE(ret, nullptr);
        if (ret && bits) {
            *bits = 0;
            for (int bit = 0; bit <= 30; ++bit)
                *bits |= F_ApiCheckStatus(ret, bit) << bit;
        }
        F_ApiDeallocatePropVals(&params);
        F_ApiDeallocatePropVals(ret);
        return result;
    }
    const fmsim::BookUpdateCall &lastUpdate()
    {
        return session().area<fmsim::BookUpdateState>().calls.back();
    }
    std::string paragraphsOfFile(const std::string &path)
    {
        F_ObjHandleT was = fmsim::openObjectOfFile(session(), path);
        F_ObjHandleT doc = was ? was : open(path, false);
        std::string out = fmsim::dumpParagraphs(session(), doc);
        if (!was)
            F_ApiClose(doc, FF_CLOSE_MODIFIED);
        return out;
    }
    int compInt(F_ObjHandleT book, F_ObjHandleT comp, int prop) { return F_ApiGetInt(book, comp, prop); }
    F_ObjHandleT component(F_ObjHandleT book, int index)
    {
        F_ObjHandleT c = F_ApiGetId(0, book, FP_FirstComponentInBook);
        while (index-- > 0)
            c = F_ApiGetId(book, c, FP_NextBookComponentInDFSOrder);
        return c;
    }
};

TEST_F(BooksTest, DefaultUpdateParametersAreFourteenIntegersByNumber)
{
    F_PropValsT params = F_ApiGetUpdateBookDefaultParams();
    ASSERT_EQ(params.len, UIntT(FS_NumUpdateBookParams));
    for (int num = 1; num <= FS_NumUpdateBookParams; ++num) {
        IntT at = F_ApiGetPropIndex(&params, num);
        ASSERT_GE(at, 0) << num;
        EXPECT_EQ(params.val[at].propVal.valType, FT_Integer) << num;
        bool on = num == FS_ShowBookErrorLog || (num >= FS_UpdateBookGeneratedFiles && num <= FS_UpdateBookMasterPages);
        EXPECT_EQ(params.val[at].propVal.u.ival, on ? 1 : 0) << fmsim::updateParamName(num);
    }
    F_ApiDeallocatePropVals(&params);
}

// Each entry the library sets reaches the update as set, the others as
// the defaults had them: the library's choices cannot land on a
// neighbouring entry unseen.
TEST_F(BooksTest, TheUpdateRecordsEveryEntryAsPassed)
{
    F_ObjHandleT book = open("C:\\B\\all.book");
    ASSERT_NE(book, 0u);
    struct Case {
        int num, value;
    } cases[] = {
        {FS_UpdateBookGeneratedFiles, 0}, {FS_UpdateBookMasterPages, 0}, {FS_UpdateBookNumbering, 0},
        {FS_UpdateBookOleLinks, 0}, {FS_UpdateBookTextReferences, 0},   {FS_UpdateBookXRefs, 0},
        {FS_ShowBookErrorLog, 0}, {FS_AllowInconsistentNumProps, 1},
        {FS_AllowNonFMFiles, 1}, {FS_UpdateBookAllowUnresolved, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(update(book, {{c.num, c.value}, {FS_UpdateBookGeneratedFiles, 0}}), FE_Success);
        F_PropValsT defaults = F_ApiGetUpdateBookDefaultParams();
        for (int num = 1; num <= FS_NumUpdateBookParams; ++num) {
            int want = num == FS_UpdateBookGeneratedFiles ? 0 : num == c.num ? c.value
                                                                        : defaults.val[num - 1].propVal.u.ival;
            EXPECT_EQ(lastUpdate().param(num), want) << "setting " << c.num << ", entry " << num;
        }
        F_ApiDeallocatePropVals(&defaults);
    }
    EXPECT_EQ(lastUpdate().bookPath, "C:\\B\\all.book");
    EXPECT_TRUE(lastUpdate().opened.empty());     // nothing to regenerate asked
}

// FrameMaker's result says whether the update went through; the status
// bits say what could not be done.
TEST_F(BooksTest, UpdateFailures)
{
    F_ObjHandleT book = open("C:\\B\\all.book");
    F_ObjHandleT doc = open("C:\\B\\ch1.fm");
    const int stopped = 1 << FV_UpdateBookStopped;
    int bits = 0;
    FA_errno = 0;
    EXPECT_EQ(update(doc, {}, &bits), FE_BadDocId);   // a document is no book
    EXPECT_EQ(bits, stopped | 1 << FV_BadUpdateBookFileId);
    EXPECT_EQ(FA_errno, FE_BadDocId);
    fmsim::armFault(session(), fmsim::Fault::UpdateBook);
    FA_errno = 0;
    EXPECT_EQ(update(book, {}, &bits), FE_SystemError);
    EXPECT_EQ(bits, stopped);
    EXPECT_EQ(FA_errno, FE_SystemError);
    EXPECT_TRUE(lastUpdate().written.empty());
    EXPECT_EQ(paragraphsOfFile("C:\\B\\toc.fm"), "flow \"A\"\n  Body \"stale\"\n");
    FA_errno = 0;
    EXPECT_EQ(update(book, {}, &bits), FE_Success);   // the fault was for one update
    EXPECT_EQ(bits, 0);
    EXPECT_EQ(FA_errno, 0);
    EXPECT_EQ(session().area<fmsim::BookUpdateState>().calls.size(), 3u);
    F_PropValsT *ret = nullptr;
    EXPECT_EQ(F_ApiUpdateBook(book, nullptr, &ret), FE_BadParameter);
    EXPECT_EQ(F_ApiCheckStatus(ret, FV_UpdateBookStopped), 1);
    F_ApiDeallocatePropVals(ret);
}

// The table of contents is open and changed, the chapters and the index
// closed: the update opens what it needs hidden, rebuilds and writes each
// generated file whose generate flag is on, and closes what it opened.
TEST_F(BooksTest, RegenerationRebuildsGeneratedFilesFromTheChapters)
{
    F_ObjHandleT book = open("C:\\B\\all.book");
    F_ObjHandleT toc = open("C:\\B\\toc.fm");
    F_ObjHandleT ch1 = open("C:\\B\\ch1.fm");
    int bits = -1;
    EXPECT_EQ(update(book, {{FS_UpdateBookGeneratedFiles, 1}}, &bits), FE_Success);
    EXPECT_EQ(bits, 0);
    const fmsim::BookUpdateCall &u = lastUpdate();
    using V = std::vector<std::string>;
    EXPECT_EQ(u.opened, (V{"C:\\B\\ch2.fm", "C:\\B\\ix.fm"}));
    EXPECT_EQ(u.regenerated, (V{"C:\\B\\toc.fm", "C:\\B\\ix.fm"}));
    EXPECT_EQ(u.written, (V{"C:\\B\\toc.fm", "C:\\B\\ix.fm"}));
    EXPECT_EQ(u.closed, (V{"C:\\B\\ch2.fm", "C:\\B\\ix.fm"}));
    // What was open before stays open; what the update opened is closed.
    EXPECT_EQ(fmsim::openObjectOfFile(session(), "C:\\B\\toc.fm"), toc);
    EXPECT_EQ(fmsim::openObjectOfFile(session(), "C:\\B\\ch1.fm"), ch1);
    EXPECT_EQ(fmsim::openObjectOfFile(session(), "C:\\B\\ix.fm"), 0u);
    EXPECT_EQ(fmsim::openObjectOfFile(session(), "C:\\B\\ch2.fm"), 0u);
    EXPECT_EQ(F_ApiGetInt(0, toc, FP_DocIsModified), 0);
    EXPECT_EQ(paragraphsOfFile("C:\\B\\toc.fm"), "flow \"A\"\n"
                                                 "  Heading1TOC \"Intro\"\n"
                                                 "  Heading2TOC \"Details\"\n"
                                                 "  Heading1TOC \"Second\"\n");
    EXPECT_EQ(paragraphsOfFile("C:\\B\\ix.fm"), "flow \"A\"\n"
                                                "  Level1IX \"apples\"\n"
                                                "  Level1IX \"pears\"\n");
    // The list of figures takes no part: its generate flag is off.
    EXPECT_EQ(paragraphsOfFile("C:\\B\\lof.fm"), "flow \"A\"\n  Body \"stale\"\n");
    // Ordinary chapters are left alone.
    EXPECT_EQ(F_ApiGetInt(0, ch1, FP_DocIsModified), 0);
}

// A generated file that cannot be written stops the update there, part
// of the way through: the files before it in the book are rewritten
// already, those after it are not rebuilt, and the update fails with the
// save's error and says so in its bits. The unwritten file keeps its
// rebuilt text only in a window the user had open.
TEST_F(BooksTest, AFileThatCannotBeWrittenStopsTheUpdatePartWay)
{
    const std::string stale = "flow \"A\"\n  Body \"stale\"\n";
    const std::string newToc = "flow \"A\"\n"
                               "  Heading1TOC \"Intro\"\n"
                               "  Heading2TOC \"Details\"\n"
                               "  Heading1TOC \"Second\"\n";
    const std::string newIndex = "flow \"A\"\n  Level1IX \"apples\"\n  Level1IX \"pears\"\n";
    struct Case {
        const char *name;
        std::string readOnly, failingWrite;   // the file that cannot be written, one way or the other
        bool indexOpen;                       // the index open in the user's window
        std::string toc, index;               // on disk afterwards
        std::vector<std::string> written, notWritten;
    } cases[] = {
        {"a read-only index", "C:\\B\\ix.fm", "", false, newToc, stale, {"C:\\B\\toc.fm"}, {"C:\\B\\ix.fm"}},
        {"a read-only index the user has open", "C:\\B\\ix.fm", "", true, newToc, stale, {"C:\\B\\toc.fm"},
         {"C:\\B\\ix.fm"}},
        {"the index's write failing", "", "C:\\B\\ix.fm", false, newToc, stale, {"C:\\B\\toc.fm"},
         {"C:\\B\\ix.fm"}},
        {"a read-only table of contents", "C:\\B\\toc.fm", "", false, stale, stale, {}, {"C:\\B\\toc.fm"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put("C:\\B\\toc.fm", kEmpty);
        put("C:\\B\\ix.fm", kEmpty);
        F_ObjHandleT book = open("C:\\B\\all.book");
        F_ObjHandleT ix = c.indexOpen ? open("C:\\B\\ix.fm") : 0;
        if (!c.readOnly.empty())
            fmsim::setReadOnly(session(), c.readOnly, true);
        if (!c.failingWrite.empty())
            fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::FileWrite, c.failingWrite));
        int bits = 0;
        FA_errno = 0;
        EXPECT_EQ(update(book, {{FS_UpdateBookGeneratedFiles, 1}}, &bits), FE_SystemError);
        EXPECT_EQ(bits, 1 << FV_UpdateBookStopped | 1 << FV_FileInBookNotSaved);
        EXPECT_EQ(FA_errno, FE_SystemError);
        EXPECT_EQ(lastUpdate().written, c.written);
        EXPECT_EQ(lastUpdate().notWritten, c.notWritten);
        if (!c.readOnly.empty())
            fmsim::setReadOnly(session(), c.readOnly, false);
        if (ix) {
            // Rebuilt in the window, and changed: its file could not take it.
            EXPECT_EQ(fmsim::dumpParagraphs(session(), ix), newIndex);
            EXPECT_EQ(F_ApiGetInt(0, ix, FP_DocIsModified), 1);
            EXPECT_EQ(fmsim::readFile(session(), "C:\\B\\ix.fm"), std::optional<std::string>(kEmpty));
            F_ApiClose(ix, FF_CLOSE_MODIFIED);
        }
        EXPECT_EQ(paragraphsOfFile("C:\\B\\toc.fm"), c.toc);
        EXPECT_EQ(paragraphsOfFile("C:\\B\\ix.fm"), c.index);
        // Nothing the update opened stays open.
        EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), 0u);
        F_ApiClose(book, FF_CLOSE_MODIFIED);
    }
}

TEST_F(BooksTest, AMissingChapterStopsTheRegenerationUnlessAllowed)
{
    put("C:\\B\\gap.book", R"(<fm-book version="1"><component path="C:\B\toc.fm" generated="toc"/>
      <component path="C:\B\ch1.fm"/><component path="C:\B\gone.fm"/></fm-book>)");
    F_ObjHandleT book = open("C:\\B\\gap.book");
    int bits = 0;
    EXPECT_EQ(update(book, {{FS_UpdateBookGeneratedFiles, 1}}, &bits), FE_NotFound);
    EXPECT_EQ(bits, 1 << FV_UpdateBookStopped | 1 << FV_FileInBookNotOpened);
    EXPECT_EQ(lastUpdate().missing, std::vector<std::string>{"C:\\B\\gone.fm"});
    EXPECT_TRUE(lastUpdate().written.empty());
    EXPECT_EQ(lastUpdate().closed, std::vector<std::string>{"C:\\B\\ch1.fm"});
    EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), 0u);

    // Allowed, the update goes through and still says what it passed over.
    EXPECT_EQ(update(book, {{FS_UpdateBookGeneratedFiles, 1}, {FS_AllowNonFMFiles, 1}}, &bits), FE_Success);
    EXPECT_EQ(bits, 1 << FV_FileInBookNotOpened);
    EXPECT_EQ(paragraphsOfFile("C:\\B\\toc.fm"), "flow \"A\"\n"
                                                 "  Heading1TOC \"Intro\"\n"
                                                 "  Heading2TOC \"Details\"\n");
}

// A book inside the book, closed or open, is updated with it: its
// chapters are sources where it stands, its own table of contents is
// rebuilt from its own chapters alone, and a book listed inside itself is
// passed over, never taken for a missing file. A child book whose file is
// gone is missing as a chapter would be.
TEST_F(BooksTest, BooksInsideTheBookAreUpdatedWithIt)
{
    put("C:\\B\\Sub\\toc.fm", kEmpty);
    put("C:\\B\\Sub\\part.book", R"(<fm-book version="1"><component path="C:\B\Sub\toc.fm" generated="toc"/>
      <component path="C:\B\ch2.fm"/><component path="C:\B\Sub\part.book"/></fm-book>)");
    put("C:\\B\\outer.book", R"(<fm-book version="1"><component path="C:\B\toc.fm" generated="toc"/>
      <component path="C:\B\ch1.fm"/><component path="c:/b/sub/PART.BOOK"/>
      <component path="C:\B\outer.book"/></fm-book>)");
    for (bool childOpen : {false, true}) {
        SCOPED_TRACE(childOpen ? "the child book open" : "the child book closed");
        put("C:\\B\\toc.fm", kEmpty);
        put("C:\\B\\Sub\\toc.fm", kEmpty);
        F_ObjHandleT part = childOpen ? open("C:\\B\\Sub\\part.book") : 0;
        F_ObjHandleT book = open("C:\\B\\outer.book");
        int bits = -1;
        EXPECT_EQ(update(book, {{FS_UpdateBookGeneratedFiles, 1}}, &bits), FE_Success);
        EXPECT_EQ(bits, 0);
        EXPECT_TRUE(lastUpdate().missing.empty());
        EXPECT_EQ(paragraphsOfFile("C:\\B\\toc.fm"), "flow \"A\"\n"
                                                     "  Heading1TOC \"Intro\"\n"
                                                     "  Heading2TOC \"Details\"\n"
                                                     "  Heading1TOC \"Second\"\n");
        EXPECT_EQ(paragraphsOfFile("C:\\B\\Sub\\toc.fm"), "flow \"A\"\n  Heading1TOC \"Second\"\n");
        // The child book stays open when it was, and is closed again when
        // the update opened it.
        EXPECT_EQ(fmsim::openObjectOfFile(session(), "C:\\B\\Sub\\part.book"), part);
        F_ApiClose(book, FF_CLOSE_MODIFIED);
        if (part)
            F_ApiClose(part, FF_CLOSE_MODIFIED);
    }

    // Only a book inside holds a generated file: it is rebuilt all the same.
    put("C:\\B\\plain.book", R"(<fm-book version="1"><component path="C:\B\ch1.fm"/>
      <component path="C:\B\Sub\part.book"/></fm-book>)");
    put("C:\\B\\Sub\\toc.fm", kEmpty);
    F_ObjHandleT plain = open("C:\\B\\plain.book");
    EXPECT_EQ(update(plain, {{FS_UpdateBookGeneratedFiles, 1}}), FE_Success);
    EXPECT_EQ(lastUpdate().regenerated, std::vector<std::string>{"C:\\B\\Sub\\toc.fm"});

    fmsim::removeFile(session(), "C:\\B\\Sub\\part.book");
    F_ObjHandleT book = open("C:\\B\\outer.book");
    EXPECT_EQ(update(book, {{FS_UpdateBookGeneratedFiles, 1}}), FE_NotFound);
    EXPECT_EQ(lastUpdate().missing, std::vector<std::string>{"c:/b/sub/PART.BOOK"});
}

TEST_F(BooksTest, BookFileKeepsGeneratedTypeAndGenerateFlag)
{
    F_ObjHandleT book = open("C:\\B\\all.book");
    struct Case {
        int index, type, include;
    } cases[] = {{0, FV_BK_TOC, 1}, {1, FV_BK_NOT_GENERATABLE, 1}, {3, FV_BK_LIST_FIGURE, 0},
                 {4, FV_BK_INDEX_STAN, 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(compInt(book, component(book, c.index), FP_BookComponentType), c.type) << c.index;
        EXPECT_EQ(compInt(book, component(book, c.index), FP_GenerateInclude), c.include) << c.index;
    }
    // Written back, a number with no name of its own included.
    F_ApiSetInt(book, component(book, 1), FP_BookComponentType, 5);
    F_ApiSetInt(book, component(book, 1), FP_GenerateInclude, 0);
    EXPECT_EQ(F_ApiGetInt(0, book, FP_DocIsModified), 1);
    std::string text = fmsim::writeDocumentXml(session(), book);
    EXPECT_NE(text.find(R"(path="C:\B\ch1.fm" tag="BookComponent" generated="5" generate="no")"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"(path="C:\B\toc.fm" tag="BookComponent" generated="toc"/>)"), std::string::npos) << text;
    put("C:\\B\\bad.book", R"(<fm-book version="1"><component path="x.fm" generated="glossary"/></fm-book>)");
    EXPECT_EQ(open("C:\\B\\bad.book"), 0u);
    EXPECT_NE(session().console.find("unknown generated-file type glossary"), std::string::npos);
}

TEST_F(BooksTest, DeletingAComponentUnlinksItAndItsBookElement)
{
    put("C:\\B\\f.book", R"(<fm-book version="1"><component path="C:\B\ch1.fm"/>
      <component path="F" type="folder"><component path="C:\B\ch2.fm"/></component>
      <component path="C:\B\toc.fm"/></fm-book>)");
    F_ObjHandleT book = open("C:\\B\\f.book");
    F_ObjHandleT first = component(book, 0), folder = component(book, 1), inner = component(book, 2);
    F_ObjHandleT root = F_ApiGetId(0, book, FP_HighestLevelElement);
    EXPECT_EQ(hvtest::deleteResult(book, first), FE_Success);
    EXPECT_EQ(F_ApiGetInt(0, book, FP_DocIsModified), 1);
    EXPECT_EQ(F_ApiGetId(0, book, FP_FirstComponentInBook), folder);
    FA_errno = 0;
    StringT name = F_ApiGetString(book, first, FP_Name);
    EXPECT_STREQ(name, "");
    F_ApiDeallocateString(&name);
    EXPECT_EQ(FA_errno, FE_BadObjId);
    EXPECT_EQ(hvtest::deleteResult(book, first), FE_BadObjId);
    // A folder goes with what it holds.
    EXPECT_EQ(hvtest::deleteResult(book, folder), FE_Success);
    EXPECT_EQ(F_ApiGetInt(book, inner, FP_ComponentType), 0);
    F_ObjHandleT last = F_ApiGetId(0, book, FP_FirstComponentInBook);
    EXPECT_EQ(F_ApiGetId(book, last, FP_NextBookComponentInDFSOrder), 0u);
    F_ObjHandleT only = F_ApiGetId(book, root, FP_FirstChildElement);
    EXPECT_EQ(F_ApiGetId(book, only, FP_BookComponent), last);
    EXPECT_EQ(F_ApiGetId(book, only, FP_NextSiblingElement), 0u);
    std::string text = fmsim::writeDocumentXml(session(), book);
    EXPECT_EQ(text.find("ch1.fm"), std::string::npos) << text;
    EXPECT_EQ(text.find("ch2.fm"), std::string::npos) << text;
    // Deleting the book element takes its component too.
    EXPECT_EQ(hvtest::deleteResult(book, only), FE_Success);
    EXPECT_EQ(F_ApiGetId(0, book, FP_FirstComponentInBook), 0u);
    EXPECT_EQ(F_ApiGetInt(book, last, FP_ComponentType), 0);
}

// Whichever way a window takes the focus, its document or book is the
// active one and the other reads 0: a book window in front leaves no
// chapter active behind it.
TEST_F(BooksTest, OneWindowHasTheFocusAtATime)
{
    struct Row {
        const char *how;
        void (*focus)(fmsim::Session &s, F_ObjHandleT window);
    } rows[] = {
        {"the user's click", [](fmsim::Session &s, F_ObjHandleT w) { hvtest::clickWindow(s, w); }},
        {"brought to the front (32)", [](fmsim::Session &, F_ObjHandleT w) { F_ApiSetInt(0, w, FP_IsInFront, 1); }},
        {"the plug-in's write of 51 or 52",
         [](fmsim::Session &, F_ObjHandleT w) {
             F_ApiSetId(0, 0, fmsim::kindOf(w) == fmsim::kBook ? FP_ActiveBook : FP_ActiveDoc, w);
         }},
    };
    F_ObjHandleT doc = open("C:\\B\\ch1.fm");
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), doc) << "opened on screen";
    F_ObjHandleT book = open("C:\\B\\all.book");
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), book) << "opened on screen";
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), 0u) << "no chapter stays active behind the book";
    for (const Row &r : rows) {
        SCOPED_TRACE(r.how);
        FA_errno = 0;
        r.focus(session(), doc);
        EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), doc);
        EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), 0u);
        EXPECT_EQ(F_ApiGetInt(0, doc, FP_IsInFront), 1);
        EXPECT_EQ(F_ApiGetInt(0, book, FP_IsInFront), 0);
        r.focus(session(), book);
        EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), book);
        EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), 0u);
        EXPECT_EQ(F_ApiGetInt(0, book, FP_IsInFront), 1);
        EXPECT_EQ(F_ApiGetInt(0, doc, FP_IsInFront), 0);
        EXPECT_EQ(FA_errno, 0);
    }
    // Opening an open document again on screen brings it forward.
    EXPECT_EQ(open("C:\\B\\ch1.fm"), doc);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), doc);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), 0u);
}

// The plug-in can make an open document or book active, not clear the
// focus or give it to what has no window of its own.
TEST_F(BooksTest, OnlyAnOpenDocumentOrBookCanBeMadeActive)
{
    F_ObjHandleT doc = open("C:\\B\\ch1.fm");
    F_ObjHandleT book = open("C:\\B\\all.book");
    F_ObjHandleT closed = open("C:\\B\\ch2.fm");
    ASSERT_EQ(F_ApiClose(closed, 0), FE_Success);
    F_ApiSetInt(0, doc, FP_IsInFront, 1);
    struct {
        int prop;
        F_ObjHandleT value;
    } refused[] = {
        {FP_ActiveDoc, 0},      {FP_ActiveBook, 0},   {FP_ActiveDoc, book},
        {FP_ActiveBook, doc},   {FP_ActiveDoc, closed}, {FP_ActiveDoc, 0x2a000001},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(testing::Message() << r.prop << " := " << r.value);
        FA_errno = 0;
        F_ApiSetId(0, 0, r.prop, r.value);
        EXPECT_EQ(FA_errno, FE_BadParameter);
        EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), doc);
        EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), 0u);
    }
    // A document opened hidden becomes active without a window to show.
    F_ObjHandleT hidden = open("C:\\B\\ch2.fm", false);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), doc) << "opened hidden: no focus";
    F_ApiSetId(0, 0, FP_ActiveDoc, hidden);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), hidden);
    EXPECT_EQ(F_ApiGetInt(0, hidden, FP_IsOnScreen), 0);
    EXPECT_EQ(F_ApiGetInt(0, doc, FP_IsInFront), 0);
}

// Windows gives the focus to the window behind the one that goes: the
// one that had it before, else the first shown document, else the first
// shown book; a window that goes without the focus takes nothing along.
TEST_F(BooksTest, TheWindowBehindTakesTheFocusWhenTheFocusedOneGoes)
{
    F_ObjHandleT ch1 = open("C:\\B\\ch1.fm");
    F_ObjHandleT book = open("C:\\B\\all.book");
    F_ObjHandleT ch2 = open("C:\\B\\ch2.fm");
    F_ObjHandleT toc = open("C:\\B\\toc.fm", false);
    auto active = [&]() {
        F_ObjHandleT d = F_ApiGetId(0, 0, FP_ActiveDoc), b = F_ApiGetId(0, 0, FP_ActiveBook);
        EXPECT_TRUE(!d || !b) << "one at a time";
        return d ? d : b;
    };
    ASSERT_EQ(active(), ch2);
    F_ApiSetInt(0, ch2, FP_IsOnScreen, 0);
    EXPECT_EQ(active(), book) << "hidden: the book had the focus before it";
    F_ApiSetInt(0, ch2, FP_IsOnScreen, 1);
    EXPECT_EQ(active(), book) << "shown again, it takes no focus";
    ASSERT_EQ(F_ApiClose(ch1, 0), FE_Success);
    EXPECT_EQ(active(), book) << "a window without the focus closes alone";
    ASSERT_EQ(F_ApiClose(book, 0), FE_Success);
    EXPECT_EQ(active(), ch2) << "the one behind the book, shown again";
    ASSERT_EQ(F_ApiClose(ch2, 0), FE_Success);
    EXPECT_EQ(active(), 0u) << "a hidden document takes no focus";
    EXPECT_EQ(F_ApiGetInt(0, toc, FP_IsOnScreen), 0);
}

TEST_F(BooksTest, SelectingComponentsIsTheWindowsNotAChange)
{
    F_ObjHandleT doc = open("C:\\B\\ch1.fm");
    F_ObjHandleT book = open("C:\\B\\all.book", false);
    fmsim::Document &b = *session().area<fmsim::DocState>().doc(book);
    F_ApiSetInt(0, doc, FP_IsInFront, 1);
    fmsim::selectComponents(session(), b, {fmsim::componentByPath(b, "CH2.FM"), fmsim::componentByPath(b, "c:\\b\\ix.fm")});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(compInt(book, component(book, i), FP_ComponentIsSelected), i == 2 || i == 4) << i;
    EXPECT_EQ(F_ApiGetInt(0, book, FP_DocIsModified), 0);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), book) << "the book window takes the focus";
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), 0u);
    EXPECT_EQ(F_ApiGetInt(0, book, FP_IsOnScreen), 1);
    EXPECT_NE(fmsim::dumpBook(session(), b).find("C:\\B\\ch2.fm: document, selected 1, exclude \"\", generate 1, "
                                                 "generated none, closed\n"),
              std::string::npos)
        << fmsim::dumpBook(session(), b);
}

} // namespace
