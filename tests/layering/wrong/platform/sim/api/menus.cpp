// An entry point over the layers below it: nothing to find.
#include "platform/fapi_menus.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/session.h"
#include "platform/sim/ui/menus.h"
