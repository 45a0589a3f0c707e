// The dialog layer reaching up in the ways that do not read as a plain
// include: a macro, #include_next, #import, a comment inside the
// directive, a directive continued on the next line, and one after a
// string that holds a comment opener.
#define HV_DOCUMENTS_HEADER "Common/documents/attributes.h"
#include HV_DOCUMENTS_HEADER
#include_next <tools/commands.h>
#import "xpath/engine.h"
# /* the engine's results */ include "xpath/search.h"
#include \
    "tools/menus.h"
#include "Common/ui/dialogs.h" // its own header: nothing to find
/* #include "tools/startup.h" is only a comment */
static const char *const kCommentOpener = "/*";
#include "tools/settings_store.h"
/* a "/*" inside a string starts no comment: the include above counts */
