// script.cpp -- the session-script runner: words, actions, the transcript.
#include "host/script.h"

#include <cstdio>
#include <sstream>

#include "host/transcript_text.h"
#include "platform/fapi_props.h"
#include "platform/sim/model/documents.h"

namespace host {

fmsim::Driver &Context::requireSession()
{
    if (!driver || driver->ended())
        throw ScriptError("no session is running (use 'start' first)");
    return *driver;
}

fmsim::Document &Context::requireDocument()
{
    fmsim::Document *doc = fmsim::currentDocument(requireSession().session());
    if (!doc)
        throw ScriptError("no document is open");
    return *doc;
}

std::string hexHandle(fmsim::Handle h)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(h));
    return buf;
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

static std::vector<Starter> &starters()
{
    static std::vector<Starter> list;
    return list;
}

RegisterStarter::RegisterStarter(Starter starter)
{
    starters().push_back(starter);
}

void Context::startSession(const fmsim::Driver::Options &options, bool again)
{
    driver.reset();
    alertsShown = 0;
    consoleShown = 0;
    labelShown.clear();
    driver = std::make_unique<fmsim::Driver>(options);
    driver->loadModule(modulePath);
    o() << "  FrameMaker " << options.fmMajor << "." << options.fmMinor << " started" << (again ? " again" : "")
        << "; plug-in loaded\n";
    for (Starter s : starters())
        s(*this);
    driver->initialize();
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
        writeBlock(ctx.o(), std::string("  [") + alertKind(a.type) + "] ", a.text);
        if (a.type != 3)
            ctx.o() << "    answered: " << (a.answer == 0 ? "yes" : "no") << "\n";
    }
    const std::string &console = ctx.driver->session().console;
    if (ctx.consoleShown < console.size()) {
        writeBlock(ctx.o(), "  [console] ", console.substr(ctx.consoleShown));
        ctx.consoleShown = console.size();
    }
    // The title bar is what the user sees of the label; the plug-in sets it
    // at start-up from its settings.
    std::string label = ctx.driver->session().sessionObject().storedString(FP_Label);
    if (label != ctx.labelShown) {
        ctx.o() << "  [window label] " << label << "\n";
        ctx.labelShown = label;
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
        // A comment is skipped before it is read as words: what it holds
        // (an open quote, text after a closing one) is no script error.
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        Args words;
        try {
            words = splitWords(line);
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
        } catch (const std::exception &e) {
            // Script errors and the simulation's own failures alike: the
            // words they quote from the line are cut and made visible.
            ctx.o().flush();
            err << name << ":" << lineNo << ": " << errorMessage(e.what(), words) << "\n";
            return 2;
        }
    }
    return 0;
}

} // namespace host
