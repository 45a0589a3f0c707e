/*
 * catalogs.cpp -- the names in a document's catalogs (see catalogs.h).
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/catalogs.h"

#include "Common/text/string_lists.h"

// The list is always released and re-made first, so an unknown kind, or a catalog with no entries,
// leaves out empty rather than holding old names.
void hv_DocGetCatalogNames(F_ObjHandleT doc, IntT kind, F_StringsT *out)
{
    F_ObjHandleT obj;
    IntT firstProp, nextProp, nameProp;
    hv_StringsFree(out);
    hv_StringsInit(out, 0, 0);
    // Table formats are named by their tag and cross-reference formats by FP_Name; each kind has
    // its own first and next properties.
    if (kind == FO_TblFmt) {
        firstProp = FP_FirstTblFmtInDoc;
        nextProp = FP_NextTblFmtInDoc;
        nameProp = FP_TblTag;
    } else if (kind == FO_XRefFmt) {
        firstProp = FP_FirstXRefFmtInDoc;
        nextProp = FP_NextXRefFmtInDoc;
        nameProp = FP_Name;
    } else {
        return;
    }
    // Names are pushed in catalog order, from the first format in the document to the last.
    for (obj = F_ApiGetId(FV_SessionId, doc, firstProp); obj; obj = F_ApiGetId(doc, obj, nextProp)) {
        StringT name = F_ApiGetString(doc, obj, nameProp);
        hv_StringsPush(out, name);
        F_ApiDeallocateString(&name);
    }
}
