// selection_clipboard.h -- copied content as the clipboard holds it:
// plain records, so that a paste can make fresh elements in any document.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sim/model/element_tree.h"
#include "platform/sim/model/graphics.h"

namespace fmsim {

// One piece of copied content.
struct ClipNode {
    std::string tag;             // empty: text
    std::string text;
    bool pgfEnd = false;         // a paragraph end in the text (no tag, no text)
    std::vector<AttrRec> attrs;
    std::string userString;      // an element's user string (22) goes with it
    std::vector<ClipNode> children;
    // Text: its character properties; the colour by its name, so that a
    // paste into another document finds that document's colour.
    std::map<int, Value> textProps;
    // A graphic element: its anchored frame with what it holds (one).
    std::vector<GraphicCopy> frame;
};

} // namespace fmsim

#include "platform/sim/core/session.h"

namespace fmsim {

// FrameMaker's clipboard stack (F_ApiPushClipboard, F_ApiPopClipboard):
// each entry is the clipboard as it was pushed, full or empty.
class ClipboardStackState : public AreaState {
public:
    explicit ClipboardStackState(Session &) {}
    struct Entry {
        std::vector<ClipNode> nodes;
        bool full = false;
    };
    std::vector<Entry> entries;          // the latest pushed last
};

// The clipboard and the stack below it, for tests and the host: the
// clipboard's content as an indented outline ("(empty)" when nothing was
// ever copied), then each pushed entry from the latest down.
std::string dumpClipboard(Session &s);

} // namespace fmsim
