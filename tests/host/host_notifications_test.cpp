// host_notifications_test.cpp -- the host's user actions that FrameMaker
// notifies the plug-in of, run on a small document written to the drive.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

const char *kDocument =
    "file write C:/Docs/a.fm \"<fm-document version='1'>\" \"<element-catalog>\" "
    "\"<element-def tag='Chapter' type='container'/>\" "
    "\"<element-def tag='Para' type='container' paragraph-format='Body'/>\" "
    "\"<element-def tag='Note' type='container'/>\" \"</element-catalog>\" "
    "\"<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>One</text></element></element></flow>\" "
    "\"</fm-document>\"\n"
    "open C:/Docs/a.fm\n";

TEST(HostNotifications, InsertWrapFunctionsAndClientCallsRunAsTheUserDoesThem)
{
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + kDocument +
                                    "select after Chapter/Para\ninsert Para\n"
                                    "select element Chapter/Para[1]\nwrap Note\n"
                                    "run-function 920\nmouse-command\ndialog-created AttrDialog\n"
                                    "client-call \"Nothing---here\"\ndump document\n",
                                &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("inserted Para (element "), std::string::npos) << out;
    EXPECT_NE(out.find("wrapped in Note (element "), std::string::npos) << out;
    EXPECT_NE(out.find("function 920 ran"), std::string::npos) << out;
    EXPECT_NE(out.find("the plug-in gave no answer"), std::string::npos) << out;
    EXPECT_LT(out.find("Note"), out.rfind("Para")) << out;
}

TEST(HostNotifications, BadWordsStopTheScript)
{
    struct {
        const char *line, *message;
    } rows[] = {
        {"insert\n", "insert takes one word"},
        {"insert Nonesuch\n", "the document defines no element Nonesuch"},
        {"run-function abc\n", "the function code must be a number"},
    };
    for (const auto &row : rows) {
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + kDocument + row.line, &code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(row.message), std::string::npos) << out;
    }
}

} // namespace
