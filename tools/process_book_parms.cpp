/*
 * process_book_parms.cpp -- the book-processing parameter set and its
 * start-up values (see process_book_parms.h).
 */
#include "tools/process_book_parms.h"

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

// Static storage makes every field zero, and its conversion-table path null, before the first call
// of ar_InitProcessBookParms.
ar_ProcessBookParmsT ar_ProcessBookParms;
F_StringsT pb_hide_conditions = {0, NULL};
F_StringsT pb_show_conditions = {0, NULL};
StringT pb_pre_framescript = NULL;
StringT pb_post_framescript = NULL;
F_StringsT pb_pre_script_history = {0, NULL};
F_StringsT pb_post_script_history = {0, NULL};

void ar_InitProcessBookParms(void)
{
    // The old path is released first, because the zeroed copy below overwrites the only pointer to
    // it.
    hv_StrFree(&ar_ProcessBookParms.pb_conversion_table_path);
    // Value-initialization zeroes every switch and the regeneration option.
    ar_ProcessBookParmsT fresh = {};
    ar_ProcessBookParms = fresh;
    ar_ProcessBookParms.pb_conversion_table_path = hv_StrCopy(ar_NO_CONVERSION_TABLE);
    hv_StringsFree(&pb_hide_conditions);
    hv_StringsFree(&pb_show_conditions);
    // The scripts become empty strings rather than null, while the lists and histories are
    // emptied.
    hv_StrAssign(&pb_pre_framescript, "");
    hv_StrAssign(&pb_post_framescript, "");
    hv_StringsFree(&pb_pre_script_history);
    hv_StringsFree(&pb_post_script_history);
}

/* The fields, indexed by the ar_PBS_ names. */
static IntT *const switch_fields[ar_PBS_COUNT] = {
    &ar_ProcessBookParms.pb_open_closed_files,      &ar_ProcessBookParms.pb_close_opened_files,
    &ar_ProcessBookParms.pb_warn_closed_files,      &ar_ProcessBookParms.pb_do_book_update,
    &ar_ProcessBookParms.pb_update_numbering,       &ar_ProcessBookParms.pb_update_text_insets,
    &ar_ProcessBookParms.pb_update_xrefs,           &ar_ProcessBookParms.pb_update_ole,
    &ar_ProcessBookParms.pb_update_master_pages,    &ar_ProcessBookParms.pb_regenerate_files,
    &ar_ProcessBookParms.pb_hide_elem_boundaries,   &ar_ProcessBookParms.pb_refresh_elem_definitions,
    &ar_ProcessBookParms.pb_save_files,             &ar_ProcessBookParms.pb_hide_cond_indicators,
    &ar_ProcessBookParms.pb_show_hide_conditions,
};

// Indices follow the ar_PBS_ names, and a value of ar_PB_LEAVE keeps its field: values 1, 0, 1 at
// the first three indices and ar_PB_LEAVE elsewhere change only the open, close and warn fields
// for closed files.
void ar_SetProcessBookSwitches(const IntT values[ar_PBS_COUNT], IntT regenerationOption)
{
    for (IntT i = 0; i < ar_PBS_COUNT; ++i)
        if (values[i] != ar_PB_LEAVE)
            *switch_fields[i] = values[i];
    // The regeneration option is kept the same way.
    if (regenerationOption != ar_PB_LEAVE)
        ar_ProcessBookParms.pb_regeneration_option = regenerationOption;
}
