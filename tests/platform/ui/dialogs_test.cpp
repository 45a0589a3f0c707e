// dialogs_test.cpp -- the simulated dialogs: resources, items and their
// properties, the scripted user on modal and modeless dialogs, prompts.
// A small stand-in plug-in records the events and answers as told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/sim_test.h"
#include "tests/support/stand_in_module.h"

namespace {

using fmsim::DialogAction;

struct Event {
    int dlg, item, doubleClick, displayed;
};

// The stand-in plug-in's dialog-event callback.
std::vector<Event> g_events;
// An optional reaction, run after the event is recorded, used to keep a modal run up or to start a
// nested one. It is reset in both SetUp and TearDown.
std::function<void(int dlg, int item)> g_onEvent;
F_ObjHandleT g_dialog = 0;   // the dialog whose flags the callback reads

// The event is recorded before g_onEvent runs. An outer event is therefore logged ahead of the
// events of any nested run its reaction starts.
void onDialogEvent(IntT dlg, IntT item, IntT)
{
    g_events.push_back({dlg, item, g_dialog ? F_ApiGetInt(0, g_dialog, FP_DoubleClick) : -1,
                        g_dialog ? F_ApiGetInt(0, g_dialog, FP_IsDialogVisible) : -1});
    if (g_onEvent)
        g_onEvent(dlg, item);
}

// Items 0..10: every kind, two radio groups, a linked drop-down.
const char *kSample = R"(
dialog Sample_Dialog
title "Sample"
size 200 100
item 100 label   label="Name:"
item 101 textbox text="start" link=102
item 102 popup   entry=" " entry="Draft" entry="Final" link=101
item 103 list    entry="a" entry="b" entry="c" state=1
item 104 checkbox label="Bold"
item 105 radio   label="Left" group=1 state=1
item 106 radio   label="Right" group=1
item 107 radio   label="Other" group=2 state=1
item 108 button  label="Apply"
item 109 button  label="OK" default
item 110 button  label="Hidden" hidden
item 111 button  label="Greyed" insensitive
item 112 tribox  label="Mixed" state=2
item 113 image   image="tallarrowdn"
)";

class Dialogs : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // These globals are file-scope and outlive each test, so leftovers from the previous test
        // are cleared here.
        g_events.clear();
        g_onEvent = nullptr;
        g_dialog = 0;
        hvtest::attachStandIn(driver(), hvtest::StandInModule().onDialogEvent(onDialogEvent));
        dlgs().addResource(kSample);
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so nothing raised during teardown can reach a lambda
        // that captured a finished test's locals by reference.
        g_onEvent = nullptr;
        SimTest::TearDown();
    }
    fmsim::Dialogs &dlgs() { return fmsim::dialogs(session()); }
    F_ObjHandleT item(F_ObjHandleT d, int n) { return F_ApiDialogItemId(d, n); }
    // A null string maps to "" and the API string is freed. FA_errno is left as the get set it,
    // which some tests read right after the call.
    std::string label(F_ObjHandleT obj, int prop = FP_Label)
    {
        StringT s = F_ApiGetString(0, obj, prop);
        std::string out = s ? s : "";
        F_ApiDeallocateString(&s);
        return out;
    }
    // Copies the entries into a vector, then frees the API list.
    std::vector<std::string> entries(F_ObjHandleT obj)
    {
        F_StringsT l = F_ApiGetStrings(0, obj, FP_Labels);
        std::vector<std::string> out(l.val, l.val + l.len);
        F_ApiDeallocateStrings(&l);
        return out;
    }
    // Opens the sample and runs it modally with the queued actions.
    F_ObjHandleT runSample(std::initializer_list<DialogAction> actions, int dlgNum = 7)
    {
        F_ObjHandleT d = F_ApiOpenResource(FO_DialogResource, "sample_dialog");
        g_dialog = d;
        dlgs().queue(actions);
        EXPECT_EQ(F_ApiModalDialog(dlgNum, d), FE_Success);
        return d;
    }
    std::vector<std::string> takeScriptErrors()
    {
        // Returns the errors and clears them, so each check counts only the errors raised since
        // the last take.
        std::vector<std::string> e = session().scriptErrors;
        session().scriptErrors.clear();
        return e;
    }
};

TEST_F(Dialogs, EveryShippedResourceReadsAndStockOnesAreThere)
{
    auto &cat = dlgs().catalogue();
    EXPECT_TRUE(cat.errors().empty()) << cat.errors().front();
    // Stock names are found whatever their letter case.
    for (const char *name : {"HV_DIALOG_DDOWN", "hv_dialog_ddown_wide", "hv_DialogStringsListEditor", "Hv_Dialog_Status"})
        EXPECT_NE(cat.find(name), nullptr) << name;
    for (const char *name : {"hv_Dialog_DDown_REALLY_WIDE", "hv_DialogStringsListEditor_Wide",
                             "hv_Dialog_1DDown_wChkBox", "hv_Dialog_2DDown_wChkBox", "hv_Dialog_Msg_5_Lines_wChkBox"})
        EXPECT_EQ(cat.find(name), nullptr) << name;
}

TEST_F(Dialogs, OpeningFindsNamesIgnoringCaseAndCountsOpenDialogs)
{
    F_ObjHandleT a = F_ApiOpenResource(FO_DialogResource, "SAMPLE_dialog");
    ASSERT_NE(a, 0u);
    EXPECT_EQ(F_ApiGetObjectType(0, a), FO_DialogResource);
    EXPECT_EQ(label(a), "Sample");
    // The sample has control ids 100 to 113, which makes 14 items.
    EXPECT_EQ(F_ApiGetInt(0, a, FP_NumItems), 14);
    // Opening does not show the dialog.
    EXPECT_EQ(F_ApiGetInt(0, a, FP_IsDialogVisible), 0);
    EXPECT_EQ(dlgs().openCount(), 1u);

    FA_errno = 0;
    EXPECT_EQ(F_ApiOpenResource(FO_DialogResource, "No_Such_Dialog"), 0u);
    EXPECT_EQ(FA_errno, FE_BadName);
    FA_errno = 0;
    // 5 is not FO_DialogResource, so the call fails with FE_BadParameter. Neither failed open
    // changes the count.
    EXPECT_EQ(F_ApiOpenResource(5, "Sample_Dialog"), 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    EXPECT_EQ(dlgs().openCount(), 1u);

    EXPECT_EQ(F_ApiClose(a, 0), FE_Success);
    EXPECT_EQ(dlgs().openCount(), 0u);
}

TEST_F(Dialogs, ItemsAreNumberedByControlIdAndCarryTheirKind)
{
    F_ObjHandleT d = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
    // Item n is the control with id 100+n.
    struct { int n; int kind; } rows[] = {
        {0, FK_DlgLabel}, {1, FK_DlgEditBox}, {2, FK_DlgPopUp}, {3, FK_DlgScrollBox}, {4, FK_DlgCheckBox},
        {5, FK_DlgRadioButton}, {8, FK_DlgButton}, {12, FK_DlgTriBox}, {13, FK_DlgImage},
    };
    for (const auto &r : rows)
        EXPECT_EQ(int(item(d, r.n) >> 24), r.kind) << r.n;
    EXPECT_EQ(label(item(d, 0)), "Name:");
    EXPECT_EQ(label(item(d, 1), FP_Text), "start");
    EXPECT_EQ(F_ApiGetInt(0, item(d, 3), FP_State), 1);
    // The pop-up sets no state, so it starts at -1; the list starts at 1 because its resource says
    // state=1.
    EXPECT_EQ(F_ApiGetInt(0, item(d, 2), FP_State), -1);   // lists start with no selection
    EXPECT_EQ(F_ApiGetInt(0, item(d, 10), FP_Visibility), 0);
    EXPECT_EQ(F_ApiGetInt(0, item(d, 11), FP_Sensitivity), 0);
    EXPECT_EQ(F_ApiGetInt(0, item(d, 9), FP_Sensitivity), 1);

    FA_errno = 0;
    // 14 is one past the last item and gives FE_OutOfRange; -1 also returns 0.
    EXPECT_EQ(item(d, 14), 0u);
    EXPECT_EQ(FA_errno, FE_OutOfRange);
    EXPECT_EQ(item(d, -1), 0u);
    FA_errno = 0;
    label(item(d, 13));   // an image has no label
    EXPECT_EQ(FA_errno, FE_BadPropNum);

    // An item handle kept across the close goes stale: reading it gives "" with FE_BadObjId, and
    // so does any use of the closed dialog, including a second close.
    F_ObjHandleT box = item(d, 1);
    F_ApiClose(d, 0);
    FA_errno = 0;
    EXPECT_EQ(label(box, FP_Text), "");
    EXPECT_EQ(FA_errno, FE_BadObjId);
    FA_errno = 0;
    EXPECT_EQ(F_ApiDialogItemId(d, 1), 0u);
    EXPECT_EQ(FA_errno, FE_BadObjId);
    EXPECT_EQ(F_ApiClose(d, 0), FE_BadObjId);
}

TEST_F(Dialogs, StatesAreCheckedAndRadioGroupsAreExclusive)
{
    F_ObjHandleT d = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
    // Turning on Right (6) turns off Left (5) in group 1. Other (7) is in group 2 and stays on.
    F_ApiSetInt(0, item(d, 6), FP_State, 1);
    EXPECT_EQ(F_ApiGetInt(0, item(d, 5), FP_State), 0);
    EXPECT_EQ(F_ApiGetInt(0, item(d, 7), FP_State), 1);   // another group
    // A checkbox takes 0 or 1, a tribox 0 to 2, and a list -1 or an entry index; list 3 has three
    // entries, so 3 and -2 are out. A refused set raises FA_errno and leaves the state as it was.
    struct { int n; int value; bool ok; } rows[] = {
        {4, 2, false}, {4, 1, true}, {12, 2, true}, {12, 3, false}, {3, 3, false}, {3, -1, true}, {3, 2, true}, {3, -2, false},
    };
    for (const auto &r : rows) {
        FA_errno = 0;
        int before = F_ApiGetInt(0, item(d, r.n), FP_State);
        F_ApiSetInt(0, item(d, r.n), FP_State, r.value);
        EXPECT_EQ(FA_errno == 0, r.ok) << r.n << " " << r.value;
        EXPECT_EQ(F_ApiGetInt(0, item(d, r.n), FP_State), r.ok ? r.value : before);
    }
    F_ApiClose(d, 0);
}

TEST_F(Dialogs, NewEntriesKeepTheSelectionOnlyWhileInRange)
{
    F_ObjHandleT d = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
    F_ObjHandleT list = item(d, 3);
    // Two entries replace three, and the selection 1 is still in range, so it stays. Cutting the
    // list to one entry puts 1 out of range, and the selection drops to -1.
    const char *two[] = {"x", "y"};
    F_StringsT l = {2, const_cast<StringT *>(two)};
    F_ApiSetStrings(0, list, FP_Labels, &l);
    EXPECT_EQ(F_ApiGetInt(0, list, FP_State), 1);
    l.len = 1;
    F_ApiSetStrings(0, list, FP_Labels, &l);
    EXPECT_EQ(F_ApiGetInt(0, list, FP_State), -1);
    EXPECT_EQ(entries(list), std::vector<std::string>{"x"});
    F_ApiClose(d, 0);
}

TEST_F(Dialogs, PushButtonsCloseUnlessKeptOtherItemsNever)
{
    // Apply (8) is kept up by the plug-in; OK (9) is not.
    g_onEvent = [](int, int item) {
        if (item == 8)
            F_ApiReturnValue(FR_ModalStayUp);
    };
    // Typing, checking, radio, select and a plain list click each raise one event without ending
    // the run. OK then ends the run, so the final Apply is never taken.
    F_ObjHandleT d = runSample({DialogAction::type(1, "typed"), DialogAction::click(4), DialogAction::radio(6),
                                DialogAction::select(3, "c"), DialogAction::click(3), DialogAction::click(8),
                                DialogAction::check(12, 0), DialogAction::click(9), DialogAction::click(8)});
    std::vector<int> items;
    for (const auto &e : g_events) {
        items.push_back(e.item);
        EXPECT_EQ(e.dlg, 7);
        EXPECT_EQ(e.displayed, 1);
    }
    // There is one event per action taken, in queue order, all seen while the dialog was shown
    // under number 7.
    EXPECT_EQ(items, (std::vector<int>{1, 4, 6, 3, 3, 8, 12, 9}));
    EXPECT_EQ(dlgs().pending(), 1u);   // the last click waits for the next dialog
    // The leftover Apply is dropped so that no later dialog takes it.
    dlgs().clearQueue();
    // Closed by OK, yet open until F_ApiClose: the states stay readable.
    EXPECT_EQ(F_ApiGetInt(0, d, FP_IsDialogVisible), 0);
    EXPECT_EQ(label(item(d, 1), FP_Text), "typed");
    EXPECT_EQ(F_ApiGetInt(0, item(d, 4), FP_State), 1);
    EXPECT_EQ(F_ApiGetInt(0, item(d, 5), FP_State), 0);
    EXPECT_EQ(F_ApiGetInt(0, item(d, 6), FP_State), 1);
    // The list state is 2, the index of "c" in its entries.
    EXPECT_EQ(F_ApiGetInt(0, item(d, 3), FP_State), 2);
    EXPECT_EQ(F_ApiGetInt(0, item(d, 12), FP_State), 0);
    EXPECT_EQ(F_ApiClose(d, 0), FE_Success);
}

TEST_F(Dialogs, CloseBoxSendsMinusOneAndEndsTheRun)
{
    // The close box raises a single event with item -1 and ends the run with no OK.
    F_ObjHandleT d = runSample({DialogAction::closeBox()});
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].item, -1);
    EXPECT_NE(F_ApiDialogItemId(d, 1), 0u);   // still open: only the run ended
    F_ApiClose(d, 0);
}

TEST_F(Dialogs, ADropDownChoiceFillsItsTextBoxButTheLeadingEntryDoesNot)
{
    // Choosing "Final" (index 2) copies it into linked textbox 1. Selecting index 0, the blank
    // leading entry, sets state 0 but leaves "Final" in the box.
    F_ObjHandleT d = runSample({DialogAction::select(2, "Final"), DialogAction::selectIndex(2, 0), DialogAction::click(9)});
    EXPECT_EQ(F_ApiGetInt(0, item(d, 2), FP_State), 0);
    EXPECT_EQ(label(item(d, 1), FP_Text), "Final");
    F_ApiClose(d, 0);
}

TEST_F(Dialogs, DoubleClickIsFlaggedDuringItsEventOnly)
{
    // The double-click on "a" selects index 0 and sets FP_DoubleClick for its own event only. The
    // next click reads 0, and so does the dialog after the run.
    F_ObjHandleT d = runSample({DialogAction::doubleClick(3, "a"), DialogAction::click(3), DialogAction::click(9)});
    ASSERT_EQ(g_events.size(), 3u);
    EXPECT_EQ(g_events[0].doubleClick, 1);
    EXPECT_EQ(g_events[1].doubleClick, 0);
    EXPECT_EQ(F_ApiGetInt(0, item(d, 3), FP_State), 0);
    EXPECT_EQ(F_ApiGetInt(0, d, FP_DoubleClick), 0);
    F_ApiClose(d, 0);
}

TEST_F(Dialogs, ModalDialogsNestAndTakeTheQueueInOrder)
{
    // Apply (8) of the outer dialog runs an inner one under number 8.
    F_ObjHandleT inner = 0;
    // From Apply of dialog 7, the reaction opens a second instance of the resource and runs it
    // modally as dialog 8. The queue is shared: the inner run takes actions until its OK ends it,
    // then the outer run continues with the rest.
    g_onEvent = [&inner](int dlg, int item) {
        if (dlg == 7 && item == 8) {
            inner = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
            F_ApiModalDialog(8, inner);
            F_ApiReturnValue(FR_ModalStayUp);
        }
    };
    // in() names the resource an action is meant for; the lowercase name matches the instance
    // opened as Sample_Dialog.
    F_ObjHandleT outer = runSample({DialogAction::click(8), DialogAction::type(1, "inner").in("sample_dialog"),
                                    DialogAction::click(9), DialogAction::type(1, "outer"), DialogAction::click(9)});
    std::vector<std::pair<int, int>> seen;
    for (const auto &e : g_events)
        seen.push_back({e.dlg, e.item});
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{7, 8}, {8, 1}, {8, 9}, {7, 1}, {7, 9}}));
    EXPECT_EQ(label(item(inner, 1), FP_Text), "inner");
    EXPECT_EQ(label(item(outer, 1), FP_Text), "outer");
    // Both instances stay open after their runs and must be closed.
    EXPECT_EQ(dlgs().openCount(), 2u);
    F_ApiClose(inner, 0);
    F_ApiClose(outer, 0);
}

TEST_F(Dialogs, ScriptProblemsCloseTheDialogsUpInsteadOfHanging)
{
    // Each row pairs a scripting mistake with part of the error it must produce. The first row
    // queues nothing at all.
    struct { std::vector<DialogAction> actions; const char *error; } rows[] = {
        {{}, "no action queued for the modal dialog Sample_Dialog (dialog 7)"},
        {{DialogAction::click(40)}, "there is no item 40"},
        {{DialogAction::click(10)}, "item 10 is hidden"},
        {{DialogAction::click(11)}, "item 11 is greyed out"},
        {{DialogAction::click(0)}, "item 0 is a label"},
        {{DialogAction::type(3, "x")}, "item 3 is a list"},
        {{DialogAction::select(3, "zz")}, "has no such entry"},
        {{DialogAction::check(4, 2)}, "no such state"},
        {{DialogAction::click(9).in("Other_Dialog")}, "was meant for Other_Dialog"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.error);
        g_events.clear();
        F_ObjHandleT d = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
        for (const auto &a : r.actions)
            dlgs().queue(a);
        // An OK is queued after the faulty action to show that an abandoned run drops the rest of
        // the queue. For the empty row the queue is cleared, so the run finds nothing to take.
        dlgs().queue(DialogAction::click(9));   // dropped: the run is abandoned
        if (r.actions.empty())
            dlgs().clearQueue();
        // The run still answers FE_Success. The plug-in hears a single -1, as from the close box,
        // and exactly one script error is recorded.
        EXPECT_EQ(F_ApiModalDialog(7, d), FE_Success);
        auto errors = takeScriptErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(r.error), std::string::npos) << errors[0];
        ASSERT_EQ(g_events.size(), 1u);
        EXPECT_EQ(g_events[0].item, -1);
        EXPECT_EQ(dlgs().pending(), 0u);
        F_ApiClose(d, 0);
    }
}

TEST_F(Dialogs, AScriptErrorInANestedDialogClosesTheOuterOneToo)
{
    g_onEvent = [](int dlg, int item) {
        if (dlg == 7 && item == 8) {
            F_ObjHandleT inner = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
            F_ApiModalDialog(8, inner);
            F_ApiClose(inner, 0);
            F_ApiReturnValue(FR_ModalStayUp);
        }
    };
    // Item 50 does not exist in the inner run. The inner dialog hears -1, the outer then hears -1
    // too and ends, so the queued outer OK is never used.
    F_ObjHandleT d = runSample({DialogAction::click(8), DialogAction::click(50), DialogAction::click(9)});
    EXPECT_EQ(takeScriptErrors().size(), 1u);
    std::vector<std::pair<int, int>> seen;
    for (const auto &e : g_events)
        seen.push_back({e.dlg, e.item});
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{7, 8}, {8, -1}, {7, -1}}));
    F_ApiClose(d, 0);
}

TEST_F(Dialogs, ModelessDialogsStayUpUntilClosed)
{
    F_ObjHandleT d = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
    g_dialog = d;
    // A modeless run returns at once with the dialog shown. Actions are delivered one by one
    // through act(), which returns false on a script error.
    EXPECT_EQ(F_ApiModelessDialog(9, d), FE_Success);
    EXPECT_EQ(F_ApiGetInt(0, d, FP_IsDialogVisible), 1);
    EXPECT_EQ(dlgs().modelessUp(), d);
    EXPECT_TRUE(dlgs().act(DialogAction::click(9)));
    EXPECT_TRUE(dlgs().act(DialogAction::select(3, "b")));
    EXPECT_EQ(F_ApiGetInt(0, d, FP_IsDialogVisible), 1);   // a push button does not close it
    // A greyed item is refused: no event and one script error.
    EXPECT_FALSE(dlgs().act(DialogAction::click(11)));
    EXPECT_EQ(takeScriptErrors().size(), 1u);
    ASSERT_EQ(g_events.size(), 2u);
    EXPECT_EQ(g_events[1].dlg, 9);
    EXPECT_EQ(g_events[1].item, 3);

    // Closed by the user: the plug-in hears -1 and the handle goes stale.
    EXPECT_TRUE(dlgs().act(DialogAction::closeBox()));
    EXPECT_EQ(g_events.back().item, -1);
    EXPECT_EQ(F_ApiDialogItemId(d, 1), 0u);
    EXPECT_EQ(dlgs().openCount(), 0u);
    EXPECT_FALSE(dlgs().act(DialogAction::click(9)));
    EXPECT_NE(takeScriptErrors().at(0).find("no modeless dialog is up"), std::string::npos);

    // Closed by the plug-in: no -1.
    F_ObjHandleT e = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
    F_ApiModelessDialog(9, e);
    size_t before = g_events.size();
    // A close by the plug-in raises no event, and no modeless dialog is up afterwards.
    EXPECT_EQ(F_ApiClose(e, 0), FE_Success);
    EXPECT_EQ(g_events.size(), before);
    EXPECT_EQ(dlgs().modelessUp(), 0u);
}

TEST_F(Dialogs, ADialogClosedFromItsOwnEventEndsTheRun)
{
    F_ObjHandleT d = 0;
    // Apply closes its own dialog from inside its event and still asks to stay up. The run ends
    // anyway, and the queued OK is left pending.
    g_onEvent = [&d](int, int item) {
        if (item == 8) {
            F_ApiClose(d, 0);
            F_ApiReturnValue(FR_ModalStayUp);
        }
    };
    d = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
    dlgs().queue({DialogAction::click(8), DialogAction::click(9)});
    EXPECT_EQ(F_ApiModalDialog(7, d), FE_Success);
    EXPECT_EQ(g_events.size(), 1u);
    EXPECT_EQ(dlgs().pending(), 1u);
    dlgs().clearQueue();
}

TEST_F(Dialogs, ShowingTwiceOrRunningAClosedDialogFails)
{
    F_ObjHandleT d = F_ApiOpenResource(FO_DialogResource, "Sample_Dialog");
    // A dialog shown modeless cannot also run modally. Once it is closed, both kinds of run fail
    // with FE_BadObjId, as does handle 0, and the plug-in hears nothing.
    F_ApiModelessDialog(9, d);
    EXPECT_EQ(F_ApiModalDialog(7, d), FE_BadParameter);
    F_ApiClose(d, 0);
    EXPECT_EQ(F_ApiModalDialog(7, d), FE_BadObjId);
    EXPECT_EQ(F_ApiModelessDialog(9, d), FE_BadObjId);
    EXPECT_EQ(F_ApiModalDialog(7, 0), FE_BadObjId);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(Dialogs, PromptsAnswerFromTheQueueAndRecordWhatTheyAsked)
{
    // Answers are queued in order: text, cancel, "42", "forty". Each prompt takes the next one,
    // whatever its kind.
    dlgs().answerPrompt("Vevir");
    dlgs().cancelPrompt();
    dlgs().answerPrompt("42");
    dlgs().answerPrompt("forty");
    StringT s = nullptr;
    EXPECT_EQ(F_ApiPromptString(&s, "Client?", "RE_Vevir"), FE_Success);
    EXPECT_STREQ(s, "Vevir");
    F_ApiDeallocateString(&s);
    // A canceled prompt leaves the string null.
    EXPECT_EQ(F_ApiPromptString(&s, "Message?", "x"), FE_Canceled);
    EXPECT_EQ(s, nullptr);
    IntT n = 0;
    EXPECT_EQ(F_ApiPromptInt(&n, "Count?", "1"), FE_Success);
    EXPECT_EQ(n, 42);
    // "forty" is not a number, so the prompt is canceled with a script error.
    EXPECT_EQ(F_ApiPromptInt(&n, "Count?", "1"), FE_Canceled);
    EXPECT_EQ(takeScriptErrors().size(), 1u);
    // With the queue empty, the prompt is canceled with a script error instead of waiting.
    EXPECT_EQ(F_ApiPromptString(&s, "Unanswered?", ""), FE_Canceled);
    EXPECT_EQ(takeScriptErrors().size(), 1u);
    // All five prompts are recorded with their message, default text and answer; a cancel has no
    // answer.
    ASSERT_EQ(dlgs().prompts.size(), 5u);
    EXPECT_EQ(dlgs().prompts[0].message, "Client?");
    EXPECT_EQ(dlgs().prompts[0].defaultText, "RE_Vevir");
    EXPECT_FALSE(dlgs().prompts[1].answer.has_value());
}

// A session, fresh, whose plug-in folder is the one given: nothing has
// read its dialogs yet.
class InstalledDialogs : public hvtest::SimTest {
protected:
    void start(const std::string &pluginFolder)
    {
        fmsim::Driver::Options o;
        o.pluginFolder = pluginFolder;
        startSession(o);
        hvtest::attachStandIn(driver(), hvtest::StandInModule().onDialogEvent(onDialogEvent));
    }
};

TEST_F(InstalledDialogs, FrameMakerFindsTheDialogsInThePluginFolderWhereTheyWereInstalled)
{
    const std::string folder = "C:\\Tools\\Arbolet";
    start(folder);
    // The installer put the shipped dialogs beside the module's other files.
    EXPECT_TRUE(fmsim::fileExists(session(), folder + "\\dialogs\\hv_Dialog_Status.dlg"));
    EXPECT_TRUE(fmsim::fileExists(session(), folder + "\\HV_Arbolet.ini"));
    // What the folder holds decides, not the build's sources: one shipped
    // dialog removed, one of another installation added.
    fmsim::removeFile(session(), folder + "\\dialogs\\hv_Dialog_Status.dlg");
    fmsim::writeFile(session(), folder + "\\Dialogs\\Extra.DLG",
                     "dialog hv_Extra\ntitle \"Extra\"\nitem 100 button label=\"OK\"\n");
    fmsim::writeFile(session(), folder + "\\dialogs\\broken.dlg", "title \"x\"\n");
    FA_errno = 0;
    // The removed file's dialog cannot be opened: the catalogue follows the folder's contents.
    EXPECT_EQ(F_ApiOpenResource(FO_DialogResource, "hv_Dialog_Status"), 0u);
    EXPECT_EQ(FA_errno, FE_BadName);
    F_ObjHandleT extra = F_ApiOpenResource(FO_DialogResource, "HV_EXTRA");
    EXPECT_NE(extra, 0u);
    F_ApiClose(extra, 0);
    // Stock dialogs stay available whatever the folder holds.
    F_ObjHandleT stock = F_ApiOpenResource(FO_DialogResource, "hv_Dialog_DDown");
    EXPECT_NE(stock, 0u);
    F_ApiClose(stock, 0);
    // A broken file is named by its place on the drive.
    const auto &errors = fmsim::dialogs(session()).catalogue().errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(folder + "\\dialogs\\broken.dlg:1:", 0), 0u) << errors[0];
}

TEST(DialogResources, BadFilesAreRefusedWithTheirLine)
{
    // Each row is a bad file and part of its expected message. Messages name the source "t" and,
    // where there is one, the line.
    struct { const char *text; const char *error; } rows[] = {
        {"title \"x\"\n", "t:1: the file must start with 'dialog NAME'"},
        {"dialog A\nitem 99 label\n", "t:2: expected item ID KIND"},
        {"dialog A\nitem 100 label\nitem 100 button\n", "t:3: control id 100 appears twice"},
        {"dialog A\nitem 100 knob\n", "t:2: unknown item kind 'knob'"},
        {"dialog A\nitem 100 button colour=red\n", "t:2: unknown item key 'colour'"},
        {"dialog A\nitem 100 button entry=\"x\"\n", "t:2: only lists and pop-ups have entries"},
        {"dialog A\nitem 100 label label=\"open\n", "t:2: unterminated quoted text"},
        {"dialog A\nitem 100 popup link=101\nitem 101 label\n", "control 100 must be linked to a textbox"},
        {"dialog A\nitem 100 button group=1\n", "only radio buttons have a group"},
        {"dialog A\nsize 1\n", "t:2: expected size N N"},
        {"", "t: no 'dialog NAME' line"},
        // The state an opened item starts in must be one it can hold.
        {"dialog A\nitem 100 list entry=\"x\" state=1\n", "t:2: the state of a list is -1 or the index of one of its 1 entries"},
        {"dialog A\nitem 100 popup state=0\n", "t:2: the state of a popup is -1 or the index of one of its 0 entries"},
        {"dialog A\nitem 100 list entry=\"x\" state=-2\n", "t:2: the state of a list is -1"},
        {"dialog A\nitem 100 checkbox state=2\n", "t:2: the state of a checkbox is 0 or 1"},
        {"dialog A\nitem 100 radio state=-1\n", "t:2: the state of a radio is 0 or 1"},
        {"dialog A\nitem 100 tribox state=3\n", "t:2: the state of a tribox is 0, 1 or 2"},
        {"dialog A\nitem 100 radio group=1 state=1\nitem 101 radio group=2 state=1\nitem 102 radio group=1 state=1\n",
         "t:4: radio group 1 has a second button on"},
    };
    // Parsing must throw ResourceError; if it accepts the text, the test fails.
    for (const auto &r : rows) {
        try {
            fmsim::parseDialogResource(r.text, "t");
            ADD_FAILURE() << "accepted: " << r.text;
        } catch (const fmsim::ResourceError &e) {
            EXPECT_NE(std::string(e.what()).find(r.error), std::string::npos) << e.what();
        }
    }
    // "#" starts a comment on its own line or after tokens, but not inside quotes, where \" stands
    // for a quote.
    fmsim::DialogTemplate t = fmsim::parseDialogResource(
        "# c\ndialog Q  # trailing\nitem 100 label label=\"a \\\"b\\\" # c\"\n", "t");
    ASSERT_EQ(t.items.size(), 1u);
    EXPECT_EQ(t.items[0].label, "a \"b\" # c");
    // States at the ends of their ranges read.
    t = fmsim::parseDialogResource("dialog B\nitem 100 list entry=\"x\" state=0\nitem 101 popup state=-1\n"
                                   "item 102 tribox state=2\nitem 103 radio state=1\nitem 104 radio group=3 state=1\n",
                                   "t");
    EXPECT_EQ(t.items.size(), 5u);
}

} // namespace

namespace {

// A template written out reads back as it was, quotes, escapes and flags
// included, so a test or tool can keep a dialog as a resource file.
TEST(DialogResources, WrittenTemplatesReadBackTheSame)
{
    // The title adds a quote, a backslash followed by n, a "#" and a real newline, and the first
    // label adds a tab. All of them must survive the write and the read back.
    fmsim::DialogTemplate t = fmsim::parseDialogResource(kSample, "t");
    t.title = "Say \"hi\"\\n # not a comment\nsecond line";
    t.items[0].label = "tab\there";
    fmsim::DialogTemplate back = fmsim::parseDialogResource(fmsim::writeDialogResource(t), "t");
    EXPECT_EQ(back.name, t.name);
    EXPECT_EQ(back.title, t.title);
    EXPECT_EQ(back.width, t.width);
    EXPECT_EQ(back.x, t.x);
    ASSERT_EQ(back.items.size(), t.items.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
        const fmsim::ItemTemplate &a = t.items[i], &b = back.items[i];
        // Every item field is compared in one expectation, and a failure names the item's control
        // id.
        EXPECT_TRUE(a.controlId == b.controlId && a.kind == b.kind && a.label == b.label && a.text == b.text &&
                    a.entries == b.entries && a.state == b.state && a.group == b.group && a.link == b.link &&
                    a.image == b.image && a.isDefault == b.isDefault && a.sensitive == b.sensitive &&
                    a.visible == b.visible)
            << "item " << a.controlId;
    }
}

} // namespace
