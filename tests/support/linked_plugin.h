// linked_plugin.h -- the fixture of tests that read and set the plug-in's
// module-wide values: the plug-in linked into the test program, started
// as FrameMaker starts it, and its values set back to their defaults at
// the end so that no session leaves them behind.
#pragma once

#include "platform/fapi_client.h"
#include "tests/support/sim_test.h"
#include "tools/startup.h"

namespace hvtest {

class LinkedPluginTest : public SimTest {
protected:
    // Connects the linked plug-in and runs its start-up.
    void startLinkedPlugin()
    {
        driver().attach(F_ClientConnect);
        driver().initialize();
    }
    void TearDown() override
    {
        SimTest::TearDown();
        // The module-wide values are this program's: leave none of this
        // session's behind.
        ar_InitGlobals();
    }
};

// The same, started before each test.
class StartedPluginTest : public LinkedPluginTest {
protected:
    void SetUp() override
    {
        LinkedPluginTest::SetUp();
        startLinkedPlugin();
    }
};

} // namespace hvtest
