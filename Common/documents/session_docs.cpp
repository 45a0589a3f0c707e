/*
 * session_docs.cpp -- open documents and books of the session (see
 * session_docs.h).
 */
#include "Common/documents/session_docs.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/element_walk.h"
#include "Common/documents/open_save_close.h"
#include "Common/system/paths.h"
#include "Common/text/lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

#define UNSAVED_DOCUMENT "(Unsaved document)"

/* 1 when the id is on the session's list that starts at the first
 * property and goes on by the next property. */
static IntT on_open_list(F_ObjHandleT id, IntT firstProp, IntT nextProp)
{
    for (F_ObjHandleT o = F_ApiGetId(FV_SessionId, FV_SessionId, firstProp); o;
         o = F_ApiGetId(FV_SessionId, o, nextProp))
        if (o == id)
            return 1;
    return 0;
}

IntT hv_ObjGetOpenKind(IntT unused, F_ObjHandleT id)
{
    (void)unused;
    if (!id)
        return 0;
    IntT kind = (IntT)(id >> 24);
    if (kind == 2)
        return on_open_list(id, FP_SessionFirstOpenBook, FP_SessionNextOpenBook) ? 2 : 0;
    if (kind == 4)
        return on_open_list(id, FP_SessionFirstOpenDoc, FP_SessionNextOpenDoc) ? 4 : 0;
    return kind;
}

/* The first open document whose own path the test matches with the path;
 * 0 for an empty path. */
static F_ObjHandleT find_open_doc(ConStringT path, IntT (*matches)(ConStringT own, ConStringT path))
{
    if (hv_StrIsEmpty(path))
        return 0;
    for (F_ObjHandleT d = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionFirstOpenDoc); d;
         d = F_ApiGetId(FV_SessionId, d, FP_SessionNextOpenDoc)) {
        StringT own = F_ApiGetString(FV_SessionId, d, FP_ObjName);
        IntT match = matches(own, path);
        hv_StrFree(&own);
        if (match)
            return d;
    }
    return 0;
}

/* The path's text, case ignored; an untitled document by its stand-in. */
static IntT same_text(ConStringT own, ConStringT path)
{
    return hv_StrEquals(own, "") ? hv_StrEqualsNoCase(path, UNSAVED_DOCUMENT) : hv_StrEqualsNoCase(own, path);
}

F_ObjHandleT hv_DocFindByPath(ConStringT path)
{
    return find_open_doc(path, same_text);
}

F_ObjHandleT hv_DocFindByFile(ConStringT path)
{
    return find_open_doc(path, hv_PathsSame);
}

F_ObjHandleT hv_DocActivate(F_ObjHandleT doc)
{
    if (doc) {
        F_ApiSetInt(0, doc, FP_DocOnScreen, 1);
        F_ApiSetId(0, 0, FP_SessionActiveDoc, doc);
        F_ApiSetInt(0, doc, FP_DocInFront, 1);
    }
    return F_ApiGetId(0, 0, FP_SessionActiveDoc);
}

static void list_open(F_IntsT *out, F_ObjHandleT first, IntT nextProp, IntT hidden, IntT untitled)
{
    F_ObjHandleT d;
    for (d = first; d; d = F_ApiGetId(0, d, nextProp)) {
        StringT path = F_ApiGetString(0, d, FP_ObjName);
        IntT named = path && path[0];
        F_ApiDeallocateString(&path);
        if ((hidden || F_ApiGetInt(0, d, FP_DocOnScreen)) && (named || untitled))
            hv_IntsPush(out, (IntT)d);
    }
}

F_IntsT hv_DocsGetOpen(IntT books, IntT hidden, IntT untitled)
{
    F_IntsT out = {0, NULL};
    hv_IntsInit(&out, 0, 0);
    list_open(&out, F_ApiGetId(0, 0, FP_SessionFirstOpenDoc), FP_SessionNextOpenDoc, hidden, untitled);
    if (books)
        list_open(&out, F_ApiGetId(0, 0, FP_SessionFirstOpenBook), FP_SessionNextOpenBook, hidden, untitled);
    return out;
}

IntT hv_BookIsOpen(F_ObjHandleT id)
{
    F_ObjHandleT b;
    if (!id)
        return 0;
    for (b = F_ApiGetId(0, 0, FP_SessionFirstOpenBook); b; b = F_ApiGetId(0, b, FP_SessionNextOpenBook))
        if (b == id)
            return 1;
    return 0;
}

F_ObjHandleT hv_BookGetActive(void)
{
    return F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveBook);
}

IntT hv_BookAreAllDocsOpen(F_ObjHandleT book)
{
    if (!book)
        return 1;
    for (F_ObjHandleT comp = hv_BookFirstComponent(book, FV_BK_DOCUMENT); comp;
         comp = hv_BookNextComponent(book, FV_BK_DOCUMENT))
        if (!hv_BookGetComponentDoc(book, comp, 0, 0, 0, 0, 0, NULL))
            return 0;
    return 1;
}

F_ObjHandleT hv_DocFind(ConStringT text, IntT partial, IntT books)
{
    StringT wanted;
    F_IntsT open;
    F_ObjHandleT found = 0;
    UIntT i;
    if (hv_StrIsEmpty(text))
        return 0;
    wanted = hv_StrCopy(text);
    hv_PathNormalize(&wanted, 0, 0);
    if (wanted[0] >= '1' && wanted[0] <= '9') {
        UIntT n = 0;
        const char *p;
        for (p = wanted; *p >= '0' && *p <= '9' && n <= 0x0fffffffu; ++p)
            n = n * 10u + (UIntT)(*p - '0');
        if ((n >> 24) == 4 || ((n >> 24) == 2 && books && hv_BookIsOpen((F_ObjHandleT)n))) {
            hv_StrFree(&wanted);
            return (F_ObjHandleT)n;
        }
    }
    open = hv_DocsGetOpen(books, 1, 1);
    for (i = 0; i < open.len && !found; ++i) {
        F_ObjHandleT d = (F_ObjHandleT)open.val[i];
        StringT path = F_ApiGetString(0, d, FP_ObjName);
        StringT name;
        if (hv_StrIsEmpty(path)) {
            F_ApiDeallocateString(&path);
            path = F_ApiGetString(0, d, FP_ObjTitle);
        }
        hv_PathNormalize(&path, 0, 0);
        name = hv_PathGetFileName(0, path);
        if (F_StrICmp(path, wanted) == 0 || F_StrICmp(name, wanted) == 0 ||
            (partial && hv_StrIndexOf(path, wanted, 0, 0) >= 0))
            found = d;
        hv_StrFree(&name);
        hv_StrFree(&path);
    }
    hv_IntsFree(&open);
    hv_StrFree(&wanted);
    return found;
}

/* The component's path equals the text, case ignored. */
static IntT component_is(F_ObjHandleT book, F_ObjHandleT comp, ConStringT path)
{
    StringT name = F_ApiGetString(book, comp, FP_ObjName);
    IntT same = F_StrICmp(name ? name : "", path ? path : "") == 0;
    F_ApiDeallocateString(&name);
    return same;
}

F_ObjHandleT hv_DocGetBook(F_ObjHandleT doc)
{
    StringT path;
    F_ObjHandleT book, comp, found = 0;
    if (!doc)
        return 0;
    path = F_ApiGetString(0, doc, FP_ObjName);
    if (hv_StrIsEmpty(path)) {
        F_ApiDeallocateString(&path);
        return 0;
    }
    for (book = F_ApiGetId(0, 0, FP_SessionFirstOpenBook); book && !found;
         book = F_ApiGetId(0, book, FP_SessionNextOpenBook))
        for (comp = hv_BookFirstComponent(book, FV_BK_DOCUMENT); comp;
             comp = hv_BookNextComponent(book, FV_BK_DOCUMENT))
            if (component_is(book, comp, path)) {
                found = book;
                break;
            }
    F_ApiDeallocateString(&path);
    return found;
}

/* The open document of a component, opened when asked. */
static F_ObjHandleT component_doc(F_ObjHandleT book, F_ObjHandleT comp, IntT open, IntT arg4)
{
    StringT path = F_ApiGetString(book, comp, FP_ObjName);
    F_ObjHandleT doc = hv_StrIsEmpty(path) ? 0 : hv_DocFindByPath(path);
    if (!doc && open == 1 && !hv_StrIsEmpty(path))
        doc = hv_DocOpen(path, 0, 0, 1, arg4, 0, 1);
    F_ApiDeallocateString(&path);
    return doc;
}

F_ObjHandleT hv_BookGetComponentDoc(F_ObjHandleT book, F_ObjHandleT component, F_ObjHandleT bookElem, IntT open,
                                    IntT option1, IntT option2, IntT option3, F_ObjHandleT *rootElem)
{
    F_ObjHandleT comp = 0, doc;
    StringT path;
    if (rootElem)
        *rootElem = 0;
    if (!book)
        return 0;
    if (!component && bookElem) {
        comp = F_ApiGetId(book, bookElem, FP_ElemBookComponent);
    } else if (component < hv_COMPONENT_ID_MIN) {
        comp = F_ApiGetId(book, book, FP_BookFirstComponent);
        for (IntT i = 0; comp && i < (IntT)component; ++i)
            comp = F_ApiGetId(book, comp, FP_ComponentNext);
    } else {
        comp = component;
    }
    if (!comp)
        return 0;
    path = F_ApiGetString(book, comp, FP_ObjName);
    doc = hv_StrIsEmpty(path) ? 0 : hv_DocFindByFile(path);
    if (!doc && open && !hv_StrIsEmpty(path))
        doc = hv_DocOpen(path, 0, 0, option1, option2, option3, option1);
    F_ApiDeallocateString(&path);
    if (doc && rootElem) {
        *rootElem = hv_DocGetRootElem(doc, "Main", 0);
        if (!*rootElem)
            *rootElem = F_ApiGetId(FV_SessionId, doc, FP_DocFirstFlow);
    }
    return doc;
}

F_ObjHandleT hv_BookGetComponentOfDoc(F_ObjHandleT book, F_ObjHandleT doc, ConStringT path)
{
    F_ObjHandleT comp;
    if (!doc)
        doc = hv_DocFindByPath(path);
    if (!doc)
        return 0;
    if (!book)
        book = hv_DocGetBook(doc);
    if (!book)
        return 0;
    for (comp = hv_BookFirstComponent(book, FV_BK_DOCUMENT); comp; comp = hv_BookNextComponent(book, FV_BK_DOCUMENT))
        if (component_doc(book, comp, 0, 0) == doc)
            return comp;
    return 0;
}

F_ObjHandleT hv_BookGetFirstDoc(F_ObjHandleT book, IntT open, IntT iterate)
{
    F_ObjHandleT comp, doc;
    if (!book)
        return 0;
    for (comp = hv_BookFirstComponent(book, FV_BK_DOCUMENT); comp; comp = hv_BookNextComponent(book, FV_BK_DOCUMENT)) {
        doc = component_doc(book, comp, open, 1);
        if (doc)
            return doc;
        if (open || !iterate)
            return 0;
    }
    return 0;
}

F_ObjHandleT hv_BookGetNextDoc(F_ObjHandleT book, F_ObjHandleT doc, IntT open, IntT wrap, IntT iterate)
{
    StringT path;
    F_ObjHandleT comp, cand = 0, result = 0;
    IntT count = 0, at = -1, i, wrapped = 0;
    if (!doc)
        return 0;
    if (!book)
        book = hv_DocGetBook(doc);
    if (!book)
        return 0;
    for (comp = hv_BookFirstComponent(book, FV_BK_DOCUMENT); comp; comp = hv_BookNextComponent(book, FV_BK_DOCUMENT))
        ++count;
    path = F_ApiGetString(0, doc, FP_ObjName);
    for (i = 0, comp = hv_BookFirstComponent(book, FV_BK_DOCUMENT); comp;
         ++i, comp = hv_BookNextComponent(book, FV_BK_DOCUMENT))
        if (component_is(book, comp, path)) {
            at = i;
            break;
        }
    F_ApiDeallocateString(&path);
    if (at < 0)
        return 0;
    if (at == count - 1 && wrap == 1) {
        cand = hv_BookFirstComponent(book, FV_BK_DOCUMENT);
        wrapped = 1;
    } else {
        cand = hv_BookFirstComponent(book, FV_BK_DOCUMENT);
        for (i = 0; cand && i < at; ++i)
            cand = hv_BookNextComponent(book, FV_BK_DOCUMENT);
        cand = cand ? hv_BookNextComponent(book, FV_BK_DOCUMENT) : 0;
    }
    while (cand && !result) {
        result = component_doc(book, cand, open, 0);
        if (result == doc)
            return 0;
        if (result || open || !iterate)
            break;
        cand = hv_BookNextComponent(book, FV_BK_DOCUMENT);
        if (!cand && wrap == 1 && !wrapped) {
            cand = hv_BookFirstComponent(book, FV_BK_DOCUMENT);
            wrapped = 1;
        }
    }
    return result;
}
F_ObjHandleT hv_DocGetFlow(F_ObjHandleT docId, ConStringT flowName, IntT exact)
{
    if (hv_StrEquals(flowName, "") || hv_StrEqualsNoCase(flowName, "Main"))
        return F_ApiGetId(FV_SessionId, docId, FP_DocMainFlow);
    for (F_ObjHandleT f = F_ApiGetId(FV_SessionId, docId, FP_DocFirstFlow); f;
         f = F_ApiGetId(docId, f, FP_FlowNextInDoc)) {
        StringT name = F_ApiGetString(docId, f, FP_ObjName);
        IntT match = !hv_StrEquals(name, "") && hv_StrEqualsFlag(name, flowName, exact);
        hv_StrFree(&name);
        if (match)
            return f;
    }
    return 0;
}

F_ObjHandleT hv_DocGetStructureView(void)
{
    F_ObjHandleT found = 0;
    for (F_ObjHandleT d = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionFirstOpenDoc); d;
         d = F_ApiGetId(FV_SessionId, d, FP_SessionNextOpenDoc)) {
        StringT title = F_ApiGetString(FV_SessionId, d, FP_ObjTitle);
        if (hv_StrEqualsNoCase(title, "Structure View"))
            found = d;
        F_ApiDeallocateString(&title);
    }
    return found;
}
