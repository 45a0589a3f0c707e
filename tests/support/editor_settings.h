// editor_settings.h -- the custom attribute editor's general settings set
// in the memory of the plug-in linked into the test, as the settings
// document would give them.
#pragma once

#include <string>
#include <vector>

#include "Common/text/string_lists.h"
#include "tools/settings_store.h"

namespace hvtest {

// Custom editor (Setting4), its launch rule (Setting5), auto-population
// (Setting7) and the tags of the rule (Setting6, replaced).
inline void setEditorSettings(IntT editor, IntT rule, IntT populate, const std::vector<std::string> &tags)
{
    ar_GeneralSettings.Setting4 = editor;
    ar_GeneralSettings.Setting5 = rule;
    ar_GeneralSettings.Setting7 = populate;
    hv_StringsFree(&ar_GeneralSettings.Setting6);
    hv_StringsInit(&ar_GeneralSettings.Setting6, 0, 0);
    for (const auto &t : tags)
        hv_StringsPush(&ar_GeneralSettings.Setting6, t.c_str());
}

} // namespace hvtest
