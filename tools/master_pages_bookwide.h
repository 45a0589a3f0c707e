/*
 * master_pages_bookwide.h -- Delete Master Pages By Name: one master page
 * name, asked of the user, deleted from every document of the active book.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_MASTER_PAGES_BOOKWIDE_H
#define AR_MASTER_PAGES_BOOKWIDE_H

#include "platform/fapi.h"

/* Command 17. Needs an active book whose documents are all open; deletes
 * the named master page wherever a document has it, reporting nothing.
 * A cancelled prompt or an empty name is told the user. */
void ar_DeleteMasterPageBookwide(void);

#endif
