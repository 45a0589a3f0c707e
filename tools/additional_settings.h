/*
 * additional_settings.h -- the additional-settings text file: options
 * without a dialog (the editor program for the file, select all, the
 * automatic collapse of attribute displays, the command after an XML
 * save) and the lines the commands' shortcut keys are read from.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_ADDITIONAL_SETTINGS_H
#define AR_ADDITIONAL_SETTINGS_H

#include "platform/fapi.h"

/* Select-all behaviour by CTRL_A_SPECIAL_BEHAVIOR. */
#define ar_SELECT_ALL_USUAL 1
#define ar_SELECT_ALL_ELEMENT 2       /* a value beginning "SELECT_E" */
#define ar_SELECT_ALL_FLOW 3          /* a value beginning "SELECT_F" */

/* The keys' values in memory; strings are the module's. */
typedef struct ar_AdditionalSettingsT {
    StringT NOTEPAD_EXE_PATH;                     /* trimmed */
    StringT CTRL_A_SPECIAL_BEHAVIOR;
    IntT selectAllMode;                           /* ar_SELECT_ALL_... from it */
    IntT CTRL_A_DO_INITIAL_WARNING;
    IntT AUTO_COLLAPSE_ATTRS_ON_DOC_OPEN;
    IntT AUTO_COLLAPSE_ATTRS_ON_DOC_SAVE;
    IntT AUTO_COLLAPSE_ATTRS_ON_XML_OPEN;
    IntT AUTO_COLLAPSE_ATTRS_ON_XML_SAVE;
    IntT AUTO_COLLAPSE_ATTRS_ON_SCREEN_REFRESH;
    StringT AFTER_XML_SAVE_COMMAND;               /* trimmed; empty runs nothing */
} ar_AdditionalSettingsT;

extern ar_AdditionalSettingsT ar_AdditionalSettings;

#define ar_DEFAULT_NOTEPAD_PATH "C:\\Windows\\NOTEPAD.EXE"

/* The start-up values before the file is read: the Notepad path empty and
 * the initial warning off. */
void ar_InitAdditionalSettings(void);

/* The text file's lines into *lines (started empty; the caller releases
 * them); a line too long to read is left out whole. With warn 1, such
 * lines are named to the user in one message, and a file that cannot be
 * read or has fewer than two lines (those left out counted) gives the
 * invalid-file warning; the lines read are returned in either case. */
void ar_ReadAdditionalSettingsLines(F_StringsT *lines, IntT warn);
/* Reads the keys (not the shortcut keys) into ar_AdditionalSettings,
 * warning once for an invalid file; with showDone 1 ends with "Settings
 * read complete.". Returns 1. */
IntT ar_ReadAdditionalSettings(IntT showDone);
/* Command 59: says what is about to happen, then starts NOTEPAD_EXE_PATH
 * (Windows' own Notepad when that is empty or missing) on the text file,
 * its path passed in quotes so that blanks in it keep it one argument. */
void ar_OpenAdditionalSettingsFile(void);

#endif
