// Every layer below documents, and the platform: nothing to report.
#include "Common/documents/fine.h"
#include "Common/ui/dialogs.h"
#include "Common/system/paths.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include <string.h>
