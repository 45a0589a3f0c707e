/*
 * master_pages_bookwide.cpp -- Delete Master Pages By Name (see
 * master_pages_bookwide.h).
 */
#include "tools/master_pages_bookwide.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/session_docs.h"
#include "Common/text/strings.h"
#include "tools/messages.h"

// Every early return below leaves the open-documents table to ar_DeleteMasterPageBookwide, which
// closes it after this function returns on any path.
static void delete_master_page_bookwide(void)
{
    F_ObjHandleT book = hv_BookGetActive();
    if (!book) {
        ar_ShowMessage("This function works at a book level only. Please active the desired book, then try again.");
        return;
    }
    if (!hv_BookAreAllDocsOpen(book)) {
        ar_ShowMessage("Please open all the book files first.");
        return;
    }
    StringT name = NULL;
    // The name is freed on the failure path as well, since the prompt may have filled it before
    // the empty test rejected it.
    if (F_ApiPromptString(&name, "Master page to delete?", "{...}") != FE_Success || hv_StrIsEmpty(name)) {
        hv_StrFree(&name);
        ar_ShowMessage("No page name or something. Cannot continue.");
        return;
    }
    // Only file components are visited; a component whose document handle comes back 0, or whose
    // document has no master page of that name, is passed over without a word.
    for (F_ObjHandleT comp = hv_BookFirstComponent(book, FV_BK_FILE); comp;
         comp = hv_BookNextComponent(book, FV_BK_FILE)) {
        F_ObjHandleT doc = hv_BookGetComponentDoc(book, comp, 0, 0, 0, 0, 0, NULL);
        F_ObjHandleT page = doc ? F_ApiGetNamedObject(doc, FO_MasterPage, name) : 0;
        if (page)
            F_ApiDelete(doc, page);
    }
    hv_StrFree(&name);
}

void ar_DeleteMasterPageBookwide(void)
{
    // Begin and End bracket the whole walk, so the table is opened and closed once per command,
    // whatever the early returns inside do.
    hv_OpenDocsTableBegin();
    delete_master_page_bookwide();
    hv_OpenDocsTableEnd();
}
