// node_table_test.cpp -- the handler memory: growth, linking, the climbs,
// the pre-order walk, resets and the parse cache.
#include <gtest/gtest.h>

#include <vector>

#include "Common/documents/element_walk.h"
#include "Common/text/strings.h"
#include "tests/support/sim_test.h"
#include "xpath/node_table.h"

namespace {

class NodeTable : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_EQ(xpath_ResetHandlerMemory(), 1);
    }
    void TearDown() override
    {
        xpath_FreeHandlerMemory();
        SimTest::TearDown();
    }
    static xpath_Node &at(IntT i) { return xpath_HandlerMemory.nodes[i]; }

    // seq -> path -> step(a)[pred(path -> step(b))], step(c); returns the
    // indexes in creation order.
    std::vector<IntT> smallTree()
    {
        IntT seq = xpath_AddChildNode(0, XPATH_SEQUENCE, XPATH_AS_LAST_CHILD);
        IntT path = xpath_AddChildNode(seq, XPATH_NODE_HANDLERS, XPATH_AS_LAST_CHILD);
        IntT a = xpath_AddChildNode(path, XPATH_NODE_HANDLER, XPATH_AS_LAST_CHILD);
        IntT pred = xpath_AddChildNode(a, XPATH_PREDICATE, XPATH_AS_LAST_CHILD);
        IntT inner = xpath_AddChildNode(pred, XPATH_NODE_HANDLERS, XPATH_AS_LAST_CHILD);
        IntT b = xpath_AddChildNode(inner, XPATH_NODE_HANDLER, XPATH_AS_LAST_CHILD);
        IntT c = xpath_InsertSiblingNode(a, XPATH_NODE_HANDLER, XPATH_AFTER);
        return {seq, path, a, pred, inner, b, c};
    }
};

TEST_F(NodeTable, FreshTableHandsOutIndexOneAndGrowsByAHundred)
{
    EXPECT_EQ(xpath_HandlerMemory.allocated, 1);
    EXPECT_EQ(xpath_AddChildNode(0, XPATH_SEQUENCE, XPATH_AS_LAST_CHILD), 1);
    EXPECT_EQ(xpath_HandlerMemory.allocated, 101);
    for (int i = 2; i <= 100; ++i)
        ASSERT_EQ(xpath_AddChildNode(1, XPATH_TERM, XPATH_AS_LAST_CHILD), i);
    EXPECT_EQ(xpath_HandlerMemory.allocated, 101);
    EXPECT_EQ(xpath_AddChildNode(1, XPATH_TERM, XPATH_AS_LAST_CHILD), 101);
    EXPECT_EQ(xpath_HandlerMemory.allocated, 201);
}

TEST_F(NodeTable, NewNodesStartWithTheirDefaults)
{
    IntT n = xpath_AddChildNode(0, XPATH_NODE_HANDLER, XPATH_AS_LAST_CHILD);
    xpath_Node &x = at(n);
    EXPECT_EQ(x.type, UIntT(XPATH_NODE_HANDLER));
    for (StringT s : {x.exprText, x.nodeTest, x.paramName, x.value, x.leftValue, x.rightValue}) {
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s, "");
    }
    EXPECT_EQ(x.matchAttrIndex, -1);
    EXPECT_EQ(x.leftAttrIndex, -1);
    EXPECT_EQ(x.rightAttrIndex, -1);
    EXPECT_EQ(x.reserved, 1);
    EXPECT_EQ(x.firstVisit, 1);
    EXPECT_EQ(x.parent, 0);
    EXPECT_EQ(x.historyElems.len, 0u);
}

TEST_F(NodeTable, LinksFirstLastBeforeAndAfter)
{
    IntT p = xpath_AddChildNode(0, XPATH_PREDICATE, XPATH_AS_LAST_CHILD);
    IntT first = xpath_AddChildNode(p, XPATH_TERM, XPATH_AS_FIRST_CHILD);
    EXPECT_EQ(at(p).firstChild, first);
    EXPECT_EQ(at(p).lastChild, first);   // a first child of a childless node is also the last
    IntT front = xpath_InsertSiblingNode(first, XPATH_TERM, XPATH_BEFORE);
    EXPECT_EQ(at(p).firstChild, front);
    IntT back = xpath_AddChildNode(p, XPATH_TERM, XPATH_AS_LAST_CHILD);
    IntT middle = xpath_InsertSiblingNode(first, XPATH_TERM, XPATH_AFTER);
    IntT head = xpath_AddChildNode(p, XPATH_TERM, 9999);   // any other code: last
    std::vector<IntT> order;
    for (IntT c = at(p).firstChild; c; c = at(c).nextSibling)
        order.push_back(c);
    EXPECT_EQ(order, (std::vector<IntT>{front, first, middle, back, head}));
    std::vector<IntT> backwards;
    for (IntT c = at(p).lastChild; c; c = at(c).prevSibling)
        backwards.push_back(c);
    EXPECT_EQ(backwards, (std::vector<IntT>{head, back, middle, first, front}));
    EXPECT_EQ(xpath_CountChildren(p), 5);
    EXPECT_EQ(xpath_CountChildren(head), 0);
    EXPECT_EQ(xpath_SiblingPosition(middle), 3);
    for (IntT c : order)
        EXPECT_EQ(at(c).parent, p);
}

TEST_F(NodeTable, RefusesLinksToNodesNotInUse)
{
    IntT top = xpath_AddChildNode(0, XPATH_SEQUENCE, XPATH_AS_LAST_CHILD);
    EXPECT_EQ(xpath_AddChildNode(top + 5, XPATH_TERM, XPATH_AS_LAST_CHILD), 0);
    EXPECT_EQ(xpath_AddChildNode(-1, XPATH_TERM, XPATH_AS_LAST_CHILD), 0);
    EXPECT_EQ(xpath_InsertSiblingNode(top, XPATH_TERM, XPATH_AFTER), 0);   // a top node has no parent
    EXPECT_EQ(xpath_InsertSiblingNode(0, XPATH_TERM, XPATH_AFTER), 0);
    EXPECT_EQ(at(0).firstChild, 0);   // node 0 is never linked
}

TEST_F(NodeTable, StopsHandingOutIndexesBelowTheErrorCodes)
{
    IntT top = xpath_AddChildNode(0, XPATH_SEQUENCE, XPATH_AS_LAST_CHILD);
    IntT last = top;
    for (IntT n = top; n; n = xpath_AddChildNode(top, XPATH_TERM, XPATH_AS_LAST_CHILD))
        last = n;
    EXPECT_EQ(last, XPATH_MAX_NODES - 1);
    EXPECT_LT(last, 50099);
    EXPECT_EQ(xpath_HandlerMemory.allocated, XPATH_MAX_NODES);
    EXPECT_EQ(xpath_InsertSiblingNode(last, XPATH_TERM, XPATH_AFTER), 0);
    EXPECT_EQ(at(top).lastChild, last);
}

TEST_F(NodeTable, ClimbsFindTheNearestEnclosingNode)
{
    auto t = smallTree();
    IntT seq = t[0], a = t[2], pred = t[3], inner = t[4], b = t[5];
    EXPECT_EQ(xpath_FindEnclosingTerm(b, 0), pred);
    EXPECT_EQ(xpath_FindEnclosingTerm(pred, 1), pred);
    EXPECT_EQ(xpath_FindEnclosingTerm(pred, 0), 0);
    EXPECT_EQ(xpath_FindAncestorOfType(b, XPATH_NODE_HANDLER, 0), a);
    EXPECT_EQ(xpath_FindAncestorOfType(b, XPATH_NODE_HANDLER, 1), b);
    EXPECT_EQ(xpath_FindAncestorOfType(b, XPATH_SEQUENCE, 0), seq);
    EXPECT_EQ(xpath_FindAncestorOfType(b, XPATH_TERM, 1), 0);   // none, from several levels down
    EXPECT_EQ(xpath_NavigateNode(inner, 4), a);
    EXPECT_EQ(xpath_NavigateNode(b, 4), b);
    EXPECT_EQ(xpath_NavigateNode(seq, 4), 0);
    EXPECT_EQ(xpath_NavigateNode(seq, 3), t[1]);
    EXPECT_EQ(xpath_NavigateNode(seq, 1), a);     // first step of the top-level path
    EXPECT_EQ(xpath_NavigateNode(seq, 0), t[6]);  // its last step
}

TEST_F(NodeTable, ClimbsGiveUpOnALoopedTree)
{
    auto t = smallTree();
    at(t[0]).parent = t[5];   // damaged: the sequence hangs under its own step
    EXPECT_EQ(xpath_FindAncestorOfType(t[5], XPATH_TERM, 1), 0);
    EXPECT_EQ(xpath_NavigateNode(t[3], 4), t[2]);
    at(t[2]).type = XPATH_TERM + 100;
    at(t[5]).type = XPATH_TERM + 100;
    EXPECT_EQ(xpath_NavigateNode(t[4], 4), 0);
}

TEST_F(NodeTable, PreorderWalkVisitsEachNodeOnceAndRestoresTheDirection)
{
    auto t = smallTree();
    hv_ElemWalkState.stepCode = hv_WALK_NEXT;
    // A reset of the whole tree touches every node below the sequence:
    // mark them and see which were reset.
    for (IntT i : t)
        at(i).contextElem = 777;
    EXPECT_EQ(xpath_ResetSubtree(t[0], 0, 0), hv_WALK_NEXT);
    EXPECT_EQ(hv_ElemWalkState.stepCode, hv_WALK_NEXT);
    EXPECT_EQ(at(t[0]).contextElem, 777u);
    for (size_t i = 1; i < t.size(); ++i)
        EXPECT_EQ(at(t[i]).contextElem, UIntT(XPATH_NOT_STARTED)) << i;
    // Resetting a subtree leaves its neighbours alone.
    for (IntT i : t)
        at(i).contextElem = 777;
    xpath_ResetSubtree(t[2], 1, 0);
    EXPECT_EQ(at(t[2]).contextElem, UIntT(XPATH_NOT_STARTED));
    EXPECT_EQ(at(t[5]).contextElem, UIntT(XPATH_NOT_STARTED));
    EXPECT_EQ(at(t[6]).contextElem, 777u);
    EXPECT_EQ(at(t[1]).contextElem, 777u);
}

TEST_F(NodeTable, ResetClearsRunStateByType)
{
    auto t = smallTree();
    xpath_ResetNode(t[0], 0);
    ASSERT_EQ(at(t[0]).historyElems.len, 1u);
    EXPECT_EQ(at(t[0]).historyElems.val[0], 0);
    EXPECT_EQ(at(t[0]).historyDocs.len, 1u);
    xpath_ResetNode(t[0], 0);   // twice: still one entry
    EXPECT_EQ(at(t[0]).historyAttrIndexes.len, 1u);

    at(t[1]).matchElem = 9000;
    at(t[1]).matchAttrIndex = 3;
    xpath_ResetNode(t[1], 0);
    EXPECT_EQ(at(t[1]).matchElem, UIntT(XPATH_NOT_STARTED));
    EXPECT_EQ(at(t[1]).matchAttrIndex, -1);

    at(t[2]).firstVisit = 0;
    at(t[2]).matchCount = 5;
    xpath_ResetNode(t[2], 0);
    EXPECT_EQ(at(t[2]).firstVisit, 1);
    EXPECT_EQ(at(t[2]).matchCount, 0);
    EXPECT_EQ(at(t[2]).attrIndex, -1);

    xpath_Node &p = at(t[3]);
    p.leftElem = 900;
    p.rightAttrIndex = 2;
    xpath_SetOperandText(&p.leftValue, "x");
    hv_StrAssign(&p.value, "true");
    p.testOperator = 71;
    xpath_ResetNode(t[3], 0);
    EXPECT_EQ(at(t[3]).leftElem, 0);
    EXPECT_EQ(at(t[3]).rightAttrIndex, -1);
    EXPECT_STREQ(at(t[3]).leftValue, "");
    EXPECT_STREQ(at(t[3]).value, "true");   // a verdict and the operator stay
    EXPECT_EQ(at(t[3]).testOperator, 71u);
}

// A node's text field is refilled in place where the text fits; every
// write must read back whatever came before it, also a text taken from
// the field's own string.
TEST_F(NodeTable, NodeTextsReadBackAfterEveryRefill)
{
    StringT field = nullptr;
    const char *const texts[] = {"", "17", "8", "", "false", "true", "a much longer text than before", "x", "", "2"};
    for (const char *text : texts) {
        xpath_SetNodeText(&field, text);
        ASSERT_STREQ(field, text);
    }
    xpath_SetNodeText(&field, nullptr);
    EXPECT_STREQ(field, "");
    xpath_SetNodeText(&field, "suffix");
    xpath_SetNodeText(&field, field + 3);   // a text inside the field's own string
    EXPECT_STREQ(field, "fix");
    xpath_SetNodeText(&field, "longer than the string it came from");
    EXPECT_STREQ(field, "longer than the string it came from");
    hv_StrFree(&field);
}

// An operand text is written in place while it fits the room every
// operand has, and moves to a larger string when it does not: each write
// reads back (under AddressSanitizer, none writes past its string), also
// a text taken from the field's own string and a short one after a long.
TEST_F(NodeTable, OperandTextsReadBackAtTheEdgesOfTheirRoom)
{
    auto t = smallTree();
    xpath_Node &p = at(t[3]);
    const std::string room(XPATH_OPERAND_ROOM - 1, 'r');
    const std::string texts[] = {"", "false", room, room + "s", room + "st", "", "true", std::string(300, 'x'), "y", ""};
    for (const std::string &text : texts) {
        xpath_SetOperandText(&p.rightValue, text.c_str());
        ASSERT_STREQ(at(t[3]).rightValue, text.c_str());
    }
    xpath_SetOperandText(&p.leftValue, nullptr);
    EXPECT_STREQ(at(t[3]).leftValue, "");
    xpath_SetOperandText(&p.leftValue, "a short text");
    xpath_SetOperandText(&p.leftValue, p.leftValue + 8);   // inside its own string
    EXPECT_STREQ(at(t[3]).leftValue, "text");
    xpath_SetOperandText(&p.leftValue, (std::string(40, 'z') + "tail").c_str());
    xpath_SetOperandText(&p.leftValue, p.leftValue + 40);
    EXPECT_STREQ(at(t[3]).leftValue, "tail");
    xpath_ResetNode(t[3], 0);
    EXPECT_STREQ(at(t[3]).leftValue, "");
    EXPECT_STREQ(at(t[3]).rightValue, "");
}

TEST_F(NodeTable, RestoreBringsTheParameterTextBack)
{
    auto t = smallTree();
    IntT lit = xpath_AddChildNode(t[3], XPATH_LITERAL_STRING, XPATH_AS_LAST_CHILD);
    hv_StrAssign(&at(t[5]).paramName, "$tag");
    hv_StrAssign(&at(t[5]).nodeTest, "Chapter");
    hv_StrAssign(&at(lit).paramName, "$val");
    hv_StrAssign(&at(lit).value, "7");
    xpath_ResetSubtree(t[0], 1, 0);
    EXPECT_STREQ(at(t[5]).nodeTest, "Chapter");   // without restore the value stays
    xpath_ResetSubtree(t[0], 1, 1);
    EXPECT_STREQ(at(t[5]).nodeTest, "$tag");
    EXPECT_STREQ(at(lit).value, "$val");
}

TEST_F(NodeTable, ParseCacheFindsOnlySequencesByExactText)
{
    auto t = smallTree();
    IntT second = xpath_AddChildNode(0, XPATH_SEQUENCE, XPATH_AS_LAST_CHILD);
    hv_StrAssign(&at(t[0]).exprText, "//a");
    hv_StrAssign(&at(second).exprText, "//b");
    hv_StrAssign(&at(t[5]).exprText, "//c");   // not a sequence: never found
    EXPECT_EQ(xpath_FindCachedSequence("//a"), t[0]);
    EXPECT_EQ(xpath_FindCachedSequence("//b"), second);
    EXPECT_EQ(xpath_FindCachedSequence("//A"), 0);
    EXPECT_EQ(xpath_FindCachedSequence("//c"), 0);
    EXPECT_EQ(xpath_FindCachedSequence(""), 0);
    EXPECT_EQ(xpath_FindCachedSequence(nullptr), 0);
    EXPECT_TRUE(xpath_IsSequence(second));
    EXPECT_FALSE(xpath_IsSequence(t[1]));
    EXPECT_FALSE(xpath_IsSequence(0));
    EXPECT_FALSE(xpath_IsSequence(second + 1));
}

TEST_F(NodeTable, ResetAndFreeEmptyTheTable)
{
    smallTree();
    EXPECT_EQ(xpath_ResetHandlerMemory(), 1);
    EXPECT_EQ(xpath_HandlerMemory.nextFree, 1);
    EXPECT_EQ(xpath_NodeAt(1), nullptr);
    xpath_FreeHandlerMemory();
    EXPECT_FALSE(xpath_HandlerMemory.isAllocated);
    xpath_FreeHandlerMemory();   // twice is harmless
    // Adding to an unallocated table creates it first.
    EXPECT_EQ(xpath_AddChildNode(0, XPATH_SEQUENCE, XPATH_AS_LAST_CHILD), 1);
}

} // namespace
