// command_manual_test.cpp -- the command-manual tools chosen from their
// menu: parameter lines into a topic's parameter table (with the
// companion plug-in answering, or answering handles that are not the
// document's), listize with a refused paste, Refresh Book From XML over
// a book with a missing and a changed component, with chapters in a
// folder and a group, and with a failing save, Fix First Command
// Pages, and Process Command Manual leaving its parameter values set.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/book_update.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/others/pathwell.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/message_header.h"
#include "tools/command_manual.h"
#include "tools/process_book_parms.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::kMessageHeader;

class CommandManual : public hvtest::LinkedPluginTest {
protected:
    void SetUp() override
    {
        LinkedPluginTest::SetUp();
        startLinkedPlugin();
        fmsim::addPathwell(session());
        alerts_ = driver().alertTexts().size();
    }
    std::vector<std::string> shown()
    {
        std::vector<std::string> all = driver().alertTexts();
        return std::vector<std::string>(all.begin() + long(alerts_), all.end());
    }
    void choose(const char *tag) { EXPECT_TRUE(fmsim::chooseCommand(session(), tag)) << tag; }
    fmsim::Document &model(F_ObjHandleT doc) { return *session().area<fmsim::DocState>().doc(doc); }
    void select(F_ObjHandleT doc, F_ObjHandleT elem)
    {
        clickWindow(doc);
        ASSERT_TRUE(fmsim::selectAsUser(model(doc), elem, fmsim::UserSelection::Element));
    }
    std::string tree(F_ObjHandleT doc) { return fmsim::dumpElementTree(session(), doc); }

    // A topic with a command section: a parameter line (parameter, tab,
    // description), the line after it, and the parameter table of one
    // filled row and the empty row kept last for the next line.
    F_ObjHandleT topic(hvtest::DocBuilder &b, const std::string &line, bool withNext = true)
    {
        b.def("p", "Body").def("code").def("table", "", FV_FO_TBL).def("tbody", "", FV_FO_TBL_BODY);
        b.def("tr", "", FV_FO_TBL_ROW).def("td", "", FV_FO_TBL_CELL);
        auto row = [](const std::string &parm, const std::string &desc) {
            return E("tr", {E("td", {E("p", {E("code", parm.empty() ? std::vector<hvtest::Node>{}
                                                                     : std::vector<hvtest::Node>{T(parm)})})}),
                            E("td", {E("p", desc.empty() ? std::vector<hvtest::Node>{}
                                                         : std::vector<hvtest::Node>{T(desc)})}),
                            E("td")});
        };
        std::vector<hvtest::Node> section = {
            E("table", {E("tbody", {row("old", "kept"), row("", "")})}).as("table"),
            E("p", {T(line)}).as("line"),
        };
        if (withNext)
            section.push_back(E("p", {T("one of: a, b")}).as("next"));
        return b.build(E("topic", {E("cmd_section", section)}));
    }
    size_t alerts_ = 0;
};

const char kFilledTopic[] = "flow \"A\" (main)\n"
                            "  topic\n"
                            "    cmd_section\n"
                            "      table\n"
                            "        tbody\n"
                            "          tr\n"
                            "            td\n"
                            "              p\n"
                            "                code\n"
                            "                  \"old\"\n"
                            "            td\n"
                            "              p\n"
                            "                \"kept\"\n"
                            "            td\n"
                            "          tr\n"
                            "            td\n"
                            "              p\n"
                            "                code\n"
                            "                  \"-width\"\n"
                            "            td\n"
                            "              p\n"
                            "                \"The width.\"\n"
                            "            td\n";

TEST_F(CommandManual, ExtractParmAndDescFillsTheRowAndOffersTheLine)
{
    hvtest::DocBuilder b(session(), "C:\\Docs\\topic.fm");
    F_ObjHandleT doc = topic(b, "-width\x08\x08The width.");
    select(doc, b["line"]);
    driver().answerAlert(0);   // delete the original
    choose("hvar_Temp");
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "Parm and desc done. Delete original?"}));
    EXPECT_EQ(tree(doc), std::string(kFilledTopic) +
                             "          tr\n            td\n              p\n                code\n"
                             "            td\n              p\n            td\n"
                             "      p\n        \"one of: a, b\"\n");
}

TEST_F(CommandManual, ExtractWithValidValuesCopiesTheNextElementIntoTheThirdCell)
{
    hvtest::DocBuilder b(session(), "C:\\Docs\\topic.fm");
    F_ObjHandleT doc = topic(b, "-width\x08The width.");
    select(doc, b["line"]);
    driver().answerAlerts({1, 0});   // keep the line, delete the values
    choose("hvar_Temp_2");
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "Parm and desc done. Delete original?",
                                                 kMessageHeader + "Valid vals done. Delete original?"}));
    std::string filled = kFilledTopic;
    filled.replace(filled.rfind("            td\n"), std::string::npos,
                   "            td\n              p\n                \"one of: a, b\"\n");
    EXPECT_EQ(tree(doc), filled +
                             "          tr\n            td\n              p\n                code\n"
                             "            td\n              p\n            td\n"
                             "      p\n        \"-width\x08The width.\"\n");
}

// What the command says, and that nothing changes, for each way it
// cannot go on.
TEST_F(CommandManual, ExtractStopsWithItsMessage)
{
    const struct {
        const char *command, *line;
        bool section, next;
        const char *message;
    } rows[] = {
        {"hvar_Temp", "-width", true, true, "couldn't get the description"},
        {"hvar_Temp", "\x08\x08", true, true, "couldn't get the parm or description"},
        {"hvar_Temp", "-width\x08The width.", false, true, "got the stuff, but couldn't find the parm table!"},
        {"hvar_Temp_2", "-width\x08The width.", true, false, nullptr},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.line);
        hvtest::DocBuilder b(session(), "C:\\Docs\\topic.fm");
        F_ObjHandleT doc = r.section ? topic(b, r.line, r.next)
                                     : b.def("p", "Body").build(E("topic", {E("p", {T(r.line)}).as("line")}));
        select(doc, b["line"]);
        alerts_ = driver().alertTexts().size();
        const std::string before = tree(doc);
        if (!r.message)
            driver().answerAlert(1);
        choose(r.command);
        if (r.message) {
            EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + r.message}));
            EXPECT_EQ(tree(doc), before);
        } else
            EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "Parm and desc done. Delete original?",
                                                         kMessageHeader + "You said to do valid values, but there's "
                                                                          "no element after!"}));
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
    }
}

// The companion answers with handles that are not elements of the
// document: one of another document, a deleted one, a document. Nothing
// is edited with them.
TEST_F(CommandManual, HandlesFromTheCompanionAreCheckedBeforeAnyEdit)
{
    hvtest::DocBuilder other(session(), "C:\\Docs\\other.fm");
    F_ObjHandleT otherDoc = topic(other, "x\x08y");
    hvtest::DocBuilder b(session(), "C:\\Docs\\topic.fm");
    F_ObjHandleT doc = topic(b, "-width\x08The width.");
    F_ObjHandleT stale = b["next"];
    F_ApiDelete(doc, stale);
    const F_ObjHandleT table = b["table"];
    const struct {
        const char *what;
        std::vector<int> answers;
        const char *message;
    } rows[] = {
        {"a table of another document", {1, int(other["table"])}, "got the stuff, but couldn't find the parm table!"},
        {"a deleted element", {1, int(stale)}, "got the stuff, but couldn't find the parm table!"},
        {"the document", {1, int(doc)}, "got the stuff, but couldn't find the parm table!"},
        // The table is the document's, its last row another document's.
        {"a foreign row", {1, int(table), 1, int(other["table"])}, nullptr},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        fmsim::addScriptedClient(session(), "Pathwell", r.answers);
        select(doc, b["line"]);
        alerts_ = driver().alertTexts().size();
        const std::string before = tree(doc), beforeOther = tree(otherDoc);
        choose("hvar_Temp");
        EXPECT_EQ(shown(),
                  r.message ? std::vector<std::string>{kMessageHeader + r.message} : std::vector<std::string>{});
        EXPECT_EQ(tree(doc), before);
        EXPECT_EQ(tree(otherDoc), beforeOther);
    }
}

TEST_F(CommandManual, ListizeNestsTheRuns)
{
    hvtest::DocBuilder b(session(), "C:\\Docs\\list.fm");
    for (const char *t : {"ListNumber1", "ListNumber2", "ListBullet1", "ListBullet2", "Para"})
        b.def(t, "Body");
    b.def("ol").def("ul");
    F_ObjHandleT doc = b.build(E("Body", {E("Para", {T("intro")}), E("ListNumber1", {T("a")}),
                                          E("ListNumber1", {T("b")}), E("ListNumber1", {T("c")}),
                                          E("ListNumber2", {T("c1")}), E("ListNumber2", {T("c2")}),
                                          E("Para", {T("between")}), E("ListBullet1", {T("x")}),
                                          E("ListBullet2", {T("x1")}), E("ListBullet1", {T("y")})}));
    clickWindow(doc);
    choose("hvar_Temp_3");
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_EQ(tree(doc), "flow \"A\" (main)\n"
                         "  Body\n"
                         "    Para\n      \"intro\"\n"
                         "    ol (user string \"ol1\")\n"
                         "      ListNumber1\n        \"a\"\n"
                         "      ListNumber1\n        \"b\"\n"
                         "      ListNumber1\n        \"c\"\n"
                         "        ol (user string \"ol2\")\n"
                         "          ListNumber2\n            \"c1\"\n"
                         "          ListNumber2\n            \"c2\"\n"
                         "    Para\n      \"between\"\n"
                         "    ul (user string \"ul1\")\n"
                         "      ListBullet1\n        \"x\"\n"
                         "        ul (user string \"ul2\")\n"
                         "          ListBullet2\n            \"x1\"\n"
                         // A run begins wherever the sibling before is of
                         // another tag, here after the second-level item.
                         "    ul (user string \"ul1\")\n"
                         "      ListBullet1\n        \"y\"\n");
    EXPECT_EQ(model(doc).checkParagraphs(), "");
}

// FrameMaker refuses the first paste: that item stays where it was, and
// the one after it goes to the end of its previous sibling, which is now
// that item. Nothing is lost.
TEST_F(CommandManual, ListizeKeepsAnItemWhosePasteIsRefused)
{
    hvtest::DocBuilder b(session(), "C:\\Docs\\list.fm");
    b.def("ListNumber1", "Body").def("ol");
    F_ObjHandleT doc = b.build(E("Body", {E("ListNumber1", {T("a")}), E("ListNumber1", {T("b")})}));
    clickWindow(doc);
    fmsim::armFault(session(), fmsim::Fault::Paste);
    choose("hvar_Temp_3");
    EXPECT_EQ(tree(doc), "flow \"A\" (main)\n"
                         "  Body\n"
                         "    ol (user string \"ol1\")\n"
                         "    ListNumber1\n      \"a\"\n"
                         "      ListNumber1\n        \"b\"\n");
}

TEST_F(CommandManual, ListizeWithoutADocumentSaysNope)
{
    session().callCommand(333);
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "nope"}));
}

// A book of three chapters: the first has its XML beside it, the second
// none, the third has one too but unsaved changes the user keeps.
TEST_F(CommandManual, RefreshBookFromXmlReplacesWhatHasAnXmlCounterpart)
{
    F_ObjHandleT ch1 = hvtest::DocBuilder(session(), "C:\\B\\ch1.fm").build(E("Chapter", {E("Para", {T("old one")})}));
    // Its XML name replaces the whole last extension, whatever its length.
    hvtest::DocBuilder(session(), "C:\\B\\ch2.text").build(E("Chapter", {E("Para", {T("old two")})}));
    hvtest::DocBuilder b3(session(), "C:\\B\\ch3.fm");
    F_ObjHandleT ch3 = b3.build(E("Chapter", {E("Para", {T("old three")}).as("p")}));
    F_ApiSetString(ch3, b3["p"], FP_ContextLabel, "edited");
    ASSERT_TRUE(F_ApiGetInt(0, ch3, FP_DocIsModified));
    fmsim::writeFile(session(), "C:\\B\\ch1.xml", "<Chapter><Para>new one</Para></Chapter>\n");
    fmsim::writeFile(session(), "C:\\B\\ch3.xml", "<Chapter><Para>new three</Para></Chapter>\n");
    F_ObjHandleT book =
        hvtest::DocBuilder(session(), "C:\\B\\man.book").buildBook({"C:\\B\\ch1.fm", "C:\\B\\ch2.text", "C:\\B\\ch3.fm"});
    clickWindow(book);
    driver().answerAlerts({0, 1});   // go ahead; keep the changes of ch3
    choose("hvar_SaveXMLBooxAsFM");
    ASSERT_EQ(shown().size(), 3u) << ::testing::PrintToString(shown());
    EXPECT_EQ(shown()[1],
              kMessageHeader + "C:\\B\\ch3.fm has unsaved changes, which refreshing it from XML would lose.\n\n"
                               "Close it without saving and refresh it?");
    EXPECT_EQ(shown()[2], kMessageHeader + "Total files converted: 1.\n\nThe following files could not be found and/or "
                                           "opened:\n\n - C:\\B\\ch2.xml\n\nThe following files have unsaved changes "
                                           "and were left as they were:\n\n - C:\\B\\ch3.fm");
    // ch1 is the XML's now, saved as its FrameMaker file and open; ch3
    // keeps its edits; ch2 was never closed.
    F_ObjHandleT now1 = 0;
    for (F_ObjHandleT d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, d, FP_NextOpenDocInSession))
        if (hvtest::takeString(F_ApiGetString(0, d, FP_Name)) == "C:\\B\\ch1.fm")
            now1 = d;
    ASSERT_NE(now1, 0u);
    EXPECT_NE(now1, ch1);
    EXPECT_NE(tree(now1).find("new one"), std::string::npos) << tree(now1);
    EXPECT_TRUE(F_ApiGetInt(0, ch3, FP_DocIsModified));
    EXPECT_NE(tree(ch3).find("old three"), std::string::npos);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveBook), book);
}

// A book whose chapters stand in a folder and a group too, one of them
// not named ".fm": every chapter with an XML file is refreshed into its
// own file, the one without is the only one listed, and running it again
// leaves one document open for each file.
TEST_F(CommandManual, RefreshBookFromXmlReachesChaptersInFoldersAndGroups)
{
    hvtest::DocBuilder(session(), "C:\\B\\ch1.fm").build(E("Chapter", {E("Para", {T("old one")})}));
    hvtest::DocBuilder(session(), "C:\\B\\ch2.text").build(E("Chapter", {E("Para", {T("old two")})}));
    F_ObjHandleT ch3 = hvtest::DocBuilder(session(), "C:\\B\\ch3.fm").build(E("Chapter", {E("Para", {T("old three")})}));
    ASSERT_EQ(F_ApiClose(ch3, FF_CLOSE_MODIFIED), FE_Success);   // the group's chapter is closed
    fmsim::writeFile(session(), "C:\\B\\ch1.xml", "<Chapter><Para>new one</Para></Chapter>\n");
    fmsim::writeFile(session(), "C:\\B\\ch2.xml", "<Chapter><Para>new two</Para></Chapter>\n");
    fmsim::writeFile(session(), "C:\\B\\ch3.xml", "<Chapter><Para>new three</Para></Chapter>\n");
    fmsim::writeFile(session(), "C:\\B\\man.book",
                     "<fm-book version=\"1\" root=\"Book\">"
                     "<component path=\"C:\\B\\ch1.fm\"/>"
                     "<component path=\"C:\\B\\Part\" type=\"folder\"><component path=\"C:\\B\\ch2.text\"/></component>"
                     "<component path=\"C:\\B\\Grp\" type=\"group\"><component path=\"C:\\B\\ch3.fm\"/>"
                     "<component path=\"C:\\B\\ch4.fm\"/></component>"
                     "</fm-book>");
    int status = 0;
    F_ObjHandleT book = fmsim::openFile(session(), "C:\\B\\man.book", true, false, status);
    ASSERT_NE(book, 0u) << status;
    const std::string report = kMessageHeader + "Total files converted: 3.\n\nThe following files could not be found "
                                                "and/or opened:\n\n - C:\\B\\ch4.xml";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        alerts_ = driver().alertTexts().size();
        clickWindow(book);
        driver().answerAlert(0);   // go ahead
        choose("hvar_SaveXMLBooxAsFM");
        ASSERT_EQ(shown().size(), 2u) << ::testing::PrintToString(shown());
        EXPECT_EQ(shown()[1], report);
        // Each chapter's own file holds its XML's text; nothing else was
        // written beside it.
        const std::vector<std::pair<std::string, std::string>> files = {
            {"C:\\B\\ch1.fm", "new one"}, {"C:\\B\\ch2.text", "new two"}, {"C:\\B\\ch3.fm", "new three"}};
        for (const auto &[path, text] : files) {
            std::optional<std::string> bytes = fmsim::readFile(session(), path);
            ASSERT_TRUE(bytes) << path;
            EXPECT_NE(bytes->find(text), std::string::npos) << path;
        }
        EXPECT_FALSE(fmsim::fileExists(session(), "C:\\B\\ch2.fm"));
        // One open document for each file.
        std::map<std::string, int> open;
        for (F_ObjHandleT d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, d, FP_NextOpenDocInSession))
            ++open[hvtest::takeString(F_ApiGetString(0, d, FP_Name))];
        EXPECT_EQ(open, (std::map<std::string, int>{{"C:\\B\\ch1.fm", 1}, {"C:\\B\\ch2.text", 1}, {"C:\\B\\ch3.fm", 1}}));
    }
}

// A chapter whose save fails keeps its file as it was, and the report
// names it as one that was not refreshed.
TEST_F(CommandManual, RefreshBookFromXmlNamesTheChapterWhoseSaveFailed)
{
    F_ObjHandleT ch1 = hvtest::DocBuilder(session(), "C:\\B\\ch1.fm").build(E("Chapter", {E("Para", {T("old one")})}));
    fmsim::writeFile(session(), "C:\\B\\ch1.xml", "<Chapter><Para>new one</Para></Chapter>\n");
    ASSERT_EQ(fmsim::saveFile(session(), ch1, "", FV_SaveFmtBinary, "", false), FE_Success);
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\B\\man.book").buildBook({"C:\\B\\ch1.fm"});
    const std::optional<std::string> before = fmsim::readFile(session(), "C:\\B\\ch1.fm");
    ASSERT_TRUE(before);
    fmsim::armFault(session(), fmsim::Fault::Save);
    clickWindow(book);
    driver().answerAlert(0);
    choose("hvar_SaveXMLBooxAsFM");
    ASSERT_EQ(shown().size(), 2u) << ::testing::PrintToString(shown());
    EXPECT_EQ(shown()[1], kMessageHeader + "Total files converted: 0.\n\nThe following files could not be written from "
                                           "their XML files:\n\n - C:\\B\\ch1.fm");
    EXPECT_EQ(fmsim::readFile(session(), "C:\\B\\ch1.fm"), before);
}

TEST_F(CommandManual, RefreshBookFromXmlAnsweredNoOrWithoutABookDoesNothing)
{
    driver().answerAlert(1);
    choose("hvar_SaveXMLBooxAsFM");
    driver().answerAlert(0);
    choose("hvar_SaveXMLBooxAsFM");
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown()[2], kMessageHeader + "No active book. Cannot continue");
}

// The topic about commands, whose first inner topic's title starts at
// the top of a page until the command fixes it.
F_ObjHandleT commandTopic(fmsim::Session &s, const std::string &path, const std::string &heading)
{
    hvtest::DocBuilder b(s, path);
    b.def("title", "Heading1");
    F_ObjHandleT doc = b.build(E("topic", {E("title", {T(heading)}),
                                           E("topic", {E("title", {T("ls")}).as("first")}),
                                           E("topic", {E("title", {T("cd")})})}));
    F_ObjHandleT pgf = F_ApiGetTextRange(doc, b["first"], FP_TextRange).beg.objId;
    F_ApiSetInt(doc, pgf, FP_Start, FV_PGF_TOP_OF_PAGE);
    return doc;
}

IntT firstTitleStart(F_ObjHandleT doc)
{
    F_ObjHandleT root = F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    F_ObjHandleT inner = F_ApiGetId(doc, F_ApiGetId(doc, root, FP_FirstChildElement), FP_NextSiblingElement);
    F_ObjHandleT title = F_ApiGetId(doc, inner, FP_FirstChildElement);
    return F_ApiGetInt(doc, F_ApiGetTextRange(doc, title, FP_TextRange).beg.objId, FP_Start);
}

TEST_F(CommandManual, FixFirstCommandPagesOnOneDocumentAndOverABook)
{
    F_ObjHandleT cmds = commandTopic(session(), "C:\\M\\cmds.fm", "Commands");
    F_ObjHandleT intro = commandTopic(session(), "C:\\M\\intro.fm", "Introduction");
    clickWindow(intro);
    choose("hvar_FixFirstCmdPage");
    clickWindow(cmds);
    choose("hvar_FixFirstCmdPage");
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "Not a command file.", kMessageHeader + "Fixed."}));
    EXPECT_EQ(firstTitleStart(cmds), FV_PGF_ANYWHERE);
    EXPECT_EQ(firstTitleStart(intro), FV_PGF_TOP_OF_PAGE);

    F_ApiSetInt(cmds, F_ApiGetTextRange(cmds, F_ApiGetId(cmds, F_ApiGetId(cmds, F_ApiGetId(cmds,
                F_ApiGetId(cmds, F_ApiGetId(0, cmds, FP_MainFlowInDoc), FP_HighestLevelElement), FP_FirstChildElement),
                FP_NextSiblingElement), FP_FirstChildElement), FP_TextRange).beg.objId, FP_Start,
                FV_PGF_TOP_OF_PAGE);
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\M\\man.book")
                            .buildBook({"C:\\M\\intro.fm", "C:\\M\\cmds.fm", "C:\\M\\closed.fm"});
    // The document's book, chosen at the question.
    clickWindow(cmds);
    alerts_ = driver().alertTexts().size();
    driver().answerAlert(0);
    choose("hvar_FixFirstCmdPage");
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           kMessageHeader + "Would you like to do the whole book instead of the active document?",
                           kMessageHeader + "Files fixed:\n\n - cmds.fm\n\nFiles that were skipped, probably not a "
                                            "command file:\n\n - intro.fm\n\nFiles that weren't processed because they "
                                            "are closed:\n\n - closed.fm"}));
    EXPECT_EQ(firstTitleStart(cmds), FV_PGF_ANYWHERE);
    (void)book;
}

// FrameMaker refuses the paragraph's new placement: the command never
// says "Fixed." for it. Over a book the refused file has a list of its
// own, and the book inside the book is named as left out.
TEST_F(CommandManual, FixFirstCommandPagesSaysWhatFrameMakerRefused)
{
    F_ObjHandleT cmds = commandTopic(session(), "C:\\M\\cmds.fm", "Commands");
    clickWindow(cmds);
    fmsim::armFault(session(), fmsim::FaultKey{fmsim::Fault::SetProperty, FP_Start});
    choose("hvar_FixFirstCmdPage");
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           kMessageHeader + "The first command page could not be fixed: FrameMaker refused the change."}));
    EXPECT_EQ(firstTitleStart(cmds), FV_PGF_TOP_OF_PAGE);

    commandTopic(session(), "C:\\M\\more.fm", "Commands");
    hvtest::DocBuilder(session(), "C:\\M\\Part\\part.book").buildBook({"C:\\M\\Part\\p1.fm"});
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\M\\man.book")
                            .buildBook({"C:\\M\\cmds.fm", "C:\\M\\Part\\part.book", "C:\\M\\more.fm"});
    clickWindow(book);
    alerts_ = driver().alertTexts().size();
    fmsim::armFault(session(), fmsim::FaultKey{fmsim::Fault::SetProperty, FP_Start});
    choose("hvar_FixFirstCmdPage");
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           kMessageHeader +
                           "Files fixed:\n\n - more.fm\n\nFiles that were skipped, probably not a command file:\n\n"
                           "(none)\n\nFiles that weren't processed because they are closed:\n\n(none)\n\nFiles that "
                           "could not be fixed, because FrameMaker refused the change:\n\n - cmds.fm\n\nNOTE: The "
                           "following books inside the book were left out, and the documents they hold were not "
                           "processed (run the command on each of these books):\n\n - C:\\M\\Part\\part.book"}));
    EXPECT_EQ(firstTitleStart(cmds), FV_PGF_TOP_OF_PAGE);
}

// Only the title's placement is written: the paragraph's other
// properties, which the command has no business with, are left as they
// were, so no refused write of one of them can go untold. The saved
// chapter differs from the one before in the placement alone.
TEST_F(CommandManual, FixFirstCommandPagesWritesThePlacementAlone)
{
    F_ObjHandleT cmds = commandTopic(session(), "C:\\M\\cmds.fm", "Commands");
    fmsim::makeFolders(session(), "C:\\M");
    ASSERT_EQ(fmsim::saveFile(session(), cmds, "", FV_SaveFmtBinary, "", false), FE_Success);
    const std::optional<std::string> before = fmsim::readFile(session(), "C:\\M\\cmds.fm");
    ASSERT_TRUE(before.has_value());
    const std::string placed = "start=\"top-of-page\"";
    const size_t at = before->find(placed);
    ASSERT_NE(at, std::string::npos) << *before;
    clickWindow(cmds);
    choose("hvar_FixFirstCmdPage");
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "Fixed."}));
    ASSERT_EQ(fmsim::saveFile(session(), cmds, "", FV_SaveFmtBinary, "", false), FE_Success);
    std::string expected = *before;
    expected.replace(at, placed.size(), "start=\"anywhere\"");
    EXPECT_EQ(fmsim::readFile(session(), "C:\\M\\cmds.fm"), expected);
}

TEST_F(CommandManual, FixFirstCommandPagesWithNothingOpen)
{
    choose("hvar_FixFirstCmdPage");
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "No active document or book. Cannot continue."}));
}

// The pipeline's two runs use its own values, and they stay in the
// parameter set afterwards: the second run's, whatever the user or a
// "SetParm" call gave it before.
TEST_F(CommandManual, ProcessCommandManualLeavesItsValuesInTheParameterSet)
{
    fmsim::makeFolders(session(), "C:\\M");   // where the second run saves
    hvtest::DocBuilder(session(), "C:\\M\\ch1.fm").build(E("Chapter", {E("Para", {T("one")})}));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\M\\man.book").buildBook({"C:\\M\\ch1.fm"});
    clickWindow(book);
    ar_ProcessBookParmsT &p = ar_ProcessBookParms;
    struct Value {
        const char *name;
        IntT *field;
        IntT given, after;
    };
    const std::vector<Value> values = {
        {"pb_open_closed_files", &p.pb_open_closed_files, 1, 0},
        {"pb_close_opened_files", &p.pb_close_opened_files, 1, 0},
        {"pb_warn_closed_files", &p.pb_warn_closed_files, 1, 0},
        {"pb_hide_elem_boundaries", &p.pb_hide_elem_boundaries, 0, 1},
        {"pb_refresh_elem_definitions", &p.pb_refresh_elem_definitions, 1, 0},   // the second run's
        {"pb_save_files", &p.pb_save_files, 0, 1},                               // the second run's
        {"pb_hide_cond_indicators", &p.pb_hide_cond_indicators, 1, 0},
        {"pb_show_hide_conditions", &p.pb_show_hide_conditions, 1, 0},
        {"pb_do_book_update", &p.pb_do_book_update, 0, 1},
        {"pb_update_numbering", &p.pb_update_numbering, 0, 1},
        {"pb_update_text_insets", &p.pb_update_text_insets, 0, 1},
        {"pb_update_ole", &p.pb_update_ole, 0, 1},
        {"pb_update_xrefs", &p.pb_update_xrefs, 0, 1},
        {"pb_update_master_pages", &p.pb_update_master_pages, 1, 0},
        {"pb_regeneration_option", &p.pb_regeneration_option, 3, 1},
        {"pb_regenerate_files", &p.pb_regenerate_files, 0, 1},
    };
    for (const Value &v : values)
        *v.field = v.given;
    driver().answerAlerts({0, 1, 0});   // title page set up; no refresh; the update stage
    choose("hvar_ProcessCmdManual");
    EXPECT_EQ(shown().back(), kMessageHeader + "Done processing the command manual.");
    // The runs updated the book, as the pipeline's values say.
    EXPECT_FALSE(session().area<fmsim::BookUpdateState>().calls.empty());
    for (const Value &v : values)
        EXPECT_EQ(*v.field, v.after) << v.name;
}

// The update stage's runs ask and tell nothing themselves: one that does
// not go through ends the command without its "Done", and the command
// tells what the run would have told, or that the user cancelled it. A
// change FrameMaker refused is named in place of the "Done".
struct PipelineCase {
    const char *name;
    int fault;              // 0: none; 1: the first book update; 2: the save of ch1.fm; 3: Esc;
                            // 4: the bottom rulings' format
    const char *told;       // the last word; "" for the stage's own question
    size_t updates;         // each run updates twice
};

void PrintTo(const PipelineCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandManualPipeline : public CommandManual, public ::testing::WithParamInterface<PipelineCase> {};

TEST_P(CommandManualPipeline, ARunThatDidNotGoThroughIsToldAndNotDone)
{
    const PipelineCase &c = GetParam();
    fmsim::makeFolders(session(), "C:\\M");
    hvtest::DocBuilder(session(), "C:\\M\\ch1.fm").build(E("Chapter", {E("Para", {T("one")})}));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\M\\man.book").buildBook({"C:\\M\\ch1.fm"});
    clickWindow(book);
    if (c.fault == 1)
        fmsim::armFault(session(), fmsim::FaultKey{fmsim::Fault::UpdateBook, ""});
    if (c.fault == 2)
        fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::Save, "C:\\M\\ch1.fm"));
    if (c.fault == 3)
        fmsim::pressEscAtPoll(session(), 1);
    if (c.fault == 4)
        fmsim::armFault(session(), fmsim::Fault::NewNamedObject);
    driver().answerAlerts({0, 1, 0});   // title page set up; no refresh; the update stage
    choose("hvar_ProcessCmdManual");
    const std::vector<std::string> said = shown();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), kMessageHeader + (*c.told ? c.told : "Would you like to do the update stage?"));
    EXPECT_EQ(session().area<fmsim::BookUpdateState>().calls.size(), c.updates);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CommandManualPipeline,
    ::testing::Values(
        PipelineCase{"EveryRunGoesThrough", 0, "Done processing the command manual.", 4},
        PipelineCase{"TheFirstBookUpdateFails", 1,
                     "The book update failed, so the book processing was stopped. The generated files were "
                     "left as they were before the run.",
                     1},
        PipelineCase{"ASaveOfTheSecondRunFails", 2,
                     "The following files could not be saved:\n\nC:\\M\\ch1.fm\n", 4},
        PipelineCase{"CancelledInTheFirstRun", 3,
                     "Processing of the command manual was cancelled during the update stage's first "
                     "book-processing run.",
                     0},
        PipelineCase{"TheRulingFormatCannotBeMade", 4,
                     "The command manual was processed, but FrameMaker refused some of the changes:\n\n"
                     "Bottom rulings not fixed in:\n - ch1.fm",
                     4}),
    [](const ::testing::TestParamInfo<PipelineCase> &info) { return std::string(info.param.name); });

// The user's chapter holds an edit not yet saved, which the update
// stage's second run would save: the command asks first. No leaves the
// file on disk and the edit in the window; Yes saves it with the rest.
TEST_F(CommandManual, ProcessCommandManualAsksBeforeSavingTheUsersUnsavedEdits)
{
    fmsim::makeFolders(session(), "C:\\M");
    hvtest::DocBuilder b(session(), "C:\\M\\ch1.fm");
    F_ObjHandleT ch1 = b.build(E("Chapter", {E("Para", {T("one")}).as("p")}));
    ASSERT_EQ(fmsim::saveFile(session(), ch1, "", FV_SaveFmtBinary, "", false), FE_Success);
    const std::optional<std::string> before = fmsim::readFile(session(), "C:\\M\\ch1.fm");
    F_ApiSetString(ch1, b["p"], FP_ContextLabel, "edited");
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\M\\man.book").buildBook({"C:\\M\\ch1.fm"});
    const std::string question = kMessageHeader + "The following files have unsaved changes, which the update stage "
                                                  "would save:\n\nC:\\M\\ch1.fm\n\nGo on with the update stage?";
    clickWindow(book);
    driver().answerAlerts({0, 1, 0, 1});   // title page; no refresh; the update stage; not with my edits
    choose("hvar_ProcessCmdManual");
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back(), question);
    EXPECT_EQ(fmsim::readFile(session(), "C:\\M\\ch1.fm"), before);
    EXPECT_TRUE(F_ApiGetInt(0, ch1, FP_DocIsModified));
    EXPECT_EQ(session().area<fmsim::BookUpdateState>().calls.size(), 0u);

    alerts_ = driver().alertTexts().size();
    clickWindow(book);
    driver().answerAlerts({0, 1, 0, 0});   // ... yes, save them too
    choose("hvar_ProcessCmdManual");
    ASSERT_GE(shown().size(), 2u);
    EXPECT_EQ(shown()[shown().size() - 2], question);
    EXPECT_EQ(shown().back(), kMessageHeader + "Done processing the command manual.");
    EXPECT_FALSE(F_ApiGetInt(0, ch1, FP_DocIsModified));
    EXPECT_NE(fmsim::readFile(session(), "C:\\M\\ch1.fm"), before);
}

// The refresh stage that converted nothing, or whose save failed, shows
// its summary and ends the command: the update stage would work on files
// that were not refreshed.
TEST_F(CommandManual, ProcessCommandManualEndsAfterARefreshStageThatDidNotGoThrough)
{
    struct Case {
        const char *name;
        bool xml, saveFails;
        const char *summary;
    } cases[] = {
        {"nothing to convert", false, false,
         "Total files converted: 0.\n\nThe following files could not be found and/or opened:\n\n - C:\\M\\ch1.xml"},
        {"the save fails", true, true,
         "Total files converted: 0.\n\nThe following files could not be written from their XML files:\n\n - "
         "C:\\M\\ch1.fm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fmsim::makeFolders(session(), "C:\\M");
        hvtest::DocBuilder(session(), "C:\\M\\ch1.fm").build(E("Chapter", {E("Para", {T("one")})}));
        if (c.xml)
            fmsim::writeFile(session(), "C:\\M\\ch1.xml", "<Chapter><Para>new one</Para></Chapter>\n");
        F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\M\\man.book").buildBook({"C:\\M\\ch1.fm"});
        if (c.saveFails)
            fmsim::armFault(session(), fmsim::fileFault(session(), fmsim::Fault::Save, "C:\\M\\ch1.fm"));
        alerts_ = driver().alertTexts().size();
        clickWindow(book);
        driver().answerAlerts({0, 0});   // title page set up; the refresh stage
        choose("hvar_ProcessCmdManual");
        ASSERT_FALSE(shown().empty());
        EXPECT_EQ(shown().back(), kMessageHeader + c.summary + "\n\nThe command manual was not processed further.");
        EXPECT_EQ(session().area<fmsim::BookUpdateState>().calls.size(), 0u);
        fmsim::clearFaults(session());
        for (F_ObjHandleT d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, 0, FP_FirstOpenDoc))
            ASSERT_EQ(F_ApiClose(d, FF_CLOSE_MODIFIED), FE_Success);
        F_ApiClose(book, FF_CLOSE_MODIFIED);
    }
}

// A refresh stage that rewrote chapters from their XML files, followed
// by a stop (the refresh itself short of a chapter, or the update stage's
// run), leaves those chapters refreshed but never updated: the user is
// told which they are.
TEST_F(CommandManual, ProcessCommandManualNamesTheRefreshedChaptersWhenItStopsShort)
{
    struct Case {
        const char *name;
        fmsim::FaultKey fault;
        std::vector<int> answers;
        const char *told;
    };
    fmsim::makeFolders(session(), "C:\\M");
    const std::vector<Case> cases = {
        {"the second chapter cannot be written", fmsim::fileFault(session(), fmsim::Fault::Save, "C:\\M\\ch2.fm"),
         {0, 0},   // title page set up; the refresh stage
         "Total files converted: 1.\n\nThe following files were refreshed from their XML files:\n\n - C:\\M\\ch1.fm"
         "\n\nThe following files could not be written from their XML files:\n\n - C:\\M\\ch2.fm\n\nThe command "
         "manual was not processed further."},
        {"the update stage's book update fails", fmsim::FaultKey{fmsim::Fault::UpdateBook, ""},
         {0, 0, 0},   // ... and the update stage
         "The following files were refreshed from their XML files before the update stage stopped:\n\n - "
         "C:\\M\\ch1.fm\n\n - C:\\M\\ch2.fm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hvtest::DocBuilder(session(), "C:\\M\\ch1.fm").build(E("Chapter", {E("Para", {T("one")})}));
        hvtest::DocBuilder(session(), "C:\\M\\ch2.fm").build(E("Chapter", {E("Para", {T("two")})}));
        fmsim::writeFile(session(), "C:\\M\\ch1.xml", "<Chapter><Para>new one</Para></Chapter>\n");
        fmsim::writeFile(session(), "C:\\M\\ch2.xml", "<Chapter><Para>new two</Para></Chapter>\n");
        F_ObjHandleT book =
            hvtest::DocBuilder(session(), "C:\\M\\man.book").buildBook({"C:\\M\\ch1.fm", "C:\\M\\ch2.fm"});
        fmsim::armFault(session(), c.fault);
        alerts_ = driver().alertTexts().size();
        clickWindow(book);
        for (int a : c.answers)
            driver().answerAlert(a);
        choose("hvar_ProcessCmdManual");
        ASSERT_FALSE(shown().empty());
        EXPECT_EQ(shown().back(), kMessageHeader + c.told);
        fmsim::clearFaults(session());
        for (F_ObjHandleT d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, 0, FP_FirstOpenDoc))
            ASSERT_EQ(F_ApiClose(d, FF_CLOSE_MODIFIED), FE_Success);
        F_ApiClose(book, FF_CLOSE_MODIFIED);
    }
}

TEST_F(CommandManual, ProcessCommandManualStopsAtAComponentItCannotOpen)
{
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\M\\man.book").buildBook({"C:\\M\\gone.fm"});
    clickWindow(book);
    driver().answerAlerts({0, 1, 0});
    choose("hvar_ProcessCmdManual");
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           kMessageHeader + "Is your title page set up?",
                           kMessageHeader + "Processing: man.book. \n\n"
                                            "Would you like to do the \"refresh from XML stage\"?",
                           kMessageHeader + "Would you like to do the update stage?",
                           kMessageHeader + "The following component could not be opened:\n\nC:\\M\\gone.fm\n\nCannot "
                                            "continue."}));
    EXPECT_EQ(session().area<fmsim::BookUpdateState>().calls.size(), 0u);
}

TEST_F(CommandManual, ProcessCommandManualWithoutABook)
{
    choose("hvar_ProcessCmdManual");
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "No book could be found. Cannot continue"}));
}

// Bound to no command, so called as code calls them.
TEST_F(CommandManual, DemoteHeadingTopicsSelectsTheTopicsItWouldDemote)
{
    ar_DemoteHeadingTopics();
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "nope"}));
    hvtest::DocBuilder b(session(), "C:\\M\\topics.fm");
    b.def("H3", "Heading1").def("H9", "Heading1");
    F_ObjHandleT doc = b.build(E("Body", {E("topic", {E("H3", {T("three")})}).as("t3"),
                                          E("topic", {E("H9", {T("nine")})}).as("t9")}));
    clickWindow(doc);
    const std::string before = tree(doc);
    ar_DemoteHeadingTopics();
    F_ElementRangeT sel = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    EXPECT_EQ(sel.beg.childId, b["t3"]);
    EXPECT_EQ(tree(doc), before);
    EXPECT_EQ(shown().size(), 1u);
}

// FrameMaker here makes no API-client text inset: nothing is pasted.
TEST_F(CommandManual, TestInsertClientInsetChangesNothingWithoutAnInset)
{
    ar_TestInsertClientInset();
    hvtest::DocBuilder b(session(), "C:\\M\\inset.fm");
    b.def("Para", "Body");
    F_ObjHandleT doc = b.build(E("Body", {E("Para", {T("text")}).as("p")}));
    select(doc, b["p"]);
    const std::string before = tree(doc);
    ar_TestInsertClientInset();
    EXPECT_EQ(tree(doc), before);
    EXPECT_FALSE(F_ApiGetInt(0, doc, FP_DocIsModified));
}

} // namespace
