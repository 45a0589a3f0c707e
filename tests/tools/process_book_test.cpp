// process_book_test.cpp -- book processing as the user and other plug-ins
// start it: the run over a small book on the drive (a table of contents,
// chapters in a folder) with each of its tasks, the book update, the
// restructuring through the structure generator and a conversion table,
// the scripts before and after, the closed-component question and a
// cancel; and the Process Book dialog chosen from the menu, with its
// links, its lists and its OK, Cancel and close box.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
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
#include "tests/support/message_header.h"
#include "tools/process_book_dialog.h"
#include "tools/process_book_parms.h"
#include "tools/settings_store.h"
#include "tools/startup.h"

namespace {

using hvtest::kMessageHeader;
using Act = fmsim::DialogAction;

const std::string kBook = "C:\\Books\\manual.book";
const std::string kToc = "C:\\Books\\toc.fm";
const std::string kCh1 = "C:\\Books\\Part\\ch1.fm";
const std::string kCh2 = "C:\\Books\\Part\\ch2.fm";
std::string missingQuestion(const std::string &path)
{
    return kMessageHeader + "The following file could not be found or opened:\n\n" + path +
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

// A book of the components given (file-format text).
std::string bookOf(const std::string &components)
{
    return "<fm-book version=\"1\" root=\"Book\">" + components + "</fm-book>";
}

// The book: the table of contents, then a folder holding two chapters.
std::string book(const std::string &ch2Path = kCh2)
{
    return bookOf("<component path=\"" + kToc + "\" tag=\"TOC\" generated=\"toc\"/>"
                  "<component path=\"C:\\Books\\Part\" tag=\"Part\" type=\"folder\">"
                  "<component path=\"" + kCh1 + "\" tag=\"Chapter\"/>"
                  "<component path=\"" + ch2Path + "\" tag=\"Chapter\"/>"
                  "</component>");
}

// The alert that the Process Book dialog shows as it opens over a book
// with a closed component while "open closed files" is still off.
const std::string kClosedNotice = kMessageHeader + "One or more book components are not open. To process this book, "
                                                   "you will need to check the \"Open closed files\" option.";
const std::string kCancelQuestion = "Are you sure you want to cancel this operation?";

// The regeneration options 0 to 4 as the dialog's radio buttons (0: none
// gives it) and as a client's "SetParm" words (0: the start-up value).
const int kRegenerationRadios[] = {0, 34, 33, 35, 37};
const char *const kRegenerationWords[] = {"", "regenerate_all_restructure_none", "skip_currently_structured",
                                          "regenerate_all_restructure_structured", "regenerate_all_restructure_all"};

// Where a run comes from: the user's Process Book command, or another
// plug-in's "ProcessBook" client call.
enum Start { FromMenu, FromClient };

class ProcessBook : public hvtest::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        driver().initialize();
        markCalls();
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

    // The user clicks the book's window (when one is given), chooses
    // Process Book from its menu, works its dialog with the actions and
    // clicks OK. Gives the alerts shown meanwhile.
    std::vector<std::string> fromMenu(F_ObjHandleT book, const std::vector<Act> &actions)
    {
        if (book)
            clickWindow(book);
        const size_t before = driver().alerts().size();
        for (const Act &a : actions)
            dialogs().queue(a);
        dialogs().queue(Act::click(46));
        EXPECT_TRUE(fmsim::chooseCommand(session(), "hvar_Process_Book"));
        EXPECT_EQ(dialogs().pending(), 0u) << "an action the dialog did not take";
        dialogs().clearQueue();
        return alertsSince(before);
    }
    // Another plug-in's message to this one; the answer (-1: none).
    int call(const std::string &message)
    {
        std::optional<int> answer = fmsim::clientCallToPlugin(session(), message);
        return answer ? *answer : -1;
    }
    // Another plug-in sets the parameters ("name---value" each) and sends
    // "ProcessBook" for the book on the drive. Gives the answer: 1 for a
    // run that went to its end.
    int byClient(const std::vector<std::string> &settings)
    {
        for (const std::string &s : settings)
            EXPECT_EQ(call("SetParm---" + s), 1) << s;
        return call("ProcessBook---" + kBook);
    }
    // The user changes General Settings with the actions and clicks OK.
    // The opens and saves that count are those from here on.
    void generalSettings(const std::vector<Act> &actions)
    {
        for (const Act &a : actions)
            dialogs().queue(a);
        dialogs().queue(Act::click(30));
        ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_Edit_Settings"));
        EXPECT_EQ(dialogs().pending(), 0u);
        dialogs().clearQueue();
        markCalls();
    }
    // The conversion table's path where each start takes it from: the
    // user's General Settings, or the client's "SetParm" (which answers
    // 115 when no file is there, and keeps the path).
    void setTablePath(Start start, const std::string &path)
    {
        if (start == FromMenu)
            generalSettings({Act::type(24, path)});
        else {
            const int answer = call("SetParm---pb_conversion_table_path---" + path);
            EXPECT_TRUE(answer == 1 || answer == 115) << answer;
        }
    }
    // A run with the book update regenerating as the option says (0 the
    // start-up value, which no radio button of the dialog gives; 1 to 4),
    // with the conversion table's path set, from the book window's menu or
    // by a client. Gives the alerts shown by the run; *answer receives
    // the client's answer (-1 from the menu).
    std::vector<std::string> runRegenerating(Start start, int option, const std::string &table, int *answer)
    {
        setTablePath(start, table);
        return startRegenerating(start, option, answer);
    }
    // The same run with the table's path already set.
    std::vector<std::string> startRegenerating(Start start, int option, int *answer)
    {
        const int *radios = kRegenerationRadios;
        const char *const *words = kRegenerationWords;
        *answer = -1;
        if (start == FromMenu)
            return fromMenu(docOf(kBook), {Act::check(26), Act::check(32), Act::radio(radios[option])});
        const size_t before = driver().alerts().size();
        std::vector<std::string> settings = {"pb_do_book_update---1", "pb_regenerate_files---1"};
        if (option)
            settings.push_back(std::string("pb_regeneration_option---") + words[option]);
        *answer = byClient(settings);
        return alertsSince(before);
    }
    // A run that opens closed files (closing them again when asked) with
    // the book update regenerating with option 3, from the book window's
    // menu or by a client (which always closes them). Gives the alerts
    // the run showed; *answer receives the client's answer (-1 from the
    // menu).
    std::vector<std::string> runOpeningClosedFiles(Start start, int closeOpened, int *answer)
    {
        *answer = -1;
        if (start == FromMenu)
            return fromMenu(docOf(kBook), {Act::check(6), Act::check(7, closeOpened), Act::check(26),
                                           Act::check(32), Act::radio(35)});
        const size_t before = driver().alerts().size();
        *answer = byClient({"pb_open_closed_files---1", "pb_close_opened_files---1", "pb_do_book_update---1",
                            "pb_regenerate_files---1", "pb_regeneration_option---regenerate_all_restructure_structured"});
        return alertsSince(before);
    }
    std::vector<std::string> alertsSince(size_t n)
    {
        std::vector<std::string> all = driver().alertTexts();
        return std::vector<std::string>(all.begin() + long(std::min(n, all.size())), all.end());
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
    // The opens and saves since start-up (which reads the settings), or
    // since the user last left General Settings.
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

private:
    void markCalls() { callsBefore_ = session().area<fmsim::OpenSaveState>().calls.size(); }
    size_t callsBefore_ = 0;
};

// The fixture of a table of cases.
template <typename Case> class ProcessBookCases : public ProcessBook, public testing::WithParamInterface<Case> {};

template <typename Case> std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return info.param.name;
}

// A case as a failure names it.
template <typename Case, typename = decltype(Case::name)> std::ostream &operator<<(std::ostream &os, const Case &c)
{
    return os << c.name;
}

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
// puts every open document on screen and makes the book active. Every
// option off is the parameters as FrameMaker starts: a client's call that
// sets none (the dialog always has a regeneration choice on).
TEST_F(ProcessBook, EveryOptionOffTouchesOnlyTheComponentsAndTheWindows)
{
    F_ObjHandleT b = openAll();
    F_ApiSetInt(0, docOf(kCh1), FP_IsOnScreen, 0);
    clickWindow(docOf(kCh2));   // the book window behind a chapter's
    EXPECT_EQ(byClient({}), 1);
    for (const std::string &p : {kToc, kCh1, kCh2})
        EXPECT_EQ(F_ApiGetInt(b, component(b, p), FP_GenerateInclude), 1) << p;
    EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_BookComponentType), FV_BK_TOC);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_IsOnScreen), 1);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), b);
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
    // The show list offers every condition of the open chapters; the
    // user moves Draft and Print to the hide list.
    EXPECT_EQ(fromMenu(b, {Act::check(11), Act::check(16), Act::check(12), Act::check(17), Act::select(19, "Draft"),
                           Act::click(20), Act::select(19, "Print"), Act::click(20)}),
              std::vector<std::string>{});
    for (const std::string &p : {kToc, kCh1, kCh2}) {
        EXPECT_EQ(F_ApiGetInt(0, docOf(p), FP_ElementBoundaryDisplay), 0) << p;
        EXPECT_EQ(F_ApiGetInt(0, docOf(p), FP_ShowCondIndicators), 0) << p;
    }
    auto shown = [&](const std::string &doc, const char *cond) {
        return F_ApiGetInt(docOf(doc), F_ApiGetNamedObject(docOf(doc), FO_CondFmt, cond), FP_CondFmtIsShown);
    };
    EXPECT_EQ(shown(kCh1, "Draft"), 0);
    EXPECT_EQ(shown(kCh1, "Internal"), 1);
    EXPECT_EQ(shown(kCh2, "Print"), 0);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh2), FP_ShowAll), 0);
    std::vector<F_ObjHandleT> imported;
    for (const auto &i : session().area<fmsim::ElemDefImports>().done)
        imported.push_back(i.to);
    EXPECT_EQ(imported, (std::vector<F_ObjHandleT>{docOf(kToc), docOf(kCh1), docOf(kCh2)}));
}

// How the regeneration option treats a generated file with and without
// a highest-level element, regeneration and the book update on: options
// 1 to 4 chosen in the dialog, option 0 (the start-up value, no radio
// button's) in a client's run.
struct RegenerationCase {
    const char *name;
    Start start;
    int option;
    bool root;
    bool regenerated;    // rebuilt by the update (not kept out as an ordinary document)
    bool tableTried;
    bool restructured;
};

using ProcessBookRegenerationOption = ProcessBookCases<RegenerationCase>;

TEST_P(ProcessBookRegenerationOption, TreatsTheGeneratedFileAsItsTableSays)
{
    const RegenerationCase &r = GetParam();
    F_ObjHandleT b = openAll(r.root);
    writeTable("C:\\Tables\\conv.fm");
    int answer = 0;
    EXPECT_EQ(runRegenerating(r.start, r.option, "C:\\Tables\\conv.fm", &answer), std::vector<std::string>{});
    EXPECT_EQ(answer, r.start == FromClient ? 1 : -1);
    ASSERT_EQ(updates().size(), 2u);
    EXPECT_EQ(contains(updates()[0].regenerated, kToc), r.regenerated);
    EXPECT_EQ(contains(opensOf(), "C:\\Tables\\conv.fm"), r.tableTried);
    // The run's copy of the table is closed again.
    EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), 3u);
    const std::string t = tree(kToc);
    if (r.restructured) {
        ASSERT_EQ(generatorRuns().size(), 1u);
        EXPECT_TRUE(generatorRuns()[0].written);
        // Reopened from what the generator wrote, the root's attributes
        // as they were before the run (none without one).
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
    EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_BookComponentType), FV_BK_TOC);
    EXPECT_TRUE(scriptErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProcessBookRegenerationOption,
    testing::Values(RegenerationCase{"Option1WithARoot", FromMenu, 1, true, true, false, false},
                    RegenerationCase{"Option1WithoutOne", FromMenu, 1, false, true, false, false},
                    RegenerationCase{"Option2WithARoot", FromMenu, 2, true, false, false, false},
                    RegenerationCase{"Option2WithoutOne", FromMenu, 2, false, true, false, false},
                    RegenerationCase{"Option3WithARoot", FromMenu, 3, true, true, true, true},
                    RegenerationCase{"Option3WithoutOne", FromMenu, 3, false, true, true, false},
                    RegenerationCase{"Option4WithARoot", FromMenu, 4, true, true, true, true},
                    RegenerationCase{"Option4WithoutOne", FromMenu, 4, false, true, true, true},
                    RegenerationCase{"Option0WithARoot", FromClient, 0, true, true, true, false},
                    RegenerationCase{"Option0WithoutOne", FromClient, 0, false, true, true, false}),
    caseName<RegenerationCase>);

// The four messages to the generator, in order, for the one document.
TEST_F(ProcessBook, TheGeneratorIsToldInputRulesOutputAndGo)
{
    openAll();
    writeTable("C:\\Tables\\conv.fm");
    F_ObjHandleT tocDoc = docOf(kToc);
    int answer = 0;
    runRegenerating(FromClient, 4, "C:/Tables//conv.fm", &answer);
    ASSERT_EQ(answer, 1);
    ASSERT_EQ(generatorRuns().size(), 1u);
    const F_ObjHandleT rules = generatorRuns()[0].rule;
    EXPECT_EQ(generatorMessages(),
              (std::vector<std::string>{"INPUTDOCID " + std::to_string(tocDoc), "RULEDOCID " + std::to_string(rules),
                                        "OUTPUTDOCNAME " + kToc, "StructureDoc"}));
    EXPECT_STREQ(parms().pb_conversion_table_path, "C:\\Tables\\conv.fm");   // normalised
    EXPECT_NE(docOf(kToc), tocDoc);                                          // closed and reopened
}

// FrameMaker's generator answers every message FE_Success, whatever it
// did, so the run judges the restructure by the file it leaves: a file
// that does not open again structured (the generator failed, or found no
// table in the conversion table document; the file could not be opened
// again; the old window could not be closed, so the open found it again)
// is named to the user, and a client's run is answered 0. The file is put
// back as it was before the run, root, attributes and all, on disk and in
// the user's window. The rest of the run goes to its end.
struct RestructureFailedCase {
    const char *name;
    enum How { GeneratorFails, NoTableInTheConversionTable, ReopenFails, CloseFails } how;
    Start start;
};

using ProcessBookRestructureFailed = ProcessBookCases<RestructureFailedCase>;

TEST_P(ProcessBookRestructureFailed, IsToldAndAnsweredByTheFileItLeaves)
{
    const RestructureFailedCase &r = GetParam();
    openAll();
    F_ObjHandleT tocDoc = docOf(kToc);
    if (r.how == RestructureFailedCase::NoTableInTheConversionTable)
        fmsim::writeFile(session(), "C:\\Tables\\conv.fm", chapter("Not a table", {}));
    else
        writeTable("C:\\Tables\\conv.fm");
    setTablePath(r.start, "C:\\Tables\\conv.fm");
    if (r.how == RestructureFailedCase::GeneratorFails)
        fmsim::armFault(session(), fmsim::Fault::StructureDoc);
    else if (r.how == RestructureFailedCase::ReopenFails)
        fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::Open, kToc));
    else if (r.how == RestructureFailedCase::CloseFails)
        fmsim::armFault(session(), fmsim::Fault::Close);
    const std::optional<std::string> tocBefore = fmsim::readFile(session(), kToc);
    int answer = 0;
    const std::vector<std::string> alerts = startRegenerating(r.start, 4, &answer);
    if (r.start == FromMenu) {
        EXPECT_EQ(alerts, std::vector<std::string>{kMessageHeader +
                                                   "The following generated files could not be restructured:\n\n" +
                                                   kToc + "\n\nThey were put back as they were before the run."});
    } else {
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
    // Every message was answered as if all went well.
    ASSERT_EQ(generatorMessages().size(), 4u);
    for (const auto &c : session().area<fmsim::ClientsState>().calls) {
        if (c.client == FV_StructureGeneratorClient) {
            EXPECT_EQ(c.answer, FE_Success) << c.message;
        }
    }
    EXPECT_EQ(updates().size(), 2u);   // to its end
    EXPECT_EQ(hv_OperationAborted, 0);
    EXPECT_EQ(fmsim::readFile(session(), kToc), tocBefore);
    ASSERT_NE(docOf(kToc), 0u);
    EXPECT_NE(docOf(kToc), tocDoc) << "read again from the file put back";
    EXPECT_EQ(F_ApiGetInt(0, docOf(kToc), FP_DocIsModified), 0);
    const std::string t = tree(kToc);
    EXPECT_NE(t.find("TOC [Id=\"T1\"]"), std::string::npos) << t;
    EXPECT_NE(t.find("Stale entry"), std::string::npos) << t;
    EXPECT_FALSE(fmsim::readFile(session(), kToc + ".before-process-book").has_value()) << "no copy left behind";
    EXPECT_TRUE(scriptErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProcessBookRestructureFailed,
    testing::Values(
        RestructureFailedCase{"TheGeneratorFails", RestructureFailedCase::GeneratorFails, FromMenu},
        RestructureFailedCase{"TheGeneratorFailsForAClient", RestructureFailedCase::GeneratorFails, FromClient},
        RestructureFailedCase{"NoTableInTheConversionTable", RestructureFailedCase::NoTableInTheConversionTable,
                              FromMenu},
        RestructureFailedCase{"NoTableInTheConversionTableForAClient",
                              RestructureFailedCase::NoTableInTheConversionTable, FromClient},
        RestructureFailedCase{"TheFileDoesNotOpenAgain", RestructureFailedCase::ReopenFails, FromMenu},
        RestructureFailedCase{"TheOldWindowDoesNotClose", RestructureFailedCase::CloseFails, FromClient}),
    caseName<RestructureFailedCase>);

// Where the run looks for its conversion table, and what it does without
// one: the user is told, a client's run goes on without a word.
struct TableCase {
    const char *name;
    std::string file;   // where the table is on the drive ("" none)
    Start start;
    std::string used;   // the table the generator was given ("" none)
    bool alert;
};

using ProcessBookConversionTable = ProcessBookCases<TableCase>;

TEST_P(ProcessBookConversionTable, FallbackChain)
{
    const std::string missingAlert =
        kMessageHeader +
        "The plugin was unable to open a conversion table document to restructure your generatable files (TOC, "
        "index, etc.).  The path to this document must be properly set in your General Settings (HV Arbolet > "
        "General Settings). The path currently set is:\n\nC:\\Tables\\conv.fm\n\nNote that the plugin will also "
        "search for the file in your book folder, if it can't find it at the designated path. To store a "
        "conversion table documents with a book, make sure it has the same file name as the document specified in "
        "your General Settings.\n\nThe restructuring process cannot continue, but the remainder of the book "
        "processing should complete normally";
    const TableCase &r = GetParam();
    openAll();
    if (!r.file.empty())
        writeTable(r.file);
    int answer = 0;
    const std::vector<std::string> alerts = runRegenerating(r.start, 4, "C:\\Tables\\conv.fm", &answer);
    EXPECT_EQ(updates().size(), 2u);   // the rest of the run went to its end
    if (r.used.empty()) {
        // Nothing restructured, and the generator never hears of a
        // conversion table 0: the regenerated table of contents is put
        // back as it was, and a client's run is answered 0.
        const std::string putBack = kMessageHeader + "The following generated files could not be restructured:\n\n" +
                                    kToc + "\n\nThey were put back as they were before the run.";
        const std::vector<std::string> told = {missingAlert, putBack};
        EXPECT_EQ(alerts, r.alert ? told : std::vector<std::string>{});
        EXPECT_EQ(answer, r.start == FromClient ? 0 : -1);
        EXPECT_TRUE(generatorMessages().empty()) << testing::PrintToString(generatorMessages());
        // No place holds a table, so none is opened; only the table of
        // contents is read again from its file.
        EXPECT_EQ(opensOf(), std::vector<std::string>{kToc});
        EXPECT_NE(tree(kToc).find("Stale entry"), std::string::npos) << tree(kToc);
    } else {
        EXPECT_EQ(alerts, std::vector<std::string>{});
        EXPECT_EQ(answer, r.start == FromClient ? 1 : -1);
        ASSERT_EQ(generatorRuns().size(), 1u);
        EXPECT_NE(generatorRuns()[0].rule, 0u);
        EXPECT_TRUE(contains(opensOf(), r.used));
        EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProcessBookConversionTable,
    testing::Values(TableCase{"AtTheSetPath", "C:\\Tables\\conv.fm", FromMenu, "C:\\Tables\\conv.fm", false},
                    TableCase{"SameNameInTheBooksFolder", "C:\\Books\\conv.fm", FromMenu, "C:\\Books\\conv.fm", false},
                    TableCase{"ConversionTableInTheBooksFolder", "C:\\Books\\ConversionTable.fm", FromMenu,
                              "C:\\Books\\ConversionTable.fm", false},
                    TableCase{"NoneFromTheMenu", "", FromMenu, "", true},
                    TableCase{"NoneFromAClient", "", FromClient, "", false}),
    caseName<TableCase>);

// A conversion table the user has open stays open after the run.
TEST_F(ProcessBook, AConversionTableTheUserHadOpenStaysOpen)
{
    openAll();
    writeTable("C:\\Tables\\conv.fm");
    F_ObjHandleT table = open("C:\\Tables\\conv.fm");
    int answer = 0;
    ASSERT_EQ(runRegenerating(FromMenu, 4, "C:\\Tables\\conv.fm", &answer), std::vector<std::string>{});
    EXPECT_EQ(docOf("C:\\Tables\\conv.fm"), table);
    EXPECT_EQ(generatorRuns().size(), 1u);
}

// The two book updates: the user's choices with the last entry on, then
// with every choice off; the other entries as FrameMaker defaults them.
TEST_F(ProcessBook, UpdateParameterEntriesAsRecorded)
{
    F_ObjHandleT b = openAll();
    // Numbering, text insets, cross-references and regeneration with
    // option 1; OLE links and master pages left off.
    ASSERT_EQ(fromMenu(b, {Act::check(26), Act::check(27), Act::check(28), Act::check(29), Act::check(32),
                           Act::radio(34)}),
              std::vector<std::string>{});
    ASSERT_EQ(updates().size(), 2u);
    const std::map<int, int> defaults = {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 0}, {13, 0}, {14, 0}};
    const std::map<int, int> first = {{FS_UpdateBookGeneratedFiles, 1},   {FS_UpdateBookMasterPages, 0},
                                      {FS_UpdateBookNumbering, 1},  {FS_UpdateBookOleLinks, 0},
                                      {FS_UpdateBookTextReferences, 1}, {FS_UpdateBookXRefs, 1},
                                      {FS_ShowBookErrorLog, 1}};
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
// ordinary documents and gives them their type back at the end. A script
// after the run is a client's to set (the dialog greys its script boxes).
TEST_F(ProcessBook, SkippedStructuredFilesAreOrdinaryDuringTheUpdateOnly)
{
    F_ObjHandleT b = openAll(true);
    F_ObjHandleT tocComp = component(b, kToc);
    std::vector<int> seen;
    fmsim::FakeClient &fsl = fmsim::addScriptedClient(session(), "fsl");
    fsl.onMessage = [&](const std::string &) -> std::optional<int> {
        seen.push_back(F_ApiGetInt(b, tocComp, FP_BookComponentType));
        return std::nullopt;
    };
    ASSERT_EQ(byClient({"pb_do_book_update---1", "pb_regenerate_files---1",
                        "pb_regeneration_option---skip_currently_structured",
                        "pb_post_framescript---C:\\Scripts\\post.fsl"}),
              1);
    ASSERT_EQ(updates().size(), 2u);
    EXPECT_FALSE(contains(updates()[0].regenerated, kToc));
    EXPECT_EQ(seen, std::vector<int>{FV_BK_TOC});   // restored before the script after
    EXPECT_NE(tree(kToc).find("Stale entry"), std::string::npos);
}

// The scripts before and after go to the FrameScript client the user
// names in General Settings, around everything else; empty paths call
// nobody. The scripts are a client's to set; a run from the menu has
// none.
TEST_F(ProcessBook, FrameScriptHooksBeforeAndAfter)
{
    F_ObjHandleT b = openAll();
    generalSettings({Act::type(27, "MyScripts")});
    fmsim::FakeClient &fsl = fmsim::addScriptedClient(session(), "MyScripts", {7});
    std::vector<size_t> updatesSeen;
    fsl.onMessage = [&](const std::string &) -> std::optional<int> {
        updatesSeen.push_back(updates().size());
        return std::nullopt;
    };
    ASSERT_EQ(byClient({"pb_do_book_update---1", "pb_pre_framescript---C:\\Scripts\\pre.fsl",
                        "pb_post_framescript---C:\\Scripts\\post.fsl"}),
              1);
    EXPECT_EQ(fsl.messages, (std::vector<std::string>{"C:\\Scripts\\pre.fsl", "C:\\Scripts\\post.fsl"}));
    EXPECT_EQ(updatesSeen, (std::vector<size_t>{0u, 2u}));
    const std::vector<std::string> lines = statusLines();
    EXPECT_TRUE(contains(lines, "1 Running pre-processing FrameScript:"));
    EXPECT_TRUE(contains(lines, "1 Running post-processing FrameScript:"));

    fsl.messages.clear();
    ASSERT_EQ(fromMenu(b, {Act::check(26)}), std::vector<std::string>{});
    EXPECT_EQ(updates().size(), 4u);
    EXPECT_TRUE(fsl.messages.empty());
}

// A task that did not take effect is no task done: a script sent to a
// FrameScript client that is not there, or a setting FrameMaker refused
// for a document, is told the user at the end of the run and makes a
// client's run answer 0; the rest of the run goes on.
TEST_F(ProcessBook, TasksThatDidNotTakeEffectAreToldAndAnswered)
{
    F_ObjHandleT b = openAll();
    // No client of the settings' name ("fsl") is there.
    EXPECT_EQ(byClient({"pb_pre_framescript---C:\\Scripts\\pre.fsl"}), 0);
    EXPECT_EQ(hv_OperationAborted, 0);   // the run went on to its end
    // The user's run (which has no scripts), a chapter refusing the task.
    fmsim::armFaultAfter(session(), fmsim::FaultKey(fmsim::Fault::SetProperty, FP_ElementBoundaryDisplay), 1);
    EXPECT_EQ(fromMenu(b, {Act::check(11)}),
              std::vector<std::string>{kMessageHeader + "The following tasks could not be done:\n\n" + kCh1 +
                                       ": Hide element boundaries\n"});
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_ElementBoundaryDisplay), 1);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh2), FP_ElementBoundaryDisplay), 0);
}

// A component whose file cannot be had: one question per run from the
// menu (No stops, Yes goes on past this and later ones), none in a
// client's run, which goes on past them and is answered 113: not every
// component was processed.
struct QuestionCase {
    const char *name;
    Start start;
    std::vector<int> answers;   // to the questions
    bool stops;
    size_t updatesRun;
};

using ProcessBookClosedComponentQuestion = ProcessBookCases<QuestionCase>;

TEST_P(ProcessBookClosedComponentQuestion, IsAskedOncePerRunWithInteraction)
{
    const QuestionCase &r = GetParam();
    writeBook();
    // Both chapters name files that are not there.
    fmsim::writeFile(session(), kBook,
                     bookOf("<component path=\"" + kToc + "\" generated=\"toc\"/><component path=\"C:\\Books\\Part\" "
                            "type=\"folder\"><component path=\"" + kCh2 + "x\"/><component path=\"" + kCh2 +
                            "y\"/></component>"));
    F_ObjHandleT b = open(kBook);
    open(kToc);
    // Opening closed files; the book updated, nothing regenerated: an
    // update that regenerates fails over the missing chapters (a failed
    // update has its own test).
    if (r.start == FromMenu) {
        driver().answerAlert(0);   // the notice about the closed chapters at the opening
        for (int a : r.answers)
            driver().answerAlert(a);
        EXPECT_EQ(fromMenu(b, {Act::check(6), Act::check(26)}),
                  (std::vector<std::string>{kClosedNotice, missingQuestion(kCh2 + "x")}));
    } else {
        const size_t before = driver().alerts().size();
        EXPECT_EQ(byClient({"pb_open_closed_files---1", "pb_do_book_update---1",
                            "pb_regeneration_option---skip_currently_structured"}),
                  113);
        EXPECT_EQ(alertsSince(before), std::vector<std::string>{});
    }
    EXPECT_EQ(updates().size(), r.updatesRun);
    // Types back as they were, the status dialog closed, either way.
    EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_BookComponentType), FV_BK_TOC);
    EXPECT_EQ(dialogs().openCount(), 0u);
    EXPECT_EQ(hv_OperationAborted, r.stops ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ProcessBookClosedComponentQuestion,
                         testing::Values(QuestionCase{"No", FromMenu, {1}, true, 0},
                                         QuestionCase{"Yes", FromMenu, {0}, false, 2},
                                         QuestionCase{"WithoutInteraction", FromClient, {}, false, 2}),
                         caseName<QuestionCase>);

// Closed components are opened hidden when allowed, and saved and closed
// again after each pass when asked; left open (and shown) otherwise.
struct OpenedCase {
    const char *name;
    int closeThem;
};

using ProcessBookClosedComponentsOpened = ProcessBookCases<OpenedCase>;

TEST_P(ProcessBookClosedComponentsOpened, AreClosedAgainWhenAsked)
{
    const OpenedCase &r = GetParam();
    writeBook();
    F_ObjHandleT b = open(kBook);
    open(kToc);
    driver().answerAlert(0);   // the notice about the closed chapters at the opening
    EXPECT_EQ(fromMenu(b, {Act::check(6), Act::check(7, r.closeThem), Act::check(11)}),
              std::vector<std::string>{kClosedNotice});
    if (r.closeThem) {
        EXPECT_EQ(docOf(kCh1), 0u);
        EXPECT_EQ(docOf(kCh2), 0u);
        // Saved after the first pass (with its boundaries off), and again
        // after the second.
        EXPECT_EQ(savesOf(), (std::vector<std::string>{kCh1, kCh2, kCh1, kCh2}));
        F_ObjHandleT again = open(kCh1);
        EXPECT_EQ(F_ApiGetInt(0, again, FP_ElementBoundaryDisplay), 0);
    } else {
        ASSERT_NE(docOf(kCh1), 0u);
        EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_IsOnScreen), 1);
        EXPECT_TRUE(savesOf().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ProcessBookClosedComponentsOpened,
                         testing::Values(OpenedCase{"SavedAndClosed", 1}, OpenedCase{"LeftOpen", 0}),
                         caseName<OpenedCase>);

// The user presses Esc during the first component and confirms: the run
// stops before the second, as a No to the question stops it.
TEST_F(ProcessBook, ACancelAfterTheFirstComponentStopsTheRun)
{
    F_ObjHandleT b = openAll();
    // The book update regenerating with the option the dialog comes up
    // with (2), and element boundaries hidden.
    const std::vector<Act> choices = {Act::check(26), Act::check(32), Act::check(11)};
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);   // Yes, cancel
    EXPECT_EQ(fromMenu(b, choices), std::vector<std::string>{kCancelQuestion});
    EXPECT_EQ(F_ApiGetInt(0, docOf(kToc), FP_ElementBoundaryDisplay), 0);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_ElementBoundaryDisplay), 1);   // never reached
    EXPECT_EQ(F_ApiGetInt(b, component(b, kCh1), FP_GenerateInclude), 1);
    EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_BookComponentType), FV_BK_TOC);   // restored
    EXPECT_TRUE(updates().empty());
    EXPECT_EQ(dialogs().openCount(), 0u);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(fmsim::escReported(session()).size(), 1u);

    // Answered No, the run goes on to its end.
    fmsim::pressEscAtPoll(session(), 2);
    driver().answerAlert(1);
    EXPECT_EQ(fromMenu(b, choices), std::vector<std::string>{kCancelQuestion});
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh2), FP_ElementBoundaryDisplay), 0);
    EXPECT_EQ(updates().size(), 2u);
}

// Saving everything goes on past a failed save, names what failed and
// leaves the book the active book; a client's run that could not save
// everything is answered 0.
TEST_F(ProcessBook, SaveLoopGoesOnPastAFailedSave)
{
    F_ObjHandleT b = openAll();
    fmsim::armFault(session(), fmsim::Fault::Save, 1);
    clickWindow(docOf(kCh1));
    driver().answerAlert(0);   // Yes, process the chapter's book
    EXPECT_EQ(fromMenu(0, {Act::check(13)}),
              (std::vector<std::string>{kMessageHeader + "No book window is currently active. Would you like to "
                                                         "process the following open book?\n\n  " + kBook,
                                        kMessageHeader + "The following files could not be saved:\n\n" + kToc + "\n"}));
    EXPECT_EQ(savesOf(), (std::vector<std::string>{kToc + " (failed)", kCh1, kCh2, kBook}));
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), b);
    EXPECT_TRUE(contains(statusLines(), "1 Saving files..."));

    // The book's own save failing still leaves it the active book.
    fmsim::armFault(session(), fmsim::Fault::Save, 4);
    EXPECT_EQ(byClient({"pb_save_files---1"}), 0);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), b);
}

// A book update that fails (a chapter missing, or FrameMaker failing it)
// leaves the table of contents the run opened and emptied as it was, on
// disk and in the session (put back from the copy the run kept), and the
// run says so: an alert when the user started it, 0 to the client call;
// its choices and types put back.
struct UpdateFailedCase {
    const char *name;
    bool missingChapter;   // else FrameMaker fails the update
    int closeOpened;
    Start start;
};

using ProcessBookFailedUpdate = ProcessBookCases<UpdateFailedCase>;

TEST_P(ProcessBookFailedUpdate, LeavesTheGeneratedFilesAsTheyWere)
{
    const std::string kUpdateFailed = kMessageHeader + "The book update failed, so the book processing was stopped. "
                                                       "The generated files were put back as they were before the run.";
    const UpdateFailedCase &r = GetParam();
    writeBook();
    if (r.missingChapter)
        fmsim::writeFile(session(), kBook, book(kCh2 + "x"));
    const std::optional<std::string> tocBefore = fmsim::readFile(session(), kToc);
    ASSERT_TRUE(tocBefore.has_value());
    F_ObjHandleT b = open(kBook);
    writeTable("C:\\Books\\ConversionTable.fm");
    if (!r.missingChapter)
        fmsim::armFault(session(), fmsim::Fault::UpdateBook, 1);
    if (r.start == FromMenu) {
        driver().answerAlert(0);   // the notice about the closed components at the opening
        if (r.missingChapter)
            driver().answerAlert(0);   // Yes, go on without it
    }
    int answer = 0;
    const std::vector<std::string> alerts = runOpeningClosedFiles(r.start, r.closeOpened, &answer);
    if (r.start == FromMenu) {
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back(), kUpdateFailed);
    } else {
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(updates()[0].status, r.missingChapter ? FE_NotFound : FE_SystemError);
    EXPECT_EQ(fmsim::readFile(session(), kToc), tocBefore);
    EXPECT_EQ(docOf(kToc), 0u);   // closed before the run, closed after it
    EXPECT_TRUE(generatorMessages().empty());
    EXPECT_FALSE(contains(savesOf(), kToc));
    EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_BookComponentType), FV_BK_TOC);
    EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_GenerateInclude), 1);
    EXPECT_EQ(dialogs().openCount(), 0u);
    EXPECT_EQ(hv_OperationAborted, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProcessBookFailedUpdate,
    testing::Values(UpdateFailedCase{"AMissingChapterOpenedFilesClosed", true, 1, FromMenu},
                    UpdateFailedCase{"AMissingChapterOpenedFilesLeftOpen", true, 0, FromMenu},
                    UpdateFailedCase{"AFailingUpdate", false, 1, FromMenu},
                    UpdateFailedCase{"AMissingChapterFromTheClientCall", true, 1, FromClient}),
    caseName<UpdateFailedCase>);

// A book update that stops part-way, at a read-only index after the
// table of contents was written, failed all the same: the run stops there
// as for any failed update, tells the user or answers the client 0, and
// the index's file is as it was; nothing is restructured. The table of
// contents the update wrote without its root is put back as it was, and
// the message says so.
using ProcessBookPartWayUpdate = ProcessBookCases<Start>;

TEST_P(ProcessBookPartWayUpdate, StopsTheRun)
{
    const Start start = GetParam();
    const std::string kIndex = "C:\\Books\\ix.fm";
    writeBook();
    fmsim::writeFile(session(), kIndex, toc(true));   // a structured generated file
    fmsim::writeFile(session(), kBook,
                     bookOf("<component path=\"" + kToc + "\" generated=\"toc\"/><component path=\"" + kCh1 +
                            "\"/><component path=\"" + kCh2 + "\"/><component path=\"" + kIndex +
                            "\" generated=\"index\"/>"));
    const std::optional<std::string> indexBefore = fmsim::readFile(session(), kIndex);
    const std::optional<std::string> tocBefore = fmsim::readFile(session(), kToc);
    fmsim::setReadOnly(session(), kIndex, true);
    F_ObjHandleT b = open(kBook);
    writeTable("C:\\Books\\ConversionTable.fm");
    if (start == FromMenu)
        driver().answerAlert(0);   // the notice about the closed components at the opening
    int answer = 0;
    const std::vector<std::string> alerts = runOpeningClosedFiles(start, 1, &answer);
    if (start == FromMenu) {
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back(), kMessageHeader + "The book update failed, so the book processing was stopped. The "
                                                  "generated files were put back as they were before the run.");
    } else {
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(updates()[0].status, FE_SystemError);
    EXPECT_EQ(updates()[0].written, std::vector<std::string>{kToc});
    EXPECT_EQ(updates()[0].notWritten, std::vector<std::string>{kIndex});
    fmsim::setReadOnly(session(), kIndex, false);
    EXPECT_EQ(fmsim::readFile(session(), kIndex), indexBefore);
    EXPECT_EQ(fmsim::readFile(session(), kToc), tocBefore);
    EXPECT_EQ(docOf(kIndex), 0u);
    EXPECT_EQ(docOf(kToc), 0u);
    EXPECT_FALSE(fmsim::readFile(session(), kToc + ".before-process-book").has_value());
    EXPECT_TRUE(generatorMessages().empty());
    for (const std::string &p : {kToc, kIndex})
        EXPECT_NE(F_ApiGetInt(b, component(b, p), FP_BookComponentType), FV_BK_NOT_GENERATABLE) << p;
    EXPECT_EQ(dialogs().openCount(), 0u);
    EXPECT_EQ(hv_OperationAborted, 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, ProcessBookPartWayUpdate, testing::Values(FromMenu, FromClient),
                         [](const testing::TestParamInfo<Start> &info) {
                             return std::string(info.param == FromMenu ? "FromTheMenu" : "FromAClient");
                         });

// The same run with the chapter there goes through and regenerates the
// table of contents.
TEST_F(ProcessBook, TheSameRunWithEveryChapterThereRegenerates)
{
    writeBook();
    F_ObjHandleT b = open(kBook);
    driver().answerAlert(0);   // the notice about the closed components at the opening
    EXPECT_EQ(fromMenu(b, {Act::check(6), Act::check(7), Act::check(26), Act::check(32), Act::radio(34)}),
              std::vector<std::string>{kClosedNotice});
    ASSERT_FALSE(updates().empty());
    EXPECT_EQ(updates()[0].status, FE_Success);
    F_ObjHandleT again = open(kToc);
    EXPECT_EQ(fmsim::dumpElementTree(session(), again).find("TOC"), std::string::npos);
}

// Each component's choice of being regenerated is the user's: the run
// sets it for its book update and puts it back at its end, after a cancel
// and after a No to the closed-file question too, so the book the run
// saves keeps it.
struct ChoicesCase {
    const char *name;
    bool regenerateFiles;
    int escAtPoll;            // 0: none
    bool missingAnsweredNo;
    std::vector<std::string> told;
};

using ProcessBookRegenerateChoices = ProcessBookCases<ChoicesCase>;

TEST_P(ProcessBookRegenerateChoices, ArePutBack)
{
    const ChoicesCase &r = GetParam();
    writeBook();
    // The user regenerates the table of contents but not the first
    // chapter's generated list.
    fmsim::writeFile(session(), kBook,
                     bookOf("<component path=\"" + kToc + "\" generated=\"toc\"/><component path=\"" + kCh1 +
                            "\" generate=\"no\"/><component path=\"" + (r.missingAnsweredNo ? kCh2 + "x" : kCh2) +
                            "\"/>"));
    F_ObjHandleT b = open(kBook);
    open(kToc);
    open(kCh1);
    if (!r.missingAnsweredNo)
        open(kCh2);
    // The book updated and saved; regenerating with option 1 when asked;
    // opening closed files, without which the dialog would not start a
    // run over the missing chapter.
    std::vector<Act> choices = {Act::check(26), Act::check(13)};
    if (r.regenerateFiles)
        choices.insert(choices.end(), {Act::check(32), Act::radio(34)});
    if (r.escAtPoll) {
        fmsim::pressEscAtPoll(session(), r.escAtPoll);
        driver().answerAlert(0);   // Yes, cancel
    }
    if (r.missingAnsweredNo) {
        choices.push_back(Act::check(6));
        driver().answerAlerts({0, 1});   // the notice at the opening; No
    }
    EXPECT_EQ(fromMenu(b, choices), r.told);
    EXPECT_EQ(F_ApiGetInt(b, component(b, kToc), FP_GenerateInclude), 1);
    EXPECT_EQ(F_ApiGetInt(b, component(b, kCh1), FP_GenerateInclude), 0);
    if (r.told.empty()) {
        // Saved with the user's choices.
        F_ApiClose(b, FF_CLOSE_MODIFIED);
        F_ObjHandleT saved = open(kBook);
        EXPECT_EQ(F_ApiGetInt(saved, component(saved, kToc), FP_GenerateInclude), 1);
        EXPECT_EQ(F_ApiGetInt(saved, component(saved, kCh1), FP_GenerateInclude), 0);
        EXPECT_EQ(F_ApiGetInt(saved, component(saved, kCh2), FP_GenerateInclude), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProcessBookRegenerateChoices,
    testing::Values(ChoicesCase{"RegenerationOff", false, 0, false, {}},
                    ChoicesCase{"RegenerationOn", true, 0, false, {}},
                    ChoicesCase{"Cancelled", false, 2, false, {kCancelQuestion}},
                    ChoicesCase{"StoppedAtTheQuestion", true, 0, true,
                                {kClosedNotice, missingQuestion(kCh2 + "x")}}),
    caseName<ChoicesCase>);

// A run started by the client call asks nothing: a cancel the user asks
// for ends it there, unconfirmed, and the call answers 0.
TEST_F(ProcessBook, AClientCallRunEndsAtACancelWithoutAsking)
{
    F_ObjHandleT b = openAll();
    const size_t alertsBefore = driver().alerts().size();
    fmsim::pressEscAtPoll(session(), 1);
    EXPECT_EQ(byClient({"pb_hide_elem_boundaries---1"}), 0);
    EXPECT_EQ(driver().alerts().size(), alertsBefore);
    EXPECT_EQ(fmsim::escReported(session()).size(), 1u);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kToc), FP_ElementBoundaryDisplay), 0);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_ElementBoundaryDisplay), 1);   // never reached
    EXPECT_EQ(dialogs().openCount(), 0u);
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), b);

    // Without a cancel the same call goes through.
    EXPECT_EQ(call("ProcessBook---" + kBook), 1);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh2), FP_ElementBoundaryDisplay), 0);
}

// Without an open book a client's call runs nothing: no status dialog
// comes up. (From the menu the dialog says so; see NoBookNoDialog.)
TEST_F(ProcessBook, NoBookDoesNotStart)
{
    ASSERT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), 0u);
    EXPECT_EQ(call("ProcessBook"), 104);
    EXPECT_EQ(call("ProcessBook---" + std::to_string(0x02000999)), 104);   // not an open book
    EXPECT_TRUE(dialogs().log.empty());
}

// ---------------------------------------------------------------------------
// The dialog.

// What the dialog shows when it comes up: the book, the script box
// greyed, and the items that depend on others greyed until those are on.
TEST_F(ProcessBook, TheDialogsLinksFollowItsCheckBoxes)
{
    openAll();
    ASSERT_EQ(call("SetParm---pb_save_files---1"), 1);   // a client's; not shown: the boxes are the resource's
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
struct DialogEndCase {
    const char *name;
    Act last;
    bool runs;
};

using ProcessBookDialogEnd = ProcessBookCases<DialogEndCase>;

TEST_P(ProcessBookDialogEnd, OkRunsCancelAndTheCloseBoxDoNot)
{
    const DialogEndCase &r = GetParam();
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
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh1), FP_ElementBoundaryDisplay), r.runs ? 0 : 1);
    if (r.runs) {
        EXPECT_TRUE(contains(savesOf(), kBook));
    }
    EXPECT_EQ(ar_ProcessedBook, b);
    EXPECT_EQ(dialogs().openCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ProcessBookDialogEnd,
                         testing::Values(DialogEndCase{"OK", Act::click(46), true},
                                         DialogEndCase{"Cancel", Act::click(47), false},
                                         DialogEndCase{"CloseBox", Act::closeBox(), false}),
                         caseName<DialogEndCase>);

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
    // The lists a client gave.
    ASSERT_EQ(call("SetParm---pb_add_show_cond---Gone"), 1);
    ASSERT_EQ(call("SetParm---pb_add_hide_cond---Draft"), 1);
    queue({Act::check(17), Act::click(47)});
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
    EXPECT_EQ(driver().alertTexts().back(), kClosedNotice);
    EXPECT_EQ(pb_show_conditions.len, 0u);
    EXPECT_EQ(pb_hide_conditions.len, 0u);

    // With the table of contents open, chapter 1's names; chapter 2 closed.
    open(kToc);
    F_ApiClose(docOf(kCh2), FF_CLOSE_MODIFIED);
    ASSERT_EQ(call("SetParm---pb_add_hide_cond---Draft"), 1);
    clickWindow(b);
    queue({Act::check(17), Act::click(47)});
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
    EXPECT_EQ(closedView("ar_Dialog_ProcessBook").items.at(19).entries, (std::vector<std::string>{"Internal"}));
    EXPECT_EQ(closedView("ar_Dialog_ProcessBook").items.at(23).entries, (std::vector<std::string>{"Draft"}));
}

// OK with closed components: refused without "open closed files"; with
// the warning on, the question says what will become of them.
struct ClosedOkCase {
    const char *name;
    std::vector<Act> acts;
    std::vector<int> answers;
    std::string last;   // the last alert
    bool runs;
};

using ProcessBookOkWithClosedComponents = ProcessBookCases<ClosedOkCase>;

TEST_P(ProcessBookOkWithClosedComponents, ChecksThemFirst)
{
    const ClosedOkCase &r = GetParam();
    writeBook();
    open(kToc);
    open(kCh1);
    open(kBook);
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
}

// The question on OK over closed components, with what becomes of the
// files the run opens.
std::string closedQuestion(const std::string &then)
{
    return kMessageHeader + "One or more book components are not open. The plugin will be forced to open files on "
                            "its own, then " + then + " afterwards. Are you sure you want to continue?";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ProcessBookOkWithClosedComponents,
    testing::Values(ClosedOkCase{"OpenClosedFilesOff",
                                 {},
                                 {},
                                 kMessageHeader + "One or more book components are not open and you did not check "
                                                  "the \"open closed files\" option. Processing cannot continue.",
                                 false},
                    ClosedOkCase{"WarnCloseNo",
                                 {Act::check(6), Act::check(7), Act::check(8)},
                                 {1},
                                 closedQuestion("save and close them"),
                                 false},
                    ClosedOkCase{"WarnLeaveOpenYes",
                                 {Act::check(6), Act::check(8)},
                                 {0},
                                 closedQuestion("leave all files open"),
                                 true},
                    ClosedOkCase{"NoWarning", {Act::check(6)}, {}, "", true}),
    caseName<ClosedOkCase>);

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
              kMessageHeader + "No book window is currently active. Would you like to process the following open "
                               "book?\n\n  " + kBook);
    EXPECT_EQ(ar_ProcessedBook, b);
    EXPECT_EQ(F_ApiGetInt(0, docOf(kCh2), FP_ElementBoundaryDisplay), 0);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), b);

    // Answered No, nothing comes up.
    const size_t logged = dialogs().log.size();
    clickWindow(docOf(kCh1));
    driver().answerAlert(1);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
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
        F_StringsT l = F_ApiGetStrings(0, F_ApiDialogItemId(ar_ProcessBookDlg, item), FP_Labels);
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
                  kMessageHeader + "This action will permanently clear the script history that appears in this "
                                   "dropdown box. Are you sure you want to do this?");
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

// No window at all, and a document of no book: the alert, no question.
struct NoBookCase {
    const char *name;
    bool doc;
};

using ProcessBookWithoutABook = ProcessBookCases<NoBookCase>;

TEST_P(ProcessBookWithoutABook, NoBookNoDialog)
{
    if (GetParam().doc) {
        fmsim::writeFile(session(), "C:\\Docs\\loose.fm", chapter("Alone", {}));
        open("C:\\Docs\\loose.fm");
    }
    ASSERT_TRUE(fmsim::chooseCommand(session(), "13"));
    EXPECT_EQ(driver().alertTexts(), std::vector<std::string>{kMessageHeader + "No active book, or open book "
                                                                               "available. Cannot continue."});
    EXPECT_TRUE(dialogs().log.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, ProcessBookWithoutABook,
                         testing::Values(NoBookCase{"NothingOpen", false}, NoBookCase{"ADocumentOfNoBook", true}),
                         caseName<NoBookCase>);

// ---------------------------------------------------------------------------
// Delete Master Pages By Name.

TEST_F(ProcessBook, DeleteMasterPagesByName)
{
    // No book; a book with a closed component; an empty name.
    ASSERT_TRUE(fmsim::chooseCommand(session(), "17"));
    EXPECT_EQ(driver().alertTexts().back(), kMessageHeader + "This function works at a book level only. Please "
                                                             "active the desired book, then try again.");
    writeBook();
    open(kToc);
    open(kCh1);
    F_ObjHandleT b = open(kBook);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "17"));
    EXPECT_EQ(driver().alertTexts().back(), kMessageHeader + "Please open all the book files first.");
    open(kCh2);
    clickWindow(b);
    for (bool cancel : {false, true}) {
        if (cancel)
            dialogs().cancelPrompt();
        else
            dialogs().answerPrompt("");
        ASSERT_TRUE(fmsim::chooseCommand(session(), "17"));
        EXPECT_EQ(driver().alertTexts().back(), kMessageHeader + "No page name or something. Cannot continue.");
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

// ---------------------------------------------------------------------------
// Generated files put back when the run stops short of restructuring them.

const std::string kIndex = "C:\\Books\\ix.fm";

// The book with a structured index after the chapters, and a conversion
// table in its folder; the user has nothing open but the book.
F_ObjHandleT bookWithIndex(fmsim::Session &s)
{
    fmsim::writeFile(s, "C:\\Books\\ConversionTable.fm", hvtest::fixtureText("conversion_table.fm"));
    fmsim::writeFile(s, kToc, toc(true));
    fmsim::writeFile(s, kCh1, chapter("Getting started", {"Draft"}));
    fmsim::writeFile(s, kCh2, chapter("Going further", {"Print"}));
    fmsim::writeFile(s, kIndex, toc(true));
    fmsim::writeFile(s, kBook,
                     bookOf("<component path=\"" + kToc + "\" generated=\"toc\"/><component path=\"" + kCh1 +
                            "\"/><component path=\"" + kCh2 + "\"/><component path=\"" + kIndex +
                            "\" generated=\"index\"/>"));
    int status = 0;
    return fmsim::openFile(s, kBook, true, false, status);
}

bool noCopyLeft(fmsim::Session &s)
{
    for (const std::string &p : {kToc, kIndex})
        if (fmsim::readFile(s, p + ".before-process-book").has_value())
            return false;
    return true;
}

// A cancel confirmed in the second pass stops the run there: the files
// already restructured stay so, every generated file still to be
// restructured is put back as it was on disk (root, Id and entries), and
// the user is told how far the run got. The polls come after each
// component, four in each pass; the fifth is after the table of
// contents was restructured, the eighth after the index was.
struct SecondPassCancelCase {
    const char *name;
    int poll;
    bool indexRestructured;
};

using ProcessBookSecondPassCancel = ProcessBookCases<SecondPassCancelCase>;

TEST_P(ProcessBookSecondPassCancel, PutsBackWhatWasNotRestructuredYet)
{
    const SecondPassCancelCase &r = GetParam();
    F_ObjHandleT b = bookWithIndex(session());
    const std::optional<std::string> indexBefore = fmsim::readFile(session(), kIndex);
    driver().answerAlert(0);   // the notice about the closed components at the opening
    fmsim::pressEscAtPoll(session(), r.poll);
    driver().answerAlert(0);   // Yes, cancel
    int answer = 0;
    const std::vector<std::string> alerts = runOpeningClosedFiles(FromMenu, 1, &answer);
    const std::string told = kMessageHeader + "The book processing was cancelled after the book update." +
                             (r.indexRestructured ? ""
                                                  : " The generated files not restructured yet were put back as "
                                                    "they were before the run.");
    EXPECT_EQ(alerts, (std::vector<std::string>{kClosedNotice, kCancelQuestion, told}));
    EXPECT_EQ(updates().size(), 1u);
    ASSERT_GE(generatorRuns().size(), 1u);
    const std::string tocNow = fmsim::readFile(session(), kToc).value_or("");
    EXPECT_EQ(tocNow.find("Stale entry"), std::string::npos) << "restructured from the new entries";
    EXPECT_NE(tocNow.find("TOC"), std::string::npos);
    EXPECT_EQ(fmsim::readFile(session(), kIndex) == indexBefore, !r.indexRestructured);
    EXPECT_EQ(docOf(kIndex), 0u);
    EXPECT_TRUE(noCopyLeft(session()));
    EXPECT_EQ(F_ApiGetInt(b, component(b, kIndex), FP_BookComponentType), FV_BK_INDEX_STAN);
    EXPECT_EQ(F_ApiGetInt(b, component(b, kIndex), FP_GenerateInclude), 1);
    EXPECT_EQ(hv_OperationAborted, 1);
}

INSTANTIATE_TEST_SUITE_P(Polls, ProcessBookSecondPassCancel,
                         testing::Values(SecondPassCancelCase{"AfterTheTableOfContents", 5, false},
                                         SecondPassCancelCase{"AfterTheFirstChapter", 6, false},
                                         SecondPassCancelCase{"AfterTheSecondChapter", 7, false},
                                         SecondPassCancelCase{"AfterTheIndex", 8, true}),
                         caseName<SecondPassCancelCase>);

// A refused write of a component setting the run depends on: before the
// update (the type that has a structured file sit out, the choice that
// has a file the run cannot have sit out) it stops the run with the file
// as it was and says which setting of which component; after it (giving
// the type or the choice back) the run goes to its end, names the
// component, does not save the book over its file's settings, and a
// client's run is answered 0.
struct RefusedWriteCase {
    const char *name;
    int property;
    int good;            // writes of that property that go through first
    int option;          // the regeneration option
    bool lockedIndex;    // the index cannot be opened (answered Yes)
    bool stops;
    Start start;
};

using ProcessBookRefusedWrite = ProcessBookCases<RefusedWriteCase>;

TEST_P(ProcessBookRefusedWrite, NeverLosesAStructureOrTheBooksSettings)
{
    const RefusedWriteCase &r = GetParam();
    F_ObjHandleT b = bookWithIndex(session());
    const std::optional<std::string> tocBefore = fmsim::readFile(session(), kToc);
    const std::optional<std::string> indexBefore = fmsim::readFile(session(), kIndex);
    const std::optional<std::string> bookBefore = fmsim::readFile(session(), kBook);
    if (r.lockedIndex)
        fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::Open, kIndex), fmsim::kEveryCall);
    fmsim::armFaultAfter(session(), fmsim::FaultKey(fmsim::Fault::SetProperty, r.property), r.good);
    const int *radios = kRegenerationRadios;
    const char *const *words = kRegenerationWords;
    std::vector<std::string> alerts;
    int answer = -1;
    if (r.start == FromMenu) {
        driver().answerAlert(0);   // the notice about the closed components at the opening
        if (r.lockedIndex)
            driver().answerAlert(0);   // Yes, go on without it
        alerts = fromMenu(b, {Act::check(6), Act::check(7), Act::check(13), Act::check(26), Act::check(32),
                              Act::radio(radios[r.option])});
    } else {
        const size_t before = driver().alerts().size();
        answer = byClient({"pb_open_closed_files---1", "pb_close_opened_files---1", "pb_save_files---1",
                           "pb_do_book_update---1", "pb_regenerate_files---1",
                           std::string("pb_regeneration_option---") + words[r.option]});
        alerts = alertsSince(before);
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
    const std::string what = r.property == FP_BookComponentType ? "generated-file type" : "regeneration choice";
    const std::string subject = r.property == FP_BookComponentType ? kToc : kIndex;
    if (r.stops) {
        EXPECT_TRUE(updates().empty());
        if (r.start == FromMenu) {
            ASSERT_FALSE(alerts.empty());
            EXPECT_EQ(alerts.back(), kMessageHeader + "FrameMaker refused to change the " + what +
                                         " of this book component:\n\n" + subject +
                                         "\n\nso the book processing was stopped before the book update. The "
                                         "generated files were left as they were before the run.");
        }
        EXPECT_EQ(fmsim::readFile(session(), kToc), tocBefore);
    } else {
        if (r.start == FromMenu) {
            ASSERT_FALSE(alerts.empty());
            EXPECT_EQ(alerts.back(), kMessageHeader + "FrameMaker refused to give the following book components "
                                                      "back their generated-file types or regeneration choices:\n\n" +
                                         subject + "\n\nThe book was not saved, so its file keeps them.");
        }
        EXPECT_FALSE(contains(savesOf(), kBook));
        EXPECT_EQ(fmsim::readFile(session(), kBook), bookBefore);
    }
    fmsim::clearFaults(session());
    EXPECT_NE(fmsim::readFile(session(), kToc).value_or("").find("TOC"), std::string::npos);
    EXPECT_NE(fmsim::readFile(session(), kIndex).value_or("").find("TOC"), std::string::npos);
    if (r.lockedIndex || r.stops) {
        EXPECT_EQ(fmsim::readFile(session(), kIndex), indexBefore);
    }
    EXPECT_TRUE(noCopyLeft(session()));
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ProcessBookRefusedWrite,
    testing::Values(
        RefusedWriteCase{"TheTypeThatSitsOut", FP_BookComponentType, 0, 2, false, true, FromMenu},
        RefusedWriteCase{"TheTypeThatSitsOutForAClient", FP_BookComponentType, 0, 2, false, true, FromClient},
        RefusedWriteCase{"TheTypeGivenBack", FP_BookComponentType, 2, 2, false, false, FromMenu},
        RefusedWriteCase{"TheTypeGivenBackForAClient", FP_BookComponentType, 2, 2, false, false, FromClient},
        RefusedWriteCase{"TheChoiceThatSitsOut", FP_GenerateInclude, 0, 3, true, true, FromMenu},
        RefusedWriteCase{"TheChoiceGivenBack", FP_GenerateInclude, 1, 3, true, false, FromMenu}),
    caseName<RefusedWriteCase>);

// The user answers Yes to go on past a generated file that cannot be
// opened: the update must not rebuild it in the run's absence, so it sits
// out of the regeneration and its file stays as it was; the choice is
// the component's again afterwards. A client's run that passed over a
// file is answered 113.
TEST_F(ProcessBook, AGeneratedFileThatCannotBeOpenedSitsOutOfTheUpdate)
{
    for (Start start : {FromMenu, FromClient}) {
        SCOPED_TRACE(start == FromMenu ? "menu" : "client");
        F_ObjHandleT b = bookWithIndex(session());
        const std::optional<std::string> indexBefore = fmsim::readFile(session(), kIndex);
        fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::Open, kIndex), fmsim::kEveryCall);
        if (start == FromMenu) {
            driver().answerAlert(0);   // the notice
            driver().answerAlert(0);   // Yes, go on
        }
        int answer = 0;
        const std::vector<std::string> alerts = runOpeningClosedFiles(start, 1, &answer);
        if (start == FromMenu)
            EXPECT_EQ(alerts, (std::vector<std::string>{kClosedNotice, missingQuestion(kIndex)}));
        else
            EXPECT_EQ(answer, 113);
        ASSERT_EQ(updates().size(), 2u);
        EXPECT_FALSE(contains(updates()[0].regenerated, kIndex));
        EXPECT_TRUE(contains(updates()[0].regenerated, kToc));
        fmsim::clearFaults(session());
        EXPECT_EQ(fmsim::readFile(session(), kIndex), indexBefore);
        EXPECT_EQ(F_ApiGetInt(b, component(b, kIndex), FP_GenerateInclude), 1);
        EXPECT_NE(fmsim::readFile(session(), kToc).value_or("").find("TOC"), std::string::npos);
        EXPECT_TRUE(noCopyLeft(session()));
        F_ApiClose(b, FF_CLOSE_MODIFIED);
        updates().clear();
    }
}

// An inner book (its file not named ".book") with a structured table of
// contents: the outer book's run keeps it out of the regeneration, so
// its file keeps its root and Id, and opens and closes the inner book
// unseen; the inner book is named as left out, never as "not open". Its
// own settings are as they were.
TEST_F(ProcessBook, AnInnerBooksStructuredTableOfContentsKeepsItsStructure)
{
    const std::string kInner = "C:\\Books\\in.bk";
    const std::string kInnerToc = "C:\\Books\\intoc.fm";
    writeBook();
    fmsim::writeFile(session(), kInnerToc, toc(true));
    fmsim::writeFile(session(), kInner,
                     bookOf("<component path=\"" + kInnerToc + "\" generated=\"toc\"/><component path=\"" + kCh2 +
                            "\"/>"));
    fmsim::writeFile(session(), kBook,
                     bookOf("<component path=\"" + kToc + "\" generated=\"toc\"/><component path=\"" + kCh1 +
                            "\"/><component path=\"" + kInner + "\"/>"));
    const std::optional<std::string> innerTocBefore = fmsim::readFile(session(), kInnerToc);
    const std::optional<std::string> innerBefore = fmsim::readFile(session(), kInner);
    F_ObjHandleT b = open(kBook);
    writeTable("C:\\Books\\ConversionTable.fm");
    driver().answerAlert(0);   // the notice about the closed components at the opening
    int answer = 0;
    const std::vector<std::string> alerts = runOpeningClosedFiles(FromMenu, 1, &answer);
    EXPECT_EQ(alerts, (std::vector<std::string>{
                          kClosedNotice,
                          kMessageHeader + "NOTE: The following books inside the book were left out, and the "
                                           "documents they hold were not processed (run the command on each of "
                                           "these books):\n\n - " + kInner}))
        << testing::PrintToString(alerts);
    EXPECT_EQ(fmsim::readFile(session(), kInnerToc), innerTocBefore);
    EXPECT_EQ(fmsim::readFile(session(), kInner), innerBefore);
    EXPECT_EQ(docOf(kInner), 0u);
    EXPECT_EQ(docOf(kInnerToc), 0u);
    EXPECT_NE(fmsim::readFile(session(), kToc).value_or("").find("Id"), std::string::npos);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), b);
    EXPECT_TRUE(noCopyLeft(session()));
}

// A run that changes nothing leaves the book unchanged: the settings it
// would write back hold those values already, so nothing is written and
// quitting asks nothing of the book.
TEST_F(ProcessBook, ARunThatChangesNothingLeavesTheBookUnchanged)
{
    F_ObjHandleT b = openAll();
    ASSERT_EQ(F_ApiGetInt(0, b, FP_DocIsModified), 0);
    EXPECT_EQ(byClient({}), 1);
    EXPECT_EQ(F_ApiGetInt(0, b, FP_DocIsModified), 0);
    EXPECT_EQ(fromMenu(b, {}), std::vector<std::string>{});
    EXPECT_EQ(F_ApiGetInt(0, b, FP_DocIsModified), 0);
}

// The client call from a window in another view asks nothing, restructure
// and all: closed files and the put-back open hidden, and with no
// conversion table set ("<none>") nothing of that name is opened.
TEST_F(ProcessBook, AClientCallFromAnotherViewAsksNothing)
{
    writeBook();
    F_ObjHandleT b = open(kBook);
    F_ApiSetString(0, 0, FP_ActiveView, "Author View");
    const size_t before = driver().alerts().size();
    EXPECT_EQ(byClient({"pb_open_closed_files---1", "pb_close_opened_files---1", "pb_do_book_update---1",
                        "pb_regenerate_files---1", "pb_regeneration_option---regenerate_all_restructure_all"}),
              0);   // the table of contents could not be restructured without a table
    EXPECT_EQ(alertsSince(before), std::vector<std::string>{});
    for (const std::string &o : opensOf())
        EXPECT_EQ(o.find("<none>"), std::string::npos) << o;
    EXPECT_NE(fmsim::readFile(session(), kToc).value_or("").find("Stale entry"), std::string::npos);
    EXPECT_EQ(docOf(kToc), 0u);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), b);
}

} // namespace
