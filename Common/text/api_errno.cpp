/*
 * api_errno.cpp -- FrameMaker's error number around one call (see
 * api_errno.h).
 */
#include "Common/text/api_errno.h"

IntT hv_ApiErrnoClear(void)
{
    IntT kept = FA_errno;
    FA_errno = 0;
    return kept;
}

IntT hv_ApiErrnoOk(IntT kept)
{
    IntT ok = FA_errno == 0;
    if (ok)
        FA_errno = kept;
    return ok;
}

IntT hv_ApiErrnoRestore(IntT kept)
{
    // Read before FA_errno is overwritten below, so it reflects only the calls made since the
    // clear.
    IntT ok = FA_errno == 0;
    FA_errno = kept;
    return ok;
}

IntT hv_ApiDelete(F_ObjHandleT doc, F_ObjHandleT obj)
{
    // Without the clear, a number left by an earlier failure would read as this deletion's
    // refusal.
    IntT kept = hv_ApiErrnoClear();
    F_ApiDelete(doc, obj);
    return hv_ApiErrnoOk(kept);
}
