/*
 * auto_insertion.cpp -- auto-insertion of template contents into inserted
 * elements, and its settings dialog (see auto_insertion.h).
 */
#include "tools/auto_insertion.h"

#include "Common/documents/element_locations.h"
#include "Common/documents/element_tags.h"
#include "Common/documents/session_docs.h"
#include "Common/documents/settings_doc.h"
#include "Common/text/api_errno.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "tools/settings_items.h"
#include "tools/settings_store.h"

F_ObjHandleT ar_AutoInsertSettingsDlg = 0;

/* Bounds the walks over FrameMaker's chains of frames and elements, so a
 * chain that never ends cannot hang an insertion. */
#define CHAIN_GUARD 100000

/* 1 while a template is being pasted: a paste FrameMaker reported as an
 * insertion must not start another one into what is being pasted. */
static IntT ar_AutoInsertRunning = 0;

/* The highest-level element of the text frame that is the anchored
 * frame's first graphic; 0 when that graphic is no text frame (only a text
 * frame has a flow to read) or its flow holds no element. */
static F_ObjHandleT frame_template(F_ObjHandleT doc, F_ObjHandleT aframe)
{
    F_ObjHandleT graphic = F_ApiGetId(doc, aframe, FP_FirstGraphicInFrame);
    F_ObjHandleT flow;
    if (!graphic || F_ApiGetObjectType(doc, graphic) != FO_TextFrame)
        return 0;
    flow = F_ApiGetId(doc, graphic, FP_Flow);
    return flow ? F_ApiGetId(doc, flow, FP_HighestLevelElement) : 0;
}

static IntT has_tag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag)
{
    StringT elemTag = hv_ElemGetTag(doc, elem, 0);
    IntT same = hv_StrEquals(elemTag, tag);
    hv_StrFree(&elemTag);
    return same;
}

F_ObjHandleT ar_FindAutoInsertTemplate(F_ObjHandleT doc, ConStringT tag)
{
    F_ObjHandleT flow, textFrame, aframe, found = 0;
    IntT frames, guard;
    if (!doc || hv_StrIsEmpty(tag))
        return 0;
    flow = hv_DocGetFlow(doc, ar_AUTO_INSERT_FLOW, 0);
    if (!flow)
        return 0;
    for (textFrame = F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow), frames = 0; textFrame && !found && frames < CHAIN_GUARD;
         textFrame = F_ApiGetId(doc, textFrame, FP_NextTextFrameInFlow), ++frames)
        for (aframe = F_ApiGetId(doc, textFrame, FP_FirstAFrame), guard = 0;
             aframe && !found && guard < CHAIN_GUARD; aframe = F_ApiGetId(doc, aframe, FP_NextAFrame), ++guard) {
            F_ObjHandleT root = frame_template(doc, aframe);
            if (root && has_tag(doc, root, tag))
                found = root;
        }
    return found;
}

/* 1 when elem is the template or lies inside it: pasting the template
 * there would copy the template into itself. */
static IntT inside_template(F_ObjHandleT doc, F_ObjHandleT elem, F_ObjHandleT tmpl)
{
    IntT guard;
    for (guard = 0; elem && guard < CHAIN_GUARD; elem = F_ApiGetId(doc, elem, FP_ParentElement), ++guard)
        if (elem == tmpl)
            return 1;
    return 0;
}

/* Copies the template's contents and pastes them over the new element's;
 * 1 when both went through. A failed copy pastes nothing, so whatever the
 * clipboard held before never lands in the element. */
static IntT copy_and_paste(F_ObjHandleT doc, F_ObjHandleT tmpl, F_ObjHandleT elem)
{
    IntT kept = hv_ApiErrnoClear(), ok;
    /* Only the last test puts the kept number back: the ones before it
     * must still see FA_errno clear. */
    ok = hv_ElemSetLocation(doc, tmpl, hv_SELECT_CONTENTS) && hv_ApiErrnoOk(0) && F_ApiCopy(doc, 0) == FE_Success &&
         hv_ApiErrnoOk(0);
    ok = ok && hv_ElemSetLocation(doc, elem, hv_SELECT_CONTENTS) && hv_ApiErrnoOk(0) &&
         F_ApiPaste(doc, 0) == FE_Success && hv_ApiErrnoOk(kept);
    return ok;
}

/* The insertion point at the end of the content of the deepest first
 * child under elem. */
static void place_insertion_point(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT child;
    IntT guard = 0;
    while ((child = F_ApiGetId(doc, elem, FP_FirstChildElement)) != 0 && guard++ < CHAIN_GUARD)
        elem = child;
    hv_ElemSetLocation(doc, elem, hv_END_OF_BRANCH);
}

IntT ar_AutoInsertContent(F_ObjHandleT doc, F_ObjHandleT elem)
{
    F_ObjHandleT tmpl;
    F_ElementRangeT where;
    StringT tag;
    IntT applied;
    if (!doc || !elem || ar_AutoInsertRunning)
        return 0;
    tag = hv_ElemGetTag(doc, elem, 0);
    tmpl = hv_StrIsEmpty(tag) ? 0 : ar_FindAutoInsertTemplate(doc, tag);
    hv_StrFree(&tag);
    if (!tmpl || inside_template(doc, elem, tmpl))
        return 0;
    /* Without a place to keep the user's clipboard nothing is copied over
     * it. */
    if (F_ApiPushClipboard() != FE_Success)
        return 0;
    where = F_ApiGetElementRange(FV_SessionId, doc, FP_ElementSelection);
    ar_AutoInsertRunning = 1;
    applied = copy_and_paste(doc, tmpl, elem);
    ar_AutoInsertRunning = 0;
    F_ApiPopClipboard();
    if (applied)
        place_insertion_point(doc, elem);
    else
        /* Not left on the template: the user goes on where FrameMaker
         * put the insertion point. */
        F_ApiSetElementRange(FV_SessionId, doc, FP_ElementSelection, &where);
    return applied;
}

IntT ar_AutoInsertWanted(ConStringT tag)
{
    return ar_GeneralSettings.Setting12 == ar_SETTING_ON && hv_StringsFind(&ar_GeneralSettings.Setting13, hv_StrOrEmpty(tag), 1) < 0;
}

/* ---- The settings dialog ------------------------------------------- */

void ar_OpenAutoInsertSettings(void)
{
    ar_AutoInsertSettingsDlg = ar_OpenSettingsDialog(ar_AUTO_INSERT_RESOURCE);
    if (!ar_AutoInsertSettingsDlg)
        return;
    ar_FillAutoInsertSettings();
    F_ApiModalDialog(ar_DLG_AUTO_INSERT_SETTINGS, ar_AutoInsertSettingsDlg);
    ar_AutoInsertSettingsDlg = ar_EndSettingsDialog(ar_AutoInsertSettingsDlg);
}

void ar_FillAutoInsertSettings(void)
{
    F_ObjHandleT settingsDoc = ar_SettingsFiles.settingsDocId;
    F_ObjHandleT dlg = ar_AutoInsertSettingsDlg;
    IntT on = hv_SettingsRead(settingsDoc, ar_SETTINGS_GROUP_TAG, "Setting12", NULL, hv_SETTING_BOOL) == 1;
    IntT kept;
    ar_SettingItemsBegin(dlg);
    kept = hv_ApiErrnoClear();
    hv_DlgSetChecked(dlg, ar_AUTO_INSERT_ACTIVE, on);
    ar_SettingItemsShown("Setting12", ar_AUTO_INSERT_ACTIVE, ar_AUTO_INSERT_ACTIVE, ar_AUTO_INSERT_ACTIVE, kept);
    hv_StringsFree(&hv_SettingsList);
    hv_SettingsRead(settingsDoc, ar_SETTINGS_GROUP_TAG, "Setting13", NULL, hv_SETTING_LIST);
    kept = hv_ApiErrnoClear();
    hv_DlgSetLabels(dlg, ar_AUTO_INSERT_TAGS, &hv_SettingsList);
    ar_SettingItemsShown("Setting13", ar_AUTO_INSERT_TAGS - 1, ar_AUTO_INSERT_TAGS, ar_AUTO_INSERT_TAGS, kept);
    hv_StringsFree(&hv_SettingsList);
    ar_SettingItemsTell();
}

/* A setting the dialog could not show, left alone by the user, stays as
 * it is, in memory and in the document. */
void ar_AcceptAutoInsertSettings(void)
{
    F_ObjHandleT dlg = ar_AutoInsertSettingsDlg;
    ar_GeneralSettingsT *g = &ar_GeneralSettings;
    if (!ar_SettingItemsKept("Setting12")) {
        g->Setting12 = hv_DlgIsChecked(dlg, ar_AUTO_INSERT_ACTIVE) ? 1 : 0;
        ar_StoreSetting(ar_SETTINGS_GROUP_TAG, "Setting12", g->Setting12, NULL, hv_SETTING_BOOL);
    }
    if (!ar_SettingItemsKept("Setting13")) {
        hv_DlgGetLabels(&g->Setting13, dlg, ar_AUTO_INSERT_TAGS, "");
        hv_DlgGetLabels(&hv_SettingsList, dlg, ar_AUTO_INSERT_TAGS, "");
        ar_StoreSetting(ar_SETTINGS_GROUP_TAG, "Setting13", 0, NULL, hv_SETTING_LIST);
        hv_StringsFree(&hv_SettingsList);
    }
    ar_SettingItemsEnd();
    ar_AcceptSettingsDoc();
}

void ar_CancelAutoInsertSettings(void)
{
    ar_SettingItemsEnd();
    ar_CloseSettingsDoc(0);
}

void ar_AutoInsertNoOp(void)
{
}
