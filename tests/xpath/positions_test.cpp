// positions_test.cpp -- position(), [n] and last() on every axis over a
// wide, a deep and a nested tree, found one match a call and all at
// once; the steps that stop once their positions can no longer pass; and
// a search that goes on from its last match across an edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/documents/open_save_close.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/evaluator.h"
#include "xpath/search.h"

namespace {

using hvtest::E;
using hvtest::T;

enum Tree { kWide, kDeep, kNested };

class Positions : public hvtest::XPathTest {
protected:
    void SetUp() override
    {
        XPathTest::SetUp();
        //   wide:   r#wr  x#w1 x#w2 y#w3 x#w4 x#w5 y#w6 x#w7 x#w8 y#w9
        std::vector<hvtest::Node> wide;
        for (int i = 1; i <= 9; ++i)
            wide.push_back(E(i % 3 == 0 ? "y" : "x").as("w" + std::to_string(i)));
        build(kWide, "C:\\Docs\\wide.fm", E("r", wide).as("wr"));
        //   deep:   r#dr > x#d1 > y#d2 > x#d3 > x#d4 > text#tx
        build(kDeep, "C:\\Docs\\deep.fm",
              E("r", {E("x", {E("y", {E("x", {E("x", {T("t").as("tx")}).as("d4")}).as("d3")}).as("d2")}).as("d1")})
                  .as("dr"));
        //   nested: r#nr  x#n1 (y#m1)  x#n2 (y#m2)  y#n3 (x#m3)  x#n4 (y#m4)
        build(kNested, "C:\\Docs\\nested.fm",
              E("r", {E("x", {E("y").as("m1")}).as("n1"), E("x", {E("y").as("m2")}).as("n2"),
                      E("y", {E("x").as("m3")}).as("n3"), E("x", {E("y").as("m4")}).as("n4")})
                  .as("nr"));
    }

    void build(Tree t, const char *path, hvtest::Node root)
    {
        builders_[t] = std::make_unique<hvtest::DocBuilder>(session(), path);
        docs_[t] = builders_[t]->build(root);
    }

    std::string name(Tree t, F_ObjHandleT e)
    {
        static const std::vector<std::string> names[3] = {
            {"wr", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9"},
            {"dr", "d1", "d2", "d3", "d4", "tx"},
            {"nr", "n1", "n2", "n3", "n4", "m1", "m2", "m3", "m4"},
        };
        for (const std::string &n : names[t])
            if ((*builders_[t])[n] == e)
                return n;
        return "?";
    }

    static std::string join(const std::vector<std::string> &v)
    {
        std::string out;
        for (const std::string &s : v)
            out += (out.empty() ? "" : " ") + s;
        return out;
    }

    // The matches one a call, as `xpath all` and the plug-in's commands
    // find them.
    std::string oneACall(Tree t, IntT seq, F_ObjHandleT context)
    {
        std::vector<std::string> out;
        xpath_Rewind(seq, 1);
        for (int guard = 0; guard < 100; ++guard) {
            F_ObjHandleT e = xpath_FindNext(docs_[t], context, seq, 0);
            if (!e)
                break;
            out.push_back(name(t, e));
        }
        return join(out);
    }

    std::string allAtOnce(Tree t, IntT seq, F_ObjHandleT context)
    {
        F_IntsT elems = {0, NULL};
        xpath_Rewind(seq, 1);
        xpath_MatchAll(docs_[t], context, -1, seq, XPATH_MAIN_FLOW, &elems, NULL, NULL);
        std::vector<std::string> out;
        for (UIntT i = 0; i < elems.len; ++i)
            out.push_back(name(t, (F_ObjHandleT)elems.val[i]));
        F_ApiDeallocateInts(&elems);
        return join(out);
    }

    F_ObjHandleT at(Tree t, const char *n) { return *n ? (*builders_[t])[n] : 0; }

    std::unique_ptr<hvtest::DocBuilder> builders_[3];
    F_ObjHandleT docs_[3] = {0, 0, 0};
};

TEST_F(Positions, OnEveryAxisOverAWideADeepAndANestedTree)
{
    struct {
        Tree tree;
        const char *expr;
        const char *context;
        const char *expected;
    } rows[] = {
        // Children: positions count the step's passing children.
        {kWide, "/r/x[position() > 1]", "", "w2 w4 w5 w7 w8"},
        {kWide, "/r/x[position() < last()]", "", "w1 w2 w4 w5 w7"},
        {kWide, "/r/x[last()]", "", "w8"},
        {kWide, "/r/*[last()]", "", "w9"},
        {kWide, "/r/*[position() <= 2]", "", "w1 w2"},
        {kWide, "/r/*[3 > position()]", "", "w1 w2"},
        {kWide, "/r/*[3 >= position()]", "", "w1 w2 w3"},
        {kWide, "/r/*[position() = 2 or position() = 4]", "", "w2 w4"},
        {kWide, "/r/*[position() = last() or position() = 1]", "", "w1 w9"},
        {kWide, "/r/*[2][self::x]", "", "w2"},
        // Positions count on the axis, not among what earlier predicates kept.
        {kWide, "/r/*[self::y][2]", "", ""},
        {kWide, "/r/*[self::y][3]", "", "w3"},
        {kWide, "/r/*['2']", "", "w2"},
        {kWide, "/r/*[0]", "", ""},
        {kWide, "/r/*[-1]", "", ""},
        {kWide, "/r/*[last() = 9][1]", "", "w1"},
        // A text that is no number compares as bytes: every position is below "abc".
        {kWide, "/r/*[position() <= 'abc']", "", "w1 w2 w3 w4 w5 w6 w7 w8 w9"},
        {kWide, "/r/*[position() >= 8]", "", "w8 w9"},
        {kWide, "/r/*[position() != 5][position() < 7]", "", "w1 w2 w3 w4 w6"},
        // Siblings: positions count outward from the context.
        {kWide, "/r/x/following-sibling::*[1]", "", "w2 w3 w5 w6 w8 w9"},
        {kWide, "/r/x[1]/following-sibling::x[position() > 2]", "", "w5 w7 w8"},
        {kWide, "/r/*[4]/following-sibling::*[last()]", "", "w9"},
        {kWide, "/r/*[last()]/preceding-sibling::x[1]", "", "w8"},
        {kWide, "/r/*[last()]/preceding-sibling::x[2]", "", "w7"},
        {kWide, "/r/*[last()]/preceding-sibling::*[last()]", "", "w1"},
        {kWide, "/r/y[2]/preceding-sibling::*[position() < 3]", "", "w5 w4"},
        {kWide, "following-sibling::*[2]", "w1", "w3"},
        {kWide, "preceding-sibling::x[position() = last()]", "w6", "w1"},
        // Descendants: the place among the parent's passing children.
        {kWide, "//x[2]", "", "w2"},
        {kWide, "//*[last()]", "", "wr w9"},
        // ... whatever order the candidates come in: here nearest first.
        {kWide, "/r/*[last()]/preceding-sibling::*/self::*[2]", "", "w2"},
        {kWide, "/r/*[last()]/preceding-sibling::*/self::x[3]", "", "w4"},
        {kWide, "/r/*[last()]/preceding-sibling::*/self::*[position() > 6]", "", "w8 w7"},
        {kWide, "/r/*[position() > 2]/preceding-sibling::*[1]/self::y[last() = 3]", "", "w3 w6"},
        // Ancestors: positions count upward from the context.
        {kDeep, "//text()/ancestor::x[1]", "", "d4"},
        {kDeep, "//text()/ancestor::x[2]", "", "d3"},
        {kDeep, "//text()/ancestor::x[last()]", "", "d1"},
        {kDeep, "//text()/ancestor::*[last()]", "", "dr"},
        {kDeep, "//text()/ancestor::*[3]", "", "d2"},
        {kDeep, "//text()/ancestor-or-self::*[1]", "", "d4"},
        {kDeep, "//text()/ancestor-or-self::node()[1]", "", "tx"},
        {kDeep, "ancestor::*[position() > 1]", "d4", "d2 d1 dr"},
        {kDeep, "ancestor::*[position() < last()]", "d4", "d3 d2 d1"},
        {kDeep, "//x[1]", "", "d1 d3 d4"},
        {kDeep, "//*[last()]", "", "dr d1 d2 d3 d4"},
        {kDeep, "//*[2]", "", ""},
        // Nested lines: each parent's children are counted for themselves.
        {kNested, "//*[2]", "", "n2"},
        {kNested, "//*[1]", "", "nr n1 m1 m2 m3 m4"},
        {kNested, "//*[last()]", "", "nr m1 m2 m3 n4 m4"},
        {kNested, "//x[2]", "", "n2"},
        {kNested, "//x[last()]", "", "m3 n4"},
        {kNested, "//y/..[1]", "", "n1 nr"},
        {kNested, "//y/parent::*[1]", "", "n1 nr"},
        {kNested, "/r/x/y[1]/../following-sibling::x[1]", "", "n2 n4"},
        {kNested, "//*[2]/preceding-sibling::*[1]/*[1]", "", "m1"},
        {kNested, "/r/*/*[position() = last()]", "", "m1 m2 m3 m4"},
        {kNested, "//y[following-sibling::*[1]]", "", "n3"},
        {kNested, "//x[../following-sibling::*[1]]", "", "m3"},
    };
    for (const auto &r : rows) {
        IntT seq = xpath_Parse(r.expr, 0);
        ASSERT_TRUE(isSequence(seq)) << r.expr;
        F_ObjHandleT context = at(r.tree, r.context);
        EXPECT_EQ(oneACall(r.tree, seq, context), r.expected) << r.expr << " one match a call";
        EXPECT_EQ(allAtOnce(r.tree, seq, context), r.expected) << r.expr << " all at once";
    }
    EXPECT_TRUE(driver().alerts().empty());
}

// A step that stops once no later position can pass still runs, for the
// candidates before that, every predicate standing before the positional
// one: here each chapter's document is opened by its own candidate, and
// stays open, as it would if the step went on to the end of the book.
TEST_F(Positions, AStepStopsByPositionOnlyAfterWhatWouldOpenDocuments)
{
    fmsim::writeFile(session(), "C:\\Docs\\readme.txt", "");   // the folder
    std::vector<std::string> paths;
    for (int i = 1; i <= 3; ++i) {
        std::string path = "C:\\Docs\\ch" + std::to_string(i) + ".fm";
        hvtest::DocBuilder c(session(), path);
        c.def("Title", "Heading");
        F_ObjHandleT d = c.build(E("Chapter", {E("Title", {T("Title " + std::to_string(i))})}));
        ASSERT_NE(hv_DocSave(d, "", hv_SAVE_BY_NAME, 1, 0, 0), 0u);
        ASSERT_EQ(F_ApiClose(d, FF_CLOSE_MODIFIED), FE_Success);
        paths.push_back(path);
    }
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook(paths);
    auto openDocs = [] {
        std::vector<F_ObjHandleT> open;
        for (F_ObjHandleT d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, d, FP_NextOpenDocInSession))
            open.push_back(d);
        return open;
    };
    const std::vector<F_ObjHandleT> before = openDocs();
    struct {
        const char *expr;
        size_t opened;
    } rows[] = {
        {"/Book/Chapter[1][fmchap::node()/Title]", 1},
        {"/Book/Chapter[fmchap::node()/Title][1]", 3},
    };
    for (const auto &r : rows) {
        F_IntsT elems = {0, NULL};
        EXPECT_EQ(xpath_MatchAllFromText(&elems, book, 0, r.expr, NULL, 0), 1) << r.expr;
        F_ApiDeallocateInts(&elems);
        std::vector<F_ObjHandleT> opened;
        for (F_ObjHandleT d : openDocs())
            if (std::find(before.begin(), before.end(), d) == before.end())
                opened.push_back(d);
        EXPECT_EQ(opened.size(), r.opened) << r.expr;
        for (F_ObjHandleT d : opened)
            ASSERT_EQ(F_ApiClose(d, FF_CLOSE_MODIFIED), FE_Success);
    }
    EXPECT_TRUE(driver().alerts().empty());
}

// A search that goes on from its last match counts on from the places it
// counted: an element added before them between two calls does not
// renumber the siblings it passed, and the ones it meets next are
// numbered from there.
TEST_F(Positions, ASearchGoesOnFromThePlacesItCounted)
{
    IntT seq = xpath_Parse("/r/x[position() < 3]", 0);
    xpath_Rewind(seq, 0);
    EXPECT_EQ(xpath_FindNext(docs_[kWide], 0, seq, 0), at(kWide, "w1"));
    F_ElementLocT loc = {at(kWide, "wr"), at(kWide, "w1"), 0};
    ASSERT_NE(F_ApiNewElementInHierarchy(docs_[kWide], F_ApiGetNamedObject(docs_[kWide], FO_ElementDef, "x"), &loc), 0u);
    EXPECT_EQ(xpath_FindNext(docs_[kWide], 0, seq, 0), at(kWide, "w2"));
    EXPECT_EQ(xpath_FindNext(docs_[kWide], 0, seq, 0), 0u);
    // A new search counts the tree as it is now: the new x is first.
    xpath_Rewind(seq, 0);
    F_ObjHandleT first = xpath_FindNext(docs_[kWide], 0, seq, 0);
    EXPECT_NE(first, at(kWide, "w1"));
    EXPECT_EQ(xpath_FindNext(docs_[kWide], 0, seq, 0), at(kWide, "w1"));
    EXPECT_EQ(xpath_FindNext(docs_[kWide], 0, seq, 0), 0u);
}

} // namespace
