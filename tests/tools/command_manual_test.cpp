// command_manual_test.cpp -- the command-manual tools chosen from their
// menu: parameter lines into a topic's parameter table (with the
// companion plug-in answering, or answering handles that are not the
// document's), listize with a refused paste, Refresh Book From XML over
// a book with a missing and a changed component, Fix First Command
// Pages, and Process Command Manual putting its parameter values back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/clients.h"
#include "platform/sim/docfile.h"
#include "platform/sim/documents.h"
#include "platform/sim/menus.h"
#include "platform/sim/open_save.h"
#include "platform/sim/pathwell.h"
#include "platform/sim/user_actions.h"
#include "platform/sim/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/linked_plugin.h"
#include "tools/process_book_parms.h"

namespace {

using hvtest::E;
using hvtest::T;

const std::string kHeader = "-- HV Arbolet Message --\n\n";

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
        F_ApiSetId(0, 0, FP_SessionActiveDoc, doc);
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
    EXPECT_EQ(shown(), (std::vector<std::string>{kHeader + "Parm and desc done. Delete original?"}));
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
    EXPECT_EQ(shown(), (std::vector<std::string>{kHeader + "Parm and desc done. Delete original?",
                                                 kHeader + "Valid vals done. Delete original?"}));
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
            EXPECT_EQ(shown(), (std::vector<std::string>{kHeader + r.message}));
            EXPECT_EQ(tree(doc), before);
        } else
            EXPECT_EQ(shown(), (std::vector<std::string>{kHeader + "Parm and desc done. Delete original?",
                                                         kHeader + "You said to do valid values, but there's "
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
        EXPECT_EQ(shown(), r.message ? std::vector<std::string>{kHeader + r.message} : std::vector<std::string>{});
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
    F_ApiSetId(0, 0, FP_SessionActiveDoc, doc);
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
    F_ApiSetId(0, 0, FP_SessionActiveDoc, doc);
    session().area<fmsim::DocState>().faults["paste"] = 1;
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
    EXPECT_EQ(shown(), (std::vector<std::string>{kHeader + "nope"}));
}

} // namespace
