// host_test.cpp -- the command-line host run as a user runs it: the
// bundled example end to end, and bad scripts stopped at their line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct HostRun {
    int code = -1;
    std::string out;
};

// Runs the host with the arguments (or, with host false, the whole
// command line as given).
HostRun runHost(const std::string &args, bool host = true)
{
    HostRun r;
    std::string cmd = (host ? std::string(HV_HOST_PATH) + " " : std::string()) + args + " 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The scripts written by a run, removed when the test program ends so
// that repeated runs leave nothing behind in the temporary folder.
struct WrittenScripts {
    std::vector<std::filesystem::path> paths;
    ~WrittenScripts()
    {
        std::error_code ec;
        for (const auto &p : paths)
            std::filesystem::remove(p, ec);
    }
} g_written;

std::string writeScript(const std::string &name, const std::string &text)
{
    // Named per process: other test runs may be writing the same names.
    auto path = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
    std::ofstream(path, std::ios::binary) << text;
    g_written.paths.push_back(path);
    return path.string();
}

TEST(Host, RunsTheBundledExample)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("21 notification(s) registered"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("FA_Note_Dialog_Create"), std::string::npos);
    EXPECT_NE(r.out.find("session ended"), std::string::npos);
    EXPECT_NE(r.out.find("    menu HV_Arbolet \"HV Arbolet\"\n"), std::string::npos) << r.out;
    // The sample chapter, opened from the drive, takes the inserted element.
    EXPECT_NE(r.out.find("      Para [Audience=\"expert\"]\n        \"First paragraph.\"\n      Para\n"),
              std::string::npos) << r.out;
}

TEST(Host, TheExampleShowsAFirstAndASecondStart)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t restart = r.out.find("started again");
    ASSERT_NE(restart, std::string::npos) << r.out;
    std::string first = r.out.substr(0, restart), second = r.out.substr(restart);
    // First start: the folder and its three files, the copy saved there.
    EXPECT_NE(first.find("3 entries in C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet"),
              std::string::npos);
    EXPECT_NE(first.find("| 2.40\\r\\n"), std::string::npos);
    EXPECT_NE(first.find("hidden as new"), std::string::npos);
    EXPECT_NE(first.find("type 0 -> 0x04"), std::string::npos);
    // Second start: the per-user copy is only opened and read.
    EXPECT_NE(second.find("1 open(s) and save(s)"), std::string::npos) << second;
    EXPECT_EQ(second.find("hidden as new"), std::string::npos);
    EXPECT_NE(second.find("0 alert(s)"), std::string::npos);
}

TEST(Host, TheExampleKeepsAGeneralSettingAcrossARestart)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string editor = "    5 checkbox \"Enable custom attribute editor (modal editor)\" state ";
    const std::string opened = "> command hvar_Edit_Settings\n  [dialog 3, modal] ar_Dialog_GeneralSettings";
    size_t first = r.out.find(opened);
    ASSERT_NE(first, std::string::npos) << r.out;
    size_t restart = r.out.find("started again", first);
    ASSERT_NE(restart, std::string::npos) << r.out;
    size_t second = r.out.find(opened, restart);
    ASSERT_NE(second, std::string::npos) << r.out;
    // Off as shipped, switched on and accepted; on again after the restart.
    EXPECT_NE(r.out.find(editor + "0\n", first), std::string::npos);
    EXPECT_LT(r.out.find(editor + "0\n", first), restart);
    EXPECT_NE(r.out.find("ar_Dialog_GeneralSettings: item 30\n", first), std::string::npos);
    EXPECT_NE(r.out.find(editor + "1\n", second), std::string::npos) << r.out.substr(second);
}

TEST(Host, TheExamplePastesMarkupAndReopensTheChapterFromXml)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t paste = r.out.find("> command hvar_PasteMarkup\n");
    ASSERT_NE(paste, std::string::npos) << r.out;
    const std::string both = "      Para [Audience=\"expert\"]\n        \"First paragraph.\"\n"
                             "      Para [Audience=\"expert\"]\n";
    size_t pasted = r.out.find(both, paste);
    ASSERT_NE(pasted, std::string::npos) << r.out.substr(paste);
    size_t saved = r.out.find("save 0x04000002 as C:\\Docs\\chapter.xml type 10 -> 0x04000002", pasted);
    EXPECT_NE(saved, std::string::npos) << r.out.substr(paste);
    size_t reopened = r.out.find("> open C:\\Docs\\chapter.xml\n  opened C:\\Docs\\chapter.xml", pasted);
    ASSERT_NE(reopened, std::string::npos) << r.out.substr(paste);
    EXPECT_NE(r.out.find(both, reopened), std::string::npos) << r.out.substr(reopened);
}

TEST(Host, TheExampleOpensTheTreeToAnElementAndAnswersClientCalls)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t at = r.out.find("> command hvar_ExpandToElement");
    ASSERT_NE(at, std::string::npos) << r.out;
    // Collapsed whole, then opened down to the second paragraph only.
    EXPECT_NE(r.out.find("    Chapter\n      Title (collapsed)\n", at), std::string::npos) << r.out.substr(at);
    EXPECT_NE(r.out.find("      Para [Audience=\"expert\"] (collapsed)\n", at), std::string::npos);
    at = r.out.find("> client-call GetAttrEditorStatus\n  the plug-in answered 1\n", at);
    EXPECT_NE(at, std::string::npos);
    EXPECT_NE(r.out.find("> client-call \"SetParm---pb_save_files\"\n  the plug-in answered 103\n", at),
              std::string::npos);
}

TEST(Host, TheExampleFillsAnInsertedElementFromItsTemplate)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t inserted = r.out.find("> insert Procedure\n  inserted Procedure");
    ASSERT_NE(inserted, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("      Procedure\n        Title\n          \"Procedure title\"\n        Step\n          Para\n"
                         "            \"First step.\"\n        Step\n",
                         inserted),
              std::string::npos)
        << r.out.substr(inserted);
    EXPECT_NE(r.out.find("> dump clipboard\nclipboard\n  (empty)\nstack: empty\n", inserted), std::string::npos)
        << r.out.substr(inserted);
}

TEST(Host, TheExampleFillsANewElementInTheCustomEditor)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t shown = r.out.find("  [dialog 5, modal] ar_CustomAttrEditor \"HV Attribute Editor\"\n");
    ASSERT_NE(shown, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("    8 popup [\"Placeholder\", \"expert\", \"all\"]", shown), std::string::npos);
    EXPECT_NE(r.out.find("    ar_CustomAttrEditor: item 14\n  [dialog closed] ar_CustomAttrEditor", shown),
              std::string::npos);
    EXPECT_NE(r.out.find("      Para\n      Para [Audience=\"all\"]\n", shown), std::string::npos) << r.out;
}

TEST(Host, TheExampleRunsAMaintenanceCommandOverABook)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t chosen = r.out.find("> command hvar_LowerCaseXRefTargets\n");
    ASSERT_NE(chosen, std::string::npos) << r.out;
    // Book-wide, no question: the file as written and as read back, the
    // total, and the closed chapter.
    EXPECT_EQ(r.out.substr(chosen).find("> command hvar_LowerCaseXRefTargets\n"
                                        "  [notice] C:\\docs\\manual\\manual-ch2.fm\n"
                                        "  [notice] C:\\docs\\manual\\manual-ch2.fm\n"
                                        "  [notice] 1 xrefs processed throughout the book.\n"),
              0u) << r.out.substr(chosen);
    EXPECT_NE(r.out.find("Some files in the book are not currently open. These files were not processed.", chosen),
              std::string::npos);
}

TEST(Host, TheExampleProcessesABookWithAClosedChapter)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t at = r.out.find("> command hvar_Process_Book\n");
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::string scene = r.out.substr(at);
    // The warning about the closed chapter, then the run's status lines.
    for (const char *text : {"One or more book components are not open. To process this book",
                             "hv_Dialog_Status: item 1 reads \"Preprocessing files...\"",
                             "hv_Dialog_Status: item 2 reads \"usage.fm\"",
                             "hv_Dialog_Status: item 1 reads \"Updating book...\"",
                             "hv_Dialog_Status: item 1 reads \"Post processing and restructuring...\"",
                             "hv_Dialog_Status: item 1 reads \"Saving files...\"",
                             // The closed chapter opened hidden and saved back.
                             "open C:\\Guide\\Chapters\\usage.fm hidden",
                             "save 0x02000001 as C:\\Guide\\guide.book",
                             // The conversion table found in the book's folder.
                             "open C:\\Guide\\ConversionTable.fm as new",
                             "regenerated: C:\\Guide\\toc.fm",
                             "\"Structure Generator\" \"OUTPUTDOCNAME C:\\\\Guide\\\\toc.fm\"",
                             "\"Structure Generator\" \"StructureDoc\": answered 0",
                             // Restructured, with the root's Id kept.
                             "    TOC [Id=\"guide-toc\"]\n      TOCEntry\n        \"Introduction\"\n"})
        EXPECT_NE(scene.find(text), std::string::npos) << text << "\n" << scene;
}

TEST(Host, TheExampleShowsTheModelessEditorFollowingTheSelection)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t opened = r.out.find("> command hvar_LaunchAttrEditor_2\n  [dialog 9, modeless] ar_CustomAttrEditor_2");
    ASSERT_NE(opened, std::string::npos) << r.out;
    const std::string available = "    5 list [\"all\", \"expert\", \"(add...)\"] state -1\n";
    // The first paragraph's value, then the second's (none), each after a click.
    size_t first = r.out.find("    9 list [\"expert\"] state 0\n", opened);
    size_t second = r.out.find("    9 list [] state -1\n", first);
    ASSERT_NE(first, std::string::npos) << r.out.substr(opened);
    ASSERT_NE(second, std::string::npos) << r.out.substr(opened);
    EXPECT_NE(r.out.find(available, opened), std::string::npos);
    EXPECT_NE(r.out.find("      Para [Audience=\"expert\"]\n        \"First paragraph.\"\n      Para [Audience=\"expert\"]\n",
                         second),
              std::string::npos)
        << r.out.substr(second);
    EXPECT_NE(r.out.find("[dialog closed] ar_CustomAttrEditor_2", second), std::string::npos);
}

TEST(Host, TheExampleRunsAFindAndPasteScript)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t run = r.out.find("> command hvar_FindReplacer\n");
    ASSERT_NE(run, std::string::npos) << r.out;
    const std::string scene = r.out.substr(run);
    for (const char *text : {"[\" \", \"Symbols\", \"Dashes\", \"Double Spaces\"]", "Total successful paste actions: 4",
                             "        \"Arbolet\"\n        \"\u2122\"\n        \" for FrameMaker\"\n        \"\u00ae\"\n"
                             "        \"\u2026\"\n",
                             "        \"\u00a9\"\n        \" 2026 Tarnhollow -- all rights reserved\"\n",
                             "HV_Arbolet_Scripts.fm\n"})
        EXPECT_NE(scene.find(text), std::string::npos) << text << "\n" << scene;
}

TEST(Host, TheExampleCapturesAWindowAndConfiguresItAgainAfterReopening)
{
    HostRun r = runHost(std::string(HV_SOURCE_DIR) + "/examples/session.hvs");
    ASSERT_EQ(r.code, 0) << r.out;
    size_t run = r.out.find("> command hvar_Capture_Win_Settings\n");
    ASSERT_NE(run, std::string::npos) << r.out;
    const std::string scene = r.out.substr(run);
    EXPECT_NE(scene.find("C:\\Docs\\chapter.fm: at 40,60 size 900x650, zoom 150%"), std::string::npos) << scene;
    EXPECT_NE(scene.find("function codes run: 2321\n"), std::string::npos) << scene;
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
    EXPECT_EQ(help.out.rfind("usage: arbolet_host [--module PATH] SCRIPT\n", 0), 0u) << help.out;
    std::istringstream actions(list.out);
    std::string line;
    int count = 0;
    while (std::getline(actions, line)) {
        ++count;
        EXPECT_NE(help.out.find("\n  " + line + "\n"), std::string::npos) << line;
    }
    EXPECT_GT(count, 30);
    EXPECT_NE(help.out.find("docs/host-scripts.md"), std::string::npos);
    EXPECT_NE(help.out.find("examples/session.hvs"), std::string::npos);

    HostRun bad = runHost("--frobnicate");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("arbolet_host --help"), std::string::npos) << bad.out;
}

// Every run used to leave an empty module folder in $TMPDIR; a run with a
// restart also keeps the drives in a folder of their own until it ends.
TEST(Host, ARunLeavesNothingInTheTemporaryFolder)
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "hv-host-tmp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    HostRun r = runHost("TMPDIR=" + tmpl + " " + std::string(HV_HOST_PATH) + " " + std::string(HV_SOURCE_DIR) +
                        "/examples/session.hvs", false);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("started again"), std::string::npos);
    std::string left;
    for (const auto &e : std::filesystem::directory_iterator(tmpl))
        left += e.path().string() + "\n";
    EXPECT_EQ(left, "");
    std::filesystem::remove_all(tmpl);
}

TEST(Host, MissingScriptFails)
{
    HostRun r = runHost("/nonexistent/script.hvs");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("cannot read"), std::string::npos);
}

TEST(Host, DialogActionsReachTheDialogUp)
{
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
