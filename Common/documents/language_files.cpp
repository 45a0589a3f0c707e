/*
 * language_files.cpp -- language files of the translation layer: set-up,
 * finding and opening a language's files, the loader that reads one table
 * into the cache, and the language switch (see language_files.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/language_files.h"

#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/documents/tables.h"
#include "Common/system/paths.h"
#include "Common/system/text_files.h"
#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"
#include "Common/ui/menu_translation.h"
#include "Common/ui/stock_dialogs.h"

/* The language a file name gives after one of the beginnings, as a new
 * string, or NULL when the name has neither beginning or is a lock file. */
static StringT language_of(ConStringT name, IntT general)
{
    // The kind's own beginning is the set-up prefix followed by the dialogs or general part. For
    // example, prefix "XY" with general gives "XY_Strings_General_". The second beginning,
    // "HV_Translation_", serves both kinds.
    StringT own = hv_StrPrintNew("%s%s", hv_StrOrEmpty(hv_TranslationPrefix),
                                general ? hv_LANGUAGE_FILE_GENERAL : hv_LANGUAGE_FILE_DIALOGS);
    ConStringT starts[2] = {own, hv_LANGUAGE_FILE_COMMON};
    StringT language = NULL;
    // Empty names and ".lck" files give no language before any beginning is tried, and the built
    // string is freed on this path too.
    if (hv_StrIsEmpty(name) || hv_StrEndsWith(name, ".lck", 0)) {
        hv_StrFree(&own);
        return NULL;
    }
    // The kind's own beginning is tried before the common one, and the loop stops at the first
    // that matches. For example, "XY_Strings_Dialogs_French.fm" with prefix "XY" gives "French".
    for (IntT i = 0; i < 2 && !language; ++i) {
        if (!hv_StrStartsWith(name, starts[i], 0))
            continue;
        language = hv_StrCopy(name + F_StrLen(starts[i]));
        // Only the text after the last dot is cut, so "German.v2.fm" gives "German.v2", and a name
        // with no dot keeps all of its rest.
        StringT dot = F_StrRChr(language, '.');
        if (dot)
            *dot = '\0';
    }
    hv_StrFree(&own);
    return language;
}

/* The folders searched, in order: the module's, then the second one. */
static F_StringsT language_folders(void)
{
    F_StringsT folders = {0, NULL};
    // The module's folder is copied into the list and its API string is released at once, so it
    // always comes first.
    StringT client = F_ApiClientDir();
    hv_StringsInit(&folders, 0, 0);
    hv_StringsPush(&folders, client);
    F_ApiDeallocateString(&client);
    // The second folder is searched only when one was given at set-up. Because it comes after the
    // module's folder, a search that stops at its first match prefers the module's file.
    if (!hv_StrIsEmpty(hv_TranslationFolder))
        hv_StringsPush(&folders, hv_TranslationFolder);
    return folders;
}

/* Walks the files of both folders; for each language file of the kind,
 * calls visit with its path and language until visit returns 1. */
typedef IntT (*visit_fn)(ConStringT path, ConStringT language, void *data);
// visit sees every language file of the kind in folder order. When visit returns nonzero, both
// loops end and no further folder is listed. The path and language handed to visit are freed right
// after the call, so visit must copy what it keeps.
static void walk_language_files(IntT general, visit_fn visit, void *data)
{
    F_StringsT folders = language_folders();
    IntT done = 0;
    for (UIntT f = 0; f < folders.len && !done; ++f) {
        F_StringsT files = hv_FolderListEx(folders.val[f], 1, 0, 1, NULL, NULL, 0, NULL);
        for (UIntT i = 0; i < files.len && !done; ++i) {
            // Only the file-name part is matched against the beginnings, while visit gets the
            // whole entry.
            StringT name = hv_PathGetFileName(0, files.val[i]);
            StringT language = language_of(name, general);
            if (language)
                done = visit(files.val[i], language, data);
            hv_StrFree(&language);
            hv_StrFree(&name);
        }
        hv_StringsFree(&files);
    }
    hv_StringsFree(&folders);
}

static IntT collect_language(ConStringT path, ConStringT language, void *data)
{
    F_StringsT *out = (F_StringsT *)data;
    (void)path;
    // A language found in both folders, or under both beginnings, is pushed once. Returning 0
    // keeps the walk going over every file.
    if (!hv_StrIsEmpty(language) && !hv_StrEqualsNoCase(language, hv_LANGUAGE_ENGLISH) &&
        hv_StringsFind(out, language, 0) < 0)
        hv_StringsPush(out, language);
    return 0;
}

void hv_TranslationListLanguages(F_StringsT *out)
{
    // out is reset before the on test, so even with the layer off the caller gets an empty list it
    // can free.
    hv_StringsInit(out, 0, 1);
    if (!hv_TranslationOn)
        return;
    // With general 0 only dialog-texts files name languages, so a language that has only a
    // messages file is never listed.
    walk_language_files(0, collect_language, out);
}

// Carries the wanted language in and the found path out; path stays NULL until a file matches.
struct file_search {
    ConStringT language;
    StringT path;
};

static IntT match_language(ConStringT path, ConStringT language, void *data)
{
    struct file_search *search = (struct file_search *)data;
    if (!hv_StrEqualsNoCase(language, search->language))
        return 0;
    // Returning 1 stops the walk, so the first match in folder order is the one kept.
    hv_StrAssign(&search->path, path);
    return 1;
}

StringT hv_TranslationFindFile(ConStringT language, IntT general)
{
    struct file_search search = {language, NULL};
    if (hv_TranslationOn && !hv_StrIsEmpty(language))
        walk_language_files(general, match_language, &search);
    // A new empty string stands for "not found", so callers test the result with hv_StrIsEmpty,
    // never against NULL.
    return search.path ? search.path : hv_StrCopy("");
}

/* The language file of the kind as a document: one already open, else
 * opened with open (hidden with hidden); *opened tells which. 0 when none. */
static F_ObjHandleT language_doc(ConStringT language, IntT general, IntT open, IntT hidden, IntT *opened,
                                 StringT *path)
{
    F_ObjHandleT doc;
    *opened = 0;
    *path = hv_TranslationFindFile(language, general);
    // *path is set on every path through this function, and the caller frees it. An empty path
    // means there is no file, so no document lookup is made.
    if (hv_StrIsEmpty(*path))
        return 0;
    // A document already open for the path is reused and *opened stays 0, so the caller knows not
    // to close it.
    doc = hv_DocFindByFile(*path);
    if (!doc && open) {
        doc = hv_DocOpenPlain(*path, hidden);
        *opened = doc != 0;
    }
    return doc;
}

/* Reads the body rows of the table into cache entry t: every pair with
 * both cells filled, or with an id only the rows of that id. Message
 * translations keep all their paragraphs, one line each. */
static void read_pairs(F_ObjHandleT doc, F_ObjHandleT table, IntT t, ConStringT messageId, IntT messages)
{
    for (F_ObjHandleT row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl)) {
        StringT english, translation;
        if (F_ApiGetInt(doc, row, FP_RowType) != FV_ROW_BODY)
            continue;
        english = hv_CellGetText(doc, row, 1, 0, 0, 0);
        // With a message id, only rows whose English cell equals the id, ignoring case, are read.
        // Without one, every row with English text is read.
        if (hv_StrIsEmpty(english) || (!hv_StrIsEmpty(messageId) && !hv_StrEqualsNoCase(english, messageId))) {
            hv_StrFree(&english);
            continue;
        }
        translation = messages ? hv_CellGetAllText(doc, row, 2, 0, 0, 1, 0) : hv_CellGetText(doc, row, 2, 0, 0, 0);
        // A row with an empty translation leaves its English out too. This keeps choices and
        // defValues the same length, with index i of one paired with index i of the other.
        if (!hv_StrIsEmpty(translation)) {
            F_AttributeDefT *entry = &hv_TranslationCache.val[t];
            hv_StringsPush(&entry->choices, english);
            hv_StringsPush(&entry->defValues, translation);
        }
        hv_StrFree(&english);
        hv_StrFree(&translation);
    }
}

/* The loader installed by hv_TranslationInit (the contract of
 * hv_TranslationLoadTable). */
static IntT load_table(F_ObjHandleT doc, ConStringT language, F_ObjHandleT tableObj, ConStringT table,
                       ConStringT messageId, IntT alert)
{
    IntT opened = 0, t;
    // byId also chooses the file: a message-id load reads the general (messages) file, a full load
    // the dialogs file.
    IntT byId = !hv_StrIsEmpty(messageId);
    StringT path = NULL;
    F_AttributeDefT *entry;
    if (hv_StrIsEmpty(language))
        language = hv_TranslationLanguage;
    // A document passed in is used as it is and never closed here; its name serves only the alert
    // text.
    if (doc)
        path = F_ApiGetString(FV_SessionId, doc, FP_Name);
    else
        doc = language_doc(language, byId, 1, 1, &opened, &path);
    if (!doc) {
        hv_StrFree(&path);
        return -1;
    }
    // Without a table object, the table is looked up by its title in doc.
    if (!tableObj)
        tableObj = hv_TblFind(doc, table, "", 0);
    if (!tableObj) {
        if (alert) {
            F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE,
                      "The plugin was attempting to read the \"%s\" table in the following language file:\n\n%s\n\n...but the table was not found. Therefore, some translations may not work correctly.",
                      hv_StrOrEmpty(table), hv_StrOrEmpty(path));
            hv_TranslationAlert(hv_MsgBuffer);
        }
        if (opened)
            hv_DocClose(doc, 0);
        hv_StrFree(&path);
        return -1;
    }
    t = hv_TranslationFindTable(table);
    // When adding fails, t stays negative: nothing is read, and that value is returned.
    if (t < 0)
        t = hv_TranslationAddTable(table);
    if (t >= 0) {
        entry = &hv_TranslationCache.val[t];
        // A full load replaces the entry's pairs, while a by-id load adds to the pairs already
        // cached.
        if (!byId) {
            hv_StringsInit(&entry->choices, 0, 1);
            hv_StringsInit(&entry->defValues, 0, 1);
        }
        /* A message load keeps only the most recent pairs. */
        while (entry->choices.len > hv_TRANSLATION_CACHE_KEEP) {
            // The two lists lose their first item together, so the pairs stay aligned. For
            // example, with a limit of 3 and 5 pairs held, the two oldest pairs go.
            hv_StringsRemoveAt(&entry->choices, 0);
            hv_StringsRemoveAt(&entry->defValues, 0);
        }
        // Only the general strings table is read as messages, keeping every paragraph of a
        // translation.
        read_pairs(doc, tableObj, t, messageId, hv_StrEqualsNoCase(table, hv_GENERAL_STRINGS_TABLE));
    }
    if (opened)
        hv_DocClose(doc, 0);
    hv_StrFree(&path);
    return t;
}

void hv_TranslationInit(ConStringT prefix, ConStringT folder, ConStringT language)
{
    hv_StrAssign(&hv_TranslationPrefix, prefix);
    hv_StrAssign(&hv_TranslationFolder, folder);
    hv_PathNormalize(&hv_TranslationFolder, 0, 0);
    hv_StrAssign(&hv_TranslationLanguage, language);
    hv_TranslationClearCache();
    hv_StringsInit(&hv_TranslationTried, 0, 1);
    // The loader and the on flag are set last, after the state they depend on has been reset.
    hv_TranslationLoader = load_table;
    hv_TranslationOn = 1;
}

StringT hv_TranslationChooseLanguage(IntT withEnglish)
{
    F_StringsT choices = {0, NULL}, found = {0, NULL};
    StringT chosen;
    if (!hv_TranslationOn)
        return hv_StrCopy("");
    hv_StringsInit(&choices, 0, 0);
    // "English" goes first, ahead of the languages found in the dialogs files.
    if (withEnglish)
        hv_StringsPush(&choices, hv_LANGUAGE_ENGLISH);
    hv_TranslationListLanguages(&found);
    hv_StringsAppend(&choices, &found, 1, 0);
    hv_StringsFree(&found);
    /* Cancel and the close box alike give no language. */
    if (hv_DlgRunDropDown(hv_DLG_VALUE_PROMPT, "Select Language", "Current language:",
                          hv_StrOrEmpty(hv_TranslationLanguage), &choices, 0, "", 0) == 1)
        chosen = hv_DlgGetLastText(0);
    else
        chosen = hv_StrCopy("");
    hv_StringsFree(&choices);
    return chosen;
}

/* The language asked for: chosen in the prompt, or a copy of the one given. */
static StringT language_asked(IntT choose, ConStringT language)
{
    // The prompt always offers "English" here.
    return choose ? hv_TranslationChooseLanguage(1) : hv_StrCopy(language);
}

F_ObjHandleT hv_TranslationOpenFile(IntT choose, ConStringT language, IntT kind, IntT open, IntT hidden,
                                    IntT alert)
{
    F_ObjHandleT result = 0, doc;
    IntT opened;
    StringT path = NULL, lang;
    if (!hv_TranslationOn)
        return 0;
    lang = language_asked(choose, language);
    // An empty answer, from Cancel or an empty language, gives 0 without any alert.
    if (hv_StrIsEmpty(lang)) {
        hv_StrFree(&lang);
        return 0;
    }
    // "English" has no dialogs file, so the dialog kind is skipped for it, but its messages file
    // is still looked for.
    IntT english = hv_StrEqualsNoCase(lang, hv_LANGUAGE_ENGLISH);
    if (english && alert)
        hv_TranslationAlert("For the GUI strings, \"English\" is built into the software and therefore does not have a corresponding GUI file. However, there should at least be a general strings file.");
    if ((kind == hv_LANGUAGE_DIALOGS || kind == hv_LANGUAGE_BOTH) && !english) {
        doc = language_doc(lang, 0, open, hidden, &opened, &path);
        if (doc)
            result = doc;
        else if (alert && hv_StrIsEmpty(path)) {
            F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, "A GUI language file could not be found for the language:\n\n%s",
                      lang);
            hv_TranslationAlert(hv_MsgBuffer);
        }
        hv_StrFree(&path);
    }
    // With kind 3 a messages document found here replaces the dialogs one as the result.
    if (kind == hv_LANGUAGE_MESSAGES || kind == hv_LANGUAGE_BOTH) {
        doc = language_doc(lang, 1, open, hidden, &opened, &path);
        if (doc)
            result = doc;
        else if (alert && hv_StrIsEmpty(path)) {
            F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE,
                      "A \"strings\" language file could not be found for the language:\n\n%s", lang);
            hv_TranslationAlert(hv_MsgBuffer);
        }
        hv_StrFree(&path);
    }
    hv_StrFree(&lang);
    return result;
}

StringT hv_TranslationSetLanguage(IntT choose, ConStringT language, IntT alert, IntT menus)
{
    StringT lang, path;
    IntT accepted;
    if (!hv_TranslationOn)
        return hv_StrCopy("");
    lang = language_asked(choose, language);
    if (hv_StrIsEmpty(lang)) {
        hv_StrFree(&lang);
        return hv_StrCopy("");
    }
    // Only a dialogs file decides whether a language is accepted; a messages file alone is not
    // enough.
    path = hv_TranslationFindFile(lang, 0);
    accepted = hv_StrEqualsNoCase(lang, hv_LANGUAGE_ENGLISH) || !hv_StrIsEmpty(path);
    hv_StrFree(&path);
    if (!accepted) {
        if (alert) {
            F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE,
                      "There appears to be no translation file available for the language you selected:\n\n'%s'\n\nThe current language will remain as '%s.'",
                      lang, hv_StrOrEmpty(hv_TranslationLanguage));
            hv_TranslationAlert(hv_MsgBuffer);
        }
        hv_StrFree(&lang);
        return hv_StrCopy("");
    }
    // With menus, hv_TranslateMenus runs once before the language changes and once after the new
    // menu table is loaded; the two calls differ only in their last argument.
    if (menus)
        hv_TranslateMenus(hv_TranslationPrefix, 1, 1, 1);
    hv_StrAssign(&hv_TranslationLanguage, lang);
    // Clearing the cache makes every table be read again from the new language's files.
    hv_TranslationClearCache();
    if (menus) {
        StringT table = hv_StrPrintNew("%s%s", hv_StrOrEmpty(hv_TranslationPrefix),
                                      hv_MENU_TRANSLATION_TABLE);
        // Passing no document makes load_table find the dialogs file of lang, open it hidden if it
        // is not open, read the menu table, and close it again.
        hv_TranslationLoadTable(0, lang, 0, table, "", 0);
        hv_StrFree(&table);
        hv_TranslateMenus(hv_TranslationPrefix, 1, 1, 0);
    }
    hv_StringsInit(&hv_TranslationTried, 0, 1);
    // lang is not freed here: ownership passes to the caller.
    return lang;
}
