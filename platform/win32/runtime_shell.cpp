/*
 * runtime_shell.cpp -- the shell's execute call, the command processor
 * and the beep of platform/fapi_files.h and fapi_runtime_math.h on
 * Windows: ShellExecuteW, _wsystem and Beep.
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>
#include <shellapi.h>

#include "platform/fapi_files.h"
#include "platform/fapi_runtime_math.h"
#include "platform/win32/wide_text.h"

/* A NULL argument stays NULL (the shell's default verb, no parameters, the
 * current folder); a text that is not valid UTF-8 fails the call with
 * SE_ERR_FNF's value, as a file that cannot be found. */
IntT F_RtShellExecute(ConStringT verb, ConStringT file, ConStringT parameters, ConStringT folder,
                      IntT show)
{
    wchar_t *wverb = w32_Wide(verb);
    wchar_t *wfile = w32_Wide(file);
    wchar_t *wparameters = w32_Wide(parameters);
    wchar_t *wfolder = w32_Wide(folder);
    IntT result = SE_ERR_FNF;
    if ((!verb || wverb) && wfile && (!parameters || wparameters) && (!folder || wfolder)) {
        HINSTANCE h = ShellExecuteW(NULL, wverb, wfile, wparameters, wfolder, show);
        intptr_t code = (intptr_t)h;
        result = code > INT32_MAX ? INT32_MAX : (IntT)code;
    }
    free(wverb);
    free(wfile);
    free(wparameters);
    free(wfolder);
    return result;
}

/* As system(): NULL asks whether a command processor is there; -1 for a
 * command line that is not valid UTF-8, as for one the processor could
 * not be started for. */
IntT F_RtSystem(ConStringT commandLine)
{
    if (!commandLine)
        return _wsystem(NULL);
    wchar_t *wline = w32_Wide(commandLine);
    if (!wline)
        return -1;
    /* What the plug-in wrote and the C runtime still buffers must be in
     * the files before the command's programs read them. */
    fflush(NULL);
    int code = _wsystem(wline);
    free(wline);
    return code;
}

IntT F_RtBeep(UIntT frequency, UIntT duration)
{
    if (frequency < 37 || frequency > 32767)
        return 0;
    return Beep(frequency, duration) ? 1 : 0;
}
