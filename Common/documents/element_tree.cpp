/*
 * element_tree.cpp -- the way up and down an element tree (see
 * element_tree.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_tree.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/element_tags.h"
#include "Common/documents/element_tests.h"
#include "Common/documents/session_docs.h"
#include "Common/text/library_errors.h"
#include "Common/text/object_kind.h"
#include "Common/text/strings.h"

// A book's root comes from the book object itself. For a document, a given flow wins over
// flowName, which hv_DocGetFlow resolves only when flow is 0. Any other kind of object gives 0.
F_ObjHandleT hv_DocGetRootElem(F_ObjHandleT docOrBook, ConStringT flowName, F_ObjHandleT flow)
{
    IntT kind = hv_KIND_OF(docOrBook);
    if (!docOrBook)
        return 0;
    if (kind == hv_KIND_BOOK)
        return F_ApiGetId(docOrBook, docOrBook, FP_HighestLevelElement);
    if (kind != hv_KIND_DOC)
        return 0;
    if (!flow)
        flow = hv_DocGetFlow(docOrBook, flowName, 1);
    if (!flow)
        return 0;
    return F_ApiGetId(docOrBook, flow, FP_HighestLevelElement);
}

// Lets the ancestry helpers take 0 for the active document; with no active document the result is
// still 0, which the callers treat as failure.
static F_ObjHandleT doc_or_active(F_ObjHandleT doc)
{
    return doc ? doc : F_ApiGetId(0, 0, FP_ActiveDoc);
}

F_ObjHandleT hv_ElemGetTopAncestor(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT parent;
    doc = doc_or_active(doc);
    if (!doc || !elem)
        return 0;
    // Climbs until the parent read back is 0, so the result is the tree's root; an element that is
    // already a root comes back unchanged.
    while ((parent = F_ApiGetId(doc, elem, FP_ParentElement)) != 0)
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
        while ((elem = F_ApiGetId(doc, elem, FP_ParentElement)) != 0)
            ++n;
        return n;
    }
    // elem equal to ancestor gives 0, and an ancestor one level up gives 1.
    while (elem && elem != ancestor) {
        elem = F_ApiGetId(doc, elem, FP_ParentElement);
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
        elem = F_ApiGetId(doc, elem, FP_ParentElement);
    // n counts from 1, so 0 or a negative n gives 0. With the sibling flag, a root has no parent
    // and also gives 0.
    if (!elem || n <= 0)
        return 0;
    // Takes n-1 steps along the sibling chain from the first child; a chain shorter than n ends at
    // 0, which is returned.
    for (child = F_ApiGetId(doc, elem, FP_FirstChildElement); child && i < n; ++i)
        child = F_ApiGetId(doc, child, FP_NextSiblingElement);
    return child;
}

/* A root stands alone at its level: its place is 1. */
IntT hv_ElemGetSiblingIndex(F_ObjHandleT doc, F_ObjHandleT elem, IntT position)
{
    F_ObjHandleT parent, child;
    IntT n = 0;
    if (!hv_CheckDocElem(doc, elem))
        return 0;
    parent = F_ApiGetId(doc, elem, FP_ParentElement);
    if (!parent)
        return position == 1 ? 1 : 0;
    // With position 1 the count stops at elem and is its place; otherwise the loop runs to the
    // end. Example: the third of five children gives 3 with position 1 and 5 otherwise.
    for (child = F_ApiGetId(doc, parent, FP_FirstChildElement); child;
         child = F_ApiGetId(doc, child, FP_NextSiblingElement)) {
        ++n;
        if (position == 1 && child == elem)
            return n;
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

/* The first element with the tag from first on, each next one read from
 * the one before through step (next sibling or parent). */
static F_ObjHandleT first_with_tag(F_ObjHandleT doc, F_ObjHandleT first, IntT step, ConStringT tag, IntT label)
{
    F_ObjHandleT cur;
    for (cur = first; cur; cur = F_ApiGetId(doc, cur, step))
        if (tag_is(doc, cur, tag, label))
            return cur;
    return 0;
}

F_ObjHandleT hv_ElemFindChildByTag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT label)
{
    if (!doc || !elem)
        return 0;
    return first_with_tag(doc, F_ApiGetId(doc, elem, FP_FirstChildElement), FP_NextSiblingElement, tag, label);
}

F_ObjHandleT hv_ElemFindNextSiblingByTag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT label)
{
    if (!doc || !elem)
        return 0;
    return first_with_tag(doc, F_ApiGetId(doc, elem, FP_NextSiblingElement), FP_NextSiblingElement, tag, label);
}

F_ObjHandleT hv_ElemFindAncestorByTag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT self)
{
    if (!doc || !elem)
        return 0;
    // With self set, the element itself is tested first. The label passed to the tag test is
    // always 0 here, unlike in the child and sibling searches.
    return first_with_tag(doc, self ? elem : F_ApiGetId(doc, elem, FP_ParentElement), FP_ParentElement, tag, 0);
}

F_ObjHandleT hv_ElemFindAncestor(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, F_ObjHandleT ancestor)
{
    F_ObjHandleT cur;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    // Starts at the parent, so elem never matches itself. A given ancestor takes precedence, and
    // tag is then not read.
    for (cur = F_ApiGetId(doc, elem, FP_ParentElement); cur; cur = F_ApiGetId(doc, cur, FP_ParentElement)) {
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
    // Walks every flow's whole text-frame chain until it meets the frame, so the cost grows with
    // the document's count of text frames.
    for (flow = F_ApiGetId(0, doc, FP_FirstFlowInDoc); flow; flow = F_ApiGetId(doc, flow, FP_NextFlowInDoc))
        for (tf = F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow); tf; tf = F_ApiGetId(doc, tf, FP_NextTextFrameInFlow))
            if (tf == frame)
                return flow;
    return 0;
}

F_ObjHandleT hv_ObjGetFlow(F_ObjHandleT doc, F_ObjHandleT obj)
{
    F_ObjHandleT flow, top;
    if (!doc || !obj)
        return 0;
    switch (hv_KIND_OF(obj)) {
    case FO_Pgf:
        return flow_of_frame(doc, F_ApiGetId(doc, obj, FP_InTextFrame));
    case FO_TextFrame:
        return flow_of_frame(doc, obj);
    case hv_KIND_ELEMENT:
        // An element is matched through its root: the answer is the flow whose highest-level
        // element is the element's top ancestor.
        top = hv_ElemGetTopAncestor(doc, obj);
        for (flow = F_ApiGetId(0, doc, FP_FirstFlowInDoc); flow; flow = F_ApiGetId(doc, flow, FP_NextFlowInDoc))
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
    parent = F_ApiGetId(docOrBook, elem, FP_ParentElement);
    if (parent)
        return parent;
    // The book is looked for only when the caller passed book, and never when docOrBook is itself
    // a book.
    if (!book || hv_KIND_OF(docOrBook) == hv_KIND_BOOK)
        return 0;
    b = hv_DocGetBook(docOrBook);
    if (!b)
        return 0;
    path = F_ApiGetString(0, docOrBook, FP_Name);
    // The component is found by comparing its file name with the document's path, ignoring case;
    // the first match is used.
    for (comp = hv_BookFirstComponent(b, FV_BK_FILE); comp; comp = hv_BookNextComponent(b, FV_BK_FILE)) {
        StringT name = F_ApiGetString(b, comp, FP_Name);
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
    // *book is set only when there is a book element, so a 0 return leaves *book at 0.
    bookElem = F_ApiGetId(b, found, FP_ComponentElement);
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
    // *book is set before the lookup, so it can hold the book even when no component is found and
    // 0 is returned.
    comp = hv_BookGetComponentOfDoc(b, doc, path);
    return comp ? F_ApiGetId(b, comp, FP_ComponentElement) : 0;
}

F_ObjHandleT hv_ElemGetFirstChildInBook(F_ObjHandleT docOrBook, F_ObjHandleT elem, F_ObjHandleT *doc)
{
    F_ObjHandleT first, comp, found, root;
    StringT path;
    if (doc)
        *doc = 0;
    if (!docOrBook || !elem)
        return 0;
    first = F_ApiGetId(docOrBook, elem, FP_FirstChildElement);
    if (first)
        return first;
    if (hv_KIND_OF(docOrBook) != hv_KIND_BOOK || !doc)
        return 0;
    // In a book, the element's component gives a file name that hv_DocFind looks up among the
    // documents; that document's main-flow root is the answer.
    comp = F_ApiGetId(docOrBook, elem, FP_BookComponent);
    path = F_ApiGetString(docOrBook, comp, FP_Name);
    found = hv_DocFind(path, 0, 1);
    F_ApiDeallocateString(&path);
    *doc = found;
    root = found ? hv_DocGetRootElem(found, "Main", 0) : 0;
    // *doc is cleared when no document or root is found, so *doc is nonzero only alongside a
    // nonzero root.
    if (!root)
        *doc = 0;
    return root;
}
