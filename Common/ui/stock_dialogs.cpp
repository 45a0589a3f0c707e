/*
 * stock_dialogs.cpp -- the library's stock dialogs and their button
 * handlers (see stock_dialogs.h). Their state is the dialog layer's.
 */
#include "Common/ui/stock_dialogs.h"

#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"
#include "Common/ui/dialogs.h"

/* Items of the value prompt. */
#define DD_PROMPT 1
// The value prompt's prompt, text box and pop-up are consecutive items, because fill_prompt
// reaches the text box as promptItem + 1 and the pop-up as promptItem + 2; the check-box prompts
// use the same layout at items 1-3 and 4-6.
#define DD_TEXT 2
#define DD_CHOICES 3
#define DD_OK 4
#define DD_CANCEL 5
/* Items of the strings-list editor. */
#define ED_LIST 2
// Only the list, Edit, Delete and the two move buttons change sensitivity as entries come and go;
// Add and Cancel are only relabelled.
#define ED_ADD 3
#define ED_EDIT 4
#define ED_DELETE 5
#define ED_UP 6
#define ED_DOWN 7
#define ED_OK 8
#define ED_CANCEL 9
/* The status dialog's lines are items 1 to 4. */
#define STATUS_LINE_MAX 60

// A NULL or "*" text means the item keeps what it already shows; set_title and fill_prompt skip
// such texts.
static IntT is_keep(ConStringT text)
{
    return text == NULL || hv_StrEquals(text, "*");
}

/* Opens a stock dialog's resource; 0 after the notice when it is missing. */
static F_ObjHandleT open_stock(ConStringT name)
{
    F_ObjHandleT dlg = F_ApiOpenResource(FO_DialogResource, name);
    // The notice is shown here, so callers only test for 0 and return quietly.
    if (!dlg)
        F_ApiAlert(hv_DLG_BOX_ERROR, FF_ALERT_CONTINUE_WARN);
    return dlg;
}

static void set_title(F_ObjHandleT dlg, ConStringT title, ConStringT table)
{
    if (is_keep(title))
        return;
    // With a table the title is looked up forward; without one it is shown as given.
    StringT shown = hv_StrIsEmpty(table) ? hv_StrCopy(title) : hv_Translate(table, title, 0, 0);
    F_ApiSetString(0, dlg, FP_Label, shown);
    hv_StrFree(&shown);
}

/* The prompt, default text and choices of a value prompt's three items. */
static void fill_prompt(F_ObjHandleT dlg, IntT promptItem, ConStringT prompt, ConStringT defaultText,
                        F_StringsT *choices, IntT onlyRealChoices, ConStringT choicesTable)
{
    // The prompt is always translated through the current label table, but the default text and
    // choices use choicesTable, which is "" when the caller asked not to translate them.
    if (!is_keep(prompt))
        hv_DlgSetLabel(dlg, promptItem, prompt, hv_DlgLabelTable);
    if (!is_keep(defaultText))
        hv_DlgSetText(dlg, promptItem + 1, defaultText, choicesTable);
    // With onlyRealChoices, a missing list, an empty one or one starting with "*" leaves the
    // pop-up as it is. Otherwise a NULL list falls back to hv_DlgDefaultChoices. The " " leading
    // entry is the blank first entry that hv_DlgGetChoiceIndex skips.
    if (onlyRealChoices) {
        if (choices && choices->len > 0 && !hv_StrEquals(choices->val[0], "*"))
            hv_DlgSetChoices(dlg, promptItem + 2, choices, " ", choicesTable);
    } else {
        hv_DlgSetChoices(dlg, promptItem + 2, choices ? choices : &hv_DlgDefaultChoices, " ", choicesTable);
    }
}

/* ---- value prompt ----------------------------------------------------- */

IntT hv_DlgRunDropDown(IntT dlgNum, ConStringT title, ConStringT prompt, ConStringT defaultText,
                       F_StringsT *choices, IntT widthType, ConStringT table, IntT translateChoices)
{
    hv_DlgLayerInit();
    hv_DlgUseTable(table, 0);
    ConStringT choicesTable = translateChoices ? hv_DlgLabelTable : "";
    ConStringT name = "hv_Dialog_DDown";
    // Any width type other than the two wide ones opens the normal prompt.
    if (widthType == hv_DLG_WIDTH_WIDE)
        name = "hv_Dialog_DDown_WIDE";
    else if (widthType == hv_DLG_WIDTH_REALLY_WIDE)
        name = "hv_Dialog_DDown_REALLY_WIDE";
    // The width is remembered even if the resource fails to open; editor_prompt passes it on so
    // the prompt matches the editor's width.
    hv_DlgLastWidth = widthType;
    F_ObjHandleT dlg = open_stock(name);
    if (!dlg)
        return 0;
    /* A prompt left by its close box must not report an earlier OK. */
    hv_DlgResult = 0;
    set_title(dlg, title, hv_DlgLabelTable);
    fill_prompt(dlg, DD_PROMPT, prompt, defaultText, choices, 0, choicesTable);
    hv_DlgSetLabel(dlg, DD_OK, "OK", hv_DlgLabelTable);
    hv_DlgSetLabel(dlg, DD_CANCEL, "Cancel", hv_DlgLabelTable);
    // hv_DlgDropDownId names the prompt while the modal loop runs; hv_DlgCloseResource returns 0,
    // which clears it afterwards.
    hv_DlgDropDownId = dlg;
    F_ApiModalDialog(dlgNum, dlg);
    // The text is read after either button, so hv_DlgLastText changes on Cancel too; only the
    // returned hv_DlgResult says whether it was accepted.
    StringT text = hv_DlgGetText(dlg, DD_TEXT, "");
    hv_StrCopyTo(&text, &hv_DlgLastText, 1);
    hv_DlgDropDownId = hv_DlgCloseResource(dlg);
    return hv_DlgResult;
}

/* The check box of the check-box prompts: two items labelled by the two
 * texts, only the first read or set. */
static void fill_check(F_ObjHandleT dlg, IntT item, IntT checkState, IntT storeState, ConStringT text1,
                       ConStringT text2)
{
    // With both texts empty the pair is hidden, disabled, blanked to " " and unchecked, so a
    // hidden box never reads as checked.
    if (hv_StrIsEmpty(text1) && hv_StrIsEmpty(text2)) {
        for (IntT i = item; i <= item + 1; ++i) {
            hv_DlgHide(dlg, i);
            hv_DlgDisable(dlg, i);
            hv_DlgSetLabel(dlg, i, " ", "");
        }
        hv_DlgSetChecked(dlg, item, 0);
        return;
    }
    for (IntT i = item; i <= item + 1; ++i) {
        hv_DlgShow(dlg, i);
        hv_DlgEnable(dlg, i);
    }
    // 666 asks for the last stored state. With storeState it restores hv_DlgLastCheck; without it,
    // the box keeps its current state. Any other value is applied and, with storeState, also
    // stored (checkState 1 checks the box and sets hv_DlgLastCheck to 1).
    if (checkState == 666) {
        if (storeState)
            hv_DlgSetChecked(dlg, item, hv_DlgLastCheck);
    } else {
        if (storeState)
            hv_DlgLastCheck = checkState;
        hv_DlgSetChecked(dlg, item, checkState);
    }
    if (!hv_StrEquals(text1, "*"))
        hv_DlgSetLabel(dlg, item, text1, hv_DlgLabelTable);
    if (!hv_StrEquals(text2, "*"))
        hv_DlgSetLabel(dlg, item + 1, text2, hv_DlgLabelTable);
}

IntT hv_DlgRunOneDropDownCheck(IntT mode, ConStringT title, ConStringT prompt, ConStringT defaultText,
                               F_StringsT *choices, IntT checkState, ConStringT checkText1,
                               ConStringT checkText2, ConStringT table, IntT translateChoices)
{
    hv_DlgLayerInit();
    hv_DlgUseTable(table, 0);
    ConStringT choicesTable = translateChoices ? hv_DlgLabelTable : "";
    // Mode 1 opens and runs a new dialog. Any other mode refills the prompt already held in
    // hv_DlgDropDownId and returns the current hv_DlgResult without running anything.
    if (mode == 1) {
        hv_DlgDropDownId = open_stock("hv_Dialog_1DDown_wChkBox");
        if (!hv_DlgDropDownId)
            return 0;
        hv_DlgResult = 0;
    }
    F_ObjHandleT dlg = hv_DlgDropDownId;
    set_title(dlg, title, hv_DlgLabelTable);
    // Items 1-3 are the prompt, 4-5 the check box pair, and 6-7 the buttons.
    fill_prompt(dlg, 1, prompt, defaultText, choices, 1, choicesTable);
    fill_check(dlg, 4, checkState, 1, checkText1, checkText2);
    hv_DlgSetLabel(dlg, 6, "OK", hv_DlgLabelTable);
    hv_DlgSetLabel(dlg, 7, "Cancel", hv_DlgLabelTable);
    if (mode == 1) {
        F_ApiModalDialog(hv_DLG_ONE_PROMPT_CHECK, dlg);
        StringT text = hv_DlgGetText(dlg, 2, "");
        hv_StrCopyTo(&text, &hv_DlgLastText, 1);
        // The box's final state overwrites whatever fill_check stored before the dialog ran.
        hv_DlgLastCheck = hv_DlgIsChecked(dlg, 4);
        hv_DlgDropDownId = hv_DlgCloseResource(dlg);
    }
    return hv_DlgResult;
}

IntT hv_DlgRunTwoDropDownsCheck(IntT mode, ConStringT title, ConStringT prompt1, ConStringT defaultText1,
                                F_StringsT *choices1, ConStringT prompt2, ConStringT defaultText2,
                                F_StringsT *choices2, IntT checkState, ConStringT checkText1,
                                ConStringT checkText2, ConStringT table, IntT translateChoices)
{
    hv_DlgLayerInit();
    hv_DlgUseTable(table, 0);
    // Unlike the one-prompt version, there is no refill mode: any mode but 1 returns 0 at once.
    if (mode != 1)
        return 0;
    ConStringT choicesTable = translateChoices ? hv_DlgLabelTable : "";
    F_ObjHandleT dlg = open_stock("hv_Dialog_2DDown_wChkBox");
    if (!dlg)
        return 0;
    hv_DlgResult = 0;
    hv_DlgDropDownId = dlg;
    set_title(dlg, title, hv_DlgLabelTable);
    fill_prompt(dlg, 1, prompt1, defaultText1, choices1, 1, choicesTable);
    fill_prompt(dlg, 4, prompt2, defaultText2, choices2, 1, choicesTable);
    // storeState is 0, so hv_DlgLastCheck is only set from the box after the dialog closes.
    fill_check(dlg, 7, checkState, 0, checkText1, checkText2);
    F_ApiModalDialog(hv_DLG_TWO_PROMPTS_CHECK, dlg);
    StringT text = hv_DlgGetText(dlg, 2, "");
    hv_StrCopyTo(&text, &hv_DlgLastText, 1);
    text = hv_DlgGetText(dlg, 5, "");
    hv_StrCopyTo(&text, &hv_DlgLastText2, 1);
    hv_DlgLastCheck = hv_DlgIsChecked(dlg, 7);
    hv_DlgDropDownId = hv_DlgCloseResource(dlg);
    return hv_DlgResult;
}

/* ---- strings-list editor ---------------------------------------------- */

/* Edit and Delete need entries; ^ and v need two. */
static void editor_buttons(F_ObjHandleT dlg, UIntT count)
{
    // Edit and Delete need at least one entry, and the move buttons need two.
    if (count > 0) {
        hv_DlgEnable(dlg, ED_EDIT);
        hv_DlgEnable(dlg, ED_DELETE);
    } else {
        hv_DlgDisable(dlg, ED_EDIT);
        hv_DlgDisable(dlg, ED_DELETE);
    }
    if (count >= 2) {
        hv_DlgEnable(dlg, ED_UP);
        hv_DlgEnable(dlg, ED_DOWN);
    } else {
        hv_DlgDisable(dlg, ED_UP);
        hv_DlgDisable(dlg, ED_DOWN);
    }
}

IntT hv_DlgRunStringsEditor(IntT dlgNum, ConStringT title, const F_StringsT *list, IntT selected,
                            IntT widthType, IntT okDisabled, ConStringT table)
{
    hv_DlgLayerInit();
    // Unlike the prompts, the editor asks for a current table that is not empty to be loaded.
    hv_DlgUseTable(table, 1);
    // The id is cleared first, so a resource that fails to open leaves no stale editor id for the
    // handlers.
    hv_DlgEditorId = 0;
    // Width type 1 opens the narrow editor; any other value opens the wide one.
    F_ObjHandleT dlg = open_stock(widthType == 1 ? "hv_DialogStringsListEditor" : "hv_DialogStringsListEditor_Wide");
    if (!dlg)
        return 0;
    hv_DlgLastWidth = widthType;
    hv_DlgResult = 0;
    set_title(dlg, title, table);
    F_StringsT none = {0, NULL};
    // A NULL list is treated as an empty one. none is released afterwards; it still holds {0,
    // NULL} when the caller gave a list.
    if (!list) {
        hv_StringsInit(&none, 0, 0);
        list = &none;
    }
    hv_DlgSetLabels(dlg, ED_LIST, list);
    // A non-negative selected index is used as given; otherwise the first entry is selected when
    // there is one.
    if (selected >= 0)
        hv_DlgSetState(dlg, ED_LIST, selected);
    else if (list->len > 0)
        hv_DlgSetState(dlg, ED_LIST, 0);
    editor_buttons(dlg, list->len);
    hv_StringsFree(&none);
    // Without a label table the resource's own button labels stay.
    if (!hv_StrIsEmpty(hv_DlgLabelTable)) {
        hv_DlgSetLabel(dlg, ED_ADD, "Add...", hv_DlgLabelTable);
        hv_DlgSetLabel(dlg, ED_EDIT, "Edit...", hv_DlgLabelTable);
        hv_DlgSetLabel(dlg, ED_DELETE, "Delete", hv_DlgLabelTable);
        hv_DlgSetLabel(dlg, ED_OK, "OK", hv_DlgLabelTable);
        hv_DlgSetLabel(dlg, ED_CANCEL, "Cancel", hv_DlgLabelTable);
    }
    if (okDisabled)
        hv_DlgDisable(dlg, ED_OK);
    else
        hv_DlgEnable(dlg, ED_OK);
    hv_DlgEditorId = dlg;
    F_ApiModalDialog(dlgNum, dlg);
    /* The handlers forget the id; the resource itself is closed here, so
     * every use of the editor gives its dialog back. */
    hv_DlgEditorId = 0;
    hv_DlgCloseResource(dlg);
    return hv_DlgResult;
}

// The editor's current entries, read untranslated; the caller releases them. With no editor open
// the list comes back empty.
static F_StringsT editor_entries(void)
{
    F_StringsT entries = {0, NULL};
    hv_DlgGetLabels(&entries, hv_DlgEditorId, ED_LIST, "");
    return entries;
}

/* Runs the value prompt on top of the editor; 1 with hv_DlgLastText set
 * after OK. */
static IntT editor_prompt(ConStringT title, ConStringT prompt, ConStringT defaultText)
{
    // The prompt runs with "*" (the current table), the default choices and untranslated choices,
    // at the editor's width.
    return hv_DlgRunDropDown(hv_DLG_VALUE_PROMPT, title, prompt, defaultText, NULL, hv_DlgLastWidth, "*", 0);
}

void hv_DlgStringsEditorAdd(ConStringT prompt, IntT allowDuplicates, IntT exact)
{
    F_ObjHandleT dlg = hv_DlgEditorId;
    if (!dlg)
        return;
    /* A copy: the prompt rebuilds the default choices it shows. */
    StringT first = hv_StrCopy(hv_DlgDefaultChoices.len > 0 ? hv_DlgDefaultChoices.val[0] : "");
    // The default text is the first default choice, or "" when there are none.
    IntT ok = editor_prompt("New Item", prompt, first);
    hv_StrFree(&first);
    // Cancel or an empty text leaves the list alone.
    if (!ok || hv_StrIsEmpty(hv_DlgLastText))
        return;
    F_StringsT entries = editor_entries();
    // For example, entries {"a", "b"} plus a new "c" become {"a", "b", "c"}, with state 2
    // selecting "c". A text already present is still appended when duplicates are allowed.
    if (hv_StringsFind(&entries, hv_DlgLastText, exact) < 0 || allowDuplicates) {
        hv_StringsPush(&entries, hv_DlgLastText);
        hv_DlgSetLabels(dlg, ED_LIST, &entries);
        hv_DlgSetState(dlg, ED_LIST, (IntT)entries.len - 1);
    } else {
        hv_DlgNoticeItemExists(hv_DlgLabelTable);
    }
    editor_buttons(dlg, entries.len);
    hv_StringsFree(&entries);
}

void hv_DlgStringsEditorEdit(ConStringT prompt, IntT allowDuplicates, IntT exact)
{
    F_ObjHandleT dlg = hv_DlgEditorId;
    if (!dlg)
        return;
    F_StringsT entries = editor_entries();
    IntT selected = hv_DlgGetState(dlg, ED_LIST);
    // Nothing happens without a selection inside the list, or on an empty entry.
    if (selected < 0 || (UIntT)selected >= entries.len || hv_StrIsEmpty(entries.val[selected])) {
        hv_StringsFree(&entries);
        return;
    }
    // An unchanged text is skipped; otherwise the duplicate check below would find the entry
    // itself.
    if (editor_prompt("Edit Item", prompt, entries.val[selected]) && !hv_StrIsEmpty(hv_DlgLastText) &&
        hv_StrDiffers(hv_DlgLastText, entries.val[selected])) {
        if (hv_StringsFind(&entries, hv_DlgLastText, exact) >= 0 && !allowDuplicates) {
            hv_DlgNoticeItemExists(hv_DlgLabelTable);
        } else {
            hv_StrAssign(&entries.val[selected], hv_DlgLastText);
            hv_DlgSetLabels(dlg, ED_LIST, &entries);
            hv_DlgSetState(dlg, ED_LIST, selected);
        }
    }
    hv_StringsFree(&entries);
}

IntT hv_DlgStringsEditorMove(IntT operation)
{
    F_ObjHandleT dlg = hv_DlgEditorId;
    if (!dlg)
        return -1;
    F_StringsT entries = editor_entries();
    IntT count = (IntT)entries.len;
    IntT selected = hv_DlgGetState(dlg, ED_LIST);
    IntT moving = operation == hv_EDITOR_UP || operation == hv_EDITOR_DOWN;
    // Refused cases: no valid selection, a move with fewer than two entries, Up on the first
    // entry, Down on the last, or any operation other than Up, Down or Delete. For example, 3
    // entries with index 2 selected refuses Down.
    IntT refused = selected < 0 || selected >= count || (moving && count < 2) ||
                   (operation == hv_EDITOR_UP && selected == 0) ||
                   (operation == hv_EDITOR_DOWN && selected == count - 1) ||
                   (!moving && operation != hv_EDITOR_DELETE);
    if (refused) {
        hv_StringsFree(&entries);
        return -1;
    }
    if (operation == hv_EDITOR_UP) {
        hv_StringsSwap(&entries, selected, selected - 1);
        --selected;
    } else if (operation == hv_EDITOR_DOWN) {
        hv_StringsSwap(&entries, selected, selected + 1);
        ++selected;
    } else {
        // After a delete, the selection stays on the same index unless that was the last entry.
        // {a, b, c} with index 2 selected becomes {a, b} with index 1 selected. {a} with index 0
        // becomes {} with -1, which disables Edit and Delete below.
        hv_StringsRemoveAt(&entries, selected);
        if (selected >= (IntT)entries.len)
            --selected;
    }
    hv_DlgSetLabels(dlg, ED_LIST, &entries);
    hv_DlgSetState(dlg, ED_LIST, selected);
    if (entries.len == 0 || selected < 0) {
        hv_DlgDisable(dlg, ED_EDIT);
        hv_DlgDisable(dlg, ED_DELETE);
    }
    // Up and Down follow the entry count only, as in editor_buttons; the selection's position is
    // not considered.
    if (entries.len >= 2) {
        hv_DlgEnable(dlg, ED_UP);
        hv_DlgEnable(dlg, ED_DOWN);
    } else {
        hv_DlgDisable(dlg, ED_UP);
        hv_DlgDisable(dlg, ED_DOWN);
    }
    hv_StringsFree(&entries);
    return selected;
}

void hv_DlgStringsEditorAccept(void)
{
    // The entries are read while hv_DlgEditorId still names the editor, which is why the id is
    // cleared only afterwards.
    F_StringsT entries = editor_entries();
    /* The old shared list is released before the copy replaces it. */
    hv_StringsFree(&hv_SettingsList);
    // The result goes to two places: hv_SettingsList gets a copy, and hv_DlgEditorResult takes
    // ownership of the entries read.
    hv_SettingsList = hv_StringsCopy(&entries);
    hv_StringsFree(&hv_DlgEditorResult);
    hv_DlgEditorResult = entries;
    hv_DlgEditorId = 0;
    hv_DlgAccepted = 1;
    hv_DlgResult = 1;
}

void hv_DlgStringsEditorCancel(void)
{
    hv_DlgEditorId = 0;
    // Cancel empties the editor result but leaves hv_SettingsList as it was.
    hv_StringsInit(&hv_DlgEditorResult, 0, 1);
    hv_DlgAccepted = 0;
    hv_DlgResult = 0;
}

void hv_DlgSetAccepted(void)
{
    // Sets the value the running stock dialog returns once its modal loop ends.
    hv_DlgResult = 1;
}

void hv_DlgSetCancelled(void)
{
    hv_DlgResult = 0;
}

/* ---- message box ------------------------------------------------------ */

static const struct {
    // Each box has line items 1 to lines, then the check-box pair at check and check + 1, then OK
    // at ok and Cancel at ok + 1. The 5-line box uses 1-5, 6-7, 8 and 9. maxLines 0 marks the last
    // box, which takes any length.
    UIntT maxLines;
    ConStringT resource;
    IntT lines, check, ok;
} msg_boxes[] = {
    {5, "hv_Dialog_Msg_5_Lines_wChkBox", 5, 6, 8},
    {12, "hv_Dialog_Msg_12_Lines_wChkBox", 12, 13, 15},
    {20, "hv_Dialog_Msg_20_Lines_wChkBox", 20, 21, 23},
    {0, "hv_Dialog_Msg_30_Lines_wChkBox", 30, 31, 33},
};

#define MSG_TRUNCATED "<-- WARNING! This message was too long and has been partially truncated! -->"
#define CHECK_TRUNCATED " <-- WARNING, TRUNCATED!"
// The cut matches the length of CHECK_TRUNCATED, 24 characters, so a marked second line stays
// about as long as before.
#define CHECK_CUT 24

IntT hv_DlgRunMessageBox(ConStringT title, ConStringT message, ConStringT checkText, IntT buttonType,
                         IntT *outCheck, ConStringT table)
{
    hv_DlgLayerInit();
    F_StringsT lines = {0, NULL};
    hv_StrWordWrap(&lines, message, 80);
    size_t box = 0;
    // For example, 7 wrapped lines pass the 5-line box and fit the 12-line one. 25 or 40 lines
    // both reach the 30-line box.
    while (msg_boxes[box].maxLines && lines.len > msg_boxes[box].maxLines)
        ++box;
    IntT lineItems = msg_boxes[box].lines, checkItem = msg_boxes[box].check;
    // The button items are stored before the resource opens, so hv_DlgGetMsgOkItem and
    // hv_DlgGetMsgCancelItem report them even if opening fails.
    hv_DlgMsgOkItem = msg_boxes[box].ok;
    hv_DlgMsgCancelItem = msg_boxes[box].ok + 1;
    F_ObjHandleT dlg = open_stock(msg_boxes[box].resource);
    if (!dlg) {
        hv_StringsFree(&lines);
        return 0;
    }
    hv_DlgResult = 0;
    for (IntT i = 1; i <= lineItems; ++i) {
        // Line items beyond the message get " ".
        ConStringT line = (UIntT)i <= lines.len ? lines.val[i - 1] : " ";
        // Only the 30-line box has an item 30. Its last line becomes the warning whenever more
        // than 30 lines were wrapped.
        if (i == 30 && lines.len > 30)
            line = MSG_TRUNCATED;
        hv_DlgSetLabel(dlg, i, line, table);
    }
    hv_StringsFree(&lines);
    if (hv_StrIsEmpty(checkText)) {
        hv_DlgHide(dlg, checkItem);
        hv_DlgHide(dlg, checkItem + 1);
        hv_DlgEnable(dlg, checkItem);
        hv_DlgEnable(dlg, checkItem + 1);
    } else {
        hv_DlgShow(dlg, checkItem);
        hv_DlgShow(dlg, checkItem + 1);
        hv_DlgEnable(dlg, checkItem);
        hv_DlgEnable(dlg, checkItem + 1);
        F_StringsT check = {0, NULL};
        hv_StrWordWrap(&check, checkText, 70);
        hv_DlgSetLabel(dlg, checkItem, check.len > 0 ? check.val[0] : " ", table);
        StringT second = hv_StrCopy(check.len > 1 ? check.val[1] : " ");
        if (check.len > 2) {
            /* The cut never goes below the line's start nor into a character. */
            IntT keep = (IntT)F_StrLen(second) - CHECK_CUT;
            second[hv_StrUTF8FitBytes(second, keep > 0 ? keep : 0)] = '\0';
            StringT marked = hv_StrPrintNew("%s%s", second, CHECK_TRUNCATED);
            hv_StrFree(&second);
            second = marked;
        }
        hv_DlgSetLabel(dlg, checkItem + 1, second, table);
        hv_StrFree(&second);
        hv_StringsFree(&check);
    }
    // Button types 0, 1 and 3 give OK/Cancel, and any other gives Yes/No; type 3 also disables the
    // second button.
    IntT okCancel = buttonType == 0 || buttonType == 1 || buttonType == 3;
    hv_DlgSetLabel(dlg, hv_DlgMsgOkItem, okCancel ? "OK" : "Yes", table);
    hv_DlgSetLabel(dlg, hv_DlgMsgCancelItem, okCancel ? "Cancel" : "No", table);
    if (buttonType == 3)
        hv_DlgDisable(dlg, hv_DlgMsgCancelItem);
    else
        hv_DlgEnable(dlg, hv_DlgMsgCancelItem);
    // The title is not translated; an empty one gets the fixed alert title.
    F_ApiSetString(0, dlg, FP_Label, hv_StrIsEmpty(title) ? "Tarnhollow Plugin Alert" : title);
    F_ApiModalDialog(hv_DLG_MESSAGE_BOX, dlg);
    // The check box is read after the modal loop but before the resource closes.
    if (outCheck)
        *outCheck = hv_DlgIsChecked(dlg, checkItem);
    hv_DlgCloseResource(dlg);
    return hv_DlgResult;
}

/* ---- status dialog ---------------------------------------------------- */

/* The held status dialog, forgotten when the user closed it meanwhile. */
static F_ObjHandleT status_dialog(void)
{
    // Item 0 is looked up as a test: when the held dialog no longer gives it, the user has closed
    // it, and the id is dropped.
    if (hv_DlgStatusId && !F_ApiDialogItemId(hv_DlgStatusId, 0))
        hv_DlgStatusId = 0;
    return hv_DlgStatusId;
}

IntT hv_DlgStatusOpen(IntT dlgNum, ConStringT title, IntT keepOpen, ConStringT table)
{
    hv_DlgLayerInit();
    hv_DlgUseTable(table, 0);
    // Without keepOpen, any held status dialog is closed so a fresh one opens.
    if (!keepOpen)
        hv_DlgStatusClose();
    if (!status_dialog()) {
        hv_DlgStatusId = F_ApiOpenResource(FO_DialogResource, "hv_Dialog_Status");
        if (!hv_DlgStatusId)
            return F_ApiAlert(hv_DLG_BOX_ERROR, FF_ALERT_CONTINUE_WARN);
        // Docking is switched off only on a newly opened dialog.
        F_ApiSetInt(0, hv_DlgStatusId, FP_DockDialog, 0);
    }
    set_title(hv_DlgStatusId, title, hv_DlgLabelTable);
    // The dialog is modeless, so the call returns at once; the lines come later from
    // hv_DlgStatusSetLines.
    return F_ApiModelessDialog(dlgNum, hv_DlgStatusId);
}

void hv_DlgStatusSetLines(ConStringT line1, ConStringT line2, ConStringT line3, ConStringT line4)
{
    F_ObjHandleT dlg = status_dialog();
    if (!dlg)
        return;
    ConStringT given[4] = {line1, line2, line3, line4};
    for (IntT i = 0; i < 4; ++i) {
        // "*" keeps the stored line and NULL becomes "". Each new line is cut to at most 60
        // characters.
        if (hv_StrEquals(given[i], "*"))
            continue;
        hv_StrAssign(&hv_DlgStatusLines[i], hv_StrOrEmpty(given[i]));
        hv_StrEllipsize(&hv_DlgStatusLines[i], STATUS_LINE_MAX, 1);
    }
    // All four items are rewritten each time, so lines kept from earlier calls are shown again.
    for (IntT i = 0; i < 4; ++i)
        hv_DlgSetLabel(dlg, i + 1, hv_DlgStatusLines[i], hv_DlgLabelTable);
}

void hv_DlgStatusClose(void)
{
    if (status_dialog())
        hv_DlgStatusId = hv_DlgCloseResource(hv_DlgStatusId);
}

/* ---- results and defaults --------------------------------------------- */

static StringT last_text(ConStringT text, IntT translate)
{
    StringT out = hv_StrCopy(text);
    // The copy is looked up with third argument 1, the backward direction, which turns a
    // translated answer into the table's English text.
    if (translate && !hv_StrIsEmpty(hv_DlgLabelTable))
        hv_TranslateInPlace(hv_DlgLabelTable, &out, 1, 0);
    return out;
}

StringT hv_DlgGetLastText(IntT translate)
{
    return last_text(hv_DlgLastText, translate);
}

StringT hv_DlgGetLastText2(IntT translate)
{
    return last_text(hv_DlgLastText2, translate);
}

IntT hv_DlgGetLastCheck(void)
{
    return hv_DlgLastCheck;
}

IntT hv_DlgGetMsgOkItem(void)
{
    return hv_DlgMsgOkItem;
}

IntT hv_DlgGetMsgCancelItem(void)
{
    return hv_DlgMsgCancelItem;
}

void hv_DlgSetDefaultChoices(const F_StringsT *list)
{
    // A NULL label table means hv_DlgLayerInit has not run yet, so there is no list to replace.
    if (!hv_DlgLabelTable)
        return;   /* the layer is not set up yet */
    hv_StringsFree(&hv_DlgDefaultChoices);
    if (list)
        hv_DlgDefaultChoices = hv_StringsCopy(list);
    else
        hv_StringsInit(&hv_DlgDefaultChoices, 0, 0);
}

void hv_DlgGetEditorResult(F_StringsT *out, IntT translate)
{
    // out is released and receives a copy. With translate, each entry is looked up backward like
    // hv_DlgGetLastText.
    hv_StringsFree(out);
    *out = hv_StringsCopy(&hv_DlgEditorResult);
    if (translate && !hv_StrIsEmpty(hv_DlgLabelTable))
        for (UIntT i = 0; i < out->len; ++i)
            hv_TranslateInPlace(hv_DlgLabelTable, &out->val[i], 1, 0);
    // Reading the result also releases hv_SettingsList, which returns to empty between uses.
    if (hv_SettingsList.val)
        hv_StringsFree(&hv_SettingsList);
}

void hv_ShowInteger(IntT value)
{
    char text[64];
    // The buffer is bounded to 64 bytes, enough for the label and any int.
    F_Sprintf(text, sizeof(text), "Integer value: \n\n%d", (int)value);
    F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
}
