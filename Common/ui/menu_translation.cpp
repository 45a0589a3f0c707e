/*
 * menu_translation.cpp -- the plug-in's menu and command labels through
 * the menu translation table (see menu_translation.h).
 *
 * Layer: Common/ui. Calls: platform, Common/text, Common/system, Common/ui.
 */
#include "Common/ui/menu_translation.h"

#include "Common/text/api_errno.h"
#include "Common/text/lists.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"

/* Appends the objects of one session list whose names begin with the
 * prefix and the kind's part ("_Cmd_" or "_Menu_"). */
static void collect(F_IntsT *out, ConStringT prefix, IntT firstProp, IntT nextProp, ConStringT part)
{
    StringT start = hv_StrPrintNew("%s%s", hv_StrOrEmpty(prefix), part);
    for (F_ObjHandleT obj = F_ApiGetId(0, FV_SessionId, firstProp); obj; obj = F_ApiGetId(0, obj, nextProp)) {
        StringT name = F_ApiGetString(0, obj, FP_Name);
        if (hv_StrStartsWith(name, start, 1))
            hv_IntsPush(out, (IntT)obj);
        F_ApiDeallocateString(&name);
    }
    hv_StrFree(&start);
}

void hv_TranslationListMenuObjects(F_IntsT *out, ConStringT prefix, IntT commands, IntT menus)
{
    hv_IntsInit(out, 0, 1);
    if (!hv_TranslationOn)
        return;
    if (commands)
        collect(out, prefix, FP_FirstCommandInSession, FP_NextCommandInSession, hv_MENU_NAME_COMMAND);
    if (menus)
        collect(out, prefix, FP_FirstMenuItemInSession, FP_NextMenuItemInSession, hv_MENU_NAME_MENU);
}

/* A new copy of the text with every "&" (a label's access-key mark) gone. */
static StringT without_ampersands(ConStringT text)
{
    StringT out = hv_StrCopy(text);
    hv_StrReplaceAll(&out, "&", "", 1);
    return out;
}

void hv_TranslationListMenuLabels(F_StringsT *out, ConStringT prefix, IntT commands, IntT menus, IntT strip)
{
    F_IntsT objs = {0, NULL};
    hv_StringsInit(out, 0, 1);
    hv_TranslationListMenuObjects(&objs, prefix, commands, menus);
    for (UIntT i = 0; i < objs.len; ++i) {
        StringT label = F_ApiGetString(0, (F_ObjHandleT)objs.val[i], FP_Label);
        StringT shown = strip ? without_ampersands(label) : hv_StrCopy(label);
        if (!hv_StrIsEmpty(shown) && hv_StringsFind(out, shown, 1) < 0)
            hv_StringsPush(out, shown);
        hv_StrFree(&shown);
        F_ApiDeallocateString(&label);
    }
    hv_IntsFree(&objs);
}

/* New string: the label translated through the table. Forward the label
 * is looked up without its "&" marks, as tables list the English labels;
 * back, a label set from a translation is first looked up as it stands,
 * since the translation may carry "&" marks of its own. */
static StringT translate_label(ConStringT table, ConStringT label, ConStringT plain, IntT reverse)
{
    if (reverse) {
        StringT back = hv_Translate(table, label, 1, 0);
        if (!hv_StrEquals(back, label))
            return back;
        hv_StrFree(&back);
    }
    return hv_Translate(table, plain, reverse, 0);
}

void hv_TranslateMenus(ConStringT prefix, IntT commands, IntT menus, IntT reverse)
{
    F_IntsT objs = {0, NULL};
    StringT table, debugName;
    if (!hv_TranslationOn)
        return;
    table = hv_StrPrintNew("%s%s", hv_StrOrEmpty(prefix), hv_MENU_TRANSLATION_TABLE);
    debugName = hv_StrPrintNew("%s%s", hv_StrOrEmpty(prefix), hv_MENU_DEBUG_LABEL);
    hv_TranslationListMenuObjects(&objs, prefix, commands, menus);
    for (UIntT i = 0; i < objs.len; ++i) {
        F_ObjHandleT obj = (F_ObjHandleT)objs.val[i];
        StringT label = F_ApiGetString(0, obj, FP_Label);
        StringT plain = without_ampersands(label);
        if (!hv_StrEqualsNoCase(plain, prefix) && !hv_StrEqualsNoCase(plain, debugName)) {
            StringT translated = translate_label(table, label, plain, reverse);
            StringT translatedPlain = without_ampersands(translated);
            if (!hv_StrEqualsNoCase(translatedPlain, plain)) {
                hv_ApiErrnoClear();
                F_ApiSetString(0, obj, FP_Label, translated);
            }
            hv_StrFree(&translatedPlain);
            hv_StrFree(&translated);
        }
        hv_StrFree(&plain);
        F_ApiDeallocateString(&label);
    }
    hv_IntsFree(&objs);
    hv_StrFree(&debugName);
    hv_StrFree(&table);
}
