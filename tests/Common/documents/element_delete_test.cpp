// element_delete_test.cpp -- deleting an element by its kind: a cell
// refused, a row, a body with its table, a container, text; the only row
// with its table.
#include <gtest/gtest.h>

#include "Common/documents/element_delete.h"
#include "Common/text/library_errors.h"
#include "platform/fapi.h"
#include "tests/Common/documents/element_walk_fixture.h"
#include "tests/support/doc_builder.h"

using hvtest::E;
using hvtest::ElementWalkTest;

namespace {

// Checks how deleting an element depends on its kind, each case on a fresh session and sample
// document. A table cell is refused with its own error code; a row, a container and text are
// deleted alone; and deleting a table body removes the whole table. A table whose only row is
// deleted disappears with it, and a zero document is refused.
TEST_F(ElementWalkTest, DeletionByElementKind)
{
    struct {
        const char *name;
        IntT result;
        IntT code;
        bool tableGone;
    } rows[] = {
        {"cell", 0, hv_ERR_CANNOT_DELETE_CELL, false},
        {"row1", 1, 0, false},
        {"body", 1, 0, true},
        {"C", 1, 0, false},
        {"x", 1, 0, false},
    };
    for (const auto &row : rows) {
        // A new session for each row, since each deletion changes the sample.
        startSession();
        hvtest::DocBuilder b(session());
        F_ObjHandleT doc = buildSample(b);
        F_ObjHandleT target = b[row.name];
        EXPECT_EQ(hv_DeleteElement(doc, target), row.result) << row.name;
        EXPECT_EQ(hv_LastError, row.code) << row.name;
        // Object type 0 marks a handle that no longer exists.
        bool gone = F_ApiGetObjectType(doc, target) == 0;
        EXPECT_EQ(gone, row.result == 1) << row.name;
        EXPECT_EQ(F_ApiGetObjectType(doc, b["tbl"]) == 0, row.tableGone) << row.name;
    }
    startSession();
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW)
                           .build(E("Top", {E("Tbl", {E("Body", {E("Row").as("only")})}).as("tbl")}));
    EXPECT_EQ(hv_DeleteElement(doc, b["only"]), 1);
    EXPECT_EQ(F_ApiGetObjectType(doc, b["tbl"]), 0) << "the only row takes its table with it";
    EXPECT_EQ(hv_DeleteElement(0, b["only"]), 0);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
}

} // namespace
