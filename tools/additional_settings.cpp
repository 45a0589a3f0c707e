/*
 * additional_settings.cpp -- reading the additional-settings text file
 * (see additional_settings.h).
 */
#include "tools/additional_settings.h"

#include "Common/system/programs.h"
#include "Common/text/library_state.h"
#include "Common/text/settings_lines.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "tools/messages.h"
#include "tools/settings_store.h"

ar_AdditionalSettingsT ar_AdditionalSettings;

#define INVALID_FILE_WARNING                                                                     \
    "--> HV Arbolet message <--\n\nThe settings file at:\n\n%s\n\n...appears to be invalid, or " \
    "perhaps the file is empty. Without this file, the settings cannot be read and the software " \
    "may not work as expected."

#define OPEN_FILE_NOTE                                                                               \
    "This command will attempt to open a text file containing additional plugin settings in Notepad, " \
    "at the following path:\n\n%s\n\nIf the file does not open, the plugin may not have the correct "   \
    "path to your Notepad.exe file, which is a setting in this file. Or, the file may not exist. If "   \
    "you have trouble, make sure the file exists and that the path to Notepad.exe is specified "         \
    "correctly within.\n\nOne additional note... to implement any changes made within this file, you "  \
    "must save it and then select HV Arbolet > Re-read Additional Settings From File. Some settings "   \
    "may require a FrameMaker restart and are noted as such within the file."

// The start-up values differ from the read defaults in ar_ReadAdditionalSettings. The Notepad path
// starts empty here but falls back to ar_DEFAULT_NOTEPAD_PATH when read. The initial warning
// starts at 0 here but defaults to 1 when read.
void ar_InitAdditionalSettings(void)
{
    hv_StrAssign(&ar_AdditionalSettings.NOTEPAD_EXE_PATH, "");
    hv_StrAssign(&ar_AdditionalSettings.CTRL_A_SPECIAL_BEHAVIOR, "None");
    ar_AdditionalSettings.selectAllMode = ar_SELECT_ALL_USUAL;
    ar_AdditionalSettings.CTRL_A_DO_INITIAL_WARNING = 0;
    ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_DOC_OPEN = 0;
    ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_DOC_SAVE = 0;
    ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_XML_OPEN = 0;
    ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_XML_SAVE = 0;
    ar_AdditionalSettings.AUTO_COLLAPSE_ATTRS_ON_SCREEN_REFRESH = 0;
    hv_StrAssign(&ar_AdditionalSettings.AFTER_XML_SAVE_COMMAND, "");
}

void ar_ReadAdditionalSettingsLines(F_StringsT *lines, IntT warn)
{
    IntT refused = 0;
    // refused receives the count of lines left out for their length, and read is 0 when the file
    // could not be read.
    IntT read = ar_ReadSettingsFileLines(ar_SettingsFiles.settingsTextPath, lines, warn, &refused);
    /* A line left out for its length still counts as one of the file's. */
    if ((!read || lines->len + (UIntT)refused < 2) && warn == 1) {
        /* Bounded: an over-long path is cut, never overflows. */
        F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, INVALID_FILE_WARNING, ar_SettingsFiles.settingsTextPath);
        F_ApiAlert(hv_MsgBuffer, FF_ALERT_CONTINUE_WARN);
    }
}

/* A string key, trimmed, the default when missing or empty. */
static void read_string(const F_StringsT *lines, ConStringT key, ConStringT dflt, StringT *holder)
{
    // The new value is fetched before the old string is released, and the holder then owns the new
    // string.
    StringT value = hv_SettingsGetString(lines, key, 0, "=", 1, dflt);
    hv_StrFree(holder);
    *holder = value;
}

// Looks the key up with "=" as the separator, and gives dflt when the key is not found.
static IntT read_bool(const F_StringsT *lines, ConStringT key, IntT dflt)
{
    return hv_SettingsGetBool(lines, key, dflt, 0, "=");
}

IntT ar_ReadAdditionalSettings(IntT showDone)
{
    // The list starts empty, as ar_ReadAdditionalSettingsLines requires.
    F_StringsT lines = {0, NULL};
    ar_AdditionalSettingsT *a = &ar_AdditionalSettings;
    ar_ReadAdditionalSettingsLines(&lines, 1);
    // Comment lines starting with ";" and dashed separator lines are removed before any key is
    // looked up, so neither can be matched as a key.
    hv_StringsRemoveStartingWith(&lines, ";", 1);
    hv_StringsRemoveStartingWith(&lines, "----------", 1);

    read_string(&lines, "NOTEPAD_EXE_PATH", ar_DEFAULT_NOTEPAD_PATH, &a->NOTEPAD_EXE_PATH);
    read_string(&lines, "CTRL_A_SPECIAL_BEHAVIOR", "None", &a->CTRL_A_SPECIAL_BEHAVIOR);
    // SELECT_E is tested first. For example, "Select_Element" gives the element mode and
    // "SELECT_FLOW" gives the flow mode. "None", an empty value or any other text gives the usual
    // mode.
    if (F_StrIPrefix(a->CTRL_A_SPECIAL_BEHAVIOR, "SELECT_E"))
        a->selectAllMode = ar_SELECT_ALL_ELEMENT;
    else if (F_StrIPrefix(a->CTRL_A_SPECIAL_BEHAVIOR, "SELECT_F"))
        a->selectAllMode = ar_SELECT_ALL_FLOW;
    else
        a->selectAllMode = ar_SELECT_ALL_USUAL;
    // Warning defaults to 1 when the key is absent. The collapse keys are spelled with "_-_" in
    // the file, unlike the field names.
    a->CTRL_A_DO_INITIAL_WARNING = read_bool(&lines, "CTRL_A_DO_INITIAL_WARNING", 1);
    a->AUTO_COLLAPSE_ATTRS_ON_DOC_OPEN = read_bool(&lines, "AUTO_COLLAPSE_ATTRS_-_ON_DOC_OPEN", 0);
    a->AUTO_COLLAPSE_ATTRS_ON_DOC_SAVE = read_bool(&lines, "AUTO_COLLAPSE_ATTRS_-_ON_DOC_SAVE", 0);
    a->AUTO_COLLAPSE_ATTRS_ON_XML_OPEN = read_bool(&lines, "AUTO_COLLAPSE_ATTRS_-_ON_XML_OPEN", 0);
    a->AUTO_COLLAPSE_ATTRS_ON_XML_SAVE = read_bool(&lines, "AUTO_COLLAPSE_ATTRS_-_ON_XML_SAVE", 0);
    a->AUTO_COLLAPSE_ATTRS_ON_SCREEN_REFRESH = read_bool(&lines, "AUTO_COLLAPSE_ATTRS_-_ON_SCREEN_REFRESH", 0);
    read_string(&lines, "AFTER_XML_SAVE_COMMAND", "", &a->AFTER_XML_SAVE_COMMAND);

    // The lines are freed whatever was found, and the function returns 1 in every case.
    hv_StringsFree(&lines);
    if (showDone == 1)
        ar_ShowMessage("Settings read complete.");
    return 1;
}

void ar_OpenAdditionalSettingsFile(void)
{
    // A missing path becomes an empty string, so both the note and the quoted argument are built
    // from text.
    ConStringT path = hv_StrOrEmpty(ar_SettingsFiles.settingsTextPath);
    /* Bounded: an over-long path is cut in the note, never overflows. */
    F_Sprintf(hv_MsgBuffer, hv_MSG_BUFFER_SIZE, OPEN_FILE_NOTE, path);
    ar_ShowMessage(hv_MsgBuffer);
    // Builds "\"" + path + "\"", so a path containing blanks stays one argument.
    StringT quoted = hv_StrCopy("\"");
    hv_StrAppendMany(&quoted, path, "\"", NULL, NULL, NULL);
    // The program is whatever NOTEPAD_EXE_PATH currently holds.
    hv_ShellOpenInNotepad(ar_AdditionalSettings.NOTEPAD_EXE_PATH, quoted, NULL);
    hv_StrFree(&quoted);
}
