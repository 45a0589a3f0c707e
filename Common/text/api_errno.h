/*
 * api_errno.h -- reading FrameMaker's error number around one call.
 *
 * Many of FrameMaker's calls report a refusal only through FA_errno, and
 * they set it only when they fail: a caller clears it before the call
 * and reads it after. A number an earlier failure left there belongs to
 * whoever set it, so it is kept and put back once the call is known to
 * have gone through. Every such call in the module goes through these
 * three, in this pattern:
 *
 *     IntT kept = hv_ApiErrnoClear();
 *     F_ApiSetAttributes(doc, elem, &attrs);
 *     if (!hv_ApiErrnoOk(kept))
 *         ... FA_errno holds the call's failure ...
 *
 * Layer: Common/text. Calls: platform.
 */
#ifndef HV_API_ERRNO_H
#define HV_API_ERRNO_H

#include "platform/fapi.h"

/* Clears FA_errno; the number it held, for hv_ApiErrnoOk or
 * hv_ApiErrnoRestore. */
IntT hv_ApiErrnoClear(void);

/* 1 when no call since hv_ApiErrnoClear failed; FA_errno then gets kept
 * back. 0 when one failed, and FA_errno keeps that failure. Passing 0
 * for kept leaves FA_errno clear after a success. */
IntT hv_ApiErrnoOk(IntT kept);

/* As hv_ApiErrnoOk, but FA_errno gets kept back either way: for a call
 * that only asks a question, whose failure is an answer, not an error. */
IntT hv_ApiErrnoRestore(IntT kept);

/* F_ApiDelete in that pattern: FrameMaker answers a deletion only
 * through FA_errno. 1 when it deleted the object, 0 when it refused (and
 * FA_errno keeps why). */
IntT hv_ApiDelete(F_ObjHandleT doc, F_ObjHandleT obj);

#endif
