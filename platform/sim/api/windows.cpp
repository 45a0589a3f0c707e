// windows.cpp -- F_ApiRedisplay: the redisplay of a document's window,
// recorded for tests to read back.
#include "platform/fapi_core.h"
#include "platform/fapi_windows.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/windows.h"

extern "C" void F_ApiRedisplay(F_ObjHandleT docId)
{
    FMSIM_COUNT_CALL();
    fmsim::Session *s = fmsim::Session::current();
    if (!s || !s->area<fmsim::DocState>().doc(docId)) {
        fmsim::fail(FE_BadDocId);
        return;
    }
    s->area<fmsim::WindowState>().redisplayed.push_back(docId);
}
