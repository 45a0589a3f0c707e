// The engine standing on the tools above it.
#include "tools/menus.h"
