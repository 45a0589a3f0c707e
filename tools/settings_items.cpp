/*
 * settings_items.cpp -- settings a dialog could not show (see
 * settings_items.h).
 */
#include "tools/settings_items.h"

#include "Common/text/api_errno.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/text_builder.h"
#include "Common/ui/dialogs.h"
#include "tools/messages.h"

/* More settings than any of the plug-in's dialogs shows. */
#define NOTE_MAX 40

// The %s takes the "- " list that ar_SettingItemsTell builds, one noted setting per line.
#define NOT_SHOWN_MESSAGE                                                                        \
    "FrameMaker could not show these settings in the dialog as they are stored:\n\n%s\n\nThe " \
    "dialog may show them otherwise. Unless you change them there, OK leaves them as they are."

// One noted setting: its key, the label it is named by, the inclusive item range first to last,
// and the snapshot look_of took right after the fill.
typedef struct {
    StringT key;
    StringT label;
    IntT first, last;
    StringT look;       /* the items as they looked after the fill */
} NoteT;

// Zero until ar_SettingItemsBegin, and again after ar_SettingItemsEnd; while it is zero, nothing
// is noted.
static F_ObjHandleT notes_dlg = 0;
static NoteT notes[NOTE_MAX];
static IntT note_count = 0;

/* What the user sees of the items: each one's state, text and entries. */
static StringT look_of(IntT first, IntT last)
{
    // Each item adds its state, then \x02, its text, \x02, its entries joined by \x01, and a
    // closing \x03, so a change to any one of these changes the whole string.
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    StringT look;
    for (IntT item = first; item <= last; ++item) {
        char state[16];
        F_StringsT labels = {0, NULL};
        StringT text = hv_DlgGetText(notes_dlg, item, "");
        StringT joined;
        hv_DlgGetLabels(&labels, notes_dlg, item, "");
        joined = hv_StringsJoin(&labels, "\x01");
        F_Sprintf(state, sizeof state, "%d\x02", (int)hv_DlgGetStateOrNone(notes_dlg, item));
        hv_TextBuilderAdd(&b, state);
        hv_TextBuilderAdd(&b, text);
        hv_TextBuilderAdd(&b, "\x02");
        hv_TextBuilderAdd(&b, joined);
        hv_TextBuilderAdd(&b, "\x03");
        hv_StrFree(&joined);
        hv_StrFree(&text);
        hv_StringsFree(&labels);
    }
    look = hv_TextBuilderTake(&b);
    // With no items added (first greater than last) the builder may give NULL; the empty string
    // keeps the comparison in ar_SettingItemsKept working.
    return look ? look : hv_StrCopy("");
}

void ar_SettingItemsEnd(void)
{
    for (IntT i = 0; i < note_count; ++i) {
        hv_StrFree(&notes[i].key);
        hv_StrFree(&notes[i].label);
        hv_StrFree(&notes[i].look);
    }
    note_count = 0;
    notes_dlg = 0;
}

void ar_SettingItemsBegin(F_ObjHandleT dlg)
{
    // Ending first frees the earlier dialog's notes before the new dialog is taken.
    ar_SettingItemsEnd();
    notes_dlg = dlg;
}

void ar_SettingItemsShown(ConStringT key, IntT labelItem, IntT first, IntT last, IntT kept)
{
    NoteT *n;
    // Nothing is noted when hv_ApiErrnoOk says the writes went through, or when all NOTE_MAX slots
    // are taken (later settings are dropped silently).
    if (hv_ApiErrnoOk(kept) || note_count >= NOTE_MAX || !notes_dlg)
        return;
    n = &notes[note_count++];
    n->key = hv_StrCopy(key);
    /* The label as the dialog shows it: "&&" is one "&". */
    n->label = hv_DlgGetLabel(notes_dlg, labelItem, "");
    // For example, "Save && Close" becomes "Save & Close".
    hv_StrReplaceAll(&n->label, "&&", "&", 1);
    hv_StrTrim(&n->label);
    n->first = first;
    n->last = last;
    n->look = look_of(first, last);
}

void ar_SettingItemsTell(void)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    StringT list, text;
    if (note_count == 0)
        return;
    for (IntT i = 0; i < note_count; ++i) {
        hv_TextBuilderAdd(&b, i ? "\n- " : "- ");
        // An empty label falls back to the setting's key.
        hv_TextBuilderAdd(&b, hv_StrIsEmpty(notes[i].label) ? notes[i].key : notes[i].label);
    }
    list = hv_TextBuilderTake(&b);
    text = hv_StrPrintNew(NOT_SHOWN_MESSAGE, hv_StrOrEmpty(list));
    ar_ShowMessage(hv_StrOrEmpty(text));
    hv_StrFree(&text);
    hv_StrFree(&list);
}

IntT ar_SettingItemsKept(ConStringT key)
{
    // Only the first note with this key counts; a key never noted gives 0, so OK stores it as
    // usual.
    for (IntT i = 0; i < note_count; ++i)
        if (hv_StrEquals(notes[i].key, key)) {
            StringT now = look_of(notes[i].first, notes[i].last);
            IntT same = hv_StrEquals(now, notes[i].look);
            hv_StrFree(&now);
            return same;
        }
    return 0;
}
