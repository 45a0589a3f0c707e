// call_counts_test.cpp -- the simulation counts the calls the module makes,
// per entry point and by what they ask of FrameMaker, and only those: a
// call the simulation makes to another entry point while serving one is
// not the module's.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/documents/element_tags.h"
#include "platform/fapi.h"
#include "platform/sim/core/call_counts.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;

class CallCounts : public hvtest::SimTest {
protected:
    // Chapter holding `paras` paragraphs of one text run each.
    F_ObjHandleT chapterOf(int paras)
    {
        b_ = std::make_unique<hvtest::DocBuilder>(session());
        b_->def("Para", "Body").attr("Para", "Id", FV_AT_STRING);
        std::vector<hvtest::Node> kids;
        for (int i = 0; i < paras; ++i)
            kids.push_back(E("Para", {T("text " + std::to_string(i))}).set("Id", std::to_string(i)));
        return b_->build(E("Chapter", kids));
    }
    F_ObjHandleT rootOf(F_ObjHandleT doc)
    {
        return F_ApiGetId(doc, F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    }
    std::unique_ptr<hvtest::DocBuilder> b_;
};

TEST_F(CallCounts, EveryCallOfTheModuleIsCountedByEntryPointUntilReset)
{
    F_ObjHandleT doc = chapterOf(2);
    F_ObjHandleT root = rootOf(doc);
    fmsim::resetCallCounts();
    EXPECT_TRUE(fmsim::callCounts().empty());
    F_ObjHandleT first = F_ApiGetId(doc, root, FP_FirstChildElement);
    F_ApiGetId(doc, first, FP_NextSiblingElement);
    StringT tag = F_ApiGetString(doc, F_ApiGetId(doc, first, FP_ElementDef), FP_Name);
    EXPECT_STREQ(tag, "Para");
    F_ApiDeallocateString(&tag);
    EXPECT_EQ(F_StrLen("four"), 4u);
    const std::map<std::string, long> expected = {
        {"F_ApiGetId", 3}, {"F_ApiGetString", 1}, {"F_ApiDeallocateString", 1}, {"F_StrLen", 1}};
    EXPECT_EQ(fmsim::callCounts(), expected);
    EXPECT_EQ(fmsim::callCount("F_ApiGetId"), 3);
    EXPECT_EQ(fmsim::callCount("F_ApiGetText"), 0);
    fmsim::CallTotals t = fmsim::callTotals();
    EXPECT_EQ(t.model, 4);
    EXPECT_EQ(t.utility, 2);
    EXPECT_EQ(t.other, 0);

    fmsim::resetCallCounts();
    EXPECT_TRUE(fmsim::callCounts().empty());
    EXPECT_EQ(fmsim::callCount("F_ApiGetId"), 0);
    F_ApiGetId(doc, root, FP_FirstChildElement);
    EXPECT_EQ(fmsim::callCount("F_ApiGetId"), 1);
}

// A list release releases what the list holds through the releases of its
// parts; those are the simulation's calls, not the module's.
TEST_F(CallCounts, CallsTheSimulationMakesWhileServingOneAreNotCounted)
{
    F_ObjHandleT doc = chapterOf(1);
    F_ObjHandleT para = F_ApiGetId(doc, rootOf(doc), FP_FirstChildElement);
    fmsim::resetCallCounts();
    F_AttributesT attrs = F_ApiGetAttributes(doc, para);
    ASSERT_EQ(attrs.len, 1u);
    F_ApiDeallocateAttributes(&attrs);
    F_TextItemsT items = F_ApiGetText(doc, para, FTI_String);
    F_ApiDeallocateTextItems(&items);
    const std::map<std::string, long> expected = {{"F_ApiGetAttributes", 1},
                                                  {"F_ApiDeallocateAttributes", 1},
                                                  {"F_ApiGetText", 1},
                                                  {"F_ApiDeallocateTextItems", 1}};
    EXPECT_EQ(fmsim::callCounts(), expected);
}

// The plug-in's own walk counting the paragraphs under the top element
// reads each descendant's tag; the calls grow with the document by the
// same amount per paragraph.
TEST_F(CallCounts, APluginWalkMakesCallsInProportionToTheNodesItPasses)
{
    struct Case {
        int paras;
        long model, utility;
    };
    std::vector<Case> cases = {{1, 0, 0}, {4, 0, 0}, {16, 0, 0}};
    for (Case &c : cases) {
        F_ObjHandleT doc = chapterOf(c.paras);
        F_ObjHandleT root = rootOf(doc);
        fmsim::resetCallCounts();
        EXPECT_EQ(hv_ElemCountDescendants(doc, root, "Para", 0, 0), c.paras);
        // One tag read per paragraph (a text run has no definition to name).
        EXPECT_EQ(fmsim::callCount("F_ApiGetString"), c.paras) << c.paras;
        fmsim::CallTotals t = fmsim::callTotals();
        c.model = t.model;
        c.utility = t.utility;
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
    }
    // Each paragraph more costs the same calls, wherever it stands.
    for (size_t i = 2; i < cases.size(); ++i) {
        long more = cases[i].paras - cases[i - 1].paras, before = cases[1].paras - cases[0].paras;
        EXPECT_EQ((cases[i].model - cases[i - 1].model) * before, (cases[1].model - cases[0].model) * more);
        EXPECT_EQ((cases[i].utility - cases[i - 1].utility) * before, (cases[1].utility - cases[0].utility) * more);
    }
}

TEST_F(CallCounts, EachEntryPointHasTheKindOfWhatItAsks)
{
    const struct {
        const char *name;
        fmsim::CallKind kind;
    } cases[] = {
        {"F_ApiGetId", fmsim::CallKind::Model},
        {"F_ApiGetString", fmsim::CallKind::Model},
        {"F_ApiSetInt", fmsim::CallKind::Model},
        {"F_ApiGetText", fmsim::CallKind::Model},
        {"F_ApiGetTextRange", fmsim::CallKind::Model},
        {"F_ApiTextLocToElementLoc", fmsim::CallKind::Model},
        {"F_ApiGetAttributes", fmsim::CallKind::Model},
        {"F_ApiNewElement", fmsim::CallKind::Model},
        {"F_ApiDeallocateString", fmsim::CallKind::Utility},
        {"F_ApiDeallocateStrings", fmsim::CallKind::Utility},
        {"F_ApiDeallocateAttributes", fmsim::CallKind::Utility},
        {"F_ApiDeallocateTextItems", fmsim::CallKind::Utility},
        {"F_ApiCopyStrings", fmsim::CallKind::Utility},
        {"F_StrCopyString", fmsim::CallKind::Utility},
        {"F_StrCmp", fmsim::CallKind::Utility},
        {"F_Sprintf", fmsim::CallKind::Utility},
        {"F_Alloc", fmsim::CallKind::Utility},
        {"F_Calloc", fmsim::CallKind::Utility},
        {"F_Realloc", fmsim::CallKind::Utility},
        {"F_Free", fmsim::CallKind::Utility},
        {"F_ApiAlert", fmsim::CallKind::Other},
        {"F_ApiUserCancel", fmsim::CallKind::Other},
        {"F_ApiCallClient", fmsim::CallKind::Other},
        {"F_ApiDefineAndAddCommandEx", fmsim::CallKind::Other},
        {"F_RtFOpen", fmsim::CallKind::Other},
        {"F_Printf", fmsim::CallKind::Other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fmsim::callKind(c.name), c.kind) << c.name;
}

} // namespace
