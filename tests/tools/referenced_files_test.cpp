// referenced_files_test.cpp -- the files behind imported graphics: the
// Referenced File Manager following the selected graphic, changing its
// file and closing; the "__fr" copies and the program starts reached
// through the command dispatch; the graphic's fixed size and its fit to
// the frame; the plug-in's small attribute helpers and its open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/documents/cancel.h"
#include "Common/system/programs.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/shell.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/message_header.h"
#include "tools/attr_value_helpers.h"
#include "tools/graphic_sizing.h"
#include "tools/referenced_files.h"

namespace {

using hvtest::E;
using hvtest::G;
using hvtest::T;
using hvtest::kMessageHeader;
using Act = fmsim::DialogAction;

// Fixture for the file-manager, copy, program-start, sizing and attribute tests. Each test starts
// the plug-in through StartedPluginTest, builds its own document with build(), and reads only the
// alerts raised after SetUp or after the last forgetAlerts().
class ReferencedFiles : public hvtest::StartedPluginTest {
protected:
    void SetUp() override
    {
        StartedPluginTest::SetUp();
        // Alerts already on the driver's list (start-up notices, for example) are skipped by
        // shown(), so each test compares only its own messages.
        before_ = driver().alerts().size();
    }
    void TearDown() override
    {
        // The manager's open state is global to the plug-in. Closing it here keeps a dialog left
        // open by one test from being found by the next one's ar_RefFileManagerIsOpen or
        // openCount.
        if (ar_RefFileManagerIsOpen())
            ar_CloseRefFileManager();
        StartedPluginTest::TearDown();
    }
    // A chapter of three figures: an imported graphic by reference in a
    // frame, a copied-in one in a frame, and one on the graphic's own.
    void build(const std::string &path = "C:\\Art Work\\logo.png", double gw = 100, double gh = 50, double fw = 52,
               double fh = 52)
    {
        // Every call makes a new builder and a new document at the same path. The table-driven
        // tests rely on this and close the previous document at the end of each row.
        b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\figures.fm");
        b_->def("Para", "Body").def("Figure", "", FV_FO_GRAPHIC);
        b_->attr("Para", "Type").attr("Para", "Keys", FV_AT_STRINGS).attr("Para", "Owner");
        // g1 is the only graphic given a file path, so it is the referenced one. g2 has no file,
        // so it reads as copied in. p1 and p2 carry the attribute values used by the helper tests,
        // and p3 has none.
        doc_ = b_->build(E("Chapter",
                           {E("Figure").frame(G(FO_AFrame, {G(FO_Inset).file(path).size(gw, gh).as("g1")})
                                                  .size(fw, fh)
                                                  .as("fr1")),
                            E("Figure").frame(
                                G(FO_AFrame, {G(FO_Inset).size(10, 10).as("g2")}).size(20, 20).as("fr2")),
                            E("Para", {T("One")}).set("Type", "warning").setAll("Keys", {"a", "b"}).as("p1"),
                            E("Para", {T("Two")}).set("type", "old").set("Owner", "me").as("p2"),
                            E("Para", {T("Three")}).as("p3")}));
        // Activates the new document's window. Commands that first look for an active document
        // then find this one.
        clickWindow(doc_);
    }
    // Looks up the handle the builder recorded under an as() name, such as "g1" or "fr1".
    F_ObjHandleT h(const std::string &name) { return (*b_)[name]; }
    fmsim::Document &doc() { return *session().area<fmsim::DocState>().doc(doc_); }
    // An ASSERT inside a void helper only leaves the helper. The test goes on after a failed
    // selection, but the failure is still recorded.
    void selectGraphic(const std::string &name) { ASSERT_TRUE(fmsim::selectGraphicsAsUser(doc(), {h(name)})); }
    void selectNothing() { ASSERT_TRUE(fmsim::selectGraphicsAsUser(doc(), {})); }
    std::string pathOf(const std::string &name)
    {
        // A graphic with no file, such as g2, reads back as an empty string.
        return hvtest::takeString(F_ApiGetString(doc_, h(name), FP_InsetFile));
    }
    // Reads a metric property and converts it to points as a double, so sizes can be compared with
    // EXPECT_NEAR.
    double points(const std::string &name, int prop) { return F_MetricFloat(F_ApiGetMetric(doc_, h(name), prop)); }
    // Alerts shown since the test began, without the plug-in's header.
    std::vector<std::string> shown()
    {
        std::vector<std::string> out;
        std::vector<std::string> all = driver().alertTexts();
        for (size_t i = before_; i < all.size(); ++i)
            out.push_back(all[i].rfind(kMessageHeader, 0) == 0 ? all[i].substr(kMessageHeader.size()) : all[i]);
        return out;
    }
    void forgetAlerts() { before_ = driver().alerts().size(); }
    fmsim::Dialogs &dialogs() { return fmsim::dialogs(session()); }
    std::string field()
    {
        fmsim::Handle up = dialogs().modelessUp("ar_RefFileManager");
        // The "(not up)" text lets an expectation fail readably when the dialog has closed,
        // instead of reading through a zero handle.
        return up ? dialogs().snapshot(up).items[ar_RFM_PATH].text : "(not up)";
    }
    fmsim::ShellState &shell() { return fmsim::shell(session()); }

    std::unique_ptr<hvtest::DocBuilder> b_;
    F_ObjHandleT doc_ = 0;

private:
    // Index into the driver's alert list. Alerts at or after this position belong to the current
    // test.
    size_t before_ = 0;
};

// ---- The Referenced File Manager ------------------------------------------

TEST_F(ReferencedFiles, ManagerFollowsTheSelectedGraphicAtEachMouseCommand)
{
    build();
    selectGraphic("fr1");   // the frame stands for its first graphic
    ar_OpenRefFileManager();
    ASSERT_TRUE(ar_RefFileManagerIsOpen());
    // modelessUp returns 0 when no modeless dialog of that name is shown. The ASSERT_NE stops the
    // test before the snapshot is read.
    fmsim::Handle up = dialogs().modelessUp("ar_RefFileManager");
    ASSERT_NE(up, 0u);
    fmsim::DialogSnapshot v = dialogs().snapshot(up);
    EXPECT_EQ(v.title, "Referenced File Manager");
    // Items are checked by index, so the layout must keep the label at 2 and the Change and Close
    // buttons at 4 and 5.
    EXPECT_EQ(v.items[2].label, "File");
    EXPECT_EQ(v.items[4].label, "Change");
    EXPECT_EQ(v.items[5].label, "Close");
    // The graphic was built with backslashes, and the field shows the same path with forward
    // slashes.
    EXPECT_EQ(field(), "C:/Art Work/logo.png");

    selectGraphic("g2");
    // The field changes only when a mouse command reaches the plug-in. Selecting alone does not
    // update it.
    fmsim::mouseCommandAsUser(session());
    EXPECT_EQ(field(), "(copied in or empty?)");

    // Nothing selected: the field keeps what it showed.
    selectNothing();
    fmsim::mouseCommandAsUser(session());
    EXPECT_EQ(field(), "(copied in or empty?)");

    selectGraphic("g1");
    fmsim::mouseCommandAsUser(session());
    EXPECT_EQ(field(), "C:/Art Work/logo.png");
    EXPECT_TRUE(shown().empty());

    // Opening it again brings the same one to the front.
    ar_OpenRefFileManager();
    // A second open brings the existing dialog forward rather than creating another. That is why
    // the count stays at 1.
    EXPECT_EQ(dialogs().openCount(), 1u);
}

TEST_F(ReferencedFiles, ChangeWritesTheFieldBackAsTheGraphicsPath)
{
    build();
    selectGraphic("g1");
    ar_OpenRefFileManager();
    // The typed path uses forward slashes. After Change the graphic's path reads back with
    // backslashes.
    EXPECT_TRUE(dialogs().act(Act::type(ar_RFM_PATH, "D:/Pictures/new logo.png")));
    EXPECT_TRUE(dialogs().act(Act::click(ar_RFM_CHANGE)));
    EXPECT_EQ(pathOf("g1"), "D:\\Pictures\\new logo.png");
    // Change leaves the manager open for further edits.
    EXPECT_TRUE(ar_RefFileManagerIsOpen());

    // An emptied field changes nothing.
    EXPECT_TRUE(dialogs().act(Act::type(ar_RFM_PATH, "")));
    EXPECT_TRUE(dialogs().act(Act::click(ar_RFM_CHANGE)));
    EXPECT_EQ(pathOf("g1"), "D:\\Pictures\\new logo.png");

    // Without a selected graphic Change has nothing to write to.
    selectNothing();
    EXPECT_TRUE(dialogs().act(Act::type(ar_RFM_PATH, "E:/x.png")));
    EXPECT_TRUE(dialogs().act(Act::click(ar_RFM_CHANGE)));
    EXPECT_EQ(pathOf("g1"), "D:\\Pictures\\new logo.png");
}

// The placeholder shown for a copied-in graphic is not a file name: a
// Change without typing keeps the picture copied in.
TEST_F(ReferencedFiles, ChangeNeverWritesThePlaceholderOfACopiedInGraphic)
{
    build();
    selectGraphic("g2");
    ar_OpenRefFileManager();
    ASSERT_EQ(field(), "(copied in or empty?)");
    EXPECT_TRUE(dialogs().act(Act::click(ar_RFM_CHANGE)));
    EXPECT_EQ(pathOf("g2"), "");
    EXPECT_TRUE(dialogs().act(Act::type(ar_RFM_PATH, "C:/Art/now.png")));
    EXPECT_TRUE(dialogs().act(Act::click(ar_RFM_CHANGE)));
    EXPECT_EQ(pathOf("g2"), "C:\\Art\\now.png");
}

TEST_F(ReferencedFiles, CloseAndTheCloseBoxPutTheManagerAway)
{
    build();
    selectGraphic("g1");
    ar_OpenRefFileManager();
    EXPECT_TRUE(dialogs().act(Act::click(ar_RFM_CLOSE)));
    EXPECT_EQ(dialogs().openCount(), 0u);
    // The plug-in's dialog handle is reset to 0 on close. A later mouse command then finds no
    // dialog to refresh.
    EXPECT_EQ(ar_RefFileManagerDlg, 0u);
    EXPECT_FALSE(ar_RefFileManagerIsOpen());
    // A mouse command with it closed touches no dialog.
    fmsim::mouseCommandAsUser(session());
    // An update attempted on a closed dialog would show up as a script error, so an empty list
    // means none was attempted.
    EXPECT_TRUE(session().scriptErrors.empty());

    ar_OpenRefFileManager();
    ASSERT_TRUE(ar_RefFileManagerIsOpen());
    EXPECT_TRUE(dialogs().act(Act::closeBox()));
    EXPECT_EQ(dialogs().openCount(), 0u);
    EXPECT_FALSE(ar_RefFileManagerIsOpen());
    EXPECT_EQ(ar_RefFileManagerDlg, 0u);
    fmsim::mouseCommandAsUser(session());
    ar_OpenRefFileManager();
    EXPECT_EQ(dialogs().openCount(), 1u);
    // After a close and a reopen, the field is filled from the current selection again.
    EXPECT_EQ(field(), "C:/Art Work/logo.png");
}

TEST_F(ReferencedFiles, AManagerThatCannotOpenSaysSoAndAborts)
{
    // The resources are read at the session's first dialog: without this
    // one's file it does not open.
    fmsim::removeFile(session(), session().options().pluginFolder + "\\dialogs\\ar_RefFileManager.dlg");
    build();
    // hv_OperationAborted is global. It is cleared before the call so the expected value 1 can
    // only come from this open.
    hv_OperationAborted = 0;
    ar_OpenRefFileManager();
    EXPECT_EQ(shown(), std::vector<std::string>{"A critical error occurred opening the dialog box. Please contact Tarnhollow."});
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_FALSE(ar_RefFileManagerIsOpen());
    // Cleared again so later tests do not start with the abort flag raised.
    hv_OperationAborted = 0;
}

// ---- The "__fr" copies (54) ----------------------------------------------

TEST_F(ReferencedFiles, FrCopiesTakeTheFileNamesExtensionAndAskBeforeReplacing)
{
    struct File {
        std::string path, bytes;
    };
    struct Row {
        const char *name;
        std::string graphic;
        std::vector<File> files;          // on the drive before
        std::vector<int> answers;         // to the questions, in order (0 Yes)
        std::vector<File> after;          // files expected after
        std::vector<std::string> alerts;
    } rows[] = {
        {"only a png", "C:\\Art\\logo.png", {{"C:\\Art\\logo.png", "P"}}, {}, {{"C:\\Art\\logo__fr.png", "P"}}, {}},
        {"a dot in a folder", "C:\\Art.v2\\logo.png",
         {{"C:\\Art.v2\\logo.png", "P"}, {"C:\\Art.v2\\logo.wmf", "W"}, {"C:\\Art.v2\\logo.tif", "T"}}, {},
         {{"C:\\Art.v2\\logo__fr.png", "P"}, {"C:\\Art.v2\\logo__fr.wmf", "W"}},
         {}},
        {"no dot in the file name", "C:\\Art.v2\\logo", {{"C:\\Art.v2\\logo.png", "P"}}, {}, {},
         {"error, could not extract the file extension."}},
        {"the last dot of the name", "C:\\Art\\logo.final.png",
         {{"C:\\Art\\logo.final.png", "P"}, {"C:\\Art\\logo.final.gif", "G"}, {"C:\\Art\\logo.png", "X"}}, {},
         {{"C:\\Art\\logo.final__fr.png", "P"}, {"C:\\Art\\logo.final__fr.gif", "G"}},
         {}},
        {"existing copies: No keeps, Yes replaces", "C:\\Art\\logo.png",
         {{"C:\\Art\\logo.png", "new png"}, {"C:\\Art\\logo__fr.png", "old png"}, {"C:\\Art\\logo.vsd", "new vsd"},
          {"C:\\Art\\logo__fr.vsd", "old vsd"}, {"C:\\Art\\logo.jpg", "J"}},
         {0, 1},
         {{"C:\\Art\\logo__fr.png", "new png"}, {"C:\\Art\\logo__fr.vsd", "old vsd"}, {"C:\\Art\\logo__fr.jpg", "J"}},
         {"PNG version already exists. Overwrite?", "VSD version already exists. Overwrite?"}},
        {"a folder named as the copy is not copied into", "C:\\Shots\\logo.png",
         {{"C:\\Shots\\logo.png", "P"}, {"C:\\Shots\\logo__fr.png\\keep.txt", "K"}}, {},
         {{"C:\\Shots\\logo__fr.png\\keep.txt", "K"}, {"C:\\Shots\\logo__fr.png\\logo.png", "(missing)"}},
         {}},
        {"blanks and shell characters run nothing", "C:\\My Art & Co\\a ^b %x%.png",
         {{"C:\\My Art & Co\\a ^b %x%.png", "P"}}, {}, {{"C:\\My Art & Co\\a ^b %x%__fr.png", "P"}}, {}},
    };
    // Each row sets up the drive and queues its answers, then runs command 54 on g1. Answers are
    // used in order: for the "existing copies" row, the PNG question takes 0 and is replaced, and
    // the VSD question takes 1 and is kept. logo.jpg has no earlier copy, so no question is asked
    // for it.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        build(r.graphic);
        for (const File &f : r.files)
            fmsim::writeFile(session(), f.path, f.bytes);
        for (int a : r.answers)
            driver().answerAlert(a);
        selectGraphic("g1");
        // Forgets this row's alerts and those of earlier rows, so r.alerts lists only what command
        // 54 says.
        forgetAlerts();
        session().callCommand(54);
        EXPECT_EQ(shown(), r.alerts);
        for (const File &f : r.after)
            EXPECT_EQ(fmsim::readFile(session(), f.path).value_or("(missing)"), f.bytes) << f.path;
        EXPECT_FALSE(fmsim::fileExists(session(), "C:\\Art\\logo__fr.tif"));
        // The dot in "Art.v2" never counts as the extension, so no copy is named after the folder.
        EXPECT_FALSE(fmsim::fileExists(session(), "C:\\Art.v2__fr.png"));
        // No shell command lines were recorded. Even the path with blanks, & and % gives no
        // command line.
        EXPECT_TRUE(shell().commandLines.empty());
        // Every queued answer was taken by a question. A row that asked fewer questions than
        // expected would leave one behind.
        EXPECT_TRUE(session().alertAnswers.empty());
        // Closing without saving leaves the next row's build() a fresh document.
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
}

TEST_F(ReferencedFiles, FrCopiesNeedADocumentAGraphicAndAFilePath)
{
    // Called before any document exists, so the first alert is the "No active document" one.
    session().callCommand(54);
    build();
    fmsim::writeFile(session(), "C:\\Art Work\\logo.png", "P");
    selectNothing();
    session().callCommand(54);
    selectGraphic("g2");
    // g2 is copied in and has no path. It adds no third alert and no copy.
    session().callCommand(54);
    EXPECT_EQ(shown(), (std::vector<std::string>{"No active document. Cannot continue.",
                                                 "No graphic selected. Cannot continue."}));
    // The folder still holds only the original, so none of the three calls made a copy.
    EXPECT_EQ(fmsim::listFolder(session(), "C:\\Art Work"), std::vector<std::string>{"logo.png"});
}

// ---- Programs on the graphic's file (51 to 53) ---------------------------

TEST_F(ReferencedFiles, ImageEditorPaintAndVisioStartOnTheSelectedGraphicsFile)
{
    struct Row {
        const char *name;
        int command;
        std::string graphic;         // "" none selected, "g2" the copied-in one, else g1 with this path
        std::vector<std::string> files;
        std::string program, parameters;   // "" nothing started
        std::string alert;
    } rows[] = {
        {"image editor", 51, "C:\\Art Work\\logo.png", {}, hv_PhotoshopPath, "\"C:\\Art Work\\logo.png\"", ""},
        {"Paint", 52, "C:\\Art Work\\logo.png", {}, hv_PaintPath, "\"C:\\Art Work\\logo.png\"", ""},
        {"image editor, nothing selected", 51, "", {}, "", "", "No graphic selected. Cannot continue."},
        {"Paint, nothing selected", 52, "", {}, "", "", "No graphic selected. Cannot continue."},
        {"image editor, copied in", 51, "g2", {}, "", "", "Graphic appears to be copied in. Cannot continue."},
        {"Paint, copied in", 52, "g2", {}, "", "", "Graphic appears to be copied in. Cannot continue."},
        {"Visio", 53, "C:\\Art Work\\logo.png", {"C:\\Art Work\\logo.vsd"}, hv_VisioPath, "\"C:\\Art Work\\logo.vsd\"",
         ""},
        {"Visio, a tif in capitals", 53, "C:\\Art\\Chart.TIF", {"C:\\Art\\Chart.vsd"}, hv_VisioPath,
         "\"C:\\Art\\Chart.vsd\"", ""},
        {"Visio, no vsd beside it", 53, "C:\\Art Work\\alone.png", {}, "", "",
         "No corresponding VSD file could be found. Cannot continue."},
        {"Visio, an ending it does not know", 53, "C:\\Art\\anim.gif", {"C:\\Art\\anim.vsd"}, "", "",
         "No corresponding VSD file could be found. Cannot continue."},
        {"Visio, a vsd-named folder only", 53, "C:\\Art\\logo.png", {"C:\\Art\\logo.vsd\\x"}, "", "",
         "No corresponding VSD file could be found. Cannot continue."},
        {"Visio, copied in", 53, "g2", {}, "", "", "No corresponding VSD file could be found. Cannot continue."},
        {"Visio, nothing selected", 53, "", {}, "", "", "No corresponding VSD file could be found. Cannot continue."},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Only rows whose graphic is a path are longer than two characters. Rows with "" or "g2"
        // build with the default path and rely on their selection instead.
        build(r.graphic.size() > 2 ? r.graphic : "C:\\Art Work\\logo.png");
        for (const std::string &f : r.files)
            fmsim::writeFile(session(), f, "V");
        if (r.graphic.empty())
            selectNothing();
        else
            selectGraphic(r.graphic == "g2" ? "g2" : "fr1");
        forgetAlerts();
        // The number of programs opened so far. A row that should start nothing must leave it
        // unchanged.
        size_t opened = shell().opened.size();
        session().callCommand(r.command);
        if (r.program.empty()) {
            EXPECT_EQ(shell().opened.size(), opened);
        } else {
            ASSERT_EQ(shell().opened.size(), opened + 1);
            // The program is the one behind the matching path variable. The parameter is the file
            // path in double quotes, and for the rows on hv_VisioPath it is the .vsd file beside
            // the graphic.
            EXPECT_EQ(shell().opened.back().file, r.program);
            EXPECT_EQ(shell().opened.back().parameters, r.parameters);
        }
        EXPECT_EQ(shown(), r.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.alert});
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
}

// ---- Sizing in the frame ---------------------------------------------------

TEST_F(ReferencedFiles, FixedSizeSetsTheGraphicAndItsFrame)
{
    build();
    selectGraphic("g1");
    ar_SetFixedGraphicSize();
    // One metric unit is 1/65536 point, and the expectations allow that much rounding.
    const double unit = 1.0 / 65536;
    EXPECT_NEAR(points("g1", FP_Width), 244.344345, unit);
    EXPECT_NEAR(points("g1", FP_Height), 199.655975, unit);
    // The graphic is placed 1 pt in from the frame's corner.
    EXPECT_NEAR(points("g1", FP_LocX), 1, unit);
    EXPECT_NEAR(points("g1", FP_LocY), 1, unit);
    // The frame is the graphic plus 1 pt on each side: 244.344345 + 2 = 246.344345 wide, and
    // 199.655975 + 2 = 201.655975 high.
    EXPECT_NEAR(points("fr1", FP_Width), 246.344345, unit);
    EXPECT_NEAR(points("fr1", FP_Height), 201.655975, unit);
    EXPECT_TRUE(shown().empty());
}

TEST_F(ReferencedFiles, SizingNeedsADocumentAGraphicAndItsFrame)
{
    // With no document yet, each of the two functions raises the "No active document" alert.
    for (void (*size)(void) : {ar_SetFixedGraphicSize, ar_FitGraphicToFrame})
        size();
    build();
    selectNothing();
    // With a document but no selection, each function raises the graphic-or-frame alert instead.
    for (void (*size)(void) : {ar_SetFixedGraphicSize, ar_FitGraphicToFrame})
        size();
    EXPECT_EQ(shown(), (std::vector<std::string>{"No active document. Cannot continue.",
                                                 "No active document. Cannot continue.",
                                                 "Couldn't get graphic or frame ID. Cannot continue",
                                                 "Couldn't get graphic or frame ID. Cannot continue"}));
    // None of the failed calls changed g1's width.
    EXPECT_DOUBLE_EQ(points("g1", FP_Width), 100);
}

TEST_F(ReferencedFiles, FitToFrameKeepsTheAspectRatioWithinAOnePointMargin)
{
    struct Row {
        double gw, gh, fw, fh;
        double w, h;        // expected; the graphic's own size when it is left alone
        bool placed;        // offsets set to 1 pt
    } rows[] = {
        {100, 50, 52, 52, 50, 25, true},
        {50, 100, 52, 52, 25, 50, true},
        {10, 10, 102, 52, 50, 50, true},
        // Large enough that products of metrics would overflow.
        {3000, 1500, 3002, 3002, 3000, 1500, true},
        // Nothing to fit: no size, or a frame under the two margins.
        {0, 50, 52, 52, 0, 50, false},
        {100, 0, 52, 52, 100, 0, false},
        {0, 0, 52, 52, 0, 0, false},
        {100, 50, 1.5, 52, 100, 50, false},
        {100, 50, 52, 1, 100, 50, false},
        {100, 50, 0, 0, 100, 50, false},
    };
    const double unit = 1.0 / 65536;
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.gw << "x" << r.gh << " in " << r.fw << "x" << r.fh);
        build("C:\\Art\\a.png", r.gw, r.gh, r.fw, r.fh);
        // The offsets start at 7 and 9. A row with placed == false must keep them, which shows the
        // graphic was left alone.
        F_ApiSetMetric(doc_, h("g1"), FP_LocX, F_MetricMake(7));
        F_ApiSetMetric(doc_, h("g1"), FP_LocY, F_MetricMake(9));
        selectGraphic("g1");
        ar_FitGraphicToFrame();
        // Two metric units of tolerance allow for rounding in both the scale and the size.
        EXPECT_NEAR(points("g1", FP_Width), r.w, 2 * unit);
        EXPECT_NEAR(points("g1", FP_Height), r.h, 2 * unit);
        EXPECT_NEAR(points("g1", FP_LocX), r.placed ? 1 : 7, unit);
        EXPECT_NEAR(points("g1", FP_LocY), r.placed ? 1 : 9, unit);
        // Only the graphic changes, and the frame keeps its width.
        EXPECT_DOUBLE_EQ(points("fr1", FP_Width), r.fw);
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
    EXPECT_TRUE(shown().empty());
}

// ---- Attribute helpers and the open -------------------------------------

TEST_F(ReferencedFiles, AttributeHelpersReadAndWriteByName)
{
    build();
    // The result is the position in the element's attribute list: Keys is second, after Type, so
    // its index is 1.
    EXPECT_EQ(ar_FindAttrByName(doc_, h("p1"), "Keys"), 1);
    // Names are matched case-sensitively, so "keys" is not found.
    EXPECT_EQ(ar_FindAttrByName(doc_, h("p1"), "keys"), -1);
    // A zero document or element handle gives -1 rather than an index.
    EXPECT_EQ(ar_FindAttrByName(0, h("p1"), "Keys"), -1);
    EXPECT_EQ(ar_FindAttrByName(doc_, 0, "Keys"), -1);

    struct {
        F_ObjHandleT doc;
        const char *elem, *name, *value;
    } reads[] = {
        {doc_, "p1", "Keys", "a"}, {doc_, "p1", "Type", "warning"}, {doc_, "p1", "Owner", ""},
        {doc_, "p1", "Missing", ""}, {0, "p1", "Keys", ""},
    };
    for (const auto &r : reads) {
        StringT out = NULL;
        ar_GetAttrFirstValue(r.doc, h(r.elem), r.name, &out);
        // Only the first of Keys' values ("a") is returned. An attribute that is unset or absent,
        // and a zero document, all give an empty string.
        EXPECT_STREQ(out, r.value) << r.name;
        // Each read result is freed before the next read.
        hv_StrFree(&out);
    }

    ar_SetAttrSingleValue(doc_, h("p1"), "Keys", "z");
    F_AttributesT attrs = F_ApiGetAttributes(doc_, h("p1"));
    ASSERT_GE(attrs.len, 2u);
    // The two-value list "a", "b" is replaced by the single value "z".
    EXPECT_EQ(attrs.val[1].values.len, 1u);
    EXPECT_STREQ(attrs.val[1].values.val[0], "z");
    F_ApiDeallocateAttributes(&attrs);
    ar_SetAttrSingleValue(doc_, h("p1"), "Missing", "z");
    // Setting an attribute the element lacks does not create it.
    EXPECT_EQ(ar_FindAttrByName(doc_, h("p1"), "Missing"), -1);
}

TEST_F(ReferencedFiles, TypeValueCarriesOverWithANoticeEachTime)
{
    build();
    auto typeOf = [&](const char *elem) {
        StringT out = NULL;
        ar_GetAttrFirstValue(doc_, h(elem), "Type", &out);
        std::string v = out;
        hv_StrFree(&out);
        return v;
    };
    // p2 has the declared "Type" and an undeclared "type": both take the
    // value, each with its notice.
    ar_CopyTypeAttrValue(doc_, h("p1"), h("p2"));
    EXPECT_EQ(typeOf("p2"), "warning");
    // One notice per matching attribute, each showing the value carried over.
    EXPECT_EQ(shown(), (std::vector<std::string>{"warning", "warning"}));
    F_AttributesT attrs = F_ApiGetAttributes(doc_, h("p2"));
    for (UIntT i = 0; i < attrs.len; ++i)
        if (F_StrICmp(attrs.val[i].name, "Type") == 0) {
            ASSERT_EQ(attrs.val[i].values.len, 1u) << attrs.val[i].name;
            EXPECT_STREQ(attrs.val[i].values.val[0], "warning") << attrs.val[i].name;
        }
    F_ApiDeallocateAttributes(&attrs);
    StringT owner = NULL;
    ar_GetAttrFirstValue(doc_, h("p2"), "Owner", &owner);
    // Attributes other than Type are left as they were on the target.
    EXPECT_STREQ(owner, "me");
    hv_StrFree(&owner);

    // A source without a value carries nothing.
    forgetAlerts();
    // p3 has no Type value, so p1 keeps "warning" and no notice is shown.
    ar_CopyTypeAttrValue(doc_, h("p3"), h("p1"));
    EXPECT_EQ(typeOf("p1"), "warning");
    EXPECT_TRUE(shown().empty());
}

TEST_F(ReferencedFiles, OpenWithParamsSetsItsTwoEntries)
{
    fmsim::writeFile(session(), "C:\\Docs\\other.fm", hvtest::fixtureText("structured.fm"));
    // Opens recorded before this call. The one added by ar_OpenFileWithParams is the last entry.
    size_t calls = fmsim::opensSeen(session()).size();
    ar_OpenFileWithParams("C:\\Docs\\other.fm");
    std::vector<fmsim::OpenSaveCall> opens = fmsim::opensSeen(session());
    ASSERT_EQ(opens.size(), calls + 1);
    EXPECT_EQ(opens.back().file, "C:\\Docs\\other.fm");
    EXPECT_EQ(opens.back().intParam(13), 1);
    EXPECT_EQ(opens.back().intParam(16), 13);
    // The open returned a document handle, which is closed below so it does not outlive the test.
    EXPECT_NE(opens.back().result, 0u);
    F_ApiClose(opens.back().result, FF_CLOSE_MODIFIED);
}

} // namespace
