// plugin_files.cpp -- installing the plug-in's data files in its folder.
#include "platform/sim/plugin_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sim/winfs.h"

namespace fmsim {

std::string resourcesFolder()
{
#ifdef FMSIM_RESOURCES_DIR
    // FMSIM_RESOURCES_DIR, when defined at build time, names the folder; otherwise the relative
    // "resources" folder is resolved against the working directory.
    return FMSIM_RESOURCES_DIR;
#else
    return "resources";
#endif
}

void installPluginFiles(Session &s)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error_code overload, a missing or unreadable resources folder yields no entries
    // instead of throwing, so nothing is installed.
    for (const auto &entry : fs::directory_iterator(resourcesFolder(), ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        std::string target = s.options().pluginFolder + "\\" + entry.path().filename().string();
        // A file already present is left as it is, so a copy placed on the drive beforehand
        // survives the install.
        if (fileExists(s, target))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        writeFile(s, target, bytes.str());
    }
}

} // namespace fmsim
