// actions_faults.cpp -- host actions that make the simulated FrameMaker's
// calls fail as a full disk, a locked file or a refusing FrameMaker would
// (platform/sim/core/faults.h), so that a script reaches the plug-in's
// failure paths; and the list of faults still armed.
#include <map>
#include <stdexcept>
#include <string>

#include "host/script.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/winfs.h"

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
// its host path.
std::map<fmsim::FaultKey, std::string> &writtenPaths()
{
    static std::map<fmsim::FaultKey, std::string> paths;
    return paths;
}

// The words after the action: OP [PATH|NUMBER] [count=N] [after=N] (what
// the action allows), read into a key and the counts.
struct Request {
    fmsim::FaultKey key{Fault::Open};
    std::string argText;   // the path or number as written
    int count = 1;
    int after = 0;
};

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
            try {
                r.key = fmsim::fileFault(ctx.requireSession().session(), f.op, w);
            } catch (const std::invalid_argument &) {
                throw host::ScriptError("not a file's Windows path: " + w);
            }
            r.argText = w;
            writtenPaths()[r.key] = w;
        } else if (i == 1 && f.arg == Arg::Number) {
            r.key = fmsim::FaultKey(f.op, host::toInt(w, "property number"));
            r.argText = w;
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

void armNext(host::Context &ctx, const Request &r)
{
    fmsim::armFaultAfter(ctx.requireSession().session(), r.key, r.after, r.count);
    ctx.o() << "  the next " << (r.count == 1 ? std::string("call") : std::to_string(r.count) + " calls") << " of "
            << described(r);
    if (r.after > 0)
        ctx.o() << " after " << r.after << " that succeed";
    ctx.o() << (r.count == 1 ? " fails\n" : " fail\n");
}

} // namespace

HOST_ACTION("fault next",
            "fault next OP [PATH|NUMBER] [count=N] [after=N]  -- the next N calls of the operation fail (on that file or property only, when named)")
{
    armNext(ctx, readRequest(ctx, args, true, "fault next"));
}

HOST_ACTION("fault every", "fault every OP [PATH|NUMBER]  -- every call of the operation fails until cleared")
{
    Request r = readRequest(ctx, args, false, "fault every");
    fmsim::armFault(ctx.requireSession().session(), r.key, fmsim::kEveryCall);
    ctx.o() << "  every call of " << described(r) << " fails\n";
}

HOST_ACTION("fault book-update", "fault book-update fail  -- the next book update fails (fault next book-update)")
{
    if (args.size() != 1 || args[0] != "fail")
        throw host::ScriptError("fault book-update takes the word fail");
    armNext(ctx, readRequest(ctx, {"book-update"}, true, "fault book-update"));
}

HOST_ACTION("fault clear", "fault clear [OP [PATH|NUMBER]]  -- no fault armed any more (that one, or all)")
{
    fmsim::Session &s = ctx.requireSession().session();
    if (args.empty()) {
        fmsim::clearFaults(s);
        ctx.o() << "  no faults armed\n";
        return;
    }
    Request r = readRequest(ctx, args, false, "fault clear");
    fmsim::clearFault(s, r.key);
    ctx.o() << "  no fault armed for " << described(r) << "\n";
}

HOST_ACTION("dump faults", "dump faults  -- the faults still armed, with the calls each has still to fail")
{
    (void)args;
    const auto &armed = ctx.requireSession().session().area<fmsim::FaultState>().armed;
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
