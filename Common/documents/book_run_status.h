/*
 * book_run_status.h -- the status dialog of a run over a book's
 * documents: opening it, the document being processed, and the stop after
 * a confirmed cancel. The word count and the condition-tag removal both
 * show it, and neither run's file needs the other's.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_BOOK_RUN_STATUS_H
#define HV_BOOK_RUN_STATUS_H

#include "platform/fapi.h"

/* Resets hv_OperationAborted and opens the status dialog "Processing
 * Book" with its lines "Processing book, please wait...", "", "" and
 * "Press Esc to cancel". */
void hv_BookRunStatusOpen(void);
/* Shows "Processing:  " and the path's file name as the second line, the
 * others kept. */
void hv_BookRunStatusShowDoc(ConStringT path);
/* The cancel poll between documents (hv_CheckUserCancel, unless
 * hv_OperationAborted is set already): 0 to go on; 1 when the run is to
 * stop, after the notice "Operation cancelled." and with the status
 * dialog closed. */
IntT hv_BookRunCancelled(void);

#endif
