// modeless_editor_test.cpp -- the modeless attribute editor as the user
// works it: opened from its menu beside a document, following the
// selection after mouse commands and FrameMaker's functions, values
// moved between the available and the current list with single or
// double clicks and the buttons, "Set", the values remembered for the
// session, the two sizes, Close and the close box, FrameMaker's own
// creation of the dialog, and the options dialog kept across a restart.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/attr_settings_doc.h"
#include "tests/support/doc_builder.h"
#include "tests/support/settings_session.h"
#include "tools/attr_settings.h"
#include "tools/modeless_editor.h"

namespace {

using hvtest::E;
using hvtest::T;
using Act = fmsim::DialogAction;
using Values = std::vector<std::string>;

const std::string kEditor = "ar_CustomAttrEditor_2";
const std::string kBigger = "ar_CustomAttrEditor_2_Bigger";
const std::string kOptions = "ar_CustomAttrEditor_2_Options";
const std::string kAdd = "(add...)";

class ModelessEditor : public hvtest::SettingsSessionTest {
protected:
    // FrameMaker with the general settings given, and the user's document:
    // two paragraphs and a note, the note's Owner read-only.
    void startWith(const std::map<std::string, Values> &settings = {}, const std::string &attrSettings = "",
                   int fm = 15)
    {
        start(fm, hvtest::shippedSettingsWith(settings, attrSettings));
        buildDoc();
    }
    void buildDoc()
    {
        b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\guide.fm");
        b_->def("Para", "Body")
            .attr("Para", "Keys", FV_AT_STRINGS)
            .attr("Para", "Status", FV_AT_CHOICES, {}, 0, false, {"Draft", "Final", "Review"})
            .attr("Para", "Title")
            .attr("Para", "Locked", FV_AT_STRING, {}, 1)
            .attr("Para", "Owner")
            .attr("Para", "Extra", FV_AT_STRINGS)
            .attr("Note", "Owner", FV_AT_STRING, {}, 2);
        doc_ = b_->build(E("Chapter", {E("Para", {T("One")})
                                           .setAll("Keys", {"a", "b"})
                                           .set("Status", "Draft")
                                           .set("Title", "T1")
                                           .set("Locked", "L")
                                           .set("Owner", "me")
                                           .setAll("Extra", {"", "e"})
                                           .as("p1"),
                                       E("Para", {T("Two")}).setAll("Keys", {"b", "c"}).set("Status", "Final").set("Title", "T2").as("p2"),
                                       E("Note", {T("Three")}).set("Owner", "x").as("n")}));
        clickWindow(doc_);
    }
    F_ObjHandleT el(const std::string &name) { return (*b_)[name]; }
    // The siblings from first to last, both whole, as a shift-click selects them.
    void select(const std::string &first, const std::string &last)
    {
        F_ElementRangeT r;
        F_ObjHandleT parent = F_ApiGetId(doc_, el(first), FP_ElemParent);
        r.beg = {parent, el(first), 0};
        r.end = {parent, F_ApiGetId(doc_, el(last), FP_ElemNextSibling), 0};
        F_ApiSetElementRange(0, doc_, FP_DocElementSelection, &r);
    }
    // The user clicks in the document: the editor follows.
    void click() { fmsim::mouseCommandAsUser(session()); }
    void openEditor() { choose("hvar_LaunchAttrEditor_2", {}); }
    void act(const Act &a) { EXPECT_TRUE(dialogs().act(a)) << a.describe(); }
    fmsim::DialogSnapshot view() { return dialogs().snapshot(dialogs().modelessUp()); }
    Values entries(int item) { return view().items[item].entries; }
    Values values(const std::string &elem, const std::string &attr)
    {
        F_AttributesT attrs = F_ApiGetAttributes(doc_, el(elem));
        Values out = {"(missing)"};
        for (UIntT i = 0; i < attrs.len; ++i)
            if (attrs.val[i].name == attr)
                out.assign(attrs.val[i].values.val, attrs.val[i].values.val + attrs.val[i].values.len);
        F_ApiDeallocateAttributes(&attrs);
        return out;
    }
    void setValues(const std::string &elem, const std::string &attr, const Values &v)
    {
        F_AttributesT one = {0, NULL};
        hv_AttrsInit(&one, 1, 0);
        one.val[0].name = hv_StrCopy(attr.c_str());
        hv_StringsInit(&one.val[0].values, 0, 0);
        for (const std::string &s : v)
            hv_StringsPush(&one.val[0].values, s.c_str());
        F_ApiSetAttributes(doc_, el(elem), &one);
        hv_AttrsFree(&one);
    }
    // Opens the editor on the two paragraphs with the attribute chosen.
    void editBoth(const std::string &attr)
    {
        openEditor();
        select("p1", "p2");
        click();
        act(Act::select(3, attr));
    }

    std::unique_ptr<hvtest::DocBuilder> b_;
    F_ObjHandleT doc_ = 0;
};

TEST_F(ModelessEditor, OpeningShowsAnEmptyEditorThatTheNextClickFills)
{
    startWith();
    select("p1", "p2");
    openEditor();
    auto shown = dialogs().records(fmsim::DialogEventRecord::ShownModeless, kEditor);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].dlgNum, 9);
    EXPECT_EQ(shown[0].view.title, "HV Attribute Editor");
    EXPECT_EQ(shown[0].view.items.at(6).label, ">");
    EXPECT_EQ(shown[0].view.items.at(11).label, "vv Bigger vv");
    EXPECT_TRUE(shown[0].view.items.at(3).entries.empty());

    click();
    // Both paragraphs' attributes, the read-only one left out; the values
    // merged over both; a Choice offers its choices.
    EXPECT_EQ(entries(3), (Values{"Keys", "Status", "Title", "Owner", "Extra"}));
    EXPECT_EQ(view().items[3].state, 0);
    EXPECT_EQ(entries(9), (Values{"a", "b", "c"}));
    EXPECT_EQ(view().items[9].state, 0);
    EXPECT_EQ(entries(5), (Values{kAdd}));
    act(Act::select(3, "Status"));
    EXPECT_EQ(entries(9), (Values{"Draft", "Final"}));
    EXPECT_EQ(entries(5), (Values{"Draft", "Final", "Review", kAdd}));
    EXPECT_EQ(entries(3).size(), 5u);
    for (int item : {6, 7, 12})
        EXPECT_TRUE(view().items[item].sensitive) << item;

    // One element: Set is greyed, the attribute chosen stays chosen.
    select("p2", "p2");
    click();
    EXPECT_FALSE(view().items[12].sensitive);
    EXPECT_EQ(view().items[3].state, 1);
    EXPECT_EQ(entries(9), (Values{"Final"}));
    // FrameMaker's functions refresh it too.
    select("p1", "p1");
    fmsim::runFunctionAsUser(session(), fmsim::kFcodeScreenRefresh);
    EXPECT_EQ(entries(9), (Values{"Draft"}));
    EXPECT_TRUE(driver().alerts().empty());
}

// With single-click actions off a click in a value list only refreshes
// and a double click acts; with them on a click acts and the buttons are
// greyed. The same under FrameMaker 8 and 15.
TEST_F(ModelessEditor, TheClickModelFollowsTheSingleClickOption)
{
    for (int fm : {8, 15})
        for (bool single : {false, true}) {
            SCOPED_TRACE(testing::Message() << "FrameMaker " << fm << (single ? ", single click" : ", double click"));
            startWith({{"Setting17", {single ? "True" : "False"}}}, "", fm);
            openEditor();
            select("p1", "p1");
            click();
            act(Act::select(3, "Status"));
            EXPECT_EQ(view().items[6].sensitive, !single);
            EXPECT_EQ(view().items[7].sensitive, !single);
            act(Act::select(5, "Review"));
            EXPECT_EQ(values("p1", "Status"), single ? (Values{"Review"}) : (Values{"Draft"}));
            if (!single) {
                act(Act::doubleClick(5, "Review"));
                EXPECT_EQ(values("p1", "Status"), Values{"Review"});
                act(Act::select(9, "Review"));
                EXPECT_EQ(values("p1", "Status"), Values{"Review"});
                act(Act::click(7));
            } else {
                act(Act::select(9, "Review"));
            }
            EXPECT_EQ(values("p1", "Status"), Values{});
            // The buttons do the same, with single clicks off.
            if (!single) {
                act(Act::select(5, "Final"));
                act(Act::click(6));
                EXPECT_EQ(values("p1", "Status"), Values{"Final"});
            }
            EXPECT_TRUE(driver().alerts().empty());
        }
}

// Adding replaces the value of a single-valued attribute and appends to a
// list; a value already there changes nothing without duplicates; a
// removed value is kept among the available ones.
TEST_F(ModelessEditor, AddingAndRemovingFollowTheAttributeType)
{
    startWith();
    editBoth("Keys");
    act(Act::doubleClick(9, "b"));
    EXPECT_EQ(values("p1", "Keys"), (Values{"a"}));
    EXPECT_EQ(values("p2", "Keys"), (Values{"c"}));
    EXPECT_EQ(entries(5), (Values{"b", kAdd}));
    act(Act::doubleClick(5, "b"));
    EXPECT_EQ(values("p1", "Keys"), (Values{"a", "b"}));
    EXPECT_EQ(values("p2", "Keys"), (Values{"c", "b"}));
    act(Act::doubleClick(5, "b"));
    EXPECT_EQ(values("p1", "Keys"), (Values{"a", "b"}));

    act(Act::select(3, "Title"));
    dialogs().answerPrompt("T3");
    act(Act::doubleClick(5, kAdd));
    ASSERT_EQ(dialogs().prompts.size(), 1u);
    EXPECT_EQ(dialogs().prompts[0].message, "New value for the \"Available values\" list?");
    EXPECT_EQ(dialogs().prompts[0].defaultText, "{New value}");
    EXPECT_EQ(values("p1", "Title"), (Values{"T1"}));   // only remembered
    act(Act::doubleClick(5, "T3"));
    EXPECT_EQ(values("p1", "Title"), (Values{"T3"}));
    EXPECT_EQ(values("p2", "Title"), (Values{"T3"}));

    act(Act::select(3, "Status"));
    act(Act::doubleClick(5, "Review"));
    EXPECT_EQ(values("p1", "Status"), (Values{"Review"}));
    EXPECT_EQ(values("p2", "Status"), (Values{"Review"}));
    // Only what the user changed was written: the empty value of Extra
    // stays, the read-only attribute too.
    EXPECT_EQ(values("p1", "Extra"), (Values{"", "e"}));
    EXPECT_EQ(values("p1", "Locked"), (Values{"L"}));
}

// An attribute the definition does not declare keeps every value.
TEST_F(ModelessEditor, AnUndeclaredAttributeTakesSeveralValues)
{
    startWith();
    setValues("p1", "Loose", {"u1"});
    openEditor();
    select("p1", "p1");
    click();
    act(Act::select(3, "Loose"));
    EXPECT_EQ(entries(9), (Values{"u1"}));
    dialogs().answerPrompt("u2");
    act(Act::doubleClick(5, kAdd));
    act(Act::doubleClick(5, "u2"));
    EXPECT_EQ(values("p1", "Loose"), (Values{"u1", "u2"}));
}

// Set writes the current list to every selected element that has the
// attribute and may write it; a single-valued attribute gets one value.
TEST_F(ModelessEditor, SetWritesTheCurrentValuesToEverySelectedElement)
{
    startWith();
    openEditor();
    select("p1", "n");
    click();
    EXPECT_TRUE(view().items[12].sensitive);
    act(Act::select(3, "Keys"));
    act(Act::click(12));
    EXPECT_EQ(values("p1", "Keys"), (Values{"a", "b", "c"}));
    EXPECT_EQ(values("p2", "Keys"), (Values{"a", "b", "c"}));
    act(Act::select(3, "Title"));
    act(Act::click(12));
    EXPECT_EQ(values("p1", "Title"), (Values{"T1 T2"}));
    EXPECT_EQ(values("p2", "Title"), (Values{"T1 T2"}));
    act(Act::select(3, "Status"));
    act(Act::click(12));
    EXPECT_EQ(values("p1", "Status"), (Values{"Draft"}));
    EXPECT_EQ(values("p2", "Status"), (Values{"Draft"}));
    // Owner is read-only in the note: shown from the paragraphs, written to them only.
    act(Act::select(3, "Owner"));
    EXPECT_EQ(entries(9), (Values{"me"}));
    act(Act::click(12));
    EXPECT_EQ(values("p2", "Owner"), (Values{"me"}));
    EXPECT_EQ(values("n", "Owner"), (Values{"x"}));
    EXPECT_EQ(values("p1", "Extra"), (Values{"", "e"}));
}

// The value options: reading and writing with blanks as delimiters,
// duplicates and sorted values.
TEST_F(ModelessEditor, TheValueOptionsShapeWhatIsReadAndWritten)
{
    struct {
        const char *what;
        std::map<std::string, Values> settings;
        Values keys;               // p1's Keys at first
        std::string added;
        Values current, written;   // item 9 at first, p1's Keys after adding
    } cases[] = {
        {"plain", {}, {"a", "b"}, "c", {"a", "b"}, {"a", "b", "c"}},
        {"read at blanks", {{"Setting20", {"True"}}}, {"a b"}, "c", {"a", "b"}, {"a", "b", "c"}},
        {"read as it is", {}, {"a b"}, "c", {"a b"}, {"a b", "c"}},
        {"written with blanks", {{"Setting21", {"True"}}}, {"a", "b"}, "c", {"a", "b"}, {"a b c"}},
        {"duplicates allowed", {{"Setting22", {"True"}}}, {"a", "b"}, "b", {"a", "b"}, {"a", "b", "b"}},
        {"values sorted", {{"Setting19", {"True"}}}, {"b", "a"}, "A0", {"a", "b"}, {"a", "A0", "b"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c.settings);
        setValues("p1", "Keys", c.keys);
        openEditor();
        select("p1", "p1");
        click();
        EXPECT_EQ(entries(9), c.current);
        dialogs().answerPrompt(c.added);
        act(Act::doubleClick(5, kAdd));
        act(Act::doubleClick(5, c.added));
        EXPECT_EQ(values("p1", "Keys"), c.written);
    }
}

// The attribute list: alphabetized with Setting18, the preferred
// attributes (Setting26) first with Setting25.
TEST_F(ModelessEditor, TheAttributeOptionsOrderTheList)
{
    struct {
        std::map<std::string, Values> settings;
        Values names;
    } cases[] = {
        {{}, {"Keys", "Status", "Title", "Owner", "Extra"}},
        {{{"Setting18", {"True"}}}, {"Extra", "Keys", "Owner", "Status", "Title"}},
        {{{"Setting25", {"True"}}, {"Setting26", {"Title", "Owner"}}}, {"Title", "Owner", "Keys", "Status", "Extra"}},
        {{{"Setting25", {"False"}}, {"Setting26", {"Title", "Owner"}}}, {"Keys", "Status", "Title", "Owner", "Extra"}},
        {{{"Setting18", {"True"}}, {"Setting25", {"True"}}, {"Setting26", {"Title", "Nope"}}},
         {"Title", "Extra", "Keys", "Owner", "Status"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.names));
        startWith(c.settings);
        editBoth("Keys");
        EXPECT_EQ(entries(3), c.names);
    }
}

// With Setting23 an element the editor writes shows only its required and
// populated attributes in the Structure View afterwards.
TEST_F(ModelessEditor, AnActionCollapsesTheAttributeDisplayWithSetting23)
{
    for (bool collapse : {false, true}) {
        SCOPED_TRACE(collapse ? "Setting23 on" : "Setting23 off");
        startWith({{"Setting23", {collapse ? "True" : "False"}}});
        for (const char *e : {"p1", "p2"})
            F_ApiSetInt(doc_, el(e), FP_ElemAttrDisplay, 3);
        editBoth("Keys");
        act(Act::doubleClick(9, "a"));   // p1 only has it
        EXPECT_EQ(F_ApiGetInt(doc_, el("p1"), FP_ElemAttrDisplay), collapse ? 2 : 3);
        EXPECT_EQ(F_ApiGetInt(doc_, el("p2"), FP_ElemAttrDisplay), 3);
        act(Act::click(12));
        EXPECT_EQ(F_ApiGetInt(doc_, el("p2"), FP_ElemAttrDisplay), collapse ? 2 : 3);
    }
}

// Values the user offers are kept for the session: not one the attribute
// settings offer already; forgotten at Close only with Setting24.
TEST_F(ModelessEditor, RememberedValuesLastTheSessionUnlessCloseForgetsThem)
{
    const std::string settings = "<element tag=\"Attribute\">" + hvtest::attributeText("Name", {"Keys (Para)"}) +
                                 hvtest::attributeText("SettingsAreActive", {"1"}) +
                                 hvtest::attributeText("Choices", {"k1"}) + "</element>";
    for (bool forget : {false, true}) {
        SCOPED_TRACE(forget ? "Setting24 on" : "Setting24 off");
        startWith({{"Setting24", {forget ? "True" : "False"}}}, settings);
        openEditor();
        select("p1", "p1");
        click();
        EXPECT_EQ(entries(5), (Values{"k1", kAdd}));
        dialogs().answerPrompt("k1");
        act(Act::doubleClick(5, kAdd));
        EXPECT_EQ(entries(5), (Values{"k1", kAdd}));
        dialogs().answerPrompt("k2");
        act(Act::doubleClick(5, kAdd));
        act(Act::doubleClick(9, "a"));
        EXPECT_EQ(entries(5), (Values{"k1", "k2", "a", kAdd}));
        act(Act::click(13));
        EXPECT_EQ(dialogs().openCount(), 0u);
        openEditor();
        click();
        EXPECT_EQ(entries(5), forget ? (Values{"k1", kAdd}) : (Values{"k1", "k2", "a", kAdd}));
        EXPECT_EQ(dialogs().openCount(), 1u);
    }
}

// There is never a second editor: choosing the command again, or
// FrameMaker reporting the creation of the editor's dialog, brings the
// open one to the front. Closed, it opens again where it was left.
TEST_F(ModelessEditor, OneEditorAtATimeReopenedWhereItWasLeft)
{
    startWith();
    select("p1", "p2");
    openEditor();
    openEditor();
    fmsim::frameMakerDialogCreated(session(), "AR_CUSTOMATTREDITOR_2");
    EXPECT_EQ(dialogs().openCount(), 1u);
    EXPECT_EQ(dialogs().records(fmsim::DialogEventRecord::ShownModeless, kEditor).size(), 3u);

    // Moved by the user, closed by its close box, opened again there.
    fmsim::Handle dlg = dialogs().modelessUp(kEditor);
    F_ApiSetInt(0, dlg, FP_DlgX, 300);
    F_ApiSetInt(0, dlg, FP_DlgY, 200);
    act(Act::closeBox());
    EXPECT_EQ(dialogs().openCount(), 0u);
    click();   // nothing to refresh
    openEditor();
    EXPECT_EQ(F_ApiGetInt(0, dialogs().modelessUp(kEditor), FP_DlgX), 300);
    EXPECT_EQ(F_ApiGetInt(0, dialogs().modelessUp(kEditor), FP_DlgY), 200);
    click();
    EXPECT_EQ(entries(9), (Values{"a", "b", "c"}));

    // Close, then open again: it works, at the same place.
    F_ApiSetInt(0, dialogs().modelessUp(kEditor), FP_DlgX, 310);
    act(Act::click(13));
    EXPECT_EQ(dialogs().openCount(), 0u);
    openEditor();
    EXPECT_EQ(dialogs().openCount(), 1u);
    EXPECT_EQ(F_ApiGetInt(0, dialogs().modelessUp(kEditor), FP_DlgX), 310);
    click();
    EXPECT_EQ(entries(9), (Values{"a", "b", "c"}));

    // FrameMaker's creation of a dialog of another name does nothing; of
    // the taller twin's name, with the editor closed, opens it where
    // FrameMaker places it.
    act(Act::click(13));
    fmsim::frameMakerDialogCreated(session(), "ar_CustomAttrEditor");
    EXPECT_EQ(dialogs().openCount(), 0u);
    fmsim::frameMakerDialogCreated(session(), "ar_customattreditor_2_bigger");
    ASSERT_EQ(dialogs().openCount(), 1u);
    EXPECT_EQ(F_ApiGetInt(0, dialogs().modelessUp(kEditor), FP_DlgX), 100);
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(ModelessEditor, TheSizeSwitchKeepsThePlaceAndTheContents)
{
    startWith();
    editBoth("Status");
    F_ApiSetInt(0, dialogs().modelessUp(kEditor), FP_DlgX, 240);
    act(Act::click(11));
    ASSERT_EQ(dialogs().openCount(), 1u);
    fmsim::Handle bigger = dialogs().modelessUp(kBigger);
    ASSERT_NE(bigger, 0u);
    EXPECT_EQ(F_ApiGetInt(0, bigger, FP_DlgX), 240);
    EXPECT_EQ(view().items[11].label, "^^ Smaller ^^");
    EXPECT_EQ(view().items[6].label, ">");
    EXPECT_EQ(entries(9), (Values{"Draft", "Final"}));
    act(Act::click(11));
    EXPECT_NE(dialogs().modelessUp(kEditor), 0u);
    EXPECT_EQ(dialogs().openCount(), 1u);
    EXPECT_EQ(entries(9), (Values{"Draft", "Final"}));
}

// The options dialog: filled from the settings, OK writes them and the
// preferred attributes into the settings document, and FrameMaker's next
// start shows them; Cancel and the close box keep what was there.
TEST_F(ModelessEditor, TheOptionsAreKeptAcrossARestart)
{
    startWith();
    editBoth("Keys");
    const std::string before = docBytes();
    for (const Act &last : {Act::click(13), Act::closeBox()}) {
        dialogs().queue({Act::click(2).in(kOptions), Act::click(5), last});
        act(Act::click(10));
        EXPECT_EQ(docBytes(), before);
        EXPECT_TRUE(view().items[6].sensitive);
    }
    auto shown = dialogs().records(fmsim::DialogEventRecord::ShownModal, kOptions);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].view.title, "HV Modeless Attribute Editor Options");
    EXPECT_EQ(shown[0].view.items.at(10).label, "Place preferred attributes at top of list (in editor only)  ");
    for (int item = 2; item <= 10; ++item)
        EXPECT_EQ(shown[0].view.items.at(item).state, 0) << item;

    dialogs().queue({Act::click(2).in(kOptions), Act::click(10), Act::click(11),
                     Act::click(3).in("hv_DialogStringsListEditor"), Act::type(2, "Title"), Act::click(4),
                     Act::click(8), Act::click(12)});
    act(Act::click(10));
    EXPECT_EQ(dialogs().pending(), 0u);
    EXPECT_EQ(dialogs().openCount(), 1u) << "the options dialog was left open";
    EXPECT_EQ(dialogs().records(fmsim::DialogEventRecord::ShownModal, "hv_DialogStringsListEditor").back().view.title,
              "Preferred Attributes");
    // In force at once: single clicks act, Title comes first.
    EXPECT_FALSE(view().items[6].sensitive);
    EXPECT_EQ(entries(3), (Values{"Title", "Keys", "Status", "Owner", "Extra"}));

    for (int n = 17; n <= 25; ++n)
        EXPECT_EQ(storedGroupC("Setting" + std::to_string(n)), (Values{n == 17 || n == 25 ? "True" : "False"})) << n;
    EXPECT_EQ(storedGroupC("Setting26"), (Values{"Title"}));

    restart();
    buildDoc();
    editBoth("Keys");
    EXPECT_FALSE(view().items[6].sensitive);
    EXPECT_EQ(entries(3), (Values{"Title", "Keys", "Status", "Owner", "Extra"}));
    dialogs().queue({Act::click(13).in(kOptions)});
    act(Act::click(10));
    fmsim::DialogSnapshot again = dialogs().records(fmsim::DialogEventRecord::ShownModal, kOptions).back().view;
    for (int item = 2; item <= 10; ++item)
        EXPECT_EQ(again.items.at(item).state, item == 2 || item == 10 ? 1 : 0) << item;
    EXPECT_TRUE(driver().alerts().empty());
}

// The options' OK without a settings document: the user is told, and the
// options stay in force for the session.
TEST_F(ModelessEditor, OptionsThatCannotBeSavedStayInForce)
{
    startWith();
    editBoth("Keys");
    const std::string before = docBytes();
    fmsim::armFault(session(), fmsim::Fault::Open);
    dialogs().queue({Act::click(2).in(kOptions), Act::click(12)});
    act(Act::click(10));
    EXPECT_EQ(driver().alertTexts(),
              (Values{"-- HV Arbolet Message --\n\nThe settings document could not be opened... your settings were "
                      "not saved. Please contact Tarnhollow for assistance."}));
    EXPECT_EQ(docBytes(), before);
    EXPECT_FALSE(view().items[6].sensitive);
}

// Bound to no command or dialog, so called here directly: a value joins
// the in-memory choices of the settings named exactly as the attribute,
// when the active setting for it does not offer the value yet.
class ModelessEditorChoices : public hvtest::SimTest {
protected:
    void TearDown() override
    {
        ar_FreeAttrSettingList(&ar_AttrSettings);
        SimTest::TearDown();
    }
};

TEST_F(ModelessEditorChoices, AChoiceJoinsTheSettingsNamedAsTheAttribute)
{
    ASSERT_EQ(ar_ReadAttrSettings(hvtest::buildAttrSettingsDoc(
                  session(), {{"Keys", "1", {}, {"k1"}}, {"Keys (Para)", "1", {}, {"p"}}, {"Keys", "0", {}, {}}})),
              1);
    hvtest::DocBuilder b(session(), "C:\\Docs\\guide.fm");
    b.def("Para", "Body").attr("Para", "Keys", FV_AT_STRINGS).attr("Para", "Other");
    F_ObjHandleT doc = b.build(E("Chapter", {E("Para").as("p")}));
    auto choices = [](UIntT i) {
        const F_StringsT &c = ar_AttrSettings.items[i].Choices;
        return Values(c.val, c.val + c.len);
    };
    ar_AddChoiceToAttrSettings(doc, b["p"], "Keys", "k1");    // offered already
    ar_AddChoiceToAttrSettings(doc, b["p"], "Other", "k2");   // no setting applies
    EXPECT_EQ(choices(0), (Values{"k1"}));
    ar_AddChoiceToAttrSettings(doc, b["p"], "Keys", "k2");
    EXPECT_EQ(choices(0), (Values{"k1", "k2"}));
    EXPECT_EQ(choices(1), (Values{"p"}));
    EXPECT_EQ(choices(2), (Values{"k2"}));
}

// The user's own edit in FrameMaker's attribute dialog, with the editor
// up: the editor shows the new values after it, and what the editor writes
// next builds on them, not on the values it showed before.
TEST_F(ModelessEditor, TheUsersOwnAttributeEditIsShownAfterIt)
{
    startWith();
    openEditor();
    select("p1", "p1");
    click();
    act(Act::select(3, "Keys"));
    act(Act::doubleClick(9, "b"));
    ASSERT_EQ(values("p1", "Keys"), (Values{"a"}));
    ASSERT_EQ(entries(5), (Values{"b", kAdd}));

    fmsim::UserEdit edit = fmsim::setAttributeAsUser(session(), b_->doc(), "Keys", {"x", "y"});
    ASSERT_EQ(edit.element, el("p1"));
    EXPECT_EQ(values("p1", "Keys"), (Values{"x", "y"}));
    EXPECT_EQ(view().items[3].state, 0);
    EXPECT_EQ(entries(9), (Values{"x", "y"}));
    act(Act::doubleClick(5, "b"));
    EXPECT_EQ(values("p1", "Keys"), (Values{"x", "y", "b"}));
    EXPECT_TRUE(driver().alerts().empty());
}

// A graphic the user clicks stands for the graphic element behind its
// frame: the editor shows that element's attributes.
TEST_F(ModelessEditor, ASelectedGraphicShowsItsElement)
{
    using hvtest::G;
    start(15, hvtest::shippedSettingsWith({}, ""));
    b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\figure.fm");
    b_->def("Para", "Body").def("Figure", "", FV_FO_GRAPHIC).attr("Para", "Title").attr("Figure", "Source");
    doc_ = b_->build(E("Chapter", {E("Figure")
                                       .as("fig")
                                       .set("Source", "scan")
                                       .frame(G(FO_AFrame, {G(FO_ImportedGraphic).file("C:\\Art\\a.png").as("g")})),
                                   E("Para", {T("One")}).set("Title", "T").as("p")}));
    clickWindow(doc_);
    openEditor();
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(*session().area<fmsim::DocState>().doc(doc_), {el("g")}));
    click();
    EXPECT_EQ(entries(3), (Values{"Source"}));
    EXPECT_EQ(entries(9), (Values{"scan"}));
}

} // namespace
