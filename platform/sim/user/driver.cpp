// driver.cpp -- starting and ending sessions, loading the module, the
// scripted user's answers.
#include "platform/sim/user/driver.h"

#include <dlfcn.h>

#include <stdexcept>

#include "platform/sim/os/module_copy.h"
#include "platform/sim/os/plugin_files.h"
#include "platform/sim/user/user_actions.h"

namespace fmsim {

Driver::Driver(Options options) : session_(std::make_unique<Session>(std::move(options)))
{
    installPluginFiles(*session_);
}

Driver::~Driver() = default;

void Driver::loadModule(const std::string &modulePath)
{
    // dlopen returns the same instance for a path already loaded, so each
    // load goes through a private copy, kept until the session ends. The
    // module is never unloaded: its variables stay reachable, as they are
    // in FrameMaker until the process ends.
    auto copy = std::make_unique<ModuleCopy>(modulePath);
    void *handle = dlopen(copy->path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    auto connect = reinterpret_cast<F_ClientConnectFnT>(dlsym(handle, F_CLIENT_CONNECT_SYMBOL));
    if (!connect)
        throw std::runtime_error("the module exports no " F_CLIENT_CONNECT_SYMBOL);
    moduleCopies_.push_back(std::move(copy));
    session_->connect(connect);
}

void Driver::attach(F_ClientConnectFnT connect)
{
    session_->connect(connect);
}

void Driver::initialize(int kind)
{
    if (!session_->connected())
        throw std::logic_error("no module connected");
    session_->callInitialize(kind);
}

void Driver::answerAlerts(std::initializer_list<int> answers)
{
    for (int a : answers)
        session_->alertAnswers.push_back(a);
}

void Driver::answerAlert(int answer)
{
    session_->alertAnswers.push_back(answer);
}

std::vector<std::string> Driver::alertTexts() const
{
    std::vector<std::string> out;
    for (const auto &a : session_->alerts)
        out.push_back(a.text);
    return out;
}

bool Driver::quit()
{
    if (ended())
        return true;
    QuitOutcome outcome = quitAsUser(*session_);
    ended_ = outcome.ended;
    quitStoppedBy_ = outcome.stoppedBy;
    return ended_;
}

std::string Driver::builtModulePath()
{
#ifdef FMSIM_MODULE_PATH
    return FMSIM_MODULE_PATH;
#else
    return {};
#endif
}

} // namespace fmsim
