// menus_test.cpp -- the plug-in's menus, separators and commands as
// FrameMaker holds them after the menu definition: where the plug-in menu
// goes, which commands exist, the context menus and the shortcut keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sim/ui/menus.h"
#include "tests/support/sim_test.h"
#include "tools/menus.h"
#include "tools/startup.h"

namespace {

using Items = std::vector<std::string>;

// The additional-settings lines as the text file gives them.
struct Lines {
    // Keeps the strings in text_ and builds one pointer per string into its buffer, so list refers
    // to memory owned by this object. Nothing is added to text_ after the loop, so the pointers
    // stay valid. For an empty string, &t[0] points at its terminating null, which gives an empty
    // line.
    explicit Lines(std::vector<std::string> text) : text_(std::move(text))
    {
        for (auto &t : text_)
            ptrs_.push_back(&t[0]);
        list.len = UIntT(ptrs_.size());
        // With no lines, val is null and len is 0, rather than a pointer taken from an empty
        // vector.
        list.val = ptrs_.empty() ? nullptr : ptrs_.data();
    }
    // This is the list that ar_DefineMenus reads. It is valid only while this Lines object lives,
    // because val points into ptrs_ and each pointer points into text_.
    F_StringsT list{0, nullptr};

private:
    std::vector<std::string> text_;
    std::vector<StringT> ptrs_;
};

class PluginMenus : public hvtest::SimTest {
protected:
    // Defines the menus as start-up does, in a session of that FrameMaker.
    void define(int fmMajor, int placement, int noExpandCollapse, const std::vector<std::string> &lines = {})
    {
        // Each call starts a fresh session, so menus from an earlier row do not carry over. The
        // same major version goes into the simulated session and into ar_FmMajorVersion, so the
        // two agree.
        fmsim::Driver::Options o;
        o.fmMajor = fmMajor;
        startSession(o);
        ar_FmMajorVersion = fmMajor;
        // l has to outlive the ar_DefineMenus call, because the list it passes points into l's
        // storage.
        Lines l(lines);
        ar_DefineMenus(&l.list, placement, noExpandCollapse);
    }
    // Returns the menu's item names in the order the simulator holds them.
    Items items(const char *menu) { return fmsim::menuItems(session(), menu); }
    bool has(const char *menu, const std::string &item)
    {
        Items i = items(menu);
        return std::find(i.begin(), i.end(), item) != i.end();
    }
    bool defined(int n) { return fmsim::findCommand(session(), n) != nullptr; }
    // Clamps n to the menu's size, so a shorter menu gives all its items instead of reading past
    // the end. For example, n = 3 on a two-item menu gives both items.
    static Items firstOf(const Items &i, size_t n) { return Items(i.begin(), i.begin() + long(std::min(n, i.size()))); }
    static Items lastOf(const Items &i, size_t n) { return Items(i.end() - long(std::min(n, i.size())), i.end()); }
};

// Each row gives a placement, the no-expand flag and the major version, and whether the _ALL
// shortcut line is present. In these rows, placement 2 moves the plug-in menu out of the main and
// book menus to the head of ElementMenu. The window commands 2, 3, 4 and 12 appear only on version
// 8. Command 61 appears on 8 and 16 but not on 15.
TEST_F(PluginMenus, PlacementAndWhatExists)
{
    const std::string allKey = "CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL=^a";
    struct {
        int placement, noExpand, fm;
        bool allShortcut;
        bool inMain, inBook, inElement, windowGroup, warning;
    } rows[] = {
        {0, 0, 15, false, true, true, false, false, false},     // any place but 2 is 1
        {1, 0, 15, false, true, true, false, false, false},
        {2, 0, 15, false, false, false, true, false, false},
        {3, 0, 15, true, true, true, false, false, false},
        {1, 1, 8, true, true, true, false, true, true},
        {2, 1, 8, false, false, false, true, true, true},
        {1, 0, 16, false, true, true, false, false, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "placement " << r.placement << ", noExpand " << r.noExpand << ", fm "
                                        << r.fm << ", _ALL " << r.allShortcut);
        // Only rows that set allShortcut pass the _ALL key line. Every other row defines with no
        // lines at all.
        define(r.fm, r.placement, r.noExpand, r.allShortcut ? std::vector<std::string>{allKey} : std::vector<std::string>{});
        EXPECT_EQ(has("!MakerMainMenu", "HV_Arbolet"), r.inMain);
        EXPECT_EQ(has("!BookMainMenu", "HV_Arbolet"), r.inBook);
        // For the element menu, both the position (first, followed by a separator) and plain
        // membership are checked.
        EXPECT_EQ(firstOf(items("ElementMenu"), 2) == Items({"HV_Arbolet", "hvar_separator1"}), r.inElement);
        EXPECT_EQ(has("ElementMenu", "HV_Arbolet"), r.inElement);
        if (r.inMain) {
            // When the plug-in menu is in the main menu, it is the last item there.
            EXPECT_EQ(items("!MakerMainMenu").back(), "HV_Arbolet");
        }

        // In every row, both text context menus start with 33, 34 and a separator, and hold 6 and
        // 7. This holds whatever the no-expand flag is.
        for (const char *text : {"!TableTextContextMenu", "!StructuredTextContextMenu"}) {
            EXPECT_EQ(firstOf(items(text), 3), Items({"33", "34", "hvar_separator3"})) << text;
            EXPECT_TRUE(has(text, "6") && has(text, "7")) << text;
        }
        EXPECT_EQ(firstOf(items("!BookContextMenu"), 2), Items({"33", "hvar_separator1"}));
        EXPECT_EQ(lastOf(items("!BookContextMenu"), 2), Items({"hvar_separator2", "hvar_ExpandCollapseMenu_Book"}));
        // The no-expand flag removes 6 and 7 from the structure context menu only.
        EXPECT_EQ(has("!StructureContextMenu", "6"), !r.noExpand);
        EXPECT_EQ(has("!StructureContextMenu", "7"), !r.noExpand);

        // The window group: these commands are defined and placed in the plug-in menu only in rows
        // where windowGroup is true, and so is their separator.
        for (int n : {2, 3, 4, 12}) {
            EXPECT_EQ(defined(n), r.windowGroup) << n;
            EXPECT_EQ(has("HV_Arbolet", std::to_string(n)), r.windowGroup) << n;
        }
        EXPECT_EQ(has("HV_Arbolet", "hvar_separator5"), r.windowGroup);
        EXPECT_EQ(defined(61), r.warning);
        EXPECT_EQ(has("HV_Arbolet", "61"), r.warning);
        // Command 62 exists only when the _ALL line is given. Even then, none of the six menus
        // checked here lists it.
        EXPECT_EQ(defined(62), r.allShortcut);
        for (const char *m : {"!MakerMainMenu", "HV_Arbolet", "!StructureContextMenu", "!TableTextContextMenu",
                              "!StructuredTextContextMenu", "!BookContextMenu"})
            EXPECT_FALSE(has(m, "62")) << m;
    }
}

TEST_F(PluginMenus, TheOrderOfEveryMenu)
{
    // Version 8, placement 1, no-expand off: the full layout of every menu follows.
    define(8, 1, 0);
    EXPECT_EQ(items("HV_Arbolet"),
              Items({"1", "43", "55", "56", "hvar_separator1", "57", "35", "36", "38", "48", "41", "47",
                     "hvar_separator2", "13", "hvar_separator3", "50", "hvar_separator4", "8", "9", "12",
                     "hvar_separator5", "2", "3", "4", "hvar_separator6", "5", "11", "59", "60", "hvar_separator7",
                     "22", "58", "hvar_separator8", "19", "20", "18", "17", "42", "hvar_separator9", "14", "61",
                     "hvar_separator7", "15", "313", "323", "333"}));
    // Both expand/collapse submenus, for documents and for books, carry the same items.
    Items sub = {"23", "24", "25", "26", "27", "hvar_separator1", "29", "30", "31"};
    EXPECT_EQ(items("hvar_ExpandCollapseMenu"), sub);
    EXPECT_EQ(items("hvar_ExpandCollapseMenu_Book"), sub);
    EXPECT_EQ(items("!StructureContextMenu"),
              Items({"NewElement", "WrapElement", "ChangeElement", "hvar_separator1", "6", "7",
                     "hvar_ExpandCollapseMenu", "hvar_separator2", "44", "45", "46"}));
    EXPECT_EQ(items("!TableTextContextMenu"),
              Items({"33", "34", "hvar_separator3", "Cut", "Copy", "Paste", "hvar_separator1", "6", "28", "7",
                     "hvar_ExpandCollapseMenu", "hvar_separator2", "44", "45", "46"}));
    EXPECT_EQ(items("!BookContextMenu"), Items({"33", "hvar_separator1", "OpenBookFiles", "UpdateBook",
                                                "hvar_separator2", "hvar_ExpandCollapseMenu_Book"}));
    // 1935 on 8 and 9 (30) and on the window commands 2, 3, 4 (26).
    for (auto [n, v] : std::vector<std::pair<int, int>>{{8, 30}, {9, 30}, {2, 26}, {3, 26}, {4, 26}, {12, 0}, {1, 0}})
        EXPECT_EQ(F_ApiGetInt(0, fmsim::findCommand(session(), n)->handle(), FP_EnabledWhen), v) << n;
    // Defined and placed nowhere.
    for (int n : {21, 32, 49, 16})
        for (const char *m : {"HV_Arbolet", "!TableTextContextMenu", "!StructuredTextContextMenu",
                              "!StructureContextMenu", "!BookContextMenu", "hvar_ExpandCollapseMenu"}) {
            // Each command is looked up for every menu; it must be defined, yet listed in none of
            // them.
            EXPECT_TRUE(defined(n));
            EXPECT_FALSE(has(m, std::to_string(n))) << n << " in " << m;
        }
}

TEST_F(PluginMenus, ShortcutKeysComeFromTheLines)
{
    // Among these lines are a comment line, blanks around '=', a lower-case key, an empty value,
    // and a value that itself holds an '='.
    define(15, 1, 0,
           {"# comment", "CMD_SHORTCUT_EXPAND_ELEMENTS = ^e", "cmd_shortcut_collapse_elements=c e",
            "CMD_SHORTCUT_REFRESH_EDD=", "CMD_SHORTCUT_COPY_ATTRS=~c=x"});
    // Each label carries the key in readable form in parentheses: "^e" reads Ctrl+e, and "c e"
    // becomes "\!ce", read Esc c e. An empty value leaves the label bare. Command 1 has a Shift+t
    // shortcut that no line sets.
    struct { int n; const char *label, *shortcut; } rows[] = {
        {6, "HV AR - Expand Elements (Ctrl+e)", "^e"},
        {7, "HV AR - Collapse Elements (Esc c e)", "\\!ce"},
        {9, "Reimport (Refresh) EDD", ""},
        {44, "HV AR - Copy Attributes", ""},         // K=a=b: no shortcut
        {1, "Test (Shift+t)", "+t"},
        {3, nullptr, nullptr},                       // FrameMaker 15: not defined
    };
    for (const auto &r : rows) {
        fmsim::MenuItemObject *cmd = fmsim::findCommand(session(), r.n);
        // A row with no label expects the command to be absent. On version 15, command 3 is not
        // defined.
        if (!r.label) {
            EXPECT_EQ(cmd, nullptr) << r.n;
            continue;
        }
        // ASSERT ends this iteration when the command is missing, so cmd is never dereferenced
        // while null.
        ASSERT_NE(cmd, nullptr) << r.n;
        EXPECT_EQ(cmd->label, r.label) << r.n;
        EXPECT_EQ(cmd->shortcut, r.shortcut) << r.n;
    }
    // The tag of command 59 keeps the space in its name.
    EXPECT_EQ(fmsim::findCommand(session(), 59)->tag, "hvar_Open Settings File");
}

TEST_F(PluginMenus, AShorterKeyFindsTheLongerKeysLineWhenThatComesFirst)
{
    // The key of 30 begins the key of 62: whichever line comes first is
    // the one 30 reads.
    struct { std::vector<std::string> lines; const char *for30, *for62; } rows[] = {
        {{"CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS=^p", "CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL=^a"}, "^p", "^a"},
        {{"CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL=^a", "CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS=^p"}, "^a", "^a"},
    };
    for (const auto &r : rows) {
        // Both commands share one tag. 62 reads ^a in both orders, while 30 takes the value of
        // whichever line comes first.
        define(15, 1, 0, r.lines);
        EXPECT_EQ(fmsim::findCommand(session(), 30)->shortcut, r.for30);
        EXPECT_EQ(fmsim::findCommand(session(), 62)->shortcut, r.for62);
        EXPECT_EQ(fmsim::findCommand(session(), 62)->tag, "hvar_ShowPopAttrs");
        EXPECT_EQ(fmsim::findCommand(session(), 30)->tag, "hvar_ShowPopAttrs");
    }
}

} // namespace
