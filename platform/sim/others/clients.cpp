// clients.cpp -- client calls: scripted fakes, the record of every call,
// and the schedule of the user's Esc presses.
#include "platform/sim/others/clients.h"

#include <memory>
#include <sstream>

#include "platform/fapi_books.h"
#include "platform/fapi_core.h"
#include "platform/sim/ui/dialog_resources.h"
#include "platform/sim/others/structure_generator.h"

namespace fmsim {

FakeClient &addScriptedClient(Session &s, const std::string &name, std::vector<int> answers)
{
    // Reusing the session's client of that name, the messages it recorded before are cleared so
    // that its record starts with this script.
    FakeClient &c = s.client(name);
    c.messages.clear();
    // The plain answer is the script's last one, so callClient's fallback agrees with the script
    // once it runs out; 0 for an empty script.
    c.answer = answers.empty() ? 0 : answers.back();
    // The answers are the client's own: each copy of the behaviour shares
    // the one queue.
    auto queue = std::make_shared<std::vector<int>>(std::move(answers));
    // The position is shared like the queue, so every copy of onMessage advances the same count.
    auto next = std::make_shared<size_t>(0);
    c.onMessage = [queue, next](const std::string &) -> std::optional<int> {
        if (queue->empty())
            return std::nullopt;
        // Past the end it stays on the last answer: with answers {3, 5}, calls give 3, 5, 5, 5 and
        // so on.
        size_t at = *next < queue->size() ? (*next)++ : queue->size() - 1;
        return (*queue)[at];
    };
    return c;
}

FakeClient *clientFor(Session &s, const std::string &name)
{
    if (FakeClient *c = s.findClient(name))
        return c;
    // The generator is reached by its name only when no fake has been registered under that name.
    if (name == FV_StructureGeneratorClient)
        return &structureGenerator(s);
    return nullptr;
}

int callClient(Session &s, const std::string &name, const std::string &message)
{
    // FE_NameNotFound survives only when no client is found; dumpClients reads that value as "no
    // such client".
    ClientCall call{name, message, FE_NameNotFound};
    if (FakeClient *c = clientFor(s, name)) {
        c->messages.push_back(message);
        // The client's plain answer stands when it has no onMessage or onMessage gives nullopt.
        call.answer = c->answer;
        if (c->onMessage)
            if (std::optional<int> r = c->onMessage(message))
                call.answer = *r;
    } else {
        // The call is still recorded below, answering FE_NameNotFound.
        fail(FE_NotFound);
    }
    s.area<ClientsState>().calls.push_back(call);
    return call.answer;
}

std::string dumpClients(Session &s)
{
    std::ostringstream o;
    const auto &calls = s.area<ClientsState>().calls;
    o << calls.size() << " client call(s)\n";
    for (size_t i = 0; i < calls.size(); ++i) {
        o << (i + 1) << ". " << quotedText(calls[i].client) << " " << quotedText(calls[i].message) << ": ";
        if (calls[i].answer == FE_NameNotFound)
            o << "no such client\n";
        else
            o << "answered " << calls[i].answer << "\n";
    }
    return o.str();
}

void pressEscAtPoll(Session &s, int n)
{
    // A count below 1 is ignored. Polls count from the session's start: with 5 polls so far, n = 2
    // schedules poll 7.
    if (n >= 1)
        s.cancelAtPolls.insert(s.cancelPolls + n);
}

std::vector<int> escReported(Session &s)
{
    std::vector<int> out;
    // Only scheduled polls that have already been reached count as reported.
    for (int poll : s.cancelAtPolls)
        if (poll <= s.cancelPolls)
            out.push_back(poll);
    return out;
}

} // namespace fmsim
