// actions_session.cpp -- host actions for the session itself: start,
// alert answers, quit, restart on the same drives and the session-wide
// dumps.
#include <cstdlib>
#include <filesystem>
#include <map>

#include "host/script.h"
#include "host/transcript_text.h"
#include "platform/fapi_notes.h"
#include "platform/sim/user/readback.h"

namespace {

namespace fs = std::filesystem;

// Drives kept from one session to the next by "restart", removed when the
// host ends.
struct KeptDrives {
    std::vector<fs::path> folders;
    ~KeptDrives()
    {
        std::error_code ec;
        for (const auto &f : folders) {
            // A folder that denies writing keeps its files from going
            // for a host user without the root's rights.
            for (fs::recursive_directory_iterator it(f, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_directory(ec))
                    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
            fs::remove_all(f, ec);
        }
    }
} g_keptDrives;

const char *noteName(int n)
{
    static const std::map<int, const char *> names = {
        {FA_Note_PreOpenDoc, "PreOpenDoc"}, {FA_Note_PostOpenDoc, "PostOpenDoc"},
        {FA_Note_PreSaveDoc, "PreSaveDoc"}, {FA_Note_PreQuitDoc, "PreQuitDoc"},
        {FA_Note_PostQuitDoc, "PostQuitDoc"}, {FA_Note_ClientCall, "ClientCall"},
        {FA_Note_PreQuitSession, "PreQuitSession"}, {FA_Note_PreFunction, "PreFunction"},
        {FA_Note_PostFunction, "PostFunction"}, {FA_Note_PostMouseCommand, "PostMouseCommand"},
        {FA_Note_PreInsertElement, "PreInsertElement"}, {FA_Note_PostInsertElement, "PostInsertElement"},
        {FA_Note_PostChangeElement, "PostChangeElement"}, {FA_Note_PreWrapElement, "PreWrapElement"},
        {FA_Note_PostWrapElement, "PostWrapElement"}, {FA_Note_PostDragElement, "PostDragElement"},
        {FA_Note_PreSetAttrValue, "PreSetAttrValue"}, {FA_Note_PostSetAttrValue, "PostSetAttrValue"},
        {FA_Note_PostOpenXML, "PostOpenXML"}, {FA_Note_PreSaveXML, "PreSaveXML"},
        {FA_Note_Dialog_Create, "Dialog_Create"},
    };
    auto it = names.find(n);
    return it == names.end() ? "?" : it->second;
}

// "key=value" words after an action name.
std::map<std::string, std::string> options(const host::Args &args)
{
    std::map<std::string, std::string> out;
    for (const auto &a : args) {
        size_t eq = a.find('=');
        if (eq == std::string::npos || eq == 0)
            throw host::ScriptError("expected key=value, not '" + a + "'");
        out[a.substr(0, eq)] = a.substr(eq + 1);
    }
    return out;
}

// The words "answer" takes for numbers; the first word of a number is
// how the leftovers name it.
struct AnswerWord {
    const char *word;
    int answer;
};
const AnswerWord kAnswerWords[] = {{"yes", 0}, {"ok", 0}, {"no", 1}};

// Alert answers queued and never taken.
std::vector<std::string> answerLeftovers(fmsim::Session &s)
{
    std::vector<std::string> out;
    for (int answer : s.alertAnswers) {
        std::string word = std::to_string(answer);
        for (const AnswerWord &a : kAnswerWords)
            if (a.answer == answer) {
                word = a.word;
                break;
            }
        out.push_back("answer " + word);
    }
    return out;
}

host::RegisterLeftovers answerLeftoverLister("answer", answerLeftovers);

} // namespace

HOST_ACTION("start", "start [fm=15] [fm-minor=0]  -- start FrameMaker and load the plug-in")
{
    if (ctx.driver && !ctx.driver->ended())
        throw host::ScriptError("a session is already running");
    fmsim::Driver::Options opt;
    for (const auto &[key, value] : options(args)) {
        if (key == "fm")
            opt.fmMajor = host::toInt(value, "fm");
        else if (key == "fm-minor")
            opt.fmMinor = host::toInt(value, "fm-minor");
        else
            throw host::ScriptError("unknown start option '" + host::echoed(key) + "'");
    }
    ctx.startSession(opt, false);
}

HOST_ACTION("answer", "answer yes|no|ok|N  -- the answer to the next alert")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 1)
        throw host::ScriptError("answer takes one word: yes, no, ok or a number");
    for (const AnswerWord &a : kAnswerWords)
        if (args[0] == a.word) {
            d.answerAlert(a.answer);
            return;
        }
    d.answerAlert(host::toInt(args[0], "the answer"));
}

HOST_ACTION("dump alerts", "dump alerts  -- every alert of the session so far")
{
    fmsim::Driver &d = ctx.requireSession();
    host::noWords(args, "dump alerts");
    const auto &alerts = d.alerts();
    ctx.o() << "  " << alerts.size() << " alert(s)\n";
    for (size_t i = 0; i < alerts.size(); ++i)
        host::writeBlock(ctx.o(),
                         "  " + std::to_string(i + 1) + ". type " + std::to_string(alerts[i].type) + ", answer " +
                             std::to_string(alerts[i].answer) + ": ",
                         alerts[i].text);
}

HOST_ACTION("dump", "dump  -- lists what can be dumped, each dump with what it shows")
{
    // A dump of another name reaches here with that name as its word.
    if (!args.empty())
        throw host::ScriptError("nothing to dump by the name '" + host::echoed(args[0]) +
                                "' ('dump' alone lists what can be dumped)");
    ctx.o() << "  what can be dumped:\n";
    for (const auto &[name, info] : host::actions())
        if (name.rfind("dump ", 0) == 0)
            ctx.o() << "  " << info.usage << "\n";
}

HOST_ACTION("dump notifications", "dump notifications  -- what the plug-in registered, in order")
{
    fmsim::Driver &d = ctx.requireSession();
    host::noWords(args, "dump notifications");
    const auto &log = d.session().notificationLog;
    ctx.o() << "  " << log.size() << " notification(s) registered\n";
    for (size_t i = 0; i < log.size(); ++i)
        ctx.o() << "  " << (i + 1) << ". " << log[i].notification << " FA_Note_" << noteName(log[i].notification)
                << (log[i].state ? "" : " (off)") << "\n";
}

HOST_ACTION("quit", "quit  -- quit FrameMaker: changed documents are asked about (answer yes/no/2 to save/discard/cancel)")
{
    fmsim::Driver &d = ctx.requireSession();
    if (!args.empty())
        throw host::ScriptError("quit takes no words");
    if (d.quit()) {
        ctx.o() << "  session ended\n";
        ctx.listLeftovers();
    } else {
        ctx.o() << "  the session goes on: " << d.quitStoppedBy() << "\n";
    }
}

HOST_ACTION("leftovers", "leftovers fail|list  -- whether answers and actions queued and never used fail the run "
                         "(exit code 3) or are only listed (as by default)")
{
    if (args.size() != 1 || (args[0] != "fail" && args[0] != "list"))
        throw host::ScriptError("leftovers takes one word: fail or list");
    ctx.leftoversFail = args[0] == "fail";
}

HOST_ACTION("restart", "restart  -- end the session (if it runs) and start FrameMaker again on the same drives")
{
    if (!args.empty())
        throw host::ScriptError("restart takes no words");
    // A session ended by "quit" still has its drives: restart starts
    // from them as it does from a running session.
    if (!ctx.driver)
        throw host::ScriptError("no session was started (use 'start' first)");
    fmsim::Driver &d = *ctx.driver;
    // A running session is quit as "quit" does, and shown as it is: the
    // questions asked, the answers taken, the end.
    if (!d.ended()) {
        bool ended = d.quit();
        host::reportNew(ctx);
        if (!ended)
            throw host::ScriptError("cannot restart: " + d.quitStoppedBy());
        ctx.o() << "  session ended\n";
    }
    ctx.listLeftovers();
    fmsim::Driver::Options opt = d.session().options();
    // The drives go on in a folder of their own, kept until the host ends.
    // A fresh folder of its own: host runs side by side must never share
    // or remove each other's drives.
    std::string tmpl = (fs::temp_directory_path() / "arbolet-host-drives-XXXXXX").string();
    if (!::mkdtemp(tmpl.data()))
        throw host::ScriptError("cannot keep the drives: no temporary folder");
    fs::path kept = tmpl;
    g_keptDrives.folders.push_back(kept);
    std::error_code ec;
    // Folders that deny writing are copied writable and denied again, so
    // that the copy can fill them whatever the host user's rights.
    const fs::path from = d.session().area<fmsim::WinFs>().root();
    std::vector<fs::path> denying;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && fmsim::user::isReadOnly(it->path())) {
            denying.push_back(fs::relative(it->path(), from, ec));
            fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
        }
    fs::copy(from, kept, fs::copy_options::recursive, ec);
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::error_code ignored;
    for (const auto &rel : denying) {
        fs::permissions(from / rel, write, fs::perm_options::remove, ignored);
        fs::permissions(kept / rel, write, fs::perm_options::remove, ignored);
    }
    if (ec)
        throw host::ScriptError("cannot keep the drives: " + ec.message());
    opt.rootFolder = kept.string();
    ctx.startSession(opt, true);
}
