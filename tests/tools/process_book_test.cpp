// process_book_test.cpp -- book processing as the user and other plug-ins
// start it: the run over a small book on the drive (a table of contents,
// chapters in a folder) with each of its tasks, the book update, the
// restructuring through the structure generator and a conversion table,
// the scripts before and after, the closed-component question and a
// cancel; and the Process Book dialog chosen from the menu, with its
// links, its lists and its OK, Cancel and close box.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/text/string_lists.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/book_update.h"
#include "platform/sim/model/books.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/elemdef_imports.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/others/structure_generator.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/fixture_files.h"
#include "tools/process_book_dialog.h"
#include "tools/process_book_parms.h"
#include "tools/process_book_run.h"
#include "tools/settings_store.h"
#include "tools/startup.h"

namespace {

const std::string kHeader = "-- HV Arbolet Message --\n\n";
const std::string kBook = "C:\\Books\\manual.book";
const std::string kToc = "C:\\Books\\toc.fm";
const std::string kCh1 = "C:\\Books\\Part\\ch1.fm";
const std::string kCh2 = "C:\\Books\\Part\\ch2.fm";
std::string missingQuestion(const std::string &path)
{
    return "-- HV Arbolet Message --\n\nThe following file could not be found or opened:\n\n" + path +
    "\n\nIf the file exists, it may be locked by another user. In any case, the file cannot be processed.\n\n"
    "Would you like to continue processing the book? It is recommended that you click No and resolve the "
    "issue before trying again.";
}

// A chapter: a heading and a paragraph, the condition formats given, and
// master pages "Right" and any extra ones.
std::string chapter(const std::string &heading, const std::vector<std::string> &conditions,
                    const std::vector<std::string> &masters = {})
{
    std::string x = "<fm-document version=\"1\"><element-catalog>"
                    "<element-def tag=\"Chapter\" type=\"container\"/>"
                    "<element-def tag=\"Heading\" type=\"container\" paragraph-format=\"Heading1\"/>"
                    "<element-def tag=\"Para\" type=\"container\" paragraph-format=\"Body\"/>"
                    "</element-catalog><formats>";
    for (const auto &c : conditions)
        x += "<format type=\"condition\" name=\"" + c + "\"/>";
    if (conditions.empty())
        x += "<empty type=\"condition\"/>";
    x += "</formats><settings><property number=\"1484\" value=\"1\"/><property number=\"156\" value=\"1\"/>"
         "</settings><pages><body-page number=\"1\" master=\"Right\"/><master-page name=\"Right\"/>";
    for (const auto &m : masters)
        x += "<master-page name=\"" + m + "\"/>";
    x += "</pages><flow name=\"A\" main=\"yes\"><element tag=\"Chapter\"><element tag=\"Heading\"><text>" + heading +
         "</text></element><element tag=\"Para\"><text>Body text.</text></element></element></flow></fm-document>";
    return x;
}

// A table of contents as a structured document (a TOC root with an Id)
// or as the unstructured file a book update leaves.
std::string toc(bool withRoot)
{
    std::string x = "<fm-document version=\"1\"><element-catalog>"
                    "<element-def tag=\"TOC\" type=\"container\"><attribute-def name=\"Id\" type=\"string\"/>"
                    "</element-def><element-def tag=\"TOCEntry\" type=\"container\" paragraph-format=\"Body\"/>"
                    "</element-catalog><formats><empty type=\"condition\"/></formats><flow name=\"A\" main=\"yes\">";
    if (withRoot)
        x += "<element tag=\"TOC\"><attribute name=\"Id\"><value>T1</value></attribute>"
             "<element tag=\"TOCEntry\"><text>Stale entry</text></element></element>";
    else
        x += "<paragraph format=\"Heading1TOC\"><text>Stale entry</text></paragraph>";
    return x + "</flow></fm-document>";
}

// The book: the table of contents, then a folder holding two chapters.
std::string book(const std::string &ch2Path = kCh2)
{
    return "<fm-book version=\"1\" root=\"Book\">"
           "<component path=\"" + kToc + "\" tag=\"TOC\" generated=\"toc\"/>"
           "<component path=\"C:\\Books\\Part\" tag=\"Part\" type=\"folder\">"
           "<component path=\"" + kCh1 + "\" tag=\"Chapter\"/>"
           "<component path=\"" + ch2Path + "\" tag=\"Chapter\"/>"
           "</component></fm-book>";
}

class ProcessBook : public hvtest::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        driver().initialize();
        callsBefore_ = session().area<fmsim::OpenSaveState>().calls.size();
        ar_ProcessBookDlg = ar_ProcessedBook = 0;
        hv_BookWalkReset(1);
    }
    void TearDown() override
    {
        DialogTest::TearDown();
        ar_ProcessBookDlg = ar_ProcessedBook = 0;
        ar_InitGlobals();
    }

    // The book on the drive, its table of contents with or without a
    // root; open are the files opened (on screen) before the run.
    void writeBook(bool tocRoot = true)
    {
        fmsim::writeFile(session(), kToc, toc(tocRoot));
        fmsim::writeFile(session(), kCh1, chapter("Getting started", {"Draft", "Internal"}, {"Extra"}));
        fmsim::writeFile(session(), kCh2, chapter("Going further", {"Print"}, {"Extra"}));
        fmsim::writeFile(session(), kBook, book());
    }
    F_ObjHandleT open(const std::string &path)
    {
        int status = 0;
        F_ObjHandleT h = fmsim::openFile(session(), path, true, false, status);
        EXPECT_NE(h, 0u) << path << " " << status;
        return h;
    }
    F_ObjHandleT openAll(bool tocRoot = true)
    {
        writeBook(tocRoot);
        open(kToc);
        open(kCh1);
        open(kCh2);
        return open(kBook);
    }
    F_ObjHandleT docOf(const std::string &path) { return fmsim::openObjectOfFile(session(), path); }
    F_ObjHandleT component(F_ObjHandleT b, const std::string &path)
    {
        return fmsim::componentByPath(*session().area<fmsim::DocState>().doc(b), path);
    }
    std::string tree(const std::string &path) { return fmsim::dumpElementTree(session(), docOf(path)); }
    ar_ProcessBookParmsT &parms() { return ar_ProcessBookParms; }
    void regenerate(int option)
    {
        parms().pb_do_book_update = 1;
        parms().pb_regenerate_files = 1;
        parms().pb_regeneration_option = option;
    }
    std::vector<fmsim::BookUpdateCall> &updates() { return session().area<fmsim::BookUpdateState>().calls; }
    std::vector<fmsim::GeneratorRun> &generatorRuns() { return session().area<fmsim::StructureGeneratorState>().runs; }
    std::vector<std::string> generatorMessages()
    {
        std::vector<std::string> out;
        for (const auto &c : session().area<fmsim::ClientsState>().calls)
            if (c.client == FV_StructureGeneratorClient)
                out.push_back(c.message);
        return out;
    }
    // The opens and saves since start-up (which reads the settings).
    std::vector<std::string> opensOf() { return callsOf(fmsim::OpenSaveCall::Open); }
    std::vector<std::string> savesOf() { return callsOf(fmsim::OpenSaveCall::Save); }
    std::vector<std::string> callsOf(fmsim::OpenSaveCall::What what)
    {
        std::vector<std::string> out;
        const auto &calls = session().area<fmsim::OpenSaveState>().calls;
        for (size_t i = callsBefore_; i < calls.size(); ++i)
            if (calls[i].what == what)
                out.push_back(calls[i].file + (what == fmsim::OpenSaveCall::Save && !calls[i].result ? " (failed)" : ""));
        return out;
    }
    // The status dialog's lines as the user saw them change, in order.
    std::vector<std::string> statusLines()
    {
        std::vector<std::string> out;
        for (const auto &r : dialogs().log)
            if (r.what == fmsim::DialogEventRecord::Relabelled && r.resource == "hv_Dialog_Status")
                out.push_back(std::to_string(r.item) + " " + r.label);
        return out;
    }
    void writeTable(const std::string &path)
    {
        fmsim::writeFile(session(), path, hvtest::fixtureText("conversion_table.fm"));
    }
    void setTablePath(const std::string &path) { hv_StrAssign(&parms().pb_conversion_table_path, path.c_str()); }

private:
    size_t callsBefore_ = 0;
};

bool contains(const std::vector<std::string> &list, const std::string &text)
{
    for (const auto &s : list)
        if (s == text)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// The run.

// With every option off the run still shows its status, leaves each
// component's regeneration choice and generated-file type as they were,
// puts every open document on screen and makes the book active.
TEST_F(ProcessBook, EveryOptionOffTouchesOnlyTheComponentsAndTheWindows)
{
    F_ObjHandleT b = openAll();
    F_ApiSetInt(0, docOf(kCh1), FP_DocOnScreen, 0);
    clickWindow(docOf(kCh2));   // the book window behind a chapter's
    EXPECT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    for (const std::string &p : {kToc, kCh1, kCh2})
        EXPECT_EQ(F_ApiGetInt(b, component(b, p), FP_ComponentGenerateInclude), 1) << p;
    EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_ComponentGeneratedType), FV_BK_GEN_TOC);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_DocOnScreen), 1);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_SessionActiveBook), b);
    EXPECT_TRUE(updates().empty());
    EXPECT_TRUE(generatorMessages().empty());
    EXPECT_TRUE(savesOf().empty());
    EXPECT_EQ(hv_OperationAborted, 0);
    EXPECT_EQ(dialogs().openCount(), 0u);   // the status dialog is closed
    const std::vector<std::string> lines = statusLines();
    EXPECT_TRUE(contains(lines, "1 Preprocessing files...")) << testing::PrintToString(lines);
    EXPECT_TRUE(contains(lines, "2 ch2.fm"));
    EXPECT_TRUE(contains(lines, "1 Post processing and restructuring..."));
}

// The tasks of the first pass reach the chapters inside the book's folder.
TEST_F(ProcessBook, TheTasksReachEveryDocumentInsideFolders)
{
    F_ObjHandleT b = openAll();
    parms().pb_hide_elem_boundaries = 1;
    parms().pb_hide_cond_indicators = 1;
    parms().pb_refresh_elem_definitions = 1;
    parms().pb_show_hide_conditions = 1;
    hv_StringsPush(&pb_hide_conditions, "Draft");
    hv_StringsPush(&pb_hide_conditions, "Print");
    hv_StringsPush(&pb_show_conditions, "Internal");
    EXPECT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    for (const std::string &p : {kToc, kCh1, kCh2}) {
        EXPECT_EQ(F_ApiGetInt(0, docOf(p), FP_DocShowElemBoundaries), 0) << p;
        EXPECT_EQ(F_ApiGetInt(0, docOf(p), FP_DocShowCondIndicators), 0) << p;
    }
    auto shown = [&](const std::string &doc, const char *cond) {
        return F_ApiGetInt(docOf(doc), F_ApiGetNamedObject(docOf(doc), FO_CondFmt, cond), FP_CondFmtShown);
    };
    EXPECT_EQ(shown(kCh1, "Draft"), 0);
    EXPECT_EQ(shown(kCh1, "Internal"), 1);
    EXPECT_EQ(shown(kCh2, "Print"), 0);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh2), FP_DocShowAllConds), 0);
    std::vector<F_ObjHandleT> imported;
    for (const auto &i : session().area<fmsim::ElemDefImports>().done)
        imported.push_back(i.to);
    EXPECT_EQ(imported, (std::vector<F_ObjHandleT>{docOf(kToc), docOf(kCh1), docOf(kCh2)}));
}

// How the regeneration option treats a generated file with and without
// a highest-level element, regeneration and the book update on.
TEST_F(ProcessBook, RegenerationOptionTable)
{
    struct Row {
        int option;
        bool root;
        bool regenerated;    // rebuilt by the update (not kept out as an ordinary document)
        bool tableTried;
        bool restructured;
    } rows[] = {
        {1, true, true, false, false},  {1, false, true, false, false},
        {2, true, false, false, false}, {2, false, true, false, false},
        {3, true, true, true, true},    {3, false, true, true, false},
        {4, true, true, true, true},    {4, false, true, true, true},
        {0, true, true, true, false},   {0, false, true, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "option " << r.option << (r.root ? ", with a root" : ", without one"));
        TearDown();
        SetUp();
        F_ObjHandleT b = openAll(r.root);
        writeTable("C:\\Tables\\conv.fm");
        setTablePath("C:\\Tables\\conv.fm");
        regenerate(r.option);
        EXPECT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
        ASSERT_EQ(updates().size(), 2u);
        EXPECT_EQ(contains(updates()[0].regenerated, kToc), r.regenerated);
        EXPECT_EQ(contains(opensOf(), "C:\\Tables\\conv.fm"), r.tableTried);
        // The run's copy of the table is closed again.
        EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), 3u);
        const std::string t = tree(kToc);
        if (r.restructured) {
            ASSERT_EQ(generatorRuns().size(), 1u);
            EXPECT_TRUE(generatorRuns()[0].written);
            // Reopened from what the generator wrote, the root's
            // attributes as they were before the run (none without one).
            EXPECT_NE(t.find("TOC"), std::string::npos) << t;
            EXPECT_NE(t.find("TOCEntry"), std::string::npos) << t;
            EXPECT_EQ(t.find("Id=\"T1\"") != std::string::npos, r.root) << t;
            EXPECT_NE(t.find("Getting started"), std::string::npos) << t;
        } else {
            EXPECT_TRUE(generatorRuns().empty());
            if (!r.regenerated) {   // kept as it was, root and all
                EXPECT_NE(t.find("Stale entry"), std::string::npos) << t;
            }
        }
        // The type the update saw is the component's again afterwards.
        EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_ComponentGeneratedType), FV_BK_GEN_TOC);
        EXPECT_TRUE(session().scriptErrors.empty());
        session().scriptErrors.clear();
    }
}

// The four messages to the generator, in order, for the one document.
TEST_F(ProcessBook, TheGeneratorIsToldInputRulesOutputAndGo)
{
    F_ObjHandleT b = openAll();
    writeTable("C:\\Tables\\conv.fm");
    setTablePath("C:/Tables//conv.fm");
    regenerate(4);
    F_ObjHandleT tocDoc = docOf(kToc);
    ASSERT_EQ(ar_ProcessBook(b, 0), ar_PROCESS_BOOK_DONE);
    ASSERT_EQ(generatorRuns().size(), 1u);
    const F_ObjHandleT rules = generatorRuns()[0].rule;
    EXPECT_EQ(generatorMessages(),
              (std::vector<std::string>{"INPUTDOCID " + std::to_string(tocDoc), "RULEDOCID " + std::to_string(rules),
                                        "OUTPUTDOCNAME " + kToc, "StructureDoc"}));
    EXPECT_STREQ(parms().pb_conversion_table_path, "C:\\Tables\\conv.fm");   // normalised in place
    EXPECT_NE(docOf(kToc), tocDoc);                                          // closed and reopened
}

// A generator that fails writes nothing: the regenerated document stays
// open as the update left it, not closed and its content lost.
TEST_F(ProcessBook, AFailedGeneratorKeepsTheRegeneratedDocumentOpen)
{
    F_ObjHandleT b = openAll();
    writeTable("C:\\Tables\\conv.fm");
    setTablePath("C:\\Tables\\conv.fm");
    regenerate(4);
    fmsim::armFault(session(), fmsim::Fault::StructureDoc);
    F_ObjHandleT tocDoc = docOf(kToc);
    ASSERT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    EXPECT_EQ(docOf(kToc), tocDoc);
    EXPECT_NE(tree(kToc).find("Getting started"), std::string::npos) << tree(kToc);
}

// Where the run looks for its conversion table, and what it does without one.
TEST_F(ProcessBook, ConversionTableFallbackChain)
{
    const std::string missingAlert =
        kHeader +
        "The plugin was unable to open a conversion table document to restructure your generatable files (TOC, "
        "index, etc.).  The path to this document must be properly set in your General Settings (HV Arbolet > "
        "General Settings). The path currently set is:\n\nC:\\Tables\\conv.fm\n\nNote that the plugin will also "
        "search for the file in your book folder, if it can't find it at the designated path. To store a "
        "conversion table documents with a book, make sure it has the same file name as the document specified in "
        "your General Settings.\n\nThe restructuring process cannot continue, but the remainder of the book "
        "processing should complete normally";
    struct Row {
        const char *name;
        std::string file;     // where the table is on the drive ("" none)
        int interactive;
        std::string used;     // the table the generator was given ("" none)
        bool alert;
    } rows[] = {
        {"at the set path", "C:\\Tables\\conv.fm", 1, "C:\\Tables\\conv.fm", false},
        {"same name in the book's folder", "C:\\Books\\conv.fm", 1, "C:\\Books\\conv.fm", false},
        {"ConversionTable.fm in the book's folder", "C:\\Books\\ConversionTable.fm", 1,
         "C:\\Books\\ConversionTable.fm", false},
        {"none, interactive", "", 1, "", true},
        {"none, from a client", "", 0, "", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        F_ObjHandleT b = openAll();
        if (!r.file.empty())
            writeTable(r.file);
        setTablePath("C:\\Tables\\conv.fm");
        regenerate(4);
        const size_t before = driver().alerts().size();
        EXPECT_EQ(ar_ProcessBook(b, r.interactive), ar_PROCESS_BOOK_DONE);
        std::vector<std::string> alerts = driver().alertTexts();
        alerts.erase(alerts.begin(), alerts.begin() + long(before));
        EXPECT_EQ(alerts, r.alert ? std::vector<std::string>{missingAlert} : std::vector<std::string>{});
        if (r.used.empty()) {
            // Nothing restructured, and the generator never hears of a
            // conversion table 0.
            EXPECT_TRUE(generatorMessages().empty()) << testing::PrintToString(generatorMessages());
            EXPECT_EQ(opensOf().size(), 3u) << testing::PrintToString(opensOf());   // the three places tried
        } else {
            ASSERT_EQ(generatorRuns().size(), 1u);
            EXPECT_NE(generatorRuns()[0].rule, 0u);
            EXPECT_TRUE(contains(opensOf(), r.used));
            EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), 3u);
        }
    }
}

// A conversion table the user has open stays open after the run.
TEST_F(ProcessBook, AConversionTableTheUserHadOpenStaysOpen)
{
    F_ObjHandleT b = openAll();
    writeTable("C:\\Tables\\conv.fm");
    F_ObjHandleT table = open("C:\\Tables\\conv.fm");
    setTablePath("C:\\Tables\\conv.fm");
    regenerate(4);
    ASSERT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    EXPECT_EQ(docOf("C:\\Tables\\conv.fm"), table);
    EXPECT_EQ(generatorRuns().size(), 1u);
}

// The two book updates: the run's choices with the last entry on, then
// with every choice off; the other entries as FrameMaker defaults them.
TEST_F(ProcessBook, UpdateParameterEntriesAsRecorded)
{
    F_ObjHandleT b = openAll();
    parms().pb_do_book_update = 1;
    parms().pb_regenerate_files = 1;
    parms().pb_regeneration_option = 1;
    parms().pb_update_master_pages = 0;
    parms().pb_update_numbering = 1;
    parms().pb_update_ole = 0;
    parms().pb_update_text_insets = 1;
    parms().pb_update_xrefs = 1;
    ASSERT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    ASSERT_EQ(updates().size(), 2u);
    const std::map<int, int> defaults = {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {13, 0}, {14, 0}};
    const std::map<int, int> first = {{FS_UpdateBookGenerate, 1},   {FS_UpdateBookMasterPages, 0},
                                      {FS_UpdateBookNumbering, 1},  {FS_UpdateBookOleLinks, 0},
                                      {FS_UpdateBookTextInsets, 1}, {FS_UpdateBookXRefs, 1},
                                      {FS_UpdateBookApplyToAll, 1}};
    for (const auto &[num, value] : first) {
        EXPECT_EQ(updates()[0].param(num), value) << fmsim::updateParamName(num);
        EXPECT_EQ(updates()[1].param(num), 0) << fmsim::updateParamName(num);
    }
    for (const auto &[num, value] : defaults) {
        EXPECT_EQ(updates()[0].param(num), value) << fmsim::updateParamName(num);
        EXPECT_EQ(updates()[1].param(num), value) << fmsim::updateParamName(num);
    }
    EXPECT_TRUE(contains(statusLines(), "1 Updating book..."));
}

// Option 2 keeps structured generated files out of the update as
// ordinary documents and gives them their type back at the end.
TEST_F(ProcessBook, SkippedStructuredFilesAreOrdinaryDuringTheUpdateOnly)
{
    F_ObjHandleT b = openAll(true);
    regenerate(2);
    F_ObjHandleT tocComp = component(b, kToc);
    std::vector<int> seen;
    session().area<fmsim::BookUpdateState>();
    fmsim::FakeClient &fsl = fmsim::addScriptedClient(session(), "fsl");
    hv_StrAssign(&pb_post_framescript, "C:\\Scripts\\post.fsl");
    fsl.onMessage = [&](const std::string &) -> std::optional<int> {
        seen.push_back(F_ApiGetInt(b, tocComp, FP_ComponentGeneratedType));
        return std::nullopt;
    };
    ASSERT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    ASSERT_EQ(updates().size(), 2u);
    EXPECT_FALSE(contains(updates()[0].regenerated, kToc));
    EXPECT_EQ(seen, std::vector<int>{FV_BK_GEN_TOC});   // restored before the script after
    EXPECT_NE(tree(kToc).find("Stale entry"), std::string::npos);
}

// The scripts before and after go to the FrameScript client the settings
// name, around everything else; empty paths call nobody.
TEST_F(ProcessBook, FrameScriptHooksBeforeAndAfter)
{
    F_ObjHandleT b = openAll();
    parms().pb_do_book_update = 1;
    hv_StrAssign(&ar_GeneralSettings.Setting27, "MyScripts");
    fmsim::FakeClient &fsl = fmsim::addScriptedClient(session(), "MyScripts", {7});
    std::vector<size_t> updatesSeen;
    fsl.onMessage = [&](const std::string &) -> std::optional<int> {
        updatesSeen.push_back(updates().size());
        return std::nullopt;
    };
    hv_StrAssign(&pb_pre_framescript, "C:\\Scripts\\pre.fsl");
    hv_StrAssign(&pb_post_framescript, "C:\\Scripts\\post.fsl");
    ASSERT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    EXPECT_EQ(fsl.messages, (std::vector<std::string>{"C:\\Scripts\\pre.fsl", "C:\\Scripts\\post.fsl"}));
    EXPECT_EQ(updatesSeen, (std::vector<size_t>{0u, 2u}));
    const std::vector<std::string> lines = statusLines();
    EXPECT_TRUE(contains(lines, "1 Running pre-processing FrameScript:"));
    EXPECT_TRUE(contains(lines, "1 Running post-processing FrameScript:"));

    fsl.messages.clear();
    hv_StrAssign(&pb_pre_framescript, "");
    hv_StrAssign(&pb_post_framescript, "");
    ASSERT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    EXPECT_TRUE(fsl.messages.empty());
}

// A component whose file cannot be had: one question per run with
// interaction (No stops, Yes goes on past this and later ones), none
// without.
TEST_F(ProcessBook, ClosedComponentQuestion)
{
    struct Row {
        const char *name;
        int interactive;
        std::vector<int> answers;   // to the questions
        int result;
        size_t questions;
        size_t updatesRun;
    } rows[] = {
        {"No", 1, {1}, ar_PROCESS_BOOK_STOPPED, 1, 0},
        {"Yes", 1, {0}, ar_PROCESS_BOOK_DONE, 1, 2},
        {"without interaction", 0, {}, ar_PROCESS_BOOK_DONE, 0, 2},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        writeBook();
        // Both chapters name files that are not there.
        fmsim::writeFile(session(), kBook,
                         "<fm-book version=\"1\" root=\"Book\"><component path=\"" + kToc +
                             "\" generated=\"toc\"/><component path=\"C:\\Books\\Part\" type=\"folder\">"
                             "<component path=\"" + kCh2 + "x\"/><component path=\"" + kCh2 +
                             "y\"/></component></fm-book>");
        F_ObjHandleT b = open(kBook);
        open(kToc);
        parms().pb_open_closed_files = 1;
        // Nothing regenerated: an update that regenerates fails over the
        // missing chapters (a failed update has its own test).
        regenerate(2);
        parms().pb_regenerate_files = 0;
        for (int a : r.answers)
            driver().answerAlert(a);
        const size_t before = driver().alerts().size();
        EXPECT_EQ(ar_ProcessBook(b, r.interactive), r.result);
        std::vector<std::string> alerts = driver().alertTexts();
        alerts.erase(alerts.begin(), alerts.begin() + long(before));
        EXPECT_EQ(alerts.size(), r.questions) << testing::PrintToString(alerts);
        if (!alerts.empty()) {
            EXPECT_EQ(alerts[0], missingQuestion(kCh2 + "x"));
        }
        EXPECT_EQ(updates().size(), r.updatesRun);
        // Types back as they were, the status dialog closed, either way.
        EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_ComponentGeneratedType), FV_BK_GEN_TOC);
        EXPECT_EQ(dialogs().openCount(), 0u);
        EXPECT_EQ(hv_OperationAborted, r.result == ar_PROCESS_BOOK_STOPPED ? 1 : 0);
    }
}

// Closed components are opened hidden when allowed, and saved and closed
// again after each pass when asked; left open (and shown) otherwise.
TEST_F(ProcessBook, ClosedComponentsOpenedByTheRun)
{
    for (int closeThem : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "close opened files " << closeThem);
        TearDown();
        SetUp();
        writeBook();
        F_ObjHandleT b = open(kBook);
        open(kToc);
        parms().pb_open_closed_files = 1;
        parms().pb_close_opened_files = closeThem;
        parms().pb_hide_elem_boundaries = 1;
        ASSERT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
        if (closeThem) {
            EXPECT_EQ(docOf(kCh1), 0u);
            EXPECT_EQ(docOf(kCh2), 0u);
            // Saved after the first pass (with its boundaries off), and
            // again after the second.
            EXPECT_EQ(savesOf(), (std::vector<std::string>{kCh1, kCh2, kCh1, kCh2}));
            F_ObjHandleT again = open(kCh1);
            EXPECT_EQ(F_ApiGetInt(0, again, FP_DocShowElemBoundaries), 0);
        } else {
            ASSERT_NE(docOf(kCh1), 0u);
            EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_DocOnScreen), 1);
            EXPECT_TRUE(savesOf().empty());
        }
    }
}

// The user presses Esc during the first component and confirms: the run
// stops before the second, as a No to the question stops it.
TEST_F(ProcessBook, ACancelAfterTheFirstComponentStopsTheRun)
{
    F_ObjHandleT b = openAll();
    regenerate(2);
    parms().pb_hide_elem_boundaries = 1;
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);   // Yes, cancel
    EXPECT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_STOPPED);
    EXPECT_EQ(driver().alertTexts().back(), "Are you sure you want to cancel this operation?");
    EXPECT_EQ(F_ApiGetInt(0, docOf(kToc), FP_DocShowElemBoundaries), 0);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_DocShowElemBoundaries), 1);   // never reached
    EXPECT_EQ(F_ApiGetInt(b, component(b, kCh1), FP_ComponentGenerateInclude), 1);
    EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_ComponentGeneratedType), FV_BK_GEN_TOC);   // restored
    EXPECT_TRUE(updates().empty());
    EXPECT_EQ(dialogs().openCount(), 0u);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(fmsim::escReported(session()).size(), 1u);

    // Answered No, the run goes on to its end.
    fmsim::pressEscAtPoll(session(), 2);
    driver().answerAlert(1);
    EXPECT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh2), FP_DocShowElemBoundaries), 0);
    EXPECT_EQ(updates().size(), 2u);
}

// Saving everything goes on past a failed save, names what failed and
// leaves the book the active book.
TEST_F(ProcessBook, SaveLoopGoesOnPastAFailedSave)
{
    F_ObjHandleT b = openAll();
    parms().pb_save_files = 1;
    fmsim::armFault(session(), fmsim::Fault::Save, 1);
    clickWindow(docOf(kCh1));
    ASSERT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_UNSAVED);
    EXPECT_EQ(savesOf(), (std::vector<std::string>{kToc + " (failed)", kCh1, kCh2, kBook}));
    EXPECT_EQ(driver().alertTexts().back(),
              kHeader + "The following files could not be saved:\n\n" + kToc + "\n");
    EXPECT_EQ(F_ApiGetId(0, 0, FP_SessionActiveBook), b);
    EXPECT_TRUE(contains(statusLines(), "1 Saving files..."));

    // The book's own save failing still leaves it the active book.
    fmsim::armFault(session(), fmsim::Fault::Save, 4);
    ASSERT_EQ(ar_ProcessBook(b, 0), ar_PROCESS_BOOK_UNSAVED);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_SessionActiveBook), b);
}

// A book update that fails (a chapter missing, or FrameMaker failing it)
// leaves the table of contents the run opened and emptied as it was, on
// disk and in the session, and the run says so: an alert when the user
// started it, 0 to the client call; its choices and types put back.
TEST_F(ProcessBook, AFailedBookUpdateLeavesTheGeneratedFilesAsTheyWere)
{
    const std::string kUpdateFailed = kHeader + "The book update failed, so the book processing was stopped. "
                                                "The generated files were left as they were before the run.";
    struct Row {
        const char *name;
        bool missingChapter;   // else FrameMaker fails the update
        int closeOpened;
        bool clientCall;       // else the user's run
    } rows[] = {
        {"a missing chapter, opened files closed", true, 1, false},
        {"a missing chapter, opened files left open", true, 0, false},
        {"a failing update", false, 1, false},
        {"a missing chapter, from the client call", true, 1, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        writeBook();
        if (r.missingChapter)
            fmsim::writeFile(session(), kBook, book(kCh2 + "x"));
        const std::optional<std::string> tocBefore = fmsim::readFile(session(), kToc);
        ASSERT_TRUE(tocBefore.has_value());
        F_ObjHandleT b = open(kBook);
        parms().pb_open_closed_files = 1;
        parms().pb_close_opened_files = r.closeOpened;
        regenerate(3);
        writeTable("C:\\Books\\ConversionTable.fm");
        if (!r.missingChapter)
            fmsim::armFault(session(), fmsim::Fault::UpdateBook, 1);
        if (r.missingChapter && !r.clientCall)
            driver().answerAlert(0);   // Yes, go on without it
        const size_t alertsBefore = driver().alerts().size();
        if (r.clientCall) {
            EXPECT_EQ(fmsim::clientCallToPlugin(session(), "ProcessBook---" + kBook), std::optional<int>(0));
            EXPECT_EQ(driver().alerts().size(), alertsBefore);
        } else {
            EXPECT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_UPDATE_FAILED);
            ASSERT_FALSE(driver().alertTexts().empty());
            EXPECT_EQ(driver().alertTexts().back(), kUpdateFailed);
        }
        ASSERT_EQ(updates().size(), 1u);
        EXPECT_EQ(updates()[0].result, 0u);
        EXPECT_EQ(fmsim::readFile(session(), kToc), tocBefore);
        EXPECT_EQ(docOf(kToc), 0u);   // closed before the run, closed after it
        EXPECT_TRUE(generatorMessages().empty());
        EXPECT_FALSE(contains(savesOf(), kToc));
        EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_ComponentGeneratedType), FV_BK_GEN_TOC);
        EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_ComponentGenerateInclude), 1);
        EXPECT_EQ(dialogs().openCount(), 0u);
        EXPECT_EQ(hv_OperationAborted, 1);
    }

    // The same run with the chapter there goes through and regenerates it.
    TearDown();
    SetUp();
    writeBook();
    F_ObjHandleT b = open(kBook);
    parms().pb_open_closed_files = 1;
    parms().pb_close_opened_files = 1;
    regenerate(1);
    EXPECT_EQ(ar_ProcessBook(b, 1), ar_PROCESS_BOOK_DONE);
    ASSERT_FALSE(updates().empty());
    EXPECT_NE(updates()[0].result, 0u);
    F_ObjHandleT again = open(kToc);
    EXPECT_EQ(fmsim::dumpElementTree(session(), again).find("TOC"), std::string::npos);
}

// Each component's choice of being regenerated is the user's: the run
// sets it for its book update and puts it back at its end, after a cancel
// and after a No to the closed-file question too, so the book the run
// saves keeps it.
TEST_F(ProcessBook, TheComponentsRegenerateChoicesArePutBack)
{
    struct Row {
        const char *name;
        int regenerateFiles;
        int escAtPoll;         // 0: none
        bool missingAnsweredNo;
        int result;
    } rows[] = {
        {"regeneration off", 0, 0, false, ar_PROCESS_BOOK_DONE},
        {"regeneration on", 1, 0, false, ar_PROCESS_BOOK_DONE},
        {"cancelled", 0, 2, false, ar_PROCESS_BOOK_STOPPED},
        {"stopped at the question", 1, 0, true, ar_PROCESS_BOOK_STOPPED},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        writeBook();
        // The user regenerates the table of contents but not the first
        // chapter's generated list.
        fmsim::writeFile(session(), kBook,
                         "<fm-book version=\"1\" root=\"Book\"><component path=\"" + kToc +
                             "\" generated=\"toc\"/><component path=\"" + kCh1 +
                             "\" generate=\"no\"/><component path=\"" +
                             (r.missingAnsweredNo ? kCh2 + "x" : kCh2) + "\"/></fm-book>");
        F_ObjHandleT b = open(kBook);
        open(kToc);
        open(kCh1);
        if (!r.missingAnsweredNo)
            open(kCh2);
        parms().pb_do_book_update = 1;
        parms().pb_regenerate_files = r.regenerateFiles;
        parms().pb_save_files = 1;
        if (r.escAtPoll) {
            fmsim::pressEscAtPoll(session(), r.escAtPoll);
            driver().answerAlert(0);   // Yes, cancel
        }
        if (r.missingAnsweredNo)
            driver().answerAlert(1);
        EXPECT_EQ(ar_ProcessBook(b, 1), r.result);
        EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_ComponentGenerateInclude), 1);
        EXPECT_EQ(F_ApiGetInt(b, component(b, kCh1), FP_ComponentGenerateInclude), 0);
        if (r.result == ar_PROCESS_BOOK_DONE) {
            // Saved with the user's choices.
            F_ApiClose(b, FF_CLOSE_MODIFIED);
            F_ObjHandleT saved = open(kBook);
            EXPECT_EQ(F_ApiGetInt(saved, component(saved, kToc), FP_ComponentGenerateInclude), 1);
            EXPECT_EQ(F_ApiGetInt(saved, component(saved, kCh1), FP_ComponentGenerateInclude), 0);
            EXPECT_EQ(F_ApiGetInt(saved, component(saved, kCh2), FP_ComponentGenerateInclude), 1);
        }
    }
}

// A run started by the client call asks nothing: a cancel the user asks
// for ends it there, unconfirmed, and the call answers 0.
TEST_F(ProcessBook, AClientCallRunEndsAtACancelWithoutAsking)
{
    F_ObjHandleT b = openAll();
    parms().pb_hide_elem_boundaries = 1;
    const size_t alertsBefore = driver().alerts().size();
    fmsim::pressEscAtPoll(session(), 1);
    EXPECT_EQ(fmsim::clientCallToPlugin(session(), "ProcessBook---" + kBook), std::optional<int>(0));
    EXPECT_EQ(driver().alerts().size(), alertsBefore);
    EXPECT_EQ(fmsim::escReported(session()).size(), 1u);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kToc), FP_DocShowElemBoundaries), 0);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_DocShowElemBoundaries), 1);   // never reached
    EXPECT_EQ(dialogs().openCount(), 0u);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_SessionActiveBook), b);

    // Without a cancel the same call goes through.
    EXPECT_EQ(fmsim::clientCallToPlugin(session(), "ProcessBook---" + kBook), std::optional<int>(1));
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh2), FP_DocShowElemBoundaries), 0);
}

TEST_F(ProcessBook, NoBookDoesNotStart)
{
    ASSERT_EQ(F_ApiGetId(0, 0, FP_SessionActiveBook), 0u);
    EXPECT_EQ(ar_ProcessBook(0, 1), ar_PROCESS_BOOK_STOPPED);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(ar_ProcessBook(0x02000999, 0), ar_PROCESS_BOOK_STOPPED);   // not an open book
    EXPECT_TRUE(dialogs().log.empty());
}

// ---------------------------------------------------------------------------
// The dialog.

// What the dialog shows when it comes up: the book, the script box
// greyed, and the items that depend on others greyed until those are on.
TEST_F(ProcessBook, TheDialogsLinksFollowItsCheckBoxes)
{
    openAll();
    parms().pb_save_files = 1;   // not shown: the boxes are the resource's
    queue({Act::check(26), Act::check(32), Act::check(6), Act::check(17), Act::click(47)});
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
    auto shown = dialogs().records(fmsim::DialogEventRecord::ShownModal, "ar_Dialog_ProcessBook");
    ASSERT_EQ(shown.size(), 1u);
    const auto &first = shown[0].view.items;
    EXPECT_EQ(first.at(3).label, kBook);
    EXPECT_EQ(first.at(20).label, ">");
    EXPECT_EQ(first.at(13).state, 0);
    for (int item = 38; item <= 45; ++item)
        EXPECT_FALSE(first.at(item).sensitive) << item;
    for (int item : {7, 8, 18, 19, 20, 21, 22, 23, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37})
        EXPECT_FALSE(first.at(item).sensitive) << item;
    for (int item : {6, 11, 12, 13, 16, 17, 26, 46, 47})
        EXPECT_TRUE(first.at(item).sensitive) << item;
    EXPECT_EQ(first.at(19).entries, std::vector<std::string>{});
    EXPECT_EQ(first.at(42).entries, std::vector<std::string>{"label"});

    const auto &last = closedView("ar_Dialog_ProcessBook").items;
    for (int item : {7, 8, 18, 19, 22, 23, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37})
        EXPECT_TRUE(last.at(item).sensitive) << item;
    EXPECT_FALSE(last.at(20).sensitive);   // nothing selected to move
    EXPECT_EQ(last.at(19).entries, (std::vector<std::string>{"Draft", "Internal", "Print"}));
    // Each of those clicks kept the dialog up; Cancel ran nothing.
    EXPECT_TRUE(updates().empty());
    EXPECT_EQ(statusLines().size(), 0u);
    EXPECT_EQ(ar_ProcessBookDlg, 0u);
}

// OK copies the dialog into the parameters and runs; Cancel and the
// close box run nothing and change no parameter.
TEST_F(ProcessBook, OkRunsCancelAndTheCloseBoxDoNot)
{
    struct Row {
        const char *name;
        Act last;
        bool runs;
    } rows[] = {{"OK", Act::click(46), true}, {"Cancel", Act::click(47), false}, {"close box", Act::closeBox(), false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        F_ObjHandleT b = openAll();
        queue({Act::check(26), Act::check(27), Act::check(32), Act::radio(35), Act::check(13), Act::check(11), r.last});
        ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_Process_Book"));
        EXPECT_EQ(parms().pb_do_book_update, r.runs ? 1 : 0);
        EXPECT_EQ(parms().pb_update_numbering, r.runs ? 1 : 0);
        EXPECT_EQ(parms().pb_regenerate_files, r.runs ? 1 : 0);
        EXPECT_EQ(parms().pb_regeneration_option, r.runs ? 3 : 0);
        EXPECT_EQ(parms().pb_save_files, r.runs ? 1 : 0);
        EXPECT_EQ(parms().pb_hide_elem_boundaries, r.runs ? 1 : 0);
        EXPECT_EQ(updates().size(), r.runs ? 2u : 0u);
        EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_DocShowElemBoundaries), r.runs ? 0 : 1);
        if (r.runs) {
            EXPECT_TRUE(contains(savesOf(), kBook));
        }
        EXPECT_EQ(ar_ProcessedBook, b);
        EXPECT_EQ(dialogs().openCount(), 0u);
    }
}

// The show and hide lists: a click selects, the move buttons and a double
// click move an entry, and every event reads both lists back.
TEST_F(ProcessBook, TheConditionListsMoveEntriesAndReadThemBack)
{
    openAll();
    queue({Act::check(17), Act::select(19, "Internal"), Act::click(20), Act::doubleClick(19, "Draft"),
           Act::select(23, "Internal"), Act::click(21), Act::click(47)});
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
    auto show = [](const F_StringsT &l) { return std::vector<std::string>(l.val, l.val + l.len); };
    EXPECT_EQ(show(pb_show_conditions), (std::vector<std::string>{"Internal", "Print"}));
    EXPECT_EQ(show(pb_hide_conditions), (std::vector<std::string>{"Draft"}));
    std::vector<std::string> kept;
    for (const auto &e : dialogs().log)
        if (e.what == fmsim::DialogEventRecord::Event && (e.item == 19 || e.item == 23))
            kept.push_back(std::to_string(e.item) + (e.answer == FR_ModalStayUp ? " kept" : " closed"));
    EXPECT_EQ(kept, (std::vector<std::string>{"19 kept", "19 kept", "23 kept"}));

    // Unchecking Show/hide empties the lists on screen, not the parameters.
    queue({Act::check(17), Act::check(17, 0), Act::click(47)});
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
    EXPECT_EQ(closedView("ar_Dialog_ProcessBook").items.at(19).entries, std::vector<std::string>{});
    EXPECT_EQ(show(pb_hide_conditions), (std::vector<std::string>{"Draft"}));
}

// The lists are made from the open components as far as the first closed
// one; names no open component defines leave them, new ones join the
// show list, and the user is warned about the closed component.
TEST_F(ProcessBook, ConditionListsStopAtTheFirstClosedComponent)
{
    writeBook();
    // Closed table of contents first: nothing is collected at all.
    open(kCh1);
    open(kCh2);
    F_ObjHandleT b = open(kBook);
    hv_StringsPush(&pb_show_conditions, "Gone");
    hv_StringsPush(&pb_hide_conditions, "Draft");
    queue({Act::check(17), Act::click(47)});
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
    EXPECT_EQ(driver().alertTexts().back(),
              kHeader + "One or more book components are not open. To process this book, you will need to check "
                        "the \"Open closed files\" option.");
    EXPECT_EQ(pb_show_conditions.len, 0u);
    EXPECT_EQ(pb_hide_conditions.len, 0u);

    // With the table of contents open, chapter 1's names; chapter 2 closed.
    open(kToc);
    F_ApiClose(docOf(kCh2), FF_CLOSE_MODIFIED);
    hv_StringsPush(&pb_hide_conditions, "Draft");
    clickWindow(b);
    queue({Act::check(17), Act::click(47)});
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
    EXPECT_EQ(closedView("ar_Dialog_ProcessBook").items.at(19).entries, (std::vector<std::string>{"Internal"}));
    EXPECT_EQ(closedView("ar_Dialog_ProcessBook").items.at(23).entries, (std::vector<std::string>{"Draft"}));
}

// OK with closed components: refused without "open closed files"; with
// the warning on, the question says what will become of them.
TEST_F(ProcessBook, OkChecksClosedComponents)
{
    const std::string closeQ = kHeader +
                               "One or more book components are not open. The plugin will be forced to open files "
                               "on its own, then save and close them afterwards. Are you sure you want to continue?";
    const std::string leaveQ = kHeader +
                               "One or more book components are not open. The plugin will be forced to open files "
                               "on its own, then leave all files open afterwards. Are you sure you want to continue?";
    struct Row {
        const char *name;
        std::vector<Act> acts;
        std::vector<int> answers;
        std::string last;   // the last alert
        bool runs;
    } rows[] = {
        {"open closed files off", {}, {}, kHeader + "One or more book components are not open and you did not check "
                                                    "the \"open closed files\" option. Processing cannot continue.",
         false},
        {"warn, close, No", {Act::check(6), Act::check(7), Act::check(8)}, {1}, closeQ, false},
        {"warn, leave open, Yes", {Act::check(6), Act::check(8)}, {0}, leaveQ, true},
        {"no warning", {Act::check(6)}, {}, "", true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        writeBook();
        open(kToc);
        open(kCh1);
        F_ObjHandleT b = open(kBook);
        for (const Act &a : r.acts)
            dialogs().queue(a);
        queue({Act::check(11), Act::click(46)});
        driver().answerAlert(0);   // the notice about the closed chapter at the opening
        for (int a : r.answers)
            driver().answerAlert(a);
        ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
        if (!r.last.empty()) {
            EXPECT_EQ(driver().alertTexts().back(), r.last);
        }
        EXPECT_EQ(parms().pb_open_closed_files, r.acts.empty() ? 0 : 1);   // stored before the check
        EXPECT_EQ(docOf(kCh2) != 0, r.runs);
        EXPECT_EQ(parms().pb_hide_elem_boundaries, r.runs ? 1 : 0);
        (void)b;
    }
}

// Without an active book the active document's book is offered; the run
// then works on that book even when bringing it forward failed.
TEST_F(ProcessBook, TheBookOfTheActiveDocumentIsOfferedAndProcessed)
{
    openAll();
    F_ObjHandleT b = docOf(kBook);
    clickWindow(docOf(kCh1));
    fmsim::armFault(session(), {fmsim::Fault::SetProperty, 32});
    driver().answerAlert(0);
    queue({Act::check(11), Act::click(46)});
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
    EXPECT_EQ(driver().alertTexts()[driver().alertTexts().size() - 1],
              kHeader + "No book window is currently active. Would you like to process the following open "
                        "book?\n\n  " + kBook);
    EXPECT_EQ(ar_ProcessedBook, b);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh2), FP_DocShowElemBoundaries), 0);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_SessionActiveBook), b);

    // Answered No, nothing comes up.
    const size_t logged = dialogs().log.size();
    clickWindow(docOf(kCh1));
    driver().answerAlert(1);
    session().callCommand(13);
    EXPECT_EQ(dialogs().log.size(), logged);
}

// The script drop-downs: the history with "(clear list)" after it; the
// text "(clear list)" empties the history only once the user agrees, and
// the text box is emptied either way. On OK a script path is written with
// backslashes and goes first in its history.
TEST_F(ProcessBook, ScriptHistoriesAndTheirClearEntry)
{
    F_ObjHandleT b = openAll();
    ar_ProcessBookDlg = F_ApiOpenResource(FO_DialogResource, "ar_Dialog_ProcessBook");
    ASSERT_NE(ar_ProcessBookDlg, 0u);
    hv_StringsPush(&pb_pre_script_history, "C:\\Scripts\\old.fsl");
    ar_UpdateProcessBookDialog();
    auto choices = [&](int item) {
        F_StringsT l = F_ApiGetStrings(0, F_ApiDialogItemId(ar_ProcessBookDlg, item), FP_DlgLabels);
        std::vector<std::string> out(l.val, l.val + l.len);
        F_ApiDeallocateStrings(&l);
        return out;
    };
    EXPECT_EQ(choices(42), (std::vector<std::string>{"label", "C:\\Scripts\\old.fsl", "(clear list)"}));
    EXPECT_EQ(choices(45), std::vector<std::string>{"label"});

    for (int answer : {1, 0}) {
        hv_DlgSetText(ar_ProcessBookDlg, 41, "(Clear List)", "");
        driver().answerAlert(answer);
        ar_UpdateProcessBookDialog();
        EXPECT_EQ(driver().alertTexts().back(),
                  kHeader + "This action will permanently clear the script history that appears in this dropdown "
                            "box. Are you sure you want to do this?");
        EXPECT_EQ(pb_pre_script_history.len, answer == 1 ? 1u : 0u);
        EXPECT_EQ(hvtest::takeString(hv_DlgGetText(ar_ProcessBookDlg, 41, "")), "");
    }

    hv_StringsPush(&pb_post_script_history, "C:\\Scripts\\after.fsl");
    hv_DlgSetText(ar_ProcessBookDlg, 41, "C:/Scripts/new.fsl", "");
    hv_DlgSetText(ar_ProcessBookDlg, 44, "C:\\Scripts\\after.fsl", "");
    ar_ProcessedBook = b;
    ar_AcceptProcessBookDialog();
    EXPECT_STREQ(pb_pre_framescript, "C:\\Scripts\\new.fsl");
    EXPECT_EQ(pb_pre_script_history.len, 1u);
    EXPECT_STREQ(pb_pre_script_history.val[0], "C:\\Scripts\\new.fsl");
    EXPECT_EQ(pb_post_script_history.len, 1u);   // already there: not again
    ar_ProcessBookDlg = hv_DlgCloseResource(ar_ProcessBookDlg);
}

TEST_F(ProcessBook, NoBookNoDialog)
{
    // No window at all, and a document of no book: the alert, no question.
    for (bool doc : {false, true}) {
        SCOPED_TRACE(doc ? "a document of no book" : "nothing open");
        TearDown();
        SetUp();
        if (doc) {
            fmsim::writeFile(session(), "C:\\Docs\\loose.fm", chapter("Alone", {}));
            open("C:\\Docs\\loose.fm");
        }
        session().callCommand(13);
        EXPECT_EQ(driver().alertTexts(),
                  std::vector<std::string>{kHeader + "No active book, or open book available. Cannot continue."});
        EXPECT_TRUE(dialogs().log.empty());
    }
}

// ---------------------------------------------------------------------------
// Delete Master Pages By Name.

TEST_F(ProcessBook, DeleteMasterPagesByName)
{
    // No book; a book with a closed component; an empty name.
    session().callCommand(17);
    EXPECT_EQ(driver().alertTexts().back(), kHeader + "This function works at a book level only. Please active the "
                                                      "desired book, then try again.");
    writeBook();
    open(kToc);
    open(kCh1);
    F_ObjHandleT b = open(kBook);
    session().callCommand(17);
    EXPECT_EQ(driver().alertTexts().back(), kHeader + "Please open all the book files first.");
    open(kCh2);
    clickWindow(b);
    for (bool cancel : {false, true}) {
        if (cancel)
            dialogs().cancelPrompt();
        else
            dialogs().answerPrompt("");
        ASSERT_TRUE(fmsim::chooseCommand(session(), "17"));
        EXPECT_EQ(driver().alertTexts().back(), kHeader + "No page name or something. Cannot continue.");
    }
    const size_t alerts = driver().alerts().size();
    dialogs().answerPrompt("Extra");
    ASSERT_TRUE(fmsim::chooseCommand(session(), "17"));
    EXPECT_EQ(dialogs().prompts.back().message, "Master page to delete?");
    EXPECT_EQ(dialogs().prompts.back().defaultText, "{...}");
    for (const std::string &p : {kCh1, kCh2}) {
        EXPECT_EQ(F_ApiGetNamedObject(docOf(p), FO_MasterPage, "Extra"), 0u) << p;
        EXPECT_NE(F_ApiGetNamedObject(docOf(p), FO_MasterPage, "Right"), 0u) << p;
    }
    // A name no document has: nothing happens, nothing is said.
    dialogs().answerPrompt("Nowhere");
    ASSERT_TRUE(fmsim::chooseCommand(session(), "17"));
    EXPECT_EQ(driver().alerts().size(), alerts);
}

} // namespace
