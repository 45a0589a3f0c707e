// open_save_close_test.cpp -- opening, saving and closing through the
// simulated FrameMaker: the parameter lists each pattern passes (read
// from the platform's spy), the view question, save types and targets,
// and closes that save first.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"

namespace {

// Written fresh from the "settings_values.fm" fixture in every SetUp, so each test opens the same
// content.
const char *const kDoc = "C:\\Docs\\values.fm";

std::string take(StringT s)
{
    // A null string is shown as "<NULL>", so a missing string can be told from an empty one in a
    // failed check.
    std::string out = s ? s : "<NULL>";
    hv_StrFree(&s);
    return out;
}

// The "Value" of the fixture's first Group element (the third child of
// its main flow's root), read and set through the attribute calls.
F_ObjHandleT firstGroup(F_ObjHandleT doc)
{
    F_ObjHandleT flow = F_ApiGetId(0, doc, FP_MainFlowInDoc);
    // From the main flow's root element to its first child; the two sibling steps below reach the
    // third child. No handle is checked on the way, so the fixture must have that shape.
    F_ObjHandleT e = F_ApiGetId(doc, F_ApiGetId(doc, flow, FP_HighestLevelElement), FP_FirstChildElement);
    for (int i = 0; i < 2; ++i)
        e = F_ApiGetId(doc, e, FP_NextSiblingElement);
    return e;
}

// The first value of the Value attribute, or "" when the attribute is absent or has no values; the
// attribute list is freed before returning.
std::string groupValue(F_ObjHandleT doc)
{
    F_AttributesT attrs = F_ApiGetAttributes(doc, firstGroup(doc));
    std::string v;
    for (UIntT i = 0; i < attrs.len; ++i)
        if (std::string(attrs.val[i].name) == "Value" && attrs.val[i].values.len)
            v = attrs.val[i].values.val[0];
    F_ApiDeallocateAttributes(&attrs);
    return v;
}

void setGroupValue(F_ObjHandleT doc, const char *value)
{
    F_ObjHandleT e = firstGroup(doc);
    F_AttributesT attrs = F_ApiGetAttributes(doc, e);
    for (UIntT i = 0; i < attrs.len; ++i)
        if (std::string(attrs.val[i].name) == "Value") {
            // The old values are freed before a one-entry list replaces them, built with the
            // library's own allocation calls, so the whole list can be handed to
            // F_ApiDeallocateAttributes below.
            F_ApiDeallocateStrings(&attrs.val[i].values);
            attrs.val[i].values.len = 1;
            attrs.val[i].values.val = static_cast<StringT *>(F_Alloc(sizeof(StringT), 0));
            attrs.val[i].values.val[0] = F_StrCopyString(value);
        }
    // The whole list is set back, so other attributes keep their values; an element with no Value
    // attribute gets its list back unchanged.
    F_ApiSetAttributes(doc, e, &attrs);
    F_ApiDeallocateAttributes(&attrs);
}

// Fixture for opening, saving and closing, reading what each call passed from the simulated
// platform's record of opens and saves.
class OpenSaveClose : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::writeFile(session(), kDoc, hvtest::fixtureText("settings_values.fm"));
        // The view mode and question are globals that tests change (mode 2 becomes 4, an own
        // question is set), so both are reset here and again in TearDown and nothing carries into
        // the next test.
        hv_ViewSwitchMode = 1;
        hv_StrFree(&hv_ViewQuestion);
    }
    void TearDown() override
    {
        hv_StrFree(&hv_ViewQuestion);
        hv_ViewSwitchMode = 1;
        SimTest::TearDown();
    }
    void setView(const char *view) { F_ApiSetString(0, 0, FP_ActiveView, view); }
    std::string view() { return take(F_ApiGetString(0, 0, FP_ActiveView)); }
    const fmsim::OpenSaveCall &lastOpen()
    {
        // A static default call is returned when no open was recorded, so a refused open can be
        // checked without reading an empty list.
        static fmsim::OpenSaveCall none;
        auto &calls = session().area<fmsim::OpenSaveState>().calls;
        return calls.empty() ? none : calls.back();
    }
};

TEST_F(OpenSaveClose, DefaultListsHaveTheirEntries)
{
    F_PropValsT open = F_ApiGetOpenDefaultParams();
    F_PropValsT save = F_ApiGetSaveDefaultParams();
    // 54 entries in the open list and 83 in the save list.
    EXPECT_EQ(open.len, 54u);
    EXPECT_EQ(save.len, 83u);
    EXPECT_EQ(save.val[F_ApiGetPropIndex(&save, 16)].propVal.valType, FT_String);
    EXPECT_EQ(save.val[F_ApiGetPropIndex(&save, 18)].propVal.valType, FT_String);
    EXPECT_EQ(save.val[F_ApiGetPropIndex(&save, 1)].propVal.valType, FT_Integer);
    // A property not in the list gives -1.
    EXPECT_EQ(F_ApiGetPropIndex(&open, 99), -1);
    F_ApiDeallocatePropVals(&open);
    F_ApiDeallocatePropVals(&save);
}

TEST_F(OpenSaveClose, OpenPatternsPassTheirParameters)
{
    struct {
        int a3, a4, a5, hidden, a7;
        std::map<int, int> expected;
    } rows[] = {
        // The usual visible open.
        {0, 1, 0, 0, 1, {{2, 0}, {18, 0}, {7, 0}, {43, 0}, {3, 1}, {17, 0}, {20, 1}, {23, 1}, {28, 1},
                         {22, 1}, {25, 1}, {19, 0}, {5, 1}, {29, 0}, {41, 0}, {42, 0}, {30, 0}, {40, 1},
                         {24, 1}, {15, 3}, {35, 3}, {36, 3}, {14, 3}}},
        // Argument 5 off... and argument 4 off.
        {0, 0, 0, 0, 1, {{2, 1}, {23, 0}, {28, 0}, {22, 0}, {25, 0}, {24, 11}, {5, 1}}},
        // Argument 3 on: a new document from the file.
        {1, 1, 0, 0, 1, {{29, 1}, {2, 0}, {24, 1}}},
        // The hidden open of the settings documents.
        {0, 1, 1, 1, 1, {{18, 7}, {17, 7}, {19, 1}, {5, 0}, {29, 0}, {40, 1}}},
        // The settings folder's copy: a new document, hidden.
        {1, 1, 1, 1, 1, {{29, 1}, {5, 0}, {18, 7}}},
        // Argument 7 off.
        {0, 1, 0, 1, 0, {{40, 0}}},
    };
    for (const auto &r : rows) {
        // The row's fields fill arguments 3 to 7; argument 2 is always 0.
        F_ObjHandleT id = hv_DocOpen(kDoc, 0, r.a3, r.a4, r.a5, r.hidden, r.a7);
        EXPECT_NE(id, 0u);
        const auto &call = lastOpen();
        EXPECT_EQ(call.file, kDoc);
        // Only the properties a row lists are checked; the first row, the usual visible open,
        // checks the most.
        for (const auto &[prop, value] : r.expected)
            EXPECT_EQ(call.intParam(prop), value) << "property " << prop << " of pattern " << r.a3 << r.a4
                                                  << r.a5 << r.hidden << r.a7;
        EXPECT_EQ(F_ApiGetInt(0, id, FP_IsOnScreen), r.hidden ? 0 : 1);
        // Closed at once: opening a file already open gives that document back, so without the
        // close the next row's parameters might not be recorded.
        F_ApiClose(id, 1);
    }
}

// Each named call pattern, read back through the entries its arguments
// decide: new copy (29), shown (5), argument 5 (18, 17, 19), argument 4
// (2, 24) and argument 7 (40).
TEST_F(OpenSaveClose, NamedOpenFormsPassTheirPatterns)
{
    struct {
        const char *name;
        F_ObjHandleT (*open)(ConStringT, IntT);
        IntT hidden;
        std::map<int, int> expected;
    } rows[] = {
        {"usual", hv_DocOpenUsual, hv_OPEN_SHOWN,
         {{29, 0}, {5, 1}, {18, 7}, {17, 7}, {19, 1}, {2, 0}, {24, 1}, {40, 1}}},
        {"usual hidden", hv_DocOpenUsual, hv_OPEN_HIDDEN, {{29, 0}, {5, 0}, {18, 7}, {2, 0}, {40, 1}}},
        {"argument 5 off", hv_DocOpenArg5Off, hv_OPEN_SHOWN,
         {{29, 0}, {5, 1}, {18, 0}, {17, 0}, {19, 0}, {2, 0}, {24, 1}, {40, 1}}},
        {"as new", hv_DocOpenAsNew, hv_OPEN_SHOWN, {{29, 1}, {5, 1}, {18, 7}, {2, 0}, {40, 1}}},
        {"as new hidden", hv_DocOpenAsNew, hv_OPEN_HIDDEN, {{29, 1}, {5, 0}, {18, 7}, {2, 0}, {40, 1}}},
        {"as new, argument 5 off", hv_DocOpenAsNewArg5Off, hv_OPEN_HIDDEN,
         {{29, 1}, {5, 0}, {18, 0}, {19, 0}, {2, 0}, {40, 1}}},
        {"plain", hv_DocOpenPlain, hv_OPEN_SHOWN, {{29, 0}, {5, 1}, {18, 0}, {2, 1}, {24, 11}, {40, 0}}},
    };
    // A WYSIWYG view is set first so the shown opens never ask to switch and need no answer
    // queued.
    setView("WYSIWYG View");
    for (const auto &r : rows) {
        F_ObjHandleT id = r.open(kDoc, r.hidden);
        ASSERT_NE(id, 0u) << r.name;
        const auto &call = lastOpen();
        for (const auto &[prop, value] : r.expected)
            EXPECT_EQ(call.intParam(prop), value) << "property " << prop << " of the " << r.name << " open";
        EXPECT_EQ(F_ApiGetInt(0, id, FP_IsOnScreen), r.hidden ? 0 : 1) << r.name;
        F_ApiClose(id, 1);
    }
}

TEST_F(OpenSaveClose, AFileAlreadyOpenGivesThatDocumentAndAsNewGivesAnUntitledCopy)
{
    F_ObjHandleT first = hv_DocOpen(kDoc, 0, 0, 1, 0, 1, 1);
    // Another spelling of the same file, differing in case and slash direction, gives the document
    // already open.
    EXPECT_EQ(hv_DocOpen("c:/docs/VALUES.fm", 0, 0, 1, 0, 1, 1), first);
    // Argument 3 set gives a new, untitled copy: its name is "", it is found by the path "(Unsaved
    // document)", while a case-changed path still finds the first.
    F_ObjHandleT copy = hv_DocOpen(kDoc, 0, 1, 1, 0, 1, 1);
    EXPECT_NE(copy, first);
    EXPECT_EQ(take(F_ApiGetString(0, copy, FP_Name)), "");
    EXPECT_EQ(hv_DocFindByPath("(Unsaved document)"), copy);
    EXPECT_EQ(hv_DocFindByPath("C:\\DOCS\\values.fm"), first);
    // Open kind 4 is the value the closing tests read for a document still open.
    EXPECT_EQ(hv_ObjGetOpenKind(0, copy), 4);
}

TEST_F(OpenSaveClose, HiddenOpensNeverAskAboutTheView)
{
    setView("Author View");
    // The hidden pattern: no alert, and the view stays as set.
    EXPECT_NE(hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1), 0u);
    EXPECT_TRUE(driver().alerts().empty());
    EXPECT_EQ(view(), "Author View");
}

TEST_F(OpenSaveClose, AFrameFileOutsideAWysiwygViewAsksToSwitch)
{
    // Only the last extension decides: ".xml" in any case never asks, ".xml.fm" does; a view whose
    // name contains "wysiwyg" in any case, such as "my wysiwyg", counts as WYSIWYG.
    struct {
        const char *view, *path;
        bool asks;
    } rows[] = {
        {"Author View", "C:\\x\\a.xml", false},  {"Author View", "C:\\x\\a.XML", false},
        {"WYSIWYG View", "C:\\x\\a.fm", false},  {"my wysiwyg", "C:\\x\\a.fm", false},
        {"Author View", "C:\\x\\a.fm", true},    {"XML View", "C:\\x\\a.xml.fm", true},
    };
    for (const auto &r : rows) {
        // The alerts are cleared each row so the count checks this row alone.
        session().alerts.clear();
        setView(r.view);
        if (r.asks)
            driver().answerAlert(0);
        EXPECT_EQ(hv_DocCheckViewForOpen(r.path), 1);
        EXPECT_EQ(driver().alerts().size(), r.asks ? 1u : 0u) << r.view << " " << r.path;
        EXPECT_EQ(view(), r.asks ? "WYSIWYG View" : r.view);
    }
}

TEST_F(OpenSaveClose, RefusingTheSwitchFailsTheOpenWithoutCallingThePlatform)
{
    setView("Author View");
    // Answer 1 refuses the switch.
    driver().answerAlert(1);
    EXPECT_EQ(hv_DocOpen(kDoc, 0, 0, 1, 0, 0, 1), 0u);
    // No open reached the platform at all, and the view is left as it was.
    EXPECT_TRUE(fmsim::opensSeen(session()).empty());
    EXPECT_EQ(view(), "Author View");
    ASSERT_EQ(driver().alerts().size(), 1u);
    const std::string &q = driver().alerts()[0].text;
    EXPECT_EQ(driver().alerts()[0].type, FF_ALERT_YES_DEFAULT);
    // The question starts with the plugin's header and names the current view and the file's path.
    EXPECT_EQ(q.rfind("--> HV_Arbolet message <--\n\nThe plugin is attempting", 0), 0u) << q;
    EXPECT_NE(q.find("Current view: Author View\nFile path: C:\\Docs\\values.fm"), std::string::npos);
}

TEST_F(OpenSaveClose, TheViewQuestionIsAskedEveryTimeOrOnlyOnce)
{
    // Mode 1 asks every time.
    for (int i = 0; i < 2; ++i) {
        setView("Author View");
        driver().answerAlert(0);
        // Mode 1: each check asks, so two checks give two alerts.
        EXPECT_EQ(hv_DocCheckViewForOpen("C:\\a.fm"), 1);
    }
    EXPECT_EQ(driver().alerts().size(), 2u);
    // Mode 2 asks once, whatever the answer, then switches silently.
    hv_DocSetViewPrompt("", 2);
    setView("Author View");
    driver().answerAlert(1);
    EXPECT_EQ(hv_DocCheckViewForOpen("C:\\a.fm"), 0);
    EXPECT_EQ(hv_ViewSwitchMode, 4);
    EXPECT_EQ(hv_DocCheckViewForOpen("C:\\a.fm"), 1);
    EXPECT_EQ(view(), "WYSIWYG View");
    EXPECT_EQ(driver().alerts().size(), 3u);
}

TEST_F(OpenSaveClose, AnOwnViewQuestionIsFilledWithoutBeingAFormat)
{
    // Mode -1 sets the question and leaves the mode at 1.
    hv_DocSetViewPrompt("Switch from %s for %s? 100%% sure, %d", -1);
    EXPECT_EQ(hv_ViewSwitchMode, 1);
    setView("Author View");
    driver().answerAlert(0);
    hv_DocCheckViewForOpen("C:\\a.fm");
    // The two %s are filled with the view and the path in that order, "%%" becomes "%", and "%d"
    // is left as written, so the text is filled by replacing, not passed on as a format.
    EXPECT_EQ(driver().alerts().back().text,
              "--> HV_Arbolet message <--\n\nSwitch from Author View for C:\\a.fm? 100% sure, %d");
}

TEST_F(OpenSaveClose, AnOverLongPathIsShortenedInTheQuestion)
{
    // A folder name of 3000 characters makes the path far longer than the question can hold.
    std::string path = "C:\\" + std::string(3000, 'd') + "\\end-of-path.fm";
    setView("Author View");
    driver().answerAlert(0);
    EXPECT_EQ(hv_DocCheckViewForOpen(path.c_str()), 1);
    const std::string &q = driver().alerts().back().text;
    // The question stays within 1023 characters: the path is cut at its front to "..." and its
    // tail, so it still ends with the file name.
    EXPECT_LE(q.size(), 1023u);
    EXPECT_NE(q.find("File path: ..."), std::string::npos);
    EXPECT_EQ(q.substr(q.size() - 14), "end-of-path.fm");
}

TEST_F(OpenSaveClose, SaveTypesAndTargets)
{
    F_ObjHandleT id = hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1);
    // Each row: the target passed, the type argument, then what the save should pass: the file,
    // its type (property 1), properties 4 and 5, and the application name (property 18).
    struct {
        const char *target;
        int type;
        const char *file;
        int fileType, p4, p5;
        const char *app;
    } rows[] = {
        {"", -1, kDoc, 0, 0, 1, ""},
        {"C:\\Docs\\as.fm", -1, "C:\\Docs\\as.fm", 0, 1, 2, ""},
        {"C:\\Docs\\as.XML::MyApp", -1, "C:\\Docs\\as.XML", 10, 1, 2, "MyApp"},
        {"C:\\Docs\\as.xml", -1, "C:\\Docs\\as.xml", 10, 1, 2, ""},
        {"C:\\Docs\\as.mif", -1, "C:\\Docs\\as.mif", 1, 1, 2, ""},
        {"C:\\Docs\\as.sgml", -1, "C:\\Docs\\as.sgml", 7, 1, 2, ""},
        {"C:\\Docs\\as.txt", -1, "C:\\Docs\\as.txt", 6, 1, 2, ""},
        {"C:\\Docs\\as.pdf", -1, "C:\\Docs\\as.pdf", 9, 1, 2, ""},
        {"C:\\Docs\\as.doc", 0, "C:\\Docs\\as.doc", 0, 1, 2, ""},
    };
    for (const auto &r : rows) {
        // Each row saves the document under its own current name back to kDoc first.
        F_ApiSave(id, kDoc, NULL, NULL);
        // An empty target saves under the document's own name with 4 and 5 at 0 and 1; a path
        // gives 1 and 2. A "::" suffix is split off into the application name; with type -1 the
        // extension chooses the type in any case, ".XML" giving 10, while a given type 0 is kept
        // even for ".doc".
        EXPECT_EQ(hv_DocSave(id, r.target, r.type, 1, 0, 0), id) << r.target;
        const auto call = fmsim::savesSeen(session()).back();
        EXPECT_EQ(call.file, r.file);
        EXPECT_EQ(call.intParam(1), r.fileType) << r.target;
        EXPECT_EQ(call.intParam(4), r.p4) << r.target;
        EXPECT_EQ(call.intParam(5), r.p5) << r.target;
        EXPECT_EQ(call.stringParam(18), r.app) << r.target;
        // Each target file exists afterwards in the simulated file system.
        EXPECT_TRUE(fmsim::fileExists(session(), r.file)) << r.file;
    }
}

TEST_F(OpenSaveClose, SaveFlagsAndTheRtfHint)
{
    F_ObjHandleT id = hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1);
    // The RTF type with arguments 4 to 6 set to 0, 1, 1.
    hv_DocSave(id, "C:\\Docs\\r.rtf", hv_SAVE_RTF, 0, 1, 1);
    auto call = fmsim::savesSeen(session()).back();
    // Type 8, with the hint string passed in property 16.
    EXPECT_EQ(call.intParam(1), 8);
    EXPECT_EQ(call.stringParam(16), "0001ADBIRTF         Microsoft RTF1.6");
    EXPECT_EQ(call.intParam(2), 1);
    EXPECT_EQ(call.intParam(17), 0);
    EXPECT_EQ(call.intParam(19), 0);
    EXPECT_EQ(call.intParam(21), 0);
    EXPECT_EQ(call.intParam(6), 0);
    EXPECT_EQ(call.intParam(3), 0);
    EXPECT_EQ(call.intParam(12), 0);
    // A target of only "::OnlyApp" keeps the document's file and, with arguments 1, 0, 0, turns
    // over the flag properties checked above.
    hv_DocSave(id, "::OnlyApp", -1, 1, 0, 0);
    call = fmsim::savesSeen(session()).back();
    EXPECT_EQ(call.file, kDoc);   // the object's own name: the RTF export was a copy
    EXPECT_EQ(call.intParam(2), 0);
    EXPECT_EQ(call.intParam(17), 7);
    EXPECT_EQ(call.intParam(19), 1);
    EXPECT_EQ(call.intParam(6), 1);
    EXPECT_EQ(call.intParam(3), 1);
}

// Each named save pattern: the file, its type (1), argument 4 (2) and
// argument 6 (3).
TEST_F(OpenSaveClose, NamedSaveFormsPassTheirPatterns)
{
    // Opened hidden by the usual form.
    F_ObjHandleT id = hv_DocOpenUsual(kDoc, hv_OPEN_HIDDEN);
    ASSERT_NE(id, 0u);
    struct {
        const char *name;
        F_ObjHandleT (*save)(F_ObjHandleT, ConStringT);
        const char *path, *file;
        int fileType, p2, p3;
    } rows[] = {
        {"to a path", hv_DocSaveTo, "C:\\Docs\\to.mif", "C:\\Docs\\to.mif", FV_SaveFmtInterchange, 0, 1},
        {"to a path, argument 6 on", hv_DocSaveToArg6On, "C:\\Docs\\six.fm", "C:\\Docs\\six.fm", FV_SaveFmtBinary, 0, 0},
        {"as XML", hv_DocSaveAsXml, "C:\\Docs\\x.fm::App", "C:\\Docs\\x.fm", FV_SaveFmtXml, 0, 0},
        {"as a FrameMaker document", hv_DocSaveAsFm, "C:\\Docs\\f.xml", "C:\\Docs\\f.xml", FV_SaveFmtBinary, 0, 1},
    };
    for (const auto &r : rows) {
        // Each row first saves back under kDoc, so the next save starts from the document's own
        // name.
        F_ApiSave(id, kDoc, NULL, NULL);
        // The named forms fix the type whatever the extension: "x.fm::App" saves as XML to x.fm,
        // split from its application, and "f.xml" saves as a binary document.
        EXPECT_EQ(r.save(id, r.path), id) << r.name;
        const auto call = fmsim::savesSeen(session()).back();
        EXPECT_EQ(call.file, r.file) << r.name;
        EXPECT_EQ(call.intParam(1), r.fileType) << r.name;
        EXPECT_EQ(call.intParam(2), r.p2) << r.name;
        EXPECT_EQ(call.intParam(3), r.p3) << r.name;
    }
    F_ApiSave(id, kDoc, NULL, NULL);
    // The own-name save: binary, to kDoc, with property 5 set to use the file name and property 3
    // at 1.
    EXPECT_EQ(hv_DocSaveOwn(id), id);
    const auto own = fmsim::savesSeen(session()).back();
    EXPECT_EQ(own.file, kDoc);
    EXPECT_EQ(own.intParam(1), FV_SaveFmtBinary);
    EXPECT_EQ(own.intParam(5), FV_SaveAsUseFileName);
    EXPECT_EQ(own.intParam(3), 1);
}

TEST_F(OpenSaveClose, AnEmptyTargetOnAMifNamedDocumentSavesAsMif)
{
    fmsim::writeFile(session(), "C:\\Docs\\m.mif", hvtest::fixtureText("settings_values.fm"));
    F_ObjHandleT id = hv_DocOpen("C:\\Docs\\m.mif", 0, 0, 1, 1, 1, 1);
    ASSERT_NE(id, 0u);
    // With hv_ERROR_STRING as target the type comes from the document's ".mif" name, 1, and
    // properties 4 and 5 are 1 and 2.
    EXPECT_EQ(hv_DocSave(id, hv_ERROR_STRING, -1, 1, 0, 0), id);
    auto call = fmsim::savesSeen(session()).back();
    EXPECT_EQ(call.intParam(1), 1);
    EXPECT_EQ(call.intParam(4), 1);
    EXPECT_EQ(call.intParam(5), 2);
}

TEST_F(OpenSaveClose, SaveAsKeepsTheIdAndTakesTheNewPath)
{
    F_ObjHandleT id = hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1);
    // Save-as returns the same handle, and the document's name becomes the new path.
    EXPECT_EQ(hv_DocSave(id, "C:\\Docs\\copy.fm", -1, 1, 0, 0), id);
    EXPECT_EQ(take(F_ApiGetString(0, id, FP_Name)), "C:\\Docs\\copy.fm");
    EXPECT_EQ(hv_DocClose(id, 0), 1);
    // After the close, opening the copy gives a new handle.
    F_ObjHandleT again = hv_DocOpen("C:\\Docs\\copy.fm", 0, 0, 1, 1, 1, 1);
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, id);
}

TEST_F(OpenSaveClose, ClosingWithoutSavingLosesTheChanges)
{
    F_ObjHandleT id = hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1);
    // The change marks the document modified.
    setGroupValue(id, "changed");
    EXPECT_EQ(F_ApiGetInt(0, id, FP_DocIsModified), 1);
    EXPECT_NE(F_ApiClose(id, 0), 0);   // a changed document needs the flag
    // The library's close succeeds without saving; afterwards the open kind is 0 and closing again
    // returns 0.
    EXPECT_EQ(hv_DocClose(id, 0), 1);
    EXPECT_EQ(hv_ObjGetOpenKind(0, id), 0);
    EXPECT_EQ(hv_DocClose(id, 0), 0);
    id = hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1);
    // Reopened from disk, the fixture's first value is back.
    EXPECT_EQ(groupValue(id), "first");
}

TEST_F(OpenSaveClose, ClosingWithTheSaveFlagKeepsTheChangesOrStaysOpen)
{
    F_ObjHandleT id = hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1);
    setGroupValue(id, "changed");
    // With the save fault armed, closing with the save flag fails, returns 0 and leaves the
    // document open.
    fmsim::armFault(session(), fmsim::Fault::Save);
    EXPECT_EQ(hv_DocClose(id, 1), 0);
    EXPECT_EQ(hv_ObjGetOpenKind(0, id), 4);
    // The fault is spent on the first try, so the second close saves and closes.
    EXPECT_EQ(hv_DocClose(id, 1), 1);
    id = hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1);
    EXPECT_EQ(groupValue(id), "changed");
    // A 0 handle and a handle no open document has both give 0.
    EXPECT_EQ(hv_DocClose(0, 0), 0);
    EXPECT_EQ(hv_DocClose(0x2A000001, 0), 0);
}

TEST_F(OpenSaveClose, FaultsAndMissingFilesGiveZero)
{
    // The fault fails only the next open; the later open of the same file succeeds.
    fmsim::armFault(session(), fmsim::Fault::Open);
    EXPECT_EQ(hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1), 0u);
    EXPECT_EQ(hv_DocOpen("C:\\Docs\\missing.fm", 0, 0, 1, 1, 1, 1), 0u);
    F_ObjHandleT id = hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1);
    // Saving into a folder that doesn't exist gives 0.
    EXPECT_EQ(hv_DocSave(id, "C:\\NoSuchFolder\\x.fm", -1, 1, 0, 0), 0u);
    fmsim::armFault(session(), fmsim::Fault::Close);
    // A refused close leaves the document open, kind 4.
    EXPECT_NE(F_ApiClose(id, 1), 0);
    EXPECT_EQ(hv_ObjGetOpenKind(0, id), 4);
}

TEST_F(OpenSaveClose, VariantsPassTheirParameters)
{
    struct {
        F_ObjHandleT (*open)(ConStringT);
        std::map<int, int> expected;
    } rows[] = {
        {hv_DocOpenPreset1, {{17, 5}, {24, 11}, {5, 1}, {29, 0}}},
        {hv_DocOpenPreset2, {{17, 0}, {18, 0}, {24, 11}}},
        {hv_DocOpenPreset3, {{29, 1}, {24, 11}}},
        {hv_DocOpenPreset4, {{24, 11}, {17, 0}, {2, 0}}},
        {hv_DocOpenPreset5, {{24, 11}, {5, 0}}},
    };
    // Each preset passes its listed properties; every one of them sets 24 to 11.
    for (const auto &r : rows) {
        F_ObjHandleT id = r.open(kDoc);
        EXPECT_NE(id, 0u);
        for (const auto &[prop, value] : r.expected)
            EXPECT_EQ(lastOpen().intParam(prop), value) << "property " << prop;
        F_ApiClose(id, 1);
    }
    // A hidden new copy: property 5 at 0 and 29 at 1, not on screen.
    F_ObjHandleT hidden = hv_DocOpenHidden(0, kDoc);
    EXPECT_EQ(lastOpen().intParam(5), 0);
    EXPECT_EQ(lastOpen().intParam(29), 1);
    EXPECT_EQ(F_ApiGetInt(0, hidden, FP_IsOnScreen), 0);
    // The untitled copy has no file, so the shown open passes "" and fails with 0.
    F_ObjHandleT shown = hv_DocOpenShown(hidden, NULL);
    EXPECT_EQ(lastOpen().file, "");   // the untitled copy has no file of its own
    EXPECT_EQ(shown, 0u);

    F_PropValsT list = F_ApiGetOpenDefaultParams();
    // The presets change a list in place and are applied one after another to the same list:
    // preset 2 sets 41 to 1, 5 to 0 and 18 to 7, then preset 3 puts 18 back to 0 and preset 4 sets
    // 29 to 1.
    hv_OpenParmsPreset2(&list);
    EXPECT_EQ(list.val[F_ApiGetPropIndex(&list, 41)].propVal.u.ival, 1);
    EXPECT_EQ(list.val[F_ApiGetPropIndex(&list, 5)].propVal.u.ival, 0);
    EXPECT_EQ(list.val[F_ApiGetPropIndex(&list, 18)].propVal.u.ival, 7);
    hv_OpenParmsPreset3(&list);
    EXPECT_EQ(list.val[F_ApiGetPropIndex(&list, 18)].propVal.u.ival, 0);
    hv_OpenParmsPreset4(&list);
    EXPECT_EQ(list.val[F_ApiGetPropIndex(&list, 29)].propVal.u.ival, 1);
    F_ApiDeallocatePropVals(&list);

    F_ObjHandleT id = hv_DocOpen(kDoc, 0, 0, 1, 1, 1, 1);
    // XML type 10, property 2 at 1 and 4 at 0.
    EXPECT_EQ(hv_DocSavePreset4(id, "C:\\Docs\\p4.xml"), id);
    auto call = fmsim::savesSeen(session()).back();
    EXPECT_EQ(call.intParam(1), 10);
    EXPECT_EQ(call.intParam(2), 1);
    EXPECT_EQ(call.intParam(4), 0);
    // An empty path saves to the document's own file.
    EXPECT_EQ(hv_DocSavePreset1(id, ""), id);
    call = fmsim::savesSeen(session()).back();
    EXPECT_EQ(call.file, kDoc);   // the XML save wrote a copy; the document kept its name
    EXPECT_EQ(call.intParam(4), 0);
    EXPECT_EQ(call.intParam(5), 1);
    // The MIF save preset leaves "FA_errno" on the console.
    hv_DocSavePreset2(id, "C:\\Docs\\p2.mif");
    EXPECT_NE(session().console.find("FA_errno"), std::string::npos);
}

} // namespace
