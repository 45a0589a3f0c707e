// close.cpp -- F_ApiClose: finds the closer registered for the
// handle's kind and delegates to it. The closer checks that the object
// is alive (a stale handle fails there with FE_BadObjId).
#include <map>

#include "platform/fapi_core.h"
#include "platform/fapi_dialogs.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/core/closers.h"
#include "platform/sim/core/session.h"

namespace fmsim {

namespace {
std::map<Kind, Closer> &closers()
{
    static std::map<Kind, Closer> table;
    return table;
}
} // namespace

void registerCloser(Kind kind, Closer closer)
{
    closers()[kind] = closer;
}

} // namespace fmsim

extern "C" IntT F_ApiClose(F_ObjHandleT id, IntT flags)
{
    FMSIM_COUNT_CALL();
    fmsim::Session *s = fmsim::Session::current();
    if (!s) {
        fmsim::fail(FE_Transport);
        return FE_Transport;
    }
    auto it = fmsim::closers().find(fmsim::kindOf(id));
    if (id == 0 || it == fmsim::closers().end()) {
        fmsim::fail(FE_BadObjId);
        return FE_BadObjId;
    }
    return it->second(*s, id, flags);
}
