// elemdefs_test.cpp -- importing element definitions between documents.
#include <gtest/gtest.h>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/elemdef_imports.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

class ElemDefImport : public hvtest::SimTest {
protected:
    // Dereferences the pointer DocState::doc gives for h without a check, so h must name a
    // document the session holds.
    fmsim::Document &docOf(F_ObjHandleT h) { return *session().area<fmsim::DocState>().doc(h); }
};

TEST_F(ElemDefImport, DefinitionsReplaceThoseOfTheSameTagAndAddNewOnes)
{
    hvtest::DocBuilder a(session(), "C:\\Docs\\a.fm");
    // Source defines Para with format Body and one string attribute Id, plus Note; the target has
    // Para with Old and Keep, so the import should replace Para, add Note and leave Keep.
    a.def("Para", "Body").attr("Para", "Id", FV_AT_STRING).def("Note", "Note");
    F_ObjHandleT from = a.build(hvtest::E("Chapter", {hvtest::E("Para"), hvtest::E("Note")}));
    hvtest::DocBuilder b(session(), "C:\\Docs\\b.fm");
    b.def("Para", "Old").def("Keep");
    F_ObjHandleT to = b.build(hvtest::E("Chapter", {hvtest::E("Keep")}));

    EXPECT_EQ(F_ApiSimpleImportElementDefs(to, from, 3), FE_Success);
    fmsim::Document &d = docOf(to);
    ASSERT_NE(d.defByName("Para"), nullptr);
    EXPECT_EQ(d.defByName("Para")->pgfFormat, "Body");
    ASSERT_EQ(d.defByName("Para")->attrDefs.size(), 1u);
    EXPECT_EQ(d.defByName("Para")->attrDefs[0].name, "Id");
    EXPECT_NE(d.defByName("Note"), nullptr);
    EXPECT_NE(d.defByName("Keep"), nullptr);
    EXPECT_TRUE(d.modified);
    EXPECT_EQ(docOf(from).defByName("Keep"), nullptr);   // the source is not changed
    // Exactly one successful import is recorded in the session's ElemDefImports list.
    ASSERT_EQ(session().area<fmsim::ElemDefImports>().done.size(), 1u);
}

TEST_F(ElemDefImport, BadDocumentsAndFaultsFailWithoutARecord)
{
    F_ObjHandleT doc = hvtest::DocBuilder(session()).build(hvtest::E("Chapter"));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\x.book").buildBook({});
    // Rows cover a zero target, a zero source, a book on either side, and a same-document import
    // made to fail by an armed fault.
    struct { F_ObjHandleT to, from; bool fault; } rows[] = {
        {0, doc, false}, {doc, 0, false}, {book, doc, false}, {doc, book, false}, {doc, doc, true},
    };
    for (const auto &r : rows) {
        if (r.fault)
            fmsim::armFault(session(), fmsim::Fault::ImportElementDefs);
        // Cleared per row so the next check proves this call itself set an error.
        FA_errno = 0;
        EXPECT_NE(F_ApiSimpleImportElementDefs(r.to, r.from, 3), FE_Success);
        EXPECT_NE(FA_errno, 0);
    }
    // No failing row added an import record.
    EXPECT_TRUE(session().area<fmsim::ElemDefImports>().done.empty());
}

} // namespace
