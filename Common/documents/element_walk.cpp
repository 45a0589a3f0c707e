/*
 * element_walk.cpp -- the element tree and its walk.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_walk.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/diagnostics.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/graphics.h"
#include "Common/documents/session_docs.h"
#include "Common/system/arithmetic.h"
#include "Common/text/library_errors.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

/* ---- The walk ------------------------------------------------------ */

hv_ElemWalkStateT hv_ElemWalkState = {0, 0};
F_IntsT hv_ElemWalkStateStack = {0, NULL};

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

F_ObjHandleT hv_ElemWalkNext(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT next;
    if (!doc || !elem)
        return 0;
    if (!hv_ElemWalkState.on)
        return elem;
    if (hv_ElemWalkState.stepCode != hv_WALK_UP) {
        next = F_ApiGetId(doc, elem, FP_ElemFirstChild);
        if (next) {
            hv_ElemWalkState.stepCode = hv_WALK_DOWN;
            return next;
        }
    }
    next = F_ApiGetId(doc, elem, FP_ElemNextSibling);
    if (next) {
        hv_ElemWalkState.stepCode = hv_WALK_NEXT;
        return next;
    }
    hv_ElemWalkState.stepCode = hv_WALK_UP;
    return F_ApiGetId(doc, elem, FP_ElemParent);
}

/* 1 when the element's definition has a non-empty name. */
static IntT elem_is_tagged(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT def = F_ApiGetId(doc, elem, FP_ElemDef);
    StringT name;
    IntT tagged;
    if (!def)
        return 0;
    name = F_ApiGetString(doc, def, FP_ObjName);
    tagged = name && name[0];
    F_ApiDeallocateString(&name);
    return tagged;
}

F_ObjHandleT hv_ElemWalkNextTagged(F_ObjHandleT doc, F_ObjHandleT elem)
{
    if (!doc || !elem)
        return 0;
    if (!hv_ElemWalkState.on)
        return elem;
    do {
        elem = hv_ElemWalkNext(doc, elem);
    } while (elem && !elem_is_tagged(doc, elem));
    return elem;
}

void hv_ElemWalkPushState(void)
{
    hv_IntsPush(&hv_ElemWalkStateStack, hv_ElemWalkState.stepCode);
}

void hv_ElemWalkPopState(void)
{
    UIntT n = hv_ElemWalkStateStack.len;
    if (n == 0 || !hv_ElemWalkStateStack.val)
        return;
    hv_ElemWalkState.stepCode = hv_ElemWalkStateStack.val[n - 1];
    hv_IntsRemove(&hv_ElemWalkStateStack, 0, (IntT)n - 1);
}

/* ---- Tree and position ------------------------------------------------ */

F_ObjHandleT hv_DocGetRootElem(F_ObjHandleT docOrBook, ConStringT flowName, F_ObjHandleT flow)
{
    IntT kind = (IntT)(docOrBook >> 24);
    if (!docOrBook)
        return 0;
    if (kind == 2)
        return F_ApiGetId(docOrBook, docOrBook, FP_HighestLevelElement);
    if (kind != 4)
        return 0;
    if (!flow)
        flow = hv_DocGetFlow(docOrBook, flowName, 1);
    if (!flow)
        return 0;
    return F_ApiGetId(docOrBook, flow, FP_HighestLevelElement);
}

static F_ObjHandleT doc_or_active(F_ObjHandleT doc)
{
    return doc ? doc : F_ApiGetId(0, 0, FP_SessionActiveDoc);
}

F_ObjHandleT hv_ElemGetTopAncestor(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT parent;
    doc = doc_or_active(doc);
    if (!doc || !elem)
        return 0;
    while ((parent = F_ApiGetId(doc, elem, FP_ElemParent)) != 0)
        elem = parent;
    return elem;
}

IntT hv_ElemGetDepth(F_ObjHandleT doc, F_ObjHandleT ancestor, F_ObjHandleT elem)
{
    IntT n = 0;
    doc = doc_or_active(doc);
    if (!doc || !elem)
        return -1;
    if (!ancestor) {
        while ((elem = F_ApiGetId(doc, elem, FP_ElemParent)) != 0)
            ++n;
        return n;
    }
    while (elem && elem != ancestor) {
        elem = F_ApiGetId(doc, elem, FP_ElemParent);
        ++n;
    }
    return n;
}

F_ObjHandleT hv_ElemGetNthChild(F_ObjHandleT doc, F_ObjHandleT elem, IntT n, IntT sibling)
{
    F_ObjHandleT child;
    IntT i = 1;
    if (!hv_CheckDocElem(doc, elem))
        return 0;
    if (sibling)
        elem = F_ApiGetId(doc, elem, FP_ElemParent);
    if (!elem || n <= 0)
        return 0;
    for (child = F_ApiGetId(doc, elem, FP_ElemFirstChild); child && i < n; ++i)
        child = F_ApiGetId(doc, child, FP_ElemNextSibling);
    return child;
}

/* A root stands alone at its level: its place is 1. */
IntT hv_ElemGetSiblingIndex(F_ObjHandleT doc, F_ObjHandleT elem, IntT position)
{
    F_ObjHandleT parent, child;
    IntT n = 0;
    if (!hv_CheckDocElem(doc, elem))
        return 0;
    parent = F_ApiGetId(doc, elem, FP_ElemParent);
    if (!parent)
        return position == 1 ? 1 : 0;
    for (child = F_ApiGetId(doc, parent, FP_ElemFirstChild); child;
         child = F_ApiGetId(doc, child, FP_ElemNextSibling)) {
        ++n;
        if (position == 1 && child == elem)
            return n;
    }
    return n;
}

IntT hv_ElemCountChildren(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT all)
{
    F_ObjHandleT child;
    IntT n = 0;
    IntT anyTag = hv_StrIsEmpty(tag);
    if (!doc || !elem)
        return 0;
    for (child = F_ApiGetId(doc, elem, FP_ElemFirstChild); child;
         child = F_ApiGetId(doc, child, FP_ElemNextSibling)) {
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
    parent = F_ApiGetId(doc, elem, FP_ElemParent);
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
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    for (cur = F_ApiGetId(doc, elem, FP_ElemFirstChild); cur && cur != elem; cur = hv_ElemWalkNext(doc, cur)) {
        StringT t;
        if (hv_ElemWalkState.stepCode == hv_WALK_UP)
            continue;
        t = hv_ElemGetTag(doc, cur, 0);
        if (t[0] == '\0' ? untagged != 0 : (anyTag || hv_StrEquals(t, tag)))
            ++n;
        hv_StrFree(&t);
    }
    return n;
}

static IntT tag_is(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT label)
{
    StringT t = hv_ElemGetTag(doc, elem, label);
    IntT same = hv_StrEquals(t, tag);
    hv_StrFree(&t);
    return same;
}

F_ObjHandleT hv_ElemFindChildByTag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT label)
{
    F_ObjHandleT child;
    if (!doc || !elem)
        return 0;
    for (child = F_ApiGetId(doc, elem, FP_ElemFirstChild); child;
         child = F_ApiGetId(doc, child, FP_ElemNextSibling))
        if (tag_is(doc, child, tag, label))
            return child;
    return 0;
}

F_ObjHandleT hv_ElemFindNextSiblingByTag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT label)
{
    F_ObjHandleT sib;
    if (!doc || !elem)
        return 0;
    for (sib = F_ApiGetId(doc, elem, FP_ElemNextSibling); sib; sib = F_ApiGetId(doc, sib, FP_ElemNextSibling))
        if (tag_is(doc, sib, tag, label))
            return sib;
    return 0;
}

F_ObjHandleT hv_ElemFindAncestorByTag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT self)
{
    F_ObjHandleT cur;
    if (!doc || !elem)
        return 0;
    for (cur = self ? elem : F_ApiGetId(doc, elem, FP_ElemParent); cur; cur = F_ApiGetId(doc, cur, FP_ElemParent))
        if (tag_is(doc, cur, tag, 0))
            return cur;
    return 0;
}

F_ObjHandleT hv_ElemFindAncestor(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, F_ObjHandleT ancestor)
{
    F_ObjHandleT cur;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    for (cur = F_ApiGetId(doc, elem, FP_ElemParent); cur; cur = F_ApiGetId(doc, cur, FP_ElemParent)) {
        if (ancestor ? cur == ancestor : tag_is(doc, cur, tag, 0))
            return cur;
    }
    return 0;
}

/* The flow whose text-frame chain holds the frame. */
static F_ObjHandleT flow_of_frame(F_ObjHandleT doc, F_ObjHandleT frame)
{
    F_ObjHandleT flow, tf;
    if (!frame)
        return 0;
    for (flow = F_ApiGetId(0, doc, FP_DocFirstFlow); flow; flow = F_ApiGetId(doc, flow, FP_FlowNextInDoc))
        for (tf = F_ApiGetId(doc, flow, FP_FlowFirstTextFrame); tf; tf = F_ApiGetId(doc, tf, FP_TextFrameNextInFlow))
            if (tf == frame)
                return flow;
    return 0;
}

F_ObjHandleT hv_ObjGetFlow(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_ObjHandleT flow, top;
    if (!doc || !obj)
        return 0;
    switch (obj >> 24) {
    case 31:
        return flow_of_frame(doc, F_ApiGetId(doc, obj, FP_PgfTextFrame));
    case 19:
        return flow_of_frame(doc, obj);
    case 42:
        top = hv_ElemGetTopAncestor(doc, obj);
        for (flow = F_ApiGetId(0, doc, FP_DocFirstFlow); flow; flow = F_ApiGetId(doc, flow, FP_FlowNextInDoc))
            if (top && F_ApiGetId(doc, flow, FP_HighestLevelElement) == top)
                return flow;
        return 0;
    default:
        return 0;
    }
}

F_ObjHandleT hv_ElemGetParentInBook(F_ObjHandleT docOrBook, F_ObjHandleT elem, F_ObjHandleT *book)
{
    F_ObjHandleT parent, b, comp, found = 0, bookElem;
    StringT path;
    if (book)
        *book = 0;
    if (!docOrBook || !elem)
        return 0;
    parent = F_ApiGetId(docOrBook, elem, FP_ElemParent);
    if (parent)
        return parent;
    if (!book || (docOrBook >> 24) == 2)
        return 0;
    b = hv_DocGetBook(docOrBook);
    if (!b)
        return 0;
    path = F_ApiGetString(0, docOrBook, FP_ObjName);
    for (comp = hv_BookFirstComponent(b, FV_BK_DOCUMENT); comp; comp = hv_BookNextComponent(b, FV_BK_DOCUMENT)) {
        StringT name = F_ApiGetString(b, comp, FP_ObjName);
        IntT same = hv_StrEqualsNoCase(name, path);
        F_ApiDeallocateString(&name);
        if (same) {
            found = comp;
            break;
        }
    }
    F_ApiDeallocateString(&path);
    if (!found)
        return 0;
    bookElem = F_ApiGetId(b, found, FP_ComponentBookElement);
    if (bookElem)
        *book = b;
    return bookElem;
}

F_ObjHandleT hv_DocGetBookComponentElem(F_ObjHandleT doc, ConStringT path, F_ObjHandleT *book)
{
    F_ObjHandleT b = hv_DocGetBook(doc);
    F_ObjHandleT comp = 0;
    if (book)
        *book = b;
    if (!b)
        return 0;
    comp = hv_BookGetComponentOfDoc(b, doc, path);
    return comp ? F_ApiGetId(b, comp, FP_ComponentBookElement) : 0;
}

/* ---- Tags, tests and definitions ------------------------------------- */

StringT hv_ElemGetTag(F_ObjHandleT doc, F_ObjHandleT elem, IntT label)
{
    F_ObjHandleT def;
    StringT tag;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return hv_StrCopy("");
    }
    def = F_ApiGetId(doc, elem, FP_ElemDef);
    tag = def ? F_ApiGetString(doc, def, FP_ObjName) : hv_StrCopy("");
    if (!tag)
        tag = hv_StrCopy("");
    if (label) {
        StringT text = F_ApiGetString(doc, elem, FP_ElemLabel);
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
    def = F_ApiGetId(doc, elem, FP_ElemDef);
    if (!def)
        return 1;
    name = F_ApiGetString(doc, def, FP_ObjName);
    untagged = hv_StrIsEmpty(name);
    F_ApiDeallocateString(&name);
    return untagged;
}

IntT hv_IsStructureView(F_ObjHandleT obj)
{
    StringT title = F_ApiGetString(0, obj, FP_ObjTitle);
    IntT is = hv_StrEquals(title, "Structure View");
    F_ApiDeallocateString(&title);
    return is;
}

IntT hv_ElemExists(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_TextRangeT tr;
    if ((obj >> 24) == 30)
        return F_ApiGetId(doc, obj, FP_FlowFirstTextFrame) != 0;
    if (F_ApiGetId(doc, obj, FP_ElemDef))
        return 1;
    tr = F_ApiGetTextRange(doc, obj, FP_ElemTextRange);
    return tr.beg.objId != 0 || tr.end.objId != 0;
}

IntT hv_ElemIsEmpty(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ElementRangeT sel;
    StringT tag;
    IntT untagged;
    if (!doc || !elem || !hv_ElemExists(doc, elem))
        return 1;
    tag = hv_ElemGetTag(doc, elem, 0);
    untagged = tag[0] == '\0';
    hv_StrFree(&tag);
    if (untagged || F_ApiGetId(doc, elem, FP_ElemFirstChild))
        return 0;
    hv_ElemSetLocation(doc, elem, hv_SELECT_CONTENTS);
    sel = F_ApiGetElementRange(0, doc, FP_DocElementSelection);
    return (sel.beg.offset > 0 || sel.end.offset > 0) ? 0 : 1;
}

IntT hv_ElemFitsOneParagraph(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_TextRangeT tr;
    IntT type;
    if (!doc || !elem || !F_ApiGetObjectType(doc, doc) || !F_ApiGetObjectType(doc, elem))
        return 0;
    type = F_ApiGetInt(doc, elem, FP_ElemType);
    if (type == FV_FO_TBL_TITLE)
        return 1;
    if (type != FV_FO_CONTAINER)
        return 0;
    tr = F_ApiGetTextRange(doc, elem, FP_ElemTextRange);
    return tr.beg.objId == tr.end.objId && !hv_ElemHasFlaggedListItem(doc, elem);
}

IntT hv_ElemHasFlaggedListItem(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_IntsT items = F_ApiGetInts(doc, elem, FP_ElemListItems);
    IntT found = 0;
    UIntT i;
    for (i = 0; items.val && i < items.len && !found; ++i)
        if (F_ApiGetInt(doc, (F_ObjHandleT)items.val[i], FP_ElemListItemFlag) != 0)
            found = 1;
    F_ApiDeallocateInts(&items);
    return found;
}

IntT hv_ElemDefInCatalog(F_ObjHandleT doc, ConStringT tag, F_ObjHandleT def, IntT flags)
{
    F_ElementCatalogEntriesT cat;
    IntT found = 0;
    UIntT i;
    if (!doc)
        return 0;
    if (!hv_StrIsEmpty(tag))
        def = F_ApiGetNamedObject(doc, FO_ElementDef, tag);
    if (!def)
        return 0;
    cat = F_ApiGetElementCatalog(doc);
    for (i = 0; cat.val && i < cat.len && !found; ++i)
        if ((F_ObjHandleT)cat.val[i].objId == def && (flags == 0 || cat.val[i].flags == flags))
            found = 1;
    F_ApiDeallocateElementCatalogEntries(&cat);
    return found;
}

IntT hv_ElemDefIsOfType(F_ObjHandleT doc, ConStringT tag, IntT defType)
{
    F_ObjHandleT def;
    if (!doc) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    def = F_ApiGetNamedObject(doc, FO_ElementDef, tag);
    return def && F_ApiGetInt(doc, def, FP_ElemDefType) == defType;
}

F_StringsT hv_DocListObjectNames(F_ObjHandleT doc, IntT firstProp, IntT nextProp, IntT typeProp, IntT type)
{
    F_StringsT names = {0, NULL};
    F_ObjHandleT obj;
    hv_StringsInit(&names, 0, 0);
    if (!doc)
        return names;
    for (obj = F_ApiGetId(0, doc, firstProp); obj; obj = F_ApiGetId(doc, obj, nextProp)) {
        StringT name;
        if (typeProp && F_ApiGetInt(doc, obj, typeProp) != type)
            continue;
        name = F_ApiGetString(doc, obj, FP_ObjName);
        hv_StringsPush(&names, name);
        F_ApiDeallocateString(&name);
    }
    return names;
}

void hv_DocGetElemDefNamesOfType(F_ObjHandleT doc, IntT defType, F_StringsT *names)
{
    if (!names)
        return;
    hv_StringsFree(names);
    *names = hv_DocListObjectNames(doc, FP_DocFirstElementDef, FP_ElemDefNext, FP_ElemDefType, defType);
}

F_StringsT hv_DocGetConditionNames(F_ObjHandleT doc)
{
    return hv_DocListObjectNames(doc, FP_DocFirstCondFmt, FP_CondFmtNext, 0, 0);
}

StringT hv_RandomLetters(void)
{
    char letters[9];
    IntT i;
    for (i = 0; i < 8; ++i)
        letters[i] = (char)(hv_RoundToInt(hv_RandomInt(0, 25, 1)) + 64);
    letters[8] = '\0';
    return hv_StrCopy(letters);
}

/* ---- Changes ---------------------------------------------------------- */

IntT hv_DeleteElement(F_ObjHandleT doc, F_ObjHandleT elem)
{
    IntT type, kept;
    StringT tag;
    IntT untagged;
    F_ObjHandleT parent, obj, table;
    FA_errno = 0;
    hv_LastError = 0;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    type = F_ApiGetInt(doc, elem, FP_ElemType);
    tag = hv_ElemGetTag(doc, elem, 0);
    untagged = hv_StrIsEmpty(tag);
    hv_StrFree(&tag);
    FA_errno = 0;
    hv_LastError = 0;
    parent = F_ApiGetId(doc, elem, FP_ElemParent);
    if (untagged) {
        hv_DebugLogEvent(doc, elem, "Preparing to delete text node (hv_DeleteElement)");
        hv_ElemSetLocation(doc, elem, hv_SELECT_ELEMENT);
        F_ApiClear(doc, 0);
    } else {
        switch (type) {
        case FV_FO_TBL_TITLE:
            hv_DebugLogEvent(doc, elem, "Preparing to delete table title (hv_DeleteElement)");
            F_ApiSetInt(doc, F_ApiGetId(doc, parent, FP_ElemObject), FP_TblTitlePosition, 0);
            break;
        case FV_FO_TBL_HEADING:
        case FV_FO_TBL_FOOTING: {
            IntT rows;
            hv_DebugLogEvent(doc, elem, "Preparing to delete table heading (hv_DeleteElement)");
            rows = hv_ElemCountChildren(doc, elem, "", 0);
            obj = F_ApiGetId(doc, F_ApiGetId(doc, elem, FP_ElemFirstChild), FP_ElemObject);
            table = F_ApiGetId(doc, obj, FP_RowTable);
            F_ApiDeleteRows(doc, table, obj, rows);
            break;
        }
        case FV_FO_TBL_BODY:
            hv_DebugLogEvent(doc, elem, "Preparing to delete table body (hv_DeleteElement)");
            F_ApiDelete(doc, parent);
            break;
        case FV_FO_TBL_ROW:
            hv_DebugLogEvent(doc, elem, "Preparing to delete table row (hv_DeleteElement)");
            if (F_ApiGetInt(doc, parent, FP_ElemType) == FV_FO_TBL_BODY &&
                hv_ElemCountChildren(doc, parent, "", 0) == 1) {
                F_ApiDelete(doc, F_ApiGetId(doc, parent, FP_ElemParent));
            } else {
                obj = F_ApiGetId(doc, elem, FP_ElemObject);
                F_ApiDeleteRows(doc, F_ApiGetId(doc, obj, FP_RowTable), obj, 1);
            }
            break;
        case FV_FO_TBL_CELL:
            hv_LastError = hv_ERR_CANNOT_DELETE_CELL;
            FA_errno = FE_BadObjId;
            break;
        default:
            hv_DebugLogEvent(doc, elem, "Preparing to delete container element (hv_DeleteElement)");
            F_ApiDelete(doc, elem);
            break;
        }
    }
    kept = FA_errno;
    hv_DebugLogEvent(doc, elem, "Done deleting element (hv_DeleteElement)");
    FA_errno = kept;
    return FA_errno == 0 ? 1 : 0;
}

/* The stop element is tested after every plain step, so an untagged
 * element standing in that place cannot carry the walk past the subtree. */
void hv_ElemReapplyDefs(F_ObjHandleT doc, F_ObjHandleT elem, IntT subtree)
{
    F_ObjHandleT stop, cur;
    if (!doc || !elem)
        return;
    hv_ElemWalkPushState();
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    stop = F_ApiGetId(doc, elem, FP_ElemNextSibling);
    if (!stop)
        stop = F_ApiGetId(doc, elem, FP_ElemParent);
    for (cur = elem; cur && cur != stop; cur = hv_ElemWalkNext(doc, cur)) {
        if (hv_ElemWalkState.stepCode != hv_WALK_UP) {
            F_ObjHandleT def = F_ApiGetId(doc, cur, FP_ElemDef);
            if (def)
                F_ApiSetId(doc, cur, FP_ElemDef, def);
        }
        if (!subtree)
            break;
    }
    hv_ElemWalkPopState();
}

/* The defaults of both subtree filters: the main flow and its root. */
static F_ObjHandleT subtree_top(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top)
{
    if (!flow)
        flow = F_ApiGetId(0, doc, FP_DocMainFlow);
    if (!top)
        top = F_ApiGetId(doc, flow, FP_HighestLevelElement);
    return top;
}

static void filter_subtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list, IntT prune)
{
    F_IntsT result = {0, NULL};
    F_ObjHandleT cur;
    if (!list)
        return;
    hv_ElemWalkPushState();
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    hv_IntsInit(&result, 0, 0);
    top = doc ? subtree_top(doc, flow, top) : 0;
    if (prune && (!top || hv_IntsFind(list, (IntT)top) < 0)) {
        hv_IntsFree(list);
        hv_IntsInit(list, 0, 0);
        hv_IntsFree(&result);
        hv_ElemWalkPopState();
        return;
    }
    if (top && hv_IntsFind(list, (IntT)top) >= 0)
        hv_IntsPush(&result, (IntT)top);
    for (cur = top ? F_ApiGetId(doc, top, FP_ElemFirstChild) : 0; cur && cur != top;
         cur = hv_ElemWalkNext(doc, cur)) {
        IntT member;
        if (hv_ElemWalkState.stepCode == hv_WALK_UP)
            continue;
        member = hv_IntsFind(list, (IntT)cur) >= 0;
        if (member)
            hv_IntsPush(&result, (IntT)cur);
        else if (prune)
            hv_ElemWalkState.stepCode = hv_WALK_UP;
    }
    hv_IntsFree(list);
    *list = result;
    hv_ElemWalkPopState();
}

void hv_ElemsKeepInSubtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list)
{
    filter_subtree(doc, flow, top, list, 1);
}

void hv_ElemsOrderInSubtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list)
{
    filter_subtree(doc, flow, top, list, 0);
}

/* ---- Pages ------------------------------------------------------------ */

static F_ObjHandleT frame_at(F_ObjHandleT doc, F_ObjHandleT obj, IntT offset)
{
    F_TextLocT loc;
    F_PropValT pv;
    if (!obj)
        return 0;
    loc.objId = obj;
    loc.offset = offset;
    pv = F_ApiGetTextPropVal(doc, &loc, FP_PgfTextFrame);
    return pv.propVal.valType == FT_Id || pv.propVal.valType == FT_Integer ? (F_ObjHandleT)pv.propVal.u.ival : 0;
}

static void add_page(F_IntsT *pages, F_ObjHandleT doc, F_ObjHandleT frame)
{
    F_ObjHandleT page = frame ? hv_ObjGetPage(doc, frame) : 0;
    if (hv_IntsFind(pages, (IntT)page) < 0)
        hv_IntsPush(pages, (IntT)page);
}

static void add_row_pages(F_IntsT *pages, F_ObjHandleT doc, F_ObjHandleT row)
{
    F_ObjHandleT cell = F_ApiGetId(doc, row, FP_RowFirstCell);
    add_page(pages, doc, frame_at(doc, F_ApiGetId(doc, cell, FP_TextFrameFirstPgf), 0));
}

F_IntsT hv_ElemGetPages(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_IntsT pages = {0, NULL};
    IntT type, i;
    F_ObjHandleT obj, frame = 0, table = 0, row;
    F_TextLocT loc = {0, 0};
    hv_IntsInit(&pages, 0, 0);
    if (!doc || !elem)
        return pages;
    type = F_ApiGetInt(doc, elem, FP_ElemType);
    obj = F_ApiGetId(doc, elem, FP_ElemObject);
    if (type == FV_FO_CONTAINER) {
        F_TextRangeT tr = F_ApiGetTextRange(doc, elem, FP_ElemTextRange);
        loc = tr.beg;
        for (i = 0; i < 10000 && loc.objId; ++i) {
            add_page(&pages, doc, frame_at(doc, loc.objId, loc.offset));
            if (loc.objId == tr.end.objId)
                break;
            loc.objId = F_ApiGetId(doc, loc.objId, FP_PgfNext);
            loc.offset = 0;
        }
        add_page(&pages, doc, frame_at(doc, tr.end.objId, tr.end.offset));
        return pages;
    }
    if (type >= FV_FO_SYS_VAR && type <= FV_FO_EQN) {
        if (type == FV_FO_SYS_VAR || type == FV_FO_XREF)
            loc = F_ApiGetTextRange(doc, obj, FP_ElemTextRange).beg;
        else if (type == FV_FO_MARKER)
            loc = F_ApiGetTextLoc(doc, obj, FP_MarkerTextLoc);
        else if (type == FV_FO_FOOTNOTE || type == FV_FO_GRAPHIC)
            frame = F_ApiGetId(doc, obj, FP_PgfTextFrame);
        else
            frame = F_ApiGetId(doc, obj, FP_FrameParent);
        add_page(&pages, doc, frame ? frame : frame_at(doc, loc.objId, loc.offset));
        return pages;
    }
    if (type < FV_FO_TBL || type > FV_FO_TBL_CELL)
        return pages;
    if (type == FV_FO_TBL_ROW) {
        add_row_pages(&pages, doc, obj);
        return pages;
    }
    if (type == FV_FO_TBL_CELL) {
        add_row_pages(&pages, doc, F_ApiGetId(doc, obj, FP_CellRow));
        return pages;
    }
    table = type == FV_FO_TBL ? obj : F_ApiGetId(doc, F_ApiGetId(doc, elem, FP_ElemParent), FP_ElemObject);
    if (type != FV_FO_TBL_TITLE) {
        for (row = F_ApiGetId(doc, table, FP_TblFirstRow); row; row = F_ApiGetId(doc, row, FP_RowNext)) {
            IntT rowType = F_ApiGetInt(doc, row, FP_RowType);
            if ((type == FV_FO_TBL_HEADING && rowType != FV_ROW_HEADING) ||
                (type == FV_FO_TBL_BODY && rowType != FV_ROW_BODY) ||
                (type == FV_FO_TBL_FOOTING && rowType != FV_ROW_FOOTING))
                continue;
            add_row_pages(&pages, doc, row);
        }
    }
    if (type == FV_FO_TBL || type == FV_FO_TBL_TITLE) {
        F_ObjHandleT title = F_ApiGetId(doc, table, FP_TextFrameFirstPgf);
        if (title)
            add_page(&pages, doc, frame_at(doc, title, 0));
    }
    return pages;
}

/* A place on no page numbers 0 (printed ""), never page 1. */
F_IntsT hv_ElemGetPageNums(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_IntsT pages = hv_ElemGetPages(doc, elem);
    UIntT i;
    for (i = 0; i < pages.len; ++i)
        pages.val[i] = pages.val[i] ? F_ApiGetInt(doc, (F_ObjHandleT)pages.val[i], FP_PageNum) + 1 : 0;
    return pages;
}

F_StringsT hv_ElemGetPageNumStrings(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_IntsT pages = hv_ElemGetPages(doc, elem);
    F_StringsT out = {0, NULL};
    UIntT i;
    hv_StringsInit(&out, 0, 0);
    for (i = 0; i < pages.len; ++i) {
        StringT s = pages.val[i] ? F_ApiGetString(doc, (F_ObjHandleT)pages.val[i], FP_PageNumString)
                                 : hv_StrCopy("");
        hv_StringsPush(&out, s);
        F_ApiDeallocateString(&s);
    }
    hv_IntsFree(&pages);
    return out;
}
