/*
 * settings_doc.cpp -- reading and writing typed settings in a settings
 * document (see settings_doc.h).
 */
#include "Common/documents/settings_doc.h"

#include "Common/documents/attributes.h"
#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"

#define MAIN_FLOW "Main"

static F_ObjHandleT find_setting(F_ObjHandleT docId, ConStringT tag, ConStringT attrName)
{
    if (!docId)
        return 0;
    return hv_ElemFindByAttrValue(docId, 0, tag, attrName, "*", MAIN_FLOW);
}

IntT hv_SettingsHas(F_ObjHandleT docId, ConStringT tag, ConStringT attrName)
{
    return find_setting(docId, tag, attrName) != 0;
}

IntT hv_SettingsRead(F_ObjHandleT docId, ConStringT tag, ConStringT attrName, StringT *out, IntT kind)
{
    F_ObjHandleT elem = find_setting(docId, tag, attrName);
    if (!elem) {
        if (kind == hv_SETTING_STRING && out)
            *out = hv_StrCopy(hv_ERROR_STRING);
        return 0;
    }
    StringT value = NULL;
    hv_AttrGetValue(docId, elem, attrName, &value);
    IntT result = 0;
    switch (kind) {
    case hv_SETTING_BOOL:
        result = hv_StrEquals(value, "True");
        break;
    case hv_SETTING_INT:
        result = F_StrAlphaToInt(value);
        break;
    case hv_SETTING_STRING:
        if (out)
            *out = hv_StrCopy(hv_StrIsEmpty(value) ? hv_ERROR_STRING : value);
        break;
    case hv_SETTING_THREE_WAY:
        if (hv_StrEquals(value, "Never"))
            result = hv_THREE_WAY_NEVER;
        else if (hv_StrEquals(value, "Once"))
            result = hv_THREE_WAY_ONCE;
        else
            result = hv_THREE_WAY_ALWAYS;
        break;
    case hv_SETTING_LIST: {
        F_StringsT values = hv_AttrGetValues(docId, elem, attrName, -1, 0, 0);
        hv_StringsFree(&hv_SettingsList);
        hv_SettingsList = values;
        break;
    }
    default:
        break;
    }
    hv_StrFree(&value);
    return result;
}

void hv_SettingsWrite(F_ObjHandleT docId, ConStringT tag, ConStringT attrName, IntT intValue,
                      ConStringT stringValue, IntT kind)
{
    F_ObjHandleT elem = find_setting(docId, tag, attrName);
    if (!elem)
        return;
    switch (kind) {
    case hv_SETTING_BOOL:
        hv_AttrSetValue(docId, elem, attrName, intValue == 1 ? "True" : "False");
        break;
    case hv_SETTING_INT:
        hv_AttrSetInt(docId, elem, attrName, intValue);
        break;
    case hv_SETTING_STRING:
        hv_AttrSetValue(docId, elem, attrName, stringValue ? stringValue : "");
        break;
    case hv_SETTING_THREE_WAY:
        hv_AttrSetValue(docId, elem, attrName,
                        intValue == hv_THREE_WAY_ONCE    ? "Once"
                        : intValue == hv_THREE_WAY_NEVER ? "Never"
                                                         : "Always");
        break;
    case hv_SETTING_LIST:
        hv_AttrSetValues(docId, elem, attrName, -1, &hv_SettingsList, 0);
        break;
    default:
        break;
    }
}
