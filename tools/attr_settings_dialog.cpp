/*
 * attr_settings_dialog.cpp -- the Attribute Settings dialog (see
 * attr_settings_dialog.h).
 */
#include "tools/attr_settings_dialog.h"

#include "Common/documents/attributes.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_text.h"
#include "Common/documents/open_save_close.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/attr_settings.h"
#include "tools/auto_populate.h"
#include "tools/messages.h"
#include "tools/settings_store.h"

F_ObjHandleT ar_AttrSettingsDlg = 0;

/* The dialog's items. */
enum {
    ITEM_NAMES = 3,
    ITEM_DELETE = 5,
    ITEM_ACTIVE = 8,
    ITEM_TAGS = 11,
    ITEM_AUTO_VALUES = 16,
    ITEM_MAKE_DEFAULTS_REAL = 22,
    ITEM_ADD_DEFAULTS = 23,
    ITEM_REPLACE_WITH_DEFAULTS = 24,
    ITEM_RESTRICT = 27,
    ITEM_CHOICES = 30,
    ITEM_PREVIEW = 36
};

#define NAME_ATTR "Name"
#define TABLE "bogus_translation_table"
#define NO_PREVIEW "Value preview:  {no selection}"
#define PREVIEW_PREFIX "Value preview:  "
/* The preview keeps this many bytes of the expanded value, then "...". */
#define PREVIEW_MAX 55

#define MSG_EXISTS "The item you entered already exists."
#define MSG_EDITED_EXISTS "This item, as edited, is already in the list."
#define MSG_NOT_CREATED                                                                   \
    "The new attribute setting could not be made in your settings document. Your settings " \
    "are as they were."
#define MSG_NOT_TAKEN_BACK "The changes made in the dialog could not be taken out of the open window of your settings document:\n\n%s\n\nThe file has not been changed: close that window without saving it to keep your settings as they were."
#define MSG_NOT_MOVED                                                                     \
    "The attribute setting could not be moved. It stays where it was, and your clipboard " \
    "is as it was."
#define MSG_MOVED_TWICE "The attribute setting could not be moved: FrameMaker copied its neighbour \"%s\" to the other side, then refused to take it out of its old place and to take the copy out again. That setting now stands twice in the list. Delete one of them, or choose Cancel to keep your settings as they were."

static F_ObjHandleT settings_doc(void)
{
    return ar_SettingsFiles.settingsDocId;
}

/* The first "GeneralAttributeSettings" inside the first "AttributeSettings"
 * of the main flow; 0 when either is missing. */
static F_ObjHandleT settings_group(F_ObjHandleT doc)
{
    F_ObjHandleT outer = hv_ElemFindByAttrValue(doc, 0, ar_ATTR_SETTINGS_TAG, "*", "*", "Main");
    return outer ? hv_ElemFindByAttrValue(doc, outer, ar_GENERAL_ATTR_SETTINGS_TAG, "*", "*", "Main") : 0;
}

/* The "Attribute" element of the group with that Name; 0 for none or an
 * empty name. Every handler finds its setting so. */
static F_ObjHandleT setting_element(F_ObjHandleT doc, ConStringT name)
{
    F_ObjHandleT group = settings_group(doc);
    if (!group || hv_StrIsEmpty(name))
        return 0;
    return hv_ElemFindByAttrValue(doc, group, ar_ATTR_SETTING_TAG, NAME_ATTR, name, "Main");
}

/* The list item and the attribute each kind works on. */
static IntT list_item(IntT kind)
{
    return kind == ar_ATTR_KIND_AUTO_VALUE ? ITEM_AUTO_VALUES : kind == ar_ATTR_KIND_CHOICE ? ITEM_CHOICES : ITEM_NAMES;
}

static ConStringT value_attr(IntT kind)
{
    return kind == ar_ATTR_KIND_AUTO_VALUE ? "AutoPopulateValues" : "Choices";
}

/* A new copy of the entry selected in a list item, or NULL (also for an
 * index past the entries); *index receives the selection. Read whether
 * the dialog is displayed yet or not. */
static StringT selected_entry(IntT item, IntT *index)
{
    F_StringsT labels = {0, NULL};
    StringT entry = NULL;
    IntT at = hv_DlgGetState(ar_AttrSettingsDlg, item);
    hv_DlgGetLabels(&labels, ar_AttrSettingsDlg, item, "");
    if (at >= 0 && (UIntT)at < labels.len)
        entry = hv_StrCopy(labels.val[at]);
    else
        at = -1;
    hv_StringsFree(&labels);
    if (index)
        *index = at;
    return entry;
}

/* The element of the setting selected in item 3, or 0. */
static F_ObjHandleT selected_setting(void)
{
    StringT name = selected_entry(ITEM_NAMES, NULL);
    F_ObjHandleT elem = setting_element(settings_doc(), name);
    hv_StrFree(&name);
    return elem;
}

/* 1 when the list item shows the text (exact). */
static IntT list_shows(IntT item, ConStringT text)
{
    F_StringsT labels = {0, NULL};
    IntT found;
    hv_DlgGetLabels(&labels, ar_AttrSettingsDlg, item, "");
    found = hv_StringsFind(&labels, text, 1) >= 0;
    hv_StringsFree(&labels);
    return found;
}

static void set_usable(IntT item, IntT usable)
{
    if (usable)
        hv_DlgEnable(ar_AttrSettingsDlg, item);
    else
        hv_DlgDisable(ar_AttrSettingsDlg, item);
}

/* A value list from the element's attribute; the selection stays while it
 * is still an entry, else there is none. */
static void fill_values(IntT item, F_ObjHandleT doc, F_ObjHandleT elem, ConStringT attr)
{
    F_ObjHandleT dlg = ar_AttrSettingsDlg;
    IntT kept = hv_DlgGetState(dlg, item);
    F_StringsT values = hv_AttrGetValues(doc, elem, attr, -1, 0, 0);
    hv_DlgSetLabels(dlg, item, &values);
    hv_DlgSetState(dlg, item, kept >= 0 && (UIntT)kept < values.len ? kept : -1);
    hv_StringsFree(&values);
}

/* "Value preview:  " and the selected value of the item expanded as the
 * active document would expand it, cut to whole characters within 55
 * bytes and "..."; built on the heap, so no value is too long for it.
 * Nothing when the item has no selection. */
static void show_preview(IntT item)
{
    StringT value = selected_entry(item, NULL);
    StringT expanded = NULL;
    StringT preview;
    if (!value)
        return;
    ar_ExpandValueVariables(F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc), 0, value, &expanded, 0);
    hv_StrEllipsize(&expanded, PREVIEW_MAX, 0);
    preview = hv_StrCopy(PREVIEW_PREFIX);
    hv_StrAppend(&preview, expanded);
    hv_DlgSetLabel(ar_AttrSettingsDlg, ITEM_PREVIEW, preview, "");
    hv_StrFree(&preview);
    hv_StrFree(&expanded);
    hv_StrFree(&value);
}

/* Usable items from the selections and check boxes as they now stand. */
static void update_sensitivity(IntT selected)
{
    F_ObjHandleT dlg = ar_AttrSettingsDlg;
    IntT active = selected && hv_DlgIsChecked(dlg, ITEM_ACTIVE);
    IntT defaultsReal = active && hv_DlgIsChecked(dlg, ITEM_MAKE_DEFAULTS_REAL);
    IntT choices = active && !hv_DlgIsChecked(dlg, ITEM_RESTRICT);
    IntT valueSelected = active && hv_DlgGetState(dlg, ITEM_AUTO_VALUES) >= 0;
    IntT choiceSelected = choices && hv_DlgGetState(dlg, ITEM_CHOICES) >= 0;
    IntT item;
    for (item = ITEM_DELETE; item <= ITEM_ACTIVE; ++item)
        set_usable(item, selected);
    for (item = 9; item <= 17; ++item)
        set_usable(item, active);
    set_usable(ITEM_MAKE_DEFAULTS_REAL, active);
    for (item = 25; item <= 28; ++item)
        set_usable(item, active);
    set_usable(ITEM_ADD_DEFAULTS, defaultsReal);
    set_usable(ITEM_REPLACE_WITH_DEFAULTS, defaultsReal);
    for (item = 18; item <= 21; ++item)
        set_usable(item, valueSelected);
    for (item = 29; item <= 31; ++item)
        set_usable(item, choices);
    for (item = 32; item <= 35; ++item)
        set_usable(item, choiceSelected);
}

/* The check boxes and radio buttons from the setting's element. The
 * restriction is read first: with it on the choices list stays empty. */
static void show_flags(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT dlg = ar_AttrSettingsDlg;
    hv_DlgSetChecked(dlg, ITEM_ACTIVE, hv_AttrGetInt(doc, elem, "SettingsAreActive") == 1);
    hv_DlgSetChecked(dlg, ITEM_RESTRICT, hv_AttrGetInt(doc, elem, "RestrictFromEditor") == 1);
    hv_DlgSetChecked(dlg, ITEM_MAKE_DEFAULTS_REAL, hv_AttrGetInt(doc, elem, "MakeDefaultsReal") == 1);
    hv_DlgSelectRadio(dlg, hv_AttrGetInt(doc, elem, "DefaultsHandling") == ar_DEFAULTS_REPLACE ? ITEM_REPLACE_WITH_DEFAULTS
                                                                                               : ITEM_ADD_DEFAULTS);
}

IntT ar_RefreshAttrSettingsDialog(void)
{
    F_ObjHandleT dlg = ar_AttrSettingsDlg;
    F_ObjHandleT doc = settings_doc();
    F_ObjHandleT group, elem = 0;
    F_StringsT names = {0, NULL}, tags = {0, NULL};
    IntT selected;
    hv_DlgSetLabel(dlg, ITEM_PREVIEW, NO_PREVIEW, "");
    group = settings_group(doc);
    if (!dlg || !group)
        return 0;

    selected = hv_DlgGetState(dlg, ITEM_NAMES);
    hv_AttrGetValuesOfChildren(doc, group, NAME_ATTR, &names);
    hv_DlgSetLabels(dlg, ITEM_NAMES, &names);
    if (selected < 0 || (UIntT)selected >= names.len)
        selected = (IntT)names.len - 1;
    hv_DlgSetState(dlg, ITEM_NAMES, selected);
    if (selected >= 0)
        elem = setting_element(doc, names.val[selected]);
    hv_StringsFree(&names);

    if (!elem) {
        hv_DlgClearList(dlg, ITEM_AUTO_VALUES);
    } else {
        StringT name = NULL;
        hv_AttrGetValue(doc, elem, NAME_ATTR, &name);
        StringT attribute = ar_ParseAttrSettingName(name, &tags);
        hv_StrFree(&attribute);
        hv_StrFree(&name);
        hv_DlgSetLabels(dlg, ITEM_TAGS, &tags);
        hv_StringsFree(&tags);
        show_flags(doc, elem);
        fill_values(ITEM_AUTO_VALUES, doc, elem, value_attr(ar_ATTR_KIND_AUTO_VALUE));
        if (hv_DlgIsChecked(dlg, ITEM_RESTRICT))
            hv_DlgClearList(dlg, ITEM_CHOICES);
        else
            fill_values(ITEM_CHOICES, doc, elem, value_attr(ar_ATTR_KIND_CHOICE));
    }
    /* A selected choice's preview replaces a selected value's. */
    show_preview(ITEM_AUTO_VALUES);
    show_preview(ITEM_CHOICES);
    update_sensitivity(elem != 0);
    return 1;
}

/* The value prompt with the value-variable templates offered; 1 with *out
 * a new string when it was confirmed with a text that is not empty. */
static IntT prompt_value(ConStringT title, ConStringT prompt, ConStringT defaultText, StringT *out)
{
    F_StringsT templates = {0, NULL};
    IntT ok;
    ar_ListVariableTemplates(&templates);
    ok = hv_DlgRunDropDown(hv_DLG_VALUE_PROMPT, title, prompt, defaultText, &templates, hv_DLG_WIDTH_WIDE, TABLE, 0);
    hv_StringsFree(&templates);
    *out = ok ? hv_DlgGetLastText(0) : NULL;
    if (hv_StrIsEmpty(*out)) {
        hv_StrFree(out);
        return 0;
    }
    return 1;
}

/* A new setting at the end of the group; 0 (the document as it was) when
 * FrameMaker makes no element or does not take its name. */
static IntT add_setting(F_ObjHandleT doc, ConStringT name)
{
    F_ObjHandleT group = settings_group(doc);
    F_ObjHandleT elem = group ? hv_ElemInsertNew(doc, group, ar_ATTR_SETTING_TAG, hv_END_OF_BRANCH) : 0;
    if (!elem)
        return 0;
    if (hv_AttrSetValue(doc, elem, NAME_ATTR, name) < 0) {
        F_ApiDelete(doc, elem);
        return 0;
    }
    return 1;
}

/* Selects the last entry of a list item. */
static void select_last(IntT item)
{
    F_StringsT labels = {0, NULL};
    hv_DlgGetLabels(&labels, ar_AttrSettingsDlg, item, "");
    hv_DlgSetState(ar_AttrSettingsDlg, item, (IntT)labels.len - 1);
    hv_StringsFree(&labels);
}

void ar_AddAttrSettingItem(IntT kind, ConStringT prompt)
{
    F_ObjHandleT doc = settings_doc();
    F_ObjHandleT elem = 0;
    StringT text = NULL;
    IntT item = list_item(kind);
    if (!ar_AttrSettingsDlg || !doc)
        return;
    if (kind == ar_ATTR_KIND_SETTING) {
        StringT answer = NULL;
        if (F_ApiPromptString(&answer, prompt, "{New item}") != FE_Success)
            return;
        if (!hv_StrIsEmpty(answer))
            text = ar_ComposeAttrSettingName(answer, NULL);
        F_ApiDeallocateString(&answer);
        if (!text)
            return;
    } else {
        elem = selected_setting();
        if (!elem || !prompt_value(prompt, "Value", "{New value}", &text))
            return;
    }
    if (list_shows(item, text)) {
        ar_ShowMessage(MSG_EXISTS);
        hv_StrFree(&text);
        return;
    }
    if (kind == ar_ATTR_KIND_SETTING) {
        if (!add_setting(doc, text)) {
            ar_ShowMessage(MSG_NOT_CREATED);
            hv_StrFree(&text);
            return;
        }
    } else {
        hv_AttrAppendValue(doc, elem, value_attr(kind), text, -1);
        hv_DlgSetState(ar_AttrSettingsDlg, kind == ar_ATTR_KIND_AUTO_VALUE ? ITEM_CHOICES : ITEM_AUTO_VALUES, -1);
    }
    hv_StrFree(&text);
    ar_RefreshAttrSettingsDialog();
    select_last(item);
    ar_RefreshAttrSettingsDialog();
}

void ar_DeleteAttrSettingItem(IntT kind)
{
    F_ObjHandleT doc = settings_doc();
    F_ObjHandleT elem = selected_setting();
    StringT value = selected_entry(list_item(kind), NULL);
    if (elem && value) {
        if (kind == ar_ATTR_KIND_SETTING)
            F_ApiDelete(doc, elem);
        else
            hv_AttrRemoveValue(doc, elem, value_attr(kind), value);
    }
    hv_StrFree(&value);
    ar_RefreshAttrSettingsDialog();
}

/* Moves the setting's element one place, the user's clipboard kept on
 * FrameMaker's clipboard stack while the move copies, pastes and cuts;
 * hv_ElemMoveUpDown's code (0 moved; hv_ERR_MOVE_NOT_UNDONE: the
 * neighbour stands twice; any other: every setting where it was). */
static IntT move_setting(F_ObjHandleT doc, F_ObjHandleT elem, IntT direction)
{
    IntT code;
    if (F_ApiPushClipboard() != FE_Success)
        return hv_ERR_NO_VALUE;
    code = hv_ElemMoveUpDown(doc, elem, direction == ar_MOVE_UP ? 1 : 2);
    F_ApiPopClipboard();
    return code;
}

void ar_MoveAttrSettingItem(F_ObjHandleT dlg, IntT kind, IntT direction)
{
    F_ObjHandleT doc = settings_doc();
    IntT item = list_item(kind);
    F_StringsT labels = {0, NULL};
    IntT at, to;
    if (!dlg || dlg != ar_AttrSettingsDlg)
        return;
    at = hv_DlgGetState(dlg, item);
    hv_DlgGetLabels(&labels, dlg, item, "");
    to = direction == ar_MOVE_UP ? at - 1 : at + 1;
    if (at < 0 || (UIntT)at >= labels.len || to < 0 || (UIntT)to >= labels.len) {
        hv_StringsFree(&labels);
        return;
    }
    if (kind == ar_ATTR_KIND_SETTING) {
        F_ObjHandleT elem = setting_element(doc, labels.val[at]);
        if (elem) {
            IntT code = move_setting(doc, elem, direction);
            if (code == 0)
                hv_DlgSetState(dlg, item, to);
            else if (code == hv_ERR_MOVE_NOT_UNDONE) {
                char text[hv_MSG_BUFFER_SIZE];
                F_Sprintf(text, sizeof text, MSG_MOVED_TWICE, labels.val[to]);
                ar_ShowMessage(text);
            } else
                ar_ShowMessage(MSG_NOT_MOVED);
        }
    } else {
        F_ObjHandleT elem = selected_setting();
        if (elem) {
            hv_StringsSwap(&labels, at, to);
            hv_AttrSetValues(doc, elem, value_attr(kind), -1, &labels, 0);
            hv_DlgSetState(dlg, item, to);
        }
    }
    hv_StringsFree(&labels);
    ar_RefreshAttrSettingsDialog();
}

IntT ar_EditAttrSettingValue(IntT kind)
{
    F_ObjHandleT doc = settings_doc();
    F_ObjHandleT elem = selected_setting();
    IntT item = list_item(kind);
    IntT at = -1;
    StringT value = selected_entry(item, &at);
    StringT edited = NULL;
    if (!elem || hv_StrIsEmpty(value)) {
        hv_StrFree(&value);
        return -1;
    }
    if (prompt_value("Edit Value", "New value?", value, &edited)) {
        F_StringsT labels = {0, NULL};
        hv_DlgGetLabels(&labels, ar_AttrSettingsDlg, item, "");
        if (hv_StringsFind(&labels, edited, 1) >= 0) {
            if (hv_StrDiffers(edited, value))
                ar_ShowMessage(MSG_EDITED_EXISTS);
            at = -1;
        } else {
            hv_StrAssign(&labels.val[at], edited);
            hv_DlgSetLabels(ar_AttrSettingsDlg, item, &labels);
            hv_DlgSetState(ar_AttrSettingsDlg, item, at);
            hv_AttrSetValues(doc, elem, value_attr(kind), -1, &labels, 0);
        }
        hv_StringsFree(&labels);
    }
    hv_StrFree(&edited);
    hv_StrFree(&value);
    return at;
}

/* The strings-list editor's result as tags: entries trimmed, empty ones
 * dropped, "(all elements)" (any case) dropped beside real tags, and
 * "(all elements)" alone for none. */
static void take_tags(F_StringsT *tags)
{
    hv_StringsInit(tags, 0, 1);
    hv_StringsAppend(tags, &hv_SettingsList, 1, 1);
    hv_StringsFree(&hv_SettingsList);
    hv_StringsTrim(tags);
    hv_StringsRemoveBlank(tags, 0);
    if (tags->len > 1)
        hv_StringsRemove(tags, ar_ALL_ELEMENTS, 0, 0);
    if (tags->len == 0)
        hv_StringsPush(tags, ar_ALL_ELEMENTS);
}

void ar_EditApplicableElements(void)
{
    F_ObjHandleT doc = settings_doc();
    F_ObjHandleT elem = selected_setting();
    F_StringsT shown = {0, NULL}, tags = {0, NULL}, oldTags = {0, NULL};
    StringT oldName = NULL, attribute, newName;
    if (!elem)
        return;
    hv_DlgGetLabels(&shown, ar_AttrSettingsDlg, ITEM_TAGS, "");
    hv_DlgAccepted = 0;
    hv_DlgRunStringsEditor(hv_DLG_STRINGS_EDITOR, "Applicable Elements", &shown, -1, hv_DLG_WIDTH_NORMAL, 0, TABLE);
    hv_StringsFree(&shown);
    if (!hv_DlgAccepted) {
        hv_StringsFree(&hv_SettingsList);
        return;
    }
    take_tags(&tags);
    hv_AttrGetValue(doc, elem, NAME_ATTR, &oldName);
    attribute = ar_ParseAttrSettingName(oldName, &oldTags);
    newName = ar_ComposeAttrSettingName(attribute, &tags);
    if (hv_StrDiffers(newName, oldName) && list_shows(ITEM_NAMES, newName))
        ar_ShowMessage(MSG_EDITED_EXISTS);
    else
        hv_AttrSetValue(doc, elem, NAME_ATTR, newName);
    hv_StrFree(&newName);
    hv_StrFree(&attribute);
    hv_StrFree(&oldName);
    hv_StringsFree(&oldTags);
    hv_StringsFree(&tags);
    ar_RefreshAttrSettingsDialog();
}

void ar_StoreAttrSettingFlags(void)
{
    F_ObjHandleT dlg = ar_AttrSettingsDlg;
    F_ObjHandleT doc = settings_doc();
    F_ObjHandleT elem = selected_setting();
    if (elem) {
        hv_AttrSetInt(doc, elem, "SettingsAreActive", hv_DlgIsChecked(dlg, ITEM_ACTIVE) ? 1 : 0);
        hv_AttrSetInt(doc, elem, "RestrictFromEditor", hv_DlgIsChecked(dlg, ITEM_RESTRICT) ? 1 : 0);
        hv_AttrSetInt(doc, elem, "MakeDefaultsReal", hv_DlgIsChecked(dlg, ITEM_MAKE_DEFAULTS_REAL) ? 1 : 0);
        hv_AttrSetInt(doc, elem, "DefaultsHandling", hv_DlgIsRadioOn(dlg, ITEM_ADD_DEFAULTS) ? 1 : ar_DEFAULTS_REPLACE);
    }
    ar_RefreshAttrSettingsDialog();
}

/* Every named setting whose name has no tag part gets " ((all
 * elements))", the form the dialog lists and edits. */
static void tag_untagged_names(F_ObjHandleT doc)
{
    F_ObjHandleT group = settings_group(doc);
    F_ObjHandleT child;
    for (child = group ? F_ApiGetId(doc, group, FP_FirstChildElement) : 0; child;
         child = F_ApiGetId(doc, child, FP_NextSiblingElement)) {
        StringT name = NULL;
        if (hv_AttrIndexOf(doc, child, NAME_ATTR) < 0)
            continue;
        hv_AttrGetValue(doc, child, NAME_ATTR, &name);
        if (hv_StrIndexOf(name, " (", 0, 1) < 0) {
            hv_StrAppend(&name, " (" ar_ALL_ELEMENTS ")");
            hv_AttrSetValue(doc, child, NAME_ATTR, name);
        }
        hv_StrFree(&name);
    }
}

/* 1 while the attribute settings of the user's own open window are kept
 * on FrameMaker's clipboard stack, for Cancel to put back. The dialog
 * edits that window as it goes, and the user sees it change. */
static IntT kept_for_cancel = 0;

/* The "AttributeSettings" element of the settings document, or 0. */
static F_ObjHandleT attr_settings_element(F_ObjHandleT doc)
{
    return hv_ElemFindByAttrValue(doc, 0, ar_ATTR_SETTINGS_TAG, "*", "*", "Main");
}

/* Keeps a copy of the window's attribute settings, the user's clipboard
 * pushed beneath it. 0 when FrameMaker would not copy them. */
static IntT keep_for_cancel(F_ObjHandleT doc)
{
    F_ObjHandleT elem = attr_settings_element(doc);
    if (!elem || F_ApiPushClipboard() != FE_Success)
        return 0;
    hv_ElemSelect(doc, elem);
    if (F_ApiCopy(doc, 0) != FE_Success) {
        F_ApiPopClipboard();
        return 0;
    }
    kept_for_cancel = 1;
    return 1;
}

/* Lets go of the kept copy: the user's clipboard comes back. */
static void drop_kept(void)
{
    if (kept_for_cancel)
        F_ApiPopClipboard();
    kept_for_cancel = 0;
}

/* Puts the kept attribute settings back in the user's window. A window
 * that held no unsaved changes of theirs is saved afterwards, so that it
 * is left unmarked with its file holding what it held. */
static void put_back_kept(void)
{
    F_ObjHandleT doc = settings_doc();
    F_ObjHandleT elem = attr_settings_element(doc);
    IntT hadEdits = ar_SettingsFiles.usersDocHadEdits;
    if (!kept_for_cancel)
        return;
    if (!hadEdits && !F_ApiGetInt(FV_SessionId, doc, FP_DocIsModified)) {
        drop_kept();
        return;
    }
    if (elem)
        hv_ElemSelect(doc, elem);
    if (!elem || F_ApiPaste(doc, 0) != FE_Success) {
        char text[hv_MSG_BUFFER_SIZE];
        F_Sprintf(text, sizeof text, MSG_NOT_TAKEN_BACK, ar_SettingsFiles.settingsDocPath);
        ar_ShowMessage(text);
    } else if (!hadEdits) {
        hv_DocSaveOwn(doc);
    }
    drop_kept();
}

void ar_OpenAttrSettingsDialog(void)
{
    F_StringsT names = {0, NULL};
    ar_AttrSettingsDlg = ar_OpenSettingsDialog(ar_ATTR_SETTINGS_RESOURCE);
    if (!ar_AttrSettingsDlg)
        return;
    /* In the user's window nothing may be changed that Cancel could not
     * put back. */
    if (ar_SettingsFiles.settingsDocIsUsers && !keep_for_cancel(settings_doc())) {
        ar_ShowMessage(ar_MSG_SETTINGS_DOC_ERROR);
        ar_CloseSettingsDoc(0);
        ar_AttrSettingsDlg = hv_DlgCloseResource(ar_AttrSettingsDlg);
        return;
    }
    tag_untagged_names(settings_doc());
    ar_RefreshAttrSettingsDialog();
    hv_DlgGetLabels(&names, ar_AttrSettingsDlg, ITEM_NAMES, "");
    if (names.len > 0)
        hv_DlgSetState(ar_AttrSettingsDlg, ITEM_NAMES, 0);
    hv_StringsFree(&names);
    ar_RefreshAttrSettingsDialog();
    F_ApiModalDialog(ar_DLG_ATTR_SETTINGS, ar_AttrSettingsDlg);
    /* A dialog that could not be shown was neither accepted nor
     * cancelled: whatever the opening changed goes back. */
    if (ar_SettingsFiles.settingsDocId)
        put_back_kept();
    drop_kept();
    ar_AttrSettingsDlg = ar_EndSettingsDialog(ar_AttrSettingsDlg);
}

void ar_AcceptAttrSettingsDialog(void)
{
    ar_ReadAttrSettings(settings_doc());
    drop_kept();
    ar_AcceptSettingsDoc();
}

void ar_CancelAttrSettingsDialog(void)
{
    put_back_kept();
    ar_CloseSettingsDoc(0);
}
