// script.cpp -- the session-script runner: words, actions, the transcript
// in the order things happened, and the leftovers of each session.
#include "host/script.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "host/transcript_text.h"
#include "platform/fapi_core.h"
#include "platform/fapi_props.h"
#include "platform/sim/user/readback.h"

namespace host {

fmsim::Driver &Context::requireSession()
{
    if (!driver || driver->ended())
        throw ScriptError("no session is running (use 'start' first)");
    return *driver;
}

fmsim::Document &Context::requireDocument()
{
    fmsim::Document *doc = fmsim::user::currentDocument(requireSession().session());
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

void noWords(const Args &args, const std::string &action)
{
    if (!args.empty())
        throw ScriptError(action + " takes no words");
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

std::ostream &Context::o()
{
    reportNew(*this);
    return *out;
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
    screenShown = 0;
    leftoversListed = false;
    driver = std::make_unique<fmsim::Driver>(options);
    // The title bar shows FrameMaker's own label until the plug-in sets one.
    labelShown = driver->session().sessionObject().storedString(FP_Label);
    driver->loadModule(modulePath);
    o() << "  FrameMaker " << options.fmMajor << "." << options.fmMinor << " started" << (again ? " again" : "")
        << "; plug-in loaded\n";
    for (Starter s : starters())
        s(*this);
    driver->initialize();
}

// -- What the user saw, in order.

static std::map<fmsim::ScreenRecord::What, Reporter> &reporters()
{
    static std::map<fmsim::ScreenRecord::What, Reporter> table;
    return table;
}

RegisterReporter::RegisterReporter(fmsim::ScreenRecord::What what, Reporter reporter)
{
    reporters()[what] = reporter;
}

// The button an alert's answer stands for: a notice has only OK; a
// Yes/No question answers yes for 0, no otherwise; an OK/Cancel (or
// Continue/Cancel) question ok or continue for 0, cancel otherwise;
// FrameMaker's own Save-changes question yes, no or cancel.
static std::string answerShown(const fmsim::AlertRecord &a)
{
    if (!a.answered)
        return "not answered: no answer was queued";
    if (a.withCancel) {
        switch (a.answer) {
        case 0: return "answered: yes";
        case 1: return "answered: no";
        case 2: return "answered: cancel";
        default: return "answered: " + std::to_string(a.answer);
        }
    }
    switch (a.type) {
    case FF_ALERT_YES_DEFAULT:
    case FF_ALERT_NO_DEFAULT: return a.answer == 0 ? "answered: yes" : "answered: no";
    case FF_ALERT_CONTINUE_WARN: return a.answer == 0 ? "answered: continue" : "answered: cancel";
    default: return a.answer == 0 ? "answered: ok" : "answered: cancel";
    }
}

static void reportAlert(Context &ctx, const fmsim::ScreenRecord &r)
{
    const fmsim::AlertRecord &a = ctx.driver->alerts()[r.index];
    writeBlock(ctx.raw(), a.type == FF_ALERT_CONTINUE_WARN ? "  [notice] " : "  [question] ", a.text);
    if (a.type != FF_ALERT_CONTINUE_WARN || !a.answered)
        ctx.raw() << "    " << answerShown(a) << "\n";
}

// The title bar is what the user sees of the label: a label set to what
// it already shows changes nothing there.
static void reportLabel(Context &ctx, const fmsim::ScreenRecord &r)
{
    if (r.text == ctx.labelShown)
        return;
    ctx.raw() << "  [window label] " << r.text << "\n";
    ctx.labelShown = r.text;
}

void reportNew(Context &ctx)
{
    if (!ctx.driver)
        return;
    fmsim::Session &s = ctx.driver->session();
    while (ctx.screenShown < s.screen.size()) {
        const fmsim::ScreenRecord r = s.screen[ctx.screenShown++];
        switch (r.what) {
        case fmsim::ScreenRecord::Alert: reportAlert(ctx, r); break;
        case fmsim::ScreenRecord::Label: reportLabel(ctx, r); break;
        case fmsim::ScreenRecord::Console: {
            // What was printed with nothing else between is one block.
            size_t end = r.index + r.length;
            for (; ctx.screenShown < s.screen.size() && s.screen[ctx.screenShown].what == fmsim::ScreenRecord::Console;
                 ++ctx.screenShown)
                end = s.screen[ctx.screenShown].index + s.screen[ctx.screenShown].length;
            writeBlock(ctx.raw(), "  [console] ", s.console.substr(r.index, end - r.index));
            break;
        }
        default: {
            auto it = reporters().find(r.what);
            if (it != reporters().end())
                it->second(ctx, r);
        }
        }
    }
}

// -- Leftovers.

static std::map<std::string, LeftoverLister> &leftoverListers()
{
    static std::map<std::string, LeftoverLister> table;
    return table;
}

RegisterLeftovers::RegisterLeftovers(const std::string &action, LeftoverLister lister)
{
    leftoverListers()[action] = lister;
}

void Context::listLeftovers()
{
    if (!driver || leftoversListed)
        return;
    leftoversListed = true;
    for (const auto &[action, list] : leftoverListers())
        for (const std::string &line : list(driver->session())) {
            o() << "  [left over] " << line << "\n";
            ++leftovers;
        }
}

// Runs the script's lines; kExitScriptError at the first that fails.
static int runLines(Context &ctx, const std::string &text, const std::string &name, std::ostream &err)
{
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A comment is the script's narration: shown as it stands, never
        // read as words, so what it holds (an open quote, text after a
        // closing one) is no script error.
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        if (line[first] == '#') {
            ctx.o() << line.substr(first) << "\n";
            continue;
        }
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
            return kExitScriptError;
        }
    }
    return kExitDone;
}

int runScript(Context &ctx, const std::string &text, const std::string &name, std::ostream &err)
{
    int rc = runLines(ctx, text, name, err);
    if (rc != kExitDone)
        return rc;
    if (ctx.driver && !ctx.driver->ended()) {
        // A changed document left open is asked about like any other;
        // the script must have queued the answer.
        bool ended = ctx.driver->quit();
        reportNew(ctx);
        const auto &errors = ctx.driver->session().scriptErrors;
        if (!errors.empty() || !ended) {
            ctx.raw().flush();
            err << name << ": at the end: "
                << errorMessage(errors.empty() ? "the session did not end: " + ctx.driver->quitStoppedBy()
                                               : errors.front(),
                                {})
                << "\n";
            return kExitScriptError;
        }
    }
    ctx.listLeftovers();
    if (ctx.leftoversFail && ctx.leftovers > 0) {
        ctx.raw().flush();
        err << name << ": at the end: " << ctx.leftovers
            << " queued answer(s) or action(s) never used, and the script asked that leftovers fail it\n";
        return kExitLeftovers;
    }
    return kExitDone;
}

} // namespace host
