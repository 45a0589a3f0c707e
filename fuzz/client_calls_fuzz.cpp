// client_calls_fuzz.cpp -- arbitrary messages from another plug-in,
// delivered as FrameMaker delivers a client call to the plug-in started
// as FrameMaker starts it, with one document and one book open. The
// properties: every message is answered, and with one of the plug-in's
// result codes (or the editor's status, 0 or 1); a delimiter command
// makes the rest of the message the delimiter; no message, of any length
// or bytes, reads outside what it was given.
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/fapi.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/doc_builder.h"
#include "tools/client_calls.h"
#include "tools/startup.h"

namespace {

using hvfuzz::check;

bool isResultCode(int answer)
{
    switch (answer) {
    case ar_CallNothingDone: case ar_CallOk: case ar_CallUnknownCommand: case ar_CallBadFieldCount:
    case ar_CallNoDocument: case ar_CallNoElement: case ar_CallUnknownParm: case ar_CallBadValue:
    case ar_CallClosedComponents: case ar_CallFileNotFound:
        return true;
    default:
        return false;
    }
}

void setUp()
{
    fmsim::Driver &d = hvfuzz::driver();
    d.attach(F_ClientConnect);
    d.initialize();
    hvtest::DocBuilder b(d.session(), "C:\\Docs\\a.fm");
    F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Para", {hvtest::T("One")})}));
    F_ApiSetId(0, 0, FP_SessionActiveDoc, doc);
    F_ObjHandleT book = hvtest::DocBuilder(d.session(), "C:\\Docs\\a.book").buildBook({"C:\\Docs\\a.fm", "C:\\Docs\\b.fm"});
    F_ApiSetId(0, 0, FP_SessionActiveBook, book);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = (setUp(), true);
    (void)ready;
    // The message as FrameMaker passes it: up to its first NUL byte.
    std::string message(reinterpret_cast<const char *>(data), size);
    message = message.substr(0, message.find('\0'));

    std::optional<int> answer = fmsim::clientCallToPlugin(hvfuzz::driver().session(), message);
    check(answer.has_value());
    check(isResultCode(*answer));
    for (const std::string word : {"ChangeCallDelimiter", "SetCallDelimiter"})
        if (message.size() > word.size() && message.compare(0, word.size(), word) == 0) {
            check(*answer == ar_CallNothingDone);
            check(std::string(ar_CallDelimiter) == message.substr(word.size()));
        }
    ar_InitClientCalls();
    return 0;
}
