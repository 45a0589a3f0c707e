/*
 * settings_store.h -- where the plug-in's settings files are, the per-user
 * copies, the settings document's open and close for every reader and
 * writer, and the general settings of the group "SettingsGroupC" in
 * memory.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_SETTINGS_STORE_H
#define AR_SETTINGS_STORE_H

#include "platform/fapi.h"

#define ar_SETTINGS_IN_PLUGIN_FOLDER 1
#define ar_SETTINGS_PER_USER 2

#define ar_SETTINGS_DOC_NAME "HV_Arbolet_Settings.fm"
#define ar_SETTINGS_TEXT_NAME "HV_Arbolet_Settings.txt"
#define ar_INI_NAME "HV_Arbolet.ini"
#define ar_USER_SUBFOLDER "HV_Arbolet"
#define ar_SETTINGS_GROUP_TAG "SettingsGroupC"
#define ar_DEFAULT_WINDOW_LABEL "Adobe FrameMaker (Structured)"
#define ar_DEFAULT_FRAMESCRIPT_CLIENT "fsl"
#define ar_INI_WARNING_LINE "WARNING! DO NOT MODIFY THIS FILE!"

/* The settings files. The paths are the module's; the scripts document,
 * the temporary document and the INI file stay in the plug-in's folder. */
typedef struct ar_SettingsFilesT {
    StringT settingsDocPath;
    StringT settingsTextPath;
    StringT scriptsDocPath;
    StringT tempSettingsDocPath;
    StringT iniPath;
    /* The plug-in folder's settings document, wherever the settings live. */
    StringT shippedDocPath;
    F_ObjHandleT settingsDocId;     /* while open, else 0 */
    IntT settingsLocation;          /* ar_SETTINGS_... */
    /* 1 while settingsDocId is a copy the user has open on screen: the
     * store reads and writes it but never hides, saves or closes it. */
    IntT settingsDocIsUsers;
    /* 1 for a session whose per-user settings document is there but could
     * not be opened at start-up: the store opens the plug-in folder's copy
     * in its place and never saves it, so neither file is written. */
    IntT readsShippedCopy;
    /* While settingsDocIsUsers: 1 when their window already held changes
     * of their own, not saved, as the store took it. */
    IntT usersDocHadEdits;
    /* 1 when the last open of the settings document failed because
     * FrameMaker could not read the file as a document (damaged). */
    IntT lastOpenDamaged;
    /* The keys ar_StoreSetting could not store while the settings
     * document is open; told to the user when it is closed saved. */
    F_StringsT notStored;
} ar_SettingsFilesT;

extern ar_SettingsFilesT ar_SettingsFiles;

/* A boolean setting that is on, as the typed reader gives it: 1 only for
 * the text "True", 0 for anything else. */
#define ar_SETTING_ON 1

/* The general settings in memory, named by their keys. Setting3 is kept
 * as the book-processing conversion table, Setting28 and Setting29 as its
 * script histories. Strings and lists are the module's. */
typedef struct ar_GeneralSettingsT {
    IntT Setting1;                  /* reconfigure windows on open */
    IntT Setting2;                  /* ... including the Structure View */
    IntT Setting4;                  /* custom attribute editor on */
    IntT Setting5;                  /* when it appears: ar_LAUNCH_...; any other value never */
    F_StringsT Setting6;            /* tags for Setting5 2 and 3 */
    IntT Setting7;                  /* attribute auto-population on */
    IntT Setting8;                  /* no expand/collapse in the context menu */
    StringT Setting10;              /* FrameMaker's main window label */
    IntT Setting11;                 /* correct table titles after XML import */
    IntT Setting12;                 /* auto-insertion on */
    F_StringsT Setting13;           /* tags excluded from auto-insertion */
    IntT Setting14;                 /* show populated and required only */
    IntT Setting15;                 /* paste empty values */
    IntT Setting16;                 /* menu place: 1 main menus, 2 Element menu */
    IntT Setting17, Setting18, Setting19, Setting20, Setting21;
    IntT Setting22, Setting23, Setting24, Setting25;   /* modeless editor options */
    F_StringsT Setting26;           /* modeless editor's preferred attributes */
    StringT Setting27;              /* FrameScript client name */
} ar_GeneralSettingsT;

extern ar_GeneralSettingsT ar_GeneralSettings;

/* The dormant first-start greeting and upgrade re-copy: off, as start-up
 * leaves it. */
extern IntT ar_SettingsUpgradeChecksOn;

/* The paths formed in the plug-in's folder, the general settings at their
 * start-up defaults and the location decision from the plug-in folder's
 * INI file (first part of the module-wide defaults). */
void ar_InitSettingsFiles(void);
/* A settings file (the INI file, the additional-settings text file) read
 * as lines (hv_FileReadSettingsLines): a line too long to read is left out
 * whole, and with report 1 the lines left out are named to the user in one
 * message with the file's path. *refused (when given) receives how many
 * were left out. Returns what the reader returns; the caller releases the
 * lines. */
IntT ar_ReadSettingsFileLines(ConStringT path, F_StringsT *lines, IntT report, IntT *refused);
/* The location the INI file's (trimmed) lines give: 1 when the value of
 * SETTINGS_LOCATION begins with "IN", case ignored; else 2. */
IntT ar_SettingsLocationFromLines(const F_StringsT *lines);

/* Makes the per-user folder (every missing folder of its path) and its
 * missing files, and points the settings document and text file at it.
 * A file counts as there when the system reports attributes for it, so
 * a copy that one open fails on (locked by another program) is never
 * replaced. Per-user paths longer than the runtime takes are refused
 * rather than made. 1 when ready; 0 when something failed (the user has
 * been told). */
IntT ar_PrepareUserSettingsFolder(void);
/* The path of the settings document the session reads: settingsDocPath,
 * or the plug-in folder's copy while readsShippedCopy; the store's. */
ConStringT ar_SettingsDocPathInUse(void);
/* Opens the settings document hidden (or takes the user's open copy, an
 * open document whose path names the same file); its id, also kept in
 * settingsDocId; 0 when it could not be opened. */
F_ObjHandleT ar_OpenSettingsDoc(void);
/* Start-up's second chance when ar_OpenSettingsDoc failed: when the
 * per-user settings document is there, tells the user it could not be
 * opened, and for the rest of the session reads the plug-in folder's
 * copy instead (readsShippedCopy), writing neither. Its id, kept in
 * settingsDocId; 0 when the settings live in the plug-in's folder, the
 * per-user copy is missing, or the plug-in folder's copy does not open
 * either. */
F_ObjHandleT ar_OpenShippedSettingsInstead(void);
/* Writes one setting into the open settings document, as hv_SettingsWrite
 * does (kind 5 from hv_SettingsList). The one way the plug-in stores a
 * setting: a setting the document lacks (one made by an older version,
 * whose element definitions have no such attribute) or whose write
 * FrameMaker refuses is noted in notStored, and the close that saves the
 * document names every noted key to the user. 1 when stored. */
IntT ar_StoreSetting(ConStringT group, ConStringT key, IntT intValue, ConStringT stringValue, IntT kind);
/* Closes the kept settings document; with save 1 a changed document is
 * saved first (never the plug-in folder's copy read in place of the
 * user's), and a failed save is reported and the document closed without
 * saving; a save that went through (or was not needed) is followed by the
 * message naming the settings ar_StoreSetting could not store.
 * settingsDocId becomes 0 and notStored empty in every case. */
void ar_CloseSettingsDoc(IntT save);
/* A dialog's OK: stores what it wrote into the settings document in the
 * file and closes it as ar_CloseSettingsDoc does. The user's open copy
 * is saved when it held no unsaved changes of their own, after asking
 * when it did (their changes are saved with it, or both stay unsaved in
 * the window). While the session reads the plug-in folder's copy in
 * place of the user's, nothing is stored and the user is told. Every
 * dialog that stores settings ends its OK here. */
void ar_AcceptSettingsDoc(void);
/* For a dialog that works on the settings document while it is up:
 * opens the document, then the dialog's resource. When either fails the
 * user is told (a resource that does not open also sets
 * hv_OperationAborted), the document is left closed unsaved and the
 * result is 0; otherwise the dialog, not yet shown. */
F_ObjHandleT ar_OpenSettingsDialog(ConStringT resource);
/* After such a dialog's modal run: a settings document that neither OK
 * nor Cancel closed (the dialog could not be shown) is closed unsaved,
 * then the dialog is closed. Returns 0 for the caller's variable. */
F_ObjHandleT ar_EndSettingsDialog(F_ObjHandleT dlg);
/* Reads the general settings from the open settings document; the two
 * script histories only with the flag 1. */
void ar_ReadSettingsGroupC(IntT histories);
/* The menu place a stored menu-placement setting (Setting16) reads as:
 * 2, the Element menu, as it stands; any other number, 0 and a missing
 * one included, the main menus' 1. */
IntT ar_MenuPlaceOf(IntT stored);

/* For the readers of settings whose numbers must lie in a range: tells
 * the user, on FrameMaker's console, that the setting key of the group
 * element holds value (cut to 40 bytes), which is out of range, and what
 * it reads as instead. */
void ar_SayBadSetting(ConStringT group, ConStringT key, ConStringT value, ConStringT readsAs);

/* Offered and called by nothing: the versions kept in "HV_Settings" of a
 * document (100 for a missing one), and the merge of the plug-in's newer
 * settings groups into the user's document. */
void ar_ReadSettingsVersions(F_ObjHandleT docId, IntT *version1, IntT *version2);
/* 1 when the user's document was older than the temporary one (and below
 * 200), got its three groups and Version2 200, and was saved. */
IntT ar_MergeSettingsOnUpgrade(void);

#endif
