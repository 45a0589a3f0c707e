/*
 * command_manual.cpp -- the command-manual tools: parameter lines into
 * parameter tables, listize, Refresh Book From XML, Fix First Command
 * Pages, the Process Command Manual pipeline and two tools bound to no
 * command.
 *
 * Layer: tools. Calls: platform, Common, xpath, tools.
 */
#include "tools/command_manual.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/element_delete.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_tags.h"
#include "Common/documents/element_text.h"
#include "Common/documents/element_tree.h"
#include "Common/documents/element_walk.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_errors.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "tools/client_calls.h"
#include "tools/messages.h"
#include "tools/notifications.h"
#include "tools/process_book_parms.h"
#include "tools/process_book_run.h"
#include "tools/save_as_formats.h"
#include "tools/table_repair.h"
#include "xpath/engine.h"
#include "xpath/search.h"
#include "xpath/syntax_errors.h"

/* --------------------------------------------------------------------
 * The companion's searches. */

/* The first element the companion finds for the expression from the
 * context in the document, parsed anew; 0 when it finds none or answers
 * with anything that is not an element of that document. */
static F_ObjHandleT companion_find(F_ObjHandleT doc, F_ObjHandleT context, ConStringT expression)
{
    StringT message = hv_StrPrintNew("ParseXPath---%s---ReportErrors", expression);
    IntT seq = F_ApiCallClient(ar_COMPANION_CLIENT, message);
    F_ObjHandleT found = 0;
    hv_StrFree(&message);
    if (seq <= 0)
        return 0;
    message = hv_StrPrintNew("FindNextNode---%d---%d---%d", (int)seq, (int)doc, (int)context);
    found = (F_ObjHandleT)F_ApiCallClient(ar_COMPANION_CLIENT, message);
    hv_StrFree(&message);
    return ar_IsElementOf(doc, found) ? found : 0;
}

/* Selects the element (mode 5) and copies it; 1 when FrameMaker took it. */
static IntT copy_element(F_ObjHandleT doc, F_ObjHandleT elem)
{
    if (!hv_ElemSetLocation(doc, elem, hv_SELECT_ELEMENT))
        return 0;
    return F_ApiCopy(doc, 0) == FE_Success;
}

/* Pastes the clipboard at the location of the mode; 1 when it went in. */
static IntT paste_at(F_ObjHandleT doc, F_ObjHandleT elem, IntT mode)
{
    if (!hv_ElemSetLocation(doc, elem, mode))
        return 0;
    return F_ApiPaste(doc, 0) == FE_Success;
}

/* The parameter and description: the first and second non-empty pieces
 * of the text between FrameMaker's tabs (new strings, NULL when there is
 * no such piece). */
static void split_parm_line(ConStringT text, StringT *parm, StringT *desc)
{
    char tab[2] = {hv_FM_TAB, '\0'};
    F_StringsT pieces = hv_StrSplitToList(text, tab);
    UIntT i;
    *parm = NULL;
    *desc = NULL;
    for (i = 0; i < pieces.len; i++) {
        if (hv_StrIsEmpty(pieces.val[i]))
            continue;
        if (!*parm)
            *parm = hv_StrCopy(pieces.val[i]);
        else if (!*desc) {
            *desc = hv_StrCopy(pieces.val[i]);
            break;
        }
    }
    hv_StringsFree(&pieces);
}

/* Adds a row after the table's last row and fills the row before the new
 * last one (the copy of the old last row stays empty for the next line).
 * 1 when both the parameter and the description went in. A row that
 * cannot be copied or pasted fills nothing, so no row already filled is
 * ever written over. */
static IntT fill_parm_row(F_ObjHandleT doc, F_ObjHandleT table, ConStringT parm, ConStringT desc)
{
    F_ObjHandleT last = companion_find(doc, table, "tbody/tr[last()]");
    F_ObjHandleT code, para;
    IntT ok;
    if (!last || !copy_element(doc, last) || !paste_at(doc, last, hv_AFTER_ELEMENT))
        return 0;
    code = companion_find(doc, table, "tbody/tr[last()]/preceding-sibling::tr[1]/td[1]//code");
    ok = code && hv_ElemInsertText(doc, code, parm, hv_SELECT_CONTENTS);
    para = companion_find(doc, table, "tbody/tr[last()]/preceding-sibling::tr[1]/td[2]//p");
    if (!para || !hv_ElemInsertText(doc, para, desc, hv_SELECT_CONTENTS))
        ok = 0;
    return ok;
}

/* The element after the parameter line copied into the valid-values cell
 * of the row just filled; 1 when the paste went in. */
static IntT fill_valid_values(F_ObjHandleT doc, F_ObjHandleT values)
{
    F_ObjHandleT cell;
    if (!copy_element(doc, values))
        return 0;
    cell = companion_find(doc, values,
                          "ancestor::cmd_section/table[1]/tbody/tr[last()]/preceding-sibling::tr[1]/td[3]");
    return cell && paste_at(doc, cell, hv_END_OF_BRANCH);
}

void ar_ExtractParmAndDesc(IntT validValues)
{
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    F_ObjHandleT elem, table, next;
    StringT text, parm, desc;
    IntT filled;
    if (!doc)
        return;
    elem = hv_ElemGetSelected(doc, 1, 1);
    text = hv_ElemGetText(doc, elem, 1, 0, 0, 0);
    split_parm_line(text, &parm, &desc);
    hv_StrFree(&text);
    if (!parm || !desc) {
        ar_ShowMessage(!parm ? "couldn't get the parm or description" : "couldn't get the description");
        hv_StrFree(&parm);
        return;
    }
    table = companion_find(doc, elem, "ancestor::cmd_section/table[1]");
    if (!table) {
        ar_ShowMessage("got the stuff, but couldn't find the parm table!");
        hv_StrFree(&parm);
        hv_StrFree(&desc);
        return;
    }
    filled = fill_parm_row(doc, table, parm, desc);
    hv_StrFree(&parm);
    hv_StrFree(&desc);
    next = F_ApiGetId(doc, elem, FP_NextSiblingElement);
    /* The line is offered for deletion only once the row holds it. */
    if (filled && ar_AskYesNo("Parm and desc done. Delete original?"))
        hv_DeleteElement(doc, elem);
    if (!validValues)
        return;
    if (!next) {
        ar_ShowMessage("You said to do valid values, but there's no element after!");
        return;
    }
    if (fill_valid_values(doc, next) && ar_AskYesNo("Valid vals done. Delete original?"))
        hv_DeleteElement(doc, next);
}

/* --------------------------------------------------------------------
 * listize */

#define LISTIZE_CREATE 1
#define LISTIZE_MOVE 2

/* A create rule: before the first element of a run tagged tagA or tagB,
 * a new container element marked so. */
typedef struct {
    ConStringT tagA, tagB;
    ConStringT container, mark;
} ListizeCreateT;

/* A move rule: an element tagged tagA or tagB, or marked mark, whose
 * previous sibling (when a condition is given) is marked prevMark or
 * tagged prevTagA or prevTagB, goes to the end of that sibling. */
typedef struct {
    ConStringT tagA, tagB, mark;
    ConStringT prevMark, prevTagA, prevTagB;
} ListizeMoveT;

typedef struct {
    IntT kind;
    const ListizeCreateT *creates;   /* ends with a NULL tagA */
    ListizeMoveT move;
} ListizePassT;

static const ListizeCreateT numberedRuns[] = {
    {"ListNumber1", "TableNumber1", "ol", "ol1"},
    {"ListNumber2", "TableNumber2", "ol", "ol2"},
    {NULL, NULL, NULL, NULL},
};

static const ListizeCreateT bulletedRuns[] = {
    {"ListBullet1", "TableBullet1", "ul", "ul1"},
    {"ListBullet2", "TableBullet2", "ul", "ul2"},
    {"ListBullet3", "TableBullet3", "ul", "ul3"},
    {"ListBullet4", "TableBullet4", "ul", "ul4"},
    {NULL, NULL, NULL, NULL},
};

static const ListizePassT listizePasses[13] = {
    {LISTIZE_CREATE, numberedRuns, {NULL, NULL, NULL, NULL, NULL, NULL}},
    {LISTIZE_MOVE, NULL, {"ListNumber2", "TableNumber2", NULL, NULL, NULL, NULL}},
    {LISTIZE_MOVE, NULL, {NULL, NULL, "ol2", NULL, NULL, NULL}},
    {LISTIZE_MOVE, NULL, {"ListNumber1", "TableNumber1", NULL, NULL, NULL, NULL}},
    {LISTIZE_MOVE, NULL, {NULL, NULL, "ol2", "ol1", NULL, NULL}},
    {LISTIZE_CREATE, bulletedRuns, {NULL, NULL, NULL, NULL, NULL, NULL}},
    {LISTIZE_MOVE, NULL, {"ListBullet4", "TableBullet4", NULL, NULL, NULL, NULL}},
    {LISTIZE_MOVE, NULL, {NULL, NULL, "ul4", NULL, "ListBullet3", "TableBullet3"}},
    {LISTIZE_MOVE, NULL, {"ListBullet3", "TableBullet3", NULL, NULL, NULL, NULL}},
    {LISTIZE_MOVE, NULL, {NULL, NULL, "ul3", NULL, "ListBullet2", "TableBullet2"}},
    {LISTIZE_MOVE, NULL, {"ListBullet2", "TableBullet2", NULL, NULL, NULL, NULL}},
    {LISTIZE_MOVE, NULL, {NULL, NULL, "ul2", NULL, "ListBullet1", "TableBullet1"}},
    {LISTIZE_MOVE, NULL, {"ListBullet1", "TableBullet1", NULL, NULL, NULL, NULL}},
};

static IntT tag_is(ConStringT tag, ConStringT a, ConStringT b)
{
    return (a && hv_StrEquals(tag, a)) || (b && hv_StrEquals(tag, b));
}

/* 1 when the element is marked so in its user string. */
static IntT mark_is(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT mark)
{
    StringT user;
    IntT same;
    if (!mark || !elem)
        return 0;
    user = F_ApiGetString(doc, elem, FP_UserString);
    same = hv_StrEquals(user, mark);
    hv_StrFree(&user);
    return same;
}

static IntT tag_of_is(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT a, ConStringT b)
{
    StringT tag;
    IntT same;
    if (!elem)
        return 0;
    tag = hv_ElemGetTag(doc, elem, 0);
    same = tag_is(tag, a, b);
    hv_StrFree(&tag);
    return same;
}

/* A create pass at one element: the container before it when it begins
 * a run of one of the rules' tags. */
static void listize_create(F_ObjHandleT doc, F_ObjHandleT elem, const ListizeCreateT *rules)
{
    StringT tag = hv_ElemGetTag(doc, elem, 0);
    F_ObjHandleT prev = F_ApiGetId(doc, elem, FP_PrevSiblingElement);
    const ListizeCreateT *r;
    for (r = rules; r->tagA; r++) {
        F_ObjHandleT made;
        if (!tag_is(tag, r->tagA, r->tagB))
            continue;
        if (tag_of_is(doc, prev, tag, NULL))
            break;
        made = hv_ElemInsertNew(doc, elem, r->container, hv_BEFORE_ELEMENT);
        if (made)
            F_ApiSetString(doc, made, FP_UserString, r->mark);
        break;
    }
    hv_StrFree(&tag);
}

/* A move pass at one element: a match is copied to the end of its
 * previous sibling and, once the copy is in, taken from where it was, so
 * that a refused paste leaves it as it was. 0 for no match; 1 when it
 * was handled, *at then being where the walk goes on from (the moved
 * copy, or the element left in place). */
static IntT listize_move(F_ObjHandleT doc, F_ObjHandleT elem, const ListizeMoveT *rule, F_ObjHandleT *at)
{
    F_ObjHandleT prev = F_ApiGetId(doc, elem, FP_PrevSiblingElement);
    F_ObjHandleT moved;
    *at = elem;
    if (!prev)
        return 0;
    if (!(rule->mark ? mark_is(doc, elem, rule->mark) : tag_of_is(doc, elem, rule->tagA, rule->tagB)))
        return 0;
    if ((rule->prevMark && !mark_is(doc, prev, rule->prevMark)) ||
        (rule->prevTagA && !tag_of_is(doc, prev, rule->prevTagA, rule->prevTagB)))
        return 0;
    if (!copy_element(doc, elem) || !paste_at(doc, prev, hv_END_OF_BRANCH))
        return 1;
    moved = F_ApiGetId(doc, prev, FP_LastChildElement);
    if (!hv_DeleteElement(doc, elem)) {
        /* Never two of it: the copy goes again when the original stays. */
        hv_DeleteElement(doc, moved);
        return 1;
    }
    *at = moved;
    return 1;
}

/* One pass over the tree from the root. Elements are looked at only when
 * the walk did not just come up to them; after a move the walk goes on
 * after the moved element without entering it. */
static void listize_pass(F_ObjHandleT doc, F_ObjHandleT root, const ListizePassT *pass)
{
    F_ObjHandleT e = root;
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    while (e) {
        if (hv_ElemWalkState.stepCode != hv_WALK_UP) {
            if (pass->kind == LISTIZE_CREATE)
                listize_create(doc, e, pass->creates);
            else if (listize_move(doc, e, &pass->move, &e))
                hv_ElemWalkState.stepCode = hv_WALK_UP;
        }
        e = hv_ElemWalkNext(doc, e);
    }
}

void ar_ListizeElements(void)
{
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    F_ObjHandleT root = doc ? hv_DocGetRootElem(doc, "Main", 0) : 0;
    IntT i, walkOn;
    if (!root) {
        ar_ShowMessage("nope");
        return;
    }
    walkOn = hv_ElemWalkBegin();
    for (i = 0; i < 13; i++)
        listize_pass(doc, root, &listizePasses[i]);
    hv_ElemWalkEnd(walkOn);
}

/* --------------------------------------------------------------------
 * Refresh Book From XML */

/* New string: the component's path with its last extension replaced by
 * ".xml" (".xml" appended when its name has none, or when it already
 * names an XML file, so that the component's file is never read as its
 * own counterpart). */
static StringT xml_counterpart(ConStringT path)
{
    StringT xml = hv_StrCopy(path);
    hv_PathReplaceExtension(&xml, ".xml");
    if (hv_PathsSame(xml, path))
        hv_StrAppend(&xml, ".xml");
    return xml;
}

/* The question before unsaved changes of a component are thrown away. */
static IntT may_discard_changes(ConStringT path)
{
    StringT question = hv_StrPrintNew("%s has unsaved changes, which refreshing it from XML would lose.\n\nClose it without saving and refresh it?",
                                     path);
    IntT yes = ar_AskYesNo(question);
    hv_StrFree(&question);
    return yes;
}

/* Appends "\n\n - path" to the list text (format "%s\n\n - %s"). */
static void list_add(StringT *list, ConStringT path)
{
    StringT more = hv_StrPrintNew("%s\n\n - %s", hv_StrOrEmpty(*list), path);
    hv_StrFree(list);
    *list = more;
}

/* What the refresh could not do, each a list of paths (NULL: none), and
 * what it wrote. */
typedef struct {
    StringT missing;   /* XML files not found or not opened */
    StringT xmlOpen;   /* XML files open in a window of their own */
    StringT kept;      /* components whose unsaved changes the user kept */
    StringT unwritten; /* components whose file could not be written */
    IntT openFailed;   /* of the missing, XML files that are there and
                          FrameMaker would not open */
    StringT refreshed; /* components written from their XML files */
} RefreshMissesT;

/* Appends to the report the list under its heading, when it has any. */
static void report_list(StringT *report, ConStringT format, ConStringT list)
{
    StringT more;
    if (!list)
        return;
    more = hv_StrPrintNew(format, *report, list);
    hv_StrFree(report);
    *report = more;
}

/* One component of the book: 1 converted, 0 not (its path added to the
 * list saying why). The XML is written to the component's own file,
 * whatever its name, and only when no other open document holds that
 * file, so that two windows never show one file. An XML file the user
 * has open is never taken: saving it as the chapter would turn the
 * user's window into the chapter's, and its unsaved edits would never
 * reach the XML file. The user's chapter is closed only once its XML has
 * opened. */
static IntT refresh_component(F_ObjHandleT book, F_ObjHandleT comp, RefreshMissesT *misses)
{
    StringT path = F_ApiGetString(book, comp, FP_Name);
    StringT xml = xml_counterpart(path);
    F_ObjHandleT doc, opened, holder;
    IntT converted = 0;
    if (hv_StrIsEmpty(path) || !hv_IsRegularFile(xml)) {
        list_add(&misses->missing, xml);
        goto done;
    }
    if (hv_DocFindByFile(xml)) {
        list_add(&misses->xmlOpen, xml);
        goto done;
    }
    doc = hv_DocFindByFile(path);
    if (doc && F_ApiGetInt(FV_SessionId, doc, FP_DocIsModified) && !may_discard_changes(path)) {
        list_add(&misses->kept, path);
        goto done;
    }
    opened = hv_DocOpenUsual(xml, hv_OPEN_SHOWN);
    if (!opened) {
        list_add(&misses->missing, xml);
        ++misses->openFailed;
        goto done;
    }
    if (doc && !hv_DocClose(doc, 0)) {
        /* The chapter stays as it was; so does its XML file. */
        F_ApiClose(opened, FF_CLOSE_MODIFIED);
        list_add(&misses->unwritten, path);
        goto done;
    }
    holder = hv_DocFindByFile(path);
    if ((!holder || holder == opened) && hv_DocSaveAsFm(opened, path)) {
        converted = 1;
        list_add(&misses->refreshed, path);
    } else
        list_add(&misses->unwritten, path);
done:
    hv_StrFree(&xml);
    hv_StrFree(&path);
    return converted;
}

static void misses_free(RefreshMissesT *misses)
{
    hv_StrFree(&misses->missing);
    hv_StrFree(&misses->xmlOpen);
    hv_StrFree(&misses->kept);
    hv_StrFree(&misses->unwritten);
    hv_StrFree(&misses->refreshed);
}

/* When the refresh reports: always (the command), never, or only when it
 * did not go through (the pipeline's stage). */
#define REFRESH_REPORT_ALWAYS 1
#define REFRESH_REPORT_NEVER 0
#define REFRESH_REPORT_WHEN_NOT_THROUGH 2

/* The summary: what was converted (with named, the files by name: the
 * pipeline goes no further, so they stay as its refresh left them), each
 * list of what was not and why, and the books inside the book it left
 * out. "All files ... refreshed" only when the run went to its end
 * (whole), converted something and missed nothing. New string. */
static StringT refresh_summary(F_ObjHandleT book, IntT count, const RefreshMissesT *misses, IntT whole, IntT named)
{
    StringT report = hv_StrPrintNew("Total files converted: %d.", (int)count), more;
    if (named)
        report_list(&report, "%s\n\nThe following files were refreshed from their XML files:%s", misses->refreshed);
    report_list(&report, "%s\n\nThe following files could not be found and/or opened:%s", misses->missing);
    report_list(&report,
                "%s\n\nThe following XML files are open in FrameMaker, so their FrameMaker files were left as they were (close them and run the command again):%s",
                misses->xmlOpen);
    report_list(&report, "%s\n\nThe following files could not be written from their XML files:%s", misses->unwritten);
    report_list(&report, "%s\n\nThe following files have unsaved changes and were left as they were:%s", misses->kept);
    if (whole && count > 0 && !misses->missing && !misses->xmlOpen && !misses->unwritten && !misses->kept) {
        more = hv_StrPrintNew("%s\n\nAll files in book were refreshed successfully.", report);
        hv_StrFree(&report);
        report = more;
    }
    more = hv_BookLeftOutBooksNote(book, 0);
    hv_StrAppend(&report, more);
    hv_StrFree(&more);
    return report;
}

/* The refresh over the book (see ar_RefreshBookFromXml). Returns the
 * number converted, ar_REFRESH_NOT_RUN or ar_REFRESH_CANCELLED; *through
 * (nullable) gets 1 when the run went to its end, converted something and
 * left no file as it was for any reason but an XML file that is not
 * there (one that is there and would not open counts). *refreshed
 * (nullable) gets the paths written, "\n\n - " before each, or NULL. A
 * confirmed cancel always says how far the run got. */
static IntT refresh_book(F_ObjHandleT book, IntT confirm, IntT reportWhen, IntT *through, StringT *refreshed)
{
    RefreshMissesT misses = {NULL, NULL, NULL, NULL, 0, NULL};
    IntT named = reportWhen == REFRESH_REPORT_WHEN_NOT_THROUGH;
    F_IntsT comps = {0, NULL};
    StringT report;
    F_ObjHandleT comp;
    IntT count = 0, ok;
    UIntT i;
    if (through)
        *through = 0;
    if (refreshed)
        *refreshed = NULL;
    if (confirm && !ar_AskYesNo("This will replace all FM files in the book with an XML counterpart, if one can be found in the same folder. This WILL OVERWRITE the current FM files. Are you sure you want to continue?"))
        return ar_REFRESH_NOT_RUN;
    if (!book)
        book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
    if (!book) {
        if (confirm)
            ar_ShowMessage("No active book. Cannot continue");
        return ar_REFRESH_NOT_RUN;
    }
    /* Every document component, inside folders and groups too, taken
     * before the first is touched: opening and saving runs the
     * notifications, which may walk the same book. */
    hv_IntsInit(&comps, 0, 0);
    for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp; comp = hv_BookNextComponent(book, FV_BK_FILE))
        hv_IntsPush(&comps, (IntT)comp);
    for (i = 0; i < comps.len; ++i) {
        count += refresh_component(book, (F_ObjHandleT)comps.val[i], &misses);
        if (hv_CheckUserCancel("")) {
            StringT summary = refresh_summary(book, count, &misses, 0, named);
            report = hv_StrPrintNew("Operation cancelled after %d of the book's %d files.\n\n%s", (int)(i + 1),
                                   (int)comps.len, summary);
            ar_ShowMessage(report);
            hv_StrFree(&report);
            hv_StrFree(&summary);
            hv_IntsFree(&comps);
            misses_free(&misses);
            return ar_REFRESH_CANCELLED;
        }
    }
    hv_IntsFree(&comps);
    F_ApiSetInt(FV_SessionId, book, FP_IsInFront, 1);
    ok = count > 0 && !misses.xmlOpen && !misses.unwritten && !misses.kept && !misses.openFailed;
    if (through)
        *through = ok;
    if (reportWhen == REFRESH_REPORT_ALWAYS || (reportWhen == REFRESH_REPORT_WHEN_NOT_THROUGH && !ok)) {
        report = refresh_summary(book, count, &misses, 1, named);
        if (reportWhen == REFRESH_REPORT_WHEN_NOT_THROUGH)
            hv_StrAppend(&report, "\n\nThe command manual was not processed further.");
        ar_ShowMessage(report);
        hv_StrFree(&report);
    }
    if (refreshed) {
        *refreshed = misses.refreshed;
        misses.refreshed = NULL;
    }
    misses_free(&misses);
    return count;
}

/* Each component's document and XML file looked up in one table of the
 * open documents. */
IntT ar_RefreshBookFromXml(F_ObjHandleT book, IntT confirm)
{
    IntT count;
    hv_OpenDocsTableBegin();
    count = refresh_book(book, confirm, confirm ? REFRESH_REPORT_ALWAYS : REFRESH_REPORT_NEVER, NULL, NULL);
    hv_OpenDocsTableEnd();
    return count;
}

/* --------------------------------------------------------------------
 * Fix First Command Pages */

#define FIRST_COMMAND_TITLE "/topic[contains(title, 'Commands')]/topic[1]/title"

/* Appends "\n - name" (the document's file name) to the list. */
static void names_add(StringT *list, F_ObjHandleT docOrComp, ConStringT path)
{
    StringT name = hv_PathGetFileName(docOrComp, path);
    hv_StrAppendMany(list, "\n - ", name, NULL, NULL, NULL);
    hv_StrFree(&name);
}

/* What fixing one document's first command page came to. */
#define FIRST_PAGE_NOT_COMMANDS 0   /* no match: not a command file */
#define FIRST_PAGE_FIXED 1
#define FIRST_PAGE_REFUSED 2        /* FrameMaker refused the write */

/* The first match's paragraph gets start placement 0. Only that property
 * is written, and only when it is not 0 already: writing back the whole
 * list read would set every other property of the paragraph again, each
 * a write FrameMaker may refuse without anything telling of it. The
 * paragraph is read again after the write, so that a change FrameMaker
 * refused is never called fixed. */
static IntT fix_first_command_page(F_ObjHandleT doc, IntT seq)
{
    F_ObjHandleT title, pgf;
    F_TextRangeT range;
    F_PropValsT props;
    IntT has;
    xpath_Rewind(seq, 0);
    title = xpath_FindNext(doc, 0, seq, 0);
    if (!title)
        return FIRST_PAGE_NOT_COMMANDS;
    range = F_ApiGetTextRange(doc, title, FP_TextRange);
    pgf = range.beg.objId;
    props = F_ApiGetProps(doc, pgf);
    has = F_ApiGetPropIndex(&props, FP_Start) >= 0;
    F_ApiDeallocatePropVals(&props);
    if (has && F_ApiGetInt(doc, pgf, FP_Start) != 0)
        F_ApiSetInt(doc, pgf, FP_Start, 0);
    if (has && F_ApiGetInt(doc, pgf, FP_Start) != 0)
        return FIRST_PAGE_REFUSED;
    return FIRST_PAGE_FIXED;
}

static StringT none_if_empty(StringT *list)
{
    if (hv_StrIsEmpty(*list))
        hv_StrAssign(list, "\n(none)");
    return *list;
}

/* Fix First Command Pages (see ar_FixFirstCommandPages). The file names
 * of the documents whose change FrameMaker refused are appended to
 * *refused (NULL: not wanted), "\n - " before each. */
static void fix_first_pages(IntT showMessages, StringT *refused)
{
    F_ObjHandleT book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
    F_ObjHandleT doc = 0, comp;
    StringT lists[3], closed, report, leftOut;
    IntT seq;
    if (!book) {
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
        book = doc ? hv_DocGetBook(doc) : 0;
        if (book && showMessages && !ar_AskYesNo("Would you like to do the whole book instead of the active document?"))
            book = 0;
    }
    if (book)
        doc = 0;
    if (!book && !doc) {
        if (showMessages)
            ar_ShowMessage("No active document or book. Cannot continue.");
        return;
    }
    seq = xpath_Parse(FIRST_COMMAND_TITLE, 1);
    if (seq <= 0 || seq >= XPATH_FIRST_ERROR_CODE) {
        if (showMessages)
            ar_ShowMessage("XPath parse error. Cannot continue.");
        return;
    }
    if (doc) {
        IntT done = fix_first_command_page(doc, seq);
        if (done == FIRST_PAGE_REFUSED && refused)
            names_add(refused, doc, "");
        if (showMessages)
            ar_ShowMessage(done == FIRST_PAGE_FIXED     ? "Fixed."
                           : done == FIRST_PAGE_REFUSED ? "The first command page could not be fixed: FrameMaker refused the change."
                                                        : "Not a command file.");
        return;
    }
    /* In step with the results: skipped, fixed, refused. */
    lists[FIRST_PAGE_NOT_COMMANDS] = hv_StrCopy("");
    lists[FIRST_PAGE_FIXED] = hv_StrCopy("");
    lists[FIRST_PAGE_REFUSED] = hv_StrCopy("");
    closed = hv_StrCopy("");
    for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp; comp = hv_BookNextComponent(book, FV_BK_FILE)) {
        StringT path = F_ApiGetString(book, comp, FP_Name);
        F_ObjHandleT d = hv_BookGetComponentDoc(book, comp, 0, 0, 0, 0, 0, NULL);
        if (!d)
            names_add(&closed, 0, path);
        else
            names_add(&lists[fix_first_command_page(d, seq)], 0, path);
        hv_StrFree(&path);
    }
    if (showMessages) {
        report = hv_StrPrintNew("Files fixed:\n%s\n\nFiles that were skipped, probably not a command file:\n%s\n\nFiles that weren't processed because they are closed:\n%s",
                               none_if_empty(&lists[FIRST_PAGE_FIXED]), none_if_empty(&lists[FIRST_PAGE_NOT_COMMANDS]),
                               none_if_empty(&closed));
        if (!hv_StrIsEmpty(lists[FIRST_PAGE_REFUSED]))
            hv_StrAppendMany(&report, "\n\nFiles that could not be fixed, because FrameMaker refused the change:\n",
                             lists[FIRST_PAGE_REFUSED], NULL, NULL, NULL);
        leftOut = hv_BookLeftOutBooksNote(book, 0);
        hv_StrAppend(&report, leftOut);
        hv_StrFree(&leftOut);
        ar_ShowMessage(report);
        hv_StrFree(&report);
    }
    if (refused)
        hv_StrAppend(refused, lists[FIRST_PAGE_REFUSED]);
    hv_StrFree(&lists[0]);
    hv_StrFree(&lists[1]);
    hv_StrFree(&lists[2]);
    hv_StrFree(&closed);
}

void ar_FixFirstCommandPages(IntT showMessages)
{
    hv_OpenDocsTableBegin();
    fix_first_pages(showMessages, NULL);
    hv_OpenDocsTableEnd();
}

/* --------------------------------------------------------------------
 * Process Command Manual */

/* What the update stage asked of FrameMaker and FrameMaker refused, a
 * list of file names ("\n - " before each) per kind; each a new string. */
typedef struct {
    StringT rulings;      /* bottom rulings not (all) fixed */
    StringT formats;      /* the first component's formats not imported */
    StringT firstPages;   /* first command page not fixed */
} StageRefusalsT;

static void refusals_free(StageRefusalsT *r)
{
    hv_StrFree(&r->rulings);
    hv_StrFree(&r->formats);
    hv_StrFree(&r->firstPages);
}

/* Every component's document (opened when closed) has its table bottom
 * rulings fixed and the first one's formats; what FrameMaker refused is
 * noted. 0 after the message about one that could not be had. */
static IntT update_stage_prepare(F_ObjHandleT book, StageRefusalsT *refused)
{
    F_ObjHandleT comp, first = 0;
    for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp; comp = hv_BookNextComponent(book, FV_BK_FILE)) {
        F_ObjHandleT doc = hv_BookGetComponentDoc(book, comp, 0, 1, 1, 1, 0, NULL);
        if (!doc) {
            StringT path = F_ApiGetString(book, comp, FP_Name);
            StringT text = hv_StrPrintNew("The following component could not be opened:\n\n%s\n\nCannot continue.", path);
            ar_ShowMessage(text);
            hv_StrFree(&text);
            hv_StrFree(&path);
            return 0;
        }
        if (!first)
            first = doc;
        if (ar_FixTableBottomRulings(doc, 0, 0) < 0)
            names_add(&refused->rulings, doc, "");
        IntT kept = hv_ApiErrnoClear();
        F_ApiSimpleImportFormats(doc, first, 64);
        if (!hv_ApiErrnoOk(kept))
            names_add(&refused->formats, doc, "");
    }
    return 1;
}

/* The parameter values of the update stage's runs. */
static void set_pipeline_parms(void)
{
    IntT values[ar_PBS_COUNT];
    for (IntT i = 0; i < ar_PBS_COUNT; ++i)
        values[i] = 1;
    values[ar_PBS_OPEN_CLOSED_FILES] = values[ar_PBS_CLOSE_OPENED_FILES] = values[ar_PBS_WARN_CLOSED_FILES] = 0;
    values[ar_PBS_SAVE_FILES] = values[ar_PBS_HIDE_COND_INDICATORS] = values[ar_PBS_SHOW_HIDE_CONDITIONS] = 0;
    values[ar_PBS_UPDATE_MASTER_PAGES] = 0;
    ar_SetProcessBookSwitches(values, ar_REGEN_ALL_RESTRUCTURE_NONE);
}

/* The path of the document or book on a line of its own, when it holds
 * changes. */
static void add_if_changed(StringT *list, F_ObjHandleT obj)
{
    if (!obj || !F_ApiGetInt(FV_SessionId, obj, FP_DocIsModified))
        return;
    StringT path = F_ApiGetString(FV_SessionId, obj, FP_Name);
    hv_StrAppendMany(list, hv_StrOrEmpty(path), "\n", NULL, NULL, NULL);
    hv_StrFree(&path);
}

/* The open documents of the book, and the book, that hold changes: before
 * the stage, the user's unsaved edits; after a run that saved them all,
 * the ones whose saves failed. A new string. */
static StringT still_changed(F_ObjHandleT book)
{
    StringT paths = hv_StrCopy("");
    for (F_ObjHandleT comp = hv_BookFirstComponent(book, FV_BK_FILE); comp;
         comp = hv_BookNextComponent(book, FV_BK_FILE))
        add_if_changed(&paths, hv_BookGetComponentDoc(book, comp, 0, 0, 0, 0, 0, NULL));
    add_if_changed(&paths, book);
    return paths;
}

/* The stage's second run saves every file and the book: unsaved edits
 * the user made are saved with them only when the user agrees. 1 to go
 * on. */
static IntT may_save_users_changes(F_ObjHandleT book)
{
    StringT changed = still_changed(book), question;
    IntT yes = 1;
    if (!hv_StrIsEmpty(changed)) {
        question = hv_StrPrintNew("The following files have unsaved changes, which the update stage would save:\n\n%s\nGo on with the update stage?",
                                 changed);
        yes = ar_AskYesNo(question);
        hv_StrFree(&question);
    }
    hv_StrFree(&changed);
    return yes;
}

/* A run of the stage that did not go through is told the user, as the
 * run would tell it with interaction where the result says what, a
 * cancel with how far the pipeline got, any other shortfall in one
 * sentence; 0 then. */
static IntT run_went_through(F_ObjHandleT book, IntT result, ConStringT which)
{
    if (result == ar_PROCESS_BOOK_UPDATE_FAILED)
        ar_ShowMessage(ar_UPDATE_FAILED_MESSAGE);
    else if (result == ar_PROCESS_BOOK_UNSAVED) {
        StringT names = still_changed(book);
        StringT text = hv_StrPrintNew("%s%s", ar_SAVE_FAILED_MESSAGE, names);
        ar_ShowMessage(text);
        hv_StrFree(&text);
        hv_StrFree(&names);
    } else if (result == ar_PROCESS_BOOK_STOPPED && hv_LastError == hv_ERR_CANCELLED) {
        StringT text = hv_StrPrintNew("Processing of the command manual was cancelled during the update stage's %s book-processing run.",
                                     which);
        ar_ShowMessage(text);
        hv_StrFree(&text);
    } else if (result != ar_PROCESS_BOOK_DONE) {
        /* A run without interaction tells nothing of its own: a task
         * refused, a component passed over, a file not closed, a
         * generated file not restructured, a stop. */
        StringT text = hv_StrPrintNew("The update stage's %s book-processing run could not do everything it was asked, so the command manual was not processed further.",
                                     which);
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    return result == ar_PROCESS_BOOK_DONE;
}

/* One book-processing run of the stage, without interaction. */
static IntT stage_run(F_ObjHandleT book, ConStringT which)
{
    hv_LastError = 0;
    return run_went_through(book, ar_ProcessBook(book, 0), which);
}

/* 0 when the stage ended at the user's No, at a component it could not
 * have or at a run that did not go through. The values set for the runs
 * stay in the parameter set afterwards. */
static IntT update_stage(F_ObjHandleT book, StageRefusalsT *refused)
{
    if (!may_save_users_changes(book) || !update_stage_prepare(book, refused))
        return 0;
    set_pipeline_parms();
    if (!stage_run(book, "first"))
        return 0;
    fix_first_pages(0, &refused->firstPages);
    ar_ProcessBookParms.pb_refresh_elem_definitions = 0;
    ar_ProcessBookParms.pb_save_files = 1;
    return stage_run(book, "second");
}

/* Appends the heading and the list, when the list has any. */
static void add_refusal(StringT *text, ConStringT heading, ConStringT list)
{
    if (!hv_StrIsEmpty(list))
        hv_StrAppendMany(text, "\n\n", heading, list, NULL, NULL);
}

/* The last word: "Done" only when everything asked of FrameMaker took
 * effect; else what did not. */
static void show_pipeline_end(const StageRefusalsT *refused)
{
    StringT text;
    if (hv_StrIsEmpty(refused->rulings) && hv_StrIsEmpty(refused->formats) && hv_StrIsEmpty(refused->firstPages)) {
        ar_ShowMessage("Done processing the command manual.");
        return;
    }
    text = hv_StrCopy("The command manual was processed, but FrameMaker refused some of the changes:");
    add_refusal(&text, "Bottom rulings not fixed in:", refused->rulings);
    add_refusal(&text, "Formats not imported into:", refused->formats);
    add_refusal(&text, "First command page not fixed in:", refused->firstPages);
    ar_ShowMessage(text);
    hv_StrFree(&text);
}

void ar_ProcessCommandManual(F_ObjHandleT book)
{
    StageRefusalsT refused = {NULL, NULL, NULL};
    StringT name, question, refreshed = NULL;
    IntT refresh, through, updated;
    if (!book)
        book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
    if (!book) {
        F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
        book = doc ? hv_DocGetBook(doc) : 0;
    }
    if (!book) {
        ar_ShowMessage("No book could be found. Cannot continue");
        return;
    }
    if (!ar_AskYesNo("Is your title page set up?"))
        return;
    name = hv_PathGetFileName(book, "");
    question = hv_StrPrintNew("Processing: %s. \n\nWould you like to do the \"refresh from XML stage\"?", name);
    refresh = ar_AskYesNo(question);
    hv_StrFree(&question);
    hv_StrFree(&name);
    /* A refresh stage that converted nothing, or left a file as it was
     * for any reason but a missing XML file, has said so: the update
     * stage would work on files that were not refreshed. */
    if (refresh) {
        hv_OpenDocsTableBegin();
        refresh_book(book, 0, REFRESH_REPORT_WHEN_NOT_THROUGH, &through, &refreshed);
        hv_OpenDocsTableEnd();
        if (!through) {
            hv_StrFree(&refreshed);
            return;
        }
    }
    refused.rulings = hv_StrCopy("");
    refused.formats = hv_StrCopy("");
    refused.firstPages = hv_StrCopy("");
    if (ar_AskYesNo("Would you like to do the update stage?")) {
        /* The stage's look-ups of each component's document, its runs'
         * included, from one table of the open documents. */
        hv_OpenDocsTableBegin();
        updated = update_stage(book, &refused);
        hv_OpenDocsTableEnd();
        if (!updated) {
            /* The refreshed files stay as the refresh left them, short of
             * the update stage: the user learns which. */
            if (refreshed) {
                StringT told = hv_StrPrintNew("The following files were refreshed from their XML files before the update stage stopped:%s",
                                             refreshed);
                ar_ShowMessage(told);
                hv_StrFree(&told);
            }
            hv_StrFree(&refreshed);
            refusals_free(&refused);
            return;
        }
    }
    hv_StrFree(&refreshed);
    show_pipeline_end(&refused);
    refusals_free(&refused);
}

/* --------------------------------------------------------------------
 * Bound to no command */

void ar_DemoteHeadingTopics(void)
{
    static const char *const headings[] = {"H8", "H7", "H6", "H5", "H4", "H3"};
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    F_ObjHandleT root = doc ? hv_DocGetRootElem(doc, "Main", 0) : 0;
    IntT i;
    if (!root) {
        ar_ShowMessage("nope");
        return;
    }
    for (i = 0; i < 6; i++) {
        F_ObjHandleT child;
        for (child = F_ApiGetId(doc, root, FP_FirstChildElement); child;
             child = F_ApiGetId(doc, child, FP_NextSiblingElement)) {
            if (!tag_of_is(doc, child, "topic", NULL) ||
                !tag_of_is(doc, F_ApiGetId(doc, child, FP_FirstChildElement), headings[i], NULL))
                continue;
            /* FrameMaker's own operation on the element selected here
             * is not one this plug-in knows a call for. */
            hv_ElemSelect(doc, child);
        }
    }
}

#define FO_ApiClientTextInset 64
#define FP_TiLocked 2056
#define FP_TiClientData 2079
#define FP_TiClientName 2077
#define FP_TiClientType 2078

void ar_TestInsertClientInset(void)
{
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    F_TextRangeT sel;
    F_ObjHandleT inset;
    if (!doc)
        return;
    sel = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection);
    inset = F_ApiNewAnchoredObject(doc, FO_ApiClientTextInset, &sel.beg);
    if (!inset)
        return;
    F_ApiSetInt(doc, inset, FP_TiLocked, 0);
    F_ApiPaste(doc, 0);
    F_ApiSetInt(doc, inset, FP_TiLocked, 1);
    F_ApiSetString(doc, inset, FP_TiClientData, "Select..Where...");
    F_ApiSetString(doc, inset, FP_TiClientName, "HV Arbolet");
    F_ApiSetString(doc, inset, FP_TiClientType, "SQL Query");
}
