/*
 * startup.cpp -- F_ApiInitialize: the plug-in's one start-up sequence.
 *
 * FrameMaker calls it once per session, before any other callback; the
 * kind of initialisation it passes is not looked at.
 */
#include "tools/startup.h"

#include "Common/diagnostics.h"
#include "Common/strings.h"
#include "Common/string_lists.h"
#include "Common/text_files.h"
#include "tools/menus.h"
#include "xpath/engine.h"

StringT ar_VersionMajor = NULL;
StringT ar_VersionMinor = NULL;
IntT ar_FmMajorVersion = 0;
const IntT ar_BuiltForFmVersion = ar_BUILT_FOR_FM_VERSION;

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

void ar_InitGlobals(void)
{
    hv_StrAssign(&hv_CallClientName, "RE_Vevir");
    hv_StrAssign(&hv_CallClientMessage, "UpdateInsets");
    hv_DebugPromptCount = 0;
    /* The settings store, attribute settings, book-processing parameters,
     * editors and Structure View state set their own defaults here as
     * they come in, followed by the settings-location decision. */
}

void F_ApiInitialize(IntT initialization)
{
    (void)initialization;

    /* 1. Every string exchanged with FrameMaker is UTF-8 from here on. */
    F_FdeInit();
    F_ApiEnableUnicode(True);
    F_FdeInitFontEncs("UTF-8");

    /* 2. The debug prompts stay silent for the session. */
    hv_DebugPromptsOn = 0;

    /* 3-4. Versions. */
    hv_StrAssign(&ar_VersionMajor, "2");
    hv_StrAssign(&ar_VersionMinor, "40");
    ar_FmMajorVersion = F_ApiGetInt(FV_SessionId, FV_SessionId, FP_SessionVersionMajor);

    /* 5. XPath engine: default node-table limit and match count, 512-byte
     *    expressions. */
    xpath_Init(0, 512, 0);

    /* 6. Module-wide defaults and the settings location; per-user copies
     *    prepared when the settings live in the per-user folder. */
    ar_InitGlobals();

    /* 7. Settings document: attribute settings, window configuration and
     *    general settings read, then saved and closed. */

    /* 8. Notifications, in this order. */
    for (IntT i = 0; i < ar_StartupNotificationCount; ++i)
        F_ApiNotification(ar_StartupNotifications[i], True);

    /* 9. Main window label from the settings.
     * 10-11. Additional settings and their lines for the shortcut keys:
     *    the text file in the plug-in's folder; a missing file gives no
     *    lines, so no command gets a key. */
    F_StringsT lines = {0, NULL};
    StringT textPath = F_ApiClientDir();
    hv_StrAppend(&textPath, "\\" ar_SETTINGS_TEXT_FILE);
    hv_FileReadLines(textPath, &lines);
    hv_StrFree(&textPath);

    /* 12. Menus, separators and commands, placed as the settings say;
     *    the placement settings keep their defaults until the settings
     *    document is read. */
    ar_DefineMenus(&lines, 0, 0);
    hv_StringsFree(&lines);
}
