// client_calls_test.cpp -- other plug-ins calling this one: each message
// as FrameMaker delivers it, the answer, and what it changed. The plug-in
// is linked into this program and started as FrameMaker starts it, so its
// parameter record can be read back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/text/string_lists.h"
#include "platform/fapi.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/list_helpers.h"
#include "tests/support/sim_test.h"
#include "tools/client_calls.h"
#include "tools/modal_editor.h"
#include "tools/process_book_parms.h"
#include "tools/settings_store.h"
#include "tools/startup.h"

namespace {

using hvtest::E;
using hvtest::T;

class ClientCalls : public hvtest::StartedPluginTest {
protected:
    // The plug-in's answer; -1 when it answered nothing.
    int call(const std::string &message)
    {
        std::optional<int> answer = fmsim::clientCallToPlugin(session(), message);
        return answer ? *answer : -1;
    }
    static std::string id(F_ObjHandleT h) { return std::to_string(h); }

    // One document with two paragraphs (the first selected when asked),
    // opened and active.
    F_ObjHandleT openDoc(const std::string &path, hvtest::DocBuilder **keep = nullptr)
    {
        builders_.emplace_back(std::make_unique<hvtest::DocBuilder>(session(), path));
        hvtest::DocBuilder &b = *builders_.back();
        F_ObjHandleT doc = b.build(E("Chapter", {E("Para", {T("One")}).as("p1"), E("Para", {T("Two")}).as("p2")}));
        if (keep)
            *keep = &b;
        return doc;
    }
    std::vector<F_ObjHandleT> components(F_ObjHandleT book)
    {
        std::vector<F_ObjHandleT> out;
        for (F_ObjHandleT c = F_ApiGetId(book, book, FP_FirstComponentInBook); c; c = F_ApiGetId(book, c, FP_NextBookComponentInDFSOrder))
            out.push_back(c);
        return out;
    }

private:
    std::vector<std::unique_ptr<hvtest::DocBuilder>> builders_;
};

struct Row {
    std::string message;
    int answer;
};

#define EXPECT_ROWS(rows)                                                   \
    for (const Row &r : rows)                                               \
        EXPECT_EQ(call(r.message), r.answer) << "message: " << r.message

TEST_F(ClientCalls, CommandWordsAndFieldCounts)
{
    ar_GeneralSettings.Setting4 = 1;
    const std::vector<Row> rows = {
        {"Hello", 1},
        {"hELLo", 1},
        {"Hello---there", 101},       // split: the word is not alone
        {"", 101},                    // no field at all
        {"Goodbye", 101},
        {"---SetParm", 101},          // an empty first field
        {"RefreshModelessAttrEditor", 1},
        {"refreshmodelessattreditor---x---y", 1},
        {"GetAttrEditorStatus", 1},
        {"DisableAttrEditor---whatever", 1},
        {"GetAttrEditorStatus", 0},
        {"EnableAttrEditor", 1},
        {"getattreditorstatus---x", 1},
        {"LaunchAttrEditor---a---b---c---d", 103},
        {"LaunchModalAttrEditor---a---b---c---d", 103},
        {"ProcessBook---a---b", 103},
        {"SetParm", 103},
        {"SetParm---pb_save_files", 103},      // every name but the defaults needs a value
        {"SetParm---nothing_such", 103},
        {"SetParm---pb_save_files---", 103},   // a trailing delimiter adds no field
        {"SetParm---pb_restore_defaults", 1},
        {"SetParm---pb_restore_defaults---x", 1},
        {"SetParm---a---b---c", 103},
        {"SetParm---nothing_such---1", 109},
        {"SetParm---pb_warn_closed_files---1", 109},   // only the dialog sets it
        {"FixTableBottomRulings", 0},
        {"FixTableBottomRulings---1", 0},
        {"FixTableBottomRulings---0---0", 0},   // nothing repaired
    };
    EXPECT_ROWS(rows);
    // Enable and Disable change memory only.
    EXPECT_EQ(ar_SettingsFiles.settingsDocId, 0u);
}

TEST_F(ClientCalls, DelimiterCommandsTakeTheRestOfTheMessage)
{
    const std::vector<Row> rows = {
        {"ChangeCallDelimiter", 103},
        {"SetCallDelimiter", 103},
        {"changecalldelimiter|", 0},
        {"SetParm|pb_save_files|yes", 1},
        {"SetParm---pb_save_files---no", 101},   // one field now
        {"SetCallDelimiter ; ", 0},               // blanks belong to the delimiter
        {"SetParm ; pb_update_ole ; true", 1},
        {"SetParm;pb_update_ole;false", 101},
        {"SetCallDelimiter---", 0},
        {"SetParm---pb_update_xrefs---1", 1},
    };
    EXPECT_ROWS(rows);
    EXPECT_EQ(ar_ProcessBookParms.pb_save_files, 1);
    EXPECT_EQ(ar_ProcessBookParms.pb_update_ole, 1);
    EXPECT_EQ(ar_ProcessBookParms.pb_update_xrefs, 1);
    EXPECT_STREQ(ar_CallDelimiter, "---");
}

TEST_F(ClientCalls, EveryBooleanParameterAndItsAliases)
{
    ar_ProcessBookParmsT &p = ar_ProcessBookParms;
    const std::vector<std::pair<std::string, IntT *>> names = {
        {"pb_open_closed_files", &p.pb_open_closed_files},
        {"PB_OPEN_CLOSE_FILES", &p.pb_open_closed_files},
        {"pb_close_opened_files", &p.pb_close_opened_files},
        {"pb_close_open_files", &p.pb_close_opened_files},
        {"pb_hide_elem_boundaries", &p.pb_hide_elem_boundaries},
        {"pb_hide_element_boundaries", &p.pb_hide_elem_boundaries},
        {"pb_refresh_elem_definitions", &p.pb_refresh_elem_definitions},
        {"pb_refresh_element_definitions", &p.pb_refresh_elem_definitions},
        {"pb_save_files", &p.pb_save_files},
        {"pb_hide_cond_indicators", &p.pb_hide_cond_indicators},
        {"pb_hide_condition_indicators", &p.pb_hide_cond_indicators},
        {"pb_show_hide_conditions", &p.pb_show_hide_conditions},
        {"pb_do_book_update", &p.pb_do_book_update},
        {"pb_update_numbering", &p.pb_update_numbering},
        {"pb_update_text_insets", &p.pb_update_text_insets},
        {"pb_update_xrefs", &p.pb_update_xrefs},
        {"pb_update_ole", &p.pb_update_ole},
        {"pb_update_master_pages", &p.pb_update_master_pages},
        {"pb_regenerate_files", &p.pb_regenerate_files},
        {"modal_attr_editor_enabled", &ar_GeneralSettings.Setting4},
    };
    // Each value in turn, from on: true, y and 1 are on; false, n and 0
    // are off; anything else reads as off and is still accepted.
    const std::vector<std::pair<std::string, IntT>> values = {
        {"true", 1}, {"No", 0}, {"  Yes", 1}, {"0", 0}, {"1", 1}, {"maybe", 0}, {"T", 1}, {"", 0},
    };
    for (const auto &[name, field] : names)
        for (const auto &[value, on] : values) {
            if (value.empty()) {
                // An empty value is no field: the count is wrong.
                EXPECT_EQ(call("SetParm---" + name + "---"), 103) << name;
                continue;
            }
            EXPECT_EQ(call("SetParm---" + name + "---" + value), 1) << name << " = " << value;
            EXPECT_EQ(*field, on) << name << " = " << value;
        }
}

TEST_F(ClientCalls, ListScriptOptionAndTableParameters)
{
    const std::vector<Row> rows = {
        {"SetParm---pb_add_show_condition---Draft", 1},
        {"SetParm---pb_add_show_cond---Comment", 1},
        {"SetParm---pb_add_hide_condition---Internal", 1},
        {"SetParm---pb_add_hide_cond---PB_Clear_List", 1},
        {"SetParm---pb_add_hide_cond---Print", 1},
        {"SetParm---pb_pre_framescript---C:\\Scripts\\before.fsl", 1},
        {"SetParm---pb_post_framescript---C:\\Scripts\\after.fsl", 1},
        {"SetParm---pb_regeneration_option---REGENERATE_ALL_RESTRUCTURE_ALL", 1},
        {"SetParm---pb_regeneration_option---sometimes", 110},   // unchanged: still 4
    };
    EXPECT_ROWS(rows);
    EXPECT_EQ(hvtest::items(pb_show_conditions), (std::vector<std::string>{"Draft", "Comment"}));
    EXPECT_EQ(hvtest::items(pb_hide_conditions), (std::vector<std::string>{"Print"}));
    EXPECT_STREQ(pb_pre_framescript, "C:\\Scripts\\before.fsl");
    EXPECT_STREQ(pb_post_framescript, "C:\\Scripts\\after.fsl");
    EXPECT_EQ(ar_ProcessBookParms.pb_regeneration_option, 4);

    const std::vector<std::pair<std::string, IntT>> options = {
        {"skip_currently_structured", 2},
        {"regenerate_all_restructure_none", 1},
        {"Regenerate_All_Restructure_Structured", 3},
        {"regenerate_all_restructure_all", 4},
    };
    for (const auto &[word, option] : options) {
        EXPECT_EQ(call("SetParm---pb_regenerate_option---" + word), 1) << word;
        EXPECT_EQ(ar_ProcessBookParms.pb_regeneration_option, option) << word;
    }

    // The table path is normalised and kept, also when nothing is there.
    fmsim::writeFile(session(), "C:\\Tables\\conv.fm", "x");
    EXPECT_EQ(call("SetParm---pb_conversion_table_path---C:/Tables//conv.fm"), 1);
    EXPECT_STREQ(ar_ProcessBookParms.pb_conversion_table_path, "C:\\Tables\\conv.fm");
    EXPECT_EQ(call("SetParm---pb_conversion_table_location---C:\\Tables\\gone.fm\\"), 115);
    EXPECT_STREQ(ar_ProcessBookParms.pb_conversion_table_path, "C:\\Tables\\gone.fm");
}

TEST_F(ClientCalls, RestoreDefaultsLeavesRegenerationTableAndHistories)
{
    for (const char *m : {"SetParm---pb_open_closed_files---1", "SetParm---pb_close_opened_files---1",
                          "SetParm---pb_save_files---1", "SetParm---pb_update_master_pages---1",
                          "SetParm---pb_regenerate_files---1", "SetParm---pb_add_show_cond---Draft",
                          "SetParm---pb_add_hide_cond---Print", "SetParm---pb_pre_framescript---a.fsl",
                          "SetParm---pb_post_framescript---b.fsl",
                          "SetParm---pb_regeneration_option---regenerate_all_restructure_all"})
        ASSERT_NE(call(m), -1);
    fmsim::writeFile(session(), "C:\\Tables\\conv.fm", "x");
    ASSERT_EQ(call("SetParm---pb_conversion_table_path---C:\\Tables\\conv.fm"), 1);
    ar_ProcessBookParms.pb_warn_closed_files = 1;
    hv_StringsPush(&pb_pre_script_history, "a.fsl");

    EXPECT_EQ(call("SETPARM---PB_RESTORE_DEFAULTS"), 1);
    const ar_ProcessBookParmsT &p = ar_ProcessBookParms;
    for (IntT v : {p.pb_open_closed_files, p.pb_close_opened_files, p.pb_warn_closed_files, p.pb_save_files,
                   p.pb_update_master_pages, p.pb_hide_elem_boundaries, p.pb_do_book_update})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(pb_show_conditions.len, 0u);
    EXPECT_EQ(pb_hide_conditions.len, 0u);
    EXPECT_STREQ(pb_pre_framescript, "");
    EXPECT_STREQ(pb_post_framescript, "");
    EXPECT_EQ(p.pb_regeneration_option, 2);
    EXPECT_EQ(p.pb_regenerate_files, 1);
    EXPECT_STREQ(p.pb_conversion_table_path, "C:\\Tables\\conv.fm");
    EXPECT_EQ(hvtest::items(pb_pre_script_history), (std::vector<std::string>{"a.fsl"}));
}

// A message far past the 4,096 bytes the platform's splitting was made
// for arrives whole.
TEST_F(ClientCalls, LongMessagesArriveWhole)
{
    const std::string script = "C:\\Scripts\\" + std::string(4960, 'x') + ".fsl";
    const std::string message = "SetParm---pb_post_framescript---" + script;
    ASSERT_GE(message.size(), 5000u);
    EXPECT_EQ(call(message), 1);
    EXPECT_EQ(std::string(pb_post_framescript), script);

    std::string many = "SetParm";
    while (many.size() < 5000)
        many += "---pb_add_show_cond";
    EXPECT_EQ(call(many), 103);
    EXPECT_EQ(call(std::string(5000, 'H')), 101);
    const std::string delimiter(5000, '#');
    EXPECT_EQ(call("ChangeCallDelimiter" + delimiter), 0);
    EXPECT_EQ(call("SetParm" + delimiter + "pb_save_files" + delimiter + "yes"), 1);
    EXPECT_EQ(ar_ProcessBookParms.pb_save_files, 1);
}

// Ids from another plug-in are checked: stale and foreign ones, and
// objects of the wrong kind, are refused with the row's answer.
TEST_F(ClientCalls, DocumentBookAndElementIdsAreChecked)
{
    hvtest::DocBuilder *a = nullptr, *other = nullptr;
    F_ObjHandleT doc = openDoc("C:\\Docs\\a.fm", &a);
    F_ObjHandleT foreignDoc = openDoc("C:\\Docs\\other.fm", &other);
    F_ObjHandleT closedDoc = openDoc("C:\\Docs\\closed.fm");
    F_ObjHandleT foreign = (*other)["p1"];
    F_ObjHandleT p1 = (*a)["p1"], p2 = (*a)["p2"];
    F_ObjHandleT flow = F_ApiGetId(0, doc, FP_MainFlowInDoc);
    ASSERT_EQ(F_ApiClose(closedDoc, FF_CLOSE_MODIFIED), FE_Success);
    ASSERT_EQ(hvtest::deleteResult(doc, p2), FE_Success);
    clickWindow(doc);
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\a.fm"});
    (void)foreignDoc;

    const std::vector<Row> rows = {
        {"LaunchAttrEditor---" + id(closedDoc), 104},
        {"LaunchAttrEditor---" + id(book), 104},              // not a document
        {"LaunchAttrEditor---C:\\Docs\\nothere.fm", 104},
        {"LaunchAttrEditor---", 105},                         // one field: the active document, nothing selected
        {"LaunchAttrEditor---" + id(doc), 105},               // nothing selected
        {"LaunchAttrEditor---a.fm---" + id(foreign), 105},
        {"LaunchAttrEditor---" + id(doc) + "---" + id(p2), 105},    // deleted
        {"LaunchAttrEditor---" + id(doc) + "---" + id(flow), 105},  // not an element
        {"LaunchAttrEditor---" + id(doc) + "---nonsense", 105},
        // Found and checked; the paragraph has no attribute to edit, so
        // the editor is not shown.
        {"LaunchAttrEditor---" + id(doc) + "---" + id(p1) + "---false", 0},
        {"LaunchModalAttrEditor---C:\\DOCS\\A.FM---" + id(p1), 0},
        {"FixTableBottomRulings---" + id(closedDoc) + "---" + id(p1), 104},
        {"FixTableBottomRulings---" + id(closedDoc) + "---0", 104},
        {"FixTableBottomRulings---" + id(doc) + "---" + id(foreign), 0},
        {"FixTableBottomRulings---" + id(doc) + "---" + id(p2), 0},
        {"FixTableBottomRulings---" + id(doc) + "---" + id(flow), 0},
        {"FixTableBottomRulings---" + id(doc) + "---" + id(p1), 0},   // checked; no table to repair
        {"FixTableBottomRulings---" + id(doc) + "---0", 0},   // no element: nothing repaired
        {"FixTableBottomRulings---" + id(book) + "---0", 0},   // no element: nothing repaired
        {"ProcessBook", 104},                                  // no active book
        {"ProcessBook---" + id(doc), 104},                     // not a book
        {"ProcessBook---C:\\Docs\\a.fm", 104},
        {"ProcessBook---" + id(book), 1},                      // every component open: the run goes through
        {"ProcessBook---guide.book", 1},
    };
    EXPECT_ROWS(rows);

    // The selected element when no id is given. Process Book left the book
    // window in front: the user clicks the document's again.
    clickWindow(doc);
    ASSERT_TRUE(fmsim::selectAsUser(a->doc(), p1, fmsim::UserSelection::Element));
    EXPECT_EQ(call("LaunchAttrEditor"), 0);
    EXPECT_EQ(call("LaunchAttrEditor---a.fm"), 0);
    // The user clicks the book window: no active document at all, and the
    // book is the active one; then the same book gone stale.
    clickWindow(book);
    EXPECT_EQ(call("LaunchAttrEditor"), 104);
    EXPECT_EQ(call("ProcessBook"), 1);
    ASSERT_EQ(F_ApiClose(book, FF_CLOSE_MODIFIED), FE_Success);
    EXPECT_EQ(call("ProcessBook---" + id(book)), 104);
}

TEST_F(ClientCalls, ProcessBookRefusesClosedComponentsUnlessAllowedToOpenThem)
{
    openDoc("C:\\Docs\\a.fm");
    F_ObjHandleT book =
        hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\a.fm", "C:\\Docs\\b.fm"});
    clickWindow(book);
    const size_t calls = session().area<fmsim::ClientsState>().calls.size();
    EXPECT_EQ(call("ProcessBook"), 113);
    EXPECT_EQ(call("ProcessBook---" + id(book)), 113);
    EXPECT_EQ(session().area<fmsim::ClientsState>().calls.size(), calls);   // nothing ran
    EXPECT_EQ(call("SetParm---pb_open_closed_files---yes"), 1);
    // It passes the checks and runs to its end, but b.fm is not on the
    // drive: passed over, which is no run that did everything.
    EXPECT_EQ(call("ProcessBook"), 113);
}

// Another plug-in asks for the modal editor on an element it names: the
// editor comes up, and the answer says it was shown.
TEST_F(ClientCalls, LaunchAttrEditorShowsTheModalEditor)
{
    hvtest::DocBuilder b(session(), "C:\\Docs\\edit.fm");
    b.def("Para", "Body").attr("Para", "Audience");
    F_ObjHandleT doc = b.build(E("Chapter", {E("Para", {T("One")}).as("p").set("Audience", "all")}));
    clickWindow(doc);
    fmsim::dialogs(session()).queue({fmsim::DialogAction::click(ar_EDITOR_CANCEL)});
    EXPECT_EQ(call("LaunchAttrEditor---" + id(doc) + "---" + id(b["p"]) + "---false"), 1);
    EXPECT_EQ(fmsim::dialogs(session()).pending(), 0u) << "the editor never came up";
    EXPECT_EQ(fmsim::dialogs(session()).openCount(), 0u) << "its resource was left open";
}

// Another plug-in changed the selection behind the modeless editor's
// back and asks it to follow.
TEST_F(ClientCalls, RefreshModelessAttrEditorFollowsTheSelection)
{
    hvtest::DocBuilder b(session(), "C:\\Docs\\edit.fm");
    b.def("Para", "Body").attr("Para", "Audience");
    F_ObjHandleT doc = b.build(E("Chapter", {E("Para", {T("One")}).as("p1").set("Audience", "expert"),
                                             E("Para", {T("Two")}).as("p2")}));
    clickWindow(doc);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_LaunchAttrEditor_2"));
    auto &dialogs = fmsim::dialogs(session());
    F_ObjHandleT editor = dialogs.modelessUp("ar_CustomAttrEditor_2");
    ASSERT_NE(editor, 0u);
    ASSERT_TRUE(fmsim::selectAsUser(b.doc(), b["p1"], fmsim::UserSelection::Element));
    EXPECT_EQ(call("RefreshModelessAttrEditor"), 1);
    EXPECT_EQ(dialogs.snapshot(editor).items[9].entries, (std::vector<std::string>{"expert"}));
    ASSERT_TRUE(fmsim::selectAsUser(b.doc(), b["p2"], fmsim::UserSelection::Element));
    EXPECT_EQ(call("RefreshModelessAttrEditor"), 1);
    EXPECT_TRUE(dialogs.snapshot(editor).items[9].entries.empty()) << "the editor still shows the first paragraph";
    dialogs.act(fmsim::DialogAction::click(13));
}

} // namespace
