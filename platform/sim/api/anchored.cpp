// anchored.cpp -- the API calls that make anchored objects (markers,
// footnotes, variables) at a text location and update cross-references;
// failures set FA_errno here. The objects' properties are in
// anchored_objects.cpp.
#include "platform/fapi_anchors.h"
#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/fapi_graphics.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/cross_references.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"

using namespace fmsim;

namespace {

// The definition of a new anchored object's element: in a structured
// flow the catalog's first of that type, else (or when the catalog has
// none) the hidden one. A new footnote is always one with paragraphs of
// its own: no definition says which elements its paragraphs would be.
Handle defForAnchor(Document &d, Handle flowId, int elemType)
{
    Flow *f = d.flow(flowId);
    if (f && f->root && elemType != FV_FO_FOOTNOTE)
        for (Handle h : d.named[FO_ElementDef])
            if (ElementDef *x = d.def(h); x && x->inCatalog && x->elemType == elemType)
                return h;
    return d.anchorDef(elemType);
}

// Makes the element of an anchored object at a text location and returns
// the object; 0 (and FA_errno) when the location is not in the document.
Handle newAnchorAt(Document &d, const F_TextLocT *loc, int elemType, Handle varFmt)
{
    Pos p = loc ? d.posOfTextLoc(*loc) : Pos{};
    Pgf *pgf = d.pgf(p.pgf);
    if (!pgf) {
        fail(FE_BadParameter);
        return 0;
    }
    Handle def = defForAnchor(d, pgf->flow, elemType);
    TreePoint at = d.insertionPlace(d.pointOfPos(p));
    Element &e = d.newElement(def);
    Handle eh = e.handle(), obj = e.object;
    if (varFmt) {
        auto *fmt = static_cast<NamedObject *>(Session::current()->store().find(varFmt));
        Session::current()->store().find(obj)->store(FP_VarFmt, int64_t{varFmt});
        std::string text = fmt->storedString(FP_Fmt);
        if (!text.empty())
            d.appendChild(eh, d.newText(text).handle());
    }
    d.insertBefore(at.parent, at.child, eh);
    return obj;
}

} // namespace

extern "C" {

F_ObjHandleT F_ApiNewAnchoredObject(F_ObjHandleT docId, IntT objType, F_TextLocT *textLoc)
{
    FMSIM_COUNT_CALL();
    return guardHandles([&]() -> F_ObjHandleT {
        Document *d = docArg(docId);
        if (!d)
            return 0;
        int elemType = objType == FO_Marker ? FV_FO_MARKER : objType == FO_Fn ? FV_FO_FOOTNOTE
                     : objType == FO_AFrame ? FV_FO_GRAPHIC : 0;
        if (!elemType) {
            fail(FE_BadParameter);
            return 0;
        }
        return newAnchorAt(*d, textLoc, elemType, 0);
    }, F_ObjHandleT(0));
}

F_ObjHandleT F_ApiNewAnchoredFormattedObject(F_ObjHandleT docId, IntT objType, ConStringT format,
                                             F_TextLocT *textLoc)
{
    FMSIM_COUNT_CALL();
    return guardHandles([&]() -> F_ObjHandleT {
        Document *d = docArg(docId);
        if (!d)
            return 0;
        if (objType != FO_Var) {
            fail(FE_BadParameter);
            return 0;
        }
        NamedObject *fmt = d->namedByName(FO_VarFmt, str(format));
        if (!fmt) {
            fail(FE_BadName);
            return 0;
        }
        return newAnchorAt(*d, textLoc, FV_FO_SYS_VAR, fmt->handle());
    }, F_ObjHandleT(0));
}

IntT F_ApiUpdateXRefs(F_ObjHandleT docId, IntT updateFlags)
{
    FMSIM_COUNT_CALL();
    return guardHandles([&]() -> IntT {
        Document *d = docArg(docId);
        if (!d || d->kind() != kDoc)
            return failWith(FE_BadDocId);
        return updateCrossReferences(*Session::current(), *d, updateFlags);
    }, IntT(FE_SystemError));
}

} // extern "C"
