// value_variables_fuzz.cpp -- value variables ("<$year>", "<$doc_path_only>",
// "<$var[name]>" ...) expanded from arbitrary text, with the document's
// variables, the clock, and whether there is a document and a book taken
// from the input. The properties:
//  - the expansion ends and its result stays within its bound (three times
//    the text for the one pass over the fixed tokens, or the variable
//    pass's limit), so an attribute setting can never exhaust memory;
//  - valid UTF-8 in gives valid UTF-8 out (the cut missing-variable text
//    included), since the result becomes an attribute value;
//  - the same text at the same time expands the same way twice;
//  - no clock token survives, nor a document token with a document or a
//    book token with a book, when every "<" of the text starts a whole
//    token and no variable brings one in (other texts may form a token
//    out of a replacement's digits, which is the user's own doing);
//  - no "<$var[...]>" survives when the variables bring none in and the
//    rounds and the length limit cannot run out;
//  - the missing-book message comes exactly when it should, once;
//  - the seventeen templates offered to the user expand fully.
//
// Input: the text to expand, then optionally a line "--" followed by
// option lines: "var NAME=TEXT" (a variable of the document), "clock N"
// (UTC seconds), "clock fails", "nodoc", "book", "preview" (no
// missing-book message).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/runtime_env.h"
#include "tests/support/doc_builder.h"
#include "tools/auto_populate.h"

namespace {

using hvfuzz::check;

const char *const kClockTokens[] = {
    "<$second>",  "<$second00>",  "<$minute>",   "<$minute00>",       "<$hour>",    "<$hour01>",
    "<$hour24>",  "<$ampm>",      "<$a.m.p.m.>", "<$AMPM>",           "<$A.M.P.M.>", "<$daynum>",
    "<$daynum01>", "<$dayname>",  "<$shortdayname>", "<$monthnum>",   "<$monthnum01>", "<$monthname>",
    "<$shortmonthname>", "<$year>", "<$shortyear>",
};
const char *const kDocTokens[] = {"<$doc_filename_only>", "<$doc_path_only>", "<$doc_path_and_filename>"};
const char *const kBookTokens[] = {"<$book_filename_only>", "<$book_path_only>", "<$book_path_and_filename>"};

const char kDocPath[] = "C:\\Docs\\Guide\\intro.fm";
const char kBookPath[] = "C:\\Books\\Manual.book";

struct Input {
    std::string text;
    std::vector<std::pair<std::string, std::string>> vars;
    int64_t clock = 1772715909;   // 2026-03-05 13:05:09 UTC
    bool clockFails = false, withDoc = true, withBook = false, preview = false;
};

Input parse(const std::string &in)
{
    Input r;
    size_t sep = in.find("\n--\n");
    r.text = in.substr(0, sep);
    if (sep == std::string::npos)
        return r;
    size_t at = sep + 4;
    while (at < in.size()) {
        size_t end = in.find('\n', at);
        std::string line = in.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? in.size() : end + 1;
        if (line.compare(0, 4, "var ") == 0) {
            size_t eq = line.find('=');
            if (eq != std::string::npos && r.vars.size() < 8)
                r.vars.push_back({line.substr(4, eq - 4), line.substr(eq + 1)});
        } else if (line == "clock fails") {
            r.clockFails = true;
        } else if (line.compare(0, 6, "clock ") == 0) {
            // Any time from 1970 to the end of year 9999.
            r.clock = int64_t(std::strtoull(line.c_str() + 6, nullptr, 10) % 253402300800ULL);
        } else if (line == "nodoc") {
            r.withDoc = false;
        } else if (line == "book") {
            r.withBook = true;
        } else if (line == "preview") {
            r.preview = true;
        }
    }
    return r;
}

bool has(const std::string &s, const char *token)
{
    return s.find(token) != std::string::npos;
}

template <size_t N>
bool hasAny(const std::string &s, const char *const (&tokens)[N])
{
    for (const char *t : tokens)
        if (has(s, t))
            return true;
    return false;
}

// Every "<" of the text begins a whole token: a fixed one, or "<$var["
// closed by a later "]>".
bool everyOpenerIsAToken(const std::string &s)
{
    std::vector<const char *> fixed(std::begin(kClockTokens), std::end(kClockTokens));
    fixed.insert(fixed.end(), std::begin(kDocTokens), std::end(kDocTokens));
    fixed.insert(fixed.end(), std::begin(kBookTokens), std::end(kBookTokens));
    for (size_t at = s.find('<'); at != std::string::npos; at = s.find('<', at + 1)) {
        bool whole = s.compare(at, 6, "<$var[") == 0 && s.find("]>", at + 6) != std::string::npos;
        for (size_t i = 0; i < fixed.size() && !whole; ++i)
            whole = s.compare(at, strlen(fixed[i]), fixed[i]) == 0;
        if (!whole)
            return false;
    }
    return true;
}

size_t count(const std::string &s, const std::string &what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size()))
        ++n;
    return n;
}

bool hasWholeVarToken(const std::string &s)
{
    size_t at = s.find("<$var[");
    return at != std::string::npos && s.find("]>", at + 6) != std::string::npos;
}

std::string expand(F_ObjHandleT doc, const std::string &text, IntT bookMessage)
{
    StringT out = nullptr;
    check(ar_ExpandValueVariables(doc, 0, text.c_str(), &out, bookMessage) == 1 && out != nullptr);
    std::string s = out;
    hv_StrFree(&out);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    fmsim::Session &s = hvfuzz::driver().session();
    Input in = parse(std::string(reinterpret_cast<const char *>(data), size));
    in.text = in.text.substr(0, in.text.find('\0'));

    fmsim::setClockUtc(s, in.clock);
    if (in.clockFails)
        fmsim::armFault(s, fmsim::Fault::LocalTime, fmsim::kEveryCall);
    else
        fmsim::clearFault(s, fmsim::Fault::LocalTime);
    F_ObjHandleT doc = 0, book = 0;
    hvtest::DocBuilder builder(s, kDocPath);
    if (in.withDoc) {
        doc = builder.build(hvtest::E("Chapter"));
        for (auto &v : in.vars) {
            v.first = v.first.substr(0, v.first.find('\0'));
            v.second = v.second.substr(0, v.second.find('\0'));
            builder.doc().addNamed(FO_VarFmt, v.first).store(FP_Fmt, v.second);
        }
        if (in.withBook)
            book = hvtest::DocBuilder(s, kBookPath).buildBook({kDocPath});
    }
    ar_BookWarningShown = 0;
    s.alerts.clear();
    s.screen.clear();

    IntT bookMessage = in.preview ? 0 : 1;
    std::string out = expand(doc, in.text, bookMessage);

    bool varsValid = true, varsBringTokens = false;
    size_t longestVar = 0;
    for (const auto &v : in.vars) {
        varsValid = varsValid && hv_StrIsValidUTF8(v.second.c_str());
        varsBringTokens = varsBringTokens || v.second.find('<') != std::string::npos;
        longestVar = std::max(longestVar, v.second.size());
    }
    if (!in.withDoc)
        varsBringTokens = false;

    check(out.size() <= std::max(3 * in.text.size(), size_t(ar_VAR_EXPANDED_MAX)));
    if (hv_StrIsValidUTF8(in.text.c_str()) && varsValid)
        check(hv_StrIsValidUTF8(out.c_str()));

    bool bookTokens = hasAny(in.text, kBookTokens);
    check(s.alerts.size() == (bookTokens && !book && bookMessage == 1 ? 1u : 0u));
    check(expand(doc, in.text, bookMessage) == out);
    check(s.alerts.size() <= 1);

    if (!varsBringTokens && everyOpenerIsAToken(in.text)) {
        check(!hasAny(out, kClockTokens));
        check(!doc || !hasAny(out, kDocTokens));
        check(!book || !hasAny(out, kBookTokens));
        size_t vars = count(in.text, "<$var[");
        if (vars <= ar_VAR_ROUNDS_MAX &&
            3 * in.text.size() + vars * (longestVar + ar_VAR_MISSING_SIZE) <= ar_VAR_EXPANDED_MAX)
            check(!hasWholeVarToken(out));
    }

    // The token finder: "" or the text's first "<$var[" up to the next "]>".
    StringT token = ar_FindVariableToken(in.text.c_str(), "var", 1);
    StringT name = ar_GetVariableName(token);
    std::string t = token;
    size_t open = in.text.find("<$var[");
    if (t.empty()) {
        check(open == std::string::npos || in.text.find("]>", open + 6) == std::string::npos);
    } else {
        check(in.text.compare(open, t.size(), t) == 0 && t.compare(t.size() - 2, 2, "]>") == 0);
        check(t.size() < 8 || t.substr(6, t.size() - 8) == name);
    }
    hv_StrFree(&token);
    hv_StrFree(&name);

    // The templates offered in value prompts expand fully once there is a
    // document in a book and the clock reads (the variable one names a
    // variable the document may lack).
    if (doc && book && !in.clockFails) {
        F_StringsT templates = {0, nullptr};
        ar_ListVariableTemplates(&templates);
        check(templates.len == ar_VARIABLE_TEMPLATE_COUNT);
        for (UIntT i = 0; i < templates.len; ++i) {
            std::string e = expand(doc, templates.val[i], 1);
            check(varsBringTokens || !has(e, "<$"));
        }
        hv_StringsFree(&templates);
    }

    if (book)
        F_ApiClose(book, FF_CLOSE_MODIFIED);
    if (doc)
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
    s.alerts.clear();
    s.screen.clear();
    return 0;
}
