// FrameMaker's function codes taken from the user's side.
#include "platform/sim/model/windows.h"
#include "platform/sim/user/user_actions.h"
