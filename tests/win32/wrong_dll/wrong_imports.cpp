/*
 * wrong_imports.cpp -- a DLL made to break each rule check_dll_tables.py
 * keeps: a second export, a FrameMaker import FrameMaker's list lacks
 * (a helper the utility layer does not have) and an import from a DLL
 * a plug-in does not need.
 */
#include <windows.h>

extern "C" {
int F_ApiAlert(const char *message, int type);
char *F_StrPrintNew(const char *format, ...);

__declspec(dllexport) int F_ClientConnect(void *callbacks)
{
    return callbacks ? F_ApiAlert("connected", 0) : 0;
}

__declspec(dllexport) char *wrong_SecondExport(void)
{
    return F_StrPrintNew("%d", 1);
}

__declspec(dllexport) int wrong_UserName(void)
{
    wchar_t name[64];
    DWORD size = 64;
    return GetUserNameW(name, &size) ? 1 : 0;
}
}
