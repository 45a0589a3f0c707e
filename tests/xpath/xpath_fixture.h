// xpath_fixture.h -- a session with a fresh XPath engine set up as the
// plug-in's start-up sets it (512-byte expressions), and helpers that
// show a parse's result as text.
#pragma once

#include <string>

#include "Common/text/strings.h"
#include "tests/support/sim_test.h"
#include "xpath/engine.h"
#include "xpath/node_table.h"
#include "xpath/tree_dump.h"

namespace hvtest {

class XPathTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        xpath_FreeHandlerMemory();
        xpath_EngineInitialised = 0;
        xpath_Init(0, 512, 0);
    }
    void TearDown() override
    {
        xpath_FreeHandlerMemory();
        xpath_EngineInitialised = 0;
        SimTest::TearDown();
    }

    static bool isSequence(IntT r) { return r > 0 && r < XPATH_FIRST_ERROR_CODE; }

    // The tree's shape, or "error <code> at <caret>".
    static std::string parsed(const std::string &expr)
    {
        IntT r = xpath_Parse(expr.c_str(), 0);
        if (!isSequence(r))
            return "error " + std::to_string(r) + " at " + std::to_string(xpath_LastSyntaxErrorPos);
        StringT s = xpath_SequenceShape(r);
        std::string out = s;
        hv_StrFree(&s);
        return out;
    }

    static xpath_Node &node(IntT i) { return xpath_HandlerMemory.nodes[i]; }
};

} // namespace hvtest
