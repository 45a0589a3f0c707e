// host_book_window_test.cpp -- the plug-in's book-wide commands reached as
// the user reaches them: the book window clicked while its chapters (and a
// document outside the book) are open behind it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// A structured chapter with formats and master pages of its own, its
// elements expanded.
std::string chapterAt(const std::string &path, const std::string &text)
{
    return "file write " + path +
           " \"<fm-document version='1'>\" \"<element-catalog>\" "
           "\"<element-def tag='Chapter' type='container'/>\" "
           "\"<element-def tag='Section' type='container'/>\" "
           "\"<element-def tag='Para' type='container' paragraph-format='Body'/>\" \"</element-catalog>\" "
           "\"<formats><format type='paragraph' name='Body'/><format type='paragraph' name='Note'/>\" "
           "\"<format type='character' name='Loud'/></formats>\" "
           "\"<pages><body-page number='1' master='Right'/><master-page name='Left'/>\" "
           "\"<master-page name='Right'/><master-page name='Spare'/></pages>\" "
           "\"<flow name='A' main='yes'><element tag='Chapter'><element tag='Section'>\" "
           "\"<element tag='Para'><text>" + text + "</text></element></element></element></flow>\" "
           "\"</fm-document>\"\n";
}

const std::string kScene = std::string("start\n") + chapterAt("C:/B/ch1.fm", "One") + chapterAt("C:/B/ch2.fm", "Two") +
                           chapterAt("C:/Other/loose.fm", "Loose") +
                           "file write C:/B/b.book \"<fm-book version='1' root='Book'>\" "
                           "\"<component path='C:\\B\\ch1.fm' tag='Chapter' type='document'/>\" "
                           "\"<component path='C:\\B\\ch2.fm' tag='Chapter' type='document'/>\" \"</fm-book>\"\n"
                           "open C:/B/b.book\nopen C:/B/ch1.fm\nopen C:/B/ch2.fm\nopen C:/Other/loose.fm\n";

// Toggle Element Brackets (8) and Refresh EDD (9) say they do not work on
// a book; the clean-ups (18 to 20) ask about the whole book and work on
// every chapter, never on the document outside it.
TEST(HostBookWindow, CommandsChosenInTheBookWindowTakeTheirBookWideBranch)
{
    struct Case {
        const char *command;
        const char *question;   // nullptr: none
        const char *notice;
        const char *dump;       // what the chapter's file shows afterwards (nullptr: nothing to look at)
        bool kept;              // whether the dumped name is still there
    } cases[] = {
        {"hvar_Toggle_Elem_Brackets", nullptr, "Bracket toggling is not supported on a book-wide basis.", nullptr,
         false},
        {"hvar_Refresh_EDD", nullptr, "This function is not supported on a book-wide basis.", nullptr, false},
        {"hvar_DeleteUnusedMasterPages",
         "This will delete every unused master page format out of the entire book, except the Left and Right pages.",
         "2 master pages deleted throughout the book.", "master-page name=\"Spare\"", false},
        {"hvar_DeleteAllParagraphFormats", "This will delete every paragraph format out of the entire book",
         "paragraph formats deleted throughout the book.", "format type=\"paragraph\" name=\"Note\"", false},
        {"hvar_DeleteAllCharacterFormats", "This will delete every character format out of the entire book",
         "2 character formats deleted throughout the book.", "format type=\"character\" name=\"Loud\"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        int code = 0;
        std::string out = runHostScript(kScene + "activate C:/B/b.book\n" + (c.question ? "answer yes\n" : "") +
                                            "command " + c.command + "\ndump document C:/B/ch1.fm xml\n"
                                            "dump document C:/B/ch2.fm xml\ndump document C:/Other/loose.fm xml\n"
                                            "dump documents\nclose C:/B/ch1.fm discard\nclose C:/B/ch2.fm discard\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        size_t chosen = out.find("> command " + std::string(c.command) + "\n");
        ASSERT_NE(chosen, std::string::npos) << out;
        std::string shown = out.substr(chosen, out.find("> dump document", chosen) - chosen);
        if (c.question) {
            EXPECT_NE(shown.find(c.question), std::string::npos) << shown;
        }
        EXPECT_NE(shown.find(c.notice), std::string::npos) << shown;
        EXPECT_EQ(shown.find("No active book or document"), std::string::npos) << shown;
        if (!c.dump)
            continue;
        size_t ch1 = out.find("> dump document C:/B/ch1.fm xml\n");
        size_t ch2 = out.find("> dump document C:/B/ch2.fm xml\n");
        size_t loose = out.find("> dump document C:/Other/loose.fm xml\n");
        size_t end = out.find("> dump documents\n");
        ASSERT_LT(ch1, ch2);
        ASSERT_LT(ch2, loose);
        ASSERT_LT(loose, end);
        EXPECT_EQ(out.substr(ch1, ch2 - ch1).find(c.dump), std::string::npos) << out.substr(ch1, ch2 - ch1);
        EXPECT_EQ(out.substr(ch2, loose - ch2).find(c.dump), std::string::npos) << out.substr(ch2, loose - ch2);
        EXPECT_NE(out.substr(loose, end - loose).find(c.dump), std::string::npos)
            << "the document outside the book is left alone\n" << out.substr(loose, end - loose);
        EXPECT_NE(out.substr(end).find("C:\\B\\ch1.fm [changed]"), std::string::npos) << out.substr(end);
    }
}

// The Structure View tools in a book window work on the selected
// components' documents, from their highest-level elements, and on no
// document outside the book, even one whose window had the focus before.
TEST(HostBookWindow, StructureViewToolsInTheBookWindowWalkTheSelectedChapters)
{
    int code = 0;
    std::string out = runHostScript(kScene + "activate C:/Other/loose.fm\nbook select in=C:/B/b.book ch2.fm\n"
                                             "command hvar_CollapseWholeTree\n"
                                             "dump document C:/B/ch1.fm\ndump document C:/B/ch2.fm\n"
                                             "dump document C:/Other/loose.fm\n"
                                             "book select in=C:/B/b.book ch1.fm ch2.fm\n"
                                             "command hvar_SetBranchAtOneLevel\n"
                                             "dump document C:/B/ch1.fm\n"
                                             "close C:/B/ch1.fm discard\nclose C:/B/ch2.fm discard\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("> dump document C:/B/ch1.fm\n  flow \"A\" (main)\n    Chapter\n      Section\n"),
              std::string::npos)
        << "not selected: left as it was\n" << out;
    EXPECT_NE(out.find("> dump document C:/B/ch2.fm\n  flow \"A\" (main)\n    Chapter (collapsed)\n"
                       "      Section (collapsed)\n        Para (collapsed)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("> dump document C:/Other/loose.fm\n  flow \"A\" (main)\n    Chapter\n      Section\n"),
              std::string::npos)
        << "outside the book: left alone\n" << out;
    // One sublevel: the top element open, everything below it collapsed.
    size_t last = out.rfind("> dump document C:/B/ch1.fm\n");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(out.substr(last).find("  flow \"A\" (main)\n    Chapter\n      Section (collapsed)\n"
                                    "        Para (collapsed)\n"),
              std::string("> dump document C:/B/ch1.fm\n").size())
        << out.substr(last);
}

// Expand Tree To Current over both selected chapters of a book whose
// chapters are collapsed: each chapter's highest-level element opened and
// selected, nothing below it; the Structure View, open before, is closed
// and asked to open once, and FrameMaker opens nothing (no document is
// active while the book window has the focus).
TEST(HostBookWindow, ExpandTreeToCurrentOverABookOpensEachChaptersTopAndTheViewOnce)
{
    int code = 0;
    // In a book window the command is reached by its shortcut only.
    const std::string shortcut = "start\nfile write C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\"
                                 "Tarnhollow\\HV_Arbolet\\HV_Arbolet_Settings.txt \"; test settings\" "
                                 "CMD_SHORTCUT_EXPAND_TO_CURRENT_ELEM=^t\nrestart\n";
    std::string out = runHostScript(shortcut + kScene.substr(std::string("start\n").size()) +
                                        "book select in=C:/B/b.book ch1.fm ch2.fm\n"
                                        "command hvar_CollapseWholeTree\n"
                                        "activate C:/B/ch1.fm\nstructure-view open\n"
                                        "book select in=C:/B/b.book ch1.fm ch2.fm\n"
                                        "key Ctrl+T\n"
                                             "dump document C:/B/ch1.fm\ndump document C:/B/ch2.fm\n"
                                             "dump fcodes\ndump documents\n"
                                             "close C:/B/ch1.fm discard\nclose C:/B/ch2.fm discard\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    for (const char *chapter : {"C:/B/ch1.fm", "C:/B/ch2.fm"}) {
        const std::string dumped = "> dump document " + std::string(chapter) +
                                   "\n  flow \"A\" (main)\n    Chapter\n      Section (collapsed)\n";
        size_t at = out.rfind("> dump document " + std::string(chapter) + "\n");
        ASSERT_NE(at, std::string::npos) << out;
        EXPECT_EQ(out.compare(at, dumped.size(), dumped), 0) << out.substr(at, dumped.size());
    }
    EXPECT_NE(out.find("> dump fcodes\n  run by the plug-in:\n    4049 (0xFD1, open Structure View)\n"
                       "  run by the user:\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.substr(out.find("> dump documents\n")).find("Structure View"), std::string::npos) << out;
}

} // namespace
