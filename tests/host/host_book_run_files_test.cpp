// host_book_run_files_test.cpp -- what Process Book does with the files it
// meets, as the user runs it from the book window with "open closed files"
// and "save and close any files that were opened": the documents and books
// the user had open stay open and are not saved, a book inside the book is
// left out and named, never reopened, a book that lists itself is passed over
// with a note, a save that fails keeps the document open with its changes
// and is named in the run's list of files that could not be saved, a
// table of contents the user has open is as it was after a run that
// stopped before its book update went through, a failed book update
// or restructure is told the user or answered 0, and a refused write of a
// component's generated-file type loses no structure and no book setting.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::between;
using hvtest::runHostScript;

std::string chapterAt(const std::string &path, const std::string &text)
{
    return "file write " + path +
           " \"<fm-document version='1'>\" "
           "\"<element-catalog><element-def tag='Chapter' type='container'/>\" "
           "\"<element-def tag='Para' type='container' paragraph-format='Body'/></element-catalog>\" "
           "\"<settings><property number='156' value='1'/></settings>\" "
           "\"<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>" + text +
           "</text></element></element></flow>\" \"</fm-document>\"\n";
}

// b.book lists ch1.fm and ch2.fm and whatever else is given.
std::string bookScript(const std::string &moreComponents = "")
{
    return "start\n" + chapterAt("C:/B/ch1.fm", "One") + chapterAt("C:/B/ch2.fm", "Two") +
           "file write C:/B/b.book \"<fm-book version='1' root='Book'>\" "
           "\"<component path='C:\\B\\ch1.fm'/>\" \"<component path='C:\\B\\ch2.fm'/>\" " +
           moreComponents + " \"</fm-book>\"\n";
}

// Process Book from the menu: open closed files, save and close them,
// hide condition indicators (a change in each document), and any more
// dialog lines; then OK.
std::string processBook(const std::string &moreChoices = "")
{
    return "dialog check 6\ndialog check 7\ndialog check 16\n" + moreChoices +
           "dialog click 46\ncommand hvar_Process_Book\n";
}

const char *kSaveFailed = "The following files could not be saved:";
const char *kMissing = "could not be found or opened";

// A book inside the book open on screen and a chapter the user has open
// hidden: neither is opened again, saved or closed by
// the run; only the chapter the run opened goes back to its file and is
// closed.
TEST(HostBookRunFiles, WhatTheUserHadOpenStaysOpenAndUnsaved)
{
    int code = 0;
    std::string out = runHostScript(
        bookScript("\"<component path='C:\\B\\Sub\\part.book'/>\"") + chapterAt("C:/B/Sub/ch3.fm", "Three") +
            "file write C:/B/Sub/part.book \"<fm-book version='1' root='Book'>\" "
            "\"<component path='C:\\B\\Sub\\ch3.fm'/>\" \"</fm-book>\"\n"
            "open C:/B/Sub/part.book\nopen C:/B/ch2.fm hidden\nopen C:/B/b.book\n" + processBook() +
            "dump documents\ndump opens\ndump alerts\n"
            "close C:/B/ch2.fm discard\nclose C:/B/b.book discard\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    const std::string run = between(out, "> command hvar_Process_Book\n", "> dump documents\n");
    // The book inside the book is left out of the run and named, never
    // taken for a chapter that is not open.
    EXPECT_NE(run.find("were left out, and the documents they hold were not processed"), std::string::npos) << run;
    EXPECT_NE(run.find(" - C:\\B\\Sub\\part.book"), std::string::npos) << run;
    EXPECT_EQ(run.find("item 2 reads \"part.book\""), std::string::npos) << run;
    EXPECT_EQ(run.find(kMissing), std::string::npos) << run;
    EXPECT_EQ(run.find(kSaveFailed), std::string::npos) << run;

    const std::string docs = between(out, "> dump documents\n", "> dump opens\n");
    EXPECT_NE(docs.find("1 document(s), 2 book(s) open"), std::string::npos) << docs;
    EXPECT_NE(docs.find(" C:\\B\\ch2.fm"), std::string::npos) << docs;
    EXPECT_NE(docs.find(" C:\\B\\Sub\\part.book"), std::string::npos) << docs;
    EXPECT_EQ(docs.find("C:\\B\\ch1.fm"), std::string::npos) << docs;

    const std::string opens = between(out, "> dump opens\n", "> dump alerts\n");
    EXPECT_NE(opens.find(". open C:\\B\\ch1.fm hidden -> "), std::string::npos) << opens;
    EXPECT_NE(opens.find(" as C:\\B\\ch1.fm type 0 -> 0x"), std::string::npos) << opens;
    EXPECT_EQ(opens.find("as C:\\B\\ch2.fm"), std::string::npos) << opens;
    EXPECT_EQ(opens.find("as C:\\B\\Sub\\part.book"), std::string::npos) << opens;
    EXPECT_EQ(opens.find("as C:\\B\\b.book"), std::string::npos) << opens;
    // Opened by the user alone, once each.
    EXPECT_EQ(opens.find("open C:\\B\\Sub\\part.book"), opens.rfind("open C:\\B\\Sub\\part.book")) << opens;
    EXPECT_EQ(opens.find("open C:\\B\\ch2.fm"), opens.rfind("open C:\\B\\ch2.fm")) << opens;
}

// A book that lists itself: that component is passed over with a note,
// once, in a run from the menu, and without a word in a run another
// plug-in starts; the book is never saved or closed in its own run, and
// the other components are processed as usual.
TEST(HostBookRunFiles, ABookListedInItselfIsPassedOverWithANote)
{
    const std::string note = "The following book is listed as one of its own components:\n"
                             "           \n           C:\\B\\b.book\n           \n"
                             "           That component was skipped.";
    struct Case {
        const char *name;
        std::string start;
        bool noted;
    } cases[] = {
        {"from the menu", processBook(), true},
        {"from a client call",
         "client-call \"SetParm---pb_open_closed_files---true\"\n"
         "client-call \"SetParm---pb_close_opened_files---true\"\n"
         "client-call \"SetParm---pb_hide_elem_boundaries---true\"\n"
         "client-call \"ProcessBook\"\n",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int code = 0;
        std::string out = runHostScript(bookScript("\"<component path='c:/b/B.BOOK'/>\"") +
                                            "open C:/B/b.book\n" + c.start +
                                            "dump documents\ndump opens\nclose C:/B/b.book discard\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = between(out, c.noted ? "> command hvar_Process_Book\n" : "> client-call \"ProcessBook\"\n",
                                        "> dump documents\n");
        EXPECT_EQ(run.find(note) != std::string::npos, c.noted) << run;
        EXPECT_EQ(run.find(note), run.rfind(note)) << run;
        EXPECT_EQ(run.find(kMissing), std::string::npos) << run;
        EXPECT_EQ(run.find(kSaveFailed), std::string::npos) << run;
        if (!c.noted) {
            EXPECT_NE(run.find("the plug-in answered 1\n"), std::string::npos) << run;
            EXPECT_EQ(run.find("[notice]"), std::string::npos) << run;
        }
        const std::string docs = between(out, "> dump documents\n", "> dump opens\n");
        EXPECT_NE(docs.find("0 document(s), 1 book(s) open"), std::string::npos) << docs;
        const std::string opens = between(out, "> dump opens\n", "> close C:/B/b.book");
        EXPECT_EQ(opens.find("as C:\\B\\b.book"), std::string::npos) << opens;
        EXPECT_EQ(opens.find("open C:\\B\\b.book"), opens.rfind("open C:\\B\\b.book")) << opens;
        for (const char *ch : {"C:\\B\\ch1.fm", "C:\\B\\ch2.fm"}) {
            EXPECT_NE(opens.find(std::string("as ") + ch + " type 0 -> 0x"), std::string::npos) << ch << opens;
        }
    }
}

// A save that fails (FrameMaker's save refused, or the disk write failing)
// keeps the document open with its changes, and the run names it in its
// list of files that could not be saved; the user can still save it. A
// document with nothing to lose is closed all the same, and a failed save
// that a later save of the run made good (the second pass's: a document
// the run opened stays the run's) is not named.
TEST(HostBookRunFiles, AFailedSaveKeepsTheDocumentAndIsReported)
{
    struct Case {
        const char *name;
        const char *fault;
        std::string choices;   // beyond open, save and close, hide indicators
        bool reported;
        bool keptOpen;
    } cases[] = {
        // Kept open after the first pass, the chapter is still the run's
        // in the second, which saves it again: failing there too.
        {"both passes, save refused", "fault next save C:/B/ch1.fm count=2\n", "", true, true},
        {"both passes, write failing", "fault next write c:\\b\\CH1.FM count=2\n", "", true, true},
        // ... and going through there: saved and closed, nothing to name.
        {"first pass, made good by the second", "fault next save C:/B/ch1.fm\n", "", false, false},
        // Saved and closed after the first pass; opened again, unchanged.
        {"second pass", "fault next save C:/B/ch1.fm after=1\n", "", true, false},
        {"made good by saving all files", "fault next save C:/B/ch1.fm count=2\n", "dialog check 13\n", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int code = 0;
        std::string out = runHostScript(bookScript() + "open C:/B/b.book\n" + c.fault + processBook(c.choices) +
                                            "dump documents\ndump opens\n" +
                                            (c.keptOpen ? "save C:/B/ch1.fm\nclose C:/B/ch1.fm\n" : "") +
                                            "file show C:/B/ch1.fm\nclose C:/B/b.book discard\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = between(out, "> command hvar_Process_Book\n", "> dump documents\n");
        const std::string listed = std::string(kSaveFailed) + "\n           \n           C:\\B\\ch1.fm\n";
        EXPECT_EQ(run.find(listed) != std::string::npos, c.reported) << run;
        EXPECT_EQ(run.find("C:\\B\\ch2.fm"), std::string::npos) << run;

        // ch1.fm still open when it was changed (unless the last save
        // took); ch2.fm saved and closed.
        const std::string docs = between(out, "> dump documents\n", "> dump opens\n");
        if (c.keptOpen) {
            EXPECT_NE(docs.find(std::string(" C:\\B\\ch1.fm") + (c.reported ? " [changed]" : "\n")),
                      std::string::npos)
                << docs;
        } else {
            EXPECT_EQ(docs.find("C:\\B\\ch1.fm"), std::string::npos) << docs;
        }
        EXPECT_EQ(docs.find("C:\\B\\ch2.fm"), std::string::npos) << docs;
        const std::string opens = between(out, "> dump opens\n", "\n> ");
        EXPECT_NE(opens.find(" as C:\\B\\ch1.fm type 0 -> failed\n"), std::string::npos) << opens;
        EXPECT_NE(opens.find(" as C:\\B\\ch2.fm type 0 -> 0x"), std::string::npos) << opens;

        // The change the run made reaches the file: the indicators that
        // were on (156 = 1) are off, which the file does not write.
        const std::string file = between(out, "> file show C:/B/ch1.fm\n", "> close C:/B/b.book");
        EXPECT_NE(file.find("<text>One</text>"), std::string::npos) << file;
        EXPECT_EQ(file.find("number=\"156\""), std::string::npos) << file;
    }
}

// b.book with a table of contents (a TOC root with Id "T1" and one
// entry) after ch1.fm and ch2.fm, and any more components after it.
std::string tocBookScript(const std::string &moreComponents)
{
    return bookScript("\"<component path='C:\\B\\toc.fm' generated='toc'/>\" " + moreComponents) +
           "file write C:/B/toc.fm \"<fm-document version='1'>\" "
           "\"<element-catalog><element-def tag='TOC' type='container'>"
           "<attribute-def name='Id' type='string'/></element-def>\" "
           "\"<element-def tag='TOCEntry' type='container' paragraph-format='Body'/></element-catalog>\" "
           "\"<flow name='A' main='yes'><element tag='TOC'><attribute name='Id'><value>T1</value></attribute>"
           "<element tag='TOCEntry'><text>Stale entry</text></element></element></flow>\" \"</fm-document>\"\n";
}

// The table of contents the user has open when the run takes its root for
// the book update: a run that stops before the update went through (the
// update failing at a missing chapter, or a cancel) leaves it as it was,
// in its window and on disk; one with changes the user has not saved
// keeps its root, and those changes, through the run.
TEST(HostBookRunFiles, AnOpenTableOfContentsIsAsItWasAfterARunThatStopped)
{
    const std::string updateFailed = "The book update failed, so the book processing was stopped.";
    struct Case {
        const char *name;
        std::string components;   // beyond the table of contents and the chapters
        std::string edit;         // the user's own, unsaved
        std::string answers;      // queued before the command
        const char *told;         // the run's last word, if any
        const char *id;           // the root's Id afterwards
    } cases[] = {
        {"the update fails, unchanged", "\"<component path='C:\\B\\gone.fm'/>\"", "",
         "answer yes\n", "The book update failed", "T1"},
        {"the update fails, changed", "\"<component path='C:\\B\\gone.fm'/>\"",
         "activate C:/B/toc.fm\nselect element TOC\nset-attribute Id \"T2\"\n", "answer yes\n",
         "The book update failed", "T2"},
        {"cancelled after the table of contents", "", "", "cancel at 3\nanswer yes\n",
         "Are you sure you want to cancel this operation?", "T1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int code = 0;
        std::string out = runHostScript(
            tocBookScript(c.components) + "open C:/B/toc.fm\n" + c.edit + "open C:/B/b.book\n" +
                // The notice that chapters are closed, before the dialog.
                "answer ok\n" + c.answers +
                // Open closed files; the update, regenerating, leaving all unstructured.
                "dialog check 6\ndialog check 26\ndialog check 32\ndialog radio 34\ndialog click 46\n"
                "command hvar_Process_Book\ndump documents\ndump document C:/B/toc.fm\n"
                "file show C:/B/toc.fm\nclose C:/B/toc.fm discard\nclose C:/B/b.book discard\n",
            &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = between(out, "> command hvar_Process_Book\n", "> dump documents\n");
        EXPECT_NE(run.find(c.told), std::string::npos) << run;
        EXPECT_EQ(run.find(updateFailed) != std::string::npos, std::string(c.told).rfind("The book", 0) == 0)
            << run;
        const std::string docs = between(out, "> dump documents\n", "> dump document C:/B/toc.fm\n");
        EXPECT_NE(docs.find(std::string(" C:\\B\\toc.fm") + (c.edit.empty() ? "\n" : " [changed]\n")),
                  std::string::npos)
            << docs;
        const std::string tree = between(out, "> dump document C:/B/toc.fm\n", "> file show");
        EXPECT_NE(tree.find(std::string("TOC [Id=\"") + c.id + "\"]\n      TOCEntry\n        \"Stale entry\""),
                  std::string::npos)
            << tree;
        const std::string file = between(out, "> file show C:/B/toc.fm\n", "> close");
        EXPECT_NE(file.find("<value>T1</value></attribute><element tag='TOCEntry'><text>Stale entry</text>"),
                  std::string::npos)
            << file;
    }
}

// What FrameMaker reports, as a user's script meets it: a book update
// that stops part-way at a read-only index (the table of contents written
// already) fails the run, and a conversion table document without a
// table leaves the generator nothing to write, which the run learns from
// the file alone (the generator answers success). From the menu the user
// is told; another plug-in's call is answered 0.
TEST(HostBookRunFiles, AFailedUpdateOrRestructureIsToldOrAnswered)
{
    const std::string index = "\"<component path='C:\\B\\ix.fm' generated='index'/>\"";
    struct Case {
        const char *name;
        std::string components, setUp;
        bool fromMenu;
        const char *told;        // in the run's transcript
        const char *updates;     // in the dump of the book updates
    } cases[] = {
        {"a read-only index, from the menu", index,
         chapterAt("C:/B/ix.fm", "Old") + "file readonly C:/B/ix.fm on\n", true,
         "The book update failed, so the book processing was stopped.",
         "failed (error -42) [stopped, file not written]"},
        {"a read-only index, by a client", index, chapterAt("C:/B/ix.fm", "Old") + "file readonly C:/B/ix.fm on\n",
         false, "the plug-in answered 0\n", "failed (error -42) [stopped, file not written]"},
        {"no table in the conversion table, from the menu", "",
         chapterAt("C:/B/ConversionTable.fm", "No table here"), true,
         "The following generated files could not be restructured:", "2. C:\\B\\b.book: done"},
        {"no table in the conversion table, by a client", "", chapterAt("C:/B/ConversionTable.fm", "No table here"),
         false, "the plug-in answered 0\n", "2. C:\\B\\b.book: done"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string run =
            c.fromMenu ? std::string("answer ok\n"   // the notice that chapters are closed
                                     "dialog check 6\ndialog check 26\ndialog check 32\ndialog radio 37\n"
                                     "dialog click 46\ncommand hvar_Process_Book\n")
                       : std::string("client-call \"SetParm---pb_open_closed_files---true\"\n"
                                     "client-call \"SetParm---pb_do_book_update---true\"\n"
                                     "client-call \"SetParm---pb_regenerate_files---true\"\n"
                                     "client-call \"SetParm---pb_regeneration_option---regenerate_all_restructure_all\"\n"
                                     "client-call \"ProcessBook\"\n");
        int code = 0;
        std::string out = runHostScript(tocBookScript(c.components) + c.setUp + "open C:/B/b.book\n" + run +
                                            "dump book-updates\nclose C:/B/b.book discard\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string transcript = between(out, c.fromMenu ? "> command hvar_Process_Book\n"
                                                               : "> client-call \"ProcessBook\"\n",
                                               "> dump book-updates\n");
        const size_t told = transcript.find(c.told);
        EXPECT_NE(told, std::string::npos) << transcript;
        if (c.fromMenu && std::string(c.told).find("restructured") != std::string::npos) {
            EXPECT_NE(transcript.find("C:\\B\\toc.fm\n", told), std::string::npos) << transcript;
        }
        const std::string updates = between(out, "> dump book-updates\n", "> close");
        EXPECT_NE(updates.find(c.updates), std::string::npos) << updates;
    }
}

// A refused write of the generated-file type, as a script injects it: the
// type that has the structured table of contents sit out of the update
// (the run stops before the update, the file as it was), or the type given
// back afterwards (the run goes to its end, names the component and does
// not save the book, so its file keeps generated="toc"). Either way the
// table of contents keeps its root and Id on disk.
TEST(HostBookRunFiles, ARefusedGeneratedFileTypeIsToldAndLosesNothing)
{
    struct Case {
        const char *name;
        const char *fault;
        const char *told;
    } cases[] = {
        {"before the update", "fault next set-property 531\n",
         "so the book processing was stopped before the book update. The generated files were left as they were "
         "before the run."},
        {"given back", "fault next set-property 531 after=1\n", "The book was not saved, so its file keeps them."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int code = 0;
        std::string out = runHostScript(
            tocBookScript("") + "open C:/B/b.book\nanswer ok\n" + c.fault +
                // Open closed files, save all; the update regenerating, skipping structured files.
                "dialog check 6\ndialog check 13\ndialog check 26\ndialog check 32\ndialog radio 33\n"
                "dialog click 46\ncommand hvar_Process_Book\nfile show C:/B/b.book\nfile show C:/B/toc.fm\n"
                "close C:/B/b.book discard\n",
            &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = between(out, "> command hvar_Process_Book\n", "> file show C:/B/b.book\n");
        EXPECT_NE(run.find(c.told), std::string::npos) << run;
        const std::string book = between(out, "> file show C:/B/b.book\n", "> file show C:/B/toc.fm\n");
        EXPECT_NE(book.find("generated='toc'"), std::string::npos) << book;
        // As the run found it; saved again by "Save all" in the second case.
        const std::string toc = between(out, "> file show C:/B/toc.fm\n", "> close");
        for (const char *kept : {"<value>T1</value>", "Stale entry"})
            EXPECT_NE(toc.find(kept), std::string::npos) << kept << "\n" << toc;
    }
}

// A run another plug-in starts tells nothing, so its answer is all the
// caller has: 0 when a file the run saved could not be saved.
TEST(HostBookRunFiles, AClientCallRunWhoseSaveFailedAnswersNothingDone)
{
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a save fails" : "every save goes through");
        int code = 0;
        std::string out = runHostScript(bookScript() + "open C:/B/ch1.fm\nopen C:/B/b.book\n" +
                                            (fails ? "fault next save C:/B/ch1.fm\n" : "") +
                                            "client-call \"SetParm---pb_open_closed_files---true\"\n"
                                            "client-call \"SetParm---pb_save_files---true\"\n"
                                            "client-call \"ProcessBook\"\ndump documents\n"
                                            "close C:/B/ch1.fm discard\nclose C:/B/b.book discard\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string run = between(out, "> client-call \"ProcessBook\"\n", "> dump documents\n");
        EXPECT_NE(run.find(fails ? "the plug-in answered 0\n" : "the plug-in answered 1\n"), std::string::npos)
            << run;
        EXPECT_EQ(run.find("[notice]"), std::string::npos) << run;
    }
}

} // namespace
