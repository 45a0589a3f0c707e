// selection_clipboard.h -- copied content as the clipboard holds it:
// plain records, so that a paste can make fresh elements in any document.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sim/element_tree.h"

namespace fmsim {

// One piece of copied content.
struct ClipNode {
    std::string tag;             // empty: text
    std::string text;
    std::vector<AttrRec> attrs;
    std::vector<ClipNode> children;
    // Text: its character properties; the colour by its name, so that a
    // paste into another document finds that document's colour.
    std::map<int, Value> textProps;
};

} // namespace fmsim
