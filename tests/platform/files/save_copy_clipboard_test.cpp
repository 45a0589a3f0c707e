// save_copy_clipboard_test.cpp -- which saves rename the open document
// (Save As in its own format) and which write a copy (another format, or a
// Save As that keeps the name), as the library's save calls pass them; and
// FrameMaker's clipboard stack round cut-and-paste work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/model/selection_clipboard.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::takeString;

// Each test starts with chap1.fm built and saved under its own name in C:\Docs.
class SaveCopyTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::makeFolders(session(), "C:\\Docs");
        b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\chap1.fm");
        b_->def("Para", "Body");
        doc_ = b_->build(E("Chapter", {E("Para", {T("one")}).as("p1")}));
        ASSERT_EQ(fmsim::saveFile(session(), doc_, "", FV_SaveFmtBinary, ""), FE_Success);
    }
    // Saves as the library does: type, entry 4 and entry 5.
    F_ObjHandleT save(const char *path, int type, int takesName, int mode)
    {
        // takesName goes into FS_SaveMode and mode into FS_SaveAsModeName. Both lists are freed
        // here, so the id F_ApiSave returns (0 on a refusal) is all the caller gets.
        F_PropValsT params = F_ApiGetSaveDefaultParams();
        params.val[F_ApiGetPropIndex(&params, FS_FileType)].propVal.u.ival = type;
        params.val[F_ApiGetPropIndex(&params, FS_SaveMode)].propVal.u.ival = takesName;
        params.val[F_ApiGetPropIndex(&params, FS_SaveAsModeName)].propVal.u.ival = mode;
        F_PropValsT *ret = nullptr;
        F_ObjHandleT id = F_ApiSave(doc_, path, &params, &ret);
        F_ApiDeallocatePropVals(&params);
        F_ApiDeallocatePropVals(ret);
        return id;
    }
    // Sets a label, so the document is modified before a row's save. modifiedAfter then shows
    // whether that save counted as saving the document.
    void change() { F_ApiSetString(doc_, (*b_)["p1"], FP_ContextLabel, "changed"); }

    std::unique_ptr<hvtest::DocBuilder> b_;
    F_ObjHandleT doc_ = 0;
};

// FrameMaker's save and open refuse what Windows refuses: a device name,
// a drive nobody set up, a folder whose rights deny writing, a read-only
// file; and the document keeps its own file and name.
TEST_F(SaveCopyTest, SavesAndOpensRefuseWhatWindowsRefuses)
{
    // A read-only file and a read-only folder, for the rows that expect FV_FileNotWritable.
    fmsim::writeFile(session(), "C:\\Docs\\ro.fm", "x");
    fmsim::setReadOnly(session(), "C:\\Docs\\ro.fm", true);
    fmsim::makeFolders(session(), "C:\\Locked");
    fmsim::setReadOnly(session(), "C:\\Locked", true);
    // The device names are refused in any case, as a folder, and with a space before the
    // extension; so are a drive that was not set up and a network path.
    const struct {
        const char *path;
        int code, bit;
    } rows[] = {
        {"C:\\Docs\\NUL.fm", FE_BadName, FV_BadFileName},
        {"C:\\Docs\\con.xml", FE_BadName, FV_BadFileName},
        {"C:\\AUX\\chap1.fm", FE_BadName, FV_BadFileName},
        {"C:\\Docs\\Com3 .fm", FE_BadName, FV_BadFileName},
        {"D:\\chap1.fm", FE_BadName, FV_BadFileName},
        {"\\\\srv\\share\\chap1.fm", FE_BadName, FV_BadFileName},
        {"C:\\Locked\\chap1.fm", FE_SystemError, FV_FileNotWritable},
        {"C:\\Docs\\ro.fm", FE_SystemError, FV_FileNotWritable},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.path);
        F_PropValsT params = F_ApiGetSaveDefaultParams();
        F_PropValsT *ret = nullptr;
        EXPECT_EQ(F_ApiSave(doc_, r.path, &params, &ret), 0u);
        ASSERT_NE(ret, nullptr);
        EXPECT_EQ(ret->val[F_ApiGetPropIndex(ret, FS_SaveNativeError)].propVal.u.ival, r.code);
        EXPECT_TRUE(F_ApiCheckStatus(ret, r.bit));
        F_ApiDeallocatePropVals(&params);
        F_ApiDeallocatePropVals(ret);
        // After every refused save the document still carries its own name.
        EXPECT_EQ(takeString(F_ApiGetString(0, doc_, FP_Name)), "C:\\Docs\\chap1.fm");
    }
    // Nothing was written into the locked folder, and the read-only file still holds "x".
    EXPECT_EQ(fmsim::listFolder(session(), "C:\\Locked"), std::vector<std::string>{});
    EXPECT_EQ(fmsim::readFile(session(), "C:\\Docs\\ro.fm"), "x");
    // Opening a device's name is refused as well, whether it is named directly or reached through
    // "..".
    for (const char *path : {"C:\\Docs\\NUL.fm", "c:\\docs\\chap1.fm\\..\\LPT1.fm"}) {
        F_PropValsT params = F_ApiGetOpenDefaultParams();
        F_PropValsT *ret = nullptr;
        EXPECT_EQ(F_ApiOpen(path, &params, &ret), 0u) << path;
        ASSERT_NE(ret, nullptr);
        EXPECT_EQ(ret->val[F_ApiGetPropIndex(ret, FS_OpenNativeError)].propVal.u.ival, FE_BadName) << path;
        EXPECT_TRUE(F_ApiCheckStatus(ret, FV_BadFileName)) << path;
        F_ApiDeallocatePropVals(&params);
        F_ApiDeallocatePropVals(ret);
    }
}

TEST_F(SaveCopyTest, SaveAsInItsOwnFormatRenamesAndOtherFormatsWriteACopy)
{
    struct {
        const char *path;
        int type, takesName, mode;
        const char *pathAfter;
        int modifiedAfter;
    } rows[] = {
        // An XML copy: the book still finds chap1.fm open, its changes unsaved.
        {"C:\\Docs\\chap1.xml", FV_SaveFmtXml, 1, FV_SaveAsNameProvided, "C:\\Docs\\chap1.fm", 1},
        {"C:\\Docs\\chap1.txt", FV_SaveFmtText, 1, FV_SaveAsNameProvided, "C:\\Docs\\chap1.fm", 1},
        {"C:\\Docs\\chap1.pdf", FV_SaveFmtPdf, 1, FV_SaveAsNameProvided, "C:\\Docs\\chap1.fm", 1},
        // Save a copy in its own format: entry 4 off.
        {"C:\\Docs\\copy.fm", FV_SaveFmtBinary, 0, FV_SaveAsNameProvided, "C:\\Docs\\chap1.fm", 1},
        // Save As: the document becomes the file written.
        {"C:\\Docs\\renamed.fm", FV_SaveFmtBinary, 1, FV_SaveAsNameProvided, "C:\\Docs\\renamed.fm", 0},
        {"C:\\Docs\\renamed.mif", FV_SaveFmtInterchange, 1, FV_SaveAsNameProvided, "C:\\Docs\\renamed.mif", 0},
        // The default list's 0s: a new name renames.
        {"C:\\Docs\\default.fm", FV_SaveFmtBinary, 0, 0, "C:\\Docs\\default.fm", 0},
    };
    // Each row starts from a save to chap1.fm followed by a change. modifiedAfter 1 means the
    // row's save left the change unsaved; 0 means the save took the document's name.
    for (const auto &r : rows) {
        ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\chap1.fm", FV_SaveFmtBinary, ""), FE_Success);
        change();
        // The document's id is returned both for a copy and for a rename.
        EXPECT_EQ(save(r.path, r.type, r.takesName, r.mode), doc_) << r.path;
        EXPECT_TRUE(fmsim::fileExists(session(), r.path)) << r.path;
        EXPECT_EQ(takeString(F_ApiGetString(0, doc_, FP_Name)), r.pathAfter) << r.path;
        EXPECT_EQ(F_ApiGetInt(0, doc_, FP_DocIsModified), r.modifiedAfter) << r.path;
    }
}

// An XML copy over the document's own file is refused with FE_BadParameter and a 0 id, and the
// file stays byte for byte as it was.
TEST_F(SaveCopyTest, ACopyInAnotherFormatNeverReplacesTheDocumentsOwnFile)
{
    std::string own = *fmsim::readFile(session(), "C:\\Docs\\chap1.fm");
    FA_errno = 0;
    EXPECT_EQ(save("C:\\Docs\\chap1.fm", FV_SaveFmtXml, 1, FV_SaveAsNameProvided), 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    EXPECT_EQ(*fmsim::readFile(session(), "C:\\Docs\\chap1.fm"), own);
}

TEST_F(SaveCopyTest, ADocumentFromXmlIsSavedAsItselfInXmlAndBecomesFrameMakersInItsFormat)
{
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\src.xml", FV_SaveFmtXml, ""), FE_Success);
    int status = 0;
    F_ObjHandleT xml = fmsim::openFile(session(), "C:\\Docs\\src.xml", true, false, status);
    ASSERT_NE(xml, 0u);
    // save() acts on doc_, so doc_ becomes the document opened from XML once the first document is
    // closed.
    F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    doc_ = xml;
    // An XML document saved as XML under a new name takes that name; saved in the binary format it
    // takes the .fm name.
    EXPECT_EQ(save("C:\\Docs\\moved.xml", FV_SaveFmtXml, 1, FV_SaveAsNameProvided), xml);
    EXPECT_EQ(takeString(F_ApiGetString(0, xml, FP_Name)), "C:\\Docs\\moved.xml");
    EXPECT_EQ(save("C:\\Docs\\src.fm", FV_SaveFmtBinary, 1, FV_SaveAsNameProvided), xml);
    EXPECT_EQ(takeString(F_ApiGetString(0, xml, FP_Name)), "C:\\Docs\\src.fm");
}

// No state of its own; each test builds what it needs.
class ClipboardStackTest : public hvtest::SimTest {};

TEST_F(ClipboardStackTest, PopGivesBackWhatWasPushedRoundOtherCuts)
{
    hvtest::DocBuilder b(session());
    b.def("Para", "Body");
    F_ObjHandleT doc = b.build(E("Chapter", {E("Para", {T("keep")}).as("p1"), E("Para", {T("work")}).as("p2")}));
    // Popping an empty stack fails with FE_NotFound.
    EXPECT_EQ(F_ApiPopClipboard(), FE_NotFound);
    EXPECT_EQ(F_ApiPushClipboard(), FE_Success);           // the empty clipboard is kept too
    fmsim::selectAsUser(b.doc(), b["p1"], fmsim::UserSelection::Element);
    ASSERT_EQ(F_ApiCopy(doc, 0), FE_Success);
    // The clipboard after copying element p1, kept so it can be compared after the first pop.
    const std::string userClip = fmsim::dumpClipboard(session());
    EXPECT_EQ(F_ApiPushClipboard(), FE_Success);
    fmsim::selectAsUser(b.doc(), b["p2"], fmsim::UserSelection::Contents);
    ASSERT_EQ(F_ApiCut(doc, 0), FE_Success);
    // The cut replaced the clipboard with "work". Stack 1 is the latest push (the copied Para) and
    // stack 2 is the empty clipboard pushed first.
    EXPECT_EQ(fmsim::dumpClipboard(session()),
              "clipboard\n  \"work\"\n"
              "stack 1 (latest)\n  Para\n    \"keep\"\n"
              "stack 2\n  (empty)\n");
    // Pops return in reverse order of pushes: first the copied Para, then the empty clipboard.
    EXPECT_EQ(F_ApiPopClipboard(), FE_Success);
    EXPECT_EQ(fmsim::dumpClipboard(session()), userClip);
    EXPECT_EQ(F_ApiPopClipboard(), FE_Success);
    EXPECT_EQ(fmsim::dumpClipboard(session()), "clipboard\n  (empty)\nstack: empty\n");
    FA_errno = 0;
    // A third pop fails and also sets FA_errno to FE_NotFound.
    EXPECT_EQ(F_ApiPopClipboard(), FE_NotFound);
    EXPECT_EQ(FA_errno, FE_NotFound);
    EXPECT_EQ(F_ApiPaste(doc, 0), FE_BadParameter) << "the clipboard is empty again";
}

} // namespace
