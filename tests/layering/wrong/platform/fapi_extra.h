// A platform declaration standing on the library above it.
#include "platform/fapi_types.h"
#include "Common/text/strings.h"
