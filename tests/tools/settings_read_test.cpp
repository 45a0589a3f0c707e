// settings_read_test.cpp -- what the plug-in reads into memory from its
// settings document and its additional-settings file, driven in-process
// against the simulated FrameMaker.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/settings_doc.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"
#include "tools/additional_settings.h"
#include "tools/process_book_parms.h"
#include "tools/settings_store.h"
#include "tools/startup.h"
#include "tools/window_config.h"

namespace {

// The settings document and the additional-settings file sit at fixed paths in the simulated file
// system. SetUp points the module's path globals at them, so every read in these tests goes to
// these two files.
const std::string kDocPath = "C:\\S\\HV_Arbolet_Settings.fm";
const std::string kTextPath = "C:\\S\\HV_Arbolet_Settings.txt";

// Each test starts from a fresh simulated session that holds the shipped settings document, with
// the module globals re-initialised. TearDown closes any settings document still open and frees
// the module's strings, so no value from one test reaches the next.
class SettingsRead : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // The version parts are assigned before ar_InitGlobals runs. The upgrade test later reads
        // 240 back as the first version of the merged document.
        hv_StrAssign(&ar_VersionMajor, "2");
        hv_StrAssign(&ar_VersionMinor, "40");
        ar_InitGlobals();
        hv_StrAssign(&ar_SettingsFiles.settingsDocPath, kDocPath.c_str());
        hv_StrAssign(&ar_SettingsFiles.settingsTextPath, kTextPath.c_str());
        // Only the settings document is written here. Tests that need the additional-settings text
        // file write it themselves.
        fmsim::writeFile(session(), kDocPath, hvtest::resourceText("HV_Arbolet_Settings.fm"));
    }
    void TearDown() override
    {
        // A handle of 0 means no settings document is open, which is the state ar_CloseSettingsDoc
        // leaves behind, as the close test checks.
        if (ar_SettingsFiles.settingsDocId)
            ar_CloseSettingsDoc(0);
        // The module-wide values are this program's: leave nothing behind.
        ar_InitGlobals();
        // These frees come after the re-initialisation, so they also release any value that
        // ar_InitGlobals itself assigned to these fields.
        hv_StringsFree(&ar_GeneralSettings.Setting6);
        hv_StringsFree(&ar_GeneralSettings.Setting13);
        hv_StrFree(&ar_GeneralSettings.Setting10);
        hv_StrFree(&ar_GeneralSettings.Setting27);
        hv_StrFree(&ar_ProcessBookParms.pb_conversion_table_path);
        hv_StrFree(&pb_pre_framescript);
        hv_StrFree(&pb_post_framescript);
        hv_StrFree(&ar_AdditionalSettings.NOTEPAD_EXE_PATH);
        hv_StrFree(&ar_AdditionalSettings.CTRL_A_SPECIAL_BEHAVIOR);
        hv_StrFree(&ar_AdditionalSettings.AFTER_XML_SAVE_COMMAND);
        // These are the six path strings of the settings-file record, including the temp path that
        // the upgrade tests assign.
        ar_SettingsFilesT *f = &ar_SettingsFiles;
        for (StringT *p : {&f->settingsDocPath, &f->settingsTextPath, &f->scriptsDocPath, &f->tempSettingsDocPath,
                           &f->iniPath, &f->shippedDocPath})
            hv_StrFree(p);
        hv_StrFree(&ar_VersionMajor);
        hv_StrFree(&ar_VersionMinor);
        SimTest::TearDown();
    }
    // open returns the handle. It flags a zero handle as a failure without stopping the test, so
    // the later steps still run.
    F_ObjHandleT open()
    {
        F_ObjHandleT id = ar_OpenSettingsDoc();
        EXPECT_NE(id, 0u);
        return id;
    }
    // write stores a string value under SettingsGroupC in the open document. The change marks the
    // document as modified, which is what lets ar_CloseSettingsDoc(1) decide that a save is
    // needed.
    void write(const char *key, const char *stored)
    {
        hv_SettingsWrite(ar_SettingsFiles.settingsDocId, "SettingsGroupC", key, 0, stored, hv_SETTING_STRING);
    }
};

// This test reads the group with its histories, then the window configuration, and checks what the
// shipped document yields. The strings are compared with STREQ, so each one must be a non-null
// string after the read, even when it is empty.
TEST_F(SettingsRead, ShippedValues)
{
    open();
    ar_ReadSettingsGroupC(1);
    ar_ReadWindowConfig();
    const ar_GeneralSettingsT &g = ar_GeneralSettings;
    EXPECT_EQ(g.Setting5, 4);
    EXPECT_EQ(g.Setting7, 1);
    EXPECT_EQ(g.Setting11, 1);
    EXPECT_EQ(g.Setting4, 0);
    EXPECT_EQ(g.Setting16, 1);
    EXPECT_STREQ(g.Setting10, "");
    EXPECT_STREQ(g.Setting27, "fsl");
    EXPECT_STREQ(ar_ProcessBookParms.pb_conversion_table_path, "<none>");
    EXPECT_EQ(g.Setting6.len, 0u);
    EXPECT_EQ(pb_pre_script_history.len, 0u);
    EXPECT_EQ(ar_WindowConfig.WinWidth, 1000);
    // 65536 is a zoom of 1 in the same scale as the rows below, where "16.5" becomes
    // 16*65536+32768.
    EXPECT_EQ(ar_WindowConfig.WinZoom, 65536);
    EXPECT_EQ(ar_WindowConfig.IsMaximized, 0);
}

// A menu place is 1 or 2; any other value, a missing one included, is
// the main menu's 1.
TEST_F(SettingsRead, MenuPlaceReadsOneForAnythingButTwo)
{
    struct {
        const char *stored;   // nullptr: the attribute's element is gone
        int expected;
    } rows[] = {{"", 1}, {"0", 1}, {"-3", 1}, {"1", 1}, {"2", 2}, {"3", 1}, {"7", 1}};
    // Each row reopens the document and closes it again before the next row, so a row's written
    // value is read in isolation.
    for (const auto &r : rows) {
        open();
        write("Setting16", r.stored);
        // Flag 0 reads the group without loading the histories.
        ar_ReadSettingsGroupC(0);
        EXPECT_EQ(ar_GeneralSettings.Setting16, r.expected) << r.stored;
        ar_CloseSettingsDoc(0);
    }
}

TEST_F(SettingsRead, WindowValuesNoWindowCanTakeReadAsMissingAndAreNamed)
{
    // The rows mark the edges of each range. A zoom up to 32767.5 is kept as value*65536, while
    // 32768, an infinity, a NaN or a negative zoom reads as 0. A position of -6 is kept, but
    // -40000 or an eleven-digit number is not. A width of -5 is refused, while a height of 32767
    // is kept. A display flag accepts only 0 or 1.
    struct {
        const char *name, *stored;
        int expected;   // for a zoom, the metric
    } rows[] = {
        {"WinZoom", "16.5", 16 * 65536 + 32768},
        {"WinZoom", "32767.5", 32767 * 65536 + 32768},
        {"WinZoom", "32768", 0},
        {"WinZoom", "1e400", 0},      // infinite once read
        {"WinZoom", "inf", 0},
        {"SVZoom", "nan", 0},
        {"SVZoom", "-1", 0},
        {"WinX", "-6", -6},
        {"WinX", "99999999999", 0},
        {"SVY", "-40000", 0},
        {"WinWidth", "-5", 0},
        {"SVHeight", "32767", 32767},
        {"WinDispRulers", "2", 0},
        {"WinDispBoundaries", "1", 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << "=" << r.stored);
        open();
        hv_SettingsWrite(ar_SettingsFiles.settingsDocId, "WindowConfigParams", r.name, 0, r.stored, hv_SETTING_STRING);
        // The console length is taken before the read, so only the output of this read is
        // compared.
        size_t console = session().console.size();
        ar_ReadWindowConfig();
        const ar_WindowConfigT &w = ar_WindowConfig;
        const std::string n = r.name;
        // This maps the row's name to the field it fills. Any name not listed falls through to
        // WinDispBoundaries.
        int got = n == "WinZoom" ? w.WinZoom : n == "SVZoom" ? w.SVZoom : n == "WinX" ? w.WinX : n == "SVY" ? w.SVY
                  : n == "WinWidth" ? w.WinWidth : n == "SVHeight" ? w.SVHeight : n == "WinDispRulers" ? w.WinDispRulers
                  : w.WinDispBoundaries;
        EXPECT_EQ(got, r.expected);
        const std::string said = session().console.substr(console);
        // A row counts as refused when it expects 0 from stored text other than "0". Refused rows
        // must print a message, and kept rows must print nothing.
        const bool bad = std::string(r.stored) != "0" && r.expected == 0;
        if (bad)
            EXPECT_EQ(said.rfind("HV Arbolet: the setting " + n + " of WindowConfigParams in the settings document "
                                 "holds \"" + r.stored + "\", which is out of range; it reads as ",
                                 0),
                      0u)
                << said;
        else
            EXPECT_EQ(said, "");
        ar_CloseSettingsDoc(0);
    }
}

// Empty text reads as "fsl". Any other text, spaces included, is kept exactly as stored.
TEST_F(SettingsRead, FrameScriptClientNameFallsBackToFsl)
{
    struct {
        const char *stored;
        const char *expected;
    } rows[] = {{"", "fsl"}, {"fs", "fs"}, {"My FrameScript", "My FrameScript"}};
    for (const auto &r : rows) {
        open();
        write("Setting27", r.stored);
        ar_ReadSettingsGroupC(0);
        EXPECT_STREQ(ar_GeneralSettings.Setting27, r.expected);
        ar_CloseSettingsDoc(0);
    }
}

TEST_F(SettingsRead, MissingSettingsGroupReadsEveryDefault)
{
    // The group is cut from its opening tag through the first "</element>" after it, using the
    // tag's 10 characters to reach its end.
    std::string doc = hvtest::resourceText("HV_Arbolet_Settings.fm");
    size_t a = doc.find("<element tag=\"SettingsGroupC\">");
    size_t b = doc.find("</element>", a);
    doc.erase(a, b + 10 - a);
    fmsim::writeFile(session(), kDocPath, doc);
    open();
    ar_ReadSettingsGroupC(1);
    // With the group gone, every field takes its default. Setting7 reads 0 here but 1 from the
    // shipped document, so the shipped 1 comes from the document, not from the default.
    EXPECT_EQ(ar_GeneralSettings.Setting16, 1);
    EXPECT_STREQ(ar_GeneralSettings.Setting27, "fsl");
    EXPECT_STREQ(ar_GeneralSettings.Setting10, "");
    EXPECT_STREQ(ar_ProcessBookParms.pb_conversion_table_path, "<none>");
    EXPECT_EQ(ar_GeneralSettings.Setting7, 0);
}

// Only the exact text "True" reads as on. Lower case, "1" and "False" all read as off.
TEST_F(SettingsRead, BooleansReadOnOnlyForTrueExactly)
{
    struct {
        const char *stored;
        int expected;
    } rows[] = {{"True", 1}, {"true", 0}, {"1", 0}, {"False", 0}};
    for (const auto &r : rows) {
        open();
        write("Setting7", r.stored);
        ar_ReadSettingsGroupC(0);
        EXPECT_EQ(ar_GeneralSettings.Setting7, r.expected) << r.stored;
        ar_CloseSettingsDoc(0);
    }
}

// Setting3 feeds pb_conversion_table_path. Slashes become backslashes, doubled separators collapse
// and a trailing separator is dropped, so "C:/Tables//conv.fm/" becomes "C:\Tables\conv.fm".
TEST_F(SettingsRead, ConversionTableIsNormalisedAndHistoriesOnlyWithTheFlag)
{
    open();
    write("Setting3", "C:/Tables//conv.fm/");
    // A hv_SETTING_LIST write with a NULL value takes its items from the shared hv_SettingsList.
    // The list is cleared before the push so only the one path is written, and cleared again so
    // nothing is left over for the read.
    hv_StringsFree(&hv_SettingsList);
    hv_StringsPush(&hv_SettingsList, "C:\\pre.fsl");
    hv_SettingsWrite(ar_SettingsFiles.settingsDocId, "SettingsGroupC", "Setting28", 0, NULL, hv_SETTING_LIST);
    hv_StringsFree(&hv_SettingsList);
    ar_ReadSettingsGroupC(0);
    EXPECT_STREQ(ar_ProcessBookParms.pb_conversion_table_path, "C:\\Tables\\conv.fm");
    // With flag 0 the path is still read, but the pre-script history stays empty. The same read
    // with flag 1 then loads it.
    EXPECT_EQ(pb_pre_script_history.len, 0u);
    ar_ReadSettingsGroupC(1);
    ASSERT_EQ(pb_pre_script_history.len, 1u);
    EXPECT_STREQ(pb_pre_script_history.val[0], "C:\\pre.fsl");
    // After the history read, the shared list is left empty.
    EXPECT_EQ(hv_SettingsList.len, 0u);
}

// This test has three stages. An unchanged document closes without a save. A changed document
// whose save fails raises one alert naming its path and is still closed. A changed document that
// saves keeps its value for the next open.
TEST_F(SettingsRead, CloseSavesOnlyAChangedDocumentAndReportsAFailedSave)
{
    open();
    ar_CloseSettingsDoc(1);
    EXPECT_TRUE(fmsim::savesSeen(session()).empty());
    EXPECT_EQ(ar_SettingsFiles.settingsDocId, 0u);

    F_ObjHandleT id = open();
    write("Setting27", "changed");
    // The armed fault makes the next save fail.
    fmsim::armFault(session(), fmsim::Fault::Save);
    ar_CloseSettingsDoc(1);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_NE(driver().alerts()[0].text.find(kDocPath), std::string::npos);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);   // never left open hidden
    EXPECT_EQ(ar_SettingsFiles.settingsDocId, 0u);
    (void)id;

    open();
    write("Setting27", "kept");
    ar_CloseSettingsDoc(1);
    open();
    ar_ReadSettingsGroupC(0);
    EXPECT_STREQ(ar_GeneralSettings.Setting27, "kept");
}

// When the user already has the document open, ar_OpenSettingsDoc returns that same handle.
// Closing with save then leaves it on screen, modified and unsaved.
TEST_F(SettingsRead, TheUsersOwnCopyOnScreenIsNeverHiddenSavedOrClosed)
{
    F_PropValsT params = F_ApiGetOpenDefaultParams();
    F_PropValsT *ret = NULL;
    F_ObjHandleT mine = F_ApiOpen(kDocPath.c_str(), &params, &ret);
    // Both the default parameters and the returned property values are freed once the open is
    // done.
    F_ApiDeallocatePropVals(&params);
    F_ApiDeallocatePropVals(ret);
    ASSERT_NE(mine, 0u);
    EXPECT_EQ(open(), mine);
    EXPECT_EQ(F_ApiGetInt(0, mine, FP_IsOnScreen), 1);
    write("Setting27", "edited");
    ar_CloseSettingsDoc(1);
    EXPECT_EQ(F_ApiGetInt(0, mine, FP_IsOnScreen), 1);
    EXPECT_EQ(F_ApiGetInt(0, mine, FP_DocIsModified), 1);
    EXPECT_TRUE(fmsim::savesSeen(session()).empty());
}

// A key matches in any case, and its value is trimmed. "select_flow please" still selects the flow
// mode. "no" reads as 0, while "yes" and "1" read as 1. An unset key keeps its default, and a
// value that holds a further '=' leaves the default standing.
TEST_F(SettingsRead, AdditionalSettingsKeys)
{
    fmsim::writeFile(session(), kTextPath,
                     "; NOTEPAD_EXE_PATH=C:\\commented.exe\r\n"
                     "---------- CTRL_A_SPECIAL_BEHAVIOR=SELECT_F\r\n"
                     "notepad_exe_path =  C:\\Tools\\ed.exe  \r\n"
                     "CTRL_A_SPECIAL_BEHAVIOR=select_flow please\r\n"
                     "CTRL_A_DO_INITIAL_WARNING=no\r\n"
                     "AUTO_COLLAPSE_ATTRS_-_ON_DOC_OPEN=yes\r\n"
                     "AUTO_COLLAPSE_ATTRS_-_ON_XML_SAVE=1\r\n"
                     "AFTER_XML_SAVE_COMMAND=a=b\r\n");
    // Flag 0 reads quietly: the call returns 1 and raises no alert.
    EXPECT_EQ(ar_ReadAdditionalSettings(0), 1);
    const ar_AdditionalSettingsT &a = ar_AdditionalSettings;
    EXPECT_STREQ(a.NOTEPAD_EXE_PATH, "C:\\Tools\\ed.exe");
    EXPECT_EQ(a.selectAllMode, ar_SELECT_ALL_FLOW);
    EXPECT_EQ(a.CTRL_A_DO_INITIAL_WARNING, 0);
    EXPECT_EQ(a.AUTO_COLLAPSE_ATTRS_ON_DOC_OPEN, 1);
    EXPECT_EQ(a.AUTO_COLLAPSE_ATTRS_ON_DOC_SAVE, 0);
    EXPECT_EQ(a.AUTO_COLLAPSE_ATTRS_ON_XML_SAVE, 1);
    EXPECT_STREQ(a.AFTER_XML_SAVE_COMMAND, "");   // K=a=b: the default stands
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(SettingsRead, AdditionalSettingsDefaultsAndTheDoneNote)
{
    // A file holding only comments leaves every key at its default. Flag 1 adds the one alert
    // saying the read is complete.
    fmsim::writeFile(session(), kTextPath, "; only comments\r\n; here\r\n");
    ar_ReadAdditionalSettings(1);
    const ar_AdditionalSettingsT &a = ar_AdditionalSettings;
    EXPECT_STREQ(a.NOTEPAD_EXE_PATH, "C:\\Windows\\NOTEPAD.EXE");
    EXPECT_STREQ(a.CTRL_A_SPECIAL_BEHAVIOR, "None");
    EXPECT_EQ(a.selectAllMode, ar_SELECT_ALL_USUAL);
    EXPECT_EQ(a.CTRL_A_DO_INITIAL_WARNING, 1);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_NE(driver().alerts()[0].text.find("Settings read complete."), std::string::npos);
}

TEST_F(SettingsRead, AOneLineFileWarnsAndIsStillRead)
{
    // With no line break at all, the file still yields its one line, and the line is applied.
    fmsim::writeFile(session(), kTextPath, "CTRL_A_SPECIAL_BEHAVIOR=Select_Elements");
    ar_ReadAdditionalSettings(0);
    EXPECT_EQ(ar_AdditionalSettings.selectAllMode, ar_SELECT_ALL_ELEMENT);
    // The read raises one alert even with flag 0. Reading the lines a second time returns the one
    // line and adds no further alert.
    EXPECT_EQ(driver().alerts().size(), 1u);
    F_StringsT lines = {0, NULL};
    ar_ReadAdditionalSettingsLines(&lines, 0);
    EXPECT_EQ(lines.len, 1u);
    EXPECT_EQ(driver().alerts().size(), 1u);
    hv_StringsFree(&lines);
}

TEST_F(SettingsRead, AFileThatCannotBeReadToItsEndWarnsInsteadOfGivingHalfOfIt)
{
    std::string pad;   // more than a block of reading before the last line
    for (int i = 0; i < 1000; ++i)
        pad += "; pad\r\n";
    // The 1000 padding lines push the last key past the first block of reading, so a fault on the
    // second read strikes before the end of the file.
    fmsim::writeFile(session(), kTextPath, "A=1\r\nB=2\r\n" + pad + "CTRL_A_SPECIAL_BEHAVIOR=Select_Elements\r\n");
    // One read succeeds, and the read after it fails.
    fmsim::armFaultAfter(session(), fmsim::Fault::FileRead, 1);   // the second block
    F_StringsT lines = {0, NULL};
    ar_ReadAdditionalSettingsLines(&lines, 1);
    // A read that fails partway returns no lines at all, and the one alert names the file.
    EXPECT_EQ(lines.len, 0u);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_NE(driver().alerts()[0].text.find(kTextPath), std::string::npos) << driver().alerts()[0].text;
    hv_StringsFree(&lines);
}

TEST_F(SettingsRead, UpgradeMergeTakesTheNewerGroupsOnce)
{
    const std::string tempPath = "C:\\S\\HV_SettingsTEMP_AR.fm";
    std::string older = hvtest::resourceText("HV_Arbolet_Settings.fm");
    // The older copy gets version 150 and client name "old", while the temp document keeps the
    // shipped values.
    older.replace(older.find("<value>200</value>"), 18, "<value>150</value>");
    older.replace(older.find("<value>fsl</value>"), 18, "<value>old</value>");
    fmsim::writeFile(session(), kDocPath, older);
    fmsim::writeFile(session(), tempPath, hvtest::resourceText("HV_Arbolet_Settings.fm"));
    hv_StrAssign(&ar_SettingsFiles.tempSettingsDocPath, tempPath.c_str());
    // v1 and v2 receive the two version numbers read from the document.
    IntT v1 = 0, v2 = 0;
    // A merge returns 1 once it has copied the newer groups. Afterwards the group reads "fsl", and
    // the versions read 240 and 200.
    EXPECT_EQ(ar_MergeSettingsOnUpgrade(), 1);
    open();
    ar_ReadSettingsGroupC(0);
    EXPECT_STREQ(ar_GeneralSettings.Setting27, "fsl");
    ar_ReadSettingsVersions(ar_SettingsFiles.settingsDocId, &v1, &v2);
    EXPECT_EQ(v1, 240);
    EXPECT_EQ(v2, 200);
    ar_CloseSettingsDoc(0);
    EXPECT_EQ(ar_MergeSettingsOnUpgrade(), 0);   // already at 200
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
}

// A refused copy or paste makes the merge return 0, uses up the armed fault, leaves the file
// exactly as before and closes every document. With the faults cleared, the next merge succeeds.
TEST_F(SettingsRead, AnUpgradeMergeCutShortIsNotSavedAndIsTriedAgain)
{
    const std::string tempPath = "C:\\S\\HV_SettingsTEMP_AR.fm";
    std::string older = hvtest::resourceText("HV_Arbolet_Settings.fm");
    older.replace(older.find("<value>200</value>"), 18, "<value>150</value>");
    older.replace(older.find("<value>fsl</value>"), 18, "<value>old</value>");
    fmsim::writeFile(session(), tempPath, hvtest::resourceText("HV_Arbolet_Settings.fm"));
    hv_StrAssign(&ar_SettingsFiles.tempSettingsDocPath, tempPath.c_str());
    // FrameMaker refuses the copy or the paste of a group.
    for (fmsim::Fault fault : {fmsim::Fault::Copy, fmsim::Fault::Paste}) {
        SCOPED_TRACE(fault == fmsim::Fault::Copy ? "copy" : "paste");
        // The older file is rewritten on each pass, so each fault starts from the same document.
        fmsim::writeFile(session(), kDocPath, older);
        fmsim::armFault(session(), fault);
        EXPECT_EQ(ar_MergeSettingsOnUpgrade(), 0);
        EXPECT_EQ(fmsim::faultsLeft(session(), fault), 0);
        EXPECT_EQ(fmsim::readFile(session(), kDocPath).value_or(""), older) << "left as it was";
        EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
    }
    fmsim::clearFaults(session());
    EXPECT_EQ(ar_MergeSettingsOnUpgrade(), 1) << "tried again at the next start";
}

TEST_F(SettingsRead, BookProcessingParametersStartEmpty)
{
    ar_ProcessBookParms.pb_save_files = 1;
    hv_StringsPush(&pb_show_conditions, "Draft");
    ar_InitProcessBookParms();
    EXPECT_EQ(ar_ProcessBookParms.pb_save_files, 0);
    EXPECT_EQ(ar_ProcessBookParms.pb_regeneration_option, 0);
    EXPECT_EQ(pb_show_conditions.len, 0u);
    EXPECT_STREQ(pb_pre_framescript, "");
    EXPECT_STREQ(ar_ProcessBookParms.pb_conversion_table_path, "<none>");
}

} // namespace
