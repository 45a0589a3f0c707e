/*
 * process_book_dialog.cpp -- the Process Book dialog (see
 * process_book_dialog.h).
 */
#include "tools/process_book_dialog.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/element_defs.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/session_docs.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "tools/messages.h"
#include "tools/process_book_parms.h"
#include "tools/process_book_run.h"

F_ObjHandleT ar_ProcessBookDlg = 0;
F_ObjHandleT ar_ProcessedBook = 0;

#define NO_BOOK_MESSAGE "No active book, or open book available. Cannot continue."
#define OPEN_BOOK_QUESTION \
    "No book window is currently active. Would you like to process the following open book?\n\n  %s"
#define NO_DIALOG_MESSAGE "A critical error occurred opening the dialog box. Please contact Tarnhollow."
#define CLOSED_FILES_WARNING                                                                       \
    "One or more book components are not open. To process this book, you will need to check the " \
    "\"Open closed files\" option."
#define CLOSED_FILES_REFUSAL                                                                         \
    "One or more book components are not open and you did not check the \"open closed files\" " \
    "option. Processing cannot continue."
#define CLOSED_FILES_CLOSE_QUESTION                                                                 \
    "One or more book components are not open. The plugin will be forced to open files on its own, " \
    "then save and close them afterwards. Are you sure you want to continue?"
#define CLOSED_FILES_LEAVE_QUESTION                                                                 \
    "One or more book components are not open. The plugin will be forced to open files on its own, " \
    "then leave all files open afterwards. Are you sure you want to continue?"
#define CLEAR_HISTORY_QUESTION                                                                    \
    "This action will permanently clear the script history that appears in this dropdown box. " \
    "Are you sure you want to do this?"
#define CLEAR_LIST "(clear list)"
#define CHOICES_LEADING "label"
/* Longer book paths show as "..." and their last this many bytes. */
#define BOOK_LABEL_MAX 70

/* Items not named in the header. */
enum {
    ITEM_BOOK_PATH = 3,
    ITEM_CLOSE_OPENED = 7,
    ITEM_WARN_CLOSED = 8,
    ITEM_HIDE_BOUNDARIES = 11,
    ITEM_REFRESH_DEFS = 12,
    ITEM_SAVE_FILES = 13,
    ITEM_HIDE_INDICATORS = 16,
    ITEM_SHOW_CAPTION = 18,
    ITEM_HIDE_CAPTION = 22,
    ITEM_NUMBERING = 27,
    ITEM_TEXT_INSETS = 28,
    ITEM_XREFS = 29,
    ITEM_OLE = 30,
    ITEM_MASTER_PAGES = 31,
    ITEM_FIRST_RADIO = 33,
    ITEM_SKIP_STRUCTURED = 33,
    ITEM_RESTRUCTURE_NONE = 34,
    ITEM_RESTRUCTURE_STRUCTURED = 35,
    ITEM_RESTRUCTURE_ALL = 37,
    ITEM_LAST_RADIO = 37,
    ITEM_FIRST_SCRIPT = 38,
    ITEM_LAST_SCRIPT = 45,
    ITEM_PRE_TEXT = 41,
    ITEM_POST_TEXT = 44
};

/* The regeneration radios in the order OK tests them, with their values. */
static const struct {
    IntT item;
    IntT option;
} regeneration_radios[] = {{ITEM_SKIP_STRUCTURED, ar_REGEN_SKIP_CURRENTLY_STRUCTURED},
                           {ITEM_RESTRUCTURE_NONE, ar_REGEN_ALL_RESTRUCTURE_NONE},
                           {ITEM_RESTRUCTURE_STRUCTURED, ar_REGEN_ALL_RESTRUCTURE_STRUCTURED},
                           {ITEM_RESTRUCTURE_ALL, ar_REGEN_ALL_RESTRUCTURE_ALL}};
#define REGENERATION_RADIO_COUNT ((IntT)(sizeof regeneration_radios / sizeof regeneration_radios[0]))

static void set_sensitive(IntT item, IntT on)
{
    if (on)
        hv_DlgEnable(ar_ProcessBookDlg, item);
    else
        hv_DlgDisable(ar_ProcessBookDlg, item);
}

static IntT checked(IntT item)
{
    return hv_DlgIsChecked(ar_ProcessBookDlg, item) ? 1 : 0;
}

/* The book of command 13: the active book, else the first open book that
 * holds the active document once the user agrees (*declined set when not);
 * 0 when none. */
static F_ObjHandleT choose_book(IntT *declined)
{
    *declined = 0;
    F_ObjHandleT book = hv_BookGetActive();
    if (book)
        return book;
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    if (!doc)
        return 0;
    book = hv_DocGetBook(doc);
    if (!book)
        return 0;
    StringT path = F_ApiGetString(FV_SessionId, book, FP_Name);
    StringT question = hv_StrPrintNew(OPEN_BOOK_QUESTION, hv_StrOrEmpty(path));
    IntT yes = ar_AskYesNo(question);
    hv_StrFree(&question);
    hv_StrFree(&path);
    *declined = !yes;
    return yes ? book : 0;
}

void ar_OpenProcessBookDialog(void)
{
    IntT declined;
    F_ObjHandleT book = choose_book(&declined);
    if (declined)
        return;
    if (!book) {
        ar_ShowMessage(NO_BOOK_MESSAGE);
        return;
    }
    ar_ProcessedBook = book;
    F_ApiSetInt(FV_SessionId, book, FP_IsInFront, 1);

    ar_ProcessBookDlg = F_ApiOpenResource(FO_DialogResource, ar_PROCESS_BOOK_RESOURCE);
    if (!ar_ProcessBookDlg) {
        ar_ShowMessage(NO_DIALOG_MESSAGE);
        hv_OperationAborted = 1;
        return;
    }
    F_ObjHandleT dlg = ar_ProcessBookDlg;
    hv_DlgSetLabel(dlg, ar_PB_TO_HIDE, ">", "");
    for (IntT item = ITEM_FIRST_SCRIPT; item <= ITEM_LAST_SCRIPT; ++item)
        hv_DlgDisable(dlg, item);
    hv_DlgSetText(dlg, ITEM_PRE_TEXT, "", "");
    hv_DlgSetText(dlg, ITEM_POST_TEXT, "", "");

    StringT label = F_ApiGetString(FV_SessionId, book, FP_Name);
    hv_StrEllipsize(&label, BOOK_LABEL_MAX, 1);
    hv_DlgSetLabel(dlg, ITEM_BOOK_PATH, label, "");
    hv_StrFree(&label);

    ar_FillConditionLists(book);
    ar_UpdateProcessBookDialog();

    /* A dialog that ends without OK reaching the plug-in (a script error,
     * a dialog that could not be shown) must not count as accepted. */
    hv_DlgAccepted = 0;
    F_ApiModalDialog(ar_DLG_PROCESS_BOOK, dlg);
    if (hv_DlgAccepted == 1)
        ar_AcceptProcessBookDialog();
    ar_ProcessBookDlg = hv_DlgCloseResource(ar_ProcessBookDlg);
}

/* Removes from the list every name the collected names lack. */
static void keep_only(F_StringsT *list, const F_StringsT *collected)
{
    for (IntT i = (IntT)list->len - 1; i >= 0; --i)
        if (hv_StringsFind(collected, list->val[i], 1) < 0)
            hv_StringsRemoveAt(list, i);
}

void ar_FillConditionLists(F_ObjHandleT book)
{
    F_StringsT names = {0, NULL};
    /* Each component's document from one table of the open documents. */
    hv_OpenDocsTableBegin();
    for (F_ObjHandleT comp = hv_BookFirstComponent(book, FV_BK_FILE); comp;
         comp = hv_BookNextComponent(book, FV_BK_FILE)) {
        F_ObjHandleT doc = hv_BookGetComponentDoc(book, comp, 0, 0, 0, 0, 0, NULL);
        if (!doc)
            break;
        F_StringsT own = hv_DocGetConditionNames(doc);
        for (UIntT i = 0; i < own.len; ++i)
            if (hv_StringsFind(&names, own.val[i], 1) < 0)
                hv_StringsPush(&names, own.val[i]);
        hv_StringsFree(&own);
    }
    hv_OpenDocsTableEnd();
    hv_StringsSort(&names, 1, 0);

    keep_only(&pb_show_conditions, &names);
    keep_only(&pb_hide_conditions, &names);
    for (UIntT i = 0; i < names.len; ++i)
        if (hv_StringsFind(&pb_show_conditions, names.val[i], 1) < 0 &&
            hv_StringsFind(&pb_hide_conditions, names.val[i], 1) < 0)
            hv_StringsPush(&pb_show_conditions, names.val[i]);
    hv_StringsFree(&names);
    hv_StringsSort(&pb_show_conditions, 1, 0);
    hv_StringsSort(&pb_hide_conditions, 1, 0);
    hv_DlgSetLabels(ar_ProcessBookDlg, ar_PB_SHOW_LIST, &pb_show_conditions);
    hv_DlgSetLabels(ar_ProcessBookDlg, ar_PB_HIDE_LIST, &pb_hide_conditions);

    if (!hv_BookAreAllDocsOpen(book) && !checked(ar_PB_OPEN_CLOSED))
        ar_ShowMessage(CLOSED_FILES_WARNING);
}

/* A "(clear list)" chosen into the text box empties the history once the
 * user agrees; the box is emptied either way. Then the drop-down offers
 * the history, and "(clear list)" when there is one. */
static void update_scripts(IntT textItem, IntT popUpItem, F_StringsT *history)
{
    F_ObjHandleT dlg = ar_ProcessBookDlg;
    StringT text = hv_DlgGetText(dlg, textItem, "");
    if (hv_StrEqualsNoCase(text, CLEAR_LIST)) {
        if (ar_AskYesNo(CLEAR_HISTORY_QUESTION))
            hv_StringsFree(history);
        hv_DlgSetText(dlg, textItem, "", "");
    }
    hv_StrFree(&text);

    F_StringsT choices = {0, NULL};
    for (UIntT i = 0; i < history->len; ++i)
        hv_StringsPush(&choices, history->val[i]);
    if (choices.len > 0)
        hv_StringsPush(&choices, CLEAR_LIST);
    hv_DlgSetChoices(dlg, popUpItem, &choices, CHOICES_LEADING, "");
    hv_StringsFree(&choices);
}

void ar_UpdateProcessBookDialog(void)
{
    F_ObjHandleT dlg = ar_ProcessBookDlg;
    if (!dlg)
        return;
    IntT update = checked(ar_PB_BOOK_UPDATE);
    IntT regenerate = checked(ar_PB_REGENERATE);
    IntT showHide = checked(ar_PB_SHOW_HIDE);
    IntT openClosed = checked(ar_PB_OPEN_CLOSED);

    for (IntT item = ITEM_FIRST_RADIO; item <= ITEM_LAST_RADIO; ++item)
        set_sensitive(item, update && regenerate);
    static const IntT updateItems[] = {ITEM_NUMBERING, ITEM_TEXT_INSETS, ITEM_XREFS,
                                       ITEM_OLE,       ar_PB_REGENERATE, ITEM_MASTER_PAGES};
    for (IntT item : updateItems)
        set_sensitive(item, update);
    set_sensitive(ITEM_CLOSE_OPENED, openClosed);
    set_sensitive(ITEM_WARN_CLOSED, openClosed);
    set_sensitive(ar_PB_TO_HIDE, showHide && hv_DlgGetState(dlg, ar_PB_SHOW_LIST) >= 0);
    set_sensitive(ar_PB_TO_SHOW, showHide && hv_DlgGetState(dlg, ar_PB_HIDE_LIST) >= 0);

    static const IntT listItems[] = {ITEM_SHOW_CAPTION, ar_PB_SHOW_LIST, ITEM_HIDE_CAPTION, ar_PB_HIDE_LIST};
    for (IntT item : listItems)
        set_sensitive(item, showHide);
    if (showHide) {
        hv_DlgSetLabels(dlg, ar_PB_SHOW_LIST, &pb_show_conditions);
        hv_DlgSetLabels(dlg, ar_PB_HIDE_LIST, &pb_hide_conditions);
    } else {
        /* Only the lists on screen are emptied; the parameters keep theirs. */
        hv_DlgClearList(dlg, ar_PB_SHOW_LIST);
        hv_DlgClearList(dlg, ar_PB_HIDE_LIST);
    }

    update_scripts(ITEM_PRE_TEXT, ar_PB_PRE_SCRIPTS, &pb_pre_script_history);
    update_scripts(ITEM_POST_TEXT, ar_PB_POST_SCRIPTS, &pb_post_script_history);
}

void ar_ReadConditionLists(void)
{
    hv_StringsFree(&pb_show_conditions);
    hv_StringsFree(&pb_hide_conditions);
    hv_DlgGetLabels(&pb_show_conditions, ar_ProcessBookDlg, ar_PB_SHOW_LIST, "");
    hv_DlgGetLabels(&pb_hide_conditions, ar_ProcessBookDlg, ar_PB_HIDE_LIST, "");
}

/* The script path from the text box, "/" written "\"; "(clear list)"
 * gives "". A new path goes first in its history. */
static void accept_script(IntT textItem, StringT *script, F_StringsT *history)
{
    hv_StrFree(script);
    *script = hv_DlgGetText(ar_ProcessBookDlg, textItem, "");
    hv_StrReplaceAll(script, "/", "\\", 1);
    if (hv_StrEqualsNoCase(*script, CLEAR_LIST))
        hv_StrAssign(script, "");
    if (!hv_StrIsEmpty(*script) && hv_StringsFind(history, *script, 1) < 0)
        hv_StringsInsertFirst(history, *script);
}

/* 1 when the run may start as far as closed components go. */
static IntT closed_components_allowed(void)
{
    const ar_ProcessBookParmsT *p = &ar_ProcessBookParms;
    if (hv_BookAreAllDocsOpen(ar_ProcessedBook))
        return 1;
    if (!p->pb_open_closed_files) {
        ar_ShowMessage(CLOSED_FILES_REFUSAL);
        return 0;
    }
    if (p->pb_warn_closed_files)
        return ar_AskYesNo(p->pb_close_opened_files ? CLOSED_FILES_CLOSE_QUESTION : CLOSED_FILES_LEAVE_QUESTION);
    return 1;
}

/* The check box of each switch of the record, indexed by the ar_PBS_
 * names. */
static const IntT switch_items[ar_PBS_COUNT] = {
    ar_PB_OPEN_CLOSED, ITEM_CLOSE_OPENED,    ITEM_WARN_CLOSED,  ar_PB_BOOK_UPDATE,    ITEM_NUMBERING,
    ITEM_TEXT_INSETS,  ITEM_XREFS,           ITEM_OLE,          ITEM_MASTER_PAGES,    ar_PB_REGENERATE,
    ITEM_HIDE_BOUNDARIES, ITEM_REFRESH_DEFS, ITEM_SAVE_FILES,   ITEM_HIDE_INDICATORS, ar_PB_SHOW_HIDE};

/* The check boxes of the switches first to last into the record, with the
 * regeneration option (ar_PB_LEAVE: kept). */
static void accept_switches(IntT first, IntT last, IntT option)
{
    IntT values[ar_PBS_COUNT];
    for (IntT i = 0; i < ar_PBS_COUNT; ++i)
        values[i] = i >= first && i <= last ? checked(switch_items[i]) : ar_PB_LEAVE;
    ar_SetProcessBookSwitches(values, option);
}

void ar_AcceptProcessBookDialog(void)
{
    accept_switches(ar_PBS_OPEN_CLOSED_FILES, ar_PBS_WARN_CLOSED_FILES, ar_PB_LEAVE);
    if (!closed_components_allowed())
        return;

    accept_script(ITEM_PRE_TEXT, &pb_pre_framescript, &pb_pre_script_history);
    accept_script(ITEM_POST_TEXT, &pb_post_framescript, &pb_post_script_history);

    /* No radio on keeps the option as it was. */
    IntT option = ar_PB_LEAVE;
    for (IntT i = 0; i < REGENERATION_RADIO_COUNT; ++i)
        if (hv_DlgIsRadioOn(ar_ProcessBookDlg, regeneration_radios[i].item))
            option = regeneration_radios[i].option;
    accept_switches(ar_PBS_DO_BOOK_UPDATE, ar_PBS_SHOW_HIDE_CONDITIONS, option);

    /* The book the dialog was opened for, not whatever window the user
     * may have brought forward meanwhile. */
    ar_ProcessBook(ar_ProcessedBook, 1);
}
