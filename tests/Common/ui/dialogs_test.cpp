// dialogs_test.cpp -- the dialog layer over a simulated dialog: getters'
// none values, choices with the blank leading entry, list edits and the
// selection they leave, the move buttons and the open test.
#include <gtest/gtest.h>

#include "Common/ui/dialogs.h"
#include "Common/ui/stock_dialogs.h"
#include "tests/support/dialog_fixture.h"
#include "Common/text/library_state.h"

namespace {

// Exercises the hv_Dlg layer against a simulated dialog built from the inline resource text below.
// The fixture registers that resource, opens it before each test and closes it after. Its helpers
// fill an item's labels and selection, or read the labels back, by item number. Each test drives
// the layer either by direct calls or by user actions queued for modal prompts. It then checks
// entries, states, sensitivity and alert texts. The text box and the pop-up are linked to each
// other in the resource.
const char *kLayerTest = R"(
dialog Layer_Test
title "Layer"
item 100 label   label="Static"
item 101 textbox link=102
item 102 popup   link=101
item 103 list
item 104 list
item 105 button  label="Up"
item 106 button  label="Down"
item 107 checkbox label="Check"
item 108 tribox  label="Tri"
item 109 button  label="OK" default
)";

// Item numbers as the layer takes them, each the resource item's number less 100, so kList2 = 4 is
// item 104; the default OK button (item 9) has no name here.
enum { kStatic = 0, kText = 1, kPopUp = 2, kList = 3, kList2 = 4, kUp = 5, kDown = 6, kCheck = 7, kTri = 8 };

class DialogLayer : public hvtest::DialogTest {
protected:
    // The resource must be registered before it can be opened by name; if no handle comes back the
    // ASSERT stops the test body, and TearDown still runs.
    void SetUp() override
    {
        DialogTest::SetUp();
        dialogs().addResource(kLayerTest);
        dlg = F_ApiOpenResource(FO_DialogResource, "Layer_Test");
        ASSERT_NE(dlg, 0u);
    }
    void TearDown() override
    {
        // The close call's result replaces dlg; CheckOpenTellsGoneFromHiddenFromShown sets dlg to
        // 0 itself once the user has closed the dialog, so nothing is closed twice.
        dlg = hv_DlgCloseResource(dlg);
        DialogTest::TearDown();
    }
    // Replaces an item's labels and then sets its state, which for a list is the selected index
    // (-1 for none). The temporary strings list is freed right after the set call, so later reads
    // rely on the item holding its own copy.
    void setList(int item, std::initializer_list<const char *> entries, int selected)
    {
        F_StringsT l = list(entries);
        hv_DlgSetLabelsAny(dlg, item, &l);
        hv_StringsFree(&l);
        hv_DlgSetState(dlg, item, selected);
    }
    // Reads the labels through the general property getter on the item's own object id rather than
    // through the layer's getters, so the checks do not depend on the code under test; the
    // returned list is deallocated after conversion.
    std::vector<std::string> entries(int item)
    {
        F_StringsT l = F_ApiGetStrings(0, F_ApiDialogItemId(dlg, item), FP_Labels);
        std::vector<std::string> out = items(l);
        F_ApiDeallocateStrings(&l);
        return out;
    }
    F_ObjHandleT dlg = 0;
};

TEST_F(DialogLayer, MissingDialogsAndItemsGiveTheNoneValues)
{
    // Item 40 does not exist: nothing may fall through to the session
    // object, whose label is the main window's.
    for (F_ObjHandleT d : {F_ObjHandleT(0), dlg}) {
        // Each failure message names which handle, 0 or the open dialog, was in use.
        SCOPED_TRACE(d);
        EXPECT_EQ(take(hv_DlgGetLabel(d, 40, "")), "");
        EXPECT_EQ(take(hv_DlgGetLabel(d, 40, "*")), "");
        EXPECT_EQ(take(hv_DlgGetText(d, 40, "")), "");
        EXPECT_EQ(take(hv_DlgGetSelectedLabelAny(d, 40, "")), "");
        // The OrNone getter gives -1 for a missing item, whereas plain GetState (below) gives -1
        // only for a null dialog and 0 for a missing item.
        EXPECT_EQ(hv_DlgGetStateOrNone(d, 40), -1);
        EXPECT_EQ(hv_DlgIsChecked(d, 40), 0);
        EXPECT_EQ(hv_DlgIsSensitive(d, 40), 0);
        EXPECT_EQ(hv_DlgFindLabel(d, 40, "x", 1, ""), -1);
        // These setters must do nothing on a missing item; the session-label check after the loop
        // shows that neither reached object 0.
        hv_DlgSetLabel(d, 40, "changed", "");
        hv_DlgSetText(d, 40, "changed", "");
    }
    // Plain GetState separates a null dialog (-1) from a missing item in an open one (0).
    EXPECT_EQ(hv_DlgGetState(0, kList), -1);
    EXPECT_EQ(hv_DlgGetState(dlg, 40), 0);
    EXPECT_EQ(hv_DlgGetChoiceIndex(0, kPopUp), -1);
    EXPECT_EQ(hv_DlgGetTriState(0, kTri), 0);
    EXPECT_EQ(hv_DlgGetTriState(dlg, -1), 0);
    // Handle 0 with object 0 reads the session's label, which must not have become "changed"
    // through the setters in the loop.
    StringT label = F_ApiGetString(0, 0, FP_Label);
    EXPECT_STRNE(label, "changed");
    F_ApiDeallocateString(&label);
    EXPECT_EQ(take(hv_DlgGetText(dlg, kStatic, "")), "");   // not a text box
    // The pop-up gets entries and a selection, so the empty result below comes from its kind, not
    // from it being empty.
    setList(kPopUp, {" ", "a"}, 1);
    F_StringsT got = {0, NULL};
    hv_DlgGetLabels(&got, dlg, kPopUp, "");                 // lists only
    EXPECT_TRUE(items(got).empty());
    hv_StringsFree(&got);
    // With the item present its label comes back whatever the default argument is; on the missing
    // item above, "*" still gave an empty string.
    EXPECT_EQ(take(hv_DlgGetLabel(dlg, kStatic, "*")), "Static");
}

TEST_F(DialogLayer, CheckAndThreeStateCodes)
{
    // Each row holds the code passed to SetTriState, the plain state it leaves, and what
    // GetTriState reports. Code 4 is folded into 2, and 0 and 9 into 1. Code 3 is stored as state
    // 0 but reads back as 3.
    struct { int code; int state; int readBack; } rows[] = {{2, 2, 2}, {4, 2, 2}, {3, 0, 3}, {1, 1, 1}, {0, 1, 1}, {9, 1, 1}};
    for (const auto &r : rows) {
        hv_DlgSetTriState(dlg, kTri, r.code);
        EXPECT_EQ(hv_DlgGetState(dlg, kTri), r.state) << r.code;
        EXPECT_EQ(hv_DlgGetTriState(dlg, kTri), r.readBack) << r.code;
    }
    hv_DlgSetChecked(dlg, kCheck, 1);
    EXPECT_EQ(hv_DlgIsChecked(dlg, kCheck), 1);
    hv_DlgSetChecked(dlg, kCheck, 2);   // only exactly 1 checks
    // IsRadioOn reads the check box too, so 0 here shows that code 2 unchecked it after the
    // earlier 1.
    EXPECT_EQ(hv_DlgIsRadioOn(dlg, kCheck), 0);
}

TEST_F(DialogLayer, ChoicesLoseEmptyEntriesAndGetABlankLeader)
{
    // Each row holds the caller's entries, what the pop-up shows with a " " leader, and what the
    // caller's list and GetChoices hold afterwards. Empty strings and hv_ERROR_STRING entries are
    // dropped from both. The leader appears only in the item.
    struct {
        std::initializer_list<const char *> given;
        std::vector<std::string> shown, callerAfter;
    } rows[] = {
        {{"", "x", "", "", "y"}, {" ", "x", "y"}, {"x", "y"}},
        {{}, {" "}, {}},
        {{"", "", hv_ERROR_STRING}, {" "}, {}},
        {{"a", "b"}, {" ", "a", "b"}, {"a", "b"}},
    };
    for (const auto &r : rows) {
        F_StringsT l = list(r.given);
        hv_DlgSetChoices(dlg, kPopUp, &l, " ", "");
        EXPECT_EQ(entries(kPopUp), r.shown);
        // The set call edits the caller's list in place, removing the entries it dropped.
        EXPECT_EQ(items(l), r.callerAfter);
        F_StringsT back = {0, NULL};
        // GetChoices returns the entries without the leader, matching the caller's cleaned list.
        hv_DlgGetChoices(&back, dlg, kPopUp, "");
        EXPECT_EQ(items(back), r.callerAfter);
        hv_StringsFree(&back);
        hv_StringsFree(&l);
    }
    // Without a leader the caller's entries are set as they are.
    F_StringsT l = list({"p", "", "q"});
    // An empty leader on a list item, with a translation table that does not exist; the call still
    // sets the entries, with no leader in front.
    hv_DlgSetChoices(dlg, kList, &l, "", "bogus_translation_table");
    EXPECT_EQ(entries(kList), (std::vector<std::string>{"p", "q"}));
    hv_StringsFree(&l);

    // The fourth argument chooses exact matching. With 0, "B" finds "b" at choice index 1, which
    // does not count the leader; with 1 it finds nothing.
    EXPECT_EQ(hv_DlgFindLabel(dlg, kPopUp, "B", 0, ""), 1);
    EXPECT_EQ(hv_DlgFindLabel(dlg, kPopUp, "B", 1, ""), -1);
    // A choice index is one less than the item state because the leader takes state 0: choice 1
    // ("b") is state 2 of {" ", "a", "b"}.
    hv_DlgSetChoiceIndex(dlg, kPopUp, 1);
    EXPECT_EQ(hv_DlgGetState(dlg, kPopUp), 2);
    EXPECT_EQ(hv_DlgGetChoiceIndex(dlg, kPopUp), 1);
}

TEST_F(DialogLayer, SyncPutsTheFirstChoiceIntoAnEmptyOrForeignTextBox)
{
    F_StringsT l = list({"one", "two"});
    hv_DlgSetChoices(dlg, kPopUp, &l, " ", "");
    hv_StringsFree(&l);
    // Each row gives the text before and after the sync. An empty text, or one that matches no
    // choice exactly (case counts, as "TWO" shows), becomes the first choice after the leader. A
    // matching text stays.
    struct { const char *before, *after; } rows[] = {{"", "one"}, {"two", "two"}, {"TWO", "one"}, {"zz", "one"}};
    for (const auto &r : rows) {
        hv_DlgSetText(dlg, kText, r.before, "");
        hv_DlgSyncTextWithChoices(dlg, kText, kPopUp);
        EXPECT_EQ(take(hv_DlgGetText(dlg, kText, "")), r.after) << r.before;
    }
    hv_DlgClearList(dlg, kPopUp);   // a pop-up is no list: left alone
    // Three entries: the blank leader plus the two choices set above.
    EXPECT_EQ(entries(kPopUp).size(), 3u);
}

TEST_F(DialogLayer, AddingEntries)
{
    setList(kList, {"a", "b"}, -1);
    // The arguments after the text are: insert at the front, allow duplicates, show a message. The
    // result is the new entry's index, and the new entry becomes the selection.
    EXPECT_EQ(hv_DlgAddListItem(dlg, kList, "c", 0, 0, 1, ""), 2);
    EXPECT_EQ(hv_DlgGetState(dlg, kList), 2);
    // With the front flag set, "z" lands at index 0 and the others shift down.
    EXPECT_EQ(hv_DlgAddListItem(dlg, kList, "z", 1, 0, 1, ""), 0);
    EXPECT_EQ(entries(kList), (std::vector<std::string>{"z", "a", "b", "c"}));
    EXPECT_TRUE(alertTexts().empty());
    // A duplicate is refused with -1, and with the message flag the duplicate alert is shown once.
    EXPECT_EQ(hv_DlgAddListItem(dlg, kList, "a", 0, 0, 1, ""), -1);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"This item already exists."});
    EXPECT_EQ(hv_DlgAddListItem(dlg, kList, "a", 0, 0, 0, ""), -1);   // no message asked
    EXPECT_EQ(alertTexts().size(), 1u);
    // With duplicates allowed, a second "a" is appended at index 4, after z, a, b and c.
    EXPECT_EQ(hv_DlgAddListItem(dlg, kList, "a", 0, 1, 1, ""), 4);
    EXPECT_EQ(hv_DlgAddListItem(dlg, kPopUp, "a", 0, 1, 1, ""), -1);  // lists only
}

TEST_F(DialogLayer, DeletingEntriesLeavesASelectionInRange)
{
    // Each row holds the entries, selection, index to delete, text, result, entries after and
    // selection after. An index of -1 deletes by the text, or by the selection when the text is
    // empty. The text match is exact, so "C" fails. Index 3 is out of range for three entries, and
    // with nothing selected nothing is deleted.
    struct {
        std::initializer_list<const char *> entries;
        int selected, index;
        const char *text;
        int result;
        std::vector<std::string> after;
        int selectedAfter;
    } rows[] = {
        {{"a", "b", "c"}, 2, -1, "", 2, {"a", "b"}, 1},     // the selected last: the new last
        {{"a", "b", "c"}, 0, -1, "", 0, {"b", "c"}, 0},
        {{"only"}, 0, -1, "", 0, {}, -1},                  // the only entry: no selection
        {{"a", "b", "c"}, 0, -1, "c", 2, {"a", "b"}, 0},    // by text, exact
        {{"a", "b", "c"}, 0, -1, "C", -1, {"a", "b", "c"}, 0},
        {{"a", "b", "c"}, 1, 3, "", -1, {"a", "b", "c"}, 1},
        {{"a", "b", "c"}, -1, -1, "", -1, {"a", "b", "c"}, -1},
    };
    for (const auto &r : rows) {
        setList(kList, r.entries, r.selected);
        // The result is the deleted entry's index, or -1 when nothing was deleted and the list is
        // unchanged.
        EXPECT_EQ(hv_DlgDeleteListItem(dlg, kList, r.index, r.text), r.result);
        EXPECT_EQ(entries(kList), r.after);
        EXPECT_EQ(hv_DlgGetState(dlg, kList), r.selectedAfter);
    }
}

TEST_F(DialogLayer, MovingTheSelectedEntryBetweenLists)
{
    // Rows: source entries, target entries, source selection, sort flag, both lists after and the
    // source selection after. The moved text is appended to the target unless sorting is asked.
    // Every equal copy leaves the source. The source selection follows the same rules as a delete.
    struct {
        std::initializer_list<const char *> from, to;
        int selected, sort;
        std::vector<std::string> fromAfter, toAfter;
        int selectedAfter;
    } rows[] = {
        {{"only"}, {"x"}, 0, 0, {}, {"x", "only"}, -1},
        {{"a", "b", "c"}, {}, 2, 0, {"a", "b"}, {"c"}, 1},          // the last: the new last
        {{"a", "b", "c"}, {}, 0, 0, {"b", "c"}, {"a"}, 0},
        {{"a", "b"}, {"b"}, 1, 0, {"a"}, {"b", "b"}, 0},            // the target gets a second copy
        {{"k", "B", "k"}, {"Z", "a"}, 0, 1, {"B"}, {"a", "k", "Z"}, 0}, // every copy leaves; sorted
        {{"a", "b"}, {}, -1, 0, {"a", "b"}, {}, -1},                // nothing selected
    };
    for (const auto &r : rows) {
        setList(kList, r.from, r.selected);
        setList(kList2, r.to, -1);
        // The sorted row shows a case-insensitive order in the target: a, k, Z.
        hv_DlgMoveSelectedLabel(dlg, kList, kList2, r.sort);
        EXPECT_EQ(entries(kList), r.fromAfter);
        EXPECT_EQ(entries(kList2), r.toAfter);
        EXPECT_EQ(hv_DlgGetState(dlg, kList), r.selectedAfter);
    }
}

TEST_F(DialogLayer, MoveButtonsFollowTheSelection)
{
    // Rows: entries, selection, and the expected Up and Down sensitivity. Up is on only when an
    // entry lies above the selection, Down only when one lies below. No selection, or a single
    // entry, greys both.
    struct { std::initializer_list<const char *> entries; int selected; int up, down; } rows[] = {
        {{}, -1, 0, 0},
        {{"a"}, 0, 0, 0},
        {{"a", "b"}, -1, 0, 0},
        {{"a", "b"}, 0, 0, 1},
        {{"a", "b"}, 1, 1, 0},
        {{"a", "b", "c"}, 0, 0, 1},
        {{"a", "b", "c"}, 1, 1, 1},
        {{"a", "b", "c"}, 2, 1, 0},
    };
    for (const auto &r : rows) {
        setList(kList, r.entries, r.selected);
        hv_DlgUpdateMoveButtons(dlg, kList, kUp, kDown);
        EXPECT_EQ(hv_DlgIsSensitive(dlg, kUp), r.up) << r.entries.size() << " " << r.selected;
        EXPECT_EQ(hv_DlgIsSensitive(dlg, kDown), r.down) << r.entries.size() << " " << r.selected;
    }
}

TEST_F(DialogLayer, TheSelectedLabelNeedsADisplayedDialog)
{
    setList(kList, {"a", "b"}, 1);
    // The plain getter gives an empty string while the dialog has never been displayed; the Any
    // variant reads the selection regardless.
    EXPECT_EQ(take(hv_DlgGetSelectedLabel(dlg, kList, "")), "");
    EXPECT_EQ(take(hv_DlgGetSelectedLabelAny(dlg, kList, "")), "b");
    F_ApiModelessDialog(50, dlg);
    // Once displayed modelessly, the plain getter returns the selected label.
    EXPECT_EQ(take(hv_DlgGetSelectedLabel(dlg, kList, "")), "b");
    EXPECT_EQ(take(hv_DlgGetSelectedLabel(dlg, kPopUp, "")), "");   // lists only
    hv_DlgSetState(dlg, kList, -1);
    // With the selection cleared to -1 the getter returns an empty string again.
    EXPECT_EQ(take(hv_DlgGetSelectedLabel(dlg, kList, "")), "");
}

TEST_F(DialogLayer, CheckOpenTellsGoneFromHiddenFromShown)
{
    F_ObjHandleT none = 0;
    // Results are 1 for gone, 2 for open but not displayed and 3 for displayed. A null handle
    // gives 1 whatever the probe item is.
    EXPECT_EQ(hv_DlgCheckOpen(&none, kStatic + 1, 1), 1);
    F_ObjHandleT held = dlg;
    EXPECT_EQ(hv_DlgCheckOpen(&held, kUp, 1), 2);    // open, not displayed
    F_ApiModelessDialog(50, dlg);
    EXPECT_EQ(hv_DlgCheckOpen(&held, kUp, 1), 3);
    EXPECT_EQ(hv_DlgCheckOpen(&held, 0, 1), 3);      // no probe
    // Closed by the user: the probe's label reads empty.
    ASSERT_TRUE(dialogs().act(Act::closeBox()));
    // With the third argument 0, the gone state is reported but the held handle is left alone;
    // with 1 it is cleared to 0.
    EXPECT_EQ(hv_DlgCheckOpen(&held, kUp, 0), 1);
    EXPECT_EQ(held, dlg);
    EXPECT_EQ(hv_DlgCheckOpen(&held, kUp, 1), 1);
    EXPECT_EQ(held, 0u);
    // The dialog is already gone, so TearDown must not close it.
    dlg = 0;
}

TEST_F(DialogLayer, EditingOneEntryGoesThroughTheValuePrompt)
{
    setList(kList, {"a", "b", "c"}, 1);
    // The queued actions run when the prompt appears: type into the prompt's item 2, then click
    // item 4, its OK (5 is Cancel).
    queue({Act::type(2, "B2"), Act::click(4)});
    // Index -1 edits the selected entry ("b"). The result is the edited index, and the typed text
    // replaces the entry.
    EXPECT_EQ(hv_DlgEditListItem(dlg, kList, -1, "", 0, 1, 1, ""), 1);
    EXPECT_EQ(entries(kList), (std::vector<std::string>{"a", "B2", "c"}));
    // The prompt is a modal of the value-prompt resource. It is opened with the number recorded in
    // dlgNum, titled Edit Item, and starts with the entry's current text.
    auto shown = dialogs().records(fmsim::DialogEventRecord::ShownModal, "hv_Dialog_DDown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].dlgNum, 1222);
    EXPECT_EQ(shown[0].view.title, "Edit Item");
    EXPECT_EQ(shown[0].view.items.at(1).label, "Edit item...");
    EXPECT_EQ(shown[0].view.items.at(2).text, "b");

    queue({Act::type(2, "x"), Act::click(5)});                         // Cancel
    EXPECT_EQ(hv_DlgEditListItem(dlg, kList, 0, "", 0, 1, 1, ""), -1);
    queue({Act::type(2, "c"), Act::click(4)});                         // a duplicate
    // The text "A" picks entry 0 without regard to case. Typing "c", which already exists, raises
    // the duplicate alert, leaves "a" unchanged, and the call still returns 0.
    EXPECT_EQ(hv_DlgEditListItem(dlg, kList, -1, "A", 0, 0, 1, ""), 0);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"This item already exists."});
    queue({Act::click(4)});                                            // unchanged text
    // Confirming the text unchanged gives no alert and returns the index.
    EXPECT_EQ(hv_DlgEditListItem(dlg, kList, 2, "", 0, 1, 1, ""), 2);
    EXPECT_EQ(alertTexts().size(), 1u);
    EXPECT_EQ(entries(kList), (std::vector<std::string>{"a", "B2", "c"}));
    // Index 7 is out of range: -1 with no prompt, so the prompt count stays at the four from
    // above.
    EXPECT_EQ(hv_DlgEditListItem(dlg, kList, 7, "", 0, 1, 1, ""), -1);   // no prompt
    EXPECT_EQ(dialogs().records(fmsim::DialogEventRecord::ShownModal, "hv_Dialog_DDown").size(), 4u);
}

TEST_F(DialogLayer, EditingAWholeListTakesOnlyAnAcceptedEditor)
{
    setList(kList, {"a", "b"}, 0);
    // A stale OK and a stale shared list must not count when the editor
    // is closed by its close box.
    hv_DlgAccepted = 1;
    // hv_SettingsList is the shared list the editor's result comes through; this leftover entry
    // must not reach the list item.
    hv_SettingsList = list({"stale"});
    queue({Act::closeBox()});
    hv_DlgEditListItems(dlg, kList, "Edit Elements", "bogus_translation_table");
    EXPECT_EQ(entries(kList), (std::vector<std::string>{"a", "b"}));
    // The close box also resets the accepted flag that was forced to 1.
    EXPECT_EQ(hv_DlgAccepted, 0);

    // Add (editor item 3), type "c" into the prompt and OK it (item 4), then the editor's own OK
    // (item 8).
    queue({Act::click(3), Act::type(2, "c"), Act::click(4), Act::click(8)});
    hv_DlgEditListItems(dlg, kList, "Edit Elements", "bogus_translation_table");
    EXPECT_EQ(entries(kList), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(hv_SettingsList.len, 0u);   // released once taken
    auto shown = dialogs().records(fmsim::DialogEventRecord::ShownModal, "hv_DialogStringsListEditor");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].view.title, "Edit Elements");
    EXPECT_EQ(shown[1].dlgNum, 1223);
    // The editor's list (item 2) opened with the list item's selection, entry 0.
    EXPECT_EQ(shown[1].view.items.at(2).state, 0);
}

} // namespace
