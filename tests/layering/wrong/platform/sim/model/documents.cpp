// The model calling back into its API entry points' checks.
#include "platform/fapi_core.h"
#include "platform/sim/core/session.h"
#include "platform/sim/api/doc_args.h"
