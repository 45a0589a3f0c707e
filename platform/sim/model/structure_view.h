// structure_view.h -- FrameMaker's Structure View window: a window that
// FrameMaker lists among the open documents, titled "Structure View",
// without a path or content of its own. Function code 0xFD1 opens it for
// the active document; F_ApiClose closes it without a question or the
// quit notifications, as it holds nothing to save. What it shows of each
// element (collapsed, attribute display) is the element's own property;
// every write of those is recorded here, in order.
#pragma once

#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

class StructureViewState : public AreaState {
public:
    explicit StructureViewState(Session &) {}
    Handle window = 0;                   // the window while it is open

    // One accepted write of an element's collapsed state (1627) or
    // attribute display (1635), whether or not the value changed.
    struct Write {
        Handle elem;
        int prop;
        int value;
    };
    std::vector<Write> writes;
};

constexpr const char *kStructureViewTitle = "Structure View";

// Opens the Structure View, at the end of the open documents, or gives it
// when it is open; the active document stays active. With no active
// document there is nothing to show and nothing opens (0).
Handle openStructureView(Session &s);
// Closes it when it is open.
void closeStructureView(Session &s);
// The open Structure View, or 0.
Handle structureView(Session &s);
bool isStructureView(Session &s, Handle h);

} // namespace fmsim
