// element_defs_test.cpp -- element definitions: their type, the
// catalogue, the names of a type and all names sorted, and setting them
// again over a subtree.
#include <gtest/gtest.h>

#include "Common/documents/element_defs.h"
#include "platform/fapi.h"
#include "platform/sim/model/documents.h"
#include "tests/Common/documents/element_walk_fixture.h"
#include "tests/support/doc_builder.h"

using hvtest::E;
using hvtest::ElementWalkTest;
using hvtest::T;

namespace {

TEST_F(ElementWalkTest, DefinitionsAndCatalog)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    EXPECT_EQ(hv_ElemDefIsOfType(doc, "Tbl", FV_FO_TBL), 1);
    EXPECT_EQ(hv_ElemDefIsOfType(doc, "P", FV_FO_TBL), 0);
    EXPECT_EQ(hv_ElemDefInCatalog(doc, "Row", 0, 0), 1);
    EXPECT_EQ(hv_ElemDefInCatalog(doc, "Nothing", 0, 0), 0);
    F_StringsT names = {0, NULL};
    hv_DocGetElemDefNamesOfType(doc, FV_FO_TBL_CELL, &names);
    ASSERT_EQ(names.len, 1u);
    EXPECT_STREQ(names.val[0], "Cell");
    F_ApiDeallocateStrings(&names);
}

TEST_F(ElementWalkTest, ReapplyingDefinitionsStaysInTheSubtree)
{
    hvtest::DocBuilder b(session());
    // The element after the subtree is untagged text: a walk that only
    // looks at tagged elements would run past it into E2.
    F_ObjHandleT doc = b.build(E("Top", {E("S", {E("S1")}).as("S"), T("between"), E("E2").as("E2")}));
    auto &applied = session().area<fmsim::DocState>().defsApplied;
    hv_ElemReapplyDefs(doc, b["S"], 1);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0], b["S"]);
    applied.clear();
    hv_ElemReapplyDefs(doc, b["S"], 0);
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(ElementWalkTest, DefinitionNamesSortedOnRequest)
{
    hvtest::DocBuilder b(session());
    b.def("b").def("A").def("a");
    F_ObjHandleT doc = b.build(E("b"));
    F_StringsT names = hv_DocGetElemDefNames(doc, 1, 1);
    ASSERT_EQ(names.len, 3u);
    EXPECT_STREQ(names.val[0], "A");
    EXPECT_STREQ(names.val[2], "b");
    F_ApiDeallocateStrings(&names);
}

} // namespace
