// startup_test.cpp -- the plug-in's start-up as FrameMaker runs it: the
// module loaded from disk, connected and initialised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi_notes.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/sim_test.h"

namespace {

// Empty fixture: startPlugin, startSession, session and driver all come from SimTest, and each
// test starts from a plug-in that is not yet loaded.
class Startup : public hvtest::SimTest {};

TEST_F(Startup, SwitchesToUnicodeAndUtf8)
{
    startPlugin();
    EXPECT_TRUE(session().fdeInitialised);
    EXPECT_TRUE(session().unicode);
    EXPECT_TRUE(session().utf8);
}

TEST_F(Startup, RegistersTheTwentyOneNotificationsInOrder)
{
    startPlugin();
    const std::vector<int> expected = {
        FA_Note_PreWrapElement,   FA_Note_PostWrapElement,  FA_Note_PostChangeElement,
        FA_Note_PreFunction,      FA_Note_PostFunction,     FA_Note_PreOpenDoc,
        FA_Note_PostOpenDoc,      FA_Note_PostDragElement,  FA_Note_PostMouseCommand,
        FA_Note_PreSetAttrValue,  FA_Note_PostSetAttrValue, FA_Note_PreQuitDoc,
        FA_Note_PostQuitDoc,      FA_Note_PreQuitSession,   FA_Note_ClientCall,
        FA_Note_PostOpenXML,      FA_Note_PreInsertElement, FA_Note_PostInsertElement,
        FA_Note_PreSaveDoc,       FA_Note_PreSaveXML,       FA_Note_Dialog_Create,
    };
    std::vector<int> got;
    for (const auto &n : session().notificationLog) {
        // Every logged registration must switch its notification on (state true), not merely
        // appear in the log.
        EXPECT_TRUE(n.state);
        got.push_back(n.notification);
    }
    EXPECT_EQ(got, expected);
    // The literal list pins the constants' numeric values, so a change to the notification header
    // fails here even when the order check above still passes.
    EXPECT_EQ(std::vector<int>({56, 57, 55, 42, 43, 1, 2, 59, 45, 62, 63, 11, 40, 26, 13, 96, 52, 53, 5, 97, 127}),
              expected);
}

TEST_F(Startup, EachLoadStartsWithFreshModuleState)
{
    startPlugin();
    size_t first = session().notificationLog.size();
    // A new session restarts the log, so matching counts show the second load registers exactly as
    // many notifications as the first.
    startSession();
    startPlugin();
    EXPECT_EQ(session().notificationLog.size(), first);
}

TEST_F(Startup, EndsWithThePluginsMenusDefinedAndPlaced)
{
    startPlugin();
    std::vector<std::string> main = fmsim::menuItems(session(), "!MakerMainMenu");
    // ASSERT rather than EXPECT, because back() on an empty list is undefined.
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.back(), "HV_Arbolet");
    EXPECT_EQ(fmsim::menuItems(session(), "HV_Arbolet").front(), "1");
    EXPECT_EQ(fmsim::menuItems(session(), "!TableTextContextMenu").front(), "33");
    EXPECT_EQ(fmsim::findCommand(session(), 2), nullptr);    // FrameMaker 2019: no window commands
    EXPECT_EQ(fmsim::findCommand(session(), 61), nullptr);   // the version built for
    EXPECT_EQ(fmsim::findCommand(session(), 6)->shortcut, "");   // no text file: no keys
}

TEST_F(Startup, ShortcutKeysComeFromTheTextFileInThePluginFolder)
{
    // Each key line maps to one command: "^e" becomes "(Ctrl+e)" in command 6's label, "p p"
    // becomes the shortcut "\!pp" on command 30, and "p a" is shown as "(Esc p a)" in command 62's
    // label.
    fmsim::writeFile(session(), session().options().pluginFolder + "\\HV_Arbolet_Settings.txt",
                     "# Additional settings\r\nCMD_SHORTCUT_EXPAND_ELEMENTS=^e\r\n"
                     "CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS=p p\r\nCMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL=p a\r\n");
    startPlugin();
    EXPECT_EQ(fmsim::findCommand(session(), 6)->label, "HV AR - Expand Elements (Ctrl+e)");
    EXPECT_EQ(fmsim::findCommand(session(), 30)->shortcut, "\\!pp");
    // Guards the dereference below; the test stops here if command 62 is missing.
    ASSERT_NE(fmsim::findCommand(session(), 62), nullptr);
    EXPECT_EQ(fmsim::findCommand(session(), 62)->label, "Show Pop. And Req. Attrs (All) (Esc p a)");
}

// A settings file of 200,000 lines (comments, with the keys last) is read
// whole at start-up, its last lines' keys taken, within the suite's time
// under the sanitizers too: the list of lines grows geometrically.
TEST_F(Startup, ASettingsFileOfTwoHundredThousandLinesIsReadWhole)
{
    std::string text = "# Additional settings\r\n";
    // One header line, 199,997 comment lines and two key lines make exactly 200,000 lines, with
    // the keys last so the whole file must be read.
    for (int i = 0; i < 199997; ++i)
        text += "; note " + std::to_string(i) + "\r\n";
    text += "CMD_SHORTCUT_EXPAND_ELEMENTS=^e\r\nCMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS=p p\r\n";
    fmsim::writeFile(session(), session().options().pluginFolder + "\\HV_Arbolet_Settings.txt", text);
    startPlugin();
    EXPECT_EQ(fmsim::findCommand(session(), 6)->label, "HV AR - Expand Elements (Ctrl+e)");
    EXPECT_EQ(fmsim::findCommand(session(), 30)->shortcut, "\\!pp");
    // The message after << is only built when the expectation fails, that is when alerts exist, so
    // indexing [0] is valid.
    EXPECT_TRUE(driver().alertTexts().empty()) << driver().alertTexts()[0];
}

} // namespace
