// script.h -- the host's session scripts: one action a line, each run
// against a simulated FrameMaker session, with a readable transcript.
//
// Actions are registered by name from the host's action files (see
// HOST_ACTION); the runner splits a line into words (script_words.h),
// finds the action and runs it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/script_words.h"
#include "platform/sim/user/driver.h"

namespace fmsim {
class Document;
}

namespace host {

struct Context {
    std::string modulePath;
    std::string scriptDir;              // folder of the script, for relative paths
    std::ostream *out = nullptr;
    std::unique_ptr<fmsim::Driver> driver;
    size_t alertsShown = 0;             // alerts already in the transcript
    size_t consoleShown = 0;
    std::string labelShown;             // the main window label as last shown

    fmsim::Driver &requireSession();    // throws when no session is running
    // The document the actions work on (the active one, else the first
    // open one); throws when none is open.
    fmsim::Document &requireDocument();
    std::ostream &o() { return *out; }
    // Starts FrameMaker with the options and loads and starts the plug-in,
    // as "start" and "restart" do; the old session's driver goes, and the
    // transcript counts start afresh. `again` words the transcript line.
    void startSession(const fmsim::Driver::Options &options, bool again);
};
using Action = std::function<void(Context &, const Args &)>;

struct ActionInfo {
    Action run;
    std::string usage;
};

std::map<std::string, ActionInfo> &actions();

struct Register {
    Register(const std::string &name, const std::string &usage, Action run);
};

// A handle as the transcript shows it: "0x" and eight capital hex digits.
std::string hexHandle(fmsim::Handle h);

// The open document or book a script names: "active" (the active
// document) or its path, in any case. Throws a ScriptError when none.
fmsim::Handle findOpenObject(fmsim::Session &s, const std::string &which);

// Runs a whole script; returns the exit code (0 ok, 2 script error).
int runScript(Context &ctx, const std::string &text, const std::string &name, std::ostream &err);

// Writes alerts and console output that appeared since the last call,
// then what each registered reporter adds.
void reportNew(Context &ctx);

// A model area's part of the transcript (dialogs shown, ...), called after
// each action; it keeps its own count of what it already showed.
using Reporter = void (*)(Context &);
struct RegisterReporter {
    explicit RegisterReporter(Reporter reporter);
};

// What an action file does to a session that has just been made, before
// the plug-in's start-up runs (faults armed for the start, ...); called
// by every start and restart.
using Starter = void (*)(Context &);
struct RegisterStarter {
    explicit RegisterStarter(Starter starter);
};

} // namespace host

#define HOST_ACTION_CAT2(a, b) a##b
#define HOST_ACTION_CAT(a, b) HOST_ACTION_CAT2(a, b)
// HOST_ACTION("name", "usage") { ... uses ctx and args ... }
#define HOST_ACTION(name, usage)                                                    \
    static void HOST_ACTION_CAT(host_action_, __LINE__)(host::Context &, const host::Args &); \
    static host::Register HOST_ACTION_CAT(host_register_, __LINE__)(                \
        name, usage, HOST_ACTION_CAT(host_action_, __LINE__));                       \
    static void HOST_ACTION_CAT(host_action_, __LINE__)(host::Context & ctx, const host::Args & args)
