/*
 * command_dispatch.h -- the commands that the dispatch runs itself, beside
 * F_ApiCommand (declared with the module's callbacks).
 *
 * Layer: tools. Calls: platform, Common, xpath, tools.
 */
#ifndef AR_COMMAND_DISPATCH_H
#define AR_COMMAND_DISPATCH_H

#include "platform/fapi.h"

/* The no-target message of the commands that need a book or a document. */
#define ar_NO_TARGET_MESSAGE "No active book or document. Cannot continue"

/* Asks, then closes every open document and then every open book without
 * saving. Stops when FrameMaker refuses a close or the first open one
 * stays the same, so a file that cannot be closed cannot hold it forever. */
void ar_CloseAllFiles(void);

/* Brings the open book after the active one to the front, the first open
 * book when the active one is the last or there is none; with one open
 * book, that book. Nothing without open books. */
void ar_BringBookToFront(void);

#endif
