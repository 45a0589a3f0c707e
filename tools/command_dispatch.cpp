/*
 * command_dispatch.cpp -- F_ApiCommand: runs the command FrameMaker
 * reports chosen, by its number, and the small commands that live here.
 * A number without a handler does nothing.
 */
#include "tools/command_dispatch.h"

#include "Common/documents/developer_tools.h"
#include "Common/documents/diagnostics.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_tags.h"
#include "Common/documents/graphics.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/session_docs.h"
#include "Common/text/api_errno.h"
#include "Common/text/strings.h"
#include "tools/additional_settings.h"
#include "tools/attr_settings_dialog.h"
#include "tools/auto_insertion.h"
#include "tools/command_manual.h"
#include "tools/find_paste_scripts.h"
#include "tools/general_settings.h"
#include "tools/markup_clipboard.h"
#include "tools/master_pages_bookwide.h"
#include "tools/messages.h"
#include "tools/modeless_editor.h"
#include "tools/paragraph_split.h"
#include "tools/process_book_dialog.h"
#include "tools/referenced_files.h"
#include "tools/save_as_formats.h"
#include "tools/settings_store.h"
#include "tools/startup.h"
#include "tools/structure_view_tools.h"
#include "tools/table_repair.h"
#include "tools/window_config.h"
#include "xpath/search.h"

/* What every command may work on, read before the dispatch. */
typedef struct {
    F_ObjHandleT doc;       /* the active document, or 0 */
    F_ObjHandleT book;      /* the active book, or 0 */
    F_ObjHandleT frame;     /* the selected anchored frame, or 0 */
    F_ObjHandleT graphic;   /* the selected graphic, or 0 */
} CommandTargetT;

#define NO_TARGET_MESSAGE "No active book or document. Cannot continue"

/* About (14). */
static void show_about(void)
{
    char text[1024];
    F_Sprintf(text, sizeof text,
              "HV Arbolet v%s.%s\n\nTools for structured FrameMaker documents and books: modal and modeless attribute editors, attribute settings with values filled in automatically, automatic insertion of content, copying and pasting of attributes and markup, Structure View tools, book processing, and repair and clean-up commands for tables, formats, master pages, variables and file names.",
              hv_StrOrEmpty(ar_VersionMajor), hv_StrOrEmpty(ar_VersionMinor));
    ar_ShowMessage(text);
}

/* Window Configuration README (16). Shown whenever chosen; nothing is
 * detected. */
static void show_window_config_readme(void)
{
    ar_ShowMessage("Another plug-in for FrameMaker offers a window configuration feature like the one of this plug-in. When the window configuration of one of them is used, the comparable feature of the other should be switched off to avoid conflicts.\n\nThe window configuration of this plug-in is switched on and off under Element > HV Arbolet > General Settings; that of the other plug-in in its own preferences.");
}

/* Version warning (61). */
static void show_version_warning(void)
{
    char text[512];
    F_Sprintf(text, sizeof text,
              "The current installation of Arbolet was built specifically for FrameMaker %d only. If you are reading this message, the plugin must be running, but it may not be stable. It is strongly recommended that you use the version of the plugin that corresponds with your version of FrameMaker.",
              (int)ar_BuiltForFmVersion);
    ar_ShowMessage(text);
}

/* Closes the first open one of the session list (documents or books) until
 * none is left; ends when a close fails or the first one stays the same. */
static void close_every(IntT firstOpenProp)
{
    F_ObjHandleT id = F_ApiGetId(FV_SessionId, FV_SessionId, firstOpenProp);
    while (id) {
        if (F_ApiClose(id, FF_CLOSE_MODIFIED) != FE_Success)
            break;
        F_ObjHandleT next = F_ApiGetId(FV_SessionId, FV_SessionId, firstOpenProp);
        if (next == id)
            break;
        id = next;
    }
}

void ar_CloseAllFiles(void)
{
    if (!ar_AskYesNo("This command will close all files without saving them. Are you sure you want to continue?"))
        return;
    close_every(FP_FirstOpenDoc);
    close_every(FP_FirstOpenBook);
}

/* Refresh EDD (9): the document's own definitions imported into it again
 * (import flags 3), saying so when FrameMaker refuses; books are refused,
 * with no window nothing happens. */
static void refresh_element_defs(const CommandTargetT *t)
{
    if (t->doc) {
        IntT kept = hv_ApiErrnoClear();
        F_ApiSimpleImportElementDefs(t->doc, t->doc, 3);
        if (!hv_ApiErrnoOk(kept))
            ar_ShowMessage("The element definitions could not be reimported into the active document. Its element definitions are as they were.");
    } else if (t->book)
        ar_ShowMessage("This function is not supported on a book-wide basis.");
}

/* New string: the name of the element's definition, "(none)" for id 0. */
static StringT elem_def_name(F_ObjHandleT doc, F_ObjHandleT elem)
{
    if (!elem)
        return hv_StrCopy("(none)");
    F_ObjHandleT def = F_ApiGetId(doc, elem, FP_ElementDef);
    return F_ApiGetString(doc, def, FP_Name);
}

/* One line of the console report ("beg.parent name: ...  ||  ID: ..."). */
static void print_loc(ConStringT which, ConStringT idWord, F_ObjHandleT doc, F_ObjHandleT elem)
{
    StringT name = elem_def_name(doc, elem);
    F_Printf(NULL, "%s name: %s  \t||  %s: %d\n", which, name, idWord, (int)elem);
    hv_StrFree(&name);
}

/* Report IDs (36): the selected element, the selected frame and graphic,
 * and the element and text selections on the console. Only with a
 * document. */
static void report_ids(const CommandTargetT *t)
{
    if (!t->doc)
        return;
    F_ObjHandleT elem = hv_ElemGetSelected(t->doc, 1, 1);
    StringT tag = hv_ElemGetTag(t->doc, elem, 0);
    StringT text = hv_StrPrintNew("Element: %s\n\nDocId: %d\nElemId: %d", tag, (int)t->doc, (int)elem);
    ar_ShowMessage(text);
    hv_StrFree(&text);
    hv_StrFree(&tag);
    text = hv_StrPrintNew("Frame Id: %d\n\nGraphic Id: %d", (int)t->frame, (int)t->graphic);
    ar_ShowMessage(text);
    hv_StrFree(&text);

    F_ElementRangeT er = F_ApiGetElementRange(FV_SessionId, t->doc, FP_ElementSelection);
    F_TextRangeT tr = F_ApiGetTextRange(FV_SessionId, t->doc, FP_TextSelection);
    F_Printf(NULL, "---------------------\n");
    print_loc("beg.parent", "ID", t->doc, er.beg.parentId);
    print_loc("beg.child", "ID", t->doc, er.beg.childId);
    F_Printf(NULL, "beg.offset: %d\n\n", (int)er.beg.offset);
    print_loc("end.parent", "ID", t->doc, er.end.parentId);
    print_loc("end.child", "ID  ", t->doc, er.end.childId);
    F_Printf(NULL, "End.offset: %d\n\n", (int)er.end.offset);
    F_Printf(NULL, "Text range:\n");
    F_Printf(NULL, "Beg.obj: %d \t|| Offset: %d\n", (int)tr.beg.objId, (int)tr.beg.offset);
    F_Printf(NULL, "End.obj: %d \t|| Offset: %d\n\n", (int)tr.end.objId, (int)tr.end.offset);
    F_Printf(NULL, "---------------------");
}

void ar_BringBookToFront(void)
{
    F_ObjHandleT book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
    if (book)
        book = F_ApiGetId(FV_SessionId, book, FP_NextOpenBookInSession);
    if (!book)
        book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstOpenBook);
    if (book)
        F_ApiSetInt(FV_SessionId, book, FP_IsInFront, 1);
}

/* Reconfigure Current Window (2): the active document's window, then,
 * with Setting2 on, the Structure View window when one is open. */
static void configure_current_window(const CommandTargetT *t)
{
    ar_ConfigureWindow(t->doc);
    if (ar_GeneralSettings.Setting2 == ar_SETTING_ON) {
        F_ObjHandleT view = hv_DocGetStructureView();
        if (view)
            ar_ConfigureWindow(view);
    }
}

/* Test (1): where the active document's element selection stands to
 * the second Body of its top element. */
static void ar_TestInsertionPosition(void)
{
    static const char *const where[] = {"NILCH!",
                                        "hv_BEFORE_ELEMENT!",
                                        "hv_AFTER_ELEMENT!",
                                        "hv_BEGINNING_OF_BRANCH!",
                                        "hv_END_OF_BRANCH!",
                                        "hv_SELECT_ELEMENT!",
                                        "hv_SELECT_CONTENTS!"};
    hv_ApiErrnoClear();
    F_ObjHandleT doc = hv_DocActivate(0);
    F_ObjHandleT elem = xpath_FindFirst(doc, 0, "/*/Body[2]", NULL, NULL, 1);
    IntT location = hv_ElemGetSelectionLocation(doc, elem);
    ar_ShowMessage(location >= 0 && location <= 6 ? where[location] : "que?");
}

#define NO_TARGET_MESSAGE "No active book or document. Cannot continue"

/* Shows the format with the count filled in. */
static void show_count(ConStringT format, IntT count)
{
    StringT text = hv_StrPrintNew(format, (int)count);
    ar_ShowMessage(text);
    hv_StrFree(&text);
}

/* Format and master-page clean-up (18, 19, 20): the document goes first,
 * with its own question; else the whole book. */
static void clean_up_formats(const CommandTargetT *t, IntT command)
{
    static const IntT bookOperation[3] = {3, 1, 2};
    static const char *const report[3] = {"%d master pages deleted.", "%d paragraph formats deleted.",
                                          "%d character formats deleted."};
    IntT at = command - 18, count;
    if (t->doc) {
        count = command == 18 ? hv_DocDeleteUnusedMasterPages(t->doc, 1)
                              : hv_DocDeleteAllFormats(t->doc, command == 19 ? FO_PgfFmt : FO_CharFmt, 1);
        if (count >= 0)
            show_count(report[at], count);
    } else if (t->book)
        hv_BookCleanUp(t->book, bookOperation[at], 0, 1, 1);
    else
        ar_ShowMessage(NO_TARGET_MESSAGE);
}

/* File-name repairs (38, 41, 48): the book goes first; else the document
 * after a question. */
static void repair_file_names(const CommandTargetT *t, IntT command)
{
    IntT operation = command == 38 ? 4 : command == 41 ? 5 : 7;
    if (t->book) {
        hv_BookCleanUp(t->book, operation, 0, 1, 1);
        return;
    }
    if (!t->doc) {
        ar_ShowMessage(NO_TARGET_MESSAGE);
        return;
    }
    if (command == 38) {
        if (ar_AskYesNo("This will set all referenced graphic file paths to use lower case characters. Are you sure you want to continue?"))
            show_count("%d graphics processed. The file has not been saved.", hv_DocLowerCaseGraphicPaths(t->doc));
    } else if (command == 41) {
        if (ar_AskYesNo("This will set all target filenames on xrefs to use lower case characters. Are you sure you want to continue?"))
            show_count("%d xrefs processed. The file has not been saved.", hv_DocLowerCaseXRefFiles(t->doc));
    } else if (ar_AskYesNo("This will convert all TIF graphic references to  .png references. Are you sure you want to continue?"))
        show_count("%d graphics processed. The file has not been saved.", hv_DocTifToPng(t->doc));
}

void F_ApiCommand(IntT command)
{
    CommandTargetT t;
    t.doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    t.book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
    hv_FrameGetSelected(hv_ACTIVE_DOC, &t.frame, &t.graphic);

    switch (command) {
    case 1: ar_TestInsertionPosition(); break;
    case 2: configure_current_window(&t); break;
    case 3: ar_ConfigureAllWindows(); break;
    case 4: ar_CaptureWindowSettings(1); break;
    case 5: ar_OpenGeneralSettings(); break;
    case 6: ar_ExpandCollapse(ar_EXPAND_BRANCH, 0, 0); break;
    case 7: ar_ExpandCollapse(ar_COLLAPSE_BRANCH, 0, 0); break;
    case 8: ar_ToggleElementBrackets(t.doc); break;
    case 9: refresh_element_defs(&t); break;
    case 11: ar_OpenAttrSettingsDialog(); break;
    case 12: ar_BringBookToFront(); break;
    case 13: ar_OpenProcessBookDialog(); break;
    case 14: show_about(); break;
    case 16: show_window_config_readme(); break;
    case 17: ar_DeleteMasterPageBookwide(); break;
    case 18:
    case 19:
    case 20: clean_up_formats(&t, command); break;
    case 21: ar_CloseAllFiles(); break;
    case 22: ar_FixTableTitles(1); break;
    case 23: ar_ExpandCollapse(ar_EXPAND_WHOLE_TREE, 0, 0); break;
    case 24: ar_ExpandCollapse(ar_COLLAPSE_WHOLE_TREE, 0, 0); break;
    case 25: ar_ExposeSublevels(1); break;
    case 26: ar_ExposeSublevels(2); break;
    case 27: ar_ExposeSublevels(3); break;
    case 28: ar_ExpandCollapse(ar_EXPAND_TO_ELEMENT, 0, 0); break;
    case 29: ar_ExpandCollapse(ar_SHOW_ALL_ATTRS, 0, 0); break;
    case 30: ar_ExpandCollapse(ar_SHOW_POP_AND_REQ_ATTRS, 0, 0); break;
    case 31: ar_ExpandCollapse(ar_HIDE_ATTRS, 0, 0); break;
    case 32: ar_OpenAutoInsertSettings(); break;
    case 33:
        if (t.book)
            ar_SaveBookAsXml(t.book, 1, 1);
        else if (t.doc)
            ar_SaveDocAsXml(t.doc, 1, 1, 1);
        else
            ar_ShowMessage(NO_TARGET_MESSAGE);
        break;
    case 34:
        if (t.doc)
            ar_SaveDocAsFm(t.doc, 1);
        else
            ar_ShowMessage(NO_TARGET_MESSAGE);
        break;
    case 35: hv_CallClientPrompt(hv_CallClientName, hv_CallClientMessage, 1, 1); break;
    case 36: report_ids(&t); break;
    case 38:
    case 41:
    case 48: repair_file_names(&t, command); break;
    case 43: ar_RefreshBookFromXml(0, 1); break;
    case 44: ar_CopyMarkup(t.doc, 0); break;
    case 45: ar_CopyMarkup(t.doc, 1); break;
    case 46: ar_PasteMarkup(t.doc, 0, ar_GeneralSettings.Setting15); break;
    case 47: ar_LaunchFindReplacer(); break;
    case 49: ar_MakeHeadingRow(); break;
    case 50: ar_OpenModelessEditor(ar_ModelessEditor.lastX, ar_ModelessEditor.lastY); break;
    /* 51 to 54: no command is defined with them; only code reaches them. */
    case 51: ar_OpenGraphicInImageEditor(t.doc, t.graphic); break;
    case 52: ar_OpenGraphicInPaint(t.doc, t.graphic); break;
    case 53: ar_OpenGraphicInVisio(t.doc, t.graphic); break;
    case 54: ar_CopyGraphicVariants(); break;
    case 55: ar_FixFirstCommandPages(1); break;
    case 56: ar_ProcessCommandManual(0); break;
    case 57: ar_FixTableBottomRulings(0, 0, 1); break;
    case 58: ar_SplitParagraphsIntoElements(0, 0, 1); break;
    case 59: ar_OpenAdditionalSettingsFile(); break;
    case 60: ar_ReadAdditionalSettings(1); break;
    case 61: show_version_warning(); break;
    case 62:
        /* The whole document, never with a book window active. */
        if (!t.book)
            ar_CollapseDocAttrDisplays(t.doc);
        break;
    case 313: ar_ExtractParmAndDesc(0); break;
    case 323: ar_ExtractParmAndDesc(1); break;
    case 333: ar_ListizeElements(); break;
    default:
        /* 15 and 42 are defined and do nothing; numbers whose commands
         * are not part of this build do nothing either. */
        break;
    }
}
