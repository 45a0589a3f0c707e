/*
 * process_book_run.cpp -- the book-processing run (see
 * process_book_run.h).
 */
#include "tools/process_book_run.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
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

/* The conversion table: not tried yet, tried (restructure), failed. */
enum { TABLE_NOT_TRIED = 0, TABLE_READY = 1, TABLE_FAILED = -1 };

/* What the first pass keeps of one component for the rest of the run. */
typedef struct {
    F_ObjHandleT component;
    IntT savedType;        /* generated-file type as the first pass found it */
    IntT hadRoot;          /* its document had a highest-level element */
    F_AttributesT attrs;   /* that element's attributes; empty without one */
    IntT savedInclude;     /* whether the user had it regenerated */
    F_ObjHandleT emptied;  /* a document the run opened and took the root
                              of: unsaved until the update went through */
    F_ObjHandleT reverted; /* a document the user had open, unchanged, that
                              the run took the root of: read again from its
                              file should the run stop before the update
                              went through */
} SlotT;

typedef struct {
    F_ObjHandleT book;
    IntT interactive;
    SlotT *slots;
    IntT count;
    IntT visited;          /* slots the first pass has reached */
    IntT askedOnce;
    IntT tableState;
    F_ObjHandleT tableDoc; /* the run's copy of the conversion table */
    F_IntsT openBefore;    /* the documents and books open when the run began */
    F_StringsT unsaved;    /* the files whose last save in this run failed */
    F_StringsT unstructured; /* the generated files the generator did not
                                restructure */
    IntT selfNoted;
} RunT;

static const ar_ProcessBookParmsT *parms(void)
{
    return &ar_ProcessBookParms;
}

static void status(ConStringT l1, ConStringT l2, ConStringT l3, ConStringT l4)
{
    hv_DlgStatusSetLines(l1, l2, l3, l4);
}

/* The script runs in the FrameScript client named by the settings. */
static void run_script(ConStringT heading, ConStringT path)
{
    if (hv_StrIsEmpty(path))
        return;
    status(heading, path, "", PLEASE_WAIT);
    F_ApiCallClient(ar_GeneralSettings.Setting27 ? ar_GeneralSettings.Setting27 : "", path);
}

/* One slot per document component in book order, folders and groups
 * included. The list is taken once, so helpers that walk the book during
 * the run cannot move the passes. */
static void set_up_slots(RunT *run)
{
    IntT cap = 0;
    for (F_ObjHandleT c = hv_BookFirstComponent(run->book, FV_BK_DOCUMENT); c;
         c = hv_BookNextComponent(run->book, FV_BK_DOCUMENT)) {
        if (run->count == cap) {
            /* Out of memory the run goes on with the slots it has. */
            IntT more = cap ? cap * 2 : 8;
            SlotT *grown = (SlotT *)F_Realloc(run->slots, (UIntT)more * (UIntT)sizeof(SlotT), NO_DSE);
            if (!grown)
                break;
            run->slots = grown;
            cap = more;
        }
        SlotT *s = &run->slots[run->count++];
        s->component = c;
        s->savedType = FV_BK_GEN_NONE;
        s->hadRoot = 0;
        s->attrs.len = 0;
        s->attrs.val = NULL;
        s->savedInclude = 0;
        s->emptied = 0;
        s->reverted = 0;
    }
}

static void free_slots(RunT *run)
{
    for (IntT i = 0; i < run->count; ++i)
        F_ApiDeallocateAttributes(&run->slots[i].attrs);
    F_Free(run->slots);
    run->slots = NULL;
    run->count = 0;
    hv_IntsFree(&run->openBefore);
}

/* The open book whose file the component names: a book inside the book
 * (or the book itself). 0 when none. */
static F_ObjHandleT open_book_of(const RunT *run, F_ObjHandleT comp)
{
    F_ObjHandleT found = 0;
    StringT path = F_ApiGetString(run->book, comp, FP_ObjName);
    if (!hv_StrIsEmpty(path))
        for (F_ObjHandleT b = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionFirstOpenBook); b && !found;
             b = F_ApiGetId(FV_SessionId, b, FP_SessionNextOpenBook)) {
            StringT own = F_ApiGetString(FV_SessionId, b, FP_ObjName);
            if (hv_PathsSame(own, path))
                found = b;
            hv_StrFree(&own);
        }
    hv_StrFree(&path);
    return found;
}

/* The component's open document; a closed one is opened hidden when the
 * parameters allow it. *opened is 1 only for what was not open when the
 * run began, so that nothing the user had open is saved or closed as the
 * run's own, however the open found it. (The walk of the book's documents
 * passes books over, the book itself among them, and the look-up never
 * gives a book.) */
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

/* Saves the document or book under its own name; a file whose save
 * failed is told the user at the end, unless a later save of it in the
 * run went through. 1 when saved. */
static IntT save_noted(RunT *run, F_ObjHandleT obj)
{
    StringT path = F_ApiGetString(FV_SessionId, obj, FP_ObjName);
    IntT saved = hv_DocSave(obj, "", hv_SAVE_BY_NAME, 1, 0, 0) != 0;
    IntT at = hv_StringsFind(&run->unsaved, path ? path : "", 0);
    if (!saved && at < 0)
        hv_StringsPush(&run->unsaved, path ? path : "");
    else if (saved && at >= 0)
        hv_StringsRemoveAt(&run->unsaved, at);
    hv_StrFree(&path);
    return saved;
}

/* The files of the list told the user under the heading, one a line
 * (with interaction); the list is released. */
static void report_files(const RunT *run, F_StringsT *files, ConStringT heading)
{
    if (files->len > 0 && run->interactive) {
        StringT text = hv_StrCopy(heading);
        for (UIntT i = 0; i < files->len; ++i) {
            hv_StrAppend(&text, files->val[i]);
            hv_StrAppend(&text, "\n");
        }
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    hv_StringsFree(files);
}

/* What the run could not do to files: restructure them, then save them. */
static void report_failures(RunT *run)
{
    report_files(run, &run->unstructured, ar_RESTRUCTURE_FAILED_MESSAGE);
    report_files(run, &run->unsaved, ar_SAVE_FAILED_MESSAGE);
}

/* A book listed among its own components: said once a run. */
static void note_self_listed(RunT *run)
{
    if (run->selfNoted || !run->interactive)
        return;
    run->selfNoted = 1;
    StringT path = F_ApiGetString(FV_SessionId, run->book, FP_ObjName);
    StringT text = F_StrPrintNew(SELF_LISTED_NOTE, path ? path : "");
    ar_ShowMessage(text);
    hv_StrFree(&text);
    hv_StrFree(&path);
}

/* New string: the document's file name, else the component's path. */
static StringT visit_name(const RunT *run, F_ObjHandleT comp, F_ObjHandleT doc)
{
    if (doc) {
        StringT path = F_ApiGetString(FV_SessionId, doc, FP_ObjName);
        StringT name = hv_PathGetFileName(0, path);
        hv_StrFree(&path);
        return name;
    }
    return F_ApiGetString(run->book, comp, FP_ObjName);
}

static F_ObjHandleT root_of(F_ObjHandleT doc)
{
    F_ObjHandleT flow = F_ApiGetId(FV_SessionId, doc, FP_DocMainFlow);
    return flow ? F_ApiGetId(doc, flow, FP_HighestLevelElement) : 0;
}

/* The end of a visit: a document the visit opened goes back to its file
 * and is closed when the parameters say so. One that could not be saved
 * is closed only when it holds no change (FrameMaker refuses to close a
 * changed one without the flag), so its changes are never lost. */
static void end_visit(RunT *run, F_ObjHandleT doc, IntT opened)
{
    if (doc && opened && parms()->pb_close_opened_files)
        F_ApiClose(doc, save_noted(run, doc) ? FF_CLOSE_MODIFIED : 0);
}

/* Every visited component gets the generated-file type and the
 * regeneration choice it had. */
static void restore_types(const RunT *run, IntT upTo)
{
    for (IntT i = 0; i < upTo; ++i) {
        F_ApiSetInt(run->book, run->slots[i].component, FP_ComponentGeneratedType, run->slots[i].savedType);
        F_ApiSetInt(run->book, run->slots[i].component, FP_ComponentGenerateInclude, run->slots[i].savedInclude);
    }
}

/* A generated file the user had open unchanged, emptied by the run, is
 * read again from its file and shown as it was: nothing in it was the
 * user's alone. Kept as it is when its file cannot be read. */
static void revert(F_ObjHandleT doc)
{
    StringT path = F_ApiGetString(FV_SessionId, doc, FP_ObjName);
    IntT shown = F_ApiGetInt(FV_SessionId, doc, FP_DocOnScreen);
    if (hv_FileExists(path) && F_ApiClose(doc, FF_CLOSE_MODIFIED) == FE_Success) {
        /* Opened hidden, so that no view question comes, then shown. */
        F_ObjHandleT again = hv_DocOpen(path, 0, 0, 1, 1, 1, 1);
        if (again && shown)
            F_ApiSetInt(FV_SessionId, again, FP_DocOnScreen, 1);
    }
    hv_StrFree(&path);
}

/* The generated files the run emptied go back to what they were: those
 * it opened are closed unsaved, so their files keep what they had before
 * the run, and those the user had open are read again. */
static void discard_emptied(RunT *run)
{
    for (IntT i = 0; i < run->visited; ++i) {
        SlotT *s = &run->slots[i];
        if (s->emptied && hv_ObjGetOpenKind(0, s->emptied) == hv_KIND_DOC)
            F_ApiClose(s->emptied, FF_CLOSE_MODIFIED);
        if (s->reverted && hv_ObjGetOpenKind(0, s->reverted) == hv_KIND_DOC)
            revert(s->reverted);
        s->emptied = 0;
        s->reverted = 0;
    }
}

/* The update went through: the emptied files end their first visit. */
static void keep_emptied(RunT *run)
{
    for (IntT i = 0; i < run->visited; ++i) {
        SlotT *s = &run->slots[i];
        if (s->emptied && hv_ObjGetOpenKind(0, s->emptied) == hv_KIND_DOC)
            end_visit(run, s->emptied, 1);
        s->emptied = 0;
        s->reverted = 0;
    }
}

/* The run's copy of the conversion table goes, changed or not. */
static void close_table(const RunT *run)
{
    if (run->tableDoc && hv_ObjGetOpenKind(0, run->tableDoc) == hv_KIND_DOC)
        F_ApiClose(run->tableDoc, FF_CLOSE_MODIFIED);
}

/* A run that stops: the generated files as they were, the types back,
 * the table it opened closed, the status dialog closed; nothing else is
 * undone. Returns the result. */
static IntT stop(RunT *run, IntT result)
{
    discard_emptied(run);
    restore_types(run, run->visited);
    close_table(run);
    report_failures(run);
    hv_DlgStatusClose();
    free_slots(run);
    hv_OperationAborted = 1;
    return result;
}

/* The user's cancel request between components, confirmed with the user
 * when the run may ask; a run that asks nothing takes it as it comes. */
static IntT cancelled(const RunT *run)
{
    if (run->interactive)
        return hv_CheckUserCancel("");
    if (!F_ApiUserCancel())
        return 0;
    hv_LastError = hv_ERR_CANCELLED;
    return 1;
}

/* The first pass's tasks on one document. */
static void apply_tasks(F_ObjHandleT doc)
{
    const ar_ProcessBookParmsT *p = parms();
    if (p->pb_hide_elem_boundaries == 1)
        F_ApiSetInt(FV_SessionId, doc, FP_DocShowElemBoundaries, 0);
    if (p->pb_show_hide_conditions == 1) {
        hv_DocShowCondTags(doc, &pb_hide_conditions, hv_COND_HIDE);
        hv_DocShowCondTags(doc, &pb_show_conditions, hv_COND_SHOW);
    }
    if (p->pb_hide_cond_indicators == 1)
        F_ApiSetInt(FV_SessionId, doc, FP_DocShowCondIndicators, 0);
    if (p->pb_refresh_elem_definitions == 1)
        F_ApiSimpleImportElementDefs(doc, doc, 3);
}

/* 0 when the user stopped the run at the question. */
static IntT first_visit(RunT *run, SlotT *slot)
{
    const ar_ProcessBookParmsT *p = parms();
    IntT opened;
    F_ObjHandleT doc = component_doc(run, slot->component, &opened);
    if (!doc && run->interactive && !run->askedOnce) {
        StringT path = F_ApiGetString(run->book, slot->component, FP_ObjName);
        StringT question = F_StrPrintNew(MISSING_FILE_QUESTION, path ? path : "");
        IntT yes = ar_AskYesNo(question);
        hv_StrFree(&question);
        hv_StrFree(&path);
        if (!yes)
            return 0;
        run->askedOnce = 1;
    }
    StringT name = visit_name(run, slot->component, doc);
    status(PREPROCESSING, name, "", PLEASE_WAIT);
    hv_StrFree(&name);

    slot->savedInclude = F_ApiGetInt(run->book, slot->component, FP_ComponentGenerateInclude);
    F_ApiSetInt(run->book, slot->component, FP_ComponentGenerateInclude, p->pb_regenerate_files);
    slot->savedType = F_ApiGetInt(run->book, slot->component, FP_ComponentGeneratedType);
    ++run->visited;

    F_ObjHandleT root = doc ? root_of(doc) : 0;
    if (root) {
        slot->hadRoot = 1;
        slot->attrs = F_ApiGetAttributes(doc, root);
        /* Only generated files lose their root or their type. One the
         * user had open with changes keeps its root: should the update
         * fail, there would be no file to read those changes back from. */
        if (slot->savedType != FV_BK_GEN_NONE) {
            if (p->pb_regenerate_files == 1 && p->pb_regeneration_option != 2 && p->pb_do_book_update == 1) {
                IntT changed = !opened && F_ApiGetInt(FV_SessionId, doc, FP_DocModified);
                if (!changed && F_ApiDelete(doc, root) == FE_Success) {
                    if (opened)
                        slot->emptied = doc;
                    else
                        slot->reverted = doc;
                }
            } else if (p->pb_regeneration_option == 2)
                F_ApiSetInt(run->book, slot->component, FP_ComponentGeneratedType, FV_BK_GEN_NONE);
        }
    }
    if (doc)
        apply_tasks(doc);
    if (!slot->emptied)
        end_visit(run, doc, opened);
    return 1;
}

/* A visible copy of the conversion table, opened as a new untitled
 * document: the run closes it at the end without a question, and a table
 * the user has open is never touched. 0 when it cannot be had. */
static F_ObjHandleT open_table_copy(ConStringT path)
{
    return hv_StrIsEmpty(path) ? 0 : hv_DocOpen(path, 0, 1, 1, 0, 0, 1);
}

/* The conversion table: the set path, else a file of that name in the
 * book's folder, else "ConversionTable.fm" there. Without one nothing is
 * restructured in this run, with interaction or without. */
static void try_conversion_table(RunT *run)
{
    StringT *path = &ar_ProcessBookParms.pb_conversion_table_path;
    if (!*path)
        *path = hv_StrCopy(ar_NO_CONVERSION_TABLE);
    hv_PathNormalize(path, 0, 0);
    F_ObjHandleT table = open_table_copy(*path);
    StringT bookPath = F_ApiGetString(FV_SessionId, run->book, FP_ObjName);
    StringT folder = hv_PathGetFolder(0, bookPath, 0);
    if (!table && folder && !hv_StrIsEmpty(folder) && !hv_StrEquals(folder, hv_ERROR_STRING)) {
        StringT name = hv_PathGetFileName(0, *path);
        StringT there = F_StrPrintNew("%s%s", folder, name);
        table = open_table_copy(there);
        hv_StrFree(&there);
        hv_StrFree(&name);
        if (!table) {
            there = F_StrPrintNew("%s%s", folder, CONVERSION_TABLE_FILE);
            table = open_table_copy(there);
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
        StringT text = F_StrPrintNew(NO_CONVERSION_TABLE_MESSAGE, *path);
        ar_ShowMessage(text);
        hv_StrFree(&text);
    }
    run->tableState = TABLE_FAILED;
}

/* The generator writes the structured document over its file. It
 * answers every message FE_Success whatever it did, so only its output
 * tells: the document is closed and its file opened again, and the
 * restructure went through when that opens structured (a highest-level
 * element in its main flow), which then gets the attributes the slot
 * kept. A file the generator did not write opens as the book update left
 * it, without structure; such a file, or one that does not open, is noted
 * for the end of the run. Returns the visit's document now (0 when the
 * file did not open). */
static F_ObjHandleT restructure(RunT *run, const SlotT *slot, F_ObjHandleT doc)
{
    StringT path = F_ApiGetString(FV_SessionId, doc, FP_ObjName);
    char line[64];
    F_Sprintf(line, sizeof line, "INPUTDOCID %d", (int)doc);
    F_ApiCallClient(FV_StructureGeneratorClient, line);
    F_Sprintf(line, sizeof line, "RULEDOCID %d", (int)run->tableDoc);
    F_ApiCallClient(FV_StructureGeneratorClient, line);
    StringT output = F_StrPrintNew("OUTPUTDOCNAME %s", path ? path : "");
    F_ApiCallClient(FV_StructureGeneratorClient, output);
    hv_StrFree(&output);
    F_ApiCallClient(FV_StructureGeneratorClient, "StructureDoc");
    F_ApiClose(doc, FF_CLOSE_MODIFIED);
    doc = hv_DocOpen(path, 0, 0, 1, 1, 0, 1);
    F_ObjHandleT root = doc ? root_of(doc) : 0;
    if (root)
        F_ApiSetAttributes(doc, root, &slot->attrs);
    else
        hv_StringsPush(&run->unstructured, path ? path : "");
    hv_StrFree(&path);
    return doc;
}

/* The insertion point at the start of the main flow's first paragraph,
 * scrolled to; nothing when the flow, frame or paragraph is missing. */
static void show_start(F_ObjHandleT doc)
{
    F_ObjHandleT flow = F_ApiGetId(FV_SessionId, doc, FP_DocMainFlow);
    F_ObjHandleT frame = flow ? F_ApiGetId(doc, flow, FP_FlowFirstTextFrame) : 0;
    F_ObjHandleT pgf = frame ? F_ApiGetId(doc, frame, FP_TextFrameFirstPgf) : 0;
    if (!pgf)
        return;
    F_TextRangeT at;
    at.beg.objId = pgf;
    at.beg.offset = 0;
    at.end = at.beg;
    F_ApiSetTextRange(FV_SessionId, doc, FP_DocTextSelection, &at);
    F_ApiScrollToText(doc, &at);
}

static void second_visit(RunT *run, SlotT *slot)
{
    const ar_ProcessBookParmsT *p = parms();
    IntT opened;
    F_ObjHandleT found = component_doc(run, slot->component, &opened);
    F_ObjHandleT doc = found;
    StringT name = visit_name(run, slot->component, doc);
    status(POSTPROCESSING, name, "", PLEASE_WAIT);
    hv_StrFree(&name);

    IntT type = F_ApiGetInt(run->book, slot->component, FP_ComponentGeneratedType);
    IntT regenerating = p->pb_do_book_update == 1 && p->pb_regenerate_files == 1;
    if (run->tableState == TABLE_NOT_TRIED && doc && regenerating && p->pb_regeneration_option != 1 &&
        p->pb_regeneration_option != 2)
        try_conversion_table(run);
    if (doc && type != FV_BK_GEN_NONE && regenerating && run->tableState == TABLE_READY &&
        (p->pb_regeneration_option == 4 || (p->pb_regeneration_option == 3 && slot->hadRoot)))
        doc = restructure(run, slot, doc);
    if (doc && F_ApiGetInt(run->book, slot->component, FP_ComponentGeneratedType) != FV_BK_GEN_NONE)
        show_start(doc);
    F_ApiDeallocateAttributes(&slot->attrs);
    end_visit(run, doc ? doc : found, opened);
}

/* Every open document of the book on screen; nothing is opened. */
static void show_documents(const RunT *run)
{
    for (IntT i = 0; i < run->count; ++i) {
        F_ObjHandleT doc = hv_BookGetComponentDoc(run->book, run->slots[i].component, 0, 0, 0, 0, 0, NULL);
        if (doc && !F_ApiGetInt(FV_SessionId, doc, FP_DocOnScreen))
            F_ApiSetInt(FV_SessionId, doc, FP_DocOnScreen, 1);
    }
}

/* Saves every open document of the book and then the book, each under
 * its own name. A failed save does not end the saving: the files that
 * failed are told the user (with interaction) at the end. */
static void save_all(RunT *run)
{
    for (IntT i = 0; i < run->count; ++i) {
        F_ObjHandleT doc = hv_BookGetComponentDoc(run->book, run->slots[i].component, 0, 0, 0, 0, 0, NULL);
        if (!doc)
            continue;
        StringT path = F_ApiGetString(FV_SessionId, doc, FP_ObjName);
        StringT name = hv_PathGetFileName(0, path);
        status("Saving files...", name, "", PLEASE_WAIT);
        save_noted(run, doc);
        hv_StrFree(&name);
        hv_StrFree(&path);
    }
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

IntT ar_ProcessBook(F_ObjHandleT book, IntT interactive)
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
    run.openBefore = hv_DocsGetOpen(1, 1, 1);

    hv_DlgStatusOpen(hv_DLG_STATUS, STATUS_TITLE, 0, STATUS_TABLE);
    run_script("Running pre-processing FrameScript:", pb_pre_framescript);
    status(PREPROCESSING, "", "", PLEASE_WAIT);
    set_up_slots(&run);

    for (IntT i = 0; i < run.count; ++i) {
        if (!first_visit(&run, &run.slots[i]) || cancelled(&run))
            return stop(&run, ar_PROCESS_BOOK_STOPPED);
    }

    if (p->pb_do_book_update) {
        status("Updating book...", "", "", PLEASE_WAIT);
        if (!hv_BookUpdate(run.book, p->pb_regenerate_files, p->pb_update_master_pages, p->pb_update_numbering,
                           p->pb_update_ole, p->pb_update_text_insets, p->pb_update_xrefs, 1)) {
            if (run.interactive)
                ar_ShowMessage(ar_UPDATE_FAILED_MESSAGE);
            return stop(&run, ar_PROCESS_BOOK_UPDATE_FAILED);
        }
    }
    keep_emptied(&run);

    for (IntT i = 0; i < run.count; ++i) {
        second_visit(&run, &run.slots[i]);
        if (cancelled(&run))
            return stop(&run, ar_PROCESS_BOOK_STOPPED);
    }

    if (p->pb_do_book_update == 1) {
        for (IntT i = 0; i < run.count; ++i)
            F_ApiSetInt(run.book, run.slots[i].component, FP_ComponentGeneratedType, FV_BK_GEN_NONE);
        hv_BookUpdate(run.book, 0, 0, 0, 0, 0, 0, 0);
    }
    restore_types(&run, run.count);

    run_script("Running post-processing FrameScript:", pb_post_framescript);
    show_documents(&run);
    if (p->pb_save_files == 1)
        save_all(&run);
    IntT result = run.unstructured.len > 0 ? ar_PROCESS_BOOK_NOT_RESTRUCTURED
                  : run.unsaved.len > 0    ? ar_PROCESS_BOOK_UNSAVED
                                           : ar_PROCESS_BOOK_DONE;
    report_failures(&run);
    if (run.tableState == TABLE_READY)
        close_table(&run);
    if (run.interactive) {
        tell_self_listed(&run);
        tell_left_out_books(run.book);
    }

    /* The book stays the active book, whatever its save gave. */
    F_ApiSetId(FV_SessionId, FV_SessionId, FP_SessionActiveBook, run.book);
    hv_DlgStatusClose();
    free_slots(&run);
    return result;
}
