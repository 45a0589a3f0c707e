// plugin_files.cpp -- installing the plug-in's files in its folder.
#include "platform/sim/os/plugin_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sim/os/winfs.h"

namespace fmsim {

// When the build defines FMSIM_RESOURCES_DIR, that fixed path is used. Otherwise the relative name
// "resources" is read against the host's current folder.
std::string resourcesFolder()
{
#ifdef FMSIM_RESOURCES_DIR
    return FMSIM_RESOURCES_DIR;
#else
    return "resources";
#endif
}

namespace {

void installTree(Session &s, const std::filesystem::path &from, const std::string &to)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Listing errors go into ec and simply end the loop, so a missing resources folder installs
    // nothing.
    for (const auto &entry : fs::directory_iterator(from, ec)) {
        // The target is a Windows path: each level adds a backslash and the entry's name to the
        // plug-in folder.
        std::string target = to + "\\" + entry.path().filename().string();
        if (entry.is_directory(ec)) {
            // No folder is made here. writeFile makes each file's parent folders, so a sub-folder
            // holding no files is not installed at all.
            installTree(s, entry.path(), target);
            continue;
        }
        if (!entry.is_regular_file(ec) || fileExists(s, target))
            continue;
        // The file is read whole as bytes and handed to writeFile. writeFile checks the drive and
        // the folder's rights, and throws when the write cannot be made.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        writeFile(s, target, bytes.str());
    }
}

} // namespace

void installPluginFiles(Session &s)
{
    installTree(s, resourcesFolder(), s.options().pluginFolder);
}

std::string pluginDialogFolder(Session &s)
{
    return s.options().pluginFolder + "\\dialogs";
}

std::string pluginDialogHostFolder(Session &s)
{
    return hostPath(s, pluginDialogFolder(s)).string();
}

} // namespace fmsim
