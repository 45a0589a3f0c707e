/*
 * cancel.h -- cancelling a long run: the poll of FrameMaker's cancel
 * request, the confirmation question and the operation-aborted flag.
 * The error code a cancelled run leaves, hv_ERR_CANCELLED, is in
 * Common/text/library_errors.h.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#ifndef HV_CANCEL_H
#define HV_CANCEL_H

#include "platform/fapi.h"

/* Set by a confirmed cancel and by an XPath syntax error; a run that
 * polls for cancelling resets it at its start. */
extern IntT hv_OperationAborted;

/* Asks whether to cancel (the question, or "Are you sure you want to
 * cancel this operation?" when empty). Yes sets hv_OperationAborted and
 * returns 1; No returns 0 and leaves the flag as it was, so that an
 * abort an earlier failure set is never cleared. */
IntT hv_ConfirmCancel(ConStringT question);

/* 1 when FrameMaker reports that the user asked to cancel and, with
 * confirm equal to 1, the user answers Yes to the cancel question. */
IntT hv_UserCancelled(IntT confirm);

/* The cancel poll of long runs: 0 at once while FrameMaker reports no
 * cancel request; otherwise the cancel question (question, or the default
 * one for ""). Yes sets hv_LastError to hv_ERR_CANCELLED and returns 1. */
IntT hv_CheckUserCancel(ConStringT question);

#endif
