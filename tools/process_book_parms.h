/*
 * process_book_parms.h -- the book-processing parameters: the module-wide
 * record that the Process Book dialog, the "SetParm" client call and the
 * command-manual pipeline fill, and the lists and scripts beside it.
 *
 * Layer: tools. Calls: platform, Common.
 *
 * Lives from start-up to the end of the session and is never freed; the
 * strings and lists are the module's.
 */
#ifndef AR_PROCESS_BOOK_PARMS_H
#define AR_PROCESS_BOOK_PARMS_H

#include "platform/fapi.h"

/* Integer fields hold 0 (off) or 1 (on) unless said otherwise. */
typedef struct ar_ProcessBookParmsT {
    StringT pb_conversion_table_path;   /* "<none>" when the settings give none */
    IntT pb_do_book_update;
    IntT pb_update_numbering;
    IntT pb_update_xrefs;
    IntT pb_update_ole;
    IntT pb_update_master_pages;
    IntT pb_update_text_insets;
    IntT pb_regenerate_files;
    IntT pb_regeneration_option;        /* ar_REGEN_...; 0 at start-up is none of them */
    IntT pb_hide_elem_boundaries;
    IntT pb_refresh_elem_definitions;
    IntT pb_save_files;
    IntT pb_hide_cond_indicators;
    IntT pb_show_hide_conditions;
    IntT pb_open_closed_files;
    IntT pb_close_opened_files;
    IntT pb_warn_closed_files;
} ar_ProcessBookParmsT;

extern ar_ProcessBookParmsT ar_ProcessBookParms;

/* pb_regeneration_option: what a run does with the generated files of the
 * book that carry structure (the words are the SetParm values). */
#define ar_REGEN_ALL_RESTRUCTURE_NONE 1        /* regenerate all, every one left unstructured */
#define ar_REGEN_SKIP_CURRENTLY_STRUCTURED 2   /* those structured now sit out of the regeneration */
#define ar_REGEN_ALL_RESTRUCTURE_STRUCTURED 3  /* regenerate all, restructure those that had a root */
#define ar_REGEN_ALL_RESTRUCTURE_ALL 4         /* regenerate all, restructure all */

/* Beside the record, part of the same parameter set. */
extern F_StringsT pb_hide_conditions;
extern F_StringsT pb_show_conditions;
extern StringT pb_pre_framescript;      /* "" for none */
extern StringT pb_post_framescript;
extern F_StringsT pb_pre_script_history;   /* newest first; the settings' Setting28 */
extern F_StringsT pb_post_script_history;  /* Setting29 */

#define ar_NO_CONVERSION_TABLE "<none>"

/* The record's on/off fields by name, in the order the Process Book
 * dialog's OK reads its check boxes: indexes into the values that
 * ar_SetProcessBookSwitches takes. */
enum {
    ar_PBS_OPEN_CLOSED_FILES,
    ar_PBS_CLOSE_OPENED_FILES,
    ar_PBS_WARN_CLOSED_FILES,
    ar_PBS_DO_BOOK_UPDATE,
    ar_PBS_UPDATE_NUMBERING,
    ar_PBS_UPDATE_TEXT_INSETS,
    ar_PBS_UPDATE_XREFS,
    ar_PBS_UPDATE_OLE,
    ar_PBS_UPDATE_MASTER_PAGES,
    ar_PBS_REGENERATE_FILES,
    ar_PBS_HIDE_ELEM_BOUNDARIES,
    ar_PBS_REFRESH_ELEM_DEFINITIONS,
    ar_PBS_SAVE_FILES,
    ar_PBS_HIDE_COND_INDICATORS,
    ar_PBS_SHOW_HIDE_CONDITIONS,
    ar_PBS_COUNT
};
#define ar_PB_LEAVE (-1)   /* a value that leaves its field as it is */

/* Writes every switch (ar_PBS_COUNT values, indexed as above) and the
 * regeneration option into the record; ar_PB_LEAVE leaves a field as it
 * is. The one writer of the whole set: the dialog's OK, the client call's
 * defaults and the update stage's runs all go through it. */
void ar_SetProcessBookSwitches(const IntT values[ar_PBS_COUNT], IntT regenerationOption);

/* The start-up values: every integer 0, both condition lists and script
 * histories empty, both script paths "", the conversion table "<none>".
 * What the parameter set held before is released. */
void ar_InitProcessBookParms(void);

#endif
