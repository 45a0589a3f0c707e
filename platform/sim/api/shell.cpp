// shell.cpp -- the shell's execute call, the command processor and the
// file choosers: recorded and answered by the simulated shell (os/shell.h).
#include "platform/fapi_core.h"
#include "platform/fapi_files.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/os/shell.h"

namespace {

// This mirrors the session lookup: FE_Transport and null without a session, otherwise the
// session's shell state.
fmsim::ShellState *shellOrFail()
{
    fmsim::Session *s = fmsim::Session::current();
    if (!s) {
        fmsim::fail(FE_Transport);
        return nullptr;
    }
    return &fmsim::shell(*s);
}

// Clearing *choice first means the caller finds null after every failure. A null choice or a
// missing session reports FE_BadParameter; with no session, FE_Transport is reported before it.
IntT choose(StringT *choice, fmsim::ChooserRecord rec)
{
    if (choice)
        *choice = nullptr;
    fmsim::ShellState *sh = shellOrFail();
    if (!sh || !choice) {
        fmsim::fail(FE_BadParameter);
        return -1;
    }
    auto answer = sh->choose(std::move(rec));
    // An empty answer from the shell stands for the user cancelling the chooser, so the call
    // reports FE_Canceled.
    if (!answer) {
        fmsim::fail(FE_Canceled);
        return -1;
    }
    *choice = fmsim::heapString(*answer);
    return 0;
}

} // namespace

extern "C" {

IntT F_ApiChooseFile(StringT *choice, ConStringT title, ConStringT folder, ConStringT defaultName,
                     IntT mode, ConStringT helpLink)
{
    FMSIM_COUNT_CALL();
    using fmsim::str;
    // This record differs from F_ApiChooseFileEx's only in its first field, false here, and its
    // empty extra string.
    return choose(choice, {false, str(title), str(folder), str(defaultName), mode, str(helpLink), "", {}});
}

IntT F_ApiChooseFileEx(StringT *choice, ConStringT title, ConStringT folder, ConStringT defaultName,
                       IntT mode, ConStringT helpLink, ConStringT extra)
{
    FMSIM_COUNT_CALL();
    using fmsim::str;
    return choose(choice, {true, str(title), str(folder), str(defaultName), mode, str(helpLink), str(extra), {}});
}

IntT F_RtShellExecute(ConStringT verb, ConStringT file, ConStringT parameters, ConStringT folder, IntT show)
{
    FMSIM_COUNT_CALL();
    fmsim::ShellState *sh = shellOrFail();
    // Without a session nothing is logged and 0 comes back.
    if (!sh)
        return 0;
    using fmsim::str;
    // Each request is logged with all its arguments and answered with the shell's configured
    // openResult.
    sh->opened.push_back({str(verb), str(file), str(parameters), str(folder), show});
    return sh->openResult;
}

IntT F_RtSystem(ConStringT commandLine)
{
    FMSIM_COUNT_CALL();
    fmsim::ShellState *sh = shellOrFail();
    if (!sh)
        return -1;
    // The command line is logged as given and answered with the configured commandResult.
    sh->commandLines.push_back(fmsim::str(commandLine));
    return sh->commandResult;
}

} // extern "C"
