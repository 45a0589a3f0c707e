// transcript_test.cpp -- what the host's transcript shows of what the user
// sees: FrameMaker's main window label as the plug-in sets it, and alerts
// whose lines stay inside their block, with control bytes made visible.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

const char kUserSettings[] =
    "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet\\HV_Arbolet_Settings.fm";

TEST(HostTranscript, ShowsTheMainWindowLabelTheSettingsGive)
{
    // The shipped settings document with a label of the user's own.
    std::ifstream in(std::string(HV_SOURCE_DIR) + "/resources/HV_Arbolet_Settings.fm", std::ios::binary);
    std::stringstream doc;
    doc << in.rdbuf();
    std::string text = doc.str();
    const std::string group = "<element tag=\"SettingsGroupC\">";
    size_t at = text.find(group);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + group.size(), "<attribute name=\"Setting10\"><value>Writer's FrameMaker</value></attribute>");
    auto settings = std::filesystem::temp_directory_path() / ("hv_label_" + std::to_string(::getpid()) + ".fm");
    std::ofstream(settings, std::ios::binary) << text;

    int code = 0;
    std::string out = runHostScript("start\nfile copy-in " + settings.string() + " " + kUserSettings + "\nrestart\n", &code);
    std::filesystem::remove(settings);
    ASSERT_EQ(code, 0) << out;
    size_t first = out.find("  [window label] Adobe FrameMaker 2019\n");
    size_t second = out.find("  [window label] Writer's FrameMaker\n");
    ASSERT_NE(first, std::string::npos) << out;
    ASSERT_NE(second, std::string::npos) << out;
    EXPECT_LT(first, out.find("started again"));
    EXPECT_GT(second, out.find("started again"));
}

TEST(HostTranscript, AlertsKeepTheirLinesInsideTheirBlock)
{
    int code = 0;
    std::string out = runHostScript("start\ncommand 14\ndump alerts\n", &code);
    ASSERT_EQ(code, 0) << out;
    std::string indent(23, ' ');   // as far as "  1. type 3, answer 0: " reaches
    EXPECT_NE(out.find("  1. type 3, answer 0: -- HV Arbolet Message --\n" + indent + "\n" + indent +
                       "HV Arbolet v2.40\n"),
              std::string::npos)
        << out;

    // A CR in the text breaks its line inside the block; other control
    // bytes, whoever wrote them, are shown as \xNN.
    out = runHostScript("start\nenv set APPDATA \"C:\\Users\\W\x01\rX\"\nrestart\n", &code);
    ASSERT_EQ(code, 0) << out;
    std::string block(11, ' ');    // as far as "  [notice] " reaches
    EXPECT_NE(out.find("\n" + block + "C:\\Users\\W\\x01\n" + block + "X\\Adobe\\FrameMaker\\15"), std::string::npos)
        << out;
    EXPECT_NE(out.find("  APPDATA=C:\\Users\\W\\x01\\x0DX\n"), std::string::npos) << out;
    for (char c : out)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << int(c);
}

} // namespace
