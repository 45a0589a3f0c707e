// dialog_events_test.cpp -- the plug-in's dialog-event routing for the
// library's stock dialogs and the attribute editor's two dialogs: which
// events keep a modal dialog up, which close it, and what the close box
// means.
#include <gtest/gtest.h>

#include "Common/ui/dialogs.h"
#include "Common/ui/stock_dialogs.h"
#include "tests/support/dialog_fixture.h"

namespace {

// Sixteen push buttons, items 1 to 16, to send any item of any dialog number.
const char *kButtons = R"(
dialog Route_Test
item 100 label
item 101 button
item 102 button
item 103 button
item 104 button
item 105 button
item 106 button
item 107 button
item 108 button
item 109 button
item 110 button
item 111 button
item 112 button
item 113 button
item 114 button
item 115 button
item 116 button
)";

class DialogEvents : public hvtest::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dialogs().addResource(kButtons);
    }
    // Runs Route_Test under dlgNum, clicks the item and says whether the
    // plug-in answered -10000 to keep the dialog up.
    bool kept(int dlgNum, int item)
    {
        F_ObjHandleT d = F_ApiOpenResource(FO_DialogResource, "Route_Test");
        size_t shown = dialogs().log.size();
        queue({Act::click(item)});
        F_ApiModalDialog(dlgNum, d);
        bool keep = dialogs().log.at(shown + 1).answer == FR_ModalStayUp;
        // A dialog kept up waits for another action; the empty queue then
        // closes it by its close box.
        EXPECT_EQ(scriptErrors().size(), keep ? 1u : 0u) << dlgNum << "/" << item;
        hv_DlgCloseResource(d);
        return keep;
    }
};

TEST_F(DialogEvents, KeptOpenOrClosedByDialogAndItem)
{
    struct { int dlg, item; bool keep; } rows[] = {
        {1222, 4, false}, {1222, 5, false}, {1222, 1, false}, {1222, 3, false},
        {1223, 3, true},  {1223, 4, true},  {1223, 5, true},  {1223, 6, true}, {1223, 7, true},
        {1223, 8, false}, {1223, 9, false}, {1223, 2, false}, {1223, 1, false},
        {66, 1, true},    {66, 4, true},    {66, 5, false},
        {1224, 1, false}, {1225, 6, false}, {1001, 8, false}, {12, 1, false},
        // The modal attribute editor with nothing loaded: its handlers find
        // no attribute to work on, and only OK and Cancel let it close.
        {5, 3, true},     {5, 5, true},     {5, 9, true},     {5, 11, true},   {5, 12, true}, {5, 13, true},
        {5, 15, false},   {5, 7, false},    {5, 8, false},    {5, 1, false},
        {6, 6, false},    {6, 7, false},    {6, 3, false},
        // The Referenced File Manager is modeless: none of its events keeps.
        {8, 4, false},    {8, 5, false},    {8, 3, false},
    };
    for (const auto &r : rows)
        EXPECT_EQ(kept(r.dlg, r.item), r.keep) << r.dlg << "/" << r.item;
}

TEST_F(DialogEvents, ValuePromptButtonsAndCloseBoxSetTheResult)
{
    struct { int item; int before; int after; } rows[] = {{4, 0, 1}, {5, 1, 0}, {-1, 1, 0}, {1, 1, 1}};
    for (const auto &r : rows) {
        hv_DlgResult = r.before;
        F_ApiDialogEvent(1222, r.item, 0);
        EXPECT_EQ(hv_DlgResult, r.after) << r.item;
    }
}

TEST_F(DialogEvents, EditorCloseBoxIsCancelAndClicksInTheListDoNothing)
{
    hv_DlgAccepted = 1;
    hv_DlgResult = 1;
    F_ApiDialogEvent(1223, 2, 0);   // a single click in the list
    EXPECT_EQ(hv_DlgAccepted, 1);
    F_ApiDialogEvent(1223, -1, 0);
    EXPECT_EQ(hv_DlgAccepted, 0);
    EXPECT_EQ(hv_DlgResult, 0);
    hv_DlgAccepted = 1;
    F_ApiDialogEvent(1224, -1, 0);  // the status dialog: ignored
    F_ApiDialogEvent(1224, 9, 0);
    EXPECT_EQ(hv_DlgAccepted, 1);
    EXPECT_EQ(hv_DlgResult, 0);
}

TEST_F(DialogEvents, EditorButtonsSetTheAcceptedFlag)
{
    struct { int dlg, item, before, after; } rows[] = {
        {5, 15, 1, 0}, {5, -1, 1, 0}, {5, 3, 1, 1},
        {6, 6, 0, 1},  {6, 7, 0, 0},  {6, -1, 0, 0}, {6, 7, 1, 1},   // the caller clears it before dialog 6
    };
    for (const auto &r : rows) {
        hv_DlgAccepted = r.before;
        F_ApiDialogEvent(r.dlg, r.item, 0);
        EXPECT_EQ(hv_DlgAccepted, r.after) << r.dlg << "/" << r.item;
    }
}

} // namespace
