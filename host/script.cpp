// script.cpp -- the session-script runner: words, actions, the transcript.
#include "host/script.h"

#include <sstream>

namespace host {

fmsim::Driver &Context::requireSession()
{
    if (!driver || driver->ended())
        throw ScriptError("no session is running (use 'start' first)");
    return *driver;
}

std::map<std::string, ActionInfo> &actions()
{
    static std::map<std::string, ActionInfo> table;
    return table;
}

Register::Register(const std::string &name, const std::string &usage, Action run)
{
    actions()[name] = ActionInfo{std::move(run), usage};
}

Args splitWords(const std::string &line)
{
    Args words;
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '\\' && i < n) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : e;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed)
                throw ScriptError("unterminated quoted text");
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        words.push_back(word);
    }
    return words;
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
        throw ScriptError(what + " must be a number, not '" + word + "'");
    }
}

static void indentLines(std::ostream &o, const std::string &prefix, const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        o << (first ? prefix : std::string(prefix.size(), ' ')) << line << "\n";
        first = false;
    }
    if (first)
        o << prefix << "\n";
}

static const char *alertKind(int type)
{
    switch (type) {
    case 3: return "notice";
    case 4: return "question";
    default: return "alert";
    }
}

static std::vector<Reporter> &reporters()
{
    static std::vector<Reporter> list;
    return list;
}

RegisterReporter::RegisterReporter(Reporter reporter)
{
    reporters().push_back(reporter);
}

void reportNew(Context &ctx)
{
    if (!ctx.driver)
        return;
    const auto &alerts = ctx.driver->alerts();
    for (; ctx.alertsShown < alerts.size(); ++ctx.alertsShown) {
        const auto &a = alerts[ctx.alertsShown];
        std::string head = std::string("  [") + alertKind(a.type) + "] ";
        indentLines(ctx.o(), head, a.text);
        if (a.type != 3)
            ctx.o() << "    answered: " << (a.answer == 0 ? "yes" : "no") << "\n";
    }
    const std::string &console = ctx.driver->session().console;
    if (ctx.consoleShown < console.size()) {
        indentLines(ctx.o(), "  [console] ", console.substr(ctx.consoleShown));
        ctx.consoleShown = console.size();
    }
    for (Reporter r : reporters())
        r(ctx);
}

int runScript(Context &ctx, const std::string &text, const std::string &name, std::ostream &err)
{
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            Args words = splitWords(line);
            if (words.empty() || words[0][0] == '#')
                continue;
            // Two-word actions ("dump alerts", "dialog click") first.
            size_t used = 1;
            auto it = actions().end();
            if (words.size() > 1)
                it = actions().find(words[0] + " " + words[1]);
            if (it != actions().end())
                used = 2;
            else
                it = actions().find(words[0]);
            if (it == actions().end())
                throw ScriptError("unknown action '" + words[0] + (words.size() > 1 ? " " + words[1] : "") + "'");
            ctx.o() << "> " << line << "\n";
            Args args(words.begin() + long(used), words.end());
            it->second.run(ctx, args);
            reportNew(ctx);
            if (ctx.driver && !ctx.driver->session().scriptErrors.empty()) {
                std::string e = ctx.driver->session().scriptErrors.front();
                ctx.driver->session().scriptErrors.clear();
                throw ScriptError(e);
            }
        } catch (const ScriptError &e) {
            ctx.o().flush();
            err << name << ":" << lineNo << ": " << e.what() << "\n";
            return 2;
        } catch (const std::exception &e) {
            ctx.o().flush();
            err << name << ":" << lineNo << ": " << e.what() << "\n";
            return 2;
        }
    }
    return 0;
}

} // namespace host
