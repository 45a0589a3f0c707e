/*
 * attr_value_helpers.cpp -- attribute index, first value, single value and
 * the "Type" carry-over (see attr_value_helpers.h).
 */
#include "tools/attr_value_helpers.h"

#include "Common/documents/attributes.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

#define TYPE_ATTR "Type"

IntT ar_FindAttrByName(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name)
{
    return hv_AttrIndexOf(doc, elem, name);
}

void ar_GetAttrFirstValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, StringT *out)
{
    /* The library's reader gives its error text for a missing attribute;
     * this helper's callers take "" for every kind of absence. */
    if (hv_AttrGetValue(doc, elem, name, out) < 0)
        hv_StrAssign(out, "");
}

void ar_SetAttrSingleValue(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT name, ConStringT value)
{
    /* The attribute ar_FindAttrByName names: the last of that name. */
    IntT at = ar_FindAttrByName(doc, elem, name);
    if (at >= 0)
        hv_AttrSetValueAt(doc, elem, at, value);
}

static IntT is_type_attr(const F_AttributeT *a)
{
    return a->name && F_StrICmp(a->name, TYPE_ATTR) == 0;
}

void ar_CopyTypeAttrValue(F_ObjHandleT doc, F_ObjHandleT from, F_ObjHandleT to)
{
    F_AttributesT source = F_ApiGetAttributes(doc, from);
    F_AttributesT target = F_ApiGetAttributes(doc, to);
    for (UIntT i = 0; i < source.len; ++i) {
        if (!is_type_attr(&source.val[i]) || source.val[i].values.len == 0)
            continue;
        ConStringT value = source.val[i].values.val[0];
        for (UIntT j = 0; j < target.len; ++j) {
            if (!is_type_attr(&target.val[j]))
                continue;
            hv_StringsInit(&target.val[j].values, 0, 1);
            hv_StringsPush(&target.val[j].values, value);
            F_ApiAlert(value, FF_ALERT_CONTINUE_WARN);
        }
    }
    if (target.len > 0)
        F_ApiSetAttributes(doc, to, &target);
    F_ApiDeallocateAttributes(&source);
    F_ApiDeallocateAttributes(&target);
}
