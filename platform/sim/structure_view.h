// structure_view.h -- FrameMaker's Structure View window: a window that
// FrameMaker lists among the open documents, titled "Structure View",
// without a path or content of its own. Function code 0xFD1 opens it for
// the active document; F_ApiClose closes it without a question or the
// quit notifications, as it holds nothing to save.
#pragma once

#include "platform/sim/session.h"

namespace fmsim {

class StructureViewState : public AreaState {
public:
    explicit StructureViewState(Session &) {}
    Handle window = 0;                   // the window while it is open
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
