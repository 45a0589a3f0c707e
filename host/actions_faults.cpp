// actions_faults.cpp -- host actions that make the simulated FrameMaker's
// calls fail as a full disk, a locked file or a refusing FrameMaker would
// (platform/sim/core/faults.h), so that a script reaches the plug-in's
// failure paths; and the list of faults still armed. With no session
// running (before `start`, after `quit`) the faults are kept for the next
// start and armed before the plug-in's start-up runs, so that a script
// reaches start-up's failures too.
#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/documented_constants.h"
#include "host/script.h"
#include "platform/sim/user/surroundings.h"

namespace {

using fmsim::Fault;

// What an operation's optional word names.
enum class Arg { None, Path, Number };

struct FaultName {
    const char *name;
    Fault op;
    Arg arg;
};

// The operations a script may make fail, by the names it uses for them.
const FaultName kFaults[] = {
    {"open", Fault::Open, Arg::Path},
    {"save", Fault::Save, Arg::Path},
    {"close", Fault::Close, Arg::None},
    {"book-update", Fault::UpdateBook, Arg::None},
    {"import-element-defs", Fault::ImportElementDefs, Arg::None},
    {"import-formats", Fault::ImportFormats, Arg::None},
    {"file-open", Fault::FileOpen, Arg::Path},
    {"read", Fault::FileRead, Arg::Path},
    {"write", Fault::FileWrite, Arg::Path},
    {"file-close", Fault::FileClose, Arg::Path},
    {"make-folder", Fault::FolderMake, Arg::Path},
    {"file-copy", Fault::FileCopy, Arg::Path},
    {"file-rename", Fault::FileRename, Arg::Path},
    {"list-folder", Fault::FolderList, Arg::Path},
    {"file-remove", Fault::FileRemove, Arg::Path},
    {"copy", Fault::Copy, Arg::None},
    {"cut", Fault::Cut, Arg::None},
    {"paste", Fault::Paste, Arg::None},
    {"clear", Fault::Clear, Arg::None},
    {"delete", Fault::Delete, Arg::None},
    {"new-element", Fault::NewElement, Arg::None},
    {"wrap", Fault::Wrap, Arg::None},
    {"unwrap", Fault::Unwrap, Arg::None},
    {"set-attributes", Fault::SetAttributes, Arg::None},
    {"delete-undefined-attribute", Fault::DeleteUndefinedAttribute, Arg::None},
    {"set-attribute-definitions", Fault::SetAttributeDefinitions, Arg::None},
    {"new-named-object", Fault::NewNamedObject, Arg::None},
    {"add-text", Fault::AddText, Arg::None},
    {"new-table", Fault::NewTable, Arg::None},
    {"add-rows", Fault::AddRows, Arg::None},
    {"delete-rows", Fault::DeleteRows, Arg::None},
    {"set-property", Fault::SetProperty, Arg::Number},
    {"structure-doc", Fault::StructureDoc, Arg::None},
    {"local-time", Fault::LocalTime, Arg::None},
    {"env-read", Fault::EnvRead, Arg::None},
};

const FaultName &faultNamed(const std::string &name)
{
    for (const auto &f : kFaults)
        if (name == f.name)
            return f;
    throw host::ScriptError("no fault of that name: " + name);
}

const char *nameOf(Fault op)
{
    for (const auto &f : kFaults)
        if (f.op == op)
            return f.name;
    return "?";
}

// The paths as the script wrote them, for the keys that name a file by
// its host path, and the properties a script named by their documented
// names.
std::map<fmsim::FaultKey, std::string> &writtenPaths()
{
    static std::map<fmsim::FaultKey, std::string> paths;
    return paths;
}

// The words after the action: OP [PATH|NUMBER] [count=N] [after=N] (what
// the action allows), read into a key and the counts.
struct Request {
    fmsim::FaultKey key{Fault::Open};
    std::string argText;   // the path or number as written (a property's name with its number)
    bool path = false;     // argText names a file, keyed when a session runs
    bool named = false;    // argText names a property by its documented name
    int count = 1;         // fmsim::kEveryCall: every call
    int after = 0;
};

bool sessionRuns(const host::Context &ctx)
{
    return ctx.driver && !ctx.driver->ended();
}

// The key of a fault on the file, in the session.
fmsim::FaultKey fileKey(fmsim::Session &s, Fault op, const std::string &path)
{
    try {
        return fmsim::user::fileFault(s, op, path);
    } catch (const std::invalid_argument &) {
        throw host::ScriptError("not a file's Windows path: " + path);
    }
}

// The faults kept for the next start, in the order given.
std::vector<Request> &pending()
{
    static std::vector<Request> list;
    return list;
}

// Arms the faults kept for the start in the session just made.
void armPending(host::Context &ctx)
{
    fmsim::Session &s = ctx.driver->session();
    std::vector<Request> kept;
    kept.swap(pending());
    for (Request &r : kept) {
        if (r.path) {
            r.key = fileKey(s, r.key.op, r.argText);
            writtenPaths()[r.key] = r.argText;
        } else if (r.named) {
            writtenPaths()[r.key] = r.argText;
        }
        if (r.count == fmsim::kEveryCall)
            fmsim::user::armFault(s, r.key, fmsim::kEveryCall);
        else
            fmsim::user::armFaultAfter(s, r.key, r.after, r.count);
    }
    // Counted from where the kept faults count their after=N, so that a
    // clean start's count names every call a kept fault can reach.
    fmsim::user::restartFaultCalls(s);
}
host::RegisterStarter g_armPending(armPending);

Request readRequest(host::Context &ctx, const host::Args &args, bool counts, const std::string &action)
{
    if (args.empty())
        throw host::ScriptError(action + " needs the name of an operation");
    const FaultName &f = faultNamed(args[0]);
    Request r;
    r.key = fmsim::FaultKey(f.op);
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string &w = args[i];
        const bool countWord = w.rfind("count=", 0) == 0 || w.rfind("after=", 0) == 0;
        if (countWord && !counts) {
            throw host::ScriptError(action + ": unexpected word " + w);
        } else if (counts && w.rfind("count=", 0) == 0) {
            r.count = host::toInt(w.substr(6), "count");
            if (r.count < 1)
                throw host::ScriptError("count must be 1 or more");
        } else if (counts && w.rfind("after=", 0) == 0) {
            r.after = host::toInt(w.substr(6), "after");
            if (r.after < 0)
                throw host::ScriptError("after must be 0 or more");
        } else if (i == 1 && f.arg == Arg::Path) {
            // Before a start the file is keyed when the session is made;
            // the drives a quit left are there to check it against.
            r.path = true;
            r.argText = w;
            if (ctx.driver)
                r.key = fileKey(ctx.driver->session(), f.op, w);
            if (sessionRuns(ctx))
                writtenPaths()[r.key] = w;
        } else if (i == 1 && f.arg == Arg::Number) {
            // A documented name stands for its number; the transcript
            // shows the word as written, and the number beside a name.
            const int number = host::propertyNumber(w);
            r.key = fmsim::FaultKey(f.op, number);
            r.named = std::isalpha(static_cast<unsigned char>(w[0])) || w[0] == '_';
            r.argText = r.named ? w + " (" + r.key.arg + ")" : w;
            if (r.named && sessionRuns(ctx))
                writtenPaths()[r.key] = r.argText;
        } else {
            throw host::ScriptError(action + ": unexpected word " + w);
        }
    }
    return r;
}

std::string described(const Request &r)
{
    return std::string(nameOf(r.key.op)) + (r.argText.empty() ? "" : " of " + r.argText);
}

// What the transcript says of a fault kept for the next start.
const char *const kForTheStart = "from the next start: ";

void armNext(host::Context &ctx, const Request &r)
{
    const bool later = !sessionRuns(ctx);
    if (later)
        pending().push_back(r);
    else
        fmsim::user::armFaultAfter(ctx.driver->session(), r.key, r.after, r.count);
    ctx.o() << "  " << (later ? kForTheStart : "") << "the next "
            << (r.count == 1 ? std::string("call") : std::to_string(r.count) + " calls") << " of " << described(r);
    if (r.after > 0)
        ctx.o() << " after " << r.after << " that succeed";
    ctx.o() << (r.count == 1 ? " fails\n" : " fail\n");
}

// Whether the kept request is the one the words name: the same
// operation on the same file (keyed by the drives a quit left, else
// spelled alike but for letter case and slashes) or property.
bool sameRequest(const Request &kept, const Request &r)
{
    if (kept.key.op != r.key.op || kept.path != r.path)
        return false;
    if (!r.path || (!kept.key.arg.empty() && !r.key.arg.empty()))
        return kept.key.arg == r.key.arg;
    auto folded = [](std::string t) {
        for (char &c : t)
            c = c == '/' ? '\\' : c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        return t;
    };
    return folded(kept.argText) == folded(r.argText);
}

} // namespace

HOST_ACTION("fault next",
            "fault next OP [PATH|NUMBER] [count=N] [after=N]  -- the next N calls of the operation fail (on that file or property only, when named; a property by its number or FP_ name)")
{
    armNext(ctx, readRequest(ctx, args, true, "fault next"));
}

HOST_ACTION("fault every", "fault every OP [PATH|NUMBER]  -- every call of the operation fails until cleared")
{
    Request r = readRequest(ctx, args, false, "fault every");
    r.count = fmsim::kEveryCall;
    const bool later = !sessionRuns(ctx);
    if (later)
        pending().push_back(r);
    else
        fmsim::user::armFault(ctx.driver->session(), r.key, fmsim::kEveryCall);
    ctx.o() << "  " << (later ? kForTheStart : "") << "every call of " << described(r) << " fails\n";
}

HOST_ACTION("fault book-update", "fault book-update fail  -- the next book update fails (fault next book-update)")
{
    if (args.size() != 1 || args[0] != "fail")
        throw host::ScriptError("fault book-update takes the word fail");
    armNext(ctx, readRequest(ctx, {"book-update"}, true, "fault book-update"));
}

HOST_ACTION("fault clear", "fault clear [OP [PATH|NUMBER]]  -- no fault armed any more (that one, or all)")
{
    const bool later = !sessionRuns(ctx);
    const char *when = later ? kForTheStart : "";
    if (args.empty()) {
        if (later)
            pending().clear();
        else
            fmsim::user::clearFaults(ctx.driver->session());
        ctx.o() << "  " << when << "no faults armed\n";
        return;
    }
    Request r = readRequest(ctx, args, false, "fault clear");
    if (later) {
        std::vector<Request> &kept = pending();
        for (size_t i = kept.size(); i-- > 0;)
            if (sameRequest(kept[i], r))
                kept.erase(kept.begin() + long(i));
    } else {
        fmsim::user::clearFault(ctx.driver->session(), r.key);
    }
    ctx.o() << "  " << when << "no fault armed for " << described(r) << "\n";
}

HOST_ACTION("dump faults", "dump faults  -- the faults still armed, with the calls each has still to fail")
{
    host::noWords(args, "dump faults");
    if (!sessionRuns(ctx)) {
        for (const Request &r : pending()) {
            ctx.o() << "  " << kForTheStart << described(r) << ": "
                    << (r.count == fmsim::kEveryCall ? std::string("every call") : std::to_string(r.count) + " to fail");
            if (r.after > 0)
                ctx.o() << " after " << r.after << " that succeed";
            ctx.o() << "\n";
        }
        if (pending().empty())
            ctx.o() << "  " << kForTheStart << "(no faults armed)\n";
        return;
    }
    const auto &armed = ctx.driver->session().area<fmsim::FaultState>().armed;
    size_t shown = 0;
    for (const auto &[key, a] : armed) {
        if (a.left == 0)
            continue;
        ++shown;
        ctx.o() << "  " << nameOf(key.op);
        if (!key.arg.empty()) {
            auto written = writtenPaths().find(key);
            ctx.o() << " of " << (written != writtenPaths().end() ? written->second : key.arg);
        }
        ctx.o() << ": " << (a.left == fmsim::kEveryCall ? std::string("every call") : std::to_string(a.left) + " to fail");
        if (a.spared > 0)
            ctx.o() << " after " << a.spared << " that succeed";
        ctx.o() << "\n";
    }
    if (shown == 0)
        ctx.o() << "  (no faults armed)\n";
}

HOST_ACTION("fault count", "fault count  -- count the failable calls of each operation afresh from here (dump fault-calls)")
{
    if (!args.empty())
        throw host::ScriptError("fault count takes no words");
    fmsim::user::restartFaultCalls(ctx.requireSession().session());
    ctx.o() << "  failable calls counted from here\n";
}

HOST_ACTION("dump fault-calls", "dump fault-calls  -- the failable calls of each operation since the start or fault count")
{
    if (!args.empty())
        throw host::ScriptError("dump fault-calls takes no words");
    fmsim::Session &s = ctx.requireSession().session();
    size_t shown = 0;
    for (const auto &f : kFaults) {
        long n = fmsim::user::faultCalls(s, f.op);
        if (n == 0)
            continue;
        ++shown;
        ctx.o() << "  " << f.name << ": " << n << "\n";
    }
    if (shown == 0)
        ctx.o() << "  (no failable calls)\n";
}
