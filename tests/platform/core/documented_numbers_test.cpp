// documented_numbers_test.cpp -- the simulation gives the numbers of the
// properties and object types the meaning FrameMaker documents, so that a
// plug-in that read a made-up number would read the wrong thing here too.
#include <gtest/gtest.h>

#include <string>

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "tests/support/sim_test.h"

namespace {

class DocumentedNumbers : public hvtest::SimTest {
protected:
    F_ObjHandleT openFixture(const char *name)
    {
        fmsim::LoadResult r = fmsim::loadDocumentFile(session(), std::string(HV_FIXTURES_DIR) + "/" + name,
                                                      std::string("C:\\Docs\\") + name);
        EXPECT_NE(r.doc, 0u) << r.error;
        return r.doc;
    }
};

// A document's modified flag is 131; 97 is the session's first menu
// item, no document property; a document's path is its name, 20.
TEST_F(DocumentedNumbers, ADocumentsModifiedFlagNameAndTheSessionsMenusStandWhereFrameMakerPutsThem)
{
    startPlugin();
    F_ObjHandleT doc = openFixture("structured.fm");
    EXPECT_EQ(F_ApiGetInt(0, doc, 131), 0);
    F_ObjHandleT root = F_ApiGetId(doc, F_ApiGetId(0, doc, 422), 1509);
    ASSERT_NE(root, 0u);
    F_ApiSetString(doc, root, 2157, "edited");
    EXPECT_EQ(F_ApiGetInt(0, doc, 131), 1);
    EXPECT_EQ(hvtest::errnoOf([&] { F_ApiGetInt(0, doc, 97); }), FE_BadPropNum);

    EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, doc, 20)), "C:\\Docs\\structured.fm");
    EXPECT_EQ(hvtest::errnoOf([&] { hvtest::takeString(F_ApiGetString(0, doc, 6)); }), FE_BadPropNum);

    // The session's list of menus and commands begins at 97 and goes on
    // through 1925 (1943 is a hypertext property, no menu link).
    F_ObjHandleT first = F_ApiGetId(0, 0, 97);
    ASSERT_NE(first, 0u);
    int seen = 0;
    for (F_ObjHandleT m = first; m && seen < 100000; m = F_ApiGetId(0, m, 1925))
        ++seen;
    EXPECT_GT(seen, 1);
    EXPECT_EQ(hvtest::errnoOf([&] { F_ApiGetId(0, first, 1943); }), FE_BadPropNum);
}

// F_ApiGetObjectType answers FrameMaker's object types, whatever byte a
// handle carries: a pop-up is 48 though its handle's kind byte is 53.
TEST_F(DocumentedNumbers, ObjectTypesAreFrameMakersWhateverTheHandlesKindByte)
{
    startPlugin();
    F_ObjHandleT dlg = F_ApiOpenResource(FO_DialogResource, "ar_Dialog_ProcessBook");
    ASSERT_NE(dlg, 0u);
    int popUps = 0;
    for (IntT n = 0;; ++n) {
        F_ObjHandleT item = F_ApiDialogItemId(dlg, n);
        if (!item)
            break;
        const IntT kind = IntT(item >> 24);
        const IntT type = IntT(F_ApiGetObjectType(0, item));
        switch (kind) {
        case FK_DlgPopUp: EXPECT_EQ(type, FO_DlgPopUp); ++popUps; break;
        case FK_DlgCheckBox: EXPECT_EQ(type, FO_DlgCheckBox); break;
        case FK_DlgRadioButton: EXPECT_EQ(type, FO_DlgRadioButton); break;
        case FK_DlgTriBox: EXPECT_EQ(type, FO_DlgTriBox); break;
        case FK_DlgScrollBox: EXPECT_EQ(type, FO_DlgScrollBox); break;
        case FK_DlgEditBox: EXPECT_EQ(type, FO_DlgEditBox); break;
        default: break;
        }
    }
    EXPECT_GT(popUps, 0);
    F_ApiClose(dlg, 0);
}

} // namespace
