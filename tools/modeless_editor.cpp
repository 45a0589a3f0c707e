/*
 * modeless_editor.cpp -- the modeless attribute editor and its options
 * dialog (see modeless_editor.h).
 */
#include "tools/modeless_editor.h"

#include "Common/documents/attributes.h"
#include "Common/documents/cancel.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/settings_doc.h"
#include "Common/text/api_errno.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/utf8_text.h"
#include "Common/ui/dialogs.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/attr_settings.h"
#include "tools/messages.h"
#include "tools/settings_items.h"
#include "tools/settings_store.h"

ar_ModelessEditorT ar_ModelessEditor = {0, 0, 1, ar_NO_POSITION, ar_NO_POSITION, NULL, 0, 0, {0, NULL}, {0, NULL}, 0, NULL, 0};

/* The editor's items. */
enum {
    ITEM_PROBE = 2,       /* a label that is never empty: the open test reads it */
    ITEM_ATTRIBUTES = 3,
    ITEM_AVAILABLE = 5,
    ITEM_ADD = 6,
    ITEM_REMOVE = 7,
    ITEM_CURRENT = 9,
    ITEM_SET = 12
};

/* The options dialog: check boxes 2 to 10 hold Setting17 to Setting25. */
#define OPTION_FIRST_ITEM 2
#define OPTION_COUNT 9

/* A position FrameMaker takes; anything lower leaves the placement to it. */
#define POSITION_MIN (-998)
/* Element attribute display: the required and the populated attributes. */
#define DISPLAY_REQUIRED_AND_SET 2

#define TABLE "bogus_translation_table"
#define ADD_VALUE_PROMPT "New value for the \"Available values\" list?"
#define MSG_UNIQUE_ID_ONE_ELEMENT \
    "An ID must be unique: the editor sets or adds an ID value on one selected element at a time. Nothing was changed."
#define MSG_SINGLE_VALUES_DIFFER "The attribute \"%s\" takes a single value, and the selected elements hold different ones: Set would give them all a value that none of them has. Remove with \"<\" the values you do not want, until one element's value is left, then choose Set. Nothing was changed."
#define MSG_SINGLE_VALUE_HELD "The attribute \"%s\" takes a single value, which %d of the selected elements already hold: a value added to it would change nothing. Remove the value they hold with \"<\" first, then add the new one. Nothing was changed."
#define MSG_VALUES_CHANGED \
    "The selected elements' values changed after the editor showed them. The editor now shows them as they are: check them and choose Set again. Nothing was changed."
#define MSG_OPTIONS_NOT_SAVED                                                                     \
    "The settings document could not be opened... your settings were not saved. Please contact " \
    "Tarnhollow for assistance."

static IntT *option_setting(IntT i)
{
    ar_GeneralSettingsT *g = &ar_GeneralSettings;
    IntT *options[OPTION_COUNT] = {&g->Setting17, &g->Setting18, &g->Setting19, &g->Setting20, &g->Setting21,
                                   &g->Setting22, &g->Setting23, &g->Setting24, &g->Setting25};
    return options[i];
}

/* The key of option i in "SettingsGroupC". */
static ConStringT option_key(IntT i)
{
    static const char *const keys[OPTION_COUNT] = {"Setting17", "Setting18", "Setting19", "Setting20", "Setting21",
                                                   "Setting22", "Setting23", "Setting24", "Setting25"};
    return keys[i];
}

void ar_InitModelessEditor(void)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    m->dlg = 0;
    m->opening = 0;
    m->sizeMode = 1;
    m->lastX = ar_NO_POSITION;
    m->lastY = ar_NO_POSITION;
    hv_StrFree(&m->currentAttr);
    m->editorDocId = 0;
    m->editorElemId = 0;
    hv_AttrsInit(&m->selectionAttrs, 0, 1);
    hv_AttrsInit(&m->rememberedValues, 0, 1);
    m->optionsDlg = 0;
    hv_StrFree(&m->availableAttr);
    m->availableDocId = 0;
}

IntT ar_ModelessEditorIsOpen(void)
{
    return hv_DlgCheckOpen(&ar_ModelessEditor.dlg, ITEM_PROBE, 1) != 1;
}

void ar_OpenModelessEditor(IntT x, IntT y)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    /* FrameMaker may report the creation of the editor's own dialog while
     * it opens: that report finds the editor being opened and stops. */
    if (m->opening)
        return;
    if (ar_ModelessEditorIsOpen()) {
        F_ApiModelessDialog(ar_DLG_MODELESS_EDITOR, m->dlg);
        return;
    }
    m->opening = 1;
    m->dlg = F_ApiOpenResource(FO_DialogResource, m->sizeMode == 2 ? ar_MODELESS_BIGGER_RESOURCE : ar_MODELESS_RESOURCE);
    if (!m->dlg) {
        ar_ShowMessage(ar_MSG_DIALOG_ERROR);
        hv_OperationAborted = 1;
        m->opening = 0;
        return;
    }
    hv_DlgSetLabel(m->dlg, ITEM_ADD, ">", "");
    F_ApiModelessDialog(ar_DLG_MODELESS_EDITOR, m->dlg);
    m->editorDocId = 0;
    m->editorElemId = 0;
    hv_StrFree(&m->availableAttr);
    m->availableDocId = 0;
    if (x >= POSITION_MIN && y >= POSITION_MIN) {
        F_ApiSetInt(FV_SessionId, m->dlg, FP_ScreenX, x);
        F_ApiSetInt(FV_SessionId, m->dlg, FP_ScreenY, y);
    }
    m->opening = 0;
}

static void keep_position(void)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    m->lastX = F_ApiGetInt(FV_SessionId, m->dlg, FP_ScreenX);
    m->lastY = F_ApiGetInt(FV_SessionId, m->dlg, FP_ScreenY);
}

static void set_usable(IntT item, IntT usable)
{
    if (usable)
        hv_DlgEnable(ar_ModelessEditor.dlg, item);
    else
        hv_DlgDisable(ar_ModelessEditor.dlg, item);
}

/* The selected elements' attributes merged into selectionAttrs (read-only
 * ones left out), their empty and blank values removed, sorted and put in
 * the preferred order as the options say. Returns how many elements are
 * selected; *first receives the first of them (0 for none). */
static IntT merge_selection(F_ObjHandleT doc, F_ObjHandleT *first)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    const ar_GeneralSettingsT *g = &ar_GeneralSettings;
    F_IntsT elems = hv_ElemsGetSelected(doc, 1, 1);
    IntT count = 0;
    UIntT i;
    hv_AttrsMergeT merge;
    *first = 0;
    hv_AttrsInit(&m->selectionAttrs, 0, 1);
    hv_AttrsMergeBegin(&merge, &m->selectionAttrs);
    for (i = 0; i < elems.len; ++i) {
        F_ObjHandleT e = (F_ObjHandleT)elems.val[i];
        F_AttributesT attrs;
        if (!e)
            continue;
        attrs = F_ApiGetAttributes(doc, e);
        if (g->Setting20)
            hv_AttrsSplitValues(&attrs);
        hv_AttrsMergeAdd(&merge, &attrs, 1, doc, e);
        F_ApiDeallocateAttributes(&attrs);
        if (!*first)
            *first = e;
        ++count;
    }
    hv_IntsFree(&elems);
    hv_AttrsMergeEnd(&merge);
    hv_AttrsRemoveEmptyValues(&m->selectionAttrs);
    if (g->Setting18 || g->Setting19)
        hv_AttrsSort(&m->selectionAttrs, g->Setting18, g->Setting19);
    if (g->Setting25 && g->Setting26.len > 0)
        hv_AttrsReorder(&m->selectionAttrs, &g->Setting26);
    return count;
}

void ar_RefreshModelessEditor(void)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    F_StringsT names = {0, NULL};
    F_ObjHandleT doc, first;
    IntT count, chosen = -1;
    UIntT i;
    if (!ar_ModelessEditorIsOpen())
        return;
    doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
    if (!doc)
        return;
    count = merge_selection(doc, &first);

    hv_StringsInit(&names, 0, 0);
    for (i = 0; i < m->selectionAttrs.len; ++i) {
        hv_StringsPush(&names, m->selectionAttrs.val[i].name);
        if (m->currentAttr && hv_StrEquals(m->selectionAttrs.val[i].name, m->currentAttr))
            chosen = (IntT)i;
    }
    hv_DlgSetLabels(m->dlg, ITEM_ATTRIBUTES, &names);
    hv_DlgSetState(m->dlg, ITEM_ATTRIBUTES, chosen);
    hv_StringsFree(&names);

    m->editorDocId = doc;
    m->editorElemId = first;
    set_usable(ITEM_SET, count > 1);
    set_usable(ITEM_ADD, !ar_GeneralSettings.Setting17);
    set_usable(ITEM_REMOVE, !ar_GeneralSettings.Setting17);
    ar_FillModelessValueLists();
}

/* A list item's entries; the selection stays while it is an entry, else
 * the first is selected when select is 1 and there are entries. */
static void show_list(IntT item, const F_StringsT *entries, IntT select)
{
    F_ObjHandleT dlg = ar_ModelessEditor.dlg;
    IntT kept = hv_DlgGetState(dlg, item);
    hv_DlgSetLabels(dlg, item, entries);
    if (kept < 0 || (UIntT)kept >= entries->len)
        hv_DlgSetState(dlg, item, select && entries->len > 0 ? 0 : -1);
}

/* The values offered for the attribute: the active setting's choices
 * (variables expanded), a Choice attribute's own choices, the values
 * remembered for the name; sorted ignoring case with Setting19, repeats
 * dropped, and "(add...)" last. */
static void available_values(ConStringT name, F_StringsT *out)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    F_StringsT more = {0, NULL};
    F_AttributeDefT def;
    hv_StringsInit(out, 0, 1);
    ar_GetAttrSettingValues(m->editorDocId, m->editorElemId, name, out, ar_VALUES_CHOICES);
    if (hv_AttrGetDef(m->editorDocId, m->editorElemId, name, &def)) {
        if (def.attrType == FV_AT_CHOICES)
            hv_StringsAppend(out, &def.choices, 1, 1);
        hv_AttrDefFree(&def);
    }
    ar_GetRememberedValues(&more, name);
    hv_StringsAppend(out, &more, 1, 1);
    hv_StringsFree(&more);
    if (ar_GeneralSettings.Setting19)
        hv_StringsSort(out, 0, 0);
    hv_StringsDedupe(out, 1);
    hv_StringsPush(out, ar_ADD_VALUE_ENTRY);
}

/* The available values for the attribute. A list rebuilt for another
 * attribute or document starts with nothing selected, so that ">" adds
 * only a value the user picked in it; refilled for the same one, the
 * value picked stays picked while it is offered. */
static void show_available(ConStringT name, const F_StringsT *entries)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    StringT picked = NULL;
    IntT at = -1;
    if (m->availableAttr && m->availableDocId == m->editorDocId && hv_StrEquals(m->availableAttr, name))
        picked = hv_DlgGetSelectedLabel(m->dlg, ITEM_AVAILABLE, "");
    hv_DlgSetLabels(m->dlg, ITEM_AVAILABLE, entries);
    if (!hv_StrIsEmpty(picked))
        at = hv_StringsFind(entries, picked, 1);
    hv_DlgSetState(m->dlg, ITEM_AVAILABLE, at);
    hv_StrFree(&picked);
    hv_StrFree(&m->availableAttr);
    m->availableAttr = hv_StrCopy(name);
    m->availableDocId = m->editorDocId;
}

void ar_FillModelessValueLists(void)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    F_StringsT names = {0, NULL}, available = {0, NULL};
    IntT at;
    if (!m->dlg)
        return;
    hv_DlgGetLabels(&names, m->dlg, ITEM_ATTRIBUTES, "");
    show_list(ITEM_ATTRIBUTES, &names, 1);
    hv_StringsFree(&names);
    at = hv_DlgGetState(m->dlg, ITEM_ATTRIBUTES);
    if (at < 0 || (UIntT)at >= m->selectionAttrs.len) {
        hv_DlgClearList(m->dlg, ITEM_AVAILABLE);
        hv_DlgClearList(m->dlg, ITEM_CURRENT);
        hv_StrFree(&m->availableAttr);
        return;
    }
    show_list(ITEM_CURRENT, &m->selectionAttrs.val[at].values, 1);
    available_values(m->selectionAttrs.val[at].name, &available);
    show_available(m->selectionAttrs.val[at].name, &available);
    hv_StringsFree(&available);
}

void ar_ModelessAttributeChosen(void)
{
    StringT name;
    ar_FillModelessValueLists();
    name = hv_DlgGetSelectedLabel(ar_ModelessEditor.dlg, ITEM_ATTRIBUTES, "");
    if (!hv_StrIsEmpty(name))
        hv_StrCopyTo(&name, &ar_ModelessEditor.currentAttr, 1);
    hv_StrFree(&name);
}

/* Attribute types that hold one value. An attribute the definition lacks
 * (type -1) holds a list, as FrameMaker keeps it. */
static IntT single_valued(IntT type)
{
    return type >= 0 && type != FV_AT_STRINGS && type != FV_AT_INTEGERS && type != FV_AT_REALS &&
           type != FV_AT_UNIQUE_IDREFS;
}

/* The one value a single-valued attribute of the type is written with
 * from the values, blank ones left out: a String's values joined with
 * single blanks, any other type's only value; "" for none. NULL when a
 * type other than String would be given more than one. */
static StringT single_value_of(IntT type, const F_StringsT *values)
{
    F_StringsT kept = hv_StringsCopy(values);
    StringT one = NULL;
    hv_StringsRemoveBlank(&kept, 1);
    if (type == FV_AT_STRING)
        one = hv_StringsJoin(&kept, " ");
    else if (kept.len <= 1)
        one = hv_StrCopy(kept.len ? kept.val[0] : "");
    hv_StringsFree(&kept);
    return one;
}

/* The element's values of the attribute as the editor reads them (split
 * at blanks with Setting20). */
static F_StringsT values_as_read(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name)
{
    F_StringsT values = hv_AttrGetValues(doc, elem, name, -1, 0, 0);
    if (ar_GeneralSettings.Setting20)
        hv_StringsSplitAtSpaces(&values);
    return values;
}

/* 1 when Set would write a single-valued attribute with a value that
 * none of the elements holds: the current list merges different values
 * of several elements (two Strings joined, a Choice or number cut to the
 * first). The user chooses one by removing the others first. */
static IntT mixes_single_values(const F_IntsT *elems, ConStringT name, const F_StringsT *labels)
{
    F_ObjHandleT doc = ar_ModelessEditor.editorDocId;
    IntT mixed = 0;
    for (UIntT i = 0; i < elems->len && !mixed; ++i) {
        F_ObjHandleT e = (F_ObjHandleT)elems->val[i];
        IntT type = hv_AttrGetType(doc, e, -1, name);
        StringT written, held;
        IntT someoneHolds = 0;
        if (!single_valued(type))
            continue;
        written = single_value_of(type, labels);
        if (!written) {
            mixed = 1;
            break;
        }
        for (UIntT k = 0; k < elems->len && !someoneHolds && !hv_StrIsEmpty(written); ++k) {
            F_StringsT own = values_as_read(doc, (F_ObjHandleT)elems->val[k], name);
            held = single_value_of(type, &own);
            someoneHolds = held && hv_StrEquals(held, written);
            hv_StrFree(&held);
            hv_StringsFree(&own);
        }
        mixed = !hv_StrIsEmpty(written) && !someoneHolds;
        hv_StrFree(&written);
    }
    return mixed;
}

/* How many of the elements hold a value of a single-valued attribute
 * that adding the value could only leave as it is: a number, an ID or a
 * reference that holds another value. A Choice takes the new value in
 * place of its own, a String joins it to its text. */
static IntT single_values_held(const F_IntsT *elems, ConStringT name, ConStringT value)
{
    F_ObjHandleT doc = ar_ModelessEditor.editorDocId;
    IntT held = 0;
    for (UIntT i = 0; i < elems->len; ++i) {
        F_ObjHandleT e = (F_ObjHandleT)elems->val[i];
        IntT type = hv_AttrGetType(doc, e, -1, name);
        F_StringsT own;
        if (!single_valued(type) || type == FV_AT_STRING || type == FV_AT_CHOICES)
            continue;
        own = values_as_read(doc, e, name);
        hv_StringsRemoveBlank(&own, 1);
        if (own.len > 0 && hv_StringsFind(&own, value, 1) < 0)
            ++held;
        hv_StringsFree(&own);
    }
    return held;
}

/* The message with the attribute's name (cut to fit) and a count. */
static void show_about(ConStringT format, ConStringT name, IntT count)
{
    char text[1024], cut[512];
    hv_StrCopyCut(cut, (IntT)sizeof cut, name);
    if (count >= 0)
        F_Sprintf(text, sizeof text, format, cut, (int)count);
    else
        F_Sprintf(text, sizeof text, format, cut);
    ar_ShowMessage(text);
}

/* Writes the values to the element's attribute alone, so no other
 * attribute (a read-only one least of all) is written and none other
 * loses a blank value: empty and blank values go, and an attribute of a
 * single-valued type gets one value, a String's values joined with single
 * blanks, any other's first. With Setting23 the element's attribute
 * display shows the required and populated attributes. */
static void write_attribute(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, F_StringsT *values)
{
    F_AttributesT one = {0, NULL};
    IntT type = hv_AttrGetType(doc, elem, -1, name);
    hv_StringsRemoveBlank(values, 1);
    if (single_valued(type) && values->len > 1) {
        if (type == FV_AT_STRING)
            hv_StringsJoinInto(values, " ");
        else
            while (values->len > 1)
                hv_StringsRemoveAt(values, (IntT)values->len - 1);
    }
    hv_AttrsInit(&one, 1, 0);
    one.val[0].name = hv_StrCopy(name);
    one.val[0].values = hv_StringsCopy(values);
    F_ApiSetAttributes(doc, elem, &one);
    hv_AttrsFree(&one);
    if (ar_GeneralSettings.Setting23)
        F_ApiSetInt(doc, elem, FP_AttrDisplay, DISPLAY_REQUIRED_AND_SET);
}

/* The elements now selected in the editor's document that have the
 * attribute and may write it (not read-only there), in order. */
static F_IntsT writable_elements(ConStringT name)
{
    F_ObjHandleT doc = ar_ModelessEditor.editorDocId;
    F_IntsT selected = hv_ElemsGetSelected(doc, 1, 1);
    F_IntsT out = {0, NULL};
    UIntT i;
    hv_IntsInit(&out, 0, 0);
    for (i = 0; i < selected.len; ++i) {
        F_ObjHandleT e = (F_ObjHandleT)selected.val[i];
        if (e && hv_AttrIndexOf(doc, e, name) >= 0 && !hv_AttrIsReadOnly(doc, e, name))
            hv_IntsPush(&out, (IntT)e);
    }
    hv_IntsFree(&selected);
    return out;
}

/* 1 when the attribute is a unique ID on any of the elements and they are
 * more than one: one value written to all of them would give them the
 * same ID, and a reference to any other would point at nothing. */
static IntT shares_one_id(const F_IntsT *elems, ConStringT name)
{
    UIntT i;
    if (elems->len < 2)
        return 0;
    for (i = 0; i < elems->len; ++i)
        if (hv_AttrGetType(ar_ModelessEditor.editorDocId, (F_ObjHandleT)elems->val[i], -1, name) == FV_AT_UNIQUE_ID)
            return 1;
    return 0;
}

/* Adds the value to (or removes it from) one element's attribute; an
 * element whose values the action leaves as they are is not written. */
static void change_element(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, ConStringT value, IntT removing)
{
    const ar_GeneralSettingsT *g = &ar_GeneralSettings;
    F_StringsT values = hv_AttrGetValues(doc, elem, name, -1, 0, 0);
    IntT present;
    if (g->Setting20)
        hv_StringsSplitAtSpaces(&values);
    present = hv_StringsFind(&values, value, 1) >= 0;
    if (removing) {
        if (!present) {
            hv_StringsFree(&values);
            return;
        }
        hv_StringsRemove(&values, value, 0, 1);
        ar_RememberAvailableValue(doc, elem, name, value);
    } else {
        if (present && !g->Setting22) {
            hv_StringsFree(&values);
            return;
        }
        /* A Choice takes one of its choices in place of the old one; any
         * other type keeps what it holds and gains the value (a String
         * joins them when written). */
        if (hv_AttrGetType(doc, elem, -1, name) == FV_AT_CHOICES)
            hv_StringsInit(&values, 0, 1);
        hv_StringsPush(&values, value);
    }
    if (g->Setting19)
        hv_StringsSort(&values, 0, 0);
    if (g->Setting21)
        hv_StringsJoinInto(&values, " ");
    write_attribute(doc, elem, name, &values);
    hv_StringsFree(&values);
}

void ar_AddOrRemoveModelessValue(IntT item)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    IntT removing = item == ITEM_REMOVE || item == ITEM_CURRENT;
    StringT name = hv_DlgGetSelectedLabel(m->dlg, ITEM_ATTRIBUTES, "");
    StringT value = hv_DlgGetSelectedLabel(m->dlg, removing ? ITEM_CURRENT : ITEM_AVAILABLE, "");
    if (hv_StrIsEmpty(name) || hv_StrIsEmpty(value)) {
        hv_StrFree(&name);
        hv_StrFree(&value);
        return;
    }
    if (!removing && hv_StrEqualsNoCase(value, ar_ADD_VALUE_ENTRY)) {
        StringT answer = NULL;
        if (F_ApiPromptString(&answer, ADD_VALUE_PROMPT, "{New value}") == FE_Success && !hv_StrIsEmpty(answer))
            ar_RememberAvailableValue(m->editorDocId, m->editorElemId, name, answer);
        F_ApiDeallocateString(&answer);
    } else {
        F_IntsT elems = writable_elements(name);
        UIntT i;
        IntT held = removing ? 0 : single_values_held(&elems, name, value);
        if (!removing && shares_one_id(&elems, name))
            ar_ShowMessage(MSG_UNIQUE_ID_ONE_ELEMENT);
        else if (held > 0)
            show_about(MSG_SINGLE_VALUE_HELD, name, held);
        else
            for (i = 0; i < elems.len; ++i)
                change_element(m->editorDocId, (F_ObjHandleT)elems.val[i], name, value, removing);
        hv_IntsFree(&elems);
    }
    hv_StrFree(&name);
    hv_StrFree(&value);
    ar_RefreshModelessEditor();
}

/* 1 when the selection in the editor's document, read again as a refresh
 * reads it, gives the attribute exactly the values listed: the elements
 * still hold what the editor showed. selectionAttrs is read anew. */
static IntT still_shown(ConStringT name, const F_StringsT *listed)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    F_ObjHandleT first;
    const F_StringsT *now;
    IntT at;
    UIntT i;
    merge_selection(m->editorDocId, &first);
    at = hv_AttrsIndexOf(&m->selectionAttrs, name, 1);
    if (at < 0)
        return 0;
    now = &m->selectionAttrs.val[at].values;
    if (now->len != listed->len)
        return 0;
    for (i = 0; i < now->len; ++i)
        if (!hv_StrEquals(now->val[i], listed->val[i]))
            return 0;
    return 1;
}

void ar_SetModelessCurrentValues(void)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    StringT name;
    if (!m->editorDocId)
        return;
    name = hv_DlgGetSelectedLabel(m->dlg, ITEM_ATTRIBUTES, "");
    if (!hv_StrIsEmpty(name)) {
        F_StringsT labels = {0, NULL};
        F_IntsT elems = writable_elements(name);
        UIntT i;
        hv_DlgGetLabels(&labels, m->dlg, ITEM_CURRENT, "");
        /* What the list shows was read at the last refresh; another
         * plug-in or FrameMaker may have changed the elements since
         * without a word, and their new values are not written over. */
        if (!still_shown(name, &labels)) {
            ar_ShowMessage(MSG_VALUES_CHANGED);
        } else if (shares_one_id(&elems, name)) {
            ar_ShowMessage(MSG_UNIQUE_ID_ONE_ELEMENT);
        } else {
            if (ar_GeneralSettings.Setting21)
                hv_StringsJoinInto(&labels, " ");
            if (mixes_single_values(&elems, name, &labels))
                show_about(MSG_SINGLE_VALUES_DIFFER, name, -1);
            else
                for (i = 0; i < elems.len; ++i) {
                    F_StringsT values = hv_StringsCopy(&labels);
                    write_attribute(m->editorDocId, (F_ObjHandleT)elems.val[i], name, &values);
                    hv_StringsFree(&values);
                }
        }
        hv_IntsFree(&elems);
        hv_StringsFree(&labels);
    }
    hv_StrFree(&name);
    ar_RefreshModelessEditor();
}

void ar_ToggleModelessEditorSize(void)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    if (!ar_ModelessEditorIsOpen())
        return;
    m->sizeMode = m->sizeMode == 2 ? 1 : 2;
    keep_position();
    F_ApiClose(m->dlg, 0);
    m->dlg = 0;
    ar_OpenModelessEditor(m->lastX, m->lastY);
    ar_RefreshModelessEditor();
}

void ar_CloseModelessEditor(void)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    if (ar_GeneralSettings.Setting24)
        hv_AttrsInit(&m->rememberedValues, 0, 1);
    if (!ar_ModelessEditorIsOpen())
        return;
    /* Closing it from here sends no close-box event, so the position is
     * kept and the dialog forgotten here too, for the next opening. */
    keep_position();
    F_ApiClose(m->dlg, 0);
    m->dlg = 0;
}

void ar_ModelessEditorClosedByUser(void)
{
    keep_position();
    ar_ModelessEditor.dlg = 0;
}

void ar_OpenModelessEditorOptions(void)
{
    ar_ModelessEditorT *m = &ar_ModelessEditor;
    F_ObjHandleT dlg = F_ApiOpenResource(FO_DialogResource, ar_MODELESS_OPTIONS_RESOURCE);
    IntT i;
    if (!dlg) {
        ar_ShowMessage(ar_MSG_DIALOG_ERROR);
        hv_OperationAborted = 1;
        return;
    }
    ar_SettingItemsBegin(dlg);
    for (i = 0; i < OPTION_COUNT; ++i) {
        IntT item = OPTION_FIRST_ITEM + i;
        IntT kept = hv_ApiErrnoClear();
        hv_DlgSetChecked(dlg, item, *option_setting(i) ? 1 : 0);
        ar_SettingItemsShown(option_key(i), item, item, item, kept);
    }
    ar_SettingItemsTell();
    m->optionsDlg = dlg;
    F_ApiModalDialog(ar_DLG_MODELESS_OPTIONS, dlg);
    ar_SettingItemsEnd();
    m->optionsDlg = hv_DlgCloseResource(dlg);
}

void ar_EditPreferredAttributes(void)
{
    F_StringsT *preferred = &ar_GeneralSettings.Setting26;
    hv_DlgAccepted = 0;
    hv_DlgRunStringsEditor(hv_DLG_STRINGS_EDITOR, "Preferred Attributes", preferred, -1, hv_DLG_WIDTH_NORMAL, 0, TABLE);
    if (!hv_DlgAccepted)
        return;
    hv_StringsInit(preferred, 0, 1);
    hv_StringsAppend(preferred, &hv_SettingsList, 1, 1);
    hv_StringsFree(&hv_SettingsList);
}

void ar_SaveModelessEditorOptions(void)
{
    F_ObjHandleT dlg = ar_ModelessEditor.optionsDlg;
    IntT i;
    /* An option the dialog could not show, left alone by the user, stays
     * as it is, in memory and in the document. */
    IntT shown[OPTION_COUNT];
    for (i = 0; i < OPTION_COUNT; ++i) {
        shown[i] = !ar_SettingItemsKept(option_key(i));
        if (shown[i])
            *option_setting(i) = hv_DlgIsChecked(dlg, OPTION_FIRST_ITEM + i);
    }
    /* Stored as every settings dialog stores: the user's copy on screen,
     * the plug-in folder's copy read in place of a damaged one, a setting
     * the document lacks and a refused write are each told. */
    if (!ar_OpenSettingsDoc()) {
        ar_ShowMessage(MSG_OPTIONS_NOT_SAVED);
    } else {
        for (i = 0; i < OPTION_COUNT; ++i)
            if (shown[i])
                ar_StoreSetting(ar_SETTINGS_GROUP_TAG, option_key(i), *option_setting(i), NULL, hv_SETTING_BOOL);
        hv_StringsInit(&hv_SettingsList, 0, 1);
        hv_StringsAppend(&hv_SettingsList, &ar_GeneralSettings.Setting26, 1, 1);
        ar_StoreSetting(ar_SETTINGS_GROUP_TAG, "Setting26", 0, NULL, hv_SETTING_LIST);
        hv_StringsFree(&hv_SettingsList);
        ar_AcceptSettingsDoc();
    }
    ar_RefreshModelessEditor();
}

void ar_RememberAvailableValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT attrName, ConStringT value)
{
    F_AttributesT *kept = &ar_ModelessEditor.rememberedValues;
    F_StringsT offered = {0, NULL};
    F_AttributeDefT def;
    IntT known, at;
    if (hv_StrIsBlank(value) || hv_StrIsEmpty(value))
        return;
    hv_StringsInit(&offered, 0, 0);
    known = ar_GetAttrSettingValues(doc, elem, attrName, &offered, ar_VALUES_CHOICES) >= 0 &&
            hv_StringsFind(&offered, value, 1) >= 0;
    hv_StringsFree(&offered);
    if (!known && hv_AttrGetDef(doc, elem, attrName, &def)) {
        known = def.attrType == FV_AT_CHOICES && hv_StringsFind(&def.choices, value, 1) >= 0;
        hv_AttrDefFree(&def);
    }
    if (known)
        return;
    at = hv_AttrsIndexOf(kept, attrName, 1);
    if (at < 0) {
        at = hv_AttrsAppendEmpty(kept);
        if (at < 0)
            return;
        kept->val[at].name = hv_StrCopy(attrName);
        hv_StringsInit(&kept->val[at].values, 0, 0);
    }
    hv_AttrsAddValue(kept, at, attrName, value, 0);
}

void ar_GetRememberedValues(F_StringsT *out, ConStringT attrName)
{
    const F_AttributesT *kept = &ar_ModelessEditor.rememberedValues;
    IntT at = hv_AttrsIndexOf(kept, attrName, 1);
    hv_StringsInit(out, 0, 1);
    if (at >= 0)
        hv_StringsAppend(out, &kept->val[at].values, 1, 1);
}

void ar_AddChoiceToAttrSettings(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT attrName, ConStringT value)
{
    F_StringsT choices = {0, NULL};
    UIntT i;
    hv_StringsInit(&choices, 0, 0);
    if (ar_GetAttrSettingValues(doc, elem, attrName, &choices, ar_VALUES_CHOICES) >= 0 &&
        hv_StringsFind(&choices, value, 1) < 0)
        for (i = 0; i < ar_AttrSettings.count; ++i)
            if (hv_StrEquals(ar_AttrSettings.items[i].Name, attrName))
                hv_StringsPush(&ar_AttrSettings.items[i].Choices, value);
    hv_StringsFree(&choices);
}
