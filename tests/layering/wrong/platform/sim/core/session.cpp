// The session reaching up to the simulated Windows.
#include "platform/sim/core/objects.h"
#include "platform/sim/os/winfs.h"
