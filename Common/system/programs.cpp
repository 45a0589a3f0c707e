/*
 * programs.cpp -- program starts through the shell (see programs.h).
 */
#include "Common/system/programs.h"

IntT hv_ShellOpen(ConStringT file, ConStringT parameters)
{
    return F_RtShellExecute("open", file, parameters, NULL, F_RT_SW_SHOWNORMAL);
}
