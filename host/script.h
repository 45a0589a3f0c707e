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
    std::string scriptDir;              // folder that relative host files are read from
    std::ostream *out = nullptr;
    std::unique_ptr<fmsim::Driver> driver;
    size_t screenShown = 0;             // the session's screen records already in the transcript
    std::string labelShown;             // the main window label the title bar shows
    bool leftoversListed = false;       // this session's leftovers are in the transcript
    size_t leftovers = 0;               // things left over, every session of the run
    bool leftoversFail = false;         // "leftovers fail": any of them fails the run

    fmsim::Driver &requireSession();    // throws when no session is running
    // The document the actions work on (the active one, else the first
    // open one); throws when none is open.
    fmsim::Document &requireDocument();
    // The transcript for an action's own lines: what the user saw since
    // the last line comes first, so the transcript keeps the order in
    // which things happened.
    std::ostream &o();
    // The transcript as it stands, for the reporters of what the user saw.
    std::ostream &raw() { return *out; }
    // Starts FrameMaker with the options and loads and starts the plug-in,
    // as "start" and "restart" do; the old session's driver goes, and the
    // transcript counts start afresh. `again` words the transcript line.
    void startSession(const fmsim::Driver::Options &options, bool again);
    // Once a session has ended (or the script ends): lists what the script
    // queued for it and nothing used, once a session.
    void listLeftovers();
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

// Throws the action's "takes no words" error when the line holds words
// after the action's name: a word the action would not read is a mistake
// in the script, never passed over.
void noWords(const Args &args, const std::string &action);

// A handle as the transcript shows it: "0x" and eight capital hex digits.
std::string hexHandle(fmsim::Handle h);

// The open document or book a script names: "active" (the active
// document) or its path, in any case. Throws a ScriptError when none.
fmsim::Handle findOpenObject(fmsim::Session &s, const std::string &which);

// Runs a whole script and ends it: a session still running is quit as
// "quit" does and its leftovers listed. Returns the exit code: kExitDone,
// kExitScriptError, or kExitLeftovers when the script asked that
// leftovers fail it ("leftovers fail") and some were left.
constexpr int kExitDone = 0;
constexpr int kExitScriptError = 2;
constexpr int kExitLeftovers = 3;
int runScript(Context &ctx, const std::string &text, const std::string &name, std::ostream &err);

// Writes what the user saw since the last call, in the order it came
// (the session's screen records, each by the reporter of its kind).
void reportNew(Context &ctx);

// A model area's part of the transcript: writes one screen record of its
// kind (dialogs shown, prompts, an Esc seen ...) with ctx.raw().
using Reporter = void (*)(Context &, const fmsim::ScreenRecord &);
struct RegisterReporter {
    RegisterReporter(fmsim::ScreenRecord::What what, Reporter reporter);
};

// A model area's leftovers: what the script queued in it for the session
// and nothing used, one line each in the script's own words
// ("answer yes", "dialog click 30", ...). They are listed by the name of
// the action that queues them, in alphabetical order.
using LeftoverLister = std::vector<std::string> (*)(fmsim::Session &);
struct RegisterLeftovers {
    RegisterLeftovers(const std::string &action, LeftoverLister lister);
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
