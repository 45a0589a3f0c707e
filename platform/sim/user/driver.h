// driver.h -- the user's side of the simulated FrameMaker: what the tests
// and the host do to it. Start a session, load the plug-in as FrameMaker
// loads it, act as a user would, and read back what happened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/fapi_client.h"
#include "platform/sim/core/session.h"

namespace fmsim {

// The scripted user's answer to an alert: its first button (OK, Yes) or
// its second (Cancel, No), as FrameMaker's F_ApiAlert answers them.
constexpr int kAnswerYes = 0;
constexpr int kAnswerNo = -1;

class ModuleCopy;

class Driver {
public:
    using Options = Session::Options;

    explicit Driver(Options options = Options());
    ~Driver();
    Driver(const Driver &) = delete;
    Driver &operator=(const Driver &) = delete;

    Session &session() { return *session_; }

    // Loads the built module from disk (a private copy of it, so that each
    // session starts with the module's own variables fresh) and connects
    // to its exported entry point. The copy is removed with the driver.
    void loadModule(const std::string &modulePath);
    // Connects to a plug-in linked into the running program.
    void attach(F_ClientConnectFnT connect);
    // FrameMaker's initialisation callback: the plug-in's start-up.
    void initialize(int kind = FA_Init_First);

    // Alerts: answers for the next questions (kAnswerYes: OK or Yes;
    // kAnswerNo, or any number but 0: Cancel or No), what was shown.
    void answerAlerts(std::initializer_list<int> answers);
    void answerAlert(int answer);
    const std::vector<AlertRecord> &alerts() const { return session_->alerts; }
    std::vector<std::string> alertTexts() const;

    // Quits as the user does (user_actions.h: quitAsUser): the pre-quit
    // notification, then every open document and book closed, changed
    // ones after the question about their changes. True when the session
    // ended (nothing more reaches the module then); false when the quit
    // was stopped and the session goes on (quitStoppedBy() says why).
    bool quit();
    bool ended() const { return ended_ || session_->quit; }
    const std::string &quitStoppedBy() const { return quitStoppedBy_; }

    // The default module path the build put beside the tests (empty when
    // the build gave none).
    static std::string builtModulePath();

private:
    // Declared first, so removed last: the session's teardown may still
    // run through the module.
    std::vector<std::unique_ptr<ModuleCopy>> moduleCopies_;
    std::unique_ptr<Session> session_;
    bool ended_ = false;
    std::string quitStoppedBy_;
};

} // namespace fmsim
