/*
 * command_dispatch.cpp -- F_ApiCommand: runs the command FrameMaker
 * reports chosen, by its number, and the small commands that live here.
 * A number without a handler does nothing.
 */
#include "tools/command_dispatch.h"

#include "Common/documents/element_locations.h"
#include "Common/documents/element_walk.h"
#include "Common/documents/graphics.h"
#include "Common/documents/session_docs.h"
#include "Common/text/strings.h"
#include "tools/additional_settings.h"
#include "tools/attr_settings_dialog.h"
#include "tools/general_settings.h"
#include "tools/messages.h"
#include "tools/modeless_editor.h"
#include "tools/settings_store.h"
#include "tools/startup.h"
#include "tools/window_config.h"
#include "xpath/search.h"

/* What every command may work on, read before the dispatch. */
typedef struct {
    F_ObjHandleT doc;       /* the active document, or 0 */
    F_ObjHandleT book;      /* the active book, or 0 */
    F_ObjHandleT frame;     /* the selected anchored frame, or 0 */
    F_ObjHandleT graphic;   /* the selected graphic, or 0 */
} CommandTargetT;

/* About (14). */
static void show_about(void)
{
    char text[1024];
    F_Sprintf(text, sizeof text,
              "HV Arbolet v%s.%s\n\n"
              "Tools for structured FrameMaker documents and books: modal and modeless attribute "
              "editors, attribute settings with values filled in automatically, automatic insertion of "
              "content, copying and pasting of attributes and markup, Structure View tools, book "
              "processing, and repair and clean-up commands for tables, formats, master pages, "
              "variables and file names.",
              ar_VersionMajor ? ar_VersionMajor : "", ar_VersionMinor ? ar_VersionMinor : "");
    ar_ShowMessage(text);
}

/* Window Configuration README (16). Shown whenever chosen; nothing is
 * detected. */
static void show_window_config_readme(void)
{
    ar_ShowMessage("Another plug-in for FrameMaker offers a window configuration feature like the one of "
                   "this plug-in. When the window configuration of one of them is used, the comparable "
                   "feature of the other should be switched off to avoid conflicts.\n\n"
                   "The window configuration of this plug-in is switched on and off under Element > "
                   "HV Arbolet > General Settings; that of the other plug-in in its own preferences.");
}

/* Version warning (61). */
static void show_version_warning(void)
{
    char text[512];
    F_Sprintf(text, sizeof text,
              "The current installation of Arbolet was built specifically for FrameMaker %d only. If you "
              "are reading this message, the plugin must be running, but it may not be stable. It is "
              "strongly recommended that you use the version of the plugin that corresponds with your "
              "version of FrameMaker.",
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
    close_every(FP_SessionFirstOpenDoc);
    close_every(FP_SessionFirstOpenBook);
}

/* Refresh EDD (9): the document's own definitions imported into it again
 * (import flags 3), saying so when FrameMaker refuses; books are refused,
 * with no window nothing happens. */
static void refresh_element_defs(const CommandTargetT *t)
{
    if (t->doc) {
        if (F_ApiSimpleImportElementDefs(t->doc, t->doc, 3) != FE_Success)
            ar_ShowMessage("The element definitions could not be reimported into the active document. Its "
                           "element definitions are as they were.");
    } else if (t->book)
        ar_ShowMessage("This function is not supported on a book-wide basis.");
}

/* New string: the name of the element's definition, "(none)" for id 0. */
static StringT elem_def_name(F_ObjHandleT doc, F_ObjHandleT elem)
{
    if (!elem)
        return hv_StrCopy("(none)");
    F_ObjHandleT def = F_ApiGetId(doc, elem, FP_ElemDef);
    return F_ApiGetString(doc, def, FP_ObjName);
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
    StringT text = F_StrPrintNew("Element: %s\n\nDocId: %d\nElemId: %d", tag, (int)t->doc, (int)elem);
    ar_ShowMessage(text);
    hv_StrFree(&text);
    hv_StrFree(&tag);
    text = F_StrPrintNew("Frame Id: %d\n\nGraphic Id: %d", (int)t->frame, (int)t->graphic);
    ar_ShowMessage(text);
    hv_StrFree(&text);

    F_ElementRangeT er = F_ApiGetElementRange(FV_SessionId, t->doc, FP_DocElementSelection);
    F_TextRangeT tr = F_ApiGetTextRange(FV_SessionId, t->doc, FP_DocTextSelection);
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
    F_ObjHandleT book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveBook);
    if (book)
        book = F_ApiGetId(FV_SessionId, book, FP_SessionNextOpenBook);
    if (!book)
        book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionFirstOpenBook);
    if (book)
        F_ApiSetInt(FV_SessionId, book, FP_DocInFront, 1);
}

/* Reconfigure Current Window (2): the active document's window, then,
 * with Setting2 on, the Structure View window when one is open. */
static void configure_current_window(const CommandTargetT *t)
{
    ar_ConfigureWindow(t->doc);
    if (ar_GeneralSettings.Setting2 == 1) {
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
    FA_errno = 0;
    F_ObjHandleT doc = hv_DocActivate(0);
    F_ObjHandleT elem = xpath_FindFirst(doc, 0, "/*/Body[2]", NULL, NULL, 1);
    IntT location = hv_ElemGetSelectionLocation(doc, elem);
    ar_ShowMessage(location >= 0 && location <= 6 ? where[location] : "que?");
}

void F_ApiCommand(IntT command)
{
    CommandTargetT t;
    t.doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveDoc);
    t.book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_SessionActiveBook);
    hv_FrameGetSelected(hv_ACTIVE_DOC, &t.frame, &t.graphic);

    switch (command) {
    case 1: ar_TestInsertionPosition(); break;
    case 2: configure_current_window(&t); break;
    case 5: ar_OpenGeneralSettings(); break;
    case 9: refresh_element_defs(&t); break;
    case 11: ar_OpenAttrSettingsDialog(); break;
    case 12: ar_BringBookToFront(); break;
    case 14: show_about(); break;
    case 16: show_window_config_readme(); break;
    case 21: ar_CloseAllFiles(); break;
    case 36: report_ids(&t); break;
    case 50: ar_OpenModelessEditor(ar_ModelessEditor.lastX, ar_ModelessEditor.lastY); break;
    case 59: ar_OpenAdditionalSettingsFile(); break;
    case 60: ar_ReadAdditionalSettings(1); break;
    case 61: show_version_warning(); break;
    default:
        /* 15 and 42 are defined and do nothing; numbers whose commands
         * are not part of this build do nothing either. */
        break;
    }
}
