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
#include "Common/text/api_errno.h"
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

/* The name a new ruling format bears while the old one is still in use:
 * a document holds one format of a name, and the old one goes only once
 * the new one is in place. */
#define NEW_RULING_NAME ar_BOTTOM_RULING_NAME "_new"

/* The ruling format to put in place under the name, with the data
 * model's values: the one of that name a run before left (see
 * retire_old_ruling), else a new one. 0 when FrameMaker refused to make
 * it or to give it its values; a format made here is then deleted again,
 * and whatever the document held before stays as it was. */
static F_ObjHandleT new_bottom_ruling(F_ObjHandleT doc, ConStringT name)
{
    F_ObjHandleT ruling = F_ApiGetNamedObject(doc, FO_RulingFmt, name);
    IntT made = !ruling, kept = hv_ApiErrnoClear();
    if (made)
        ruling = F_ApiNewNamedObject(doc, FO_RulingFmt, name);
    if (!ruling) {
        hv_ApiErrnoOk(kept);
        return 0;
    }
    F_ApiSetInt(doc, ruling, FP_Pen, 0);
    F_ApiSetMetric(doc, ruling, FP_RulingPenWidth, F_MetricMake(0.5));
    F_ApiSetInt(doc, ruling, FP_RulingLines, 1);
    F_ApiSetId(doc, ruling, FP_RulingSep, F_ApiGetNamedObject(doc, FO_Color, "Black"));
    if (hv_ApiErrnoOk(kept))
        return ruling;
    if (made)
        F_ApiDelete(doc, ruling);
    return 0;
}

/* Once every cell the run meant to change took the new format, the old
 * one goes and the new one, made under the new name (rename), takes the
 * ruling's; else both stay, so that no cell loses the ruling it had. A
 * run that meets both again finishes the change. */
static void retire_old_ruling(F_ObjHandleT doc, F_ObjHandleT old, F_ObjHandleT ruling, IntT rename, IntT allTook)
{
    if (!allTook || !old || !hv_ApiDelete(doc, old))
        return;
    if (rename)
        F_ApiSetString(doc, ruling, FP_Name, ar_BOTTOM_RULING_NAME);
}

/* Every cell of the table's last row gets the ruling as its bottom-ruling
 * override, and uses it; a cell whose override FrameMaker refused is not
 * told to use it. 1 when every write took. */
static IntT rule_last_row(F_ObjHandleT doc, F_ObjHandleT table, F_ObjHandleT ruling)
{
    F_ObjHandleT cell;
    IntT all = 1;
    for (cell = F_ApiGetId(doc, F_ApiGetId(doc, table, FP_LastRowInTbl), FP_FirstCellInRow); cell;
         cell = F_ApiGetId(doc, cell, FP_NextCellInRow)) {
        IntT kept = hv_ApiErrnoClear();
        F_ApiSetId(doc, cell, FP_CellOverrideBottomRuling, ruling);
        if (hv_ApiErrnoOk(kept)) {
            kept = hv_ApiErrnoClear();
            F_ApiSetInt(doc, cell, FP_CellUseOverrideBRuling, 1);
        }
        if (!hv_ApiErrnoOk(kept))
            all = 0;
    }
    return all;
}

/* One document: every tgroup match from the context (or of the main
 * flow) that is a table of a marked format. Returns the tables whose last
 * row took the ruling; *refused counts the marked tables that did not
 * (every one, when the ruling format could not be made: -1 then stands
 * for "the whole document"). */
static IntT fix_doc_bottom_rulings(F_ObjHandleT doc, F_ObjHandleT context, IntT *refused)
{
    /* The old format: the ruling's own, else one a run before made and
     * could not rename. The new one takes the other name. */
    F_ObjHandleT own = F_ApiGetNamedObject(doc, FO_RulingFmt, ar_BOTTOM_RULING_NAME);
    F_ObjHandleT old = own ? own : F_ApiGetNamedObject(doc, FO_RulingFmt, NEW_RULING_NAME);
    F_ObjHandleT ruling = new_bottom_ruling(doc, own ? NEW_RULING_NAME : ar_BOTTOM_RULING_NAME), match;
    IntT seq, tables = 0;
    *refused = 0;
    if (!ruling) {
        *refused = -1;
        return 0;
    }
    seq = xpath_Parse(context ? "descendant-or-self::tgroup" : "//tgroup", 1);
    if (seq <= 0 || seq >= XPATH_FIRST_ERROR_CODE)
        return 0;
    xpath_Rewind(seq, 0);
    while ((match = xpath_FindNext(doc, context, seq, 0)) != 0) {
        F_ObjHandleT table;
        StringT tag;
        IntT marked;
        /* A tgroup that is not a table element has no rows to fix. */
        if (F_ApiGetInt(doc, match, FP_ElementType) != FV_FO_TBL)
            continue;
        table = F_ApiGetId(doc, match, FP_Object);
        if (!table)
            continue;
        tag = F_ApiGetString(doc, table, FP_TblTag);
        marked = wants_bottom_ruling(tag);
        hv_StrFree(&tag);
        if (!marked)
            continue;
        if (rule_last_row(doc, table, ruling))
            ++tables;
        else
            ++*refused;
    }
    retire_old_ruling(doc, old, ruling, own != 0, *refused == 0);
    return tables;
}

/* Whether the element is an element of the document. */
static IntT element_of(F_ObjHandleT doc, F_ObjHandleT elem)
{
    return F_ApiGetObjectType(doc, elem) == hv_KIND_ELEMENT;
}

/* The report of a run in which FrameMaker refused changes: what was done,
 * then each document left as it was or fixed only in part. */
static void report_refused_rulings(IntT files, IntT tables, ConStringT refusedIn)
{
    StringT text = hv_StrPrintNew("Not every bottom ruling could be fixed: FrameMaker refused some of the changes.\n\nFiles processed: %d\nTables processed: %d\n\nFiles left as they were, or fixed only in part:%s",
                                 (int)files, (int)tables, refusedIn);
    ar_ShowMessage(text);
    hv_StrFree(&text);
}

IntT ar_FixTableBottomRulings(F_ObjHandleT docOrBook, F_ObjHandleT contextElem, IntT report)
{
    F_IntsT docs = {0, NULL};
    F_ObjHandleT book = 0, doc = 0;
    IntT files = 0, tables = 0, anyRefused;
    StringT refusedIn;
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
        book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
        if (!book)
            doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    }
    hv_IntsInit(&docs, 0, 0);
    if (book) {
        F_ObjHandleT comp;
        for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp;
             comp = hv_BookNextComponent(book, FV_BK_FILE)) {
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
    refusedIn = hv_StrCopy("");
    for (i = 0; i < docs.len; ++i) {
        IntT refused = 0;
        tables += fix_doc_bottom_rulings((F_ObjHandleT)docs.val[i], contextElem, &refused);
        /* A document whose ruling format could not be made was not
         * processed; one with refused tables was, but is named. */
        if (refused >= 0)
            ++files;
        if (refused) {
            StringT path = F_ApiGetString(FV_SessionId, (F_ObjHandleT)docs.val[i], FP_Name);
            hv_StrAppendMany(&refusedIn, "\n - ", hv_StrOrEmpty(path), NULL, NULL, NULL);
            F_ApiDeallocateString(&path);
        }
    }
    hv_IntsFree(&docs);
    if (report && !hv_StrIsEmpty(refusedIn))
        report_refused_rulings(files, tables, refusedIn);
    else if (report && files) {
        StringT text = hv_StrPrintNew("Done.\n\nFiles processed: %d\nTables processed: %d", (int)files, (int)tables);
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    anyRefused = !hv_StrIsEmpty(refusedIn);
    hv_StrFree(&refusedIn);
    return anyRefused ? -1 : tables;
}

/* ---- Fix Table Titles --------------------------------------------------- */

/* One document's titles; *changed gets the tables whose title FrameMaker
 * moved (a refused write is no change, and is not counted), also when the
 * user cancelled. Returns *changed, or -1 after a confirmed cancel. */
static IntT fix_doc_titles(F_ObjHandleT doc, IntT *changed)
{
    F_ObjHandleT table;
    *changed = 0;
    for (table = F_ApiGetId(FV_SessionId, doc, FP_FirstTblInDoc); table;
         table = F_ApiGetId(doc, table, FP_NextTblInDoc)) {
        StringT tag = F_ApiGetString(doc, table, FP_TblTag);
        F_ObjHandleT fmt = hv_StrIsEmpty(tag) ? 0 : F_ApiGetNamedObject(doc, FO_TblFmt, tag);
        hv_StrFree(&tag);
        if (fmt && F_ApiGetInt(doc, table, FP_TblTitlePosition) == FV_TBL_TITLE_ABOVE &&
            F_ApiGetInt(doc, fmt, FP_TblTitlePosition) == FV_TBL_TITLE_BELOW) {
            IntT kept = hv_ApiErrnoClear();
            F_ApiSetInt(doc, table, FP_TblTitlePosition, FV_TBL_TITLE_BELOW);
            if (hv_ApiErrnoOk(kept))
                ++*changed;
        }
        if (*changed % 10 == 0 && hv_CheckUserCancel("")) {
            hv_OperationAborted = 1;
            return -1;
        }
    }
    return *changed;
}

IntT ar_FixDocTableTitles(F_ObjHandleT doc)
{
    IntT changed;
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    if (!doc)
        return 0;
    return fix_doc_titles(doc, &changed);
}

/* Status line 2 names the document being worked on. */
static void show_processing(F_ObjHandleT doc)
{
    StringT path = F_ApiGetString(FV_SessionId, doc, FP_Name);
    StringT name = hv_PathGetFileName(0, path);
    StringT line = hv_StrPrintNew("Currently processing:  %s", name);
    hv_DlgStatusSetLines("*", line, "*", "*");
    hv_StrFree(&line);
    hv_StrFree(&name);
    hv_StrFree(&path);
}

/* What a book run could not do: components it could not open, and
 * documents it opened whose save failed (left open with their changes). */
typedef struct {
    F_StringsT missing;
    F_StringsT unsaved;
} TitlesMissesT;

/* The note of the paths, each on a line of its own, between the head and
 * the tail; nothing for an empty list. */
static void show_paths_note(ConStringT head, const F_StringsT *paths, ConStringT tail)
{
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    StringT text;
    UIntT i;
    if (!paths->len)
        return;
    hv_TextBuilderAdd(&b, head);
    for (i = 0; i < paths->len; ++i) {
        hv_TextBuilderAdd(&b, paths->val[i]);
        hv_TextBuilderAdd(&b, "\n");
    }
    hv_TextBuilderAdd(&b, tail);
    text = hv_TextBuilderTake(&b);
    if (text)
        ar_ShowMessage(text);
    hv_StrFree(&text);
}

/* The documents whose save failed are named whenever the run ends: their
 * changes are only in the windows left open. */
static void show_unsaved(const TitlesMissesT *misses)
{
    show_paths_note("Note: The following files could not be saved. They were left open with their table headings adjusted, and those headings are not counted:\n\n",
                    &misses->unsaved, "\nSave them yourself once the problem is solved.");
}

static void misses_free(TitlesMissesT *misses)
{
    hv_StringsFree(&misses->missing);
    hv_StringsFree(&misses->unsaved);
}

/* The end of a run the user cancelled; over a book it says how far it got. */
static IntT titles_cancelled(F_ObjHandleT book, IntT done, IntT total, TitlesMissesT *misses)
{
    hv_DlgStatusClose();
    if (!book)
        ar_ShowMessage("Operation cancelled.");
    else {
        StringT text = hv_StrPrintNew("Operation cancelled after %d of the book's %d documents. %d table heading(s) adjusted before the cancel.",
                                     (int)done, (int)hv_BookCountComponentsOfType(book, FV_BK_FILE), (int)total);
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    show_unsaved(misses);
    misses_free(misses);
    return 0;
}

/* One component of the book: its open document, else the one opened for
 * it, which is saved and closed again. Returns the tables changed that
 * count (none in a document whose save failed, which is left open and
 * named), or -1 after a confirmed cancel, *counted then holding them. */
static IntT fix_component_titles(F_ObjHandleT book, F_ObjHandleT comp, TitlesMissesT *misses, IntT *counted)
{
    F_ObjHandleT d = hv_BookGetComponentDoc(book, comp, 0, 0, 0, 0, 0, NULL);
    IntT opened = 0, n, changed;
    StringT path = F_ApiGetString(book, comp, FP_Name);
    *counted = 0;
    if (!d) {
        d = hv_DocOpenUsual(path, hv_OPEN_SHOWN);
        opened = d != 0;
        if (!d)
            hv_StringsPush(&misses->missing, path);
    }
    if (d) {
        show_processing(d);
        n = fix_doc_titles(d, &changed);
        *counted = changed;
        if (opened && !hv_DocSaveOwn(d) && F_ApiGetInt(FV_SessionId, d, FP_DocIsModified)) {
            /* Closing it now would throw the changes away. */
            *counted = 0;
            hv_StringsPush(&misses->unsaved, path);
        } else if (opened)
            F_ApiClose(d, FF_CLOSE_MODIFIED);
        if (n < 0) {
            hv_StrFree(&path);
            return -1;
        }
    }
    hv_StrFree(&path);
    return *counted;
}

IntT ar_FixTableTitles(IntT report)
{
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    F_ObjHandleT book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
    TitlesMissesT misses = {{0, NULL}, {0, NULL}};
    IntT total = 0, n, done = 0;
    hv_OperationAborted = 0;
    if (!doc && !book) {
        ar_ShowMessage("No active book or document. Cannot continue.");
        return 0;
    }
    if (!ar_AskYesNo(doc ? "This command will restore any table headings to \"Below Table\" if the associated table format specifies as such, if there is currently a heading above the table. \n\nYou should not use this function unless you are sure you understand what it does. Are you sure you want to continue?"
                         : "This command will restore any table headings to \"Below Table\" if the associated table format specifies as such, if there is currently a heading above the table. It will operate on the whole book, and if any files are currently closed, they will be opened, modified, saved, and then closed again.\n\nYou should not use this function unless you are sure you understand what it does. Are you sure you want to continue?"))
        return 0;
    hv_StringsInit(&misses.missing, 0, 0);
    hv_StringsInit(&misses.unsaved, 0, 0);
    hv_DlgStatusOpen(STATUS_DIALOG, "Fix Table Titles", 0, "bogus_translation_table");
    hv_DlgStatusSetLines("Fixing table titles, please wait...", "", "", "Press Esc to cancel");

    if (doc) {
        show_processing(doc);
        n = ar_FixDocTableTitles(doc);
        if (n < 0)
            return titles_cancelled(0, 0, 0, &misses);
        total += n;
    } else {
        F_ObjHandleT comp;
        for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp;
             comp = hv_BookNextComponent(book, FV_BK_FILE)) {
            IntT counted;
            if (!hv_OperationAborted && hv_CheckUserCancel(""))
                hv_OperationAborted = 1;
            if (hv_OperationAborted)
                return titles_cancelled(book, done, total, &misses);
            n = fix_component_titles(book, comp, &misses, &counted);
            total += counted;
            ++done;
            if (n < 0)
                return titles_cancelled(book, done, total, &misses);
        }
    }

    hv_DlgStatusClose();
    if (report) {
        StringT text = hv_StrPrintNew("Process complete. %d table heading(s) adjusted.", (int)total);
        if (book) {
            StringT leftOut = hv_BookLeftOutBooksNote(book, 0);
            hv_StrAppend(&text, leftOut);
            hv_StrFree(&leftOut);
        }
        ar_ShowMessage(text);
        hv_StrFree(&text);
        show_unsaved(&misses);
        show_paths_note("Note: The following files could not be opened:\n\n", &misses.missing,
                        "\nYou will need to open the files manually to find out what the problem is, and to run this command again.");
    }
    misses_free(&misses);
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
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    F_ObjHandleT tableElem, table, body, firstRow, heading, addedElem, added, pasted, cell;
    if (!doc) {
        ar_ShowMessage("No active document. Cannot continue.");
        return;
    }
    for (tableElem = hv_ElemGetSelected(doc, 1, 1); tableElem;
         tableElem = F_ApiGetId(doc, tableElem, FP_ParentElement))
        if (F_ApiGetInt(doc, tableElem, FP_ElementType) == FV_FO_TBL)
            break;
    if (!tableElem) {
        ar_ShowMessage("No table detected in hierarchy. Cannot continue");
        return;
    }
    table = F_ApiGetId(doc, tableElem, FP_Object);
    body = F_ApiGetId(doc, tableElem, FP_TblBodyElement);
    firstRow = body ? F_ApiGetId(doc, body, FP_FirstChildElement) : 0;
    if (!table || !firstRow || !hv_ElemSetLocation(doc, firstRow, hv_SELECT_ELEMENT))
        return;
    /* Nothing else happens unless the row is on the clipboard. */
    if (F_ApiCut(doc, 0) != FE_Success)
        return;
    if (F_ApiAddRows(doc, F_ApiGetId(doc, table, FP_FirstRowInTbl), FV_Heading, 1) != FE_Success) {
        put_row_back(doc, tableElem);
        return;
    }
    /* The row just added: the last of the heading, before the paste. */
    heading = F_ApiGetId(doc, tableElem, FP_TblHeaderElement);
    addedElem = heading ? F_ApiGetId(doc, heading, FP_LastChildElement) : 0;
    added = addedElem ? F_ApiGetId(doc, addedElem, FP_Object) : 0;
    if (!added || !hv_ElemSetLocation(doc, addedElem, hv_AFTER_ELEMENT) || F_ApiPaste(doc, 0) != FE_Success) {
        if (added)
            F_ApiDeleteRows(doc, table, added, 1);
        put_row_back(doc, tableElem);
        return;
    }
    pasted = F_ApiGetId(doc, addedElem, FP_NextSiblingElement);
    F_ApiDeleteRows(doc, table, added, 1);
    for (cell = pasted ? F_ApiGetId(doc, pasted, FP_FirstChildElement) : 0; cell;
         cell = F_ApiGetId(doc, cell, FP_NextSiblingElement))
        hv_ElemRetag(doc, cell, "th");
}
