// session.cpp -- the session object, alerts, clients and the module's
// callbacks.
#include "platform/sim/core/session.h"

#include <stdexcept>

#include "platform/fapi_core.h"
#include "platform/fapi_props.h"
#include "platform/fapi_windows.h"
#include "platform/sim/core/call_counts.h"

namespace fmsim {

// Only FP_Label is writable through set; the Session constructor fills all six with store, which
// skips the read-only check.
FMSIM_DECLARE_PROPS(session)
{
    s.declare(kSession, FP_VersionMajor, PType::Int, true);
    s.declare(kSession, FP_VersionMinor, PType::Int, true);
    s.declare(kSession, FP_Label, PType::String, false);
    s.declare(kSession, FP_FM_HomeDir, PType::String, true);
    s.declare(kSession, FP_ScreenWidth, PType::Int, true);
    s.declare(kSession, FP_ScreenHeight, PType::Int, true);
}

} // namespace fmsim

// The code of the last failed API call: fail() sets it, only a new
// session clears it.
extern "C" {
// C linkage gives the variable an unmangled name.
IntT FA_errno = 0;
}

namespace fmsim {

void fail(int code)
{
    FA_errno = code;
}

namespace {
// A function-local static, so writers registered from other files' static initializers find the
// table constructed whatever order those files initialise in.
std::map<int, SessionWriter> &sessionWriters()
{
    static std::map<int, SessionWriter> table;
    return table;
}
} // namespace

void registerSessionWriter(int num, SessionWriter writer)
{
    // A second registration for the same number replaces the first.
    sessionWriters()[num] = writer;
}

// When a session is running, a registered writer takes the whole call, including any checks;
// otherwise the schema's rules apply through Object::set. With no running session, writers are
// skipped and no screen record is made.
Status SessionObject::set(int num, PType given, const Value &in)
{
    auto it = sessionWriters().find(num);
    Session *s = Session::current();
    if (it != sessionWriters().end() && s)
        return it->second(*s, num, given, in);
    Status st = Object::set(num, given, in);
    // The main window's title bar shows the label as it is set.
    if (st == Status::Ok && num == FP_Label && s) {
        ScreenRecord rec;
        rec.what = ScreenRecord::Label;
        rec.text = storedString(FP_Label);
        s->screen.push_back(rec);
    }
    return st;
}

Session::Session(Options options) : options_(std::move(options))
{
    // The check comes before current_ is set, so a refused second session leaves the running one
    // current.
    if (current_)
        throw std::logic_error("a simulated FrameMaker session is already running");
    current_ = this;
    FA_errno = 0;
    // store writes past the read-only flags that block set.
    session_.store(FP_VersionMajor, int64_t{options_.fmMajor});
    session_.store(FP_VersionMinor, int64_t{options_.fmMinor});
    session_.store(FP_Label, options_.mainWindowLabel);
    session_.store(FP_FM_HomeDir, options_.homeFolder);
    session_.store(FP_ScreenWidth, int64_t{options_.screenWidth});
    session_.store(FP_ScreenHeight, int64_t{options_.screenHeight});
}

Session::~Session()
{
    current_ = nullptr;
}

size_t Session::takeAreaSlot()
{
    // One counter for the whole program, not per session: each area type's template static draws
    // its slot number once, the first time it is used.
    static size_t next = 0;
    return next++;
}

bool Session::oneButtonAlert(int type)
{
    return type == FF_ALERT_CONTINUE_NOTE || type == FF_ALERT_CONTINUE_WARN;
}

int Session::alert(const std::string &text, int type)
{
    // With no answer queued, a one-button note or warning is recorded with answer 0 and no script
    // error. With an answer queued, even a notice goes through ask and takes that answer from the
    // queue.
    AlertRecord rec;
    rec.text = text;
    rec.type = type;
    // A notice, or a note or warning with one button, needs no answer;
    // one shown while an answer is queued takes it.
    if (alertAnswers.empty() && (type == FF_ALERT_CONTINUE_WARN || oneButtonAlert(type))) {
        rec.answer = 0;
        alerts.push_back(rec);
        // The record indexes the alert just pushed.
        screen.push_back({ScreenRecord::Alert, alerts.size() - 1, 0, {}});
        return 0;
    }
    // A question nobody answered: take the safe answer (No / Cancel).
    return ask(rec, 1);
}

int Session::ask(AlertRecord rec, int safeAnswer)
{
    // Answers are taken in queue order, one per question.
    if (!alertAnswers.empty()) {
        rec.answer = alertAnswers.front();
        alertAnswers.pop_front();
    } else {
        rec.answer = safeAnswer;
        rec.answered = false;
        // Only the first 200 characters of the question go into the error text.
        scriptError("no answer queued for the question: " + rec.text.substr(0, 200));
    }
    alerts.push_back(rec);
    // Pushed after the alert, so size - 1 is that alert's index.
    screen.push_back({ScreenRecord::Alert, alerts.size() - 1, 0, {}});
    return rec.answer;
}

void Session::print(const std::string &text)
{
    // Empty text adds no screen record and leaves the console unchanged.
    if (text.empty())
        return;
    // The index is the console's length before the append, where the new text starts; with console
    // "ab", printing "cd" records index 2, length 2.
    screen.push_back({ScreenRecord::Console, console.size(), text.size(), {}});
    console += text;
}

FakeClient &Session::client(const std::string &name)
{
    // std::map keeps element addresses stable, so the returned reference stays valid when more
    // clients are added.
    auto it = clients.find(name);
    if (it == clients.end()) {
        FakeClient c;
        c.name = name;
        it = clients.emplace(name, std::move(c)).first;
    }
    return it->second;
}

FakeClient *Session::findClient(const std::string &name)
{
    auto it = clients.find(name);
    return it == clients.end() ? nullptr : &it->second;
}

void Session::connect(F_ClientConnectFnT connectFn)
{
    // Fails when no function is given, when it returns zero or less, or when it leaves initialize
    // unset.
    callbacks_ = F_ClientCallbacksT{};
    if (!connectFn || connectFn(&callbacks_) <= 0 || !callbacks_.initialize)
        throw std::runtime_error("the module did not connect");
}

void Session::callInitialize(int kind)
{
    // The call is logged before it runs, so calls that re-enter from inside it come after it in
    // the log.
    callbackLog.push_back({"initialize", kind, 0, 0, 0, {}});
    ++callbackDepth;
    {
        ModuleCallback fromModule;
        callbacks_.initialize(kind);
    }
    --callbackDepth;
}

void Session::callCommand(int command)
{
    // After quit the command is neither logged nor delivered.
    if (quit)
        return;     // FrameMaker has gone
    callbackLog.push_back({"command", command, 0, 0, 0, {}});
    ++callbackDepth;
    {
        ModuleCallback fromModule;
        callbacks_.command(command);
    }
    --callbackDepth;
}

void Session::callDialogEvent(int dlg, int item, int modifiers)
{
    if (quit)
        return;     // FrameMaker has gone
    callbackLog.push_back({"dialog", dlg, item, modifiers, 0, {}});
    ++callbackDepth;
    {
        ModuleCallback fromModule;
        callbacks_.dialogEvent(dlg, item, modifiers);
    }
    --callbackDepth;
}

std::optional<int> Session::notify(int notification, Handle doc, const std::string &sparm, int iparm)
{
    // With no module connected, after quit, or for a notification nobody registered, nothing is
    // logged or delivered and the result is nullopt.
    if (!connected() || quit || !isRegistered(notification))
        return std::nullopt;
    callbackLog.push_back({"notify", notification, iparm, 0, doc, sparm});
    // Saved and cleared so the answer reflects only what this delivery set, and a notification
    // sent from inside another callback leaves that callback's pending return value as it was.
    std::optional<int> saved = returnValue;
    returnValue.reset();
    // FrameMaker hands the string over for the call's length only.
    std::vector<char> buf(sparm.begin(), sparm.end());
    buf.push_back('\0');
    ++callbackDepth;
    {
        ModuleCallback fromModule;
        callbacks_.notify(notification, doc, buf.data(), iparm);
    }
    --callbackDepth;
    std::optional<int> answer = returnValue;
    returnValue = saved;
    return answer;
}

} // namespace fmsim
