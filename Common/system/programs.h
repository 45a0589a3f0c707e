/*
 * programs.h -- starting programs and opening files through the Windows
 * shell.
 *
 * Layer: Common/system. Calls: platform.
 *
 * Programs started through the shell run on their own; nothing waits for
 * them. The shell's result is returned as it comes: above 32 means the
 * shell started the program.
 */
#ifndef HV_PROGRAMS_H
#define HV_PROGRAMS_H

#include "platform/fapi.h"

/* Opens the file with its associated program, or starts the program,
 * with the parameters (the shell's verb "open", no working folder, the
 * normal show state). */
IntT hv_ShellOpen(ConStringT file, ConStringT parameters);

#endif
