/*
 * axes.cpp -- node tests, the step function of each axis, position
 * counting and the candidate's attribute list (see axes.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/axes.h"

#include "Common/documents/graphics.h"
#include "Common/text/library_errors.h"
#include "Common/text/object_kind.h"
#include "Common/text/strings.h"
#include "xpath/element_moves.h"
#include "xpath/fmprop.h"
#include "xpath/node_table.h"
#include "xpath/tokenizer.h"

/* Pre-order successor of e inside root's subtree; 0 past its end. A
 * handle that lost its links (deleted meanwhile) ends the walk. */
static F_ObjHandleT next_in_subtree(F_ObjHandleT doc, F_ObjHandleT e, F_ObjHandleT root)
{
    F_ObjHandleT next = xpath_FirstChildOf(doc, e);
    if (next)
        return next;
    while (e && e != root) {
        next = xpath_NextOf(doc, e);
        if (next)
            return next;
        e = xpath_ParentOf(doc, e);
    }
    return 0;
}

/* Byte equality of two texts: the node tests compare tags and names
 * with it for every candidate, where a call to the string helpers would
 * cost a call to FrameMaker's utility layer each time. */
static IntT same_text(ConStringT a, ConStringT b)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

static IntT no_doc(void)
{
    hv_LastError = hv_ERR_NO_DOC;
    return 0;
}

/* ---- Tags of element definitions ---------------------------------------- */

/* The tag of every element definition a search meets, read once, so that
 * the node test of a candidate costs the read of its definition and a
 * comparison. Nothing a search does renames a definition; the tags are
 * dropped on entry to and return from each search call, and kept from one
 * call to the next only while a match-all holds them. */
#define XPATH_TAG_SLOTS 64

typedef struct {
    F_ObjHandleT doc;
    F_ObjHandleT def;
    StringT tag;
    /* The last node test compared with the tag and its outcome: a walk
     * asks the same test of every element, and most share a few tags. */
    ConStringT test;
    IntT matches;
} xpath_TagSlotT;

static xpath_TagSlotT tagSlots[XPATH_TAG_SLOTS];
static IntT tagsHeld = 0;

static void drop_tags(void)
{
    for (IntT i = 0; i < XPATH_TAG_SLOTS; ++i) {
        /* Most slots hold nothing: a call releases only the tags read. */
        if (tagSlots[i].tag)
            F_ApiDeallocateString(&tagSlots[i].tag);
        tagSlots[i].doc = tagSlots[i].def = 0;
        tagSlots[i].test = NULL;
    }
}

void xpath_ForgetTags(void)
{
    if (!tagsHeld)
        drop_tags();
}

void xpath_HoldTags(IntT hold)
{
    drop_tags();
    tagsHeld = hold;
}

/* Fills the slot with the definition's tag. */
static void fill_slot(xpath_TagSlotT *slot, F_ObjHandleT doc, F_ObjHandleT def)
{
    StringT tag = F_ApiGetString(doc, def, FP_Name);
    if (slot->tag)
        F_ApiDeallocateString(&slot->tag);
    slot->tag = tag ? tag : hv_StrCopy("");
    slot->doc = doc;
    slot->def = def;
    slot->test = NULL;
}

/* The definition's slot, its tag read ("" when it has none or cannot be
 * read); good until the tags are dropped. */
static inline xpath_TagSlotT *slot_of_def(F_ObjHandleT doc, F_ObjHandleT def)
{
    xpath_TagSlotT *slot = &tagSlots[(def ^ (def >> 7) ^ doc) % XPATH_TAG_SLOTS];
    if (slot->def != def || slot->doc != doc || !slot->tag)
        fill_slot(slot, doc, def);
    return slot;
}

/* The node test itself, inline in the axes' loops: a walk asks it of
 * every element it passes. */
static inline IntT test_matches(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT test)
{
    if (elem < XPATH_MIN_OBJECT_ID || !test)
        return 0;
    /* The first byte tells a tag from the three special tests, which a
     * walk asks about every element. */
    if (test[0] == 'n' && same_text(test, "node()"))
        return 1;
    F_ObjHandleT def = F_ApiGetId(doc, elem, FP_ElementDef);
    xpath_TagSlotT *slot = def ? slot_of_def(doc, def) : NULL;
    ConStringT tag = slot ? hv_StrOrEmpty(slot->tag) : "";
    IntT tagged = *tag != '\0';
    if (test[0] == 't' && same_text(test, "text()"))
        return !tagged;
    if (test[0] == '*' && test[1] == '\0')
        return tagged;
    if (!tagged)
        return 0;
    /* The node tests' texts stay put while the tags are kept: a search
     * changes no expression. */
    if (slot->test != test) {
        slot->test = test;
        slot->matches = same_text(tag, test);
    }
    return slot->matches;
}

IntT xpath_NodeTestMatches(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT test)
{
    return test_matches(doc, elem, test);
}

F_ObjHandleT xpath_StepSelf(F_ObjHandleT doc, F_ObjHandleT context, ConStringT test, IntT step)
{
    (void)step;
    if (!doc)
        return no_doc();
    return test_matches(doc, context, test) ? context : XPATH_SPENT;
}

F_ObjHandleT xpath_StepChild(F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT current,
                             F_ObjHandleT flowRoot, ConStringT test)
{
    hv_LastError = 0;
    if (!doc)
        return no_doc();
    F_ObjHandleT at;
    if (!context && !current) {
        if (flowRoot == XPATH_NO_FLOW_ROOT || !test_matches(doc, flowRoot, test))
            return XPATH_SPENT;
        return flowRoot;
    }
    if (!context)
        return XPATH_SPENT;
    at = current == context ? xpath_FirstChildOf(doc, context) : xpath_NextOf(doc, current);
    for (; at; at = xpath_NextOf(doc, at))
        if (test_matches(doc, at, test))
            return at;
    return XPATH_SPENT;
}

F_ObjHandleT xpath_StepDescendant(F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT current,
                                  F_ObjHandleT flowRoot, ConStringT test, IntT orSelf, IntT firstVisit)
{
    hv_LastError = 0;
    if (!doc)
        return no_doc();
    if (!context) {
        /* The virtual root's descendants are the flow root's whole tree. */
        if (flowRoot == XPATH_NO_FLOW_ROOT || flowRoot < XPATH_MIN_OBJECT_ID)
            return XPATH_SPENT;
        context = flowRoot;
        orSelf = 1;
        if (firstVisit || !current)
            current = flowRoot;
    }
    F_ObjHandleT at = firstVisit && orSelf ? current : next_in_subtree(doc, current, context);
    for (; at; at = next_in_subtree(doc, at, context))
        if (test_matches(doc, at, test))
            return at;
    return XPATH_SPENT;
}

F_ObjHandleT xpath_StepAncestor(F_ObjHandleT doc, F_ObjHandleT current, ConStringT test, IntT orSelf,
                                IntT firstVisit, IntT parentOnly)
{
    hv_LastError = 0;
    if (!doc)
        return no_doc();
    if (current < XPATH_MIN_OBJECT_ID)
        return XPATH_SPENT;
    if (parentOnly) {
        F_ObjHandleT p = xpath_ParentOf(doc, current);
        return test_matches(doc, p, test) ? p : XPATH_SPENT;
    }
    for (F_ObjHandleT at = orSelf && firstVisit ? current : xpath_ParentOf(doc, current); at;
         at = xpath_ParentOf(doc, at))
        if (test_matches(doc, at, test))
            return at;
    return XPATH_SPENT;
}

F_ObjHandleT xpath_StepPrecedingSibling(F_ObjHandleT doc, F_ObjHandleT current, ConStringT test)
{
    hv_LastError = 0;
    if (!doc)
        return no_doc();
    for (F_ObjHandleT at = current >= XPATH_MIN_OBJECT_ID ? xpath_PrevOf(doc, current) : 0; at; at = xpath_PrevOf(doc, at))
        if (test_matches(doc, at, test))
            return at;
    return XPATH_SPENT;
}

F_ObjHandleT xpath_StepPrecedingFollowing(F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT current,
                                          ConStringT test, IntT firstVisit, IntT direction,
                                          IntT siblingsOnly)
{
    hv_LastError = 0;
    if (!doc)
        return no_doc();
    if (context < XPATH_MIN_OBJECT_ID)
        return XPATH_SPENT;
    F_ObjHandleT parent = xpath_ParentOf(doc, context);
    if (!parent)
        return XPATH_SPENT;
    F_ObjHandleT at;
    if (firstVisit) {
        if (direction == 1)
            at = xpath_PrevOf(doc, context) ? xpath_FirstChildOf(doc, parent) : 0;
        else
            at = xpath_NextOf(doc, context);
    } else {
        at = siblingsOnly ? xpath_NextOf(doc, current) : next_in_subtree(doc, current, parent);
    }
    for (; at && at != context; at = siblingsOnly ? xpath_NextOf(doc, at) : next_in_subtree(doc, at, parent))
        if (test_matches(doc, at, test))
            return at;
    return XPATH_SPENT;
}

/* ---- The candidate's attributes --------------------------------------- */

static F_ObjHandleT cachedDoc = 0, cachedElem = 0;
static F_AttributesT cachedAttrs = {0, NULL};
static IntT cacheFull = 0;

void xpath_ForgetCandidateAttributes(void)
{
    if (cacheFull)
        F_ApiDeallocateAttributes(&cachedAttrs);
    cachedAttrs.len = 0;
    cachedAttrs.val = NULL;
    cachedDoc = cachedElem = 0;
    cacheFull = 0;
}

const F_AttributesT *xpath_CandidateAttributes(F_ObjHandleT doc, F_ObjHandleT elem)
{
    if (cacheFull && cachedDoc == doc && cachedElem == elem)
        return &cachedAttrs;
    xpath_ForgetCandidateAttributes();
    cachedAttrs = F_ApiGetAttributes(doc, elem);
    cachedDoc = doc;
    cachedElem = elem;
    cacheFull = 1;
    return &cachedAttrs;
}

F_ObjHandleT xpath_StepAttribute(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT test, IntT *attrIndex)
{
    if (!doc)
        return no_doc();
    if (!elem) {
        hv_LastError = hv_ERR_NO_ELEMENT;
        return 0;
    }
    const F_AttributesT *attrs = xpath_CandidateAttributes(doc, elem);
    IntT any = (test[0] == 'n' && same_text(test, "node()")) || (test[0] == '*' && test[1] == '\0');
    for (IntT i = *attrIndex < 0 ? 0 : *attrIndex + 1; i < (IntT)attrs->len; ++i)
        if (any || same_text(attrs->val[i].name, test)) {
            *attrIndex = i;
            return elem;
        }
    *attrIndex = -1;
    return XPATH_SPENT;
}

/* ---- FrameMaker properties and flows ---------------------------------- */

static IntT type_fits(IntT code, IntT type)
{
    switch (code) {
    case XPATH_FMPROP_IMPORT_OB_FILE:
        return type == FV_FO_GRAPHIC;
    case XPATH_FMPROP_TBL_TAG:
        return type >= FV_FO_TBL && type <= FV_FO_TBL_CELL;
    case XPATH_FMPROP_XREF_NAME:
    case XPATH_FMPROP_XREF_SRC_TEXT:
    case XPATH_FMPROP_XREF_SRC_FILE:
        return type == FV_FO_XREF;
    case XPATH_FMPROP_M_TYPE_NAME:
    case XPATH_FMPROP_M_TEXT:
        return type == FV_FO_MARKER;
    case XPATH_FMPROP_PGF_TAG:
    case XPATH_FMPROP_F_CHANGE_BAR:
    case XPATH_FMPROP_PAGE_NUM_INT:
    case XPATH_FMPROP_PAGE_NUM_STR:
        return 1;
    default:
        return 0;
    }
}

F_ObjHandleT xpath_StepFmProp(F_ObjHandleT doc, F_ObjHandleT context, ConStringT propName, IntT step)
{
    (void)step;
    if (!doc)
        return no_doc();
    if (context < XPATH_MIN_OBJECT_ID)
        return XPATH_SPENT;
    IntT type = F_ApiGetInt(doc, context, FP_ElementType);
    return type_fits(xpath_FmPropCode(propName), type) ? context : XPATH_SPENT;
}

F_ObjHandleT xpath_StepFlow(F_ObjHandleT doc, F_ObjHandleT current, ConStringT flowTag, IntT pageKind)
{
    hv_LastError = 0;
    if (!doc)
        return no_doc();
    F_ObjHandleT flow = hv_KIND_OF(current) == hv_KIND_FLOW ? F_ApiGetId(doc, current, FP_NextFlowInDoc)
                                                           : F_ApiGetId(FV_SessionId, doc, FP_FirstFlowInDoc);
    for (; flow; flow = F_ApiGetId(doc, flow, FP_NextFlowInDoc)) {
        if (pageKind != -1) {
            F_ObjHandleT frame = F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow);
            F_ObjHandleT page = frame ? hv_ObjGetPage(doc, frame) : 0;
            if (!page || hv_KIND_OF(page) != pageKind)
                continue;
        }
        StringT tag = F_ApiGetString(doc, flow, FP_Name);
        IntT same = tag && flowTag && F_StrCmp(tag, flowTag) == 0;
        F_ApiDeallocateString(&tag);
        if (same)
            return flow;
    }
    return XPATH_SPENT;
}
