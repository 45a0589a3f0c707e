// clients_test.cpp -- client calls as the plug-in makes them: scripted
// fakes of the scripting and companion plug-ins, FrameMaker's structure
// generator with its conversion table, and the user's Esc at the polls.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/others/structure_generator.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/sim_test.h"

namespace {

// The input for the generator test: three plain paragraphs in the main flow, one in each declared
// format, and no elements yet, so every element in the output comes from the generator.
const char kToc[] = R"(<fm-document version="1">
  <formats><format type="paragraph" name="Heading1TOC"/><format type="paragraph" name="Heading2TOC"/>
    <format type="paragraph" name="BodyTOC"/></formats>
  <flow name="A" main="yes">
    <paragraph format="Heading1TOC"><text>Intro</text></paragraph>
    <paragraph format="Heading2TOC"><text>Details</text></paragraph>
    <paragraph format="BodyTOC"><text>Aside</text></paragraph>
  </flow></fm-document>)";

// The conversion table: a heading row, then (format, tag) rows, one that
// names the highest-level element and one with the format written bare.
const char kRules[] = R"(<fm-document version="1">
  <element-catalog><element-def tag="Rules" type="container"/>
    <element-def tag="Tbl" type="table"/><element-def tag="TH" type="table-heading"/>
    <element-def tag="TB" type="table-body"/><element-def tag="Row" type="table-row"/>
    <element-def tag="Cell" type="table-cell"/></element-catalog>
  <flow name="A" main="yes"><element tag="Rules"><element tag="Tbl">
    <element tag="TH"><element tag="Row"><element tag="Cell"><text>P:Heading1TOC</text></element>
      <element tag="Cell"><text>NotThis</text></element></element></element>
    <element tag="TB">
      <element tag="Row"><element tag="Cell"><text>P:Heading1TOC</text></element>
        <element tag="Cell"><text>Entry1</text></element></element>
      <element tag="Row"><element tag="Cell"><text>Heading2TOC</text></element>
        <element tag="Cell"><text>Entry2</text></element></element>
      <element tag="Row"><element tag="Cell"/><element tag="Cell"><text>TOC</text></element></element>
    </element></element></element></flow></fm-document>)";

// Fixture helpers for opening simulated files and for driving the structure generator the way the
// plug-in does; the session and its areas come from SimTest.
class ClientsTest : public hvtest::SimTest {
protected:
    // Writes the text to the simulated drive first, because F_ApiOpen reads from there. It opens
    // with the default parameters and frees both property lists before returning. A zero id fails
    // the test with the session console attached, but that zero is still returned to the caller.
    F_ObjHandleT open(const std::string &path, const std::string &text)
    {
        fmsim::writeFile(session(), path, text);
        F_PropValsT params = F_ApiGetOpenDefaultParams();
        F_PropValsT *ret = nullptr;
        F_ObjHandleT id = F_ApiOpen(path.c_str(), &params, &ret);
        F_ApiDeallocatePropVals(&params);
        F_ApiDeallocatePropVals(ret);
        EXPECT_NE(id, 0u) << session().console;
        return id;
    }
    // The four messages the book-processing run sends for one document.
    IntT structure(F_ObjHandleT input, F_ObjHandleT rule, const std::string &output)
    {
        // The generator needs input, rules and output name as separate messages before
        // StructureDoc starts the run. Only the answer to StructureDoc is returned; the three
        // setup answers are dropped.
        F_ApiCallClient(FV_StructureGeneratorClient, ("INPUTDOCID " + std::to_string(input)).c_str());
        F_ApiCallClient(FV_StructureGeneratorClient, ("RULEDOCID " + std::to_string(rule)).c_str());
        F_ApiCallClient(FV_StructureGeneratorClient, ("OUTPUTDOCNAME " + output).c_str());
        return F_ApiCallClient(FV_StructureGeneratorClient, "StructureDoc");
    }
    // The generator's state is fetched from the session by its type, so every run recorded earlier
    // in the same test stays visible through it.
    fmsim::StructureGeneratorState &generator() { return session().area<fmsim::StructureGeneratorState>(); }
};

TEST_F(ClientsTest, ScriptedFakesRecordAndAnswerInOrder)
{
    // "fsl" answers 3, then 5, and repeats its last answer after that. "Pathwell" is given no
    // answers and replies 0, as the next calls check.
    fmsim::addScriptedClient(session(), "fsl", {3, 5});
    fmsim::addScriptedClient(session(), "Pathwell");
    EXPECT_EQ(F_ApiCallClient("fsl", "C:\\s\\pre.fsl"), 3);
    EXPECT_EQ(F_ApiCallClient("Pathwell", "ARMessage_InsertedElement"), 0);
    EXPECT_EQ(F_ApiCallClient("fsl", "C:\\s\\post.fsl"), 5);
    EXPECT_EQ(F_ApiCallClient("fsl", "again"), 5);      // the last answer stays
    // Cleared so that the check below sees only what the misspelled call sets.
    FA_errno = 0;
    // "fs1", with a digit one, was never added. The call returns FE_NameNotFound while FA_errno is
    // set to FE_NotFound, which is a different code.
    EXPECT_EQ(F_ApiCallClient("fs1", "typo"), FE_NameNotFound);
    EXPECT_EQ(FA_errno, FE_NotFound);
    // Each fake keeps only its own messages: the Pathwell call and the failed lookup are not among
    // the three recorded for "fsl".
    EXPECT_EQ(session().findClient("fsl")->messages,
              (std::vector<std::string>{"C:\\s\\pre.fsl", "C:\\s\\post.fsl", "again"}));
    // The dump lists every call across all clients in call order, the failed lookup included.
    // Backslashes in the quoted messages are doubled.
    EXPECT_EQ(fmsim::dumpClients(session()), "5 client call(s)\n"
                                             "1. \"fsl\" \"C:\\\\s\\\\pre.fsl\": answered 3\n"
                                             "2. \"Pathwell\" \"ARMessage_InsertedElement\": answered 0\n"
                                             "3. \"fsl\" \"C:\\\\s\\\\post.fsl\": answered 5\n"
                                             "4. \"fsl\" \"again\": answered 5\n"
                                             "5. \"fs1\" \"typo\": no such client\n");
    // Added again, a fake starts afresh.
    fmsim::addScriptedClient(session(), "fsl", {9});
    // Adding a client again replaces its record, so the three earlier messages are gone and the
    // new script starts at 9.
    EXPECT_TRUE(session().findClient("fsl")->messages.empty());
    EXPECT_EQ(F_ApiCallClient("fsl", "x"), 9);
}

TEST_F(ClientsTest, TheGeneratorWritesAStructuredVersionOfTheInput)
{
    F_ObjHandleT toc = open("C:\\B\\toc.fm", kToc);
    F_ObjHandleT rules = open("C:\\B\\rules.fm", kRules);
    // The answer alone tells nothing about the run. The run record says whether a file was
    // written, and its reason is shown when none was.
    EXPECT_EQ(structure(toc, rules, "C:\\B\\out.fm"), FE_Success);
    EXPECT_EQ(session().findClient(FV_StructureGeneratorClient)->messages,
              (std::vector<std::string>{"INPUTDOCID " + std::to_string(toc), "RULEDOCID " + std::to_string(rules),
                                        "OUTPUTDOCNAME C:\\B\\out.fm", "StructureDoc"}));
    ASSERT_EQ(generator().runs.size(), 1u);
    EXPECT_TRUE(generator().runs[0].written) << generator().runs[0].reason;
    // The output is read back from the simulated drive and opened like any other file, so the
    // checks below see exactly what was written.
    F_ObjHandleT out = open("C:\\B\\out.fm", *fmsim::readFile(session(), "C:\\B\\out.fm"));
    // The row with an empty format cell gives the top element, TOC. Heading1TOC gets Entry1 from
    // its body row, not NotThis from the heading row. The bare "Heading2TOC" matches like the "P:"
    // form. BodyTOC has no row, so it is wrapped in an element named after its format.
    EXPECT_EQ(fmsim::dumpElementTree(session(), out), "flow \"A\" (main)\n"
                                                      "  TOC\n"
                                                      "    Entry1\n      \"Intro\"\n"
                                                      "    Entry2\n      \"Details\"\n"
                                                      "    BodyTOC\n      \"Aside\"\n");
    // Each paragraph keeps its format; the angle brackets show the element that now holds it.
    EXPECT_EQ(fmsim::dumpParagraphs(session(), out), "flow \"A\"\n"
                                                     "  Heading1TOC <Entry1> \"Intro\"\n"
                                                     "  Heading2TOC <Entry2> \"Details\"\n"
                                                     "  BodyTOC <BodyTOC> \"Aside\"\n");
    // The input itself is as it was.
    EXPECT_EQ(F_ApiGetInt(0, toc, FP_DocIsModified), 0);
}

// As FrameMaker's, the generator answers FE_Success whatever it did: a
// run that fails shows only in the output, which it leaves as it was.
TEST_F(ClientsTest, AGeneratorThatFailsWritesNothingAndAnswersSuccess)
{
    F_ObjHandleT toc = open("C:\\B\\toc.fm", kToc);
    F_ObjHandleT rules = open("C:\\B\\rules.fm", kRules);
    // This output path exists but is set read-only, so the last case tries to overwrite a file it
    // may not change.
    fmsim::writeFile(session(), "C:\\B\\locked.fm", kToc);
    fmsim::setReadOnly(session(), "C:\\B\\locked.fm", true);
    // Each case breaks one thing: a missing input, a wrong object as rules, rules with no table, a
    // folder that is absent, a locked output, or an injected fault.
    struct Case {
        const char *what;
        F_ObjHandleT input, rule;
        std::string output;
        bool fault;
    } cases[] = {
        {"fault", toc, rules, "C:\\B\\a.fm", true},
        {"no input", 0, rules, "C:\\B\\b.fm", false},
        {"a book as rules", toc, 0x02000001, "C:\\B\\c.fm", false},
        {"rules without a table", toc, toc, "C:\\B\\d.fm", false},
        {"no such folder", toc, rules, "C:\\Nowhere\\e.fm", false},
        {"a read-only output", toc, rules, "C:\\B\\locked.fm", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the run (nullopt when the file is absent), so the check after it proves
        // that a failed run neither creates nor changes the output.
        const std::optional<std::string> before = fmsim::readFile(session(), c.output);
        if (c.fault)
            fmsim::armFault(session(), fmsim::Fault::StructureDoc);
        // Every case answers FE_Success. The failure shows only as an unwritten run with a
        // non-empty reason.
        EXPECT_EQ(structure(c.input, c.rule, c.output), FE_Success);
        EXPECT_FALSE(generator().runs.back().written);
        EXPECT_FALSE(generator().runs.back().reason.empty());
        EXPECT_EQ(fmsim::readFile(session(), c.output), before);
    }
    // Only the two documents opened above remain open, so a failed run keeps no working document.
    EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), 2u);   // nothing left behind
    // A message the generator does not know also gets FE_Success.
    EXPECT_EQ(F_ApiCallClient(FV_StructureGeneratorClient, "Hello"), FE_Success);
    // Every recorded call passes this check: the setup messages of all cases, StructureDoc and the
    // unknown message.
    for (const auto &call : session().area<fmsim::ClientsState>().calls)
        EXPECT_EQ(call.answer, FE_Success) << call.message;
}

TEST_F(ClientsTest, EscIsSeenAtTheScheduledPoll)
{
    // With no press scheduled, a poll reports no cancel.
    EXPECT_FALSE(F_ApiUserCancel());
    // 3 means the third poll from now. The two polls before it report false, and the press is seen
    // once only, so the poll after it is false again.
    fmsim::pressEscAtPoll(session(), 3);
    EXPECT_FALSE(F_ApiUserCancel());
    EXPECT_FALSE(F_ApiUserCancel());
    EXPECT_TRUE(F_ApiUserCancel());
    EXPECT_FALSE(F_ApiUserCancel());
    fmsim::pressEscAtPoll(session(), 1);
    EXPECT_TRUE(F_ApiUserCancel());
    // Polls are counted from the session start. The first press fell on poll 4 (one poll before it
    // was scheduled, then three), and the second on poll 6.
    EXPECT_EQ(fmsim::escReported(session()), (std::vector<int>{4, 6}));
}

} // namespace
