/*
 * save_as_formats.cpp -- Save As XML and Save As FM, for one document or
 * a book's selected components, and the command run after an XML save.
 */
#include "tools/save_as_formats.h"

#include <string.h>

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/system/programs.h"
#include "Common/text/lists.h"
#include "Common/text/strings.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/additional_settings.h"
#include "tools/messages.h"

#define STATUS_TITLE "Saving As XML"

/* The last name of the path: after its last "\" or "/". */
static ConStringT last_name(ConStringT path)
{
    ConStringT name = path;
    for (ConStringT c = path; *c; ++c)
        if (*c == '\\' || *c == '/')
            name = c + 1;
    return name;
}

/* 1 when the last name's final extension is ext (exact with the flag,
 * else ASCII case ignored). */
static IntT has_extension(ConStringT path, ConStringT ext, IntT exact)
{
    ConStringT dot = path ? strrchr(last_name(path), '.') : NULL;
    return dot && (exact ? hv_StrEquals(dot, ext) : hv_StrEqualsNoCase(dot, ext));
}

StringT ar_SaveTargetPath(ConStringT path, ConStringT from, ConStringT to)
{
    StringT out = hv_StrCopy(hv_StrOrEmpty(path));
    if (has_extension(out, from, 1))
        hv_PathReplaceExtension(&out, to);
    return out;
}

/* Runs the user's after-save command as its settings line holds it. The
 * settings reader keeps a line whole or not at all (at most 2,047 bytes,
 * the key included), so the command always fits the command buffer and is
 * never a part of what the user wrote. */
static void run_after_save_command(void)
{
    ConStringT line = ar_AdditionalSettings.AFTER_XML_SAVE_COMMAND;
    if (!hv_StrIsEmpty(line))
        hv_ShellRun(line);
}

/* Why a save was not made: FrameMaker failed it, or it was refused before
 * it could replace a file it must not. */
#define NOT_SAVED_FAILED 0
#define NOT_SAVED_OWN_FILE 1
#define NOT_SAVED_HELD 2
#define NOT_SAVED_KEPT 3

/* The message of a save that did not happen. */
static void report_not_saved(ConStringT what, ConStringT target, IntT why)
{
    StringT text =
        why == NOT_SAVED_OWN_FILE
            ? hv_StrPrintNew("The document was not saved as %s: the file \"%s\" is the document's own file, and saving would replace it with the other format.",
                            what, target)
        : why == NOT_SAVED_HELD
            ? hv_StrPrintNew("The document was not saved as %s: the file \"%s\" is open in FrameMaker, and saving would replace it while it is open. Close it first, then save again.",
                            what, target)
        : why == NOT_SAVED_KEPT
            ? hv_StrPrintNew("The document was not saved as %s: the file \"%s\" already exists and was kept as it is.",
                            what, target)
            : hv_StrPrintNew("The document could not be saved as %s to \"%s\".", what, target);
    ar_ShowMessage(text);
    hv_StrFree(&text);
}

/* 1 when a document or book other than doc is open (shown or hidden) on
 * the target file. Writing over it would change the file under that
 * window, whose own save would later put its older text back; a Save As
 * onto it would leave two windows on one file. */
static IntT held_by_another(F_ObjHandleT doc, ConStringT target)
{
    F_IntsT open;
    IntT held = 0;
    /* A book's save asks this for every component: from the run's table. */
    if (hv_OpenDocsTableActive())
        return hv_OpenDocsTableFindOtherOnFile(target, doc) != 0;
    open = hv_DocsGetOpen(1, 1, 0);
    for (UIntT i = 0; i < open.len && !held; ++i) {
        F_ObjHandleT other = (F_ObjHandleT)open.val[i];
        StringT path;
        if (other == doc)
            continue;
        path = F_ApiGetString(FV_SessionId, other, FP_Name);
        held = hv_PathsSame(path, target);
        F_ApiDeallocateString(&path);
    }
    hv_IntsFree(&open);
    return held;
}

/* 1 when the user lets a FrameMaker save replace the existing target, a
 * file that is not the document's own: the user named only the document,
 * so the file the mapped name lands on (an older chapter, with tables and
 * graphics XML may not carry) is never replaced unasked. */
static IntT may_replace(ConStringT target)
{
    StringT question;
    IntT yes;
    if (!hv_FileExists(target))
        return 1;
    question = hv_StrPrintNew("The file \"%s\" already exists. Replace it with this document saved as a FrameMaker file?",
                             target);
    yes = ar_AskYesNo(question);
    hv_StrFree(&question);
    return yes;
}

/* Saves the document to the target path mapped from its own. The
 * document's own file counts as XML when its name ends ".xml" in any
 * case, else as a FrameMaker file; a target that is that file is refused
 * when the format differs. A FrameMaker save over an existing file that
 * is not the document's own is made only when the user answers Yes.
 * Returns the saved id, 0 (reported) otherwise. */
static F_ObjHandleT save_mapped(F_ObjHandleT doc, IntT asXml, IntT withStatus)
{
    StringT path = F_ApiGetString(FV_SessionId, doc, FP_Name);
    StringT target = asXml ? ar_SaveTargetPath(path, ".fm", ".xml") : ar_SaveTargetPath(path, ".xml", ".fm");
    ConStringT what = asXml ? "XML" : "a FrameMaker file";
    F_ObjHandleT saved = 0;
    IntT why = hv_PathsSame(target, path) && has_extension(path, ".xml", 0) != (asXml ? 1 : 0)
                   ? NOT_SAVED_OWN_FILE
               : held_by_another(doc, target) ? NOT_SAVED_HELD
                                              : NOT_SAVED_FAILED;
    if (why == NOT_SAVED_FAILED && !asXml && !hv_StrIsEmpty(target) && !hv_PathsSame(target, path) &&
        !may_replace(target))
        why = NOT_SAVED_KEPT;
    if (withStatus) {
        StringT name = hv_PathGetFileName(0, target);
        hv_DlgStatusSetLines("Saving:", name, "", "Press Esc To Cancel");
        hv_StrFree(&name);
    }
    if (why == NOT_SAVED_FAILED && !hv_StrIsEmpty(target))
        saved = asXml ? hv_DocSaveAsXml(doc, target) : hv_DocSaveAsFm(doc, target);
    if (!saved)
        report_not_saved(what, target, why);
    hv_StrFree(&target);
    F_ApiDeallocateString(&path);
    return saved;
}

F_ObjHandleT ar_SaveDocAsXml(F_ObjHandleT doc, IntT unused, IntT command, IntT statusMode)
{
    F_ObjHandleT saved;
    (void)unused;
    if (statusMode == 1)
        hv_DlgStatusOpen(hv_DLG_STATUS, STATUS_TITLE, 0, "");
    saved = save_mapped(doc, 1, 1);
    if (command && saved)
        run_after_save_command();
    if (statusMode == 1)
        hv_DlgStatusClose();
    return saved;
}

F_ObjHandleT ar_SaveDocAsFm(F_ObjHandleT doc, IntT unused)
{
    (void)unused;
    return save_mapped(doc, 0, 0);
}

static void save_book_as_xml(F_ObjHandleT book, IntT report, IntT command)
{
    F_ObjHandleT comp;
    IntT closedSeen = 0, allSaved = 1;
    if (!book)
        return;
    hv_DlgStatusOpen(hv_DLG_STATUS, STATUS_TITLE, 0, "");
    for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp;
         comp = hv_BookNextComponent(book, FV_BK_FILE)) {
        if (F_ApiGetInt(book, comp, FP_ComponentIsSelected) == 1) {
            /* The component's document is found by the file its path
             * names, however the path is spelled, as the other book
             * commands find it. */
            StringT path = F_ApiGetString(book, comp, FP_Name);
            F_ObjHandleT doc = hv_DocFindByFile(path);
            F_ApiDeallocateString(&path);
            if (!doc)
                closedSeen = 1;
            else if (!ar_SaveDocAsXml(doc, 1, 0, 2))
                allSaved = 0;
        }
        if (hv_CheckUserCancel("")) {
            hv_DlgStatusClose();
            return;
        }
    }
    if (report) {
        /* A selected book inside the book holds no document to save. */
        StringT text = hv_StrCopy(closedSeen ? "Some files were closed and could not be saved." : "");
        StringT leftOut = hv_BookLeftOutBooksNote(book, 1);
        hv_StrAppend(&text, leftOut);
        if (!hv_StrIsEmpty(text))
            ar_ShowMessage(closedSeen ? text : text + 2);
        hv_StrFree(&leftOut);
        hv_StrFree(&text);
    }
    if (command && allSaved)
        run_after_save_command();
    hv_DlgStatusClose();
}

void ar_SaveBookAsXml(F_ObjHandleT book, IntT report, IntT command)
{
    hv_OpenDocsTableBegin();
    save_book_as_xml(book, report, command);
    hv_OpenDocsTableEnd();
}
