// dialog_fixture.h -- a session with the plug-in linked into the test
// attached (its dialog events reach this program's library), the dialog
// layer's module-wide state reset, and short hands for the scripted user.
#pragma once

#include <string>
#include <vector>

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "platform/sim/ui/dialogs.h"
#include "tests/support/sim_test.h"

namespace hvtest {

class DialogTest : public SimTest {
protected:
    using Act = fmsim::DialogAction;

    void SetUp() override
    {
        SimTest::SetUp();
        driver().attach(F_ClientConnect);
        // The linked-in library keeps its state from test to test; handles
        // of an earlier session mean nothing in this one.
        hv_DlgLayerInit();
        hv_DlgDropDownId = hv_DlgEditorId = hv_DlgStatusId = 0;
        hv_DlgResult = 0;
        hv_DlgAccepted = 0;
        hv_DlgLastWidth = 1;
        hv_StrAssign(&hv_DlgLabelTable, "");
        hv_StrAssign(&hv_DlgLastText, "");
        for (auto &line : hv_DlgStatusLines)
            hv_StrAssign(&line, "");
        hv_StringsInit(&hv_DlgDefaultChoices, 0, 1);
        hv_StringsInit(&hv_DlgEditorResult, 0, 1);
        hv_StringsFree(&hv_SettingsList);
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs().openCount(), 0u) << "a dialog was left open";
        hv_StringsFree(&hv_SettingsList);
        SimTest::TearDown();
    }

    fmsim::Dialogs &dialogs() { return fmsim::dialogs(session()); }
    void queue(std::initializer_list<Act> actions) { dialogs().queue(actions); }
    std::vector<std::string> alertTexts() { return driver().alertTexts(); }
    // The last view of a dialog of that resource as it was closed.
    fmsim::DialogSnapshot closedView(const std::string &resource)
    {
        auto r = dialogs().records(fmsim::DialogEventRecord::Closed, resource);
        return r.empty() ? fmsim::DialogSnapshot() : r.back().view;
    }
    std::vector<std::string> scriptErrors()
    {
        std::vector<std::string> e = session().scriptErrors;
        session().scriptErrors.clear();
        return e;
    }

    static F_StringsT list(std::initializer_list<const char *> items)
    {
        F_StringsT l = {0, NULL};
        hv_StringsInit(&l, 0, 0);
        for (const char *s : items)
            hv_StringsPush(&l, s);
        return l;
    }
    static std::vector<std::string> items(const F_StringsT &l)
    {
        std::vector<std::string> out;
        for (UIntT i = 0; i < l.len; ++i)
            out.push_back(l.val[i] ? l.val[i] : "(null)");
        return out;
    }
    // Takes a new string from the library and releases it.
    static std::string take(StringT s)
    {
        std::string out = s ? s : "(null)";
        hv_StrFree(&s);
        return out;
    }
};

} // namespace hvtest
