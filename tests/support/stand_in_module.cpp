// stand_in_module.cpp -- the stand-in module's connection.
#include "tests/support/stand_in_module.h"

namespace hvtest {
namespace {

// connectStandIn takes only the callback table, so attachStandIn passes the record to it through
// this global.
StandInModule g_connecting;   // the record being connected, read only by connectStandIn

void ignoreInitialize(IntT) {}
void ignoreCommand(IntT) {}
void ignoreDialogEvent(IntT, IntT, IntT) {}
void ignoreNotify(IntT, F_ObjHandleT, StringT, IntT) {}

IntT connectStandIn(F_ClientCallbacksT *cb)
{
    // Each callback left null becomes one that does nothing, so the session is never handed a null
    // callback.
    cb->initialize = g_connecting.initialize ? g_connecting.initialize : ignoreInitialize;
    cb->command = g_connecting.command ? g_connecting.command : ignoreCommand;
    cb->dialogEvent = g_connecting.dialogEvent ? g_connecting.dialogEvent : ignoreDialogEvent;
    cb->notify = g_connecting.notify ? g_connecting.notify : ignoreNotify;
    return F_CLIENT_API_VERSION;
}

} // namespace

void attachStandIn(fmsim::Driver &driver, const StandInModule &module)
{
    g_connecting = module;
    driver.attach(connectStandIn);
    // The record is cleared once the attach is done, so a later connection cannot pick up this
    // test's callbacks.
    g_connecting = StandInModule();
}

} // namespace hvtest
