// session.cpp -- session-wide API calls: start-up, alerts,
// notifications, return values, client calls, the cancel test and
// function codes.
#include <string>

#include "platform/fapi_core.h"
#include "platform/fapi_notes.h"
#include "platform/fapi_strings.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/session.h"
#include "platform/sim/ui/functions.h"
#include "platform/sim/model/windows.h"

using fmsim::Session;

namespace {
// Every call in this file gets its session here. With no current session it reports FE_Transport
// through fmsim::fail and hands back null, and each caller then returns its own failure value.
Session *sessionOrFail()
{
    Session *s = Session::current();
    if (!s)
        fmsim::fail(FE_Transport);
    return s;
}
} // namespace

extern "C" {

IntT F_FdeInit(void)
{
    FMSIM_COUNT_CALL();
    // Only a live session is marked as initialised and answers 0; without one the call answers -1.
    if (Session *s = sessionOrFail()) {
        s->fdeInitialised = true;
        return 0;
    }
    return -1;
}

void F_ApiEnableUnicode(BoolT on)
{
    FMSIM_COUNT_CALL();
    if (Session *s = sessionOrFail())
        s->unicode = on != 0;
}

IntT F_FdeInitFontEncs(ConStringT encodingName)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    if (!s)
        return -1;
    // The id comes from F_FontEncId, which runs its own FMSIM_COUNT_CALL. An unknown name gives -1
    // with FE_BadParameter. Only UTF-8 sets utf8, and nothing here ever clears it.
    IntT id = F_FontEncId(encodingName);
    if (id == FV_ENC_UTF8_ID)
        s->utf8 = true;
    return id;
}

StringT F_ApiClientDir(void)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    // With no session this still returns a string, made from an empty std::string rather than
    // null.
    return fmsim::heapString(s ? s->options().pluginFolder : std::string());
}

StringT F_ApiClientName(void)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    return fmsim::heapString(s ? s->options().clientName : std::string());
}

IntT F_ApiAlert(ConStringT message, IntT type)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    if (!s)
        return -1;
    // FrameMaker answers 0 for OK or Yes, and for the one button of a
    // note or warning, and -1 for Cancel or No.
    int clicked = s->alert(fmsim::str(message), type);
    // A one-button alert answers 0 whatever s->alert reported, so a note or warning can never read
    // as Cancel.
    IntT answer = clicked == 0 || fmsim::Session::oneButtonAlert(type) ? 0 : -1;
    // The answer is written onto the newest entry of s->alerts.
    s->alerts.back().answer = answer;
    return answer;
}

void F_ApiBeep(void)
{
    FMSIM_COUNT_CALL();
    if (Session *s = sessionOrFail())
        s->print("<beep>\n");
}

void F_ApiNotification(IntT notification, BoolT state)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    if (!s)
        return;
    // Valid numbers run from 1 to FA_Note_Num - 1. A rejected number is neither logged nor
    // applied.
    if (notification <= 0 || notification >= FA_Note_Num) {
        fmsim::fail(FE_BadNotificationNum);
        return;
    }
    // The log keeps every request in order, repeats included. The set holds only the current
    // state, so turning a notification on twice leaves one entry.
    s->notificationLog.push_back({notification, state != 0});
    if (state)
        s->notifications.insert(notification);
    else
        s->notifications.erase(notification);
}

void F_ApiReturnValue(IntT value)
{
    FMSIM_COUNT_CALL();
    if (Session *s = sessionOrFail())
        s->returnValue = value;
}

IntT F_ApiCallClient(ConStringT clientName, ConStringT message)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    // Without a session the caller sees FE_NameNotFound, as for an unknown client.
    if (!s)
        return FE_NameNotFound;
    return fmsim::callClient(*s, fmsim::str(clientName), fmsim::str(message));
}

BoolT F_ApiUserCancel(void)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    if (!s)
        return False;
    // Polls are counted from 1. cancelAtPolls holds the poll numbers that report a cancel, so with
    // {3} the third call returns True and every other call returns False.
    ++s->cancelPolls;
    if (!s->cancelAtPolls.count(s->cancelPolls))
        return False;
    // A cancelling poll leaves an Esc screen record tagged with its poll number.
    s->screen.push_back({fmsim::ScreenRecord::Esc, size_t(s->cancelPolls), 0, {}});
    return True;
}

IntT F_ApiFcodes(IntT len, IntT *codes)
{
    FMSIM_COUNT_CALL();
    Session *s = sessionOrFail();
    // A zero length with a null array is accepted and runs nothing.
    if (!s || len < 0 || (len > 0 && !codes)) {
        fmsim::fail(FE_BadParameter);
        return -1;
    }
    // Codes run in array order, each one logged before it runs.
    for (IntT i = 0; i < len; ++i) {
        s->fcodesRun.push_back(codes[i]);
        fmsim::runFrameMakerFunction(*s, codes[i]);
    }
    // The answer is the session's fcodesResult, not a result for each code.
    return s->fcodesResult;
}

} // extern "C"
