// actions_clients.cpp -- host actions over the other plug-ins that the
// plug-in calls (fakes with scripted answers, and what they received)
// and the user's Esc at the plug-in's cancel polls.

#include "host/script.h"
#include "host/transcript_text.h"
#include "platform/fapi_books.h"
#include "platform/sim/user/readback.h"
#include "platform/sim/user/surroundings.h"

namespace {

// An Esc as the plug-in's poll sees it.
void reportEsc(host::Context &ctx, const fmsim::ScreenRecord &r)
{
    // r.index is the Esc's number among the screen records, which is all the transcript line shows
    // of it.
    ctx.raw() << "  [cancel] Esc seen at cancel poll " << r.index << "\n";
}

// A namespace-scope registration made at static initialisation: from then on every Esc screen
// record is written out through reportEsc.
host::RegisterReporter escReporter(fmsim::ScreenRecord::Esc, reportEsc);

// An Esc pressed for a poll the plug-in never made.
std::vector<std::string> escLeftovers(fmsim::Session &s)
{
    // cancelAtPolls holds the poll numbers an Esc was pressed for, and cancelPolls counts the
    // polls the plug-in made. For example, an Esc for poll 5 after 3 polls was never seen and is
    // listed, while one for poll 3 is not.
    std::vector<std::string> out;
    for (int poll : s.cancelAtPolls)
        if (poll > s.cancelPolls)
            out.push_back("Esc for cancel poll " + std::to_string(poll) + " (the plug-in polled " +
                          std::to_string(s.cancelPolls) + " time(s))");
    return out;
}

// Registered under "cancel", so Escs the plug-in never reached are reported along with the other
// kinds of leftovers.
host::RegisterLeftovers escLeftoverLister("cancel", escLeftovers);

} // namespace

HOST_ACTION("client add", "client add NAME [answer=N ...]  -- another plug-in under that name: it records every "
                          "message and answers the Ns in order, the last one from then on (0 when none)")
{
    fmsim::Session &s = ctx.requireSession().session();
    if (args.empty())
        throw host::ScriptError("client add takes the client's name");
    // This name belongs to FrameMaker's own client, so a scripted fake may not take its place.
    if (args[0] == FV_StructureGeneratorClient)
        throw host::ScriptError("the structure generator is FrameMaker's own");
    std::vector<int> answers;
    // Each word after the name must be answer=N; the 7 skips the seven characters of "answer=",
    // and the Ns keep the order they were written in.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i].rfind("answer=", 0) != 0)
            throw host::ScriptError("client add: expected answer=N, not '" + args[i] + "'");
        answers.push_back(host::toInt(args[i].substr(7), "the answer"));
    }
    fmsim::user::addScriptedClient(s, args[0], answers);
}

HOST_ACTION("dump clients", "dump clients  -- every client call the plug-in made: the client, the message, the answer")
{
    fmsim::Session &s = ctx.requireSession().session();
    if (!args.empty())
        throw host::ScriptError("dump clients takes no words");
    host::writeIndented(ctx.o(), fmsim::user::dumpClients(s));
}

HOST_ACTION("cancel at", "cancel at N  -- the user presses Esc so that the plug-in's Nth cancel poll from now sees it")
{
    fmsim::Session &s = ctx.requireSession().session();
    if (args.size() != 1)
        throw host::ScriptError("cancel at takes one number");
    int n = host::toInt(args[0], "the poll");
    // Polls count from 1, the next poll; zero or a negative number is refused here, before
    // pressEscAtPoll is called.
    if (n < 1)
        throw host::ScriptError("cancel at: the poll counts from 1");
    fmsim::user::pressEscAtPoll(s, n);
}

HOST_ACTION("cancel next", "cancel next  -- the user presses Esc: the plug-in's next cancel poll sees it")
{
    fmsim::Session &s = ctx.requireSession().session();
    if (!args.empty())
        throw host::ScriptError("cancel next takes no words");
    // The same as "cancel at 1", with no word to parse.
    fmsim::user::pressEscAtPoll(s, 1);
}
