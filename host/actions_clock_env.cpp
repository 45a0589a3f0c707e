// actions_clock_env.cpp -- host actions on the session's clock and
// environment: set or advance its local date and time, set or unset an
// environment value.
#include "host/script.h"
#include "platform/sim/user/surroundings.h"

HOST_ACTION("clock", "clock set YYYY-MM-DD HH:MM[:SS] | clock advance SECONDS  -- the session's local time")
{
    fmsim::Driver &d = ctx.requireSession();
    // Exactly three words are needed: set, the date and the time. readDate and readTime fill the
    // same ClockTime, so if either fails the whole command is refused.
    if (args.size() == 3 && args[0] == "set") {
        host::ClockTime t;
        if (!host::readDate(args[1], t) || !host::readTime(args[2], t))
            throw host::ScriptError("clock set takes a real date YYYY-MM-DD (1970 to 3000) and a time "
                                    "HH:MM[:SS] (00:00 to 23:59:59)");
        // The parsed fields are copied one by one into the session's own CivilTime type.
        fmsim::CivilTime civil;
        civil.year = t.year;
        civil.month = t.month;
        civil.day = t.day;
        civil.hour = t.hour;
        civil.minute = t.minute;
        civil.second = t.second;
        fmsim::user::setLocalClock(d.session(), civil);
        // The echo is formatted from the parsed value, not from the words as typed.
        ctx.o() << "  clock set to " << host::dateText(t) << " " << host::timeText(t) << "\n";
    } else if (args.size() == 2 && args[0] == "advance") {
        // The echo repeats the word as typed, after toInt has accepted it.
        fmsim::user::advanceClock(d.session(), host::toInt(args[1], "the seconds"));
        ctx.o() << "  clock advanced by " << args[1] << " s\n";
    } else {
        throw host::ScriptError("clock set DATE TIME, or clock advance SECONDS");
    }
}

HOST_ACTION("env", "env set NAME VALUE | env unset NAME  -- an environment value of the session")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() == 3 && args[0] == "set") {
        // A value must be a single script word, because set takes exactly three.
        fmsim::user::setEnv(d.session(), args[1], args[2]);
        ctx.o() << "  " << args[1] << "=" << args[2] << "\n";
    } else if (args.size() == 2 && args[0] == "unset") {
        // unset takes exactly one name after the keyword.
        fmsim::user::unsetEnv(d.session(), args[1]);
        ctx.o() << "  " << args[1] << " unset\n";
    } else {
        throw host::ScriptError("env set NAME VALUE, or env unset NAME");
    }
}
