// windows.cpp -- F_ApiRedisplay.
#include "platform/sim/windows.h"

#include "platform/fapi_core.h"
#include "platform/fapi_windows.h"
#include "platform/sim/documents.h"

// Fails with FE_BadDocId when no session is current or the handle names no document; otherwise it
// only appends the handle to WindowState.redisplayed, in call order.
extern "C" void F_ApiRedisplay(F_ObjHandleT docId)
{
    fmsim::Session *s = fmsim::Session::current();
    if (!s || !s->area<fmsim::DocState>().doc(docId)) {
        fmsim::fail(FE_BadDocId);
        return;
    }
    s->area<fmsim::WindowState>().redisplayed.push_back(docId);
}
