// pathwell_test.cpp -- the companion plug-in "Pathwell" as the session
// answers its two messages: expressions numbered, matches given one by
// one in document order, and 0 for what it cannot answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/others/pathwell.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;

// Fixture that adds the Pathwell client and builds one named document. Tests then fetch element
// ids by name and send Pathwell its "---"-joined messages.
class PathwellTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::addPathwell(session());
        b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\topic.fm");
        // p takes the Body paragraph format and code is a container. The table parts get their
        // table object kinds, so the builder makes a real table structure.
        b_->def("p", "Body").def("code", "", FV_FO_CONTAINER);
        b_->def("table", "", FV_FO_TBL).def("tbody", "", FV_FO_TBL_BODY).def("tr", "", FV_FO_TBL_ROW);
        b_->def("td", "", FV_FO_TBL_CELL);
        // A row holds two cells. The first cell holds p > code > text of parm and is named
        // name+"c1"; the second cell holds an empty p. For r3, parm is empty.
        auto row = [](const std::string &name, const std::string &parm) {
            return E("tr", {E("td", {E("p", {E("code", {T(parm)})})}).as(name + "c1"), E("td", {E("p")})}).as(name);
        };
        // Under topic/cmd_section come intro, table t1 with rows r1 to r3, table t2 with row s1,
        // and tail. That makes t2 the third child of cmd_section, which the "*[3]" case relies on.
        doc_ = b_->build(E("topic", {E("cmd_section", {E("p", {T("intro")}).as("intro"),
                                                       E("table", {E("tbody", {row("r1", "a"), row("r2", "b"),
                                                                               row("r3", "")})})
                                                           .as("t1"),
                                                       E("table", {E("tbody", {row("s1", "z")})}).as("t2"),
                                                       E("p", {T("tail")}).as("tail")})
                                         .as("sec")}));
    }
    F_ObjHandleT operator[](const std::string &n) const { return (*b_)[n]; }
    int call(const std::string &m) { return F_ApiCallClient("Pathwell", m.c_str()); }
    // The fields are sequence number, document id and context element id, with the handles sent as
    // ints. Each call returns the next match, or 0 once none is left.
    int find(int seq, F_ObjHandleT doc, F_ObjHandleT ctx)
    {
        return call("FindNextNode---" + std::to_string(seq) + "---" + std::to_string(int(doc)) + "---" +
                    std::to_string(int(ctx)));
    }
    std::unique_ptr<hvtest::DocBuilder> b_;
    F_ObjHandleT doc_ = 0;
};

TEST_F(PathwellTest, TheCommandManualPathsFindTheirElements)
{
    const struct {
        const char *expr, *context;
        std::vector<std::string> expected;
    } cases[] = {
        {"ancestor::cmd_section/table[1]", "intro", {"t1"}},
        {"tbody/tr[last()]", "t1", {"r3"}},
        {"tbody/tr[last()]/preceding-sibling::tr[1]/td[1]//code", "t1", {"r2code"}},
        {"ancestor::cmd_section/table[1]/tbody/tr[last()]/preceding-sibling::tr[1]/td[2]", "tail", {"r2td2"}},
        {"tbody/tr", "t1", {"r1", "r2", "r3"}},
        {"//table", "", {"t1", "t2"}},
        {"/topic/cmd_section/*[3]", "", {"t2"}},
        {"../p", "t1", {"intro", "tail"}},
        {"ancestor::nothing/table[1]", "intro", {}},
    };
    // Names of the elements the cases expect that the builder did not name.
    auto named = [&](const std::string &n) -> F_ObjHandleT {
        // r2code was not named by the builder. It is reached as the first child (the p) of r2's
        // first cell, then that p's first child (the code).
        if (n == "r2code")
            return F_ApiGetId(doc_, F_ApiGetId(doc_, (*this)["r2c1"], FP_FirstChildElement), FP_FirstChildElement);
        // r2td2 is r2's second cell, the sibling after its named first cell.
        if (n == "r2td2")
            return F_ApiGetId(doc_, (*this)["r2c1"], FP_NextSiblingElement);
        return (*this)[n];
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expr);
        // A parsed expression is answered with a positive sequence number, which the FindNextNode
        // calls below refer to.
        int seq = call(std::string("ParseXPath---") + c.expr + "---ReportErrors");
        ASSERT_GT(seq, 0);
        // An empty context in a case means context 0; those cases use absolute paths starting at
        // "/" or "//".
        F_ObjHandleT ctx = *c.context ? named(c.context) : 0;
        // Matches arrive one per call in document order. For example, "../p" from t1 gives intro
        // and then tail.
        for (const std::string &want : c.expected)
            EXPECT_EQ(F_ObjHandleT(find(seq, doc_, ctx)), named(want)) << want;
        // Once the matches run out, the next call answers 0; for the "ancestor::nothing" case this
        // is the first call.
        EXPECT_EQ(find(seq, doc_, ctx), 0);
        // Parsed again, the search starts over.
        EXPECT_EQ(call(std::string("ParseXPath---") + c.expr + "---ReportErrors"), seq);
        if (!c.expected.empty()) {
            EXPECT_EQ(F_ObjHandleT(find(seq, doc_, ctx)), named(c.expected.front()));
        }
    }
}

TEST_F(PathwellTest, WhatItCannotAnswerIsZero)
{
    // An unclosed bracket cannot be parsed, and the answer is 0 rather than a sequence number.
    EXPECT_EQ(call("ParseXPath---tbody/tr[---ReportErrors"), 0);
    // Position 0 is also refused at parse time with 0.
    EXPECT_EQ(call("ParseXPath---tr[0]---ReportErrors"), 0);
    int seq = call("ParseXPath---tbody/tr---ReportErrors");
    ASSERT_GT(seq, 0);
    EXPECT_EQ(find(seq + 1, doc_, (*this)["t1"]), 0);              // no such number
    EXPECT_EQ(find(seq, doc_, 0x2A7FFFFF), 0);                     // no element of it
    EXPECT_EQ(find(seq, 0x04000FFF, (*this)["t1"]), 0);            // no open document
    EXPECT_EQ(call("FindNextNode---1---2"), 0);                    // not three numbers
    EXPECT_EQ(call("Hello"), 0);
    // Every one of the eight messages is recorded, including those answered 0.
    EXPECT_EQ(session().client("Pathwell").messages.size(), 8u);
}

} // namespace
