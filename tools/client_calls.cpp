/*
 * client_calls.cpp -- the answer to every client-call message (see
 * client_calls.h).
 *
 * Ids in a message come from another plug-in and are checked before use:
 * a document or book must be open and of the kind the command wants, an
 * element must belong to the document named with it.
 */
#include "tools/client_calls.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_tests.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/object_kind.h"
#include "Common/text/settings_lines.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "tools/modal_editor.h"
#include "tools/modeless_editor.h"
#include "tools/process_book_parms.h"
#include "tools/process_book_run.h"
#include "tools/settings_store.h"
#include "tools/table_repair.h"

StringT ar_CallDelimiter = NULL;

void ar_InitClientCalls(void)
{
    hv_StrAssign(&ar_CallDelimiter, ar_DEFAULT_CALL_DELIMITER);
}

/* --------------------------------------------------------------------
 * The operations the calls start that live with other tools. Each is
 * reached from this one place. */

/* ar_RefreshModelessEditor when the modeless attribute editor is open. */
static void refresh_modeless_editor(void)
{
    if (ar_ModelessEditorIsOpen())
        ar_RefreshModelessEditor();
}

/* ar_FixTableBottomRulings (document or book, element, report 0): 1
 * when it repaired a table and FrameMaker refused none of its changes. */
static IntT fix_table_bottom_rulings(F_ObjHandleT doc, F_ObjHandleT elem)
{
    return ar_FixTableBottomRulings(doc, elem, 0) > 0 ? 1 : 0;
}

/* LaunchEditor (document, element, report): 1 when the modal editor was
 * shown. */
static IntT launch_modal_editor(F_ObjHandleT doc, F_ObjHandleT elem, IntT report)
{
    return LaunchEditor(doc, elem, report);
}

/* ar_ProcessBook (book, interactive 0) with the current parameters: 1
 * only when the run went to its end with every task it was asked for
 * done on every component; 113, as for closed components that may not
 * be opened, when it went to its end but passed over components whose
 * documents could not be had; 0 for everything else (it stopped or did
 * not start, a task or a save failed, a generated file was not
 * restructured). */
static IntT process_book(F_ObjHandleT book)
{
    IntT result = ar_ProcessBook(book, 0);
    if (result == ar_PROCESS_BOOK_DONE)
        return ar_CallOk;
    return result == ar_PROCESS_BOOK_PASSED_OVER ? ar_CallClosedComponents : ar_CallNothingDone;
}

/* --------------------------------------------------------------------
 * Checking what a message names. */

static IntT is_open_doc(F_ObjHandleT id)
{
    return hv_KIND_OF(id) == hv_KIND_DOC && hv_ObjGetOpenKind(0, id) == hv_KIND_DOC;
}

static IntT is_open_book(F_ObjHandleT id)
{
    return hv_KIND_OF(id) == hv_KIND_BOOK && hv_ObjGetOpenKind(0, id) == hv_KIND_BOOK;
}

IntT ar_IsElementOf(F_ObjHandleT doc, F_ObjHandleT elem)
{
    return hv_ElemIsElementOf(doc, elem);
}

static F_ObjHandleT field_id(const F_StringsT *fields, UIntT i)
{
    return (F_ObjHandleT)F_StrAlphaToInt(fields->val[i]);
}

/* --------------------------------------------------------------------
 * The commands. */

IntT ar_ClientLaunchAttrEditor(const F_StringsT *fields)
{
    F_ObjHandleT doc, elem;
    IntT report = 1;
    if (fields->len >= 2) {
        doc = hv_DocFind(fields->val[1], 0, 0);
        if (!is_open_doc(doc))
            return ar_CallNoDocument;
    } else {
        doc = hv_DocActivate(0);
        if (!doc)
            return ar_CallNoDocument;
    }
    if (fields->len >= 3) {
        elem = field_id(fields, 2);
        if (!ar_IsElementOf(doc, elem))
            return ar_CallNoElement;
    } else {
        elem = hv_ElemGetSelected(doc, 1, 1);
        if (!elem)
            return ar_CallNoElement;
    }
    if (fields->len >= 4)
        report = hv_StrParseBool(fields->val[3], 1);
    return launch_modal_editor(doc, elem, report) ? ar_CallOk : ar_CallNothingDone;
}

IntT ar_ClientProcessBook(const F_StringsT *fields)
{
    F_ObjHandleT book;
    if (fields->len < 2)
        book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
    else
        book = hv_DocFind(fields->val[1], 0, 1);
    if (!is_open_book(book))
        return ar_CallNoDocument;
    if (!ar_ProcessBookParms.pb_open_closed_files && !hv_BookAreAllDocsOpen(book))
        return ar_CallClosedComponents;
    return process_book(book);
}

/* How a SetParm parameter takes its value. */
typedef enum {
    PARM_BOOL,             /* into the field; anything but true reads as off */
    PARM_SHOW_CONDITION,   /* appended to pb_show_conditions, or pb_clear_list */
    PARM_HIDE_CONDITION,
    PARM_PRE_SCRIPT,       /* not empty */
    PARM_POST_SCRIPT,
    PARM_REGENERATION,     /* one of the four option words */
    PARM_EDITOR_ON,        /* Setting4, in memory only */
    PARM_CONVERSION_TABLE  /* stored normalised even when missing */
} ParmKindT;

typedef struct {
    const char *name;
    ParmKindT kind;
    IntT *field;
} ClientParmT;

static const ClientParmT client_parms[] = {
    {"pb_open_closed_files", PARM_BOOL, &ar_ProcessBookParms.pb_open_closed_files},
    {"pb_open_close_files", PARM_BOOL, &ar_ProcessBookParms.pb_open_closed_files},
    {"pb_close_opened_files", PARM_BOOL, &ar_ProcessBookParms.pb_close_opened_files},
    {"pb_close_open_files", PARM_BOOL, &ar_ProcessBookParms.pb_close_opened_files},
    {"pb_hide_elem_boundaries", PARM_BOOL, &ar_ProcessBookParms.pb_hide_elem_boundaries},
    {"pb_hide_element_boundaries", PARM_BOOL, &ar_ProcessBookParms.pb_hide_elem_boundaries},
    {"pb_refresh_elem_definitions", PARM_BOOL, &ar_ProcessBookParms.pb_refresh_elem_definitions},
    {"pb_refresh_element_definitions", PARM_BOOL, &ar_ProcessBookParms.pb_refresh_elem_definitions},
    {"pb_save_files", PARM_BOOL, &ar_ProcessBookParms.pb_save_files},
    {"pb_hide_cond_indicators", PARM_BOOL, &ar_ProcessBookParms.pb_hide_cond_indicators},
    {"pb_hide_condition_indicators", PARM_BOOL, &ar_ProcessBookParms.pb_hide_cond_indicators},
    {"pb_show_hide_conditions", PARM_BOOL, &ar_ProcessBookParms.pb_show_hide_conditions},
    {"pb_add_show_condition", PARM_SHOW_CONDITION, NULL},
    {"pb_add_show_cond", PARM_SHOW_CONDITION, NULL},
    {"pb_add_hide_condition", PARM_HIDE_CONDITION, NULL},
    {"pb_add_hide_cond", PARM_HIDE_CONDITION, NULL},
    {"pb_pre_framescript", PARM_PRE_SCRIPT, NULL},
    {"pb_post_framescript", PARM_POST_SCRIPT, NULL},
    {"pb_do_book_update", PARM_BOOL, &ar_ProcessBookParms.pb_do_book_update},
    {"pb_update_numbering", PARM_BOOL, &ar_ProcessBookParms.pb_update_numbering},
    {"pb_update_text_insets", PARM_BOOL, &ar_ProcessBookParms.pb_update_text_insets},
    {"pb_update_xrefs", PARM_BOOL, &ar_ProcessBookParms.pb_update_xrefs},
    {"pb_update_ole", PARM_BOOL, &ar_ProcessBookParms.pb_update_ole},
    {"pb_update_master_pages", PARM_BOOL, &ar_ProcessBookParms.pb_update_master_pages},
    {"pb_regenerate_files", PARM_BOOL, &ar_ProcessBookParms.pb_regenerate_files},
    {"pb_regeneration_option", PARM_REGENERATION, NULL},
    {"pb_regenerate_option", PARM_REGENERATION, NULL},
    {"modal_attr_editor_enabled", PARM_EDITOR_ON, NULL},
    {"pb_conversion_table_path", PARM_CONVERSION_TABLE, NULL},
    {"pb_conversion_table_location", PARM_CONVERSION_TABLE, NULL},
};

static const struct {
    const char *word;
    IntT option;
} regeneration_options[] = {
    {"skip_currently_structured", ar_REGEN_SKIP_CURRENTLY_STRUCTURED},
    {"regenerate_all_restructure_none", ar_REGEN_ALL_RESTRUCTURE_NONE},
    {"regenerate_all_restructure_structured", ar_REGEN_ALL_RESTRUCTURE_STRUCTURED},
    {"regenerate_all_restructure_all", ar_REGEN_ALL_RESTRUCTURE_ALL},
};

#define RESTORE_DEFAULTS "pb_restore_defaults"
#define CLEAR_LIST "pb_clear_list"

/* The parameter set as pb_restore_defaults leaves it: the regeneration
 * switch, the conversion table and the script histories stay. */
static void restore_defaults(void)
{
    IntT values[ar_PBS_COUNT];
    for (IntT i = 0; i < ar_PBS_COUNT; ++i)
        values[i] = 0;
    values[ar_PBS_REGENERATE_FILES] = ar_PB_LEAVE;
    ar_SetProcessBookSwitches(values, ar_REGEN_SKIP_CURRENTLY_STRUCTURED);
    hv_StringsFree(&pb_show_conditions);
    hv_StringsFree(&pb_hide_conditions);
    hv_StrAssign(&pb_pre_framescript, "");
    hv_StrAssign(&pb_post_framescript, "");
}

static void add_condition(F_StringsT *list, ConStringT value)
{
    if (hv_StrEqualsNoCase(value, CLEAR_LIST))
        hv_StringsFree(list);
    else
        hv_StringsPush(list, value);
}

static IntT set_script(StringT *script, ConStringT value)
{
    if (hv_StrIsEmpty(value))
        return ar_CallBadValue;
    hv_StrAssign(script, value);
    return ar_CallOk;
}

static IntT set_regeneration(ConStringT value)
{
    UIntT i;
    for (i = 0; i < sizeof regeneration_options / sizeof regeneration_options[0]; ++i)
        if (hv_StrEqualsNoCase(value, regeneration_options[i].word)) {
            ar_ProcessBookParms.pb_regeneration_option = regeneration_options[i].option;
            return ar_CallOk;
        }
    return ar_CallBadValue;
}

static IntT set_conversion_table(ConStringT value)
{
    StringT path = hv_StrCopy(value);
    hv_PathNormalize(&path, 0, 0);
    hv_StrFree(&ar_ProcessBookParms.pb_conversion_table_path);
    ar_ProcessBookParms.pb_conversion_table_path = path;
    return hv_FileExists(path) ? ar_CallOk : ar_CallFileNotFound;
}

IntT ar_ClientSetParm(const F_StringsT *fields)
{
    ConStringT name = fields->val[1];
    ConStringT value;
    const ClientParmT *parm = NULL;
    UIntT i;
    if (hv_StrEqualsNoCase(name, RESTORE_DEFAULTS)) {
        restore_defaults();
        return ar_CallOk;
    }
    if (fields->len < 3)
        return ar_CallBadFieldCount;
    value = fields->val[2];
    for (i = 0; i < sizeof client_parms / sizeof client_parms[0] && !parm; ++i)
        if (hv_StrEqualsNoCase(name, client_parms[i].name))
            parm = &client_parms[i];
    if (!parm)
        return ar_CallUnknownParm;
    switch (parm->kind) {
    case PARM_BOOL: *parm->field = hv_StrParseBool(value, 0); return ar_CallOk;
    case PARM_SHOW_CONDITION: add_condition(&pb_show_conditions, value); return ar_CallOk;
    case PARM_HIDE_CONDITION: add_condition(&pb_hide_conditions, value); return ar_CallOk;
    case PARM_PRE_SCRIPT: return set_script(&pb_pre_framescript, value);
    case PARM_POST_SCRIPT: return set_script(&pb_post_framescript, value);
    case PARM_REGENERATION: return set_regeneration(value);
    case PARM_EDITOR_ON: ar_GeneralSettings.Setting4 = hv_StrParseBool(value, 0); return ar_CallOk;
    case PARM_CONVERSION_TABLE: return set_conversion_table(value);
    }
    return ar_CallUnknownParm;
}

/* FixTableBottomRulings: document (or book) id, element id. */
static IntT fix_table_call(const F_StringsT *fields)
{
    F_ObjHandleT doc, elem;
    if (fields->len < 3)
        return ar_CallNothingDone;
    doc = field_id(fields, 1);
    elem = field_id(fields, 2);
    if (doc && !is_open_doc(doc) && !is_open_book(doc))
        return ar_CallNoDocument;
    /* The caller learns whether its tables were repaired: a call that
     * repaired nothing is never answered as done. A book's element lies
     * in one of its components' documents, which the repair finds. */
    if (!doc || !elem || (is_open_doc(doc) && !ar_IsElementOf(doc, elem)))
        return ar_CallNothingDone;
    return fix_table_bottom_rulings(doc, elem) ? ar_CallOk : ar_CallNothingDone;
}

/* ChangeCallDelimiter and SetCallDelimiter: the rest of the message after
 * the word, blanks included, is the new delimiter. */
static IntT change_delimiter(ConStringT message, ConStringT word)
{
    if (hv_StrEqualsNoCase(message, word))
        return ar_CallBadFieldCount;
    hv_StrAssign(&ar_CallDelimiter, message);
    hv_StrDropLeft(&ar_CallDelimiter, (IntT)F_StrLen(word));
    return ar_CallNothingDone;
}

static IntT by_command_word(const F_StringsT *fields)
{
    ConStringT word;
    if (fields->len == 0)
        return ar_CallUnknownCommand;
    word = fields->val[0];
    if (hv_StrEqualsNoCase(word, "RefreshModelessAttrEditor")) {
        refresh_modeless_editor();
        return ar_CallOk;
    }
    if (hv_StrEqualsNoCase(word, "FixTableBottomRulings"))
        return fix_table_call(fields);
    if (hv_StrEqualsNoCase(word, "DisableAttrEditor") || hv_StrEqualsNoCase(word, "EnableAttrEditor")) {
        ar_GeneralSettings.Setting4 = hv_StrEqualsNoCase(word, "EnableAttrEditor");
        return ar_CallOk;
    }
    if (hv_StrEqualsNoCase(word, "GetAttrEditorStatus"))
        return ar_GeneralSettings.Setting4;
    if (hv_StrEqualsNoCase(word, "LaunchAttrEditor") || hv_StrEqualsNoCase(word, "LaunchModalAttrEditor"))
        return fields->len > 4 ? ar_CallBadFieldCount : ar_ClientLaunchAttrEditor(fields);
    if (hv_StrEqualsNoCase(word, "ProcessBook"))
        return fields->len > 2 ? ar_CallBadFieldCount : ar_ClientProcessBook(fields);
    if (hv_StrEqualsNoCase(word, "SetParm"))
        return (fields->len < 2 || fields->len > 3) ? ar_CallBadFieldCount : ar_ClientSetParm(fields);
    return ar_CallUnknownCommand;
}

IntT ar_HandleClientCall(ConStringT message)
{
    F_StringsT fields;
    IntT result;
    if (hv_StrEqualsNoCase(message, "Hello"))
        return ar_CallOk;
    if (hv_StrStartsWith(message, "ChangeCallDelimiter", 0))
        return change_delimiter(message, "ChangeCallDelimiter");
    if (hv_StrStartsWith(message, "SetCallDelimiter", 0))
        return change_delimiter(message, "SetCallDelimiter");
    fields = hv_StrSplitToList(message, ar_CallDelimiter);
    result = by_command_word(&fields);
    hv_StringsFree(&fields);
    return result;
}
