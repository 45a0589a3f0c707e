// evaluator_test.cpp -- searches over small built documents: every axis
// with its node tests and positions, predicates with functions and
// comparisons, the de-duplication of results, resuming after edits and
// the evaluator's internal errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/text/library_errors.h"
#include "host/xpath_listing.h"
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

// The alert that ends a query past the bound of that many moves.
std::string tooCostly(const std::string &expr, IntT bound)
{
    char text[2048];
    std::snprintf(text, sizeof text, XPATH_MSG_TOO_COSTLY, (int)bound, expr.c_str());
    return std::string("--> XPath Engine Message <--\n\n") + text;
}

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
    // The bound on a query's moves: a call that rejects every candidate
    // is told too costly, under the engine's heading, never an endless loop.
    xpath_MaxElementMoves = 3;
    IntT none = xpath_Parse("//Para[. = 'zzz']", 0);
    xpath_Rewind(none, 0);
    EXPECT_EQ(xpath_FindNext(doc_, 0, none, 0), 0u);
    xpath_MaxElementMoves = XPATH_DEFAULT_MAX_ELEMENT_MOVES;
    ASSERT_EQ(driver().alerts().size(), 4u);
    EXPECT_EQ(driver().alerts()[3].text, tooCostly("//Para[. = 'zzz']", 3));
    EXPECT_EQ(driver().alerts()[3].text.find("endless"), std::string::npos);
}

// The bound of a query counts the elements its axes and position counts
// move to (and every candidate an axis gives), however few steps take
// them: one descendant step that walks the whole tree for nothing is
// bounded as a runaway predicate is. Past the bound the search shows the
// "too costly" alert naming the expression and ends; a bound the search
// stays within changes nothing, and a rewound search counts afresh.
TEST_F(Evaluator, TheBoundCountsElementMoves)
{
    std::vector<hvtest::Node> many;
    for (int i = 0; i < 100; ++i)
        many.push_back(i ? E("x", {E("b")}) : E("x", {E("b").as("b1")}).as("x1"));
    doc_ = b().build(E("Doc", {E("Sec", many), E("Sec", {E("last").as("last")})}));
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
        // Every x against the b of every x: some 300 moves for each x.
        {"//x[../x/b = 'none']", 5000, false, true, "", 0},
        {"//x[../x/b = 'none']", XPATH_DEFAULT_MAX_ELEMENT_MOVES, false, false, "", 0},
        // A predicate that judges no candidate (its path starts at the
        // root) is evaluated once for the query, not once for each x.
        {"//x[//b = 'none']", 2000, false, false, "", 0},
        {"//x[not(//none)]", 2000, true, false, "x1", 100},
        // All at once, the matches share the query's bound.
        {"//b", 2000, true, false, "b1", 100},
        {"//b", 50, true, true, "b1", 100},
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
            if (r.alert)
                EXPECT_LT(elems.len, r.matches);
            else
                EXPECT_EQ(elems.len, r.matches);
            F_ApiDeallocateInts(&elems);
        } else {
            EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), r.alert ? 0u : first);
        }
        xpath_MaxElementMoves = XPATH_DEFAULT_MAX_ELEMENT_MOVES;
        ASSERT_EQ(driver().alerts().size() - before, r.alert ? 1u : 0u);
        if (r.alert) {
            EXPECT_EQ(driver().alerts()[before].text, tooCostly(r.expr, r.bound));
        }
        // The next search, rewound, counts afresh and runs in full.
        xpath_Rewind(seq, 0);
        EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), first);
        EXPECT_EQ(driver().alerts().size() - before, r.alert ? 1u : 0u);
    }
}

// The worst query of its kind: every x matches, and each match's own
// search walks the siblings after it, so each match is cheap and the
// query is not. The bound is the query's, not a match's: it ends the
// search one match a call (the calls that go on with it count on from
// the moves before them), all at once, and in the host's listing, with
// one alert each naming the expression; after it every further call
// finds nothing, silently, until the search is rewound.
TEST_F(Evaluator, TheBoundEndsAQueryWhoseMatchesAreEachCheap)
{
    std::vector<hvtest::Node> line;
    for (int i = 0; i < 150; ++i) {
        line.push_back(E("x"));
        line.push_back(i == 149 ? E("y").set("b", "v") : E("y"));
    }
    b().attr("y", "b");
    doc_ = b().build(E("Doc", line));
    const char *expr = "//x[following-sibling::y[@b='v']]";
    const IntT bound = 6000;   // a match costs some 300 moves at most, all 150 some 23,000
    IntT seq = xpath_Parse(expr, 0);
    ASSERT_TRUE(isSequence(seq));

    // Within the default bound all 150 are found.
    F_IntsT elems = {0, NULL};
    xpath_Rewind(seq, 0);
    xpath_MatchAll(doc_, 0, -1, seq, XPATH_MAIN_FLOW, &elems, NULL, NULL);
    EXPECT_EQ(elems.len, 150u);
    F_ApiDeallocateInts(&elems);
    ASSERT_TRUE(driver().alerts().empty());

    xpath_MaxElementMoves = bound;
    // One match a call.
    xpath_Rewind(seq, 0);
    size_t found = 0;
    while (xpath_FindNext(doc_, 0, seq, 0) && found < 200)
        ++found;
    EXPECT_GT(found, 0u);
    EXPECT_LT(found, 150u);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_EQ(driver().alerts()[0].text, tooCostly(expr, bound));
    EXPECT_EQ(xpath_FindNext(doc_, 0, seq, 0), 0u);
    EXPECT_EQ(driver().alerts().size(), 1u);

    // All at once.
    xpath_Rewind(seq, 0);
    xpath_MatchAll(doc_, 0, -1, seq, XPATH_MAIN_FLOW, &elems, NULL, NULL);
    EXPECT_EQ(elems.len, found);
    F_ApiDeallocateInts(&elems);
    ASSERT_EQ(driver().alerts().size(), 2u);
    EXPECT_EQ(driver().alerts()[1].text, tooCostly(expr, bound));

    // The host's listing.
    std::ostringstream listing;
    EXPECT_EQ(host::listXPathMatches(listing, doc_, seq, 0), found);
    ASSERT_EQ(driver().alerts().size(), 3u);
    EXPECT_EQ(driver().alerts()[2].text, tooCostly(expr, bound));
    xpath_MaxElementMoves = XPATH_DEFAULT_MAX_ELEMENT_MOVES;
}

// A match-all over every flow is one query as the bound goes: each pass
// goes on from the moves of the passes before it, so two flows that each
// fit within the bound can together pass it.
TEST_F(Evaluator, TheBoundCountsAMatchAllsPassesTogether)
{
    auto line = [] {
        std::vector<hvtest::Node> v;
        for (int i = 0; i < 40; ++i) {
            v.push_back(E("x"));
            v.push_back(i == 39 ? E("y").set("b", "v") : E("y"));
        }
        return E("Doc", v);
    };
    b().attr("y", "b").flow("Side", line());
    doc_ = b().build(line());
    IntT seq = xpath_Parse("//x[following-sibling::y[@b='v']]", 0);
    F_IntsT elems = {0, NULL};
    xpath_Rewind(seq, 0);
    xpath_MatchAll(doc_, 0, -1, seq, XPATH_MAIN_FLOW, &elems, NULL, NULL);
    ASSERT_EQ(elems.len, 40u);
    const IntT onePass = node(seq).queryMoves;
    ASSERT_GT(onePass, 0);
    xpath_MaxElementMoves = onePass * 5 / 2;
    xpath_MatchAll(doc_, 0, -1, seq, XPATH_EVERY_FLOW, &elems, NULL, NULL);
    EXPECT_EQ(elems.len, 80u);
    EXPECT_TRUE(driver().alerts().empty());
    xpath_MaxElementMoves = onePass * 3 / 2;
    xpath_MatchAll(doc_, 0, -1, seq, XPATH_EVERY_FLOW, &elems, NULL, NULL);
    EXPECT_GT(elems.len, 40u);
    EXPECT_LT(elems.len, 80u);
    xpath_MaxElementMoves = XPATH_DEFAULT_MAX_ELEMENT_MOVES;
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_EQ(driver().alerts()[0].text, tooCostly("//x[following-sibling::y[@b='v']]", onePass * 3 / 2));
    F_ApiDeallocateInts(&elems);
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

// A position is counted on the step's axis and node test whatever
// predicates stand before it: a filter chooses which candidates are kept,
// never how they are numbered, so [1] after a filter keeps only what was
// first on the axis anyway.
TEST_F(Evaluator, PositionsAfterAFilterCountOnTheAxis)
{
    build();
    const Case cases[] = {
        {"//Para[@Kind='5'][1]", "", "p1"},
        {"//Para[. = 'beta'][1]", "", ""},          // p2 is the second Para
        {"//Para[. = 'beta'][2]", "", "p2"},
        {"//Para[@Kind='05'][1]", "", "p1"},        // 5 = 05: p1 passes the filter and is first
        {"/Doc/Sec/Para[. = 'beta'][1]", "", ""},
        {"/Doc/Sec/Para[. = 'delta'][1]", "", "p4"},
        {"/Doc/Sec/Para[2][1]", "", ""},
        {"/Doc/Sec/Para[position() >= 2][1]", "", ""},
        {"/Doc/Sec/Para[position() >= 2][2]", "", "p2"},
        {"/Doc/Sec/Para[1][. = 'alpha']", "", "p1"},
        {"/Doc/Sec/*[self::Para][1]", "", ""},       // the first child is a Title
        {"/Doc/Sec/*[self::Para][2]", "", "p1 p4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(all(c.expr, c.context), c.expected) << c.expr;
    EXPECT_TRUE(driver().alerts().empty());
}

// preceding:: and following:: from many contexts under one parent: each
// context walks only the part of its span no earlier context walked, in
// document order and in reverse, and finds what walking every span whole
// finds, in the same order.
TEST_F(Evaluator, PrecedingAndFollowingFromManyContexts)
{
    build();
    const Case cases[] = {
        {"//Para/following::Para", "", "p2 p3"},
        {"//Para/following::Para[1]", "", "p3"},
        {"//Title/following::*[1]", "", "p3"},          // a Title is the first child of each Sec
        {"//Para/preceding::*", "", "t1 p1 t2"},
        {"//*/preceding::Para", "", "p1 p2 p3 p4"},
        {"//Note/preceding-sibling::*/following::Para", "", "p3 p2 p1"},
        {"//Note/preceding-sibling::*/preceding::*", "", "t1 p1"},
        {"//Sec[following::Para]", "", "s1"},
        {"/Doc/Sec[3]/preceding::Para[last()]", "", "p2 p3 p4"},
        {"//Sec/preceding::Para[last()]", "", "p2 p3 p4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(all(c.expr, c.context), c.expected) << c.expr;
    EXPECT_TRUE(driver().alerts().empty());
}

// not() over a path holds only when the path has no match: an empty text
// or value is a match all the same, and FrameMaker gives every element
// the attributes its definition declares, valued or not. Over a value it
// holds for "false" and the empty text.
TEST_F(Evaluator, NotOverAnEmptyPathIsFalse)
{
    build();
    const Case cases[] = {
        {"//Sec[not(.)]", "", ""},
        {"//Sec[not(Para)]", "", "s3"},
        {"//Sec[not(Title)]", "", "s3"},
        {"//Para[not(@Kind)]", "", ""},
        {"//Para[@Kind = '']", "", "p3 p4"},
        {"//Sec[not(@Id)]", "", ""},
        {"//Sec[@Id = '']", "", "s3"},
        {"//Title[not(@Kind)]", "", "t1 t2"},
        {"//Para[not('')]", "", "p1 p2 p3 p4"},
        {"//Para[not('x')]", "", ""},
        {"//Para[not(contains(., 'e'))]", "", "p1 p3"},
        {"//Sec[not(Para[. = ''])]", "", "s1 s2 s3"},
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
