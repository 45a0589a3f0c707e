/*
 * element_delete.cpp -- deleting an element of any kind (see
 * element_delete.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/element_delete.h"

#include "Common/documents/diagnostics.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_tags.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_errors.h"
#include "Common/text/strings.h"

// Untagged text is removed by selecting it and clearing. Tagged elements are removed according to
// their element type, and table parts go through the table objects behind them. The answer is
// FA_errno after the deletion, as read by hv_ApiErrnoOk.
IntT hv_DeleteElement(F_ObjHandleT doc, F_ObjHandleT elem)
{
    IntT type;
    StringT tag;
    IntT untagged;
    F_ObjHandleT parent, obj, table;
    hv_ApiErrnoClear();
    hv_LastError = 0;
    if (!doc || !elem) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    type = F_ApiGetInt(doc, elem, FP_ElementType);
    tag = hv_ElemGetTag(doc, elem, 0);
    untagged = hv_StrIsEmpty(tag);
    hv_StrFree(&tag);
    // The tag lookup may have left FA_errno or hv_LastError set, so both are cleared again and
    // only the deletion's own outcome counts.
    hv_ApiErrnoClear();
    hv_LastError = 0;
    parent = F_ApiGetId(doc, elem, FP_ParentElement);
    if (untagged) {
        hv_DebugLogEvent(doc, elem, "Preparing to delete text node (hv_DeleteElement)");
        hv_ElemSetLocation(doc, elem, hv_SELECT_ELEMENT);
        F_ApiClear(doc, 0);
    } else {
        switch (type) {
        case FV_FO_TBL_TITLE:
            hv_DebugLogEvent(doc, elem, "Preparing to delete table title (hv_DeleteElement)");
            // A title goes by setting its table's title position to 0; parent is the table
            // element, and its FP_Object is the table.
            F_ApiSetInt(doc, F_ApiGetId(doc, parent, FP_Object), FP_TblTitlePosition, 0);
            break;
        case FV_FO_TBL_HEADING:
        case FV_FO_TBL_FOOTING: {
            IntT rows;
            hv_DebugLogEvent(doc, elem, "Preparing to delete table heading (hv_DeleteElement)");
            // All children are counted (empty tag, any kind), and that many rows are deleted,
            // starting at the first child's row.
            rows = hv_ElemCountChildren(doc, elem, "", 0);
            obj = F_ApiGetId(doc, F_ApiGetId(doc, elem, FP_FirstChildElement), FP_Object);
            table = F_ApiGetId(doc, obj, FP_RowTbl);
            F_ApiDeleteRows(doc, table, obj, rows);
            break;
        }
        case FV_FO_TBL_BODY:
            hv_DebugLogEvent(doc, elem, "Preparing to delete table body (hv_DeleteElement)");
            // Deleting the body's parent takes the whole table with it.
            F_ApiDelete(doc, parent);
            break;
        case FV_FO_TBL_ROW:
            hv_DebugLogEvent(doc, elem, "Preparing to delete table row (hv_DeleteElement)");
            // A body's only row takes the whole table with it; otherwise only this row is deleted,
            // through its table.
            if (F_ApiGetInt(doc, parent, FP_ElementType) == FV_FO_TBL_BODY &&
                hv_ElemCountChildren(doc, parent, "", 0) == 1) {
                F_ApiDelete(doc, F_ApiGetId(doc, parent, FP_ParentElement));
            } else {
                obj = F_ApiGetId(doc, elem, FP_Object);
                F_ApiDeleteRows(doc, F_ApiGetId(doc, obj, FP_RowTbl), obj, 1);
            }
            break;
        case FV_FO_TBL_CELL:
            hv_LastError = hv_ERR_CANNOT_DELETE_CELL;
            // FA_errno is set so that the final check returns 0, with nothing deleted.
            FA_errno = FE_BadObjId;
            break;
        default:
            hv_DebugLogEvent(doc, elem, "Preparing to delete container element (hv_DeleteElement)");
            F_ApiDelete(doc, elem);
            break;
        }
    }
    /* The log keeps FA_errno as it finds it: the answer is the deletion's. */
    hv_DebugLogEvent(doc, elem, "Done deleting element (hv_DeleteElement)");
    return hv_ApiErrnoOk(0);
}
