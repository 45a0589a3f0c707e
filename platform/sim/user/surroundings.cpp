// surroundings.cpp -- what a script sets up around the session, for the
// host.
#include "platform/sim/user/surroundings.h"

#include <utility>

namespace fmsim::user {

// Each wrapper here calls the fmsim function of the same name with full qualification;
// unqualified, the call would find this fmsim::user function first and recurse on itself.
void addDrive(Session &s, const std::string &driveOrShare)
{
    fmsim::addDrive(s, driveOrShare);
}

void writeFile(Session &s, const std::string &winPath, const std::string &bytes)
{
    fmsim::writeFile(s, winPath, bytes);
}

void setReadOnly(Session &s, const std::string &winPath, bool readOnly)
{
    fmsim::setReadOnly(s, winPath, readOnly);
}

void removeTree(Session &s, const std::string &winPath)
{
    // Depth first: each entry of a folder is removed before the folder itself, so removeFile meets
    // an empty folder; for C:\a holding b.txt, C:\a\b.txt goes first, then C:\a.
    if (fmsim::folderExists(s, winPath))
        for (const auto &name : fmsim::listFolder(s, winPath))
            removeTree(s, winPath + "\\" + name);
    // A plain file skips the loop and comes straight here.
    fmsim::removeFile(s, winPath);
}

void setEnv(Session &s, const std::string &name, const std::string &value)
{
    fmsim::setEnv(s, name, value);
}

void unsetEnv(Session &s, const std::string &name)
{
    fmsim::unsetEnv(s, name);
}

void setLocalClock(Session &s, const CivilTime &local)
{
    fmsim::setLocalClock(s, local);
}

void advanceClock(Session &s, int64_t seconds)
{
    fmsim::advanceClock(s, seconds);
}

void armFault(Session &s, const FaultKey &key, int n)
{
    fmsim::armFault(s, key, n);
}

void armFaultAfter(Session &s, const FaultKey &key, int good, int n)
{
    fmsim::armFaultAfter(s, key, good, n);
}

void clearFault(Session &s, const FaultKey &key)
{
    fmsim::clearFault(s, key);
}

void clearFaults(Session &s)
{
    fmsim::clearFaults(s);
}

FaultKey fileFault(Session &s, Fault op, const std::string &winPath)
{
    return fmsim::fileFault(s, op, winPath);
}

long faultCalls(Session &s, Fault op)
{
    return fmsim::faultCalls(s, op);
}

// Starts the fresh count that faultCalls then reads from.
void restartFaultCalls(Session &s)
{
    fmsim::restartFaultCalls(s);
}

// The answers are handed on with std::move, so this wrapper gives up its own vector rather than
// copying it again.
FakeClient &addScriptedClient(Session &s, const std::string &name, std::vector<int> answers)
{
    return fmsim::addScriptedClient(s, name, std::move(answers));
}

void pressEscAtPoll(Session &s, int n)
{
    fmsim::pressEscAtPoll(s, n);
}

void answerChooser(Session &s, const std::string &path)
{
    fmsim::answerChooser(s, path);
}

void cancelChooser(Session &s)
{
    fmsim::cancelChooser(s);
}

} // namespace fmsim::user
