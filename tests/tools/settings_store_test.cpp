// settings_store_test.cpp -- start-up finding and preparing its settings
// files: the location decision, the per-user folder and copies on a
// first start, reading them on a second, and each failure's message.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/settings_doc.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/runtime_env.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/os/shell.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/message_header.h"
#include "tests/support/settings_session.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::kMessageHeader;

const std::string kPlugin = "C:\\Program Files\\Adobe\\Adobe FrameMaker 2019\\fminit\\Plugins\\HV_Arbolet";
const std::string kMaker = "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow";
const std::string kUser = kMaker + "\\HV_Arbolet";

// The shipped settings document with a window label of its own.
std::string settingsDocLabelled(const std::string &label)
{
    std::string doc = hvtest::resourceText("HV_Arbolet_Settings.fm");
    const std::string group = "<element tag=\"SettingsGroupC\">";
    size_t at = doc.find(group);
    EXPECT_NE(at, std::string::npos);
    doc.insert(at + group.size(), "<attribute name=\"Setting10\"><value>" + label + "</value></attribute>");
    return doc;
}

class SettingsStore : public hvtest::SimTest {
protected:
    fmsim::Session &s() { return session(); }
    std::string label() { return s().sessionObject().storedString(FP_Label); }
    bool alerted(const std::string &part)
    {
        for (const auto &a : driver().alerts())
            if (a.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    void writeIni(const std::string &bytes) { fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet.ini", bytes); }
};

TEST_F(SettingsStore, LocationFromThePluginFoldersIni)
{
    struct {
        const char *ini;   // nullptr: no INI file
        bool perUser;
    } rows[] = {
        {nullptr, true},
        {"; nothing here\r\n", true},
        {"SETTINGS_LOCATION=\r\n", true},
        {"SETTINGS_LOCATION=in\r\n", false},
        {"SETTINGS_LOCATION=InPluginFolder\r\n", false},
        {"settings_location = INSIDE\r\n", false},
        {"SETTINGS_LOCATION=User\r\n", true},
        {"   SETTINGS_LOCATION=  InPluginFolder  \r\n", false},
        {"SETTINGS_LOCATION=PerUser\r\n", true},
        // A UTF-8 byte-order mark, as some editors save the file, is
        // skipped; bytes that only begin one are kept.
        {"\xEF\xBB\xBFSETTINGS_LOCATION=InPluginFolder\r\n", false},
        {"\xEF\xBB\xBF; where\r\nSETTINGS_LOCATION=PerUser\r\n", true},
        {"\xEF\xBBSETTINGS_LOCATION=InPluginFolder\r\n", true},
    };
    for (const auto &r : rows) {
        startSession();
        if (r.ini)
            writeIni(r.ini);
        else
            fmsim::removeFile(s(), kPlugin + "\\HV_Arbolet.ini");
        fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("From plug-in folder"));
        startPlugin();
        EXPECT_EQ(fmsim::folderExists(s(), kUser), r.perUser) << (r.ini ? r.ini : "(no INI)");
        EXPECT_EQ(label(), "From plug-in folder") << (r.ini ? r.ini : "(no INI)");
        EXPECT_TRUE(driver().alerts().empty()) << (r.ini ? r.ini : "(no INI)");
    }
}

TEST_F(SettingsStore, FirstStartMakesTheFolderAndCopies)
{
    ASSERT_FALSE(fmsim::folderExists(s(), kMaker));
    startPlugin();
    EXPECT_TRUE(fmsim::folderExists(s(), kUser));
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet.ini").value_or(""),
              "2.40\r\n\r\nWARNING! DO NOT MODIFY THIS FILE!\r\n");
    EXPECT_TRUE(fmsim::fileExists(s(), kUser + "\\HV_Arbolet_Settings.fm"));
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.txt"),
              fmsim::readFile(s(), kPlugin + "\\HV_Arbolet_Settings.txt"));
    EXPECT_TRUE(driver().alerts().empty());
    // Nothing is left open.
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
}

TEST_F(SettingsStore, SecondStartReadsThePerUserCopiesAndChangesNone)
{
    fmsim::makeFolders(s(), kUser);
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet.ini", "2.30\r\n\r\nWARNING! DO NOT MODIFY THIS FILE!\r\n");
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Per user"));
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet_Settings.txt", "; mine\r\nNOTEPAD_EXE_PATH=C:\\ed.exe\r\n");
    fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Plug-in"));
    auto before = fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.fm");
    startPlugin();
    EXPECT_EQ(label(), "Per user");
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet.ini").value_or(""),
              "2.30\r\n\r\nWARNING! DO NOT MODIFY THIS FILE!\r\n");
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.fm"), before);   // unchanged: not saved
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.txt").value_or(""),
              "; mine\r\nNOTEPAD_EXE_PATH=C:\\ed.exe\r\n");
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(SettingsStore, CopiesThatFailOneOpenAreNeverReplaced)
{
    // Each of the user's files is briefly held by another program.
    const std::string ini = "2.30\r\n\r\nWARNING! DO NOT MODIFY THIS FILE!\r\n";
    const std::string text = "; mine\r\nNOTEPAD_EXE_PATH=C:\\ed.exe\r\n";
    fmsim::makeFolders(s(), kUser);
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet.ini", ini);
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Per user"));
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet_Settings.txt", text);
    auto before = fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.fm");
    for (const char *name : {"\\HV_Arbolet.ini", "\\HV_Arbolet_Settings.fm", "\\HV_Arbolet_Settings.txt"})
        fmsim::armFault(s(), fmsim::fileFault(s(), fmsim::Fault::FileOpen, kUser + name), 2);
    startPlugin();
    EXPECT_EQ(label(), "Per user");
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.fm"), before);
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet.ini").value_or(""), ini);
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.txt").value_or(""), text);
}

TEST_F(SettingsStore, ACopyThatCannotBeOpenedIsLeftAloneAndThePluginFoldersIsRead)
{
    fmsim::makeFolders(s(), kUser);
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Per user"));
    fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Plug-in"));
    auto users = fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.fm");
    auto shipped = fmsim::readFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm");
    fmsim::armFault(s(), fmsim::Fault::Open);
    startPlugin();
    EXPECT_EQ(label(), "Plug-in");
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_TRUE(alerted("unable to open your settings file:\n\n" + kUser + "\\HV_Arbolet_Settings.fm\n\nThe file "
                        "has not been changed"));
    EXPECT_TRUE(alerted("reads the settings in its own folder:\n\n" + kPlugin + "\\HV_Arbolet_Settings.fm"));
    // The session's end reads and writes neither file.
    driver().quit();
    EXPECT_TRUE(fmsim::savesSeen(s()).empty());
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.fm"), users);
    EXPECT_EQ(fmsim::readFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm"), shipped);
    EXPECT_EQ(driver().alerts().size(), 1u);
}

TEST_F(SettingsStore, TheUsersOwnOpenCopyIsKnownUnderAnySpelling)
{
    // APPDATA as some systems give it, with a trailing separator.
    fmsim::Driver::Options o;
    o.environment["APPDATA"] = "C:\\Users\\Writer\\AppData\\Roaming\\";
    startSession(o);
    fmsim::makeFolders(s(), kUser);
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Per user"));
    startPlugin();
    ASSERT_EQ(label(), "Per user");
    auto before = fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.fm");
    // The user opens it under a spelling of their own and edits it.
    int status = 0;
    fmsim::Handle mine = fmsim::openFile(
        s(), "c:/users/writer/appdata/roaming/adobe/framemaker/15/tarnhollow/hv_arbolet/HV_ARBOLET_SETTINGS.FM", true,
        false, status);
    ASSERT_NE(mine, 0u);
    hv_SettingsWrite(mine, "SettingsGroupC", "Setting10", 0, "Edited", hv_SETTING_STRING);
    ASSERT_EQ(F_ApiGetInt(0, mine, FP_DocIsModified), 1);
    // At quit FrameMaker asks the user about their unsaved edit; they
    // cancel, so the session goes on.
    driver().answerAlert(2);
    EXPECT_FALSE(driver().quit());
    // Their window stays, still unsaved, and the file keeps what it had.
    EXPECT_EQ(F_ApiGetInt(0, mine, FP_IsOnScreen), 1);
    EXPECT_EQ(F_ApiGetInt(0, mine, FP_DocIsModified), 1);
    EXPECT_TRUE(fmsim::savesSeen(s()).empty());
    EXPECT_EQ(fmsim::readFile(s(), kUser + "\\HV_Arbolet_Settings.fm"), before);
    EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{"Save changes to \"HV_Arbolet_Settings.fm\" before closing?"}))
        << "FrameMaker's question only: the plug-in neither saved nor closed their copy";
}

TEST_F(SettingsStore, OnlyTheMissingFilesAreMade)
{
    fmsim::makeFolders(s(), kUser);
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Per user"));
    startPlugin();
    EXPECT_EQ(label(), "Per user");
    EXPECT_TRUE(fmsim::fileExists(s(), kUser + "\\HV_Arbolet.ini"));
    EXPECT_TRUE(fmsim::fileExists(s(), kUser + "\\HV_Arbolet_Settings.txt"));
}

TEST_F(SettingsStore, AFolderThatCannotBeMadeKeepsThePluginFolder)
{
    fmsim::armFault(s(), fmsim::Fault::FolderMake, 10);
    fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Plug-in"));
    startPlugin();
    EXPECT_TRUE(alerted("unable to create the following directory in which to store your settings:\n\n" + kUser));
    EXPECT_FALSE(fmsim::folderExists(s(), kUser));
    EXPECT_EQ(label(), "Plug-in");
    EXPECT_EQ(driver().alerts().size(), 1u);
}

// A roaming profile whose share cannot be reached: the per-user folder
// cannot be made, so start-up says so once and reads the plug-in
// folder's settings, writing nothing on the share. With the share there
// (its profile folder not yet made), start-up makes the per-user folder
// and fills it.
TEST_F(SettingsStore, APerUserFolderOnAnUnreachableShareKeepsThePluginFolder)
{
    const std::string share = "\\\\Profiles\\Roaming";
    const std::string user = share + "\\Writer\\AppData\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet";
    for (bool reachable : {false, true}) {
        SCOPED_TRACE(reachable ? "the share is there" : "the share is not there");
        fmsim::Driver::Options o;
        o.environment["APPDATA"] = share + "\\Writer\\AppData";
        startSession(o);
        EXPECT_FALSE(fmsim::folderExists(s(), share + "\\Writer\\AppData")) << "the session made the profile";
        if (reachable)
            fmsim::addDrive(s(), share);
        fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Plug-in"));
        startPlugin();
        EXPECT_EQ(alerted("unable to create the following directory in which to store your settings:\n\n" + user +
                          "\n\n The plugin is unable to initialize."),
                  !reachable);
        EXPECT_EQ(driver().alerts().size(), reachable ? 0u : 1u);
        EXPECT_EQ(label(), "Plug-in");
        // No call of the plug-in makes the share; on it, only what it made.
        EXPECT_EQ(fmsim::folderExists(s(), share), reachable);
        EXPECT_EQ(fmsim::fileExists(s(), user + "\\HV_Arbolet_Settings.fm"), reachable);
        EXPECT_EQ(fmsim::fileExists(s(), user + "\\HV_Arbolet.ini"), reachable);
    }
}

TEST_F(SettingsStore, WithoutAppdataNoFolderNamedErrorIsMade)
{
    for (const char *value : {(const char *)nullptr, ""}) {
        fmsim::Driver::Options o;
        if (value)
            o.environment["APPDATA"] = value;
        else
            o.environment.erase("APPDATA");
        startSession(o);
        fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Plug-in"));
        startPlugin();
        EXPECT_TRUE(alerted("(the environment variable APPDATA is not set)"));
        EXPECT_TRUE(alerted("The plugin was unable to create the following directory"));
        EXPECT_EQ(label(), "Plug-in");
        EXPECT_FALSE(fmsim::folderExists(s(), "C:\\error"));
        EXPECT_TRUE(fmsim::listFolder(s(), kPlugin + "\\error").empty());
    }
}

// An APPDATA that is not a full path, such as a variable left unexpanded,
// would put the per-user folder wherever FrameMaker's current folder is:
// it is refused with its value named, and the plug-in's folder is used.
TEST_F(SettingsStore, AnAppdataThatIsNoFullPathIsRefused)
{
    for (const char *value : {"%USERPROFILE%\\AppData\\Roaming", "AppData\\Roaming", "\\Users\\Writer\\AppData",
                              "C:Users\\Writer"}) {
        SCOPED_TRACE(value);
        fmsim::Driver::Options o;
        o.environment["APPDATA"] = value;
        startSession(o);
        fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Plug-in"));
        startPlugin();
        ASSERT_EQ(driver().alerts().size(), 1u);
        EXPECT_TRUE(alerted("%APPDATA%\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet (the environment variable "
                            "APPDATA holds \"" +
                            std::string(value) + "\", which is not a full path)"))
            << driver().alertTexts()[0];
        EXPECT_EQ(label(), "Plug-in");
        EXPECT_FALSE(fmsim::folderExists(s(), std::string(value) + "\\Adobe"));
        EXPECT_FALSE(fmsim::folderExists(s(), kPlugin + "\\" + value));
    }
}

TEST_F(SettingsStore, AnAppdataTooLongForItsFilesIsSaidToBe)
{
    // Too long for the shared buffer, or for the runtime's file calls.
    for (size_t length : {size_t(5000), size_t(480)}) {
        SCOPED_TRACE(length);
        fmsim::Driver::Options o;
        std::string appdata = "C:\\Users\\Writer\\";
        appdata += std::string(length - appdata.size(), 'a');
        o.environment["APPDATA"] = appdata;
        startSession(o);
        fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Plug-in"));
        startPlugin();
        EXPECT_TRUE(alerted("%APPDATA%\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet (the value of the "
                            "environment variable APPDATA is too long)"));
        EXPECT_FALSE(alerted("not set"));
        EXPECT_EQ(label(), "Plug-in");
        EXPECT_EQ(driver().alerts().size(), 1u);
    }
}

TEST_F(SettingsStore, AFailedCopyOfTheTextFileSaysSo)
{
    fmsim::armFault(s(), fmsim::Fault::FileCopy);
    startPlugin();
    EXPECT_TRUE(alerted("unable to copy its additional settings file to:\n\n" + kUser +
                        "\\HV_Arbolet_Settings.txt\n\n"));
    EXPECT_FALSE(fmsim::fileExists(s(), kUser + "\\HV_Arbolet_Settings.txt"));
}

TEST_F(SettingsStore, AFailedOpenOfTheShippedDocumentFallsBackToAFileCopy)
{
    fmsim::armFault(s(), fmsim::Fault::Open);
    startPlugin();
    EXPECT_TRUE(fmsim::fileExists(s(), kUser + "\\HV_Arbolet_Settings.fm"));
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(SettingsStore, AFailedSaveOfTheCopyClosesItAndCopiesTheFile)
{
    fmsim::armFault(s(), fmsim::Fault::Save);
    startPlugin();
    EXPECT_TRUE(fmsim::fileExists(s(), kUser + "\\HV_Arbolet_Settings.fm"));
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(SettingsStore, NoCopyAtAllGivesBothMessages)
{
    fmsim::armFault(s(), fmsim::Fault::Open);
    fmsim::armFault(s(), fmsim::Fault::FileCopy);
    startPlugin();
    EXPECT_TRUE(alerted("A critical error occurred while creating and/or retrieving a copy of your local "
                        "settings at:\n\n" + kUser + "\\HV_Arbolet_Settings.fm"));
    EXPECT_TRUE(alerted("unable to open its settings file"));
    EXPECT_EQ(label(), "Adobe FrameMaker (Structured)");
}

TEST_F(SettingsStore, ASettingsDocumentWithoutALabelLeavesFrameMakersOwn)
{
    startPlugin();
    EXPECT_EQ(label(), "Adobe FrameMaker 2019");
}

TEST_F(SettingsStore, AReadOnlyUnchangedSettingsDocumentGivesNoMessage)
{
    fmsim::makeFolders(s(), kUser);
    fmsim::writeFile(s(), kUser + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Per user"));
    fmsim::setReadOnly(s(), kUser + "\\HV_Arbolet_Settings.fm", true);
    startPlugin();
    EXPECT_EQ(label(), "Per user");
    EXPECT_TRUE(driver().alerts().empty());
    EXPECT_TRUE(fmsim::savesSeen(s()).empty());
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
}

// A line longer than the settings reader holds (2,047 bytes) is ignored
// whole in either settings file, never split into a setting made of its
// tail; start-up names each file and its lines once.
TEST_F(SettingsStore, ALineTooLongToReadIsIgnoredWholeAndNamedOnceAtStartUp)
{
    const std::string iniTail = "SETTINGS_LOCATION=InPluginFolder";
    const std::string textTail = "NOTEPAD_EXE_PATH=C:\\Tools\\ed.exe";
    const std::string iniLine = "; " + std::string(2045, 'i') + iniTail;
    const std::string textLine = "; " + std::string(2045, 't') + textTail;
    auto named = [](const std::string &file, const std::string &lines) {
        return kMessageHeader + "The plugin ignored each line of its settings file that is too long to read "
                                "(more than 2047 bytes):\n\n" + file + "\n\nLine number: " + lines +
               "\n\nNothing on such a line was read: a setting on it keeps its default.";
    };
    const struct {
        std::string ini, text;   // the plug-in folder's files
        std::vector<std::string> said;
        bool perUser;
    } rows[] = {
        {"SETTINGS_LOCATION=PerUser\r\n" + iniLine + "\r\n", "; a\r\n" + textLine + "\r\n; b\r\n",
         {named(kPlugin + "\\HV_Arbolet.ini", "2"), named(kUser + "\\HV_Arbolet_Settings.txt", "2")}, true},
        // The last line, with no line end; and the longest line read whole.
        {iniLine, "; a\r\n; " + std::string(2045 - textTail.size(), 't') + textTail,
         {named(kPlugin + "\\HV_Arbolet.ini", "1")}, true},
    };
    for (const auto &r : rows) {
        startSession();
        writeIni(r.ini);
        fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.txt", r.text);
        fmsim::makeFolders(s(), "C:\\Tools");
        fmsim::writeFile(s(), "C:\\Tools\\ed.exe", "MZ");
        startPlugin();
        EXPECT_EQ(driver().alertTexts(), r.said);
        EXPECT_EQ(fmsim::folderExists(s(), kUser), r.perUser);
        // The text file's tail never set the Notepad path.
        ASSERT_TRUE(fmsim::chooseCommand(s(), "hvar_Open Settings File"));
        const auto &opened = fmsim::shell(s()).opened;
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].file, "C:\\Windows\\NOTEPAD.EXE");
        // Reading the text file again tells its own lines again.
        const size_t before = driver().alerts().size();
        ASSERT_TRUE(fmsim::chooseCommand(s(), "hvar_RereadLocalSettings"));
        const std::vector<std::string> all = driver().alertTexts();
        const std::vector<std::string> again(all.begin() + long(before), all.end());
        std::vector<std::string> expected;
        if (r.said.size() == 2)
            expected.push_back(r.said[1]);
        expected.push_back(kMessageHeader + "Settings read complete.");
        EXPECT_EQ(again, expected);
    }
}

// The additional-settings file saved with a byte-order mark: its first
// line is read as a setting like any other.
TEST_F(SettingsStore, AByteOrderMarkBeforeTheAdditionalSettingsIsSkipped)
{
    writeIni("SETTINGS_LOCATION=InPluginFolder\r\n");
    fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.txt",
                     "\xEF\xBB\xBFNOTEPAD_EXE_PATH=C:\\Tools\\ed.exe\r\n; more\r\n");
    fmsim::makeFolders(s(), "C:\\Tools");
    fmsim::writeFile(s(), "C:\\Tools\\ed.exe", "MZ");
    startPlugin();
    EXPECT_TRUE(driver().alerts().empty());
    ASSERT_TRUE(fmsim::chooseCommand(s(), "hvar_Open Settings File"));
    const auto &opened = fmsim::shell(s()).opened;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, "C:\\Tools\\ed.exe");
}

// Settings files saved as UTF-16 (Notepad's "Unicode"), after their
// byte-order mark: read as their characters; one that is not whole
// UTF-16 is refused with the "invalid" warning, as any unreadable file.
std::string utf16(const std::string &ascii, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii)
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

TEST_F(SettingsStore, SettingsFilesSavedAsUtf16AreRead)
{
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        startSession();
        writeIni(utf16("; where\r\nSETTINGS_LOCATION=InPluginFolder\r\n", bigEndian));
        fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.fm", settingsDocLabelled("Plug-in"));
        fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.txt",
                         utf16("; tools\r\nNOTEPAD_EXE_PATH=C:\\Tools\\ed.exe\r\n", bigEndian));
        fmsim::makeFolders(s(), "C:\\Tools");
        fmsim::writeFile(s(), "C:\\Tools\\ed.exe", "MZ");
        startPlugin();
        EXPECT_TRUE(driver().alerts().empty()) << driver().alertTexts()[0];
        EXPECT_FALSE(fmsim::folderExists(s(), kUser));
        EXPECT_EQ(label(), "Plug-in");
        ASSERT_TRUE(fmsim::chooseCommand(s(), "hvar_Open Settings File"));
        const auto &opened = fmsim::shell(s()).opened;
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].file, "C:\\Tools\\ed.exe");
    }

    // An odd byte at the end, or half of a surrogate pair.
    for (const std::string &broken : {utf16("; a\r\nNOTEPAD_EXE_PATH=C:\\x.exe\r\n", false) + "x",
                                      utf16("; a\r\n", false) + std::string("\x00\xD8", 2) + utf16("\r\n", false).substr(2)}) {
        startSession();
        writeIni("SETTINGS_LOCATION=InPluginFolder\r\n");
        fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.txt", broken);
        startPlugin();
        EXPECT_TRUE(alerted("HV_Arbolet_Settings.txt\n\n...appears to be invalid"));
    }
}

TEST_F(SettingsStore, AdditionalSettingsFileWarnings)
{
    struct {
        const char *text;   // nullptr: no file
        bool warns;
    } rows[] = {
        {nullptr, true},
        {"NOTEPAD_EXE_PATH=C:\\x.exe", true},
        {"NOTEPAD_EXE_PATH=C:\\x.exe\r\n", true},
        {"; a\r\nNOTEPAD_EXE_PATH=C:\\x.exe\r\n", false},
        // The line reader ends lines at CR only: an LF-only file is one line.
        {"; a\nNOTEPAD_EXE_PATH=C:\\x.exe\n", true},
    };
    for (const auto &r : rows) {
        startSession();
        writeIni("SETTINGS_LOCATION=InPluginFolder\r\n");
        if (r.text)
            fmsim::writeFile(s(), kPlugin + "\\HV_Arbolet_Settings.txt", r.text);
        else
            fmsim::removeFile(s(), kPlugin + "\\HV_Arbolet_Settings.txt");
        startPlugin();
        int warnings = 0;
        for (const auto &a : driver().alerts())
            if (a.text.find("...appears to be invalid") != std::string::npos) {
                ++warnings;
                EXPECT_EQ(a.text.rfind("--> HV Arbolet message <--\n\nThe settings file at:\n\n" + kPlugin +
                                           "\\HV_Arbolet_Settings.txt\n\n",
                                       0),
                          0u);
                EXPECT_EQ(a.type, FF_ALERT_CONTINUE_WARN);
            }
        EXPECT_EQ(warnings, r.warns ? 1 : 0) << (r.text ? r.text : "(no file)");
    }
}

// Settings files that cannot be read, on drives that outlast a restart.
class UnreadableSettings : public hvtest::SettingsSessionTest {
protected:
    // FrameMaker started on this test's drives; the plug-in is started by
    // the test once the files are as it wants them.
    void startFrameMaker()
    {
        fmsim::Driver::Options o;
        o.fmMajor = fm_;
        o.rootFolder = root_.string();
        startSession(o);
    }
    std::string shippedDoc() { return session().options().pluginFolder + "\\HV_Arbolet_Settings.fm"; }
};

// The user's settings document is there but does not open: start-up says
// what was found, damaged or held by another program, and reads the
// plug-in folder's copy; while it does, every OK that would store a
// setting says that nothing is stored, and neither file is written.
TEST_F(UnreadableSettings, TheStartUpNoticeSaysWhatWasFoundAndNoOkClaimsToStore)
{
    const struct {
        const char *name;
        bool damaged;
        std::string said;
    } rows[] = {
        {"damaged", true,
         "The plugin was unable to read your settings file:\n\n" + hvtest::userSettingsFolder(15) +
             "\\HV_Arbolet_Settings.fm\n\nThe file appears to be damaged; it has not been changed. For this session "
             "the plugin reads the settings in its own folder:\n\n" +
             session().options().pluginFolder +
             "\\HV_Arbolet_Settings.fm\n\nSettings changed in this session are not kept. To use settings of your own "
             "again, replace the damaged file with a good copy, or remove it so that the plugin makes a new one when "
             "FrameMaker next starts."},
        {"held by another program", false, "another program may be holding it"},
    };
    const std::string notStored = kMessageHeader + "The settings could not be stored: your settings file could "
                                                   "not be opened when FrameMaker started:\n\n" +
                                  hvtest::userSettingsFolder(15) +
                                  "\\HV_Arbolet_Settings.fm\n\nThe settings changed now are kept until FrameMaker "
                                  "ends, and will be lost then.";
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        startFrameMaker();
        fmsim::makeFolders(session(), hvtest::userSettingsFolder(15));
        fmsim::writeFile(session(), userDoc(),
                         r.damaged ? std::string("<?xml version=\"1.0\"?>\n<fm-document version=\"1\">\n  <elem")
                                   : settingsDocLabelled("Per user"));
        fmsim::writeFile(session(), shippedDoc(), settingsDocLabelled("Plug-in"));
        const std::string users = docBytes();
        const std::string shipped = fmsim::readFile(session(), shippedDoc()).value_or("");
        if (!r.damaged)
            fmsim::armFault(session(), fmsim::Fault::Open);
        startPlugin();
        ASSERT_EQ(driver().alerts().size(), 1u);
        EXPECT_NE(driver().alertTexts()[0].find(r.said), std::string::npos) << driver().alertTexts()[0];
        EXPECT_EQ(driver().alertTexts()[0].find(r.damaged ? "another program" : "damaged"), std::string::npos);
        EXPECT_EQ(session().sessionObject().storedString(FP_Label), "Plug-in");

        dialogs().answerPrompt("ID");
        choose("hvar_Edit_Settings", {Act::type(29, "Mine"), Act::click(30)});
        choose("hvar_Attr_Settings", {Act::click(4), Act::click(37)});
        // The modeless editor's options, beside a document of the user's.
        hvtest::DocBuilder b(session(), "C:\\Docs\\guide.fm");
        b.def("Para", "Body").attr("Para", "Status");
        F_ObjHandleT guide = b.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T("One")})}));
        clickWindow(guide);
        choose("hvar_LaunchAttrEditor_2", {});
        dialogs().queue({Act::click(2).in("ar_CustomAttrEditor_2_Options"), Act::click(12)});
        EXPECT_TRUE(dialogs().act(Act::click(10).in("ar_CustomAttrEditor_2")));
        EXPECT_EQ(dialogs().pending(), 0u);
        EXPECT_EQ(alertsSince(1), (std::vector<std::string>{notStored, notStored, notStored}));
        // Cancel stores nothing and says nothing.
        choose("hvar_Edit_Settings", {Act::type(29, "Other"), Act::click(31)});
        EXPECT_EQ(driver().alerts().size(), 4u);
        EXPECT_EQ(F_ApiClose(guide, FF_CLOSE_MODIFIED), FE_Success);
        EXPECT_EQ(docBytes(), users);
        EXPECT_EQ(fmsim::readFile(session(), shippedDoc()).value_or(""), shipped);
        EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
    }
}

// A damaged settings document in the plug-in's folder at a user's first
// start is never copied into the per-user folder: start-up says it has
// no settings, and the next start, with a good one there, makes the copy.
TEST_F(UnreadableSettings, ADamagedShippedCopyIsNeverCopiedForTheUser)
{
    startFrameMaker();
    fmsim::writeFile(session(), shippedDoc(), "<?xml version=\"1.0\"?>\n<fm-doc");
    startPlugin();
    EXPECT_FALSE(fmsim::fileExists(session(), userDoc()));
    const std::vector<std::string> said = driver().alertTexts();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], kMessageHeader + "A critical error occurred while creating and/or retrieving a copy of your "
                                        "local settings at:\n\n" + userDoc() +
                           "\n\nPlease contact an administrator or Tarnhollow.");
    EXPECT_NE(said[1].find("unable to open its settings file"), std::string::npos);

    ASSERT_TRUE(driver().quit());
    startFrameMaker();
    fmsim::writeFile(session(), shippedDoc(), settingsDocLabelled("Plug-in"));
    startPlugin();
    EXPECT_TRUE(driver().alerts().empty()) << driver().alertTexts()[0];
    EXPECT_TRUE(fmsim::fileExists(session(), userDoc()));
    EXPECT_EQ(session().sessionObject().storedString(FP_Label), "Plug-in");
}

} // namespace
