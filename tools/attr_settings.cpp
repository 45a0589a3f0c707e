/*
 * attr_settings.cpp -- the attribute settings records, their names, and
 * reading them from the settings document (see attr_settings.h).
 */
#include "tools/attr_settings.h"

#include "Common/documents/attributes.h"
#include "Common/documents/element_tags.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "tools/auto_populate.h"
#include "tools/messages.h"

// Starts with count 0, loaded 0 and items NULL, so freeing before the first read does nothing.
ar_AttrSettingList ar_AttrSettings = {0, 0, 0, 0, NULL};

#define ar_ATTR_SETTINGS_CORRUPT                                                                  \
    "A critical error occurred while reading attribute settings from your settings document. "   \
    "The file may be corrupt. If this problem persists, replace the file or contact Tarnhollow."

// For example, "lang" with tags {"p","li"} gives "lang (p,li)", and a null or empty list gives
// "lang ((all elements))".
StringT ar_ComposeAttrSettingName(ConStringT attribute, const F_StringsT *tags)
{
    StringT name = hv_StrCopy(attribute);
    StringT joined;
    if (!tags || tags->len == 0) {
        hv_StrAppend(&name, " (" ar_ALL_ELEMENTS ")");
        return name;
    }
    joined = hv_StringsJoin(tags, ",");
    hv_StrAppendMany(&name, " (", joined, ")", NULL, NULL);
    hv_StrFree(&joined);
    return name;
}

// Splits at " (" and drops the last character of the second piece. "lang (p,li)" becomes "lang"
// plus "p,li)", which is cut to "p,li" and split into p and li. "lang ((all elements))" yields the
// single tag "(all elements)".
StringT ar_ParseAttrSettingName(ConStringT name, F_StringsT *tags)
{
    F_StringsT pieces;
    StringT attribute;
    hv_StringsInit(tags, 0, 1);
    if (hv_StrIsEmpty(name))
        return hv_StrCopy("");
    hv_StringsInit(&pieces, 0, 0);
    hv_StrSplit(name, " (", &pieces);
    attribute = hv_StrCopy(pieces.len > 0 ? pieces.val[0] : "");
    if (pieces.len > 1) {
        StringT tagPart = hv_StrCopy(pieces.val[1]);
        hv_StrTruncate(&tagPart, 0, 1);
        hv_StrSplit(tagPart, ",", tags);
        hv_StrFree(&tagPart);
    }
    // A name with no tag part applies to every element.
    if (tags->len == 0)
        hv_StringsPush(tags, ar_ALL_ELEMENTS);
    hv_StringsFree(&pieces);
    return attribute;
}

void ar_FreeAttrSettingList(ar_AttrSettingList *list)
{
    UIntT i;
    // Only a loaded list owns its records, so an unloaded one is never freed.
    if (!list || list->loaded != 1)
        return;
    for (i = 0; i < list->count; ++i) {
        hv_StrFree(&list->items[i].Name);
        hv_StringsFree(&list->items[i].AutoPopulateValues);
        hv_StringsFree(&list->items[i].Choices);
    }
    F_Free(list->items);
    list->items = NULL;
    list->count = 0;
    list->loaded = 0;
}

/* Reads one setting element into a record. */
static void read_record(F_ObjHandleT doc, F_ObjHandleT elem, ar_AttrSetting *rec)
{
    hv_AttrGetValue(doc, elem, "Name", &rec->Name);
    rec->SettingsAreActive = hv_AttrGetInt(doc, elem, "SettingsAreActive");
    rec->RestrictFromEditor = hv_AttrGetInt(doc, elem, "RestrictFromEditor");
    rec->MakeDefaultsReal = hv_AttrGetInt(doc, elem, "MakeDefaultsReal");
    rec->DefaultsHandling = hv_AttrGetInt(doc, elem, "DefaultsHandling");
    rec->AutoPopulateValues = hv_AttrGetValues(doc, elem, "AutoPopulateValues", -1, 0, 0);
    rec->Choices = hv_AttrGetValues(doc, elem, "Choices", -1, 0, 0);
}

/* Every tagged child of the group is one setting, in order. Text between
 * them (which no setting can be) is passed over, so it never takes the
 * place of a setting. */
IntT ar_ReadAttrSettings(F_ObjHandleT settingsDoc)
{
    F_ObjHandleT group, general, child;
    UIntT n = 0, count = 0;
    if (!settingsDoc)
        return 0;
    // The outer group is found first in the main flow, and the general group only inside it.
    group = hv_ElemFindByAttrValue(settingsDoc, 0, ar_ATTR_SETTINGS_TAG, "*", "*", "Main");
    general = hv_ElemFindByAttrValue(settingsDoc, group, ar_GENERAL_ATTR_SETTINGS_TAG, "*", "*", "Main");
    // Without the general group the user is told, but reading goes on: the old list is still freed
    // and an empty one is loaded.
    if (!general)
        ar_ShowMessage(ar_ATTR_SETTINGS_CORRUPT);
    ar_FreeAttrSettingList(&ar_AttrSettings);
    if (general)
        count = (UIntT)hv_ElemCountChildren(settingsDoc, general, "", 0);
    // At least one record is allocated, so items is never NULL after a read, even when count is 0.
    ar_AttrSettings.items = (ar_AttrSetting *)F_Calloc(count ? count : 1, sizeof(ar_AttrSetting), NO_DSE);
    child = general ? F_ApiGetId(settingsDoc, general, FP_FirstChildElement) : 0;
    // Stops at the end of the children or after count records. A child without an element
    // definition is passed over without taking a slot.
    for (; child && n < count; child = F_ApiGetId(settingsDoc, child, FP_NextSiblingElement)) {
        if (!F_ApiGetId(settingsDoc, child, FP_ElementDef))
            continue;
        read_record(settingsDoc, child, &ar_AttrSettings.items[n++]);
    }
    // count is the number of records actually read, which can be fewer than the children counted.
    ar_AttrSettings.count = n;
    ar_AttrSettings.docId = 0;
    ar_AttrSettings.elemId = 0;
    ar_AttrSettings.loaded = 1;
    return 1;
}

/* 1 when the record's attribute is the name and its tags hold the tag
 * (exactly) or "(all elements)" (in any case). */
static IntT record_matches(const ar_AttrSetting *rec, ConStringT tag, ConStringT attrName)
{
    F_StringsT tags;
    StringT attribute;
    IntT match;
    hv_StringsInit(&tags, 0, 0);
    attribute = ar_ParseAttrSettingName(rec->Name, &tags);
    // A record whose name gives no tags, such as one with an empty name, never matches.
    match = tags.len > 0 && hv_StrEquals(attribute, attrName) &&
            (hv_StringsFind(&tags, tag, 1) >= 0 || hv_StringsFind(&tags, ar_ALL_ELEMENTS, 0) >= 0);
    hv_StrFree(&attribute);
    hv_StringsFree(&tags);
    return match;
}

/* The first matching record of the list, only active ones when asked. */
static IntT find_setting(const ar_AttrSettingList *list, F_ObjHandleT doc, F_ObjHandleT element,
                         ConStringT attrName, IntT activeOnly)
{
    StringT tag;
    IntT found = -1;
    UIntT i;
    if (!list || !list->items)
        return -1;
    tag = hv_ElemGetTag(doc, element, 0);
    // The scan stops at the first match, so an earlier record wins over a later duplicate.
    for (i = 0; i < list->count && found < 0; ++i) {
        if (activeOnly && list->items[i].SettingsAreActive != 1)
            continue;
        if (record_matches(&list->items[i], tag, attrName))
            found = (IntT)i;
    }
    hv_StrFree(&tag);
    return found;
}

IntT ar_FindAttrSetting(const ar_AttrSettingList *list, F_ObjHandleT doc, F_ObjHandleT element,
                        ConStringT attrName)
{
    return find_setting(list, doc, element, attrName, 0);
}

IntT ar_GetAttrSettingValues(F_ObjHandleT doc, F_ObjHandleT element, ConStringT attrName,
                             F_StringsT *values, IntT kind)
{
    IntT index = find_setting(&ar_AttrSettings, doc, element, attrName, 1);
    const ar_AttrSetting *rec;
    F_StringsT out, defaults;
    IntT withDefaults;
    UIntT i;
    if (index < 0)
        return -1;
    rec = &ar_AttrSettings.items[index];
    hv_StringsInit(&out, 0, 0);
    // The chosen list is copied, so expanding the values later leaves the record's stored values
    // untouched.
    hv_StringsAppend(&out, kind == ar_VALUES_AUTO_POPULATE ? &rec->AutoPopulateValues : &rec->Choices, 1, 1);
    /* hv_AttrGetDefaults starts its list afresh without releasing it. */
    defaults.len = 0;
    defaults.val = NULL;
    if (rec->MakeDefaultsReal == 1)
        hv_AttrGetDefaults(doc, element, attrName, -1, &defaults);
    // Defaults are fetched whenever MakeDefaultsReal is 1, but they join the result only for
    // auto-populate values, never for choices.
    withDefaults = rec->MakeDefaultsReal == 1 && defaults.len > 0 && kind == ar_VALUES_AUTO_POPULATE;
    // In replace mode, out takes over the defaults' strings, and defaults is cleared so that the
    // free below does not release them. These values are not expanded.
    if (withDefaults && rec->DefaultsHandling == ar_DEFAULTS_REPLACE) {
        hv_StringsFree(&out);
        out = defaults;
        defaults.len = 0;
        defaults.val = NULL;
    } else {
        for (i = 0; i < out.len; ++i) {
            StringT expanded = NULL;
            ar_ExpandValueVariables(doc, element, out.val[i], &expanded, 1);
            hv_StrFree(&out.val[i]);
            out.val[i] = expanded;
        }
        // The defaults are appended after the stored values are expanded, so the defaults
        // themselves are not expanded.
        if (withDefaults)
            hv_StringsAppend(&out, &defaults, 1, 1);
    }
    hv_StringsFree(&defaults);
    // The caller's old values are released before values takes over out's strings.
    hv_StringsFree(values);
    *values = out;
    return index;
}
