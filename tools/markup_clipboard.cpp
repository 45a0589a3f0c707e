/*
 * markup_clipboard.cpp -- Copy Attributes, Copy All Markup and Paste
 * Markup over the plug-in's own markup clipboard, and the report of what
 * it holds.
 */
#include "tools/markup_clipboard.h"

#include "Common/documents/attributes.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_tags.h"
#include "Common/text/api_errno.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/text_builder.h"
#include "tools/messages.h"

ar_MarkupClipboardT ar_MarkupClipboard = {1, {0, NULL}, NULL};

/* Unique identifier, identifier reference, identifier references: never
 * carried from one element to another. */
static IntT is_identifier_type(IntT type)
{
    return type == FV_AT_UNIQUE_ID || type == FV_AT_UNIQUE_IDREF || type == FV_AT_UNIQUE_IDREFS;
}

void ar_InitMarkupClipboard(void)
{
    hv_AttrsFree(&ar_MarkupClipboard.recordedAttrs);
    ar_MarkupClipboard.recordedAttrs.len = 0;
    ar_MarkupClipboard.recordedAttrs.val = NULL;
    hv_StrAssign(&ar_MarkupClipboard.recordedTag, "");
    ar_MarkupClipboard.nothingRecorded = 1;
}

void ar_CopyMarkup(F_ObjHandleT doc, IntT withTag)
{
    F_ObjHandleT elem = hv_ElemGetSelected(doc, 1, 1);
    UIntT i;
    if (!elem) {
        ar_ShowMessage("No element appears to be selected. Cannot copy.");
        return;
    }
    hv_AttrsFree(&ar_MarkupClipboard.recordedAttrs);
    ar_MarkupClipboard.recordedAttrs = F_ApiGetAttributes(doc, elem);
    ar_MarkupClipboard.nothingRecorded = 0;
    for (i = 0; ar_MarkupClipboard.recordedAttrs.val && i < ar_MarkupClipboard.recordedAttrs.len; ++i) {
        F_AttributeT *a = &ar_MarkupClipboard.recordedAttrs.val[i];
        if (is_identifier_type(hv_AttrGetType(doc, elem, -1, a->name)))
            hv_StrAssign(&a->name, "");
    }
    if (withTag) {
        StringT tag = hv_ElemGetTag(doc, elem, 0);
        hv_StrAssign(&ar_MarkupClipboard.recordedTag, tag);
        hv_StrFree(&tag);
    } else
        hv_StrAssign(&ar_MarkupClipboard.recordedTag, "");
    ar_ShowRecordedMarkup();
}

void ar_ShowRecordedMarkup(void)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    const F_AttributesT *attrs = &ar_MarkupClipboard.recordedAttrs;
    StringT text;
    UIntT i, k;
    hv_TextBuilderAdd(&b, "Recorded markup:\n\n");
    if (hv_StrIsEmpty(ar_MarkupClipboard.recordedTag))
        hv_TextBuilderAdd(&b, "Element tag: (not applicable)\n\n");
    else {
        hv_TextBuilderAdd(&b, "Element tag: ");
        hv_TextBuilderAdd(&b, ar_MarkupClipboard.recordedTag);
        hv_TextBuilderAdd(&b, "\n\n");
    }
    hv_TextBuilderAdd(&b, "Attributes:\n\n");
    if (!ar_MarkupClipboard.nothingRecorded && attrs->val && attrs->len > 0) {
        for (i = 0; i < attrs->len; ++i) {
            const F_AttributeT *a = &attrs->val[i];
            if (hv_StrIsEmpty(a->name))
                continue;
            hv_TextBuilderAdd(&b, "  Name:  ");
            hv_TextBuilderAdd(&b, a->name);
            hv_TextBuilderAdd(&b, "\n");
            hv_TextBuilderAdd(&b, "  Values: ");
            if (!a->values.val || a->values.len == 0)
                hv_TextBuilderAdd(&b, "(none)\n");
            for (k = 0; a->values.val && k < a->values.len; ++k) {
                hv_TextBuilderAdd(&b, a->values.val[k]);
                hv_TextBuilderAdd(&b, "\n               ");
            }
            hv_TextBuilderAdd(&b, "\n");
        }
    } else
        hv_TextBuilderAdd(&b, "(none)");
    text = hv_TextBuilderTake(&b);
    ar_ShowMessage(hv_StrOrEmpty(text));
    hv_StrFree(&text);
}

/* The targets of the element selection, in order: the whole siblings it
 * holds, else the element the selection stands in (the beginning's
 * parent); an untagged first target gives way to its parent. */
static F_IntsT paste_targets(F_ObjHandleT doc)
{
    F_IntsT out = {0, NULL};
    F_ElementRangeT sel = F_ApiGetElementRange(FV_SessionId, doc, FP_ElementSelection);
    F_ObjHandleT e;
    IntT guard;
    hv_IntsInit(&out, 0, 0);
    if (!sel.beg.parentId && !sel.beg.childId && !sel.end.parentId && !sel.end.childId) {
        /* A selected graphic has no element selection of its own: it
         * stands for the element behind its frame, as when copying, so
         * that a paste the selection check let through is not lost. */
        e = hv_ElemGetSelected(doc, 1, 1);
        if (e)
            hv_IntsPush(&out, (IntT)e);
        return out;
    }
    if (sel.beg.parentId == sel.end.parentId && sel.beg.childId != sel.end.childId && sel.beg.offset == 0 &&
        sel.end.offset == 0) {
        for (e = sel.beg.childId, guard = 0; e && e != sel.end.childId && guard < 100000;
             e = F_ApiGetId(doc, e, FP_NextSiblingElement), ++guard)
            hv_IntsPush(&out, (IntT)e);
    } else if (sel.beg.parentId)
        hv_IntsPush(&out, (IntT)sel.beg.parentId);
    if (out.len > 0 && !F_ApiGetId(doc, (F_ObjHandleT)out.val[0], FP_ElementDef)) {
        F_ObjHandleT parent = F_ApiGetId(doc, (F_ObjHandleT)out.val[0], FP_ParentElement);
        hv_IntsFree(&out);
        hv_IntsInit(&out, 0, 0);
        if (parent)
            hv_IntsPush(&out, (IntT)parent);
    }
    return out;
}

/* 1 when the element took the definition (or had it), 0 when FrameMaker
 * refused it or its element type differs from the definition's. */
static IntT paste_tag(F_ObjHandleT doc, F_ObjHandleT elem, F_ObjHandleT def)
{
    if (F_ApiGetId(doc, elem, FP_ElementDef) == def)
        return 1;
    if (F_ApiGetInt(doc, elem, FP_ElementType) != F_ApiGetInt(doc, def, FP_ElementDefType))
        return 0;
    hv_ApiErrnoClear();
    F_ApiSetId(doc, elem, FP_ElementDef, def);
    return hv_ApiErrnoOk(0);
}

/* The unique IDs the document's elements hold, in every flow, each with
 * its element: what a paste must neither repeat nor leave a reference
 * without. Kept up to date as the paste writes IDs. */
typedef struct {
    F_StringsT ids;
    F_IntsT holders;
} IdsHeldT;

static void ids_collect(F_ObjHandleT doc, IdsHeldT *held)
{
    F_ObjHandleT flow;
    hv_StringsInit(&held->ids, 0, 0);
    hv_IntsInit(&held->holders, 0, 0);
    for (flow = F_ApiGetId(FV_SessionId, doc, FP_FirstFlowInDoc); flow; flow = F_ApiGetId(doc, flow, FP_NextFlowInDoc)) {
        F_IntsT elems = {0, NULL};
        F_StringsT ids;
        hv_IntsInit(&elems, 0, 0);
        ids = hv_AttrCollectValues(doc, NULL, flow, hv_UNIQUE_ID_NAME, &elems, 0);
        for (UIntT i = 0; i < ids.len && i < elems.len; ++i) {
            hv_StringsPush(&held->ids, ids.val[i]);
            hv_IntsPush(&held->holders, elems.val[i]);
        }
        hv_StringsFree(&ids);
        hv_IntsFree(&elems);
    }
}

static void ids_free(IdsHeldT *held)
{
    hv_StringsFree(&held->ids);
    hv_IntsFree(&held->holders);
}

/* 1 when an element other than elem holds the ID. */
static IntT id_held_by_other(const IdsHeldT *held, ConStringT id, F_ObjHandleT elem)
{
    for (UIntT i = 0; i < held->ids.len; ++i)
        if ((F_ObjHandleT)held->holders.val[i] != elem && hv_StrEquals(held->ids.val[i], id))
            return 1;
    return 0;
}

/* The element now holds the ID in place of its own. */
static void id_now_held(IdsHeldT *held, ConStringT id, F_ObjHandleT elem)
{
    for (UIntT i = 0; i < held->ids.len; ++i)
        if ((F_ObjHandleT)held->holders.val[i] == elem)
            hv_StrAssign(&held->ids.val[i], id);
    if (!hv_StrIsEmpty(id)) {
        hv_StringsPush(&held->ids, id);
        hv_IntsPush(&held->holders, (IntT)elem);
    }
}

/* 1 when the recorded values may go onto an attribute of the target's
 * definition: one ID that no other element holds (or none), references
 * that each name an ID the document holds (an empty value names none and
 * is no reference). */
static IntT identifiers_whole(IntT type, const F_StringsT *values, const IdsHeldT *held, F_ObjHandleT elem)
{
    UIntT i, named = 0;
    if (type != FV_AT_UNIQUE_ID && type != FV_AT_UNIQUE_IDREF && type != FV_AT_UNIQUE_IDREFS)
        return 1;
    for (i = 0; i < values->len; ++i) {
        if (hv_StrIsEmpty(values->val[i]))
            continue;
        ++named;
        if (type == FV_AT_UNIQUE_ID ? id_held_by_other(held, values->val[i], elem)
                                    : !id_held_by_other(held, values->val[i], 0))
            return 0;
    }
    return type == FV_AT_UNIQUE_IDREFS || named <= 1;
}

/* The target's definition of the attribute: its type (-1 when it has
 * none) and whether it is read-only. */
static IntT def_type(const F_AttributeDefsT *defs, ConStringT name, IntT *readOnly)
{
    IntT type = -1;
    *readOnly = 0;
    for (UIntT i = 0; i < defs->len; ++i)
        if (hv_StrEquals(defs->val[i].name, name)) {
            type = defs->val[i].attrType;
            *readOnly = defs->val[i].readOnly >= 1 && defs->val[i].readOnly <= 3;
        }
    return type;
}

/* 1 when the element's matching attributes took the recorded values (or
 * there was nothing to write), 0 when FrameMaker refused the write. Each
 * attribute is judged by the element's own definition: a read-only one
 * keeps its values; an ID another element holds, or a reference that
 * names no ID, is not written, and its name goes into the report. */
static IntT paste_attrs(F_ObjHandleT doc, F_ObjHandleT elem, IntT pasteEmpty, IdsHeldT *held, F_StringsT *keptIds)
{
    const F_AttributesT *rec = &ar_MarkupClipboard.recordedAttrs;
    F_AttributesT attrs;
    F_AttributeDefsT defs = F_ApiGetAttributeDefs(doc, F_ApiGetId(doc, elem, FP_ElementDef));
    F_StringsT newIds = {0, NULL};
    UIntT i;
    IntT ok;
    hv_StringsInit(&newIds, 0, 0);
    attrs = F_ApiGetAttributes(doc, elem);
    for (i = 0; attrs.val && i < attrs.len; ++i) {
        F_AttributeT *a = &attrs.val[i];
        IntT at, type, readOnly;
        if (hv_StrIsEmpty(a->name))
            continue;
        at = hv_AttrsFind(rec, a->name);
        if (at < 0)
            continue;
        if (rec->val[at].values.len == 0 && !pasteEmpty)
            continue;
        type = def_type(&defs, a->name, &readOnly);
        if (readOnly)
            continue;
        if (!identifiers_whole(type, &rec->val[at].values, held, elem)) {
            if (hv_StringsFind(keptIds, a->name, 1) < 0)
                hv_StringsPush(keptIds, a->name);
            continue;
        }
        if (type == FV_AT_UNIQUE_ID)
            hv_StringsPush(&newIds, rec->val[at].values.len ? rec->val[at].values.val[0] : "");
        hv_StringsInit(&a->values, 0, 1);
        hv_StringsAppend(&a->values, &rec->val[at].values, 1, 1);
    }
    hv_ApiErrnoClear();
    F_ApiSetAttributes(doc, elem, &attrs);
    ok = hv_ApiErrnoOk(0);
    if (ok)
        for (i = 0; i < newIds.len; ++i)
            id_now_held(held, newIds.val[i], elem);
    hv_StringsFree(&newIds);
    hv_AttrsFree(&attrs);
    F_ApiDeallocateAttributeDefs(&defs);
    return ok;
}

void ar_PasteMarkup(F_ObjHandleT doc, F_ObjHandleT elem, IntT pasteEmpty)
{
    F_IntsT targets;
    F_ObjHandleT def = 0;
    IntT withTag = !hv_StrIsEmpty(ar_MarkupClipboard.recordedTag);
    IntT withAttrs = !ar_MarkupClipboard.nothingRecorded && ar_MarkupClipboard.recordedAttrs.len > 0;
    IntT tagRefused = 0, attrsRefused = 0;
    F_StringsT keptIds = {0, NULL};
    IdsHeldT held = {{0, NULL}, {0, NULL}};
    UIntT i;
    if (!elem && !hv_ElemGetSelected(doc, 1, 1)) {
        ar_ShowMessage("No element appears to be selected. Cannot paste.");
        return;
    }
    targets = paste_targets(doc);
    hv_StringsInit(&keptIds, 0, 0);
    if (withAttrs)
        ids_collect(doc, &held);
    if (withTag)
        def = F_ApiGetNamedObject(doc, FO_ElementDef, ar_MarkupClipboard.recordedTag);
    for (i = 0; targets.val && i < targets.len; ++i) {
        F_ObjHandleT t = (F_ObjHandleT)targets.val[i];
        /* Text among whole siblings carries no markup. */
        if (!F_ApiGetId(doc, t, FP_ElementDef))
            continue;
        if (def && !paste_tag(doc, t, def))
            ++tagRefused;
        if (withAttrs && !paste_attrs(doc, t, pasteEmpty, &held, &keptIds))
            ++attrsRefused;
    }
    hv_IntsFree(&targets);
    if (withAttrs)
        ids_free(&held);
    if (tagRefused || attrsRefused || keptIds.len > 0) {
        StringT text = hv_StrPrintNew("The markup could not be pasted in full.\n\nElements that kept their tag instead of \"%s\": %d\nElements whose attributes could not be changed: %d",
                                     ar_MarkupClipboard.recordedTag, (int)tagRefused, (int)attrsRefused);
        if (keptIds.len > 0) {
            StringT names = hv_StringsJoin(&keptIds, ", ");
            hv_StrAppend(&text, "\nAttributes not pasted, since their value would repeat another element's ID or name no ID: ");
            hv_StrAppend(&text, names);
            hv_StrFree(&names);
        }
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    hv_StringsFree(&keptIds);
}
