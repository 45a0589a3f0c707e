// dialogs.cpp -- the dialog entry points: find the session and the
// dialog, check the arguments, delegate to the dialogs area.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/fapi_core.h"
#include "platform/fapi_dialogs.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/core/c_records.h"

using namespace fmsim;

namespace {

Session *sessionOrFail()
{
    Session *s = Session::current();
    if (!s)
        fail(FE_Transport);
    return s;
}

// The next prompt answer; none queued is a script error and a Cancel.
std::optional<std::string> promptAnswer(Session &s, ConStringT message, ConStringT defaultText)
{
    Dialogs &d = dialogs(s);
    PromptRecord rec;
    rec.message = str(message);
    rec.defaultText = str(defaultText);
    if (d.promptAnswers.empty()) {
        s.scriptError("no answer queued for the prompt: " + rec.message.substr(0, 200));
        rec.answered = false;
    } else {
        rec.answer = d.promptAnswers.front();
        d.promptAnswers.pop_front();
    }
    d.notePrompt(rec);
    return rec.answer;
}

// Checks the session and the out argument, then takes the next answer:
// FE_Success with the answer, FE_Canceled, or the failure.
IntT prompt(bool haveOut, ConStringT message, ConStringT defaultText, std::optional<std::string> &answer)
{
    Session *s = sessionOrFail();
    if (!s)
        return FE_Transport;
    if (!haveOut) {
        fail(FE_BadParameter);
        return FE_BadParameter;
    }
    answer = promptAnswer(*s, message, defaultText);
    return answer ? FE_Success : FE_Canceled;
}

} // namespace

extern "C" {

F_ObjHandleT F_ApiOpenResource(IntT resourceType, ConStringT resourceName)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    if (!s)
        return 0;
    if (resourceType != FO_DialogResource || !resourceName || !*resourceName) {
        fail(FE_BadParameter);
        return 0;
    }
    return dialogs(*s).open(resourceName);
}

F_ObjHandleT F_ApiDialogItemId(F_ObjHandleT dlgId, IntT itemNum)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    if (!s)
        return 0;
    Dialog *d = dialogs(*s).find(dlgId);
    if (!d) {
        fail(FE_BadObjId);
        return 0;
    }
    Handle item = dialogs(*s).itemHandle(dlgId, itemNum);
    if (!item)
        fail(FE_OutOfRange);
    return item;
}

IntT F_ApiModalDialog(IntT dlgNum, F_ObjHandleT dlgId)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    return s ? dialogs(*s).runModal(dlgNum, dlgId) : FE_Transport;
}

IntT F_ApiModelessDialog(IntT dlgNum, F_ObjHandleT dlgId)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    return s ? dialogs(*s).showModeless(dlgNum, dlgId) : FE_Transport;
}

IntT F_ApiPromptString(StringT *out, ConStringT message, ConStringT defaultText)
{
    FMSIM_COUNT_CALL();
    std::optional<std::string> answer;
    IntT r = prompt(out != nullptr, message, defaultText, answer);
    if (r == FE_Success)
        *out = heapString(*answer);
    return r;
}

IntT F_ApiPromptInt(IntT *out, ConStringT message, ConStringT defaultText)
{
    FMSIM_COUNT_CALL();
    std::optional<std::string> answer;
    IntT r = prompt(out != nullptr, message, defaultText, answer);
    if (r != FE_Success)
        return r;
    Session *s = Session::current();
    char *end = nullptr;
    long v = std::strtol(answer->c_str(), &end, 10);
    // FrameMaker does not take a non-number; a script that gives one is wrong.
    if (answer->empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
        s->scriptError("the prompt takes a number, not '" + *answer + "'");
        return FE_Canceled;
    }
    *out = IntT(v);
    return FE_Success;
}

} // extern "C"
