// doc_utils_test.cpp -- the general document utilities: marked objects, the
// integer notice, XMP metadata, catalog names, and the settings document of
// an earlier installation merged into a new one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/doc_utils.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using DocUtils = hvtest::SimTest;

TEST_F(DocUtils, ParagraphFlags)
{
    F_IntsT none = hv_DocCollectAndClearFlag(0);
    EXPECT_EQ(none.len, 0u);
    hv_IntsFree(&none);

    driver().answerAlert(0);
    hv_ShowInteger(-42);
    EXPECT_EQ(driver().alertTexts().back(), "Integer value: \n\n-42");
}

TEST_F(DocUtils, XmpPacketsByField)
{
    F_ObjHandleT doc = hvtest::DocBuilder(session()).build(hvtest::E("Chapter"));
    auto packet = [&] { return hvtest::takeString(F_ApiGetString(0, doc, FP_DocXmpPacket)); };
    hv_DocSetXmpField(doc, "keywords", "trees, 'XML' & <more>");
    std::string p = packet();
    EXPECT_EQ(p.rfind("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xapmeta xmlns:x='adobe:ns:meta/'", 0), 0u);
    EXPECT_NE(p.find("pdf:Keywords='trees, &apos;XML&apos; &amp; &lt;more&gt;'></rdf:Description>"),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("</rdf:RDF></x:xapmeta><?xpacket end='w'?>"), std::string::npos);

    hv_DocSetXmpField(doc, "Title", "Field guide");
    EXPECT_NE(packet().find("<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Field guide</rdf:li></rdf:Alt>"
                            "</dc:title></rdf:Description>"),
              std::string::npos);
    hv_DocSetXmpField(doc, "Job Reference", "J-7");
    EXPECT_NE(packet().find("<xapBJ:JobRef><rdf:Bag><rdf:li>J-7</rdf:li></rdf:Bag></xapBJ:JobRef>"), std::string::npos);
    hv_DocSetXmpField(doc, "Web Statement", "http://x");
    EXPECT_NE(packet().find("xapRights:Marked='False' xapRights:WebStatement='http://x'"), std::string::npos);
    hv_DocSetXmpField(doc, "Colour", "red");
    EXPECT_EQ(packet().find("red"), std::string::npos);
    EXPECT_NE(packet().find("xmlns:dc="), std::string::npos);
}

TEST_F(DocUtils, CatalogNames)
{
    hvtest::DocBuilder b(session());
    b.format(FO_TblFmt, "Wide").format(FO_XRefFmt, "PageOnly");
    F_ObjHandleT doc = b.build(hvtest::E("Chapter"));
    F_StringsT names = {0, NULL};
    hv_DocGetCatalogNames(doc, FO_TblFmt, &names);
    EXPECT_GE(hv_StringsFind(&names, "Wide", 1), 0);
    EXPECT_GE(hv_StringsFind(&names, "Format A", 1), 0);
    hv_DocGetCatalogNames(doc, FO_XRefFmt, &names);
    EXPECT_GE(hv_StringsFind(&names, "PageOnly", 1), 0);
    EXPECT_LT(hv_StringsFind(&names, "Wide", 1), 0);
    hv_DocGetCatalogNames(doc, FO_PgfFmt, &names);
    EXPECT_EQ(names.len, 0u);
    hv_StringsFree(&names);
}

// The settings of an earlier installation: a new settings document, an
// old one, or both on disk.
class SettingsMerge : public hvtest::SimTest {
protected:
    const std::string newPath = "C:\\Settings\\new\\Arb_Settings.fm";
    const std::string oldPath = "C:\\Settings\\old\\Arb_Settings.fm";
    void write(const std::string &path, const std::string &def, const std::string &fmt)
    {
        fmsim::makeFolders(session(), "C:\\Settings\\new");
        fmsim::makeFolders(session(), "C:\\Settings\\old");
        hvtest::DocBuilder b(session(), path);
        b.def(def, "Body").format(FO_PgfFmt, fmt);
        F_ObjHandleT d = b.build(hvtest::E(def));
        F_PropValsT params = F_ApiGetSaveDefaultParams();
        F_PropValsT *ret = nullptr;
        ASSERT_NE(F_ApiSave(d, path.c_str(), &params, &ret), 0u);
        F_ApiDeallocatePropVals(&params);
        if (ret)
            F_ApiDeallocatePropVals(ret);
        F_ApiClose(d, FF_CLOSE_MODIFIED);
    }
    bool exists(const std::string &p) { return fmsim::readFile(session(), p).has_value(); }
    std::vector<std::string> said() { return driver().alertTexts(); }
};

TEST_F(SettingsMerge, NeitherOrOnlyTheNewOne)
{
    EXPECT_EQ(hv_MergePreviousSettingsDoc(newPath.c_str(), oldPath.c_str(), "Arb", "2.0"), 0u);
    write(newPath, "NewRoot", "NewFmt");
    F_ObjHandleT d = hv_MergePreviousSettingsDoc(newPath.c_str(), oldPath.c_str(), "Arb", "2.0");
    ASSERT_NE(d, 0u);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, d, FP_ObjName)), newPath);
    EXPECT_TRUE(said().empty());
}

TEST_F(SettingsMerge, OnlyTheOldOneMovesToTheNewPlace)
{
    write(oldPath, "OldRoot", "OldFmt");
    driver().answerAlert(0);
    F_ObjHandleT d = hv_MergePreviousSettingsDoc(newPath.c_str(), oldPath.c_str(), "Arb", "2.0");
    ASSERT_NE(d, 0u);
    EXPECT_TRUE(exists(newPath));
    EXPECT_FALSE(exists(oldPath));
    ASSERT_EQ(said().size(), 1u);
    EXPECT_NE(said()[0].find("Welcome to a new installation of Arb 2.0."), std::string::npos);
}

TEST_F(SettingsMerge, BothAreMergedSavedAndTheOldFileGoes)
{
    write(newPath, "NewRoot", "NewFmt");
    write(oldPath, "OldRoot", "OldFmt");
    driver().answerAlerts({0, 0, 0});
    F_ObjHandleT d = hv_MergePreviousSettingsDoc(newPath.c_str(), oldPath.c_str(), "Arb", "2.0");
    ASSERT_NE(d, 0u);
    EXPECT_FALSE(exists(oldPath));
    const std::string saved = fmsim::readFile(session(), newPath).value_or("");
    EXPECT_NE(saved.find("OldRoot"), std::string::npos) << "the old definitions merged in";
    EXPECT_NE(saved.find("OldFmt"), std::string::npos) << "the old formats merged in";
    ASSERT_EQ(said().size(), 3u);
    EXPECT_EQ(said()[1], "Arb has detected that you have or have had the software installed before. Arb will now "
                         "attempt to merge your previous settings with the new version.");
    EXPECT_EQ(said()[2], "The merge appears to have completed successfully. Please contact Tarnhollow if you notice "
                         "anything unusual.");
}

TEST_F(SettingsMerge, AFailedSaveOrImportDeletesNothingAndSaysSo)
{
    for (int failure = 0; failure < 2; ++failure) {
        SCOPED_TRACE(failure == 0 ? "save fails" : "import fails");
        startSession();
        write(newPath, "NewRoot", "NewFmt");
        write(oldPath, "OldRoot", "OldFmt");
        if (failure == 0)
            fmsim::armFault(session(), fmsim::Fault::Save);
        else
            fmsim::armFault(session(), fmsim::Fault::ImportFormats);
        driver().answerAlerts({0, 0, 0});
        F_ObjHandleT d = hv_MergePreviousSettingsDoc(newPath.c_str(), oldPath.c_str(), "Arb", "2.0");
        EXPECT_NE(d, 0u) << "the new settings stay in use";
        EXPECT_TRUE(exists(oldPath));
        ASSERT_EQ(said().size(), 3u);
        EXPECT_EQ(said()[2].rfind("Your previous settings could not be merged", 0), 0u) << said()[2];
        EXPECT_EQ(fmsim::readFile(session(), newPath).value_or("").find("OldRoot"), std::string::npos);
    }
}

} // namespace
