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
#include "tests/support/message_header.h"
#include "tests/support/settings_session.h"
#include "tools/attr_settings.h"
#include "tools/modal_editor.h"
#include "tools/modeless_editor.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::kMessageHeader;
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
        F_ObjHandleT parent = F_ApiGetId(doc_, el(first), FP_ParentElement);
        r.beg = {parent, el(first), 0};
        r.end = {parent, F_ApiGetId(doc_, el(last), FP_NextSiblingElement), 0};
        F_ApiSetElementRange(0, doc_, FP_ElementSelection, &r);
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
    // A String keeps its text and gains the value; only a Choice is replaced.
    act(Act::doubleClick(5, "T3"));
    EXPECT_EQ(values("p1", "Title"), (Values{"T1 T3"}));
    EXPECT_EQ(values("p2", "Title"), (Values{"T2 T3"}));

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
// The values shown for a selection of many elements: each element's
// values its predecessors lack, appended in selection order; a repeat in
// the first element that has the attribute is shown as it holds it, a
// repeat in a later one once. Enough elements that the list is longer than
// a few values.
TEST_F(ModelessEditor, AManyElementSelectionShowsEachValueOnceInTheOrderMet)
{
    startWith();
    const std::vector<Values> keys = {
        {"k3", "k1", "k3"}, {"k1", "k2"}, {}, {"k5", "k5", "k4"}, {"k2"}, {"k6", "K6"},
        {"k7"}, {"k8", "k1"}, {"k9"}, {"k10", "k3"}, {"k11"}, {"k12", "k11", "k12"},
    };
    b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\many.fm");
    b_->def("Para", "Body").attr("Para", "Keys", FV_AT_STRINGS);
    std::vector<hvtest::Node> paras;
    for (size_t i = 0; i < keys.size(); ++i)
        paras.push_back(E("Para", {T("P")}).setAll("Keys", keys[i]).as("q" + std::to_string(i)));
    doc_ = b_->build(E("Chapter", paras));
    clickWindow(doc_);
    openEditor();
    select("q0", "q" + std::to_string(keys.size() - 1));
    click();
    act(Act::select(3, "Keys"));
    const Values shown = {"k3", "k1", "k3", "k2", "k5", "k4", "k6", "K6", "k7", "k8", "k9", "k10", "k11", "k12"};
    EXPECT_EQ(entries(9), shown);
    act(Act::click(12));   // Set: every element gets the list shown
    EXPECT_EQ(values("q2", "Keys"), shown);
    EXPECT_EQ(entries(9), shown);
}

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
// attribute and may write it. A single-valued attribute whose elements
// hold different values is not given a value none of them has (two
// Strings joined, a Choice cut to its first): Set says so and changes
// nothing, and once the user has removed the values they do not want,
// the one left goes to every element.
TEST_F(ModelessEditor, SetWritesTheCurrentValuesToEverySelectedElement)
{
    auto differs = [](const std::string &name) {
        return kMessageHeader + "The attribute \"" + name + "\" takes a single value, and the selected elements "
               "hold different ones: Set would give them all a value that none of them has. Remove with \"<\" "
               "the values you do not want, until one element's value is left, then choose Set. Nothing was "
               "changed.";
    };
    startWith();
    openEditor();
    select("p1", "n");
    click();
    EXPECT_TRUE(view().items[12].sensitive);
    act(Act::select(3, "Keys"));
    act(Act::click(12));
    EXPECT_EQ(values("p1", "Keys"), (Values{"a", "b", "c"}));
    EXPECT_EQ(values("p2", "Keys"), (Values{"a", "b", "c"}));
    EXPECT_TRUE(driver().alerts().empty());

    const struct {
        const char *attr;
        Values shown;
        const char *removed, *kept;
    } single[] = {
        {"Title", {"T1", "T2"}, "T2", "T1"},          // a String
        {"Status", {"Draft", "Final"}, "Final", "Draft"},   // a Choice
    };
    for (const auto &c : single) {
        SCOPED_TRACE(c.attr);
        act(Act::select(3, c.attr));
        EXPECT_EQ(entries(9), c.shown);
        const size_t before = driver().alerts().size();
        act(Act::click(12));
        ASSERT_EQ(driver().alertTexts().size(), before + 1);
        EXPECT_EQ(driver().alertTexts().back(), differs(c.attr));
        EXPECT_EQ(values("p1", c.attr), (Values{c.shown[0]}));
        EXPECT_EQ(values("p2", c.attr), (Values{c.shown[1]}));
        // The user takes the other value out and sets the one left.
        act(Act::select(9, c.removed));
        act(Act::click(7));
        EXPECT_EQ(entries(9), (Values{c.kept}));
        act(Act::click(12));
        EXPECT_EQ(driver().alertTexts().size(), before + 1);
        EXPECT_EQ(values("p1", c.attr), (Values{c.kept}));
        EXPECT_EQ(values("p2", c.attr), (Values{c.kept}));
    }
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
            F_ApiSetInt(doc_, el(e), FP_AttrDisplay, 3);
        editBoth("Keys");
        act(Act::doubleClick(9, "a"));   // p1 only has it
        EXPECT_EQ(F_ApiGetInt(doc_, el("p1"), FP_AttrDisplay), collapse ? 2 : 3);
        EXPECT_EQ(F_ApiGetInt(doc_, el("p2"), FP_AttrDisplay), 3);
        act(Act::click(12));
        EXPECT_EQ(F_ApiGetInt(doc_, el("p2"), FP_AttrDisplay), collapse ? 2 : 3);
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
    F_ApiSetInt(0, dlg, FP_ScreenX, 300);
    F_ApiSetInt(0, dlg, FP_ScreenY, 200);
    act(Act::closeBox());
    EXPECT_EQ(dialogs().openCount(), 0u);
    click();   // nothing to refresh
    openEditor();
    EXPECT_EQ(F_ApiGetInt(0, dialogs().modelessUp(kEditor), FP_ScreenX), 300);
    EXPECT_EQ(F_ApiGetInt(0, dialogs().modelessUp(kEditor), FP_ScreenY), 200);
    click();
    EXPECT_EQ(entries(9), (Values{"a", "b", "c"}));

    // Close, then open again: it works, at the same place.
    F_ApiSetInt(0, dialogs().modelessUp(kEditor), FP_ScreenX, 310);
    act(Act::click(13));
    EXPECT_EQ(dialogs().openCount(), 0u);
    openEditor();
    EXPECT_EQ(dialogs().openCount(), 1u);
    EXPECT_EQ(F_ApiGetInt(0, dialogs().modelessUp(kEditor), FP_ScreenX), 310);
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
    EXPECT_EQ(F_ApiGetInt(0, dialogs().modelessUp(kEditor), FP_ScreenX), 100);
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(ModelessEditor, TheSizeSwitchKeepsThePlaceAndTheContents)
{
    startWith();
    editBoth("Status");
    F_ApiSetInt(0, dialogs().modelessUp(kEditor), FP_ScreenX, 240);
    act(Act::click(11));
    ASSERT_EQ(dialogs().openCount(), 1u);
    fmsim::Handle bigger = dialogs().modelessUp(kBigger);
    ASSERT_NE(bigger, 0u);
    EXPECT_EQ(F_ApiGetInt(0, bigger, FP_ScreenX), 240);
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
              (Values{kMessageHeader + "The settings document could not be opened... your settings were not "
                                       "saved. Please contact Tarnhollow for assistance."}));
    EXPECT_EQ(docBytes(), before);
    EXPECT_FALSE(view().items[6].sensitive);
}

// The options' OK with the user's settings document open on screen goes
// the way every settings OK goes: their window is saved when it held
// nothing of theirs unsaved, after asking when it did; with No both stay
// in the window, unsaved. What was saved is there after a restart.
TEST_F(ModelessEditor, WithTheSettingsDocumentOnScreenTheOptionsAreStoredInItsFile)
{
    const std::string question = hvtest::saveOpenCopyQuestion(15);
    const struct {
        const char *name;
        bool ownEdit;
        int answer;   // to the question; -1: none asked
        bool stored;
    } rows[] = {
        {"nothing of theirs unsaved", false, -1, true},
        {"their edit, Yes", true, 0, true},
        {"their edit, No", true, 1, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        startWith();
        const std::string before = docBytes();
        fmsim::Handle mine = openUsersCopyOnScreen();
        if (r.ownEdit)
            editAsUser(mine, "Setting8", "True");
        clickWindow(doc_);
        editBoth("Keys");
        if (r.answer >= 0)
            driver().answerAlert(r.answer);
        dialogs().queue({Act::click(2).in(kOptions), Act::click(12)});
        act(Act::click(10));
        EXPECT_EQ(dialogs().pending(), 0u);
        EXPECT_EQ(driver().alertTexts(), r.answer >= 0 ? Values{question} : Values{});
        EXPECT_EQ(F_ApiGetInt(0, mine, FP_IsOnScreen), 1) << "their window stays";
        EXPECT_EQ(F_ApiGetInt(0, mine, FP_DocIsModified), r.stored ? 0 : 1);
        EXPECT_NE(windowText(mine).find(hvtest::attributeText("Setting17", {"True"})), std::string::npos);
        EXPECT_FALSE(view().items[6].sensitive);
        if (!r.stored) {
            EXPECT_EQ(docBytes(), before);
            continue;
        }
        EXPECT_EQ(docBytes(), windowText(mine));
        EXPECT_EQ(storedGroupC("Setting17"), (Values{"True"}));
        EXPECT_EQ(storedGroupC("Setting8"), (Values{r.ownEdit ? "True" : "False"}));
        restart();
        buildDoc();
        editBoth("Keys");
        EXPECT_FALSE(view().items[6].sensitive);
    }
}

// The options' OK on a settings document of an older version, which lacks
// the options' settings: the user is told which were not stored, and the
// options stay in force until FrameMaker ends.
TEST_F(ModelessEditor, OptionsAnOlderSettingsDocumentLacksAreNamed)
{
    start(15, hvtest::olderSettingsDoc(hvtest::shippedSettingsWith({})));
    buildDoc();
    editBoth("Keys");
    const std::string before = docBytes();
    dialogs().queue({Act::click(2).in(kOptions), Act::click(12)});
    act(Act::click(10));
    EXPECT_EQ(driver().alertTexts(),
              (Values{kMessageHeader + "The plugin was unable to store these settings in your settings document:\n\n"
                                       "Setting17, Setting18, Setting19, Setting20, Setting21, Setting22, Setting23, "
                                       "Setting24, Setting25, Setting26\n\nThe file:\n\n" +
                      userDoc() +
                      "\n\nThe document may come from an older version of the plugin, which lacks them, or "
                      "FrameMaker refused to change them. The settings named are kept until FrameMaker ends, and "
                      "will be lost then; the others were stored."}));
    EXPECT_EQ(docBytes(), before);
    EXPECT_FALSE(view().items[6].sensitive);
    restart();
    buildDoc();
    editBoth("Keys");
    EXPECT_TRUE(view().items[6].sensitive);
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

// With the custom editor standing in for FrameMaker's attribute dialog,
// the value given in it is shown by the modeless editor as soon as the
// custom editor's OK closes it.
TEST_F(ModelessEditor, TheCustomEditorsOkIsShownAtOnce)
{
    startWith({{"Setting4", {"True"}}});
    openEditor();
    select("p1", "p1");
    click();
    act(Act::select(3, "Keys"));
    ASSERT_EQ(entries(9), (Values{"a", "b"}));

    dialogs().queue({Act::select(ar_EDITOR_ATTRS, "Keys").in("ar_CustomAttrEditor"), Act::type(ar_EDITOR_TEXT, "z"),
                     Act::click(ar_EDITOR_ADD), Act::click(ar_EDITOR_OK)});
    fmsim::UserEdit edit = fmsim::setAttributeAsUser(session(), b_->doc(), "Keys", {"x"});
    EXPECT_TRUE(edit.cancelled);
    EXPECT_EQ(dialogs().pending(), 0u);
    ASSERT_EQ(values("p1", "Keys"), (Values{"a", "b", "z"}));
    EXPECT_EQ(entries(9), (Values{"a", "b", "z"}));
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
                                       .frame(G(FO_AFrame, {G(FO_Inset).file("C:\\Art\\a.png").as("g")})),
                                   E("Para", {T("One")}).set("Title", "T").as("p")}));
    clickWindow(doc_);
    openEditor();
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(*session().area<fmsim::DocState>().doc(doc_), {el("g")}));
    click();
    EXPECT_EQ(entries(3), (Values{"Source"}));
    EXPECT_EQ(entries(9), (Values{"scan"}));
}

// A String attribute's text is kept when a value is added to it, read and
// written with or without blanks as delimiters.
TEST_F(ModelessEditor, AddingToAStringKeepsItsText)
{
    struct {
        const char *what;
        std::map<std::string, Values> settings;
        Values current, written;   // item 9 before adding, Title after
    } cases[] = {
        {"plain", {}, {"hello world"}, {"hello world extra"}},
        {"tokenized", {{"Setting20", {"True"}}, {"Setting21", {"True"}}}, {"hello", "world"}, {"hello world extra"}},
        {"read tokenized", {{"Setting20", {"True"}}}, {"hello", "world"}, {"hello world extra"}},
        {"written tokenized", {{"Setting21", {"True"}}}, {"hello world"}, {"hello world extra"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c.settings);
        setValues("p1", "Title", {"hello world"});
        openEditor();
        select("p1", "p1");
        click();
        act(Act::select(3, "Title"));
        EXPECT_EQ(entries(9), c.current);
        dialogs().answerPrompt("extra");
        act(Act::doubleClick(5, kAdd));
        act(Act::doubleClick(5, "extra"));
        EXPECT_EQ(values("p1", "Title"), c.written);
        EXPECT_TRUE(driver().alerts().empty());
    }
}

// Adding a value to a number, an ID or a reference that holds one could
// only leave it as it is: the editor says so and changes nothing. One
// that holds none takes the value.
TEST_F(ModelessEditor, AddingToASingleValueThatIsHeldIsRefusedAndSaid)
{
    start(15, hvtest::shippedSettingsWith({}, ""));
    b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\numbers.fm");
    b_->def("Para", "Body")
        .attr("Para", "Count", FV_AT_INTEGER)
        .attr("Para", "Weight", FV_AT_REAL)
        .attr("Para", "Id", FV_AT_UNIQUE_ID)
        .attr("Para", "Ref", FV_AT_UNIQUE_IDREF);
    doc_ = b_->build(E("Chapter", {E("Para", {T("One")})
                                       .set("Count", "3")
                                       .set("Weight", "1.5")
                                       .set("Id", "p1")
                                       .set("Ref", "p1")
                                       .as("p1"),
                                   E("Para", {T("Two")}).set("Id", "p2").as("p2")}));
    clickWindow(doc_);
    const struct {
        const char *attr, *added;
    } rows[] = {{"Count", "7"}, {"Weight", "2.5"}, {"Id", "p9"}, {"Ref", "p2"}};
    openEditor();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.attr);
        select("p1", "p1");
        click();
        act(Act::select(3, r.attr));
        const Values before = values("p1", r.attr);
        const size_t alerts = driver().alerts().size();
        dialogs().answerPrompt(r.added);
        act(Act::doubleClick(5, kAdd));
        act(Act::doubleClick(5, r.added));
        EXPECT_EQ(values("p1", r.attr), before);
        ASSERT_EQ(driver().alerts().size(), alerts + 1);
        EXPECT_EQ(driver().alertTexts().back(),
                  kMessageHeader + "The attribute \"" + r.attr + "\" takes a single value, which 1 of the "
                  "selected elements already hold: a value added to it would change nothing. Remove the value "
                  "they hold with \"<\" first, then add the new one. Nothing was changed.");
        // Taken out first, the new value goes in.
        act(Act::select(9, before[0]));
        act(Act::click(7));
        act(Act::select(5, r.added));
        act(Act::click(6));
        EXPECT_EQ(values("p1", r.attr), (Values{r.added}));
        EXPECT_EQ(driver().alerts().size(), alerts + 1);
    }
}

// Unique IDs: one value given to several elements would leave references
// to all but one pointing at nothing, so Set and adding over more than
// one element are refused with a notice; one element still takes a value.
class ModelessEditorIds : public ModelessEditor {
protected:
    void buildIds(const std::string &secondId)
    {
        start(15, hvtest::shippedSettingsWith({}, ""));
        b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\ids.fm");
        b_->def("Para", "Body").attr("Para", "Id", FV_AT_UNIQUE_ID).attr("Xref", "Ref", FV_AT_UNIQUE_IDREF);
        hvtest::Node second = E("Para", {T("Two")}).as("p2");
        if (!secondId.empty())
            second.set("Id", secondId);
        doc_ = b_->build(E("Chapter", {E("Para", {T("One")}).set("Id", "p1").as("p1"), second,
                                       E("Xref").set("Ref", "p2").as("x")}));
        clickWindow(doc_);
    }
};

TEST_F(ModelessEditorIds, AnIdIsGivenToOneElementAtATime)
{
    const std::string notice = kMessageHeader + "An ID must be unique: the editor sets or adds an ID value on one "
                                                "selected element at a time. Nothing was changed.";
    struct {
        const char *what;
        std::string secondId;
        std::string first, last;   // the selection
        bool set;                  // Set, or adding the value p9
        Values p1, p2;             // afterwards
        bool refused;
    } cases[] = {
        {"Set over two", "p2", "p1", "p2", true, {"p1"}, {"p2"}, true},
        {"adding over two", "", "p1", "p2", false, {"p1"}, {}, true},
        {"adding to one", "", "p2", "p2", false, {"p1"}, {"p9"}, false},
        {"Set where one has it", "p2", "p2", "x", true, {"p1"}, {"p2"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        buildIds(c.secondId);
        openEditor();
        select(c.first, c.last);
        click();
        act(Act::select(3, "Id"));
        if (c.set) {
            act(Act::click(12));
        } else {
            dialogs().answerPrompt("p9");
            act(Act::doubleClick(5, kAdd));
            act(Act::doubleClick(5, "p9"));
        }
        EXPECT_EQ(values("p1", "Id"), c.p1);
        EXPECT_EQ(values("p2", "Id"), c.p2);
        EXPECT_EQ(values("x", "Ref"), (Values{"p2"}));
        if (c.refused) {
            ASSERT_EQ(driver().alerts().size(), 1u);
            EXPECT_EQ(driver().alerts()[0].text, notice);
        } else {
            EXPECT_TRUE(driver().alerts().empty());
        }
    }
}

// The available values rebuilt for another attribute or another document
// start with nothing picked, so ">" adds nothing the user did not pick
// there; refreshed for the same attribute, the user's pick stays.
TEST_F(ModelessEditor, ARebuiltAvailableListStartsWithNothingPicked)
{
    startWith();
    editBoth("Status");
    act(Act::select(5, "Review"));
    click();
    EXPECT_EQ(view().items[5].state, 2);
    act(Act::click(6));
    EXPECT_EQ(values("p1", "Status"), (Values{"Review"}));

    // Another attribute: ">" would otherwise ask for a new value.
    act(Act::select(5, "Draft"));
    act(Act::select(3, "Title"));
    EXPECT_EQ(entries(5), (Values{kAdd}));
    EXPECT_EQ(view().items[5].state, -1);
    act(Act::click(6));
    EXPECT_TRUE(dialogs().prompts.empty());
    EXPECT_EQ(values("p1", "Title"), (Values{"T1"}));

    // Another document with an attribute of the same name.
    act(Act::select(3, "Status"));

    act(Act::select(5, "Review"));
    hvtest::DocBuilder other(session(), "C:\\Docs\\other.fm");
    other.def("Para", "Body").attr("Para", "Status", FV_AT_CHOICES, {}, 0, false, {"Draft", "Final", "Review"});
    F_ObjHandleT otherDoc = other.build(E("Chapter", {E("Para", {T("X")}).set("Status", "Draft").as("q")}));
    clickWindow(otherDoc);
    F_ElementRangeT r;
    r.beg = {F_ApiGetId(otherDoc, other["q"], FP_ParentElement), other["q"], 0};
    r.end = {r.beg.parentId, 0, 0};
    F_ApiSetElementRange(0, otherDoc, FP_ElementSelection, &r);
    click();
    EXPECT_EQ(entries(5), (Values{"Draft", "Final", "Review", kAdd}));
    EXPECT_EQ(view().items[5].state, -1);
    act(Act::click(6));
    F_AttributesT attrs = F_ApiGetAttributes(otherDoc, other["q"]);
    ASSERT_EQ(attrs.len, 1u);
    EXPECT_EQ(Values(attrs.val[0].values.val, attrs.val[0].values.val + attrs.val[0].values.len), (Values{"Draft"}));
    F_ApiDeallocateAttributes(&attrs);
    EXPECT_TRUE(driver().alerts().empty());
}

// The editor follows what FrameMaker tells of: an insertion, a wrap, a
// value FrameMaker set; what it shows is the selection as it is now.
TEST_F(ModelessEditor, InsertionsWrapsAndSetValuesAreShownAfterThem)
{
    startWith();
    openEditor();
    select("p1", "p1");
    click();
    act(Act::select(3, "Keys"));
    ASSERT_EQ(entries(9), (Values{"a", "b"}));

    // FrameMaker's own write of a value (as from its attribute dialog).
    setValues("p1", "Keys", {"k"});
    session().notify(FA_Note_PostSetAttrValue, doc_, "Keys", IntT(el("p1")));
    EXPECT_EQ(entries(9), (Values{"k"}));

    fmsim::UserEdit wrap = fmsim::wrapAsUser(session(), b_->doc(), "Para");
    ASSERT_NE(wrap.element, 0);
    EXPECT_TRUE(entries(9).empty());

    select("p2", "p2");
    click();
    act(Act::select(3, "Keys"));
    ASSERT_EQ(entries(9), (Values{"b", "c"}));
    fmsim::UserEdit insert = fmsim::insertAsUser(session(), b_->doc(), "Para");
    ASSERT_NE(insert.element, 0);
    EXPECT_TRUE(entries(9).empty());
}

// Set writes only what the elements still hold: values another plug-in
// wrote meanwhile, with no word to the editor, are shown and kept, with a
// notice; the next Set writes the values as they are now.
TEST_F(ModelessEditor, SetNeverWritesOverValuesItDidNotShow)
{
    startWith();
    editBoth("Keys");
    ASSERT_EQ(entries(9), (Values{"a", "b", "c"}));
    setValues("p1", "Keys", {"z"});
    act(Act::click(12));
    EXPECT_EQ(values("p1", "Keys"), (Values{"z"}));
    EXPECT_EQ(values("p2", "Keys"), (Values{"b", "c"}));
    EXPECT_EQ(entries(9), (Values{"z", "b", "c"}));
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_EQ(driver().alerts()[0].text,
              kMessageHeader + "The selected elements' values changed after the editor showed them. The editor now "
                               "shows them as they are: check them and choose Set again. Nothing was changed.");
    act(Act::click(12));
    EXPECT_EQ(values("p1", "Keys"), (Values{"z", "b", "c"}));
    EXPECT_EQ(values("p2", "Keys"), (Values{"z", "b", "c"}));
    EXPECT_EQ(driver().alerts().size(), 1u);
}

} // namespace
