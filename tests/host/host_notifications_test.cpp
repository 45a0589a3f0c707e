// host_notifications_test.cpp -- the host's user actions that FrameMaker
// notifies the plug-in of, run on a small document written to the drive.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

const char *kDocument =
    "file write C:/Docs/a.fm \"<fm-document version='1'>\" \"<element-catalog>\" "
    "\"<element-def tag='Chapter' type='container'/>\" "
    "\"<element-def tag='Para' type='container' paragraph-format='Body'/>\" "
    "\"<element-def tag='Note' type='container'/>\" \"</element-catalog>\" "
    "\"<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>One</text></element></element></flow>\" "
    "\"</fm-document>\"\n"
    "open C:/Docs/a.fm\n";

TEST(HostNotifications, InsertWrapFunctionsAndClientCallsRunAsTheUserDoesThem)
{
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + kDocument +
                                    "select after Chapter/Para\ninsert Para\n"
                                    "select element Chapter/Para[1]\nwrap Note\n"
                                    "run-function 920\nmouse-command\ndialog-created AttrDialog\n"
                                    "client-call \"Nothing---here\"\ndump document\n"
                                    "answer no\n",   // the quit at the end: discard the changes
                                &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("inserted Para (element "), std::string::npos) << out;
    EXPECT_NE(out.find("wrapped in Note (element "), std::string::npos) << out;
    EXPECT_NE(out.find("function 920 ran"), std::string::npos) << out;
    EXPECT_NE(out.find("the plug-in answered 101"), std::string::npos) << out;   // an unknown command word
    EXPECT_LT(out.find("Note"), out.rfind("Para")) << out;
}

// A function is run by its code or by the name FrameMaker documents for
// it, alike.
TEST(HostNotifications, AFunctionNamedAsFrameMakerDocumentsItRunsAsItsCodeDoes)
{
    for (const char *word : {"920", "KBD_REFRESHWIN"}) {
        SCOPED_TRACE(word);
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + kDocument + "run-function " + word + "\n", &code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find(std::string("> run-function ") + word + "\n  function 920 ran\n"), std::string::npos) << out;
    }
}

TEST(HostNotifications, ChangeDragAndSetAttributeRunAsTheUserDoesThem)
{
    int code = 0;
    // The same document, Para with an attribute.
    std::string doc = kDocument;
    std::string plain = "paragraph-format='Body'/>";
    doc.replace(doc.find(plain), plain.size(),
                "paragraph-format='Body'><attribute-def name='Author' type='string'/></element-def>");
    std::string out = runHostScript(std::string("start\n") + doc +
                                    "select after Chapter/Para\ninsert Note\n"
                                    "select element Chapter/Note\nchange Para\n"
                                    "drag Chapter/Para[2] before Chapter/Para[1]\n"
                                    "set-attribute Author \"Ann\"\n"
                                    "dump document\nanswer no\n",
                                &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Author set"), std::string::npos) << out;
    EXPECT_NE(out.find("Para [Author=\"Ann\"]"), std::string::npos) << out;
    EXPECT_NE(out.find("changed to Para (element "), std::string::npos) << out;
    EXPECT_NE(out.find("dragged Para (element "), std::string::npos) << out;
    // In the plain document Para has no attributes: FrameMaker's dialog offers none.
    int bad = 0;
    std::string refused = runHostScript(std::string("start\n") + kDocument +
                                        "select element Chapter/Para\nset-attribute Author \"Ann\"\n",
                                        &bad);
    EXPECT_EQ(bad, 2) << refused;
    EXPECT_NE(refused.find("has no attribute Author"), std::string::npos) << refused;
}

// The user's own edit in FrameMaker's attribute dialog is FrameMaker's
// attribute editing function: the modeless editor beside the document
// follows it; with the custom editor on, the plug-in's editor comes up in
// place of FrameMaker's dialog and the value typed there is not set.
TEST(HostNotifications, SetAttributeIsFrameMakersAttributeEditing)
{
    std::string doc = kDocument;
    std::string plain = "paragraph-format='Body'/>";
    doc.replace(doc.find(plain), plain.size(),
                "paragraph-format='Body'><attribute-def name='Author' type='string'/></element-def>");
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + doc +
                                        "command hvar_LaunchAttrEditor_2\n"
                                        "select element Chapter/Para\nmouse-command\n"
                                        "dialog select 3 \"Author\"\n"
                                        "set-attribute Author \"Bo\"\ndump dialogs\n"
                                        "dialog close\nanswer no\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    size_t set = out.find("> set-attribute Author \"Bo\"\n  Author set\n");
    ASSERT_NE(set, std::string::npos) << out;
    size_t shown = out.find("9 list [\"Bo\"]", set);
    EXPECT_NE(shown, std::string::npos) << out;
    EXPECT_LT(shown, out.find("> dialog close")) << out;

    // The custom editor on (Setting4 of the settings document), then
    // FrameMaker's dialog asked for: the plug-in's editor answers with OK.
    std::string custom = runHostScript(
        std::string("start\n") +
            "open \"C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet\\"
            "HV_Arbolet_Settings.fm\"\n"
            "select element HV_Settings/SettingsGroupC\nset-attribute Setting4 True\n"
            "save active\nclose active\nrestart\n" +
            doc + "select element Chapter/Para\ndialog click 14\nset-attribute Author \"Bo\"\ndump document\nanswer no\n",
        &code);
    EXPECT_EQ(code, 0) << custom;
    size_t asked = custom.find("> set-attribute Author \"Bo\"");
    ASSERT_NE(asked, std::string::npos) << custom;
    EXPECT_NE(custom.find("the plug-in cancelled it", asked), std::string::npos) << custom;
    EXPECT_EQ(custom.find("Author=\"Bo\"", asked), std::string::npos) << custom;
}

// With the custom editor on, FrameMaker's own attribute dialog never comes
// up: not even for an element whose attributes are all restricted from
// the plug-in's editor, where the user reads why nothing can be edited
// and the value typed in FrameMaker's dialog is not set.
TEST(HostNotifications, TheCustomEditorOnKeepsFrameMakersDialogAwayAlsoWithNothingToEdit)
{
    std::string doc = kDocument;
    std::string plain = "paragraph-format='Body'/>";
    doc.replace(doc.find(plain), plain.size(),
                "paragraph-format='Body'><attribute-def name='Author' type='string'/></element-def>");
    // The per-user settings document opened on screen: the custom editor
    // on, and Author of Para restricted from it.
    const std::string settings =
        "open \"C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet\\"
        "HV_Arbolet_Settings.fm\"\n"
        "select element HV_Settings/SettingsGroupC\nset-attribute Setting4 True\n"
        "select end HV_Settings/AttributeSettings/GeneralAttributeSettings\ninsert Attribute\n"
        "select element HV_Settings/AttributeSettings/GeneralAttributeSettings/Attribute\n"
        "set-attribute Name \"Author (Para)\"\nset-attribute SettingsAreActive 1\n"
        "set-attribute RestrictFromEditor 1\nsave active\nclose active\nrestart\n";
    struct {
        const char *restrict;   // what stands in RestrictFromEditor
        const char *actions;    // the dialog's clicks queued
        bool notice;
        const char *atQuit;     // the answer the quit needs
    } rows[] = {
        {"1", "", true, ""},                     // nothing to show: the notice alone
        // The editor, left by Cancel: the values it put back are an edit.
        {"0", "dialog click 15\n", false, "answer no\n"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.restrict);
        std::string script = settings;
        script.replace(script.find("RestrictFromEditor 1"), 20, std::string("RestrictFromEditor ") + r.restrict);
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + script + doc + "select element Chapter/Para\n" +
                                            r.actions + "set-attribute Author \"Bo\"\ndump document\n" + r.atQuit,
                                        &code);
        EXPECT_EQ(code, 0) << out;
        size_t asked = out.find("> set-attribute Author \"Bo\"");
        ASSERT_NE(asked, std::string::npos) << out;
        size_t notice = out.find("This element has no editable attributes.", asked);
        EXPECT_EQ(notice != std::string::npos, r.notice) << out;
        size_t cancelled = out.find("the plug-in cancelled it", asked);
        EXPECT_NE(cancelled, std::string::npos) << out;
        EXPECT_LT(cancelled, out.find("> dump document", asked)) << out;
        EXPECT_EQ(out.find("Author set", asked), std::string::npos) << out;
        EXPECT_EQ(out.find("Author=\"Bo\"", asked), std::string::npos) << out;
    }
}

// A plain save of a document opened from XML writes XML and is told as an
// XML save: the plug-in's collapse on an XML save acts, its collapse on a
// document save does not; a FrameMaker document's save is the other way.
TEST(HostNotifications, APlainSaveOfAnXmlDocumentIsAnXmlSave)
{
    const std::string settings =
        "file write C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet\\"
        "HV_Arbolet_Settings.txt \"; test settings\" ";
    struct {
        const char *key;
        bool xml;                        // the document opened from XML
        bool collapsed;
    } rows[] = {
        {"AUTO_COLLAPSE_ATTRS_-_ON_XML_SAVE", true, true},
        {"AUTO_COLLAPSE_ATTRS_-_ON_DOC_SAVE", true, false},
        {"AUTO_COLLAPSE_ATTRS_-_ON_XML_SAVE", false, false},
        {"AUTO_COLLAPSE_ATTRS_-_ON_DOC_SAVE", false, true},
    };
    const std::string xml = "file write C:/Docs/a.xml \"<Chapter><Para>One</Para></Chapter>\"\nopen C:/Docs/a.xml\n";
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.key) + (r.xml ? " XML" : " FrameMaker"));
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + settings + r.key + "=True\nrestart\n" +
                                            (r.xml ? xml : std::string(kDocument)) +
                                            "select element Chapter\ncommand hvar_ExpandAttrs\ndump document\n"
                                            "save active\ndump document\ndump documents\n",
                                        &code);
        EXPECT_EQ(code, 0) << out;
        size_t before = out.find("(all attributes shown)");
        size_t saved = out.find("> save active\n");
        ASSERT_NE(before, std::string::npos) << out;
        ASSERT_NE(saved, std::string::npos) << out;
        EXPECT_LT(before, saved) << out;
        EXPECT_EQ(out.find("(all attributes shown)", saved) == std::string::npos, r.collapsed) << out;
    }
}

// The automatic collapse on opening leaves a document whose displays are
// already collapsed unchanged, so quitting asks nothing about it; one
// whose file shows all of an element's attributes is collapsed, which is
// a change FrameMaker asks to save, and once saved it opens unchanged.
TEST(HostNotifications, TheCollapseOnOpenChangesOnlyDisplaysThatDiffer)
{
    const std::string settings =
        "file write C:\\Users\\Writer\\AppData\\Roaming\\Adobe\\FrameMaker\\15\\Tarnhollow\\HV_Arbolet\\"
        "HV_Arbolet_Settings.txt \"; test settings\" AUTO_COLLAPSE_ATTRS_-_ON_DOC_OPEN=True\nrestart\n";
    const std::string question = "Save changes to \"a.fm\" before closing?";
    int code = 0;
    std::string out = runHostScript(std::string("start\n") + settings + kDocument + "dump documents\nquit\n", &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("session ended"), std::string::npos) << out;
    EXPECT_EQ(out.find(question), std::string::npos) << out;

    std::string shown = kDocument;
    shown.replace(shown.find("<element tag='Para'>"), 20, "<element tag='Para' attribute-display='3'>");
    out = runHostScript(std::string("start\n") + settings + shown +
                            "dump document\nanswer yes\nquit\nrestart\nopen C:/Docs/a.fm\nquit\n",
                        &code);
    EXPECT_EQ(code, 0) << out;
    size_t opened = out.find("> open C:/Docs/a.fm");
    ASSERT_NE(opened, std::string::npos) << out;
    EXPECT_EQ(out.find("(all attributes shown)", opened), std::string::npos) << out;
    size_t asked = out.find(question, opened);
    ASSERT_NE(asked, std::string::npos) << out;
    size_t again = out.find("> open C:/Docs/a.fm", asked);
    ASSERT_NE(again, std::string::npos) << out;
    EXPECT_EQ(out.find(question, again), std::string::npos) << out;
}

TEST(HostNotifications, QuitAsksAboutChangedDocuments)
{
    // The answer, what the transcript then says, the exit code.
    struct {
        const char *answers, *shows;
        int code;
    } rows[] = {
        {"answer yes\nquit\n", "session ended", 0},
        {"answer 2\nquit\nanswer no\n", "the session goes on: the user cancelled the quit", 0},
        {"", "at the end: no answer queued for the question: Save changes to \"a.fm\"", 2},
    };
    for (const auto &r : rows) {
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + kDocument +
                                            "select after Chapter/Para\ninsert Note\n" + r.answers,
                                        &code);
        EXPECT_EQ(code, r.code) << out;
        EXPECT_NE(out.find(r.shows), std::string::npos) << out;
        EXPECT_NE(out.find("Save changes to \"a.fm\" before closing?"), std::string::npos) << out;
    }
}

TEST(HostNotifications, BadWordsStopTheScript)
{
    struct {
        const char *line, *message;
    } rows[] = {
        {"insert\n", "insert takes one word"},
        {"insert Nonesuch\n", "the document defines no element Nonesuch"},
        {"run-function abc\n", "the function code must be a number"},
        {"run-function KBD_NOSUCHFUNCTION\n",
         "the function code must be a number or the name FrameMaker documents for one, not 'KBD_NOSUCHFUNCTION'"},
    };
    for (const auto &row : rows) {
        int code = 0;
        std::string out = runHostScript(std::string("start\n") + kDocument + row.line, &code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(row.message), std::string::npos) << out;
    }
}

} // namespace
