// element_walk_fixture.h -- the fixture the element tree's tests share
// (element_walk, element_tree, element_tags, element_tests, element_defs,
// element_delete, element_pages and elems_in_subtree): the walk state and
// the library error code reset, a check that no walker left its state
// pushed, and a sample tree.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Common/documents/element_tags.h"
#include "Common/documents/element_walk.h"
#include "Common/text/library_errors.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace hvtest {

class ElementWalkTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        hv_ElemWalkState.stepCode = 0;
        hv_ElemWalkState.on = 0;
        hv_LastError = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(hv_ElemWalkStateStack.len, 0u) << "a walker left its state pushed";
        SimTest::TearDown();
    }

    // Top( A( "x", B ), C ) with a table in D.
    F_ObjHandleT buildSample(DocBuilder &b)
    {
        b.def("P", "Body");
        b.def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW)
            .def("Cell", "", FV_FO_TBL_CELL);
        return b.build(E("Top", {E("A", {T("x").as("x"), E("B").as("B")}).as("A"), E("C").as("C"),
                                 E("D", {E("Tbl", {E("Body", {E("Row", {E("Cell", {T("c1")}).as("cell"), E("Cell")})
                                                                  .as("row1"),
                                                              E("Row", {E("Cell"), E("Cell")}).as("row2")})
                                                       .as("body")})
                                             .as("tbl")})
                                     .as("D")})
                           .as("Top"));
    }

    std::string tag(F_ObjHandleT doc, F_ObjHandleT e)
    {
        StringT t = hv_ElemGetTag(doc, e, 0);
        std::string s = t[0] ? t : "#";
        hv_StrFree(&t);
        return s;
    }
};

} // namespace hvtest
