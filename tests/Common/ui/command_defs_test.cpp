// command_defs_test.cpp -- commands defined with their shortcuts spelled
// into the label, the two views, translated labels, function codes and the
// maker's shared menus, as the simulated FrameMaker records them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/text/library_state.h"
#include "Common/ui/command_defs.h"
#include "platform/sim/ui/menus.h"
#include "tests/support/sim_test.h"

namespace {

using Items = std::vector<std::string>;

// Runs each test against session(), the simulated FrameMaker.
class CommandDefs : public hvtest::SimTest {};

TEST_F(CommandDefs, ShortcutsAreSpelledIntoTheLabel)
{
    // An Esc prefix is spelled "Esc" with each key separated by a space. '~' becomes "Alt+", '^'
    // "Ctrl+" and '+' "Shift+". For "^kx" only the first key is kept, both in the label and in
    // what is passed. "F5", empty, null and hv_ERROR_STRING give neither a label part nor a
    // shortcut. A prefix with no key is passed on but not labelled.
    struct {
        const char *shortcut;
        const char *label;     // what follows "Go"
        const char *passed;    // the shortcut FrameMaker receives
    } rows[] = {
        {"\\!ea", " (Esc e a)", "\\!ea"},
        {"\\!e", " (Esc e)", "\\!e"},
        {"~k", " (Alt+k)", "~k"},
        {"^kx", " (Ctrl+k)", "^k"},
        {"+t", " (Shift+t)", "+t"},
        {"F5", "", ""},
        {"", "", ""},
        {nullptr, "", ""},
        {hv_ERROR_STRING, "", ""},
        {"\\!", "", "\\!"},        // prefix only: passed as it is
        {"^", "", "^"},
        // Keys are whole UTF-8 characters, in the label and in the cut.
        {"\\!\xc3\xa9\xe2\x82\xac", " (Esc \xc3\xa9 \xe2\x82\xac)", "\\!\xc3\xa9\xe2\x82\xac"},
        {"^\xc3\xa9x", " (Ctrl+\xc3\xa9)", "^\xc3\xa9"},
        // A byte that is no character is left out of the label.
        {"\\!a\xff" "b", " (Esc a b)", "\\!a\xff" "b"},
    };
    // Numbers start at 101, so each row defines a separate command that findCommand can look up.
    int n = 100;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.shortcut ? r.shortcut : "(null)");
        F_ObjHandleT h = hv_DefineCommand(++n, 0, "go", "Go", r.shortcut);
        ASSERT_NE(h, 0u);
        fmsim::MenuItemObject *cmd = fmsim::findCommand(session(), n);
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->label, std::string("Go") + r.label);
        EXPECT_EQ(cmd->shortcut, r.passed);
        // The label stays valid UTF-8 even when the shortcut holds an invalid byte.
        EXPECT_TRUE(hv_StrIsValidUTF8(cmd->label.c_str()));
        // Every command is placed in both views.
        EXPECT_EQ(cmd->views, Items({"WYSIWYG View", "Author View"}));
    }
}

TEST_F(CommandDefs, AMenuGivenPlacesTheCommandAtItsEnd)
{
    // Commands given a menu are appended in order, and menuItems lists them by number. A menu of 0
    // places the command in no menu. The tag is the third argument.
    F_ObjHandleT menu = F_ApiDefineMenu("m", "M");
    hv_DefineCommand(1, menu, "one", "One", "");
    hv_DefineCommand(2, menu, "two words", "Two", "+2");
    hv_DefineCommand(3, 0, "three", "Three", "");
    EXPECT_EQ(fmsim::menuItems(session(), "m"), Items({"1", "2"}));
    EXPECT_EQ(fmsim::findCommand(session(), 2)->tag, "two words");
}

TEST_F(CommandDefs, TranslatedDefinitionsKeepTheirLabelsAsBuilt)
{
    // A translated definition spells the shortcut into the label in the same way.
    hv_DefineCommandTranslated(61, "warn", "WARNING!...", "\\!vw");
    EXPECT_EQ(fmsim::findCommand(session(), 61)->label, "WARNING!... (Esc v w)");
    // 10 is the main menu's size before any shared menu is added; the shared-menus test below sees
    // it grow to 11.
    EXPECT_EQ(fmsim::menuItems(session(), "!MakerMainMenu").size(), 10u);   // placed nowhere
    F_ObjHandleT menu = hv_DefineMenuTranslated("tm", "Translated Menu");
    StringT label = F_ApiGetString(0, menu, FP_Label);
    EXPECT_STREQ(label, "Translated Menu");
    F_ApiDeallocateString(&label);
}

TEST_F(CommandDefs, RunFcodeRunsOneCode)
{
    // hv_RunFcode returns whatever the session reports, and the session records exactly one code
    // run.
    session().fcodesResult = -3;
    EXPECT_EQ(hv_RunFcode(0x44c), -3);
    EXPECT_EQ(session().fcodesRun, std::vector<int>({0x44c}));
}

TEST_F(CommandDefs, SharedMakerMenusAreMadeOnceAndFilled)
{
    // With 0 as the third argument, menu a goes only into the document menus. With 1, menu b goes
    // into the book menus as well. The four shared menus are created on the first call only, and
    // each main menu gains a single item.
    F_ObjHandleT a = F_ApiDefineMenu("a", "A"), b = F_ApiDefineMenu("b", "B");
    hv_AddToMakerMenus(a, 1, 0);
    hv_AddToMakerMenus(b, 1, 1);
    // Returns the last item of a menu, or "" when the menu has none.
    auto tail = [&](const char *menu) {
        Items all = fmsim::menuItems(session(), menu);
        return all.empty() ? std::string() : all.back();
    };
    EXPECT_EQ(tail("!MakerMainMenu"), "!TarnhollowDocMenu");
    EXPECT_EQ(tail("!ViewOnlyMainMenu"), "!TarnhollowDocViewOnlyMenu");
    EXPECT_EQ(tail("!BookMainMenu"), "!TarnhollowBookMenu");
    EXPECT_EQ(tail("!ViewOnlyBookMainMenu"), "!TarnhollowBookViewOnlyMenu");
    EXPECT_EQ(fmsim::menuItems(session(), "!MakerMainMenu").size(), 11u);   // made once
    EXPECT_EQ(fmsim::menuItems(session(), "!TarnhollowDocMenu"), Items({"a", "b"}));
    EXPECT_EQ(fmsim::menuItems(session(), "!TarnhollowDocViewOnlyMenu"), Items({"a", "b"}));
    EXPECT_EQ(fmsim::menuItems(session(), "!TarnhollowBookMenu"), Items({"b"}));
    EXPECT_EQ(fmsim::menuItems(session(), "!TarnhollowBookViewOnlyMenu"), Items({"b"}));
    StringT label = F_ApiGetString(0, F_ApiGetNamedObject(0, FO_Menu, "!TarnhollowBookMenu"), FP_Label);
    EXPECT_STREQ(label, "Tarnhollow");
    F_ApiDeallocateString(&label);
}

} // namespace
