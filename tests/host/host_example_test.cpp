// host_example_test.cpp -- the bundled example run once as a user runs
// it, its transcript read scene by scene: each scene from a line of it to
// the next scene's, with what must show there and in what order; and
// nothing left behind in the temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/host_run.h"

namespace {

struct Scene {
    const char *what;
    const char *from, *until;           // until nullptr: to the end
    std::vector<std::string> inOrder;   // each after the one before
    std::vector<std::string> anywhere;  // each somewhere in the scene
    const char *absent;                 // nullptr: nothing
};

const char kUserFolder[] = "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet";
const char kEditorBox[] = "    5 checkbox \"Enable custom attribute editor (modal editor)\" state ";
const char kSettingsOpened[] = "> command hvar_Edit_Settings\n  [dialog 3, modal] ar_Dialog_GeneralSettings";
const char kBothExpert[] = "      Para [Audience=\"expert\"]\n        \"First paragraph.\"\n      Para [Audience=\"expert\"]\n";

TEST(HostExample, EveryScene)
{
    // Run in a temporary folder of its own, which it leaves empty: the
    // module's copy and the drives kept across its restart are gone.
    std::string tmp = (std::filesystem::temp_directory_path() / "hv-example-tmp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmp.data()), nullptr);
    int code = 0;
    const std::string out = hvtest::runHostCommand(
        "TMPDIR=" + tmp + " " + HV_HOST_PATH + " " + HV_SOURCE_DIR + "/examples/session.hvs", &code);
    std::string left;
    for (const auto &e : std::filesystem::directory_iterator(tmp))
        left += e.path().string() + "\n";
    std::filesystem::remove_all(tmp);
    EXPECT_EQ(left, "");
    ASSERT_EQ(code, 0) << out;
    ASSERT_GE(out.size(), 5u) << out;
    ASSERT_EQ(out.substr(out.size() - 5), "done\n");

    const Scene scenes[] = {
        {"the comments are the narration", "HV Arbolet in the simulated FrameMaker: ", "> start fm=15\n",
         {"\n# The bundled example: start FrameMaker 2019 with HV Arbolet",
          "\n# First start: no per-user settings folder yet."},
         {},
         nullptr},
        // The folder and its three files, the copy saved there; the menus
        // once each, in short.
        {"first start", "> start fm=15\n", "> restart\n",
         {std::string("3 entries in ") + kUserFolder, "| 2.40\\r\\n", "hidden as new", "type 0 -> 0x04",
          "21 notification(s) registered", "FA_Note_Dialog_Create", "> dump menus short\n",
          "    menu HV_Arbolet \"HV Arbolet\"\n", "    menu HV_Arbolet \"HV Arbolet\" (as above)\n",
          "    menu hvar_ExpandCollapseMenu \"HV AR - More Expand/Collapse\" (as above)\n"},
         {},
         "command Cut \"Cut\""},
        // The per-user copy is only opened and read.
        {"second start", "started again", "> file copy-in sample/chapter.fm",
         {"1 open(s) and save(s)", "0 alert(s)"},
         {},
         "hidden as new"},
        {"the sample chapter takes the inserted element", "> insert Para\n", "> save active\n",
         {"  inserted Para", "      Para [Audience=\"expert\"]\n        \"First paragraph.\"\n      Para\n"},
         {},
         nullptr},
        // Off as shipped, switched on and accepted; on again after the restart.
        {"a general setting kept across a restart", "# General Settings, chosen", "# Structure View tools",
         {kSettingsOpened, std::string(kEditorBox) + "0\n", "ar_Dialog_GeneralSettings: item 30\n",
          "started again", kSettingsOpened, std::string(kEditorBox) + "1\n"},
         {},
         nullptr},
        // Collapsed whole, then opened down to the second paragraph only.
        {"the tree opened to an element, and client calls", "> command hvar_ExpandToElement", "# Markup copy",
         {"    Chapter\n      Title (collapsed)\n", "      Para [Audience=\"expert\"] (collapsed)\n",
          "> client-call GetAttrEditorStatus\n  the plug-in answered 1\n",
          "> client-call \"SetParm---pb_save_files\"\n  the plug-in answered 103\n",
          "  [question] Save changes to \"chapter.fm\" before closing?\n    answered: no\n  session ended\n"},
         {},
         nullptr},
        {"markup pasted, the chapter reopened from XML", "> command hvar_PasteMarkup\n", "# The custom attribute",
         {kBothExpert, "> open C:\\Docs\\chapter.xml\n  opened C:\\Docs\\chapter.xml", kBothExpert,
          "save 0x04000002 as C:\\Docs\\chapter.xml type 10 -> 0x04000002"},
         {},
         nullptr},
        // The editor comes up for the new element, and the insertion is
        // told once the user's OK has closed it.
        {"a new element filled in the custom editor", "# The custom attribute editor", "# A maintenance command",
         {"  [dialog 5, modal] ar_CustomAttrEditor \"HV Attribute Editor\"\n",
          "    8 popup [\"Placeholder\", \"expert\", \"all\"]",
          "    ar_CustomAttrEditor: item 14\n  [dialog closed] ar_CustomAttrEditor\n  inserted Para",
          "      Para\n      Para [Audience=\"all\"]\n"},
         {},
         nullptr},
        // Book-wide, no question: the file as written and as read back, the
        // total, and the closed chapter.
        {"a maintenance command over a book", "> command hvar_LowerCaseXRefTargets\n", "# Book processing",
         {"> command hvar_LowerCaseXRefTargets\n  [notice] C:\\docs\\manual\\manual-ch2.fm\n"
          "  [notice] C:\\docs\\manual\\manual-ch2.fm\n  [notice] 1 xrefs processed throughout the book.\n",
          "  [notice] Some files in the book are not currently open. These files were not processed.\n"},
         {},
         nullptr},
        // The warning about the closed chapter as the dialog is set up, the
        // user's OK, then the run's status lines; what was opened, saved
        // and restructured.
        {"a book processed with a closed chapter", "> command hvar_Process_Book\n", "# The modeless attribute",
         {"One or more book components are not open. To process this book",
          "  [dialog 4, modal] ar_Dialog_ProcessBook \"Process Book\"", "    ar_Dialog_ProcessBook: item 46\n",
          "hv_Dialog_Status: item 1 reads \"Preprocessing files...\"", "hv_Dialog_Status: item 2 reads \"usage.fm\"",
          "hv_Dialog_Status: item 1 reads \"Updating book...\"",
          "hv_Dialog_Status: item 1 reads \"Post processing and restructuring...\"",
          "hv_Dialog_Status: item 1 reads \"Saving files...\"", "> dump book\n"},
         {"open C:\\Guide\\Chapters\\usage.fm hidden", "save 0x02000001 as C:\\Guide\\guide.book",
          "open C:\\Guide\\ConversionTable.fm as new", "regenerated: C:\\Guide\\toc.fm",
          "\"Structure Generator\" \"OUTPUTDOCNAME C:\\\\Guide\\\\toc.fm\"",
          "\"Structure Generator\" \"StructureDoc\": answered 0",
          "    TOC [Id=\"guide-toc\"]\n      TOCEntry\n        \"Introduction\"\n"},
         nullptr},
        // The first paragraph's value, then the second's (none), each after
        // a click; a double click sets it.
        {"the modeless editor follows the selection",
         "> command hvar_LaunchAttrEditor_2\n  [dialog 9, modeless] ar_CustomAttrEditor_2", "# Find-and-paste",
         {"    5 list [\"all\", \"expert\", \"(add...)\"] state -1\n", "    9 list [\"expert\"] state 0\n",
          "    9 list [] state -1\n", kBothExpert, "[dialog closed] ar_CustomAttrEditor_2"},
         {},
         nullptr},
        {"a find-and-paste script", "> command hvar_FindReplacer\n", "# Auto-insertion",
         {"[\" \", \"Symbols\", \"Dashes\", \"Double Spaces\"]", "  [dialog closed] hv_Dialog_DDown\n",
          "Total successful paste actions: 4",
          "        \"Arbolet\"\n        \"\u2122\"\n        \" for FrameMaker\"\n        \"\u00ae\"\n        \"\u2026\"\n",
          "        \"\u00a9\"\n        \" 2026 Tarnhollow -- all rights reserved\"\n", "HV_Arbolet_Scripts.fm\n"},
         {},
         nullptr},
        // The setting edited in the plug-in's editor, which cancels
        // FrameMaker's own; the template fills the new Procedure and the
        // clipboard is as the user left it.
        {"auto-insertion from a template", "# Auto-insertion", "# Window configuration",
         {"    ar_CustomAttrEditor: item 14\n  [dialog closed] ar_CustomAttrEditor\n  the plug-in cancelled it\n",
          "> insert Procedure\n  inserted Procedure",
          "      Procedure\n        Title\n          \"Procedure title\"\n        Step\n          Para\n"
          "            \"First step.\"\n        Step\n",
          "> dump clipboard\n  clipboard\n    (empty)\n  stack: empty\n"},
         {},
         nullptr},
        {"a window captured and configured again", "> command hvar_Capture_Win_Settings\n", nullptr,
         {"  [question] This command will capture the settings", "    answered: yes\n",
          "C:\\Docs\\chapter.fm: at 40,60 size 900x650, zoom 150%", "function codes run: 2321\n"},
         {},
         nullptr},
    };
    for (const Scene &s : scenes) {
        SCOPED_TRACE(s.what);
        size_t from = out.find(s.from);
        ASSERT_NE(from, std::string::npos) << s.from << "\n" << out;
        size_t until = s.until ? out.find(s.until, from + 1) : out.size();
        ASSERT_NE(until, std::string::npos) << s.until << "\n" << out.substr(from);
        const std::string scene = out.substr(from, until - from);
        size_t at = 0;
        for (const std::string &text : s.inOrder) {
            size_t found = scene.find(text, at);
            EXPECT_NE(found, std::string::npos) << text << "\n--- after:\n" << scene.substr(at);
            if (found != std::string::npos)
                at = found + text.size();
        }
        for (const std::string &text : s.anywhere)
            EXPECT_NE(scene.find(text), std::string::npos) << text << "\n" << scene;
        if (s.absent) {
            EXPECT_EQ(scene.find(s.absent), std::string::npos) << s.absent << "\n" << scene;
        }
    }
    // The shipped settings give no window label: none is shown.
    EXPECT_EQ(out.find("[window label]"), std::string::npos);
}

} // namespace
