/*
 * dialogs.cpp -- the dialog layer (see dialogs.h).
 *
 * Every operation looks its item up with F_ApiDialogItemId first and stops
 * when there is none: a property call on object 0 would reach the session
 * object instead of an item.
 */
#include "Common/ui/dialogs.h"

#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"
#include "Common/ui/stock_dialogs.h"

// This is the label table in use, set by hv_DlgUseTable; a table argument of exactly "*" stands
// for it.
StringT hv_DlgLabelTable = NULL;
// hv_DlgEditListItem reads this after hv_DlgRunDropDown as the text that was entered.
StringT hv_DlgLastText = NULL;
StringT hv_DlgLastText2 = NULL;
// The four status lines start as NULL and hold "" once hv_DlgLayerInit has run.
StringT hv_DlgStatusLines[4] = {NULL, NULL, NULL, NULL};
F_StringsT hv_DlgDefaultChoices = {0, NULL};
F_StringsT hv_DlgEditorResult = {0, NULL};
IntT hv_DlgResult = 0;
// hv_DlgEditListItem passes this width to hv_DlgRunDropDown; it starts at 1.
IntT hv_DlgLastWidth = 1;
IntT hv_DlgLastCheck = 0;
F_ObjHandleT hv_DlgDropDownId = 0;
// hv_DlgEditListItems clears this before running the strings editor and applies the result only
// when it reads 1 afterwards.
IntT hv_DlgAccepted = 0;
// After an accepted strings editor, this list is set as the item's entries and then freed.
F_StringsT hv_SettingsList = {0, NULL};
F_ObjHandleT hv_DlgEditorId = 0;
F_ObjHandleT hv_DlgStatusId = 0;
IntT hv_DlgMsgOkItem = 0;
IntT hv_DlgMsgCancelItem = 0;

// This flag is set by the first hv_DlgLayerInit and never cleared.
static IntT dlg_layer_ready = 0;

void hv_DlgLayerInit(void)
{
    // Only the first call sets the strings to "" and the lists to empty. Later calls return at
    // once, so a table already chosen is kept.
    if (dlg_layer_ready)
        return;
    dlg_layer_ready = 1;
    hv_StrAssign(&hv_DlgLabelTable, "");
    hv_StrAssign(&hv_DlgLastText, "");
    hv_StrAssign(&hv_DlgLastText2, "");
    for (int i = 0; i < 4; ++i)
        hv_StrAssign(&hv_DlgStatusLines[i], "");
    hv_StringsInit(&hv_DlgDefaultChoices, 0, 1);
    hv_StringsInit(&hv_DlgEditorResult, 0, 1);
}

/* ---- helpers ---------------------------------------------------------- */

static F_ObjHandleT dlg_item(F_ObjHandleT dlg, IntT item)
{
    // A 0 dialog yields 0 without asking FrameMaker, so each caller's item check also covers a
    // missing dialog.
    if (!dlg)
        return 0;
    return F_ApiDialogItemId(dlg, item);
}

/* The table the caller means: "*" is the current one. */
static ConStringT dlg_table(ConStringT table)
{
    // Only an exact "*" selects hv_DlgLabelTable; any other name, "" included, is used as given.
    return hv_StrEquals(table, "*") ? hv_DlgLabelTable : table;
}

/* New string: text translated forward through table (unchanged without one). */
static StringT dlg_forward(ConStringT table, ConStringT text)
{
    // Without a table the text comes back as a new copy, so the caller frees the result either
    // way.
    if (hv_StrIsEmpty(table))
        return hv_StrCopy(text);
    return hv_Translate(table, text, 0, 0);
}

/* Replaces the held string by its translation back to English. */
static void dlg_back(ConStringT table, StringT *holder)
{
    // The held string is replaced in place. With an empty table it stays as FrameMaker gave it.
    if (!hv_StrIsEmpty(table))
        hv_TranslateInPlace(table, holder, 1, 0);
}

static F_StringsT dlg_entries(F_ObjHandleT obj)
{
    return F_ApiGetStrings(0, obj, FP_Labels);
}

/* ---- getters ---------------------------------------------------------- */

StringT hv_DlgGetLabel(F_ObjHandleT dlg, IntT item, ConStringT table)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj)
        return hv_StrCopy("");
    // FrameMaker's string becomes the result itself, translated back in place.
    StringT label = F_ApiGetString(0, obj, FP_Label);
    if (!label)
        return hv_StrCopy("");
    dlg_back(dlg_table(table), &label);
    return label;
}

StringT hv_DlgGetText(F_ObjHandleT dlg, IntT item, ConStringT table)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    // Only text boxes are read; any other kind gives "".
    if (!obj || hv_KIND_OF(obj) != FK_DlgEditBox)
        return hv_StrCopy("");
    StringT text = F_ApiGetString(0, obj, FP_Text);
    if (!text)
        return hv_StrCopy("");
    dlg_back(table, &text);
    return text;
}

IntT hv_DlgGetState(F_ObjHandleT dlg, IntT item)
{
    // A 0 dialog gives -1 but a missing item gives 0, and hv_DlgGetStateOrNone gives -1 for both.
    if (!dlg)
        return -1;
    F_ObjHandleT obj = dlg_item(dlg, item);
    return obj ? F_ApiGetInt(0, obj, FP_State) : 0;
}

IntT hv_DlgGetStateOrNone(F_ObjHandleT dlg, IntT item)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    return obj ? F_ApiGetInt(0, obj, FP_State) : -1;
}

IntT hv_DlgIsChecked(F_ObjHandleT dlg, IntT item)
{
    // Only state 1 counts; state 2 of a three-state box reads as unchecked.
    return dlg && hv_DlgGetState(dlg, item) == 1 ? 1 : 0;
}

IntT hv_DlgIsRadioOn(F_ObjHandleT dlg, IntT item)
{
    return hv_DlgIsChecked(dlg, item);
}

IntT hv_DlgGetTriState(F_ObjHandleT dlg, IntT item)
{
    if (!dlg || item < 0)
        return 0;
    // State 0 becomes code 3, state 2 stays 2, and any other state gives 1. A missing item reads
    // as state 0 and so gives 3. hv_DlgSetTriState maps the codes back.
    IntT state = hv_DlgGetState(dlg, item);
    if (state == 0)
        return 3;
    return state == 2 ? 2 : 1;
}

IntT hv_DlgGetChoiceIndex(F_ObjHandleT dlg, IntT item)
{
    if (!dlg)
        return -1;
    // The state counts the leading entry, so state 1 is choice 0, matching hv_DlgGetChoices. A
    // missing item (state 0) gives -1.
    return hv_DlgGetState(dlg, item) - 1;
}

IntT hv_DlgIsSensitive(F_ObjHandleT dlg, IntT item)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    return obj ? F_ApiGetInt(0, obj, FP_Sensitivity) : 0;
}

void hv_DlgGetLabels(F_StringsT *out, F_ObjHandleT dlg, IntT item, ConStringT table)
{
    // out is freed first, so it must hold a list or {0, NULL} on entry.
    hv_StringsFree(out);
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj || hv_KIND_OF(obj) != FK_DlgScrollBox) {
        hv_StringsInit(out, 0, 0);
        return;
    }
    *out = dlg_entries(obj);
    // FrameMaker's list becomes out as it is, and each entry is then translated back in place.
    for (UIntT i = 0; i < out->len; ++i)
        dlg_back(table, &out->val[i]);
}

void hv_DlgGetChoices(F_StringsT *out, F_ObjHandleT dlg, IntT item, ConStringT table)
{
    hv_StringsFree(out);
    hv_StringsInit(out, 0, 0);
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj)
        return;
    F_StringsT all = dlg_entries(obj);
    // Entry 0 is the pop-up's leading entry and is left out, so choice i is entry i + 1. A
    // back-translation that comes out empty is dropped, and the entry is kept as shown.
    for (UIntT i = 1; i < all.len; ++i) {
        StringT entry = hv_StrCopy(all.val[i]);
        if (!hv_StrIsEmpty(table)) {
            StringT back = hv_Translate(table, entry, 1, 0);
            if (hv_StrIsEmpty(back)) {
                hv_StrFree(&back);
            } else {
                hv_StrFree(&entry);
                entry = back;
            }
        }
        hv_StringsPush(out, entry);
        hv_StrFree(&entry);
    }
    F_ApiDeallocateStrings(&all);
}

static StringT dlg_selected(F_ObjHandleT obj, ConStringT table)
{
    IntT state = F_ApiGetInt(0, obj, FP_State);
    F_StringsT all = dlg_entries(obj);
    StringT out;
    // The state is the selected entry's index; -1 or an index past the list gives "".
    if (state < 0 || (UIntT)state >= all.len) {
        out = hv_StrCopy("");
    } else {
        out = hv_StrCopy(all.val[state]);
        dlg_back(table, &out);
    }
    F_ApiDeallocateStrings(&all);
    return out;
}

StringT hv_DlgGetSelectedLabel(F_ObjHandleT dlg, IntT item, ConStringT table)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    // A list in a dialog that is not visible reads as "".
    if (!obj || hv_KIND_OF(obj) != FK_DlgScrollBox || !F_ApiGetInt(0, dlg, FP_IsDialogVisible))
        return hv_StrCopy("");
    return dlg_selected(obj, table);
}

StringT hv_DlgGetSelectedLabelAny(F_ObjHandleT dlg, IntT item, ConStringT table)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    // This works for any kind of item, whether or not the dialog is visible.
    return obj ? dlg_selected(obj, table) : hv_StrCopy("");
}

IntT hv_DlgFindLabel(F_ObjHandleT dlg, IntT item, ConStringT text, IntT exact, ConStringT table)
{
    if (!dlg_item(dlg, item))
        return -1;
    F_StringsT choices = {0, NULL};
    // The search runs over the back-translated choices, so a found index is a choice index,
    // without the leading entry, as hv_DlgSetChoiceIndex takes it.
    hv_DlgGetChoices(&choices, dlg, item, table);
    IntT found = hv_StringsFind(&choices, text, exact);
    hv_StringsFree(&choices);
    return found;
}

/* ---- setters ---------------------------------------------------------- */

/* Sets a string property of an item, translated forward. */
static void dlg_set_string(F_ObjHandleT dlg, IntT item, IntT prop, ConStringT text, ConStringT table)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj)
        return;
    StringT shown = dlg_forward(table, text);
    F_ApiSetString(0, obj, prop, shown);
    hv_StrFree(&shown);
}

void hv_DlgSetLabel(F_ObjHandleT dlg, IntT item, ConStringT text, ConStringT table)
{
    dlg_set_string(dlg, item, FP_Label, text, table);
}

void hv_DlgSetText(F_ObjHandleT dlg, IntT item, ConStringT text, ConStringT table)
{
    dlg_set_string(dlg, item, FP_Text, text, table);
}

/* The item's entries; FrameMaker's call takes the list it only reads
 * without const, so it gets a copy of the record (the same strings). */
static void set_labels(F_ObjHandleT obj, const F_StringsT *list)
{
    // A NULL list is passed on to FrameMaker as NULL.
    F_StringsT entries, *given = NULL;
    if (list) {
        entries = *list;
        given = &entries;
    }
    F_ApiSetStrings(0, obj, FP_Labels, given);
}

void hv_DlgSetLabels(F_ObjHandleT dlg, IntT item, const F_StringsT *list)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (obj && hv_KIND_OF(obj) == FK_DlgScrollBox)
        set_labels(obj, list);
}

void hv_DlgSetLabelsAny(F_ObjHandleT dlg, IntT item, const F_StringsT *list)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (obj)
        set_labels(obj, list);
}

void hv_DlgSetChoices(F_ObjHandleT dlg, IntT item, F_StringsT *list, ConStringT leading, ConStringT table)
{
    if (!dlg || !list)
        return;
    // leading is inserted for the call and removed at the end. list comes back as given, except
    // that its empty entries are removed for good.
    IntT led = !hv_StrIsEmpty(leading);
    if (led)
        hv_StringsInsertFirst(list, leading);
    // The walk runs backwards, so removing entry i leaves the indexes of the entries still to
    // check unchanged.
    for (IntT i = (IntT)list->len - 1; i >= 0; --i)
        if (hv_StrIsEmpty(list->val[i]))
            hv_StringsRemoveAt(list, i);
    F_StringsT shown = {0, NULL};
    hv_StringsInit(&shown, 0, 0);
    for (UIntT i = 0; i < list->len; ++i) {
        StringT entry = dlg_forward(table, list->val[i]);
        // With a table, an entry whose translation comes out empty is left out; without one, every
        // entry is shown as copied.
        if (!hv_StrIsEmpty(table) && hv_StrIsEmpty(entry)) {
            hv_StrFree(&entry);
            continue;
        }
        hv_StringsPush(&shown, entry);
        hv_StrFree(&entry);
    }
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (obj)
        F_ApiSetStrings(0, obj, FP_Labels, &shown);
    hv_StringsFree(&shown);
    // leading is still entry 0: it is not empty, so the removal loop kept it.
    if (led)
        hv_StringsRemoveAt(list, 0);
}

void hv_DlgSetState(F_ObjHandleT dlg, IntT item, IntT value)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (obj)
        F_ApiSetInt(0, obj, FP_State, value);
}

void hv_DlgSetStateIfAny(F_ObjHandleT dlg, IntT item, IntT value)
{
    // A value below -1 changes nothing; -1 and above are set.
    if (value >= -1)
        hv_DlgSetState(dlg, item, value);
}

void hv_DlgSetChecked(F_ObjHandleT dlg, IntT item, IntT value)
{
    // Only 1 checks the item; every other value, 2 included, unchecks it.
    hv_DlgSetState(dlg, item, value == 1 ? 1 : 0);
}

void hv_DlgSelectRadio(F_ObjHandleT dlg, IntT item)
{
    hv_DlgSetState(dlg, item, 1);
}

void hv_DlgSetTriState(F_ObjHandleT dlg, IntT item, IntT code)
{
    if (item < 0)
        return;
    IntT state = 1;
    // Codes map back to FrameMaker states: 2 and 4 give 2, 3 gives 0, and every other code gives
    // 1.
    if (code == 2 || code == 4)
        state = 2;
    else if (code == 3)
        state = 0;
    hv_DlgSetState(dlg, item, state);
}

void hv_DlgSetChoiceIndex(F_ObjHandleT dlg, IntT item, IntT index)
{
    // Choice 0 follows the leading entry, so the state is index + 1; index -1 sets state 0.
    hv_DlgSetState(dlg, item, index + 1);
}

static void dlg_set_flag(F_ObjHandleT dlg, IntT item, IntT prop, IntT value, IntT onlyWhenDiffers)
{
    if (item < 0)
        return;
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj)
        return;
    // Sensitivity is written only when it changes, while visibility is written every time.
    if (onlyWhenDiffers && F_ApiGetInt(0, obj, prop) == value)
        return;
    F_ApiSetInt(0, obj, prop, value);
}

void hv_DlgShow(F_ObjHandleT dlg, IntT item)
{
    dlg_set_flag(dlg, item, FP_Visibility, 1, 0);
}

void hv_DlgHide(F_ObjHandleT dlg, IntT item)
{
    dlg_set_flag(dlg, item, FP_Visibility, 0, 0);
}

void hv_DlgEnable(F_ObjHandleT dlg, IntT item)
{
    dlg_set_flag(dlg, item, FP_Sensitivity, 1, 1);
}

void hv_DlgDisable(F_ObjHandleT dlg, IntT item)
{
    dlg_set_flag(dlg, item, FP_Sensitivity, 0, 1);
}

void hv_DlgClearList(F_ObjHandleT dlg, IntT item)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj || hv_KIND_OF(obj) != FK_DlgScrollBox)
        return;
    F_StringsT none = {0, NULL};
    hv_StringsInit(&none, 0, 0);
    F_ApiSetStrings(0, obj, FP_Labels, &none);
    hv_StringsFree(&none);
    F_ApiSetInt(0, obj, FP_State, -1);
}

F_ObjHandleT hv_DlgCloseResource(F_ObjHandleT dlg)
{
    // Only a dialog resource is closed. The 0 returned suits assigning back to the caller's
    // handle.
    if (dlg && hv_KIND_OF(dlg) == FO_DialogResource)
        F_ApiClose(dlg, 0);
    return 0;
}

/* ---- list editing ----------------------------------------------------- */

void hv_DlgNoticeItemExists(ConStringT table)
{
    // Without a table the English text is shown. With any table the message goes through
    // hv_DlgLabelTable, not through table itself.
    if (hv_StrIsEmpty(table)) {
        F_ApiAlert(hv_DLG_ITEM_EXISTS, FF_ALERT_CONTINUE_WARN);
        return;
    }
    StringT text = dlg_forward(hv_DlgLabelTable, hv_DLG_ITEM_EXISTS);
    F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
    hv_StrFree(&text);
}

IntT hv_DlgAddListItem(F_ObjHandleT dlg, IntT item, ConStringT text, IntT atFront, IntT allowDuplicates,
                       IntT msg, ConStringT table)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj || hv_KIND_OF(obj) != FK_DlgScrollBox)
        return -1;
    F_StringsT entries = dlg_entries(obj);
    IntT index = -1;
    // An existing entry is found by exact match, and allowDuplicates adds the text anyway. The new
    // entry is selected: index 0 when atFront is 1, else the last index.
    if (hv_StringsFind(&entries, text, 1) < 0 || allowDuplicates) {
        if (atFront == 1) {
            hv_StringsInsertFirst(&entries, text);
            index = 0;
        } else {
            // A NULL text is added as "".
            hv_StringsPush(&entries, hv_StrOrEmpty(text));
            index = (IntT)entries.len - 1;
        }
        F_ApiSetStrings(0, obj, FP_Labels, &entries);
        F_ApiSetInt(0, obj, FP_State, index);
    } else if (msg) {
        // A refused duplicate returns -1 and, with msg, shows a warning.
        hv_DlgNoticeItemExists(table);
    }
    hv_StringsFree(&entries);
    return index;
}

IntT hv_DlgDeleteListItem(F_ObjHandleT dlg, IntT item, IntT index, ConStringT text)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj)
        return -1;
    // A negative index with empty text deletes the selected entry, and a negative index with text
    // deletes the first exact match. Otherwise index itself is deleted.
    IntT bySelection = index < 0 && hv_StrIsEmpty(text);
    F_StringsT entries = dlg_entries(obj);
    if (bySelection)
        index = F_ApiGetInt(0, obj, FP_State);
    else if (index < 0)
        index = hv_StringsFind(&entries, text, 1);
    if (index < 0 || (UIntT)index >= entries.len) {
        hv_StringsFree(&entries);
        return -1;
    }
    hv_StringsRemoveAt(&entries, index);
    F_ApiSetStrings(0, obj, FP_Labels, &entries);
    // Only a deleted selection gets a new one: the entry that moved into its place, or the new
    // last entry. Example: with 3 entries and selection 2 deleted, the state becomes 1; an emptied
    // list gets -1.
    if (bySelection)
        F_ApiSetInt(0, obj, FP_State, (UIntT)index < entries.len ? index : index - 1);
    hv_StringsFree(&entries);
    return index;
}

void hv_DlgUseTable(ConStringT table, IntT load)
{
    // "*" keeps the current table, and so does a name equal to it ignoring case. A NULL name sets
    // "".
    if (!hv_StrEquals(table, "*") && !hv_StrEqualsNoCase(table, hv_DlgLabelTable))
        hv_StrAssign(&hv_DlgLabelTable, hv_StrOrEmpty(table));
    // With load, the current table is loaded for the current language even when the name did not
    // change.
    if (load && !hv_StrIsEmpty(hv_DlgLabelTable))
        hv_TranslationLoadTable(0, hv_TranslationLanguage, 0, hv_DlgLabelTable, "", 0);
}

IntT hv_DlgEditListItem(F_ObjHandleT dlg, IntT item, IntT index, ConStringT text, IntT allowDuplicates,
                        IntT exact, IntT msg, ConStringT table)
{
    hv_DlgLayerInit();
    hv_DlgUseTable(table, 1);
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj)
        return -1;
    F_StringsT entries = dlg_entries(obj);
    // Without an index, the selected entry is used when text is empty; otherwise it is the first
    // entry matching text, exactly or not as exact asks.
    if (index < 0)
        index = hv_StrIsEmpty(text) ? F_ApiGetInt(0, obj, FP_State) : hv_StringsFind(&entries, text, exact);
    if (index < 0 || (UIntT)index >= entries.len) {
        hv_StringsFree(&entries);
        return -1;
    }
    // The prompt starts from the current entry. When hv_DlgRunDropDown returns 0, the result is -1
    // and the list is unchanged.
    if (!hv_DlgRunDropDown(hv_DLG_VALUE_PROMPT, "Edit Item", "Edit item...", entries.val[index], NULL,
                           hv_DlgLastWidth, "*", 0)) {
        hv_StringsFree(&entries);
        return -1;
    }
    if (!hv_StrIsEmpty(hv_DlgLastText)) {
        IntT found = hv_StringsFind(&entries, hv_DlgLastText, 1);
        // This check is always exact. An answer equal to the entry itself changes nothing; a clash
        // with another entry warns when msg is set. An empty answer changes nothing but still
        // returns the index.
        if (found < 0 || allowDuplicates) {
            hv_StrAssign(&entries.val[index], hv_DlgLastText);
            F_ApiSetStrings(0, obj, FP_Labels, &entries);
        } else if (found != index && msg) {
            hv_DlgNoticeItemExists(hv_DlgLabelTable);
        }
    }
    hv_StringsFree(&entries);
    return index;
}

void hv_DlgEditListItems(F_ObjHandleT dlg, IntT item, ConStringT title, ConStringT table)
{
    F_ObjHandleT obj = dlg_item(dlg, item);
    if (!obj || hv_KIND_OF(obj) != FK_DlgScrollBox)
        return;
    F_StringsT entries = dlg_entries(obj);
    IntT selected = F_ApiGetInt(0, obj, FP_State);
    /* Cleared first, so an editor closed by its close box is never taken
     * for an earlier OK. */
    hv_DlgAccepted = 0;
    // The editor gets a copy of the entries and the current selection. The accepted result arrives
    // in hv_SettingsList.
    hv_DlgRunStringsEditor(hv_DLG_STRINGS_EDITOR, title, &entries, selected, 1, 0, table);
    if (hv_DlgAccepted == 1) {
        F_ApiSetStrings(0, obj, FP_Labels, &hv_SettingsList);
        hv_StringsFree(&hv_SettingsList);
    }
    hv_StringsFree(&entries);
}

void hv_DlgMoveSelectedLabel(F_ObjHandleT dlg, IntT fromItem, IntT toItem, IntT sort)
{
    F_ObjHandleT from = dlg_item(dlg, fromItem);
    F_ObjHandleT to = dlg_item(dlg, toItem);
    if (!from || !to)
        return;
    // The label is read without a table, so the text moved is the one shown.
    StringT moved = hv_DlgGetSelectedLabelAny(dlg, fromItem, "");
    IntT selected = F_ApiGetInt(0, from, FP_State);
    if (selected < 0 || hv_StrIsEmpty(moved)) {
        hv_StrFree(&moved);
        return;
    }
    F_StringsT source = dlg_entries(from);
    F_StringsT target = dlg_entries(to);
    // The entry is appended to the target and removed from the source by its text.
    hv_StringsPush(&target, moved);
    hv_StringsRemove(&source, moved, 0, 1);
    if (sort == 1) {
        hv_StringsSort(&source, 0, 0);
        hv_StringsSort(&target, 0, 0);
    }
    F_ApiSetStrings(0, from, FP_Labels, &source);
    F_ApiSetStrings(0, to, FP_Labels, &target);
    /* Once the source ends at or before the old selection (the last entry
     * went, or copies of it too), its new last entry is selected; else the
     * selection stays. */
    F_ApiSetInt(0, from, FP_State, (UIntT)selected >= source.len ? (IntT)source.len - 1 : selected);
    hv_StringsFree(&source);
    hv_StringsFree(&target);
    hv_StrFree(&moved);
}

void hv_DlgUpdateMoveButtons(F_ObjHandleT dlg, IntT listItem, IntT upItem, IntT downItem)
{
    F_ObjHandleT obj = dlg_item(dlg, listItem);
    if (!obj)
        return;
    F_StringsT entries = dlg_entries(obj);
    // Only the count is needed, so the list is freed at once.
    IntT count = (IntT)entries.len;
    F_ApiDeallocateStrings(&entries);
    IntT selected = F_ApiGetInt(0, obj, FP_State);
    // Fewer than two entries, or no valid selection, disable both buttons. Example: with 3 entries
    // and selection 2, up is enabled and down disabled.
    if (count < 2 || selected < 0 || selected >= count) {
        hv_DlgDisable(dlg, upItem);
        hv_DlgDisable(dlg, downItem);
        return;
    }
    if (selected > 0)
        hv_DlgEnable(dlg, upItem);
    else
        hv_DlgDisable(dlg, upItem);
    if (selected < count - 1)
        hv_DlgEnable(dlg, downItem);
    else
        hv_DlgDisable(dlg, downItem);
}

void hv_DlgSyncTextWithChoices(F_ObjHandleT dlg, IntT textItem, IntT popUpItem)
{
    F_StringsT choices = {0, NULL};
    hv_DlgGetChoices(&choices, dlg, popUpItem, "");
    // An empty pop-up leaves the text alone. Otherwise a text that is empty or not exactly one of
    // the choices becomes the first choice.
    if (choices.len > 0) {
        StringT text = hv_DlgGetText(dlg, textItem, "");
        if (hv_StrIsEmpty(text) || hv_StringsFind(&choices, text, 1) < 0)
            hv_DlgSetText(dlg, textItem, choices.val[0], "");
        hv_StrFree(&text);
    }
    hv_StringsFree(&choices);
}

IntT hv_DlgCheckOpen(F_ObjHandleT *holder, IntT probeItem, IntT forget)
{
    // The result is 1 when there is no dialog or it is found gone, 2 when it exists but is hidden,
    // and 3 when it is visible.
    if (!holder || !*holder)
        return 1;
    // A probe item whose label reads empty counts as the dialog being gone, and forget clears the
    // holder. A probe of 0 skips this check.
    if (probeItem != 0) {
        StringT label = hv_DlgGetLabel(*holder, probeItem, "");
        IntT gone = hv_StrIsEmpty(label);
        hv_StrFree(&label);
        if (gone) {
            if (forget)
                *holder = 0;
            return 1;
        }
    }
    return F_ApiGetInt(0, *holder, FP_IsDialogVisible) ? 3 : 2;
}

void hv_DlgRefreshLabels(F_ObjHandleT dlg)
{
    // Versions up to 8 are skipped. Each static label's text is read and set back unchanged, and
    // other kinds are not touched.
    if (!dlg || F_ApiGetInt(0, 0, FP_VersionMajor) <= 8)
        return;
    IntT last = F_ApiGetInt(0, dlg, FP_NumItems);
    for (IntT i = 0; i <= last; ++i) {
        F_ObjHandleT obj = dlg_item(dlg, i);
        if (!obj || hv_KIND_OF(obj) != FK_DlgLabel)
            continue;
        StringT label = F_ApiGetString(0, obj, FP_Label);
        F_ApiSetString(0, obj, FP_Label, label);
        hv_StrFree(&label);
    }
}
