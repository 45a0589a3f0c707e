/*
 * process_book_run.cpp -- the book-processing run (see
 * process_book_run.h).
 */
#include "tools/process_book_run.h"
#include "tools/process_book_state.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/messages.h"
#include "tools/process_book_parms.h"
#include "tools/settings_store.h"

#define STATUS_TITLE "Processing Book..."
#define STATUS_TABLE "bogus_translation_table"
#define PLEASE_WAIT "Please wait..."
#define PREPROCESSING "Preprocessing files..."
#define POSTPROCESSING "Post processing and restructuring..."
#define CONVERSION_TABLE_FILE "ConversionTable.fm"

#define MISSING_FILE_QUESTION                                                                           \
    "The following file could not be found or opened:\n\n%s\n\nIf the file exists, it may be locked by " \
    "another user. In any case, the file cannot be processed.\n\nWould you like to continue processing "  \
    "the book? It is recommended that you click No and resolve the issue before trying again."
#define NO_CONVERSION_TABLE_MESSAGE                                                                      \
    "The plugin was unable to open a conversion table document to restructure your generatable files "  \
    "(TOC, index, etc.).  The path to this document must be properly set in your General Settings (HV "  \
    "Arbolet > General Settings). The path currently set is:\n\n%s\n\nNote that the plugin will also "   \
    "search for the file in your book folder, if it can't find it at the designated path. To store a "   \
    "conversion table documents with a book, make sure it has the same file name as the document "      \
    "specified in your General Settings.\n\nThe restructuring process cannot continue, but the "        \
    "remainder of the book processing should complete normally"
#define SELF_LISTED_NOTE \
    "The following book is listed as one of its own components:\n\n%s\n\nThat component was skipped."

#define STOPPED_MESSAGE "The book processing was stopped."
#define CANCELLED_MESSAGE "The book processing was cancelled."
#define CANCELLED_AFTER_UPDATE_MESSAGE "The book processing was cancelled after the book update."
#define REFUSED_MESSAGE                                                                     \
    "FrameMaker refused to change the %s of this book component:\n\n%s\n\nso the book " \
    "processing was stopped before the book update."
#define NO_COPY_MESSAGE                                                                           \
    "No copy of this generated file could be made beside it, to put the file back from should " \
    "the run fail:\n\n%s\n\nso the book processing was stopped before the book update."
#define INNER_BOOK_MESSAGE                                                                          \
    "This book inside the book could not be opened to keep its generated files out of the book " \
    "update:\n\n%s\n\nso the book processing was stopped before the book update."
#define PUT_BACK_SENTENCE " The generated files were put back as they were before the run."
#define PUT_BACK_PENDING_SENTENCE " The generated files not restructured yet were put back as they were before the run."
#define NOT_PUT_BACK_MESSAGE "The following generated files could not be put back as they were before the run:\n\n"
#define RESTRUCTURE_PUT_BACK_SENTENCE "\nThey were put back as they were before the run."
#define SETTINGS_NOT_BACK_MESSAGE                                                                  \
    "FrameMaker refused to give the following book components back their generated-file types " \
    "or regeneration choices:\n\n"
#define BOOK_NOT_SAVED_SENTENCE "\nThe book was not saved, so its file keeps them."
#define TASKS_NOT_DONE_MESSAGE "The following tasks could not be done:\n\n"
#define NO_SCRIPT_CLIENT "the FrameScript client \"%s\" is not there to run it"

/* The tasks as the Process Book dialog names them. */
#define TASK_REGENERATE "Regenerate generatable files (TOC, etc.)"
#define TASK_HIDE_BOUNDARIES "Hide element boundaries"
#define TASK_HIDE_INDICATORS "Hide condition indicators"
#define TASK_REFRESH_DEFINITIONS "Refresh element definitions (remove overrides)"

static const ar_ProcessBookParmsT *parms(void)
{
    return &ar_ProcessBookParms;
}

static void status(ConStringT l1, ConStringT l2, ConStringT l3, ConStringT l4)
{
    hv_DlgStatusSetLines(l1, l2, l3, l4);
}

/* "subject: task" for the list of what was not done. */
static void not_done(RunT *run, ConStringT subject, ConStringT task)
{
    StringT line = hv_StrPrintNew("%s: %s", hv_StrOrEmpty(subject), task);
    hv_StringsPush(&run->tasksNotDone, line);
    hv_StrFree(&line);
}

/* The script runs in the FrameScript client named by the settings; a
 * client that is not there runs nothing, which the run notes. */
static void run_script(RunT *run, ConStringT heading, ConStringT path)
{
    if (hv_StrIsEmpty(path))
        return;
    status(heading, path, "", PLEASE_WAIT);
    ConStringT client = hv_StrOrEmpty(ar_GeneralSettings.Setting27);
    IntT called = F_ApiCallClient(client, path);
    /* A script may open and close documents. */
    hv_OpenDocsTableForget();
    if (called == FE_NameNotFound) {
        StringT why = hv_StrPrintNew(NO_SCRIPT_CLIENT, client);
        not_done(run, path, why);
        hv_StrFree(&why);
    }
}

/* One slot per document component in book order, folders and groups
 * included. The list is taken once, so helpers that walk the book during
 * the run cannot move the passes. */
static void set_up_slots(RunT *run)
{
    IntT cap = 0;
    for (F_ObjHandleT c = hv_BookFirstComponent(run->book, FV_BK_FILE); c;
         c = hv_BookNextComponent(run->book, FV_BK_FILE)) {
        if (run->count == cap) {
            /* Out of memory the run goes on with the slots it has. */
            IntT more = cap ? cap * 2 : 8;
            SlotT *grown = (SlotT *)F_Realloc(run->slots, (UIntT)more * (UIntT)sizeof(SlotT), NO_DSE);
            if (!grown)
                break;
            run->slots = grown;
            cap = more;
        }
        const SlotT empty = {};
        SlotT *s = &run->slots[run->count++];
        *s = empty;
        s->component = c;
        s->savedType = FV_BK_NOT_GENERATABLE;
    }
}

static void free_slots(RunT *run)
{
    for (IntT i = 0; i < run->count; ++i) {
        F_ApiDeallocateAttributes(&run->slots[i].attrs);
        hv_StrFree(&run->slots[i].path);
        hv_StrFree(&run->slots[i].copy);
    }
    F_Free(run->slots);
    run->slots = NULL;
    run->count = 0;
    hv_IntsFree(&run->openBefore);
    hv_StringsFree(&run->putBack);
    hv_StrFree(&run->stopSubject);
}

/* The open book whose file the component names: a book inside the book
 * (or the book itself). 0 when none. */
static F_ObjHandleT open_book_of(const RunT *run, F_ObjHandleT comp)
{
    StringT path = F_ApiGetString(run->book, comp, FP_Name);
    F_ObjHandleT found = hv_StrIsEmpty(path) ? 0 : ar_PbOpenBookNamed(path);
    hv_StrFree(&path);
    return found;
}

/* The component's open document; a closed one is opened hidden when the
 * parameters allow it. *opened is 1 only for what was not open when the
 * run began, so that nothing the user had open is saved or closed as the
 * run's own, however the open found it. (The walk of the book's documents
 * passes books over, the book itself among them, and the look-up never
 * gives a book: one FrameMaker opens as a book it closes again.) */
static F_ObjHandleT component_doc(const RunT *run, F_ObjHandleT comp, IntT *opened)
{
    *opened = 0;
    F_ObjHandleT doc = hv_BookGetComponentDoc(run->book, comp, 0, 0, 0, 0, 0, NULL);
    if (!doc && parms()->pb_open_closed_files) {
        doc = hv_BookGetComponentDoc(run->book, comp, 0, 1, 1, 0, 1, NULL);
        *opened = doc && hv_IntsFind(&run->openBefore, (IntT)doc) < 0;
    }
    return doc;
}

/* 1 when the path names a file the run may not save: a generated file it
 * could not put back, whose window would write over what was put back. */
static IntT not_to_save(const RunT *run, ConStringT path)
{
    for (IntT i = 0; i < run->count; ++i)
        if (run->slots[i].notPutBack && hv_PathsSame(run->slots[i].path, path))
            return 1;
    return 0;
}

/* Saves the document or book under its own name; a file whose save
 * failed is told the user at the end, unless a later save of it in the
 * run went through. 1 when saved. */
static IntT save_noted(RunT *run, F_ObjHandleT obj)
{
    StringT path = F_ApiGetString(FV_SessionId, obj, FP_Name);
    IntT saved = hv_DocSaveOwn(obj) != 0;
    IntT at = hv_StringsFind(&run->unsaved, hv_StrOrEmpty(path), 0);
    if (!saved && at < 0)
        hv_StringsPush(&run->unsaved, hv_StrOrEmpty(path));
    else if (saved && at >= 0)
        hv_StringsRemoveAt(&run->unsaved, at);
    hv_StrFree(&path);
    return saved;
}

/* The files of the list told the user under the heading, one a line,
 * and the tail after them (with interaction); the list is released. */
static void report_files(const RunT *run, F_StringsT *files, ConStringT heading, ConStringT tail)
{
    if (files->len > 0 && run->interactive) {
        StringT text = hv_StrCopy(heading);
        for (UIntT i = 0; i < files->len; ++i) {
            hv_StrAppend(&text, files->val[i]);
            hv_StrAppend(&text, "\n");
        }
        if (tail)
            hv_StrAppend(&text, tail);
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    hv_StringsFree(files);
}

/* 1 when every file the restructure left unstructured was put back. */
static IntT unstructured_put_back(const RunT *run)
{
    for (UIntT i = 0; i < run->unstructured.len; ++i)
        for (IntT k = 0; k < run->count; ++k)
            if (run->slots[k].notPutBack && hv_PathsSame(run->slots[k].path, run->unstructured.val[i]))
                return 0;
    return 1;
}

/* What the run could not do: restructure files, put them back, give the
 * components their settings back, do a task, save a file. */
static void report_failures(RunT *run, IntT notPutBackTold)
{
    report_files(run, &run->unstructured, ar_RESTRUCTURE_FAILED_MESSAGE,
                 unstructured_put_back(run) ? RESTRUCTURE_PUT_BACK_SENTENCE : NULL);
    if (notPutBackTold)
        hv_StringsFree(&run->notPutBack);
    else
        report_files(run, &run->notPutBack, NOT_PUT_BACK_MESSAGE, NULL);
    report_files(run, &run->refusedSettings, SETTINGS_NOT_BACK_MESSAGE,
                 parms()->pb_save_files == 1 && run->stopped == STOP_NONE ? BOOK_NOT_SAVED_SENTENCE : NULL);
    report_files(run, &run->tasksNotDone, TASKS_NOT_DONE_MESSAGE, NULL);
    report_files(run, &run->unsaved, ar_SAVE_FAILED_MESSAGE, NULL);
}

/* A book listed among its own components: said once a run. */
static void note_self_listed(RunT *run)
{
    if (run->selfNoted || !run->interactive)
        return;
    run->selfNoted = 1;
    StringT path = F_ApiGetString(FV_SessionId, run->book, FP_Name);
    StringT text = hv_StrPrintNew(SELF_LISTED_NOTE, hv_StrOrEmpty(path));
    ar_ShowMessage(text);
    hv_StrFree(&text);
    hv_StrFree(&path);
}

/* New string: the document's file name, else the component's path. */
static StringT visit_name(const RunT *run, F_ObjHandleT comp, F_ObjHandleT doc)
{
    if (doc) {
        StringT path = F_ApiGetString(FV_SessionId, doc, FP_Name);
        StringT name = hv_PathGetFileName(0, path);
        hv_StrFree(&path);
        return name;
    }
    return F_ApiGetString(run->book, comp, FP_Name);
}

/* The end of a visit: a document the visit opened goes back to its file
 * and is closed when the parameters say so. One that could not be saved
 * is closed only when it holds no change (FrameMaker refuses to close a
 * changed one without the flag), so its changes are never lost. A saved
 * generated file no longer matches the copy the run keeps of it. */
static void end_visit(RunT *run, SlotT *slot, F_ObjHandleT doc, IntT opened)
{
    if (doc && opened && parms()->pb_close_opened_files) {
        if (slot && slot->copy)
            slot->touched = 1;
        F_ApiClose(doc, save_noted(run, doc) ? FF_CLOSE_MODIFIED : 0);
    }
}

/* Every visited component gets the generated-file type and the
 * regeneration choice it had; only what differs is written, so a run
 * that changed nothing leaves the book unchanged. A setting FrameMaker
 * will not give back is noted. */
static void restore_types(RunT *run, IntT upTo)
{
    for (IntT i = 0; i < upTo; ++i) {
        const SlotT *s = &run->slots[i];
        if (s->isBook)
            continue;
        IntT typeBack = ar_PbSetComponentInt(run->book, s->component, FP_BookComponentType, s->savedType);
        IntT includeBack =
            ar_PbSetComponentInt(run->book, s->component, FP_GenerateInclude, s->savedInclude);
        if (!typeBack || !includeBack)
            hv_StringsPush(&run->refusedSettings, hv_StrOrEmpty(s->path));
    }
}

/* The update went through: the emptied files end their first visit. */
static void keep_emptied(RunT *run)
{
    for (IntT i = 0; i < run->visited; ++i) {
        SlotT *s = &run->slots[i];
        if (s->emptied && hv_ObjGetOpenKind(0, s->emptied) == hv_KIND_DOC)
            end_visit(run, s, s->emptied, 1);
        s->emptied = 0;
    }
}

/* The run's copy of the conversion table goes, changed or not. */
static void close_table(const RunT *run)
{
    if (run->tableDoc && hv_ObjGetOpenKind(0, run->tableDoc) == hv_KIND_DOC)
        F_ApiClose(run->tableDoc, FF_CLOSE_MODIFIED);
}

/* What the stop did to the generated files, after the reason. */
static void tell_stop(RunT *run, ConStringT reason)
{
    StringT text = hv_StrCopy(reason);
    if (run->notPutBack.len > 0) {
        hv_StrAppendMany(&text, "\n\n", NOT_PUT_BACK_MESSAGE, NULL, NULL, NULL);
        for (UIntT i = 0; i < run->notPutBack.len; ++i)
            hv_StrAppendMany(&text, run->notPutBack.val[i], "\n", NULL, NULL, NULL);
    } else if (run->putBackShown > 0) {
        hv_StrAppend(&text, run->secondAt >= 0 ? PUT_BACK_PENDING_SENTENCE : PUT_BACK_SENTENCE);
    } else if (run->secondAt < 0) {
        /* Before the update went through nothing of theirs was written. */
        hv_StrAppend(&text, ar_LEFT_AS_THEY_WERE);
    }
    ar_ShowMessage(text);
    hv_StrFree(&text);
}

/* The reason of the stop, with interaction, and what became of the
 * generated files; the user's own No, and a cancel before the update,
 * need no word unless a file could not be put back. 1 when told. */
static IntT tell_why_stopped(RunT *run)
{
    StringT reason = NULL;
    ConStringT subject = hv_StrOrEmpty(run->stopSubject);
    IntT quiet = run->notPutBack.len == 0;
    switch (run->stopped) {
    case STOP_ANSWERED_NO:
        reason = quiet ? NULL : hv_StrCopy(STOPPED_MESSAGE);
        break;
    case STOP_CANCELLED:
        if (run->secondAt >= 0)
            reason = hv_StrCopy(CANCELLED_AFTER_UPDATE_MESSAGE);
        else if (!quiet)
            reason = hv_StrCopy(CANCELLED_MESSAGE);
        break;
    case STOP_UPDATE_FAILED:
        reason = hv_StrCopy(ar_UPDATE_FAILED_REASON);
        break;
    case STOP_REFUSED:
        reason = hv_StrPrintNew(REFUSED_MESSAGE, hv_StrOrEmpty(run->stopWhat), subject);
        break;
    case STOP_NO_COPY:
        reason = hv_StrPrintNew(NO_COPY_MESSAGE, subject);
        break;
    case STOP_INNER_BOOK:
        reason = hv_StrPrintNew(INNER_BOOK_MESSAGE, subject);
        break;
    case STOP_NONE:
        break;
    }
    if (!reason)
        return 0;
    tell_stop(run, reason);
    hv_StrFree(&reason);
    return 1;
}

/* 1 when the options have the second pass restructure the slot's file
 * (whether the conversion table is there aside): a generated file the
 * update was to rebuild. */
static IntT due_for_restructure(const SlotT *slot, IntT type)
{
    const ar_ProcessBookParmsT *p = parms();
    return slot->changed && !slot->passedOver && !slot->isBook && type != FV_BK_NOT_GENERATABLE && p->pb_do_book_update == 1 &&
           p->pb_regenerate_files == 1 &&
           (p->pb_regeneration_option == ar_REGEN_ALL_RESTRUCTURE_ALL ||
            (p->pb_regeneration_option == ar_REGEN_ALL_RESTRUCTURE_STRUCTURED && slot->hadRoot));
}

/* A run that stops: the generated files not at their end state put
 * back as they were, the books inside the book given their settings
 * back, the types back, the table it opened closed, the user told, the
 * status dialog closed; nothing else is undone. After the update, the
 * files still to come that are not to be restructured are at their end
 * state: regenerated as asked. Returns the result. */
static IntT stop(RunT *run, IntT result)
{
    ar_PbReleaseInnerBooks(run);
    if (run->secondAt >= 0)
        for (IntT i = run->secondAt + 1; i < run->count; ++i) {
            SlotT *s = &run->slots[i];
            IntT type = F_ApiGetInt(run->book, s->component, FP_BookComponentType);
            if (!due_for_restructure(s, type))
                s->final = 1;
        }
    ar_PbPutBackPending(run);
    restore_types(run, run->visited);
    close_table(run);
    report_failures(run, run->interactive && tell_why_stopped(run));
    ar_PbDropCopies(run);
    hv_DlgStatusClose();
    free_slots(run);
    hv_OperationAborted = 1;
    return result;
}

/* The user's cancel request between components, confirmed with the user
 * when the run may ask; a run that asks nothing takes it as it comes. */
static IntT cancelled(RunT *run)
{
    IntT yes;
    if (run->interactive)
        yes = hv_CheckUserCancel("");
    else if ((yes = hv_UserCancelled(0)) != 0)
        hv_LastError = hv_ERR_CANCELLED;
    if (yes)
        run->stopped = STOP_CANCELLED;
    return yes;
}

/* The first pass's tasks on one document; a task FrameMaker refuses is
 * noted with the document's path. */
static void apply_tasks(RunT *run, F_ObjHandleT doc, ConStringT path)
{
    const ar_ProcessBookParmsT *p = parms();
    IntT kept;
    if (p->pb_hide_elem_boundaries == 1) {
        kept = hv_ApiErrnoClear();
        F_ApiSetInt(FV_SessionId, doc, FP_ElementBoundaryDisplay, 0);
        if (!hv_ApiErrnoOk(kept))
            not_done(run, path, TASK_HIDE_BOUNDARIES);
    }
    /* A condition named in the lists that the document does not have is
     * no refusal, so the condition task is not judged. */
    if (p->pb_show_hide_conditions == 1) {
        hv_DocShowCondTags(doc, &pb_hide_conditions, hv_COND_HIDE);
        hv_DocShowCondTags(doc, &pb_show_conditions, hv_COND_SHOW);
    }
    if (p->pb_hide_cond_indicators == 1) {
        kept = hv_ApiErrnoClear();
        F_ApiSetInt(FV_SessionId, doc, FP_ShowCondIndicators, 0);
        if (!hv_ApiErrnoOk(kept))
            not_done(run, path, TASK_HIDE_INDICATORS);
    }
    if (p->pb_refresh_elem_definitions == 1) {
        kept = hv_ApiErrnoClear();
        F_ApiSimpleImportElementDefs(doc, doc, 3);
        if (!hv_ApiErrnoOk(kept))
            not_done(run, path, TASK_REFRESH_DEFINITIONS);
    }
}

/* A generated file the update is to rebuild: the run first keeps a copy
 * of its file, then takes its highest-level element when the options say
 * so (never from one the user had open with changes: should the update
 * fail, there would be no file to read those changes back from). 0 when
 * no copy could be made. */
static IntT ready_for_update(SlotT *slot, F_ObjHandleT doc, F_ObjHandleT root, IntT opened)
{
    if (!ar_PbKeepCopy(slot))
        return 0;
    slot->changed = 1;
    if (root && parms()->pb_do_book_update == 1 && !slot->userChanged && hv_ApiDelete(doc, root) &&
        opened)
        slot->emptied = doc;
    return 1;
}

/* 0 when the run must stop there (run->stopped says why). */
static IntT first_visit(RunT *run, SlotT *slot)
{
    const ar_ProcessBookParmsT *p = parms();
    IntT opened;
    slot->path = F_ApiGetString(run->book, slot->component, FP_Name);
    F_ObjHandleT doc = component_doc(run, slot->component, &opened);
    ++run->visited;
    if (!doc && hv_BookComponentIsBook(run->book, slot->component)) {
        /* FrameMaker opened it as a book: left out, as the open ones. */
        slot->isBook = 1;
        return 1;
    }
    if (!doc && run->interactive && !run->askedOnce) {
        StringT question = hv_StrPrintNew(MISSING_FILE_QUESTION, hv_StrOrEmpty(slot->path));
        IntT yes = ar_AskYesNo(question);
        hv_StrFree(&question);
        if (!yes) {
            --run->visited;
            run->stopped = STOP_ANSWERED_NO;
            return 0;
        }
        run->askedOnce = 1;
    }
    if (!doc) {
        slot->passedOver = 1;
        ++run->passedOver;
    }
    StringT name = visit_name(run, slot->component, doc);
    status(PREPROCESSING, name, "", PLEASE_WAIT);
    hv_StrFree(&name);

    slot->userHad = doc && hv_IntsFind(&run->openBefore, (IntT)doc) >= 0;
    slot->userShown = slot->userHad && F_ApiGetInt(FV_SessionId, doc, FP_IsOnScreen);
    slot->userChanged = slot->userHad && F_ApiGetInt(FV_SessionId, doc, FP_DocIsModified);
    slot->savedInclude = F_ApiGetInt(run->book, slot->component, FP_GenerateInclude);
    slot->savedType = F_ApiGetInt(run->book, slot->component, FP_BookComponentType);
    const IntT generated = slot->savedType != FV_BK_NOT_GENERATABLE;

    /* Whether a component is regenerated matters only to an update that
     * regenerates. A generated file the run could not have cannot be
     * processed: it sits out, so that the update cannot take its
     * structure. */
    if (ar_PbRegenerating()) {
        IntT want = generated && !doc ? 0 : 1;
        if (!ar_PbSetComponentInt(run->book, slot->component, FP_GenerateInclude, want)) {
            if (!want) {
                run->stopped = STOP_REFUSED;
                run->stopSubject = hv_StrCopy(slot->path);
                run->stopWhat = "regeneration choice";
                return 0;
            }
            not_done(run, slot->path, TASK_REGENERATE);
        }
    }

    F_ObjHandleT root = doc ? ar_PbRootOf(doc) : 0;
    if (root) {
        slot->hadRoot = 1;
        slot->attrs = F_ApiGetAttributes(doc, root);
    }
    /* Only generated files lose their root or their type. The type
     * matters only to the book update: without one it is not changed,
     * so that the book is not marked changed for nothing. */
    if (doc && generated) {
        if (root && p->pb_regeneration_option == ar_REGEN_SKIP_CURRENTLY_STRUCTURED) {
            if (p->pb_do_book_update &&
                !ar_PbSetComponentInt(run->book, slot->component, FP_BookComponentType, FV_BK_NOT_GENERATABLE)) {
                run->stopped = STOP_REFUSED;
                run->stopSubject = hv_StrCopy(slot->path);
                run->stopWhat = "generated-file type";
                return 0;
            }
        } else if (ar_PbRegenerating() && F_ApiGetInt(run->book, slot->component, FP_GenerateInclude) == 1 &&
                   !ready_for_update(slot, doc, root, opened)) {
            run->stopped = STOP_NO_COPY;
            run->stopSubject = hv_StrCopy(slot->path);
            return 0;
        }
    }
    if (doc)
        apply_tasks(run, doc, slot->path);
    if (!slot->emptied)
        end_visit(run, slot, doc, opened);
    return 1;
}

/* A copy of the conversion table, opened as a new untitled document: the
 * run closes it at the end without a question, and a table the user has
 * open is never touched. Only a file that is there is tried. With
 * interaction it opens on screen, as any open of the user's; without, it
 * opens hidden, so that nothing is asked. 0 when it cannot be had. */
static F_ObjHandleT open_table_copy(const RunT *run, ConStringT path)
{
    if (hv_StrIsEmpty(path) || !hv_FileExists(path))
        return 0;
    return hv_DocOpenAsNewArg5Off(path, run->interactive ? hv_OPEN_SHOWN : hv_OPEN_HIDDEN);
}

/* The conversion table: the set path, else a file of that name in the
 * book's folder, else "ConversionTable.fm" there. The placeholder of no
 * path names no file. Without one nothing is restructured in this run,
 * with interaction or without. */
static void try_conversion_table(RunT *run)
{
    StringT *path = &ar_ProcessBookParms.pb_conversion_table_path;
    if (!*path)
        *path = hv_StrCopy(ar_NO_CONVERSION_TABLE);
    IntT none = hv_StrEquals(*path, ar_NO_CONVERSION_TABLE);
    F_ObjHandleT table = 0;
    if (!none) {
        hv_PathNormalize(path, 0, 0);
        table = open_table_copy(run, *path);
    }
    StringT bookPath = F_ApiGetString(FV_SessionId, run->book, FP_Name);
    StringT folder = hv_PathGetFolder(0, bookPath, 0);
    if (!table && folder && !hv_StrIsEmpty(folder) && !hv_StrEquals(folder, hv_ERROR_STRING)) {
        StringT there;
        if (!none) {
            StringT name = hv_PathGetFileName(0, *path);
            there = hv_StrPrintNew("%s%s", folder, name);
            table = open_table_copy(run, there);
            hv_StrFree(&there);
            hv_StrFree(&name);
        }
        if (!table) {
            there = hv_StrPrintNew("%s%s", folder, CONVERSION_TABLE_FILE);
            table = open_table_copy(run, there);
            hv_StrFree(&there);
        }
    }
    hv_StrFree(&folder);
    hv_StrFree(&bookPath);
    if (table) {
        run->tableState = TABLE_READY;
        run->tableDoc = table;
        return;
    }
    if (run->interactive) {
        StringT text = hv_StrPrintNew(NO_CONVERSION_TABLE_MESSAGE, *path);
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    run->tableState = TABLE_FAILED;
}

/* The generator writes the structured document over its file. It
 * answers every message FE_Success whatever it did, so only its output
 * tells: the document is closed and its file opened again (hidden in a
 * run without interaction, then shown when it was), and the restructure
 * went through when that opens structured (a highest-level element in
 * its main flow) and the element takes the attributes the slot kept.
 * *doc is the visit's document afterwards (0 when none is open). 1 when
 * restructured. */
static IntT restructure(RunT *run, SlotT *slot, F_ObjHandleT *doc)
{
    char line[64];
    IntT shown = F_ApiGetInt(FV_SessionId, *doc, FP_IsOnScreen);
    F_Sprintf(line, sizeof line, "INPUTDOCID %d", (int)*doc);
    F_ApiCallClient(FV_StructureGeneratorClient, line);
    F_Sprintf(line, sizeof line, "RULEDOCID %d", (int)run->tableDoc);
    F_ApiCallClient(FV_StructureGeneratorClient, line);
    StringT output = hv_StrPrintNew("OUTPUTDOCNAME %s", hv_StrOrEmpty(slot->path));
    F_ApiCallClient(FV_StructureGeneratorClient, output);
    hv_StrFree(&output);
    F_ApiCallClient(FV_StructureGeneratorClient, "StructureDoc");
    hv_OpenDocsTableForget();
    slot->touched = 1;
    /* Should the old window stay, opening the file again would find it,
     * and a later save would write it over what the generator wrote. */
    if (F_ApiClose(*doc, FF_CLOSE_MODIFIED) != FE_Success)
        return 0;
    *doc = hv_DocOpenUsual(slot->path, run->interactive ? hv_OPEN_SHOWN : hv_OPEN_HIDDEN);
    if (*doc && !run->interactive && shown)
        F_ApiSetInt(FV_SessionId, *doc, FP_IsOnScreen, 1);
    F_ObjHandleT root = *doc ? ar_PbRootOf(*doc) : 0;
    if (!root)
        return 0;
    IntT kept = hv_ApiErrnoClear();
    F_ApiSetAttributes(*doc, root, &slot->attrs);
    return hv_ApiErrnoOk(kept);
}

/* The insertion point at the start of the main flow's first paragraph,
 * scrolled to; nothing when the flow, frame or paragraph is missing. */
static void show_start(F_ObjHandleT doc)
{
    F_ObjHandleT flow = F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc);
    F_ObjHandleT frame = flow ? F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow) : 0;
    F_ObjHandleT pgf = frame ? F_ApiGetId(doc, frame, FP_FirstPgf) : 0;
    if (!pgf)
        return;
    F_TextRangeT at;
    at.beg.objId = pgf;
    at.beg.offset = 0;
    at.end = at.beg;
    F_ApiSetTextRange(FV_SessionId, doc, FP_TextSelection, &at);
    F_ApiScrollToText(doc, &at);
}

/* A file the options would have restructured and that was not (no
 * conversion table, the generator's output, its document not to be
 * had) is named and put back. */
static void not_restructured(RunT *run, SlotT *slot)
{
    hv_StringsPush(&run->unstructured, hv_StrOrEmpty(slot->path));
    ar_PbPutBack(run, slot);
}

static void second_visit(RunT *run, SlotT *slot)
{
    const ar_ProcessBookParmsT *p = parms();
    if (slot->isBook)
        return;
    IntT opened;
    F_ObjHandleT doc = component_doc(run, slot->component, &opened);
    StringT name = visit_name(run, slot->component, doc);
    status(POSTPROCESSING, name, "", PLEASE_WAIT);
    hv_StrFree(&name);

    IntT type = F_ApiGetInt(run->book, slot->component, FP_BookComponentType);
    if (run->tableState == TABLE_NOT_TRIED && doc && ar_PbRegenerating() && p->pb_do_book_update == 1 &&
        p->pb_regeneration_option != ar_REGEN_ALL_RESTRUCTURE_NONE &&
        p->pb_regeneration_option != ar_REGEN_SKIP_CURRENTLY_STRUCTURED)
        try_conversion_table(run);
    if (due_for_restructure(slot, type)) {
        if (!doc || run->tableState != TABLE_READY || !restructure(run, slot, &doc)) {
            F_ApiDeallocateAttributes(&slot->attrs);
            not_restructured(run, slot);
            return;
        }
    }
    slot->final = 1;
    if (doc && F_ApiGetInt(run->book, slot->component, FP_BookComponentType) != FV_BK_NOT_GENERATABLE)
        show_start(doc);
    F_ApiDeallocateAttributes(&slot->attrs);
    end_visit(run, slot, doc, opened);
}

/* Every open document of the book on screen; nothing is opened. */
static void show_documents(const RunT *run)
{
    for (IntT i = 0; i < run->count; ++i) {
        F_ObjHandleT doc = hv_BookGetComponentDoc(run->book, run->slots[i].component, 0, 0, 0, 0, 0, NULL);
        if (doc && !F_ApiGetInt(FV_SessionId, doc, FP_IsOnScreen))
            F_ApiSetInt(FV_SessionId, doc, FP_IsOnScreen, 1);
    }
}

/* Saves every open document of the book and then the book, each under
 * its own name. A failed save does not end the saving: the files that
 * failed are told the user (with interaction) at the end. A generated
 * file that could not be put back is not saved over what was, nor the
 * book when a component's settings could not be given back. */
static void save_all(RunT *run)
{
    for (IntT i = 0; i < run->count; ++i) {
        F_ObjHandleT doc = hv_BookGetComponentDoc(run->book, run->slots[i].component, 0, 0, 0, 0, 0, NULL);
        if (!doc)
            continue;
        StringT path = F_ApiGetString(FV_SessionId, doc, FP_Name);
        if (!not_to_save(run, path)) {
            StringT name = hv_PathGetFileName(0, path);
            status("Saving files...", name, "", PLEASE_WAIT);
            save_noted(run, doc);
            hv_StrFree(&name);
        }
        hv_StrFree(&path);
    }
    if (run->refusedSettings.len == 0)
        save_noted(run, run->book);
}

/* The book listed among its own components is passed over by the walk
 * of its documents, as any book inside it; it has a note of its own. */
static void tell_self_listed(RunT *run)
{
    for (F_ObjHandleT c = hv_BookFirstComponent(run->book, hv_COMPONENT_ANY); c;
         c = hv_BookNextComponent(run->book, hv_COMPONENT_ANY))
        if (hv_BookComponentIsBook(run->book, c) && open_book_of(run, c) == run->book)
            note_self_listed(run);
}

/* The books inside the book are not processed with it: the user is told
 * which, so that each can be processed on its own. */
static void tell_left_out_books(F_ObjHandleT book)
{
    StringT note = hv_BookLeftOutBooksNote(book, 0);
    if (!hv_StrIsEmpty(note))
        ar_ShowMessage(note + 2);
    hv_StrFree(&note);
}

/* The result of a run that went to its end: the worst of what it could
 * not do. */
static IntT end_result(const RunT *run)
{
    if (run->unstructured.len > 0 || run->notPutBack.len > 0)
        return ar_PROCESS_BOOK_NOT_RESTRUCTURED;
    if (run->unsaved.len > 0)
        return ar_PROCESS_BOOK_UNSAVED;
    if (run->tasksNotDone.len > 0 || run->refusedSettings.len > 0)
        return ar_PROCESS_BOOK_TASKS_NOT_DONE;
    if (run->passedOver > 0)
        return ar_PROCESS_BOOK_PASSED_OVER;
    return ar_PROCESS_BOOK_DONE;
}

static IntT process_book(F_ObjHandleT book, IntT interactive)
{
    const ar_ProcessBookParmsT *p = parms();
    RunT run = {};
    hv_OperationAborted = 0;
    run.book = book ? book : hv_BookGetActive();
    if (!run.book || !hv_BookIsOpen(run.book)) {
        hv_OperationAborted = 1;
        return ar_PROCESS_BOOK_STOPPED;
    }
    run.interactive = interactive;
    run.secondAt = -1;
    run.openBefore = hv_DocsGetOpen(1, 1, 1);

    hv_DlgStatusOpen(hv_DLG_STATUS, STATUS_TITLE, 0, STATUS_TABLE);
    run_script(&run, "Running pre-processing FrameScript:", pb_pre_framescript);
    status(PREPROCESSING, "", "", PLEASE_WAIT);
    set_up_slots(&run);

    for (IntT i = 0; i < run.count; ++i) {
        if (!first_visit(&run, &run.slots[i]) || cancelled(&run))
            return stop(&run, ar_PROCESS_BOOK_STOPPED);
    }
    if (!ar_PbHoldInnerBooks(&run))
        return stop(&run, ar_PROCESS_BOOK_STOPPED);

    if (p->pb_do_book_update) {
        status("Updating book...", "", "", PLEASE_WAIT);
        for (IntT i = 0; i < run.count; ++i)
            if (run.slots[i].copy)
                run.slots[i].touched = 1;
        IntT updated = hv_BookUpdate(run.book, p->pb_regenerate_files, p->pb_update_master_pages,
                                     p->pb_update_numbering, p->pb_update_ole, p->pb_update_text_insets,
                                     p->pb_update_xrefs, 1);
        if (!updated) {
            run.stopped = STOP_UPDATE_FAILED;
            return stop(&run, ar_PROCESS_BOOK_UPDATE_FAILED);
        }
    }
    ar_PbReleaseInnerBooks(&run);
    keep_emptied(&run);

    for (IntT i = 0; i < run.count; ++i) {
        run.secondAt = i;
        second_visit(&run, &run.slots[i]);
        if (cancelled(&run))
            return stop(&run, ar_PROCESS_BOOK_STOPPED);
    }

    if (p->pb_do_book_update == 1) {
        for (IntT i = 0; i < run.count; ++i)
            if (!run.slots[i].isBook)
                ar_PbSetComponentInt(run.book, run.slots[i].component, FP_BookComponentType, FV_BK_NOT_GENERATABLE);
        hv_BookUpdate(run.book, 0, 0, 0, 0, 0, 0, 0);
    }
    restore_types(&run, run.count);

    run_script(&run, "Running post-processing FrameScript:", pb_post_framescript);
    show_documents(&run);
    if (p->pb_save_files == 1)
        save_all(&run);
    IntT result = end_result(&run);
    report_failures(&run, 0);
    if (run.tableState == TABLE_READY)
        close_table(&run);
    if (run.interactive) {
        tell_self_listed(&run);
        tell_left_out_books(run.book);
    }
    ar_PbDropCopies(&run);

    /* The book stays the active book, whatever its save gave. */
    F_ApiSetId(FV_SessionId, FV_SessionId, FP_ActiveBook, run.book);
    hv_DlgStatusClose();
    free_slots(&run);
    return result;
}

/* The run looks up each component's document several times: from one
 * table of the open documents. */
IntT ar_ProcessBook(F_ObjHandleT book, IntT interactive)
{
    IntT result;
    hv_OpenDocsTableBegin();
    result = process_book(book, interactive);
    hv_OpenDocsTableEnd();
    return result;
}
