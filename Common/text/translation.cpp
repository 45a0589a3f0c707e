/*
 * translation.cpp -- the translation look-ups (see translation.h).
 *
 * The cache reuses the attribute-definition list: an entry's name is the
 * table's name, its choices the English texts (or message ids) and its
 * defValues the translations at the same indexes.
 */
#include "Common/text/translation.h"

#include "Common/text/strings.h"

IntT hv_TranslationOn = 0;
StringT hv_TranslationPrefix = NULL;
StringT hv_TranslationFolder = NULL;
StringT hv_TranslationLanguage = NULL;
F_AttributeDefsT hv_TranslationCache = {0, NULL};
F_StringsT hv_TranslationTried = {0, NULL};
hv_TranslationLoaderT hv_TranslationLoader = NULL;

static IntT list_find(const F_StringsT *list, ConStringT text, IntT exact)
{
    for (UIntT i = 0; list->val && i < list->len; ++i)
        if (hv_StrEqualsFlag(list->val[i], text, exact))
            return (IntT)i;
    return -1;
}

/* Remembers that the table was tried in the current language, whatever
 * came of it, so a missing table costs one search per language. */
static void note_tried(ConStringT table)
{
    StringT *grown = (StringT *)F_Realloc(hv_TranslationTried.val,
                                          (hv_TranslationTried.len + 1) * (UIntT)sizeof(StringT), NO_DSE);
    if (!grown)
        return;
    hv_TranslationTried.val = grown;
    hv_TranslationTried.val[hv_TranslationTried.len++] = hv_StrCopy(table);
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
    if (hv_StrEqualsNoCase(table, hv_BOGUS_TRANSLATION_TABLE))
        return 0;
    if (!hv_TranslationLoader)
        return -1;
    return hv_TranslationLoader(doc, language, tableObj, table, messageId, alert);
}

StringT hv_TranslateMessage(ConStringT messageId)
{
    IntT t = hv_TranslationFindTable(hv_GENERAL_STRINGS_TABLE);
    if (t < 0 && hv_TranslationOn) {
        hv_TranslationLoadTable(0, hv_TranslationLanguage, 0, hv_GENERAL_STRINGS_TABLE, messageId, 1);
        t = hv_TranslationFindTable(hv_GENERAL_STRINGS_TABLE);
    }
    if (t >= 0) {
        F_AttributeDefT *entry = &hv_TranslationCache.val[t];
        IntT i = list_find(&entry->choices, messageId, 0);
        if (i >= 0 && (UIntT)i < entry->defValues.len)
            return hv_StrCopy(entry->defValues.val[i]);
    }
    StringT out = hv_StrCopy(hv_MISSING_MESSAGE_TEXT);
    if (messageId && *messageId) {
        /* The id is appended even when it looks like the sentinel. */
        StringT joined = F_StrPrintNew("%s%s", out, messageId);
        hv_StrFree(&out);
        out = joined;
    }
    return out;
}

StringT hv_Translate(ConStringT table, ConStringT text, IntT reverse, IntT exact)
{
    if (hv_StrEqualsNoCase(table, hv_BOGUS_TRANSLATION_TABLE))
        return hv_StrCopy(text);
    if (hv_StrEqualsNoCase(table, hv_GENERAL_STRINGS_TABLE))
        return hv_TranslateMessage(text);
    if (hv_TranslationOn && !hv_StrEqualsNoCase(hv_TranslationLanguage, "English") && !hv_StrIsEmpty(table)) {
        IntT t = hv_TranslationFindTable(table);
        if (t < 0 && list_find(&hv_TranslationTried, table, 0) < 0) {
            hv_TranslationLoadTable(0, hv_TranslationLanguage, 0, table, "", 0);
            note_tried(table);
            t = hv_TranslationFindTable(table);
        }
        if (t >= 0) {
            F_AttributeDefT *entry = &hv_TranslationCache.val[t];
            const F_StringsT *from = reverse ? &entry->defValues : &entry->choices;
            const F_StringsT *to = reverse ? &entry->choices : &entry->defValues;
            IntT i = list_find(from, text, exact);
            if (i >= 0 && (UIntT)i < to->len)
                return hv_StrCopy(to->val[i]);
        }
    }
    return hv_StrCopy(text);
}

void hv_TranslateInPlace(ConStringT table, StringT *holder, IntT reverse, IntT exact)
{
    StringT translated = hv_Translate(table, *holder, reverse, exact);
    hv_StrFree(holder);
    *holder = translated;
}
