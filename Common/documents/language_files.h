/*
 * language_files.h -- the translation layer's language files: switching the
 * layer on, finding, listing and opening the files of a language, reading a
 * table of one into the look-up cache, and changing the current language.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * A language file is a FrameMaker document in the module's folder or the
 * second folder given at set-up. Dialog and menu texts stand in a file
 * named PREFIX "_Strings_Dialogs_" LANGUAGE or "HV_Translation_" LANGUAGE,
 * messages in PREFIX "_Strings_General_" LANGUAGE or "HV_Translation_"
 * LANGUAGE, each with any extension; names compare ignoring case, and
 * ".lck" files are never language files. A table is a table whose title is
 * the table name; each body row pairs an English text (cell 1) with its
 * translation (cell 2).
 *
 * Everything here does nothing and gives 0, -1, "" or an empty list until
 * hv_TranslationInit has switched the layer on, which the plug-in never
 * does. Strings and lists returned are new and the caller's.
 */
#ifndef HV_LANGUAGE_FILES_H
#define HV_LANGUAGE_FILES_H

#include "platform/fapi.h"

#define hv_LANGUAGE_ENGLISH "English"
#define hv_LANGUAGE_FILE_COMMON "HV_Translation_"
#define hv_LANGUAGE_FILE_DIALOGS "_Strings_Dialogs_"
#define hv_LANGUAGE_FILE_GENERAL "_Strings_General_"

/* Kinds of hv_TranslationOpenFile. */
#define hv_LANGUAGE_DIALOGS 1
#define hv_LANGUAGE_MESSAGES 2
#define hv_LANGUAGE_BOTH 3

/* Copies the prefix, the second folder (normalised) and the language,
 * empties the cache and the tried list, installs the language-file loader
 * and switches the layer on for the life of the module. */
void hv_TranslationInit(ConStringT prefix, ConStringT folder, ConStringT language);

/* The languages that have a dialog-texts file in either folder, each once
 * (ignoring case), "English" left out; out is released first. */
void hv_TranslationListLanguages(F_StringsT *out);
/* Full path of the language's dialog-texts file (with general, of its
 * messages file); "" when there is none. */
StringT hv_TranslationFindFile(ConStringT language, IntT general);
/* The language file as an open document: the language chosen in the
 * "Select Language" prompt with choose, else the one given; kind 1 dialog
 * texts, 2 messages, 3 both (the messages file is the result when found).
 * A file not yet open is opened only with open (hidden with hidden). With
 * alert, a missing file is told. 0 when none. */
F_ObjHandleT hv_TranslationOpenFile(IntT choose, ConStringT language, IntT kind, IntT open, IntT hidden,
                                    IntT alert);
/* The "Select Language" prompt over the languages found ("English" first
 * with withEnglish); the chosen text, or "" on Cancel or its close box. */
StringT hv_TranslationChooseLanguage(IntT withEnglish);
/* Makes the language (chosen with choose, else the one given) current
 * when it is "English" or has a dialog-texts file; with menus the
 * plug-in's menu and command labels follow it. The new language, or ""
 * when nothing changed (with alert, told why). */
StringT hv_TranslationSetLanguage(IntT choose, ConStringT language, IntT alert, IntT menus);

#endif
