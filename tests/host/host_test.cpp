// host_test.cpp -- the command-line host run as a user runs it: menus and
// shortcuts, bad scripts stopped at their line, help, and what a run
// leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <stdlib.h>
#include <unistd.h>

#include "tests/support/host_run.h"

namespace {

struct HostRun {
    // Stays -1 until runHostCommand stores the host's exit code in it.
    int code = -1;
    std::string out;
};

// Runs the host with the arguments (or, with host false, the whole
// command line as given).
HostRun runHost(const std::string &args, bool host = true)
{
    HostRun r;
    // With host true the host binary's path is put in front of args. With host false, args is a
    // whole command line, which the tests use for an environment assignment, cd, pipes and
    // redirection.
    r.out = hvtest::runHostCommand((host ? std::string(HV_HOST_PATH) + " " : std::string()) + args, &r.code);
    return r;
}

// The scripts written by a run, removed when the test program ends so
// that repeated runs leave nothing behind in the temporary folder.
struct WrittenScripts {
    std::vector<std::filesystem::path> paths;
    // Runs when the test program ends. Several tests remove their scripts themselves, and one test
    // registers the same path once per row, so the error_code form of remove is used to let a
    // missing file pass without throwing.
    ~WrittenScripts()
    {
        std::error_code ec;
        for (const auto &p : paths)
            std::filesystem::remove(p, ec);
    }
} g_written;

// Writes text in binary mode, so line ends stay exactly as given, and registers the file for
// removal at exit. The returned path is both the host's argument and the prefix the host puts on
// its error messages, as the ":N:" checks rely on.
std::string writeScript(const std::string &name, const std::string &text)
{
    // Named per process: other test runs may be writing the same names.
    auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any host run reads it.
    std::ofstream(path, std::ios::binary) << text;
    g_written.paths.push_back(path);
    return path.string();
}

TEST(Host, TheUserReachesCommandsThroughMenusAndShortcuts)
{
    // The script's lines after the start; what the transcript or the
    // error says; the exit code.
    struct { const char *lines, *says; int code; } rows[] = {
        {"command hvar_Help_About\n", "HV Arbolet v2.40", 0},
        {"key Esc b b\n", "Esc b b runs command 12 hvar_Book_To_Front", 0},   // below FrameMaker 9 only
        {"command hvar_Srr_Warning\n", "stands in none of FrameMaker's menus with no window open and has no shortcut",
         2},
        // The menu bar follows the window with the focus: a book window's
        // book menus, a document window's document menus.
        {"file write C:/B/b.book \"<fm-book version='1' root='Book'/>\"\nopen C:/B/b.book\n"
         "command hvar_CopyAttrs\n",
         ":4: command hvar_CopyAttrs stands in none of a book window's menus and has no shortcut", 2},
        {"file write C:/B/b.book \"<fm-book version='1' root='Book'/>\"\nopen C:/B/b.book\n"
         "command hvar_ExpandWholeTree\n",
         "> command hvar_ExpandWholeTree\n", 0},
        {"command hvar_ExpandWholeTree\n", "stands in none of FrameMaker's menus with no window open", 2},
        {"command hvar_Refresh_EDD\n", "is greyed out", 2},   // no structured document is open
        {"key Ctrl+Shift+C\n", "no command has the shortcut Ctrl+Shift+C", 2},
    };
    // Every row rewrites the same script name and runs it in a session started with fm=8. The runs
    // are sequential, so each one reads its own row's text.
    for (const auto &r : rows) {
        HostRun h = runHost(writeScript("menus.hvs", std::string("start fm=8\n") + r.lines));
        EXPECT_EQ(h.code, r.code) << h.out;
        EXPECT_NE(h.out.find(r.says), std::string::npos) << h.out;
    }
}

TEST(Host, BadScriptsStopAtTheirLine)
{
    struct { const char *script; const char *message; } rows[] = {
        {"start\nfrobnicate now\n", ":2: unknown action 'frobnicate now'"},
        {"# comment\n\ndump alerts\n", ":3: no session is running"},
        {"start fm=abc\n", ":1: fm must be a number"},
        {"start\nanswer \"yes\n", ":2: unterminated quoted text"},
        {"start\nstart\n", ":2: a session is already running"},
        {"start\nfile copy-in no-such-file.fm C:\\x.fm\n", ":2: cannot read "},
    };
    // The counter gives each row's script a name of its own.
    int i = 0;
    for (const auto &row : rows) {
        std::string path = writeScript("hv_host_bad_" + std::to_string(i++) + ".hvs", row.script);
        HostRun r = runHost(path);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find(path + row.message), std::string::npos) << r.out;
        std::filesystem::remove(path);
    }
}

TEST(Host, DumpsTheMenusAndChoosesCommands)
{
    std::string path = writeScript("hv_host_menus.hvs",
                                   "start\ndump menus\ncommand 14\ncommand \"hvar_Open Settings File\"\n"
                                   "command\ncommand 999\n");
    HostRun r = runHost(path);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("\n  menu !MakerMainMenu \"Main Menu\"\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n    menu HV_Arbolet \"HV Arbolet\"\n      command 1 hvar_Test \"Test (Shift+t)\" "
                         "shortcut \"+t\"\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[notice] -- HV Arbolet Message --"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("HV Arbolet v2.40"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(path + ":5: command takes one word"), std::string::npos) << r.out;
    std::filesystem::remove(path);

    path = writeScript("hv_host_menus2.hvs", "start\ncommand 999\n");
    r = runHost(path);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find(path + ":2: no command 999 is defined"), std::string::npos) << r.out;
    std::filesystem::remove(path);
}

TEST(Host, HelpListsEveryActionAndWhereToReadMore)
{
    HostRun list = runHost("--list-actions");
    ASSERT_EQ(list.code, 0) << list.out;
    HostRun help = runHost("--help");
    EXPECT_EQ(help.code, 0) << help.out;
    // rfind with position 0 matches only at the very start, so the help must begin with the usage
    // line.
    EXPECT_EQ(help.out.rfind("usage: arbolet_host [--module PATH] SCRIPT|-\n", 0), 0u) << help.out;
    std::istringstream actions(list.out);
    std::string line;
    int count = 0;
    // Each line of --list-actions must appear in the help as a line of its own, indented by two
    // spaces.
    while (std::getline(actions, line)) {
        ++count;
        EXPECT_NE(help.out.find("\n  " + line + "\n"), std::string::npos) << line;
    }
    // This guards against an empty action list, which would let the loop above pass without
    // checking anything.
    EXPECT_GT(count, 30);
    EXPECT_NE(help.out.find("docs/host-scripts.md"), std::string::npos);
    EXPECT_NE(help.out.find("examples/session.hvs"), std::string::npos);

    // An unknown option exits with code 2 and points the user to --help.
    HostRun bad = runHost("--frobnicate");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("arbolet_host --help"), std::string::npos) << bad.out;
}

// Every run used to leave an empty module folder in $TMPDIR; a run with a
// restart also keeps the drives in a folder of their own until it ends.
TEST(Host, ARunLeavesNothingInTheTemporaryFolder)
{
    // mkdtemp creates a new, empty folder. Setting TMPDIR to it for the host run alone makes
    // anything the run leaves in its temporary folder show up here.
    std::string tmpl = (std::filesystem::temp_directory_path() / "hv-host-tmp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    // Two restarts keep the drives twice, one folder of them denying
    // writing.
    std::string script = writeScript("hv_host_tmp.hvs", "start\nfile write C:\\Docs\\a.txt x\n"
                                                        "file readonly C:\\Docs on\nrestart\nrestart\n"
                                                        "file show C:\\Docs\\a.txt\n");
    // The file written before the two restarts must still be shown after them. The host prints its
    // content with the CR and LF written as escapes.
    HostRun r = runHost("TMPDIR=" + tmpl + " " + std::string(HV_HOST_PATH) + " " + script, false);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("started again"), std::string::npos);
    EXPECT_NE(r.out.find("  | x\\r\\n\n"), std::string::npos) << r.out;
    std::string left;
    // Every entry left in the folder is listed, so a failure names exactly what the run left
    // behind.
    for (const auto &e : std::filesystem::directory_iterator(tmpl))
        left += e.path().string() + "\n";
    EXPECT_EQ(left, "");
    std::filesystem::remove_all(tmpl);
}

TEST(Host, MissingScriptFails)
{
    // The host reports a script it cannot read with exit code 2 and a message naming the path.
    HostRun r = runHost("/nonexistent/script.hvs");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("arbolet_host: cannot read /nonexistent/script.hvs: there is no such file\n"),
              std::string::npos)
        << r.out;
}

TEST(Host, DialogActionsReachTheDialogUp)
{
    // The type and click lines are queued for the next modal dialog, which the ddown dialog then
    // consumes. The name is given in lower case, yet the transcript shows it as hv_Dialog_DDown.
    // The modeless status dialog is then closed by its close box, so the dump finds no dialog
    // open.
    std::string path = writeScript("hv_host_dialogs.hvs",
                                   "start\n"
                                   "dialog type 2 \"Draft\"\n"
                                   "dialog click 4\n"
                                   "dialog show hv_dialog_ddown 1222\n"
                                   "dialog show hv_Dialog_Status 1224 modeless\n"
                                   "dialog close\n"
                                   "dump dialogs\n");
    HostRun r = runHost(path);
    EXPECT_EQ(r.code, 0) << r.out;
    for (const char *line : {"queued for the next modal dialog: type 2 \"Draft\"", "[dialog 1222, modal] hv_Dialog_DDown",
                             "hv_Dialog_DDown: item 4", "[dialog closed] hv_Dialog_Status by its close box",
                             "0 open dialog(s)"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

    // In order: a click on an item that is a label, a modal dialog with nothing queued for it, a
    // dialog the module has no resource for, and "dialog type" without its text.
    struct { const char *script; const char *message; } rows[] = {
        {"start\ndialog show hv_Dialog_Status 1224 modeless\ndialog click 1\n", ":3: 'click 1' in hv_Dialog_Status: item 1 is a label"},
        {"start\ndialog show hv_Dialog_DDown 1222\n", ":2: no action queued for the modal dialog hv_Dialog_DDown"},
        {"start\ndialog show hv_Dialog_Msg_5_Lines_wChkBox 1001\n", ":2: the module has no dialog resource"},
        {"start\ndialog type 2\n", ":2: usage: dialog type N \"text\""},
    };
    int i = 0;
    for (const auto &row : rows) {
        std::string bad = writeScript("hv_host_dialogs_bad_" + std::to_string(i++) + ".hvs", row.script);
        HostRun b = runHost(bad);
        EXPECT_EQ(b.code, 2) << b.out;
        EXPECT_NE(b.out.find(bad + row.message), std::string::npos) << b.out;
        std::filesystem::remove(bad);
    }
    std::filesystem::remove(path);
}

} // namespace

namespace {

TEST(Host, DocumentsAreSelectedAndDumped)
{
    // In the C++ source each \\\" becomes a backslash and a quote inside the script's quoted word,
    // which gives the document double-quoted XML attributes. Para[2] holds only the Id attribute,
    // and "one" belongs to Para[1].
    std::string path = writeScript(
        "hv_host_documents.hvs",
        "start\n"
        "file write C:\\Docs\\t.fm \"<fm-document version=\\\"1\\\"><flow name=\\\"A\\\" main=\\\"yes\\\">"
        "<element tag=\\\"Chapter\\\"><element tag=\\\"Para\\\"><text>one</text></element>"
        "<element tag=\\\"Para\\\"><attribute name=\\\"Id\\\"><value>P2</value></attribute></element>"
        "</element></flow></fm-document>\"\n"
        "open C:\\Docs\\t.fm\n"
        "select element Chapter/Para[2]\n"
        "dump document\n");
    HostRun r = runHost(path);
    EXPECT_EQ(r.code, 0) << r.out;
    for (const char *line : {"flow \"A\" (main)", "  Chapter", "    Para [Id=\"P2\"]", "      \"one\""})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

    std::string bad = writeScript("hv_host_documents_bad.hvs",
                                  "start\n"
                                  "file write C:\\Docs\\t.fm \"<fm-document version=\\\"1\\\"><flow>"
                                  "<element tag=\\\"Chapter\\\"/></flow></fm-document>\"\n"
                                  "open C:\\Docs\\t.fm\n"
                                  "select before Chapter\n");
    HostRun b = runHost(bad);
    EXPECT_NE(b.code, 0);
    EXPECT_NE(b.out.find(":4: select: the highest-level element has no place before it"), std::string::npos) << b.out;
}

} // namespace

namespace {

// A script from standard input, however it comes, reads its host files
// from the current folder; its errors name it as standard input.
TEST(Host, ScriptsFromStandardInputReadFilesFromTheCurrentFolder)
{
    // A fresh folder holds note.txt, and each row's command first changes into it. The scripts
    // live in the temporary folder itself, so "note.txt" can be found only through the current
    // folder.
    std::string folder = (std::filesystem::temp_directory_path() / "hv-host-stdin-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    std::ofstream(std::filesystem::path(folder) / "note.txt", std::ios::binary) << "hello\r\n";
    // The script stands elsewhere: its own folder has no note.txt.
    std::string script = writeScript("hv_host_stdin.hvs", "start\nfile copy-in note.txt C:\\note.txt\n"
                                                          "file show C:\\note.txt\n");
    std::string bad = writeScript("hv_host_stdin_bad.hvs", "start\nfrobnicate\n");
    const std::string host = std::string(HV_HOST_PATH);
    const std::string in = "cd " + folder + " && ";
    struct {
        std::string command;
        int code;
        const char *shown;
    } rows[] = {
        {in + host + " - < " + script, 0, "HV Arbolet in the simulated FrameMaker: (standard input)\n"},
        {in + host + " - < " + script, 0, "  copied note.txt to C:\\note.txt\n> file show C:\\note.txt\n"},
        {in + "cat " + script + " | " + host + " -", 0, "  | hello\\r\\n\n"},
        {in + host + " /dev/stdin < " + script, 0, "  | hello\\r\\n\n"},
        {in + host + " - < " + bad, 2, "(standard input):2: unknown action 'frobnicate'\n"},
    };
    for (const auto &row : rows) {
        // Puts the row's command line into any failure message.
        SCOPED_TRACE(row.command);
        HostRun r = runHost(row.command, false);
        EXPECT_EQ(r.code, row.code) << r.out;
        EXPECT_NE(r.out.find(row.shown), std::string::npos) << r.out;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
