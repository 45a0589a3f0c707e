// The driver may use every folder of the simulation: nothing to find.
#include "platform/sim/api/doc_args.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/others/clients.h"
