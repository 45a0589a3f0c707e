/*
 * startup.cpp -- F_ApiInitialize: the plug-in's one start-up sequence.
 *
 * FrameMaker calls it once per session, before any other callback; the
 * kind of initialisation it passes is not looked at.
 */
#include "tools/startup.h"

#include "Common/documents/developer_tools.h"
#include "Common/documents/diagnostics.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "tools/additional_settings.h"
#include "tools/attr_settings.h"
#include "tools/client_calls.h"
#include "tools/auto_populate.h"
#include "tools/markup_clipboard.h"
#include "tools/menus.h"
#include "tools/messages.h"
#include "tools/modeless_editor.h"
#include "tools/process_book_parms.h"
#include "tools/referenced_files.h"
#include "tools/settings_store.h"
#include "tools/structure_view_tools.h"
#include "tools/window_config.h"
#include "xpath/engine.h"
#include "xpath/params.h"

StringT ar_VersionMajor = NULL;
StringT ar_VersionMinor = NULL;
IntT ar_FmMajorVersion = 0;
const IntT ar_BuiltForFmVersion = ar_BUILT_FOR_FM_VERSION;

/* The notifications the plug-in listens to, in the order it registers
 * them. All are documents' and the session's: FrameMaker tells of a MIF
 * save, and of opening, saving and closing a book, by notifications of
 * their own, which are not among them. */
const IntT ar_StartupNotifications[] = {
    FA_Note_PreWrapElement,   FA_Note_PostWrapElement,  FA_Note_PostChangeElement,
    FA_Note_PreFunction,      FA_Note_PostFunction,     FA_Note_PreOpenDoc,
    FA_Note_PostOpenDoc,      FA_Note_PostDragElement,  FA_Note_PostMouseCommand,
    FA_Note_PreSetAttrValue,  FA_Note_PostSetAttrValue, FA_Note_PreQuitDoc,
    FA_Note_PostQuitDoc,      FA_Note_PreQuitSession,   FA_Note_ClientCall,
    FA_Note_PostOpenXML,      FA_Note_PreInsertElement, FA_Note_PostInsertElement,
    FA_Note_PreSaveDoc,       FA_Note_PreSaveXML,       FA_Note_Dialog_Create,
};
const IntT ar_StartupNotificationCount =
    (IntT)(sizeof ar_StartupNotifications / sizeof ar_StartupNotifications[0]);

#define NO_SETTINGS_DOC_MESSAGE                                                                          \
    "The Tarnhollow Arbolet plugin is unable to open its settings file, This file is important for " \
    "normal functionality. Without it, the plugin will certainly malfunction and may cause "          \
    "crashes.\n\nPlease disable the plugin in your maker.ini file and contact Tarnhollow."

/* The additional-settings lines the shortcut keys are read from, kept
 * from their second reading until the commands are defined. */
static F_StringsT startup_shortcut_lines = {0, NULL};

void ar_InitGlobals(void)
{
    ar_InitSettingsFiles();
    ar_InitProcessBookParms();
    ar_InitAdditionalSettings();
    hv_StrAssign(&hv_CallClientName, "RE_Vevir");
    hv_StrAssign(&hv_CallClientMessage, "UpdateInsets");
    hv_DebugPromptCount = 0;
    /* The expression evaluator's "$" tokens are the XPath parameters. */
    hv_ParamLookup = xpath_GetParam;
    ar_FreeAttrSettingList(&ar_AttrSettings);
    ar_BookWarningShown = 0;
    ar_InitMarkupClipboard();
    ar_InitClientCalls();
    ar_InitSelectAllState();
    ar_InitModelessEditor();
    ar_InitRefFileManager();
}

void F_ApiInitialize(IntT initialization)
{
    (void)initialization;

    /* Every string exchanged with FrameMaker is UTF-8 from here on. */
    F_FdeInit();
    F_ApiEnableUnicode(True);
    F_FdeInitFontEncs("UTF-8");

    hv_DebugPromptsOn = 0;

    hv_StrAssign(&ar_VersionMajor, "2");
    hv_StrAssign(&ar_VersionMinor, "40");
    ar_FmMajorVersion = F_ApiGetInt(FV_SessionId, FV_SessionId, FP_VersionMajor);

    /* The default node-table limit and match count, 512-byte expressions. */
    xpath_Init(0, 512, 0);

    /* Setting the module-wide defaults also reads, from the INI file,
     * where the settings live. */
    ar_InitGlobals();
    if (ar_SettingsFiles.settingsLocation == ar_SETTINGS_PER_USER)
        ar_PrepareUserSettingsFolder();

    /* The settings document is closed again, saved when changed. A
     * per-user copy that is there but does not open is left alone and the
     * plug-in folder's copy read in its place. */
    if (ar_OpenSettingsDoc() || ar_OpenShippedSettingsInstead()) {
        ar_ReadAttrSettings(ar_SettingsFiles.settingsDocId);
        ar_ReadWindowConfig();
        ar_ReadSettingsGroupC(1);
        ar_CloseSettingsDoc(1);
    } else {
        ar_ShowMessage(NO_SETTINGS_DOC_MESSAGE);
    }

    /* The notifications are asked for in the table's order. */
    for (IntT i = 0; i < ar_StartupNotificationCount; ++i)
        F_ApiNotification(ar_StartupNotifications[i], True);

    /* The main window's label is the default one when the settings
     * document was not read. */
    if (!hv_StrIsEmpty(ar_GeneralSettings.Setting10))
        F_ApiSetString(FV_SessionId, FV_SessionId, FP_Label, ar_GeneralSettings.Setting10);

    /* The additional settings are read twice: once with the warning for
     * an invalid file, then their lines again, without it, for the
     * shortcut keys. */
    ar_ReadAdditionalSettings(0);
    ar_ReadAdditionalSettingsLines(&startup_shortcut_lines, 0);

    ar_DefineMenus(&startup_shortcut_lines, ar_GeneralSettings.Setting16, ar_GeneralSettings.Setting8);
    hv_StringsFree(&startup_shortcut_lines);
}
