// menus.h -- the simulated FrameMaker's menus, commands and separators,
// and the user's side of them: the menu tree and choosing a command.
//
// FrameMaker's own named menus ("!MakerMainMenu", "ElementMenu", the view-
// only and book menus, the context menus) exist from the start with a few
// items of FrameMaker's own, so that "first place" and "at the end" mean
// something. Definitions are kept in order. The user chooses only what a
// menu or a shortcut offers; code may run any command. An item may stand in several
// menus, and more than once in one menu (a separator added twice draws two
// lines); FP_PrevMenuItemInMenu works on the item's latest entry in the menu
// it was most recently added to. A command defined under a tag already in
// use is a second command with its own number and label; a look-up by tag
// finds the latest.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

// The window a top-level menu of FrameMaker's belongs to: its menu bar
// (and context menus) are what the user meets while that window has the
// focus. No window: FrameMaker's document menu bar alone. The view-only
// menus are a view-only document's or book's, which the simulation does
// not have.
enum class MenuWindow { None, Document, Book, ViewOnly };
struct MenuPlace {
    MenuWindow window;
    bool contextMenu;      // opened on the window, not in its menu bar
};

class MenuItemObject : public Object {
public:
    MenuItemObject(Kind kind, Handle handle) : Object(kind, handle) {}

    std::string tag;                 // menus, commands; the name of a separator
    std::string label;
    bool frameMakers = false;        // one of FrameMaker's own, not the plug-in's
    // Commands.
    int number = 0;
    std::string shortcut;
    std::vector<std::string> views;
    // Menus: the items in order (an item may repeat).
    std::vector<Handle> items;
    // Commands: greyed out by FrameMaker for a reason of its own (a test
    // sets it), whatever property 1935 says.
    bool greyed = false;
    // The menu this item was most recently added to (0 when none).
    Handle lastMenu = 0;

    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

class MenuState : public AreaState {
public:
    explicit MenuState(Session &session);

    MenuItemObject &define(Kind kind, const std::string &tag, const std::string &label, bool frameMakers);
    // Lookups: the latest definition of the kind with that tag, or null.
    MenuItemObject *byTag(Kind kind, const std::string &tag) const;
    // The command or menu defined after this one, of the same kind (the
    // session lists of commands and of menus).
    Handle nextOfKind(Handle after) const;
    MenuItemObject *item(Handle h) const;
    // Appends the item to the menu; false (nothing changed) when the menu
    // would come to stand inside itself.
    bool add(MenuItemObject &menu, MenuItemObject &item);
    // Whether the menu `inner` is `outer` or stands somewhere below it.
    bool contains(const MenuItemObject &outer, Handle inner) const;

    // Every menu, command and separator in order of definition.
    std::vector<Handle> definitions;
    // FrameMaker's top-level menus, in the order the tree lists them, and
    // the window each belongs to.
    std::vector<Handle> roots;
    std::map<Handle, MenuPlace> rootPlaces;

private:
    Session &session_;
};

// The whole tree as text: each of FrameMaker's top-level menus with
// everything below it, then what the plug-in defined and placed nowhere.
// One item a line, indented two blanks per level:
//   menu TAG "Label"
//   command N TAG "Label" [shortcut "S"] [1935=V] [views "A, B"]
//   separator NAME
// FrameMaker's own commands show no number.
//
// In brief, only what the plug-in put in the menus: FrameMaker's own
// commands and separators are left out, a menu of FrameMaker's only when
// something of the plug-in's stands below it, and every separator; a
// menu whose items were shown already appears again as its line and
// "(as above)".
std::string menuTree(Session &session, bool brief = false);

// The items of a menu (looked up by tag) as words: a plug-in command as its
// number, any other item as its tag. Empty for an unknown menu.
std::vector<std::string> menuItems(Session &session, const std::string &menuTag);

// The plug-in command defined with that number (the latest), or null.
MenuItemObject *findCommand(Session &session, int number);

// Chooses a plug-in command as the user would, by its number or its tag
// (the latest command of that tag): calls the plug-in's command callback.
// The user reaches only a command that stands in a menu below one of the
// top-level menus shown for the window with the focus (menusShown), or
// has a shortcut, and that FrameMaker offers now (commandAvailable). A command that is not defined, is
// FrameMaker's own, cannot be reached or is greyed out is a script error
// and returns false; code (the plug-in's callback called directly) may
// still run any command.
bool chooseCommand(Session &session, const std::string &numberOrTag);

// Presses a shortcut as the user types it: "Ctrl+Shift+C", "Alt+X",
// "Shift+T" (modifiers Ctrl, Alt, Shift in any order, then the key; a
// letter key matches either case) or "Esc d d" (the Esc key, then keys
// typed one by one, as they are). Runs the latest plug-in command defined
// with that shortcut when FrameMaker offers it; a shortcut of no command,
// an unreadable one or a greyed-out command is a script error and gives
// false.
bool pressShortcut(Session &session, const std::string &keys);
// The command that shortcut runs (the latest plug-in command defined with
// it), whether FrameMaker offers it now or not; null for a shortcut of no
// command or an unreadable one.
MenuItemObject *shortcutCommand(Session &session, const std::string &keys);

// Whether FrameMaker offers the command now: not greyed, and what its
// property 1935 asks for holds (26: a document is active; 30: a
// structured document or book, one with element definitions, is active,
// so a book window offers it too; 0 and values the simulation does not
// know: always).
bool commandAvailable(Session &session, const MenuItemObject &command);
// The window with the focus, as the menu bar follows it: a book window,
// a document window, or none.
MenuWindow focusedWindow(Session &session);
// FrameMaker's top-level menus the user meets now, by the window with the
// focus: a book window's book main menu and book context menu; a document
// window's main menu and its three context menus; with no window, the
// main menu alone.
std::vector<Handle> menusShown(Session &session);
// Whether the item stands in a menu the user can reach now, from one of
// the top-level menus shown for the window with the focus.
bool inReachableMenu(Session &session, const MenuItemObject &item);

} // namespace fmsim
