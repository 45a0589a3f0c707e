// closers.cpp -- F_ApiClose's registry of closers by the kind of object,
// and the close of any object through them.
#include "platform/sim/core/closers.h"

#include <map>

#include "platform/fapi_core.h"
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

Closer closerOf(Kind kind)
{
    auto it = closers().find(kind);
    return it == closers().end() ? nullptr : it->second;
}

int closeObject(Session &session, Handle id, int flags)
{
    // Handle 0 is the session; no other handle is of its kind.
    Closer closer = closerOf(kindOf(id));
    if ((id != 0 && kindOf(id) == kSession) || !closer) {
        fail(FE_BadObjId);
        return FE_BadObjId;
    }
    return closer(session, id, flags);
}

} // namespace fmsim
