// maintenance_test.cpp -- the clean-up runs over one document and over a
// book: catalogs, master pages, variables, file names of cross-references,
// conditions, the book update, find-and-paste, and the book-wide driver
// with a closed chapter and a cancel in the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/cancel.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/text/library_errors.h"
#include "Common/text/string_lists.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/book_update.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"

namespace {

// Fixture for the clean-up tests: each test starts from a fresh simulated session with the
// "maintenance.fm" chapter open as doc, and gets helpers that read a document's named lists, its
// main flow's text and how many alerts have been shown so far.
class Maintenance : public hvtest::SimTest {
protected:
    // Both global flags are zeroed after the base set-up, so an error or cancel left by an earlier
    // test can't satisfy a later hv_ERR_CANCELLED check; the chapter is opened last, on the clean
    // session.
    void SetUp() override
    {
        SimTest::SetUp();
        hv_LastError = 0;
        hv_OperationAborted = 0;
        doc = open("C:\\M\\chapter.fm");
    }
    // Writes the fixture text to the path first, so any path gives a new, untouched copy of the
    // same chapter; the arguments 0, 0, 1, 1, 1, 1 are the hidden pattern, which never asks about
    // the view, so no alert answer has to be queued.
    F_ObjHandleT open(const std::string &path)
    {
        fmsim::writeFile(session(), path, hvtest::fixtureText("maintenance.fm"));
        F_ObjHandleT d = hv_DocOpen(path.c_str(), 0, 0, 1, 1, 1, 1);
        // An EXPECT, not an ASSERT: a failed open is reported with its path and 0 is returned, so
        // the test goes on and its later checks fail too.
        EXPECT_NE(d, 0u) << path;
        return d;
    }
    // The names of a document's list, joined by "|".
    std::string names(F_ObjHandleT d, int firstProp, int nextProp)
    {
        std::string out;
        // The first object is read with parent 0 from the document itself, each next one with the
        // document as parent, until a 0 handle ends the walk; an empty list gives "".
        for (F_ObjHandleT o = F_ApiGetId(0, d, firstProp); o; o = F_ApiGetId(d, o, nextProp))
            out += (out.empty() ? "" : "|") + hvtest::takeString(F_ApiGetString(d, o, FP_Name));
        return out;
    }
    F_ObjHandleT firstPgf(F_ObjHandleT d)
    {
        // Main flow, then its first text frame, then that frame's first paragraph; the
        // find-and-paste tests take their offsets from this paragraph.
        F_ObjHandleT flow = F_ApiGetId(0, d, FP_MainFlowInDoc);
        return F_ApiGetId(d, F_ApiGetId(d, flow, FP_FirstTextFrameInFlow), FP_FirstPgf);
    }
    std::string flowText(F_ObjHandleT d)
    {
        std::string out;
        // Follows FP_NextPgfInFlow rather than one frame's list, so paragraphs in later frames of
        // the flow are included, each ended by a newline.
        for (F_ObjHandleT p = firstPgf(d); p; p = F_ApiGetId(d, p, FP_NextPgfInFlow))
            out += hvtest::textOf(d, p) + "\n";
        return out;
    }
    // Tests read this before a call and compare after it, to count or slice off just the alerts
    // that call produced.
    size_t alerts() { return driver().alertTexts().size(); }
    // Opened in SetUp from C:\M\chapter.fm, the path the book fixtures list as their first
    // chapter.
    F_ObjHandleT doc = 0;
};

TEST_F(Maintenance, DeletingEveryFormatOfAKind)
{
    ASSERT_NE(F_ApiGetId(0, doc, FP_FirstPgfFmtInDoc), 0u);
    // Answer 1 to the queued question refuses it: the call returns -1 and every paragraph format
    // is still there.
    driver().answerAlert(1);
    EXPECT_EQ(hv_DocDeleteAllFormats(doc, FO_PgfFmt, 1), -1) << "refused";
    EXPECT_EQ(driver().alertTexts().back(), "This will delete every paragraph format out of the active document, "
                                            "used or unused. Are you sure you want to continue?");
    EXPECT_NE(F_ApiGetId(0, doc, FP_FirstPgfFmtInDoc), 0u);
    const std::string chars = names(doc, FP_FirstCharFmtInDoc, FP_NextCharFmtInDoc);
    // Bars plus one: the number of character formats the next call should report deleted.
    const size_t charCount = std::count(chars.begin(), chars.end(), '|') + 1;
    // Answer 0 lets the deletion go ahead, and the result is the number of formats removed.
    driver().answerAlert(0);
    EXPECT_EQ(hv_DocDeleteAllFormats(doc, FO_CharFmt, 1), (IntT)charCount);
    EXPECT_EQ(F_ApiGetId(0, doc, FP_FirstCharFmtInDoc), 0u);
    // With the last argument 0 nothing is asked, so no answer is queued.
    EXPECT_GT(hv_DocDeleteAllFormats(doc, FO_PgfFmt, 0), 0);
    EXPECT_EQ(F_ApiGetId(0, doc, FP_FirstPgfFmtInDoc), 0u);
    EXPECT_EQ(hv_DocDeleteAllFormats(doc, FO_CondFmt, 0), 0);
    // A 0 document gives -1, the same result as a refused question.
    EXPECT_EQ(hv_DocDeleteAllFormats(0, FO_PgfFmt, 0), -1);
}

TEST_F(Maintenance, AFormatFrameMakerRefusesToDeleteEndsTheLoop)
{
    // The armed fault makes the platform refuse the first deletion; the run stops there with
    // nothing counted and the paragraph formats left in place.
    fmsim::armFault(session(), fmsim::Fault::Delete);
    EXPECT_EQ(hv_DocDeleteAllFormats(doc, FO_PgfFmt, 0), 0);
    EXPECT_NE(F_ApiGetId(0, doc, FP_FirstPgfFmtInDoc), 0u);
}

TEST_F(Maintenance, UnusedMasterPagesGoLeftAndRightStay)
{
    EXPECT_EQ(names(doc, FP_FirstMasterPageInDoc, FP_PageNext), "Left|Right|Wide|Unused1|Unused2");
    // Answer 0 goes ahead: of the five pages only Unused1 and Unused2 go, so the result is 2, and
    // Wide stays along with Left and Right.
    driver().answerAlert(0);
    EXPECT_EQ(hv_DocDeleteUnusedMasterPages(doc, 1), 2);
    EXPECT_NE(driver().alertTexts().back().find("except for the Left and Right pages"), std::string::npos);
    EXPECT_EQ(names(doc, FP_FirstMasterPageInDoc, FP_PageNext), "Left|Right|Wide");
    // A second run finds no unused page left and returns 0; a 0 document gives -1.
    EXPECT_EQ(hv_DocDeleteUnusedMasterPages(doc, 0), 0);
    EXPECT_EQ(hv_DocDeleteUnusedMasterPages(0, 0), -1);
}

TEST_F(Maintenance, VariableDefinitionsOutsideTheKeepList)
{
    const std::string before = names(doc, FP_FirstVarFmtInDoc, FP_NextVarFmtInDoc);
    ASSERT_NE(before.find("bleedtab"), std::string::npos);
    // Answer 1 refuses, so the run returns -1 before deleting anything.
    driver().answerAlert(1);
    EXPECT_EQ(hv_DocDeleteVarDefs(doc, 1), -1);
    EXPECT_NE(driver().alertTexts().back().find("out of the of the active document"), std::string::npos);
    // Without the question; of the fixture's definitions only bleedtab and Version are outside the
    // keep list.
    IntT deleted = hv_DocDeleteVarDefs(doc, 0);
    const std::string after = names(doc, FP_FirstVarFmtInDoc, FP_NextVarFmtInDoc);
    // Each list is padded with bars at both ends so a name matches only whole: "ProductName" can't
    // be found inside "ProductNameShort".
    for (const char *kept : {"ProductName", "ProductNameShort", "BleedTab3", "Page Count"})
        EXPECT_NE(("|" + after + "|").find(std::string("|") + kept + "|"), std::string::npos) << kept << ": " << after;
    for (const char *gone : {"bleedtab", "Version"})
        EXPECT_EQ(("|" + after + "|").find(std::string("|") + gone + "|"), std::string::npos) << gone;
    // Two deleted, bleedtab and Version: lower-case bleedtab goes while BleedTab3 stays.
    EXPECT_EQ(deleted, 2);
    // Run again, nothing outside the keep list is left, so 0.
    EXPECT_EQ(hv_DocDeleteVarDefs(doc, 0), 0);
    // A refused deletion ends the run and is not counted.
    F_ObjHandleT other = open("C:\\M\\other.fm");
    fmsim::armFault(session(), fmsim::Fault::Delete);
    EXPECT_EQ(hv_DocDeleteVarDefs(other, 0), 0);
    EXPECT_EQ(names(other, FP_FirstVarFmtInDoc, FP_NextVarFmtInDoc), before);
}

TEST_F(Maintenance, CrossReferenceFilesToSmallLettersKeepTheDriveLetter)
{
    // Alerts before the run, so the four this run adds can be indexed from n.
    size_t n = alerts();
    // Two files changed: the empty middle entry of the three is not counted.
    EXPECT_EQ(hv_DocLowerCaseXRefFiles(doc), 2);
    // Only the letters after the drive are made small: D: stays upper case while Books\Chap1
    // becomes books\chap1.
    EXPECT_EQ(hvtest::xrefFilesOf(doc), "D:\\books\\chap1.fm||C:\\art\\sub\\two.fm");
    auto texts = driver().alertTexts();
    ASSERT_EQ(texts.size(), n + 4) << "each file shown, then read back and shown again";
    // Both alerts for the first file show the changed name: the first as it is written, the second
    // as it is read back.
    EXPECT_EQ(texts[n], "D:\\books\\chap1.fm");
    EXPECT_EQ(texts[n + 1], "D:\\books\\chap1.fm");
    // A 0 document gives 0 here, not the -1 of the deletion runs.
    EXPECT_EQ(hv_DocLowerCaseXRefFiles(0), 0);
}

TEST_F(Maintenance, ACancelledCrossReferenceRunTakesItsMarkOffEveryFile)
{
    // Esc is seen at the first poll; answer 0 to the question that follows confirms the cancel.
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);
    // The cancel leaves 0 counted and the error set, and both paths come back in their first mixed
    // case, so a cancelled run keeps none of its changes.
    EXPECT_EQ(hv_DocLowerCaseXRefFiles(doc), 0);
    EXPECT_EQ(hv_LastError, hv_ERR_CANCELLED);
    EXPECT_EQ(hvtest::xrefFilesOf(doc), "D:\\Books\\Chap1.fm||C:\\Art\\Sub\\Two.FM");
}

TEST_F(Maintenance, GraphicRunsCountNothingWithoutImportedGraphics)
{
    // The fixture has no imported graphics, so both runs count 0, as does a 0 document.
    EXPECT_EQ(hv_DocLowerCaseGraphicPaths(doc), 0);
    EXPECT_EQ(hv_DocTifToPng(doc), 0);
    EXPECT_EQ(hv_DocTifToPng(0), 0);
}

// The graphic runs over imported graphics: by reference, each path's
// letters made small, or ".tif"/".tiff" at the end of the file's own name
// made ".png"; a folder named like an extension keeps its name, and a
// graphic copied in (no path) is counted and left alone.
TEST_F(Maintenance, GraphicRunsChangeOnlyTheFilesOwnName)
{
    using hvtest::G;
    // A document built from scratch with three Figure elements, each an anchored frame holding one
    // inset by reference, named a, b and c for the lookups below.
    hvtest::DocBuilder b(session(), "C:\\Docs\\figures.fm");
    b.def("Figure", "", FV_FO_GRAPHIC);
    F_ObjHandleT figures = b.build(hvtest::E(
        "Chapter",
        {hvtest::E("Figure").frame(G(FO_AFrame, {G(FO_Inset).file("C:\\Art\\Shots.TIFF\\Fig1.TIF").as("a")})),
         hvtest::E("Figure").frame(G(FO_AFrame, {G(FO_Inset).file("C:\\Art\\Logo.tiff").as("b")})),
         hvtest::E("Figure").frame(G(FO_AFrame, {G(FO_Inset).file("C:\\Art\\Plan.png").as("c")}))}));
    // Reads an inset's file path through the builder's name for it.
    auto path = [&](const char *n) { return hvtest::takeString(F_ApiGetString(figures, b[n], FP_InsetFile)); };
    // All three insets are counted, Plan.png too though its path doesn't change, so the count is
    // of graphics visited, not of paths changed.
    EXPECT_EQ(hv_DocTifToPng(figures), 3);
    // The folder Shots.TIFF keeps its extension-like name; only the file's own ".TIF" became
    // ".png".
    EXPECT_EQ(path("a"), "C:\\Art\\Shots.TIFF\\Fig1.png");
    EXPECT_EQ(path("b"), "C:\\Art\\Logo.png");
    EXPECT_EQ(path("c"), "C:\\Art\\Plan.png");
    // Here the drive letter is made small too, "C:" becoming "c:", unlike the cross-reference run,
    // which keeps it.
    EXPECT_EQ(hv_DocLowerCaseGraphicPaths(figures), 3);
    EXPECT_EQ(path("a"), "c:\\art\\shots.tiff\\fig1.png");
    EXPECT_EQ(path("c"), "c:\\art\\plan.png");
}

TEST_F(Maintenance, ConditionsShownAndHiddenByName)
{
    F_ObjHandleT draft = F_ApiGetNamedObject(doc, FO_CondFmt, "Draft");
    F_ObjHandleT print = F_ApiGetNamedObject(doc, FO_CondFmt, "Print");
    // Show-all is turned on first so the next call can be seen to turn it off.
    F_ApiSetInt(0, doc, FP_ShowAll, 1);
    F_StringsT none = {0, NULL};
    // Mode 1 with an empty list: show-all goes off and every condition not named, Draft among
    // them, is hidden.
    EXPECT_EQ(hv_DocShowCondTags(doc, &none, 1), 1);
    EXPECT_EQ(F_ApiGetInt(0, doc, FP_ShowAll), 0);
    EXPECT_EQ(F_ApiGetInt(doc, draft, FP_CondFmtIsShown), 0);
    F_StringsT list = {0, NULL};
    hv_StringsPush(&list, "Nowhere");
    hv_StringsPush(&list, "Draft");
    // A name with no condition, Nowhere, is passed over without failing the call; Draft, named, is
    // shown.
    EXPECT_EQ(hv_DocShowCondTags(doc, &list, 1), 1);
    EXPECT_EQ(F_ApiGetInt(doc, draft, FP_CondFmtIsShown), 1);
    hv_StringsFree(&list);
    hv_StringsPush(&list, "Print");
    // Mode 2 hides the named conditions, here Print.
    EXPECT_EQ(hv_DocShowCondTags(doc, &list, 2), 1);
    EXPECT_EQ(F_ApiGetInt(doc, print, FP_CondFmtIsShown), 0);
    // A 0 document returns 0 and sets hv_ERR_NO_DOC.
    EXPECT_EQ(hv_DocShowCondTags(0, &list, 2), 0);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
    hv_StringsFree(&list);
}

TEST_F(Maintenance, BookUpdateTakesEachChoiceOnlyWhenExactlyOne)
{
    fmsim::writeFile(session(), "C:\\M\\b.book", R"(<fm-book version="1"><component path="C:\M\chapter.fm"/></fm-book>)");
    F_ObjHandleT book = hv_DocOpen("C:\\M\\b.book", 0, 0, 1, 1, 1, 1);
    // A 0 book gives 0.
    EXPECT_EQ(hv_BookUpdate(0, 1, 1, 1, 1, 1, 1, 1), 0);
    // The seven choices map in order to generated files, master pages, numbering, OLE links, text
    // references, cross-references and the error log; master pages gets 2 and is passed as 0, the
    // same as OLE links' 0.
    EXPECT_EQ(hv_BookUpdate(book, 1, 2, 1, 0, 1, 1, 1), 1);
    auto &calls = session().area<fmsim::BookUpdateState>().calls;
    ASSERT_EQ(calls.size(), 1u);
    struct {
        int num, value;
    } want[] = {{FS_UpdateBookGeneratedFiles, 1},   {FS_UpdateBookMasterPages, 0}, {FS_UpdateBookNumbering, 1},
                {FS_UpdateBookOleLinks, 0},   {FS_UpdateBookTextReferences, 1},  {FS_UpdateBookXRefs, 1},
                {FS_ShowBookErrorLog, 1}};
    for (const auto &w : want)
        EXPECT_EQ(calls[0].param(w.num), w.value) << w.num;
    // The fixed update passes the twelve parameters with only 1, 3 and 6 set to 1.
    hv_BookUpdateFixed(book);
    ASSERT_EQ(calls.size(), 2u);
    for (int num = 1; num <= 12; ++num)
        EXPECT_EQ(calls[1].param(num), num == 1 || num == 3 || num == 6 ? 1 : 0) << num;
}

// The update is 1 exactly when FrameMaker says it went through: not when
// FrameMaker refuses it, when a chapter is missing, nor when it stops
// part-way at a generated file it cannot write, the files before that one
// rewritten already.
TEST_F(Maintenance, BookUpdateIsOneExactlyWhenItWentThrough)
{
    const std::string generated = R"(<fm-document version="1"><formats><format type="paragraph" name="Body"/>
      </formats><flow name="A" main="yes"><paragraph format="Body"><text>old</text></paragraph></flow>
      </fm-document>)";
    struct Case {
        const char *name;
        const char *chapter;         // the chapter the book lists
        bool refused;                // FrameMaker refuses the update
        const char *readOnly;        // a generated file that cannot be written, or none
        IntT result;
        bool tocRewritten;
    } cases[] = {
        {"went through", "C:\\M\\chapter.fm", false, nullptr, 1, true},
        {"refused", "C:\\M\\chapter.fm", true, nullptr, 0, false},
        {"a missing chapter", "C:\\M\\gone.fm", false, nullptr, 0, false},
        {"stopped part-way at a read-only index", "C:\\M\\chapter.fm", false, "C:\\M\\ix.fm", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both generated files are written again each case, since an earlier case may have
        // rewritten them; text still equal to generated after the call means the file was not
        // touched.
        fmsim::writeFile(session(), "C:\\M\\toc.fm", generated);
        fmsim::writeFile(session(), "C:\\M\\ix.fm", generated);
        fmsim::writeFile(session(), "C:\\M\\g.book",
                         std::string(R"(<fm-book version="1"><component path="C:\M\toc.fm" generated="toc"/>)") +
                             "<component path=\"" + c.chapter + "\"/>" +
                             R"(<component path="C:\M\ix.fm" generated="index"/></fm-book>)");
        // Reopened each case from the book file just written, with the case's chapter in the
        // middle.
        F_ObjHandleT book = hv_DocOpen("C:\\M\\g.book", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(book, 0u);
        if (c.refused)
            fmsim::armFault(session(), fmsim::Fault::UpdateBook);
        if (c.readOnly)
            fmsim::setReadOnly(session(), c.readOnly, true);
        // Only the generated files and the error log are asked for.
        EXPECT_EQ(hv_BookUpdate(book, 1, 0, 0, 0, 0, 0, 1), c.result);
        // The read-only mark is taken off again so the next case can write the index.
        if (c.readOnly)
            fmsim::setReadOnly(session(), c.readOnly, false);
        // The table of contents comes before the chapter in the book, so a missing chapter stops
        // the run before it is written, while a read-only index stops it only after.
        EXPECT_EQ(fmsim::readFile(session(), "C:\\M\\toc.fm") != generated, c.tocRewritten);
        // The index is last, so it is rewritten exactly when the whole update went through.
        EXPECT_EQ(fmsim::readFile(session(), "C:\\M\\ix.fm") != generated, c.result == 1);
        // Closed discarding changes, so the next case opens the book afresh.
        F_ApiClose(book, FF_CLOSE_MODIFIED);
    }
}

TEST_F(Maintenance, FindAndPasteGoesOnAfterThePastedText)
{
    F_ObjHandleT p = firstPgf(doc);
    // Offsets 8 to 21 take the 13 characters "old name here"; F_ApiCopy puts them on the clipboard
    // the pastes use.
    F_TextRangeT copyRange = {{p, 8}, {p, 21}};   // "old name here"
    F_ApiSetTextRange(0, doc, FP_TextSelection, &copyRange);
    ASSERT_EQ(F_ApiCopy(doc, 0), FE_Success);
    // An empty selection at offset 1, which the run must give back at the end.
    F_TextRangeT sel = {{p, 1}, {p, 1}};
    F_ApiSetTextRange(0, doc, FP_TextSelection, &sel);
    EXPECT_EQ(hv_DocPasteOverText(doc, "nothing like it", 1), 0);
    // The last argument 0 finds without pasting, and only pastes are counted.
    EXPECT_EQ(hv_DocPasteOverText(doc, "old name", 0), 0) << "found, nothing pasted";
    // Three matches of "old name" are each replaced by "old name here"; the search goes on after
    // the pasted text, so the "old name" inside each paste isn't found again, and each match's
    // following text stays, giving "here here".
    EXPECT_EQ(hv_DocPasteOverText(doc, "old name", 1), 3);
    const std::string text = flowText(doc);
    EXPECT_NE(text.find("Fix the old name here here and the old name here there."), std::string::npos) << text;
    EXPECT_NE(text.find("More of the old name here; and"), std::string::npos) << text;
    F_TextRangeT after = F_ApiGetTextRange(0, doc, FP_TextSelection);
    EXPECT_EQ(after.beg.objId, p);
    EXPECT_EQ(after.beg.offset, 1) << "the selection is put back";
    size_t n = alerts();
    // A 0 document returns 0 and shows one alert.
    EXPECT_EQ(hv_DocPasteOverText(0, "x", 1), 0);
    ASSERT_EQ(alerts(), n + 1);
    EXPECT_EQ(driver().alertTexts().back(), "No document ID sent. Can't continue.");
}

TEST_F(Maintenance, FindAndPasteStopsAtACancelAfterATenth)
{
    std::string many;
    // 25 copies of "ab ", so 25 matches.
    for (int i = 0; i < 25; ++i)
        many += "ab ";
    fmsim::writeFile(session(), "C:\\M\\many.fm",
                     "<fm-document version=\"1\"><flow name=\"A\" main=\"yes\"><text-frame page=\"0\" "
                     "paragraphs=\"1\"/><paragraph><text>" + many + "</text></paragraph></flow></fm-document>");
    F_ObjHandleT d = hv_DocOpen("C:\\M\\many.fm", 0, 0, 1, 1, 1, 1);
    ASSERT_NE(d, 0u);
    F_ObjHandleT p = firstPgf(d);
    // "ab", offsets 0 to 2, is copied to paste over each match.
    F_TextRangeT ab = {{p, 0}, {p, 2}};
    F_ApiSetTextRange(0, d, FP_TextSelection, &ab);
    ASSERT_EQ(F_ApiCopy(d, 0), FE_Success);
    // "AB" finds the lower-case "ab", and the pasted "ab" would match too; 25 shows each search
    // starts after the last paste.
    EXPECT_EQ(hv_DocPasteOverText(d, "AB", 1), 25) << "the pasted text is never found again";
    // Esc is seen at the second poll; polls fall after every tenth paste, so the run stops after
    // 20.
    fmsim::pressEscAtPoll(session(), 2);
    driver().answerAlert(0);
    // The 20 pastes made before the cancel stay counted, unlike the cross-reference run, which
    // takes its changes back.
    EXPECT_EQ(hv_DocPasteOverText(d, "AB", 1), 20) << "stopped at the second poll, after the twentieth";
    EXPECT_EQ(hv_LastError, hv_ERR_CANCELLED);
}

// A book of three chapters: the first and the third open, the second
// closed on disk.
class BookCleanUp : public Maintenance {
protected:
    // The book lists the third chapter as "c:/m/THIRD.fm", in another case and with forward
    // slashes, yet the totals count it as open, so book paths are matched to open documents
    // regardless of case and slash; the second chapter sits inside a folder component.
    void SetUp() override
    {
        Maintenance::SetUp();
        third = open("C:\\M\\third.fm");
        fmsim::writeFile(session(), "C:\\M\\second.fm", hvtest::fixtureText("maintenance.fm"));
        fmsim::writeFile(session(), "C:\\M\\b.book",
                         R"(<fm-book version="1"><component path="C:\M\chapter.fm"/>
                            <component path="F" type="folder"><component path="C:\M\second.fm"/></component>
                            <component path="c:/m/THIRD.fm"/></fm-book>)");
        book = hv_DocOpen("C:\\M\\b.book", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(book, 0u);
    }
    // third is the open third chapter, book the opened book.
    F_ObjHandleT third = 0, book = 0;
};

TEST_F(BookCleanUp, EachOperationReportsItsTotalAndTheMissedChapter)
{
    struct {
        int operation;
        bool asks;
        IntT total;
        const char *report;
    } rows[] = {
        {3, true, 4, "4 master pages deleted throughout the book.\n\n Note that no files have been saved."},
        {5, false, 4, "4 xrefs processed throughout the book.\n\n Note that no files have been saved."},
        {4, true, 0, "0 graphics processed throughout the book.\n\n Note that no files have been saved."},
        {7, true, 0, "0 graphics processed throughout the book.\n\n Note that no files have been saved."},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.operation);
        size_t n = alerts();
        if (r.asks)
            driver().answerAlert(0);
        // Totals: 4 is 2 unused master pages, or 2 cross-reference files, in each of the 2 open
        // chapters; the closed second chapter adds nothing.
        EXPECT_EQ(hv_BookCleanUp(book, r.operation, 0, 1, 1), r.total);
        auto texts = driver().alertTexts();
        // The alerts this operation added, taken from the count before it.
        std::vector<std::string> mine(texts.begin() + long(n), texts.end());
        if (r.asks) {
            ASSERT_GE(mine.size(), 1u);
            EXPECT_NE(mine.front().find("Are you sure you want to continue?"), std::string::npos) << mine.front();
        }
        if (r.operation == 5) {
            // Operation 5 asks no question: two notices for each of the 4 files, then the report
            // and the missed-files notice, 10 in all.
            EXPECT_EQ(mine.size(), 4u * 2u + 2u) << "asks nothing; the notices of each file, the report, the missed";
        }
        ASSERT_GE(mine.size(), 2u);
        // The report comes second to last, the notice about unopened files last.
        EXPECT_EQ(mine[mine.size() - 2], r.report);
        EXPECT_EQ(mine.back(), "Some files in the book are not currently open. These files were not processed.");
    }
    // With the third argument 0 the closed chapter is never opened.
    EXPECT_EQ(hv_DocFindByFile("C:\\M\\second.fm"), 0u) << "closed chapters stay closed";
    // A 0 book gives -1, and so does a refused question.
    EXPECT_EQ(hv_BookCleanUp(0, 1, 0, 0, 0), -1);
    driver().answerAlert(1);
    EXPECT_EQ(hv_BookCleanUp(book, 1, 0, 1, 1), -1);
    size_t n = alerts();
    // An operation number with no run returns 0.
    EXPECT_EQ(hv_BookCleanUp(book, 9, 0, 0, 1), 0);
    EXPECT_EQ(alerts(), n) << "an operation outside 1-7 reports nothing";
}

TEST_F(BookCleanUp, ClosedChaptersAreOpenedWhenAskedAndLeftOpen)
{
    // With the third argument 1 the closed chapter is opened too: 3 chapters with 2 unused master
    // pages each make 6.
    EXPECT_EQ(hv_BookCleanUp(book, 3, 1, 0, 0), 6);
    F_ObjHandleT second = hv_DocFindByFile("C:\\M\\second.fm");
    ASSERT_NE(second, 0u);
    EXPECT_EQ(F_ApiGetInt(0, second, FP_DocIsModified), 1) << "changed, not saved, still open";
    driver().answerAlert(0);
    size_t n = alerts();
    // Answer 0 to the question; 6 is the two deleted definitions in each of the 3 chapters.
    EXPECT_EQ(hv_BookCleanUp(book, 6, 1, 1, 1), 6) << "bleedtab and Version of each chapter";
    ASSERT_EQ(alerts(), n + 2) << "the question and the report; no chapter missed";
    EXPECT_EQ(driver().alertTexts().back(),
              "6 variable definitions deleted throughout the book.\n\n Note that no files have been saved.");
}

TEST_F(BookCleanUp, ACancelBetweenChaptersStopsTheRun)
{
    // The second poll comes after the first chapter, before the closed second one is opened.
    fmsim::pressEscAtPoll(session(), 2);
    driver().answerAlert(0);
    // Only the first chapter's 2 pages are counted; the second chapter stays closed and the third
    // keeps all five master pages.
    EXPECT_EQ(hv_BookCleanUp(book, 3, 1, 0, 0), 2) << "the first chapter only";
    EXPECT_EQ(hv_LastError, hv_ERR_CANCELLED);
    EXPECT_EQ(hv_DocFindByFile("C:\\M\\second.fm"), 0u);
    EXPECT_EQ(names(third, FP_FirstMasterPageInDoc, FP_PageNext), "Left|Right|Wide|Unused1|Unused2");
}

} // namespace
