// elems_in_subtree_test.cpp -- keeping the members of an element list
// that lie in a subtree, in document order.
#include <gtest/gtest.h>

#include <vector>

#include "Common/documents/elems_in_subtree.h"
#include "Common/text/lists.h"
#include "platform/fapi.h"
#include "tests/Common/documents/element_walk_fixture.h"
#include "tests/support/doc_builder.h"

using hvtest::ElementWalkTest;

namespace {

// Each row goes through both filters, with both subtree arguments zero. The order filter puts the
// list in document order and drops repeats, so "B A B" becomes "A B". The keep filter also drops
// members, as the rows show: B in the second row and every member in the third.
TEST_F(ElementWalkTest, SubtreeFiltersKeepDocumentOrder)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = buildSample(b);
    struct {
        std::vector<const char *> in;
        std::vector<const char *> keep;
        std::vector<const char *> order;
    } rows[] = {
        {{"C", "A", "Top", "B"}, {"Top", "A", "B", "C"}, {"Top", "A", "B", "C"}},
        {{"B", "Top"}, {"Top"}, {"Top", "B"}},
        {{"B", "A", "B"}, {}, {"A", "B"}},
    };
    for (const auto &row : rows) {
        for (int keep = 1; keep >= 0; --keep) {
            F_IntsT list = {0, NULL};
            hv_IntsInit(&list, 0, 0);
            for (const char *n : row.in)
                hv_IntsPush(&list, (IntT)b[n]);
            if (keep)
                hv_ElemsKeepInSubtree(doc, 0, 0, &list);
            else
                hv_ElemsOrderInSubtree(doc, 0, 0, &list);
            const auto &want = keep ? row.keep : row.order;
            // The length is asserted first so the loop below never indexes past the end of the
            // list.
            ASSERT_EQ(list.len, want.size());
            for (size_t i = 0; i < want.size(); ++i)
                EXPECT_EQ((F_ObjHandleT)list.val[i], b[want[i]]);
            hv_IntsFree(&list);
        }
    }
}

} // namespace
