/*
 * modal_editor.cpp -- the modal attribute editor (see modal_editor.h).
 */
#include "tools/modal_editor.h"

#include <string.h>

#include "Common/documents/attributes.h"
#include "Common/documents/cancel.h"
#include "Common/documents/diagnostics.h"
#include "Common/documents/element_tags.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_errors.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/client_calls.h"
#include "tools/messages.h"
#include "tools/settings_store.h"

// Starts empty and unloaded; PopulateParms fills it for one element and ar_FreeAttrSettingList
// empties it again around each run of the editor.
ar_AttrSettingList ar_EditorParms = {0, 0, 0, 0, NULL};
// Set only while the modal editor runs, because ar_InitializeEditor, ar_RefreshEditor and the item
// handlers all read the dialog from here rather than taking it as an argument.
F_ObjHandleT ar_AttrEditorDlg = 0;
F_ObjHandleT ar_DeleteAttrDlg = 0;

// First entry of the choices pop-up, ahead of the selected attribute's choices.
#define PLACEHOLDER "Placeholder"
#define EDIT_TITLE "Edit Value"
#define EDIT_PROMPT "New value?"
// Passed as it stands to hv_DlgRunDropDown in ar_EditEditorValue.
#define EDIT_TABLE "bogus_translation_table"

// Each delete format takes one %s, a name or tag already cut by shown() so that the result fits
// ar_EDITOR_TEXT_SIZE.
#define DELETE_PROMPT_FORMAT "Delete \"%s\" attribute on:"
#define DELETE_TAG_FORMAT "All \"%s\" elements"
#define DELETE_DOCUMENT_FORMAT "All elements with an invalid \"%s\" attribute"

// The question formats take the attribute's name and then a value; ask_invalid passes "" as the
// value for those with one %s, so the extra argument is ignored.
#define MULTI_STRING "The '%s' attribute is designated as a \"String\" type by the EDD, but you have specified multiple values. Your specification will be invalid. Do you want to continue?"
#define MULTI_CHOICE "The '%s' attribute is designated as a \"Choice\" type by the EDD, but you have specified multiple values. Your specification will be invalid. Do you want to continue?"
#define UNLISTED_CHOICE "The '%s' attribute is designated as a \"Choice\" type by the EDD, but the value \"%s\" is not listed in the EDD as a valid choice. Your specification will be invalid. Do you want to continue?"
#define MULTI_INTEGER "The '%s' attribute is designated as an \"Integer\" type by the EDD, but you have specified multiple values. Your specification will be invalid. Do you want to continue?"
#define NOT_INTEGER "The '%s' attribute is designated as an \"Integer\" type by the EDD, but the \"%s\" value does not appear to be an integer. Your specification will be invalid. Do you want to continue?"
#define NOT_INTEGERS "The '%s' attribute is designated as an \"Integers\" type by the EDD, but the \"%s\" value does not appear to be an integer. Your specification will be invalid. Do you want to continue?"
// These two take the name, the limit and the user's number, in that order, filled by
// ask_beyond_limit.
#define ABOVE_MAXIMUM "The '%s' attribute is designated in the EDD as an \"Integer\" type with a maximum value of %d, but your value of %d exceeds that maximum. Your specification will be invalid. Do you want to continue?"
#define BELOW_MINIMUM "The '%s' attribute is designated in the EDD as an \"Integer\" type with a minimum value of %d, but your value of %d exceeds that minimum. Your specification will be invalid. Do you want to continue?"
#define MULTI_REAL "The '%s' attribute is designated as an \"Real\" type by the EDD, but you have specified multiple values. Your specification will be invalid. Do you want to continue?"

/* ---- Small helpers ---------------------------------------------------- */

/* New copy of a document's text short enough for the formatted buffers. */
static StringT shown(ConStringT text)
{
    // A NULL text is shown as empty, and the copy is cut to ar_EDITOR_SHOWN_MAX so that up to two
    // parts plus a format stay within the 512-byte buffers; the caller frees the copy.
    StringT copy = hv_StrCopy(hv_StrOrEmpty(text));
    hv_StrEllipsize(&copy, ar_EDITOR_SHOWN_MAX, 0);
    return copy;
}


/* The element definition's attribute definitions (empty for untagged
 * text); the caller releases them. */
static F_AttributeDefsT element_defs(F_ObjHandleT doc, F_ObjHandleT element)
{
    F_AttributeDefsT none = {0, NULL};
    // Untagged text has no element definition; a def of 0 then returns the empty list, which the
    // caller may still deallocate.
    F_ObjHandleT def = (doc && element) ? F_ApiGetId(doc, element, FP_ElementDef) : 0;
    return def ? F_ApiGetAttributeDefs(doc, def) : none;
}

/* Index of the last declaration named exactly so, -1. */
static IntT last_def_named(const F_AttributeDefsT *defs, ConStringT name)
{
    IntT found = -1;
    // Keeps scanning after a match so the last one wins: names "id" at 1 and 4 give 4.
    for (UIntT i = 0; i < defs->len; ++i)
        if (hv_StrEquals(defs->val[i].name, name))
            found = (IntT)i;
    return found;
}

// 1 when the element's definition declares the name; the definitions are fetched and released on
// each call, so this is only for single lookups.
static IntT is_declared(F_ObjHandleT doc, F_ObjHandleT element, ConStringT name)
{
    F_AttributeDefsT defs = element_defs(doc, element);
    IntT declared = last_def_named(&defs, name) >= 0;
    F_ApiDeallocateAttributeDefs(&defs);
    return declared;
}

/* The record of the attribute selected in the editor, or NULL. */
static ar_AttrSetting *selected_record(IntT *index)
{
    // *index gets the raw selection even when NULL is returned, so a caller can still tell which
    // row was asked for.
    IntT at = hv_DlgGetStateOrNone(ar_AttrEditorDlg, ar_EDITOR_ATTRS);
    if (index)
        *index = at;
    // Guards against no selection, a selection past the list after records are removed, and an
    // empty list whose items are NULL.
    if (at < 0 || (UIntT)at >= ar_EditorParms.count || !ar_EditorParms.items)
        return NULL;
    return &ar_EditorParms.items[at];
}

/* Keeps a list item's selection on one of its count entries: the first
 * when none is selected, the last when it stands past the end. The
 * selection, -1 without entries. */
static IntT keep_in_range(F_ObjHandleT dlg, IntT item, UIntT count)
{
    // With count 3: no selection gives 0, 5 gives 2, 1 stays 1; count 0 always gives -1, which
    // also clears the list's selection.
    IntT at = hv_DlgGetStateOrNone(dlg, item);
    if (count == 0)
        at = -1;
    else if (at < 0)
        at = 0;
    else if ((UIntT)at >= count)
        at = (IntT)count - 1;
    hv_DlgSetState(dlg, item, at);
    return at;
}

/* The first choice that is not empty, or "". */
static ConStringT first_choice(const F_StringsT *choices)
{
    // A NULL list is treated as empty, and empty entries are skipped, so the text box never
    // receives a blank choice while a real one exists.
    for (UIntT i = 0; choices && i < choices->len; ++i)
        if (!hv_StrIsEmpty(choices->val[i]))
            return choices->val[i];
    return "";
}

/* Releases one record's strings. */
static void free_record(ar_AttrSetting *rec)
{
    // Leaves the record itself in place; ar_RemoveEditorParm then closes the gap.
    hv_StrFree(&rec->Name);
    hv_StringsFree(&rec->AutoPopulateValues);
    hv_StringsFree(&rec->Choices);
}

/* ---- Building the working copy ---------------------------------------- */

/* 1 when the attribute stays out of the editor: read-only by its
 * declaration, or restricted by the first setting that matches it when
 * that setting is active. *setting receives that setting's index when it
 * is active, else -1. */
static IntT kept_out(F_ObjHandleT doc, F_ObjHandleT element, ConStringT name, const F_AttributeDefT *def,
                     IntT *setting)
{
    IntT at;
    *setting = -1;
    // Read-only codes 1 to 3 keep the attribute out whatever the settings say; *setting stays -1
    // for them.
    if (def->readOnly >= 1 && def->readOnly <= 3)
        return 1;
    // Only the first matching setting counts; an inactive one neither restricts nor supplies
    // choices.
    at = ar_FindAttrSetting(&ar_AttrSettings, doc, element, name);
    if (at < 0 || ar_AttrSettings.items[at].SettingsAreActive != 1)
        return 0;
    if (ar_AttrSettings.items[at].RestrictFromEditor == 1)
        return 1;
    *setting = at;
    return 0;
}

/* Appends an empty record; NULL when there is no memory for it. */
static ar_AttrSetting *append_record(ar_AttrSettingList *list)
{
    // Grows by one record per call; on failure the old items and count stay valid, so the caller
    // can simply skip this attribute.
    ar_AttrSetting *grown =
        (ar_AttrSetting *)F_Realloc(list->items, (list->count + 1) * (UIntT)sizeof(ar_AttrSetting), NO_DSE);
    if (!grown)
        return NULL;
    list->items = grown;
    // Zeroed so that free_record can be run on a record that never received its strings.
    memset(&grown[list->count], 0, sizeof(ar_AttrSetting));
    return &grown[list->count++];
}

IntT PopulateParms(F_ObjHandleT doc, F_ObjHandleT element)
{
    F_AttributesT attrs;
    // Cleared on entry so a 0 return with hv_LastError still 0 means only that nothing was
    // editable.
    hv_LastError = 0;
    if (!doc || !element) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    // Stored before the attribute test so that the ids are set even when the result is 0.
    ar_EditorParms.docId = doc;
    ar_EditorParms.elemId = element;
    hv_DebugPromptMsg("PopulateParms - Get attrs");
    attrs = F_ApiGetAttributes(doc, element);
    // The empty list is still deallocated before returning 213.
    if (attrs.len == 0) {
        F_ApiDeallocateAttributes(&attrs);
        hv_LastError = hv_ERR_NO_ATTRS;
        return 0;
    }
    hv_DebugPromptMsg("PopulateParms - allocate");
    for (UIntT i = 0; i < attrs.len; ++i) {
        ConStringT name = attrs.val[i].name;
        F_AttributeDefT def;
        IntT setting = -1;
        IntT declared;
        // Zeroed because an undeclared attribute leaves def unfilled, and kept_out and
        // hv_AttrDefFree must not see stale fields.
        memset(&def, 0, sizeof def);
        hv_DebugPromptMsg2("PopulateParms - Get attr def:", name);
        declared = hv_AttrGetDef(doc, element, name, &def);
        // An undeclared attribute short-circuits past kept_out, so it is always listed and setting
        // stays -1, giving it no setting choices.
        if (!declared || !kept_out(doc, element, name, &def, &setting)) {
            ar_AttrSetting *rec;
            hv_DebugPromptMsg2("PopulateParms - Reallocate for:", name);
            rec = append_record(&ar_EditorParms);
            if (rec) {
                /* The list owns what its records hold from the first one. */
                ar_EditorParms.loaded = 1;
                hv_DebugPromptMsg2("PopulateParms - Copy name for:", name);
                rec->Name = hv_StrCopy(name);
                hv_DebugPromptMsg2("PopulateParms - Copy values for:", name);
                rec->AutoPopulateValues = hv_StringsCopy(&attrs.val[i].values);
                hv_DebugPromptMsg2("PopulateParms - Copy choices for:", name);
                hv_StringsInit(&rec->Choices, 0, 0);
                // The setting's choices go in first; the definition's are then each inserted at
                // the front, so definition choices A, B, C and setting choice X end up as C, B, A,
                // X.
                if (setting >= 0)
                    ar_GetAttrSettingValues(doc, element, name, &rec->Choices, ar_VALUES_CHOICES);
                hv_DebugPromptMsg2("PopulateParms - Check EDD choices for:", name);
                if (declared && def.attrType == FV_AT_CHOICES)
                    for (UIntT c = 0; c < def.choices.len; ++c)
                        hv_StringsInsertFirst(&rec->Choices, def.choices.val[c]);
            }
        }
        hv_DebugPromptMsg2("PopulateParms - Deallocate attr def for:", name);
        // Only a filled definition is freed; the zeroed one of an undeclared attribute is left
        // alone.
        if (declared)
            hv_AttrDefFree(&def);
    }
    hv_DebugPromptMsg("PopulateParms - deallocate attrs");
    F_ApiDeallocateAttributes(&attrs);
    // When every attribute was kept out, or every append failed, the array is released and the
    // list marked unloaded so that nothing outlives this failed build.
    if (ar_EditorParms.count == 0) {
        hv_DebugPromptMsg("Free structure - allocate");
        F_Free(ar_EditorParms.items);
        ar_EditorParms.items = NULL;
        ar_EditorParms.loaded = 0;
        return 0;
    }
    return 1;
}

void ar_RemoveEditorParm(IntT index, ar_AttrSettingList *list)
{
    // Out-of-range indexes, a NULL list and an empty list are all ignored.
    if (!list || !list->items || index < 0 || (UIntT)index >= list->count)
        return;
    free_record(&list->items[index]);
    // Shifts the records after index down by one: count 4 and index 1 move records 2 and 3. The
    // array keeps its allocated size.
    memmove(&list->items[index], &list->items[index + 1],
            (list->count - (UIntT)index - 1) * sizeof(ar_AttrSetting));
    list->count--;
}

/* ---- Showing it ------------------------------------------------------- */

void ar_RefreshEditor(IntT syncText)
{
    F_ObjHandleT dlg = ar_AttrEditorDlg;
    F_StringsT names = {0, NULL};
    ar_AttrSetting *rec;
    IntT declared;
    if (!dlg)
        return;
    // The names list is only borrowed for setting the labels and freed at once; the records keep
    // their own names.
    hv_StringsInit(&names, 0, 0);
    for (UIntT i = 0; i < ar_EditorParms.count; ++i)
        hv_StringsPush(&names, ar_EditorParms.items[i].Name);
    hv_DlgSetLabels(dlg, ar_EDITOR_ATTRS, &names);
    hv_StringsFree(&names);
    // Called after the labels change so that a selection left past the end by a removal falls back
    // onto the last attribute.
    keep_in_range(dlg, ar_EDITOR_ATTRS, ar_EditorParms.count);

    rec = selected_record(NULL);
    if (!rec) {
        F_StringsT none = {0, NULL};
        hv_StringsInit(&none, 0, 0);
        hv_DlgSetChoices(dlg, ar_EDITOR_CHOICES, &none, PLACEHOLDER, "");
        hv_StringsFree(&none);
        hv_DlgClearList(dlg, ar_EDITOR_VALUES);
        hv_DlgSetText(dlg, ar_EDITOR_TEXT, "", "");
    } else {
        // The pop-up is filled from a copy, so rec->Choices is left untouched.
        F_StringsT choices = hv_StringsCopy(&rec->Choices);
        hv_DlgSetChoices(dlg, ar_EDITOR_CHOICES, &choices, PLACEHOLDER, "");
        hv_StringsFree(&choices);
        hv_DlgSetLabels(dlg, ar_EDITOR_VALUES, &rec->AutoPopulateValues);
        // Only with syncText 1 is the user's text replaced, and only when it matches none of the
        // choices; a text box holding a valid choice keeps it.
        if (syncText == 1) {
            StringT text = hv_DlgGetText(dlg, ar_EDITOR_TEXT, "");
            if (hv_StringsFind(&rec->Choices, text, 1) < 0)
                hv_DlgSetText(dlg, ar_EDITOR_TEXT, first_choice(&rec->Choices), "");
            hv_StrFree(&text);
        }
    }
    // The values list is kept in range against the selected attribute's values, or emptied when no
    // attribute is selected.
    keep_in_range(dlg, ar_EDITOR_VALUES, rec ? rec->AutoPopulateValues.len : 0);

    // No selection counts as declared, so the delete button stays disabled and the warning label
    // hidden.
    declared = !rec || is_declared(ar_EditorParms.docId, ar_EditorParms.elemId, rec->Name);
    if (declared) {
        hv_DlgDisable(dlg, ar_EDITOR_DELETE_ATTR);
        hv_DlgHide(dlg, ar_EDITOR_INVALID);
    } else {
        hv_DlgEnable(dlg, ar_EDITOR_DELETE_ATTR);
        hv_DlgShow(dlg, ar_EDITOR_INVALID);
    }
    // Items 6 to 11, the add controls through the values list, follow whether an attribute is
    // selected.
    for (IntT item = ar_EDITOR_ADD_LABEL; item <= ar_EDITOR_VALUES; ++item) {
        if (rec)
            hv_DlgEnable(dlg, item);
        else
            hv_DlgDisable(dlg, item);
    }
}

void ar_InitializeEditor(void)
{
    F_ObjHandleT dlg = ar_AttrEditorDlg;
    ar_AttrSetting *rec;
    if (!dlg)
        return;
    // Refreshed once to load the attribute names, then the first row is selected and the dialog
    // refreshed again so the choices and values follow that selection.
    ar_RefreshEditor(0);
    hv_DlgSetState(dlg, ar_EDITOR_ATTRS, ar_EditorParms.count > 0 ? 0 : -1);
    ar_RefreshEditor(0);
    rec = selected_record(NULL);
    // Set directly rather than by syncText, so the text box starts on the first choice even if it
    // already held one.
    hv_DlgSetText(dlg, ar_EDITOR_TEXT, rec ? first_choice(&rec->Choices) : "", "");
    hv_DlgSetChecked(dlg, ar_EDITOR_DISABLE, 0);
}

IntT LaunchEditor(F_ObjHandleT doc, F_ObjHandleT element, IntT showMessage)
{
    F_AttributesT attrs;
    F_ObjHandleT dlg;
    IntT shownOk;
    /* A dialog that is not shown must never pass on an earlier accept. */
    hv_DlgAccepted = 0;
    if (!ar_IsElementOf(doc, element))
        return 0;
    // The attributes are fetched only to test that some exist; this avoids opening the resource
    // for an element without any.
    attrs = F_ApiGetAttributes(doc, element);
    if (attrs.len == 0) {
        F_ApiDeallocateAttributes(&attrs);
        return 0;
    }
    F_ApiDeallocateAttributes(&attrs);
    dlg = F_ApiOpenResource(FO_DialogResource, ar_ATTR_EDITOR_RESOURCE);
    if (!dlg) {
        ar_ShowMessage(ar_NO_DIALOG_MESSAGE);
        hv_OperationAborted = 1;
        return 0;
    }
    hv_DebugPromptMsg("LaunchEditor - populate editor parms");
    // PopulateParms expects an empty list, so anything left from a previous run is freed first.
    ar_FreeAttrSettingList(&ar_EditorParms);
    if (!PopulateParms(doc, element)) {
        if (showMessage == 1)
            ar_ShowMessage(ar_EDITOR_NOTHING_EDITABLE);
        // The resource opened above is closed on this path too, so no dialog stays open when
        // nothing is editable.
        hv_DlgCloseResource(dlg);
        return 0;
    }
    ar_EditorParms.loaded = 1;
    // Set before ar_InitializeEditor and ar_RefreshEditor, which do nothing while it is 0.
    ar_AttrEditorDlg = dlg;
    hv_DebugPromptMsg("LaunchEditor - initialize editor");
    ar_InitializeEditor();
    hv_DebugPromptMsg("LaunchEditor - refresh editor");
    ar_RefreshEditor(1);
    hv_DebugPromptMsg("LaunchEditor - modal dialog");
    // Success here only means the dialog ran; whether OK wrote anything is left in hv_DlgAccepted
    // by the dialog's handling.
    shownOk = F_ApiModalDialog(ar_DLG_ATTR_EDITOR, dlg) == FE_Success;
    hv_DebugPromptMsg("LaunchEditor - deallocate struct 2");
    // Freed as soon as the dialog is down, so the working copy never outlives a run.
    ar_FreeAttrSettingList(&ar_EditorParms);
    hv_DebugPromptMsg("LaunchEditor - get check box");
    // The check box is read from the still-open resource before it is closed below.
    if (shownOk && hv_DlgIsChecked(dlg, ar_EDITOR_DISABLE))
        ar_GeneralSettings.Setting4 = 0;
    if (!shownOk)
        hv_DlgAccepted = 0;
    // Closing yields the value stored back, leaving the handle 0 while no editor is up.
    ar_AttrEditorDlg = hv_DlgCloseResource(dlg);
    return shownOk;
}

/* ---- The item handlers ------------------------------------------------ */

void ar_AddEditorValue(void)
{
    IntT attr;
    // attr holds the selected row so that the record can be found again after the refresh.
    ar_AttrSetting *rec = selected_record(&attr);
    StringT text;
    if (!rec)
        return;
    text = hv_DlgGetText(ar_AttrEditorDlg, ar_EDITOR_TEXT, "");
    // Leading spaces are stripped, so "  a" is added as "a"; trailing spaces are kept. An empty or
    // duplicate text adds nothing.
    hv_StrChopLeft(&text, (IntT)strspn(text, " "));
    if (!hv_StrIsEmpty(text) && hv_StringsFind(&rec->AutoPopulateValues, text, 1) < 0) {
        hv_StringsPush(&rec->AutoPopulateValues, text);
        ar_RefreshEditor(1);
        rec = &ar_EditorParms.items[attr];
        // The new value is last in the list, so it becomes the selection after the refresh.
        hv_DlgSetState(ar_AttrEditorDlg, ar_EDITOR_VALUES, (IntT)rec->AutoPopulateValues.len - 1);
    }
    hv_StrFree(&text);
}

IntT ar_EditEditorValue(void)
{
    ar_AttrSetting *rec = selected_record(NULL);
    F_StringsT choices;
    StringT text;
    IntT at;
    if (!rec)
        return -1;
    at = hv_DlgGetStateOrNone(ar_AttrEditorDlg, ar_EDITOR_VALUES);
    // An empty selected value is not offered for editing, and -1 is returned for it.
    if (at < 0 || (UIntT)at >= rec->AutoPopulateValues.len || hv_StrIsEmpty(rec->AutoPopulateValues.val[at]))
        return -1;
    choices = hv_StringsCopy(&rec->Choices);
    // Any result but 1 is a cancel and leaves the value unchanged.
    if (hv_DlgRunDropDown(hv_DLG_VALUE_PROMPT, EDIT_TITLE, EDIT_PROMPT, rec->AutoPopulateValues.val[at], &choices,
                          hv_DLG_WIDTH_WIDE, EDIT_TABLE, 0) != 1) {
        hv_StringsFree(&choices);
        return at;
    }
    hv_StringsFree(&choices);
    text = hv_DlgGetLastText(0);
    if (hv_StrIsEmpty(text)) {
        hv_StrFree(&text);
        return at;
    }
    // A new text equal to an existing value, including the value being edited, is refused with -1.
    if (hv_StringsFind(&rec->AutoPopulateValues, text, 1) >= 0) {
        hv_StrFree(&text);
        return -1;
    }
    hv_StrFree(&rec->AutoPopulateValues.val[at]);
    // The prompt's text is owned by the list from here on, so it is not freed in this function.
    rec->AutoPopulateValues.val[at] = text;
    hv_DlgSetLabels(ar_AttrEditorDlg, ar_EDITOR_VALUES, &rec->AutoPopulateValues);
    hv_DlgSetState(ar_AttrEditorDlg, ar_EDITOR_VALUES, at);
    return at;
}

void ar_DeleteEditorValue(void)
{
    ar_AttrSetting *rec = selected_record(NULL);
    IntT at;
    StringT value;
    if (!rec)
        return;
    at = hv_DlgGetStateOrNone(ar_AttrEditorDlg, ar_EDITOR_VALUES);
    if (at < 0 || (UIntT)at >= rec->AutoPopulateValues.len)
        return;
    // A copy serves as the key so that the removal never compares against a string it is freeing;
    // every value equal to it goes, not only the selected one.
    value = hv_StrCopy(rec->AutoPopulateValues.val[at]);
    hv_StringsRemove(&rec->AutoPopulateValues, value, 0, 1);
    hv_StrFree(&value);
    ar_RefreshEditor(0);
}

void ar_DeleteAllEditorValues(void)
{
    ar_AttrSetting *rec = selected_record(NULL);
    if (!rec)
        return;
    // Freed and re-initialized so the record holds an empty list rather than released storage.
    hv_StringsFree(&rec->AutoPopulateValues);
    hv_StringsInit(&rec->AutoPopulateValues, 0, 0);
    ar_RefreshEditor(0);
}

/* The delete dialog's label from its format and a document's text. */
static void set_delete_label(F_ObjHandleT dlg, IntT item, ConStringT format, ConStringT text)
{
    // Formatting is bounded by the buffer, and shown() keeps the part short enough for it.
    char label[ar_EDITOR_TEXT_SIZE];
    StringT part = shown(text);
    F_Sprintf(label, sizeof label, format, part);
    hv_StrFree(&part);
    hv_DlgSetLabel(dlg, item, label, "");
}

void ar_DeleteUndefinedAttr(void)
{
    F_ObjHandleT doc = ar_EditorParms.docId, element = ar_EditorParms.elemId;
    IntT attr, deleted = 0;
    ar_AttrSetting *rec = selected_record(&attr);
    F_ObjHandleT dlg;
    StringT name, tag;
    if (!rec)
        return;
    dlg = F_ApiOpenResource(FO_DialogResource, ar_DELETE_ATTR_RESOURCE);
    if (!dlg) {
        ar_ShowMessage(ar_NO_DIALOG_MESSAGE);
        hv_OperationAborted = 1;
        return;
    }
    // The name is copied because ar_RemoveEditorParm frees the record's own name before this copy
    // is last used.
    name = hv_StrCopy(rec->Name);
    tag = hv_ElemGetTag(doc, element, 0);
    set_delete_label(dlg, ar_DELETE_ATTR_PROMPT, DELETE_PROMPT_FORMAT, name);
    set_delete_label(dlg, ar_DELETE_ATTR_TAG, DELETE_TAG_FORMAT, tag);
    set_delete_label(dlg, ar_DELETE_ATTR_DOCUMENT, DELETE_DOCUMENT_FORMAT, name);
    hv_DlgSelectRadio(dlg, ar_DELETE_ATTR_ELEMENT);
    // Cleared so that only the delete dialog's own OK counts below.
    hv_DlgAccepted = 0;
    ar_DeleteAttrDlg = dlg;
    F_ApiModalDialog(ar_DLG_DELETE_ATTR, dlg);
    // The three scopes are one radio group, so at most one deletion runs; deleted is 1 only when
    // FrameMaker reported success.
    if (hv_DlgAccepted == 1) {
        if (hv_DlgIsRadioOn(dlg, ar_DELETE_ATTR_ELEMENT))
            deleted |= F_ApiDeleteUndefinedAttribute(doc, name, FV_UndefAttrOfElement, element) == FE_Success;
        if (hv_DlgIsRadioOn(dlg, ar_DELETE_ATTR_TAG))
            deleted |= F_ApiDeleteUndefinedAttribute(doc, name, FV_UndefAttrOfDefinition,
                                                     F_ApiGetId(doc, element, FP_ElementDef)) == FE_Success;
        if (hv_DlgIsRadioOn(dlg, ar_DELETE_ATTR_DOCUMENT))
            deleted |= F_ApiDeleteUndefinedAttribute(doc, name, FV_UndefAttrOfDocument, 0) == FE_Success;
    }
    ar_DeleteAttrDlg = hv_DlgCloseResource(dlg);
    /* The editor itself is not accepted by the delete dialog's OK. */
    hv_DlgAccepted = 0;
    // On failure or Cancel the record stays, so the attribute remains in the editor marked as
    // undeclared.
    if (deleted) {
        ar_RemoveEditorParm(attr, &ar_EditorParms);
        ar_RefreshEditor(1);
    }
    hv_StrFree(&name);
    hv_StrFree(&tag);
}

/* ---- Checking and writing --------------------------------------------- */

/* Asks the question of the format, filled with the attribute's name and
 * a value (both cut to fit): 1 for Yes. */
static IntT ask_invalid(ConStringT format, ConStringT name, ConStringT value)
{
    char question[ar_EDITOR_TEXT_SIZE];
    StringT shownName = shown(name), shownValue = shown(value);
    // The buffer bounds the text; the format decides whether the value is used at all.
    F_Sprintf(question, sizeof question, format, shownName, shownValue);
    hv_StrFree(&shownName);
    hv_StrFree(&shownValue);
    return ar_AskYesNo(question);
}

/* The same for a range limit and the value beyond it. */
static IntT ask_beyond_limit(ConStringT format, ConStringT name, IntT limit, IntT value)
{
    char question[ar_EDITOR_TEXT_SIZE];
    StringT shownName = shown(name);
    // The limit and the number are passed as int to match the %d of the formats.
    F_Sprintf(question, sizeof question, format, shownName, (int)limit, (int)value);
    hv_StrFree(&shownName);
    return ar_AskYesNo(question);
}

/* 1 when reading the text as a decimal integer and writing the number
 * back gives the same text: "-5" is one, "+5", "05", " 5" and digits
 * beyond 32 bits (read at the limit) are not. */
static IntT reads_as_integer(ConStringT text, IntT *value)
{
    // Sixteen bytes hold any 32-bit int written with %d, "-2147483648" being eleven characters.
    char written[16];
    *value = F_StrAlphaToInt(text);
    F_Sprintf(written, sizeof written, "%d", (int)*value);
    // A NULL text compares as "", which "0" never equals, so it is not an integer.
    return hv_StrEquals(written, hv_StrOrEmpty(text));
}

/* A range limit as a number; 0 (not applied) when empty, missing or not
 * a number. */
static IntT limit_of(ConStringT text)
{
    // A limit of "0" and a missing one both come back as 0, which check_integer takes as no limit.
    return hv_StrIsEmpty(text) ? 0 : F_StrAlphaToInt(text);
}

/* The integer checks of one value, in order: an integer, not above the
 * maximum, not below the minimum. 1 when it passes or the user goes on. */
static IntT check_integer(const F_AttributeDefT *def, ConStringT name, ConStringT value, ConStringT notInteger)
{
    // Returns the answer to a question, 1 for Yes and 0 for No, or -1 when the value passed all
    // three checks and nothing was asked.
    IntT number = 0;
    IntT maximum = limit_of(def->rangeMax), minimum = limit_of(def->rangeMin);
    if (!reads_as_integer(value, &number))
        return ask_invalid(notInteger, name, value);
    // With maximum 10 and value 12 this asks about 12 against 10; the minimum is checked only when
    // the maximum passed.
    if (maximum != 0 && number > maximum)
        return ask_beyond_limit(ABOVE_MAXIMUM, name, maximum, number);
    if (minimum != 0 && number < minimum)
        return ask_beyond_limit(BELOW_MINIMUM, name, minimum, number);
    return -1;
}

/* The checks by the declaration's type; -1 when nothing was asked. */
static IntT check_by_type(const F_AttributeDefT *def, ConStringT name, const F_StringsT *values)
{
    IntT answer;
    switch (def->attrType) {
    case FV_AT_STRING:
        // The string and real cases check only the count of values, not their text.
        return values->len > 1 ? ask_invalid(MULTI_STRING, name, "") : -1;
    case FV_AT_CHOICES:
        if (values->len > 1)
            return ask_invalid(MULTI_CHOICE, name, "");
        // values holds at least one entry here, since ar_ValidateAttrValues returns early on an
        // empty list.
        if (hv_StringsFind(&def->choices, values->val[0], 1) < 0)
            return ask_invalid(UNLISTED_CHOICE, name, values->val[0]);
        return -1;
    case FV_AT_INTEGER:
        if (values->len > 1)
            return ask_invalid(MULTI_INTEGER, name, "");
        return check_integer(def, name, values->val[0], NOT_INTEGER);
    case FV_AT_INTEGERS:
        // Stops at the first value that raised a question, so a Yes on it skips checking the
        // values after it.
        for (UIntT i = 0; i < values->len; ++i)
            if ((answer = check_integer(def, name, values->val[i], NOT_INTEGERS)) >= 0)
                return answer;
        return -1;
    case FV_AT_REAL:
        return values->len > 1 ? ask_invalid(MULTI_REAL, name, "") : -1;
    default:
        return -1;
    }
}

IntT ar_ValidateAttrValues(F_ObjHandleT doc, F_ObjHandleT element, const F_AttributesT *attrs, IntT index,
                           const F_StringsT *values)
{
    F_AttributeDefsT defs;
    IntT at, answer = -1;
    // Bad arguments and an empty value list all count as going on, without any question.
    if (!attrs || index < 0 || (UIntT)index >= attrs->len || !values || values->len == 0)
        return 1;
    defs = element_defs(doc, element);
    at = last_def_named(&defs, attrs->val[index].name);
    // An undeclared name leaves answer at -1 and goes on unchecked.
    if (at >= 0)
        answer = check_by_type(&defs.val[at], attrs->val[index].name, values);
    F_ApiDeallocateAttributeDefs(&defs);
    // Only an explicit No gives 0; -1 (nothing asked) and 1 (Yes) both give 1.
    return answer == 0 ? 0 : 1;
}

/* The record for the attribute's name, or NULL. */
static const ar_AttrSetting *record_named(ConStringT name)
{
    for (UIntT i = 0; i < ar_EditorParms.count; ++i)
        if (hv_StrEquals(ar_EditorParms.items[i].Name, name))
            return &ar_EditorParms.items[i];
    return NULL;
}

IntT ar_AcceptEditor(void)
{
    F_ObjHandleT doc = ar_EditorParms.docId, element = ar_EditorParms.elemId;
    // The element's current attributes are read fresh; those without a record, the ones kept out,
    // are written back with the values they already hold.
    F_AttributesT attrs = F_ApiGetAttributes(doc, element);
    /* Kept from before the values are checked, so that what the checks'
     * own calls leave in FA_errno is not what the write puts back. */
    IntT kept = hv_ApiErrnoClear(), refused;
    // Attributes are matched to records by name, not position, so the element's order decides the
    // order of the questions.
    for (UIntT i = 0; i < attrs.len; ++i) {
        const ar_AttrSetting *rec = record_named(attrs.val[i].name);
        if (!rec)
            continue;
        if (!ar_ValidateAttrValues(doc, element, &attrs, (IntT)i, &rec->AutoPopulateValues)) {
            // On a No the saved errno state is put back and nothing is written; FR_ModalStayUp
            // keeps the editor open with every edit intact.
            hv_ApiErrnoOk(kept);
            F_ApiDeallocateAttributes(&attrs);
            F_ApiReturnValue(FR_ModalStayUp);
            return 0;
        }
        // The fetched values are released before the record's copy takes their place, so the
        // deallocation below frees only the copies.
        F_ApiDeallocateStrings(&attrs.val[i].values);
        attrs.val[i].values = hv_StringsCopy(&rec->AutoPopulateValues);
    }
    // Cleared right before the write, so the test that follows sees only what F_ApiSetAttributes
    // left.
    hv_ApiErrnoClear();
    F_ApiSetAttributes(doc, element, &attrs);
    refused = !hv_ApiErrnoOk(kept);
    F_ApiDeallocateAttributes(&attrs);
    if (refused) {
        ar_ShowMessage(ar_EDITOR_WRITE_REFUSED);
        F_ApiReturnValue(FR_ModalStayUp);
        return 0;
    }
    // Setting14 being on also changes the element's attribute display after a successful write.
    if (ar_GeneralSettings.Setting14 == ar_SETTING_ON)
        F_ApiSetInt(doc, element, FP_AttrDisplay, FV_ATTR_DISP_REQSPEC);
    return 1;
}
