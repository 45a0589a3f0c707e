// surroundings.h -- what a script sets up around the session, for the
// host: files and drives of the simulated Windows, the environment and
// the clock, faults armed on purpose, the other plug-ins that answer
// client calls, the file chooser's answers and an Esc pressed during a
// long run.
//
// Each is the simulation's function of that name (its own header says
// what it does), offered here because the host drives the simulation
// only through its driver; the tests may reach every folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/core/faults.h"
#include "platform/sim/os/runtime_env.h"
#include "platform/sim/os/shell.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/others/clients.h"

namespace fmsim::user {

void addDrive(Session &s, const std::string &driveOrShare);
void writeFile(Session &s, const std::string &winPath, const std::string &bytes);
void setReadOnly(Session &s, const std::string &winPath, bool readOnly);
// Removes a file, or a folder with everything in it, as the user does
// in Explorer; nothing when there is none.
void removeTree(Session &s, const std::string &winPath);
void setEnv(Session &s, const std::string &name, const std::string &value);
void unsetEnv(Session &s, const std::string &name);
void setLocalClock(Session &s, const CivilTime &local);
void advanceClock(Session &s, int64_t seconds);
void armFault(Session &s, const FaultKey &key, int n = 1);
void armFaultAfter(Session &s, const FaultKey &key, int good, int n = 1);
void clearFault(Session &s, const FaultKey &key);
void clearFaults(Session &s);
FaultKey fileFault(Session &s, Fault op, const std::string &winPath);
// The failable calls of the operation since the count was started, and a
// fresh count from now (core/faults.h).
long faultCalls(Session &s, Fault op);
void restartFaultCalls(Session &s);
FakeClient &addScriptedClient(Session &s, const std::string &name, std::vector<int> answers = {});
void pressEscAtPoll(Session &s, int n);
void answerChooser(Session &s, const std::string &path);
void cancelChooser(Session &s);

} // namespace fmsim::user
