// notifications_test.cpp -- the plug-in's answers to FrameMaker's
// notifications, driven by the user's insertions, wraps and functions in
// the simulated FrameMaker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/attr_settings_doc.h"
#include "tests/support/editor_settings.h"
#include "tests/support/sim_test.h"
#include "tests/support/stand_in_module.h"
#include "tools/attr_settings.h"
#include "tools/auto_populate.h"
#include "tools/notifications.h"
#include "tools/settings_store.h"

namespace {

using hvtest::E;
using hvtest::T;

// The plug-in's notification callback with a start-up that only registers
// the notifications, so each test sets the settings it needs.
void registerOnly(IntT)
{
    // Registers eight notifications and reads no settings, so the plug-in starts with whatever
    // each test sets.
    for (IntT n : {FA_Note_PreInsertElement, FA_Note_PostInsertElement, FA_Note_PreWrapElement,
                   FA_Note_PostWrapElement, FA_Note_PreFunction, FA_Note_PostFunction, FA_Note_PostOpenDoc,
                   FA_Note_PreQuitSession})
        F_ApiNotification(n, True);
}

class NotificationsTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // Start-up uses registerOnly, but dialog events and notifications go to the plug-in's real
        // handlers.
        hvtest::attachStandIn(driver(), hvtest::StandInModule()
                                            .onInitialize(registerOnly)
                                            .onDialogEvent(F_ApiDialogEvent)
                                            .onNotify(F_ApiNotify));
        // Runs registerOnly, so the registrations exist before any user action.
        driver().initialize();
        // Editor off, rule 0, auto-population off, and no tags, as the baseline that each test
        // changes.
        settings(0, 0, 0, {});
        builder = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\guide.fm");
        builder->def("Para", "Body")
            .attr("Para", "Status")
            .attr("Para", "Author")
            .attr("Para", "Id", FV_AT_UNIQUE_ID, {}, 0, true)
            .attr("Note", "Kind")
            .def("Ref", "", FV_FO_XREF)
            .attr("Ref", "Target");
        // p1's Author is set to "Kim", so tests can check that filling leaves non-empty attributes
        // alone.
        doc = builder->build(E("Chapter", {E("Para", {T("One")}).set("Author", "Kim").as("p1")}));
        clickWindow(doc);
        // The companion client's record, whose messages the companion test checks.
        pathwell = &session().client("Pathwell");
    }
    void TearDown() override
    {
        // The attribute settings and Setting6 are global, so they are freed here to keep one
        // test's settings from reaching the next.
        ar_FreeAttrSettingList(&ar_AttrSettings);
        hv_StringsFree(&ar_GeneralSettings.Setting6);
        SimTest::TearDown();
    }
    void settings(IntT editor, IntT rule, IntT populate, const std::vector<std::string> &tags)
    {
        hvtest::setEditorSettings(editor, rule, populate, tags);
    }
    fmsim::Document &d() { return builder->doc(); }
    F_ObjHandleT el(const std::string &n) { return (*builder)[n]; }
    IntT editing() { return F_ApiGetInt(0, doc, FP_NewElemAttrEditing); }
    std::vector<std::string> attr(F_ObjHandleT elem, const std::string &name)
    {
        for (const auto &a : d().attributesOf(elem))
            if (a.name == name)
                return a.values;
        // An absent attribute and an empty one both give an empty vector.
        return {};
    }
    F_ObjHandleT insertAfterP1(const char *tag)
    {
        fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::After);
        return fmsim::insertAsUser(session(), d(), tag).element;
    }

    std::unique_ptr<hvtest::DocBuilder> builder;
    F_ObjHandleT doc = 0;
    fmsim::FakeClient *pathwell = nullptr;
};

TEST_F(NotificationsTest, EachLaunchRuleOpensTheEditorForTheElementsItCovers)
{
    F_ObjHandleT withRequired = el("p1");
    // p1 is the case with a required attribute; the inserted Note is the case without one.
    F_ObjHandleT without = insertAfterP1("Note");
    for (IntT rule = 0; rule <= 6; ++rule)
        for (bool listed : {false, true})
            for (bool required : {false, true})
                for (IntT saved : {0, 1, 2}) {
                    // The unlisted set differs from the tags only in case, so this test treats tag
                    // matching as case-sensitive.
                    settings(1, rule, 0, listed ? std::vector<std::string>{"Para", "Note"}
                                                : std::vector<std::string>{"para", "NOTE"});
                    F_ObjHandleT e = required ? withRequired : without;
                    const char *tag = required ? "Para" : "Note";
                    // For example, rule 4 with a required attribute and saved 2 gives 1, but saved
                    // 0 gives 0; rules 0, 5 and 6 never give 1.
                    bool expected = rule == 1 || (rule == 2 && listed) || (rule == 3 && !listed) ||
                                    (rule == 4 && required && saved != 0);
                    EXPECT_EQ(ar_LaunchRuleSays(doc, e, tag, saved), expected ? 1 : 0)
                        << "rule " << rule << " listed " << listed << " required " << required << " saved "
                        << saved;
                }
}

TEST_F(NotificationsTest, NewElementSettingIsRestoredAfterEveryInsertionAndWrap)
{
    struct {
        IntT editor, rule, before;
        bool frameMakersDialog;
    } rows[] = {
        {1, 1, 1, false},     // custom editor on: FrameMaker's dialog held back
        {1, 4, 2, false},
        {1, 5, 1, true},      // rule "never": FrameMaker's dialog as usual
        {0, 1, 1, true},      // custom editor off
        {1, 1, 0, false},
    };
    for (const auto &row : rows) {
        for (bool wrap : {false, true}) {
            settings(row.editor, row.rule, 0, {});
            // Presets FrameMaker's own value, which the plug-in must write back after each
            // insertion or wrap.
            F_ApiSetInt(0, doc, FP_NewElemAttrEditing, row.before);
            fmsim::userActions(session()).ownAttrDialogs.clear();
            // The custom editor comes up by its rule and is left with OK.
            if (row.editor == 1 && (row.rule == 1 || (row.rule == 4 && !wrap && row.before != 0)))
                fmsim::dialogs(session()).queue(fmsim::DialogAction::click(14));
            if (wrap) {
                fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
                ASSERT_NE(fmsim::wrapAsUser(session(), d(), "Note").element, 0u);
            } else {
                ASSERT_NE(insertAfterP1("Para"), 0u);
            }
            EXPECT_EQ(editing(), row.before) << row.editor << row.rule << row.before << wrap;
            EXPECT_EQ(ar_SavedNewElemEditing, row.before);
            bool shown = !fmsim::userActions(session()).ownAttrDialogs.empty();
            // FrameMaker's dialog is shown only for the rows that allow it and only when the
            // preset value is not 0; for example, row {1, 5, 1, true} shows it.
            EXPECT_EQ(shown, row.frameMakersDialog && row.before != 0) << row.editor << row.rule << wrap;
        }
    }
}

TEST_F(NotificationsTest, CancelledInsertionKeepsFrameMakersOwnSetting)
{
    settings(1, 1, 0, {});
    F_ApiSetInt(0, doc, FP_NewElemAttrEditing, 1);
    // An insertion cancelled after its pre notification: no post follows.
    session().notify(FA_Note_PreInsertElement, doc, "Para", 0);
    EXPECT_EQ(editing(), 0);
    // The next pair does not take the cleared value as FrameMaker's own.
    fmsim::dialogs(session()).queue(fmsim::DialogAction::click(14));   // the custom editor's OK
    ASSERT_NE(insertAfterP1("Para"), 0u);
    EXPECT_EQ(editing(), 1);
    EXPECT_EQ(ar_SavedNewElemEditing, 1);
    // A post notification without an element still writes it back.
    session().notify(FA_Note_PreInsertElement, doc, "Para", 0);
    session().notify(FA_Note_PostInsertElement, doc, "Para", 0);
    EXPECT_EQ(editing(), 1);
}

TEST_F(NotificationsTest, InsertedAndWrappedElementsAreFilledFromTheSettings)
{
    // A return of 1 means the entries were read: Status on Para filled with "New", and Kind on
    // Note filled with a file-name token.
    ASSERT_EQ(ar_ReadAttrSettings(hvtest::buildAttrSettingsDoc(
                  session(), {{"Status (Para)", "1", {"New"}}, {"Kind (Note)", "1", {"<$doc_filename_only>"}}})),
              1);
    clickWindow(doc);
    settings(0, 0, 1, {});
    F_ObjHandleT p = insertAfterP1("Para");
    EXPECT_EQ(attr(p, "Status"), (std::vector<std::string>{"New"}));
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    F_ObjHandleT n = fmsim::wrapAsUser(session(), d(), "Note").element;
    // The token gives the document's file name without its folder, here "guide.fm" from the
    // builder's path.
    EXPECT_EQ(attr(n, "Kind"), (std::vector<std::string>{"guide.fm"}));
    // Auto-population off: nothing is filled.
    settings(0, 0, 0, {});
    F_ObjHandleT q = insertAfterP1("Para");
    EXPECT_TRUE(attr(q, "Status").empty());
}

TEST_F(NotificationsTest, FrameMakersAttributeEditingFirstFillsOnlyEmptyAttributes)
{
    ASSERT_EQ(ar_ReadAttrSettings(hvtest::buildAttrSettingsDoc(
                  session(), {{"Status (Para)", "1", {"New"}}, {"Author (Para)", "1", {"Someone"}}})),
              1);
    clickWindow(doc);
    settings(0, 0, 1, {});
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    // The function goes ahead after filling: Status, which was empty, gets "New", while Author
    // keeps "Kim".
    EXPECT_TRUE(fmsim::runFunctionAsUser(session(), ar_FCODE_ATTR_EDITING));
    EXPECT_EQ(attr(el("p1"), "Status"), (std::vector<std::string>{"New"}));
    EXPECT_EQ(attr(el("p1"), "Author"), (std::vector<std::string>{"Kim"}));
    // With the custom editor off FrameMaker's own dialog follows.
    EXPECT_EQ(fmsim::userActions(session()).ownAttrDialogs, (std::vector<fmsim::Handle>{el("p1")}));
}

TEST_F(NotificationsTest, CompanionPluginHearsOfInsertionsAndWrapsWithTheCustomEditorOn)
{
    // Editor on with rule 2 and an empty tag list.
    settings(1, 2, 0, {});
    insertAfterP1("Para");
    insertAfterP1("Ref");       // a cross-reference: no message
    fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
    fmsim::wrapAsUser(session(), d(), "Note");
    // One message each for the Para insertion and the wrap, in that order; the Ref insertion adds
    // none.
    EXPECT_EQ(pathwell->messages,
              (std::vector<std::string>{"ARMessage_InsertedElement", "ARMessage_WrappedElement"}));
    settings(0, 2, 0, {});
    insertAfterP1("Para");
    // With the editor off, the insertion sends nothing, so the count stays at 2.
    EXPECT_EQ(pathwell->messages.size(), 2u);
    // No companion loaded: nothing goes wrong.
    session().clients.clear();
    settings(1, 2, 0, {});
    EXPECT_NE(insertAfterP1("Para"), 0u);
}

} // namespace
