/*
 * book_copy.cpp -- copying a book with its documents into another folder
 * (see book_copy.h), one pass a function: where each document goes, the
 * book saved as the copy, each document saved into the folder, the
 * left-out components dropped, the copy written; and the undo of a
 * failure.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 */
#include "Common/documents/book_copy.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_errors.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "Common/ui/stock_dialogs.h"

/* How a document of the book stood before the copy, and what the copy
 * has done to it so far: what a failure needs to put the user's book back
 * as it was. */
#define COPY_WAS_OPEN 1       /* open before the copy */
#define COPY_WAS_SHOWN 2      /* on screen then */
#define COPY_WAS_CHANGED 4    /* with unsaved changes then */
#define COPY_EDITED 8         /* its references pointed at the copies */
#define COPY_SAVED 16         /* saved into the folder: the copy's document now */
#define COPY_CLOSED 32        /* left out, and closed by the copy */

/* One copy under way. The four lists run parallel, one entry per document
 * component of the user's book: its path, its path in the folder (or
 * hv_LEFT_OUT), its document (0 when none) and its COPY_ state. */
typedef struct {
    F_ObjHandleT book;       /* the user's book object: the copy once saved */
    F_ObjHandleT copy;       /* the saved copy; 0 while there is none */
    F_ObjHandleT src;        /* the user's book opened again from its file */
    StringT target;          /* the folder, with one trailing separator */
    StringT bookPath;        /* the user's book file */
    StringT newBook;         /* the copy's book file */
    IntT bookShown;          /* the user's book was on screen */
    F_StringsT oldPaths, newPaths;
    F_IntsT docs, states;
    F_IntsT xrefs;           /* the references the document at hand changed */
    F_StringsT xrefBefore;   /* and the file each named before */
    StringT *outPath;        /* receives the failing path */
} BookCopyT;

/* Fails the copy: the code, the aborted flag and the failing path; 0. */
static IntT copy_fails(IntT code, ConStringT path, StringT *outPath)
{
    hv_LastError = code;
    hv_OperationAborted = 1;
    if (outPath && path)
        hv_StrAssign(outPath, path);
    return 0;
}

/* New string: the target folder (with its one separator) and the file
 * name of the path. */
static StringT path_in_folder(ConStringT folder, ConStringT path)
{
    StringT name = hv_PathGetFileName(0, path);
    StringT out = hv_StrCopy(folder);
    hv_StrAppend(&out, name);
    hv_StrFree(&name);
    return out;
}

/* The index of the path in the list, case ignored; -1 when absent. */
static IntT find_path(const F_StringsT *list, ConStringT path)
{
    return hv_StringsFind(list, path, 0);
}

static IntT doc_state(F_ObjHandleT doc)
{
    if (!doc)
        return 0;
    return COPY_WAS_OPEN | (F_ApiGetInt(FV_SessionId, doc, FP_IsOnScreen) ? COPY_WAS_SHOWN : 0) |
           (F_ApiGetInt(FV_SessionId, doc, FP_DocIsModified) ? COPY_WAS_CHANGED : 0);
}

/* A left-out component's document is closed; one the user has changed
 * only when the user agrees, so that no work is thrown away unasked.
 * 1 when it was closed; one that stays open is simply not part of the
 * copy. */
static IntT close_left_out(F_ObjHandleT doc)
{
    if (!doc)
        return 0;
    if (F_ApiGetInt(FV_SessionId, doc, FP_DocIsModified)) {
        StringT path = F_ApiGetString(FV_SessionId, doc, FP_Name);
        StringT q = hv_StrPrintNew("The document %s is left out of the book copy and has changes that have not been saved. Close it without saving them?",
                                  hv_StrOrEmpty(path));
        IntT yes = F_ApiAlert(q, FF_ALERT_YES_DEFAULT) == 0;
        hv_StrFree(&q);
        F_ApiDeallocateString(&path);
        if (!yes)
            return 0;
    }
    return F_ApiClose(doc, FF_CLOSE_MODIFIED) == FE_Success;
}

/* One document: its cross-reference files that name a component of the
 * book point to the copies (to the target folder for a left-out one);
 * with rewriteOthers every other file too. Each change is kept in
 * `changed` and `before` (the reference and its old file), so that it can
 * be undone; 0 when FrameMaker refused one. */
static IntT rewrite_xref_files(F_ObjHandleT doc, const F_StringsT *oldPaths, const F_StringsT *newPaths,
                               ConStringT folder, IntT rewriteOthers, F_IntsT *changed, F_StringsT *before)
{
    IntT ok = 1;
    for (F_ObjHandleT x = F_ApiGetId(FV_SessionId, doc, FP_FirstXRefInDoc); x && ok; x = F_ApiGetId(doc, x, FP_NextXRefInDoc)) {
        StringT file = F_ApiGetString(doc, x, FP_XRefFile);
        IntT at = hv_StrIsEmpty(file) ? -2 : find_path(oldPaths, file);
        StringT to = NULL;
        if (at >= 0)
            to = hv_StrEqualsNoCase(newPaths->val[at], hv_LEFT_OUT) ? path_in_folder(folder, oldPaths->val[at])
                                                                    : hv_StrCopy(newPaths->val[at]);
        else if (at == -1 && rewriteOthers)
            to = path_in_folder(folder, file);
        if (to) {
            hv_ApiErrnoClear();
            F_ApiSetString(doc, x, FP_XRefFile, to);
            ok = hv_ApiErrnoOk(0);
            if (ok) {
                hv_IntsPush(changed, (IntT)x);
                hv_StringsPush(before, file);
            }
        }
        hv_StrFree(&to);
        F_ApiDeallocateString(&file);
    }
    return ok;
}

/* Puts the references that rewrite_xref_files changed back, last first. */
static void restore_xref_files(F_ObjHandleT doc, const F_IntsT *changed, const F_StringsT *before)
{
    for (UIntT i = changed->len; i > 0; --i)
        F_ApiSetString(doc, (F_ObjHandleT)changed->val[i - 1], FP_XRefFile, before->val[i - 1]);
}

/* After a failure: the book saved into the folder goes back to its own
 * file, for it is the user's book object. Its contents are still those
 * the user had, so this writes nothing the user had not in the book. */
static void put_book_back(F_ObjHandleT book, ConStringT bookPath)
{
    StringT now = F_ApiGetString(FV_SessionId, book, FP_Name);
    if (!hv_PathsSame(now, bookPath))
        hv_DocSaveTo(book, bookPath);
    F_ApiDeallocateString(&now);
}

/* 1 when a property write FrameMaker reports through FA_errno went through. */
static IntT set_component_string(F_ObjHandleT book, F_ObjHandleT comp, IntT prop, ConStringT value)
{
    hv_ApiErrnoClear();
    F_ApiSetString(book, comp, prop, value);
    return hv_ApiErrnoOk(0);
}

/* ---- The passes ---------------------------------------------------- */

/* First pass: where each document goes, and how it stood. Nothing is
 * saved yet, so a refusal here leaves the disk as it was. 0 on a failure
 * or a confirmed cancel. */
static IntT plan_documents(BookCopyT *bc)
{
    for (F_ObjHandleT c = hv_BookFirstComponent(bc->book, FV_BK_FILE); c;
         c = hv_BookNextComponent(bc->book, FV_BK_FILE)) {
        StringT path, mark, to;
        F_ObjHandleT doc;
        IntT state;
        if (hv_CheckUserCancel(""))
            return 0;
        path = F_ApiGetString(bc->book, c, FP_Name);
        mark = F_ApiGetString(bc->book, c, FP_ComponentDisplayText);
        doc = hv_BookGetComponentDoc(bc->book, c, 0, 0, 0, 0, 0, NULL);
        state = doc_state(doc);
        if (hv_StrEqualsNoCase(mark, hv_LEFT_OUT)) {
            to = hv_StrCopy(hv_LEFT_OUT);
        } else {
            if (!doc)
                doc = hv_DocOpenArg5Off(path, hv_OPEN_SHOWN);
            if (!doc)
                copy_fails(hv_ERR_COPY_NOT_OPENED, path, bc->outPath);
            to = path_in_folder(bc->target, path);
            /* Two chapters of one file name in different folders would
             * overwrite each other in the one target folder. */
            if (!hv_LastError && find_path(&bc->newPaths, to) >= 0)
                copy_fails(hv_ERR_COPY_SAME_NAME, path, bc->outPath);
        }
        hv_StringsPush(&bc->oldPaths, path);
        hv_StringsPush(&bc->newPaths, to);
        hv_IntsPush(&bc->docs, (IntT)doc);
        hv_IntsPush(&bc->states, state);
        hv_StrFree(&to);
        F_ApiDeallocateString(&mark);
        F_ApiDeallocateString(&path);
        if (hv_LastError)
            return 0;
    }
    return 1;
}

/* The book under its new path, then the source book again, shown or
 * hidden as the user's was. The save makes the user's book object the
 * copy, so from here on a failure must give the user their book back.
 * 0 on failure, with no copy. */
static IntT save_book_copy(BookCopyT *bc)
{
    bc->newBook = path_in_folder(bc->target, bc->bookPath);
    hv_ApiErrnoClear();
    F_ObjHandleT copy = hv_DocSaveTo(bc->book, bc->newBook);
    StringT savedPath = copy ? F_ApiGetString(FV_SessionId, copy, FP_Name) : hv_StrCopy("");
    IntT failed = !copy || !hv_ApiErrnoOk(0) || hv_StrEqualsNoCase(savedPath, bc->bookPath) ||
                  (hv_StrIndexOf(bc->newBook, "..", 0, 1) < 0 && !hv_StrEqualsNoCase(savedPath, bc->newBook));
    hv_StrFree(&savedPath);
    if (failed) {
        copy_fails(hv_ERR_COPY_BOOK_NOT_SAVED, bc->newBook, bc->outPath);
        put_book_back(bc->book, bc->bookPath);
        return 0;
    }
    bc->src = hv_DocOpenUsual(bc->bookPath, bc->bookShown ? hv_OPEN_SHOWN : hv_OPEN_HIDDEN);
    if (!bc->src) {
        copy_fails(hv_ERR_COPY_BOOK_NOT_REOPENED, bc->bookPath, bc->outPath);
        put_book_back(bc->book, bc->bookPath);
        return 0;
    }
    bc->copy = copy;
    return 1;
}

/* One document of the second pass, not left out: shown on the status
 * dialog, its references pointed at the copies, saved into the folder
 * and named so in the copy's component cc. 0 on failure. */
static IntT copy_document(BookCopyT *bc, IntT i, F_ObjHandleT doc, F_ObjHandleT cc, IntT rewriteOthers)
{
    F_IntsT *xrefs = &bc->xrefs;
    F_StringsT *xrefBefore = &bc->xrefBefore;
    StringT name = hv_PathGetFileName(doc, bc->oldPaths.val[i]);
    StringT line = hv_StrPrintNew("  Processing...  %s", name);
    hv_DlgStatusSetLines("*", "*", line, "*");
    hv_StrFree(&line);
    hv_StrFree(&name);
    hv_IntsInit(xrefs, 0, 1);
    hv_StringsInit(xrefBefore, 0, 1);
    bc->states.val[i] |= COPY_EDITED;
    if (!rewrite_xref_files(doc, &bc->oldPaths, &bc->newPaths, bc->target, rewriteOthers, xrefs, xrefBefore))
        copy_fails(hv_ERR_COPY_REFS_NOT_SET, bc->oldPaths.val[i], bc->outPath);
    else if (!hv_DocSaveToArg6On(doc, bc->newPaths.val[i]))
        copy_fails(hv_ERR_COPY_DOC_NOT_SAVED, bc->newPaths.val[i], bc->outPath);
    if (hv_LastError) {
        /* The user's own changes stay; only the copy's go. */
        if (bc->states.val[i] & COPY_WAS_CHANGED)
            restore_xref_files(doc, xrefs, xrefBefore);
        return 0;
    }
    bc->states.val[i] |= COPY_SAVED;
    if (!set_component_string(bc->copy, cc, FP_Name, bc->newPaths.val[i])) {
        copy_fails(hv_ERR_COPY_COMPONENT_NOT_SET, bc->newPaths.val[i], bc->outPath);
        return 0;
    }
    return 1;
}

/* Second pass: the source book's and the copy's components side by side;
 * each document saved into the folder, its references pointing to the
 * copies, each left-out one marked in the copy and closed. 0 on a
 * failure or a confirmed cancel. */
static IntT copy_documents(BookCopyT *bc, IntT rewriteOthers)
{
    F_ObjHandleT c, cc;
    IntT i;
    for (i = 0, c = hv_BookFirstComponent(bc->src, FV_BK_FILE), cc = hv_BookFirstComponent(bc->copy, FV_BK_FILE);
         c && cc && i < (IntT)bc->oldPaths.len;
         ++i, c = hv_BookNextComponent(bc->src, FV_BK_FILE), cc = hv_BookNextComponent(bc->copy, FV_BK_FILE)) {
        F_ObjHandleT doc;
        if (hv_CheckUserCancel(""))
            return 0;
        doc = hv_BookGetComponentDoc(bc->src, c, 0, 0, 0, 0, 0, NULL);
        if (hv_StrEquals(bc->newPaths.val[i], hv_LEFT_OUT)) {
            /* A left-out chapter was never opened for the copy: it needs
             * no document of its own here. */
            if (!set_component_string(bc->copy, cc, FP_ComponentDisplayText, hv_LEFT_OUT))
                return copy_fails(hv_ERR_COPY_COMPONENT_NOT_SET, bc->oldPaths.val[i], bc->outPath);
            if (close_left_out(doc))
                bc->states.val[i] |= COPY_CLOSED;
            continue;
        }
        if (!doc)
            return copy_fails(hv_ERR_COPY_DOC_NOT_OPEN, NULL, bc->outPath);
        if (!copy_document(bc, i, doc, cc, rewriteOthers))
            return 0;
    }
    return 1;
}

/* Every component of the copy marked left out is deleted from it (the
 * walk takes the next component before deleting). 0 on a refusal. */
static IntT drop_left_out(BookCopyT *bc)
{
    for (F_ObjHandleT c = hv_BookFirstComponent(bc->copy, hv_COMPONENT_ANY); c;) {
        F_ObjHandleT next = hv_BookNextComponent(bc->copy, hv_COMPONENT_ANY);
        StringT mark = F_ApiGetString(bc->copy, c, FP_ComponentDisplayText);
        if (hv_StrEqualsNoCase(mark, hv_LEFT_OUT) && !hv_ApiDelete(bc->copy, c)) {
            StringT path = F_ApiGetString(bc->copy, c, FP_Name);
            copy_fails(hv_ERR_COPY_NOT_DELETED, path, bc->outPath);
            F_ApiDeallocateString(&path);
        }
        F_ApiDeallocateString(&mark);
        if (hv_LastError)
            return 0;
        c = next;
    }
    return 1;
}

/* The copy written to disk, naming the copied documents, not the user's;
 * then the user's book closed. 0 on failure. */
static IntT write_copy(BookCopyT *bc)
{
    if (!hv_DocSaveOwn(bc->copy))
        return copy_fails(hv_ERR_COPY_BOOK_NOT_WRITTEN, bc->newBook, bc->outPath);
    if (bc->src != bc->copy && F_ApiClose(bc->src, FF_CLOSE_MODIFIED) != FE_Success)
        return copy_fails(hv_ERR_COPY_SOURCE_NOT_CLOSED, bc->bookPath, bc->outPath);
    return 1;
}

/* After a failure: each document back as it stood before the copy. One
 * saved into the folder is closed there (what it held is in its copy on
 * disk) and, when the user had it open, the user's own file is opened
 * again as it was shown; so is a left-out one the copy closed, and one
 * whose only changes were the copy's. One the copy opened for itself is
 * closed. A copy that holds changes the user had not saved before stays
 * open beside the user's own file, so that the user still sees that work.
 * What cannot be put back stays as it is. Then the copy's book, when the
 * user's was opened again beside it, is closed. */
static void undo_copy(const BookCopyT *bc)
{
    for (UIntT i = 0; i < bc->docs.len; ++i) {
        F_ObjHandleT doc = (F_ObjHandleT)bc->docs.val[i];
        IntT st = bc->states.val[i];
        IntT ours = !(st & COPY_WAS_OPEN), userWork = (st & COPY_WAS_CHANGED) != 0;
        IntT moved = (st & COPY_SAVED) != 0, edited = (st & COPY_EDITED) && !userWork && !moved;
        if (doc && hv_ObjGetOpenKind(0, doc) == hv_KIND_DOC && (ours || edited || (moved && !userWork)))
            if (F_ApiClose(doc, FF_CLOSE_MODIFIED) != FE_Success)
                continue;
        if (!ours && (moved || edited || (st & COPY_CLOSED)))
            hv_DocOpenArg5Off(bc->oldPaths.val[i], (st & COPY_WAS_SHOWN) ? hv_OPEN_SHOWN : hv_OPEN_HIDDEN);
    }
    if (bc->src && bc->copy && bc->src != bc->copy)
        F_ApiClose(bc->copy, FF_CLOSE_MODIFIED);
}

F_ObjHandleT hv_BookCopyToFolder(F_ObjHandleT book, ConStringT folder, StringT *outPath, IntT deleteLeftOut,
                                 IntT rewriteOthers)
{
    BookCopyT bc;
    F_ObjHandleT result = 0;

    hv_LastError = 0;
    hv_OperationAborted = 0;
    if (!book)
        return copy_fails(hv_ERR_NO_DOC, NULL, outPath);
    if (!hv_FolderExists(folder))
        return copy_fails(hv_ERR_COPY_NO_FOLDER, NULL, outPath);
    bc.book = book;
    bc.copy = bc.src = 0;
    bc.target = hv_StrCopy(folder);
    hv_PathNormalize(&bc.target, 0, 1);
    bc.newBook = NULL;
    bc.outPath = outPath;
    hv_StringsInit(&bc.oldPaths, 0, 0);
    hv_StringsInit(&bc.newPaths, 0, 0);
    hv_StringsInit(&bc.xrefBefore, 0, 0);
    hv_IntsInit(&bc.docs, 0, 0);
    hv_IntsInit(&bc.states, 0, 0);
    hv_IntsInit(&bc.xrefs, 0, 0);
    bc.bookPath = F_ApiGetString(FV_SessionId, book, FP_Name);
    bc.bookShown = F_ApiGetInt(FV_SessionId, book, FP_IsOnScreen);

    if (plan_documents(&bc) && save_book_copy(&bc) && copy_documents(&bc, rewriteOthers) &&
        (deleteLeftOut != 1 || drop_left_out(&bc)) && write_copy(&bc))
        result = bc.copy;
    else
        undo_copy(&bc);

    hv_StringsFree(&bc.oldPaths);
    hv_StringsFree(&bc.newPaths);
    hv_StringsFree(&bc.xrefBefore);
    hv_IntsFree(&bc.docs);
    hv_IntsFree(&bc.states);
    hv_IntsFree(&bc.xrefs);
    hv_StrFree(&bc.target);
    F_ApiDeallocateString(&bc.bookPath);
    hv_StrFree(&bc.newBook);
    return result;
}
