// host_run.h -- runs the built command-line host on a script, as a user
// runs it, for the host's tests.
#pragma once

#include <string>

namespace hvtest {

// Runs the shell command line (the host named by its path, HV_HOST_PATH,
// or after "cd", a pipe ...) and returns what it printed, standard error
// included; *code receives the exit code (-1 when it did not exit
// normally).
std::string runHostCommand(const std::string &commandLine, int *code);

// Writes the script to a file of its own (named by the running test and
// the process, so runs side by side never share one), runs the host on
// it and returns what it printed (standard error included); *code
// receives the exit code (-1 when it did not exit normally).
std::string runHostScript(const std::string &text, int *code);

// Runs the script and expects it to stop at an error (exit code 2) with
// the message among what the host printed.
void expectScriptStops(const std::string &script, const std::string &message);

// The part of a transcript from the first "from" up to the next "to"
// after it (to its end when there is none); "" when "from" is not there.
std::string between(const std::string &out, const std::string &from, const std::string &to);

// A script line that writes C:\Doc\ch1.fm: a Chapter holding one Para
// ("One", format Body) in the main flow.
extern const char *const kOneParaChapterScript;

} // namespace hvtest
