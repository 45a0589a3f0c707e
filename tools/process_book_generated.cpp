/*
 * process_book_generated.cpp -- the generated files of a book-processing
 * run: the copy kept of each before the run first changes it, putting
 * it back on disk and in memory when the run stops short of its end
 * state for that file, and the books inside the book, whose generated
 * files sit out of the book update's regeneration.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#include "tools/process_book_state.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/api_errno.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "tools/process_book_parms.h"

/* The name of a generated file's copy beside it, with a number after it
 * when a file of that name is there already. */
#define COPY_SUFFIX ".before-process-book"
#define COPY_TRIES 9

IntT ar_PbRegenerating(void)
{
    return ar_ProcessBookParms.pb_do_book_update != 0 && ar_ProcessBookParms.pb_regenerate_files == 1;
}

IntT ar_PbSetComponentInt(F_ObjHandleT book, F_ObjHandleT comp, IntT prop, IntT value)
{
    if (F_ApiGetInt(book, comp, prop) == value)
        return 1;
    IntT kept = hv_ApiErrnoClear();
    F_ApiSetInt(book, comp, prop, value);
    return hv_ApiErrnoOk(kept);
}

F_ObjHandleT ar_PbRootOf(F_ObjHandleT doc)
{
    F_ObjHandleT flow = F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc);
    return flow ? F_ApiGetId(doc, flow, FP_HighestLevelElement) : 0;
}

/* ---- Copies --------------------------------------------------------- */

/* A file FrameMaker cannot write (read-only, or gone) is never changed
 * by the update or the generator, so it needs no copy. A copy is never
 * made over a file that is there. */
IntT ar_PbKeepCopy(SlotT *slot)
{
    if (slot->copy || !hv_FileExists(slot->path) || !hv_FileIsWritable(slot->path))
        return 1;
    for (IntT n = 1; n <= COPY_TRIES; ++n) {
        StringT copy = n == 1 ? hv_StrPrintNew("%s%s", slot->path, COPY_SUFFIX)
                              : hv_StrPrintNew("%s%s-%d", slot->path, COPY_SUFFIX, (int)n);
        if (!hv_FileExists(copy) && F_RtCopyFile(slot->path, copy, True)) {
            slot->copy = copy;
            return 1;
        }
        hv_StrFree(&copy);
    }
    return 0;
}

void ar_PbDropCopies(RunT *run)
{
    for (IntT i = 0; i < run->count; ++i) {
        SlotT *s = &run->slots[i];
        /* The copy of a file not put back is the user's way back. */
        if (s->copy && !s->notPutBack)
            F_RtRemove(s->copy);
        hv_StrFree(&s->copy);
    }
}

/* ---- Putting back --------------------------------------------------- */

/* The user's window of the file opened again from the file, hidden so
 * that no view question comes, and shown when it was. 1 when open. */
static IntT reopen(ConStringT path, IntT shown)
{
    F_ObjHandleT again = hv_DocOpenUsual(path, hv_OPEN_HIDDEN);
    if (again && shown)
        F_ApiSetInt(FV_SessionId, again, FP_IsOnScreen, 1);
    return again != 0;
}

/* The document read again from its file. */
static IntT revert(F_ObjHandleT doc, ConStringT path, IntT shown)
{
    return F_ApiClose(doc, FF_CLOSE_MODIFIED) == FE_Success && reopen(path, shown);
}

/* The slot's document as it was: closed when the run opened it; the
 * user's read again from the file when the run or the update changed
 * it. One the user had changed keeps those changes unless the update
 * rebuilt it (saved it, or took its highest-level element): they are
 * then lost, and it is read again from its file all the same. 1 when
 * it is as it was; *visible is set when a window of the user's or a
 * file on disk was put back. */
static IntT put_back_document(SlotT *s, IntT *visible)
{
    F_ObjHandleT doc = hv_DocFindByFile(s->path);
    if (!s->userHad)
        return !doc || F_ApiClose(doc, FF_CLOSE_MODIFIED) == FE_Success;
    *visible = 1;
    if (!doc)
        return reopen(s->path, s->userShown);
    if (s->userChanged) {
        IntT rebuilt = s->touched && (!F_ApiGetInt(FV_SessionId, doc, FP_DocIsModified) ||
                                      (s->hadRoot && !ar_PbRootOf(doc)));
        if (!rebuilt)
            return 1;
        revert(doc, s->path, s->userShown);
        return 0;
    }
    if (!s->touched && !F_ApiGetInt(FV_SessionId, doc, FP_DocIsModified)) {
        *visible = 0;
        return 1;
    }
    return revert(doc, s->path, s->userShown);
}

void ar_PbPutBack(RunT *run, SlotT *s)
{
    IntT ok = 1, visible = 0;
    if (s->copy && s->touched) {
        if (F_RtMoveFileEx(s->copy, s->path, F_RT_MOVEFILE_REPLACE_EXISTING)) {
            hv_StrFree(&s->copy);
            visible = 1;
        } else {
            ok = 0;
        }
    }
    if (!put_back_document(s, &visible))
        ok = 0;
    s->emptied = 0;
    s->final = 1;
    if (ok) {
        hv_StringsPush(&run->putBack, s->path);
        if (visible)
            ++run->putBackShown;
        return;
    }
    s->notPutBack = 1;
    StringT line = s->copy ? hv_StrPrintNew("%s (as it was before the run: %s)", s->path, s->copy) : hv_StrCopy(s->path);
    hv_StringsPush(&run->notPutBack, line);
    hv_StrFree(&line);
}

void ar_PbPutBackPending(RunT *run)
{
    for (IntT i = 0; i < run->visited; ++i)
        if (run->slots[i].changed && !run->slots[i].final)
            ar_PbPutBack(run, &run->slots[i]);
}

/* ---- Books inside the book ------------------------------------------ */

F_ObjHandleT ar_PbOpenBookNamed(ConStringT path)
{
    for (F_ObjHandleT b = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenBook); b;
         b = F_ApiGetId(FV_SessionId, b, FP_NextOpenBookInSession)) {
        StringT own = F_ApiGetString(FV_SessionId, b, FP_Name);
        IntT same = hv_PathsSame(own, path);
        hv_StrFree(&own);
        if (same)
            return b;
    }
    return 0;
}

static void hold(RunT *run, F_ObjHandleT book, F_ObjHandleT comp)
{
    HeldT *grown = (HeldT *)F_Realloc(run->held, (UIntT)(run->heldCount + 1) * (UIntT)sizeof(HeldT), NO_DSE);
    if (!grown)
        return;
    run->held = grown;
    run->held[run->heldCount].book = book;
    run->held[run->heldCount].component = comp;
    ++run->heldCount;
}

static IntT stop_at(RunT *run, StopT why, ConStringT subject, ConStringT what)
{
    run->stopped = why;
    hv_StrFree(&run->stopSubject);
    run->stopSubject = hv_StrCopy(subject);
    run->stopWhat = what;
    return 0;
}

/* A component of a book inside the book whose file is closed: FrameMaker
 * tells whether it is a book by opening it (hidden); a document so
 * opened is closed again. 1 when it is a book. */
static IntT closed_file_is_book(F_ObjHandleT book, F_ObjHandleT comp)
{
    if (hv_BookComponentIsBook(book, comp) || hv_BookComponentFindOpen(book, comp))
        return hv_BookComponentIsBook(book, comp);
    F_ObjHandleT doc = hv_BookGetComponentDoc(book, comp, 0, 1, 1, 0, 1, NULL);
    if (doc)
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
    return hv_BookComponentIsBook(book, comp);
}

static IntT hold_book(RunT *run, ConStringT path);

/* Each generated file of the book sits out of the regeneration, and so
 * do those of the books it holds. The components are listed first: the
 * opens below reach the plug-in's own notifications. */
static IntT hold_components(RunT *run, F_ObjHandleT book)
{
    F_IntsT comps = {0, NULL};
    IntT ok = 1;
    hv_IntsInit(&comps, 0, 0);
    for (F_ObjHandleT c = hv_BookFirstComponent(book, hv_COMPONENT_ANY); c;
         c = hv_BookNextComponent(book, hv_COMPONENT_ANY))
        if (F_ApiGetInt(book, c, FP_ComponentType) == FV_BK_FILE)
            hv_IntsPush(&comps, (IntT)c);
    for (UIntT i = 0; i < comps.len && ok; ++i) {
        F_ObjHandleT c = (F_ObjHandleT)comps.val[i];
        StringT path = F_ApiGetString(book, c, FP_Name);
        if (F_ApiGetInt(book, c, FP_BookComponentType) != FV_BK_NOT_GENERATABLE) {
            if (F_ApiGetInt(book, c, FP_GenerateInclude) == 1) {
                if (ar_PbSetComponentInt(book, c, FP_GenerateInclude, 0))
                    hold(run, book, c);
                else
                    ok = stop_at(run, STOP_REFUSED, path, "regeneration choice");
            }
        } else if (closed_file_is_book(book, c)) {
            ok = hold_book(run, path);
        }
        hv_StrFree(&path);
    }
    hv_IntsFree(&comps);
    return ok;
}

/* The book of that file, opened hidden when it is closed and kept open
 * until the update is over; a book met before (one listed inside itself,
 * or inside a book it holds) is passed over. */
static IntT hold_book(RunT *run, ConStringT path)
{
    F_ObjHandleT b = ar_PbOpenBookNamed(path);
    IntT opened = 0;
    if (b && (b == run->book || hv_IntsFind(&run->innerBooks, (IntT)b) >= 0))
        return 1;
    if (!b) {
        b = hv_DocOpenUsual(path, hv_OPEN_HIDDEN);
        if (b && hv_KIND_OF(b) != hv_KIND_BOOK) {
            hv_BookNoteFileIsBook(path, 0);
            F_ApiClose(b, FF_CLOSE_MODIFIED);
            return 1;
        }
        if (!b)
            return stop_at(run, STOP_INNER_BOOK, path, NULL);
        opened = 1;
    }
    hv_IntsPush(&run->innerBooks, (IntT)b);
    hv_IntsPush(&run->innerOpened, opened);
    return hold_components(run, b);
}

IntT ar_PbHoldInnerBooks(RunT *run)
{
    IntT ok = 1;
    if (!ar_PbRegenerating())
        return 1;
    StringT own = F_ApiGetString(FV_SessionId, run->book, FP_Name);
    F_StringsT inner = {0, NULL};
    for (F_ObjHandleT c = hv_BookFirstComponent(run->book, hv_COMPONENT_ANY); c;
         c = hv_BookNextComponent(run->book, hv_COMPONENT_ANY))
        if (hv_BookComponentIsBook(run->book, c)) {
            StringT path = F_ApiGetString(run->book, c, FP_Name);
            if (!hv_PathsSame(path, own))
                hv_StringsPush(&inner, path);
            hv_StrFree(&path);
        }
    for (UIntT i = 0; i < inner.len && ok; ++i)
        ok = hold_book(run, inner.val[i]);
    hv_StringsFree(&inner);
    hv_StrFree(&own);
    return ok;
}

void ar_PbReleaseInnerBooks(RunT *run)
{
    for (IntT i = 0; i < run->heldCount; ++i) {
        const HeldT *h = &run->held[i];
        IntT at = hv_IntsFind(&run->innerBooks, (IntT)h->book);
        if (ar_PbSetComponentInt(h->book, h->component, FP_GenerateInclude, 1))
            continue;
        /* A book the run opened goes unsaved: its file keeps the choice. */
        if (at >= 0 && run->innerOpened.val[at])
            continue;
        StringT path = F_ApiGetString(h->book, h->component, FP_Name);
        hv_StringsPush(&run->refusedSettings, hv_StrOrEmpty(path));
        hv_StrFree(&path);
    }
    F_Free(run->held);
    run->held = NULL;
    run->heldCount = 0;
    for (IntT i = (IntT)run->innerBooks.len - 1; i >= 0; --i)
        if (run->innerOpened.val[i] && hv_ObjGetOpenKind(0, (F_ObjHandleT)run->innerBooks.val[i]) == hv_KIND_BOOK)
            F_ApiClose((F_ObjHandleT)run->innerBooks.val[i], FF_CLOSE_MODIFIED);
    hv_IntsFree(&run->innerBooks);
    hv_IntsFree(&run->innerOpened);
}
