// evaluator_test.cpp -- searches over small built documents: every axis
// with its node tests and positions, predicates with functions and
// comparisons, the de-duplication of results, resuming after edits and
// the evaluator's internal errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/text/library_errors.h"
#include "tests/support/doc_builder.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/axes.h"
#include "xpath/element_moves.h"
#include "xpath/evaluator.h"
#include "xpath/params.h"
#include "xpath/search.h"

namespace {

using hvtest::E;
using hvtest::T;

class Evaluator : public hvtest::XPathTest {
protected:
    // The fixture: named elements n1..; tags repeat so that positions
    // and sibling tests mean something.
    //   Doc
    //     Sec#s1 [Id=a, Kind=x y]
    //       Title#t1 "Intro"
    //       Para#p1 [Kind=5] "alpha"
    //       Para#p2 [Kind=05] "beta"
    //       Note#n1
    //         Para#p3 "gamma"
    //     Sec#s2 [Id=b]
    //       Title#t2 "Commands"
    //       Para#p4 "delta" (untagged text child u1)
    //     Sec#s3
    F_ObjHandleT build()
    {
        b().def("Para", "Body").attr("Para", "Kind").attr("Sec", "Id").attr("Sec", "Kind").attr("Sec", "Level", FV_AT_STRING, {"1"});
        doc_ = b().build(E("Doc", {E("Sec", {E("Title", {T("Intro")}).as("t1"), E("Para", {T("alpha")}).as("p1").set("Kind", "5"),
                                           E("Para", {T("beta")}).as("p2").set("Kind", "05"),
                                           E("Note", {E("Para", {T("gamma")}).as("p3")}).as("n1")})
                                       .as("s1")
                                       .set("Id", "a")
                                       .setAll("Kind", {"x", "y"}),
                                   E("Sec", {E("Title", {T("Commands")}).as("t2"), E("Para", {T("delta")}).as("p4")})
                                       .as("s2")
                                       .set("Id", "b"),
                                   E("Sec").as("s3")})
                            .as("doc"));
        return doc_;
    }

    // Names of the matches, in order, of a rewound search.
    std::string all(const std::string &expr, const std::string &context = "")
    {
        IntT seq = xpath_Parse(expr.c_str(), 0);
        if (!isSequence(seq))
            return "error " + std::to_string(seq);
        xpath_Rewind(seq, 1);
        xpath_ApplyParams(NULL, seq);
        F_ObjHandleT ctx = context.empty() ? 0 : b()[context];
        std::string out;
        for (int guard = 0; guard < 100; ++guard) {
            IntT attr = -1;
            F_ObjHandleT d = 0;
            F_ObjHandleT e = hv_FindNextNodeWithXpath(doc_, seq, ctx, 0, &d, &attr);
            if (!e)
                break;
            if (!out.empty())
                out += " ";
            out += name(e);
            if (attr >= 0)
                out += "@" + std::to_string(attr);
        }
        return out;
    }

    std::string name(F_ObjHandleT e)
    {
        for (const char *n : {"doc", "s1", "s2", "s3", "t1", "t2", "p1", "p2", "p3", "p4", "n1"})
            if (b()[n] == e)
                return n;
        return "?";
    }

    hvtest::DocBuilder &b() { if (!builder_) builder_ = std::make_unique<hvtest::DocBuilder>(session()); return *builder_; }
    std::unique_ptr<hvtest::DocBuilder> builder_;
    F_ObjHandleT doc_ = 0;
};

struct Case {
    const char *expr;
    const char *context;
    const char *expected;
};

TEST_F(Evaluator, AxesNodeTestsAndPositions)
{
    build();
    const Case cases[] = {
        {"/Doc", "", "doc"},
        {"/*", "", "doc"},
        {"/Sec", "", ""},
        {"/Doc/Sec", "", "s1 s2 s3"},
        {"//Para", "", "p1 p2 p3 p4"},
        {"//Sec[2]/Para", "", "p4"},
        {"/*/Sec[last()]", "", "s3"},
        {"/*[last()]", "", "doc"},
        {"Para", "s1", "p1 p2"},
        {"Para", "", ""},
        {"descendant::Para", "s1", "p1 p2 p3"},
        {"descendant-or-self::Sec", "s1", "s1"},
        {"descendant::Para[1]", "s1", "p1 p3"},
        {"child::*", "s2", "t2 p4"},
        {"parent::Doc", "s1", "doc"},
        {"..", "p3", "n1"},
        {"ancestor::*", "p3", "n1 s1 doc"},
        {"ancestor::*[1]", "p3", "n1"},
        {"ancestor::*[last()]", "p3", "doc"},
        {"ancestor-or-self::Para[1]", "p3", "p3"},
        {"preceding-sibling::*", "n1", "p2 p1 t1"},
        {"preceding-sibling::*[1]", "n1", "p2"},
        {"preceding-sibling::Para[last()]", "n1", "p1"},
        {"following-sibling::*", "t1", "p1 p2 n1"},
        {"following-sibling::Para[2]", "t1", "p2"},
        {"following::Para", "p1", "p2 p3"},
        {"following::*", "n1", ""},
        {"preceding::Para", "n1", "p1 p2"},
        {"self::Sec", "s2", "s2"},
        {"self::Para", "s2", ""},
        {".", "s2", "s2"},
        {"@Id", "s1", "s1@0"},
        {"@*", "s1", "s1@0 s1@1 s1@2"},
        {"//Sec/@Id", "", "s1@0 s2@0 s3@0"},
        {"//Para/text()", "", "? ? ? ?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(all(c.expr, c.context), c.expected) << c.expr << " from " << c.context;
}

TEST_F(Evaluator, PredicatesFunctionsAndComparisons)
{
    build();
    const Case cases[] = {
        // Attribute comparisons: numbers compare as numbers, the rest as bytes.
        {"//Para[@Kind = 5]", "", "p1 p2"},
        {"//Para[@Kind = '5']", "", "p1 p2"},
        {"//Para[@Kind = '05']", "", "p1 p2"},
        {"//Sec[@Id = 'a']", "", "s1"},
        {"//Sec[@Id != 'a']", "", "s2 s3"},
        {"//Sec[@Kind != 'x']", "", "s2 s3"},
        {"//Sec[@Kind = 'y']", "", "s1"},
        {"//Sec[@Id > 'a']", "", "s2"},
        {"//Sec[@Id < 'a']", "", "s3"},
        {"//Sec[@Id = '']", "", "s3"},
        {"//Sec[@Nothing = '']", "", ""},
        {"//Sec[@Level = 1]", "", "s1 s2 s3"},
        {"//Sec/@Id = 'b'", "", "s2@0"},
        {"//Sec['b' = @Id]", "", "s2"},
        {"//Sec[@* = 'y']", "", "s1"},
        {"//Sec[contains(@Id, 'b')]", "", "s2"},
        {"//Sec[@Kind = /Doc/Sec/@Id]", "", ""},
        {"//Sec[/Doc/Sec/@Id = 'b']", "", "s1 s2 s3"},
        // Element text and existence.
        {"//Para[. = 'beta']", "", "p2"},
        {"//Sec[Title = 'Commands']", "", "s2"},
        {"//Sec[Note]", "", "s1"},
        {"//Sec[not(Note)]", "", "s2 s3"},
        {"//Sec[not('')]", "", "s1 s2 s3"},
        {"//Sec['a' = 'a']", "", "s1 s2 s3"},
        {"//Sec['a' = 'b']", "", ""},
        {"//Sec[5 = '05']", "", "s1 s2 s3"},
        // Numbers of ten digits compare as numbers within the 32-bit range,
        // as bytes beyond it.
        {"//Sec[2147483647 > 999999999]", "", "s1 s2 s3"},
        {"//Sec[1234567890 = 01234567890]", "", "s1 s2 s3"},
        {"//Sec['9999999999' > '999999999']", "", "s1 s2 s3"},
        {"//Sec['9999999999' < '10000000000']", "", ""},
        {"//Sec[Title and Note]", "", "s1"},
        {"//Sec[Note or @Id = 'b']", "", "s1 s2"},
        {"//Sec[Para][2]", "", "s2"},
        // After "[" a "/" starts at the root; after an operator it is relative.
        {"//Title[/Doc/Sec[2]/Title = 'Commands']", "", "t1 t2"},
        {"//Sec[Title = /Title]", "", "s1 s2"},
        // Functions.
        {"//Title[contains(., 'mand')]", "", "t2"},
        {"//Title[contains-ci(., 'INTRO')]", "", "t1"},
        {"//Title[starts-with(., 'Co')]", "", "t2"},
        {"//Title[starts-with-ci(., 'co')]", "", "t2"},
        {"//Title[contains(., '')]", "", ""},
        {"//Title[starts-with(., '')]", "", ""},
        {"/Doc/Sec[contains(Para, 'et')]", "", "s1"},
        {"/Doc/Sec[contains(Para, Title)]", "", ""},
        {"//*[contains(Para, Para)]", "", "s1 n1 s2"},
        // A function inside not(), whose path runs on through s1's two
        // Paras: every later candidate starts it afresh.
        {"/Doc/Sec[not(contains(Para, 'et'))]", "", "s2 s3"},
        {"/Doc/Sec[not(contains(Para, 'ta'))]", "", "s3"},
        // Comparisons between two paths are existential.
        {"//Sec[Para = 'beta']", "", "s1"},
        {"//Sec['beta' = Para]", "", "s1"},
        {"//Sec[Para != 'alpha']", "", "s1 s2"},
        // Positions.
        {"//Para[position() = 2]", "", "p2"},
        {"//Para[last()]", "", "p2 p3 p4"},
        {"//Para[position() = last()]", "", "p2 p3 p4"},
        {"//Sec/@*[1]", "", "s1@0 s2@0 s3@0"},
        {"//Sec/@Kind[1]", "", ""},
        {"//Sec/@Kind[2]", "", "s1@1 s2@1 s3@1"},
        {"//Para[1.5]", "", ""},
        // Positions among siblings, counted for candidates of several
        // parents and node tests in one call.
        {"//*[2]", "", "p1 s2 p4"},
        {"//node()[3]", "", "p2 s3"},
        {"//*[Para[2]]", "", "s1"},
        {"//Sec[Para[2]][1]", "", "s1"},
        {"//Para[2][. = 'beta']", "", "p2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(all(c.expr, c.context), c.expected) << c.expr;
}

// An element whose attribute list names one attribute twice (a document
// file may hold two records of a name): a comparison that fails on the
// first must still try the second, as for any path with a further match.
TEST_F(Evaluator, AnAttributeListedTwiceIsComparedInBothPlaces)
{
    b().attr("Sec", "Id");
    doc_ = b().build(E("Doc", {E("Sec").as("s1").set("Id", "a").set("Id", "z"), E("Sec").as("s2").set("Id", "b")}).as("doc"));
    const Case cases[] = {
        {"//Sec[@Id = 'a']", "", "s1"},
        {"//Sec[@Id = 'z']", "", "s1"},
        {"//Sec['z' = @Id]", "", "s1"},
        {"//Sec[contains(@Id, 'z')]", "", "s1"},
        {"//Sec[@* = 'z']", "", "s1"},
        {"//Sec[@Id != 'a']", "", "s1 s2"},
        {"//Sec[@Id = 'q']", "", ""},
        {"//Sec/@Id", "", "s1@0 s1@1 s2@0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(all(c.expr, c.context), c.expected) << c.expr;
}

TEST_F(Evaluator, ParametersStandForTestsAndValues)
{
    build();
    xpath_SetParam("$tag", "Title");
    xpath_SetParam("id", "b");
    xpath_SetParam("n", "2");
    EXPECT_EQ(all("//$tag"), "t1 t2");
    EXPECT_EQ(all("//Sec[@Id = $id]"), "s2");
    EXPECT_EQ(all("//Sec[$n]"), "s1 s2 s3");   // never positional
    xpath_SetParam("id", "a");
    EXPECT_EQ(all("//Sec[@Id = $id]"), "s1");   // the rewind with restore takes the new value
    IntT seq = xpath_Parse("//Sec[@Id = $nothing]", 0);
    F_StringsT missing = {0, NULL};
    xpath_Rewind(seq, 1);
    EXPECT_EQ(xpath_ApplyParams(&missing, seq), 1);
    ASSERT_EQ(missing.len, 1u);
    EXPECT_STREQ(missing.val[0], "$nothing");
    F_ApiDeallocateStrings(&missing);
    xpath_ClearParams();
}

TEST_F(Evaluator, EachResultOnceInDocumentOrderThenNothing)
{
    build();
    IntT seq = xpath_Parse("//Sec//Para", 0);
    xpath_Rewind(seq, 0);
    std::vector<F_ObjHandleT> got;
    for (F_ObjHandleT e; (e = xpath_FindNext(doc_, 0, seq, 0)) != 0;)
        got.push_back(e);
    EXPECT_EQ(got, (std::vector<F_ObjHandleT>{b()["p1"], b()["p2"], b()["p3"], b()["p4"]}));
    EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), 0u);
    EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), 0u);
    // Nested matches reachable two ways come once.
    EXPECT_EQ(all("//*//Para"), "p1 p2 p3 p4");
    // Another context starts again; an absolute path searches the
    // context's whole tree.
    EXPECT_EQ(xpath_FindNext(doc_, b()["s2"], seq, 0), b()["p1"]);
    EXPECT_EQ(all("Para", "s2"), "p4");
}

// A sequence parsed and never rewound has nothing to resume from: a
// search of it without a context element finds nothing and says so with
// 105, in whatever document or flow; one with a context element starts
// it, as any change of context does. After a rewind it searches.
TEST_F(Evaluator, ASequenceNeverRewoundNeedsAContextElement)
{
    build();
    F_ObjHandleT mainFlow = F_ApiGetId(FV_SessionId, doc_, FP_MainFlowInDoc);
    struct {
        const char *expr;
        const char *context;
        F_ObjHandleT flow;
        const char *expected;   // "" for none
        IntT error;
    } rows[] = {
        {"//Para", "", 0, "", hv_ERR_XPATH_NO_CONTEXT},
        {"/Doc/Sec", "", mainFlow, "", hv_ERR_XPATH_NO_CONTEXT},
        {"Para", "s1", 0, "p1", 0},
        {"/Doc/Sec[2]", "p1", 0, "s2", 0},
    };
    for (const auto &r : rows) {
        IntT seq = xpath_Parse(r.expr, 0);
        ASSERT_TRUE(isSequence(seq)) << r.expr;
        F_ObjHandleT ctx = *r.context ? b()[r.context] : 0;
        F_ObjHandleT d = 1;
        IntT attr = 1;
        hv_LastError = 0;
        F_ObjHandleT e = hv_FindNextNodeWithXpath(doc_, seq, ctx, r.flow, &d, &attr);
        EXPECT_EQ(e, *r.expected ? b()[r.expected] : 0u) << r.expr;
        EXPECT_EQ(hv_LastError, r.error) << r.expr;
        if (!e) {
            EXPECT_EQ(d, 0u) << r.expr;
            EXPECT_EQ(attr, 0) << r.expr;
            EXPECT_EQ(hv_FindNextNodeWithXpath(doc_, seq, ctx, r.flow, &d, &attr), 0u) << "still, until a rewind";
            EXPECT_EQ(hv_LastError, r.error) << r.expr;
        }
    }
    IntT seq = xpath_Parse("//Para", 0);
    xpath_Rewind(seq, 0);
    EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), b()["p1"]);
    EXPECT_EQ(hv_LastError, 0);
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(Evaluator, ResumesAfterAnEditAndEndsOnADeletedElement)
{
    build();
    IntT seq = xpath_Parse("/Doc/Sec/Para", 0);
    xpath_Rewind(seq, 0);
    EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), b()["p1"]);
    // A new Para after p1: the search finds it next.
    F_ElementLocT loc = {b()["s1"], b()["p2"], 0};
    F_ObjHandleT paraDef = F_ApiGetNamedObject(doc_, FO_ElementDef, "Para");
    F_ObjHandleT added = F_ApiNewElementInHierarchy(doc_, paraDef, &loc);
    ASSERT_NE(added, 0u);
    EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), added);
    EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), b()["p2"]);
    // The last match deleted: the search ends cleanly.
    ASSERT_EQ(hvtest::deleteResult(doc_, b()["p2"]), FE_Success);
    EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), 0u);
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(Evaluator, InternalErrorsAlert)
{
    build();
    EXPECT_EQ(xpath_FindNext(doc_, 0, 0, 0), 0u);
    EXPECT_EQ(xpath_FindNext(doc_, 0, 50098, 0), 0u);
    IntT seq = xpath_Parse("//Para", 0);
    EXPECT_EQ(xpath_FindNext(doc_, 0, seq + 1, 0), 0u);   // a node, but no sequence
    ASSERT_EQ(driver().alerts().size(), 3u);
    EXPECT_EQ(driver().alerts()[0].text, std::string("--> XPath Engine Message <--\n\n") + XPATH_MSG_SEQ_NOT_FOUND);
    // The iteration bound: a call that rejects every candidate.
    xpath_MaxElementMoves = 3;
    IntT none = xpath_Parse("//Para[. = 'zzz']", 0);
    xpath_Rewind(none, 0);
    EXPECT_EQ(xpath_FindNext(doc_, 0, none, 0), 0u);
    xpath_MaxElementMoves = XPATH_DEFAULT_MAX_ELEMENT_MOVES;
    ASSERT_EQ(driver().alerts().size(), 4u);
    EXPECT_EQ(driver().alerts()[3].text, std::string("--> XPath Engine Message <--\n\n") + XPATH_MSG_ENDLESS_LOOP);
}

// The bound of a search call counts the elements its axes and position
// counts move to, however few steps take them: one descendant step that
// walks the whole tree for nothing is bounded as a runaway predicate is.
// Past the bound the call shows the endless-loop alert and returns 0; a
// bound the search stays within changes nothing, and the next call counts
// afresh.
TEST_F(Evaluator, TheBoundCountsElementMoves)
{
    std::vector<hvtest::Node> many;
    for (int i = 0; i < 100; ++i)
        many.push_back(i ? E("x", {E("b")}) : E("x", {E("b").as("b1")}));
    doc_ = b().build(E("Doc", {E("Sec", many), E("Sec", {E("last").as("last")})}));
    const std::string endless = std::string("--> XPath Engine Message <--\n\n") + XPATH_MSG_ENDLESS_LOOP;
    struct {
        const char *expr;
        IntT bound;
        bool allAtOnce;
        bool alert;
        const char *first;   // the first match of a search within the bound
        UIntT matches;       // ... and how many there are
    } rows[] = {
        // One descendant step that walks some 300 elements, five moves
        // for each x and its b, and finds nothing, or the last of them.
        {"//nothing", 200, false, true, "", 0},
        {"//nothing", 2000, false, false, "", 0},
        {"//last", 200, false, true, "last", 1},
        {"//last", 2000, false, false, "last", 1},
        // Every x against every b: some 500 moves for each x.
        {"//x[//b = 'none']", 5000, false, true, "", 0},
        {"//x[//b = 'none']", XPATH_DEFAULT_MAX_ELEMENT_MOVES, false, false, "", 0},
        // All at once, each match is a call of its own as the bound goes.
        {"//b", 50, true, false, "b1", 100},
        {"//last", 50, true, true, "last", 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.expr) + " within " + std::to_string(r.bound) + " moves");
        size_t before = driver().alerts().size();
        F_ObjHandleT first = *r.first ? b()[r.first] : 0;
        xpath_MaxElementMoves = r.bound;
        IntT seq = xpath_Parse(r.expr, 0);
        xpath_Rewind(seq, 0);
        if (r.allAtOnce) {
            F_IntsT elems = {0, NULL};
            xpath_MatchAll(doc_, 0, -1, seq, XPATH_MAIN_FLOW, &elems, NULL, NULL);
            EXPECT_EQ(elems.len, r.alert ? 0u : r.matches);
            F_ApiDeallocateInts(&elems);
        } else {
            EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), r.alert ? 0u : first);
        }
        xpath_MaxElementMoves = XPATH_DEFAULT_MAX_ELEMENT_MOVES;
        ASSERT_EQ(driver().alerts().size() - before, r.alert ? 1u : 0u);
        if (r.alert) {
            EXPECT_EQ(driver().alerts()[before].text, endless);
        }
        // The next search, rewound, counts afresh and runs in full.
        xpath_Rewind(seq, 0);
        EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), first);
        EXPECT_EQ(driver().alerts().size() - before, r.alert ? 1u : 0u);
    }
}

// What the dialect says beyond XPath 1.0: there is no document node above
// the top element; "!=" holds for a path when one of its matches has no
// equal value, and for one match's several values only when none is
// equal; a quoted "]" is no bracket; and on an "fmprop::" step position()
// and last() are 0 (the property's name is the step's node test, which no
// element passes) while "." is the element and its text.
TEST_F(Evaluator, RulesOfTheDialect)
{
    build();
    const Case cases[] = {
        {"/.", "", ""},
        {"/*/..", "", ""},
        {"/self::node()", "", ""},
        {"/*[not(..)]", "", "doc"},
        {"//*[not(..)]", "", "doc"},
        {"//Sec[Para != 'alpha']", "", "s1 s2"},
        {"//Sec[Para != 'delta']", "", "s1"},
        {"//Sec[@Kind != 'x']", "", "s2 s3"},
        {"//Sec[@Kind != 'z']", "", "s1 s2 s3"},
        {"//Title[. != 'x]']", "", "t1 t2"},
        {"//Title[. = 'Intro]']", "", ""},
        {"//Para/fmprop::PgfTag[position() = 0]", "", "p1 p2 p3 p4"},
        {"//Para/fmprop::PgfTag[last() = 0]", "", "p1 p2 p3 p4"},
        {"//Para/fmprop::PgfTag[1]", "", ""},
        {"//Para/fmprop::PgfTag[. = 'beta']", "", "p2"},
        {"//Para/fmprop::PgfTag[fmprop::PgfTag = 'Body']", "", "p1 p2 p3 p4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(all(c.expr, c.context), c.expected) << c.expr;
    EXPECT_TRUE(driver().alerts().empty());
}

// last() counts what position() counts on the step's axis. On the child
// axis that is what the older rule (the passing children of the
// candidate's parent) counts too, so the command-manual tools'
// expressions find the same elements under both rules: the rule's count
// written as a number gives the same result as last().
TEST_F(Evaluator, CommandManualExpressionsFindTheSameUnderBothLastRules)
{
    auto cell = [](const std::string &n) { return E("td", {E("p", {E("code", {T(n)}).as("c" + n)}).as("p" + n)}).as("td" + n); };
    auto row = [&](const std::string &n) { return E("tr", {cell(n + "1"), cell(n + "2"), cell(n + "3")}).as("tr" + n); };
    doc_ = b().build(E("cmd_section", {E("title", {T("Command")}),
                                       E("table", {E("thead", {E("tr")}), E("tbody", {row("1"), row("2"), row("3"), E("note").as("note")})})
                                           .as("table"),
                                       E("para").as("sel")}));
    // The older rule's last() for tbody/tr: the tr children of tbody.
    const std::string older = "3";
    struct {
        const char *expr;
        const char *context;
        const char *expected;
    } rows[] = {
        {"ancestor::cmd_section/table[1]", "sel", "table"},
        {"tbody/tr[LAST]", "table", "tr3"},
        {"tbody/tr[LAST]/preceding-sibling::tr[1]/td[1]//code", "table", "c21"},
        {"tbody/tr[LAST]/preceding-sibling::tr[1]/td[2]//p", "table", "p22"},
        {"ancestor::cmd_section/table[1]/tbody/tr[LAST]/preceding-sibling::tr[1]/td[3]", "sel", "td23"},
    };
    for (const auto &r : rows) {
        std::string withLast = r.expr, withCount = r.expr;
        for (std::string *e : {&withLast, &withCount}) {
            size_t at = e->find("LAST");
            if (at != std::string::npos)
                e->replace(at, 4, e == &withLast ? "last()" : older);
        }
        IntT a = xpath_Parse(withLast.c_str(), 0), c = xpath_Parse(withCount.c_str(), 0);
        ASSERT_TRUE(isSequence(a) && isSequence(c)) << r.expr;
        xpath_Rewind(a, 0);
        F_ObjHandleT byLast = xpath_FindNext(doc_, b()[r.context], a, 0);
        xpath_Rewind(c, 0);
        F_ObjHandleT byCount = xpath_FindNext(doc_, b()[r.context], c, 0);
        EXPECT_EQ(byLast, b()[r.expected]) << withLast;
        EXPECT_EQ(byCount, byLast) << withCount;
    }
}

TEST_F(Evaluator, LastCountsWhatPositionCountsOnEachAxis)
{
    build();
    const Case cases[] = {
        {"ancestor-or-self::*[last()]", "p3", "doc"},
        {"ancestor-or-self::*[1]", "p3", "p3"},
        {"preceding-sibling::Para[last()]", "n1", "p1"},
        {"following-sibling::*[last()]", "t1", "n1"},
        {"descendant::Para[last()]", "s1", "p2 p3"},
        {"@*[last()]", "s1", "s1@2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(all(c.expr, c.context), c.expected) << c.expr;
}

// last() over long runs of siblings, in parents of different sizes and
// with different node tests in one search: each candidate gets the count
// of its own parent's (or its own context's) passing nodes.
TEST_F(Evaluator, LastOverManySiblingsCountsEachParentsOwn)
{
    //   Doc
    //     Sec#big    x#bx0 y#by1 x#bx2 ... y#by1999 (1,000 of each)
    //     Sec#small  x#sx1 x#sx2 x#sx3 y#sy x#sx5
    //     Sec#lone   y#ly
    std::vector<hvtest::Node> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back(E(i % 2 ? "y" : "x").as((i % 2 ? "by" : "bx") + std::to_string(i)));
    F_ObjHandleT doc = b().build(E("Doc", {E("Sec", many).as("big"),
                                           E("Sec", {E("x").as("sx1"), E("x").as("sx2"), E("x").as("sx3"), E("y").as("sy"),
                                                     E("x").as("sx5")})
                                               .as("small"),
                                           E("Sec", {E("y").as("ly")}).as("lone")})
                                     .as("doc"));
    std::vector<std::string> bigX;
    for (int i = 0; i < 2000; i += 2)
        bigX.push_back("bx" + std::to_string(i));
    struct {
        const char *expr;
        const char *context;
        std::vector<std::string> expected;
    } rows[] = {
        {"//x[last()]", "", {"bx1998", "sx5"}},
        {"//y[last()]", "", {"by1999", "sy", "ly"}},
        {"//*[last()]", "", {"doc", "by1999", "sx5", "lone", "ly"}},
        {"//x[last() = 4]", "", {"sx1", "sx2", "sx3", "sx5"}},
        {"//x[last() = 1000]", "", bigX},
        {"//x[last()][../y[last()]]", "", {"bx1998", "sx5"}},
        {"//Sec[last()]/y[last()]", "", {"ly"}},
        {"following-sibling::*[last()]", "sx1", {"sx5"}},
        {"following-sibling::*[last() = 4]", "sx1", {"sx2", "sx3", "sy", "sx5"}},
        {"preceding-sibling::x[last()]", "by1999", {"bx0"}},
        {"ancestor::*[last()]", "sx3", {"doc"}},
    };
    for (const auto &r : rows) {
        F_IntsT elems = {0, NULL};
        xpath_MatchAllFromText(&elems, doc, *r.context ? b()[r.context] : 0, r.expr, NULL, 0);
        std::vector<F_ObjHandleT> got(elems.val, elems.val + elems.len), expected;
        for (const std::string &n : r.expected)
            expected.push_back(b()[n]);
        EXPECT_EQ(got, expected) << r.expr;
        F_ApiDeallocateInts(&elems);
    }
    EXPECT_TRUE(driver().alerts().empty());
}

} // namespace
