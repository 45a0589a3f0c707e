// table_repair_test.cpp -- the table repair commands chosen as the user
// chooses them (bottom rulings, table titles, the heading row), on a
// document and over a book with open, closed and missing components; the
// bottom-ruling repair as a client call reaches it, with ids checked; and
// the table titles put right when FrameMaker opens an XML document.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Common/documents/cancel.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/shell.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/message_header.h"
#include "tests/support/sim_test.h"
#include "tests/support/stand_in_module.h"
#include "tools/notifications.h"
#include "tools/settings_store.h"
#include "tools/table_repair.h"
#include "xpath/engine.h"

namespace {

using hvtest::kMessageHeader;

const char kCatalog[] = R"(<element-catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" paragraph-format="Body"/>
    <element-def tag="table"/>
    <element-def tag="tgroup" type="table"/>
    <element-def tag="title" type="table-title"/>
    <element-def tag="thead" type="table-heading"/>
    <element-def tag="tbody" type="table-body"/>
    <element-def tag="row" type="table-row"/>
    <element-def tag="entry" type="table-cell"/>
    <element-def tag="th" type="table-cell"/>
  </element-catalog>)";

// One table: its format, title side ("" none) and rows ("h:" a heading
// row), each row's cells separated by ",".
struct TableSpec {
    std::string format, title;
    std::vector<std::string> rows;
};

std::string docXml(const std::vector<TableSpec> &tables, const std::string &extraFormats = "")
{
    std::string out = std::string("<fm-document version=\"1\">\n  ") + kCatalog +
                      "\n  <formats>\n    <format type=\"color\" name=\"Black\"/>\n"
                      "    <format type=\"table\" name=\"Normal_Title_Wide\" title-position=\"below\"/>\n"
                      "    <format type=\"table\" name=\"Plain\" title-position=\"below\"/>\n"
                      "    <format type=\"table\" name=\"alert box\"/>\n" +
                      extraFormats + "  </formats>\n  <flow name=\"A\" main=\"yes\"><element tag=\"Chapter\">\n";
    int n = 0;
    for (const TableSpec &t : tables) {
        out += "<element tag=\"Para\"><text>before " + std::to_string(++n) + "</text></element>";
        out += "<element tag=\"table\"><element tag=\"tgroup\" table-format=\"" + t.format + "\"" +
               (t.title == "below" ? " title-position=\"below\"" : "") + ">";
        if (!t.title.empty())
            out += "<element tag=\"title\"><text>T" + std::to_string(n) + "</text></element>";
        std::string head, body;
        for (std::string r : t.rows) {
            bool h = r.rfind("h:", 0) == 0;
            if (h)
                r = r.substr(2);
            std::string row = "<element tag=\"row\">";
            size_t at = 0;
            for (;;) {
                size_t c = r.find(',', at);
                row += "<element tag=\"" + std::string(h ? "th" : "entry") + "\"><text>" +
                       r.substr(at, c == std::string::npos ? std::string::npos : c - at) + "</text></element>";
                if (c == std::string::npos)
                    break;
                at = c + 1;
            }
            (h ? head : body) += row + "</element>";
        }
        if (!head.empty())
            out += "<element tag=\"thead\">" + head + "</element>";
        out += "<element tag=\"tbody\">" + body + "</element></element></element>";
    }
    return out + "<element tag=\"Para\"><text>end</text></element></element></flow>\n</fm-document>\n";
}

class TableRepair : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        startPlugin();
        before_ = driver().alerts().size();
    }
    F_ObjHandleT load(const std::string &xml, const std::string &path)
    {
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, path);
        EXPECT_TRUE(r.doc) << r.error;
        return r.doc;
    }
    // The user clicks the document's or book's window; 0 clicks nothing
    // (no window has the focus in a fresh session).
    void activate(F_ObjHandleT window)
    {
        if (window)
            clickWindow(window);
    }
    std::vector<std::string> shown()
    {
        std::vector<std::string> out = driver().alertTexts();
        out.erase(out.begin(), out.begin() + long(before_));
        return out;
    }
    void choose(const std::string &tag) { EXPECT_TRUE(fmsim::chooseCommand(session(), tag)) << tag; }
    std::vector<F_ObjHandleT> tables(F_ObjHandleT doc)
    {
        std::vector<F_ObjHandleT> out;
        for (F_ObjHandleT t = F_ApiGetId(0, doc, FP_FirstTblInDoc); t; t = F_ApiGetId(doc, t, FP_NextTblInDoc))
            out.push_back(t);
        return out;
    }
    // Each cell of the table: "R" when it uses the repair's ruling.
    std::string rulings(F_ObjHandleT doc, F_ObjHandleT table)
    {
        F_ObjHandleT mine = F_ApiGetNamedObject(doc, FO_RulingFmt, ar_BOTTOM_RULING_NAME);
        std::string out;
        for (F_ObjHandleT r = F_ApiGetId(doc, table, FP_FirstRowInTbl); r; r = F_ApiGetId(doc, r, FP_NextRowInTbl)) {
            out += out.empty() ? "" : "/";
            for (F_ObjHandleT c = F_ApiGetId(doc, r, FP_FirstCellInRow); c; c = F_ApiGetId(doc, c, FP_NextCellInRow)) {
                bool fixed = mine && F_ApiGetId(doc, c, FP_CellOverrideBottomRuling) == mine &&
                             F_ApiGetInt(doc, c, FP_CellUseOverrideBRuling) == 1;
                out += fixed ? "R" : "-";
            }
        }
        return out;
    }
    std::vector<IntT> titleSides(F_ObjHandleT doc)
    {
        std::vector<IntT> out;
        for (F_ObjHandleT t : tables(doc))
            out.push_back(F_ApiGetInt(doc, t, FP_TblTitlePosition));
        return out;
    }
    // The rows' texts and kinds: "h:a,b/c,d".
    std::string rows(F_ObjHandleT doc, F_ObjHandleT table)
    {
        std::string out;
        for (F_ObjHandleT r = F_ApiGetId(doc, table, FP_FirstRowInTbl); r; r = F_ApiGetId(doc, r, FP_NextRowInTbl)) {
            out += out.empty() ? "" : "/";
            if (F_ApiGetInt(doc, r, FP_RowType) == FV_ROW_HEADING)
                out += "h:";
            bool first = true;
            for (F_ObjHandleT c = F_ApiGetId(doc, r, FP_FirstCellInRow); c; c = F_ApiGetId(doc, c, FP_NextCellInRow)) {
                F_ObjHandleT e = F_ApiGetId(doc, c, FP_Element);
                std::string tag = hvtest::takeString(F_ApiGetString(doc, F_ApiGetId(doc, e, FP_ElementDef), FP_Name));
                out += (first ? "" : ",") + hvtest::textOf(doc, c) + (tag == "th" ? "*" : "");
                first = false;
            }
        }
        return out;
    }
    int rulingFormats(F_ObjHandleT doc)
    {
        int n = 0;
        fmsim::Document &d = *session().area<fmsim::DocState>().doc(doc);
        for (F_ObjHandleT h : d.named[FO_RulingFmt]) {
            auto *o = dynamic_cast<fmsim::NamedObject *>(session().store().find(h));
            n += o && o->name == ar_BOTTOM_RULING_NAME;
        }
        return n;
    }
    size_t before_ = 0;
};

const std::vector<TableSpec> kRulingTables = {
    {"Normal_Title_Wide", "above", {"a,b", "c,d"}},
    {"Plain", "", {"e"}},
    {"alert box", "", {"h:h1", "f,g"}},
};

// ---- Fix Table Bottom Rulings ---------------------------------------------

TEST_F(TableRepair, BottomRulingsFromTheMenuFixTheMarkedFormatsLastRows)
{
    F_ObjHandleT doc = load(docXml(kRulingTables), "C:\\Docs\\r.fm");
    activate(doc);
    choose("hvar_FixTblBottoms");
    std::vector<F_ObjHandleT> t = tables(doc);
    EXPECT_EQ(rulings(doc, t[0]), "--/RR");   // "Normal_Title" inside the tag
    EXPECT_EQ(rulings(doc, t[1]), "-");       // Plain: passed over
    EXPECT_EQ(rulings(doc, t[2]), "-/RR");    // "Alert", case ignored
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], kMessageHeader + "Done.\n\nFiles processed: 1\nTables processed: 2");
    F_ObjHandleT ruling = F_ApiGetNamedObject(doc, FO_RulingFmt, ar_BOTTOM_RULING_NAME);
    EXPECT_EQ(F_ApiGetMetric(doc, ruling, FP_RulingPenWidth), F_MetricMake(0.5));
    EXPECT_EQ(F_ApiGetInt(doc, ruling, FP_RulingLines), 1);
    EXPECT_EQ(F_ApiGetInt(doc, ruling, FP_Pen), 0);
    EXPECT_EQ(F_ApiGetId(doc, ruling, FP_RulingSep), F_ApiGetNamedObject(doc, FO_Color, "Black"));
    // Twice: still one ruling format, and the cells name the new one.
    choose("hvar_FixTblBottoms");
    EXPECT_EQ(rulingFormats(doc), 1);
    EXPECT_EQ(rulings(doc, t[0]), "--/RR");
}

TEST_F(TableRepair, BottomRulingsOverTheActiveBookPassClosedComponentsOver)
{
    F_ObjHandleT a = load(docXml(kRulingTables), "C:\\Docs\\a.fm");
    F_ObjHandleT b = load(docXml({{"Normal_Title_Wide", "", {"x"}}}), "C:\\Docs\\b.fm");
    fmsim::writeFile(session(), "C:\\Docs\\closed.fm", docXml(kRulingTables));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\all.book")
                            .buildBook({"C:\\Docs\\a.fm", "C:\\Docs\\closed.fm", "C:\\Docs\\b.fm"});
    activate(book);
    choose("hvar_FixTblBottoms");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], kMessageHeader + "Done.\n\nFiles processed: 2\nTables processed: 3");
    EXPECT_EQ(rulings(b, tables(b)[0]), "R");
    EXPECT_EQ(rulings(a, tables(a)[2]), "-/RR");
    EXPECT_EQ(fmsim::openObjectOfFile(session(), "C:\\Docs\\closed.fm"), 0u);   // nothing opened
}

TEST_F(TableRepair, NothingToRepairReportsNothing)
{
    activate(0);
    choose("hvar_FixTblBottoms");
    EXPECT_TRUE(shown().empty());
}

// As the client call reaches it: ids checked, only the context's
// descendants, a tgroup that is no table passed over; the answer is the
// number of tables repaired.
TEST_F(TableRepair, BottomRulingsForAClientCallCheckTheIdsFirst)
{
    xpath_Init(0, 0, 0);
    F_ObjHandleT doc = load(docXml(kRulingTables), "C:\\Docs\\r.fm");
    F_ObjHandleT other = load(docXml({{"Normal_Title_Wide", "", {"x"}}}), "C:\\Docs\\o.fm");
    F_ObjHandleT ctx = F_ApiGetId(doc, tables(doc)[2], FP_Element);   // the third tgroup
    F_ObjHandleT otherElem = F_ApiGetId(other, tables(other)[0], FP_Element);
    // Neither an open document nor an open book; an element of another
    // document: nothing runs, nothing is made.
    EXPECT_EQ(ar_FixTableBottomRulings(12345, ctx, 0), 0);
    EXPECT_EQ(ar_FixTableBottomRulings(0x04FFFFFF, 0, 0), 0);
    EXPECT_EQ(ar_FixTableBottomRulings(doc, otherElem, 0), 0);
    EXPECT_EQ(ar_FixTableBottomRulings(doc, 12345, 0), 0);
    EXPECT_EQ(F_ApiGetNamedObject(doc, FO_RulingFmt, ar_BOTTOM_RULING_NAME), 0u);
    // From a context element: its own tgroup only.
    EXPECT_EQ(ar_FixTableBottomRulings(doc, ctx, 0), 1);
    EXPECT_EQ(rulings(doc, tables(doc)[0]), "--/--");
    EXPECT_EQ(rulings(doc, tables(doc)[2]), "-/RR");
    EXPECT_EQ(rulings(other, tables(other)[0]), "-");
    EXPECT_EQ(ar_FixTableBottomRulings(other, otherElem, 0), 1);
    EXPECT_EQ(rulings(other, tables(other)[0]), "R");
    EXPECT_TRUE(shown().empty());

    // A tgroup that is a plain container is no table: skipped.
    std::string xml = docXml({});
    xml.replace(xml.find("<element-def tag=\"tgroup\" type=\"table\"/>"),
                std::string("<element-def tag=\"tgroup\" type=\"table\"/>").size(), "<element-def tag=\"tgroup\"/>");
    xml.replace(xml.find("<element tag=\"Para\"><text>end"), 0, "<element tag=\"tgroup\"><element tag=\"Para\"/></element>");
    F_ObjHandleT plain = load(xml, "C:\\Docs\\plain.fm");
    EXPECT_EQ(ar_FixTableBottomRulings(plain, 0, 0), 0);   // ran, and found no table to repair
}

// Another plug-in names a book and an element of one of its chapters: the
// chapter's table is repaired and the call answers 1. A call that finds
// no table to repair answers 0.
TEST_F(TableRepair, BottomRulingsClientCallWithABookRepairsTheChapterHoldingTheElement)
{
    F_ObjHandleT plainDoc = load(docXml({{"Plain", "", {"x"}}}), "C:\\Docs\\plain.fm");
    F_ObjHandleT doc = load(docXml(kRulingTables), "C:\\Docs\\r.fm");
    F_ObjHandleT noTables = load(docXml({}), "C:\\Docs\\none.fm");
    F_ObjHandleT outside = load(docXml(kRulingTables), "C:\\Docs\\outside.fm");
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\all.book")
                            .buildBook({"C:\\Docs\\plain.fm", "C:\\Docs\\r.fm", "C:\\Docs\\none.fm"});
    auto id = [](F_ObjHandleT h) { return std::to_string(h); };
    auto root = [](F_ObjHandleT d) {
        return F_ApiGetId(d, F_ApiGetId(0, d, FP_MainFlowInDoc), FP_HighestLevelElement);
    };
    F_ObjHandleT ctx = F_ApiGetId(doc, tables(doc)[2], FP_Element);   // the "alert box" tgroup
    struct Call {
        std::string message;
        int answer;
    } calls[] = {
        {"FixTableBottomRulings---" + id(book) + "---" + id(ctx), 1},
        {"FixTableBottomRulings---" + id(doc) + "---" + id(ctx), 1},
        {"FixTableBottomRulings---" + id(book) + "---" + id(root(plainDoc)), 0},   // no marked format
        {"FixTableBottomRulings---" + id(book) + "---" + id(root(noTables)), 0},
        {"FixTableBottomRulings---" + id(noTables) + "---" + id(root(noTables)), 0},
        {"FixTableBottomRulings---" + id(book) + "---" + id(root(outside)), 0},   // not the book's
    };
    for (const Call &c : calls) {
        std::optional<int> answer = fmsim::clientCallToPlugin(session(), c.message);
        ASSERT_TRUE(answer.has_value()) << c.message;
        EXPECT_EQ(*answer, c.answer) << c.message;
    }
    EXPECT_EQ(rulings(doc, tables(doc)[2]), "-/RR");
    EXPECT_EQ(rulings(doc, tables(doc)[0]), "--/--");   // only the element's own table
    EXPECT_EQ(rulings(plainDoc, tables(plainDoc)[0]), "-");
    EXPECT_EQ(rulings(outside, tables(outside)[2]), "-/--");
    EXPECT_EQ(F_ApiGetNamedObject(outside, FO_RulingFmt, ar_BOTTOM_RULING_NAME), 0u);
    EXPECT_TRUE(shown().empty());
}

// FrameMaker refuses a write the repair needs: the call answers 0, the
// table keeps what it had (here the ruling of an earlier repair, or none),
// and no ruling format is left behind under a name the repair made up.
TEST_F(TableRepair, BottomRulingsClientCallAnswersNothingDoneWhenAWriteIsRefused)
{
    struct Case {
        const char *name;
        fmsim::FaultKey fault;
        bool earlier;          // the table has the ruling of an earlier repair
        const char *cells;     // the table's rulings afterwards ("R": the ruling of that name)
        int formats;           // ruling formats of that name afterwards
    } cases[] = {
        {"no ruling format", {fmsim::Fault::NewNamedObject, ""}, true, "-/RR", 1},
        {"its width", {fmsim::Fault::SetProperty, FP_RulingPenWidth}, false, "-/--", 0},
        // The first cell keeps the earlier ruling, the second has the new
        // one, still under the name it was made with.
        {"a cell's override", {fmsim::Fault::SetProperty, FP_CellOverrideBottomRuling}, true, "-/R-", 1},
        {"a cell's use of it", {fmsim::Fault::SetProperty, FP_CellUseOverrideBRuling}, false, "-/-R", 1},
    };
    auto id = [](F_ObjHandleT h) { return std::to_string(h); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        F_ObjHandleT doc = load(docXml(kRulingTables), std::string("C:\\Docs\\") + c.name + ".fm");
        F_ObjHandleT ctx = F_ApiGetId(doc, tables(doc)[2], FP_Element);   // the "alert box" tgroup
        const std::string call = "FixTableBottomRulings---" + id(doc) + "---" + id(ctx);
        if (c.earlier) {
            ASSERT_EQ(fmsim::clientCallToPlugin(session(), call), std::optional<int>(1));
        }
        fmsim::armFault(session(), c.fault);
        EXPECT_EQ(fmsim::clientCallToPlugin(session(), call), std::optional<int>(0));
        EXPECT_EQ(fmsim::faultsLeft(session(), c.fault), 0);
        EXPECT_EQ(rulings(doc, tables(doc)[2]), c.cells);
        EXPECT_EQ(rulingFormats(doc), c.formats) << "never a second format of the name";
        // The next call, with nothing refused, finishes the repair.
        EXPECT_EQ(fmsim::clientCallToPlugin(session(), call), std::optional<int>(1));
        EXPECT_EQ(rulings(doc, tables(doc)[2]), "-/RR");
        EXPECT_EQ(rulingFormats(doc), 1);
        EXPECT_EQ(F_ApiGetNamedObject(doc, FO_RulingFmt, ar_BOTTOM_RULING_NAME "_new"), 0u);
    }
    EXPECT_TRUE(shown().empty());
}

// ---- Fix Table Titles --------------------------------------------------------

const std::vector<TableSpec> kTitleTables = {
    {"Normal_Title_Wide", "above", {"a"}},   // below by its format: moved
    {"alert box", "above", {"b"}},           // above by its format: stays
    {"Plain", "below", {"c"}},               // below already
    {"Plain", "", {"d"}},                    // no title
    {"Missing", "above", {"e"}},             // a format the document lacks
};

TEST_F(TableRepair, TitlesOfTheActiveDocumentAfterTheQuestion)
{
    F_ObjHandleT doc = load(docXml(kTitleTables), "C:\\Docs\\t.fm");
    activate(doc);
    driver().answerAlert(fmsim::kAnswerNo);
    choose("hvar_FixTableHeadings");
    EXPECT_EQ(titleSides(doc), (std::vector<IntT>{1, 1, 2, 0, 1}));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], kMessageHeader +
                              "This command will restore any table headings to \"Below Table\" if the associated "
                              "table format specifies as such, if there is currently a heading above the table. "
                              "\n\nYou should not use this function unless you are sure you understand what it "
                              "does. Are you sure you want to continue?");
    driver().answerAlert(0);   // Yes
    choose("hvar_FixTableHeadings");
    EXPECT_EQ(titleSides(doc), (std::vector<IntT>{2, 1, 2, 0, 1}));
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown()[2], kMessageHeader + "Process complete. 1 table heading(s) adjusted.");
}

TEST_F(TableRepair, TitlesWithoutAnyWindowAndWithBothADocumentAndABook)
{
    activate(0);
    choose("hvar_FixTableHeadings");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], kMessageHeader + "No active book or document. Cannot continue.");
    // The document's window in front of the book's: the document.
    F_ObjHandleT doc = load(docXml(kTitleTables), "C:\\Docs\\t.fm");
    F_ObjHandleT inBook = load(docXml(kTitleTables), "C:\\Docs\\in.fm");
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\b.book").buildBook({"C:\\Docs\\in.fm"});
    activate(doc);
    ASSERT_NE(book, 0u);
    driver().answerAlert(0);
    choose("hvar_FixTableHeadings");
    EXPECT_EQ(titleSides(doc)[0], 2);
    EXPECT_EQ(titleSides(inBook)[0], 1);
}

TEST_F(TableRepair, TitlesOverABookOpenSaveAndCloseClosedComponentsAndNameMissingOnes)
{
    F_ObjHandleT open = load(docXml(kTitleTables), "C:\\Docs\\open.fm");
    fmsim::writeFile(session(), "C:\\Docs\\closed.fm", docXml(kTitleTables));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\all.book")
                            .buildBook({"C:\\Docs\\open.fm", "C:\\Docs\\closed.fm", "C:\\Docs\\gone.fm"});
    activate(book);
    driver().answerAlert(0);
    choose("hvar_FixTableHeadings");
    EXPECT_EQ(titleSides(open)[0], 2);
    // The closed one was opened, fixed, saved and closed again.
    EXPECT_EQ(fmsim::openObjectOfFile(session(), "C:\\Docs\\closed.fm"), 0u);
    F_ObjHandleT again = load(fmsim::readFile(session(), "C:\\Docs\\closed.fm").value_or(""), "C:\\Docs\\c2.fm");
    EXPECT_EQ(titleSides(again)[0], 2);
    std::vector<std::string> s = shown();
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ(s[s.size() - 2], kMessageHeader + "Process complete. 2 table heading(s) adjusted.");
    EXPECT_EQ(s.back(), kMessageHeader + "Note: The following files could not be opened:\n\nC:\\Docs\\gone.fm\n\nYou "
                                         "will need to open the files manually to find out what the problem is, and to "
                                         "run this command again.");
}

TEST_F(TableRepair, ACancelEndsTheTitlesRunWithoutAReport)
{
    // The first table needs no change, so the run polls after it.
    F_ObjHandleT doc = load(docXml({{"alert box", "above", {"a"}}, {"Normal_Title_Wide", "above", {"b"}}}),
                            "C:\\Docs\\t.fm");
    activate(doc);
    // Yes to the question; FrameMaker reports a cancel at the first poll;
    // Yes to cancelling.
    session().cancelAtPolls = {1};
    session().cancelPolls = 0;
    driver().answerAlerts({0, 0});
    choose("hvar_FixTableHeadings");
    EXPECT_EQ(titleSides(doc), (std::vector<IntT>{1, 1}));
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown().back(), kMessageHeader + "Operation cancelled.");
    // Over a book: the cancel between components.
    F_ObjHandleT a = load(docXml(kTitleTables), "C:\\Docs\\a.fm");
    F_ObjHandleT b = load(docXml(kTitleTables), "C:\\Docs\\b2.fm");
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\x.book").buildBook({"C:\\Docs\\a.fm", "C:\\Docs\\b2.fm"});
    activate(book);
    session().cancelPolls = 0;
    session().cancelAtPolls = {1};   // the poll before the first component
    driver().answerAlerts({0, 0});
    size_t n = shown().size();
    choose("hvar_FixTableHeadings");
    EXPECT_EQ(titleSides(a)[0], 1);
    EXPECT_EQ(titleSides(b)[0], 1);
    ASSERT_EQ(shown().size(), n + 3);
    EXPECT_EQ(shown().back(),
              kMessageHeader + "Operation cancelled after 0 of the book's 2 documents. 0 table heading(s) adjusted "
                               "before the cancel.");
}

// One document's titles, called directly: the active document for 0,
// and the cancel poll after every tenth change (and after each table
// before the first change).
TEST_F(TableRepair, OneDocumentsTitlesPollForACancelEveryTenChanges)
{
    EXPECT_EQ(ar_FixDocTableTitles(0), 0);
    std::vector<TableSpec> many(12, TableSpec{"Normal_Title_Wide", "above", {"x"}});
    F_ObjHandleT doc = load(docXml(many), "C:\\Docs\\many.fm");
    activate(doc);
    session().cancelPolls = 0;
    session().cancelAtPolls = {1};
    driver().answerAlert(0);   // Yes, cancel
    EXPECT_EQ(ar_FixDocTableTitles(0), -1);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(session().cancelPolls, 1);
    std::vector<IntT> sides = titleSides(doc);
    EXPECT_EQ(std::count(sides.begin(), sides.begin() + 10, 2), 10);
    EXPECT_EQ(sides[10], 1);
    EXPECT_EQ(sides[11], 1);
    hv_OperationAborted = 0;
    EXPECT_EQ(ar_FixDocTableTitles(doc), 2);
    EXPECT_EQ(ar_FixDocTableTitles(doc), 0);
}

// ---- Make First Body Row A Heading Row ----------------------------------------

class HeadingRow : public TableRepair {
protected:
    F_ObjHandleT doc_ = 0;
    void build(const std::vector<TableSpec> &t)
    {
        std::string xml = docXml(t);
        doc_ = load(xml, "C:\\Docs\\h.fm");
        activate(doc_);
    }
    void selectCellOf(F_ObjHandleT table)
    {
        F_ObjHandleT cell = F_ApiGetId(doc_, F_ApiGetId(doc_, table, FP_LastRowInTbl), FP_FirstCellInRow);
        F_ObjHandleT e = F_ApiGetId(doc_, cell, FP_Element);
        F_ElementRangeT r{{F_ApiGetId(doc_, e, FP_ParentElement), e, 0},
                          {F_ApiGetId(doc_, e, FP_ParentElement), F_ApiGetId(doc_, e, FP_NextSiblingElement), 0}};
        F_ApiSetElementRange(0, doc_, FP_ElementSelection, &r);
    }
    void run() { session().callCommand(49); }
};

TEST_F(HeadingRow, TheFirstBodyRowJoinsTheHeadingItsCellsRetagged)
{
    build({{"Plain", "above", {"h:H1,H2", "a,b", "c,d"}}, {"Plain", "", {"e,f", "g,h"}}});
    std::vector<F_ObjHandleT> t = tables(doc_);
    selectCellOf(t[0]);
    run();
    EXPECT_EQ(rows(doc_, t[0]), "h:H1*,H2*/h:a*,b*/c,d");
    // A table without a heading gets one.
    selectCellOf(t[1]);
    run();
    EXPECT_EQ(rows(doc_, t[1]), "h:e*,f*/g,h") << fmsim::dumpElementTree(session(), doc_);
    EXPECT_TRUE(shown().empty());
}

TEST_F(HeadingRow, AlertsWithoutADocumentOrOutsideATable)
{
    activate(0);
    run();
    build({{"Plain", "", {"a", "b"}}});
    F_ObjHandleT para = F_ApiGetId(doc_, F_ApiGetId(doc_, F_ApiGetId(0, doc_, FP_MainFlowInDoc), FP_HighestLevelElement),
                                   FP_FirstChildElement);
    F_ElementRangeT r{{F_ApiGetId(doc_, para, FP_ParentElement), para, 0},
                      {F_ApiGetId(doc_, para, FP_ParentElement), F_ApiGetId(doc_, para, FP_NextSiblingElement), 0}};
    F_ApiSetElementRange(0, doc_, FP_ElementSelection, &r);
    run();
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "No active document. Cannot continue.",
                                                 kMessageHeader + "No table detected in hierarchy. Cannot continue"}));
    EXPECT_EQ(rows(doc_, tables(doc_)[0]), "a/b");
}

// A refused cut changes nothing; a refused add or paste puts the row
// back at the start of the body, with no row left over in the heading.
TEST_F(HeadingRow, RefusedCutAddOrPasteLoseNoRow)
{
    for (auto [what, fault] : {std::pair{"cut", fmsim::Fault::Cut}, std::pair{"add rows", fmsim::Fault::AddRows},
                               std::pair{"paste", fmsim::Fault::Paste}}) {
        SCOPED_TRACE(what);
        build({{"Plain", "", {"h:H", "a", "b"}}});
        F_ObjHandleT t = tables(doc_)[0];
        selectCellOf(t);
        fmsim::armFault(session(), fault);
        run();
        fmsim::clearFaults(session());
        EXPECT_EQ(rows(doc_, t), "h:H*/a/b");
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
}

// A table's only body row stays in its body: FrameMaker refuses to cut
// it, and the command then changes nothing and says nothing.
TEST_F(HeadingRow, TheOnlyBodyRowStaysInTheBody)
{
    build({{"Plain", "", {"h:H", "a"}}, {"Plain", "", {"b,c"}}});
    std::vector<F_ObjHandleT> t = tables(doc_);
    for (F_ObjHandleT table : t) {
        selectCellOf(table);
        run();
    }
    EXPECT_EQ(rows(doc_, t[0]), "h:H*/a");
    EXPECT_EQ(rows(doc_, t[1]), "b,c");
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(session().area<fmsim::DocState>().doc(doc_)->checkParagraphs(), "");
}

// The plug-in's notification callback alone, registered for the XML
// open, so that the test sets the setting it reads.
void registerXmlOpen(IntT) { F_ApiNotification(FA_Note_PostOpenXML, True); }

class XmlOpen : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        hvtest::attachStandIn(driver(), hvtest::StandInModule().onInitialize(registerXmlOpen).onNotify(F_ApiNotify));
        driver().initialize();
    }
    void TearDown() override
    {
        ar_GeneralSettings.Setting11 = 0;
        SimTest::TearDown();
    }
};

// FrameMaker opens an XML document: with the setting on, its titles are
// put where their formats say.
TEST_F(XmlOpen, AnXmlDocumentOpenedGetsItsTitlesFixedWhenTheSettingIsOn)
{
    const std::string home = "C:\\Program Files\\Adobe\\Adobe FrameMaker 2019";
    fmsim::installFolder(session(), std::string(HV_FIXTURES_DIR) + "/structure", home + "\\Structure");
    const std::string tpl = home + "\\Structure\\xml\\ArboletTest\\template.fm";
    std::string text = fmsim::readFile(session(), tpl).value_or("");
    const std::string fmt = "<format type=\"table\" name=\"Format A\"/>";
    ASSERT_NE(text.find(fmt), std::string::npos);
    text.replace(text.find(fmt), fmt.size(), "<format type=\"table\" name=\"Format A\" title-position=\"below\"/>");
    fmsim::writeFile(session(), tpl, text);
    fmsim::writeFile(session(), "C:\\Docs\\prices.xml", hvtest::fixtureText("table_article.xml"));
    for (IntT on : {0, 1}) {
        SCOPED_TRACE(on);
        ar_GeneralSettings.Setting11 = on;
        int status = 0;
        F_ObjHandleT doc = fmsim::openFile(session(), "C:\\Docs\\prices.xml", true, false, status);
        ASSERT_NE(doc, 0u) << session().console;
        EXPECT_EQ(F_ApiGetInt(doc, F_ApiGetId(0, doc, FP_FirstTblInDoc), FP_TblTitlePosition), on ? 2 : 1);
        if (!on) {
            F_ApiClose(doc, FF_CLOSE_MODIFIED);
            continue;
        }
        // The repaired table saved as XML and opened again is the same
        // table, its title again where its format puts it.
        const std::string tree = fmsim::dumpElementTree(session(), doc);
        const std::string pgfs = fmsim::dumpParagraphs(session(), doc);
        fmsim::makeFolders(session(), "C:\\Out");
        F_PropValsT params = F_ApiGetSaveDefaultParams();
        params.val[F_ApiGetPropIndex(&params, FS_FileType)].propVal.u.ival = FV_SaveFmtXml;
        F_PropValsT *ret = nullptr;
        ASSERT_EQ(F_ApiSave(doc, "C:\\Out\\prices.xml", &params, &ret), doc);
        F_ApiDeallocatePropVals(&params);
        if (ret)
            F_ApiDeallocatePropVals(ret);
        ASSERT_EQ(F_ApiClose(doc, FF_CLOSE_MODIFIED), FE_Success);
        F_ObjHandleT again = fmsim::openFile(session(), "C:\\Out\\prices.xml", true, false, status);
        ASSERT_NE(again, 0u) << session().console;
        EXPECT_EQ(F_ApiGetInt(again, F_ApiGetId(0, again, FP_FirstTblInDoc), FP_TblTitlePosition), 2);
        EXPECT_EQ(fmsim::dumpParagraphs(session(), again), pgfs);
        std::string againTree = fmsim::dumpElementTree(session(), again);
        // Only the graphic's file is named anew, from the instance's new folder.
        const std::string asRead = "[file=\"logo.png\"]", moved = "[file=\"C:\\Docs\\logo.png\"]";
        ASSERT_NE(againTree.find(moved), std::string::npos) << againTree;
        againTree.replace(againTree.find(moved), moved.size(), asRead);
        EXPECT_EQ(againTree, tree);
        F_ApiClose(again, FF_CLOSE_MODIFIED);
    }
}

} // namespace
