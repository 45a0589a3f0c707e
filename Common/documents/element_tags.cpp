/*
 * element_tags.cpp -- an element's tag and the counts by tag (see
 * element_tags.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_tags.h"

#include "Common/documents/element_walk.h"
#include "Common/text/library_errors.h"
#include "Common/text/strings.h"

// Reads the name of the element definition; "" is used when there is no definition or FrameMaker
// gives no name. With the label flag, a non-empty FP_ContextLabel is appended, so tag "Para" with
// label "Note" gives "Para(Note)".
StringT hv_ElemGetTag(F_ObjHandleT doc, F_ObjHandleT elem, IntT label)
{
    F_ObjHandleT def;
    StringT tag;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return hv_StrCopy("");
    }
    def = F_ApiGetId(doc, elem, FP_ElementDef);
    tag = def ? F_ApiGetString(doc, def, FP_Name) : hv_StrCopy("");
    if (!tag)
        tag = hv_StrCopy("");
    if (label) {
        StringT text = F_ApiGetString(doc, elem, FP_ContextLabel);
        if (text && text[0])
            hv_StrAppendMany(&tag, "(", text, ")", NULL, NULL);
        F_ApiDeallocateString(&text);
    }
    return tag;
}

IntT hv_ElemIsUntagged(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT def;
    StringT name;
    IntT untagged;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return 1;
    }
    def = F_ApiGetId(doc, elem, FP_ElementDef);
    if (!def)
        return 1;
    name = F_ApiGetString(doc, def, FP_Name);
    untagged = hv_StrIsEmpty(name);
    F_ApiDeallocateString(&name);
    return untagged;
}

// With an empty tag and all == 1, every child is counted without reading its tag. With an empty
// tag otherwise, only children whose tag is not "" count. A non-empty tag counts exact matches.
// Gives 0 without doc or elem.
IntT hv_ElemCountChildren(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT all)
{
    F_ObjHandleT child;
    IntT n = 0;
    IntT anyTag = hv_StrIsEmpty(tag);
    if (!doc || !elem)
        return 0;
    for (child = F_ApiGetId(doc, elem, FP_FirstChildElement); child;
         child = F_ApiGetId(doc, child, FP_NextSiblingElement)) {
        StringT t;
        if (anyTag && all == 1) {
            ++n;
            continue;
        }
        t = hv_ElemGetTag(doc, child, 0);
        if (anyTag ? t[0] != '\0' : hv_StrEquals(t, tag))
            ++n;
        hv_StrFree(&t);
    }
    return n;
}

IntT hv_ElemCountSiblings(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT all)
{
    F_ObjHandleT parent;
    if (!doc || !elem)
        return 0;
    parent = F_ApiGetId(doc, elem, FP_ParentElement);
    // A root element with no parent counts as 1, itself alone, whatever the tag.
    if (!parent)
        return 1;
    return hv_ElemCountChildren(doc, parent, tag, all);
}

IntT hv_ElemCountDescendants(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT self, IntT untagged)
{
    F_ObjHandleT cur;
    IntT n = self ? 1 : 0;
    IntT anyTag = hv_StrIsEmpty(tag);
    if (!doc || !elem)
        return -1;
    // The walk state is set to step down before the first step; the loop ends when the walk
    // returns 0 or comes back to elem.
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    for (cur = F_ApiGetId(doc, elem, FP_FirstChildElement); cur && cur != elem; cur = hv_ElemWalkNext(doc, cur)) {
        StringT t;
        // Steps that report hv_WALK_UP are not counted; only steps down or across are.
        if (hv_ElemWalkState.stepCode == hv_WALK_UP)
            continue;
        t = hv_ElemGetTag(doc, cur, 0);
        // An untagged element counts only with the untagged flag. A tagged one counts for an empty
        // tag or an exact match.
        if (t[0] == '\0' ? untagged != 0 : (anyTag || hv_StrEquals(t, tag)))
            ++n;
        hv_StrFree(&t);
    }
    return n;
}
