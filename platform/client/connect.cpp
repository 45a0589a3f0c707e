/*
 * connect.cpp -- the API client layer's connection: the one symbol the
 * module exports. FrameMaker calls it once after loading the module and
 * from then on reaches the plug-in only through the four callbacks.
 */
#include "platform/fapi_client.h"

extern "C" F_CLIENT_EXPORT IntT F_ClientConnect(F_ClientCallbacksT *callbacks)
{
    if (!callbacks)
        return 0;
    callbacks->initialize = F_ApiInitialize;
    callbacks->command = F_ApiCommand;
    callbacks->dialogEvent = F_ApiDialogEvent;
    callbacks->notify = F_ApiNotify;
    return F_CLIENT_API_VERSION;
}
