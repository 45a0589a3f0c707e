// call_counts.cpp -- the counters of the entry points and their kinds.
#include "platform/sim/core/call_counts.h"

#include <cstring>
#include <vector>

namespace fmsim {

namespace {

// A function-local static, so that CountedEntry constructors running from entry points' static
// locals always find the vector built. Entries are never removed.
std::vector<CountedEntry *> &entries()
{
    static std::vector<CountedEntry *> all;
    return all;
}

// How many entry points are running now, the outermost called by the module.
thread_local int depth = 0;

bool startsWith(const std::string &s, const char *prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

// Created once by FMSIM_COUNT_CALL's static local on the function's first call, after which it
// stays in entries().
CountedEntry::CountedEntry(const char *entryName) : name(entryName)
{
    entries().push_back(this);
}

CountedCall::CountedCall(CountedEntry &entry)
{
    // Only a call at depth 0 is counted. Example: F_ApiSetTextProps counts once, and the
    // F_ApiSetTextPropVal calls it makes run at depth 1 and are not counted.
    if (depth == 0)
        ++entry.count;
    ++depth;
}

CountedCall::~CountedCall()
{
    --depth;
}

// Zeroing the depth makes calls from the callback count as outermost again; the destructor
// restores the saved depth.
ModuleCallback::ModuleCallback() : savedDepth_(depth)
{
    depth = 0;
}

ModuleCallback::~ModuleCallback()
{
    depth = savedDepth_;
}

CallKind callKind(const std::string &e)
{
    static const char *const utilities[] = {"F_Alloc", "F_Calloc", "F_Realloc", "F_Free", "F_ApiCopyStrings",
                                            "F_FilePathFree", "F_Sprintf", "F_Vsprintf"};
    // Exact names come first, then prefixes. F_ApiDeallocate... and F_Str... are matched before
    // the general F_Api rule, and F_ApiDefine... before it too. Any other F_Api name is Model, and
    // every remaining name is Other.
    for (const char *u : utilities)
        if (e == u)
            return CallKind::Utility;
    if (startsWith(e, "F_ApiDeallocate") || startsWith(e, "F_Str"))
        return CallKind::Utility;
    // The calls of the API that deal with the user, the session and the
    // other plug-ins rather than with documents.
    static const char *const sessionCalls[] = {
        "F_ApiAlert", "F_ApiBeep", "F_ApiCallClient", "F_ApiChooseFile", "F_ApiChooseFileEx", "F_ApiClientDir",
        "F_ApiClientName", "F_ApiEnableUnicode", "F_ApiFcodes", "F_ApiModalDialog", "F_ApiModelessDialog",
        "F_ApiOpenResource", "F_ApiNotification", "F_ApiPrintFAErrno", "F_ApiPromptInt", "F_ApiPromptString",
        "F_ApiReturnValue", "F_ApiUserCancel", "F_ApiDialogItemId", "F_ApiAddCommandToMenu", "F_ApiAddMenuToMenu"};
    for (const char *s : sessionCalls)
        if (e == s)
            return CallKind::Other;
    if (startsWith(e, "F_ApiDefine"))
        return CallKind::Other;
    return startsWith(e, "F_Api") ? CallKind::Model : CallKind::Other;
}

std::map<std::string, long> callCounts()
{
    std::map<std::string, long> out;
    // __func__ is the bare function name, so two entries can share a name; their counts are added.
    // Names with a count of 0 are left out.
    for (const CountedEntry *e : entries())
        if (e->count)
            out[e->name] += e->count;
    return out;
}

long callCount(const std::string &entryPoint)
{
    long n = 0;
    for (const CountedEntry *e : entries())
        if (entryPoint == e->name)
            n += e->count;
    return n;
}

void resetCallCounts()
{
    for (CountedEntry *e : entries())
        e->count = 0;
}

CallTotals callTotals()
{
    CallTotals t;
    // Totals are classified by name, so an entry point's calls all go to one kind.
    for (const auto &[name, count] : callCounts())
        switch (callKind(name)) {
        case CallKind::Model: t.model += count; break;
        case CallKind::Utility: t.utility += count; break;
        case CallKind::Other: t.other += count; break;
        }
    return t;
}

} // namespace fmsim
