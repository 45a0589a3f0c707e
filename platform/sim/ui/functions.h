// functions.h -- what FrameMaker does for the function codes the
// simulation knows (F_ApiFcodes from the plug-in, and the user's menu
// choices and shortcuts once no plug-in cancelled them): maximizing and
// restoring the active document's window, opening the Structure View,
// selecting all of a flow; and the record of every code run, the user's
// included.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

class Document;

// FrameMaker's function codes known by role (besides the window codes of
// platform/fapi_windows.h).
constexpr int kFcodeOpenStructureView = 0xFD1;
constexpr int kFcodeAttrEditing = 3917;   // edit the selected element's attributes
constexpr int kFcodeSelectAll = 807;
constexpr int kFcodeScreenRefresh = 920;

// What FrameMaker did for the user's functions (user/user_actions.h runs
// them): the codes run and cancelled, and its own attribute dialogs.
class UserActionState : public AreaState {
public:
    explicit UserActionState(Session &) {}

    // FrameMaker's functions the user ran, in order, once not cancelled.
    std::vector<int> functionsRun;
    std::vector<int> functionsCancelled;
    // Elements for which FrameMaker showed its own attribute dialog: a new
    // element with attributes while the document's property 1491 was on
    // (looked at after the pre notification), and the selected element
    // when function 3917 ran (also as the user's attribute edit,
    // setAttributeAsUser).
    std::vector<Handle> ownAttrDialogs;
};

UserActionState &userActions(Session &s);

// Acts on the code; false for a code the simulation only records.
bool runFrameMakerFunction(Session &s, int code);

// Select all in the flow that holds the document's selection (the main
// flow when nothing is selected): in a structured flow the contents of its
// highest-level element, in an unstructured one its text from the first
// paragraph's start to the last one's end.
void selectAllInFlow(Document &doc);

// Every code the plug-in ran with F_ApiFcodes, then the functions the user
// ran and those the plug-in cancelled, one a line; known codes are named.
std::string dumpFunctions(Session &s);

} // namespace fmsim
