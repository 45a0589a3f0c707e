// predicates_test.cpp -- the leaf operations on their own: value-list
// comparison with its empty-side rules, integer comparison, element
// values, result lookup in parallel lists, and the step functions' error
// codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "tests/support/doc_builder.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/axes.h"
#include "xpath/evaluator.h"
#include "xpath/predicates.h"
#include "xpath/tokenizer.h"

namespace {

using hvtest::E;
using hvtest::T;

class Predicates : public hvtest::XPathTest {};

F_StringsT list(const std::vector<std::string> &items)
{
    F_StringsT l = {0, NULL};
    for (const std::string &s : items)
        hv_StringsPush(&l, s.c_str());
    return l;
}

TEST_F(Predicates, ValueListsCompareExistentiallyAndEmptySortsFirst)
{
    struct {
        std::vector<std::string> left, right;
        IntT op;
        IntT expected;
    } rows[] = {
        {{"5"}, {"05"}, XPATH_TOK_EQ, 1},
        {{"abc"}, {"ABC"}, XPATH_TOK_EQ, 0},
        {{"a", "b"}, {"a"}, XPATH_TOK_NE, 0},
        {{"a", "b"}, {"c"}, XPATH_TOK_NE, 1},
        {{"a", "b"}, {"b"}, XPATH_TOK_EQ, 1},
        {{"10"}, {"9"}, XPATH_TOK_GT, 1},
        {{"10"}, {"9x"}, XPATH_TOK_GT, 0},   // bytes: "1" < "9"
        {{}, {}, XPATH_TOK_EQ, 1},
        {{""}, {"a"}, XPATH_TOK_EQ, 0},
        {{""}, {"a"}, XPATH_TOK_NE, 1},
        {{""}, {""}, XPATH_TOK_NE, 0},
        {{""}, {"a"}, XPATH_TOK_LT, 1},
        {{"a"}, {""}, XPATH_TOK_GT, 1},
        {{""}, {""}, XPATH_TOK_GE, 1},
        {{"a"}, {""}, XPATH_TOK_GE, 1},
        {{""}, {"a"}, XPATH_TOK_GE, 0},
        {{""}, {"a"}, XPATH_TOK_LE, 1},
        {{hv_ERROR_STRING}, {}, XPATH_TOK_EQ, 1},
        {{"abc"}, {""}, XPATH_TOK_CONTAINS, 0},
        {{"abc"}, {"b"}, XPATH_TOK_CONTAINS, 1},
        {{"aBc"}, {"b"}, XPATH_TOK_CONTAINS, 0},
        {{"aBc"}, {"b"}, XPATH_TOK_CONTAINS_CI, 1},
        {{"abc"}, {"ab"}, XPATH_TOK_STARTS_WITH, 1},
        {{"abc"}, {"AB"}, XPATH_TOK_STARTS_WITH_CI, 1},
        {{"5"}, {"05"}, XPATH_TOK_CONTAINS, 0},   // functions never compare numbers
    };
    for (const auto &r : rows) {
        F_StringsT l = list(r.left), rt = list(r.right);
        EXPECT_EQ(xpath_CompareValueLists(&l, &rt, r.op, 0, 1), r.expected)
            << (r.left.empty() ? "()" : r.left[0]) << " " << r.op << " " << (r.right.empty() ? "()" : r.right[0]);
        hv_StringsFree(&l);
        hv_StringsFree(&rt);
    }
    F_StringsT a = list({"abc"}), b = list({"ABC"});
    EXPECT_EQ(xpath_CompareValueLists(&a, &b, XPATH_TOK_EQ, 0, 0), 1);   // case-blind when asked
    F_StringsT n = list({"5"}), m = list({"05"});
    EXPECT_EQ(xpath_CompareValueLists(&n, &m, XPATH_TOK_EQ, 1, 1), 0);   // no numbers when asked
    for (F_StringsT *l : {&a, &b, &n, &m})
        hv_StringsFree(l);
    EXPECT_EQ(xpath_CompareInts(1, 2, XPATH_TOK_LE), 1);
    EXPECT_EQ(xpath_CompareInts(1, 1, 99), 0);
}

TEST_F(Predicates, ElementValuesAndStepErrors)
{
    hvtest::DocBuilder b(session());
    b.def("Para", "Body").attr("Para", "Kind");
    F_ObjHandleT doc = b.build(E("Doc", {E("Para", {T("text")}).as("p").setAll("Kind", {"a", "b"}), E("Para").as("q")}));
    F_StringsT out = {0, NULL};
    EXPECT_EQ(xpath_GetElemValues(doc, b["p"], &out, -1, 100), 0);
    ASSERT_EQ(out.len, 1u);
    EXPECT_STREQ(out.val[0], "text");
    xpath_GetElemValues(doc, b["p"], &out, 0, 100);
    ASSERT_EQ(out.len, 2u);
    EXPECT_STREQ(out.val[1], "b");
    xpath_GetElemValues(doc, b["q"], &out, 0, 100);
    ASSERT_EQ(out.len, 1u);
    EXPECT_STREQ(out.val[0], "");
    xpath_GetElemValues(0, b["q"], &out, 0, 100);
    EXPECT_EQ(hv_LastError, 200);
    F_ApiDeallocateStrings(&out);

    EXPECT_EQ(xpath_StepChild(0, b["p"], b["p"], 0, "*"), 0u);
    EXPECT_EQ(hv_LastError, 200);
    IntT attr = -1;
    EXPECT_EQ(xpath_StepAttribute(doc, 0, "*", &attr), 0u);
    EXPECT_EQ(hv_LastError, 201);
    EXPECT_EQ(xpath_CountPosition(doc, 0, XPATH_DUMMY_CONTEXT, XPATH_AXIS_CHILD, "*"), 0);
    EXPECT_EQ(hv_LastError, 201);
    EXPECT_EQ(xpath_CountPosition(doc, b["q"], XPATH_DUMMY_CONTEXT, XPATH_AXIS_CHILD, "Para"), 2);
    EXPECT_EQ(xpath_NodeTestMatches(doc, b["p"], "para"), 0);   // tags compare case-sensitively
    EXPECT_EQ(xpath_StepFmProp(doc, b["p"], "TblTag", 0), (F_ObjHandleT)XPATH_SPENT);
    EXPECT_EQ(xpath_StepFmProp(doc, b["p"], "PgfTag", 0), b["p"]);
}

TEST_F(Predicates, ResultSeenLooksAtOneIndexOfAllThreeLists)
{
    F_IntsT e = {0, NULL}, d = {0, NULL}, a = {0, NULL};
    hv_IntsPush(&e, 700);
    hv_IntsPush(&d, 4);
    hv_IntsPush(&a, -1);
    hv_IntsPush(&e, 800);
    hv_IntsPush(&d, 5);
    hv_IntsPush(&a, 2);
    EXPECT_EQ(xpath_ResultSeen(700, 4, -1, &e, &d, &a), 1);
    EXPECT_EQ(xpath_ResultSeen(800, 5, 2, &e, &d, &a), 1);
    EXPECT_EQ(xpath_ResultSeen(700, 5, 2, &e, &d, &a), 0);
    EXPECT_EQ(xpath_ResultSeen(800, 5, -1, &e, &d, &a), 0);
    F_ApiDeallocateInts(&e);
    F_ApiDeallocateInts(&d);
    F_ApiDeallocateInts(&a);
}

} // namespace
