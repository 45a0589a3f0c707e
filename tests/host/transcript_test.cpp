// transcript_test.cpp -- what the host's transcript shows of what the user
// sees: FrameMaker's main window label as the plug-in sets it, alerts
// whose lines stay inside their block, with control bytes made visible,
// what one action showed in the order it came, and cancels and
// unanswered questions as what they are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    // The shipped settings give no label: the title bar keeps FrameMaker's
    // own, which the transcript does not show as the plug-in's.
    size_t again = out.find("started again");
    ASSERT_NE(again, std::string::npos) << out;
    EXPECT_EQ(out.find("  [window label]"), out.find("  [window label] Writer's FrameMaker\n")) << out;
    EXPECT_GT(out.find("  [window label] Writer's FrameMaker\n"), again) << out;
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

namespace {

// Within one action, what the user saw in the order it came: the
// question before the status dialog and its lines, the closing report
// after them; the prompts before the result they led to; the question at
// the quit before the session ends; the shortcut named before what its
// command shows; FrameMaker's console line before the plug-in's notice.
TEST(HostTranscript, EventsOfOneActionShowInTheOrderTheyCame)
{
    const char kDamagedSettings[] =
        "file write C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet\\"
        "HV_Arbolet_Settings.fm junk\n";
    struct {
        std::string lines;
        std::vector<std::string> inOrder;
    } rows[] = {
        {"open C:/Doc/ch1.fm\nanswer yes\ncommand hvar_FixTableHeadings\n",
         {"> command hvar_FixTableHeadings\n  [question] -- HV Arbolet Message --", "    answered: yes\n",
          "  [dialog 1224, modeless] hv_Dialog_Status \"Fix Table Titles\"",
          "    hv_Dialog_Status: item 2 reads \"Currently processing:  ch1.fm\"", "  [dialog closed] hv_Dialog_Status\n",
          "  [notice] -- HV Arbolet Message --", "Process complete. 0 table heading(s) adjusted."}},
        {"prompt \"fsl\"\nprompt \"Hello\"\ncommand hvar_CallClient\n",
         {"> command hvar_CallClient\n  [prompt] Client?", "    answered: \"fsl\"\n", "  [prompt] Message?",
          "    answered: \"Hello\"\n", "  [notice] Return value:"}},
        {"open C:/Doc/ch1.fm\nselect after Chapter/Para\ninsert Para\nanswer no\nquit\n",
         {"> quit\n  [question] Save changes to \"ch1.fm\" before closing?\n    answered: no\n  session ended\n"}},
        {"key Shift+T\n", {"> key Shift+T\n  Shift+T runs command 1 hvar_Test\n  [notice] -- HV Arbolet Message --"}},
        {std::string(kDamagedSettings) + "restart\n",
         {"  FrameMaker 15.0 started again; plug-in loaded\n  [console] Cannot open ",
          "  [notice] -- HV Arbolet Message --", "The plugin was unable to read your settings file"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.lines);
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript + row.lines, &code);
        EXPECT_EQ(code, 0) << out;
        size_t at = 0;
        for (const std::string &text : row.inOrder) {
            size_t found = out.find(text, at);
            ASSERT_NE(found, std::string::npos) << text << "\n--- after:\n" << out.substr(at);
            at = found + text.size();
        }
    }
}

// A quit and a restart show every question the quit asks, the answer it
// took and the session's end; a question nobody answered is named as
// unanswered (nobody cancelled anything) and stops the script there.
TEST(HostTranscript, QuitAndRestartShowTheirQuestionsAnswersAndTheEnd)
{
    const std::string changed = "open C:/Doc/ch1.fm\nselect after Chapter/Para\ninsert Para\n";
    const std::string question = "  [question] Save changes to \"ch1.fm\" before closing?\n";
    const std::string unanswered = "the question about C:\\Doc\\ch1.fm was not answered (no answer was queued)";
    struct {
        std::string lines;
        int code;
        std::vector<std::string> inOrder;
    } rows[] = {
        {changed + "answer yes\nquit\n", 0, {"> quit\n" + question + "    answered: yes\n  session ended\n"}},
        {changed + "answer yes\nrestart\nopen C:/Doc/ch1.fm\ndump document\n", 0,
         {"> restart\n" + question + "    answered: yes\n  session ended\n  FrameMaker 15.0 started again",
          "      Para\n        \"One\"\n      Para\n"}},
        {changed + "answer no\nrestart\n", 0,
         {"> restart\n" + question + "    answered: no\n  session ended\n  FrameMaker 15.0 started again"}},
        // Nothing changed: nothing asked, the end shown all the same.
        {"open C:/Doc/ch1.fm\nrestart\n", 0, {"> restart\n  session ended\n  FrameMaker 15.0 started again"}},
        {changed + "quit\n", 2,
         {"> quit\n" + question + "    not answered: no answer was queued\n  the session goes on: " + unanswered + "\n",
          ":6: no answer queued for the question: Save changes to \"ch1.fm\""}},
        {changed + "restart\n", 2,
         {"> restart\n" + question + "    not answered: no answer was queued\n", ":6: cannot restart: " + unanswered}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.lines);
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript + row.lines, &code);
        EXPECT_EQ(code, row.code) << out;
        EXPECT_EQ(out.find("cancelled"), std::string::npos) << out;
        size_t at = 0;
        for (const std::string &text : row.inOrder) {
            size_t found = out.find(text, at);
            ASSERT_NE(found, std::string::npos) << text << "\n--- after:\n" << out.substr(at);
            at = found + text.size();
        }
    }
}

// A cancel shows as a cancel, whoever asked; a question or prompt with no
// answer queued shows as not answered and stops the script at its line.
TEST(HostTranscript, ACancelShowsAsACancelAndAnUnansweredQuestionStopsTheScript)
{
    const char kChanged[] = "open C:/Doc/ch1.fm\nselect after Chapter/Para\ninsert Para\n";
    struct {
        std::string lines;
        int code;
        std::string shown;
    } rows[] = {
        {std::string(kChanged) + "answer 2\nquit\nanswer no\n",
         0, "  [question] Save changes to \"ch1.fm\" before closing?\n    answered: cancel\n"
            "  the session goes on: the user cancelled the quit at C:\\Doc\\ch1.fm\n"},
        {"prompt cancel\ncommand hvar_CallClient\n", 0, "  [prompt] Client? (default \"RE_Vevir\")\n    answered: cancel\n"},
        {"open C:/Doc/ch1.fm\nanswer no\ncommand hvar_FixTableHeadings\n", 0, "    answered: no\ndone\n"},
        {std::string(kChanged) + "quit\n", 2,
         "  [question] Save changes to \"ch1.fm\" before closing?\n    not answered: no answer was queued\n"},
        {std::string(kChanged) + "quit\n", 2, ":6: no answer queued for the question: Save changes to \"ch1.fm\""},
        {"open C:/Doc/ch1.fm\ncommand hvar_FixTableHeadings\n", 2, "    not answered: no answer was queued\n"},
        {"open C:/Doc/ch1.fm\ncommand hvar_FixTableHeadings\n", 2, ":4: no answer queued for the question: -- HV"},
        {"command hvar_CallClient\n", 2, "  [prompt] Client? (default \"RE_Vevir\")\n    not answered: no answer was queued\n"},
        {"command hvar_CallClient\n", 2, ":3: no answer queued for the prompt: Client?"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.lines);
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + hvtest::kOneParaChapterScript + row.lines, &code);
        EXPECT_EQ(code, row.code) << out;
        EXPECT_NE(out.find(row.shown), std::string::npos) << out;
    }
}

} // namespace
