/*
 * element_tests.cpp -- the tests of one element (see element_tests.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_tests.h"

#include "Common/documents/element_locations.h"
#include "Common/documents/element_tags.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_errors.h"
#include "Common/text/object_kind.h"
#include "Common/text/strings.h"

IntT hv_CheckDocElem(F_ObjHandleT doc, F_ObjHandleT elem)
{
    if (!doc) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    if (!elem) {
        hv_LastError = hv_ERR_NO_ELEMENT;
        return 0;
    }
    return 1;
}

// Untagged text has no definition, so it falls through to the text range test, where either end
// having an object counts as existing.
IntT hv_ElemExists(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_TextRangeT tr;
    if (hv_KIND_OF(obj) == hv_KIND_FLOW)
        return F_ApiGetId(doc, obj, FP_FirstTextFrameInFlow) != 0;
    if (F_ApiGetId(doc, obj, FP_ElementDef))
        return 1;
    tr = F_ApiGetTextRange(doc, obj, FP_TextRange);
    return tr.beg.objId != 0 || tr.end.objId != 0;
}

IntT hv_ElemIsElementOf(F_ObjHandleT doc, F_ObjHandleT elem)
{
    IntT kept, exists;
    // Handles of another kind are rejected before any FrameMaker call is made.
    if (!doc || !elem || hv_KIND_OF(elem) != hv_KIND_ELEMENT)
        return 0;
    // FA_errno is cleared so that a failure inside hv_ElemExists shows. The restore both reports
    // whether any call failed and puts the caller's value back.
    kept = hv_ApiErrnoClear();
    exists = hv_ElemExists(doc, elem);
    return hv_ApiErrnoRestore(kept) && exists;
}

/* One read of a property every element has, the element type: it fails
 * only when FrameMaker does not find elem in doc. */
IntT hv_ElemIsElementOfFast(F_ObjHandleT doc, F_ObjHandleT elem)
{
    IntT kept;
    if (hv_KIND_OF(elem) != hv_KIND_ELEMENT)
        return 0;
    kept = hv_ApiErrnoClear();
    // The value read is ignored; only whether the read set FA_errno matters.
    F_ApiGetInt(doc, elem, FP_ElementType);
    return hv_ApiErrnoRestore(kept);
}

IntT hv_ElemIsEmpty(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ElementRangeT sel;
    StringT tag;
    IntT untagged;
    // A missing or vanished element counts as empty.
    if (!doc || !elem || !hv_ElemExists(doc, elem))
        return 1;
    tag = hv_ElemGetTag(doc, elem, 0);
    untagged = tag[0] == '\0';
    hv_StrFree(&tag);
    // Untagged text and elements with child elements count as not empty, without touching the
    // selection.
    if (untagged || F_ApiGetId(doc, elem, FP_FirstChildElement))
        return 0;
    hv_ElemSetLocation(doc, elem, hv_SELECT_CONTENTS);
    sel = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    // A leaf element's contents are selected; selection offsets of 0 and 0 mean no text, so the
    // result is 1, while any offset above 0 gives 0.
    return (sel.beg.offset > 0 || sel.end.offset > 0) ? 0 : 1;
}

IntT hv_ElemFitsOneParagraph(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_TextRangeT tr;
    IntT type;
    // An object type of 0 for either handle means FrameMaker does not know it.
    if (!doc || !elem || !F_ApiGetObjectType(doc, doc) || !F_ApiGetObjectType(doc, elem))
        return 0;
    type = F_ApiGetInt(doc, elem, FP_ElementType);
    // A table title always fits, while types other than a container never do.
    if (type == FV_FO_TBL_TITLE)
        return 1;
    if (type != FV_FO_CONTAINER)
        return 0;
    tr = F_ApiGetTextRange(doc, elem, FP_TextRange);
    // A container fits when its range begins and ends in the same paragraph and none of its
    // matching text clauses is a text range.
    return tr.beg.objId == tr.end.objId && !hv_ElemHasFlaggedListItem(doc, elem);
}

IntT hv_ElemHasFlaggedListItem(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_IntsT items = F_ApiGetInts(doc, elem, FP_MatchingTextClauses);
    IntT found = 0;
    UIntT i;
    // The loop stops at the first clause whose FP_IsTextRange is non-zero; the list is freed
    // either way.
    for (i = 0; items.val && i < items.len && !found; ++i)
        if (F_ApiGetInt(doc, (F_ObjHandleT)items.val[i], FP_IsTextRange) != 0)
            found = 1;
    F_ApiDeallocateInts(&items);
    return found;
}

IntT hv_IsStructureView(F_ObjHandleT obj)
{
    // FP_Label is read with document 0 and compared exactly, case included.
    StringT title = F_ApiGetString(0, obj, FP_Label);
    IntT is = hv_StrEquals(title, "Structure View");
    F_ApiDeallocateString(&title);
    return is;
}
