// sim_test.cpp -- the session fixture.
#include "tests/support/sim_test.h"

namespace hvtest {

void SimTest::startSession(fmsim::Driver::Options options)
{
    driver_.reset();
    driver_ = std::make_unique<fmsim::Driver>(std::move(options));
}

void SimTest::startPlugin()
{
    driver_->loadModule(fmsim::Driver::builtModulePath());
    driver_->initialize();
}

void SimTest::TearDown()
{
    if (!driver_)
        return;
    for (const auto &e : driver_->session().scriptErrors)
        ADD_FAILURE() << "scripted user: " << e;
    driver_.reset();
}

} // namespace hvtest
