// plugin_files.h -- the plug-in's data files as its installer leaves them:
// the files at the top of the repository's resources/ folder (settings
// document, additional-settings file, INI file, ...) copied into the
// session's plug-in folder on the simulated drive.
#pragma once

#include <string>

#include "platform/sim/session.h"

namespace fmsim {

// The repository's resources folder on the host.
std::string resourcesFolder();
// Copies every file at the top of the resources folder into the plug-in
// folder, unless a file of that name is there already (sub-folders such
// as the dialog resources stay out).
void installPluginFiles(Session &s);

} // namespace fmsim
