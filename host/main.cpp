// main.cpp -- arbolet_host: runs a session script against the simulated
// FrameMaker with the built plug-in module, and prints a transcript.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/script.h"
#include "host/transcript_text.h"

namespace fs = std::filesystem;

static const char kUsage[] = "usage: arbolet_host [--module PATH] SCRIPT|-\n"
                             "       arbolet_host --list-actions | --help\n";

static void usage()
{
    std::cerr << kUsage << "(arbolet_host --help tells more)\n";
}

static void listActions(const char *indent)
{
    for (const auto &[name, info] : host::actions())
        std::cout << indent << info.usage << "\n";
}

static void help()
{
    std::cout << kUsage
              << "\n"
                 "Runs a session script against a simulated FrameMaker 2019 with the HV Arbolet\n"
                 "plug-in module (--module, by default HV_Arbolet.so beside this program) and\n"
                 "prints a transcript of what the plug-in did: its alerts, dialogs, window\n"
                 "label and the documents it changed. SCRIPT - reads the script from standard\n"
                 "input. Exit code 0 when the script ran to its end, 2 when a line failed\n"
                 "(SCRIPT:LINE: message on standard error), 3 when it asked that leftovers\n"
                 "fail it (leftovers fail) and answers or actions it queued were never used.\n"
                 "\n"
                 "A script holds one action a line; # starts a comment line, shown in the\n"
                 "transcript as narration. Actions:\n";
    listActions("  ");
    std::cout << "\n"
                 "Words, quoting and every action in detail: docs/host-scripts.md"
#ifdef HV_HOST_DOC
                 " (" HV_HOST_DOC ")"
#endif
                 ".\nA worked example: examples/session.hvs (./run-example.sh runs it).\n";
}

// The module sits beside the host, as FrameMaker's plug-ins sit in its
// folder.
static std::string defaultModule(const char *argv0)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = fs::absolute(argv0);
    return (self.parent_path() / "HV_Arbolet.so").string();
}

int main(int argc, char **argv)
{
    // The transcript shows the script's and the plug-in's text; a control
    // byte in it is made visible rather than sent to the terminal.
    host::VisibleControlsBuf visible(std::cout.rdbuf());
    std::ostream transcript(&visible);
    host::Context ctx;
    ctx.out = &transcript;
    ctx.modulePath = defaultModule(argv[0]);
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--module" && i + 1 < argc) {
            ctx.modulePath = argv[++i];
        } else if (a == "--list-actions") {
            listActions("");
            return 0;
        } else if (a == "--help" || a == "-h") {
            help();
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            usage();
            return 2;
        } else if (script.empty()) {
            script = a;
        } else {
            usage();
            return 2;
        }
    }
    if (script.empty()) {
        usage();
        return 2;
    }
    std::stringstream text;
    std::string name = script;
    if (script == "-") {
        // A script from standard input reads its files from the current
        // folder, as one in a file does from its own.
        name = "(standard input)";
        text << std::cin.rdbuf();
        ctx.scriptDir = fs::current_path().string();
    } else {
        std::error_code ec;
        std::ifstream in(script, std::ios::binary);
        if (!in || fs::is_directory(script, ec)) {
            std::cerr << "arbolet_host: cannot read " << script << ": "
                      << (!fs::exists(script, ec) ? "there is no such file"
                          : fs::is_directory(script, ec) ? "it is a folder"
                                                          : "the host user may not read it")
                      << "\n";
            return 2;
        }
        text << in.rdbuf();
        // A script read from a device (/dev/stdin, /dev/fd/N, as a shell
        // hands over a pipe) has no folder of its own either.
        const fs::path absolute = fs::absolute(script).lexically_normal();
        const std::string at = absolute.string();
        const bool device = at.rfind("/dev/", 0) == 0 || at.rfind("/proc/", 0) == 0;
        ctx.scriptDir = device ? fs::current_path().string() : absolute.parent_path().string();
    }
    transcript << "HV Arbolet in the simulated FrameMaker: " << name << "\n";
    int rc = host::runScript(ctx, text.str(), name, std::cerr);
    if (rc == host::kExitDone)
        transcript << "done\n";
    transcript.flush();
    return rc;
}
