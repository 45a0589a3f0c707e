// actions_files.cpp -- host actions on the simulated Windows drives and
// the shell: write, show and list files, answer the file chooser, and
// show what the plug-in asked the shell to open or run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/script.h"
#include "host/transcript_text.h"
#include "platform/sim/user/readback.h"
#include "platform/sim/user/surroundings.h"

namespace {

// A file's bytes with the line ends made visible, one line a row. A
// backslash is shown doubled, so that "\r" is always a CR and never a
// backslash before an r.
void showBytes(std::ostream &o, const std::string &bytes)
{
    // Bytes gather into a row until an LF. That row prints with a visible \n and then a real line
    // break, so "a\r\nb" shows as "a\r\n" on one row and "b" on the next.
    std::string line;
    for (char c : bytes) {
        // Backslashes are doubled before any other escaping, so a file holding a backslash then an
        // r shows "\\r" and cannot be mistaken for a CR.
        if (c == '\\') {
            line += "\\\\";
        } else if (c == '\r') {
            // A CR does not end a row. A CR LF pair shows as \r\n at a row's end, and a lone CR
            // stays inside its row.
            line += "\\r";
        } else if (c == '\n') {
            o << "  | " << line << "\\n\n";
            line.clear();
        } else {
            // Each other byte goes through escapeControls on its own, as a one-character string.
            line += host::escapeControls(std::string(1, c));
        }
    }
    // A last line with no LF still prints, but without the \n marker, so a missing final line end
    // is visible. An empty file prints no rows.
    if (!line.empty())
        o << "  | " << line << "\n";
}

// File chooser answers queued and never taken.
std::vector<std::string> chooserLeftovers(fmsim::Session &s)
{
    std::vector<std::string> out;
    // An answer with no value is a queued cancel, shown as "choose cancel". Each entry reads as
    // the script word that would have queued it.
    for (const auto &answer : fmsim::shell(s).chooserAnswers)
        out.push_back(answer ? "choose " + *answer : std::string("choose cancel"));
    return out;
}

// Registered under the name of the action that queues these answers.
host::RegisterLeftovers chooserLeftoverLister("choose", chooserLeftovers);

} // namespace

// Every word after the path becomes one line ended by CR LF, so "file write C:\a.txt one two"
// writes "one\r\ntwo\r\n", 10 bytes. With the path alone the file is written empty.
HOST_ACTION("file write", "file write PATH [LINE ...]  -- write a text file, each line ended by CR LF")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.empty())
        throw host::ScriptError("file write needs a Windows path");
    std::string bytes;
    for (size_t i = 1; i < args.size(); ++i)
        bytes += args[i] + "\r\n";
    // Any exception from the simulated drive becomes a script error with the same message, so the
    // script reports it rather than stopping.
    try {
        fmsim::user::writeFile(d.session(), args[0], bytes);
    } catch (const std::exception &e) {
        throw host::ScriptError(e.what());
    }
    ctx.o() << "  wrote " << bytes.size() << " bytes to " << args[0] << "\n";
}

HOST_ACTION("file copy-in", "file copy-in HOSTFILE PATH  -- copy a file beside the script onto the simulated drive")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 2)
        throw host::ScriptError("file copy-in takes a file beside the script and a Windows path");
    // A relative host path is taken from the script's folder, not the current directory. An
    // absolute path is used as given.
    std::filesystem::path from = args[0];
    if (from.is_relative())
        from = std::filesystem::path(ctx.scriptDir) / from;
    // The error_code overloads do not throw. A path that cannot be examined makes exists false and
    // is reported as no such file.
    std::error_code ec;
    if (!std::filesystem::exists(from, ec))
        throw host::ScriptError("cannot read " + from.string() + ": there is no such file");
    if (std::filesystem::is_directory(from, ec))
        throw host::ScriptError("cannot read " + from.string() + ": it is a folder");
    // Binary mode copies the bytes unchanged, with no line-end translation, so CR LF on the host
    // stays CR LF on the drive.
    std::ifstream in(from, std::ios::binary);
    if (!in)
        throw host::ScriptError("cannot read " + from.string() + ": the host user may not read it");
    std::stringstream bytes;
    bytes << in.rdbuf();
    try {
        fmsim::user::writeFile(d.session(), args[1], bytes.str());
    } catch (const std::exception &e) {
        throw host::ScriptError(e.what());
    }
    ctx.o() << "  copied " << args[0] << " to " << args[1] << "\n";
}

HOST_ACTION("file show", "file show PATH  -- print a file, line ends shown as \\r and \\n")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 1)
        throw host::ScriptError("file show takes one Windows path");
    // An empty result means there is no file. The size printed counts the raw bytes, before any
    // escaping for display.
    auto bytes = fmsim::user::readFile(d.session(), args[0]);
    if (!bytes)
        throw host::ScriptError("no such file: " + args[0]);
    ctx.o() << "  " << args[0] << " (" << bytes->size() << " bytes)\n";
    showBytes(ctx.o(), *bytes);
}

HOST_ACTION("file remove", "file remove PATH  -- remove a file, or a folder with everything in it")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 1)
        throw host::ScriptError("file remove takes one Windows path");
    // The folder check comes before removal, so the message can say whether contents went too.
    // removeTree serves both files and folders.
    const bool folder = fmsim::user::folderExists(d.session(), args[0]);
    if (!folder && !fmsim::user::fileExists(d.session(), args[0]))
        throw host::ScriptError("no such file or folder: " + args[0]);
    fmsim::user::removeTree(d.session(), args[0]);
    ctx.o() << "  removed " << args[0] << (folder ? " and everything in it\n" : "\n");
}

HOST_ACTION("file list", "file list FOLDER  -- the names in a folder, in listing order")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 1)
        throw host::ScriptError("file list takes one Windows folder");
    if (!fmsim::user::folderExists(d.session(), args[0]))
        throw host::ScriptError("no such folder: " + args[0]);
    // Names keep listFolder's order. Each one is checked again as a folder so that folders print
    // with a trailing backslash.
    auto names = fmsim::user::listFolder(d.session(), args[0]);
    ctx.o() << "  " << names.size() << " entr" << (names.size() == 1 ? "y" : "ies") << " in " << args[0] << "\n";
    for (const auto &n : names)
        ctx.o() << "  " << n << (fmsim::user::folderExists(d.session(), args[0] + "\\" + n) ? "\\" : "") << "\n";
}

namespace {

// FNV-1a over the bytes: enough to tell two states of a file apart in a
// listing, where printing the files whole would bury the difference.
unsigned long long digestOf(const std::string &bytes)
{
    // This is the 64-bit FNV offset basis. Each byte is XORed in before multiplying by the 64-bit
    // FNV prime, and unsigned overflow wraps modulo 2^64.
    unsigned long long h = 1469598103934665603ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// The walk is depth-first: a folder's line prints before its contents. shown is the name relative
// to the top folder and is empty at the top.
void listTree(host::Context &ctx, fmsim::Session &s, const std::string &folder, const std::string &shown)
{
    for (const auto &n : fmsim::user::listFolder(s, folder)) {
        // This avoids a doubled separator when the folder already ends in a backslash: "C:\" and
        // "x" give "C:\x", while "C:\d" and "x" give "C:\d\x".
        const std::string path = folder + (folder.back() == '\\' ? "" : "\\") + n;
        const std::string name = shown.empty() ? n : shown + "\\" + n;
        if (fmsim::user::folderExists(s, path)) {
            ctx.o() << "  " << name << "\\\n";
            listTree(ctx, s, path, name);
            continue;
        }
        // A file that cannot be read is still listed, with 0 bytes and a zero digest.
        auto bytes = fmsim::user::readFile(s, path);
        char digest[32];
        // %016llx always gives 16 hex digits, which fits the 32-byte buffer with room for the
        // terminator.
        std::snprintf(digest, sizeof digest, "%016llx", bytes ? digestOf(*bytes) : 0ULL);
        ctx.o() << "  " << name << " " << (bytes ? bytes->size() : 0) << " bytes " << digest << "\n";
    }
}

} // namespace

HOST_ACTION("file tree", "file tree FOLDER  -- every file below a folder, with its size and a digest of its bytes")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 1)
        throw host::ScriptError("file tree takes one Windows folder");
    if (!fmsim::user::folderExists(d.session(), args[0]))
        throw host::ScriptError("no such folder: " + args[0]);
    ctx.o() << "  files below " << args[0] << "\n";
    listTree(ctx, d.session(), args[0], "");
}

HOST_ACTION("choose", "choose PATH|cancel  -- the answer to the next file chooser")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 1)
        throw host::ScriptError("choose takes one Windows path, or cancel");
    // Only the exact word cancel cancels. Any other word is taken as the path to answer with.
    if (args[0] == "cancel")
        fmsim::user::cancelChooser(d.session());
    else
        fmsim::user::answerChooser(d.session(), args[0]);
}

HOST_ACTION("dump shell", "dump shell  -- the programs opened, command lines run and choosers shown")
{
    fmsim::Driver &d = ctx.requireSession();
    host::noWords(args, "dump shell");
    const auto &sh = fmsim::shell(d.session());
    // Three counts are printed, each followed by its entries. A blank goes before parameters only
    // when there are some.
    ctx.o() << "  " << sh.opened.size() << " shell open(s)\n";
    for (const auto &r : sh.opened)
        ctx.o() << "  " << r.verb << " " << r.file << (r.parameters.empty() ? "" : " ") << r.parameters << "\n";
    ctx.o() << "  " << sh.commandLines.size() << " command line(s)\n";
    for (const auto &c : sh.commandLines)
        ctx.o() << "  " << c << "\n";
    ctx.o() << "  " << sh.choosers.size() << " file chooser(s)\n";
    for (const auto &c : sh.choosers)
        ctx.o() << "  \"" << c.title << "\" in \"" << c.folder << "\" mode " << c.mode << ": "
                << (c.answer ? *c.answer : std::string("cancelled")) << "\n";
}

HOST_ACTION("file readonly", "file readonly PATH on|off  -- mark a file read-only, or make a folder's rights deny writing")
{
    fmsim::Driver &d = ctx.requireSession();
    if (args.size() != 2 || (args[1] != "on" && args[1] != "off"))
        throw host::ScriptError("file readonly takes a Windows path and on or off");
    // A folder is reported as denying or allowing writing rather than as read-only, because for a
    // folder the setting acts on its rights.
    bool folder = fmsim::user::folderExists(d.session(), args[0]);
    if (!folder && !fmsim::user::fileExists(d.session(), args[0]))
        throw host::ScriptError("no such file or folder: " + args[0]);
    fmsim::user::setReadOnly(d.session(), args[0], args[1] == "on");
    ctx.o() << "  " << args[0]
            << (folder ? (args[1] == "on" ? " denies writing" : " allows writing")
                       : (args[1] == "on" ? " is read-only" : " is writable"))
            << "\n";
}

// A drive or share the session's set-up adds; the plug-in can never make one.
static void addRoot(host::Context &ctx, const host::Args &args, const std::string &action, bool share)
{
    fmsim::Driver &d = ctx.requireSession();
    // A word counts as a share when it is longer than two characters and starts with two slashes
    // of either kind. The action must match: "D:" passes only for drive add, and "\\srv\x" only
    // for share add.
    bool unc = args.size() == 1 && args[0].size() > 2 && (args[0][0] == '\\' || args[0][0] == '/') &&
               (args[0][1] == '\\' || args[0][1] == '/');
    if (args.size() != 1 || unc != share)
        throw host::ScriptError(action + (share ? " takes one share, \\\\server\\share" : " takes one drive letter, D:"));
    try {
        fmsim::user::addDrive(d.session(), args[0]);
    } catch (const std::exception &e) {
        throw host::ScriptError(e.what());
    }
    ctx.o() << "  " << args[0] << " is there\n";
}

HOST_ACTION("drive add", "drive add D:  -- a drive the session's set-up makes (only C: is there at the start)")
{
    addRoot(ctx, args, "drive add", false);
}

HOST_ACTION("share add", "share add \\\\SERVER\\SHARE  -- a network share the session's set-up makes")
{
    addRoot(ctx, args, "share add", true);
}
