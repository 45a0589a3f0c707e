// stock_dialogs_test.cpp -- the value prompt, the strings-list editor, the
// status dialog and the message box, worked through the simulated
// dialogs as a user works them; the notice that shows an integer.
#include <gtest/gtest.h>

#include "Common/ui/dialogs.h"
#include "Common/ui/stock_dialogs.h"
#include "tests/support/dialog_fixture.h"

namespace {

using fmsim::DialogEventRecord;

// Drives the stock dialogs through the simulated dialogs. Each test queues the user's actions
// before the call, then reads return codes, the shown or closed snapshots, and the globals the
// dialogs leave behind. Those globals include hv_DlgResult, hv_DlgAccepted, hv_SettingsList,
// hv_DlgLastWidth, hv_DlgEditorId and hv_DlgStatusId. The helpers fix the usual arguments for the
// value prompt and the strings editor and pick out the last shown view of a resource. Item numbers
// in actions and snapshots count from 0 within each resource.
class StockDialogs : public hvtest::DialogTest {
protected:
    // Runs the value prompt with a fixed title, prompt and default text. By default it has width
    // type 1, no choices and an empty table, and it always passes 0 as the last argument.
    IntT prompt(F_StringsT *choices = nullptr, IntT width = 1, const char *table = "")
    {
        return hv_DlgRunDropDown(1222, "Title", "Prompt?", "default", choices, width, table, 0);
    }
    // The view as it was when the resource was last shown modally, or a default-constructed
    // snapshot if it never was.
    fmsim::DialogSnapshot shownView(const std::string &resource)
    {
        auto r = dialogs().records(DialogEventRecord::ShownModal, resource);
        return r.empty() ? fmsim::DialogSnapshot() : r.back().view;
    }
    // Runs the strings editor on a temporary list and frees that list afterwards, so the outcome
    // is read from hv_SettingsList or the closed view.
    IntT editor(std::initializer_list<const char *> entries, IntT selected = -1)
    {
        F_StringsT l = list(entries);
        IntT r = hv_DlgRunStringsEditor(1223, "Edit List", &l, selected, 1, 0, "");
        hv_StringsFree(&l);
        return r;
    }
    // Entries of the editor's list item (2) as they stood when the editor closed.
    std::vector<std::string> editorLeft() { return closedView("hv_DialogStringsListEditor").items[2].entries; }
};

TEST_F(StockDialogs, ValuePromptTakesTheTypedTextOnOk)
{
    // The prompt's text box is item 2 and its OK is item 4.
    queue({Act::type(2, "typed"), Act::click(4)});
    EXPECT_EQ(prompt(), 1);
    // The typed text stays readable through hv_DlgGetLastText after the prompt has returned.
    EXPECT_EQ(take(hv_DlgGetLastText(0)), "typed");
    fmsim::DialogSnapshot v = shownView("hv_Dialog_DDown");
    EXPECT_EQ(v.title, "Title");
    EXPECT_EQ(v.items[1].label, "Prompt?");
    EXPECT_EQ(v.items[2].text, "default");
    // Even with no choices, the pop-up holds the blank entry.
    EXPECT_EQ(v.items[3].entries, std::vector<std::string>{" "});   // no choices: the blank entry only
    EXPECT_EQ(v.items[4].label, "OK");
    EXPECT_EQ(v.items[5].label, "Cancel");
    // The prompt's handle global is back to 0 once it has returned.
    EXPECT_EQ(hv_DlgDropDownId, 0u);
}

TEST_F(StockDialogs, ValuePromptOffersChoicesAndDefaults)
{
    F_StringsT choices = list({"Draft", "", "Final"});
    // Choosing "Final" on the pop-up (item 3) and clicking OK leaves "Final" as the last text.
    queue({Act::select(3, "Final"), Act::click(4)});
    EXPECT_EQ(prompt(&choices), 1);
    EXPECT_EQ(take(hv_DlgGetLastText(0)), "Final");
    // The caller's choices lose their empty entry in place, as hv_DlgSetChoices does in the layer.
    EXPECT_EQ(items(choices), (std::vector<std::string>{"Draft", "Final"}));
    hv_StringsFree(&choices);

    F_StringsT defaults = list({"one", "two"});
    // The default choices are used when no choices are passed; the list is freed right away, so
    // the prompt's later use shows the layer kept its own copy.
    hv_DlgSetDefaultChoices(&defaults);
    hv_StringsFree(&defaults);
    queue({Act::click(4)});
    prompt();
    EXPECT_EQ(shownView("hv_Dialog_DDown").items[3].entries, (std::vector<std::string>{" ", "one", "two"}));
}

TEST_F(StockDialogs, CancelAndTheCloseBoxNeverReportAnEarlierOk)
{
    // Each OK is followed by a Cancel or the close box, showing that an earlier OK is never
    // carried into the next result.
    queue({Act::click(4)});
    EXPECT_EQ(prompt(), 1);
    queue({Act::type(2, "x"), Act::click(5)});
    EXPECT_EQ(prompt(), 0);
    queue({Act::click(4)});
    EXPECT_EQ(prompt(), 1);
    queue({Act::closeBox()});
    EXPECT_EQ(prompt(), 0);
    // hv_DlgResult holds the last outcome, 0 after the close box.
    EXPECT_EQ(hv_DlgResult, 0);
}

TEST_F(StockDialogs, WidthTypesPickTheResource)
{
    // Rows: width type, expected resource and expected result. Types 1 and 0 both use the narrow
    // resource and 3 the wide one. Type 4 opens nothing and returns 0.
    struct { IntT width; const char *resource; IntT result; } rows[] = {
        {1, "hv_Dialog_DDown", 1}, {3, "hv_Dialog_DDown_WIDE", 1}, {0, "hv_Dialog_DDown", 1}, {4, "", 0},
    };
    for (const auto &r : rows) {
        // The log size before the call locates this call's first record, or shows that none was
        // added.
        size_t before = dialogs().log.size();
        if (r.result)
            queue({Act::click(4)});
        EXPECT_EQ(prompt(nullptr, r.width), r.result) << r.width;
        // hv_DlgLastWidth records the width passed even when no dialog opens.
        EXPECT_EQ(hv_DlgLastWidth, r.width);
        if (r.result)
            EXPECT_EQ(dialogs().log[before].resource, r.resource);
        else
            EXPECT_EQ(dialogs().log.size(), before);
    }
    // Only the failing width 4 raised the error alert.
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Dialog box error."});
}

TEST_F(StockDialogs, StarKeepsTheCurrentTableAndTheTemplateTexts)
{
    // The current label table is set directly; passing "*" as the table below must leave it as it
    // is.
    hv_StrAssign(&hv_DlgLabelTable, "bogus_translation_table");
    queue({Act::click(4)});
    // "*" for the title, prompt and default keeps the resource's own texts: Dialog and "Prompt:".
    hv_DlgRunDropDown(1222, "*", "*", "*", nullptr, 1, "*", 1);
    EXPECT_STREQ(hv_DlgLabelTable, "bogus_translation_table");
    fmsim::DialogSnapshot v = shownView("hv_Dialog_DDown");
    EXPECT_EQ(v.title, "Dialog");
    EXPECT_EQ(v.items[1].label, "Prompt:");
    EXPECT_EQ(v.items[4].label, "OK");
    queue({Act::click(4)});
    prompt(nullptr, 1, "Other");
    // A named table replaces the current one.
    EXPECT_STREQ(hv_DlgLabelTable, "Other");
}

TEST_F(StockDialogs, EditorAddsEntriesAndRefusesDuplicates)
{
    // In the editor, item 3 is Add and 8 is OK. In the prompt it opens, 4 is OK and 5 is Cancel.
    queue({Act::click(3), Act::type(2, "a"), Act::click(4),   // add a
           Act::click(3), Act::type(2, "a"), Act::click(4),   // a again: refused
           Act::click(3), Act::type(2, "b"), Act::click(4),   // add b
           Act::click(3), Act::click(5),                      // add, cancelled
           Act::click(8)});
    EXPECT_EQ(editor({}), 1);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"This item already exists."});
    // On OK the editor's final list is put in hv_SettingsList, without the refused duplicate.
    EXPECT_EQ(items(hv_SettingsList), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(hv_DlgAccepted, 1);
    fmsim::DialogSnapshot v = closedView("hv_DialogStringsListEditor");
    // After the last add, entry 1 ("b") is selected. Edit, delete and both move buttons (4 to 7)
    // are on. Unlike hv_DlgUpdateMoveButtons, the editor turns Down on even for the last entry.
    EXPECT_EQ(v.items[2].state, 1);                  // the new entry is selected
    for (int button : {4, 5, 6, 7})
        EXPECT_TRUE(v.items[button].sensitive) << button;
    // The add prompt has its own title and prompt text.
    EXPECT_EQ(shownView("hv_Dialog_DDown").title, "New Item");
    EXPECT_EQ(shownView("hv_Dialog_DDown").items[1].label, "New item?");
}

TEST_F(StockDialogs, EditorAddOffersTheDefaultChoices)
{
    F_StringsT defaults = list({"one", "two"});
    hv_DlgSetDefaultChoices(&defaults);
    hv_StringsFree(&defaults);
    queue({Act::click(3), Act::click(4),                          // the first choice as it stands
           Act::click(3), Act::select(3, "two"), Act::click(4),   // another one chosen
           Act::click(8)});
    EXPECT_EQ(editor({}), 1);
    EXPECT_EQ(items(hv_SettingsList), (std::vector<std::string>{"one", "two"}));
    // The default choices are still intact after the editor.
    EXPECT_EQ(items(hv_DlgDefaultChoices), (std::vector<std::string>{"one", "two"}));
}

TEST_F(StockDialogs, EditorButtonsStartByTheEntries)
{
    // Rows: entries, the selection passed, the list's starting state, whether edit/delete (4, 5)
    // and the moves (6, 7) are on. A non-empty list with no selection starts on entry 0, and the
    // moves need two entries.
    struct { std::initializer_list<const char *> entries; IntT selected; int state; bool edit, move; } rows[] = {
        {{}, -1, -1, false, false}, {{"a"}, -1, 0, true, false}, {{"a", "b"}, 1, 1, true, true},
    };
    for (const auto &r : rows) {
        // Item 9 closes the editor with result 0.
        queue({Act::click(9)});
        editor(r.entries, r.selected);
        fmsim::DialogSnapshot v = shownView("hv_DialogStringsListEditor");
        EXPECT_EQ(v.items[2].state, r.state);
        EXPECT_EQ(v.items[4].sensitive, r.edit);
        EXPECT_EQ(v.items[5].sensitive, r.edit);
        EXPECT_EQ(v.items[6].sensitive, r.move);
        EXPECT_EQ(v.items[7].sensitive, r.move);
    }
}

TEST_F(StockDialogs, EditorEditsTheSelectedEntry)
{
    // Edit (item 4) opens the prompt on the selected entry, and a double click on an entry opens
    // it too; the last pair edits the selected entry and confirms its text unchanged.
    queue({Act::select(2, "b"), Act::click(4), Act::type(2, "B"), Act::click(4),   // b -> B
           Act::doubleClick(2, "a"), Act::type(2, "c"), Act::click(4),           // a -> c: refused
           Act::click(4), Act::click(4),                                           // same text
           Act::click(8)});
    EXPECT_EQ(editor({"a", "b", "c"}), 1);
    EXPECT_EQ(items(hv_SettingsList), (std::vector<std::string>{"a", "B", "c"}));
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"This item already exists."});
    auto prompts = dialogs().records(DialogEventRecord::ShownModal, "hv_Dialog_DDown");
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].view.title, "Edit Item");
    // The editor's edit prompt has its own prompt text, not the "Edit item..." of
    // hv_DlgEditListItem.
    EXPECT_EQ(prompts[0].view.items[1].label, "New item name?");
    // The prompt opened by the double click starts with that entry's text.
    EXPECT_EQ(prompts[1].view.items[2].text, "a");
}

TEST_F(StockDialogs, EditorMovesAndDeletes)
{
    // Rows: entries, actions before closing with item 9, list and selection when closed, and edit
    // and move sensitivity. Up at the top and Down at the end change nothing. A move keeps the
    // moved entry selected. A delete selects the entry now at that index, or the new last one.
    struct {
        std::initializer_list<const char *> entries;
        std::vector<Act> actions;
        std::vector<std::string> after;
        int selected;
        bool edit, move;
    } rows[] = {
        {{"a", "b", "c"}, {Act::selectIndex(2, 0), Act::click(6)}, {"a", "b", "c"}, 0, true, true},   // ^ at the top
        {{"a", "b", "c"}, {Act::selectIndex(2, 2), Act::click(7)}, {"a", "b", "c"}, 2, true, true},   // v at the end
        {{"a", "b", "c"}, {Act::selectIndex(2, 0), Act::click(7)}, {"b", "a", "c"}, 1, true, true},
        {{"a", "b", "c"}, {Act::selectIndex(2, 2), Act::click(6)}, {"a", "c", "b"}, 1, true, true},
        {{"a", "b", "c"}, {Act::selectIndex(2, 2), Act::click(5)}, {"a", "b"}, 1, true, true},        // the last: the new last
        {{"a", "b", "c"}, {Act::selectIndex(2, 0), Act::click(5)}, {"b", "c"}, 0, true, true},
        {{"a", "b"}, {Act::selectIndex(2, 0), Act::click(5)}, {"b"}, 0, true, false},
        {{"a"}, {Act::click(5)}, {}, -1, false, false},                                             // the only entry
    };
    for (const auto &r : rows) {
        // The row's actions are queued one by one, in order, ahead of the closing click.
        for (const auto &a : r.actions)
            dialogs().queue(a);
        queue({Act::click(9)});
        // Closing with item 9 gives 0, but the closed view still shows the list as edited.
        EXPECT_EQ(editor(r.entries), 0);
        fmsim::DialogSnapshot v = closedView("hv_DialogStringsListEditor");
        EXPECT_EQ(v.items[2].entries, r.after);
        EXPECT_EQ(v.items[2].state, r.selected);
        EXPECT_EQ(v.items[4].sensitive, r.edit);
        EXPECT_EQ(v.items[5].sensitive, r.edit);
        // With one entry left after a delete the move buttons go grey; with none, edit and delete
        // go grey too.
        EXPECT_EQ(v.items[6].sensitive, r.move);
    }
}

TEST_F(StockDialogs, EditorMoveWithoutSelectionDoesNothing)
{
    // With no editor open, a move returns -1.
    hv_DlgEditorId = 0;
    EXPECT_EQ(hv_DlgStringsEditorMove(hv_EDITOR_UP), -1);
    F_StringsT l = list({"a", "b"});
    // The editor resource is opened but not shown, with entries on item 2 and no selection, so
    // every operation, and the unknown 3, gives -1.
    hv_DlgEditorId = F_ApiOpenResource(FO_DialogResource, "hv_DialogStringsListEditor");
    hv_DlgSetLabels(hv_DlgEditorId, 2, &l);
    hv_StringsFree(&l);
    for (IntT op : {hv_EDITOR_UP, hv_EDITOR_DOWN, hv_EDITOR_DELETE, 3})
        EXPECT_EQ(hv_DlgStringsEditorMove(op), -1) << op;
    hv_DlgSetState(hv_DlgEditorId, 2, 1);
    EXPECT_EQ(hv_DlgStringsEditorMove(3), -1);   // no such operation
    // With entry 1 selected, Up returns 0 where every call above gave -1.
    EXPECT_EQ(hv_DlgStringsEditorMove(hv_EDITOR_UP), 0);
    hv_DlgEditorId = hv_DlgCloseResource(hv_DlgEditorId);
}

TEST_F(StockDialogs, EditorOkReplacesTheSharedListAndCancelLeavesIt)
{
    hv_SettingsList = list({"old"});
    queue({Act::click(9)});
    // Closing with item 9 leaves the shared list as it was.
    EXPECT_EQ(editor({"x", "y"}), 0);
    EXPECT_EQ(hv_DlgAccepted, 0);
    EXPECT_EQ(items(hv_SettingsList), std::vector<std::string>{"old"});
    F_StringsT result = {0, NULL};
    // The getter's second argument is the accepted flag. With 0 it gives an empty result and still
    // releases the shared list.
    hv_DlgGetEditorResult(&result, 0);
    EXPECT_TRUE(items(result).empty());
    EXPECT_EQ(hv_SettingsList.val, nullptr);   // released by the result getter

    queue({Act::click(8)});
    EXPECT_EQ(editor({"x", "y"}), 1);
    EXPECT_EQ(items(hv_SettingsList), (std::vector<std::string>{"x", "y"}));
    // With 1 the result receives the editor's list.
    hv_DlgGetEditorResult(&result, 1);
    EXPECT_EQ(items(result), (std::vector<std::string>{"x", "y"}));
    hv_StringsFree(&result);

    queue({Act::closeBox()});   // the close box is Cancel
    EXPECT_EQ(editor({"z"}), 0);
    EXPECT_EQ(hv_DlgAccepted, 0);
    // The editor handle global is 0 once the editor has closed.
    EXPECT_EQ(hv_DlgEditorId, 0u);
}

TEST_F(StockDialogs, EditorThatCannotOpenShowsTheError)
{
    F_StringsT l = list({"a"});
    // Width type 2 opens no editor: the call returns 0 and shows the error alert.
    EXPECT_EQ(hv_DlgRunStringsEditor(1223, "Wide", &l, -1, 2, 0, ""), 0);
    hv_StringsFree(&l);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Dialog box error."});
    EXPECT_EQ(hv_DlgLastWidth, 1);   // stored only once the editor is open
}

TEST_F(StockDialogs, OkCanStartGreyed)
{
    queue({Act::click(8)});
    F_StringsT l = list({"a"});
    // The last argument 1 starts the editor's OK greyed. The queued click on item 8 is rejected
    // with a script error, and the call returns 0.
    EXPECT_EQ(hv_DlgRunStringsEditor(1223, "*", &l, -1, 1, 1, ""), 0);
    hv_StringsFree(&l);
    EXPECT_NE(scriptErrors().at(0).find("item 8 is greyed out"), std::string::npos);
    // "*" as the title keeps the resource's own title.
    EXPECT_EQ(shownView("hv_DialogStringsListEditor").title, "Edit List");
}

TEST_F(StockDialogs, StatusLinesAreCutFromTheFrontAndOutliveTheDialog)
{
    hv_DlgStatusSetLines("ignored", "*", "*", "*");   // none open: nothing kept
    EXPECT_STREQ(hv_DlgStatusLines[0], "");
    // The third argument is the keep flag that the later call sets to 1; with it set, an open
    // status dialog is reused.
    EXPECT_EQ(hv_DlgStatusOpen(1224, "Working", 0, ""), FE_Success);
    F_ObjHandleT first = hv_DlgStatusId;
    EXPECT_EQ(F_ApiGetInt(0, first, FP_DockDialog), 0);
    // A line over 60 bytes keeps only its last 60 behind "...": the 100-byte line keeps its 60
    // t's.
    std::string sixty(60, 's'), hundred = std::string(40, 'h') + std::string(60, 't');
    std::string euro = "\xe2\x82\xac" + std::string(59, 'e');   // 62 bytes: the cut lands inside the sign
    hv_DlgStatusSetLines(sixty.c_str(), hundred.c_str(), euro.c_str(), "short");
    fmsim::DialogSnapshot v = dialogs().snapshot(first);
    EXPECT_EQ(v.title, "Working");
    EXPECT_EQ(v.items[1].label, sixty);
    EXPECT_EQ(v.items[2].label, "..." + std::string(60, 't'));
    // Cutting the 62 bytes to their last 60 would start in the middle of the three-byte sign. The
    // stray bytes go too, leaving "..." and the 59 e's.
    EXPECT_EQ(v.items[3].label, "..." + std::string(59, 'e'));
    EXPECT_EQ(v.items[4].label, "short");

    // Kept open: the same dialog gets the new title.
    hv_DlgStatusOpen(1224, "Still working", 1, "");
    // Reused, not reopened: the same handle and still one dialog.
    EXPECT_EQ(hv_DlgStatusId, first);
    EXPECT_EQ(dialogs().openCount(), 1u);
    EXPECT_EQ(dialogs().snapshot(first).title, "Still working");

    // Closed and opened again: "*" keeps the earlier lines.
    hv_DlgStatusClose();
    EXPECT_EQ(hv_DlgStatusId, 0u);
    EXPECT_EQ(dialogs().openCount(), 0u);
    hv_DlgStatusOpen(1224, "Again", 0, "");
    EXPECT_NE(hv_DlgStatusId, first);
    // Lines given as "*" take the values stored before the close, so the lines outlive the dialog.
    hv_DlgStatusSetLines("*", "*", "new", "*");
    v = dialogs().snapshot(hv_DlgStatusId);
    EXPECT_EQ(v.items[1].label, sixty);
    EXPECT_EQ(v.items[3].label, "new");
    EXPECT_EQ(v.items[4].label, "short");
    hv_DlgStatusOpen(1224, "Fresh", 0, "");    // not kept: the old one goes first
    EXPECT_EQ(dialogs().openCount(), 1u);
    hv_DlgStatusClose();
    // A second close with none open does nothing.
    hv_DlgStatusClose();                        // none open: nothing
}

TEST_F(StockDialogs, AStatusDialogClosedByTheUserIsForgotten)
{
    hv_DlgStatusOpen(1224, "Working", 0, "");
    // The user closes it with the close box.
    ASSERT_TRUE(dialogs().act(Act::closeBox()));
    hv_DlgStatusSetLines("a", "b", "c", "d");
    // The next set of the lines finds the dialog gone and clears hv_DlgStatusId.
    EXPECT_EQ(hv_DlgStatusId, 0u);
    // Even with keep set, a new dialog is opened and shown modelessly.
    EXPECT_EQ(hv_DlgStatusOpen(1224, "Again", 1, ""), FE_Success);
    EXPECT_EQ(dialogs().modelessUp(), hv_DlgStatusId);
    hv_DlgStatusClose();
}

// A message box resource of our own: the module carries none.
const char *kMessageBox = R"(
dialog hv_Dialog_Msg_5_Lines_wChkBox
item 100 label
item 101 label
item 102 label
item 103 label
item 104 label
item 105 label
item 106 checkbox
item 107 label
item 108 button label="B1"
item 109 button label="B2"
)";

TEST_F(StockDialogs, MessageBoxesTheModuleLacksFail)
{
    // Without a message box resource registered, each call fails with 0, and the three error
    // alerts come from these four calls.
    EXPECT_EQ(hv_DlgRunMessageBox("T", "Hello", "", 0, nullptr, ""), 0);
    // The message box's OK item number is 8 even so.
    EXPECT_EQ(hv_DlgGetMsgOkItem(), 8);
    EXPECT_EQ(hv_DlgRunOneDropDownCheck(1, "T", "P", "D", nullptr, 0, "c", "", "", 0), 0);
    EXPECT_EQ(hv_DlgRunTwoDropDownsCheck(1, "T", "P", "D", nullptr, "P2", "D2", nullptr, 0, "c", "", "", 0), 0);
    EXPECT_EQ(hv_DlgRunTwoDropDownsCheck(2, "T", "P", "D", nullptr, "P2", "D2", nullptr, 0, "c", "", "", 0), 0);
    EXPECT_EQ(alertTexts(), std::vector<std::string>(3, "Dialog box error."));
}

TEST_F(StockDialogs, MessageBoxCheckLineIsCutSafely)
{
    dialogs().addResource(kMessageBox);
    // Three lines of check text whose second line is shorter than the cut.
    std::string check = std::string(69, 'a') + "\nshort\nthird";
    // Tick the check box (item 6), then click item 8.
    queue({Act::check(6), Act::click(8)});
    IntT checked = 0;
    // Style 2 gives Yes and No buttons, and checked receives the check box's final state.
    hv_DlgRunMessageBox("", "Hello there", check.c_str(), 2, &checked, "");
    EXPECT_EQ(checked, 1);
    fmsim::DialogSnapshot v = closedView("hv_Dialog_Msg_5_Lines_wChkBox");
    // An empty title gives the dialog a default alert title.
    EXPECT_EQ(v.title, "Tarnhollow Plugin Alert");
    EXPECT_EQ(v.items[1].label, "Hello there");
    // An empty message line is set to a single space.
    EXPECT_EQ(v.items[2].label, " ");
    EXPECT_EQ(v.items[6].label, std::string(69, 'a'));
    // Item 7 carries the second check line, cut and marked with the warning. Here nothing of
    // "short" is kept; below, 6 of the 30 b's are.
    EXPECT_EQ(v.items[7].label, " <-- WARNING, TRUNCATED!");
    EXPECT_EQ(v.items[8].label, "Yes");
    EXPECT_EQ(v.items[9].label, "No");

    queue({Act::click(8)});
    std::string longer = std::string(69, 'a') + "\n" + std::string(30, 'b') + "\nthird";
    hv_DlgRunMessageBox("Mine", "Hi", longer.c_str(), 3, nullptr, "");
    v = closedView("hv_Dialog_Msg_5_Lines_wChkBox");
    EXPECT_EQ(v.items[7].label, std::string(6, 'b') + " <-- WARNING, TRUNCATED!");
    EXPECT_EQ(v.items[8].label, "OK");
    // Style 3 has a single OK button, and item 9 is greyed.
    EXPECT_FALSE(v.items[9].sensitive);
    EXPECT_EQ(v.title, "Mine");

    queue({Act::click(8)});
    hv_DlgRunMessageBox("", "Hi", "", 1, nullptr, "");
    v = closedView("hv_Dialog_Msg_5_Lines_wChkBox");
    // With no check text, the check box and the second check line are hidden.
    EXPECT_FALSE(v.items[6].visible);
    EXPECT_FALSE(v.items[7].visible);
}

// The check-box prompt's resource is not in the module either; ours has
// its items 0 to 7.
const char *kOnePromptCheck = R"(
dialog hv_Dialog_1DDown_wChkBox
item 100 label
item 101 label
item 102 textbox link=103
item 103 popup link=102
item 104 checkbox
item 105 label
item 106 button
item 107 button
)";

TEST_F(StockDialogs, CheckPromptRemembersItsCheckBox)
{
    dialogs().addResource(kOnePromptCheck);
    // A choices list whose first entry is "*" is not put on the pop-up.
    F_StringsT star = list({"*", "x"});
    // check(4, 1) turns the check box on; item 6 is OK.
    queue({Act::type(2, "v"), Act::check(4, 1), Act::click(6)});
    hv_DlgRunOneDropDownCheck(1, "T", "P", "D", &star, 0, "Keep", "it", "", 0);
    EXPECT_EQ(take(hv_DlgGetLastText(0)), "v");
    EXPECT_EQ(hv_DlgGetLastCheck(), 1);
    fmsim::DialogSnapshot v = shownView("hv_Dialog_1DDown_wChkBox");
    EXPECT_TRUE(v.items[3].entries.empty());   // a list starting with "*" is not applied
    EXPECT_EQ(v.items[4].label, "Keep");
    // The box was shown off because the state argument was 0; the 1 came from the user.
    EXPECT_EQ(v.items[4].state, 0);
    EXPECT_EQ(v.items[6].label, "OK");
    hv_StringsFree(&star);

    queue({Act::click(6)});                     // 666: the state last left
    hv_DlgRunOneDropDownCheck(1, "T", "P", "D", nullptr, 666, "Keep", "*", "", 0);
    // The remembered state, 1 from the run above, is what the box shows.
    EXPECT_EQ(shownView("hv_Dialog_1DDown_wChkBox").items[4].state, 1);

    queue({Act::click(6)});                     // no check texts: hidden and off
    // With empty check texts the check box is hidden, item 5 is greyed, and the state is forced
    // off though 1 was passed; the remembered check becomes 0.
    hv_DlgRunOneDropDownCheck(1, "T", "P", "D", nullptr, 1, "", "", "", 0);
    v = shownView("hv_Dialog_1DDown_wChkBox");
    EXPECT_FALSE(v.items[4].visible);
    EXPECT_FALSE(v.items[5].sensitive);
    EXPECT_EQ(v.items[4].state, 0);
    EXPECT_EQ(hv_DlgGetLastCheck(), 0);
}

} // namespace

// The notice that shows an integer: FrameMaker's alert, no dialog.
namespace {

using StockNotices = hvtest::SimTest;

TEST_F(StockNotices, AnIntegerShownAsANotice)
{
    // The driver is told to answer the next alert with 0 before it appears.
    driver().answerAlert(0);
    hv_ShowInteger(-42);
    // The notice puts a label and a blank line before the number.
    EXPECT_EQ(driver().alertTexts().back(), "Integer value: \n\n-42");
}

} // namespace
