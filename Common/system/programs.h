/*
 * programs.h -- the library's doors to the operating system: starting
 * programs and opening files through the Windows shell, copying files and
 * folders and making folders, running the user's own command lines, and
 * the system's beep.
 *
 * Layer: Common/system. Calls: platform, Common/text, Common/system.
 *
 * Programs started through the shell run on their own; nothing waits for
 * them. The shell's result is returned as it comes: above 32 means the
 * shell started the program.
 *
 * Copies and new folders are made with the platform's file calls, never
 * through a command line, so that no path (however it is spelt) can change
 * what is run; their results read as the command processor's would: 0
 * done, non-zero not. Only hv_ShellRun hands a line to the command
 * processor, and only the line the user configured.
 */
#ifndef HV_PROGRAMS_H
#define HV_PROGRAMS_H

#include "platform/fapi.h"

/* The longest command line hv_ShellRun passes on (the command buffer
 * holds 2,064 bytes with its terminator). */
#define hv_COMMAND_LINE_MAX 2063

/* The outside programs (and the one picture) the library opens directly.
 * Module-wide; the defaults hold until a caller points one elsewhere. */
extern ConStringT hv_PaintPath;
extern ConStringT hv_PhotoshopPath;
extern ConStringT hv_VisioPath;
extern ConStringT hv_TestPicturePath;

/* Opens the file with its associated program, or starts the program,
 * with the parameters (the shell's verb "open", no working folder, the
 * normal show state). */
IntT hv_ShellOpen(ConStringT file, ConStringT parameters);
/* Starts the program (empty: Notepad, looked for as NOTEPAD.EXE,
 * system32\notepad.exe and system64\notepad.exe under windir, the first
 * that exists) with the parameters. When no candidate exists and a message
 * is given, shows the message as a notice and starts nothing (0); with no
 * message the last candidate is started anyway. */
IntT hv_ShellOpenInNotepad(ConStringT programPath, ConStringT parameters, ConStringT message);
IntT hv_ShellOpenInPaint(ConStringT parameters);
IntT hv_ShellOpenInPhotoshop(ConStringT parameters);
IntT hv_ShellOpenInVisio(ConStringT parameters);
/* Opens hv_TestPicturePath with its associated program. */
IntT hv_ShellOpenTestPicture(void);

/* Copies the file (to a file, replacing it, or into an existing folder
 * under its own name). 0 when copied, 1 when not. */
IntT hv_ShellCopyFile(ConStringT source, ConStringT destination);
/* Copies every file and sub-folder of the source folder, empty folders
 * included, into the destination folder (made when missing), replacing
 * files that are there. 0 when everything was copied, 1 when the source
 * holds no file, 4 when the source is missing, the destination is the
 * source or lies inside it (a cyclic copy: nothing is made), or something
 * was not copied. */
IntT hv_ShellCopyFolder(ConStringT sourceFolder, ConStringT destinationFolder);
/* Makes the folder and every missing folder above it. 0 when it was made,
 * 1 when it already existed or could not be made. */
IntT hv_ShellMakeDir(ConStringT folder);
/* Hands the user's command line to the command processor and returns its
 * result; -1 (nothing run) for an empty line or one longer than
 * hv_COMMAND_LINE_MAX. */
IntT hv_ShellRun(ConStringT commandLine);

/* Sounds the system's beep: frequency in hertz, duration in
 * milliseconds; the system's result (non-zero when it sounded). */
IntT hv_Beep(IntT frequency, IntT duration);

#endif
