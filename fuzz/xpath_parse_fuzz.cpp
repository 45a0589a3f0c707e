// xpath_parse_fuzz.cpp -- any text up to past the length limit through
// xpath_Parse: it must give a sequence number or a syntax error code, the
// same number again for the same text, and a tree the shape printer can
// walk; never crash, hang or leak.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Common/documents/cancel.h"
#include "Common/text/strings.h"
#include "platform/sim/user/driver.h"
#include "xpath/engine.h"
#include "xpath/node_table.h"
#include "xpath/tree_dump.h"

static std::unique_ptr<fmsim::Driver> g_driver;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!g_driver) {
        g_driver = std::make_unique<fmsim::Driver>();
        xpath_Init(0, 512, 0);
    }
    if (size > 600)
        return 0;
    std::string text(reinterpret_cast<const char *>(data), size);
    text = text.substr(0, text.find('\0'));
    IntT r = xpath_Parse(text.c_str(), 1);
    bool sequence = r > 0 && r < XPATH_FIRST_ERROR_CODE;
    bool error = r >= 50105 && r <= 50178;
    if (!sequence && !error)
        abort();   // 0 only after the loop guard, which 512 bytes never reach
    if (hv_OperationAborted != (error ? 1 : 0))
        abort();
    if (sequence) {
        if (!xpath_IsSequence(r) || xpath_Parse(text.c_str(), 1) != r)
            abort();
        StringT shape = xpath_SequenceShape(r);
        hv_StrFree(&shape);
    }
    g_driver->session().alerts.clear();
    g_driver->session().screen.clear();
    // Each input starts from an empty table, and releases what it made, so
    // that the fuzzer's leak check sees every input on its own.
    xpath_FreeHandlerMemory();
    return 0;
}
