// A host action reaching past the driver into the model.
#include "host/script.h"
#include "platform/sim/user/driver.h"
#include "platform/sim/model/documents.h"
#include <platform/sim/files/open_save.h>
#include "platform/fapi.h"
