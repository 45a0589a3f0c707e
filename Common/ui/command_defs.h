/*
 * command_defs.h -- putting commands and menus into FrameMaker: commands
 * whose labels spell out their shortcut keys, defined for the two document
 * views, menus with translated labels, one function code, and the maker's
 * shared menus.
 *
 * Layer: Common/ui. Calls: platform, Common/text, Common/system, Common/ui.
 *
 * Shortcuts use FrameMaker's notation: "\\!" (backslash, exclamation mark)
 * then keys for an Esc sequence, "~" Alt, "^" Ctrl, "+" Shift with one key.
 * Nothing here checks FrameMaker's answers: a failed definition gives the
 * 0 handle FrameMaker returns.
 */
#ifndef HV_COMMAND_DEFS_H
#define HV_COMMAND_DEFS_H

#include "platform/fapi.h"

#define hv_MENU_TABLE_SUFFIX " - Menus and Commands"
#define hv_VIEW_WYSIWYG "WYSIWYG View"
#define hv_VIEW_AUTHOR "Author View"

/* Defines command number cmd with the label plus its shortcut suffix
 * (" (Esc e a)", " (Alt+k)", " (Ctrl+k)", " (Shift+k)"), in menu when it
 * is not 0. An Esc shortcut is passed whole; a one-key shortcut is cut to
 * its prefix and first character (by UTF-8 character); anything else
 * defines no shortcut. Keys are spelled by UTF-8 character; bytes that
 * are no valid character are left out of the label. The caller keeps its
 * texts. Returns the command's handle. */
F_ObjHandleT hv_DefineCommand(IntT cmd, F_ObjHandleT menu, ConStringT tag, ConStringT label,
                              ConStringT shortcut);
/* hv_DefineCommand without a menu, the label first looked up in the menu
 * translation table. */
F_ObjHandleT hv_DefineCommandTranslated(IntT cmd, ConStringT tag, ConStringT label, ConStringT shortcut);
/* Defines a menu, its label looked up in the menu translation table. */
F_ObjHandleT hv_DefineMenuTranslated(ConStringT tag, ConStringT label);
/* Runs one FrameMaker function code; its result (0 or an error code). */
IntT hv_RunFcode(IntT fcode);
/* Adds menu to the maker's shared menus: with docs to
 * "!TarnhollowDocMenu" and "!TarnhollowDocViewOnlyMenu", with books to
 * "!TarnhollowBookMenu" and "!TarnhollowBookViewOnlyMenu"; a shared menu
 * that is missing is first made in FrameMaker's menu that holds it, and
 * skipped when that fails. */
void hv_AddToMakerMenus(F_ObjHandleT menu, IntT docs, IntT books);

#endif
