/*
 * translation.h -- look-up of user-interface texts by table and of
 * messages by id.
 *
 * Layer: Common/text. Calls: platform, Common strings.
 *
 * The look-ups and their table store sit this low because paths, text
 * files, dialogs and command definitions translate their texts. Reading a
 * table from a language file needs FrameMaker documents, so the loader
 * lives with the documents layer (language_files.h) and is reached through
 * hv_TranslationLoader, which its set-up call hv_TranslationInit installs;
 * with none installed no table is ever found.
 *
 * The layer starts off and the plug-in never switches it on, so every
 * look-up gives back the caller's English text, and every message look-up
 * the fixed missing-message text followed by the id.
 *
 * A looked-up text is only ever data: it is copied, compared and shown,
 * never handed to a formatting call as its format.
 */
#ifndef HV_TRANSLATION_H
#define HV_TRANSLATION_H

#include "platform/fapi.h"

#define hv_BOGUS_TRANSLATION_TABLE "bogus_translation_table"
#define hv_GENERAL_STRINGS_TABLE "General Strings"
#define hv_MISSING_MESSAGE_TEXT \
    "MESSAGING ERROR: A message that should have appeared here could not be retrieved. " \
    "See your User Guide and/or contact Tarnhollow for assistance. Message ID: "

/* The most texts a cached table keeps before a message load adds more. */
#define hv_TRANSLATION_CACHE_KEEP 25
/* The notice buffer of hv_TranslationAlert, its terminator included. */
#define hv_TRANSLATION_ALERT_SIZE 2064
#define hv_TRANSLATION_FILLER "yo yo yo yo yo yo yo yo yo yoy "

/* Layer state. */
extern IntT hv_TranslationOn;
extern StringT hv_TranslationPrefix;
extern StringT hv_TranslationFolder;
extern StringT hv_TranslationLanguage;
extern F_AttributeDefsT hv_TranslationCache;   /* one entry per loaded table */
extern F_StringsT hv_TranslationTried;

/* New string: text translated through the table (reverse: back to
 * English), matched exactly or, with exact 0, ignoring case; the text
 * itself when nothing translates it. */
StringT hv_Translate(ConStringT table, ConStringT text, IntT reverse, IntT exact);
/* Replaces the held string by its translation. */
void hv_TranslateInPlace(ConStringT table, StringT *holder, IntT reverse, IntT exact);
/* New string: the message for the id, or the missing-message text + id. */
StringT hv_TranslateMessage(ConStringT messageId);
/* Cache index of the table (ignoring case); -1 when absent or off. */
IntT hv_TranslationFindTable(ConStringT table);
/* Reads one table from the language files into the cache (the arguments
 * of hv_TranslationLoadTable); the cache index, or -1. */
typedef IntT (*hv_TranslationLoaderT)(F_ObjHandleT doc, ConStringT language, F_ObjHandleT tableObj,
                                      ConStringT table, ConStringT messageId, IntT alert);
extern hv_TranslationLoaderT hv_TranslationLoader;   /* NULL: none installed */

/* Loads a table into the cache through the installed loader; the cache index, or -1 (always -1 while
 * the layer is off; 0 at once for the bogus table). */
IntT hv_TranslationLoadTable(F_ObjHandleT doc, ConStringT language, F_ObjHandleT tableObj,
                             ConStringT table, ConStringT messageId, IntT alert);
IntT hv_TranslationIsInit(void);

/* Index, within cache entry t, of the first text equal to text among the
 * English texts (reverse: among the translations), exactly or with exact 0
 * ignoring case; -1 when the entry or the text is missing. */
IntT hv_TranslationFindText(IntT t, ConStringT text, IntT reverse, IntT exact);
/* Appends an empty entry for the table to the cache; its index, or -1. */
IntT hv_TranslationAddTable(ConStringT table);
/* Empties the cache, releasing every entry. */
void hv_TranslationClearCache(void);

/* The notice "--> PREFIX Translation Message <--" and the message (alert
 * type 3). The notice is formatted in a buffer of 2,064 bytes; one that
 * would not fit is cut there at a character boundary. Works while the
 * layer is off. */
void hv_TranslationAlert(ConStringT message);
/* Keeps a copy of the text, which no look-up reads; nothing while off. */
extern StringT hv_TranslationNote;
void hv_TranslationSetNote(ConStringT text);
/* Releases the held string and stores a copy of hv_TRANSLATION_FILLER. */
void hv_StrSetFiller(StringT *holder);

#endif
