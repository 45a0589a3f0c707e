// script_words.h -- the words of a session-script line: reading a line
// into words, writing a word back in the form that reads as it, and the
// readers of the words that actions take (numbers, dates, times).
//
// Standard C++ only, with no session behind it, so that a fuzz target
// can drive every reader on its own. The rules are in docs/host-scripts.md.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace host {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Args = std::vector<std::string>;

// Splits one script line (its line end already removed) into words.
// Throws ScriptError on a quote left open and on text run on after a
// closing quote.
Args splitWords(const std::string &line);

// The word as a script writes it: bare when it can stand so, else in
// double quotes; splitWords reads it back as exactly this one word. A word
// holding a line feed has no such form (the line would end there).
std::string quoteWord(const std::string &word);

// A whole number written in decimal (or 0x hex); throws ScriptError
// naming `what` otherwise.
int toInt(const std::string &word, const std::string &what);

// A local date and time as "clock set" takes it.
struct ClockTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// "YYYY-MM-DD" of a real calendar day from 1970-01-01 to 3000-12-31 (the
// years Windows' runtime clock can hold) into t's date; false, t's date
// unchanged, for anything else.
bool readDate(const std::string &word, ClockTime &t);
// "HH:MM" or "HH:MM:SS" (00:00 to 23:59:59) into t's time; false, t's
// time unchanged, for anything else.
bool readTime(const std::string &word, ClockTime &t);
// The date and the time as the readers take them ("HH:MM:SS").
std::string dateText(const ClockTime &t);
std::string timeText(const ClockTime &t);

} // namespace host
