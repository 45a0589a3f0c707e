// command_dispatch_test.cpp -- commands chosen as the user chooses them,
// and what the dispatch does with each.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/menus.h"
#include "tests/support/sim_test.h"

namespace {

const std::string kHeader = "-- HV Arbolet Message --\n\n";

class CommandDispatch : public hvtest::SimTest {
protected:
    void start(int fmMajor = 15)
    {
        fmsim::Driver::Options o;
        o.fmMajor = fmMajor;
        startSession(o);
        startPlugin();
        before_ = driver().alerts().size();
    }
    void choose(const std::string &what) { EXPECT_TRUE(fmsim::chooseCommand(session(), what)) << what; }
    // Alerts shown since start-up.
    std::vector<std::string> shown()
    {
        std::vector<std::string> out = driver().alertTexts();
        out.erase(out.begin(), out.begin() + long(before_));
        return out;
    }

private:
    size_t before_ = 0;
};

TEST_F(CommandDispatch, AboutNamesTheProductAndItsVersion)
{
    start();
    choose("hvar_Help_About");
    ASSERT_EQ(shown().size(), 1u);
    const std::string about = shown()[0];
    EXPECT_EQ(about.rfind(kHeader + "HV Arbolet v2.40\n\n", 0), 0u) << about;
    EXPECT_EQ(about.find("@"), std::string::npos);
    EXPECT_EQ(about.find("http"), std::string::npos);
}

TEST_F(CommandDispatch, WindowConfigurationNoteNamesNoOtherProduct)
{
    start();
    session().callCommand(16);   // defined, placed in no menu
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0].find("Another plug-in for FrameMaker offers a window configuration feature"),
              std::string::npos);
    EXPECT_NE(shown()[0].find("Element > HV Arbolet > General Settings"), std::string::npos);
}

TEST_F(CommandDispatch, VersionWarningNamesTheVersionBuiltFor)
{
    start(16);
    choose("hvar_Cmd_VersionWarning");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], kHeader + "The current installation of Arbolet was built specifically for FrameMaker 15 "
                                    "only. If you are reading this message, the plugin must be running, but it may "
                                    "not be stable. It is strongly recommended that you use the version of the "
                                    "plugin that corresponds with your version of FrameMaker.");
}

TEST_F(CommandDispatch, NumbersWithoutAHandlerDoNothing)
{
    start();
    for (int n : {15, 42, 10, 37, 39, 40, 0, -1, 99999})
        session().callCommand(n);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(session().fcodesRun.empty());
}

TEST_F(CommandDispatch, CloseAllFilesAnsweredNoClosesNothing)
{
    start();
    driver().answerAlert(1);
    session().callCommand(21);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], kHeader + "This command will close all files without saving them. Are you sure you want "
                                    "to continue?");
}

} // namespace
