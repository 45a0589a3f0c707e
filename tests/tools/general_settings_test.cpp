// general_settings_test.cpp -- the General Settings dialog and the
// additional-settings file as the user reaches them from the plug-in's
// menu: the dialog filled from the settings in memory, changed, accepted
// or dismissed, and read back from the settings document, from the next
// opening and after FrameMaker starts again; and the text file opened in
// Notepad.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/os/shell.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/fixture_files.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/message_header.h"
#include "tests/support/settings_session.h"
#include "tests/support/sim_test.h"
#include "tools/general_settings.h"
#include "tools/process_book_parms.h"
#include "tools/settings_store.h"
#include "tools/startup.h"

namespace {

using Act = fmsim::DialogAction;
using hvtest::kMessageHeader;

const std::string kDialog = "ar_Dialog_GeneralSettings";

class GeneralSettings : public hvtest::SettingsSessionTest {
protected:
    std::string userText() const { return hvtest::userSettingsFolder(fm_) + "\\HV_Arbolet_Settings.txt"; }

    // Opens General Settings from its menu; the actions work the dialog.
    void openDialog(const std::vector<Act> &actions)
    {
        choose("hvar_Edit_Settings", actions);
        EXPECT_EQ(dialogs().openCount(), 0u) << "a dialog was left open";
        EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u) << "the settings document was left open";
    }
    // The dialog as it came up (filled from memory) and as it was left.
    fmsim::DialogSnapshot shownView() { return SettingsSessionTest::shownView(kDialog); }
    fmsim::DialogSnapshot closedView() { return SettingsSessionTest::closedView(kDialog); }
};

// The radio button of each group that is on.
int radioOn(const fmsim::DialogSnapshot &v, std::initializer_list<int> group)
{
    for (int item : group)
        if (v.items.at(item).state == 1)
            return item;
    return 0;
}
int launchRadio(const fmsim::DialogSnapshot &v) { return radioOn(v, {8, 9, 10, 11, 12}); }
int menuRadio(const fmsim::DialogSnapshot &v) { return radioOn(v, {21, 22}); }

TEST_F(GeneralSettings, TheDialogShowsTheShippedSettings)
{
    start();
    openDialog({Act::click(31)});
    fmsim::DialogSnapshot v = shownView();
    EXPECT_EQ(v.title, "HV Arbolet General Settings");
    EXPECT_EQ(v.items.size(), 32u);
    EXPECT_EQ(v.items[6].label, "After setting attributes, show pop. && req. only  ");
    EXPECT_EQ(v.items[8].label, "According to FM \"New Element Options\"");
    EXPECT_EQ(v.items[25].label, ". . .");
    // Auto-population and table titles on, the rest off.
    for (int item : {3, 4, 5, 6, 17, 18, 19})
        EXPECT_EQ(v.items[item].state, item == 3 || item == 19 ? 1 : 0) << item;
    EXPECT_EQ(launchRadio(v), 8);   // Setting5 4: as FrameMaker's own option says
    EXPECT_EQ(menuRadio(v), 21);
    EXPECT_TRUE(v.items[13].entries.empty());
    EXPECT_EQ(v.items[24].text, "<none>");
    EXPECT_EQ(v.items[27].text, "fsl");
    EXPECT_EQ(v.items[29].text, "");
    EXPECT_TRUE(driver().alerts().empty());
}

// Item 5 rules items 6 to 14, whichever launch rule is chosen; the two
// window-configuration items are FrameMaker 8's only.
TEST_F(GeneralSettings, WhatIsUsableFollowsTheEditorBoxAndTheFrameMakerVersion)
{
    struct {
        int fm;
        const char *editorOn;   // Setting4
        const char *rule;       // Setting5
        int launchItem;         // the radio shown
    } rows[] = {
        {15, "False", "4", 8}, {15, "True", "5", 9}, {15, "True", "1", 10},
        {15, "True", "2", 11}, {8, "False", "3", 12}, {8, "True", "0", 10},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "FrameMaker " << r.fm << ", editor " << r.editorOn << ", rule " << r.rule);
        start(r.fm, hvtest::shippedSettingsWith({{"Setting1", {"True"}}, {"Setting2", {"True"}}, {"Setting4", {r.editorOn}},
                                 {"Setting5", {r.rule}}, {"Setting6", {"Para"}}}));
        // The user turns the editor box over and leaves.
        openDialog({Act::click(5), Act::click(31)});
        const bool on = std::string(r.editorOn) == "True";
        fmsim::DialogSnapshot shown = shownView(), left = closedView();
        EXPECT_EQ(launchRadio(shown), r.launchItem);
        for (int item = 6; item <= 14; ++item) {
            EXPECT_EQ(shown.items[item].sensitive, on) << item;
            EXPECT_EQ(left.items[item].sensitive, !on) << item;
        }
        for (int item : {3, 4, 5, 19, 21, 22, 24, 25, 27, 29, 30, 31})
            EXPECT_TRUE(shown.items[item].sensitive) << item;
        for (int item : {17, 18}) {
            EXPECT_EQ(shown.items[item].sensitive, r.fm <= 8) << item;
            EXPECT_EQ(shown.items[item].state, r.fm <= 8 ? 1 : 0) << item;
        }
        // Clicking the editor box keeps the dialog up; Cancel closes it.
        auto events = dialogs().records(fmsim::DialogEventRecord::Event, kDialog);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].answer, std::optional<int>(FR_ModalStayUp));
        EXPECT_EQ(events[1].answer, std::nullopt);
    }
}

// Every item changed, OK: the settings document holds the new values,
// the next opening shows them from memory, and so does the next start.
TEST_F(GeneralSettings, OkWritesTheDialogIntoTheDocumentAndMemory)
{
    start(8);
    openDialog({
        Act::click(3),                                    // auto-population off
        Act::click(4), Act::click(5), Act::click(6),      // the rest on
        Act::radio(12),                                   // all but the listed
        Act::click(14),                                   // Edit...: two tags
        Act::click(3).in("hv_DialogStringsListEditor"), Act::type(2, "Para"), Act::click(4),
        Act::click(3), Act::type(2, "Title"), Act::click(4), Act::click(8),
        Act::click(17), Act::click(18), Act::click(19),
        Act::radio(22),
        Act::type(24, "C:\\Tables\\\\conv.fm\\"),         // backslashes, doubled and trailing
        Act::type(27, "fmscript"),
        Act::type(29, "Writing & more"),
        Act::click(30),
    });
    const std::map<std::string, std::vector<std::string>> expect = {
        {"Setting1", {"True"}},  {"Setting2", {"True"}},    {"Setting11", {"False"}},
        {"Setting3", {"C:/Tables/conv.fm"}},                {"Setting10", {"Writing &amp; more"}},
        {"Setting27", {"fmscript"}},                        {"Setting7", {"False"}},
        {"Setting15", {"True"}}, {"Setting4", {"True"}},    {"Setting14", {"True"}},
        {"Setting5", {"3"}},     {"Setting16", {"2"}},      {"Setting6", {"Para", "Title"}},
    };
    for (const auto &[name, values] : expect)
        EXPECT_EQ(storedGroupC(name), values) << name;
    EXPECT_EQ(dialogs().records(fmsim::DialogEventRecord::ShownModal, "hv_DialogStringsListEditor").back().view.title,
              "Edit Elements");

    auto check = [&](const fmsim::DialogSnapshot &v) {
        for (int item : {3, 4, 5, 6, 17, 18, 19})
            EXPECT_EQ(v.items.at(item).state, item == 3 || item == 19 ? 0 : 1) << item;
        EXPECT_EQ(launchRadio(v), 12);
        EXPECT_EQ(menuRadio(v), 22);
        EXPECT_EQ(v.items.at(13).entries, (std::vector<std::string>{"Para", "Title"}));
        EXPECT_EQ(v.items.at(24).text, "C:/Tables/conv.fm");
        EXPECT_EQ(v.items.at(27).text, "fmscript");
        EXPECT_EQ(v.items.at(29).text, "Writing & more");
    };
    {
        SCOPED_TRACE("opened again");
        openDialog({Act::click(31)});
        check(shownView());
    }
    {
        SCOPED_TRACE("after a restart");
        restart();
        // The window label was set at start-up from the new setting.
        EXPECT_EQ(session().sessionObject().storedString(FP_Label), "Writing & more");
        openDialog({Act::click(31)});
        check(shownView());
    }
}

TEST_F(GeneralSettings, CancelAndTheCloseBoxChangeNothing)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        start();
        const std::string before = docBytes();
        openDialog({Act::click(3), Act::click(5), Act::radio(11), Act::type(27, "other"), Act::radio(22),
                    closeBox ? Act::closeBox() : Act::click(31)});
        EXPECT_EQ(docBytes(), before);
        openDialog({Act::click(31)});
        fmsim::DialogSnapshot v = shownView();
        EXPECT_EQ(v.items[3].state, 1);
        EXPECT_EQ(v.items[5].state, 0);
        EXPECT_EQ(launchRadio(v), 8);
        EXPECT_EQ(menuRadio(v), 21);
        EXPECT_EQ(v.items[27].text, "fsl");
        EXPECT_EQ(docBytes(), before);
        EXPECT_TRUE(driver().alerts().empty());
    }
}

// The user has their settings document open on screen. OK stores the
// new settings in its file: their window is saved when it held nothing
// of theirs unsaved, and after asking when it did; with No both stay in
// the window, unsaved, and the file is as it was. Cancel changes neither.
TEST_F(GeneralSettings, WithTheSettingsDocumentOnScreenOkStoresInTheFileAndLosesNothing)
{
    const std::string question = hvtest::saveOpenCopyQuestion(15);
    struct {
        const char *name;
        bool ownEdit;
        int answer;   // to the question; -1: none asked
        bool cancel;
        bool stored;
    } rows[] = {
        {"nothing of theirs unsaved", false, -1, false, true},
        {"their edit, Yes", true, 0, false, true},
        {"their edit, No", true, 1, false, false},
        {"nothing of theirs, Cancel", false, -1, true, false},
        {"their edit, Cancel", true, -1, true, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        start();
        const std::string before = docBytes();
        fmsim::Handle mine = openUsersCopyOnScreen();
        if (r.ownEdit)
            editAsUser(mine, "Setting8", "True");
        const std::string windowBefore = windowText(mine);
        if (r.answer >= 0)
            driver().answerAlert(r.answer);
        choose("hvar_Edit_Settings", {Act::type(29, "New label"), Act::click(r.cancel ? 31 : 30)});
        EXPECT_EQ(driver().alertTexts(), r.answer >= 0 ? std::vector<std::string>{question} : std::vector<std::string>{});
        EXPECT_EQ(F_ApiGetInt(0, mine, FP_IsOnScreen), 1) << "their window stays";
        EXPECT_EQ(F_ApiGetInt(0, mine, FP_DocIsModified), r.stored ? 0 : (r.ownEdit ? 1 : 0));
        // The window holds their edit, and the new settings after OK.
        if (r.cancel) {
            EXPECT_EQ(windowText(mine), windowBefore);
        } else {
            EXPECT_NE(windowText(mine).find(hvtest::attributeText("Setting10", {"New label"})), std::string::npos);
        }
        if (r.ownEdit) {
            EXPECT_NE(windowText(mine).find(hvtest::attributeText("Setting8", {"True"})), std::string::npos);
        }
        if (!r.stored) {
            EXPECT_EQ(docBytes(), before);
            continue;
        }
        EXPECT_EQ(storedGroupC("Setting10"), (std::vector<std::string>{"New label"}));
        EXPECT_EQ(storedGroupC("Setting8"), (std::vector<std::string>{r.ownEdit ? "True" : "False"}));
        EXPECT_EQ(docBytes(), windowText(mine));
        restart();
        EXPECT_EQ(session().sessionObject().storedString(FP_Label), "New label");
    }
}

// A setting OK could not store is named, and the others are stored: a
// settings document of an older version, without Setting14 to Setting29,
// and a write FrameMaker refuses. After a restart each stored setting is
// in force, and a refused one has its old value.
TEST_F(GeneralSettings, ASettingThatCouldNotBeStoredIsNamed)
{
    auto notStored = [&](const std::string &keys) {
        return kMessageHeader + "The plugin was unable to store these settings in your settings document:\n\n" + keys +
               "\n\nThe file:\n\n" + userDoc() +
               "\n\nThe document may come from an older version of the plugin, which lacks them, or FrameMaker "
               "refused to change them. The settings named are kept until FrameMaker ends, and will be lost then; "
               "the others were stored.";
    };
    {
        SCOPED_TRACE("an older settings document");
        start(15, hvtest::olderSettingsDoc(hvtest::resourceText("HV_Arbolet_Settings.fm")));
        openDialog({Act::click(4), Act::type(29, "Older"), Act::click(30)});
        EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{notStored("Setting27, Setting15, Setting14, Setting16")}));
        EXPECT_EQ(storedGroupC("Setting10"), (std::vector<std::string>{"Older"}));
        EXPECT_EQ(storedGroupC("Setting15"), (std::vector<std::string>{"(missing)"}));
        // In force until FrameMaker ends.
        openDialog({Act::click(31)});
        EXPECT_EQ(shownView().items.at(4).state, 1);
        restart();
        EXPECT_EQ(session().sessionObject().storedString(FP_Label), "Older");
        openDialog({Act::click(31)});
        EXPECT_EQ(shownView().items.at(4).state, 0);
        EXPECT_EQ(driver().alerts().size(), 0u);
    }
    {
        SCOPED_TRACE("a refused write");
        start(15, hvtest::shippedSettingsWith({}));
        // Setting7 (auto-population, on) is the seventh setting written.
        fmsim::armFaultAfter(session(), fmsim::Fault::SetAttributes, 6);
        openDialog({Act::click(4), Act::type(29, "Refused"), Act::click(30)});
        EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{notStored("Setting7")}));
        EXPECT_EQ(storedGroupC("Setting7"), (std::vector<std::string>{"True"}));
        EXPECT_EQ(storedGroupC("Setting15"), (std::vector<std::string>{"True"}));
        restart();
        EXPECT_EQ(session().sessionObject().storedString(FP_Label), "Refused");
        openDialog({Act::click(31)});
        EXPECT_EQ(shownView().items.at(3).state, 1);
        EXPECT_EQ(shownView().items.at(4).state, 1);
    }
}

// An item FrameMaker refuses to set while the dialog is filled is named
// at once; OK leaves that setting as it is stored, and the next start
// shows it as it was.
TEST_F(GeneralSettings, ASettingTheDialogCouldNotShowIsToldAndKept)
{
    start();
    // Auto-population (on) is the fourth state set: after the two window
    // items FrameMaker 2019 has no use for, and table titles.
    fmsim::armFaultAfter(session(), {fmsim::Fault::SetProperty, FP_State}, 3);
    openDialog({Act::type(29, "Shown"), Act::click(30)});
    EXPECT_EQ(driver().alertTexts(),
              (std::vector<std::string>{kMessageHeader +
                                        "FrameMaker could not show these settings in the dialog as they are "
                                        "stored:\n\n- Enable attribute auto-population\n\nThe dialog may show them "
                                        "otherwise. Unless you change them there, OK leaves them as they are."}));
    EXPECT_EQ(shownView().items.at(3).state, 0);
    EXPECT_EQ(storedGroupC("Setting7"), (std::vector<std::string>{"True"}));
    EXPECT_EQ(storedGroupC("Setting10"), (std::vector<std::string>{"Shown"}));
    restart();
    openDialog({Act::click(31)});
    EXPECT_EQ(shownView().items.at(3).state, 1);
    EXPECT_TRUE(driver().alerts().empty());
}

// Values the dialog cannot show as they are: the window items under
// FrameMaker 9 and later, an out-of-range launch rule, an emptied
// FrameScript name.
TEST_F(GeneralSettings, OkStoresWhatTheDialogShows)
{
    start(15, hvtest::shippedSettingsWith({{"Setting1", {"True"}}, {"Setting2", {"True"}}, {"Setting5", {"0"}},
                           {"Setting3", {"C:/Tables/old.fm"}}}));
    openDialog({Act::type(27, ""), Act::click(30)});
    EXPECT_EQ(storedGroupC("Setting1"), (std::vector<std::string>{"False"}));
    EXPECT_EQ(storedGroupC("Setting2"), (std::vector<std::string>{"False"}));
    EXPECT_EQ(storedGroupC("Setting5"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(storedGroupC("Setting3"), (std::vector<std::string>{"C:/Tables/old.fm"}));
    // An empty scripting-client name is the default, in memory and on file.
    EXPECT_EQ(storedGroupC("Setting27"), (std::vector<std::string>{"fsl"}));
    openDialog({Act::click(31)});
    EXPECT_EQ(shownView().items[27].text, "fsl");
    EXPECT_EQ(launchRadio(shownView()), 10);
}

// A menu place other than 1 and 2 in the settings document is 1: the
// plug-in menu stands in the main menu and the book main menu, the dialog
// shows "Main FrameMaker menu", and OK stores 1.
TEST_F(GeneralSettings, AMenuPlaceOtherThanOneOrTwoIsTheMainMenus)
{
    for (const char *stored : {"3", "99"}) {
        SCOPED_TRACE(stored);
        start(15, hvtest::shippedSettingsWith({{"Setting16", {stored}}}));
        for (const char *menu : {"!MakerMainMenu", "!BookMainMenu"}) {
            const std::vector<std::string> items = fmsim::menuItems(session(), menu);
            EXPECT_NE(std::find(items.begin(), items.end(), "HV_Arbolet"), items.end()) << menu;
        }
        const std::vector<std::string> element = fmsim::menuItems(session(), "ElementMenu");
        EXPECT_EQ(std::find(element.begin(), element.end(), "HV_Arbolet"), element.end());
        openDialog({Act::click(30)});
        EXPECT_EQ(menuRadio(shownView()), 21);
        EXPECT_EQ(storedGroupC("Setting16"), (std::vector<std::string>{"1"}));
    }
}

TEST_F(GeneralSettings, TheFileChooserFillsOnlyAnExistingTable)
{
    start(15, hvtest::shippedSettingsWith({{"Setting3", {"C:/Tables/old.fm"}}}));
    fmsim::makeFolders(session(), "C:\\Tables");
    fmsim::writeFile(session(), "C:\\Tables\\old.fm", "x");
    fmsim::writeFile(session(), "C:\\Tables\\new.fm", "x");
    struct {
        const char *answer;   // nullptr: cancelled
        const char *shows;
    } rows[] = {
        {"C:\\Tables\\new.fm", "C:/Tables/new.fm"},
        {"C:\\Tables\\gone.fm", "C:/Tables/old.fm"},
        {nullptr, "C:/Tables/old.fm"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.answer ? r.answer : "cancelled");
        if (r.answer)
            fmsim::answerChooser(session(), r.answer);
        else
            fmsim::cancelChooser(session());
        openDialog({Act::click(25), Act::click(31)});
        EXPECT_EQ(closedView().items[24].text, r.shows);
        const fmsim::ChooserRecord &c = fmsim::shell(session()).choosers.back();
        EXPECT_EQ(c.title, "Select a valid conversion table");
        EXPECT_EQ(c.folder, "C:\\Tables\\");   // the current table's folder
        EXPECT_EQ(c.mode, FV_ChooseSelect);
    }
    // Chosen, then OK: stored with forward slashes.
    fmsim::answerChooser(session(), "C:\\Tables\\new.fm");
    openDialog({Act::click(25), Act::click(30)});
    EXPECT_EQ(storedGroupC("Setting3"), (std::vector<std::string>{"C:/Tables/new.fm"}));
}

TEST_F(GeneralSettings, WithoutTheSettingsDocumentOrTheDialogNothingOpens)
{
    start();
    expectNoDialogWithoutTheDocumentOrTheResource(
        [&] { ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_Edit_Settings")); }, kDialog);
}

// The plug-in linked into this program, started as FrameMaker starts
// it, so that its memory can be read after OK.
class GeneralSettingsInMemory : public hvtest::StartedPluginTest {};

TEST_F(GeneralSettingsInMemory, OkKeepsTheTableWithBackslashesAndADefaultScriptingClient)
{
    fmsim::dialogs(session()).queue({Act::type(24, "C:/Tables//conv.fm/"), Act::type(27, ""),
                                     Act::type(29, "Label"), Act::click(30)});
    ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_Edit_Settings"));
    EXPECT_STREQ(ar_ProcessBookParms.pb_conversion_table_path, "C:\\Tables\\conv.fm");
    EXPECT_STREQ(ar_GeneralSettings.Setting27, "fsl");
    EXPECT_STREQ(ar_GeneralSettings.Setting10, "Label");
    EXPECT_EQ(ar_GeneralSettingsDlg, 0u);
    EXPECT_EQ(ar_SettingsFiles.settingsDocId, 0u);
    // The window label waits for the next start.
    EXPECT_NE(session().sessionObject().storedString(FP_Label), "Label");
}

// The shortcut examples the shipped text file gives in its comments work
// as written: the line, made a setting, gives the command that shortcut
// whole, its label names the keys the comment names, and typing those
// keys runs the command.
TEST_F(GeneralSettings, TheShippedFilesShortcutExamplesWorkAsWritten)
{
    const std::string shipped = hvtest::resourceText("HV_Arbolet_Settings.txt");
    // A comment's "KEY=VALUE", then the keys it gives, as the user types them.
    const std::regex example(R"(^;.*\b(CMD_SHORTCUT_[A-Z_]+)=(\S+)[ \t]*(.*?)\r?$)");
    struct Example {
        std::string key, value, keys;
    };
    std::vector<Example> examples;
    std::istringstream lines(shipped);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, example))
            examples.push_back({m[1], m[2], m[3]});
    }
    ASSERT_FALSE(examples.empty());
    for (const Example &e : examples) {
        SCOPED_TRACE(e.key + "=" + e.value);
        ASSERT_EQ(e.key, "CMD_SHORTCUT_COPY_ATTRS") << "the test knows this key's command only";
        fm_ = 15;
        fmsim::Driver::Options o;
        o.rootFolder = root_.string();
        startSession(o);
        std::string text = shipped;
        const std::string empty = "\r\n" + e.key + "=\r\n";
        const size_t at = text.find(empty);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, empty.size(), "\r\n" + e.key + "=" + e.value + "\r\n");
        fmsim::writeFile(session(), userText(), text);
        startPlugin();
        const fmsim::MenuItemObject *copy = fmsim::findCommand(session(), 44);
        ASSERT_NE(copy, nullptr);
        const bool esc = e.value[0] != '^' && e.value[0] != '+' && e.value[0] != '~';
        EXPECT_EQ(copy->shortcut, (esc ? "\\!" : "") + e.value);
        ASSERT_FALSE(e.keys.empty()) << "the example does not say the keys it gives";
        EXPECT_EQ(copy->label, "HV AR - Copy Attributes (" + e.keys + ")");
        const size_t before = session().callbackLog.size();
        ASSERT_TRUE(fmsim::pressShortcut(session(), e.keys));
        ASSERT_GT(session().callbackLog.size(), before);
        EXPECT_EQ(session().callbackLog[before].what, "command");
        EXPECT_EQ(session().callbackLog[before].a, 44);
    }
}

// Command 59: the note with the file's path, then the configured program
// started on the file, whose path is one quoted argument.
TEST_F(GeneralSettings, OpeningTheTextFileStartsTheConfiguredNotepad)
{
    struct {
        const char *notepadLine;   // nullptr: no such key in the file
        const char *program;       // what the shell is asked to open
    } rows[] = {
        {"NOTEPAD_EXE_PATH=C:\\Tools\\My Editor\\ed.exe", "C:\\Tools\\My Editor\\ed.exe"},
        {nullptr, "C:\\Windows\\NOTEPAD.EXE"},
        {"NOTEPAD_EXE_PATH=C:\\Tools\\missing.exe", "C:\\Windows\\NOTEPAD.EXE"},   // Windows' own
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.notepadLine ? r.notepadLine : "(no key)");
        fmsim::Driver::Options o;
        o.rootFolder = root_.string();
        startSession(o);
        // The settings in the plug-in's folder, whose path has blanks.
        const std::string plugin = o.pluginFolder;
        const std::string text = plugin + "\\HV_Arbolet_Settings.txt";
        fmsim::writeFile(session(), plugin + "\\HV_Arbolet.ini", "SETTINGS_LOCATION=InPluginFolder\r\n");
        fmsim::writeFile(session(), text,
                         std::string("; settings\r\n") + (r.notepadLine ? r.notepadLine : "") + "\r\nX=1\r\n");
        fmsim::makeFolders(session(), "C:\\Tools\\My Editor");
        fmsim::writeFile(session(), "C:\\Tools\\My Editor\\ed.exe", "MZ");
        startPlugin();
        ASSERT_TRUE(driver().alerts().empty()) << driver().alertTexts()[0];
        ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_Open Settings File"));
        ASSERT_EQ(driver().alerts().size(), 1u);
        EXPECT_EQ(driver().alertTexts()[0].rfind(kMessageHeader + "This command will attempt to open a text file "
                                                                  "containing additional plugin settings in Notepad, "
                                                                  "at the following path:\n\n" + text +
                                                                  "\n\nIf the file does not open,",
                                                 0),
                  0u)
            << driver().alertTexts()[0];
        const auto &opened = fmsim::shell(session()).opened;
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].verb, "open");
        EXPECT_EQ(opened[0].file, r.program);
        EXPECT_EQ(opened[0].parameters, "\"" + text + "\"");
    }
}

} // namespace
