/*
 * table_repair.cpp -- the table repair commands: bottom rulings, table
 * titles in a document or over a book, and the heading row (see
 * table_repair.h).
 *
 * Layer: tools. Calls: platform, Common, xpath.
 */
#include "tools/table_repair.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/documents/tables.h"
#include "Common/system/paths.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "Common/text/text_builder.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/messages.h"
#include "xpath/engine.h"
#include "xpath/search.h"

/* The status dialog's number, as the library's long runs show it. */
#define STATUS_DIALOG 1224

/* ---- Fix Table Bottom Rulings ------------------------------------------ */

static const char *const bottom_markers[] = {"FullRuling_NoTitle", "FullRuling_Title", "Normal_NoTitle",
                                             "Normal_Title", "Alert", "Bogus"};

/* Whether the format tag names one of the formats whose last row needs
 * the fixed ruling. */
static IntT wants_bottom_ruling(ConStringT tag)
{
    UIntT i;
    for (i = 0; i < sizeof bottom_markers / sizeof bottom_markers[0]; ++i)
        if (hv_StrIndexOf(tag, bottom_markers[i], 0, 0) >= 0)
            return 1;
    return 0;
}

/* The ruling format made anew: deleted first when the document has one,
 * so that running twice leaves one. */
static F_ObjHandleT fresh_bottom_ruling(F_ObjHandleT doc)
{
    F_ObjHandleT old = F_ApiGetNamedObject(doc, FO_RulingFmt, ar_BOTTOM_RULING_NAME);
    F_ObjHandleT ruling;
    if (old)
        F_ApiDelete(doc, old);
    ruling = F_ApiNewNamedObject(doc, FO_RulingFmt, ar_BOTTOM_RULING_NAME);
    if (!ruling)
        return 0;
    F_ApiSetInt(doc, ruling, FP_RulingPen, 0);
    F_ApiSetMetric(doc, ruling, FP_RulingWidth, F_MetricMake(0.5));
    F_ApiSetInt(doc, ruling, FP_RulingLines, 1);
    F_ApiSetId(doc, ruling, FP_RulingColor, F_ApiGetNamedObject(doc, FO_Color, "Black"));
    return ruling;
}

/* One document: every tgroup match from the context (or of the main
 * flow) that is a table of a marked format. Returns the tables fixed. */
static IntT fix_doc_bottom_rulings(F_ObjHandleT doc, F_ObjHandleT context)
{
    F_ObjHandleT ruling = fresh_bottom_ruling(doc), match;
    IntT seq, tables = 0;
    seq = xpath_Parse(context ? "descendant-or-self::tgroup" : "//tgroup", 1);
    if (seq <= 0 || seq >= XPATH_FIRST_ERROR_CODE)
        return 0;
    xpath_Rewind(seq, 0);
    while ((match = xpath_FindNext(doc, context, seq, 0)) != 0) {
        F_ObjHandleT table, cell;
        StringT tag;
        IntT marked;
        /* A tgroup that is not a table element has no rows to fix. */
        if (F_ApiGetInt(doc, match, FP_ElemType) != FV_FO_TBL)
            continue;
        table = F_ApiGetId(doc, match, FP_ElemObject);
        if (!table)
            continue;
        tag = F_ApiGetString(doc, table, FP_TblFormatTag);
        marked = wants_bottom_ruling(tag);
        hv_StrFree(&tag);
        if (!marked)
            continue;
        for (cell = F_ApiGetId(doc, F_ApiGetId(doc, table, FP_TblLastRow), FP_RowFirstCell); cell;
             cell = F_ApiGetId(doc, cell, FP_CellNextInRow)) {
            if (ruling)
                F_ApiSetId(doc, cell, FP_CellBottomRuling, ruling);
            F_ApiSetInt(doc, cell, FP_CellUseBottomRuling, 1);
        }
        ++tables;
    }
    return tables;
}

/* Whether the element is an element of the document. */
static IntT element_of(F_ObjHandleT doc, F_ObjHandleT elem)
{
    return F_ApiGetObjectType(doc, elem) == hv_KIND_ELEMENT;
}

IntT ar_FixTableBottomRulings(F_ObjHandleT docOrBook, F_ObjHandleT contextElem, IntT report)
{
    F_IntsT docs = {0, NULL};
    F_ObjHandleT book = 0, doc = 0;
    IntT files = 0, tables = 0;
    UIntT i;
    if (docOrBook) {
        IntT kind = hv_ObjGetOpenKind(0, docOrBook);
        if (kind == hv_KIND_BOOK)
            book = docOrBook;
        else if (kind == hv_KIND_DOC)
            doc = docOrBook;
        else
            return 0;
    } else {
        book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveBook);
        if (!book)
            doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    }
    hv_IntsInit(&docs, 0, 0);
    if (book) {
        F_ObjHandleT comp;
        for (comp = hv_BookFirstComponent(book, FV_BK_DOCUMENT); comp;
             comp = hv_BookNextComponent(book, FV_BK_DOCUMENT)) {
            F_ObjHandleT d = hv_BookGetComponentDoc(book, comp, 0, 0, 0, 0, 0, NULL);
            if (d && hv_IntsFind(&docs, (IntT)d) < 0)
                hv_IntsPush(&docs, (IntT)d);
        }
    } else if (doc)
        hv_IntsPush(&docs, (IntT)doc);
    if (contextElem) {
        /* The search runs from the element, in the document holding it. */
        F_ObjHandleT holder = 0;
        for (i = 0; i < docs.len && !holder; ++i)
            if (element_of((F_ObjHandleT)docs.val[i], contextElem))
                holder = (F_ObjHandleT)docs.val[i];
        hv_IntsInit(&docs, 0, 1);
        if (holder)
            hv_IntsPush(&docs, (IntT)holder);
    }
    for (i = 0; i < docs.len; ++i) {
        tables += fix_doc_bottom_rulings((F_ObjHandleT)docs.val[i], contextElem);
        ++files;
    }
    hv_IntsFree(&docs);
    if (report && files) {
        StringT text = F_StrPrintNew("Done.\n\nFiles processed: %d\nTables processed: %d", (int)files, (int)tables);
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    return tables;
}

/* ---- Fix Table Titles --------------------------------------------------- */

IntT ar_FixDocTableTitles(F_ObjHandleT doc)
{
    F_ObjHandleT table;
    IntT count = 0;
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    if (!doc)
        return 0;
    for (table = F_ApiGetId(FV_SessionId, doc, FP_DocFirstTable); table;
         table = F_ApiGetId(doc, table, FP_TblNextInDoc)) {
        StringT tag = F_ApiGetString(doc, table, FP_TblFormatTag);
        F_ObjHandleT fmt = hv_StrIsEmpty(tag) ? 0 : F_ApiGetNamedObject(doc, FO_TblFmt, tag);
        hv_StrFree(&tag);
        if (fmt && F_ApiGetInt(doc, table, FP_TblTitlePosition) == FV_TITLE_ABOVE &&
            F_ApiGetInt(doc, fmt, FP_TblTitlePosition) == FV_TITLE_BELOW) {
            F_ApiSetInt(doc, table, FP_TblTitlePosition, FV_TITLE_BELOW);
            ++count;
        }
        if (count % 10 == 0 && hv_CheckUserCancel("")) {
            hv_OperationAborted = 1;
            return -1;
        }
    }
    return count;
}

/* Status line 2 names the document being worked on. */
static void show_processing(F_ObjHandleT doc)
{
    StringT path = F_ApiGetString(FV_SessionId, doc, FP_ObjName);
    StringT name = hv_PathGetFileName(0, path);
    StringT line = F_StrPrintNew("Currently processing:  %s", name);
    hv_DlgStatusSetLines("*", line, "*", "*");
    hv_StrFree(&line);
    hv_StrFree(&name);
    hv_StrFree(&path);
}

/* The end of a run the user cancelled. */
static IntT titles_cancelled(F_StringsT *missing)
{
    hv_StringsFree(missing);
    hv_DlgStatusClose();
    ar_ShowMessage("Operation cancelled.");
    return 0;
}

IntT ar_FixTableTitles(IntT report)
{
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    F_ObjHandleT book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveBook);
    F_StringsT missing = {0, NULL};
    IntT total = 0, n;
    hv_OperationAborted = 0;
    if (!doc && !book) {
        ar_ShowMessage("No active book or document. Cannot continue.");
        return 0;
    }
    if (!ar_AskYesNo(doc ? "This command will restore any table headings to \"Below Table\" if the associated table format specifies as such, if there is currently a heading above the table. \n\nYou should not use this function unless you are sure you understand what it does. Are you sure you want to continue?"
                         : "This command will restore any table headings to \"Below Table\" if the associated table format specifies as such, if there is currently a heading above the table. It will operate on the whole book, and if any files are currently closed, they will be opened, modified, saved, and then closed again.\n\nYou should not use this function unless you are sure you understand what it does. Are you sure you want to continue?"))
        return 0;
    hv_StringsInit(&missing, 0, 0);
    hv_DlgStatusOpen(STATUS_DIALOG, "Fix Table Titles", 0, "bogus_translation_table");
    hv_DlgStatusSetLines("Fixing table titles, please wait...", "", "", "Press Esc to cancel");

    if (doc) {
        show_processing(doc);
        n = ar_FixDocTableTitles(doc);
        if (n < 0)
            return titles_cancelled(&missing);
        total += n;
    } else {
        F_ObjHandleT comp;
        for (comp = hv_BookFirstComponent(book, FV_BK_DOCUMENT); comp;
             comp = hv_BookNextComponent(book, FV_BK_DOCUMENT)) {
            F_ObjHandleT d;
            IntT opened = 0;
            if (!hv_OperationAborted && hv_CheckUserCancel(""))
                hv_OperationAborted = 1;
            if (hv_OperationAborted)
                return titles_cancelled(&missing);
            d = hv_BookGetComponentDoc(book, comp, 0, 0, 0, 0, 0, NULL);
            if (!d) {
                StringT path = F_ApiGetString(book, comp, FP_ObjName);
                d = hv_DocOpen(path, 0, 0, 1, 1, 0, 1);
                opened = d != 0;
                if (!d)
                    hv_StringsPush(&missing, path);
                hv_StrFree(&path);
            }
            if (!d)
                continue;
            show_processing(d);
            n = ar_FixDocTableTitles(d);
            if (n > 0)
                total += n;
            if (opened) {
                hv_DocSave(d, "", hv_SAVE_BY_NAME, 1, 0, 0);
                F_ApiClose(d, FF_CLOSE_MODIFIED);
            }
        }
        if (hv_OperationAborted)
            return titles_cancelled(&missing);
    }

    hv_DlgStatusClose();
    if (report) {
        StringT text = F_StrPrintNew("Process complete. %d table heading(s) adjusted.", (int)total);
        if (book) {
            StringT leftOut = hv_BookLeftOutBooksNote(book, 0);
            hv_StrAppend(&text, leftOut);
            hv_StrFree(&leftOut);
        }
        ar_ShowMessage(text);
        hv_StrFree(&text);
        if (missing.len) {
            hv_TextBuilderT b = {NULL, 0, 0, 0};
            UIntT i;
            hv_TextBuilderAdd(&b, "Note: The following files could not be opened:\n\n");
            for (i = 0; i < missing.len; ++i) {
                hv_TextBuilderAdd(&b, missing.val[i]);
                hv_TextBuilderAdd(&b, "\n");
            }
            hv_TextBuilderAdd(&b, "\nYou will need to open the files manually to find out what the problem is, and to run this command again.");
            text = hv_TextBuilderTake(&b);
            if (text)
                ar_ShowMessage(text);
            hv_StrFree(&text);
        }
    }
    hv_StringsFree(&missing);
    return 0;
}

/* ---- Make First Body Row A Heading Row ----------------------------------- */

/* Puts the clipboard's row back at the start of the table's body. */
static void put_row_back(F_ObjHandleT doc, F_ObjHandleT tableElem)
{
    F_ObjHandleT body = F_ApiGetId(doc, tableElem, FP_TblBodyElement);
    if (body && hv_ElemSetLocation(doc, body, hv_BEGINNING_OF_BRANCH))
        F_ApiPaste(doc, 0);
}

void ar_MakeHeadingRow(void)
{
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    F_ObjHandleT tableElem, table, body, firstRow, heading, addedElem, added, pasted, cell;
    if (!doc) {
        ar_ShowMessage("No active document. Cannot continue.");
        return;
    }
    for (tableElem = hv_ElemGetSelected(doc, 1, 1); tableElem;
         tableElem = F_ApiGetId(doc, tableElem, FP_ElemParent))
        if (F_ApiGetInt(doc, tableElem, FP_ElemType) == FV_FO_TBL)
            break;
    if (!tableElem) {
        ar_ShowMessage("No table detected in hierarchy. Cannot continue");
        return;
    }
    table = F_ApiGetId(doc, tableElem, FP_ElemObject);
    body = F_ApiGetId(doc, tableElem, FP_TblBodyElement);
    firstRow = body ? F_ApiGetId(doc, body, FP_ElemFirstChild) : 0;
    if (!table || !firstRow || !hv_ElemSetLocation(doc, firstRow, hv_SELECT_ELEMENT))
        return;
    /* Nothing else happens unless the row is on the clipboard. */
    if (F_ApiCut(doc, 0) != FE_Success)
        return;
    if (F_ApiAddRows(doc, F_ApiGetId(doc, table, FP_TblFirstRow), FV_Heading, 1) != FE_Success) {
        put_row_back(doc, tableElem);
        return;
    }
    /* The row just added: the last of the heading, before the paste. */
    heading = F_ApiGetId(doc, tableElem, FP_TblHeadingElement);
    addedElem = heading ? F_ApiGetId(doc, heading, FP_ElemLastChild) : 0;
    added = addedElem ? F_ApiGetId(doc, addedElem, FP_ElemObject) : 0;
    if (!added || !hv_ElemSetLocation(doc, addedElem, hv_AFTER_ELEMENT) || F_ApiPaste(doc, 0) != FE_Success) {
        if (added)
            F_ApiDeleteRows(doc, table, added, 1);
        put_row_back(doc, tableElem);
        return;
    }
    pasted = F_ApiGetId(doc, addedElem, FP_ElemNextSibling);
    F_ApiDeleteRows(doc, table, added, 1);
    for (cell = pasted ? F_ApiGetId(doc, pasted, FP_ElemFirstChild) : 0; cell;
         cell = F_ApiGetId(doc, cell, FP_ElemNextSibling))
        hv_ElemRetag(doc, cell, "th");
}
