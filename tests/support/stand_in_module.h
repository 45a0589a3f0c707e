// stand_in_module.h -- a module of a test's own in the plug-in's place:
// the test gives the callbacks it needs, and each one it leaves out is a
// callback that does nothing.
#pragma once

#include "platform/fapi_client.h"
#include "platform/sim/user/driver.h"

namespace hvtest {

struct StandInModule {
    void (*initialize)(IntT initialization) = nullptr;
    void (*command)(IntT command) = nullptr;
    void (*dialogEvent)(IntT dlgNum, IntT itemNum, IntT modifiers) = nullptr;
    void (*notify)(IntT notification, F_ObjHandleT docId, StringT sparm, IntT iparm) = nullptr;

    StandInModule &onInitialize(void (*f)(IntT))
    {
        initialize = f;
        return *this;
    }
    StandInModule &onCommand(void (*f)(IntT))
    {
        command = f;
        return *this;
    }
    StandInModule &onDialogEvent(void (*f)(IntT, IntT, IntT))
    {
        dialogEvent = f;
        return *this;
    }
    StandInModule &onNotify(void (*f)(IntT, F_ObjHandleT, StringT, IntT))
    {
        notify = f;
        return *this;
    }
};

// Connects the driver's session to the stand-in as FrameMaker connects to
// a module; the session keeps the callbacks it was handed, so the record
// given need not outlive the call.
void attachStandIn(fmsim::Driver &driver, const StandInModule &module);

} // namespace hvtest
