// clients.h -- the other plug-ins that client calls reach: fakes that
// record every message and answer as a script says, FrameMaker's own
// structure generator, the record of every call, and the user's Esc at
// the cancel polls.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

// One F_ApiCallClient as the plug-in made it.
struct ClientCall {
    std::string client;
    std::string message;
    int answer = 0;          // FE_NameNotFound when no client has that name
};

class ClientsState : public AreaState {
public:
    explicit ClientsState(Session &) {}
    std::vector<ClientCall> calls;     // every call, in order
};

// Registers a fake client under the name (replacing one of that name)
// that records each message and answers from `answers` in order; when
// they are used up the last one keeps answering (0 when none was given).
FakeClient &addScriptedClient(Session &s, const std::string &name, std::vector<int> answers = {});

// The client a call to `name` reaches: a registered fake, else
// FrameMaker's own structure generator for its name; nullptr otherwise.
FakeClient *clientFor(Session &s, const std::string &name);

// F_ApiCallClient: delivers the message, records the call and returns
// the answer (FE_NameNotFound, FA_errno set, when nobody has that name).
int callClient(Session &s, const std::string &name, const std::string &message);

// Every call so far, one a line: client, message and answer.
std::string dumpClients(Session &s);

// The user presses Esc so that the nth cancel poll from now (1: the
// next one) reports it.
void pressEscAtPoll(Session &s, int n);
// The polls (counted from the session's start) at which the user's Esc
// was reported so far, in order.
std::vector<int> escReported(Session &s);

} // namespace fmsim
