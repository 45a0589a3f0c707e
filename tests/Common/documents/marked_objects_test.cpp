// marked_objects_test.cpp -- the objects marked with flag 2056, gathered
// and unmarked.
#include <gtest/gtest.h>

#include "Common/documents/marked_objects.h"
#include "Common/text/lists.h"
#include "tests/support/sim_test.h"

namespace {

using MarkedObjects = hvtest::SimTest;

TEST_F(MarkedObjects, NoneWithoutADocument)
{
    F_IntsT none = hv_DocCollectAndClearFlag(0);
    EXPECT_EQ(none.len, 0u);
    hv_IntsFree(&none);
}

} // namespace
