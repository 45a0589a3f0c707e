// Paths reaching up by a relative path, and through a lower layer's folder.
#include "Common/system/paths.h"
#include "../ui/dialogs.h"
#include "Common/text/../documents/tables.h"
#include "../text/strings.h"
