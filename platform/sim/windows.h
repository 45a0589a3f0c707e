// windows.h -- the simulated FrameMaker's document windows: the
// redisplays the plug-in asked for.
#pragma once

#include <vector>

#include "platform/sim/session.h"

namespace fmsim {

class WindowState : public AreaState {
public:
    explicit WindowState(Session &) {}
    std::vector<Handle> redisplayed;     // every F_ApiRedisplay, in order
};

} // namespace fmsim
