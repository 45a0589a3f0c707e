// element_tags_test.cpp -- an element's tag with its label and its
// errors, and the untagged test that answers as the empty tag does.
#include <gtest/gtest.h>

#include "Common/documents/element_tags.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "tests/Common/documents/element_walk_fixture.h"
#include "tests/support/doc_builder.h"

using hvtest::E;
using hvtest::ElementWalkTest;
using hvtest::T;

namespace {

TEST_F(ElementWalkTest, TagsWithLabelsAndTheirErrors)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    F_ApiSetString(doc, b["C"], FP_ContextLabel, "note");
    StringT t = hv_ElemGetTag(doc, b["C"], 1);
    EXPECT_STREQ(t, "C(note)");
    hv_StrFree(&t);
    t = hv_ElemGetTag(doc, b["x"], 1);
    EXPECT_STREQ(t, "");
    hv_StrFree(&t);
    t = hv_ElemGetTag(0, b["C"], 0);
    EXPECT_STREQ(t, "");
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
    hv_StrFree(&t);
}

// The untagged test without the tag's copy answers as an empty tag does,
// for text, for definitions renamed to nothing or to the error text, and
// without a document or element.
TEST_F(ElementWalkTest, UntaggedTestAnswersAsAnEmptyTag)
{
    hvtest::DocBuilder b(session());
    b.def("Gone").def("Odd");
    F_ObjHandleT doc = b.build(E("Top", {T("x").as("x"), E("Gone").as("gone"), E("Odd").as("odd"), E("C").as("C")}));
    F_ApiSetString(doc, F_ApiGetId(doc, b["gone"], FP_ElementDef), FP_Name, "");
    F_ApiSetString(doc, F_ApiGetId(doc, b["odd"], FP_ElementDef), FP_Name, hv_ERROR_STRING);
    const struct {
        F_ObjHandleT doc, elem;
        IntT untagged;
    } cases[] = {
        {doc, b["x"], 1}, {doc, b["gone"], 1}, {doc, b["odd"], 1}, {doc, b["C"], 0}, {0, b["C"], 1}, {doc, 0, 1},
    };
    for (const auto &c : cases) {
        hv_LastError = 0;
        IntT got = hv_ElemIsUntagged(c.doc, c.elem);
        IntT error = hv_LastError;
        hv_LastError = 0;
        StringT t = hv_ElemGetTag(c.doc, c.elem, 0);
        EXPECT_EQ(got, hv_StrIsEmpty(t)) << c.elem;
        EXPECT_EQ(got, c.untagged) << c.elem;
        EXPECT_EQ(error, hv_LastError) << c.elem;
        hv_StrFree(&t);
    }
}

} // namespace
