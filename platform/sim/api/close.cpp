// close.cpp -- F_ApiClose: closes the object by the closer registered
// for the handle's kind (core/closers.h; the session's for 0). The
// closer checks that the object is alive (a stale handle fails there
// with FE_BadObjId).
#include "platform/fapi_core.h"
#include "platform/fapi_dialogs.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/core/closers.h"
#include "platform/sim/core/session.h"

extern "C" IntT F_ApiClose(F_ObjHandleT id, IntT flags)
{
    FMSIM_COUNT_CALL();
    fmsim::Session *s = fmsim::Session::current();
    if (!s) {
        fmsim::fail(FE_Transport);
        return FE_Transport;
    }
    return fmsim::closeObject(*s, id, flags);
}
