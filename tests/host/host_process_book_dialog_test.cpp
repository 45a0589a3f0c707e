// host_process_book_dialog_test.cpp -- the Process Book dialog when
// FrameMaker refuses to make an option available: the options the user's
// choice should have offered are named, so that an option left greyed is
// never a silent one; chosen again without the fault, the dialog offers
// them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

const char *const kBook =
    "file write C:/B/b.book \"<fm-book version='1' root='Book'>\" \"<component path='C:\\B\\ch1.fm'/>\" "
    "\"</fm-book>\"\n";

TEST(HostProcessBookDialog, OptionsFrameMakerWouldNotMakeAvailableAreNamed)
{
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + "file write C:/B/ch1.fm \"<fm-document version='1'>\" "
                                        "\"<element-catalog><element-def tag='Chapter' type='container'/>\" "
                                        "\"</element-catalog>\" \"<flow name='A' main='yes'><element tag='Chapter'/>"
                                        "</flow>\" \"</fm-document>\"\n" +
                                        kBook +
                                        "open C:/B/b.book\n"
                                        // The dialog's opening makes 27 writes of an
                                        // item's sensitivity; the next two are the
                                        // options "open closed files" offers.
                                        "fault next set-property 1708 count=2 after=27\n"
                                        "dialog check 6\n"
                                        "dialog click 47\n"
                                        "command hvar_Process_Book\n"
                                        "fault clear\n"
                                        "dialog check 6\n"
                                        "dialog check 7\n"
                                        "dialog click 47\n"
                                        "command hvar_Process_Book\n"
                                        "dump alerts\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("FrameMaker could not make these options available:\n"), std::string::npos) << out;
    const size_t told = out.find("could not make these options available");
    ASSERT_NE(told, std::string::npos) << out;
    const std::string notice = out.substr(told, out.find("[dialog closed]", told) - told);
    EXPECT_NE(notice.find("Save and close any files that were opened"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Display warning when closed files are detected"), std::string::npos) << notice;
    EXPECT_NE(notice.find("To use them, click Cancel and choose Process Book again."), std::string::npos) << notice;
    // Told once for the one refused update, and not again once FrameMaker
    // makes the options available.
    const std::string dialogs = out.substr(0, out.find("> dump alerts"));
    EXPECT_EQ(told, dialogs.rfind("could not make these options available")) << out;
}

} // namespace
