/*
 * fapi_menus.h -- FrameMaker's menus, commands and menu separators, and
 * named objects in general.
 *
 * A menu holds items (commands, separators and further menus) in order;
 * one item may stand in several menus. Commands carry the number that
 * FrameMaker passes back to the plug-in's command callback when the user
 * chooses them. Tags may hold blanks.
 */
#ifndef FAPI_MENUS_H
#define FAPI_MENUS_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Object types of named objects (the kind in a handle's top byte). */
#define FO_Menu 55
#define FO_Command 56
#define FO_MenuItemSeparator 57

/* Menu items (menus, commands, separators). */
#define FP_PrevMenuItemInMenu 1924      /* id: the item this one follows, 0 when
                                         first; reads and moves the item in the
                                         menu it was most recently added to */
/* Commands. */
#define FP_EnabledWhen 1935   /* int: when FrameMaker offers the command;
                                         the values are FrameMaker's own */
#define FP_CommandNum 1928            /* int, read-only: the number the defining
                                         plug-in gave; -1 for FrameMaker's own */
#define FP_NextCommandInSession 1942  /* id: the next command of the session list */
#define FP_FirstCommandInSession 98     /* id, on the session: the first command of
                                         the session list (in definition order) */
/* Menus. */
#define FP_NextMenuItemInSession 1925     /* id: the next menu of the session list */
#define FP_FirstMenuItemInSession 97        /* id, on the session: the first menu of the
                                         session list (in definition order,
                                         FrameMaker's own first) */

/* The named object of that type, looked up by its name (a menu's or a
 * command's tag, a separator's name); 0 and FA_errno when there is none.
 * Menus, commands and separators live in the session (docId 0). */
F_ObjHandleT F_ApiGetNamedObject(F_ObjHandleT docId, IntT objType, ConStringT name);
/* Makes a named object of that type; an existing one of the same name is
 * returned as it is. */
F_ObjHandleT F_ApiNewNamedObject(F_ObjHandleT docId, IntT objType, ConStringT name);

/* Defines a menu (not yet in any menu); an existing menu of the tag is
 * returned with its label unchanged. */
F_ObjHandleT F_ApiDefineMenu(ConStringT tag, ConStringT label);
/* Defines a menu and adds it at the end of toMenuId. */
F_ObjHandleT F_ApiDefineAndAddMenu(F_ObjHandleT toMenuId, ConStringT tag, ConStringT label);
/* Defines a command for the views named in the list ("WYSIWYG View",
 * "Author View", "XML View"); an empty shortcut gives none. Each call makes
 * a new command, also under a tag already used. */
F_ObjHandleT F_ApiDefineCommandEx(IntT cmd, ConStringT tag, ConStringT label, ConStringT shortcut,
                                  F_StringsT *views);
/* The same, and adds the command at the end of toMenuId. */
F_ObjHandleT F_ApiDefineAndAddCommandEx(IntT cmd, F_ObjHandleT toMenuId, ConStringT tag,
                                        ConStringT label, ConStringT shortcut, F_StringsT *views);
/* Adds a menu at the end of another (never into itself or below itself). */
void F_ApiAddMenuToMenu(F_ObjHandleT toMenuId, F_ObjHandleT menuId);
/* Adds a command or a separator at the end of a menu. */
void F_ApiAddCommandToMenu(F_ObjHandleT toMenuId, F_ObjHandleT cmdId);

#ifdef __cplusplus
}
#endif

#endif
