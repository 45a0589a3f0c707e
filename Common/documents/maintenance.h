/*
 * maintenance.h -- maintenance runs over documents and books, and the
 * cancel poll every long run shares.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_MAINTENANCE_H
#define HV_MAINTENANCE_H

#include "platform/fapi.h"

/* The library error code of a run the user cancelled. */
#define hv_ERR_CANCELLED 210

/* The cancel poll of long runs: 0 at once while FrameMaker reports no
 * cancel request; otherwise the cancel question (question, or the default
 * one for ""). Yes sets hv_LastError to hv_ERR_CANCELLED and returns 1. */
IntT hv_CheckUserCancel(ConStringT question);

/* Condition display: document property 155 (show all) := 0, then each
 * named condition format of the document that exists is shown (mode 1)
 * or hidden (mode 2); unknown names are passed over, other modes change
 * no format. 1; 0 without a document (library error code 200). */
#define hv_COND_SHOW 1
#define hv_COND_HIDE 2
IntT hv_DocShowCondTags(F_ObjHandleT doc, const F_StringsT *names, IntT mode);

/* FrameMaker's book update with the platform's defaults and these
 * choices, each on only for exactly 1: regenerate, reapply master pages,
 * numbering, OLE links, text insets, cross-references, and the last one,
 * which applies the run's choices to every component. Nothing of the
 * update's result is examined. 1; 0 without a book. */
IntT hv_BookUpdate(F_ObjHandleT book, IntT regenerate, IntT masterPages, IntT numbering, IntT oleLinks,
                   IntT textInsets, IntT xrefs, IntT last);

#endif
