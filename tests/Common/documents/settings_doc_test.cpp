// settings_doc_test.cpp -- typed settings read from and written to a
// settings document opened in the simulated FrameMaker, and the settings
// document of an earlier installation merged into a new one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/open_save_close.h"
#include "Common/documents/settings_doc.h"
#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"

namespace {

// Copies the string and frees the original. A null result becomes "<NULL>", so it is told apart
// from hv_ERROR_STRING.
std::string take(StringT s)
{
    std::string out = s ? s : "<NULL>";
    hv_StrFree(&s);
    return out;
}

class SettingsDoc : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::writeFile(session(), "C:\\s\\values.fm", hvtest::fixtureText("settings_values.fm"));
        doc = hv_DocOpen("C:\\s\\values.fm", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(doc, 0u);
    }
    void TearDown() override
    {
        // hv_SettingsList is shared library state that list reads fill. Freeing it here keeps one
        // test's list out of the next.
        hv_StringsFree(&hv_SettingsList);
        SimTest::TearDown();
    }
    // Each string read is expected to return 0; the text comes back through out.
    std::string readString(const char *tag, const char *attr)
    {
        StringT out = NULL;
        EXPECT_EQ(hv_SettingsRead(doc, tag, attr, &out, hv_SETTING_STRING), 0);
        return take(out);
    }
    F_ObjHandleT doc = 0;
};

TEST_F(SettingsDoc, FindsTheFirstElementOfTheTagInTheMainFlowThatHasTheAttribute)
{
    EXPECT_EQ(readString("Group", "Value"), "first");            // not the other flow's
    EXPECT_EQ(readString("Plain", "Later"), "second-plain");     // the first Plain lacks it
    // A missing attribute, or a missing element, yields the hv_ERROR_STRING sentinel rather than
    // null.
    EXPECT_EQ(readString("Group", "Missing"), hv_ERROR_STRING);
    EXPECT_EQ(readString("Nothing", "Value"), hv_ERROR_STRING);
    StringT out = NULL;
    // A zero document still returns 0 and sets the sentinel.
    EXPECT_EQ(hv_SettingsRead(0, "Group", "Value", &out, hv_SETTING_STRING), 0);
    EXPECT_EQ(take(out), hv_ERROR_STRING);
}

TEST_F(SettingsDoc, StoredTextsReadByKind)
{
    // Only the exact text "True" reads as 1 for a boolean. Integers take leading blanks and digits
    // and stop at the first other character, so "17abc" gives 17. For three-way, "Never" and
    // "Once" are recognised and anything else gives 1. An unknown kind, such as 9, gives 0.
    struct {
        const char *stored;
        int kind;
        int expected;
    } rows[] = {
        {"True", hv_SETTING_BOOL, 1},        {"true", hv_SETTING_BOOL, 0},
        {"TRUE", hv_SETTING_BOOL, 0},        {"1", hv_SETTING_BOOL, 0},
        {"False", hv_SETTING_BOOL, 0},       {"", hv_SETTING_BOOL, 0},
        {"42", hv_SETTING_INT, 42},          {"  -12", hv_SETTING_INT, -12},
        {"17abc", hv_SETTING_INT, 17},       {"", hv_SETTING_INT, 0},
        {"abc", hv_SETTING_INT, 0},          {"Never", hv_SETTING_THREE_WAY, hv_THREE_WAY_NEVER},
        {"Once", hv_SETTING_THREE_WAY, 2},   {"Always", hv_SETTING_THREE_WAY, 1},
        {"never", hv_SETTING_THREE_WAY, 1},  {"", hv_SETTING_THREE_WAY, 1},
        {"x", 9, 0},
    };
    for (const auto &r : rows) {
        // Each text is stored as a plain string first, so the read below converts the stored text
        // by kind.
        hv_SettingsWrite(doc, "Group", "Value", 0, r.stored, hv_SETTING_STRING);
        EXPECT_EQ(hv_SettingsRead(doc, "Group", "Value", NULL, r.kind), r.expected)
            << "'" << r.stored << "' as kind " << r.kind;
    }
}

TEST_F(SettingsDoc, WrittenValuesByKind)
{
    // A boolean writes "True" only for 1. Three-way writes 2 as "Once", 3 as "Never", and other
    // values, including 0, as "Always".
    struct {
        int value;
        int kind;
        const char *stored;
    } rows[] = {
        {1, hv_SETTING_BOOL, "True"},   {0, hv_SETTING_BOOL, "False"},
        {2, hv_SETTING_BOOL, "False"},  {-1, hv_SETTING_BOOL, "False"},
        {-7, hv_SETTING_INT, "-7"},     {2, hv_SETTING_THREE_WAY, "Once"},
        {1, hv_SETTING_THREE_WAY, "Always"}, {3, hv_SETTING_THREE_WAY, "Never"},
        {0, hv_SETTING_THREE_WAY, "Always"},
    };
    for (const auto &r : rows) {
        hv_SettingsWrite(doc, "Group", "Value", r.value, NULL, r.kind);
        EXPECT_EQ(readString("Group", "Value"), r.stored) << r.value << " as kind " << r.kind;
    }
    // The three-way code reads back as it was written.
    for (int code : {1, 2, 3}) {
        hv_SettingsWrite(doc, "Group", "Value", code, NULL, hv_SETTING_THREE_WAY);
        EXPECT_EQ(hv_SettingsRead(doc, "Group", "Value", NULL, hv_SETTING_THREE_WAY), code);
    }
}

TEST_F(SettingsDoc, AnEmptyStringReadsAsTheSentinel)
{
    // An empty stored string reads back as the sentinel, and hv_StrIsEmpty counts the sentinel as
    // empty.
    hv_SettingsWrite(doc, "Group", "Value", 0, "", hv_SETTING_STRING);
    std::string got = readString("Group", "Value");
    EXPECT_EQ(got, hv_ERROR_STRING);
    EXPECT_TRUE(hv_StrIsEmpty(got.c_str()));
}

TEST_F(SettingsDoc, ListsGoThroughTheSharedSettingsList)
{
    // The list kind fills hv_SettingsList instead of the output argument, which is NULL here.
    hv_SettingsRead(doc, "Group", "Multi", NULL, hv_SETTING_LIST);
    ASSERT_EQ(hv_SettingsList.len, 2u);
    EXPECT_STREQ(hv_SettingsList.val[1], "two words");
    // No values: an empty list, never the definition's defaults.
    hv_SettingsRead(doc, "Group", "Tags", NULL, hv_SETTING_LIST);
    EXPECT_EQ(hv_SettingsList.len, 0u);

    // The list to be written is built in hv_SettingsList, after clearing whatever the earlier read
    // left there.
    hv_StringsFree(&hv_SettingsList);
    hv_StringsPush(&hv_SettingsList, "a");
    hv_StringsPush(&hv_SettingsList, "b c");
    hv_SettingsWrite(doc, "Group", "Tags", 0, NULL, hv_SETTING_LIST);
    hv_StringsFree(&hv_SettingsList);
    hv_SettingsRead(doc, "Group", "Tags", NULL, hv_SETTING_LIST);
    ASSERT_EQ(hv_SettingsList.len, 2u);
    EXPECT_STREQ(hv_SettingsList.val[0], "a");
    EXPECT_STREQ(hv_SettingsList.val[1], "b c");

    // A single-value kind uses the first value and leaves exactly one.
    EXPECT_EQ(readString("Group", "Multi"), "one");
    // Writing a single-value kind to the multi-valued attribute replaces all its values with the
    // one written.
    hv_SettingsWrite(doc, "Group", "Multi", 5, NULL, hv_SETTING_INT);
    hv_SettingsRead(doc, "Group", "Multi", NULL, hv_SETTING_LIST);
    ASSERT_EQ(hv_SettingsList.len, 1u);
    EXPECT_STREQ(hv_SettingsList.val[0], "5");
}

TEST_F(SettingsDoc, AMissingSettingIsNeverCreatedAndLeavesOutputsAlone)
{
    // Writing to an element that does not exist is expected to do nothing, so the read still finds
    // only the sentinel.
    hv_SettingsWrite(doc, "Nothing", "Value", 1, "x", hv_SETTING_STRING);
    EXPECT_EQ(readString("Nothing", "Value"), hv_ERROR_STRING);
    // A list read that finds no setting leaves the shared list as it was, with "kept" still in it.
    hv_StringsPush(&hv_SettingsList, "kept");
    hv_SettingsRead(doc, "Nothing", "Value", NULL, hv_SETTING_LIST);
    ASSERT_EQ(hv_SettingsList.len, 1u);
    EXPECT_STREQ(hv_SettingsList.val[0], "kept");
}

} // namespace

namespace {

// The settings of an earlier installation: a new settings document, an
// old one, or both on disk.
class SettingsMerge : public hvtest::SimTest {
protected:
    const std::string newPath = "C:\\Settings\\new\\Arb_Settings.fm";
    const std::string oldPath = "C:\\Settings\\old\\Arb_Settings.fm";
    // Builds a document whose root element is def and which has the paragraph format fmt, saves it
    // to path, and closes it. Both folders are created on every call.
    void write(const std::string &path, const std::string &def, const std::string &fmt)
    {
        fmsim::makeFolders(session(), "C:\\Settings\\new");
        fmsim::makeFolders(session(), "C:\\Settings\\old");
        hvtest::DocBuilder b(session(), path);
        b.def(def, "Body").format(FO_PgfFmt, fmt);
        F_ObjHandleT d = b.build(hvtest::E(def));
        // The default save parameters, and any returned values, are freed after the save.
        F_PropValsT params = F_ApiGetSaveDefaultParams();
        F_PropValsT *ret = nullptr;
        ASSERT_NE(F_ApiSave(d, path.c_str(), &params, &ret), 0u);
        F_ApiDeallocatePropVals(&params);
        if (ret)
            F_ApiDeallocatePropVals(ret);
        F_ApiClose(d, FF_CLOSE_MODIFIED);
    }
    bool exists(const std::string &p) { return fmsim::readFile(session(), p).has_value(); }
    // The texts of the alerts shown so far, in order.
    std::vector<std::string> said() { return driver().alertTexts(); }
};

TEST_F(SettingsMerge, NeitherOrOnlyTheNewOne)
{
    // Neither settings file exists yet, so there is nothing to open and the result is 0.
    EXPECT_EQ(hv_MergePreviousSettingsDoc(newPath.c_str(), oldPath.c_str(), "Arb", "2.0"), 0u);
    write(newPath, "NewRoot", "NewFmt");
    F_ObjHandleT d = hv_MergePreviousSettingsDoc(newPath.c_str(), oldPath.c_str(), "Arb", "2.0");
    ASSERT_NE(d, 0u);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, d, FP_Name)), newPath);
    EXPECT_TRUE(said().empty());
}

TEST_F(SettingsMerge, OnlyTheOldOneMovesToTheNewPlace)
{
    write(oldPath, "OldRoot", "OldFmt");
    // One answer is queued for the single welcome alert that this case expects.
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
    // One answer is queued for each of the three alerts: welcome, merge notice and outcome.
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
        // Each pass restarts the session, so files, faults and alerts from the previous pass are
        // gone.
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
        // Whichever step fails, the new file on disk is expected to hold none of the old
        // definitions.
        EXPECT_EQ(fmsim::readFile(session(), newPath).value_or("").find("OldRoot"), std::string::npos);
    }
}

} // namespace
