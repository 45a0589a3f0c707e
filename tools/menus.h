/*
 * menus.h -- the plug-in's menus, separators and commands, and where they
 * stand in FrameMaker's menus.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_MENUS_H
#define AR_MENUS_H

#include "platform/fapi.h"

/* Tags of the plug-in's menus. */
#define ar_MENU_TAG "HV_Arbolet"
#define ar_SUBMENU_TAG "hvar_ExpandCollapseMenu"
#define ar_BOOK_SUBMENU_TAG "hvar_ExpandCollapseMenu_Book"

/* Where the plug-in menu goes (the menu-placement setting). */
#define ar_MENU_IN_MAIN_AND_BOOK 1   /* FrameMaker's main menu and the book main menu */
#define ar_MENU_IN_ELEMENT_MENU 2    /* the top of FrameMaker's Element menu, alone */

/* Defines the three menus, the commands and the nine separators and
 * places them, once, at the end of start-up. lines are the additional-
 * settings text's lines (the caller's; read for the shortcut keys, not
 * changed). placement is the menu-placement setting (2 the top of the
 * Element menu, any other value the main and the book main menu);
 * noExpandCollapse set leaves Expand Elements and Collapse
 * Elements out of the Structure View context menu. Which commands exist
 * also depends on FrameMaker's major version (below 9: the window
 * commands) and on whether it is the one this build is made for. Nothing
 * FrameMaker answers is checked. */
void ar_DefineMenus(const F_StringsT *lines, IntT placement, IntT noExpandCollapse);

#endif
