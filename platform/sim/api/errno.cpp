// errno.cpp -- F_ApiPrintFAErrno, the name of FA_errno's code on the
// console. FA_errno itself stands with fail() in core/session.cpp, which
// every folder below the entry points reports its refusals through.
#include "platform/fapi_core.h"
#include "platform/fapi_opensave.h"
#include "platform/fapi_strings.h"
#include "platform/sim/core/call_counts.h"

extern "C" {

void F_ApiPrintFAErrno(void)
{
    FMSIM_COUNT_CALL();
    static const struct {
        IntT code;
        const char *name;
    } names[] = {
        {FE_Success, "FE_Success"},       {FE_Transport, "FE_Transport"},
        {FE_BadDocId, "FE_BadDocId"},     {FE_BadObjId, "FE_BadObjId"},
        {FE_BadPropNum, "FE_BadPropNum"}, {FE_BadPropType, "FE_BadPropType"},
        {FE_ReadOnly, "FE_ReadOnly"},     {FE_OutOfRange, "FE_OutOfRange"},
        {FE_BadParameter, "FE_BadParameter"}, {FE_NotFound, "FE_NotFound"},
        {FE_Canceled, "FE_Canceled"},     {FE_SystemError, "FE_SystemError"},
        {FE_BadName, "FE_BadName"},       {FE_BadObjId, "FE_BadObjId"},
        {FE_SystemError, "FE_SystemError"},           {FE_BadOperation, "FE_BadOperation"},
    };
    const char *name = "FE_Unknown";
    for (const auto &n : names)
        if (n.code == FA_errno)
            name = n.name;
    F_Printf(nullptr, "FA_errno: %s (%d)\n", name, (int)FA_errno);
}

} // extern "C"
