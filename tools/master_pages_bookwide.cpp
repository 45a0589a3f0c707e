/*
 * master_pages_bookwide.cpp -- Delete Master Pages By Name (see
 * master_pages_bookwide.h).
 */
#include "tools/master_pages_bookwide.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/session_docs.h"
#include "Common/text/api_errno.h"
#include "Common/text/strings.h"
#include "tools/messages.h"

/* A refused delete is named: otherwise the page would stay where the user
 * was told nothing, as if it had never been there. */
#define REFUSED_MESSAGE "FrameMaker did not delete the master page \"%s\" in these documents:\n%s"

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
    if (F_ApiPromptString(&name, "Master page to delete?", "{...}") != FE_Success || hv_StrIsEmpty(name)) {
        hv_StrFree(&name);
        ar_ShowMessage("No page name or something. Cannot continue.");
        return;
    }
    StringT refused = hv_StrCopy("");
    for (F_ObjHandleT comp = hv_BookFirstComponent(book, FV_BK_FILE); comp;
         comp = hv_BookNextComponent(book, FV_BK_FILE)) {
        F_ObjHandleT doc = hv_BookGetComponentDoc(book, comp, 0, 0, 0, 0, 0, NULL);
        F_ObjHandleT page = doc ? F_ApiGetNamedObject(doc, FO_MasterPage, name) : 0;
        if (page && !hv_ApiDelete(doc, page)) {
            StringT path = F_ApiGetString(FV_SessionId, doc, FP_Name);
            hv_StrAppendMany(&refused, "\n - ", hv_StrOrEmpty(path), NULL, NULL, NULL);
            hv_StrFree(&path);
        }
    }
    if (!hv_StrIsEmpty(refused)) {
        StringT text = hv_StrPrintNew(REFUSED_MESSAGE, name, refused);
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    hv_StrFree(&refused);
    hv_StrFree(&name);
}

void ar_DeleteMasterPageBookwide(void)
{
    hv_OpenDocsTableBegin();
    delete_master_page_bookwide();
    hv_OpenDocsTableEnd();
}
