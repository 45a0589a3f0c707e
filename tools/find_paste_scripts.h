/*
 * find_paste_scripts.h -- Launch Find/Replacer: the named scripts of the
 * scripts document, each step finding a text throughout the active
 * document's main flow and pasting prepared content over it.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_FIND_PASTE_SCRIPTS_H
#define AR_FIND_PASTE_SCRIPTS_H

#include "platform/fapi.h"

/* The scripts document's tags and the attribute that names a script. */
#define ar_SCRIPTS_LIST_TAG "FindPasteScripts"
#define ar_SCRIPT_TAG "FindPasteScript"
#define ar_SCRIPT_NAME_ATTR "Name"

/* The command: asks which script of the scripts document to run on the
 * active document, runs it and reports the pastes made. The scripts
 * document is left open; the clipboard keeps the last step's content. */
void ar_LaunchFindReplacer(void);

/* Runs each step of the script element (a tagged child: its first tagged
 * child's text is found, its second's contents pasted over every
 * occurrence in the target's main flow). A step without content, or whose
 * content cannot be copied, is passed over, so the clipboard the step
 * found is never pasted. A cancel ends the step it happens in. Returns
 * the number of pastes FrameMaker accepted. */
IntT ar_RunFindPasteScript(F_ObjHandleT target, F_ObjHandleT scripts, F_ObjHandleT script);

#endif
