// menus_test.cpp -- the simulated FrameMaker's menus, commands and
// separators: FrameMaker's named menus, definitions, placement and moves,
// the tree dump and choosing a command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/ui/menus.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"
#include "tests/support/stand_in_module.h"

namespace {

using Items = std::vector<std::string>;

// The stand-in module's command callback: the commands chosen, in order.
std::vector<int> g_chosen;
void recordCommand(IntT n) { g_chosen.push_back(n); }

class Menus : public hvtest::SimTest {
protected:
    F_ObjHandleT menu(const char *tag) { return F_ApiGetNamedObject(0, FO_Menu, tag); }
    F_ObjHandleT command(IntT n, const char *tag)
    {
        return F_ApiDefineCommandEx(n, tag, tag, "", nullptr);
    }
};

TEST_F(Menus, FrameMakersNamedMenusExist)
{
    const char *names[] = {"!MakerMainMenu", "!ViewOnlyMainMenu", "!BookMainMenu", "!ViewOnlyBookMainMenu",
                           "ElementMenu", "!StructureContextMenu", "!TableTextContextMenu",
                           "!StructuredTextContextMenu", "!BookContextMenu"};
    for (const char *n : names) {
        F_ObjHandleT h = menu(n);
        EXPECT_NE(h, 0u) << n;
        EXPECT_EQ(F_ApiGetObjectType(0, h), FO_Menu) << n;
    }
    EXPECT_EQ(FA_errno, 0);
    // The Element menu stands in the main menu, so it is not a tree of its own.
    Items main = fmsim::menuItems(session(), "!MakerMainMenu");
    EXPECT_NE(std::find(main.begin(), main.end(), "ElementMenu"), main.end());
    EXPECT_EQ(menu("!NoSuchMenu"), 0u);
    EXPECT_NE(FA_errno, 0);
}

TEST_F(Menus, NamedObjectsOfOtherTypesOrWithoutNameFail)
{
    struct { IntT type; const char *name; } rows[] = {{999, "x"}, {FO_MenuItemSeparator, ""},
                                                     {FO_MenuItemSeparator, nullptr}, {FO_Menu, "new menu"}};
    for (const auto &r : rows) {
        FA_errno = 0;
        EXPECT_EQ(F_ApiNewNamedObject(0, r.type, r.name), 0u) << r.type;
        EXPECT_NE(FA_errno, 0) << r.type;
    }
}

TEST_F(Menus, SeparatorsAreNamedObjectsMadeOnce)
{
    F_ObjHandleT s = F_ApiNewNamedObject(0, FO_MenuItemSeparator, "sep one");
    ASSERT_NE(s, 0u);
    EXPECT_EQ(F_ApiGetObjectType(0, s), FO_MenuItemSeparator);
    EXPECT_EQ(F_ApiNewNamedObject(0, FO_MenuItemSeparator, "sep one"), s);
    EXPECT_EQ(F_ApiGetNamedObject(0, FO_MenuItemSeparator, "sep one"), s);
    StringT name = F_ApiGetString(0, s, FP_Name);
    EXPECT_STREQ(name, "sep one");
    F_ApiDeallocateString(&name);
}

TEST_F(Menus, DefinitionsRecordTagLabelShortcutAndViews)
{
    StringT v[] = {const_cast<StringT>("WYSIWYG View"), const_cast<StringT>("Author View")};
    F_StringsT views{2, v};
    F_ObjHandleT m = F_ApiDefineMenu("My Menu", "My Label");
    F_ObjHandleT c = F_ApiDefineAndAddCommandEx(7, m, "my cmd", "Do It", "^d", &views);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(F_ApiDefineMenu("My Menu", "Other"), m);   // a tag defines one menu
    fmsim::MenuItemObject *cmd = fmsim::findCommand(session(), 7);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->tag, "my cmd");
    EXPECT_EQ(cmd->label, "Do It");
    EXPECT_EQ(cmd->shortcut, "^d");
    EXPECT_EQ(cmd->views, std::vector<std::string>({"WYSIWYG View", "Author View"}));
    EXPECT_EQ(fmsim::menuItems(session(), "My Menu"), Items({"7"}));
    EXPECT_EQ(F_ApiGetNamedObject(0, FO_Command, "my cmd"), c);
    StringT label = F_ApiGetString(0, m, FP_Label);
    EXPECT_STREQ(label, "My Label");
    F_ApiDeallocateString(&label);

    StringT bad[] = {const_cast<StringT>("Print View")};
    F_StringsT badViews{1, bad};
    FA_errno = 0;
    EXPECT_EQ(F_ApiDefineCommandEx(8, "x", "x", "", &badViews), 0u);
    EXPECT_NE(FA_errno, 0);
}

TEST_F(Menus, MovingAnItemWithItsPreviousItem)
{
    F_ObjHandleT m = F_ApiDefineMenu("m", "m");
    F_ObjHandleT a = command(1, "a"), b = command(2, "b"), c = command(3, "c");
    for (F_ObjHandleT h : {a, b, c})
        F_ApiAddCommandToMenu(m, h);
    EXPECT_EQ(F_ApiGetId(0, a, FP_PrevMenuItemInMenu), 0u);
    EXPECT_EQ(F_ApiGetId(0, c, FP_PrevMenuItemInMenu), b);

    struct { F_ObjHandleT item, after; Items expect; } rows[] = {
        {c, 0, {"3", "1", "2"}},
        {c, b, {"1", "2", "3"}},
        {a, c, {"2", "3", "1"}},
        {a, a, {"2", "3", "1"}},    // after itself: refused
    };
    for (const auto &r : rows) {
        F_ApiSetId(0, r.item, FP_PrevMenuItemInMenu, r.after);
        EXPECT_EQ(fmsim::menuItems(session(), "m"), r.expect);
    }

    // After an item that is not in the menu: refused, nothing moves.
    F_ObjHandleT stray = command(4, "stray");
    FA_errno = 0;
    F_ApiSetId(0, a, FP_PrevMenuItemInMenu, stray);
    EXPECT_NE(FA_errno, 0);
    EXPECT_EQ(fmsim::menuItems(session(), "m"), Items({"2", "3", "1"}));
    // An item in no menu cannot move.
    FA_errno = 0;
    F_ApiSetId(0, stray, FP_PrevMenuItemInMenu, 0);
    EXPECT_NE(FA_errno, 0);
}

TEST_F(Menus, AMoveActsInTheMenuMostRecentlyAddedTo)
{
    F_ObjHandleT m1 = F_ApiDefineMenu("m1", "m1"), m2 = F_ApiDefineMenu("m2", "m2");
    F_ObjHandleT a = command(1, "a"), s = F_ApiNewNamedObject(0, FO_MenuItemSeparator, "s");
    F_ApiAddCommandToMenu(m1, a);
    F_ApiAddCommandToMenu(m1, s);
    F_ApiAddCommandToMenu(m2, a);
    F_ApiAddCommandToMenu(m2, s);
    F_ApiSetId(0, s, FP_PrevMenuItemInMenu, 0);
    EXPECT_EQ(fmsim::menuItems(session(), "m1"), Items({"1", "s"}));
    EXPECT_EQ(fmsim::menuItems(session(), "m2"), Items({"s", "1"}));

    // A separator added to a menu twice stands there twice; a move takes
    // its latest entry.
    F_ApiAddCommandToMenu(m1, a);
    F_ApiAddCommandToMenu(m1, s);
    EXPECT_EQ(fmsim::menuItems(session(), "m1"), Items({"1", "s", "1", "s"}));
    F_ApiSetId(0, s, FP_PrevMenuItemInMenu, 0);
    EXPECT_EQ(fmsim::menuItems(session(), "m1"), Items({"s", "1", "s", "1"}));
}

TEST_F(Menus, BadAddsFailWithoutChangingAnything)
{
    F_ObjHandleT outer = F_ApiDefineMenu("outer", "o"), inner = F_ApiDefineMenu("inner", "i");
    F_ObjHandleT c = command(1, "c");
    F_ApiAddMenuToMenu(outer, inner);
    struct { F_ObjHandleT to, what; bool asMenu; } rows[] = {
        {inner, outer, true},     // a menu inside itself
        {outer, outer, true},
        {outer, c, true},         // a command is no menu
        {outer, inner, false},    // a menu is no command
        {c, c, false},            // into a command
        {0, c, false},
        {outer, 0, false},
        {outer, 0x37ffffffu, false},   // a menu handle that never existed
    };
    for (const auto &r : rows) {
        FA_errno = 0;
        if (r.asMenu)
            F_ApiAddMenuToMenu(r.to, r.what);
        else
            F_ApiAddCommandToMenu(r.to, r.what);
        EXPECT_NE(FA_errno, 0) << r.to << " " << r.what;
    }
    EXPECT_EQ(fmsim::menuItems(session(), "outer"), Items({"inner"}));
    EXPECT_TRUE(fmsim::menuItems(session(), "inner").empty());
}

TEST_F(Menus, ASecondCommandUnderOneTagKeepsItsOwnNumber)
{
    hvtest::attachStandIn(driver(), hvtest::StandInModule().onCommand(recordCommand));
    g_chosen.clear();
    F_ObjHandleT first = command(30, "shared tag");
    F_ObjHandleT second = command(62, "shared tag");
    EXPECT_NE(first, second);
    F_ApiAddCommandToMenu(menu("EditMenu"), first);
    F_ApiAddCommandToMenu(menu("EditMenu"), second);
    EXPECT_EQ(F_ApiGetNamedObject(0, FO_Command, "shared tag"), second);
    EXPECT_TRUE(fmsim::chooseCommand(session(), "30"));
    EXPECT_TRUE(fmsim::chooseCommand(session(), "62"));
    EXPECT_TRUE(fmsim::chooseCommand(session(), "shared tag"));
    EXPECT_EQ(g_chosen, std::vector<int>({30, 62, 62}));
}

TEST_F(Menus, ChoosingWhatIsNoPluginCommandIsAScriptError)
{
    hvtest::attachStandIn(driver(), hvtest::StandInModule().onCommand(recordCommand));
    g_chosen.clear();
    const char *words[] = {"5", "no such tag", "Cut", ""};
    for (const char *w : words) {
        EXPECT_FALSE(fmsim::chooseCommand(session(), w)) << w;
        EXPECT_EQ(session().scriptErrors.size(), 1u) << w;
        session().scriptErrors.clear();
    }
    EXPECT_TRUE(g_chosen.empty());
}

TEST_F(Menus, TheTreeShowsEveryMenuAndWhatIsPlacedNowhere)
{
    F_ObjHandleT m = F_ApiDefineMenu("Tools Menu", "Tools");
    F_ApiAddMenuToMenu(menu("!MakerMainMenu"), m);
    F_ObjHandleT c = F_ApiDefineAndAddCommandEx(3, m, "tool", "Tool \"A\"", "+t", nullptr);
    F_ApiSetInt(0, c, FP_EnabledWhen, 26);
    F_ApiAddCommandToMenu(m, F_ApiNewNamedObject(0, FO_MenuItemSeparator, "line"));
    command(9, "loose");
    std::string tree = fmsim::menuTree(session());
    EXPECT_EQ(tree.rfind("menu !MakerMainMenu \"Main Menu\"\n", 0), 0u) << tree;
    EXPECT_NE(tree.find("\n  menu Tools Menu \"Tools\"\n"
                        "    command 3 tool \"Tool \\\"A\\\"\" shortcut \"+t\" 1935=26 views \"\"\n"
                        "    separator line\n"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("\nmenu !BookContextMenu \"Book Context Menu\"\n  command OpenBookFiles \"Open\"\n"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("not in any menu:\n  command 9 loose \"loose\" views \"\"\n"), std::string::npos) << tree;
}

TEST_F(Menus, TheUserChoosesOnlyWhatAMenuOrAShortcutOffers)
{
    hvtest::attachStandIn(driver(), hvtest::StandInModule().onCommand(recordCommand));
    hvtest::DocBuilder plain(session(), "C:\\Docs\\plain.fm");
    F_ObjHandleT unstructured = plain.build(hvtest::E(""));
    hvtest::DocBuilder structured(session(), "C:\\Docs\\s.fm");
    F_ObjHandleT withDefs = structured.def("Chapter").build(hvtest::E("Chapter"));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\all.book").buildBook({"C:\\Docs\\s.fm"});
    F_ObjHandleT loose = F_ApiDefineMenu("loose", "Loose");            // placed in no menu
    F_ObjHandleT placed = F_ApiDefineAndAddMenu(menu("ElementMenu"), "placed", "Placed");
    F_ObjHandleT inBooks = F_ApiDefineAndAddMenu(menu("!BookMainMenu"), "inBooks", "In Books");
    // Where the command stands (0: nowhere), its shortcut, property 1935,
    // greyed, the window the user clicks first (0: the focus stays where it
    // is, at first on no window); whether the user can choose it.
    struct {
        F_ObjHandleT in;
        const char *shortcut;
        IntT when;
        bool greyed;
        F_ObjHandleT active;
        bool chosen;
    } rows[] = {
        {menu("EditMenu"), "", 0, false, 0, true},
        {0, "", 0, false, 0, false},
        {loose, "", 0, false, 0, false},
        {placed, "", 0, false, 0, true},                 // below the main menu
        {0, "^k", 0, false, 0, true},                    // its shortcut reaches it
        {placed, "", 26, false, 0, false},               // needs a document
        {placed, "", 26, false, unstructured, true},
        {placed, "", 30, false, unstructured, false},    // needs a structured one
        {placed, "", 30, false, withDefs, true},
        {inBooks, "", 26, false, book, false},           // a book window is no document
        {inBooks, "", 30, false, book, true},            // a structured book offers it
        {placed, "", 30, false, book, false},            // a book window shows the book menus
        {placed, "", 0, true, 0, false},
        {placed, "", 1234, false, withDefs, true},       // a value the simulation does not know
    };
    int number = 100;
    for (const auto &r : rows) {
        SCOPED_TRACE(number);
        std::string tag = "cmd" + std::to_string(++number);
        F_ObjHandleT c = F_ApiDefineCommandEx(number, tag.c_str(), tag.c_str(), r.shortcut, nullptr);
        if (r.in)
            F_ApiAddCommandToMenu(r.in, c);
        if (r.when)
            F_ApiSetInt(0, c, FP_EnabledWhen, r.when);
        session().area<fmsim::MenuState>().item(c)->greyed = r.greyed;
        if (r.active)
            clickWindow(r.active);
        g_chosen.clear();
        EXPECT_EQ(fmsim::chooseCommand(session(), tag), r.chosen);
        EXPECT_EQ(g_chosen, r.chosen ? std::vector<int>{number} : std::vector<int>{});
        EXPECT_EQ(session().scriptErrors.size(), r.chosen ? 0u : 1u);
        session().scriptErrors.clear();
    }
}

// The menu bar follows the window with the focus: a book window shows the
// book menus, a document window the document menus and their context
// menus; with no window FrameMaker shows its main menu alone. A shortcut
// works in any of them.
TEST_F(Menus, TheMenuBarFollowsTheWindowWithTheFocus)
{
    hvtest::attachStandIn(driver(), hvtest::StandInModule().onCommand(recordCommand));
    F_ObjHandleT doc = hvtest::DocBuilder(session(), "C:\\Docs\\s.fm").def("Chapter").build(hvtest::E("Chapter"));
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\all.book").buildBook({"C:\\Docs\\s.fm"});
    F_ApiDefineAndAddMenu(menu("!BookMainMenu"), "bookSub", "Book Sub");
    // Where each command stands; whether the user reaches it with no
    // window, a document window or a book window in front.
    struct {
        const char *in;
        const char *shortcut;
        bool none, document, book;
    } rows[] = {
        {"TableMenu", "", true, true, false},
        {"ElementMenu", "", true, true, false},
        {"EditMenu", "", true, true, true},                 // in the main and the book menus both
        {"!StructureContextMenu", "", false, true, false},
        {"!TableTextContextMenu", "", false, true, false},
        {"!StructuredTextContextMenu", "", false, true, false},
        {"bookSub", "", false, false, true},
        {"!BookContextMenu", "", false, false, true},
        {"!ViewOnlyMainMenu", "", false, false, false},       // no document is view-only
        {"!ViewOnlyBookMainMenu", "", false, false, false},
        {"!BookContextMenu", "^j", true, true, true},
    };
    int number = 300;
    for (const auto &r : rows) {
        std::string tag = "cmd" + std::to_string(++number);
        F_ApiAddCommandToMenu(menu(r.in), F_ApiDefineCommandEx(number, tag.c_str(), tag.c_str(), r.shortcut, nullptr));
    }
    for (F_ObjHandleT focus : {F_ObjHandleT(0), doc, book}) {
        if (focus)
            clickWindow(focus);
        number = 300;
        for (const auto &r : rows) {
            std::string tag = "cmd" + std::to_string(++number);
            const bool expected = focus == 0 ? r.none : focus == doc ? r.document : r.book;
            SCOPED_TRACE(std::string(r.in) + (focus == 0 ? ", no window" : focus == doc ? ", a document" : ", a book"));
            g_chosen.clear();
            EXPECT_EQ(fmsim::chooseCommand(session(), tag), expected);
            EXPECT_EQ(g_chosen, expected ? std::vector<int>{number} : std::vector<int>{});
            EXPECT_EQ(session().scriptErrors.size(), expected ? 0u : 1u);
            session().scriptErrors.clear();
        }
    }
    // Where the focus goes, the menu bar goes: the book window closed, the
    // document window has it again.
    ASSERT_EQ(F_ApiClose(book, FF_CLOSE_MODIFIED), FE_Success);
    EXPECT_TRUE(fmsim::chooseCommand(session(), "cmd301"));
    EXPECT_FALSE(fmsim::chooseCommand(session(), "cmd307"));
    ASSERT_EQ(session().scriptErrors.size(), 1u);
    EXPECT_NE(session().scriptErrors[0].find("a document window's menus"), std::string::npos)
        << session().scriptErrors[0];
    session().scriptErrors.clear();
}

TEST_F(Menus, AShortcutPressedRunsTheLatestCommandWithIt)
{
    hvtest::attachStandIn(driver(), hvtest::StandInModule().onCommand(recordCommand));
    F_ApiDefineCommandEx(201, "ctrl shift c", "A", "^+c", nullptr);
    F_ApiDefineCommandEx(202, "shift t", "B", "+T", nullptr);
    F_ApiDefineCommandEx(203, "esc d d", "C", "\\!dd", nullptr);
    F_ApiDefineCommandEx(204, "esc d d again", "D", "\\!dd", nullptr);
    F_ObjHandleT greyed = F_ApiDefineCommandEx(205, "alt g", "E", "~g", nullptr);
    session().area<fmsim::MenuState>().item(greyed)->greyed = true;
    // Keys pressed; the command they run (0: none, a script error).
    struct { const char *keys; int runs; } rows[] = {
        {"Ctrl+Shift+C", 201}, {"shift+ctrl+c", 201}, {"Shift+t", 202}, {"Esc d d", 204},
        {"Esc D D", 0}, {"Ctrl+C", 0}, {"Alt+G", 0}, {"Ctrl+", 0}, {"C", 0}, {"Hyper+C", 0},
    };
    for (const auto &r : rows) {
        g_chosen.clear();
        EXPECT_EQ(fmsim::pressShortcut(session(), r.keys), r.runs != 0) << r.keys;
        EXPECT_EQ(g_chosen, r.runs ? std::vector<int>{r.runs} : std::vector<int>{}) << r.keys;
        EXPECT_EQ(session().scriptErrors.size(), r.runs ? 0u : 1u) << r.keys;
        session().scriptErrors.clear();
    }
}

} // namespace
