// developer_tools_test.cpp -- the developers' tools: the integer
// expression evaluator, client calls made by hand and by script, and the
// report of the session's commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/developer_tools.h"
#include "Common/documents/diagnostics.h"
#include "Common/documents/session_docs.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/fixture_files.h"
#include "Common/text/strings.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/dialogs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using Developer = hvtest::SimTest;

// The parameter lookup the evaluator calls for "$" names: "n" gives 21, "neg" gives -4, and any
// other name a non-numeric string, each returned as a fresh copy.
StringT fakeParam(ConStringT name)
{
    if (hv_StrEquals(name, "n"))
        return hv_StrCopy("21");
    if (hv_StrEquals(name, "neg"))
        return hv_StrCopy("-4");
    return hv_StrCopy("BogusParameter");
}

TEST_F(Developer, ExpressionsReadLeftToRightWithAPendingOperator)
{
    // The hook is installed for the table and set back to NULL at the end, so later tests see no
    // lookup.
    hv_ParamLookup = fakeParam;
    // Worked cases: operators apply strictly left to right, so "7 - 2 * 3" is (7-2)*3 = 15; the
    // value starts at 0, so "- 5" is 0-5; "2 * 3 4" keeps "*" pending, giving 6*4 = 24; a
    // non-numeric token such as "x" reads 0; any result that leaves 32 bits makes the whole
    // expression 0 rather than wrapping.
    struct {
        const char *expr;
        int variables;
        int value;
    } cases[] = {
        {"10 / 0", 0, 0},
        {"10 / 0 + 5", 0, 5},            // the 0 of the division is a running value
        {"7 - 2 * 3", 0, 15},
        {"- 5", 0, -5},
        {"2 * 3 4", 0, 24},
        {"12abc + 3", 0, 15},            // the leading digits
        {"x + 3", 0, 3},
        {"", 0, 0},
        {"2  * 3", 0, 6},                // the empty token reads 0 and is added
        {"$n * 2", 1, 42},
        {"$n * 2", 0, 0},                // without variables "$n" is no number
        {"$neg - 1", 1, -5},
        {"$missing + 1", 1, 1},
        {"2147483647", 0, 2147483647},
        {"2147483647 + 1", 0, 0},        // leaves 32 bits: refused, not wrapped
        {"99999999999", 0, 0},
        {"-2147483648", 0, -2147483647 - 1},
        {"65536 * 65536", 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hv_EvalIntExpression(c.expr, c.variables), c.value) << '"' << c.expr << '"';
    // Zero gives 1 and any non-zero value, negatives included, gives 0.
    EXPECT_EQ(hv_LogicalNot(0), 1);
    EXPECT_EQ(hv_LogicalNot(-3), 0);
    hv_ParamLookup = NULL;
    // With no lookup installed, "$n" reads as 0, so the sum is 1.
    EXPECT_EQ(hv_EvalIntExpression("$n + 1", 1), 1);
}

TEST_F(Developer, CallClientAnswersAndTheRequireOneRule)
{
    // The client answers its calls with 2, then 1.
    fmsim::addScriptedClient(session(), "Peer", {2, 1});
    // When one is required, the answer 2 becomes 0 and the answer 1 stays 1.
    EXPECT_EQ(hv_CallClient("Peer", "Hello", 1), 0);
    EXPECT_EQ(hv_CallClient("Peer", "Hello", 1), 1);
    EXPECT_EQ(hv_CallClient("Peer", "Hello", 0), 1);
    // An unknown client returns FE_NameNotFound instead of an answer.
    EXPECT_EQ(hv_CallClient("Nobody", "Hello", 0), FE_NameNotFound);
    // The unknown client's call is recorded too, and no call is retried.
    EXPECT_EQ(session().area<fmsim::ClientsState>().calls.size(), 4u) << "each call made once";
}

TEST_F(Developer, CallClientToolPromptsSendsAndRemembers)
{
    fmsim::addScriptedClient(session(), "Peer", {7});
    // The module strings are set first so the prompts can offer them as defaults.
    hv_StrAssign(&hv_CallClientName, "RE_Vevir");
    hv_StrAssign(&hv_CallClientMessage, "UpdateInsets");
    auto &dlg = fmsim::dialogs(session());
    // Queued answers: the client name, the message, then Yes for the result alert.
    dlg.answerPrompt("Peer");
    dlg.answerPrompt("Ping---1");
    driver().answerAlert(0);
    // The module's own strings passed as the defaults, as the command does.
    EXPECT_EQ(hv_CallClientPrompt(hv_CallClientName, hv_CallClientMessage, 1, 1), 1);
    // Two prompts, client then message, each pre-filled with the value passed in.
    ASSERT_EQ(dlg.prompts.size(), 2u);
    EXPECT_EQ(dlg.prompts[0].message, "Client?");
    EXPECT_EQ(dlg.prompts[0].defaultText, "RE_Vevir");
    EXPECT_EQ(dlg.prompts[1].defaultText, "UpdateInsets");
    EXPECT_EQ(driver().alertTexts().back(), "Return value:\n\n7");
    // The typed answers are written back into the module strings for the next use.
    EXPECT_EQ(std::string(hv_CallClientName), "Peer");
    EXPECT_EQ(std::string(hv_CallClientMessage), "Ping---1");
    EXPECT_EQ(session().area<fmsim::ClientsState>().calls.back().message, "Ping---1");

    // A cancelled prompt makes no call and keeps the defaults.
    dlg.answerPrompt("Other");
    dlg.cancelPrompt();
    size_t calls = session().area<fmsim::ClientsState>().calls.size();
    EXPECT_EQ(hv_CallClientPrompt(hv_CallClientName, hv_CallClientMessage, 1, 0), 0);
    EXPECT_EQ(session().area<fmsim::ClientsState>().calls.size(), calls);
    EXPECT_EQ(std::string(hv_CallClientName), "Peer");
    // Freed so no later test starts with these strings set.
    hv_StrFree(&hv_CallClientName);
    hv_StrFree(&hv_CallClientMessage);
}

TEST_F(Developer, SessionReportListsTheDefinedCommandsAfterTheFirstBody)
{
    // Two commands with ids 7 and 12; the report lists them by id and label.
    F_ObjHandleT a = F_ApiDefineCommandEx(7, "devA", "Alpha", "", NULL);
    F_ObjHandleT b = F_ApiDefineCommandEx(12, "devB", "Beta", "", NULL);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    hvtest::DocBuilder builder(session(), "C:\\Docs\\report.fm");
    builder.def("Head", "Heading1").def("Para", "Body");
    F_ObjHandleT doc = builder.build(hvtest::E("Chapter", {hvtest::E("Head", {hvtest::T("Title")}),
                                                           hvtest::E("Para", {hvtest::T("Intro")}).as("body"),
                                                           hvtest::E("Para", {hvtest::T("Last")})}));
    // The report is written into the document that has just been clicked.
    clickWindow(doc);
    hv_ReportSessionObjects();
    std::vector<std::string> texts;
    F_ObjHandleT frame = F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_FirstTextFrameInFlow);
    for (F_ObjHandleT p = F_ApiGetId(doc, frame, FP_FirstPgf); p; p = F_ApiGetId(doc, p, FP_NextPgfInFlow))
        texts.push_back(hvtest::textOf(doc, p));
    // The command lines, as "id:  label", land after the first Body paragraph and before the rest.
    EXPECT_EQ(texts, (std::vector<std::string>{"Title", "Intro", "7:  Alpha", "12:  Beta", "Last"}));
}

TEST_F(Developer, ClientCallScriptSendsItsMessagesInOrder)
{
    hvtest::DocBuilder builder(session(), "C:\\Docs\\External_Calls_Sample.fm");
    std::vector<hvtest::Node> kids;
    // Eight Item elements named i0 to i7, so their object ids can be put into the expected
    // messages.
    for (int i = 0; i < 8; ++i)
        kids.push_back(hvtest::E("Item").as("i" + std::to_string(i)));
    F_ObjHandleT doc = builder.build(hvtest::E("Chapter", kids));
    clickWindow(doc);
    // Fails the bogus scheme, then succeeds; the filtered duplicate 4242.
    fmsim::FakeClient &c = fmsim::addScriptedClient(session(), "KDLX", {0, 1, 1, 1, 1, 1, 4242, 1});
    // Twenty Yes answers cover every alert the script may show.
    for (int i = 0; i < 20; ++i)
        driver().answerAlert(0);
    hv_TestKdlxClientCalls();
    auto id = [&](const char *n) { return std::to_string(builder[n]); };
    const std::string d = std::to_string(doc);
    // The seventh answer, 4242, comes back from a FilterFile call and is sent on in the next
    // ColorFile message; only i5 and i6 get element calls.
    EXPECT_EQ(c.messages, (std::vector<std::string>{
                              "SetScheme---C---BogusCategory---BogusScheme",
                              "SetScheme---C---Samples---External_Call_Sample",
                              "ColorFile---External_Calls_Sample.fm---False",
                              "SetScheme---F---Samples---External_Call_Sample",
                              "SetParm---Filter_Type---D",
                              "SetParm---Filter_SaveFirst---0",
                              "FilterFile---External_Calls_Sample.fm---False",
                              "ColorFile---4242---False",
                              "SetParm---Filter_Type---S",
                              "FilterFile---External_Calls_Sample.fm---False",
                              "RestoreFile---External_Calls_Sample.fm",
                              "ColorElement---" + d + "---" + id("i5") + "---True---False",
                              "FilterCheckElement---" + d + "---" + id("i5"),
                              "ColorElement---" + d + "---" + id("i6") + "---True---False",
                              "FilterCheckElement---" + d + "---" + id("i6"),
                          }));
    EXPECT_EQ(driver().alertTexts().back(), "All done!");
    // Unused answers are dropped so they cannot answer another test's alerts.
    session().alertAnswers.clear();
}

TEST_F(Developer, ClientCallScriptStopsWhereAStepFails)
{
    hvtest::DocBuilder builder(session(), "C:\\Docs\\External_Calls_Sample.fm");
    F_ObjHandleT doc = builder.build(hvtest::E("Chapter"));
    clickWindow(doc);
    // The client answers 0 and then 3.
    fmsim::FakeClient &c = fmsim::addScriptedClient(session(), "KDLB", {0, 3});
    for (int i = 0; i < 5; ++i)
        driver().answerAlert(0);
    hv_TestKdlbClientCalls();
    // The script stops after the second message, and its alert quotes the 3 it got.
    EXPECT_EQ(c.messages.size(), 2u);
    EXPECT_EQ(driver().alertTexts().back(),
              "The command failed, returning the following integer:  3\n\n Your main settings do not include the "
              "factory samples necessary for this test. The test will abort.");
    session().alertAnswers.clear();
}

// The printf test writes after the last paragraph of the main flow's
// last text frame of the template its setting names.
TEST_F(Developer, PrintfTestWritesIntoTheTemplateTheSettingNames)
{
    // The default template path is built from this folder.
    const std::string folder = session().options().pluginFolder;
    // Unset, the setting names the template in the plug-in's folder.
    hv_StrFree(&hv_PrintfTemplatePath);
    EXPECT_EQ(hvtest::takeString(hv_PrintfTemplateGetPath()), folder + "\\printf_template.fm");
    EXPECT_EQ(hv_DevPrintfTest("lost", "Body"), 0);
    EXPECT_EQ(driver().alertTexts().back(),
              "Error, couldn't open the printf template at " + folder + "\\printf_template.fm.");

    // A template file is written from the fixture, and the setting is pointed at it.
    fmsim::writeFile(session(), "C:\\Dev\\printf_template.fm", hvtest::fixtureText("reports/printf_template.fm"));
    hv_StrAssign(&hv_PrintfTemplatePath, "C:\\Dev\\printf_template.fm");
    EXPECT_EQ(hv_DevPrintfTest("value %s %d", "Code"), 1);   // the text is never a format
    // The template is still open after the call, so it can be found by its file.
    F_ObjHandleT doc = hv_DocFindByFile("C:\\Dev\\printf_template.fm");
    ASSERT_TRUE(doc);
    F_ObjHandleT flow = F_ApiGetId(0, doc, FP_MainFlowInDoc);
    F_ObjHandleT second = F_ApiGetId(doc, flow, FP_LastTextFrameInFlow);
    // The template has more than one text frame, and the text goes into the last one.
    ASSERT_NE(second, F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow));
    F_ObjHandleT last = F_ApiGetId(doc, second, FP_LastPgf);
    EXPECT_EQ(hvtest::textOf(doc, last), "value %s %d");
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, last, FP_Name)), "Code");
    // The new paragraph comes right after the template's "reference paragraph", with the format
    // name passed in.
    EXPECT_EQ(hvtest::textOf(doc, F_ApiGetId(doc, last, FP_PrevPgfInFlow)), "reference paragraph");

    // A book has no main flow, so no paragraph to write after.
    hvtest::DocBuilder books(session(), "C:\\Dev\\printf.book");
    F_ObjHandleT book = books.buildBook({});
    ASSERT_TRUE(book);
    EXPECT_TRUE(hv_DocSaveAs(book, "C:\\Dev\\printf.book"));
    hv_StrAssign(&hv_PrintfTemplatePath, "C:\\Dev\\printf.book");
    EXPECT_EQ(hv_DevPrintfTest("x", "Body"), 0);
    EXPECT_EQ(driver().alertTexts().back(), "Error, couldn't find the ref pgf in the printf template.");
    // Freed so later tests get the default path again.
    hv_StrFree(&hv_PrintfTemplatePath);
}

} // namespace
