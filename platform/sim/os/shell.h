// shell.h -- the simulated Windows shell and FrameMaker's file choosers:
// what the plug-in asked to open or run is recorded, never run, and the
// choosers answer from the scripted user's queue.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

// One call of the shell's execute (verb "open" on a file or program).
struct ShellOpenRecord {
    std::string verb, file, parameters, folder;
    int show = 0;
};

// One file chooser shown: its arguments and what the user answered
// (nullopt: cancelled).
struct ChooserRecord {
    bool extended = false;
    std::string title, folder, defaultName;
    int mode = 0;
    std::string helpLink, extra;
    std::optional<std::string> answer;
};

class ShellState : public AreaState {
public:
    explicit ShellState(Session &session) : session_(session) {}

    std::vector<ShellOpenRecord> opened;
    int openResult = 42;                 // above 32: the shell's success
    std::vector<std::string> commandLines;
    int commandResult = 0;               // the command processor's exit code

    // Answers for the next choosers, in order; nullopt cancels. A chooser
    // shown with none queued is cancelled and recorded as a script error.
    std::deque<std::optional<std::string>> chooserAnswers;
    std::vector<ChooserRecord> choosers;

    // Shows a chooser: records it and takes the next answer.
    std::optional<std::string> choose(ChooserRecord rec);

private:
    Session &session_;
};

// ---- The user's side -------------------------------------------------

inline ShellState &shell(Session &s) { return s.area<ShellState>(); }
void answerChooser(Session &s, const std::string &path);
void cancelChooser(Session &s);

} // namespace fmsim
