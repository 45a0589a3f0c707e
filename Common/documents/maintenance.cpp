/*
 * maintenance.cpp -- maintenance runs over documents and books.
 */
#include "Common/documents/maintenance.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/diagnostics.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_errors.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

/* A deletion loop that has not emptied its catalog after this many
 * deletions is looping on an object FrameMaker does not remove. */
#define DELETE_LOOP_MAX 100000
/* Appended to cross-reference files so that FrameMaker sees every one of
 * them change, whatever its case; no file name contains it. */
#define XREF_MARK "qzxwvjkqzxw"

/* The confirm questions: yes/no alerts shown as they stand. */
static IntT asks_yes(ConStringT question)
{
    return F_ApiAlert(question, FF_ALERT_NO_DEFAULT) == 0;
}

static void notice(ConStringT text)
{
    F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
}

static void endless_loop(ConStringT where)
{
    StringT text = hv_StrPrintNew("Endless loop in %s()! This is a critical error. Please contact Tarnhollow.", where);
    notice(text);
    hv_StrFree(&text);
}

IntT hv_DocDeleteAllFormats(F_ObjHandleT doc, IntT kind, IntT confirm)
{
    IntT count = 0, prop;
    if (!doc)
        return -1;
    if (confirm && kind == FO_PgfFmt &&
        !asks_yes("This will delete every paragraph format out of the active document, used or unused. Are you sure you want to continue?"))
        return -1;
    if (confirm && kind == FO_CharFmt &&
        !asks_yes("This will delete every character format out of the active document, used or unused. Are you sure you want to continue?"))
        return -1;
    if (kind != FO_PgfFmt && kind != FO_CharFmt)
        return 0;
    prop = kind == FO_PgfFmt ? FP_FirstPgfFmtInDoc : FP_FirstCharFmtInDoc;
    for (F_ObjHandleT f = F_ApiGetId(FV_SessionId, doc, prop); f; f = F_ApiGetId(FV_SessionId, doc, prop)) {
        if (count >= DELETE_LOOP_MAX) {
            endless_loop("hv_DocDeleteAllFormats");
            break;
        }
        if (!hv_ApiDelete(doc, f))
            break;
        ++count;
    }
    return count;
}

IntT hv_DocDeleteUnusedMasterPages(F_ObjHandleT doc, IntT confirm)
{
    F_StringsT used = {0, NULL};
    IntT count = 0, steps = 0;
    F_ObjHandleT p;
    if (!doc)
        return -1;
    if (confirm && !asks_yes("This will delete every unused master page out of the active document, except for the Left and Right pages. Are you sure you want to continue?"))
        return -1;
    hv_StringsInit(&used, 0, 0);
    for (p = F_ApiGetId(FV_SessionId, doc, FP_FirstBodyPageInDoc); p; p = F_ApiGetId(doc, p, FP_PageNext)) {
        StringT name = F_ApiGetString(doc, p, FP_MasterPage);
        if (hv_StringsFind(&used, name, 1) < 0)
            hv_StringsPush(&used, name);
        F_ApiDeallocateString(&name);
    }
    hv_StringsPush(&used, "Left");
    hv_StringsPush(&used, "Right");
    p = F_ApiGetId(FV_SessionId, doc, FP_FirstMasterPageInDoc);
    while (p) {
        StringT name;
        IntT keep;
        if (++steps > DELETE_LOOP_MAX) {
            endless_loop("hv_DocDeleteUnusedMasterPages");
            break;
        }
        name = F_ApiGetString(doc, p, FP_Name);
        keep = hv_StringsFind(&used, name, 1) >= 0;
        F_ApiDeallocateString(&name);
        if (keep) {
            p = F_ApiGetId(doc, p, FP_PageNext);
            continue;
        }
        if (!hv_ApiDelete(doc, p))
            break;
        ++count;
        p = F_ApiGetId(FV_SessionId, doc, FP_FirstMasterPageInDoc);
    }
    hv_StringsFree(&used);
    return count;
}

IntT hv_DocDeleteVarDefs(F_ObjHandleT doc, IntT confirm)
{
    static const char *const keep[] = {"ProductName", "ProductNameShort", "DocumentTitle", "IssueNumber",
                                       "PartNumber"};
    F_IntsT doomed = {0, NULL};
    IntT count = 0;
    if (!doc)
        return -1;
    if (confirm && !asks_yes("This will delete every variable definition out of the of the active document except for ProductName, ProductNameShort, IssueNumber, PartNumber, DocumentTitle, and BleedTab(x). Are you sure you want to continue?"))
        return -1;
    hv_IntsInit(&doomed, 0, 0);
    for (F_ObjHandleT v = F_ApiGetId(FV_SessionId, doc, FP_FirstVarFmtInDoc); v; v = F_ApiGetId(doc, v, FP_NextVarFmtInDoc)) {
        StringT name = F_ApiGetString(doc, v, FP_Name);
        IntT kept = F_ApiGetInt(doc, v, FP_SystemVar) != 0 || hv_StrStartsWith(name, "BleedTab", 1);
        for (UIntT i = 0; !kept && i < sizeof keep / sizeof keep[0]; ++i)
            kept = hv_StrEquals(name, keep[i]);
        if (!kept)
            hv_IntsPush(&doomed, (IntT)v);
        F_ApiDeallocateString(&name);
    }
    /* A deletion FrameMaker refuses ends the run, as in the other
     * deletion loops; only what was deleted counts. */
    for (UIntT i = 0; i < doomed.len; ++i) {
        if (!hv_ApiDelete(doc, (F_ObjHandleT)doomed.val[i]))
            break;
        ++count;
    }
    hv_IntsFree(&doomed);
    return count;
}

/* Each ASCII capital to its small letter, other bytes (UTF-8 sequences
 * too) as they are; with drives, a character directly before ":" keeps
 * its case. */
static void lower_ascii(StringT text, IntT drives)
{
    for (StringT p = text; p && *p; ++p)
        if (*p >= 'A' && *p <= 'Z' && !(drives && p[1] == ':'))
            *p = (char)(*p - 'A' + 'a');
}

/* Runs the change over the file path of every imported graphic of the
 * document; the number of imported graphics whose path was written (one
 * FrameMaker refused keeps its path and is not counted). */
static IntT each_graphic_path(F_ObjHandleT doc, void (*change)(StringT *path))
{
    IntT count = 0;
    if (!doc)
        return 0;
    for (F_ObjHandleT g = F_ApiGetId(FV_SessionId, doc, FP_FirstGraphicInDoc); g;
         g = F_ApiGetId(doc, g, FP_NextGraphicInDoc)) {
        if (hv_KIND_OF(g) != FO_Inset)
            continue;
        StringT path = F_ApiGetString(doc, g, FP_InsetFile);
        change(&path);
        IntT kept = hv_ApiErrnoClear();
        F_ApiSetString(doc, g, FP_InsetFile, hv_StrOrEmpty(path));
        if (hv_ApiErrnoOk(kept))
            ++count;
        F_ApiDeallocateString(&path);
    }
    return count;
}

static void lower_path(StringT *path)
{
    lower_ascii(*path, 0);
}

/* A ".tif" or ".tiff" extension (case ignored) of the file's own name
 * becomes ".png"; nothing else changes, so a folder called "x.tif" or a
 * name such as "a.tiffany.gif" keeps its text. */
static void tif_to_png(StringT *path)
{
    if (hv_StrEndsWith(*path, ".tif", 0) || hv_StrEndsWith(*path, ".tiff", 0))
        hv_PathReplaceExtension(path, ".png");
}

IntT hv_DocLowerCaseGraphicPaths(F_ObjHandleT doc)
{
    return each_graphic_path(doc, lower_path);
}

IntT hv_DocTifToPng(F_ObjHandleT doc)
{
    return each_graphic_path(doc, tif_to_png);
}

/* Writes the file of the cross-reference; 1 when FrameMaker took it. */
static IntT set_xref_file(F_ObjHandleT doc, F_ObjHandleT xref, ConStringT file)
{
    IntT kept = hv_ApiErrnoClear();
    F_ApiSetString(doc, xref, FP_XRefFile, file);
    return hv_ApiErrnoOk(kept);
}

IntT hv_DocLowerCaseXRefFiles(F_ObjHandleT doc)
{
    IntT count = 0, stopped = 0;
    F_ObjHandleT x;
    if (!doc)
        return 0;
    for (x = F_ApiGetId(FV_SessionId, doc, FP_FirstXRefInDoc); x; x = F_ApiGetId(doc, x, FP_NextXRefInDoc)) {
        StringT file = F_ApiGetString(doc, x, FP_XRefFile);
        if (!hv_StrIsEmpty(file)) {
            hv_StrAppend(&file, XREF_MARK);
            set_xref_file(doc, x, file);
        }
        F_ApiDeallocateString(&file);
    }
    F_ApiUpdateXRefs(doc, 7);
    /* A cancelled run still takes the mark off every file it put it on:
     * only the lower-casing, the notices and the count stop. When the
     * write of the new name is refused, the file the cross-reference had
     * is written back, so that none is left naming the marked file,
     * which does not exist; only a name FrameMaker took is counted. */
    for (x = F_ApiGetId(FV_SessionId, doc, FP_FirstXRefInDoc); x; x = F_ApiGetId(doc, x, FP_NextXRefInDoc)) {
        StringT file = F_ApiGetString(doc, x, FP_XRefFile), back, original;
        IntT took;
        if (hv_StrIsEmpty(file)) {
            F_ApiDeallocateString(&file);
            continue;
        }
        if (!stopped && hv_CheckUserCancel(""))
            stopped = 1;
        hv_StrReplaceAll(&file, XREF_MARK, "", 0);
        original = hv_StrCopy(file);
        if (!stopped)
            lower_ascii(file, 1);
        took = set_xref_file(doc, x, file);
        if (!took)
            set_xref_file(doc, x, original);
        hv_StrFree(&original);
        if (stopped) {
            F_ApiDeallocateString(&file);
            continue;
        }
        notice(file);
        back = F_ApiGetString(doc, x, FP_XRefFile);
        notice(hv_StrOrEmpty(back));
        F_ApiDeallocateString(&back);
        F_ApiDeallocateString(&file);
        if (took)
            ++count;
    }
    F_ApiUpdateXRefs(doc, 7);
    return count;
}

IntT hv_DocShowCondTags(F_ObjHandleT doc, const F_StringsT *names, IntT mode)
{
    if (!doc) {
        hv_LastError = hv_ERR_NO_DOC;
        return 0;
    }
    F_ApiSetInt(FV_SessionId, doc, FP_ShowAll, 0);
    for (UIntT i = 0; names && i < names->len; ++i) {
        F_ObjHandleT cond = F_ApiGetNamedObject(doc, FO_CondFmt, names->val[i]);
        if (cond && (mode == 1 || mode == 2))
            F_ApiSetInt(doc, cond, FP_CondFmtIsShown, mode == 1);
    }
    return 1;
}

/* Runs the book update with the defaults changed by the (property,
 * value) pairs; 1 when FrameMaker says it went through (FE_Success). The
 * status bits of the return list tell what could not be done, also in an
 * update that went through, so they do not decide it. */
static IntT update_book(F_ObjHandleT book, const IntT (*set)[2], IntT n)
{
    F_PropValsT params = F_ApiGetUpdateBookDefaultParams();
    F_PropValsT *ret = NULL;
    for (IntT i = 0; i < n; ++i)
        hv_PropValsSetInt(&params, set[i][0], set[i][1]);
    IntT ok = F_ApiUpdateBook(book, &params, &ret) == FE_Success;
    F_ApiDeallocatePropVals(&params);
    if (ret)
        F_ApiDeallocatePropVals(ret);
    return ok;
}

IntT hv_BookUpdate(F_ObjHandleT book, IntT regenerate, IntT masterPages, IntT numbering, IntT oleLinks,
                   IntT textInsets, IntT xrefs, IntT last)
{
    IntT set[7][2] = {{FS_UpdateBookGeneratedFiles, regenerate == 1},   {FS_UpdateBookMasterPages, masterPages == 1},
                      {FS_UpdateBookNumbering, numbering == 1},   {FS_UpdateBookOleLinks, oleLinks == 1},
                      {FS_UpdateBookTextReferences, textInsets == 1}, {FS_UpdateBookXRefs, xrefs == 1},
                      {FS_ShowBookErrorLog, last == 1}};
    if (!book)
        return 0;
    return update_book(book, set, 7);
}

void hv_BookUpdateFixed(F_ObjHandleT book)
{
    static const IntT set[12][2] = {{1, 1}, {3, 1}, {6, 1}, {2, 0},  {4, 0},  {5, 0},
                                    {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}};
    update_book(book, set, 12);
}

IntT hv_DocPasteOverText(F_ObjHandleT doc, ConStringT text, IntT paste)
{
    F_TextRangeT kept, found;
    F_TextLocT from;
    F_PropValsT params;
    F_ObjHandleT flow, frame, pgf;
    IntT pastes = 0, seen = 0;
    if (!doc) {
        notice("No document ID sent. Can't continue.");
        return 0;
    }
    kept = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection);
    flow = F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc);
    if (!flow) {
        notice("Couldn't find the main flow.");
        return 0;
    }
    frame = F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow);
    if (!frame) {
        notice("Couldn't find the first text frame of the main flow.");
        return 0;
    }
    pgf = F_ApiGetId(doc, frame, FP_FirstPgf);
    if (!pgf) {
        notice("Couldn't find the first paragraph in the flow.");
        return 0;
    }
    from.objId = pgf;
    from.offset = 0;
    found.beg = found.end = from;
    F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &found);

    params.len = 2;
    params.val = (F_PropValT *)F_Calloc(2, sizeof(F_PropValT), NO_DSE);
    params.val[0].propIdent.num = FS_FindText;
    params.val[0].propVal.valType = FT_String;
    params.val[0].propVal.u.sval = hv_StrCopy(hv_StrOrEmpty(text));
    params.val[1].propIdent.num = FS_FindCustomizationFlags;
    params.val[1].propVal.valType = FT_Integer;
    params.val[1].propVal.u.ival = 0;

    /* Each find starts from a clear FA_errno (an earlier number is not put
     * back): the find that fails ends the run and leaves its failure there.
     * A paste counts when neither it nor the selection before it failed. */
    hv_ApiErrnoClear();
    found = F_ApiFind(doc, &from, &params);
    while (hv_ApiErrnoOk(0) && seen < 10000) {
        ++seen;
        F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &found);
        from = found.end;
        if (paste == 1) {
            F_ApiPaste(doc, 0);
            if (hv_ApiErrnoOk(0)) {
                ++pastes;
                /* Go on after what was pasted: a clipboard holding the
                 * text itself is never found again. */
                from = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection).end;
            }
        }
        if (seen % 10 == 0 && hv_CheckUserCancel(""))
            break;
        hv_ApiErrnoClear();
        found = F_ApiFind(doc, &from, &params);
    }
    F_ApiDeallocatePropVals(&params);
    F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &kept);
    F_ApiScrollToText(doc, &kept);
    return pastes;
}

/* ---- Book-wide clean-up -------------------------------------------- */

static const char *const cleanup_questions[8] = {
    NULL,
    "This will delete every paragraph format out of the entire book, used or unused. Are you sure you want to continue?",
    "This will delete every character format out of the entire book, used or unused. Are you sure you want to continue?",
    "This will delete every unused master page format out of the entire book, except the Left and Right pages. Are you sure you want to continue?",
    "This will set all referenced graphic file paths to use lower case characters. Are you sure you want to continue?",
    NULL,
    "This will delete every variable definition out of the of the whole book except for ProductName, ProductNameShort, IssueNumber, PartNumber, DocumentTitle, and BleedTab(x). Are you sure you want to continue?",
    "This will convert all TIF graphic references to  .png references. Are you sure you want to continue?",
};

static const char *const cleanup_reports[8] = {
    NULL,
    "%d paragraph formats deleted throughout the book.\n\n Note that no files have been saved.",
    "%d character formats deleted throughout the book.\n\n Note that no files have been saved.",
    "%d master pages deleted throughout the book.\n\n Note that no files have been saved.",
    "%d graphics processed throughout the book.\n\n Note that no files have been saved.",
    "%d xrefs processed throughout the book.\n\n Note that no files have been saved.",
    "%d variable definitions deleted throughout the book.\n\n Note that no files have been saved.",
    "%d graphics processed throughout the book.\n\n Note that no files have been saved.",
};

/* One document's part of the clean-up, without its own question. */
static IntT cleanup_doc(F_ObjHandleT doc, IntT operation)
{
    switch (operation) {
    case 1: return hv_DocDeleteAllFormats(doc, FO_PgfFmt, 0);
    case 2: return hv_DocDeleteAllFormats(doc, FO_CharFmt, 0);
    case 3: return hv_DocDeleteUnusedMasterPages(doc, 0);
    case 4: return hv_DocLowerCaseGraphicPaths(doc);
    case 5: return hv_DocLowerCaseXRefFiles(doc);
    case 6: return hv_DocDeleteVarDefs(doc, 0);
    case 7: return hv_DocTifToPng(doc);
    default: return 0;
    }
}

static IntT book_clean_up(F_ObjHandleT book, IntT operation, IntT openClosed, IntT confirm, IntT report)
{
    IntT total = 0, missed = 0, inRange = operation >= 1 && operation <= 7;
    IntT docs, done = 0, stopped = 0;
    StringT leftOut;
    if (!book)
        return -1;
    if (confirm && inRange && cleanup_questions[operation] && !asks_yes(cleanup_questions[operation]))
        return -1;
    docs = hv_BookCountComponentsOfType(book, FV_BK_FILE);
    for (F_ObjHandleT c = hv_BookFirstComponent(book, FV_BK_FILE); c; c = hv_BookNextComponent(book, FV_BK_FILE)) {
        StringT path;
        F_ObjHandleT doc;
        /* Between documents the user may stop the run, and inside one
         * whose operation polls too (the cross-references' does): either
         * way the whole run stops there. What was done stays done and is
         * reported, as far as it got. */
        if (stopped || hv_CheckUserCancel("")) {
            stopped = 1;
            break;
        }
        path = F_ApiGetString(book, c, FP_Name);
        doc = hv_BookGetComponentDoc(book, c, 0, 0, 0, 0, 0, NULL);
        /* A document opened here stays open: nothing is saved, the user
         * saves or discards the changes. */
        if (!doc && openClosed && !hv_StrIsEmpty(path))
            doc = hv_DocOpenArg5Off(path, hv_OPEN_SHOWN);
        F_ApiDeallocateString(&path);
        if (doc) {
            hv_LastError = 0;
            IntT n = cleanup_doc(doc, operation);
            if (n > 0)
                total += n;
            stopped = hv_LastError == hv_ERR_CANCELLED;
        } else
            missed = 1;
        ++done;
    }
    leftOut = hv_BookLeftOutBooksNote(book, 0);
    if (report && inRange) {
        StringT text = hv_StrPrintNew(cleanup_reports[operation], (int)total);
        if (stopped) {
            StringT head = hv_StrPrintNew("Operation cancelled after %d of the book's %d documents. The count below covers only those documents.\n\n", (int)done, (int)docs);
            hv_StrAppend(&head, text);
            hv_StrFree(&text);
            text = head;
        }
        hv_StrAppend(&text, leftOut);
        notice(text);
        hv_StrFree(&text);
    }
    hv_StrFree(&leftOut);
    if (confirm && missed)
        notice(openClosed ? "Some files in the book are not currently open, and could not be opened for some reason. These files were not processed. Try opening the book chapters manually to see what the problem might be."
                          : "Some files in the book are not currently open. These files were not processed.");
    return total;
}

IntT hv_BookCleanUp(F_ObjHandleT book, IntT operation, IntT openClosed, IntT confirm, IntT report)
{
    IntT result;
    hv_OpenDocsTableBegin();
    result = book_clean_up(book, operation, openClosed, confirm, report);
    hv_OpenDocsTableEnd();
    return result;
}
