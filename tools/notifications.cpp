/*
 * notifications.cpp -- F_ApiNotify: the plug-in's answer to each
 * notification it registered for at start-up.
 *
 * Opening a document configures its window, and an XML document opened
 * gets its table titles put where their formats say; an inserted element
 * first receives its auto-insertion template's contents; inserting or
 * wrapping an element fills its attributes from the attribute settings, opens the
 * custom attribute editor as its launch rule says and tells the companion
 * plug-in; FrameMaker's attribute editing first fills the selected
 * element's empty attributes and, with the custom editor on, gives way to
 * it; its select-all may give way to the plug-in's own; opening, saving
 * and refreshing may collapse attribute displays (a MIF save and a book's
 * open or save are told by notifications not registered, so they never
 * do); FrameMaker's functions and mouse commands, insertions, wraps,
 * attribute values set in FrameMaker and the custom editor run in place
 * of FrameMaker's own attribute editing refresh the modeless attribute
 * editor, and
 * FrameMaker's creation of a dialog named like the editor's opens it;
 * client calls are answered; the session's end keeps the book-processing
 * script histories. The plug-in's own settings document, opened hidden by
 * every settings reader and writer, is left alone.
 */
#include "tools/notifications.h"

#include "Common/documents/element_locations.h"
#include "Common/documents/settings_doc.h"
#include "Common/system/paths.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "tools/additional_settings.h"
#include "tools/auto_insertion.h"
#include "tools/auto_populate.h"
#include "tools/client_calls.h"
#include "tools/modal_editor.h"
#include "tools/modeless_editor.h"
#include "tools/process_book_parms.h"
#include "tools/referenced_files.h"
#include "tools/settings_store.h"
#include "tools/structure_view_tools.h"
#include "tools/table_repair.h"
#include "tools/window_config.h"

IntT ar_SavedNewElemEditing = 0;

/* One kept value of property 1491 per document with an insertion or wrap
 * in progress. Handles are never reused, so an entry of a document that
 * closed meanwhile matches nothing. */
typedef struct ar_KeptEditingT {
    F_ObjHandleT docId;
    IntT value;
} ar_KeptEditingT;

static ar_KeptEditingT *ar_KeptEditing = NULL;
static UIntT ar_KeptEditingCount = 0;

static IntT kept_index(F_ObjHandleT doc)
{
    UIntT i;
    for (i = 0; i < ar_KeptEditingCount; ++i)
        if (ar_KeptEditing[i].docId == doc)
            return (IntT)i;
    return -1;
}

void ar_SaveNewElemEditing(F_ObjHandleT doc)
{
    if (!doc)
        return;
    if (kept_index(doc) < 0) {
        ar_KeptEditingT *grown = (ar_KeptEditingT *)F_Realloc(
            ar_KeptEditing, (ar_KeptEditingCount + 1) * (UIntT)sizeof(ar_KeptEditingT), NO_DSE);
        if (!grown)
            return;
        ar_KeptEditing = grown;
        ar_KeptEditing[ar_KeptEditingCount].docId = doc;
        ar_KeptEditing[ar_KeptEditingCount].value = F_ApiGetInt(FV_SessionId, doc, FP_NewElemAttrEditing);
        ar_KeptEditingCount++;
    }
    ar_SavedNewElemEditing = ar_KeptEditing[kept_index(doc)].value;
    if (ar_GeneralSettings.Setting4 == ar_SETTING_ON && ar_GeneralSettings.Setting5 != ar_LAUNCH_NEVER)
        F_ApiSetInt(FV_SessionId, doc, FP_NewElemAttrEditing, 0);
}

void ar_RestoreNewElemEditing(F_ObjHandleT doc)
{
    IntT i = kept_index(doc);
    if (i < 0) {
        ar_SavedNewElemEditing = doc ? F_ApiGetInt(FV_SessionId, doc, FP_NewElemAttrEditing) : 0;
        return;
    }
    ar_SavedNewElemEditing = ar_KeptEditing[i].value;
    ar_KeptEditing[i] = ar_KeptEditing[ar_KeptEditingCount - 1];
    if (--ar_KeptEditingCount == 0) {
        F_Free(ar_KeptEditing);
        ar_KeptEditing = NULL;
    }
    F_ApiSetInt(FV_SessionId, doc, FP_NewElemAttrEditing, ar_SavedNewElemEditing);
}

IntT ar_LaunchRuleSays(F_ObjHandleT doc, F_ObjHandleT element, ConStringT tag, IntT savedEditing)
{
    switch (ar_GeneralSettings.Setting5) {
    case ar_LAUNCH_ALWAYS:
        return 1;
    case ar_LAUNCH_LISTED:
        return hv_StringsFind(&ar_GeneralSettings.Setting6, tag, 1) >= 0;
    case ar_LAUNCH_UNLISTED:
        return hv_StringsFind(&ar_GeneralSettings.Setting6, tag, 1) < 0;
    case ar_LAUNCH_REQUIRED:
        return ar_CountRequiredAttributes(doc, element) > 0 && savedEditing != 0;
    default:
        return 0;
    }
}

/* The settings document (or its temporary copy) the settings store opens
 * hidden, known by its path: it is being opened when its post-open
 * notification arrives, before the store knows its id. */
static IntT is_settings_doc(F_ObjHandleT doc)
{
    StringT path;
    IntT mine;
    if (!doc)
        return 0;
    if (doc == ar_SettingsFiles.settingsDocId)
        return 1;
    path = F_ApiGetString(FV_SessionId, doc, FP_Name);
    mine = hv_PathsSame(path, ar_SettingsDocPathInUse()) || hv_PathsSame(path, ar_SettingsFiles.tempSettingsDocPath);
    F_ApiDeallocateString(&path);
    return mine;
}

/* The automatic collapse of attribute displays, when its setting is on:
 * never on the settings document the store opens hidden, nor on any
 * other document that is not on screen. */
static IntT collapse_wanted(F_ObjHandleT doc, IntT settingOn)
{
    return settingOn && doc && !is_settings_doc(doc) && F_ApiGetInt(FV_SessionId, doc, FP_IsOnScreen);
}

static void auto_collapse(F_ObjHandleT doc, IntT settingOn)
{
    if (collapse_wanted(doc, settingOn))
        ar_CollapseDocAttrDisplays(doc);
}

/* Writes one script history as a list setting of "SettingsGroupC" when
 * it differs from what the document holds, so an unchanged history
 * leaves the document unchanged. */
static void write_history(F_ObjHandleT settingsDoc, ConStringT key, const F_StringsT *history)
{
    IntT same;
    hv_StringsFree(&hv_SettingsList);
    hv_SettingsRead(settingsDoc, ar_SETTINGS_GROUP_TAG, key, NULL, hv_SETTING_LIST);
    same = hv_StringsEqual(&hv_SettingsList, history, 1);
    hv_StringsFree(&hv_SettingsList);
    if (same)
        return;
    hv_StringsInit(&hv_SettingsList, 0, 0);
    hv_StringsAppend(&hv_SettingsList, history, 1, 1);
    ar_StoreSetting(ar_SETTINGS_GROUP_TAG, key, 0, NULL, hv_SETTING_LIST);
    hv_StringsFree(&hv_SettingsList);
}

/* At the session's end: the script histories into the settings document,
 * which is saved when they changed it; nothing when it cannot be opened. */
static void save_script_histories(void)
{
    F_ObjHandleT settingsDoc = ar_OpenSettingsDoc();
    if (!settingsDoc)
        return;
    write_history(settingsDoc, "Setting28", &pb_pre_script_history);
    write_history(settingsDoc, "Setting29", &pb_post_script_history);
    ar_CloseSettingsDoc(1);
}

/* 1 when the launch rule opened the custom editor on the new element and
 * the user left it without OK. */
static IntT editor_cancelled(F_ObjHandleT doc, F_ObjHandleT element, ConStringT tag)
{
    return ar_LaunchRuleSays(doc, element, hv_StrOrEmpty(tag), ar_SavedNewElemEditing) &&
           LaunchEditor(doc, element, 0) == 1 && hv_DlgAccepted == 0;
}

/* A post notification without an element still writes the kept setting
 * back. An element whose editor was cancelled is deleted again. */
static void after_insertion(F_ObjHandleT doc, F_ObjHandleT element, ConStringT tag)
{
    if (!element) {
        ar_RestoreNewElemEditing(doc);
        return;
    }
    if (ar_AutoInsertWanted(tag))
        ar_AutoInsertContent(doc, element);
    if (ar_GeneralSettings.Setting7 == ar_SETTING_ON)
        ar_AutoPopulateAttributes(doc, element, 1);
    if (ar_GeneralSettings.Setting4 == ar_SETTING_ON && F_ApiGetInt(doc, element, FP_ElementType) != FV_FO_XREF) {
        if (editor_cancelled(doc, element, tag))
            F_ApiDelete(doc, element);
        F_ApiCallClient(ar_COMPANION_CLIENT, ar_MSG_INSERTED);
    }
    ar_RestoreNewElemEditing(doc);
}

/* A wrapper whose editor was cancelled is removed, its contents kept. */
static void after_wrap(F_ObjHandleT doc, F_ObjHandleT element, ConStringT tag)
{
    if (!element) {
        ar_RestoreNewElemEditing(doc);
        return;
    }
    if (ar_GeneralSettings.Setting7 == ar_SETTING_ON)
        ar_AutoPopulateAttributes(doc, element, 1);
    if (ar_GeneralSettings.Setting4 == ar_SETTING_ON) {
        if (editor_cancelled(doc, element, tag)) {
            hv_ElemSelect(doc, element);
            F_ApiUnWrapElement(doc, element);
        }
        F_ApiCallClient(ar_COMPANION_CLIENT, ar_MSG_WRAPPED);
    }
    ar_RestoreNewElemEditing(doc);
}

/* The values kept before the editor go back on the attributes the
 * element still carries: an undeclared attribute the user deleted in the
 * editor stays deleted. */
static void put_back(F_ObjHandleT doc, F_ObjHandleT element, const F_AttributesT *kept)
{
    F_AttributesT now = F_ApiGetAttributes(doc, element);
    for (UIntT i = 0; i < now.len; ++i)
        for (UIntT k = 0; k < kept->len; ++k)
            if (hv_StrEquals(now.val[i].name, kept->val[k].name)) {
                F_ApiDeallocateStrings(&now.val[i].values);
                now.val[i].values = hv_StringsCopy(&kept->val[k].values);
                break;
            }
    F_ApiSetAttributes(doc, element, &now);
    F_ApiDeallocateAttributes(&now);
}

/* Before FrameMaker's own attribute editing of the selected element: its
 * empty attributes receive their settings' values first; with the custom
 * editor on, the editor runs instead and FrameMaker's own is always
 * cancelled, also when the editor had nothing to show: FrameMaker's
 * dialog would offer the very attributes kept out of the editor. A
 * cancelled editor takes back the values filled in. */
static void before_attribute_editing(F_ObjHandleT doc)
{
    F_ObjHandleT element = doc ? hv_ElemGetSelected(doc, 1, 1) : 0;
    F_AttributesT kept = {0, NULL};
    if (element)
        kept = F_ApiGetAttributes(doc, element);
    if (element && ar_GeneralSettings.Setting7 == ar_SETTING_ON)
        ar_AutoPopulateAttributes(doc, element, 0);
    if (ar_GeneralSettings.Setting4 == ar_SETTING_ON) {
        if (LaunchEditor(doc, element, 1) == 1 && hv_DlgAccepted == 0)
            put_back(doc, element, &kept);
        F_ApiReturnValue(FR_CancelOperation);
        F_ApiCallClient(ar_COMPANION_CLIENT, ar_MSG_CHANGED);
        /* FrameMaker's function is cancelled, so no post-function
         * notification follows to show the editor's values. */
        if (ar_ModelessEditorIsOpen())
            ar_RefreshModelessEditor();
    }
    F_ApiDeallocateAttributes(&kept);
}

/* A dialog FrameMaker reports created under one of the modeless
 * editor's resource names (case ignored) opens the editor where
 * FrameMaker places it; an editor already open just comes to the front. */
static void dialog_created(ConStringT name)
{
    if (name && (F_StrICmp(name, ar_MODELESS_RESOURCE) == 0 || F_StrICmp(name, ar_MODELESS_BIGGER_RESOURCE) == 0))
        ar_OpenModelessEditor(ar_NO_POSITION, ar_NO_POSITION);
}

void F_ApiNotify(IntT notification, F_ObjHandleT docId, StringT sparm, IntT iparm)
{
    F_ObjHandleT doc = docId ? docId : F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);

    switch (notification) {
    case FA_Note_PostOpenDoc:
        if (!is_settings_doc(doc) && ar_GeneralSettings.Setting1 == ar_SETTING_ON)
            ar_ConfigureWindow(doc);
        auto_collapse(doc, ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_DOC_OPEN);
        break;
    case FA_Note_PreSaveDoc:
        auto_collapse(doc, ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_DOC_SAVE);
        break;
    case FA_Note_PostOpenXML:
        if (ar_GeneralSettings.Setting11 == ar_SETTING_ON)
            ar_FixDocTableTitles(doc);
        auto_collapse(doc, ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_XML_OPEN);
        break;
    case FA_Note_PreSaveXML:
        auto_collapse(doc, ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_XML_SAVE);
        break;
    case FA_Note_ClientCall:
        F_ApiReturnValue(ar_HandleClientCall(sparm));
        break;
    case FA_Note_PreQuitSession:
        save_script_histories();
        break;
    case FA_Note_PreFunction:
        if (iparm == ar_FCODE_ATTR_EDITING)
            before_attribute_editing(doc);
        else if (iparm == ar_FCODE_SELECT_ALL)
            ar_SpecialSelectAll(doc);
        break;
    case FA_Note_PostFunction:
        if (iparm == ar_FCODE_SCREEN_REFRESH)
            auto_collapse(doc, ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_SCREEN_REFRESH);
        if (ar_ModelessEditorIsOpen())
            ar_RefreshModelessEditor();
        break;
    case FA_Note_PostMouseCommand:
        if (ar_RefFileManagerIsOpen())
            RefreshFileManager();
        if (ar_ModelessEditorIsOpen())
            ar_RefreshModelessEditor();
        break;
    case FA_Note_Dialog_Create:
        dialog_created(sparm);
        break;
    case FA_Note_PreInsertElement:
    case FA_Note_PreWrapElement:
        ar_SaveNewElemEditing(doc);
        break;
    case FA_Note_PostInsertElement:
        after_insertion(doc, (F_ObjHandleT)iparm, sparm);
        if (ar_ModelessEditorIsOpen())
            ar_RefreshModelessEditor();
        break;
    case FA_Note_PostWrapElement:
        after_wrap(doc, (F_ObjHandleT)iparm, sparm);
        if (ar_ModelessEditorIsOpen())
            ar_RefreshModelessEditor();
        break;
    case FA_Note_PostSetAttrValue:
        if (ar_ModelessEditorIsOpen())
            ar_RefreshModelessEditor();
        break;
    default:
        break;
    }
}
