/*
 * translation.cpp -- the translation look-ups (see translation.h).
 *
 * The cache reuses the attribute-definition list: an entry's name is the
 * table's name, its choices the English texts (or message ids) and its
 * defValues the translations at the same indexes.
 */
#include "Common/text/translation.h"

#include <string.h>

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

// Holds the translation layer's shared state and answers look-ups from a cache of tables, each a
// name with parallel lists of English texts and translations. A table look-up searches the cache,
// asks the installed loader at most once per table name (noted in the tried list), and otherwise
// gives back a copy of the caller's text. Message look-ups ask the loader again on every miss and
// fall back to the missing-message text followed by the id.
IntT hv_TranslationOn = 0;
StringT hv_TranslationPrefix = NULL;
StringT hv_TranslationFolder = NULL;
StringT hv_TranslationLanguage = NULL;
F_AttributeDefsT hv_TranslationCache = {0, NULL};
F_StringsT hv_TranslationTried = {0, NULL};
hv_TranslationLoaderT hv_TranslationLoader = NULL;
StringT hv_TranslationNote = NULL;

static IntT list_find(const F_StringsT *list, ConStringT text, IntT exact)
{
    return hv_StringsFindFrom(list, text, 0, exact);
}

/* Remembers that the table was tried in the current language, whatever
 * came of it, so a missing table costs one search per language. */
static void note_tried(ConStringT table)
{
    hv_StringsPush(&hv_TranslationTried, table);
}

IntT hv_TranslationFindText(IntT t, ConStringT text, IntT reverse, IntT exact)
{
    F_AttributeDefT *entry;
    IntT i;
    // A negative t, which hv_TranslationFindTable gives for an absent table or while the layer is
    // off, or one past the cache end gives -1 before any entry is read.
    if (t < 0 || !hv_TranslationCache.val || (UIntT)t >= hv_TranslationCache.len)
        return -1;
    entry = &hv_TranslationCache.val[t];
    // With reverse the translations are searched, and the index found there names the English text
    // at the same position.
    i = list_find(reverse ? &entry->defValues : &entry->choices, text, exact);
    /* A pair is only whole when both lists reach the index. */
    if (i < 0 || (UIntT)i >= entry->choices.len || (UIntT)i >= entry->defValues.len)
        return -1;
    return i;
}

IntT hv_TranslationAddTable(ConStringT table)
{
    UIntT n = hv_TranslationCache.len;
    F_AttributeDefT *grown = (F_AttributeDefT *)F_Realloc(hv_TranslationCache.val,
                                                          (n + 1) * (UIntT)sizeof(F_AttributeDefT), NO_DSE);
    // On failure the old array stays in place and the length is unchanged.
    if (!grown)
        return -1;
    hv_TranslationCache.val = grown;
    // Zeroing first leaves every field not set below at zero.
    memset(&grown[n], 0, sizeof(F_AttributeDefT));
    grown[n].name = hv_StrCopy(table);
    grown[n].rangeMin = hv_StrCopy("");
    grown[n].rangeMax = hv_StrCopy("");
    hv_StringsInit(&grown[n].choices, 0, 0);
    hv_StringsInit(&grown[n].defValues, 0, 0);
    // The length grows only once the new entry is filled in.
    hv_TranslationCache.len = n + 1;
    return (IntT)n;
}

void hv_TranslationClearCache(void)
{
    F_ApiDeallocateAttributeDefs(&hv_TranslationCache);
    // The release call is followed by explicit resets, so the next hv_TranslationAddTable grows
    // from an empty array.
    hv_TranslationCache.len = 0;
    hv_TranslationCache.val = NULL;
}

void hv_TranslationAlert(ConStringT message)
{
    char notice[hv_TRANSLATION_ALERT_SIZE];
    IntT full = F_Sprintf(notice, sizeof notice, "--> %s Translation Message <--\n\n%s",
                          hv_StrOrEmpty(hv_TranslationPrefix), hv_StrOrEmpty(message));
    /* A cut notice ends on a whole character, never inside one. */
    if (full >= (IntT)sizeof notice)
        notice[hv_StrUTF8FitBytes(notice, (IntT)sizeof notice - 1)] = '\0';
    F_ApiAlert(notice, FF_ALERT_CONTINUE_WARN);
}

void hv_TranslationSetNote(ConStringT text)
{
    if (!hv_TranslationOn)
        return;
    hv_StrAssign(&hv_TranslationNote, text);
}

void hv_StrSetFiller(StringT *holder)
{
    if (!holder)
        return;
    hv_StrAssign(holder, hv_TRANSLATION_FILLER);
}

IntT hv_TranslationIsInit(void)
{
    return hv_TranslationOn;
}

IntT hv_TranslationFindTable(ConStringT table)
{
    if (!hv_TranslationOn)
        return -1;
    for (UIntT i = 0; hv_TranslationCache.val && i < hv_TranslationCache.len; ++i)
        if (hv_StrEqualsNoCase(hv_TranslationCache.val[i].name, table))
            return (IntT)i;
    return -1;
}

IntT hv_TranslationLoadTable(F_ObjHandleT doc, ConStringT language, F_ObjHandleT tableObj,
                             ConStringT table, ConStringT messageId, IntT alert)
{
    if (!hv_TranslationOn)
        return -1;
    // This answer of 0 without any loader holds only while the layer is on, since the check above
    // returns -1 first.
    if (hv_StrEqualsNoCase(table, hv_BOGUS_TRANSLATION_TABLE))
        return 0;
    if (!hv_TranslationLoader)
        return -1;
    return hv_TranslationLoader(doc, language, tableObj, table, messageId, alert);
}

StringT hv_TranslateMessage(ConStringT messageId)
{
    IntT t = hv_TranslationFindTable(hv_GENERAL_STRINGS_TABLE);
    IntT i = hv_TranslationFindText(t, messageId, 0, 0);
    // While the layer is off, t is -1 and i stays -1, so no load is tried and the fallback text is
    // built. Nothing is noted as tried here, so every missing id asks the loader again, with
    // alerts on.
    if (i < 0 && hv_TranslationOn) {
        /* Only the id's row is read, beside the recent ones kept. */
        hv_TranslationLoadTable(0, hv_TranslationLanguage, 0, hv_GENERAL_STRINGS_TABLE, messageId, 1);
        t = hv_TranslationFindTable(hv_GENERAL_STRINGS_TABLE);
        i = hv_TranslationFindText(t, messageId, 0, 0);
    }
    // i >= 0 means hv_TranslationFindText checked that t is a cache index and that defValues
    // reaches i.
    if (i >= 0)
        return hv_StrCopy(hv_TranslationCache.val[t].defValues.val[i]);
    StringT out = hv_StrCopy(hv_MISSING_MESSAGE_TEXT);
    if (messageId && *messageId) {
        /* The id is appended even when it looks like the sentinel. */
        StringT joined = hv_StrPrintNew("%s%s", out, messageId);
        hv_StrFree(&out);
        out = joined;
    }
    return out;
}

StringT hv_Translate(ConStringT table, ConStringT text, IntT reverse, IntT exact)
{
    // These two names are checked before the on flag, so they work while the layer is off: the
    // bogus table passes the text through and the general table goes to the message look-up.
    if (hv_StrEqualsNoCase(table, hv_BOGUS_TRANSLATION_TABLE))
        return hv_StrCopy(text);
    if (hv_StrEqualsNoCase(table, hv_GENERAL_STRINGS_TABLE))
        return hv_TranslateMessage(text);
    if (hv_TranslationOn && !hv_StrEqualsNoCase(hv_TranslationLanguage, "English") && !hv_StrIsEmpty(table)) {
        IntT t = hv_TranslationFindTable(table);
        // Only a table never tried before is loaded, so repeated misses on one table cost one
        // loader call.
        if (t < 0 && list_find(&hv_TranslationTried, table, 0) < 0) {
            hv_TranslationLoadTable(0, hv_TranslationLanguage, 0, table, "", 0);
            note_tried(table);
            t = hv_TranslationFindTable(table);
        }
        IntT i = hv_TranslationFindText(t, text, reverse, exact);
        if (i >= 0) {
            F_AttributeDefT *entry = &hv_TranslationCache.val[t];
            // With reverse the English text for a found translation is returned, otherwise the
            // translation of the English text.
            return hv_StrCopy(reverse ? entry->choices.val[i] : entry->defValues.val[i]);
        }
    }
    return hv_StrCopy(text);
}

void hv_TranslateInPlace(ConStringT table, StringT *holder, IntT reverse, IntT exact)
{
    // Translated before the old string is released, because hv_Translate reads it.
    StringT translated = hv_Translate(table, *holder, reverse, exact);
    hv_StrFree(holder);
    *holder = translated;
}
