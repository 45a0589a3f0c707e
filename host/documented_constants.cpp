// documented_constants.cpp -- the documented names a script may write for
// a number (see documented_constants.h). The tables are written at build
// time from platform/constants/*.tsv (host/documented_constants.cmake).
#include "host/documented_constants.h"

#include <climits>
#include <map>

#include "host/script_words.h"
#include "host/transcript_text.h"

namespace host {

namespace {

// One row of a generated table: a documented name and the number it stands for.
struct Entry {
    const char *name;
    long long value;
};

const Entry kConstants[] = {
#include "framemaker_constants.inc"
};

const Entry kFunctionCodes[] = {
#include "framemaker_fcodes.inc"
};

template <size_t N>
const std::map<std::string, long long> &byName(const Entry (&entries)[N])
{
    // Built from the table on the first call and kept for later calls; emplace keeps the first row
    // when a name appears twice.
    static const std::map<std::string, long long> table = [&entries] {
        std::map<std::string, long long> t;
        for (const Entry &e : entries)
            t.emplace(e.name, e.value);
        return t;
    }();
    return table;
}

bool lookUp(const std::map<std::string, long long> &table, const std::string &name, long long &value)
{
    // Leaves value untouched on a miss, so callers may rely on its prior contents.
    auto found = table.find(name);
    if (found == table.end())
        return false;
    value = found->second;
    return true;
}

// A word that reads as a C name (and so cannot be a number).
bool isName(const std::string &word)
{
    // Empty words and words starting with a digit are not names, so "12" or "0x1F" go to toInt,
    // which also reads hex and octal.
    if (word.empty() || (word[0] >= '0' && word[0] <= '9'))
        return false;
    for (char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

int fitted(long long value, const std::string &word, const std::string &what)
{
    // A documented value wider than int is refused rather than truncated; 4294967296, for
    // instance, throws instead of becoming 0.
    if (value < INT_MIN || value > INT_MAX)
        throw ScriptError(what + ": " + echoed(word) + " is " + std::to_string(value) + ", out of range");
    return static_cast<int>(value);
}

} // namespace

bool documentedConstant(const std::string &name, long long &value)
{
    return lookUp(byName(kConstants), name, value);
}

bool documentedFunctionCode(const std::string &name, long long &value)
{
    return lookUp(byName(kFunctionCodes), name, value);
}

int propertyNumber(const std::string &word)
{
    const std::string what = "property number";
    if (!isName(word))
        return toInt(word, what);
    long long value = 0;
    // rfind with position 0 tests the prefix: a documented constant not starting with FP_ is
    // refused like an unknown name.
    if (word.rfind("FP_", 0) != 0 || !documentedConstant(word, value))
        throw ScriptError(what + " must be a number or the name of a property FrameMaker documents (FP_...), not '" +
                          echoed(word) + "'");
    return fitted(value, word, what);
}

int functionCode(const std::string &word)
{
    const std::string what = "the function code";
    if (!isName(word))
        return toInt(word, what);
    long long value = 0;
    // Unlike property numbers, no prefix is required: any name in the function-code table is
    // accepted.
    if (!documentedFunctionCode(word, value))
        throw ScriptError(what + " must be a number or the name FrameMaker documents for one, not '" + echoed(word) +
                          "'");
    return fitted(value, word, what);
}

} // namespace host
