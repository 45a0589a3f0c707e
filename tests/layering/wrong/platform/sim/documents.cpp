// The simulation reading the plug-in's headers.
#include "platform/sim/documents.h"
#include "platform/fapi.h"
#include <unistd.h>
#include "Common/text/strings.h"
