// report_generator_test.cpp -- the plain report and the error report:
// reports made from their templates, saved and read back with their
// paragraphs, styles, markers and tables; runs; marker texts cut on a
// character boundary; each operation's failures; the error report's
// entries, its refused report paths and its template failures.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "Common/documents/open_save_close.h"
#include "Common/documents/report_generator.h"
#include "Common/documents/session_docs.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::takeString;

const char kDatePattern[] = "[A-Z][a-z]+ [1-9][0-9]?, [0-9]{4} - [0-2][0-9]:[0-5][0-9]:[0-5][0-9]";

// Fixture for the plain report. Each test starts and ends with the report state reset, because the
// report functions keep global state (the current report, its template name, the current entry)
// that would otherwise carry from one test into the next. Each test also starts with both report
// templates written into the plugin folder.
class Reports : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // Reset before the templates are written, so a report left by an earlier test cannot be
        // found by name in this one.
        hv_ReportsReset();
        // The templates go in the session's plugin folder. hv_ReportTemplatePath is checked
        // against templatePath, so both must build the same path from this folder.
        folder_ = session().options().pluginFolder;
        // saveAndReopen and the error report save under this folder, and the simulated file system
        // needs the folder to exist first.
        fmsim::makeFolders(session(), "C:\\Reports");
        putTemplate("Check", "reports/Check_Report_Template.fm");
        putTemplate("Structured", "reports/Check_Structured_Report_Template.fm");
    }
    void TearDown() override
    {
        hv_ReportsReset();
        SimTest::TearDown();
    }
    void putTemplate(const std::string &name, const std::string &fixture)
    {
        // The fixture text is written over any earlier file, so each test sees the template
        // exactly as stored in the fixtures.
        fmsim::writeFile(session(), templatePath(name), hvtest::fixtureText(fixture));
    }
    // Example: "Check" gives the plugin folder, a backslash, then "Check_Report_Template.fm". This
    // is the same name hv_ReportInit("Check", ...) is expected to look up.
    std::string templatePath(const std::string &name) const { return folder_ + "\\" + name + "_Report_Template.fm"; }
    // A missing file reads as "<missing>" rather than as an empty string, so a template that was
    // deleted never compares equal to one that was emptied.
    std::string fileText(const std::string &path) { return fmsim::readFile(session(), path).value_or("<missing>"); }

    // A source document with one element the entries point at.
    F_ObjHandleT source()
    {
        // The builder defines element Para with paragraph format Body. The built document is the
        // one that the entries' hypertext markers point into.
        hvtest::DocBuilder b(session(), "C:\\Docs\\source.fm");
        b.def("Para", "Body");
        F_ObjHandleT doc = b.build(E("Chapter", {E("Para", {T("checked")}).as("para")}));
        // para_ is kept for the link cases. Tests read its FP_Unique to build the expected
        // "openObjectId" marker text.
        para_ = b["para"];
        return doc;
    }
    static int openDocs()
    {
        int n = 0;
        // Walks the session's open-document list from its first document. The count lets tests
        // show that a failing call opened nothing.
        for (F_ObjHandleT d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, d, FP_NextOpenDocInSession))
            ++n;
        return n;
    }
    static F_ObjHandleT firstPgf(F_ObjHandleT doc)
    {
        // firstPgf goes from the main flow to its first text frame, then to that frame's first
        // paragraph. This assumes the flow has at least one frame.
        F_ObjHandleT flow = F_ApiGetId(0, doc, FP_MainFlowInDoc);
        return F_ApiGetId(doc, F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow), FP_FirstPgf);
    }
    // The main flow's chain, one "Format:text" an entry.
    static std::vector<std::string> chain(F_ObjHandleT doc)
    {
        std::vector<std::string> out;
        // Follows FP_NextPgfInFlow from the first paragraph. The vector lists paragraphs in flow
        // order, with the format name and the text joined by a colon, e.g. "Heading1:First run".
        for (F_ObjHandleT p = firstPgf(doc); p; p = F_ApiGetId(doc, p, FP_NextPgfInFlow))
            out.push_back(takeString(F_ApiGetString(doc, p, FP_Name)) + ":" + hvtest::textOf(doc, p));
        return out;
    }
    // The paragraph's markers, "type=text" each, in order.
    static std::vector<std::string> markers(F_ObjHandleT doc, F_ObjHandleT pgf)
    {
        std::vector<std::string> out;
        // Asks only for marker-anchor items. Their idata is the marker's handle, and they come in
        // text-offset order, which is why tests can expect the id marker at offset 0 before a link
        // at offset 2.
        F_TextItemsT items = F_ApiGetText(doc, pgf, FTI_MarkerAnchor);
        for (UIntT i = 0; i < items.len; ++i) {
            F_ObjHandleT m = items.val[i].u.idata;
            out.push_back(takeString(F_ApiGetString(doc, F_ApiGetId(doc, m, FP_MarkerTypeId), FP_Name)) + "=" +
                          takeString(F_ApiGetString(doc, m, FP_MarkerText)));
        }
        // The text items are owned by the caller and freed once their handles have been read.
        F_ApiDeallocateTextItems(&items);
        return out;
    }
    static std::string charTag(F_ObjHandleT doc, F_ObjHandleT pgf)
    {
        // Reads the character format at offset 0, so it reports the style over the first character
        // only.
        F_TextLocT at{pgf, 0};
        F_PropValT v = F_ApiGetTextPropVal(doc, &at, FP_CharTag);
        // A null string value reads as "", so a paragraph with no character format matches an
        // expected "".
        std::string out = v.propVal.u.sval ? v.propVal.u.sval : "";
        F_ApiDeallocateTypedVal(&v.propVal);
        return out;
    }
    static int textInt(F_ObjHandleT doc, F_ObjHandleT pgf, int prop)
    {
        F_TextLocT at{pgf, 0};
        // Like charTag, this reads the integer property at offset 0 of the paragraph, e.g.
        // FP_FontWeight.
        F_PropValT v = F_ApiGetTextPropVal(doc, &at, prop);
        return v.propVal.u.ival;
    }
    // Saves the document under the path, closes it and opens the file again.
    F_ObjHandleT saveAndReopen(F_ObjHandleT doc, const std::string &path)
    {
        // EXPECT rather than ASSERT, because this helper returns a value; callers assert on the
        // returned handle instead.
        EXPECT_TRUE(hv_DocSaveAs(doc, path.c_str()));
        // FF_CLOSE_MODIFIED closes the changed document without asking. Reopening from disk then
        // shows what was really saved, not what was held in memory.
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
        F_ObjHandleT back = hv_DocOpen(path.c_str(), 0, 0, 1, 1, 1, 1);
        EXPECT_TRUE(back) << path;
        return back;
    }

    // The table steps over a report of either template: widths cut to whole
    // points and counted to the first that is not above 0, rows below the
    // last, entries into the cells of the last row.
    void checkTable(F_ObjHandleT src)
    {
        // An empty name asks for the current report, the one the last entry was written into.
        F_ObjHandleT doc = hv_ReportFind("");
        FA_errno = 0;
        // With widths 100, 0, ... counting stops at the 0, giving one column. Its width is 100
        // points, stored as 100 × 65536 in metric units.
        F_ObjHandleT one = hv_ReportAddTable("ReportTable", 100, 0, 50, 0, 0, 0);
        ASSERT_TRUE(one);
        F_MetricsT w = F_ApiGetMetrics(doc, one, FP_TblColWidths);
        ASSERT_EQ(w.len, 1u);
        EXPECT_EQ(w.val[0], 100 * 65536);
        F_ApiDeallocateMetrics(&w);

        // Widths 72.9, 36.2, 20, 0 are cut to whole points 72, 36 and 20, and the 0 ends the list,
        // so the table has three columns.
        F_ObjHandleT table = hv_ReportAddTable("ReportTable", 72.9, 36.2, 20, 0, 0, 0);
        ASSERT_TRUE(table);
        EXPECT_EQ(takeString(F_ApiGetString(doc, table, FP_TblTag)), "ReportTable");
        w = F_ApiGetMetrics(doc, table, FP_TblColWidths);
        ASSERT_EQ(w.len, 3u);
        EXPECT_EQ(w.val[0], 72 * 65536);
        EXPECT_EQ(w.val[1], 36 * 65536);
        EXPECT_EQ(w.val[2], 20 * 65536);
        F_ApiDeallocateMetrics(&w);

        // Writes into column 2 of the table's last row. The source document and para_ make the
        // cell paragraph carry an object link, and "Bold" is applied as its style.
        F_ObjHandleT cell = hv_ReportAddTableEntry(src, "", para_, 2, "CellBody", "Bold", "in the cell");
        ASSERT_TRUE(cell);
        EXPECT_EQ(hv_ReportGetCurrent(), cell);
        EXPECT_EQ(hvtest::textOf(doc, cell), "in the cell");
        EXPECT_EQ(takeString(F_ApiGetString(doc, cell, FP_Name)), "CellBody");
        // The cell paragraph's entry id finds the same paragraph again, just as for entries in the
        // main flow.
        EXPECT_EQ(hv_ReportFindEntry(hv_ReportGetEntryId(cell)), cell);
        // A second entry goes into a paragraph of its own after the cell's
        // text, in the same cell.
        F_ObjHandleT second = hv_ReportAddTableEntry(0, "C:\\x.fm", 0, 2, "CellBody", "", "more");
        ASSERT_TRUE(second);
        EXPECT_EQ(hvtest::textOf(doc, second), "more");
        EXPECT_EQ(F_ApiGetId(doc, cell, FP_NextPgfInFlow), second);
        EXPECT_EQ(F_ApiGetId(doc, second, FP_InTextObj), F_ApiGetId(doc, cell, FP_InTextObj));
        EXPECT_EQ(hv_ReportGetCurrent(), second);
        // Columns 0 and 4 lie outside 1 to 3 for this three-column table, so both calls return 0
        // and write nothing.
        EXPECT_EQ(hv_ReportAddTableEntry(0, "", 0, 0, "CellBody", "", "x"), 0);
        EXPECT_EQ(hv_ReportAddTableEntry(0, "", 0, 4, "CellBody", "", "x"), 0);
        // The new row goes below the last row. The next entry's column then refers to that row, so
        // "next row" lands in row 2, column 1.
        EXPECT_EQ(hv_ReportAddTableRow(), 1);
        ASSERT_TRUE(hv_ReportAddTableEntry(0, "", 0, 1, "CellBody", "Red", "next row"));

        F_ObjHandleT back = saveAndReopen(doc, "C:\\Reports\\tables.fm");
        ASSERT_TRUE(back);
        // The three-column table, wherever the flow put it.
        F_ObjHandleT last = 0;
        // Both tables are saved in the report. Only the one with three column widths is kept, so
        // the earlier one-column table cannot be mistaken for it.
        for (F_ObjHandleT t = F_ApiGetId(0, back, FP_FirstTblInDoc); t; t = F_ApiGetId(back, t, FP_NextTblInDoc)) {
            F_MetricsT tw = F_ApiGetMetrics(back, t, FP_TblColWidths);
            if (tw.len == 3)
                last = t;
            F_ApiDeallocateMetrics(&tw);
        }
        ASSERT_TRUE(last);
        F_ObjHandleT row1 = F_ApiGetId(back, last, FP_FirstRowInTbl);
        F_ObjHandleT row2 = F_ApiGetId(back, row1, FP_NextRowInTbl);
        ASSERT_TRUE(row2);
        // c12 is row 1, column 2, where the first two cell entries were written.
        F_ObjHandleT c12 = F_ApiGetId(back, F_ApiGetId(back, row1, FP_FirstCellInRow), FP_NextCellInRow);
        F_ObjHandleT p12 = F_ApiGetId(back, c12, FP_FirstPgf);
        EXPECT_EQ(hvtest::textOf(back, p12), "in the cell");
        EXPECT_EQ(charTag(back, p12), "Bold");
        std::vector<std::string> m = markers(back, p12);
        ASSERT_EQ(m.size(), 2u);
        // In offset order: the id (added last, at 0), then the link at 2.
        EXPECT_EQ(m[0].substr(0, 3), "ID=");
        // The 43-byte prefix stops just before the element's unique id, which this helper does not
        // have.
        EXPECT_EQ(m[1].substr(0, 43), "Hypertext=openObjectId C:\\Docs\\source.fm:5 ");
        F_ObjHandleT more = F_ApiGetId(back, p12, FP_NextPgfInFlow);
        EXPECT_EQ(hvtest::textOf(back, more), "more");
        EXPECT_EQ(takeString(F_ApiGetString(back, more, FP_Name)), "CellBody");
        // The cell's last paragraph being "more" shows that the cell holds exactly the two entry
        // paragraphs, in the order written.
        EXPECT_EQ(F_ApiGetId(back, c12, FP_LastPgf), more);
        // The first cell of row 2 holds the entry written after hv_ReportAddTableRow.
        F_ObjHandleT p21 = F_ApiGetId(back, F_ApiGetId(back, row2, FP_FirstCellInRow), FP_FirstPgf);
        EXPECT_EQ(hvtest::textOf(back, p21), "next row");
        EXPECT_EQ(charTag(back, p21), "Red");
    }

    // Plugin folder of the session, read in SetUp.
    std::string folder_;
    // Set by source(); 0 in tests that never build the source document.
    F_ObjHandleT para_ = 0;
};

// ---- The plain report ----------------------------------------------------

TEST_F(Reports, AGeneratedReportReadsBackWithItsRunsStylesAndMarkers)
{
    // The template's text is kept so the end of the test can show that generating and saving the
    // report left it unchanged.
    const std::string tpl = fileText(templatePath("Check"));
    F_ObjHandleT src = source();
    // The linked element's unique id is the last word of the expected "openObjectId" marker.
    int unique = F_ApiGetInt(src, para_, FP_Unique);
    hv_ReportInit("Check", "First run", 1);
    // The three texts are joined into "Found an error". The style words "boldRED" hold both "bold"
    // and "red", so two character formats are applied.
    F_ObjHandleT found = hv_ReportAddEntry(src, "", para_, "Body", "boldRED", "Found ", "an ", "error");
    ASSERT_TRUE(found);
    F_ObjHandleT report = hv_ReportFind("");
    ASSERT_TRUE(report);
    // Lookup by name ignores case: "check" finds the report made from the "Check" template.
    EXPECT_EQ(hv_ReportFind("check"), report);
    EXPECT_EQ(takeString(F_ApiGetString(0, report, FP_Label)), "Check Report");
    EXPECT_EQ(takeString(F_ApiGetString(0, report, FP_Name)), "");   // an untitled copy
    EXPECT_EQ(F_ApiGetInt(0, report, 133), 1);
    // The element-boundary display and the three further properties given only by number must all
    // read 0 on the new report.
    for (int view : {FP_ElementBoundaryDisplay, 382, 383, 388})
        EXPECT_EQ(F_ApiGetInt(0, report, view), 0) << view;
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), report);
    EXPECT_EQ(hv_ReportGetCurrent(), found);

    // An entry with only a path: no source document or element is given.
    F_ObjHandleT missing = hv_ReportAddEntry(0, "C:\\Docs\\gone.fm", 0, "Body", "", "Missing", "", "");
    // hv_ReportAddLines and hv_ReportAddSpacers return the count they were asked for. In the chain
    // below, two lines appear as two "SingleLine" paragraphs and one spacer as one "Spacer".
    EXPECT_EQ(hv_ReportAddLines(2), 2);
    EXPECT_EQ(hv_ReportAddSpacers(1), 1);
    // A second run into the open report: a header of its own, no second title.
    hv_ReportInit("Check", "Second run", 1);
    ASSERT_TRUE(hv_ReportAddEntry(0, "", 0, "Heading1", "Italics", "Again", "", ""));
    EXPECT_EQ(hv_ReportFind(""), report);

    // The entry ids are the paragraphs' unique ids, found again by number.
    int id = hv_ReportGetEntryId(found);
    EXPECT_EQ(id, F_ApiGetInt(report, found, FP_Unique));
    EXPECT_GT(id, 0);
    EXPECT_EQ(hv_ReportFindEntry(id), found);
    EXPECT_EQ(hv_ReportFindEntry(hv_ReportGetEntryId(missing)), missing);
    // An id that no paragraph carries gives 0 rather than the nearest entry.
    EXPECT_EQ(hv_ReportFindEntry(id + 100000), 0);
    // An entry of 0 stands for the current entry, here the "Again" paragraph.
    EXPECT_EQ(hv_ReportGetEntryId(0), hv_ReportGetEntryId(hv_ReportGetCurrent()));

    F_ObjHandleT back = saveAndReopen(report, "C:\\Reports\\check.fm");
    ASSERT_TRUE(back);
    std::vector<std::string> got = chain(back);
    // Each run writes a header of five paragraphs: a SingleLine, an empty Body, the run name as
    // Heading1, the date and an empty Body. Only the first run is preceded by the template's empty
    // Body and the title; the second header follows straight after the first run's entries, lines
    // and spacer.
    std::vector<std::string> want = {
        "Body:", "Title:_____ Check Report _____",
        "SingleLine:", "Body:", "Heading1:First run", "Body:<date>", "Body:",
        "Body:Found an error", "Body:Missing", "SingleLine:", "SingleLine:", "Spacer:",
        "SingleLine:", "Body:", "Heading1:Second run", "Body:<date>", "Body:",
        "Heading1:Again",
    };
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // The date and time change from run to run, so that paragraph is matched against
        // kDatePattern as a whole instead of compared.
        if (want[i] == "Body:<date>")
            EXPECT_TRUE(std::regex_match(got[i], std::regex(std::string("Body:") + kDatePattern))) << got[i];
        else
            EXPECT_EQ(got[i], want[i]) << i;
    }
    // Styles: "Bold" first, "Red" over it; markers: the id, then the link.
    F_ObjHandleT p = firstPgf(back);
    // Seven steps from the first paragraph reach index 7 of the chain, "Body:Found an error".
    for (int i = 0; i < 7; ++i)
        p = F_ApiGetId(back, p, FP_NextPgfInFlow);
    EXPECT_EQ(charTag(back, p), "Red");
    // The character tag names only the last format applied, "Red", yet the weight stays bold from
    // "Bold" applied before it.
    EXPECT_EQ(textInt(back, p, FP_FontWeight), FV_WEIGHT_BOLD);
    EXPECT_EQ(markers(back, p), (std::vector<std::string>{"ID=" + std::to_string(id),
                                                          "Hypertext=openObjectId C:\\Docs\\source.fm:5 " +
                                                              std::to_string(unique)}));
    // The "Missing" entry has no style words and no object, so its link opens the named file at
    // its first page.
    p = F_ApiGetId(back, p, FP_NextPgfInFlow);
    EXPECT_EQ(charTag(back, p), "");
    ASSERT_EQ(markers(back, p).size(), 2u);
    EXPECT_EQ(markers(back, p)[1], "Hypertext=openlink C:\\Docs\\gone.fm:firstpage");
    // Entries without object or path carry the id marker alone.
    p = F_ApiGetId(back, p, FP_NextPgfInFlow);
    ASSERT_EQ(markers(back, p).size(), 1u);
    EXPECT_EQ(markers(back, p)[0].substr(0, 3), "ID=");
    // The template is as it was.
    EXPECT_EQ(fileText(templatePath("Check")), tpl);
}

TEST_F(Reports, StyleWordsApplyInTheirFixedOrderWhereverTheyStand)
{
    // Each case writes its own fresh entry, so no case sees the styles left by the one before it.
    hv_ReportInit("Check", "Styles", 0);
    // words: the style text; applied: the expected count returned; lastTag: the character tag left
    // on the paragraph; weight: the font weight at offset 0.
    struct {
        const char *words;
        int applied;
        const char *lastTag;
        int weight;
    } cases[] = {
        {"", 0, "", FV_WEIGHT_REGULAR},
        {"red bold", 2, "Red", FV_WEIGHT_BOLD},
        {"BOLD", 1, "Bold", FV_WEIGHT_BOLD},
        {"bored", 1, "Red", FV_WEIGHT_REGULAR},          // "Red" inside a longer word
        {"Underlined blue", 2, "Underline", FV_WEIGHT_REGULAR},
        {"purple, green and italics", 3, "Purple", FV_WEIGHT_REGULAR},
        {"nothing", 0, "", FV_WEIGHT_REGULAR},
    };
    // As the cases show, words match regardless of case, even inside longer words, and are applied
    // in a fixed order. So "red bold" ends with Red, and "Underlined blue" ends with Underline
    // after Blue.
    for (const auto &c : cases) {
        F_ObjHandleT pgf = hv_ReportAddEntry(0, "", 0, "Body", "", "styled text", "", "");
        ASSERT_TRUE(pgf) << c.words;
        F_ObjHandleT doc = hv_ReportFind("");
        EXPECT_EQ(hv_ReportApplyStyles(doc, pgf, c.words), c.applied) << c.words;
        EXPECT_EQ(charTag(doc, pgf), c.lastTag) << c.words;
        EXPECT_EQ(textInt(doc, pgf, FP_FontWeight), c.weight) << c.words;
    }
}

TEST_F(Reports, HypertextMarkersNameTheElementOrTheFile)
{
    F_ObjHandleT src = source();
    std::string unique = std::to_string(F_ApiGetInt(src, para_, FP_Unique));
    hv_ReportInit("Check", "Links", 0);
    // The first entry makes the report, so hv_ReportFind has a document to return.
    ASSERT_TRUE(hv_ReportAddEntry(0, "", 0, "Body", "", "target text", "", ""));
    F_ObjHandleT doc = hv_ReportFind("");
    // A source document, when given, supplies the path and wins over the path argument. A path
    // alone is looked up among open documents. An element gives an openObjectId link only when its
    // document is known; otherwise the link opens the file's first page.
    struct {
        F_ObjHandleT obj;
        const char *path;
        F_ObjHandleT elem;
        const char *text;   // nullptr: no marker
    } cases[] = {
        {src, "", para_, "openObjectId C:\\Docs\\source.fm:5 "},
        {src, "C:\\Other\\ignored.fm", 0, "openlink C:\\Docs\\source.fm:firstpage"},
        {0, "C:\\Docs\\source.fm", para_, "openObjectId C:\\Docs\\source.fm:5 "},   // the open document of the path
        {0, "C:\\Docs\\closed.fm", para_, "openlink C:\\Docs\\closed.fm:firstpage"},   // no document to ask
        {0, "C:\\Docs\\a.fm", 0, "openlink C:\\Docs\\a.fm:firstpage"},
        {0, "", para_, nullptr},
    };
    for (const auto &c : cases) {
        // Each case writes a fresh entry, so the marker count checked for the no-marker case
        // covers only that paragraph's own ID marker.
        F_ObjHandleT pgf = hv_ReportAddEntry(0, "", 0, "Body", "", "target text", "", "");
        F_ObjHandleT m = hv_ReportAddHypertext(doc, pgf, c.obj, c.path, c.elem);
        if (!c.text) {
            EXPECT_EQ(m, 0);
            EXPECT_EQ(markers(doc, pgf).size(), 1u);
            continue;
        }
        ASSERT_TRUE(m) << c.path;
        std::string want = c.text;
        // A trailing space in the expected text means the element's unique id follows it.
        if (want.back() == ' ')
            want += unique;
        EXPECT_EQ(takeString(F_ApiGetString(doc, m, FP_MarkerText)), want);
        // Links are anchored at offset 2 of the paragraph. This matches the plain-report test,
        // where the ID marker sits before the link at offset 0.
        EXPECT_EQ(F_ApiGetTextLoc(doc, m, FP_TextLoc).offset, 2);
    }
}

// Whether the bytes are whole UTF-8 characters.
bool wholeUtf8(const std::string &s)
{
    // Walks the string one character at a time. The lead byte gives the length: below 0x80 is 1
    // byte, 0xC0 to 0xDF is 2, 0xE0 to 0xEF is 3, 0xF0 and above is 4. For example, 0xE2 starts a
    // 3-byte character.
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // A lead byte from 0x80 to 0xBF is a continuation byte standing where a character should
        // start, so n is 0 and the string fails.
        size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        // A character whose bytes run past the end, as when a cut splits it, also fails.
        if (!n || i + n > s.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

TEST_F(Reports, OverLongMarkerTextsAreCutBeforeAWholeCharacter)
{
    hv_ReportInit("Check", "Long", 0);
    ASSERT_TRUE(hv_ReportAddEntry(0, "", 0, "Body", "", "long links", "", ""));
    F_ObjHandleT doc = hv_ReportFind("");
    // Every width of character, and every place of the cut inside one.
    for (std::string ch : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        // Padding of 0 to 3 'x' bytes moves where the character boundaries fall relative to the
        // marker limit. This puts the limit at each possible byte inside a 4-byte character.
        for (int pad = 0; pad < 4; ++pad) {
            std::string path = "C:\\" + std::string(pad, 'x');
            // The path grows by whole characters to at least 1100 bytes. The checks below rely on
            // the full marker text being longer than hv_REPORT_MARKER_MAX.
            while (path.size() < 1100)
                path += ch;
            std::string full = "openlink " + path + ":firstpage";
            F_ObjHandleT pgf = hv_ReportAddEntry(0, "", 0, "Body", "", "entry", "", "");
            F_ObjHandleT m = hv_ReportAddHypertext(doc, pgf, 0, path.c_str(), 0);
            ASSERT_TRUE(m);
            std::string text = takeString(F_ApiGetString(doc, m, FP_MarkerText));
            // The kept text is at most the limit and shorter than it by less than one character,
            // so at most the one split character is dropped.
            EXPECT_LE(text.size(), size_t(hv_REPORT_MARKER_MAX)) << pad;
            EXPECT_GT(text.size(), size_t(hv_REPORT_MARKER_MAX) - ch.size()) << pad;
            EXPECT_TRUE(wholeUtf8(text)) << pad << " " << ch.size();
            // What is kept is a prefix of the full "openlink ...:firstpage" text.
            EXPECT_EQ(full.compare(0, text.size(), text), 0);
        }
    }
    // A text that fits is kept whole.
    F_ObjHandleT pgf = hv_ReportAddEntry(0, "", 0, "Body", "", "entry", "", "");
    // A short path with a 2-byte character stays whole, with its ":firstpage" ending.
    F_ObjHandleT m = hv_ReportAddHypertext(doc, pgf, 0, "C:\\caf\xC3\xA9.fm", 0);
    EXPECT_EQ(takeString(F_ApiGetString(doc, m, FP_MarkerText)), "openlink C:\\caf\xC3\xA9.fm:firstpage");
}

TEST_F(Reports, EntriesFormatsMarkersAndVariablesOfTheCurrentEntry)
{
    hv_ReportInit("Check", "Details", 0);
    F_ObjHandleT pgf = hv_ReportAddEntry(0, "", 0, "Body", "", "Version ", "", "");
    ASSERT_TRUE(pgf);
    F_ObjHandleT doc = hv_ReportFind("");
    // An entry of 0 means the current entry. Only the paragraph format changes here, as the
    // character format is "".
    EXPECT_EQ(hv_ReportFormatEntry(0, "Heading1", ""), 1);
    EXPECT_EQ(takeString(F_ApiGetString(doc, pgf, FP_Name)), "Heading1");
    EXPECT_EQ(hv_ReportFormatEntry(pgf, "", "Bold"), 1);
    EXPECT_EQ(charTag(doc, pgf), "Bold");
    // A character format the report does not have returns 0.
    EXPECT_EQ(hv_ReportFormatEntry(pgf, "", "NoSuchFormat"), 0);
    // Markers go into the current entry at the given offset, here 3.
    F_ObjHandleT m = hv_ReportAddMarker("Hypertext", "gotolink here", 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(F_ApiGetTextLoc(doc, m, FP_TextLoc).offset, 3);
    // "Version " is 8 bytes, so the variable at offset 8 follows it, and the paragraph text shows
    // the variable's value.
    F_ObjHandleT v = hv_ReportAddVariable("Build", 8, "2.40");
    ASSERT_TRUE(v);
    EXPECT_EQ(hvtest::textOf(doc, pgf), "Version 2.40");
    // Setting the variable by name changes the text already in the paragraph.
    EXPECT_TRUE(hv_ReportSetVariable("Build", "2.41"));
    EXPECT_EQ(hvtest::textOf(doc, pgf), "Version 2.41");
    EXPECT_EQ(hv_ReportSetVariable("NoSuchVariable", "x"), 0);

    // Activating brings the report back; closing loses it even when
    // changed, and the next entry makes it anew from the template.
    F_ObjHandleT other = source();
    // Another document is put in front first, so hv_ReportActivate has to bring the report
    // forward.
    F_ApiSetInt(0, other, FP_IsInFront, 1);
    EXPECT_EQ(hv_ReportActivate(), doc);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), doc);
    // Closing returns 1 even though the report has unsaved changes. Afterwards no report is found.
    EXPECT_EQ(hv_ReportClose(), 1);
    EXPECT_EQ(hv_ReportFind(""), 0);
    ASSERT_TRUE(hv_ReportAddEntry(0, "", 0, "Body", "", "after", "", ""));
    F_ObjHandleT again = hv_ReportFind("");
    ASSERT_TRUE(again);
    // Index 1 is the title, after the template's leading empty Body. A report rebuilt from the
    // template starts with its title again.
    EXPECT_EQ(chain(again)[1], "Title:_____ Check Report _____");
    EXPECT_EQ(chain(again).back(), "Body:after");
}

TEST_F(Reports, EachOperationFailsWithoutItsReport)
{
    int before = openDocs();
    // Not initialised: nothing is made, the counts still come back.
    EXPECT_EQ(hv_ReportCreate(), 0);
    EXPECT_EQ(hv_ReportAddEntry(0, "C:\\a.fm", 0, "Body", "Bold", "x", "", ""), 0);
    // Without initialisation these still return the count asked for, though there is no report to
    // write into.
    EXPECT_EQ(hv_ReportAddLines(3), 3);
    EXPECT_EQ(hv_ReportAddSpacers(2), 2);
    EXPECT_EQ(hv_ReportAddTable("ReportTable", 72, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(openDocs(), before);
    // Failing while uninitialised raises no alert.
    EXPECT_TRUE(driver().alertTexts().empty());

    // Initialised, with no report open: the operations on an existing
    // report do nothing.
    hv_ReportInit("Check", "None", 0);
    EXPECT_EQ(hv_ReportFind(""), 0);
    EXPECT_EQ(hv_ReportFormatEntry(0, "Body", "Bold"), 0);
    EXPECT_EQ(hv_ReportAddMarker("ID", "1", 0), 0);
    EXPECT_EQ(hv_ReportAddVariable("V", 0, "d"), 0);
    EXPECT_EQ(hv_ReportSetVariable("V", "d"), 0);
    EXPECT_EQ(hv_ReportAddTableRow(), 0);
    EXPECT_EQ(hv_ReportAddTableEntry(0, "", 0, 1, "CellBody", "", "x"), 0);
    // With no report, an entry of 0 has no current entry to resolve to, so the id is 0.
    EXPECT_EQ(hv_ReportGetEntryId(0), 0);
    EXPECT_EQ(hv_ReportFindEntry(1), 0);
    EXPECT_EQ(hv_ReportActivate(), 0);
    EXPECT_EQ(hv_ReportClose(), 0);
    EXPECT_EQ(openDocs(), before);

    // Open, but no table in the last paragraph; a first width not above 0.
    ASSERT_TRUE(hv_ReportAddEntry(0, "", 0, "Body", "", "plain", "", ""));
    F_ObjHandleT doc = hv_ReportFind("");
    // The chain length before the failing calls lets the test show that they added no paragraphs.
    size_t length = chain(doc).size();
    EXPECT_EQ(hv_ReportAddTableRow(), 0);
    EXPECT_EQ(hv_ReportAddTableEntry(0, "", 0, 1, "CellBody", "", "x"), 0);
    // A first width of 0 or -5 makes no table at all, even though the second width is positive.
    EXPECT_EQ(hv_ReportAddTable("ReportTable", 0, 72, 0, 0, 0, 0), 0);
    EXPECT_EQ(hv_ReportAddTable("ReportTable", -5, 72, 0, 0, 0, 0), 0);
    EXPECT_EQ(chain(doc).size(), length);
    EXPECT_EQ(hv_ReportGetEntryId(firstPgf(doc)), 0);   // a paragraph without an "ID" marker

    // A missing template: the alert names it, and the entry is dropped.
    hv_ReportInit("Absent", "None", 1);
    EXPECT_EQ(hv_ReportAddEntry(0, "", 0, "Body", "", "lost", "", ""), 0);
    EXPECT_EQ(hv_ReportFind(""), 0);
    ASSERT_EQ(driver().alertTexts().size(), 1u);
    // The alert names the full template path built from the plugin folder.
    EXPECT_EQ(driver().alertTexts()[0],
              "An error occurred while attempting to generate the plugin report, using  the following template:\n\n" +
                  templatePath("Absent") +
                  "\n\nMake sure that the template exists  and that it isn't corrupt.");
    // An empty name gives the template path of the name last passed to hv_ReportInit, here
    // "Absent", even though that file is missing.
    StringT path = hv_ReportTemplatePath("");
    EXPECT_EQ(takeString(path), templatePath("Absent"));
    EXPECT_EQ(takeString(hv_ReportTemplatePath("Check")), templatePath("Check"));
}

TEST_F(Reports, TablesOfAStructuredReportReadBack)
{
    F_ObjHandleT src = source();
    hv_ReportInit("Structured", "Tables", 1);
    ASSERT_TRUE(hv_ReportAddEntry(0, "", 0, "Body", "", "Before the tables", "", ""));
    // The structured template goes through the same table steps as the unstructured one.
    checkTable(src);
    // A width past what a metric holds is held at the widest whole one;
    // a first width that is no number makes no table.
    hv_ReportInit("Structured", "Wide", 0);
    F_ObjHandleT doc = hv_ReportFind("");
    ASSERT_TRUE(doc);
    // 1e12 and 40000.5 are both held at 32767 whole points. The 0 ends the list at two columns.
    F_ObjHandleT wide = hv_ReportAddTable("ReportTable", 1e12, 40000.5, 0, 0, 0, 0);
    ASSERT_TRUE(wide);
    F_MetricsT w = F_ApiGetMetrics(doc, wide, FP_TblColWidths);
    ASSERT_EQ(w.len, 2u);
    EXPECT_EQ(w.val[0], F_MetricMake(32767));
    EXPECT_EQ(w.val[1], F_MetricMake(32767));
    F_ApiDeallocateMetrics(&w);
    // A NaN first width makes no table, like a first width of 0.
    EXPECT_EQ(hv_ReportAddTable("ReportTable", std::nan(""), 72, 0, 0, 0, 0), 0);
}

TEST_F(Reports, TablesOfAnUnstructuredReportReadBack)
{
    F_ObjHandleT src = source();
    hv_ReportInit("Check", "Tables", 1);
    ASSERT_TRUE(hv_ReportAddEntry(0, "", 0, "Body", "", "Before the tables", "", ""));
    checkTable(src);
}

// FrameMaker takes a new table's format by its name; a name the report has
// no format of gives its default (here the catalog's first, the template
// having no "Format A").
TEST_F(Reports, TablesTakeTheirFormatByName)
{
    hv_ReportInit("Check", "Formats", 1);
    ASSERT_TRUE(hv_ReportAddEntry(0, "", 0, "Body", "", "Before the tables", "", ""));
    F_ObjHandleT doc = hv_ReportFind("");
    ASSERT_TRUE(doc);
    // A table format named "Wide" is added to the report, so a table asked for by that name can
    // find it.
    F_ObjHandleT wide = F_ApiNewNamedObject(doc, FO_TblFmt, "Wide");
    ASSERT_TRUE(wide);
    const struct {
        const char *asked, *got;
    } rows[] = {{"Wide", "Wide"}, {"ReportTable", "ReportTable"}, {"Nonesuch", "ReportTable"}, {"", "ReportTable"}};
    for (const auto &r : rows) {
        F_ObjHandleT table = hv_ReportAddTable(r.asked, 72, 0, 0, 0, 0, 0);
        ASSERT_TRUE(table) << r.asked;
        EXPECT_EQ(takeString(F_ApiGetString(doc, table, FP_TblTag)), r.got) << r.asked;
    }
}

// ---- The error report ----------------------------------------------------

class ErrorReports : public Reports {
protected:
    // The error-report template is written to a fixed path outside the plugin folder, since
    // hv_ErrorReportSetup is given its path directly.
    void SetUp() override
    {
        Reports::SetUp();
        fmsim::writeFile(session(), kTemplate, hvtest::fixtureText("reports/Error_Report_Template.fm"));
    }
    static constexpr const char *kTemplate = "C:\\Tarnhollow\\Error_Report_Template.fm";
    // The report path the error report saves under. The refusal test compares other paths with
    // kTemplate.
    static constexpr const char *kReport = "C:\\Reports\\errors.fm";
    // The highest-level element's children: "Tag[id]:text" each.
    static std::vector<std::string> entries(F_ObjHandleT doc)
    {
        std::vector<std::string> out;
        F_ObjHandleT root = F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
        for (F_ObjHandleT e = F_ApiGetId(doc, root, FP_FirstChildElement); e; e = F_ApiGetId(doc, e, FP_NextSiblingElement))
            out.push_back(takeString(F_ApiGetString(doc, F_ApiGetId(doc, e, FP_ElementDef), FP_Name)) + ":" +
                          hvtest::textOf(doc, e));
        return out;
    }
    // The root's last child is the entry written most recently.
    static F_ObjHandleT lastEntry(F_ObjHandleT doc)
    {
        F_ObjHandleT root = F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
        return F_ApiGetId(doc, root, FP_LastChildElement);
    }
    // Returns the first value of the "id" attribute, or "" when the attribute is absent or has no
    // value.
    static std::string idOf(F_ObjHandleT doc, F_ObjHandleT elem)
    {
        F_AttributesT attrs = F_ApiGetAttributes(doc, elem);
        std::string out;
        for (UIntT i = 0; i < attrs.len; ++i)
            if (std::string(attrs.val[i].name) == "id" && attrs.val[i].values.len)
                out = attrs.val[i].values.val[0];
        F_ApiDeallocateAttributes(&attrs);
        return out;
    }
};

TEST_F(ErrorReports, EntriesOfEachKindReadBackFromTheSavedReport)
{
    const std::string tpl = fileText(kTemplate);
    F_ObjHandleT src = source();
    int unique = F_ApiGetInt(src, para_, FP_Unique);
    // Setup 101 gives the title "Document Inset Update Report", which is checked after the save
    // below.
    hv_ErrorReportSetup(101, kTemplate, kReport);
    // kind picks the entry's element and how the three texts are used. hypertext is the link flag.
    // entry is the expected "Tag:text" of the written element, and link is the expected marker
    // text.
    struct {
        int kind;
        int hypertext;
        F_ObjHandleT elem;
        const char *t1, *t2, *t3;
        std::string entry;      // "Tag:text"
        std::string link;       // the marker's text; "" none
    } cases[] = {
        {1, 0, 0, "a", "b", "c", "SingleLine:", ""},
        {2, 1, para_, "Head ", "of ", "it", "Heading1:Head of it",
         "openObjectId C:\\Docs\\source.fm:5 " + std::to_string(unique)},
        {6, 1, 0, "plain", "", "", "NormalMessage:plain", "openlink C:\\Docs\\source.fm:firstpage"},
        {8, 2, para_, "x", "y", "z", "HyperlinkMessage:xyz", ""},           // only a flag of exactly 1 links
        {12, 1, 0, "one", "two", "C:\\Else\\c.fm", "NormalMessageIndent:onetwo", "openlink C:\\Else\\c.fm:firstpage"},
        {13, 1, 0, "bullet", "", "goto ", "HyperlinkMessageBulletIndent:bullet", "goto <new>"},
        {14, 1, para_, "bold", "er", "C:\\Else\\d.fm", "BoldMessage:bolder", "openObjectId C:\\Else\\d.fm:5 " +
                                                                                std::to_string(unique)},
        {15, 0, 0, "x", "", "", "Spacer:", ""},
        {99, 0, 0, "x", "", "", "SingleLine:", ""},
        {203, 0, para_, "", "", "", "HyperlinkMessage:An inset reference element in C:\\Docs\\source.fm has no name. "
                                    "Without a name, the plugin cannot locate the source.  Element ID: " +
                                        std::to_string(para_), ""},
        {204, 0, para_, "", "", "",
         "HyperlinkMessage:An inset reference element in C:\\Docs\\source.fm has no file specified, Without a source file specification, the plugin cannot locate the source. Element ID: " +
             std::to_string(para_),
         ""},
        {206, 0, para_, "", "", "", "", ""},
        {207, 0, para_, "", "", "", "", ""},
        {3, 0, 0, "", "", "", "Heading1Hyperlink:", ""},   // empty texts joined: no text
    };
    // Each write appends one element, checked right away as the last child. Kinds 206 and 207
    // carry long fixed messages and are checked only in part.
    for (auto &c : cases) {
        hv_ErrorReportWrite(c.kind, src, c.elem, 7, 8, c.hypertext, c.t1, c.t2, c.t3);
        F_ObjHandleT doc = hv_ErrorReportState.doc;
        ASSERT_TRUE(doc) << c.kind;
        F_ObjHandleT e = lastEntry(doc);
        std::vector<std::string> all = entries(doc);
        if (c.kind == 206)
            EXPECT_EQ(all.back().substr(0, 59), "HyperlinkMessage:Tilewright was unable to adjust a relative");
        else if (c.kind == 207)
            EXPECT_NE(all.back().find("Source element tag: Para. Element ID: " + std::to_string(para_)),
                      std::string::npos) << all.back();
        else
            EXPECT_EQ(all.back(), c.entry) << c.kind;
        // Every entry's "id" attribute holds its own unique id, whatever the kind.
        EXPECT_EQ(idOf(doc, e), std::to_string(F_ApiGetInt(doc, e, FP_Unique))) << c.kind;
        // "goto <new>" stands for "goto " followed by the new element's unique id, which is known
        // only after the write.
        std::string link = c.link == "goto <new>" ? "goto " + std::to_string(F_ApiGetInt(doc, e, FP_Unique)) : c.link;
        std::vector<std::string> got = markers(doc, e);
        if (link.empty())
            EXPECT_TRUE(got.empty()) << c.kind;
        else
            EXPECT_EQ(got, std::vector<std::string>{"Hypertext=" + link}) << c.kind;
    }
    // Saved under the report path at once, titled by its kind.
    F_ObjHandleT doc = hv_ErrorReportState.doc;
    // The report already carries kReport as its name, so it was saved there when it was made.
    EXPECT_EQ(takeString(F_ApiGetString(0, doc, FP_Name)), kReport);
    EXPECT_EQ(F_ApiGetInt(0, doc, 133), 1);
    F_ObjHandleT back = saveAndReopen(doc, "C:\\Reports\\errors-copy.fm");
    // The handle is cleared because saveAndReopen closed that document.
    hv_ErrorReportState.doc = 0;
    ASSERT_TRUE(back);
    std::vector<std::string> all = entries(back);
    // The template supplies four header entries before the first written one. Each case adds one
    // entry, so all[4] is kind 1's SingleLine and all[5] is kind 2's heading.
    ASSERT_GE(all.size(), 4u + sizeof cases / sizeof cases[0]);
    EXPECT_EQ(all[0], "Heading1:Document Inset Update Report");
    EXPECT_EQ(all[1], "LongDateAndTime:");
    EXPECT_EQ(all[2], "NormalMessage:");
    EXPECT_EQ(all[3], "SingleLine:");
    EXPECT_EQ(all[5], "Heading1:Head of it");
    EXPECT_EQ(fileText(kTemplate), tpl);
    EXPECT_TRUE(fmsim::fileExists(session(), kReport));
}

TEST_F(ErrorReports, AReportPathThatWouldSaveOverTheTemplateIsRefused)
{
    const std::string tpl = fileText(kTemplate);
    int before = openDocs();
    // The empty path and a path that differs from kTemplate only in case and a "\.\" step are both
    // refused. For each, no report opens, the report is not disabled, no alert appears, and the
    // template is untouched.
    for (const char *path : {"", "c:\\tarnhollow\\.\\ERROR_REPORT_TEMPLATE.fm"}) {
        hv_ErrorReportSetup(100, kTemplate, path);
        hv_ErrorReportWrite(6, 0, 0, 0, 0, 0, "never", "", "");
        EXPECT_EQ(hv_ErrorReportState.doc, 0) << path;
        EXPECT_EQ(hv_ErrorReportState.disabled, 0) << path;
        EXPECT_EQ(openDocs(), before) << path;
        EXPECT_EQ(fileText(kTemplate), tpl) << path;
    }
    EXPECT_TRUE(driver().alertTexts().empty());
    // Once a report path is set, the report is made.
    hv_ErrorReportSetup(100, kTemplate, kReport);
    hv_ErrorReportWrite(6, 0, 0, 0, 0, 0, "now", "", "");
    ASSERT_TRUE(hv_ErrorReportState.doc);
    EXPECT_EQ(entries(hv_ErrorReportState.doc).back(), "NormalMessage:now");
    EXPECT_EQ(entries(hv_ErrorReportState.doc)[0], "Heading1:Book Inset Update Report");
    EXPECT_EQ(fileText(kTemplate), tpl);
}

TEST_F(ErrorReports, OverLongLinksAreCutBeforeAWholeCharacter)
{
    hv_ErrorReportSetup(104, kTemplate, kReport);
    // The euro sign is 3 bytes, so pads of 0 to 2 put the marker limit at each byte inside one
    // character.
    for (int pad = 0; pad < 3; ++pad) {
        std::string path = "C:\\" + std::string(pad, 'x');
        while (path.size() < 1100)
            path += "\xE2\x82\xAC";
        // Kind 12 links to the third text as a file; kind 13 appends the id.
        for (int kind : {12, 13}) {
            // The link flag is 1 and the long path is the third text, which both kinds build their
            // link from.
            hv_ErrorReportWrite(kind, 0, 0, 0, 0, 1, "t", "", path.c_str());
            F_ObjHandleT doc = hv_ErrorReportState.doc;
            ASSERT_TRUE(doc);
            std::vector<std::string> got = markers(doc, lastEntry(doc));
            ASSERT_EQ(got.size(), 1u);
            // The marker type prefix is stripped so only the marker text is measured.
            std::string text = got[0].substr(std::string("Hypertext=").size());
            EXPECT_LE(text.size(), size_t(hv_REPORT_MARKER_MAX));
            // Cutting drops fewer than 3 bytes, the width of one euro sign.
            EXPECT_GT(text.size(), size_t(hv_REPORT_MARKER_MAX) - 3);
            EXPECT_TRUE(wholeUtf8(text)) << kind << " " << pad;
        }
    }
    // Setup 104 gives the title "General Inset Inventory Report".
    EXPECT_EQ(entries(hv_ErrorReportState.doc)[0], "Heading1:General Inset Inventory Report");
}

TEST_F(ErrorReports, TemplateFailuresAlertAndDisableTheReport)
{
    // A template that does not open: one alert, and disabled from then on.
    hv_ErrorReportSetup(100, "C:\\Tarnhollow\\missing.fm", kReport);
    hv_ErrorReportWrite(6, 0, 0, 0, 0, 0, "a", "", "");
    // A second write while disabled does not alert again; the vector check below expects exactly
    // one alert.
    hv_ErrorReportWrite(6, 0, 0, 0, 0, 0, "b", "", "");
    EXPECT_EQ(hv_ErrorReportState.disabled, 1);
    // hv_ErrorReportCreate returns 0 once the report is disabled.
    EXPECT_EQ(hv_ErrorReportCreate(), 0);
    EXPECT_EQ(driver().alertTexts(),
              std::vector<std::string>{"An error occurred while generating the plugin report. Make sure that the "
                                       "template is in your Tarnhollow subfolder and that it isn't corrupt."});
    EXPECT_FALSE(fmsim::fileExists(session(), kReport));
    // The reset clears the disabled flag, so the next template is tried afresh.
    hv_ReportsReset();

    // A template without a highest-level element.
    fmsim::writeFile(session(), "C:\\Tarnhollow\\flat.fm", hvtest::fixtureText("reports/Check_Report_Template.fm"));
    hv_ErrorReportSetup(100, "C:\\Tarnhollow\\flat.fm", "C:\\Reports\\flat.fm");
    hv_ErrorReportWrite(6, 0, 0, 0, 0, 0, "a", "", "");
    EXPECT_EQ(hv_ErrorReportState.doc, 0);
    EXPECT_EQ(hv_ErrorReportState.disabled, 1);
    EXPECT_EQ(driver().alertTexts().back(),
              "There is an error in the plugin report template. It has either been changed manually, or it is "
              "corrupt. The plugin report cannot be generated. Please replace the template file with a non-corrupt "
              "original.");
    hv_ReportsReset();

    // A template without the entry's element definition.
    std::string text = hvtest::fixtureText("reports/Error_Report_Template.fm");
    // Renaming the BoldMessage definition leaves kind 14 without its element, while the other
    // kinds still have theirs.
    size_t at = text.find("<element-def tag=\"BoldMessage\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("<element-def tag=\"BoldMessage\"").size(), "<element-def tag=\"Unused\"");
    fmsim::writeFile(session(), "C:\\Tarnhollow\\partial.fm", text);
    hv_ErrorReportSetup(100, "C:\\Tarnhollow\\partial.fm", "C:\\Reports\\partial.fm");
    hv_ErrorReportWrite(14, 0, 0, 0, 0, 1, "bold", "", "");
    EXPECT_EQ(driver().alertTexts().back(),
              "A critical error occurred while printing to the plugin error report. The template may have been "
              "altered or it may be corrupt. Seek technical support");
    // That failure alerts but does not disable the report. The report stays open, and a later
    // kind-6 entry still works.
    ASSERT_TRUE(hv_ErrorReportState.doc);
    EXPECT_EQ(hv_ErrorReportState.disabled, 0);
    hv_ErrorReportWrite(6, 0, 0, 0, 0, 0, "still works", "", "");
    EXPECT_EQ(entries(hv_ErrorReportState.doc).back(), "NormalMessage:still works");

    // Closing forgets the report; the next entry makes it again.
    F_ObjHandleT first = hv_ErrorReportState.doc;
    hv_ErrorReportClose();
    EXPECT_EQ(hv_ErrorReportState.doc, 0);
    // After closing, the document is neither on screen nor found by its path.
    EXPECT_FALSE(F_ApiGetInt(0, first, FP_IsOnScreen) || hv_DocFindByPath("C:\\Reports\\partial.fm"));
    // Closing again with no report open is called here only to show the next write still makes a
    // report.
    hv_ErrorReportClose();
    // Kind 1 needs no texts; writing it makes the report anew from the template.
    hv_ErrorReportWrite(1, 0, 0, 0, 0, 0, "", "", "");
    EXPECT_TRUE(hv_ErrorReportState.doc);
}

}  // namespace
