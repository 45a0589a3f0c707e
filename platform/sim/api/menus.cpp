// menus.cpp -- the API calls that define menus and commands and place them
// in menus (the model is ui/menus.h).
#include <algorithm>
#include <iterator>

#include "platform/fapi_core.h"
#include "platform/fapi_menus.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/ui/menus.h"

namespace fmsim {

namespace {

// The only view names F_ApiDefineCommandEx accepts. Matching is exact std::string equality, so
// case and spacing must be the same.
const char *kStandardViews[] = {"WYSIWYG View", "Author View", "XML View"};

// Hands back the current session's menu state. When no session is current it sets FE_Transport and
// returns null, and each API call below returns at once on that null.
MenuState *menusOrFail()
{
    Session *s = Session::current();
    if (!s) {
        fail(FE_Transport);
        return nullptr;
    }
    return &s->area<MenuState>();
}

// Accepts a handle only if it names an item whose kind is in the list. An unknown handle and one
// of the wrong kind both set FE_BadObjId, so a caller cannot tell the two apart.
MenuItemObject *itemOrFail(MenuState &st, Handle h, std::initializer_list<Kind> kinds)
{
    MenuItemObject *item = st.item(h);
    if (!item) {
        fail(FE_BadObjId);
        return nullptr;
    }
    if (std::find(kinds.begin(), kinds.end(), item->kind()) == kinds.end()) {
        fail(FE_BadObjId);
        return nullptr;
    }
    return item;
}

} // namespace

} // namespace fmsim

using namespace fmsim;

extern "C" {

// A tag already held by a menu returns that menu's handle and keeps its first label, so the new
// label is ignored. A null or empty tag sets FE_BadParameter. Zero is the failure result.
F_ObjHandleT F_ApiDefineMenu(ConStringT tag, ConStringT label)
{
    FMSIM_COUNT_CALL();
    MenuState *st = menusOrFail();
    if (!st)
        return 0;
    if (!tag || !*tag) {
        fail(FE_BadParameter);
        return 0;
    }
    if (MenuItemObject *existing = st->byTag(kMenu, tag))
        return existing->handle();
    return st->define(kMenu, tag, str(label), false).handle();
}

// The add runs only if the define gave a handle. If the add fails, FA_errno is set but the menu's
// handle is still returned. The nested calls count themselves as well as this one.
F_ObjHandleT F_ApiDefineAndAddMenu(F_ObjHandleT toMenuId, ConStringT tag, ConStringT label)
{
    FMSIM_COUNT_CALL();
    F_ObjHandleT menu = F_ApiDefineMenu(tag, label);
    if (menu)
        F_ApiAddMenuToMenu(toMenuId, menu);
    return menu;
}

F_ObjHandleT F_ApiDefineCommandEx(IntT cmd, ConStringT tag, ConStringT label, ConStringT shortcut,
                                  F_StringsT *views)
{
    FMSIM_COUNT_CALL();
    MenuState *st = menusOrFail();
    if (!st)
        return 0;
    // The view names are checked before the tag, so a bad view fails the call even when the tag is
    // good. An empty list passes the check.
    std::vector<std::string> viewNames = fromStrings(views);
    for (const std::string &v : viewNames)
        if (std::find(std::begin(kStandardViews), std::end(kStandardViews), v) == std::end(kStandardViews)) {
            fail(FE_BadParameter);
            return 0;
        }
    if (!tag || !*tag) {
        fail(FE_BadParameter);
        return 0;
    }
    // Commands get no look-up by tag first, unlike menus. The number, shortcut and views are
    // written onto whatever object define returns.
    MenuItemObject &obj = st->define(kCommand, tag, str(label), false);
    obj.number = cmd;
    obj.shortcut = str(shortcut);
    obj.views = viewNames;
    return obj.handle();
}

F_ObjHandleT F_ApiDefineAndAddCommandEx(IntT cmd, F_ObjHandleT toMenuId, ConStringT tag, ConStringT label,
                                        ConStringT shortcut, F_StringsT *views)
{
    FMSIM_COUNT_CALL();
    F_ObjHandleT command = F_ApiDefineCommandEx(cmd, tag, label, shortcut, views);
    if (command)
        F_ApiAddCommandToMenu(toMenuId, command);
    return command;
}

void F_ApiAddMenuToMenu(F_ObjHandleT toMenuId, F_ObjHandleT menuId)
{
    FMSIM_COUNT_CALL();
    MenuState *st = menusOrFail();
    if (!st)
        return;
    MenuItemObject *to = itemOrFail(*st, toMenuId, {kMenu});
    // The second handle is looked up only when the first is good, so FA_errno names the first bad
    // argument. A false result from add becomes FE_BadParameter.
    MenuItemObject *menu = to ? itemOrFail(*st, menuId, {kMenu}) : nullptr;
    if (menu && !st->add(*to, *menu))
        fail(FE_BadParameter);
}

void F_ApiAddCommandToMenu(F_ObjHandleT toMenuId, F_ObjHandleT cmdId)
{
    FMSIM_COUNT_CALL();
    MenuState *st = menusOrFail();
    if (!st)
        return;
    MenuItemObject *to = itemOrFail(*st, toMenuId, {kMenu});
    // Commands and separators are both accepted. Unlike adding a menu, a false result from add is
    // ignored here and sets no error.
    MenuItemObject *cmd = to ? itemOrFail(*st, cmdId, {kCommand, kSeparator}) : nullptr;
    if (cmd)
        st->add(*to, *cmd);
}

} // extern "C"
