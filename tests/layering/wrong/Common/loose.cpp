// Directly in Common/, outside every layer.
#include "Common/text/strings.h"
