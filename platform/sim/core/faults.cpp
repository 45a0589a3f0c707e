// faults.cpp -- arming and taking the faults tests and scripts ask for.
#include "platform/sim/core/faults.h"

namespace fmsim {

namespace {

// One call under exactly this key: true when it fails.
bool takeExactly(FaultState &st, const FaultKey &key)
{
    // A missing key, or one with nothing left to fail, passes without touching its spared count.
    auto it = st.armed.find(key);
    if (it == st.armed.end() || it->second.left == 0)
        return false;
    FaultState::Armed &a = it->second;
    // Spared calls are used up first, and each of them succeeds.
    if (a.spared > 0) {
        --a.spared;
        return false;
    }
    // kEveryCall (-1) is never decremented, so it lasts until cleared.
    if (a.left > 0)
        --a.left;
    return true;
}

} // namespace

void armFault(Session &s, const FaultKey &key, int n)
{
    FaultState::Armed &a = s.area<FaultState>().armed[key];
    // Once kEveryCall, a key stays so. Otherwise counts add up: arming 2 and then 3 leaves 5.
    if (n == kEveryCall || a.left == kEveryCall)
        a.left = kEveryCall;
    else
        a.left += n;
}

void armFaultAfter(Session &s, const FaultKey &key, int good, int n)
{
    armFault(s, key, n);
    // spared is overwritten, not added to.
    s.area<FaultState>().armed[key].spared = good;
}

bool takeFault(Session &s, const FaultKey &key)
{
    FaultState &st = s.area<FaultState>();
    // Every call of the operation is counted, whether or not it fails.
    ++st.calls[key.op];
    if (takeExactly(st, key))
        return true;
    // Example: (SetProperty, "12") tries the fault for "12", then the one for any SetProperty
    // call. A key with no argument tries only itself.
    return !key.arg.empty() && takeExactly(st, FaultKey(key.op));
}

long faultCalls(Session &s, Fault op)
{
    const auto &calls = s.area<FaultState>().calls;
    auto it = calls.find(op);
    return it == calls.end() ? 0 : it->second;
}

void restartFaultCalls(Session &s)
{
    s.area<FaultState>().calls.clear();
}

int faultsLeft(Session &s, const FaultKey &key)
{
    const auto &armed = s.area<FaultState>().armed;
    auto it = armed.find(key);
    return it == armed.end() ? 0 : it->second.left;
}

void clearFault(Session &s, const FaultKey &key)
{
    s.area<FaultState>().armed.erase(key);
}

void clearFaults(Session &s)
{
    s.area<FaultState>().armed.clear();
}

} // namespace fmsim
