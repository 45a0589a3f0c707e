// menus.cpp -- menus, commands and separators: the model, the menu tree,
// and choosing a command or pressing its shortcut as the user does (the
// API calls that define and place them are api/menus.cpp's).
#include "platform/sim/ui/menus.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "platform/fapi_core.h"
#include "platform/fapi_menus.h"
#include "platform/fapi_props.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/ui/dialog_resources.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/named_objects.h"

namespace fmsim {

FMSIM_DECLARE_PROPS(menus)
{
    // Name and the previous-item link are declared for all three kinds; only commands get
    // FP_EnabledWhen and a command number, and the session-wide chains are declared for commands
    // and for menus.
    for (Kind k : {kMenu, kCommand, kSeparator}) {
        s.declare(k, FP_Name, PType::String, true);
        s.declare(k, FP_PrevMenuItemInMenu, PType::Id, false);
    }
    s.declare(kMenu, FP_Label, PType::String, false);
    s.declare(kCommand, FP_Label, PType::String, false);
    s.declare(kCommand, FP_EnabledWhen, PType::Int, false);
    s.declare(kCommand, FP_CommandNum, PType::Int, true);
    s.declare(kCommand, FP_NextCommandInSession, PType::Id, true);
    s.declare(kSession, FP_FirstCommandInSession, PType::Id, true);
    s.declare(kMenu, FP_NextMenuItemInSession, PType::Id, true);
    s.declare(kSession, FP_FirstMenuItemInSession, PType::Id, true);
}

namespace {

// FrameMaker's own menus: each top-level menu with its items. An item
// named here twice is one object standing in both menus.
struct BuiltinItem {
    Kind kind;
    const char *tag;
    const char *label;
};
struct BuiltinMenu {
    const char *tag;
    const char *label;
    std::vector<BuiltinItem> items;
    // The window whose menu bar or context menu it is; nested menus
    // (the Element menu) take their window from the menu holding them.
    MenuWindow window = MenuWindow::Document;
    bool contextMenu = false;
};

const std::vector<BuiltinMenu> &builtinMenus()
{
    // The list is walked in order by the MenuState constructor: ElementMenu is first created as an
    // item of the main menu, so its own entry later finds it by tag and it never becomes a root;
    // the Element commands also reappear in the context menus as the same objects.
    static const std::vector<BuiltinMenu> menus = {
        {"!MakerMainMenu", "Main Menu",
         {{kMenu, "FileMenu", "File"}, {kMenu, "EditMenu", "Edit"}, {kMenu, "FormatMenu", "Format"},
          {kMenu, "ViewMenu", "View"}, {kMenu, "SpecialMenu", "Special"}, {kMenu, "GraphicsMenu", "Graphics"},
          {kMenu, "TableMenu", "Table"}, {kMenu, "ElementMenu", "Element"}, {kMenu, "WindowMenu", "Window"},
          {kMenu, "HelpMenu", "Help"}}},
        {"ElementMenu", "Element",
         {{kCommand, "NewElement", "New Element..."}, {kCommand, "WrapElement", "Wrap Element..."},
          {kCommand, "ChangeElement", "Change Element..."}, {kCommand, "ValidateElements", "Validate..."}}},
        {"!ViewOnlyMainMenu", "View-Only Main Menu",
         {{kMenu, "FileMenu", "File"}, {kMenu, "WindowMenu", "Window"}, {kMenu, "HelpMenu", "Help"}},
         MenuWindow::ViewOnly},
        {"!BookMainMenu", "Book Main Menu",
         {{kMenu, "FileMenu", "File"}, {kMenu, "EditMenu", "Edit"}, {kMenu, "BookAddMenu", "Add"},
          {kMenu, "ViewMenu", "View"}, {kMenu, "WindowMenu", "Window"}, {kMenu, "HelpMenu", "Help"}},
         MenuWindow::Book},
        {"!ViewOnlyBookMainMenu", "View-Only Book Main Menu",
         {{kMenu, "FileMenu", "File"}, {kMenu, "WindowMenu", "Window"}, {kMenu, "HelpMenu", "Help"}},
         MenuWindow::ViewOnly},
        {"!StructureContextMenu", "Structure View Context Menu",
         {{kCommand, "NewElement", "New Element..."}, {kCommand, "WrapElement", "Wrap Element..."},
          {kCommand, "ChangeElement", "Change Element..."}},
         MenuWindow::Document, true},
        {"!TableTextContextMenu", "Table Text Context Menu",
         {{kCommand, "Cut", "Cut"}, {kCommand, "Copy", "Copy"}, {kCommand, "Paste", "Paste"}},
         MenuWindow::Document, true},
        {"!StructuredTextContextMenu", "Structured Text Context Menu",
         {{kCommand, "Cut", "Cut"}, {kCommand, "Copy", "Copy"}, {kCommand, "Paste", "Paste"},
          {kCommand, "NewElement", "New Element..."}},
         MenuWindow::Document, true},
        {"!BookContextMenu", "Book Context Menu",
         {{kCommand, "OpenBookFiles", "Open"}, {kCommand, "UpdateBook", "Update Book..."}},
         MenuWindow::Book, true},
    };
    return menus;
}

// What property 1935 asks for, as far as the simulation knows it.
constexpr int64_t kNeedsDocument = 26;
// These are the only two values of FP_EnabledWhen that commandAvailable checks; any other value,
// including none, leaves a command available.
constexpr int64_t kNeedsStructuredDocument = 30;   // or a structured book

} // namespace

// ---------------------------------------------------------------------------
// Menu items

Status MenuItemObject::get(int num, PType want, Value &out) const
{
    // The property must be in the schema for this kind and be asked for with its declared type
    // before any value is given.
    const PropSpec *spec = Schema::instance().find(kind(), num);
    if (!spec)
        return Status::BadProp;
    if (spec->type != want)
        return Status::BadType;
    if (num == FP_Name) {
        out = tag;
        return Status::Ok;
    }
    if (num == FP_Label) {
        out = label;
        return Status::Ok;
    }
    if (num == FP_CommandNum) {
        // FrameMaker's own commands report -1 as their number, whatever number they hold.
        out = int64_t{frameMakers ? -1 : number};
        return Status::Ok;
    }
    if (num == FP_NextCommandInSession || num == FP_NextMenuItemInSession) {
        Session *s = Session::current();
        // The next object of the same kind in definition order, or 0 when there is no current
        // session or this is the last.
        out = int64_t{s ? s->area<MenuState>().nextOfKind(handle()) : 0};
        return Status::Ok;
    }
    // The entry just before this item's latest entry in the menu it was last added to; for
    // example, with items [A, B, A] the answer for A is B. It is 0 when that entry is first, or
    // when the item is not in the menu.
    if (num == FP_PrevMenuItemInMenu) {
        out = int64_t{0};
        Session *s = Session::current();
        MenuItemObject *menu = s ? s->area<MenuState>().item(lastMenu) : nullptr;
        if (menu) {
            auto it = std::find(menu->items.rbegin(), menu->items.rend(), handle());
            if (it != menu->items.rend() && std::next(it) != menu->items.rend())
                out = int64_t{*std::next(it)};
        }
        return Status::Ok;
    }
    return Object::get(num, want, out);
}

Status MenuItemObject::set(int num, PType given, const Value &in)
{
    // writable() checks that the property may be set with this type before either special case is
    // handled.
    if (Status st = writable(num, given); st != Status::Ok)
        return st;
    if (num == FP_Label) {
        label = std::get<std::string>(in);
        return Status::Ok;
    }
    if (num != FP_PrevMenuItemInMenu)
        return Object::set(num, given, in);

    // Moves the item's latest entry in its most recent menu: to the front
    // for 0, else right after the latest entry of the item named.
    Session *s = Session::current();
    // Only the menu the item was last added to is changed; 0 for the whole session or the item
    // itself as the "after" item is refused.
    MenuItemObject *menu = s ? s->area<MenuState>().item(lastMenu) : nullptr;
    Handle after = Handle(std::get<int64_t>(in));
    if (!menu || after == handle())
        return Status::BadValue;
    auto &items = menu->items;
    auto self = std::find(items.rbegin(), items.rend(), handle());
    if (self == items.rend())
        return Status::BadValue;
    // The "after" item must already be in the same menu; this is checked before the item is
    // removed, on the whole list.
    if (after != 0 && std::find(items.begin(), items.end(), after) == items.end())
        return Status::BadValue;
    // std::next(self).base() turns the reverse iterator into a forward one at the same element, so
    // the latest entry is the one erased.
    items.erase(std::next(self).base());
    auto pos = items.begin();
    if (after != 0)
        pos = std::find(items.rbegin(), items.rend(), after).base();
    items.insert(pos, handle());
    return Status::Ok;
}

// ---------------------------------------------------------------------------
// The menu model

MenuState::MenuState(Session &session) : session_(session)
{
    for (const BuiltinMenu &b : builtinMenus()) {
        // A menu already created as an item of an earlier builtin menu is reused, and it does not
        // become a root.
        MenuItemObject *menu = byTag(kMenu, b.tag);
        if (!menu) {
            // Only menus new at this point become roots and get their window and context-menu
            // place.
            menu = &define(kMenu, b.tag, b.label, true);
            roots.push_back(menu->handle());
            rootPlaces[menu->handle()] = {b.window, b.contextMenu};
        }
        for (const BuiltinItem &i : b.items) {
            MenuItemObject *item = byTag(i.kind, i.tag);
            // An item named in several builtin menus is defined once and added to each, so later
            // changes to it show everywhere it stands.
            if (!item)
                item = &define(i.kind, i.tag, i.label, true);
            add(*menu, *item);
            if (i.kind == kMenu)
                roots.erase(std::remove(roots.begin(), roots.end(), item->handle()), roots.end());
        }
    }
}

MenuItemObject &MenuState::define(Kind kind, const std::string &tag, const std::string &label, bool frameMakers)
{
    // Every definition is appended to definitions; that order drives nextOfKind, and byTag and
    // findCommand search it from the newest back.
    MenuItemObject &obj = session_.store().make<MenuItemObject>(kind);
    obj.tag = tag;
    obj.label = label;
    obj.frameMakers = frameMakers;
    definitions.push_back(obj.handle());
    // The session lists of commands and of menus begin with the first
    // one of their kind defined.
    Object &so = session_.sessionObject();
    // The session's first command and first menu are set only while still 0, so they stay on the
    // earliest of each kind; separators never set either.
    if (kind == kCommand && so.storedInt(FP_FirstCommandInSession) == 0)
        so.store(FP_FirstCommandInSession, int64_t{obj.handle()});
    if (kind == kMenu && so.storedInt(FP_FirstMenuItemInSession) == 0)
        so.store(FP_FirstMenuItemInSession, int64_t{obj.handle()});
    return obj;
}

Handle MenuState::nextOfKind(Handle after) const
{
    // An unknown handle gives 0; a later entry whose object can no longer be found as a menu item
    // is skipped.
    auto it = std::find(definitions.begin(), definitions.end(), after);
    if (it == definitions.end())
        return 0;
    const Kind kind = kindOf(after);
    for (++it; it != definitions.end(); ++it)
        if (kindOf(*it) == kind && item(*it))
            return *it;
    return 0;
}

MenuItemObject *MenuState::byTag(Kind kind, const std::string &tag) const
{
    // The search runs from the newest definition back, so when a tag is defined more than once,
    // the latest definition wins.
    for (auto it = definitions.rbegin(); it != definitions.rend(); ++it) {
        MenuItemObject *obj = item(*it);
        if (obj && obj->kind() == kind && obj->tag == tag)
            return obj;
    }
    return nullptr;
}

MenuItemObject *MenuState::item(Handle h) const
{
    Kind k = kindOf(h);
    // The kind is checked before the store lookup, so handle 0 and handles of other kinds give
    // nullptr without a cast.
    if (h == 0 || (k != kMenu && k != kCommand && k != kSeparator))
        return nullptr;
    return dynamic_cast<MenuItemObject *>(session_.store().find(h));
}

bool MenuState::contains(const MenuItemObject &outer, Handle inner) const
{
    // A menu counts as containing itself; otherwise submenus are searched recursively and commands
    // and separators are not followed.
    if (outer.handle() == inner)
        return true;
    for (Handle h : outer.items)
        if (kindOf(h) == kMenu)
            if (MenuItemObject *sub = item(h); sub && contains(*sub, inner))
                return true;
    return false;
}

bool MenuState::add(MenuItemObject &menu, MenuItemObject &entry)
{
    // A menu may not be added to itself or to any menu inside it, which keeps the menu tree free
    // of cycles; the same entry may be added more than once, and lastMenu follows the most recent
    // add.
    if (entry.kind() == kMenu && contains(entry, menu.handle()))
        return false;
    menu.items.push_back(entry.handle());
    entry.lastMenu = menu.handle();
    return true;
}

// ---------------------------------------------------------------------------
// Named objects: menus and commands by tag, separators by name

static NamedObjectType namedOfKind(Kind kind, bool makeable)
{
    NamedObjectType t;
    // Lookup by name goes to byTag, so the newest definition of that tag and kind is found, or 0.
    t.find = [kind](Session &s, Handle, const std::string &name) -> Handle {
        MenuItemObject *obj = s.area<MenuState>().byTag(kind, name);
        return obj ? obj->handle() : 0;
    };
    // Only separators can be made by name; a made separator is the plug-in's, with an empty label.
    if (makeable)
        t.make = [kind](Session &s, Handle docId, const std::string &name) -> Handle {
            // Separators belong to the session, so any document id is refused with FE_BadDocId.
            if (docId != 0) {
                fail(FE_BadDocId);
                return 0;
            }
            return s.area<MenuState>().define(kind, name, "", false).handle();
        };
    return t;
}

FMSIM_NAMED_OBJECT_TYPE(menus, FO_Menu) { return namedOfKind(kMenu, false); }
FMSIM_NAMED_OBJECT_TYPE(commands, FO_Command) { return namedOfKind(kCommand, false); }
FMSIM_NAMED_OBJECT_TYPE(separators, FO_MenuItemSeparator) { return namedOfKind(kSeparator, true); }

// ---------------------------------------------------------------------------
// The user's side

// One item's line, without its line end.
static void writeLine(std::ostringstream &o, const MenuItemObject &obj, int depth)
{
    // Each level of depth indents by two spaces.
    o << std::string(size_t(depth) * 2, ' ');
    switch (obj.kind()) {
    case kMenu: o << "menu " << obj.tag << " " << quotedText(obj.label); break;
    case kSeparator: o << "separator " << obj.tag; break;
    default:
        o << "command ";
        // FrameMaker's commands are written without a number, because their number is not
        // reported.
        if (!obj.frameMakers)
            o << obj.number << " ";
        o << obj.tag << " " << quotedText(obj.label);
        if (!obj.shortcut.empty())
            o << " shortcut " << quotedText(obj.shortcut);
        // The FP_EnabledWhen value is shown only when it is stored and nonzero.
        if (const Value *v = obj.stored(FP_EnabledWhen); v && std::get<int64_t>(*v) != 0)
            o << " 1935=" << std::get<int64_t>(*v);
        // Views are listed only for the plug-in's commands whose views are not exactly "WYSIWYG
        // View" followed by "Author View".
        if (!obj.frameMakers && obj.views != std::vector<std::string>{"WYSIWYG View", "Author View"}) {
            o << " views \"";
            for (size_t i = 0; i < obj.views.size(); ++i)
                o << (i ? ", " : "") << obj.views[i];
            o << "\"";
        }
        break;
    }
}

static void writeItem(std::ostringstream &o, const MenuState &st, const MenuItemObject &obj, int depth)
{
    writeLine(o, obj, depth);
    o << "\n";
    // The depth limit of 32 stops the recursion at that depth.
    if (obj.kind() == kMenu && depth < 32)
        for (Handle h : obj.items)
            if (MenuItemObject *sub = st.item(h))
                writeItem(o, st, *sub, depth + 1);
}

// Whether a command or menu of the plug-in's stands in the menu or below it.
static bool holdsPluginItems(const MenuState &st, const MenuItemObject &menu, int depth)
{
    for (Handle h : menu.items)
        if (const MenuItemObject *sub = st.item(h)) {
            if (sub->kind() == kSeparator)
                continue;
            // Separators never count; a submenu counts when anything inside it, down to depth 32,
            // is the plug-in's.
            if (!sub->frameMakers || (sub->kind() == kMenu && depth < 32 && holdsPluginItems(st, *sub, depth + 1)))
                return true;
        }
    return false;
}

static void writeBrief(std::ostringstream &o, const MenuState &st, const MenuItemObject &obj, int depth,
                       std::set<Handle> &shown)
{
    if (obj.kind() == kSeparator)
        return;
    // FrameMaker's own commands are left out, and so are its menus unless they hold the plug-in's
    // items somewhere below.
    if (obj.frameMakers && (obj.kind() != kMenu || !holdsPluginItems(st, obj, depth)))
        return;
    writeLine(o, obj, depth);
    if (obj.kind() != kMenu) {
        o << "\n";
        return;
    }
    // A menu reached a second time, such as a File menu shared by several menu bars, is marked
    // "(as above)" instead of being written out again.
    if (!shown.insert(obj.handle()).second) {
        o << " (as above)\n";
        return;
    }
    o << "\n";
    if (depth < 32)
        for (Handle h : obj.items)
            if (MenuItemObject *sub = st.item(h))
                writeBrief(o, st, *sub, depth + 1, shown);
}

std::string menuTree(Session &session, bool brief)
{
    MenuState &st = session.area<MenuState>();
    std::ostringstream o;
    std::set<Handle> placed, shown;
    // placed collects every handle that stands in any menu, so the second pass can find the
    // plug-in's items that stand in none.
    for (Handle h : st.definitions)
        if (MenuItemObject *m = st.item(h); m && m->kind() == kMenu)
            placed.insert(m->items.begin(), m->items.end());
    // Roots are written in the order the constructor made them, and the shown set is shared across
    // all of them.
    for (Handle h : st.roots)
        if (MenuItemObject *root = st.item(h)) {
            if (brief)
                writeBrief(o, st, *root, 0, shown);
            else
                writeItem(o, st, *root, 0);
        }
    bool heading = false;
    for (Handle h : st.definitions) {
        MenuItemObject *obj = st.item(h);
        // FrameMaker's own items and items already in a menu are skipped; the brief tree also
        // leaves out loose separators.
        if (!obj || obj->frameMakers || placed.count(h) || (brief && obj->kind() == kSeparator))
            continue;
        // The heading is written once, before the first unplaced item.
        if (!heading)
            o << "not in any menu:\n";
        heading = true;
        if (brief)
            writeBrief(o, st, *obj, 1, shown);
        else
            writeItem(o, st, *obj, 1);
    }
    return o.str();
}

std::vector<std::string> menuItems(Session &session, const std::string &menuTag)
{
    MenuState &st = session.area<MenuState>();
    std::vector<std::string> out;
    MenuItemObject *menu = st.byTag(kMenu, menuTag);
    if (!menu)
        return out;
    for (Handle h : menu->items)
        if (MenuItemObject *obj = st.item(h))
            out.push_back(obj->kind() == kCommand && !obj->frameMakers ? std::to_string(obj->number) : obj->tag);
    return out;
}

MenuItemObject *findCommand(Session &session, int number)
{
    MenuState &st = session.area<MenuState>();
    // The newest definition with the number wins; FrameMaker's commands are never matched by
    // number.
    for (auto it = st.definitions.rbegin(); it != st.definitions.rend(); ++it) {
        MenuItemObject *obj = st.item(*it);
        if (obj && obj->kind() == kCommand && !obj->frameMakers && obj->number == number)
            return obj;
    }
    return nullptr;
}

namespace {

// A shortcut taken apart: the Esc key and the keys typed after it, or
// modifiers held with one key.
struct Keys {
    bool esc = false;
    int mods = 0;                // kCtrl | kAlt | kShift
    std::string keys;
    bool operator==(const Keys &o) const
    {
        // Esc sequences must match exactly, case included, while a key held with modifiers matches
        // in either case; for example, "^C" matches Ctrl+c.
        if (esc != o.esc || mods != o.mods || keys.size() != o.keys.size())
            return false;
        for (size_t i = 0; i < keys.size(); ++i)
            if (esc ? keys[i] != o.keys[i] : lowerAscii(keys[i]) != lowerAscii(o.keys[i]))
                return false;
        return true;
    }
    // Only ASCII capital letters are lowered; every other byte is left as it is.
    static char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
};
constexpr int kCtrl = 1, kAlt = 2, kShift = 4;

// A shortcut as FrameMaker was given it: "\\!dd" (Esc d d), or "^", "~",
// "+" (Ctrl, Alt, Shift) before the key. Nothing for no shortcut.
std::optional<Keys> definedKeys(const std::string &shortcut)
{
    Keys k;
    // An Esc shortcut keeps everything after the two-character prefix as its keys; a prefix with
    // nothing after it is no shortcut.
    if (shortcut.rfind("\\!", 0) == 0) {
        k.esc = true;
        k.keys = shortcut.substr(2);
        return k.keys.empty() ? std::nullopt : std::optional<Keys>(k);
    }
    size_t i = 0;
    // At most three leading modifier characters are read, and a modifier character that is last is
    // the key itself; for example, "^+" gives Ctrl with the key "+".
    for (; i < shortcut.size() && i < 3; ++i) {
        int m = shortcut[i] == '^' ? kCtrl : shortcut[i] == '~' ? kAlt : shortcut[i] == '+' ? kShift : 0;
        if (!m || i + 1 == shortcut.size())
            break;
        k.mods |= m;
    }
    // A shortcut with no modifier, such as a plain "a", is treated as no shortcut.
    if (k.mods == 0 || i >= shortcut.size())
        return std::nullopt;
    k.keys = shortcut.substr(i);
    return k;
}

// Keys as the user names them: "Ctrl+Shift+C", "Esc d d".
std::optional<Keys> pressedKeys(const std::string &text)
{
    auto lower = [](std::string w) {
        for (char &c : w)
            c = Keys::lowerAscii(c);
        return w;
    };
    Keys k;
    std::istringstream words(text);
    std::string w;
    // An Esc sequence needs "esc " in any case at the start; the first word is dropped and the
    // rest are joined, so "Esc d d" gives the keys "dd".
    if (lower(text.substr(0, 4)) == "esc ") {
        k.esc = true;
        words >> w;
        while (words >> w)
            k.keys += w;
        return k.keys.empty() ? std::nullopt : std::optional<Keys>(k);
    }
    size_t start = 0;
    // Each part before a '+' must name a modifier; a '+' that is last is taken as the key, so
    // "Ctrl++" is Ctrl with "+".
    for (size_t plus; (plus = text.find('+', start)) != std::string::npos && plus + 1 < text.size();
         start = plus + 1) {
        std::string mod = lower(text.substr(start, plus - start));
        int m = mod == "ctrl" || mod == "control" ? kCtrl : mod == "alt" ? kAlt : mod == "shift" ? kShift : 0;
        if (!m)
            return std::nullopt;
        k.mods |= m;
    }
    k.keys = text.substr(start);
    // Modifier presses must have at least one modifier and exactly one key character.
    if (k.mods == 0 || k.keys.size() != 1)
        return std::nullopt;
    return k;
}

// The command as the user picks it: a script error when it is not offered.
bool runAsUser(Session &session, MenuItemObject &cmd, const std::string &what)
{
    // Availability is checked before the connection, so a greyed-out command is reported as greyed
    // out even when no plug-in is loaded.
    if (!commandAvailable(session, cmd)) {
        session.scriptError("command " + what + " is greyed out: FrameMaker does not offer it now");
        return false;
    }
    if (!session.connected()) {
        session.scriptError("no plug-in is loaded to run command " + what);
        return false;
    }
    session.callCommand(cmd.number);
    return true;
}

} // namespace

bool commandAvailable(Session &session, const MenuItemObject &command)
{
    // A command greyed out by its greyed flag is never offered, whatever its FP_EnabledWhen.
    if (command.greyed)
        return false;
    const Value *v = command.stored(FP_EnabledWhen);
    int64_t when = v ? std::get<int64_t>(*v) : 0;
    if (when != kNeedsDocument && when != kNeedsStructuredDocument)
        return true;
    DocState &st = session.area<DocState>();
    Document *doc = st.docOnly(Handle(session.sessionObject().storedInt(FP_ActiveDoc)));
    // A value of 26 needs only an active document.
    if (when == kNeedsDocument)
        return doc != nullptr;
    // A value of 30 falls back to the active book only when there is no active document; the
    // document or book found must have at least one named element definition.
    if (!doc)
        doc = st.doc(Handle(session.sessionObject().storedInt(FP_ActiveBook)));
    if (!doc)
        return false;
    auto defs = doc->named.find(FO_ElementDef);
    return defs != doc->named.end() && !defs->second.empty();
}

MenuWindow focusedWindow(Session &session)
{
    const Object &so = session.sessionObject();
    DocState &st = session.area<DocState>();
    // An active book takes precedence over an active document; view-only windows are never
    // returned here.
    if (st.doc(Handle(so.storedInt(FP_ActiveBook))))
        return MenuWindow::Book;
    if (st.docOnly(Handle(so.storedInt(FP_ActiveDoc))))
        return MenuWindow::Document;
    return MenuWindow::None;
}

std::vector<Handle> menusShown(Session &session)
{
    MenuState &st = session.area<MenuState>();
    const MenuWindow focus = focusedWindow(session);
    std::vector<Handle> shown;
    for (Handle h : st.roots) {
        auto place = st.rootPlaces.find(h);
        if (place == st.rootPlaces.end())
            continue;
        // With no window FrameMaker shows its document menu bar, and there
        // is nothing to open a context menu on.
        const MenuPlace &p = place->second;
        // A root is shown when its window matches the focused one; with no window, only the
        // document's non-context menu bars are shown.
        if (p.window == focus || (focus == MenuWindow::None && p.window == MenuWindow::Document && !p.contextMenu))
            shown.push_back(h);
    }
    return shown;
}

bool inReachableMenu(Session &session, const MenuItemObject &item)
{
    MenuState &st = session.area<MenuState>();
    std::vector<Handle> todo = menusShown(session);
    std::set<Handle> seen;
    // This is a depth-first walk from the menus shown through their submenus; the seen set stops a
    // menu reached twice from being walked again.
    while (!todo.empty()) {
        Handle h = todo.back();
        todo.pop_back();
        MenuItemObject *menu = st.item(h);
        if (!menu || !seen.insert(h).second)
            continue;
        for (Handle i : menu->items) {
            // The item is found only as a direct entry of a menu that is reached.
            if (i == item.handle())
                return true;
            if (kindOf(i) == kMenu)
                todo.push_back(i);
        }
    }
    return false;
}

MenuItemObject *shortcutCommand(Session &session, const std::string &keys)
{
    std::optional<Keys> pressed = pressedKeys(keys);
    if (!pressed)
        return nullptr;
    MenuState &st = session.area<MenuState>();
    // The newest of the plug-in's commands with a matching shortcut wins; FrameMaker's own
    // commands and commands with no readable shortcut are never matched.
    for (auto it = st.definitions.rbegin(); it != st.definitions.rend(); ++it) {
        MenuItemObject *cmd = st.item(*it);
        if (!cmd || cmd->kind() != kCommand || cmd->frameMakers)
            continue;
        std::optional<Keys> defined = definedKeys(cmd->shortcut);
        if (defined && *defined == *pressed)
            return cmd;
    }
    return nullptr;
}

bool pressShortcut(Session &session, const std::string &keys)
{
    // Keys that cannot be read are reported apart from readable keys that no command has.
    if (!pressedKeys(keys)) {
        session.scriptError("cannot read the shortcut " + keys);
        return false;
    }
    if (MenuItemObject *cmd = shortcutCommand(session, keys))
        return runAsUser(session, *cmd, cmd->tag + " (" + keys + ")");
    session.scriptError("no command has the shortcut " + keys);
    return false;
}

bool chooseCommand(Session &session, const std::string &numberOrTag)
{
    MenuItemObject *cmd = nullptr;
    // Only strings of 1 to 9 digits are taken as numbers, which keeps std::stoi within int range;
    // anything else is looked up as a command tag.
    bool numeric = !numberOrTag.empty() && numberOrTag.size() < 10 &&
                   std::all_of(numberOrTag.begin(), numberOrTag.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (numeric)
        cmd = findCommand(session, std::stoi(numberOrTag));
    else
        cmd = session.area<MenuState>().byTag(kCommand, numberOrTag);
    if (!cmd) {
        session.scriptError("no command " + numberOrTag + " is defined");
        return false;
    }
    // A tag can find one of FrameMaker's own commands, and the user cannot run those here.
    if (cmd->frameMakers) {
        session.scriptError(numberOrTag + " is FrameMaker's own command, not the plug-in's");
        return false;
    }
    // A command must stand in a menu reachable from the focused window, or have a shortcut that
    // can be read.
    if (!inReachableMenu(session, *cmd) && !definedKeys(cmd->shortcut)) {
        static const char *const bars[] = {"FrameMaker's menus with no window open", "a document window's menus",
                                           "a book window's menus", "the view-only menus"};
        // The message is chosen by the MenuWindow value that focusedWindow returns.
        session.scriptError("command " + numberOrTag + " stands in none of " +
                            bars[static_cast<int>(focusedWindow(session))] + " and has no shortcut");
        return false;
    }
    return runAsUser(session, *cmd, numberOrTag);
}

} // namespace fmsim
