// graphics.cpp -- the API calls that make graphic objects in frames
// and read and write their points; failures set FA_errno here. The
// objects' properties are in model/graphics.cpp, anchored frames are made
// by F_ApiNewAnchoredObject (api/anchored.cpp), imports in api/imports.cpp.
#include <cstdlib>

#include "platform/fapi_core.h"
#include "platform/fapi_graphics.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"

using namespace fmsim;

extern "C" {

// Makes a graphic of objType inside a frame of a plain document and returns its handle, or 0 with
// FA_errno set.
F_ObjHandleT F_ApiNewGraphicObject(F_ObjHandleT docId, IntT objType, F_ObjHandleT parentId)
{
    FMSIM_COUNT_CALL();
    return guardHandles([&]() -> F_ObjHandleT {
        Document *d = docArg(docId);
        if (!d)
            return 0;
        if (d->kind() != kDoc) {
            fail(FE_BadDocId);
            return 0;
        }
        // A type outside FO_UnanchoredFrame..FO_Math takes kSession instead of a graphic kind. The
        // next test refuses a kind that converts to false.
        Kind kind = objType >= FO_UnanchoredFrame && objType <= FO_Math ? Kind(objType) : kSession;
        if (!kind) {
            fail(FE_BadParameter);
            return 0;
        }
        Graphic *parent = graphicIn(*d, parentId);
        if (!parent || !isFrameKind(parent->kind())) {
            // A parent that is not a frame, or a handle no object has, gives FE_BadParameter. A
            // handle of an existing object that graphicIn did not find in this document gives
            // FE_BadObjId.
            fail(parent || !Session::current()->store().find(parentId) ? FE_BadParameter : FE_BadObjId);
            return 0;
        }
        Handle h = newGraphic(*d, kind, parentId, 0).handle();
        // A text frame also gets a flow of its own.
        if (kind == kTextFrame)
            newFrameFlow(*d, h, false);
        return h;
    }, F_ObjHandleT(0));
}

F_PointsT F_ApiGetPoints(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    F_PointsT out{0, nullptr};
    Value v;
    Object *obj = propertyTarget(docId, objId);
    std::vector<int32_t> xy;
    if (obj) {
        Status st = obj->get(propNum, PType::Points, v);
        reportStatus(st);
        if (st == Status::Ok && std::holds_alternative<std::vector<int32_t>>(v))
            xy = std::get<std::vector<int32_t>>(v);
    }
    size_t n = xy.size() / 2;
    // calloc always gets at least one element, so val is not null even for an empty list while len
    // stays 0. Coordinates are taken in pairs, so five values give two points.
    out.val = static_cast<F_PointT *>(std::calloc(n ? n : 1, sizeof(F_PointT)));
    out.len = UIntT(n);
    for (size_t i = 0; i < n; ++i)
        out.val[i] = F_PointT{xy[2 * i], xy[2 * i + 1]};
    return out;
}

void F_ApiSetPoints(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_PointsT *value)
{
    FMSIM_COUNT_CALL();
    Object *obj = propertyTarget(docId, objId);
    if (!obj || propertyWriteFails(propNum))
        return;
    std::vector<int32_t> xy;
    // A null list or a null val array sets an empty points list.
    for (UIntT i = 0; value && value->val && i < value->len; ++i) {
        xy.push_back(value->val[i].x);
        xy.push_back(value->val[i].y);
    }
    // kind and owner are read before set and used after it to decide whether the owning document
    // is marked modified.
    Kind kind = obj->kind();
    Handle owner = obj->owner;
    Status st = obj->set(propNum, PType::Points, xy);
    reportStatus(st);
    // The document counts as modified only when its file holds this property.
    if (st == Status::Ok && fileHolds(kind, propNum))
        if (Document *d = Session::current()->area<DocState>().doc(owner))
            d->modified = true;
}

} // extern "C"
