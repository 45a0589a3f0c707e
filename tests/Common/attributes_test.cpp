// attributes_test.cpp -- attribute helpers on lists held in memory.
#include <gtest/gtest.h>

#include "Common/attributes.h"
#include "Common/lists.h"
#include "Common/strings.h"

namespace {

// With exact 1 the first exact match wins ("lang" gives 1, not 2); with 0 case is ignored and the
// first name, "Lang" at 0, matches. A null name, a freed list and a null list each give -1.
TEST(AttributeIndex, FirstOfARepeatedNameByTheExactFlag)
{
    F_AttributesT l{0, nullptr};
    hv_AttrsInit(&l, 3, 0);
    l.val[0].name = hv_StrCopy("Lang");
    l.val[1].name = hv_StrCopy("lang");
    l.val[2].name = hv_StrCopy("lang");
    struct { const char *name; int exact; int expected; } rows[] = {
        {"lang", 1, 1}, {"lang", 0, 0}, {"LANG", 1, -1}, {"LANG", 0, 0}, {"id", 0, -1}, {nullptr, 1, -1},
    };
    for (const auto &r : rows)
        EXPECT_EQ(hv_AttrsIndexOf(&l, r.name, r.exact), r.expected) << (r.name ? r.name : "<null>");
    hv_AttrsFree(&l);
    EXPECT_EQ(hv_AttrsIndexOf(&l, "lang", 1), -1);
    EXPECT_EQ(hv_AttrsIndexOf(nullptr, "lang", 1), -1);
}

} // namespace
