/*
 * session_docs.cpp -- open documents and books of the session (see
 * session_docs.h).
 */
#include "Common/session_docs.h"

#include "Common/strings.h"

// The name matched for a document whose own name is empty.
#define UNSAVED_DOCUMENT "(Unsaved document)"

/* 1 when the id is on the session's list that starts at the first
 * property and goes on by the next property. */
static IntT on_open_list(F_ObjHandleT id, IntT firstProp, IntT nextProp)
{
    // Each step follows the next-property from the session's first entry; an id not reached before
    // the list ends gives 0.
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
    // Only kinds 2 and 4 are checked against a list: an id with kind byte 4 that is no longer open
    // gives 0, while any other kind comes back unchecked.
    IntT kind = (IntT)(id >> 24);
    if (kind == 2)
        return on_open_list(id, FP_SessionFirstOpenBook, FP_SessionNextOpenBook) ? 2 : 0;
    if (kind == 4)
        return on_open_list(id, FP_SessionFirstOpenDoc, FP_SessionNextOpenDoc) ? 4 : 0;
    return kind;
}

F_ObjHandleT hv_DocFindByPath(ConStringT path)
{
    if (hv_StrIsEmpty(path))
        return 0;
    for (F_ObjHandleT d = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionFirstOpenDoc); d;
         d = F_ApiGetId(FV_SessionId, d, FP_SessionNextOpenDoc)) {
        StringT own = F_ApiGetString(FV_SessionId, d, FP_ObjName);
        // An untitled document has an empty name, so it can be found only by the fixed text; the
        // name is released before the match is acted on.
        IntT match = hv_StrEquals(own, "") ? hv_StrEqualsNoCase(path, UNSAVED_DOCUMENT)
                                           : hv_StrEqualsNoCase(own, path);
        hv_StrFree(&own);
        if (match)
            return d;
    }
    return 0;
}

F_ObjHandleT hv_DocGetFlow(F_ObjHandleT docId, ConStringT flowName, IntT exact)
{
    // The main-flow branch comes first, so a flow named "Main" that is not the main flow is never
    // found by its name.
    if (hv_StrEquals(flowName, "") || hv_StrEqualsNoCase(flowName, "Main"))
        return F_ApiGetId(FV_SessionId, docId, FP_DocMainFlow);
    for (F_ObjHandleT f = F_ApiGetId(FV_SessionId, docId, FP_DocFirstFlow); f;
         f = F_ApiGetId(docId, f, FP_FlowNextInDoc)) {
        StringT name = F_ApiGetString(docId, f, FP_ObjName);
        // Unnamed flows are skipped, so an empty name never matches in the loop; the branch above
        // has already answered for it.
        IntT match = !hv_StrEquals(name, "") && hv_StrEqualsFlag(name, flowName, exact);
        hv_StrFree(&name);
        if (match)
            return f;
    }
    return 0;
}
