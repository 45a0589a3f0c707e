// elemdefs_test.cpp -- importing element definitions between documents.
#include <gtest/gtest.h>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/elemdef_imports.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

class ElemDefImport : public hvtest::SimTest {
protected:
    // Reaches the simulator's document behind a handle, so tests can check definitions and the
    // modified flag directly.
    fmsim::Document &docOf(F_ObjHandleT h) { return *session().area<fmsim::DocState>().doc(h); }
};

TEST_F(ElemDefImport, DefinitionsReplaceThoseOfTheSameTagAndAddNewOnes)
{
    hvtest::DocBuilder a(session(), "C:\\Docs\\a.fm");
    a.def("Para", "Body").attr("Para", "Id", FV_AT_STRING).def("Note", "Note");
    F_ObjHandleT from = a.build(hvtest::E("Chapter", {hvtest::E("Para"), hvtest::E("Note")}));
    hvtest::DocBuilder b(session(), "C:\\Docs\\b.fm");
    b.def("Para", "Old").def("Keep");
    F_ObjHandleT to = b.build(hvtest::E("Chapter", {hvtest::E("Keep")}));

    // Para is replaced by the source's version, with its Body format and Id attribute. Note is
    // added, and Keep, absent from the source, stays.
    EXPECT_EQ(hvtest::errnoOf([&] { F_ApiSimpleImportElementDefs(to, from, 3); }), FE_Success);
    fmsim::Document &d = docOf(to);
    ASSERT_NE(d.defByName("Para"), nullptr);
    EXPECT_EQ(d.defByName("Para")->pgfFormat, "Body");
    ASSERT_EQ(d.defByName("Para")->attrDefs.size(), 1u);
    EXPECT_EQ(d.defByName("Para")->attrDefs[0].name, "Id");
    EXPECT_NE(d.defByName("Note"), nullptr);
    EXPECT_NE(d.defByName("Keep"), nullptr);
    EXPECT_TRUE(d.modified);
    // The import reads the source only, so it gains no Keep.
    EXPECT_EQ(docOf(from).defByName("Keep"), nullptr);   // the source is not changed
    // A successful import leaves exactly one record.
    ASSERT_EQ(session().area<fmsim::ElemDefImports>().done.size(), 1u);
}

TEST_F(ElemDefImport, BadDocumentsAndFaultsFailWithoutARecord)
{
    F_ObjHandleT doc = hvtest::DocBuilder(session()).build(hvtest::E("Chapter"));
    F_ObjHandleT stale = hvtest::DocBuilder(session()).build(hvtest::E("Chapter"));
    F_ApiClose(stale, FF_CLOSE_MODIFIED);
    // Each row fails its import: document 0 or a closed document on either side gives FE_BadDocId,
    // and an armed import fault gives FE_SystemError.
    struct { F_ObjHandleT to, from; bool fault; IntT code; } rows[] = {
        {0, doc, false, FE_BadDocId}, {doc, 0, false, FE_BadDocId}, {stale, doc, false, FE_BadDocId},
        {doc, stale, false, FE_BadDocId}, {doc, doc, true, FE_SystemError},
    };
    for (const auto &r : rows) {
        if (r.fault)
            fmsim::armFault(session(), fmsim::Fault::ImportElementDefs);
        EXPECT_EQ(hvtest::errnoOf([&] { F_ApiSimpleImportElementDefs(r.to, r.from, 3); }), r.code);
    }
    // No failed import, for any of these reasons, leaves a record.
    EXPECT_TRUE(session().area<fmsim::ElemDefImports>().done.empty());
}

// FrameMaker imports into a book's documents: an open one takes the
// definitions (or formats) where it stands, a closed one is opened, takes
// them, is saved and closed again.
TEST_F(ElemDefImport, IntoABookEveryDocumentOfItTakesTheDefinitionsAndFormats)
{
    fmsim::makeFolders(session(), "C:\\Docs");
    hvtest::DocBuilder src(session(), "C:\\Docs\\src.fm");
    src.def("Para", "Body").attr("Para", "Id", FV_AT_STRING).format(FO_PgfFmt, "Special");
    F_ObjHandleT from = src.build(hvtest::E("Chapter", {hvtest::E("Para")}));
    hvtest::DocBuilder a(session(), "C:\\Docs\\a.fm");
    a.def("Para", "Old");
    F_ObjHandleT open = a.build(hvtest::E("Chapter"));
    // Saved, so the book can list a.fm by its path on disk while it stays open.
    ASSERT_EQ(fmsim::saveFile(session(), open, "", FV_SaveFmtBinary, ""), FE_Success);
    hvtest::DocBuilder c(session(), "C:\\Docs\\c.fm");
    F_ObjHandleT closed = c.build(hvtest::E("Chapter"));
    ASSERT_EQ(fmsim::saveFile(session(), closed, "", FV_SaveFmtBinary, ""), FE_Success);
    // c.fm exists only on disk, so the import must open it, change it, save it and close it again.
    ASSERT_EQ(F_ApiClose(closed, 0), FE_Success);
    F_ObjHandleT book =
        hvtest::DocBuilder(session(), "C:\\Docs\\all.book").buildBook({"C:\\Docs\\a.fm", "C:\\Docs\\c.fm"});

    EXPECT_EQ(hvtest::errnoOf([&] { F_ApiSimpleImportElementDefs(book, from, 3); }), FE_Success);
    // Formats are imported into the same book after the definitions, so each document should hold
    // both.
    EXPECT_EQ(hvtest::errnoOf([&] { F_ApiSimpleImportFormats(book, from, 0xFFFF); }), FE_Success);
    // The open one: changed, still open, its definition replaced.
    ASSERT_EQ(docOf(open).defByName("Para")->pgfFormat, "Body");
    EXPECT_TRUE(docOf(open).modified);
    EXPECT_NE(F_ApiGetNamedObject(open, FO_PgfFmt, "Special"), 0u);
    // The closed one: on disk with both, and closed again.
    EXPECT_EQ(fmsim::openObjectOfFile(session(), "C:\\Docs\\c.fm"), 0u);
    F_PropValsT params = F_ApiGetOpenDefaultParams();
    // Reopened from disk, so the checks below see what the import saved.
    F_ObjHandleT back = F_ApiOpen("C:\\Docs\\c.fm", &params, nullptr);
    F_ApiDeallocatePropVals(&params);
    ASSERT_NE(back, 0u);
    ASSERT_NE(docOf(back).defByName("Para"), nullptr);
    EXPECT_EQ(docOf(back).defByName("Para")->attrDefs.size(), 1u);
    EXPECT_NE(F_ApiGetNamedObject(back, FO_PgfFmt, "Special"), 0u);
    // The source and the book itself are as they were.
    EXPECT_FALSE(docOf(from).modified);
    EXPECT_EQ(docOf(book).defByName("Para"), nullptr);
    ASSERT_EQ(session().area<fmsim::ElemDefImports>().done.size(), 1u);
    // The one import record names the book, not its documents.
    EXPECT_EQ(session().area<fmsim::ElemDefImports>().done[0].to, book);
}

} // namespace
