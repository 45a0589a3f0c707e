// host_startup_faults_test.cpp -- start-up's writes failing, one call at a
// time, from a session script: a fault armed before `start` fails the
// first, second, ... call of an operation during the plug-in's first
// start, which makes the per-user folder, writes its INI file and copies
// the settings document and text file there. Each case then quits and
// restarts on the same drives without faults. Nothing may be lost and
// every failure that matters must be told:
//  - the plug-in folder's files are never changed;
//  - a settings document or text file the failing start left missing or
//    unlike its shipped copy was told of at that start (the INI file
//    only records the version that made the folder: a start that could
//    not write it writes it the next time, untold);
//  - the next start, without faults, mends what is missing and is quiet:
//    the per-user folder then holds what a start without faults leaves,
//    the settings document saved from the shipped one or a plain copy of
//    it, the text file a copy of the shipped one.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

const std::string kUserFolder = "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet";
const std::string kPluginFolder = "C:\\Program Files\\Adobe\\Adobe FrameMaker 2019\\fminit\\Plugins\\HV_Arbolet";
const char *const kIni = "HV_Arbolet.ini";
const char *const kDoc = "HV_Arbolet_Settings.fm";
const char *const kText = "HV_Arbolet_Settings.txt";

std::string quoted(const std::string &path)
{
    return "\"" + path + "\"";
}

std::string in(const std::string &folder, const char *name)
{
    return quoted(folder + "\\" + name);
}

// The transcript, action by action: the line and what it printed.
using Actions = std::vector<std::pair<std::string, std::string>>;

Actions actionsOf(const std::string &out)
{
    Actions acts;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? out.size() : end + 1;
        if (line.compare(0, 2, "> ") == 0)
            acts.emplace_back(line.substr(2), "");
        else if (!acts.empty())
            acts.back().second += line + "\n";
    }
    return acts;
}

// What the action at that place printed ("" when the script stopped
// before it).
std::string printed(const Actions &acts, size_t place)
{
    return place < acts.size() ? acts[place].second : "";
}

// The number of alerts `dump alerts` printed.
int alertCount(const std::string &dump)
{
    return dump.empty() ? -1 : std::stoi(dump);
}

// A start, and what is on the drives after it. `faultLine` (empty for
// none) comes before the start; with `listAfterStart` the per-user
// folder is listed right after it (a script whose start left no folder
// stops there). Then a quit and a restart without faults, and the files.
std::string startScript(const std::string &faultLine, bool listAfterStart)
{
    std::string s = faultLine.empty() ? "" : faultLine + "\n";
    s += "start\ndump faults\ndump alerts\n";   // places 0-2 (after the fault line)
    if (listAfterStart)
        s += "file list " + quoted(kUserFolder) + "\n";
    s += "quit\nrestart\ndump alerts\n";
    s += "file list " + quoted(kUserFolder) + "\n";
    for (const char *name : {kIni, kDoc, kText})
        s += "file show " + in(kUserFolder, name) + "\n";
    s += "file list " + quoted(kPluginFolder) + "\n";
    for (const char *name : {kIni, kDoc, kText})
        s += "file show " + in(kPluginFolder, name) + "\n";
    return s + "quit\n";   // the end of the script prints after it
}

// What a run shows: the faulted start's part and the drives after the
// restart, with the paths cut off the file contents so that the per-user
// and shipped copies compare.
struct StartRun {
    int code = 0;
    std::string out;
    std::string faultsLeft, startAlerts, listedAfterStart;
    bool folderAfterStart = false;
    std::string restartAlerts, userListing, userIni, userDoc, userText;
    std::string pluginListing, pluginIni, pluginDoc, pluginText;
};

std::string contents(const std::string &shown)
{
    size_t eol = shown.find('\n');
    return eol == std::string::npos ? shown : shown.substr(eol + 1);
}

StartRun runStart(const std::string &faultLine, bool listAfterStart)
{
    StartRun r;
    r.out = runHostScript(startScript(faultLine, listAfterStart), &r.code);
    Actions acts = actionsOf(r.out);
    size_t p = faultLine.empty() ? 0 : 1;
    r.faultsLeft = printed(acts, p + 1);
    r.startAlerts = printed(acts, p + 2);
    p += 3;
    if (listAfterStart) {
        r.listedAfterStart = printed(acts, p);
        r.folderAfterStart = r.listedAfterStart.find(" in C:\\") != std::string::npos;
        ++p;
    }
    r.restartAlerts = printed(acts, p + 2);
    r.userListing = printed(acts, p + 3);
    r.userIni = contents(printed(acts, p + 4));
    r.userDoc = contents(printed(acts, p + 5));
    r.userText = contents(printed(acts, p + 6));
    r.pluginListing = printed(acts, p + 7);
    r.pluginIni = contents(printed(acts, p + 8));
    r.pluginDoc = contents(printed(acts, p + 9));
    r.pluginText = contents(printed(acts, p + 10));
    return r;
}

// How many calls of the operation a first start makes: a fault armed
// to fail after far more calls tells how many it let through.
int callsAtStart(const std::string &op)
{
    const int plenty = 100000;
    int code = 0;
    std::string out = runHostScript("fault next " + op + " after=" + std::to_string(plenty) + "\nstart\ndump faults\n", &code);
    EXPECT_EQ(code, 0) << out;
    const std::string mark = ": 1 to fail after ";
    size_t at = out.find(mark, out.find("> dump faults"));
    if (at == std::string::npos)
        return 0;
    return plenty - std::stoi(out.substr(at + mark.size()));
}

class StartUpsWrites : public ::testing::TestWithParam<const char *> {};

TEST_P(StartUpsWrites, NothingIsLostAndEveryFailureThatMattersIsTold)
{
    const std::string op = GetParam();
    const StartRun clean = runStart("", true);
    ASSERT_EQ(clean.code, 0) << clean.out;
    ASSERT_EQ(alertCount(clean.startAlerts), 0) << clean.out;
    ASSERT_NE(clean.userListing.find(kDoc), std::string::npos) << clean.out;

    const int calls = callsAtStart(op);
    ASSERT_GT(calls, 0) << "the first start makes no call of " << op;
    for (int k = 0; k < calls; ++k) {
        const std::string fault = "fault next " + op + " after=" + std::to_string(k);
        StartRun r = runStart(fault, true);
        if (r.code != 0 && !r.folderAfterStart && r.out.find("no such folder") != std::string::npos) {
            // The start left no per-user folder: it must have said so.
            EXPECT_GT(alertCount(r.startAlerts), 0) << fault << ": no per-user folder, untold\n" << r.out;
            r = runStart(fault, false);
            r.folderAfterStart = false;
        }
        ASSERT_EQ(r.code, 0) << fault << "\n" << r.out;
        EXPECT_EQ(r.faultsLeft, "  (no faults armed)\n") << fault << ": the start made no such call\n" << r.out;

        // The shipped files stay as they were.
        EXPECT_EQ(r.pluginListing, clean.pluginListing) << fault;
        EXPECT_EQ(r.pluginIni, clean.pluginIni) << fault;
        EXPECT_EQ(r.pluginDoc, clean.pluginDoc) << fault;
        EXPECT_EQ(r.pluginText, clean.pluginText) << fault;

        // What the failing start left missing or wrong it told of. A file
        // the restart found there it left alone, so what it shows now is
        // what the failing start made.
        const bool docMade = r.folderAfterStart && r.listedAfterStart.find(kDoc) != std::string::npos;
        const bool textMade = r.folderAfterStart && r.listedAfterStart.find(kText) != std::string::npos;
        const bool docRight = r.userDoc == clean.userDoc || r.userDoc == clean.pluginDoc;
        const bool textRight = r.userText == clean.pluginText;
        if (!docMade || !textMade || (docMade && !docRight) || (textMade && !textRight)) {
            EXPECT_GT(alertCount(r.startAlerts), 0)
                << fault << ": the settings copies are missing or wrong, untold\n" << r.out;
        }

        // The next start mends it, quietly.
        EXPECT_EQ(r.userListing, clean.userListing) << fault << "\n" << r.out;
        EXPECT_EQ(r.userIni, clean.userIni) << fault;
        EXPECT_TRUE(docRight) << fault << ": the per-user settings document is neither saved nor copied whole\n"
                              << r.out;
        EXPECT_TRUE(textRight) << fault << ": the per-user text file is no copy of the shipped one\n" << r.out;
        EXPECT_EQ(alertCount(r.restartAlerts), 0) << fault << ": the start after it\n" << r.out;
    }
}

// Start-up's writes (the folders, the INI file, the save of the settings
// document, its plain copy when that fails, the text file's copy, the
// files they open and close) and the open of the shipped document it
// saves from.
INSTANTIATE_TEST_SUITE_P(HostStartupFaults, StartUpsWrites,
                         ::testing::Values("make-folder", "file-open", "write", "file-close", "file-copy",
                                           "file-rename", "save", "open"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             for (char &c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
