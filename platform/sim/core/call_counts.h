// call_counts.h -- how many times the module called each entry point of
// FrameMaker's API and utility layer, for benchmarks and tests that judge
// the plug-in by what it asks of FrameMaker.
//
// Every entry point starts with FMSIM_COUNT_CALL(). A call the simulation
// makes to another entry point while serving one (a list release that
// releases its strings, say) is not the module's and is not counted; a
// call the module makes from a callback FrameMaker runs inside a call (a
// dialog event during a modal dialog) is.
#pragma once

#include <map>
#include <string>

namespace fmsim {

// What a call asks of FrameMaker. Model: it reads or changes the document
// model (F_ApiGet*/F_ApiSet*, text, locations, attributes, elements ...).
// Utility: a release of what the API handed out, a string helper or an
// allocation. Other: the user interface, the session and the runtime
// (alerts, menus, dialogs, clients, files, the shell).
enum class CallKind { Model, Utility, Other };

CallKind callKind(const std::string &entryPoint);

// The counts since the last reset, by entry point; entry points not called
// since are left out.
std::map<std::string, long> callCounts();
long callCount(const std::string &entryPoint);
void resetCallCounts();

struct CallTotals {
    long model = 0, utility = 0, other = 0;
};
CallTotals callTotals();

// One entry point's counter, made on its first call.
struct CountedEntry {
    explicit CountedEntry(const char *name);
    const char *name;
    long count = 0;
};

// Counts the call when it comes from the module, and marks the simulation
// busy with it until it returns.
class CountedCall {
public:
    explicit CountedCall(CountedEntry &entry);
    ~CountedCall();
    CountedCall(const CountedCall &) = delete;
    CountedCall &operator=(const CountedCall &) = delete;
};

// Held while the simulation runs one of the module's callbacks: the calls
// made from it are the module's again.
class ModuleCallback {
public:
    ModuleCallback();
    ~ModuleCallback();
    ModuleCallback(const ModuleCallback &) = delete;
    ModuleCallback &operator=(const ModuleCallback &) = delete;

private:
    int savedDepth_;
};

} // namespace fmsim

#define FMSIM_COUNT_CALL()                                          \
    static ::fmsim::CountedEntry fmsimCountedEntry_(__func__);      \
    ::fmsim::CountedCall fmsimCountedCall_(fmsimCountedEntry_)
