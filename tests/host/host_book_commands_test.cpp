// host_book_commands_test.cpp -- the book-wide commands at their edges, as
// a script meets them: Fix Table Titles over chapters that are read-only,
// whose save fails or whose title write FrameMaker refuses, and cancelled
// mid-book; Fix Table Bottom Rulings when the new ruling format or a cell
// cannot be written; the file-name commands with a refused write and a
// cancel inside a chapter; Refresh Book From XML with the user's XML
// window open and changed, an XML that does not open, an empty book and
// a cancel; Save As XML of a chapter whose component path is spelled
// another way; the book-wide commands over a book that spells its
// chapters' paths otherwise than their windows; and the book of a
// chapter that two open books hold. Each reads back the files on disk
// and the documents left open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/host_run.h"

namespace {

// The transcript with each message on lines of its own, as the user
// reads it: "[notice] " or "[question] " before its text, the message
// header and the transcript's indentation taken off.
std::string plain(const std::string &out)
{
    std::string text;
    size_t col = 0, at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? out.size() : end + 1;
        size_t mark = line.find("] ");
        if ((line.rfind("  [notice] ", 0) == 0 || line.rfind("  [question] ", 0) == 0) && mark != std::string::npos) {
            col = mark + 2;
            text += line.substr(2) + "\n";
        } else if (col && line.find_first_not_of(' ') >= std::min(col, line.size()))
            text += (line.size() > col ? line.substr(col) : "") + "\n";
        else {
            col = 0;
            text += line + "\n";
        }
    }
    for (size_t h; (h = text.find("-- HV Arbolet Message --\n\n")) != std::string::npos;)
        text.erase(h, std::string("-- HV Arbolet Message --\n\n").size());
    return text;
}

std::string runHostScript(const std::string &script, int *code)
{
    return plain(hvtest::runHostScript(script, code));
}

// A script line that writes the text as one file (no line breaks in it;
// its attributes in single quotes).
std::string fileWrite(const std::string &path, const std::string &text)
{
    return "file write " + path + " \"" + text + "\"\n";
}

// A chapter of one table in the format "Normal_Title", whose format puts
// its title below while the table shows it above; its last row's cells
// have the ruling given ("" none).
std::string tableChapter(const std::string &path, const std::string &cellRuling = "")
{
    std::string cell = cellRuling.empty() ? "<element tag='entry'>"
                                          : "<element tag='entry' bottom-ruling='" + cellRuling +
                                                "' use-bottom-ruling='yes'>";
    return fileWrite(path,
                     "<fm-document version='1'><element-catalog><element-def tag='Chapter'/>"
                     "<element-def tag='Para' paragraph-format='Body'/><element-def tag='tgroup' type='table'/>"
                     "<element-def tag='title' type='table-title'/><element-def tag='tbody' type='table-body'/>"
                     "<element-def tag='row' type='table-row'/><element-def tag='entry' type='table-cell'/>"
                     "</element-catalog><formats><format type='color' name='Black'/>"
                     "<format type='table' name='Normal_Title' title-position='below'/>"
                     "<format type='table' name='Alert box'/>"
                     "<format type='ruling' name='VarnetBottomRow' width='0.5'/></formats>"
                     "<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>x</text></element>"
                     "<element tag='tgroup' table-format='Normal_Title'><element tag='title'><text>T</text></element>"
                     "<element tag='tbody'><element tag='row'>" + cell + "<text>a</text></element>" + cell +
                         "<text>b</text></element></element></element></element>"
                         "<element tag='tgroup' table-format='Alert box'><element tag='tbody'><element tag='row'>"
                         "<element tag='entry'><text>c</text></element></element></element></element>"
                         "</element></flow></fm-document>");
}

// A chapter of one paragraph holding the text.
std::string chapterScript(const std::string &path, const std::string &text)
{
    return fileWrite(path, "<fm-document version='1'><element-catalog><element-def tag='Chapter'/>"
                           "<element-def tag='Para' paragraph-format='Body'/></element-catalog>"
                           "<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>" +
                               text + "</text></element></element></flow></fm-document>");
}

std::string bookOf(const std::string &path, const std::vector<std::string> &components)
{
    std::string text = "<fm-book version='1' root='Book'>";
    for (const std::string &c : components)
        text += "<component path='" + c + "'/>";
    return fileWrite(path, text + "</fm-book>");
}

// The transcript from the line that starts with the action to the next
// script line.
std::string after(const std::string &out, const std::string &action)
{
    size_t at = out.find("> " + action + "\n");
    if (at == std::string::npos)
        return "(no " + action + ")";
    size_t end = out.find("\n> ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
}

bool has(const std::string &text, const std::string &what)
{
    return text.find(what) != std::string::npos;
}

// ---- Fix Table Titles -------------------------------------------------------

// "below" when the table chapter's file, as "file show" printed it, has
// its Normal_Title table's title below; "above" when it has it above;
// else what was shown. Quotes are taken as the script wrote them or as a
// save writes them.
std::string titleOnDisk(const std::string &out, const std::string &file)
{
    std::string shown = after(out, "file show " + file);
    std::replace(shown.begin(), shown.end(), '\'', '"');
    if (has(shown, "table-format=\"Normal_Title\" title-position=\"below\""))
        return "below";
    return has(shown, "table-format=\"Normal_Title\"") ? "above" : shown;
}

// refused.fm's title write is refused; open.fm is the user's; ro.fm is
// read-only and failsave.fm's save fails, so both stay open with their
// change; gone.fm does not exist. Only open.fm's title counts.
TEST(HostBookCommands, TableTitlesCountOnlyWhatTookAndKeepUnsavedChaptersOpen)
{
    int code = 0;
    std::string out = runHostScript(
        "start\n" + tableChapter("C:/B/refused.fm") + tableChapter("C:/B/open.fm") + tableChapter("C:/B/ro.fm") +
            tableChapter("C:/B/failsave.fm") +
            bookOf("C:/B/t.book", {"C:\\B\\refused.fm", "C:\\B\\open.fm", "C:\\B\\ro.fm", "C:\\B\\failsave.fm",
                                   "C:\\B\\gone.fm"}) +
            "file readonly C:/B/ro.fm on\nopen C:/B/open.fm\nopen C:/B/t.book\n"
            "fault next set-property 1289\nfault next save C:/B/failsave.fm\n"
            "answer yes\ncommand hvar_FixTableHeadings\n"
            "dump documents\nfile show C:/B/ro.fm\nfile show C:/B/failsave.fm\nfile show C:/B/refused.fm\n"
            "close C:/B/open.fm discard\nclose C:/B/ro.fm discard\nclose C:/B/failsave.fm discard\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    const std::string run = after(out, "command hvar_FixTableHeadings");
    EXPECT_TRUE(has(run, "[notice] Process complete. 1 table heading(s) adjusted.\n")) << run;
    EXPECT_TRUE(has(run, "Note: The following files could not be saved. They were left open with their table "
                         "headings adjusted, and those headings are not counted:\n"))
        << run;
    EXPECT_TRUE(has(run, "C:\\B\\ro.fm\n") && has(run, "C:\\B\\failsave.fm\n")) << run;
    EXPECT_TRUE(has(run, "Note: The following files could not be opened:\n")) << run;
    EXPECT_TRUE(has(run, "C:\\B\\gone.fm\n")) << run;
    // The two whose save failed are open with their change; the refused
    // one was saved unchanged and closed.
    const std::string docs = after(out, "dump documents");
    EXPECT_TRUE(has(docs, "C:\\B\\ro.fm [changed]")) << docs;
    EXPECT_TRUE(has(docs, "C:\\B\\failsave.fm [changed]")) << docs;
    EXPECT_FALSE(has(docs, "refused.fm")) << docs;
    for (const char *file : {"C:/B/ro.fm", "C:/B/failsave.fm", "C:/B/refused.fm"})
        EXPECT_EQ(titleOnDisk(out, file), "above") << file;
}

// Esc before the second chapter, the cancel confirmed: the first chapter
// was fixed and saved, the others not touched, and the message says how
// far the run got.
TEST(HostBookCommands, ACancelledTableTitlesRunSaysHowFarItGot)
{
    int code = 0;
    std::string out = runHostScript(
        "start\n" + tableChapter("C:/B/a.fm") + tableChapter("C:/B/b.fm") + tableChapter("C:/B/c.fm") +
            bookOf("C:/B/t.book", {"C:\\B\\a.fm", "C:\\B\\b.fm", "C:\\B\\c.fm"}) +
            "open C:/B/t.book\nanswer yes\ncancel at 2\nanswer yes\ncommand hvar_FixTableHeadings\n"
            "dump documents\nfile show C:/B/a.fm\nfile show C:/B/b.fm\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    const std::string run = after(out, "command hvar_FixTableHeadings");
    EXPECT_TRUE(has(run, "Are you sure you want to cancel this operation?")) << run;
    EXPECT_TRUE(has(run, "[notice] Operation cancelled after 1 of the book's 3 documents. 1 table heading(s) "
                         "adjusted before the cancel.\n"))
        << run;
    EXPECT_FALSE(has(run, "Process complete.")) << run;
    EXPECT_FALSE(has(after(out, "dump documents"), ".fm")) << "nothing left open";
    EXPECT_EQ(titleOnDisk(out, "C:/B/a.fm"), "below");
    EXPECT_EQ(titleOnDisk(out, "C:/B/b.fm"), "above");
}

// ---- Fix Table Bottom Rulings ----------------------------------------------

// The chapter's first table has the ruling from an earlier run. When the
// new ruling format cannot be made, or a cell refuses it, the table keeps
// the ruling it had and the message says the repair was not done; the
// next run finishes it, leaving one ruling format of the name.
TEST(HostBookCommands, BottomRulingsKeepTheOldRulingUntilTheNewOneIsInPlace)
{
    for (const char *fault : {"fault next new-named-object", "fault next set-property 1211"}) {
        SCOPED_TRACE(fault);
        int code = 0;
        std::string out = runHostScript("start\n" + tableChapter("C:/D/r.fm", "VarnetBottomRow") +
                                            "open C:/D/r.fm\n" + fault +
                                            "\ncommand hvar_FixTblBottoms\ndump tables\n"
                                            "command hvar_FixTblBottoms\ndump document C:/D/r.fm xml\n"
                                            "close C:/D/r.fm discard\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const std::string first = after(out, "command hvar_FixTblBottoms");
        EXPECT_TRUE(has(first, "[notice] Not every bottom ruling could be fixed: FrameMaker refused some of the "
                               "changes.\n"))
            << first;
        EXPECT_TRUE(has(first, " - C:\\D\\r.fm\n")) << first;
        EXPECT_FALSE(has(first, "Done.")) << first;
        // The first table's first cell still has the old ruling.
        const std::string tables = after(out, "dump tables");
        EXPECT_TRUE(has(tables, "\"a\" [bottom VarnetBottomRow] |")) << tables;
        // Run again: done, and one ruling format left, under its name.
        size_t second = out.find("> command hvar_FixTblBottoms\n", out.find("> dump tables\n"));
        ASSERT_NE(second, std::string::npos) << out;
        EXPECT_TRUE(has(out.substr(second), "Done.\n")) << out.substr(second);
        EXPECT_TRUE(has(out.substr(second), "Tables processed: 2\n")) << out.substr(second);
        const std::string xml = after(out, "dump document C:/D/r.fm xml");
        size_t one = xml.find("name=\"VarnetBottomRow\"");
        EXPECT_NE(one, std::string::npos) << xml;
        EXPECT_EQ(xml.find("name=\"VarnetBottomRow\"", one + 1), std::string::npos) << xml;
        EXPECT_FALSE(has(xml, "VarnetBottomRow_new")) << xml;
    }
}

// ---- File-name commands -----------------------------------------------------

// A chapter with one cross-reference to C:\B\Other.FM and two graphics.
std::string refsChapter(const std::string &path)
{
    return fileWrite(path,
                     "<fm-document version='1'><element-catalog><element-def tag='Chapter'/>"
                     "<element-def tag='Para' paragraph-format='Body'/><element-def tag='Ref' type='cross-reference'/>"
                     "<element-def tag='Figure' type='graphic'/></element-catalog>"
                     "<formats><format type='cross-reference' name='Heading'/></formats>"
                     "<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>See </text>"
                     "<element tag='Ref' xref-format='Heading' xref-source='7: Heading1: Intro' "
                     "xref-file='C:\\B\\Other.FM'><text>Intro</text></element></element>"
                     "<element tag='Para'><element tag='Figure'><anchored-frame width='20' height='20'>"
                     "<imported-graphic file='C:\\Art\\One.TIF' width='10' height='10'/></anchored-frame></element>"
                     "<element tag='Figure'><anchored-frame width='20' height='20'>"
                     "<imported-graphic file='C:\\Art\\Two.TIF' width='10' height='10'/></anchored-frame></element>"
                     "</element></element></flow></fm-document>");
}

const std::string kRefsBook = "start\n" + refsChapter("C:/B/x1.fm") + refsChapter("C:/B/x2.fm") +
                              bookOf("C:/B/x.book", {"C:\\B\\x1.fm", "C:\\B\\x2.fm"}) +
                              "open C:/B/x1.fm\nopen C:/B/x2.fm\nopen C:/B/x.book\n";
const char *kCloseRefs = "close C:/B/x1.fm discard\nclose C:/B/x2.fm discard\nclose C:/B/x.book discard\n";

// Esc at the cross-reference of the first chapter, confirmed: the second
// chapter is not done, and the report says the run was cancelled.
TEST(HostBookCommands, ACancelInsideAChapterStopsTheWholeCrossReferenceRun)
{
    int code = 0;
    std::string out = runHostScript(kRefsBook + "cancel at 2\nanswer yes\ncommand hvar_LowerCaseXRefTargets\n"
                                                "dump document C:/B/x1.fm xml\ndump document C:/B/x2.fm xml\n" +
                                        kCloseRefs,
                                    &code);
    EXPECT_EQ(code, 0) << out;
    const std::string run = after(out, "command hvar_LowerCaseXRefTargets");
    EXPECT_TRUE(has(run, "[notice] Operation cancelled after 1 of the book's 2 documents. The count below covers "
                         "only those documents.\n"))
        << run;
    EXPECT_TRUE(has(run, "\n0 xrefs processed throughout the book.\n")) << run;
    for (const char *doc : {"C:/B/x1.fm", "C:/B/x2.fm"}) {
        const std::string xml = after(out, std::string("dump document ") + doc + " xml");
        EXPECT_TRUE(has(xml, "xref-file=\"C:\\B\\Other.FM\"")) << doc << "\n" << xml;
    }
}

// FrameMaker refuses the write of the new name (the one after the mark):
// the cross-reference names its own file again, not the marked one, and
// is not counted. A refused graphic path is not counted either.
TEST(HostBookCommands, RefusedFileNameWritesLeaveTheOldNameAndAreNotCounted)
{
    int code = 0;
    std::string out = runHostScript(kRefsBook + "fault next set-property 1070 after=1\n"
                                                "command hvar_LowerCaseXRefTargets\n"
                                                "fault next set-property 852\nanswer yes\ncommand hvar_TifToPng\n"
                                                "dump document C:/B/x1.fm xml\ndump document C:/B/x2.fm xml\n" +
                                        kCloseRefs,
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_TRUE(has(after(out, "command hvar_LowerCaseXRefTargets"), "[notice] 1 xrefs processed throughout the book.\n"))
        << after(out, "command hvar_LowerCaseXRefTargets");
    EXPECT_TRUE(has(after(out, "command hvar_TifToPng"), "[notice] 3 graphics processed throughout the book.\n"))
        << after(out, "command hvar_TifToPng");
    const std::string x1 = after(out, "dump document C:/B/x1.fm xml");
    const std::string x2 = after(out, "dump document C:/B/x2.fm xml");
    EXPECT_TRUE(has(x1, "xref-file=\"C:\\B\\Other.FM\"")) << x1;
    EXPECT_FALSE(has(x1, "qzxw")) << x1;
    EXPECT_TRUE(has(x2, "xref-file=\"C:\\b\\other.fm\"")) << x2;
    EXPECT_TRUE(has(x1, "file=\"C:\\Art\\One.TIF\"")) << x1;
    EXPECT_TRUE(has(x1, "file=\"C:\\Art\\Two.png\"")) << x1;
    EXPECT_TRUE(has(x2, "file=\"C:\\Art\\One.png\"")) << x2;
}

// ---- Refresh Book From XML ---------------------------------------------------

// ch1.xml is open in the user's window, with an edit not yet saved; ch2.fm
// is open and its XML does not open; ch3 is refreshed. ch1.xml's window
// stays the user's, ch2.fm stays open, and only ch3 is counted.
TEST(HostBookCommands, RefreshNeverTakesTheUsersXmlWindowNorClosesAChapterBeforeItsXmlOpens)
{
    int code = 0;
    std::string out = runHostScript(
        "start\n" + chapterScript("C:/B/ch1.fm", "old one") + chapterScript("C:/B/ch2.fm", "old two") +
            chapterScript("C:/B/ch3.fm", "old three") +
            fileWrite("C:/B/ch1.xml", "<Chapter><Para>new one</Para></Chapter>") +
            fileWrite("C:/B/ch2.xml", "<Chapter><Para>new two</Para></Chapter>") +
            fileWrite("C:/B/ch3.xml", "<Chapter><Para>new three</Para></Chapter>") +
            bookOf("C:/B/m.book", {"C:\\B\\ch1.fm", "C:\\B\\ch2.fm", "C:\\B\\ch3.fm"}) +
            "open C:/B/ch1.xml\nselect end Chapter/Para\ntype return\n"
            "open C:/B/ch2.fm\nopen C:/B/m.book\nfault next open C:/B/ch2.xml\n"
            "answer yes\ncommand hvar_SaveXMLBooxAsFM\ndump documents\n"
            "file show C:/B/ch1.fm\nfile show C:/B/ch3.fm\n"
            "close C:/B/ch1.xml discard\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    const std::string run = after(out, "command hvar_SaveXMLBooxAsFM");
    EXPECT_TRUE(has(run, "[notice] Total files converted: 1.\n")) << run;
    EXPECT_TRUE(has(run, "The following files could not be found and/or opened:\n")) << run;
    EXPECT_TRUE(has(run, " - C:\\B\\ch2.xml\n")) << run;
    EXPECT_TRUE(has(run, "The following XML files are open in FrameMaker, so their FrameMaker files were left as "
                         "they were (close them and run the command again):\n"))
        << run;
    EXPECT_TRUE(has(run, " - C:\\B\\ch1.xml\n")) << run;
    EXPECT_FALSE(has(run, "refreshed successfully")) << run;
    const std::string docs = after(out, "dump documents");
    EXPECT_TRUE(has(docs, "C:\\B\\ch1.xml [changed]")) << docs;
    EXPECT_TRUE(has(docs, "C:\\B\\ch2.fm\n")) << docs;
    EXPECT_FALSE(has(docs, "ch2.xml")) << docs;
    EXPECT_TRUE(has(after(out, "file show C:/B/ch1.fm"), "old one")) << after(out, "file show C:/B/ch1.fm");
    EXPECT_TRUE(has(after(out, "file show C:/B/ch3.fm"), "new three")) << after(out, "file show C:/B/ch3.fm");
}

// An empty book converts nothing and says nothing of success; Esc after
// the first of two chapters, confirmed, says how far the run got.
TEST(HostBookCommands, RefreshSaysWhatItConvertedAlsoWhenNothingOrCancelled)
{
    int code = 0;
    std::string out = runHostScript(
        "start\n" + bookOf("C:/B/empty.book", {}) + chapterScript("C:/B/ch1.fm", "old one") +
            chapterScript("C:/B/ch2.fm", "old two") +
            fileWrite("C:/B/ch1.xml", "<Chapter><Para>new one</Para></Chapter>") +
            fileWrite("C:/B/ch2.xml", "<Chapter><Para>new two</Para></Chapter>") +
            bookOf("C:/B/m.book", {"C:\\B\\ch1.fm", "C:\\B\\ch2.fm"}) +
            "open C:/B/empty.book\nanswer yes\ncommand hvar_SaveXMLBooxAsFM\n"
            "open C:/B/m.book\nanswer yes\ncancel at 1\nanswer yes\ncommand hvar_SaveXMLBooxAsFM\n"
            "file show C:/B/ch2.fm\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    const std::string empty = after(out, "command hvar_SaveXMLBooxAsFM");
    EXPECT_TRUE(has(empty, "[notice] Total files converted: 0.\n")) << empty;
    EXPECT_FALSE(has(empty, "refreshed successfully")) << empty;
    size_t second = out.find("> command hvar_SaveXMLBooxAsFM\n", out.find("> open C:/B/m.book\n"));
    ASSERT_NE(second, std::string::npos) << out;
    const std::string cancelled = out.substr(second, out.find("> file show", second) - second);
    EXPECT_TRUE(has(cancelled, "[notice] Operation cancelled after 1 of the book's 2 files.\n")) << cancelled;
    EXPECT_TRUE(has(cancelled, "Total files converted: 1.\n")) << cancelled;
    EXPECT_FALSE(has(cancelled, "refreshed successfully")) << cancelled;
    EXPECT_TRUE(has(after(out, "file show C:/B/ch2.fm"), "old two"));
}

// ---- Save As XML -------------------------------------------------------------

// The book names its chapter C:\G\.\ch2.fm; the user has it open as
// C:\G\ch2.fm: it is the same file, open, and saved as XML.
TEST(HostBookCommands, SaveAsXmlFindsAChapterWhosePathIsSpelledAnotherWay)
{
    int code = 0;
    std::string out = runHostScript("start\n" + chapterScript("C:/G/ch2.fm", "two") +
                                        bookOf("C:/G/g.book", {"C:\\G\\.\\ch2.fm"}) +
                                        "open C:/G/ch2.fm\nopen C:/G/g.book\n"
                                        "book select in=C:/G/g.book ch2.fm\ncommand hvar_SaveAsXML\n"
                                        "file show C:/G/ch2.xml\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_FALSE(has(after(out, "command hvar_SaveAsXML"), "closed and could not be saved"))
        << after(out, "command hvar_SaveAsXML");
    EXPECT_TRUE(has(after(out, "file show C:/G/ch2.xml"), "two")) << after(out, "file show C:/G/ch2.xml");
}

// ---- Chapters found however the book spells them -----------------------------

// The book names its chapters C:\B\.\ch1.fm, c:\b\CH2.FM and
// C:\B\sub\..\ch3.fm; the user has ch1 and ch3 open as C:\B\ch1.fm and
// C:\B\ch3.fm, ch2 is closed. Each command takes the open ones as the
// book's chapters, in book order, and the closed one as closed: no
// chapter is missed, none opened twice, none taken twice.
TEST(HostBookCommands, BookCommandsFindEachChapterHoweverTheBookSpellsItsPath)
{
    int code = 0;
    std::string out = runHostScript(
        "start\n" + tableChapter("C:/B/ch1.fm") + tableChapter("C:/B/ch2.fm") + tableChapter("C:/B/ch3.fm") +
            fileWrite("C:/B/sub/keep.txt", "") +
            bookOf("C:/B/m.book", {"C:\\B\\.\\ch1.fm", "c:\\b\\CH2.FM", "C:\\B\\sub\\..\\ch3.fm"}) +
            fileWrite("C:/B/ch1.xml", "<Chapter><Para>new one</Para></Chapter>") +
            fileWrite("C:/B/ch2.xml", "<Chapter><Para>new two</Para></Chapter>") +
            fileWrite("C:/B/ch3.xml", "<Chapter><Para>new three</Para></Chapter>") +
            "open C:/B/ch1.fm\nopen C:/B/ch3.fm\nopen C:/B/m.book\n"
            "command hvar_FixFirstCmdPage\n"
            "command hvar_FixTblBottoms\n"
            "answer yes\ncommand hvar_FixTableHeadings\n"
            "dump documents\n"
            "answer yes\nanswer yes\nanswer yes\ncommand hvar_SaveXMLBooxAsFM\n"
            "dump opens\n"
            "file show C:/B/ch1.fm\nfile show C:/B/ch2.fm\nfile show C:/B/ch3.fm\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    const std::string first = after(out, "command hvar_FixFirstCmdPage");
    EXPECT_TRUE(has(first, "Files that were skipped, probably not a command file:\n\n - ch1.fm\n - ch3.fm\n\n"))
        << first;
    EXPECT_TRUE(has(first, "Files that weren't processed because they are closed:\n\n - CH2.FM\n")) << first;
    const std::string rulings = after(out, "command hvar_FixTblBottoms");
    EXPECT_TRUE(has(rulings, "[notice] Done.\n\nFiles processed: 2\nTables processed: 4\n")) << rulings;
    // The closed chapter is opened for its turn, saved and closed again.
    const std::string titles = after(out, "command hvar_FixTableHeadings");
    EXPECT_TRUE(has(titles, "[notice] Process complete. 3 table heading(s) adjusted.\n")) << titles;
    EXPECT_FALSE(has(titles, "could not be opened")) << titles;
    const std::string docs = after(out, "dump documents");
    EXPECT_FALSE(has(docs, "ch2.fm")) << docs;
    EXPECT_FALSE(has(docs, "CH2.FM")) << docs;
    // The two open chapters hold the titles' changes: both are asked about.
    const std::string refresh = after(out, "command hvar_SaveXMLBooxAsFM");
    EXPECT_TRUE(has(refresh, "C:\\B\\.\\ch1.fm has unsaved changes")) << refresh;
    EXPECT_TRUE(has(refresh, "C:\\B\\sub\\..\\ch3.fm has unsaved changes")) << refresh;
    EXPECT_TRUE(has(refresh, "[notice] Total files converted: 3.\n")) << refresh;
    EXPECT_TRUE(has(refresh, "All files in book were refreshed successfully.")) << refresh;
    // Only the closed chapter was opened for the titles; then each XML
    // file, in book order, each saved as its chapter's file as the book
    // spells it.
    const std::string opens = after(out, "dump opens");
    EXPECT_TRUE(has(opens, "  4. open c:\\b\\CH2.FM -> 0x04000005\n"
                           "  5. save 0x04000005 as C:\\B\\ch2.fm type 0 -> 0x04000005\n"
                           "  6. open C:\\B\\.\\ch1.xml -> 0x04000006\n"
                           "  7. save 0x04000006 as C:\\B\\.\\ch1.fm type 0 -> 0x04000006\n"
                           "  8. open c:\\b\\CH2.xml -> 0x04000007\n"
                           "  9. save 0x04000007 as c:\\b\\CH2.FM type 0 -> 0x04000007\n"
                           "  10. open C:\\B\\sub\\..\\ch3.xml -> 0x04000008\n"
                           "  11. save 0x04000008 as C:\\B\\sub\\..\\ch3.fm type 0 -> 0x04000008\n"))
        << opens;
    EXPECT_TRUE(has(after(out, "file show C:/B/ch1.fm"), "new one")) << after(out, "file show C:/B/ch1.fm");
    EXPECT_TRUE(has(after(out, "file show C:/B/ch2.fm"), "new two")) << after(out, "file show C:/B/ch2.fm");
    EXPECT_TRUE(has(after(out, "file show C:/B/ch3.fm"), "new three")) << after(out, "file show C:/B/ch3.fm");
}

// ---- A chapter in two books ---------------------------------------------------

// a.book holds ch1 and ch2, b.book ch2 and ch3, opened in that order. Fix
// First Command Pages from ch2's window, asked to do the whole book, takes
// the first open book holding it; once a.book is closed, b.book.
TEST(HostBookCommands, AChapterInTwoBooksBelongsToTheFirstOpenOneAndThenToTheOther)
{
    int code = 0;
    std::string out = runHostScript(
        "start\n" + chapterScript("C:/B/ch1.fm", "one") + chapterScript("C:/B/ch2.fm", "two") +
            chapterScript("C:/B/ch3.fm", "three") + bookOf("C:/B/a.book", {"C:\\B\\ch1.fm", "C:\\B\\ch2.fm"}) +
            bookOf("C:/B/b.book", {"C:\\B\\ch2.fm", "C:\\B\\ch3.fm"}) +
            "open C:/B/ch1.fm\nopen C:/B/ch3.fm\nopen C:/B/ch2.fm\nopen C:/B/a.book\nopen C:/B/b.book\n"
            "activate C:/B/ch2.fm\nanswer yes\ncommand hvar_FixFirstCmdPage\n"
            "close C:/B/a.book\n"
            "activate C:/B/ch2.fm\nanswer yes\ncommand hvar_FixFirstCmdPage\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    const std::string both = after(out, "command hvar_FixFirstCmdPage");
    EXPECT_TRUE(has(both, "probably not a command file:\n\n - ch1.fm\n - ch2.fm\n\n")) << both;
    size_t second = out.find("> command hvar_FixFirstCmdPage\n", out.find("> close C:/B/a.book\n"));
    ASSERT_NE(second, std::string::npos) << out;
    const std::string alone = out.substr(second);
    EXPECT_TRUE(has(alone, "probably not a command file:\n\n - ch2.fm\n - ch3.fm\n\n")) << alone;
}

} // namespace
