// main.cpp -- arbolet_host: runs a session script against the simulated
// FrameMaker with the built plug-in module, and prints a transcript.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/script.h"

namespace fs = std::filesystem;

static void usage()
{
    std::cerr << "usage: arbolet_host [--module PATH] [--list-actions] SCRIPT\n";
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
    host::Context ctx;
    ctx.out = &std::cout;
    ctx.modulePath = defaultModule(argv[0]);
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--module" && i + 1 < argc) {
            ctx.modulePath = argv[++i];
        } else if (a == "--list-actions") {
            for (const auto &[name, info] : host::actions())
                std::cout << info.usage << "\n";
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
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::cerr << "arbolet_host: cannot read " << script << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    ctx.scriptDir = fs::absolute(script).parent_path().string();
    std::cout << "HV Arbolet in the simulated FrameMaker: " << script << "\n";
    int rc = host::runScript(ctx, text.str(), script, std::cerr);
    if (rc == 0 && ctx.driver && !ctx.driver->ended()) {
        // A changed document left open is asked about like any other;
        // the script must have queued the answer.
        bool ended = ctx.driver->quit();
        host::reportNew(ctx);
        const auto &errors = ctx.driver->session().scriptErrors;
        if (!errors.empty() || !ended) {
            std::cerr << script << ": at the end: "
                      << (errors.empty() ? "the session did not end: " + ctx.driver->quitStoppedBy() : errors.front())
                      << "\n";
            rc = 2;
        }
    }
    if (rc == 0)
        std::cout << "done\n";
    return rc;
}
