/*
 * menu_translation.h -- the plug-in's menu and command labels in the
 * current language: finding the plug-in's commands and menus by name,
 * listing their labels, and translating the labels either way through the
 * menu table.
 *
 * Layer: Common/ui. Calls: platform, Common/text, Common/system, Common/ui.
 *
 * The plug-in's objects are the commands named PREFIX "_Cmd_..." and the
 * menus named PREFIX "_Menu_...". Everything here does nothing (an empty
 * list) while the translation layer is off, as the plug-in leaves it.
 */
#ifndef HV_MENU_TRANSLATION_H
#define HV_MENU_TRANSLATION_H

#include "platform/fapi.h"

#define hv_MENU_TRANSLATION_TABLE " - Menus And Commands"
#define hv_MENU_NAME_COMMAND "_Cmd_"
#define hv_MENU_NAME_MENU "_Menu_"
#define hv_MENU_DEBUG_LABEL " (!DEBUG!)"

/* out (released first): the plug-in's commands (with commands) and menus
 * (with menus), walking the session's commands, then its menus, in
 * definition order. */
void hv_TranslationListMenuObjects(F_IntsT *out, ConStringT prefix, IntT commands, IntT menus);
/* out (released first): the distinct non-empty labels of those objects,
 * with strip every "&" removed. */
void hv_TranslationListMenuLabels(F_StringsT *out, ConStringT prefix, IntT commands, IntT menus, IntT strip);
/* Relabels those objects through PREFIX " - Menus And Commands" (back to
 * English with reverse); the plug-in's own name, plain or marked
 * " (!DEBUG!)", is left as it is, and a label changes only when its
 * translation differs other than in case and "&". Labels are looked up
 * without their "&" marks; going back, a label is first looked up as it
 * stands, so a translation that carries "&" marks finds its way back. */
void hv_TranslateMenus(ConStringT prefix, IntT commands, IntT menus, IntT reverse);

#endif
