// catalogs_test.cpp -- the names in a document's catalogs of table and
// cross-reference formats.
#include <gtest/gtest.h>

#include "Common/documents/catalogs.h"
#include "Common/text/string_lists.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using Catalogs = hvtest::SimTest;

// The table catalog must hold both the added "Wide" and "Format A", which the built document also
// has.
TEST_F(Catalogs, CatalogNames)
{
    hvtest::DocBuilder b(session());
    b.format(FO_TblFmt, "Wide").format(FO_XRefFmt, "PageOnly");
    F_ObjHandleT doc = b.build(hvtest::E("Chapter"));
    // The same list is filled by each call; after the cross-reference call it holds none of the
    // table names, so each call replaces the earlier contents.
    F_StringsT names = {0, NULL};
    hv_DocGetCatalogNames(doc, FO_TblFmt, &names);
    EXPECT_GE(hv_StringsFind(&names, "Wide", 1), 0);
    EXPECT_GE(hv_StringsFind(&names, "Format A", 1), 0);
    hv_DocGetCatalogNames(doc, FO_XRefFmt, &names);
    EXPECT_GE(hv_StringsFind(&names, "PageOnly", 1), 0);
    EXPECT_LT(hv_StringsFind(&names, "Wide", 1), 0);
    // The paragraph catalog here comes back with length 0.
    hv_DocGetCatalogNames(doc, FO_PgfFmt, &names);
    EXPECT_EQ(names.len, 0u);
    // Freed once, after the last fill.
    hv_StringsFree(&names);
}

} // namespace
