// status_words.cpp -- FrameMaker's failure codes in words.
#include "platform/sim/user/status_words.h"

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"

namespace fmsim {

std::string statusInWords(int status)
{
    // Each known code gets a fixed sentence ending in the code's name in parentheses, so a user's
    // report reads as words and still names the code: FE_ReadOnly gives "it is read-only
    // (FE_ReadOnly)".
    switch (status) {
    case FE_NotFound: return "there is no such file (FE_NotFound)";
    case FE_BadName:
        return "no file can have that name there: its folder is missing, a folder has that name, or Windows "
               "refuses the name (FE_BadName)";
    case FE_Canceled: return "the plug-in cancelled it (FE_Canceled)";
    case FE_BadParameter: return "FrameMaker refuses it (FE_BadParameter)";
    case FE_SystemError: return "the file or its folder cannot be written (FE_SystemError)";
    case FE_SystemError: return "a fault the script armed (FE_SystemError)";
    case FE_DocModified: return "it is changed (FE_DocModified)";
    case FE_BadDocId: return "it is not open (FE_BadDocId)";
    case FE_ReadOnly: return "it is read-only (FE_ReadOnly)";
    // Any code without a case of its own, FE_Success included, reads as its number: status 42
    // gives "error 42".
    default: return "error " + std::to_string(status);
    }
}

} // namespace fmsim
