/*
 * dialog_translation.cpp -- an open dialog's texts through a label table
 * (see dialog_translation.h).
 *
 * Layer: Common/ui. Calls: platform, Common/text, Common/system, Common/ui.
 */
#include "Common/ui/dialog_translation.h"

#include "Common/text/object_kind.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"

/* The kinds whose label is their text. */
static IntT has_label(IntT kind)
{
    return kind == FK_DlgButton || kind == FK_DlgCheckBox || kind == FK_DlgRadioButton || kind == FK_DlgTriBox ||
           kind == FK_DlgLabel;
}

/* Which text of an item the caller asked for. */
#define PART_ENTRIES 1   /* a list's entries */
#define PART_CHOICES 2   /* a pop-up's entries after its blank leading one */
#define PART_TEXT 3      /* a text box's text */
#define PART_LABEL 4     /* the label of a kind that shows one */

typedef void (*item_fn)(F_ObjHandleT obj, IntT part, void *data);

/* Calls fn for every item of the dialog with a text asked for: labels
 * always, lists, pop-ups and text boxes by their flags. Images and frames
 * have none. */
static void each_item(F_ObjHandleT dlg, IntT lists, IntT popUps, IntT textBoxes, item_fn fn, void *data)
{
    IntT items = dlg ? F_ApiGetInt(0, dlg, FP_NumItems) : 0;
    for (IntT n = 0; n < items; ++n) {
        F_ObjHandleT obj = F_ApiDialogItemId(dlg, n);
        IntT kind = hv_KIND_OF(obj), part = 0;
        if (kind == FK_DlgScrollBox)
            part = lists ? PART_ENTRIES : 0;
        else if (kind == FK_DlgPopUp)
            part = popUps ? PART_CHOICES : 0;
        else if (kind == FK_DlgEditBox)
            part = textBoxes ? PART_TEXT : 0;
        else if (has_label(kind))
            part = PART_LABEL;
        if (obj && part)
            fn(obj, part, data);
    }
}

/* New string: the other side of the pair whose one side (the English
 * text, or with reverse the translation) equals text ignoring case; NULL
 * when no pair holds it. */
static StringT swap_text(IntT t, ConStringT text, IntT reverse)
{
    IntT i = hv_TranslationFindText(t, text, reverse, 0);
    if (i < 0)
        return NULL;
    F_AttributeDefT *entry = &hv_TranslationCache.val[t];
    return hv_StrCopy(reverse ? entry->choices.val[i] : entry->defValues.val[i]);
}

/* Replaces the entries of a list (from index first on) that have a pair;
 * the selection is kept. How many were replaced. */
static IntT swap_entries(IntT t, F_ObjHandleT obj, UIntT first, IntT reverse)
{
    F_StringsT entries = F_ApiGetStrings(0, obj, FP_Labels);
    IntT replaced = 0;
    for (UIntT i = first; i < entries.len; ++i) {
        StringT other = swap_text(t, entries.val[i], reverse);
        if (!other)
            continue;
        F_ApiDeallocateString(&entries.val[i]);
        entries.val[i] = F_StrCopyString(other);
        hv_StrFree(&other);
        ++replaced;
    }
    if (replaced) {
        IntT state = F_ApiGetInt(0, obj, FP_State);
        F_ApiSetStrings(0, obj, FP_Labels, &entries);
        F_ApiSetInt(0, obj, FP_State, state);
    }
    F_ApiDeallocateStrings(&entries);
    return replaced;
}

/* Replaces a string property that has a pair (looked up with its "&"
 * taken out when strip is set); 1 when replaced. */
static IntT swap_string(IntT t, F_ObjHandleT obj, IntT prop, IntT reverse, IntT strip)
{
    StringT text = F_ApiGetString(0, obj, prop);
    StringT key = hv_StrCopy(text);
    StringT other;
    IntT replaced;
    if (strip)
        hv_StrReplaceAll(&key, "&", "", 1);
    other = hv_StrIsEmpty(key) ? NULL : swap_text(t, key, reverse);
    replaced = other != NULL;
    if (replaced)
        F_ApiSetString(0, obj, prop, other);
    hv_StrFree(&other);
    hv_StrFree(&key);
    F_ApiDeallocateString(&text);
    return replaced;
}

struct swap_job {
    IntT table, reverse, count;
};

static void swap_item(F_ObjHandleT obj, IntT part, void *data)
{
    struct swap_job *job = (struct swap_job *)data;
    if (part == PART_ENTRIES || part == PART_CHOICES)
        job->count += swap_entries(job->table, obj, part == PART_CHOICES ? 1 : 0, job->reverse);
    else
        job->count += swap_string(job->table, obj, part == PART_TEXT ? FP_Text : FP_Label, job->reverse,
                                  part == PART_LABEL);
}

IntT hv_TranslateDialog(F_ObjHandleT dlg, ConStringT title, ConStringT table, IntT reload, IntT reverse,
                        IntT titleFlag, IntT lists, IntT popUps, IntT textBoxes)
{
    IntT t, count = 0;
    if (!hv_TranslationOn || !dlg || (!reverse && hv_StrEqualsNoCase(hv_TranslationLanguage, "English")))
        return 0;
    t = hv_TranslationFindTable(table);
    if (!reverse) {
        if (t < 0 || reload) {
            hv_TranslationLoadTable(0, hv_TranslationLanguage, 0, table, "", 0);
            t = hv_TranslationFindTable(table);
        }
    } else if (t >= 0 && !hv_TranslationCache.val[t].required) {
        t = -1;   /* never applied: nothing on screen is translated */
    }
    if (t < 0)
        return 0;

    if (titleFlag && !hv_StrIsEmpty(title)) {
        /* The title as shown comes from the English title given: its
         * translation forward, and back the English of that translation. */
        StringT shown = swap_text(t, title, 0);
        if (shown && reverse) {
            StringT english = swap_text(t, shown, 1);
            hv_StrFree(&shown);
            shown = english;
        }
        if (shown) {
            F_ApiSetString(0, dlg, FP_Label, shown);
            ++count;
        }
        hv_StrFree(&shown);
    }

    struct swap_job job = {t, reverse, 0};
    each_item(dlg, lists, popUps, textBoxes, swap_item, &job);
    count += job.count;
    hv_TranslationCache.val[t].required = 1;
    return count;
}

static void strip_tildes(F_ObjHandleT obj, IntT part, void *data)
{
    IntT kind = hv_KIND_OF(obj);
    StringT label, plain;
    (void)part;
    (void)data;
    if (kind == FK_DlgButton)
        return;   /* only check boxes, radio buttons, three-state boxes and labels */
    label = F_ApiGetString(0, obj, FP_Label);
    plain = hv_StrCopy(label);
    if (hv_StrReplaceAll(&plain, "~", "", 1) >= 0)
        F_ApiSetString(0, obj, FP_Label, plain);
    hv_StrFree(&plain);
    F_ApiDeallocateString(&label);
}

void hv_DlgStripTildes(F_ObjHandleT dlg)
{
    each_item(dlg, 0, 0, 0, strip_tildes, NULL);
}

/* Appends text (with strip its "&" removed) unless empty or listed. */
static void collect_text(F_StringsT *out, ConStringT text, IntT strip)
{
    StringT t = hv_StrCopy(text);
    if (strip)
        hv_StrReplaceAll(&t, "&", "", 1);
    if (!hv_StrIsEmpty(t) && hv_StringsFind(out, t, 1) < 0)
        hv_StringsPush(out, t);
    hv_StrFree(&t);
}

static void collect_string(F_StringsT *out, F_ObjHandleT obj, IntT prop, IntT strip)
{
    StringT text = F_ApiGetString(0, obj, prop);
    collect_text(out, text, strip);
    F_ApiDeallocateString(&text);
}

struct collect_job {
    F_StringsT *out;
    IntT strip;
};

static void collect_item(F_ObjHandleT obj, IntT part, void *data)
{
    struct collect_job *job = (struct collect_job *)data;
    if (part == PART_ENTRIES || part == PART_CHOICES) {
        F_StringsT entries = F_ApiGetStrings(0, obj, FP_Labels);
        for (UIntT i = part == PART_CHOICES ? 1 : 0; i < entries.len; ++i)
            collect_text(job->out, entries.val[i], job->strip);
        F_ApiDeallocateStrings(&entries);
    } else {
        collect_string(job->out, obj, part == PART_TEXT ? FP_Text : FP_Label, job->strip);
    }
}

void hv_DlgCollectTexts(F_StringsT *out, F_ObjHandleT dlg, IntT titleFlag, IntT lists, IntT popUps,
                        IntT textBoxes, IntT strip)
{
    if (!hv_TranslationOn || !dlg || !out)
        return;
    if (!out->val)
        hv_StringsInit(out, 0, 0);
    if (titleFlag)
        collect_string(out, dlg, FP_Label, strip);
    struct collect_job job = {out, strip};
    each_item(dlg, lists, popUps, textBoxes, collect_item, &job);
}
