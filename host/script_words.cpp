// script_words.cpp -- reading script lines into words and the readers of
// the actions' words (see script_words.h).
#include "host/script_words.h"

#include <cstdio>

#include "host/transcript_text.h"

namespace host {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Inside quotes, backslashes stand for themselves unless a quote follows
// them: then each pair is one backslash and one left over makes the quote
// part of the word. Windows reads its command lines so, and a Windows path
// ("C:\Program Files\note.txt", "\\server\share") keeps every backslash.
// Returns the index past the closing quote.
size_t readQuoted(const std::string &line, size_t i, std::string &word)
{
    size_t n = line.size();
    while (i < n) {
        size_t slashes = 0;
        while (i < n && line[i] == '\\') {
            ++slashes;
            ++i;
        }
        if (i < n && line[i] == '"') {
            word.append(slashes / 2, '\\');
            ++i;
            if (slashes % 2 == 0)
                return i;
            word += '"';
        } else {
            word.append(slashes, '\\');
            if (i < n)
                word += line[i++];
        }
    }
    throw ScriptError("unterminated quoted text");
}

// Two digits or four, as the date and time forms have them.
bool digits(const std::string &s, size_t at, size_t count, int &value)
{
    if (at + count > s.size())
        return false;
    value = 0;
    for (size_t k = at; k < at + count; ++k) {
        if (s[k] < '0' || s[k] > '9')
            return false;
        value = value * 10 + (s[k] - '0');
    }
    return true;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

Args splitWords(const std::string &line)
{
    Args words;
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        std::string word;
        if (line[i] == '"') {
            i = readQuoted(line, i + 1, word);
            // "a"b would otherwise read as two words without a word
            // between them: say what was meant instead.
            if (i < n && !isBlank(line[i]))
                throw ScriptError("a blank must follow the closing quote of \"" + echoed(word) + "\"");
        } else {
            while (i < n && !isBlank(line[i]))
                word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

std::string quoteWord(const std::string &word)
{
    bool bare = !word.empty() && word[0] != '"';
    for (char c : word)
        if (isBlank(c) || static_cast<unsigned char>(c) < 0x20)
            bare = false;
    if (bare)
        return word;
    std::string out = "\"";
    size_t slashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote gets one
        // of its own; elsewhere they stand as they are.
        out.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(2 * slashes, '\\');
    return out + "\"";
}

int toInt(const std::string &word, const std::string &what)
{
    try {
        size_t used = 0;
        int v = std::stoi(word, &used, 0);
        if (used != word.size())
            throw std::invalid_argument(word);
        return v;
    } catch (const std::exception &) {
        throw ScriptError(what + " must be a number, not '" + echoed(word) + "'");
    }
}

bool readDate(const std::string &word, ClockTime &t)
{
    int y, m, d;
    if (word.size() != 10 || word[4] != '-' || word[7] != '-' || !digits(word, 0, 4, y) ||
        !digits(word, 5, 2, m) || !digits(word, 8, 2, d))
        return false;
    if (y < 1970 || y > 3000 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m))
        return false;
    t.year = y;
    t.month = m;
    t.day = d;
    return true;
}

bool readTime(const std::string &word, ClockTime &t)
{
    int h, m, s = 0;
    if ((word.size() != 5 && word.size() != 8) || word[2] != ':' || !digits(word, 0, 2, h) ||
        !digits(word, 3, 2, m))
        return false;
    if (word.size() == 8 && (word[5] != ':' || !digits(word, 6, 2, s)))
        return false;
    if (h > 23 || m > 59 || s > 59)
        return false;
    t.hour = h;
    t.minute = m;
    t.second = s;
    return true;
}

std::string dateText(const ClockTime &t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

std::string timeText(const ClockTime &t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

} // namespace host
