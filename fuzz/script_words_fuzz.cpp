// script_words_fuzz.cpp -- the host's script reader on arbitrary lines:
// splitting into words, quoting a word back, the date and time readers,
// and the way error messages quote the line. Checks that every word read
// quotes back to itself, that any text without a line feed quotes to one
// word, that an accepted date or time writes back as it was read, and
// that an error message never carries a control byte or a long echo.
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "host/script_words.h"
#include "host/transcript_text.h"

static void check(bool ok)
{
    if (!ok)
        abort();
}

// The words, quoted and joined, read back as the same words.
static void checkRoundTrip(const host::Args &words)
{
    std::string line;
    for (const auto &w : words) {
        host::Args one = host::splitWords(host::quoteWord(w));
        check(one.size() == 1 && one[0] == w);
        line += (line.empty() ? "" : " ") + host::quoteWord(w);
    }
    check(host::splitWords(line) == words);
}

static bool hasControl(const std::string &s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string input(reinterpret_cast<const char *>(data), size);
    // A script line never holds a line feed: the runner splits there.
    std::string line = input.substr(0, input.find('\n'));

    host::Args words;
    bool read = true;
    try {
        words = host::splitWords(line);
    } catch (const host::ScriptError &e) {
        read = false;
        check(!hasControl(host::errorMessage(e.what(), {line})));
    }
    if (read) {
        for (const auto &w : words)
            check(w.find('\n') == std::string::npos);
        checkRoundTrip(words);
        std::string message = host::errorMessage("unknown action '" + line + "'", words);
        check(!hasControl(message));
    }

    // The whole line as one word: blanks, quotes and backslashes anywhere.
    checkRoundTrip({line});
    checkRoundTrip({line, "", line + "\\"});

    std::string shown = host::echoed(line);
    check(!hasControl(shown));
    check(line.size() > host::kEchoLimit || shown == host::escapeControls(line));
    check(shown.size() <= 4 * host::kEchoLimit + 3);

    host::ClockTime t;
    if (host::readDate(line, t))
        check(host::dateText(t) == line);
    host::ClockTime u;
    if (host::readTime(line, u))
        check(host::timeText(u) == (line.size() == 5 ? line + ":00" : line));
    try {
        host::toInt(line, "the number");
    } catch (const host::ScriptError &) {
    }
    return 0;
}
