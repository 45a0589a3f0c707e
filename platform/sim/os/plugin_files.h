// plugin_files.h -- the plug-in's files as its installer leaves them: the
// repository's resources/ folder (settings document, additional-settings
// file, INI file, the dialog resources in dialogs/ ...) copied into the
// session's plug-in folder on the simulated drive, where FrameMaker finds
// them.
#pragma once

#include <string>

#include "platform/sim/core/session.h"

namespace fmsim {

// The repository's resources folder on the host.
std::string resourcesFolder();
// Copies every file of the resources folder, its sub-folders with it,
// into the plug-in folder, unless a file of that name is there already
// (a session started again on kept drives finds what the last one left).
void installPluginFiles(Session &s);

// The Windows folder of the session's plug-in that holds its dialog
// resources: <plug-in folder>\dialogs.
std::string pluginDialogFolder(Session &s);
// The host folder it maps onto.
std::string pluginDialogHostFolder(Session &s);

} // namespace fmsim
