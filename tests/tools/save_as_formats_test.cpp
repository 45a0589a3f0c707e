// save_as_formats_test.cpp -- Save As XML and Save As FM chosen from the
// menu: where each document goes, the book's selected components (in
// folders and groups too), cancelling, failed saves and the command run
// after an XML save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/books.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/shell.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/message_header.h"
#include "tests/support/sim_test.h"
#include "Common/text/strings.h"
#include "tools/additional_settings.h"
#include "tools/save_as_formats.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::kMessageHeader;

TEST(SaveTargetPath, OnlyTheFinalExtensionIsReplaced)
{
    const struct {
        const char *path, *from, *to, *expected;
    } rows[] = {
        {"C:\\Doc\\chap1.fm", ".fm", ".xml", "C:\\Doc\\chap1.xml"},
        {"C:\\Doc\\chap1.xml", ".xml", ".fm", "C:\\Doc\\chap1.fm"},
        {"C:\\Books.fm\\chap.fm", ".fm", ".xml", "C:\\Books.fm\\chap.xml"},     // a folder named ".fm"
        {"C:\\Books.fm\\chap.xml", ".xml", ".fm", "C:\\Books.fm\\chap.fm"},
        {"C:\\Books.fm\\readme", ".fm", ".xml", "C:\\Books.fm\\readme"},        // the folder is never taken
        {"C:\\a.xml\\b.xml.fm", ".fm", ".xml", "C:\\a.xml\\b.xml.xml"},
        {"C:\\Doc\\chap.FM", ".fm", ".xml", "C:\\Doc\\chap.FM"},                // case counts
        {"C:\\Doc\\chap.fm.bak", ".fm", ".xml", "C:\\Doc\\chap.fm.bak"},
        {"C:\\Doc\\chap.fmx", ".fm", ".xml", "C:\\Doc\\chap.fmx"},
        {"C:/Doc.fm/chap.fm", ".fm", ".xml", "C:/Doc.fm/chap.xml"},
        {"", ".fm", ".xml", ""},
    };
    for (const auto &r : rows) {
        StringT got = ar_SaveTargetPath(r.path, r.from, r.to);
        EXPECT_STREQ(got, r.expected) << r.path;
        F_Free(got);
    }
}

class SaveAsFormats : public hvtest::LinkedPluginTest {
protected:
    // Starts the plug-in linked into this program, with the after-save
    // command in the additional settings when one is given, and the lines
    // of `top` (each ended by CR LF) before the shipped ones.
    void start(const std::string &afterSave = "", const std::vector<std::string> &top = {})
    {
        std::string text = hvtest::resourceText("HV_Arbolet_Settings.txt");
        const std::string key = "AFTER_XML_SAVE_COMMAND=";
        size_t at = text.find("\n" + key);
        if (at != std::string::npos) {
            size_t end = text.find("\r\n", at + 1);
            text.replace(at + 1, end - at - 1, key + afterSave);
        } else
            text += key + afterSave + "\r\n";
        for (auto line = top.rbegin(); line != top.rend(); ++line)
            text.insert(0, *line + "\r\n");
        fmsim::writeFile(session(), session().options().pluginFolder + "\\HV_Arbolet_Settings.txt", text);
        startLinkedPlugin();
        alerts_ = driver().alertTexts().size();
        saves_ = fmsim::savesSeen(session()).size();
    }
    // An open document at the path, its folder on the drive.
    F_ObjHandleT doc(const std::string &path)
    {
        fmsim::writeFile(session(), path.substr(0, path.find_last_of('\\')) + "\\keep.txt", "");
        return hvtest::DocBuilder(session(), path).build(E("Chapter", {E("Para", {T("Text")})}));
    }
    F_ObjHandleT open(const std::string &path)
    {
        int status = 0;
        return fmsim::openFile(session(), path, true, false, status);
    }
    std::vector<std::string> shown()
    {
        std::vector<std::string> all = driver().alertTexts();
        return std::vector<std::string>(all.begin() + long(alerts_), all.end());
    }
    // The saves made since start-up: file and type.
    std::vector<std::string> saves()
    {
        std::vector<std::string> out;
        std::vector<fmsim::OpenSaveCall> all = fmsim::savesSeen(session());
        for (size_t i = saves_; i < all.size(); ++i) {
            const fmsim::OpenSaveCall &c = all[i];
            out.push_back(c.file + " " + std::to_string(c.intParam(FS_FileType)));
        }
        return out;
    }
    std::vector<std::string> &commandLines() { return fmsim::shell(session()).commandLines; }
    // How many open documents are on the file.
    int openOn(const std::string &path)
    {
        int n = 0;
        for (F_ObjHandleT d = F_ApiGetId(0, 0, FP_FirstOpenDoc); d; d = F_ApiGetId(0, d, FP_NextOpenDocInSession))
            n += hvtest::takeString(F_ApiGetString(0, d, FP_Name)) == path;
        return n;
    }
    void choose(const char *tag) { ASSERT_TRUE(fmsim::chooseCommand(session(), tag)) << tag; }

    size_t alerts_ = 0, saves_ = 0;
};

// One document of each kind of name, saved by the command the user
// chooses: the file it goes to, or the refusal that keeps its own file.
TEST_F(SaveAsFormats, EachDocumentGoesNextToItsOwnFileOrIsRefused)
{
    start("C:\\Tools\\after.bat");
    const struct {
        const char *path, *command, *saved, *message;
    } rows[] = {
        {"C:\\Doc\\chap1.fm", "hvar_SaveAsXML", "C:\\Doc\\chap1.xml 10", nullptr},
        {"C:\\Books.fm\\chap2.fm", "hvar_SaveAsXML", "C:\\Books.fm\\chap2.xml 10", nullptr},
        {"C:\\Books.fm\\notes", "hvar_SaveAsXML", nullptr,
         "The document was not saved as XML: the file \"C:\\Books.fm\\notes\" is the document's own file, and "
         "saving would replace it with the other format."},
        {"C:\\Doc\\CAPS.FM", "hvar_SaveAsXML", nullptr,
         "The document was not saved as XML: the file \"C:\\Doc\\CAPS.FM\" is the document's own file, and "
         "saving would replace it with the other format."},
        // Save As FM of a FrameMaker document without ".xml": its own
        // format, so it is saved in place.
        {"C:\\Doc\\plain.fm", "hvar_SaveAsFM", "C:\\Doc\\plain.fm 0", nullptr},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.path);
        const size_t savesBefore = saves().size(), alertsBefore = shown().size(), runsBefore = commandLines().size();
        F_ObjHandleT d = doc(r.path);
        clickWindow(d);
        choose(r.command);
        const std::vector<std::string> allSaves = saves(), allShown = shown();
        std::vector<std::string> made(allSaves.begin() + long(savesBefore), allSaves.end());
        std::vector<std::string> told(allShown.begin() + long(alertsBefore), allShown.end());
        EXPECT_EQ(made, r.saved ? std::vector<std::string>{r.saved} : std::vector<std::string>{});
        EXPECT_EQ(told, r.message ? std::vector<std::string>{kMessageHeader + r.message} : std::vector<std::string>{});
        // The command after an XML save runs only after a save.
        const bool ran = r.saved && std::string(r.command) == "hvar_SaveAsXML";
        EXPECT_EQ(commandLines().size() - runsBefore, ran ? 1u : 0u);
        F_ApiClose(d, FF_CLOSE_MODIFIED);
    }
    EXPECT_EQ(commandLines()[0], "C:\\Tools\\after.bat");
}

// A chapter saved as XML, closed and opened from its XML file: saved as
// XML again it goes to its own file; saved as FM it goes next to it.
TEST_F(SaveAsFormats, ADocumentOpenedFromXmlSavesToItsOwnFileAndBackToFm)
{
    start();
    F_ObjHandleT d = doc("C:\\Doc\\chap1.fm");
    clickWindow(d);
    choose("hvar_SaveAsXML");
    ASSERT_TRUE(fmsim::fileExists(session(), "C:\\Doc\\chap1.xml")) << ::testing::PrintToString(shown());
    ASSERT_EQ(F_ApiClose(d, FF_CLOSE_MODIFIED), FE_Success);
    fmsim::removeFile(session(), "C:\\Doc\\chap1.fm");
    F_ObjHandleT x = open("C:\\Doc\\chap1.xml");
    ASSERT_NE(x, 0u) << session().area<fmsim::OpenSaveState>().lastLoadError;
    clickWindow(x);
    choose("hvar_SaveAsXML");
    choose("hvar_SaveAsFM");
    EXPECT_EQ(saves(), (std::vector<std::string>{"C:\\Doc\\chap1.xml 10", "C:\\Doc\\chap1.xml 10",
                                                 "C:\\Doc\\chap1.fm 0"}));
    EXPECT_TRUE(shown().empty()) << shown()[0];
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\Doc\\chap1.fm"));
    EXPECT_TRUE(commandLines().empty()) << "no command is set";
}

// Save As XML and Save As FM onto a file that another open document
// holds (shown or hidden, changed or not): refused with a notice, the file
// on disk and the other document left as they were, never two windows on
// one file; once the other document is closed the same command saves.
TEST_F(SaveAsFormats, AFileAnotherOpenDocumentHoldsIsNeverReplaced)
{
    start("after.bat");
    const struct {
        const char *folder;
        bool fromXml;          // the command is chosen in the XML document's window
        bool holderShown, holderChanged;
    } rows[] = {
        {"C:\\D1", false, true, true},
        {"C:\\D2", false, false, false},
        {"C:\\D3", true, true, false},
        {"C:\\D4", true, true, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.folder);
        const std::string fmPath = std::string(r.folder) + "\\chap.fm", xmlPath = std::string(r.folder) + "\\chap.xml";
        F_ObjHandleT fm = doc(fmPath);
        clickWindow(fm);
        choose("hvar_SaveAsXML");
        ASSERT_TRUE(fmsim::fileExists(session(), xmlPath));
        int status = 0;
        F_ObjHandleT xml = fmsim::openFile(session(), xmlPath, r.fromXml || r.holderShown, false, status);
        ASSERT_NE(xml, 0u) << session().area<fmsim::OpenSaveState>().lastLoadError;
        F_ObjHandleT chooser = r.fromXml ? xml : fm, holder = r.fromXml ? fm : xml;
        if (r.holderChanged) {
            F_ObjHandleT var = F_ApiNewNamedObject(holder, FO_VarFmt, "Edited");
            F_ApiSetString(holder, var, FP_Fmt, "by the user");
            ASSERT_EQ(F_ApiGetInt(0, holder, FP_DocIsModified), 1);
        }
        const std::string target = r.fromXml ? fmPath : xmlPath;
        const std::string onDisk = fmsim::readFile(session(), target).value_or("");
        const size_t savesBefore = saves().size(), alertsBefore = shown().size(), runsBefore = commandLines().size();
        clickWindow(chooser);
        choose(r.fromXml ? "hvar_SaveAsFM" : "hvar_SaveAsXML");
        EXPECT_EQ(saves().size(), savesBefore) << "nothing is written";
        const std::vector<std::string> all = shown();
        std::vector<std::string> told(all.begin() + long(alertsBefore), all.end());
        EXPECT_EQ(told, std::vector<std::string>{kMessageHeader + "The document was not saved as " +
                                                 (r.fromXml ? "a FrameMaker file" : "XML") + ": the file \"" + target +
                                                 "\" is open in FrameMaker, and saving would replace it while it is "
                                                 "open. Close it first, then save again."});
        EXPECT_EQ(commandLines().size(), runsBefore);
        EXPECT_EQ(fmsim::readFile(session(), target).value_or(""), onDisk);
        EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, chooser, FP_Name)), r.fromXml ? xmlPath : fmPath);
        EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, holder, FP_Name)), target);
        EXPECT_EQ(F_ApiGetInt(0, holder, FP_DocIsModified), r.holderChanged ? 1 : 0);

        // The user closes the other document: the command now saves.
        ASSERT_EQ(F_ApiClose(holder, FF_CLOSE_MODIFIED), FE_Success);
        clickWindow(chooser);
        choose(r.fromXml ? "hvar_SaveAsFM" : "hvar_SaveAsXML");
        EXPECT_EQ(saves().size(), savesBefore + 1);
        EXPECT_EQ(shown().size(), alertsBefore + 1) << shown().back();
        EXPECT_EQ(openOn(target), r.fromXml ? 1 : 0) << "one window, the one saved as that file";
        F_ApiClose(chooser, FF_CLOSE_MODIFIED);
    }
}

// The user's chapter saved as XML, closed, and its XML file opened: Save As FM
// would land on the chapter's old FrameMaker file, a file the user did
// not name. It is replaced only when the user answers Yes; No keeps it,
// byte for byte, and says nothing was saved.
TEST_F(SaveAsFormats, SaveAsFmOverAnotherExistingFileIsMadeOnlyWhenTheUserSaysYes)
{
    start();
    const struct {
        const char *folder;
        int answer;
    } rows[] = {{"C:\\Yes", fmsim::kAnswerYes}, {"C:\\No", fmsim::kAnswerNo}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.folder);
        const std::string fmPath = std::string(r.folder) + "\\chap.fm", xmlPath = std::string(r.folder) + "\\chap.xml";
        F_ObjHandleT fm = doc(fmPath);
        ASSERT_EQ(fmsim::saveFile(session(), fm, fmPath, FV_SaveFmtBinary, ""), FE_Success);   // the user's chapter
        clickWindow(fm);
        choose("hvar_SaveAsXML");
        ASSERT_EQ(F_ApiClose(fm, FF_CLOSE_MODIFIED), FE_Success);
        const std::string before = fmsim::readFile(session(), fmPath).value_or("");
        ASSERT_FALSE(before.empty());
        F_ObjHandleT x = open(xmlPath);
        ASSERT_NE(x, 0u) << session().area<fmsim::OpenSaveState>().lastLoadError;
        const size_t savesBefore = saves().size(), alertsBefore = shown().size();
        clickWindow(x);
        driver().answerAlert(r.answer);
        choose("hvar_SaveAsFM");
        const std::vector<std::string> all = shown();
        std::vector<std::string> told(all.begin() + long(alertsBefore), all.end());
        std::vector<std::string> expected = {kMessageHeader + "The file \"" + fmPath +
                                             "\" already exists. Replace it with this document saved as a "
                                             "FrameMaker file?"};
        if (r.answer == fmsim::kAnswerYes) {
            ASSERT_EQ(saves().size(), savesBefore + 1);
            EXPECT_EQ(saves().back(), fmPath + " 0");
        } else {
            expected.push_back(kMessageHeader + "The document was not saved as a FrameMaker file: the file \"" +
                               fmPath + "\" already exists and was kept as it is.");
            EXPECT_EQ(saves().size(), savesBefore) << "nothing is written";
            EXPECT_EQ(fmsim::readFile(session(), fmPath).value_or(""), before);
            EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, x, FP_Name)), xmlPath);
        }
        EXPECT_EQ(told, expected);
        EXPECT_TRUE(driver().session().alertAnswers.empty()) << "the question took the answer";
        F_ApiClose(x, FF_CLOSE_MODIFIED);
    }
}

// With neither document nor book the commands say so.
TEST_F(SaveAsFormats, NoDocumentOrBookIsReported)
{
    start("after.bat");
    session().callCommand(33);
    session().callCommand(34);
    EXPECT_EQ(shown(), (std::vector<std::string>(2, kMessageHeader + "No active book or document. Cannot continue")));
    EXPECT_TRUE(commandLines().empty());
}

class SaveBookAsXml : public SaveAsFormats {
protected:
    // A book of five documents: one at the top, two in a folder, one in a
    // group inside it, one at the end; all open but the folder's second.
    F_ObjHandleT makeBook()
    {
        fmsim::writeFile(session(), "C:\\B\\all.book",
                         R"(<fm-book version="1"><component path="C:\B\ch1.fm"/>
                              <component path="F" type="folder"><component path="C:\B\ch2.fm"/>
                                <component path="C:\B\ch3.fm"/>
                                <component path="G" type="group"><component path="C:\B\ch4.fm"/></component>
                              </component>
                              <component path="C:\B\ch5.fm"/></fm-book>)");
        for (const char *p : {"C:\\B\\ch1.fm", "C:\\B\\ch2.fm", "C:\\B\\ch4.fm", "C:\\B\\ch5.fm"})
            doc(p);
        F_ObjHandleT book = open("C:\\B\\all.book");
        book_ = session().area<fmsim::DocState>().doc(book);
        return book;
    }
    void selectPaths(const std::vector<std::string> &paths)
    {
        std::vector<fmsim::Handle> comps;
        for (const std::string &p : paths)
            comps.push_back(fmsim::componentByPath(*book_, p));
        fmsim::selectComponents(session(), *book_, comps);
    }
    fmsim::Document *book_ = nullptr;
};

// The selected components inside the folder and the group are saved;
// the closed one is reported once after the others; the command runs once.
TEST_F(SaveBookAsXml, SelectedComponentsInFoldersAndGroupsAreSavedAndAClosedOneReported)
{
    start("C:\\Tools\\publish.bat \"C:\\B\"");
    makeBook();
    selectPaths({"C:\\B\\ch2.fm", "C:\\B\\ch3.fm", "C:\\B\\ch4.fm", "C:\\B\\ch5.fm"});
    choose("hvar_SaveAsXML");
    EXPECT_EQ(saves(), (std::vector<std::string>{"C:\\B\\ch2.xml 10", "C:\\B\\ch4.xml 10", "C:\\B\\ch5.xml 10"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "Some files were closed and could not be saved."}));
    EXPECT_EQ(commandLines(), (std::vector<std::string>{"C:\\Tools\\publish.bat \"C:\\B\""}));
}

// No component selected: nothing saved, and the command still runs.
TEST_F(SaveBookAsXml, NothingSelectedSavesNothingAndRunsTheCommand)
{
    start("after.bat");
    makeBook();
    selectPaths({});
    choose("hvar_SaveAsXML");
    EXPECT_TRUE(saves().empty());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(commandLines(), (std::vector<std::string>{"after.bat"}));
}

// Esc after the first component, confirmed: the run ends there, with no
// report of closed files and no command.
TEST_F(SaveBookAsXml, ACancelAfterTheFirstComponentEndsTheRun)
{
    start("after.bat");
    makeBook();
    selectPaths({"C:\\B\\ch1.fm", "C:\\B\\ch3.fm", "C:\\B\\ch5.fm"});
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);   // Yes, cancel
    choose("hvar_SaveAsXML");
    EXPECT_EQ(saves(), (std::vector<std::string>{"C:\\B\\ch1.xml 10"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Are you sure you want to cancel this operation?"}));
    EXPECT_TRUE(commandLines().empty());

    // Esc answered No: the run goes on to the end.
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(fmsim::kAnswerNo);
    choose("hvar_SaveAsXML");
    EXPECT_EQ(saves().size(), 3u);
    EXPECT_EQ(commandLines(), (std::vector<std::string>{"after.bat"}));
}

// A save FrameMaker refuses is reported, the others are made, and the
// command does not run.
TEST_F(SaveBookAsXml, AFailedSaveIsReportedAndTheCommandDoesNotRun)
{
    start("after.bat");
    makeBook();
    selectPaths({"C:\\B\\ch1.fm", "C:\\B\\ch5.fm"});
    fmsim::armFault(session(), fmsim::Fault::Save);
    choose("hvar_SaveAsXML");
    EXPECT_EQ(shown(),
              (std::vector<std::string>{kMessageHeader + "The document could not be saved as XML to "
                                                         "\"C:\\B\\ch1.xml\"."}));
    EXPECT_TRUE(fmsim::fileExists(session(), "C:\\B\\ch5.xml"));
    EXPECT_FALSE(fmsim::fileExists(session(), "C:\\B\\ch1.xml"));
    EXPECT_TRUE(commandLines().empty());
}

// A selected chapter whose XML file is open in another window is refused
// with the notice, the others are saved, and the command does not run.
TEST_F(SaveBookAsXml, AChapterWhoseXmlFileIsOpenIsNotSavedOverIt)
{
    start("after.bat");
    makeBook();
    // ch5 saved as XML once, its XML file then opened.
    clickWindow(open("C:\\B\\ch5.fm"));
    choose("hvar_SaveAsXML");
    ASSERT_NE(open("C:\\B\\ch5.xml"), 0u) << session().area<fmsim::OpenSaveState>().lastLoadError;
    const std::string xml = fmsim::readFile(session(), "C:\\B\\ch5.xml").value_or("");
    commandLines().clear();
    selectPaths({"C:\\B\\ch1.fm", "C:\\B\\ch5.fm"});
    choose("hvar_SaveAsXML");
    EXPECT_EQ(saves(), (std::vector<std::string>{"C:\\B\\ch5.xml 10", "C:\\B\\ch1.xml 10"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{kMessageHeader + "The document was not saved as XML: the file "
                                                                  "\"C:\\B\\ch5.xml\" is open in FrameMaker, and "
                                                                  "saving would replace it while it is open. Close it "
                                                                  "first, then save again."}));
    EXPECT_EQ(fmsim::readFile(session(), "C:\\B\\ch5.xml").value_or(""), xml);
    EXPECT_TRUE(commandLines().empty());
}

// The window that holds a chapter's XML file is found however its path is
// spelled, shown or hidden: the held target is refused, every other
// selected chapter saved, in book order.
TEST_F(SaveBookAsXml, AnyWindowOnAChaptersXmlFileHoldsItHoweverItIsSpelled)
{
    const struct {
        const char *spelled;
        bool shown;
    } rows[] = {
        {"C:\\B\\ch5.xml", true},
        {"c:\\b\\CH5.XML", true},
        {"C:\\B\\sub\\..\\ch5.xml", false},
    };
    start("after.bat");
    makeBook();
    clickWindow(open("C:\\B\\ch5.fm"));
    choose("hvar_SaveAsXML");
    fmsim::writeFile(session(), "C:\\B\\sub\\keep.txt", "");
    for (const auto &r : rows) {
        SCOPED_TRACE(r.spelled);
        int status = 0;
        F_ObjHandleT holder = fmsim::openFile(session(), r.spelled, r.shown, false, status);
        ASSERT_NE(holder, 0u) << session().area<fmsim::OpenSaveState>().lastLoadError;
        const size_t savesBefore = saves().size(), alertsBefore = shown().size();
        selectPaths({"C:\\B\\ch1.fm", "C:\\B\\ch5.fm", "C:\\B\\ch4.fm"});
        choose("hvar_SaveAsXML");
        const std::vector<std::string> made = saves(), told = shown();
        EXPECT_EQ(std::vector<std::string>(made.begin() + long(savesBefore), made.end()),
                  (std::vector<std::string>{"C:\\B\\ch1.xml 10", "C:\\B\\ch4.xml 10"}));
        EXPECT_EQ(std::vector<std::string>(told.begin() + long(alertsBefore), told.end()),
                  (std::vector<std::string>{kMessageHeader + "The document was not saved as XML: the file "
                                                             "\"C:\\B\\ch5.xml\" is open in FrameMaker, and "
                                                             "saving would replace it while it is open. Close it "
                                                             "first, then save again."}));
        ASSERT_EQ(F_ApiClose(holder, FF_CLOSE_MODIFIED), FE_Success);
    }
}

// The after-save command runs as its line has it, or not at all: a line
// too long for the settings reader (2,047 bytes) is ignored whole and named
// once at start-up, never cut into a shorter command nor into a setting of
// its own.
TEST_F(SaveAsFormats, TheAfterSaveCommandRunsAsWrittenOrNotAtAll)
{
    const std::string key = "AFTER_XML_SAVE_COMMAND=";
    // The longest line the reader holds whole.
    const std::string fits = std::string(2047 - key.size() - 9, 'x') + " & ok.bat";
    // A command whose line is 2,057 bytes: cut at 2,047 it would remove
    // C:\Out instead of C:\Out\old_build.
    const std::string cutter = std::string(2034 - 30, 'y') + "& rmdir /s /q C:\\Out\\old_build";
    // A comment of 2,085 bytes whose last 38 would read as a setting.
    const std::string comment = ";" + std::string(2046, '-') + key + "del /q C:\\Out\\*";
    const struct {
        std::vector<std::string> top;
        std::vector<std::string> runs;
        const char *lineNumbers;   // named at start-up; nullptr: nothing said
    } rows[] = {
        {{key + fits}, {fits}, nullptr},
        {{key + cutter}, {}, "1"},
        {{comment}, {}, "1"},
        {{"; mine", comment, key + cutter}, {}, "2, 3"},
    };
    ASSERT_EQ(key.size() + fits.size(), 2047u);
    ASSERT_EQ(key.size() + cutter.size(), 2057u);
    ASSERT_EQ(comment.size(), 2085u);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.top.back().substr(0, 30) + "... of " + std::to_string(r.top.back().size()) + " bytes");
        startSession();
        start("", r.top);
        const std::string file = "C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\"
                                 "HV_Arbolet\\HV_Arbolet_Settings.txt";
        std::vector<std::string> said;
        if (r.lineNumbers)
            said.push_back(kMessageHeader + "The plugin ignored each line of its settings file that is too long to "
                                            "read (more than 2047 bytes):\n\n" + file + "\n\nLine number: " +
                           r.lineNumbers + "\n\nNothing on such a line was read: a setting on it keeps its default.");
        EXPECT_EQ(driver().alertTexts(), said) << "named once, at start-up";
        F_ObjHandleT d = doc("C:\\Doc\\chap1.fm");
        clickWindow(d);
        choose("hvar_SaveAsXML");
        EXPECT_EQ(saves(), (std::vector<std::string>{"C:\\Doc\\chap1.xml 10"}));
        EXPECT_EQ(commandLines(), r.runs);
        EXPECT_TRUE(shown().empty()) << shown()[0];
        F_ApiClose(d, FF_CLOSE_MODIFIED);
    }
}

} // namespace
