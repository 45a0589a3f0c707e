/*
 * process_book_parms.cpp -- the book-processing parameter set and its
 * start-up values (see process_book_parms.h).
 */
#include "tools/process_book_parms.h"

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

ar_ProcessBookParmsT ar_ProcessBookParms;
F_StringsT pb_hide_conditions = {0, NULL};
F_StringsT pb_show_conditions = {0, NULL};
StringT pb_pre_framescript = NULL;
StringT pb_post_framescript = NULL;
F_StringsT pb_pre_script_history = {0, NULL};
F_StringsT pb_post_script_history = {0, NULL};

void ar_InitProcessBookParms(void)
{
    hv_StrFree(&ar_ProcessBookParms.pb_conversion_table_path);
    ar_ProcessBookParmsT fresh = {};
    ar_ProcessBookParms = fresh;
    ar_ProcessBookParms.pb_conversion_table_path = hv_StrCopy(ar_NO_CONVERSION_TABLE);
    hv_StringsFree(&pb_hide_conditions);
    hv_StringsFree(&pb_show_conditions);
    hv_StrAssign(&pb_pre_framescript, "");
    hv_StrAssign(&pb_post_framescript, "");
    hv_StringsFree(&pb_pre_script_history);
    hv_StringsFree(&pb_post_script_history);
}
