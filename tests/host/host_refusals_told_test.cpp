// host_refusals_told_test.cpp -- refusals of FrameMaker's that a command
// once passed over in silence, each now told: the Process Book dialog
// names the options it could not make available (an option left greyed
// is never a silent one; chosen again without the fault, the dialog
// offers them); Fix Table Bottom Rulings names a document whose old
// ruling format could not be retired; a find-and-paste step whose content
// could not be selected is passed over, never pasting the step before's;
// Delete Master Pages By Name names the documents that kept the page.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

const char *const kBook =
    "file write C:/B/b.book \"<fm-book version='1' root='Book'>\" \"<component path='C:\\B\\ch1.fm'/>\" "
    "\"</fm-book>\"\n";

TEST(HostRefusalsTold, ProcessBookOptionsFrameMakerWouldNotMakeAvailableAreNamed)
{
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + "file write C:/B/ch1.fm \"<fm-document version='1'>\" "
                                        "\"<element-catalog><element-def tag='Chapter' type='container'/>\" "
                                        "\"</element-catalog>\" \"<flow name='A' main='yes'><element tag='Chapter'/>"
                                        "</flow>\" \"</fm-document>\"\n" +
                                        kBook +
                                        "open C:/B/b.book\n"
                                        // The dialog's opening makes 27 writes of an
                                        // item's sensitivity; the next two are the
                                        // options "open closed files" offers.
                                        "fault next set-property 1708 count=2 after=27\n"
                                        "dialog check 6\n"
                                        "dialog click 47\n"
                                        "command hvar_Process_Book\n"
                                        "fault clear\n"
                                        "dialog check 6\n"
                                        "dialog check 7\n"
                                        "dialog click 47\n"
                                        "command hvar_Process_Book\n"
                                        "dump alerts\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("FrameMaker could not make these options available:\n"), std::string::npos) << out;
    const size_t told = out.find("could not make these options available");
    ASSERT_NE(told, std::string::npos) << out;
    const std::string notice = out.substr(told, out.find("[dialog closed]", told) - told);
    EXPECT_NE(notice.find("Save and close any files that were opened"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Display warning when closed files are detected"), std::string::npos) << notice;
    EXPECT_NE(notice.find("To use them, click Cancel and choose Process Book again."), std::string::npos) << notice;
    // Told once for the one refused update, and not again once FrameMaker
    // makes the options available.
    const std::string dialogs = out.substr(0, out.find("> dump alerts"));
    EXPECT_EQ(told, dialogs.rfind("could not make these options available")) << out;
}

// The cells took the new ruling format, but FrameMaker refused to delete
// the old one (or to give the new one its name): the run names the
// document as fixed only in part, never "Done.", and the next run finishes
// the change, leaving one ruling format of the name.
TEST(HostRefusalsTold, ARulingFormatThatCouldNotBeRetiredIsNamed)
{
    for (const char *fault : {"fault next delete", "fault next set-property 20"}) {
        SCOPED_TRACE(fault);
        int code = 0;
        std::string out = runHostScript(std::string("start\n") +
                                            "file write C:/D/r.fm \"<fm-document version='1'><element-catalog>"
                                            "<element-def tag='Chapter'/><element-def tag='tgroup' type='table'/>"
                                            "<element-def tag='tbody' type='table-body'/>"
                                            "<element-def tag='row' type='table-row'/>"
                                            "<element-def tag='entry' type='table-cell'/></element-catalog>"
                                            "<formats><format type='color' name='Black'/>"
                                            "<format type='table' name='Alert box'/>"
                                            "<format type='ruling' name='VarnetBottomRow' width='0.5'/></formats>"
                                            "<flow name='A' main='yes'><element tag='Chapter'>"
                                            "<element tag='tgroup' table-format='Alert box'><element tag='tbody'>"
                                            "<element tag='row'><element tag='entry'><text>c</text></element>"
                                            "</element></element></element></element></flow></fm-document>\"\n"
                                            "open C:/D/r.fm\n" +
                                            fault +
                                            "\ncommand hvar_FixTblBottoms\n"
                                            "command hvar_FixTblBottoms\ndump document C:/D/r.fm xml\n"
                                            "close C:/D/r.fm discard\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        const size_t first = out.find("> command hvar_FixTblBottoms\n");
        const size_t second = out.find("> command hvar_FixTblBottoms\n", first + 1);
        ASSERT_NE(second, std::string::npos) << out;
        const std::string run = out.substr(first, second - first);
        EXPECT_NE(run.find("Not every bottom ruling could be fixed: FrameMaker refused some of the changes."),
                  std::string::npos)
            << run;
        EXPECT_NE(run.find(" - C:\\D\\r.fm"), std::string::npos) << run;
        EXPECT_EQ(run.find("Done."), std::string::npos) << run;
        const std::string after = out.substr(second);
        EXPECT_NE(after.find("Done."), std::string::npos) << after;
        EXPECT_NE(after.find("name=\"VarnetBottomRow\""), std::string::npos) << after;
        EXPECT_EQ(after.find("VarnetBottomRow_new"), std::string::npos) << after;
    }
}

// The Symbols script replaces (TM), (R), ... and (C) in turn, one step
// each. When the selection of a step's content is refused, that step is
// passed over and the total says so: its text stays as it was, and no
// other step's symbol is pasted in its place.
TEST(HostRefusalsTold, AFindPasteStepWhoseContentCouldNotBeSelectedIsPassedOver)
{
    struct Case {
        int after;             // the step whose selection is refused, from 0
        const char *kept;      // the text that step leaves as it was
    } cases[] = {{0, "Arbolet(TM)"}, {1, "FrameMaker(R)"}, {2, "(C) 2026"}, {3, "..."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.after);
        int code = 0;
        std::string out = runHostScript(
            "start\nfile copy-in \"" HV_SOURCE_DIR "/tests/sweep/fixtures/notes.fm\" C:/Docs/notes.fm\n"
            "open C:/Docs/notes.fm\nfault next set-property 1494 after=" +
                std::to_string(c.after) +
                "\ndialog type 2 \"Symbols\"\ndialog click 4\ncommand hvar_FindReplacer\n"
                "dump document C:/Docs/notes.fm\nclose C:/Docs/notes.fm discard\n",
            &code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("Total successful paste actions: 3"), std::string::npos) << out;
        const std::string doc = out.substr(out.find("> dump document"));
        EXPECT_NE(doc.find(c.kept), std::string::npos) << doc;
        // Each symbol at most once: none pasted for another step.
        for (const char *symbol : {"\u2122", "\u00ae", "\u00a9", "\u2026"})
            EXPECT_EQ(doc.find(symbol), doc.rfind(symbol)) << symbol << "\n" << doc;
    }
}

// A book of two open chapters, each with the master page "Spare": the
// delete FrameMaker refuses in the second is named; the first loses the
// page; a run where every delete went through says nothing.
TEST(HostRefusalsTold, AMasterPageFrameMakerWouldNotDeleteIsNamed)
{
    const std::string chapter = "\"" HV_SOURCE_DIR "/tests/sweep/fixtures/formats.fm\"";
    int code = 0;
    std::string out = runHostScript(
        "start\nfile copy-in " + chapter + " C:/B/x1.fm\nfile copy-in " + chapter + " C:/B/x2.fm\n"
            "file copy-in \"" HV_SOURCE_DIR "/tests/sweep/fixtures/refs.book\" C:/B/x.book\n"
            "open C:/B/x1.fm\nopen C:/B/x2.fm\nopen C:/B/x.book\n"
            "fault next delete after=1\nprompt \"Spare\"\ncommand hvar_DeleteMasterPageBookwide\n"
            "dump document C:/B/x1.fm xml\ndump document C:/B/x2.fm xml\n"
            "prompt \"Spare\"\ncommand hvar_DeleteMasterPageBookwide\ndump document C:/B/x2.fm xml\n"
            "close C:/B/x1.fm discard\nclose C:/B/x2.fm discard\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    const size_t first = out.find("> command hvar_DeleteMasterPageBookwide\n");
    const size_t x1 = out.find("> dump document C:/B/x1.fm xml\n");
    const size_t x2 = out.find("> dump document C:/B/x2.fm xml\n");
    const size_t second = out.find("> command hvar_DeleteMasterPageBookwide\n", x2);
    ASSERT_NE(second, std::string::npos) << out;
    const std::string run = out.substr(first, x1 - first);
    EXPECT_NE(run.find("FrameMaker did not delete the master page \"Spare\" in these documents:\n"), std::string::npos)
        << run;
    EXPECT_NE(run.find(" - C:\\B\\x2.fm"), std::string::npos) << run;
    EXPECT_EQ(run.find("x1.fm"), std::string::npos) << run;
    EXPECT_EQ(out.substr(x1, x2 - x1).find("name=\"Spare\""), std::string::npos) << out.substr(x1, x2 - x1);
    EXPECT_NE(out.substr(x2, second - x2).find("name=\"Spare\""), std::string::npos) << out.substr(x2, second - x2);
    const std::string again = out.substr(second);
    EXPECT_EQ(again.find("[notice]"), std::string::npos) << again;
    EXPECT_EQ(again.find("name=\"Spare\""), std::string::npos) << again;
}

} // namespace
