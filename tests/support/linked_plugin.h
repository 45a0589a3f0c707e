// linked_plugin.h -- the fixture for tests that read the plug-in's memory:
// the plug-in linked into the test program is attached and started as
// FrameMaker starts it, and its module-wide values are put back to their
// defaults after each test.
#pragma once

#include "platform/fapi_client.h"
#include "tests/support/sim_test.h"
#include "tools/startup.h"

namespace hvtest {

class LinkedPluginTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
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

} // namespace hvtest
