// runtime_math.h -- what the simulated runtime keeps of its mathematics
// calls: the rand() sequence and the beeps the plug-in sounded.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

class RandomState : public AreaState {
public:
    explicit RandomState(Session &) {}
    uint32_t seed = 1;
};

struct BeepRecord {
    unsigned frequency = 0;   // hertz
    unsigned duration = 0;    // milliseconds
    bool sounded = false;     // false: refused (frequency out of range)
};

class SoundState : public AreaState {
public:
    explicit SoundState(Session &) {}
    std::vector<BeepRecord> beeps;   // every F_RtBeep, in order
};

} // namespace fmsim
