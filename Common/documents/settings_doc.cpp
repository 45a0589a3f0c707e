/*
 * settings_doc.cpp -- reading and writing typed settings in a settings
 * document (see settings_doc.h).
 */
#include "Common/documents/settings_doc.h"

#include "Common/documents/attributes.h"
#include "Common/documents/open_save_close.h"
#include "Common/system/paths.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"

// The only flow that every setting search looks in.
#define MAIN_FLOW "Main"

static F_ObjHandleT find_setting(F_ObjHandleT docId, ConStringT tag, ConStringT attrName)
{
    if (!docId)
        return 0;
    // The value pattern "*" accepts any value, so the setting is the first element of the tag that
    // has the attribute at all, whatever it holds. A document id of 0 returns 0 before any search.
    return hv_ElemFindByAttrValue(docId, 0, tag, attrName, "*", MAIN_FLOW);
}

IntT hv_SettingsHas(F_ObjHandleT docId, ConStringT tag, ConStringT attrName)
{
    return find_setting(docId, tag, attrName) != 0;
}

IntT hv_SettingsRead(F_ObjHandleT docId, ConStringT tag, ConStringT attrName, StringT *out, IntT kind)
{
    F_ObjHandleT elem = find_setting(docId, tag, attrName);
    if (!elem) {
        // Only the string kind writes its output for a missing setting, so a kind 3 caller always
        // gets a string it must release.
        if (kind == hv_SETTING_STRING && out)
            *out = hv_StrCopy(hv_ERROR_STRING);
        return 0;
    }
    StringT value = NULL;
    // The value is read once for every kind and released at the end, even for the list kind, which
    // reads its values separately.
    hv_AttrGetValue(docId, elem, attrName, &value);
    IntT result = 0;
    switch (kind) {
    case hv_SETTING_BOOL:
        // Only the exact text "True" reads 1: "False", "true" and an empty value all read 0.
        result = hv_StrEquals(value, "True");
        break;
    case hv_SETTING_INT:
        result = F_StrAlphaToInt(value);
        break;
    case hv_SETTING_STRING:
        if (out)
            *out = hv_StrCopy(hv_StrIsEmpty(value) ? hv_ERROR_STRING : value);
        break;
    case hv_SETTING_THREE_WAY:
        // Any text other than "Never" or "Once", an empty value included, reads as
        // hv_THREE_WAY_ALWAYS.
        if (hv_StrEquals(value, "Never"))
            result = hv_THREE_WAY_NEVER;
        else if (hv_StrEquals(value, "Once"))
            result = hv_THREE_WAY_ONCE;
        else
            result = hv_THREE_WAY_ALWAYS;
        break;
    case hv_SETTING_LIST: {
        // The old shared list is released before it is replaced, so a caller that needs the values
        // must copy them out before the next list read.
        F_StringsT values = hv_AttrGetValues(docId, elem, attrName, -1, 0, 0);
        hv_StringsFree(&hv_SettingsList);
        hv_SettingsList = values;
        break;
    }
    default:
        break;
    }
    hv_StrFree(&value);
    return result;
}

void hv_SettingsWrite(F_ObjHandleT docId, ConStringT tag, ConStringT attrName, IntT intValue,
                      ConStringT stringValue, IntT kind)
{
    F_ObjHandleT elem = find_setting(docId, tag, attrName);
    // Writing a missing setting does nothing and reports nothing; hv_SettingsHas tells the caller
    // beforehand.
    if (!elem)
        return;
    switch (kind) {
    case hv_SETTING_BOOL:
        // Only 1 writes "True": any other integer, 2 for example, writes "False".
        hv_AttrSetValue(docId, elem, attrName, intValue == 1 ? "True" : "False");
        break;
    case hv_SETTING_INT:
        hv_AttrSetInt(docId, elem, attrName, intValue);
        break;
    case hv_SETTING_STRING:
        // A NULL string is written as empty, which a later read turns into hv_ERROR_STRING.
        hv_AttrSetValue(docId, elem, attrName, hv_StrOrEmpty(stringValue));
        break;
    case hv_SETTING_THREE_WAY:
        // A code other than Once or Never, 0 for example, writes "Always", matching what a read
        // gives for unknown text.
        hv_AttrSetValue(docId, elem, attrName,
                        intValue == hv_THREE_WAY_ONCE    ? "Once"
                        : intValue == hv_THREE_WAY_NEVER ? "Never"
                                                         : "Always");
        break;
    case hv_SETTING_LIST:
        // The whole shared list is written, so it must hold the values before the call.
        hv_AttrSetValues(docId, elem, attrName, -1, &hv_SettingsList, 0);
        break;
    default:
        break;
    }
}

/* ---- The settings of an earlier installation ------------------------ */

static void merge_notice(ConStringT format, ConStringT a, ConStringT b)
{
    // NULL texts are shown as empty in the alert.
    StringT text = hv_StrPrintNew(format, hv_StrOrEmpty(a), hv_StrOrEmpty(b));
    F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
    hv_StrFree(&text);
}

static void welcome(ConStringT kind, ConStringT product, ConStringT version)
{
    StringT text = hv_StrPrintNew("Tarnhollow\n\nWelcome to %s of %s %s.\n\nPlease contact Tarnhollow with any questions about the software.",
                                 kind, hv_StrOrEmpty(product), hv_StrOrEmpty(version));
    F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
    hv_StrFree(&text);
}

F_ObjHandleT hv_MergePreviousSettingsDoc(ConStringT newPath, ConStringT oldPath, ConStringT product,
                                         ConStringT version)
{
    // Both documents are opened hidden, and each only when its file exists; a missing file leaves
    // its id 0.
    F_ObjHandleT fresh = hv_FileExists(newPath) ? hv_DocOpenUsual(newPath, hv_OPEN_HIDDEN) : 0;
    F_ObjHandleT old = hv_FileExists(oldPath) ? hv_DocOpenUsual(oldPath, hv_OPEN_HIDDEN) : 0;
    F_ObjHandleT saved;
    IntT imported, kept;
    // Without an old document the new one is returned as it is, 0 when it did not open either.
    if (!old)
        return fresh;
    if (!fresh) {
        // Only the old settings exist: they are saved under the new path, and the old file is
        // removed only once that save succeeds.
        saved = hv_DocSavePreset1(old, newPath);
        if (!saved) {
            /* The old file stays where it was, and its settings in use. */
            merge_notice("Your previous settings could not be saved as:\n\n%s\n\nThey were kept at:\n\n%s",
                         newPath, oldPath);
            // The old document, still open, stays the one in use.
            return old;
        }
        welcome("a new installation", product, version);
        F_RtRemove(oldPath);
        return saved;
    }
    welcome("a new or upgrade installation", product, version);
    merge_notice("%s has detected that you have or have had the software installed before. %s will now attempt to merge your previous settings with the new version.",
                 product, product);
    /* FrameMaker answers the imports only through FA_errno. */
    kept = hv_ApiErrnoClear();
    F_ApiSimpleImportElementDefs(fresh, old, 9);
    F_ApiSimpleImportFormats(fresh, old, 0xC3FF);
    imported = hv_ApiErrnoOk(kept);
    /* Saved before anything is deleted: a failure leaves the old file. */
    saved = imported ? hv_DocSave(fresh, "", hv_SAVE_BY_NAME, 0, 0, 0) : 0;
    if (!saved) {
        merge_notice("Your previous settings could not be merged with the new settings at:\n\n%s\n\nNothing was deleted: they are still at:\n\n%s",
                     newPath, oldPath);
        // The old document is closed without being saved and its file is left alone; the new one
        // is returned open but not saved.
        F_ApiClose(old, FF_CLOSE_MODIFIED);
        return fresh;
    }
    F_ApiAlert("The merge appears to have completed successfully. Please contact Tarnhollow if you notice anything unusual.",
               FF_ALERT_CONTINUE_WARN);
    F_ApiClose(old, FF_CLOSE_MODIFIED);
    // The old file is removed only after the merged document has been saved.
    F_RtRemove(oldPath);
    return saved;
}
