/*
 * attr_settings.h -- the attribute settings: per attribute name and set
 * of element tags, whether the setting applies, whether the modal editor
 * hides the attribute, how the definition's defaults join in, the values
 * auto-population writes and the choices the editors offer.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * The settings live in the settings document under "AttributeSettings" >
 * "GeneralAttributeSettings", one child element per setting; the plug-in
 * keeps the copy ar_AttrSettings, read at start-up and after the
 * Attribute Settings dialog is accepted.
 */
#ifndef AR_ATTR_SETTINGS_H
#define AR_ATTR_SETTINGS_H

#include "platform/fapi.h"

#define ar_ATTR_SETTINGS_TAG "AttributeSettings"
#define ar_GENERAL_ATTR_SETTINGS_TAG "GeneralAttributeSettings"
#define ar_ATTR_SETTING_TAG "Attribute"
/* The pseudo-tag that stands for every element (compared ignoring case). */
#define ar_ALL_ELEMENTS "(all elements)"

/* ar_GetAttrSettingValues kinds. */
#define ar_VALUES_AUTO_POPULATE 2
#define ar_VALUES_CHOICES 3

/* DefaultsHandling 2: the definition's defaults replace the values. */
#define ar_DEFAULTS_REPLACE 2

/* One setting, values as stored (variables not expanded). */
typedef struct ar_AttrSetting {
    StringT Name;
    IntT SettingsAreActive;
    IntT RestrictFromEditor;
    IntT MakeDefaultsReal;
    IntT DefaultsHandling;
    F_StringsT AutoPopulateValues;
    F_StringsT Choices;
} ar_AttrSetting;

/* A list of settings; owns every record's name and value lists while
 * loaded is 1. docId and elemId serve the modal editor's own lists. */
typedef struct ar_AttrSettingList {
    UIntT count;
    IntT loaded;
    F_ObjHandleT docId;
    F_ObjHandleT elemId;
    ar_AttrSetting *items;
} ar_AttrSettingList;

/* The plug-in's settings; empty (loaded 0) until read. */
extern ar_AttrSettingList ar_AttrSettings;

/* New string "attr (tag1,tag2)", or "attr ((all elements))" for an empty
 * or absent tag list. */
StringT ar_ComposeAttrSettingName(ConStringT attribute, const F_StringsT *tags);
/* New string with the attribute part of a setting's name; tags is
 * emptied, then receives the tags. A name with no tag part gets the one
 * tag "(all elements)"; an empty name (or the sentinel) gives "" and no
 * tags. */
StringT ar_ParseAttrSettingName(ConStringT name, F_StringsT *tags);
/* Reads ar_AttrSettings from the open settings document: 1 when a
 * document was given (also when its settings group is missing: the user
 * is told and the list is left empty), 0 for document 0 (list untouched). */
IntT ar_ReadAttrSettings(F_ObjHandleT settingsDoc);
/* Frees a loaded list's records and clears loaded; an unloaded list is
 * left alone. */
void ar_FreeAttrSettingList(ar_AttrSettingList *list);
/* Index of the first record (active or not) for the element's tag and
 * the attribute; -1. */
IntT ar_FindAttrSetting(const ar_AttrSettingList *list, F_ObjHandleT doc, F_ObjHandleT element,
                        ConStringT attrName);
/* Index of the first active record of ar_AttrSettings for the element
 * and attribute, -1 when none (values untouched). Otherwise values is
 * replaced (its old items released) by the record's auto-populate values
 * (kind 2) or choices (kind 3), each value variable expanded, with the
 * definition's defaults added or put in place as the record says (kind 2
 * only). The caller releases values. */
IntT ar_GetAttrSettingValues(F_ObjHandleT doc, F_ObjHandleT element, ConStringT attrName,
                             F_StringsT *values, IntT kind);

#endif
