// The plug-in reaching into the simulation and the tests.
#include "tools/startup.h"
#include "xpath/engine.h"
#include "platform/sim/session.h"
#include "tests/support/sim_test.h"
#include <platform/sim/core/session.h>
