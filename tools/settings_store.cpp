/*
 * settings_store.cpp -- the settings files, the per-user copies, the
 * settings document's open and close, and the general settings (see
 * settings_store.h).
 */
#include "tools/settings_store.h"

#include "Common/documents/attributes.h"
#include "Common/documents/cancel.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/documents/settings_doc.h"
#include "Common/system/date_time_env.h"
#include "Common/system/paths.h"
#include "Common/system/programs.h"
#include "Common/system/text_files.h"
#include "Common/text/api_errno.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/settings_lines.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/utf8_text.h"
#include "Common/ui/dialogs.h"
#include "tools/menus.h"
#include "tools/messages.h"
#include "tools/process_book_parms.h"
#include "tools/startup.h"

ar_SettingsFilesT ar_SettingsFiles;
ar_GeneralSettingsT ar_GeneralSettings;
IntT ar_SettingsUpgradeChecksOn = 0;

#define NO_FOLDER_MESSAGE                                                                            \
    "The plugin was unable to create the following directory in which to store your settings:\n\n%s" \
    "\n\n The plugin is unable to initialize.\n\nYou may need to create this folder manually, after "  \
    "which the plugin should be able to initialize. You can find more information in the "            \
    "installation document.\n\nThis may be an installation configuration issue... please contact a "  \
    "system admin or Tarnhollow for more information."
#define NO_COPY_MESSAGE                                                                          \
    "A critical error occurred while creating and/or retrieving a copy of your local settings " \
    "at:\n\n%s\n\nPlease contact an administrator or Tarnhollow."
#define NOT_SAVED_MESSAGE                                                                   \
    "The plugin was unable to save your settings to the file:\n\n%s\n\nThe settings changed " \
    "now are kept until FrameMaker ends, and will be lost then."
#define NO_TEXT_COPY_MESSAGE                                                                      \
    "The plugin was unable to copy its additional settings file to:\n\n%s\n\nUntil the file is " \
    "there, the additional settings and the commands' shortcut keys keep their defaults."
#define UNREADABLE_COPY_MESSAGE                                                                     \
    "The plugin was unable to open your settings file:\n\n%s\n\nThe file has not been changed; " \
    "another program may be holding it. For this session the plugin reads the settings in its "   \
    "own folder:\n\n%s\n\nSettings changed in this session are not kept. Restart FrameMaker "     \
    "to use your own settings again."
#define DAMAGED_COPY_MESSAGE "The plugin was unable to read your settings file:\n\n%s\n\nThe file appears to be damaged; it has not been changed. For this session the plugin reads the settings in its own folder:\n\n%s\n\nSettings changed in this session are not kept. To use settings of your own again, replace the damaged file with a good copy, or remove it so that the plugin makes a new one when FrameMaker next starts."
#define NOT_STORED_MESSAGE "The settings could not be stored: your settings file could not be opened when FrameMaker started:\n\n%s\n\nThe settings changed now are kept until FrameMaker ends, and will be lost then."
#define NOT_ALL_STORED_MESSAGE "The plugin was unable to store these settings in your settings document:\n\n%s\n\nThe file:\n\n%s\n\nThe document may come from an older version of the plugin, which lacks them, or FrameMaker refused to change them. The settings named are kept until FrameMaker ends, and will be lost then; the others were stored."
#define SAVE_OPEN_COPY_QUESTION "Your settings document is open in a window, with changes of your own that are not saved:\n\n%s\n\nSave that window now, with your changes and the new settings?\n\nWith No, both stay in the window, not saved, until you save it."
#define LONG_LINE_MESSAGE                                                                          \
    "The plugin ignored each line of its settings file that is too long to read (more than 2047 " \
    "bytes):\n\n%s\n\nLine number: %s\n\nNothing on such a line was read: a setting on it keeps its " \
    "default."
/* Names the cause when APPDATA gives no usable folder. */
#define NO_APPDATA_FOLDER "%%APPDATA%%\\Adobe\\FrameMaker\\%s\\Tarnhollow\\" ar_USER_SUBFOLDER " (%s)"
#define APPDATA_NOT_SET "the environment variable APPDATA is not set"
#define APPDATA_TOO_LONG "the value of the environment variable APPDATA is too long"
#define APPDATA_NOT_FULL "the environment variable APPDATA holds \"%s\", which is not a full path"

/* A new path "<folder>\<name>" formatted in the shared buffer; NULL when
 * it would not fit (refused, never cut short). */
static StringT path_in(ConStringT folder, ConStringT name)
{
    IntT n = F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, "%s\\%s", hv_StrOrEmpty(folder), name);
    if (n < 0 || n >= hv_MSG_BUFFER_SIZE)
        return NULL;
    return hv_StrCopy(hv_MsgBuffer);
}

/* A message with one text filled in, bounded (an over-long text is cut). */
static void show_with(ConStringT format, ConStringT text)
{
    char buf[hv_MSG_BUFFER_SIZE];
    F_Sprintf(buf, sizeof buf, format, hv_StrOrEmpty(text));
    ar_ShowMessage(buf);
}

static void set_path(StringT *holder, ConStringT folder, ConStringT name)
{
    StringT p = path_in(folder, name);
    hv_StrFree(holder);
    *holder = p ? p : hv_StrCopy("");
}

/* Tells the user which lines of the file were too long to read: one
 * message naming the file and the lines' numbers, bounded (a list too long
 * for it is cut). */
static void show_long_lines(ConStringT path, const F_IntsT *numbers)
{
    char buf[hv_MSG_BUFFER_SIZE];
    char one[16];
    StringT list = hv_StrCopy("");
    for (UIntT i = 0; numbers->val && i < numbers->len; ++i) {
        F_Sprintf(one, sizeof one, i ? ", %d" : "%d", (int)numbers->val[i]);
        hv_StrAppend(&list, one);
    }
    F_Sprintf(buf, sizeof buf, LONG_LINE_MESSAGE, hv_StrOrEmpty(path), list);
    hv_StrFree(&list);
    ar_ShowMessage(buf);
}

IntT ar_ReadSettingsFileLines(ConStringT path, F_StringsT *lines, IntT report, IntT *refused)
{
    F_IntsT tooLong = {0, NULL};
    IntT read = hv_FileReadSettingsLines(path, lines, &tooLong);
    if (report == 1 && tooLong.len > 0)
        show_long_lines(path, &tooLong);
    if (refused)
        *refused = (IntT)tooLong.len;
    hv_IntsFree(&tooLong);
    return read;
}

IntT ar_SettingsLocationFromLines(const F_StringsT *lines)
{
    StringT value = hv_SettingsGetString(lines, "SETTINGS_LOCATION", 0, "=", 1, "");
    IntT location = F_StrIPrefix(value, "IN") ? ar_SETTINGS_IN_PLUGIN_FOLDER : ar_SETTINGS_PER_USER;
    hv_StrFree(&value);
    return location;
}

static void init_general_settings(void)
{
    ar_GeneralSettingsT *g = &ar_GeneralSettings;
    hv_StringsFree(&g->Setting6);
    hv_StringsFree(&g->Setting13);
    hv_StringsFree(&g->Setting26);
    hv_StrFree(&g->Setting10);
    hv_StrFree(&g->Setting27);
    ar_GeneralSettingsT fresh = {};
    *g = fresh;
    g->Setting10 = hv_StrCopy(ar_DEFAULT_WINDOW_LABEL);
    g->Setting16 = ar_MENU_IN_MAIN_AND_BOOK;
    g->Setting27 = hv_StrCopy(ar_DEFAULT_FRAMESCRIPT_CLIENT);
}

void ar_InitSettingsFiles(void)
{
    ar_SettingsFilesT *f = &ar_SettingsFiles;
    StringT dir = F_ApiClientDir();
    set_path(&f->settingsDocPath, dir, ar_SETTINGS_DOC_NAME);
    set_path(&f->settingsTextPath, dir, ar_SETTINGS_TEXT_NAME);
    set_path(&f->scriptsDocPath, dir, "HV_Arbolet_Scripts.fm");
    set_path(&f->tempSettingsDocPath, dir, "HV_SettingsTEMP_AR.fm");
    set_path(&f->iniPath, dir, ar_INI_NAME);
    set_path(&f->shippedDocPath, dir, ar_SETTINGS_DOC_NAME);
    hv_StrFree(&dir);
    f->settingsDocId = 0;
    f->settingsDocIsUsers = 0;
    f->readsShippedCopy = 0;
    hv_StringsFree(&f->notStored);
    init_general_settings();

    f->settingsLocation = ar_SETTINGS_PER_USER;
    F_StringsT lines = {0, NULL};
    if (ar_ReadSettingsFileLines(f->iniPath, &lines, 1, NULL)) {
        hv_StringsTrim(&lines);
        f->settingsLocation = ar_SettingsLocationFromLines(&lines);
    }
    hv_StringsFree(&lines);
}

/* Writes the per-user INI file's three lines. */
static void write_user_ini(ConStringT path, ConStringT version)
{
    F_StringsT lines = {0, NULL};
    hv_StringsPush(&lines, version);
    hv_StringsPush(&lines, "");
    hv_StringsPush(&lines, ar_INI_WARNING_LINE);
    hv_FileWriteLines(path, &lines);
    hv_StringsFree(&lines);
}

/* Copies the plug-in folder's settings document to the per-user path by
 * opening it hidden (as a new document, so a copy the user has open is
 * never touched) and saving it there, or by a plain file copy when that
 * save fails. 1 when the copy exists afterwards. */
static IntT copy_settings_doc(ConStringT from, ConStringT to)
{
    hv_ApiErrnoClear();
    F_ObjHandleT doc = hv_DocOpenAsNew(from, hv_OPEN_HIDDEN);
    /* A file FrameMaker cannot read as a document would be no settings
     * at all, and a copy that is there is never replaced: none is made,
     * so the next start tries again. */
    if (!doc && FA_errno == FE_BadParameter)
        return 0;
    F_ObjHandleT saved = doc ? hv_DocSaveTo(doc, to) : 0;
    if (doc)
        F_ApiClose(saved ? saved : doc, FF_CLOSE_MODIFIED);
    if (saved)
        return 1;
    F_RtCopyFile(from, to, True);
    return hv_IsRegularFile(to);
}

/* 1 when the per-user path is one the runtime can take. */
static IntT user_path_ok(ConStringT path)
{
    return path && F_StrLen(path) <= hv_RUNTIME_PATH_MAX;
}

/* The per-user folder cannot be had from APPDATA: says why (not set, so
 * long that the folder's paths cannot be used, or a path that is not a
 * full one, such as a variable left unexpanded, which would put the
 * folder wherever FrameMaker's current folder happens to be). */
static void show_no_appdata_folder(void)
{
    char where[1024], cause[640], value[512];
    StringT appdata = hv_GetEnv("APPDATA");
    StringT version = hv_GetFmVersion(F_ApiGetInt(FV_SessionId, FV_SessionId, FP_VersionMinor) != 0);
    if (hv_StrIsEmpty(appdata))
        F_Sprintf(cause, sizeof cause, "%s", APPDATA_NOT_SET);
    else if (!hv_PathIsFull(appdata)) {
        hv_StrCopyCut(value, (IntT)sizeof value, appdata);
        F_Sprintf(cause, sizeof cause, APPDATA_NOT_FULL, value);
    } else
        F_Sprintf(cause, sizeof cause, "%s", APPDATA_TOO_LONG);
    F_Sprintf(where, sizeof where, NO_APPDATA_FOLDER, version, cause);
    hv_StrFree(&version);
    hv_StrFree(&appdata);
    show_with(NO_FOLDER_MESSAGE, where);
}

/* 1 when APPDATA is set to a full path: a relative one is never used. */
static IntT appdata_is_full(void)
{
    StringT appdata = hv_GetEnv("APPDATA");
    IntT full = hv_PathIsFull(appdata);
    hv_StrFree(&appdata);
    return full;
}

IntT ar_PrepareUserSettingsFolder(void)
{
    ar_SettingsFilesT *f = &ar_SettingsFiles;
    IntT result = 1;
    StringT makerFolder = hv_GetSettingsFolder("", "", 0);
    StringT userFolder = hv_GetSettingsFolder("", ar_USER_SUBFOLDER, 0);
    F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, "%s.%s", hv_StrOrEmpty(ar_VersionMajor),
              hv_StrOrEmpty(ar_VersionMinor));
    StringT version = hv_StrCopy(hv_MsgBuffer);
    StringT userIni = path_in(userFolder, ar_INI_NAME);
    StringT userDoc = path_in(userFolder, ar_SETTINGS_DOC_NAME);
    StringT userText = path_in(userFolder, ar_SETTINGS_TEXT_NAME);
    if (hv_StrEquals(makerFolder, hv_SETTINGS_FOLDER_ERROR) || hv_StrEquals(userFolder, hv_SETTINGS_FOLDER_ERROR) ||
        !appdata_is_full() || !user_path_ok(userIni) || !user_path_ok(userDoc) || !user_path_ok(userText)) {
        /* No usable APPDATA: never make a folder named "error", nor one
         * under the current folder, nor files whose existence the runtime
         * cannot test (they would be copied over at every start). */
        show_no_appdata_folder();
        result = 0;
        goto done;
    }

    {
        /* The version the per-user files were made by. */
        F_StringsT iniLines = {0, NULL};
        hv_FileReadLines(userIni, &iniLines);
        StringT madeBy = hv_StrCopy(iniLines.len > 0 ? iniLines.val[0] : "");
        hv_StringsFree(&iniLines);

        if (!hv_FolderExists(userFolder)) {
            /* Folders are made with the platform's folder calls: no
             * command line is run with a path from the environment. */
            hv_ShellMakeDir(makerFolder);
            hv_ShellMakeDir(userFolder);
        }
        if (!hv_FolderExists(userFolder)) {
            show_with(NO_FOLDER_MESSAGE, userFolder);
            hv_StrFree(&madeBy);
            result = 0;
            goto done;
        }
        IntT upgrade = ar_SettingsUpgradeChecksOn && !hv_StrEquals(madeBy, "") && !hv_StrEqualsNoCase(madeBy, version);
        hv_StrFree(&madeBy);
        /* "There" by the file's attributes: a file that is there but
         * cannot be opened just now is never written over. */
        if (!hv_IsRegularFile(userIni) || upgrade)
            write_user_ini(userIni, version);
        if (upgrade)
            F_RtCopyFile(f->settingsDocPath, userDoc, False);
        if (!hv_IsRegularFile(userDoc) && !copy_settings_doc(f->settingsDocPath, userDoc)) {
            show_with(NO_COPY_MESSAGE, userDoc);
            result = 0;
        }
        if (!hv_IsRegularFile(userText) && !F_RtCopyFile(f->settingsTextPath, userText, True))
            show_with(NO_TEXT_COPY_MESSAGE, userText);
    }

    /* The settings go with the per-user folder whatever the copies gave. */
    hv_StrAssign(&f->settingsDocPath, userDoc);
    hv_StrAssign(&f->settingsTextPath, userText);
done:
    hv_StrFree(&makerFolder);
    hv_StrFree(&userFolder);
    hv_StrFree(&version);
    hv_StrFree(&userIni);
    hv_StrFree(&userDoc);
    hv_StrFree(&userText);
    return result;
}

ConStringT ar_SettingsDocPathInUse(void)
{
    const ar_SettingsFilesT *f = &ar_SettingsFiles;
    return f->readsShippedCopy ? f->shippedDocPath : f->settingsDocPath;
}

F_ObjHandleT ar_OpenSettingsDoc(void)
{
    ar_SettingsFilesT *f = &ar_SettingsFiles;
    F_ObjHandleT open = hv_DocFindByFile(ar_SettingsDocPathInUse());
    hv_StringsFree(&f->notStored);
    if (open && F_ApiGetInt(FV_SessionId, open, FP_IsOnScreen)) {
        f->settingsDocId = open;
        f->settingsDocIsUsers = 1;
        f->usersDocHadEdits = F_ApiGetInt(FV_SessionId, open, FP_DocIsModified) != 0;
        f->lastOpenDamaged = 0;
        return open;
    }
    f->settingsDocIsUsers = 0;
    f->usersDocHadEdits = 0;
    hv_ApiErrnoClear();
    f->settingsDocId = hv_DocOpenUsual(ar_SettingsDocPathInUse(), hv_OPEN_HIDDEN);
    /* FrameMaker tells a file it could not read as a document apart from
     * one it could not open at all (held by another program, say). */
    f->lastOpenDamaged = !f->settingsDocId && FA_errno == FE_BadParameter;
    return f->settingsDocId;
}

F_ObjHandleT ar_OpenShippedSettingsInstead(void)
{
    ar_SettingsFilesT *f = &ar_SettingsFiles;
    if (f->readsShippedCopy || hv_PathsSame(f->settingsDocPath, f->shippedDocPath) ||
        !hv_IsRegularFile(f->settingsDocPath))
        return 0;
    IntT damaged = f->lastOpenDamaged;
    f->readsShippedCopy = 1;
    if (!ar_OpenSettingsDoc()) {
        f->readsShippedCopy = 0;
        return 0;
    }
    char text[hv_MSG_BUFFER_SIZE];
    F_Sprintf(text, sizeof text, damaged ? DAMAGED_COPY_MESSAGE : UNREADABLE_COPY_MESSAGE, f->settingsDocPath,
              f->shippedDocPath);
    ar_ShowMessage(text);
    return f->settingsDocId;
}

IntT ar_StoreSetting(ConStringT group, ConStringT key, IntT intValue, ConStringT stringValue, IntT kind)
{
    ar_SettingsFilesT *f = &ar_SettingsFiles;
    IntT kept, stored = 0;
    /* hv_SettingsWrite creates no setting: one the document lacks would
     * be lost without a word. */
    if (hv_SettingsHas(f->settingsDocId, group, key)) {
        kept = hv_ApiErrnoClear();
        hv_SettingsWrite(f->settingsDocId, group, key, intValue, stringValue, kind);
        stored = hv_ApiErrnoOk(kept);
    }
    if (!stored && hv_StringsFind(&f->notStored, key, 1) < 0)
        hv_StringsPush(&f->notStored, key);
    return stored;
}

/* Names the settings ar_StoreSetting could not store, in one message
 * (bounded: a list too long for it is cut). */
static void tell_not_stored(void)
{
    const ar_SettingsFilesT *f = &ar_SettingsFiles;
    char text[hv_MSG_BUFFER_SIZE], keys[1024];
    StringT list;
    if (f->notStored.len == 0)
        return;
    list = hv_StringsJoin(&f->notStored, ", ");
    hv_StrCopyCut(keys, (IntT)sizeof keys, list);
    hv_StrFree(&list);
    F_Sprintf(text, sizeof text, NOT_ALL_STORED_MESSAGE, keys, hv_StrOrEmpty(f->settingsDocPath));
    ar_ShowMessage(text);
}

/* Forgets the document: settingsDocId 0, nothing noted. */
static void forget_settings_doc(void)
{
    ar_SettingsFilesT *f = &ar_SettingsFiles;
    f->settingsDocId = 0;
    f->settingsDocIsUsers = 0;
    f->usersDocHadEdits = 0;
    hv_StringsFree(&f->notStored);
}

void ar_CloseSettingsDoc(IntT save)
{
    ar_SettingsFilesT *f = &ar_SettingsFiles;
    F_ObjHandleT id = f->settingsDocId;
    IntT saved = 1;
    if (hv_KIND_OF(id) == hv_KIND_DOC && !f->settingsDocIsUsers) {
        if (save == 1 && !f->readsShippedCopy && F_ApiGetInt(FV_SessionId, id, FP_DocIsModified) &&
            !hv_DocSaveOwn(id)) {
            show_with(NOT_SAVED_MESSAGE, f->settingsDocPath);
            saved = 0;
        }
        F_ApiClose(id, FF_CLOSE_MODIFIED);
    }
    if (save == 1 && saved && !f->readsShippedCopy)
        tell_not_stored();
    forget_settings_doc();
}

void ar_AcceptSettingsDoc(void)
{
    ar_SettingsFilesT *f = &ar_SettingsFiles;
    F_ObjHandleT id = f->settingsDocId;
    IntT changed = hv_KIND_OF(id) == hv_KIND_DOC && F_ApiGetInt(FV_SessionId, id, FP_DocIsModified);
    if ((changed || f->notStored.len > 0) && f->readsShippedCopy) {
        show_with(NOT_STORED_MESSAGE, f->settingsDocPath);
        ar_CloseSettingsDoc(0);
        return;
    }
    if (!f->settingsDocIsUsers) {
        ar_CloseSettingsDoc(1);
        return;
    }
    /* The user's own window: stays open; saved only as they would. */
    if (changed) {
        char question[hv_MSG_BUFFER_SIZE];
        F_Sprintf(question, sizeof question, SAVE_OPEN_COPY_QUESTION, f->settingsDocPath);
        if ((!f->usersDocHadEdits || ar_AskYesNo(question)) && !hv_DocSaveOwn(id)) {
            show_with(NOT_SAVED_MESSAGE, f->settingsDocPath);
            ar_CloseSettingsDoc(0);
            return;
        }
    }
    tell_not_stored();
    ar_CloseSettingsDoc(0);
}

F_ObjHandleT ar_OpenSettingsDialog(ConStringT resource)
{
    F_ObjHandleT dlg;
    if (!ar_OpenSettingsDoc()) {
        ar_ShowMessage(ar_MSG_SETTINGS_DOC_ERROR);
        return 0;
    }
    dlg = F_ApiOpenResource(FO_DialogResource, resource);
    if (!dlg) {
        ar_ShowMessage(ar_MSG_DIALOG_ERROR);
        hv_OperationAborted = 1;
        ar_CloseSettingsDoc(0);
    }
    return dlg;
}

F_ObjHandleT ar_EndSettingsDialog(F_ObjHandleT dlg)
{
    if (ar_SettingsFiles.settingsDocId)
        ar_CloseSettingsDoc(0);
    return hv_DlgCloseResource(dlg);
}

/* ---- Reading "SettingsGroupC" ------------------------------------ */

void ar_SayBadSetting(ConStringT group, ConStringT key, ConStringT value, ConStringT readsAs)
{
    F_Printf(NULL, "HV Arbolet: the setting %s of %s in the settings document holds \"%.40s\", which is out of range; it reads as %s.\n", hv_StrOrEmpty(key), hv_StrOrEmpty(group), hv_StrOrEmpty(value),
             hv_StrOrEmpty(readsAs));
}

static IntT read_value(ConStringT key, IntT kind)
{
    return hv_SettingsRead(ar_SettingsFiles.settingsDocId, ar_SETTINGS_GROUP_TAG, key, NULL, kind);
}

/* A string setting: the sentinel of a missing or empty one gives the
 * fallback. */
static void read_string(ConStringT key, ConStringT fallback, StringT *holder)
{
    StringT value = NULL;
    hv_SettingsRead(ar_SettingsFiles.settingsDocId, ar_SETTINGS_GROUP_TAG, key, &value, hv_SETTING_STRING);
    hv_StrFree(holder);
    if (hv_StrIsEmpty(value)) {
        hv_StrFree(&value);
        value = hv_StrCopy(fallback);
    }
    *holder = value;
}

/* A list setting replaces the list; a missing one gives an empty list. */
static void read_list(ConStringT key, F_StringsT *list)
{
    hv_StringsFree(&hv_SettingsList);
    read_value(key, hv_SETTING_LIST);
    hv_StringsFree(list);
    *list = hv_SettingsList;
    hv_SettingsList.len = 0;
    hv_SettingsList.val = NULL;
}

IntT ar_MenuPlaceOf(IntT stored)
{
    return stored == ar_MENU_IN_ELEMENT_MENU ? ar_MENU_IN_ELEMENT_MENU : ar_MENU_IN_MAIN_AND_BOOK;
}

void ar_ReadSettingsGroupC(IntT histories)
{
    ar_GeneralSettingsT *g = &ar_GeneralSettings;
    if (histories == 1) {
        read_list("Setting28", &pb_pre_script_history);
        read_list("Setting29", &pb_post_script_history);
    }
    g->Setting1 = read_value("Setting1", hv_SETTING_BOOL);
    g->Setting2 = read_value("Setting2", hv_SETTING_BOOL);
    g->Setting11 = read_value("Setting11", hv_SETTING_BOOL);
    read_string("Setting3", ar_NO_CONVERSION_TABLE, &ar_ProcessBookParms.pb_conversion_table_path);
    if (!hv_StrEquals(ar_ProcessBookParms.pb_conversion_table_path, ar_NO_CONVERSION_TABLE))
        hv_PathNormalize(&ar_ProcessBookParms.pb_conversion_table_path, 0, 0);
    g->Setting7 = read_value("Setting7", hv_SETTING_BOOL);
    g->Setting15 = read_value("Setting15", hv_SETTING_BOOL);
    g->Setting4 = read_value("Setting4", hv_SETTING_BOOL);
    g->Setting14 = read_value("Setting14", hv_SETTING_BOOL);
    /* Every integer has its meaning here: a rule other than 1 to 5
     * launches nothing. A menu place other than 2 is the main menus' 1,
     * so that the menus, the dialog and what OK stores agree on it. */
    g->Setting5 = read_value("Setting5", hv_SETTING_INT);
    g->Setting16 = ar_MenuPlaceOf(read_value("Setting16", hv_SETTING_INT));
    read_list("Setting6", &g->Setting6);
    g->Setting8 = read_value("Setting8", hv_SETTING_BOOL);
    read_string("Setting10", "", &g->Setting10);
    read_string("Setting27", ar_DEFAULT_FRAMESCRIPT_CLIENT, &g->Setting27);
    g->Setting12 = read_value("Setting12", hv_SETTING_BOOL);
    read_list("Setting13", &g->Setting13);
    IntT *modeless[] = {&g->Setting17, &g->Setting18, &g->Setting19, &g->Setting20, &g->Setting21,
                        &g->Setting22, &g->Setting23, &g->Setting24, &g->Setting25};
    for (IntT i = 0; i < 9; ++i) {
        char key[16];
        F_Sprintf(key, sizeof key, "Setting%d", (int)(17 + i));
        *modeless[i] = read_value(key, hv_SETTING_BOOL);
    }
    read_list("Setting26", &g->Setting26);
}

/* ---- Dormant upgrade ---------------------------------------------- */

#define VERSIONS_TAG "HV_Settings"
#define MISSING_VERSION 100

static IntT read_version(F_ObjHandleT docId, ConStringT attr)
{
    StringT text = NULL;
    hv_SettingsRead(docId, VERSIONS_TAG, attr, &text, hv_SETTING_STRING);
    IntT v = hv_StrIsEmpty(text) ? MISSING_VERSION : F_StrAlphaToInt(text);
    hv_StrFree(&text);
    return v;
}

void ar_ReadSettingsVersions(F_ObjHandleT docId, IntT *version1, IntT *version2)
{
    if (version1)
        *version1 = read_version(docId, "Version1");
    if (version2)
        *version2 = read_version(docId, "Version2");
}

/* Copies the group of that tag from the source document into the target
 * through the clipboard, replacing the target's element. 0 when FrameMaker
 * refused the copy or the paste; 1 when done, or when either document
 * lacks the group (nothing to take). */
static IntT copy_group(F_ObjHandleT from, F_ObjHandleT to, ConStringT tag)
{
    F_ObjHandleT src = hv_ElemFindByAttrValue(from, 0, tag, "*", "*", "Main");
    F_ObjHandleT dst = hv_ElemFindByAttrValue(to, 0, tag, "*", "*", "Main");
    if (!src || !dst)
        return 1;
    hv_ElemSelect(from, src);
    if (F_ApiCopy(from, 0) != FE_Success)
        return 0;
    hv_ElemSelect(to, dst);
    return F_ApiPaste(to, 0) == FE_Success;
}

IntT ar_MergeSettingsOnUpgrade(void)
{
    ar_SettingsFilesT *f = &ar_SettingsFiles;
    F_ObjHandleT user = hv_DocOpenUsual(f->settingsDocPath, hv_OPEN_HIDDEN);
    F_ObjHandleT temp = hv_DocOpenUsual(f->tempSettingsDocPath, hv_OPEN_HIDDEN);
    IntT merged = 0;
    if (user && temp) {
        IntT userVersion = 0, tempVersion = 0;
        ar_ReadSettingsVersions(user, NULL, &userVersion);
        ar_ReadSettingsVersions(temp, NULL, &tempVersion);
        if (userVersion < tempVersion && userVersion < 200) {
            /* The version is raised, and the document saved, only once
             * every group came over: a merge cut short is left unsaved
             * and tried again at the next start. */
            if (copy_group(temp, user, ar_SETTINGS_GROUP_TAG) && copy_group(temp, user, "AttributeSettings") &&
                copy_group(temp, user, "WindowConfigParams")) {
                hv_SettingsWrite(user, VERSIONS_TAG, "Version2", 200, NULL, hv_SETTING_INT);
                merged = hv_DocSaveOwn(user) != 0;
            }
        }
    }
    if (temp)
        F_ApiClose(temp, FF_CLOSE_MODIFIED);
    if (user)
        F_ApiClose(user, FF_CLOSE_MODIFIED);
    return merged;
}
