// clipboard_stack.cpp -- F_ApiPushClipboard and F_ApiPopClipboard: the one
// clipboard kept on FrameMaker's clipboard stack and taken back from it.
// Nothing here hands memory to the caller.
#include "platform/fapi_core.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/selection_clipboard.h"

using namespace fmsim;

extern "C" {

IntT F_ApiPushClipboard(void)
{
    FMSIM_COUNT_CALL();
    Session *s = Session::current();
    if (!s) {
        fail(FE_Transport);
        return FE_Transport;
    }
    DocState &st = s->area<DocState>();
    s->area<ClipboardStackState>().entries.push_back({st.clipboard, st.clipboardFull});
    return FE_Success;
}

IntT F_ApiPopClipboard(void)
{
    FMSIM_COUNT_CALL();
    Session *s = Session::current();
    if (!s) {
        fail(FE_Transport);
        return FE_Transport;
    }
    auto &stack = s->area<ClipboardStackState>().entries;
    if (stack.empty()) {
        fail(FE_NotFound);
        return FE_NotFound;
    }
    DocState &st = s->area<DocState>();
    st.clipboard = std::move(stack.back().nodes);
    st.clipboardFull = stack.back().full;
    stack.pop_back();
    return FE_Success;
}

} // extern "C"
