// find_paste_scripts_test.cpp -- Launch Find/Replacer chosen from the
// menu: the scripts offered from the scripts document, the pastes of a
// run, cancelling, refused copies and the messages of a run that cannot
// start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/message_header.h"
#include "tests/support/sim_test.h"

namespace {

using Act = fmsim::DialogAction;
using Strings = std::vector<std::string>;
using hvtest::E;
using hvtest::T;
using hvtest::kMessageHeader;

const std::string kPrompt = "hv_Dialog_DDown";

// One script of the test's scripts document: its name and its steps,
// each a text to find and a text to paste ("" for a step with no content
// element).
struct Script {
    std::string name;
    std::vector<std::pair<std::string, std::string>> steps;
};

class FindPasteScripts : public hvtest::LinkedPluginTest {
protected:
    std::string scriptsPath() { return session().options().pluginFolder + "\\HV_Arbolet_Scripts.fm"; }

    // Replaces the shipped scripts document by one holding these scripts,
    // all listed; a step whose paste text is "-" has no content element.
    void writeScripts(const std::vector<Script> &scripts)
    {
        std::string list, bodies;
        for (const Script &s : scripts) {
            list += "<element tag=\"ScriptEntry\"><attribute name=\"Name\"><value>" + s.name +
                    "</value></attribute></element>";
            bodies += "<element tag=\"FindPasteScript\"><attribute name=\"Name\"><value>" + s.name +
                      "</value></attribute>";
            for (const auto &[find, paste] : s.steps) {
                bodies += "<element tag=\"Step\"><element tag=\"Find\"><text>" + find + "</text></element>";
                if (paste != "-")
                    bodies += "<element tag=\"Paste\"><text>" + paste + "</text></element>";
                bodies += "</element>";
            }
            bodies += "</element>";
        }
        fmsim::writeFile(session(), scriptsPath(),
                         "<fm-document version=\"1\"><element-catalog>"
                         "<element-def tag=\"ScriptEntry\" type=\"container\"><attribute-def name=\"Name\" "
                         "type=\"string\"/></element-def>"
                         "<element-def tag=\"FindPasteScript\" type=\"container\"><attribute-def name=\"Name\" "
                         "type=\"string\"/></element-def>"
                         "<element-def tag=\"Find\" type=\"container\" paragraph-format=\"Body\"/>"
                         "<element-def tag=\"Paste\" type=\"container\" paragraph-format=\"Body\"/>"
                         "</element-catalog><flow name=\"A\" main=\"yes\"><element tag=\"Scripts\">"
                         "<element tag=\"FindPasteScripts\">" +
                             list + "</element>" + bodies + "</element></flow></fm-document>");
    }
    void start()
    {
        startLinkedPlugin();
        alerts_ = driver().alertTexts().size();
    }
    // The target: a chapter of paragraphs, active.
    F_ObjHandleT target(const Strings &paras)
    {
        std::vector<hvtest::Node> kids;
        for (const std::string &p : paras)
            kids.push_back(E("Para", {T(p)}));
        hvtest::DocBuilder b(session(), "C:\\Docs\\target.fm");
        b.def("Para", "Body");
        doc_ = b.build(E("Chapter", kids));
        clickWindow(doc_);
        return doc_;
    }
    // The paragraphs' texts of the target's main flow.
    Strings texts()
    {
        Strings out;
        F_ObjHandleT root = F_ApiGetId(doc_, F_ApiGetId(0, doc_, FP_MainFlowInDoc), FP_HighestLevelElement);
        for (F_ObjHandleT e = F_ApiGetId(doc_, root, FP_FirstChildElement); e; e = F_ApiGetId(doc_, e, FP_NextSiblingElement))
            out.push_back(hvtest::textOf(doc_, e));
        return out;
    }
    // Chooses the command and, in its prompt, the script of that name
    // (no name: Cancel).
    void run(const std::string &name = "", bool cancel = false)
    {
        if (cancel)
            fmsim::dialogs(session()).queue({Act::click(5).in(kPrompt)});
        else if (!name.empty())
            fmsim::dialogs(session()).queue({Act::type(2, name).in(kPrompt), Act::click(4).in(kPrompt)});
        ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_FindReplacer"));
    }
    Strings shown()
    {
        Strings all = driver().alertTexts();
        return Strings(all.begin() + long(alerts_), all.end());
    }
    Strings messages(std::initializer_list<std::string> texts)
    {
        Strings out;
        for (const std::string &t : texts)
            out.push_back(kMessageHeader + t);
        return out;
    }
    F_ObjHandleT scriptsDoc()
    {
        for (F_ObjHandleT d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, d, FP_NextOpenDocInSession))
            if (hvtest::takeString(F_ApiGetString(0, d, FP_Name)) == scriptsPath())
                return d;
        return 0;
    }

    F_ObjHandleT doc_ = 0;
    size_t alerts_ = 0;
};

// The shipped scripts document: its scripts are offered in its order, a
// run of one pastes over every occurrence of each step's text, and the
// scripts document stays open behind the target, which is active again.
TEST_F(FindPasteScripts, TheShippedScriptsAreOfferedAndRun)
{
    start();
    target({"Arbolet(TM) and FrameMaker(r)...", "(c) 2026 -- all rights -- reserved"});
    run("Symbols");
    fmsim::DialogSnapshot v = fmsim::dialogs(session()).records(fmsim::DialogEventRecord::ShownModal, kPrompt).back().view;
    EXPECT_EQ(v.title, "Find/Paster");
    EXPECT_EQ(v.items[1].label, "Select the script to run");
    EXPECT_EQ(v.items[3].entries, (Strings{" ", "Symbols", "Dashes", "Double Spaces"}));
    EXPECT_EQ(texts(), (Strings{"Arbolet™ and FrameMaker®…", "© 2026 -- all rights -- reserved"}));
    EXPECT_EQ(shown(), messages({"Total successful paste actions: 4"}));
    EXPECT_NE(scriptsDoc(), 0u);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), doc_);

    run("Dashes");
    EXPECT_EQ(texts()[1], "© 2026 – all rights – reserved");
    run("Double Spaces");
    EXPECT_EQ(shown().back(), kMessageHeader + "Total successful paste actions: 0");
}

// Every occurrence is pasted over in one run, also when the pasted text
// holds the text found: the search goes on after what was pasted, so it
// never finds its own paste again. Later steps see earlier steps' work.
TEST_F(FindPasteScripts, EveryOccurrenceIsPastedOnceAndNoPasteIsFoundAgain)
{
    const struct {
        const char *what;
        Script script;
        int total;
        const char *first;     // the first paragraph afterwards
    } rows[] = {
        {"25 occurrences", {"Cats", {{"cat", "dog"}}}, 25, "dog dog dog dog dog"},
        {"the paste is the text found", {"Same", {{"cat", "cat"}}}, 25, "cat cat cat cat cat"},
        {"the paste holds the text twice", {"Twice", {{"cat", "catcat"}}}, 25, "catcat catcat catcat catcat catcat"},
        {"steps in order", {"Chain", {{"cat", "cow"}, {"cow", "ox"}}}, 50, "ox ox ox ox ox"},
        {"a step without content is passed over", {"Half", {{"cat", "-"}, {"dog", "pup"}}}, 0, "cat cat cat cat cat"},
    };
    std::vector<Script> all;
    for (const auto &r : rows)
        all.push_back(r.script);
    writeScripts(all);
    start();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        alerts_ = driver().alertTexts().size();
        target(Strings(5, "cat cat cat cat cat"));
        run(r.script.name);
        EXPECT_EQ(shown(), messages({"Total successful paste actions: " + std::to_string(r.total)}));
        EXPECT_EQ(texts(), Strings(5, r.first));
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
}

// The script run is the one whose name is the text chosen, character for
// character: "*" is a name like any other, never "any script".
TEST_F(FindPasteScripts, TheScriptRunIsTheOneNamedExactlySo)
{
    const struct {
        const char *what;
        std::vector<Script> scripts;
        const char *typed;
        const char *after;      // the target's text afterwards
        const char *total;
    } rows[] = {
        {"no script is named *", {{"Cats", {{"cat", "dog"}}}, {"Cows", {{"cat", "cow"}}}}, "*", "cat cat", "0"},
        {"a script named *", {{"Cats", {{"cat", "dog"}}}, {"*", {{"cat", "star"}}}}, "*", "star star", "2"},
        {"a name differing in case", {{"Cats", {{"cat", "dog"}}}}, "cats", "cat cat", "0"},
    };
    start();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        writeScripts(r.scripts);
        alerts_ = driver().alertTexts().size();
        target({"cat cat"});
        run(r.typed);
        const std::string total = std::string("Total successful paste actions: ") + r.total;
        EXPECT_EQ(shown(), std::string(r.total) == "0"
                               ? messages({"Could not find the script element in the scripts file. Make sure you specified a valid script name.",
                                           total})
                               : messages({total}));
        EXPECT_EQ(texts(), Strings{r.after});
        F_ApiClose(scriptsDoc(), FF_CLOSE_MODIFIED);
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
}

// Esc during a step, confirmed, ends that step at the next poll (after
// every tenth occurrence); the script goes on with its next step.
TEST_F(FindPasteScripts, ACancelEndsTheStepAndTheScriptGoesOn)
{
    writeScripts({{"Two", {{"cat", "dog"}, {"cow", "ox"}}}});
    start();
    target({"cat cat cat cat cat", "cat cat cat cat cat", "cat cat cat cat cat", "cow cow cow"});
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);
    run("Two");
    EXPECT_EQ(texts(), (Strings{"dog dog dog dog dog", "dog dog dog dog dog", "cat cat cat cat cat", "ox ox ox"}));
    EXPECT_EQ(shown(), (Strings{"Are you sure you want to cancel this operation?",
                                kMessageHeader + "Total successful paste actions: 13"}));
}

// A copy FrameMaker refuses leaves the user's clipboard on it: that step
// is passed over rather than paste the user's content over the text.
TEST_F(FindPasteScripts, AStepWhoseCopyIsRefusedPastesNothing)
{
    writeScripts({{"Two", {{"cat", "dog"}, {"cow", "ox"}}}});
    start();
    target({"cat cow", "user"});
    // The user's clipboard: the word "user".
    F_ObjHandleT last = F_ApiGetId(doc_, F_ApiGetId(0, doc_, FP_MainFlowInDoc), FP_HighestLevelElement);
    F_ObjHandleT para = F_ApiGetId(doc_, last, FP_LastChildElement);
    F_TextRangeT t = F_ApiGetTextRange(doc_, para, FP_TextRange);
    F_ApiSetTextRange(0, doc_, FP_TextSelection, &t);
    ASSERT_EQ(F_ApiCopy(doc_, 0), FE_Success);
    fmsim::armFault(session(), fmsim::Fault::Copy);
    run("Two");
    EXPECT_EQ(texts(), (Strings{"cat ox", "user"}));
    EXPECT_EQ(shown(), messages({"Total successful paste actions: 1"}));
}

// The messages of a run that cannot start or finds no script, and a
// Cancel in the prompt; none of them changes the target.
TEST_F(FindPasteScripts, RunsThatCannotStartSaySoAndChangeNothing)
{
    writeScripts({{"Cats", {{"cat", "dog"}}}});
    start();
    // No active document.
    run();
    EXPECT_EQ(shown(), messages({"No active document. Cannot continue"}));

    // A name that no script carries.
    alerts_ = driver().alertTexts().size();
    target({"cat"});
    run("Dogs");
    EXPECT_EQ(shown(), messages({"Could not find the script element in the scripts file. Make sure you specified a valid script name.",
                                 "Total successful paste actions: 0"}));

    // Cancel in the prompt: nothing more is said.
    alerts_ = driver().alertTexts().size();
    run("", true);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(texts(), Strings{"cat"});

    // The scripts document is the active document.
    clickWindow(scriptsDoc());
    const std::string before = fmsim::dumpElementTree(session(), scriptsDoc());
    run();
    EXPECT_EQ(shown(), messages({"The active document is the scripts document. Cannot continue."}));
    EXPECT_EQ(fmsim::dumpElementTree(session(), scriptsDoc()), before);

    // No scripts document.
    alerts_ = driver().alertTexts().size();
    F_ApiClose(scriptsDoc(), FF_CLOSE_MODIFIED);
    fmsim::removeFile(session(), scriptsPath());
    clickWindow(doc_);
    run();
    EXPECT_EQ(shown(), messages({"Could not open the scripts document. Cannot continue"}));
    EXPECT_EQ(texts(), Strings{"cat"});
}

} // namespace
