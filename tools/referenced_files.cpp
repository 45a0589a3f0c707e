/*
 * referenced_files.cpp -- the Referenced File Manager, the "__fr" copies
 * of a graphic's files and the program starts on a graphic's file (see
 * referenced_files.h).
 */
#include "tools/referenced_files.h"

#include "Common/documents/cancel.h"
#include "Common/documents/graphics.h"
#include "Common/documents/open_save_close.h"
#include "Common/system/paths.h"
#include "Common/system/programs.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "tools/messages.h"

#define NO_DOC_MESSAGE "No active document. Cannot continue."
#define NO_GRAPHIC_MESSAGE "No graphic selected. Cannot continue."
#define COPIED_IN_MESSAGE "Graphic appears to be copied in. Cannot continue."
#define NO_VSD_MESSAGE "No corresponding VSD file could be found. Cannot continue."
#define NO_EXTENSION_MESSAGE "error, could not extract the file extension."

/* A label that is never empty while the manager is up: the open test. */
#define ITEM_PROBE 2

F_ObjHandleT ar_RefFileManagerDlg = 0;

void ar_InitRefFileManager(void)
{
    ar_RefFileManagerDlg = 0;
}

IntT ar_RefFileManagerIsOpen(void)
{
    return hv_DlgCheckOpen(&ar_RefFileManagerDlg, ITEM_PROBE, 1) != 1;
}

F_ObjHandleT ar_ActiveDocSelectedGraphic(F_ObjHandleT *graphic, F_ObjHandleT *frame)
{
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    *graphic = *frame = 0;
    if (doc)
        hv_FrameGetSelected(doc, frame, graphic);
    return doc;
}

/* The active document when it has a selected graphic in an anchored
 * frame (the graphic in *graphic), else 0. */
static F_ObjHandleT selected_graphic_in_frame(F_ObjHandleT *graphic)
{
    F_ObjHandleT frame;
    F_ObjHandleT doc = ar_ActiveDocSelectedGraphic(graphic, &frame);
    return frame && *graphic ? doc : 0;
}

void RefreshFileManager(void)
{
    F_ObjHandleT graphic;
    F_ObjHandleT doc = selected_graphic_in_frame(&graphic);
    if (!doc)
        return;
    StringT path = F_ApiGetString(doc, graphic, FP_InsetFile);
    if (hv_StrIsEmpty(path))
        hv_StrAssign(&path, ar_RFM_NO_PATH);
    else
        hv_StrReplaceAll(&path, "\\", "/", 1);
    hv_DlgSetText(ar_RefFileManagerDlg, ar_RFM_PATH, path, "");
    hv_StrFree(&path);
}

void ar_ChangeReferencedFile(void)
{
    F_ObjHandleT graphic;
    F_ObjHandleT doc = selected_graphic_in_frame(&graphic);
    if (!doc)
        return;
    StringT path = hv_DlgGetText(ar_RefFileManagerDlg, ar_RFM_PATH, "");
    /* The placeholder a copied-in graphic shows is no file name: taking
     * it would turn the copied-in picture into a reference to nothing. */
    if (!hv_StrIsEmpty(path) && !hv_StrEquals(path, ar_RFM_NO_PATH)) {
        hv_StrReplaceAll(&path, "/", "\\", 1);
        F_ApiSetString(doc, graphic, FP_InsetFile, path);
    }
    hv_StrFree(&path);
}

void ar_OpenRefFileManager(void)
{
    if (ar_RefFileManagerIsOpen()) {
        RefreshFileManager();
        F_ApiModelessDialog(ar_DLG_REF_FILE_MANAGER, ar_RefFileManagerDlg);
        return;
    }
    ar_RefFileManagerDlg = F_ApiOpenResource(FO_DialogResource, ar_REF_FILE_MANAGER_RESOURCE);
    if (!ar_RefFileManagerDlg) {
        ar_ShowMessage(ar_MSG_DIALOG_ERROR);
        hv_OperationAborted = 1;
        return;
    }
    RefreshFileManager();
    F_ApiModelessDialog(ar_DLG_REF_FILE_MANAGER, ar_RefFileManagerDlg);
}

void ar_CloseRefFileManager(void)
{
    if (ar_RefFileManagerDlg)
        F_ApiClose(ar_RefFileManagerDlg, 0);
    ar_RefFileManagerDlg = 0;
}

/* ---- The "__fr" copies -------------------------------------------------- */

/* New string: the path without the extension of its file name (from the
 * name's last "."); NULL when the file name has no ".". */
static StringT path_without_extension(ConStringT path)
{
    ConStringT name = path;
    for (ConStringT c = path; *c; ++c)
        if (*c == '\\' || *c == '/')
            name = c + 1;
    ConStringT dot = F_StrRChr((StringT)name, '.');
    if (!dot)
        return NULL;
    StringT base = hv_StrCopy(path);
    hv_StrTruncate(&base, (IntT)(dot - path), -1);
    return base;
}

void ar_CopyGraphicVariants(void)
{
    static const struct {
        const char *ext;
        const char *question;
    } variants[] = {
        {"wmf", "WMF version already exists. Overwrite?"}, {"bmp", "BMP version already exists. Overwrite?"},
        {"png", "PNG version already exists. Overwrite?"}, {"vsd", "VSD version already exists. Overwrite?"},
        {"jpg", "JPG version already exists. Overwrite?"}, {"gif", "GIF version already exists. Overwrite?"},
    };
    F_ObjHandleT frame, graphic;
    F_ObjHandleT doc = ar_ActiveDocSelectedGraphic(&graphic, &frame);
    if (!doc) {
        ar_ShowMessage(NO_DOC_MESSAGE);
        return;
    }
    if (!graphic) {
        ar_ShowMessage(NO_GRAPHIC_MESSAGE);
        return;
    }
    StringT path = F_ApiGetString(doc, graphic, FP_InsetFile);
    StringT base = hv_StrIsEmpty(path) ? NULL : path_without_extension(path);
    if (!hv_StrIsEmpty(path) && !base)
        ar_ShowMessage(NO_EXTENSION_MESSAGE);
    for (UIntT i = 0; base && i < sizeof variants / sizeof variants[0]; ++i) {
        StringT source = hv_StrPrintNew("%s.%s", base, variants[i].ext);
        if (hv_FileExists(source)) {
            StringT target = hv_StrPrintNew("%s__fr.%s", base, variants[i].ext);
            /* A byte copy to exactly that name through the platform's file
             * call: no command line, so no file name can change what runs,
             * and a folder of that name is never copied into. */
            if (!hv_FileExists(target) || ar_AskYesNo(variants[i].question))
                F_RtCopyFile(source, target, False);
            hv_StrFree(&target);
        }
        hv_StrFree(&source);
    }
    hv_StrFree(&base);
    hv_StrFree(&path);
}

/* ---- Programs on a graphic's file -------------------------------------- */

/* New string: the graphic's file path, or NULL after the notice that
 * says why there is none. */
static StringT graphic_file_or_say(F_ObjHandleT doc, F_ObjHandleT graphic)
{
    if (!graphic) {
        ar_ShowMessage(NO_GRAPHIC_MESSAGE);
        return NULL;
    }
    StringT path = F_ApiGetString(doc, graphic, FP_InsetFile);
    if (hv_StrIsEmpty(path)) {
        ar_ShowMessage(COPIED_IN_MESSAGE);
        hv_StrFree(&path);
    }
    return path;
}

/* Starts the program with the file quoted, so that a path with blanks
 * reaches it as one argument. */
static void start_on_file(IntT (*start)(ConStringT), ConStringT path)
{
    StringT quoted = hv_StrPrintNew("\"%s\"", path);
    start(quoted);
    hv_StrFree(&quoted);
}

void ar_OpenGraphicInImageEditor(F_ObjHandleT doc, F_ObjHandleT graphic)
{
    StringT path = graphic_file_or_say(doc, graphic);
    if (path)
        start_on_file(hv_ShellOpenInPhotoshop, path);
    hv_StrFree(&path);
}

void ar_OpenGraphicInPaint(F_ObjHandleT doc, F_ObjHandleT graphic)
{
    StringT path = graphic_file_or_say(doc, graphic);
    if (path)
        start_on_file(hv_ShellOpenInPaint, path);
    hv_StrFree(&path);
}

void ar_OpenGraphicInVisio(F_ObjHandleT doc, F_ObjHandleT graphic)
{
    static const char *const endings[] = {".wmf", ".png", ".bmp", ".jpg", ".tif"};
    StringT vsd = graphic ? F_ApiGetString(doc, graphic, FP_InsetFile) : NULL;
    IntT found = 0;
    for (UIntT i = 0; !hv_StrIsEmpty(vsd) && !found && i < sizeof endings / sizeof endings[0]; ++i)
        if (hv_StrEndsWith(vsd, endings[i], 0)) {
            hv_PathReplaceExtension(&vsd, ".vsd");
            found = hv_FileExists(vsd);
        }
    if (found)
        start_on_file(hv_ShellOpenInVisio, vsd);
    else
        ar_ShowMessage(NO_VSD_MESSAGE);
    hv_StrFree(&vsd);
}

/* ---- Opening a file ----------------------------------------------------- */

void ar_OpenFileWithParams(ConStringT path)
{
    F_PropValsT params = F_ApiGetOpenDefaultParams();
    F_PropValsT *ret = NULL;
    hv_PropValsSetInt(&params, 13, 1);
    hv_PropValsSetInt(&params, 16, 13);
    F_ApiOpen(path, &params, &ret);
    F_ApiDeallocatePropVals(&params);
    if (ret)
        F_ApiDeallocatePropVals(ret);
}
