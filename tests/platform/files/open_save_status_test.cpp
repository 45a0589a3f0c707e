// open_save_status_test.cpp -- the return lists of F_ApiOpen and F_ApiSave:
// a status of bits, each read on its own with F_ApiCheckStatus (why a call
// failed, and what else happened, also when it went through), the call's
// code and the file as FrameMaker names it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"
#include "tests/support/stand_in_module.h"

namespace {

using hvtest::E;

// A stand-in module that cancels every open and save it is told of.
bool g_cancel = false;
// Registers for the pre-open and pre-save notifications, so cancelNotify runs before every open
// and every save.
void cancelInit(IntT)
{
    F_ApiNotification(FA_Note_PreOpenDoc, True);
    F_ApiNotification(FA_Note_PreSaveDoc, True);
}
// When g_cancel is set, the notification's reply cancels the operation, which the rows expect as
// FV_UserCanceled with FE_Canceled.
void cancelNotify(IntT, F_ObjHandleT, StringT, IntT)
{
    if (g_cancel)
        F_ApiReturnValue(FR_CancelOperation);
}

// The loop checks every bit from 0 to this one, so a bit set that the row does not list fails the
// test.
const int kLastBit = FV_FileWasOpen;

class OpenSaveStatus : public hvtest::SimTest {
public:
    fmsim::Session &sim() { return session(); }

protected:
    void SetUp() override
    {
        SimTest::SetUp();
        g_cancel = false;
        hvtest::attachStandIn(driver(), hvtest::StandInModule().onInitialize(cancelInit).onNotify(cancelNotify));
        driver().initialize();
        fmsim::makeFolders(session(), "C:\\Docs");
        hvtest::DocBuilder b(session(), "C:\\Docs\\chap1.fm");
        doc_ = b.build(E("Chapter", {E("Para")}));
        // An empty path saves under the name the builder gave, C:\Docs\chap1.fm.
        ASSERT_EQ(fmsim::saveFile(session(), doc_, "", FV_SaveFmtBinary, ""), FE_Success);
        for (const char *path : {"C:\\Docs\\closed.fm", "C:\\Docs\\other.fm"}) {
            hvtest::DocBuilder c(session(), path);
            F_ObjHandleT closed = c.build(E("Chapter"));
            ASSERT_EQ(fmsim::saveFile(session(), closed, "", FV_SaveFmtBinary, ""), FE_Success);
            ASSERT_EQ(F_ApiClose(closed, FF_CLOSE_MODIFIED), FE_Success);
        }
        F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\all.book").buildBook({"C:\\Docs\\chap1.fm"});
        ASSERT_EQ(fmsim::saveFile(session(), book, "", FV_SaveFmtBinary, ""), FE_Success);
        ASSERT_EQ(F_ApiClose(book, FF_CLOSE_MODIFIED), FE_Success);
        fmsim::writeFile(session(), "C:\\Docs\\junk.fm", "no document at all");
        fmsim::writeFile(session(), "C:\\Docs\\locked.fm", "x");
        fmsim::setReadOnly(session(), "C:\\Docs\\locked.fm", true);
    }
    // g_cancel is a global, so it is reset here to keep a set flag from cancelling calls in later
    // tests.
    void TearDown() override
    {
        g_cancel = false;
        SimTest::TearDown();
    }
public:
    // The parameter list is freed here. The return list goes to the caller, which must free it
    // with F_ApiDeallocatePropVals.
    F_PropValsT *open(const char *path)
    {
        F_PropValsT params = F_ApiGetOpenDefaultParams(), *ret = nullptr;
        F_ApiOpen(path, &params, &ret);
        F_ApiDeallocatePropVals(&params);
        return ret;
    }
    // Only FS_FileType changes from the defaults; the returned list is the caller's to free.
    F_PropValsT *save(F_ObjHandleT id, const char *path, int type = FV_SaveFmtBinary)
    {
        F_PropValsT params = F_ApiGetSaveDefaultParams(), *ret = nullptr;
        params.val[F_ApiGetPropIndex(&params, FS_FileType)].propVal.u.ival = type;
        F_ApiSave(id, path, &params, &ret);
        F_ApiDeallocatePropVals(&params);
        return ret;
    }

    F_ObjHandleT doc_ = 0;
};

TEST_F(OpenSaveStatus, EachBitSaysOneThingAndIsReadOnItsOwn)
{
    // A call, the exact set of status bits it must leave, its native error code, and the name in
    // the list (empty when the call fails).
    struct Row {
        const char *what;
        std::function<F_PropValsT *(OpenSaveStatus &)> call;
        std::set<int> bits;
        IntT code;
        const char *name;   // the file named in the list
    };
    const Row rows[] = {
        {"a closed document opened", [](OpenSaveStatus &t) { return t.open("c:\\docs\\CLOSED.fm"); }, {},
         FE_Success, "C:\\Docs\\closed.fm"},
        {"an open document opened again", [](OpenSaveStatus &t) { return t.open("C:\\Docs\\chap1.fm"); },
         {FV_FileWasOpen}, FE_Success, "C:\\Docs\\chap1.fm"},
        {"a book opened", [](OpenSaveStatus &t) { return t.open("C:\\Docs\\all.book"); }, {FV_FileIsBook},
         FE_Success, "C:\\Docs\\all.book"},
        {"no such file", [](OpenSaveStatus &t) { return t.open("C:\\Docs\\none.fm"); }, {FV_FileNotFound},
         FE_NotFound, ""},
        {"no name", [](OpenSaveStatus &t) { return t.open(""); }, {FV_BadFileName}, FE_BadParameter, ""},
        {"a device's name", [](OpenSaveStatus &t) { return t.open("C:\\Docs\\NUL.fm"); }, {FV_BadFileName},
         FE_BadName, ""},
        {"a file that is no document", [](OpenSaveStatus &t) { return t.open("C:\\Docs\\junk.fm"); },
         {FV_BadFileType}, FE_BadParameter, ""},
        {"a file that cannot be read",
         [](OpenSaveStatus &t) {
             // The fault fails the open as a system error, so FV_FileNotReadable is expected.
             fmsim::armFault(t.sim(), fmsim::Fault::Open);
             return t.open("C:\\Docs\\closed.fm");
         },
         {FV_FileNotReadable}, FE_SystemError, ""},
        {"an open the plug-in cancels",
         [](OpenSaveStatus &t) {
             g_cancel = true;
             return t.open("C:\\Docs\\other.fm");
         },
         {FV_UserCanceled}, FE_Canceled, ""},
        {"a document saved", [](OpenSaveStatus &t) { return t.save(t.doc_, ""); }, {}, FE_Success,
         "C:\\Docs\\chap1.fm"},
        {"a copy saved as XML", [](OpenSaveStatus &t) { return t.save(t.doc_, "C:\\Docs\\chap1.xml", FV_SaveFmtXml); },
         {FV_FileIsXml}, FE_Success, "C:\\Docs\\chap1.xml"},
        {"a read-only file", [](OpenSaveStatus &t) { return t.save(t.doc_, "C:\\Docs\\locked.fm"); },
         {FV_FileNotWritable}, FE_SystemError, ""},
        {"a device's name saved to", [](OpenSaveStatus &t) { return t.save(t.doc_, "C:\\Docs\\COM1.fm"); },
         {FV_BadFileName}, FE_BadName, ""},
        {"text over the document's own file",
         [](OpenSaveStatus &t) { return t.save(t.doc_, "C:\\Docs\\chap1.fm", FV_SaveFmtText); }, {FV_BadSaveScriptValue},
         FE_BadParameter, ""},
        {"no open document", [](OpenSaveStatus &t) { return t.save(0x04FFFFF0, "C:\\Docs\\x.fm"); }, {FV_BadSaveObjectId},
         FE_BadDocId, ""},
        {"a write that fails",
         [](OpenSaveStatus &t) {
             fmsim::armFault(t.sim(), fmsim::Fault::Save);
             return t.save(t.doc_, "");
         },
         {FV_FileNotWritable}, FE_SystemError, ""},
        {"a save the plug-in cancels",
         [](OpenSaveStatus &t) {
             g_cancel = true;
             return t.save(t.doc_, "");
         },
         {FV_UserCanceled}, FE_Canceled, ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Cleared before and after each call, so the one row that sets it cancels only its own
        // open or save.
        g_cancel = false;
        F_PropValsT *ret = r.call(*this);
        g_cancel = false;
        ASSERT_NE(ret, nullptr);
        // For example, "an open document opened again" must set FV_FileWasOpen and no other bit in
        // the range.
        for (int bit = 0; bit <= kLastBit; ++bit)
            EXPECT_EQ(F_ApiCheckStatus(ret, bit), r.bits.count(bit) ? 1 : 0) << "bit " << bit;
        // Three entries: the status that F_ApiCheckStatus reads, then the native error at index 1
        // and the file name at index 2.
        ASSERT_EQ(ret->len, 3u);
        EXPECT_EQ(ret->val[1].propIdent.num, FS_OpenNativeError);
        EXPECT_EQ(ret->val[1].propVal.u.ival, r.code);
        EXPECT_EQ(ret->val[2].propIdent.num, FS_OpenedFileName);
        EXPECT_EQ(std::string(ret->val[2].propVal.u.sval), r.name);
        F_ApiDeallocatePropVals(ret);
    }
}

} // namespace
