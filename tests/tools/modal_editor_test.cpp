// modal_editor_test.cpp -- the modal attribute editor as the user meets it:
// FrameMaker's attribute editing (function 3917) and the insertions and
// wraps of the launch rule open it on an element; the user picks values,
// adds, edits and deletes them, deletes an undeclared attribute in one of
// three scopes, and leaves with OK, Cancel or the close box; the values
// are checked against the element definition before they are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/documents/cancel.h"
#include "Common/documents/diagnostics.h"
#include "Common/text/library_errors.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/dialogs.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/attr_settings_doc.h"
#include "tests/support/editor_settings.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/message_header.h"
#include "tools/attr_settings.h"
#include "tools/messages.h"
#include "tools/modal_editor.h"
#include "tools/notifications.h"
#include "tools/settings_store.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::kMessageHeader;
using Strings = std::vector<std::string>;

// The dialog resource names, which are also the .dlg file names that the missing-resource tests
// remove.
const std::string kEditor = "ar_CustomAttrEditor";
const std::string kDelete = "ar_DialogDeleteAttrOptions";

class ModalEditor : public hvtest::DialogTest {
protected:
    void SetUp() override
    {
        // Insert and wrap notifications, before and after, plus the pre-function one, are switched
        // on, so both the launch rule and the attribute-editing interception get to run.
        DialogTest::SetUp();
        for (IntT n : {FA_Note_PreInsertElement, FA_Note_PostInsertElement, FA_Note_PreWrapElement,
                       FA_Note_PostWrapElement, FA_Note_PreFunction})
            F_ApiNotification(n, True);
        // The editor is on, launching always, with no population and no tag list. Setting14 stays
        // 0 unless a test turns it on.
        settings(1, ar_LAUNCH_ALWAYS, 0, {});
        ar_GeneralSettings.Setting14 = 0;
        // In these settings, Status gains the extra choice "x", and Secret is the restricted
        // attribute the editor leaves out. The read has to succeed, or every test would run
        // without settings.
        ASSERT_EQ(ar_ReadAttrSettings(hvtest::buildAttrSettingsDoc(
                      session(), {{"Status (Para)", "1", {}, {"x"}},
                                  {"Secret (Para)", "1", {}, {}, "0", "1", "1"},
                                  // Only the first setting for Author counts: inactive, so
                                  // Author is shown, without choices.
                                  {"Author (Para)", "0", {}, {"never"}, "0", "1", "1"},
                                  {"Author (Para)", "1", {"Filled"}, {"Ann"}, "0", "1", "1"}})),
                  1);
        builder = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\guide.fm");
        // Status has choices a, b and c. Code and Fixed's Serial are the attributes the tests
        // treat as read-only. Ref is a cross-reference element, and Plain has no attributes.
        builder->def("Para", "Body")
            .attr("Para", "Status", FV_AT_CHOICES, {}, 0, true, {"a", "b", "c"})
            .attr("Para", "Author")
            .attr("Para", "Count", FV_AT_INTEGER)
            .attr("Para", "Sizes", FV_AT_INTEGERS)
            .attr("Para", "Weight", FV_AT_REAL)
            .attr("Para", "Keywords", FV_AT_STRINGS)
            .attr("Para", "Code", FV_AT_STRING, {}, 1)
            .attr("Para", "Secret")
            .attr("Note", "Kind")
            .attr("Fixed", "Serial", FV_AT_STRING, {}, 2)
            .def("Ref", "", FV_FO_XREF)
            .attr("Ref", "Target")
            .def("Plain");
        // p1 carries Status b, Author Kim, Keywords with k1 twice, and the undeclared Legacy. p2
        // and n1 also carry Legacy, f1 has only its read-only attribute, and x1 has none.
        doc = builder->build(E("Chapter", {E("Para", {T("One")})
                                               .set("Status", "b")
                                               .set("Author", "Kim")
                                               .setAll("Keywords", {"k1", "k2", "k1"})
                                               .set("Legacy", "old")
                                               .as("p1"),
                                           E("Para", {T("Two")}).set("Legacy", "x").as("p2"),
                                           E("Note").set("Legacy", "y").as("n1"), E("Fixed").as("f1"),
                                           E("Plain").as("x1")}));
        // The 1..10 limits that the validation rows rely on for Count and Sizes.
        range("Count", "1", "10");
        range("Sizes", "1", "10");
        clickWindow(doc);
        // The client that receives the plug-in's change notices; the tests read its messages.
        pathwell = &session().client("Pathwell");
    }
    void TearDown() override
    {
        // The editor is switched off and the settings lists are freed, so nothing carries over
        // into the next test.
        settings(0, 0, 0, {});
        ar_FreeAttrSettingList(&ar_AttrSettings);
        ar_FreeAttrSettingList(&ar_EditorParms);
        hv_StringsFree(&ar_GeneralSettings.Setting6);
        DialogTest::TearDown();
    }
    void settings(IntT editor, IntT rule, IntT populate, const Strings &tags)
    {
        hvtest::setEditorSettings(editor, rule, populate, tags);
    }
    fmsim::AttrDefRec &def(const std::string &tag, const std::string &name)
    {
        // Throws when the name is not defined, so a misspelt attribute fails the test instead of
        // yielding a bad reference.
        for (auto &a : d().defByName(tag)->attrDefs)
            if (a.name == name)
                return a;
        throw std::runtime_error("no attribute definition " + name);
    }
    void range(const std::string &name, const std::string &min, const std::string &max)
    {
        // The limits are stored as text. As IntegerTextsAndLimits shows, empty or non-numeric text
        // means no limit.
        def("Para", name).rangeMin = min;
        def("Para", name).rangeMax = max;
    }
    fmsim::Document &d() { return builder->doc(); }
    F_ObjHandleT el(const std::string &n) { return (*builder)[n]; }
    // Returns "(none)" when the attribute is absent. That keeps an absent attribute apart from one
    // present with no values, which returns {}.
    Strings attr(F_ObjHandleT elem, const std::string &name)
    {
        for (const auto &a : d().attributesOf(elem))
            if (a.name == name)
                return a.values;
        return {"(none)"};
    }
    bool carries(F_ObjHandleT elem, const std::string &name)
    {
        for (const auto &a : d().attributesOf(elem))
            if (a.name == name)
                return true;
        return false;
    }
    // FrameMaker's attribute editing of the element, the user working the
    // dialogs with the actions; true when FrameMaker's own editing ran.
    bool editAttributes(F_ObjHandleT elem, std::initializer_list<Act> actions)
    {
        // The actions are queued first, because the modal dialogs consume them while the function
        // runs. No action may be left over afterwards, and the queue is cleared so leftovers
        // cannot feed the next call.
        queue(actions);
        fmsim::selectAsUser(d(), elem, fmsim::UserSelection::Element);
        bool ran = fmsim::runFunctionAsUser(session(), ar_FCODE_ATTR_EDITING);
        EXPECT_EQ(dialogs().pending(), 0u) << "actions left over";
        dialogs().clearQueue();
        return ran;
    }
    // Queues the actions without running anything, for tests that start the operation themselves.
    void queueAll(const std::vector<Act> &actions)
    {
        for (const Act &a : actions)
            dialogs().queue(a);
    }
    fmsim::DialogSnapshot shownView(const std::string &resource)
    {
        // Takes the snapshot from the last time the dialog was shown modally. If it was never
        // shown, the result is an empty snapshot.
        auto r = dialogs().records(fmsim::DialogEventRecord::ShownModal, resource);
        return r.empty() ? fmsim::DialogSnapshot() : r.back().view;
    }
    size_t timesShown(const std::string &resource)
    {
        return dialogs().records(fmsim::DialogEventRecord::ShownModal, resource).size();
    }
    // n is a count taken earlier from alertTexts(), so it can never exceed the current count.
    std::vector<std::string> alertsSince(size_t n)
    {
        std::vector<std::string> all = alertTexts();
        return std::vector<std::string>(all.begin() + long(n), all.end());
    }

    std::unique_ptr<hvtest::DocBuilder> builder;
    F_ObjHandleT doc = 0;
    fmsim::FakeClient *pathwell = nullptr;
};

// ---- What the editor shows ----------------------------------------------

TEST_F(ModalEditor, ListsTheEditableAttributesWithTheirChoices)
{
    // Cancel is enough here, because the view is taken when the dialog is shown.
    editAttributes(el("p1"), {Act::click(ar_EDITOR_CANCEL)});
    fmsim::DialogSnapshot v = shownView(kEditor);
    EXPECT_EQ(v.title, "HV Attribute Editor");
    // Read-only Code and restricted Secret are left out; the undeclared
    // Legacy comes last.
    EXPECT_EQ(v.items[ar_EDITOR_ATTRS].entries,
              (Strings{"Status", "Author", "Count", "Sizes", "Weight", "Keywords", "Legacy"}));
    // State 0 means the first attribute, Status, is selected, and the other lists below reflect
    // it.
    EXPECT_EQ(v.items[ar_EDITOR_ATTRS].state, 0);
    // The definition's choices first, in reverse, then the setting's.
    EXPECT_EQ(v.items[ar_EDITOR_CHOICES].entries, (Strings{"Placeholder", "c", "b", "a", "x"}));
    // The text box starts with c, the first of the definition's choices in their reversed order,
    // while the values list shows the current b.
    EXPECT_EQ(v.items[ar_EDITOR_TEXT].text, "c");
    EXPECT_EQ(v.items[ar_EDITOR_VALUES].entries, (Strings{"b"}));
    EXPECT_EQ(v.items[ar_EDITOR_VALUES].state, 0);
    EXPECT_FALSE(v.items[ar_EDITOR_INVALID].visible);
    EXPECT_FALSE(v.items[ar_EDITOR_DELETE_ATTR].sensitive);
    EXPECT_EQ(v.items[ar_EDITOR_DISABLE].state, 0);
    // Every item from the add label through the values list is sensitive when the editor opens.
    for (int item = ar_EDITOR_ADD_LABEL; item <= ar_EDITOR_VALUES; ++item)
        EXPECT_TRUE(v.items[item].sensitive) << item;
    EXPECT_EQ(v.items[2].label, "Attributes");
    EXPECT_EQ(v.items[ar_EDITOR_DELETE_ALL].label, "Delete All Vallues");

    // Author: its first setting is inactive, so it offers no choices; the
    // text box keeps nothing that is not a choice.
    editAttributes(el("p1"), {Act::select(ar_EDITOR_ATTRS, "Author"), Act::closeBox()});
    // closedView gives the state when the dialog closed, after the Author selection took effect.
    v = closedView(kEditor);
    EXPECT_EQ(v.items[ar_EDITOR_CHOICES].entries, (Strings{"Placeholder"}));
    EXPECT_EQ(v.items[ar_EDITOR_VALUES].entries, (Strings{"Kim"}));
    EXPECT_EQ(v.items[ar_EDITOR_TEXT].text, "");

    // The undeclared attribute: the warning and its Delete... button.
    editAttributes(el("p1"), {Act::select(ar_EDITOR_ATTRS, "Legacy"), Act::closeBox()});
    v = closedView(kEditor);
    EXPECT_TRUE(v.items[ar_EDITOR_INVALID].visible);
    EXPECT_TRUE(v.items[ar_EDITOR_DELETE_ATTR].sensitive);
    EXPECT_EQ(v.items[ar_EDITOR_VALUES].entries, (Strings{"old"}));
    EXPECT_EQ(v.items[ar_EDITOR_CHOICES].entries, (Strings{"Placeholder"}));
}

TEST_F(ModalEditor, NothingToEditShowsNoDialog)
{
    // Only f1 with showMessage 1 gives the notice. x1, which has no attributes, stays silent even
    // with the flag set.
    struct {
        const char *element;
        IntT showMessage;
        bool notice;
    } rows[] = {
        {"f1", 1, true},    // only a read-only attribute
        {"f1", 0, false},
        {"x1", 1, false},   // no attributes at all
    };
    for (const auto &r : rows) {
        size_t alerts = alertTexts().size();
        // Set beforehand, so the test can show that LaunchEditor clears it when no dialog comes
        // up.
        hv_DlgAccepted = 1;
        EXPECT_EQ(LaunchEditor(doc, el(r.element), r.showMessage), 0) << r.element;
        EXPECT_EQ(hv_DlgAccepted, 0);
        EXPECT_EQ(alertsSince(alerts), r.notice ? Strings{kMessageHeader + ar_EDITOR_NOTHING_EDITABLE} : Strings{})
            << r.element << r.showMessage;
    }
    EXPECT_EQ(timesShown(kEditor), 0u);
    EXPECT_EQ(dialogs().openCount(), 0u);

    // What the list builder says of its arguments.
    EXPECT_EQ(PopulateParms(0, el("p1")), 0);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
    EXPECT_EQ(PopulateParms(doc, el("x1")), 0);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_ATTRS);
    EXPECT_EQ(PopulateParms(doc, el("f1")), 0);
    EXPECT_EQ(ar_EditorParms.count, 0u);
}

// A stale id, another document's element or no document: nothing opens
// and nothing breaks, whoever asks.
TEST_F(ModalEditor, RefusesAnElementThatIsNotOneOfTheDocuments)
{
    hvtest::DocBuilder other(session(), "C:\\Docs\\other.fm");
    other.def("Para").attr("Para", "Author");
    F_ObjHandleT otherDoc = other.build(E("Chapter", {E("Para").as("q")}));
    // p2 is deleted, so its id goes stale.
    F_ObjHandleT gone = el("p2");
    ASSERT_EQ(hvtest::deleteResult(doc, gone), FE_Success);
    // Reset here so the check after the loop shows that none of these refusals made an API call
    // fail.
    FA_errno = 0;
    // The pairs: a stale element, another document's element, p1 under the wrong document, no
    // document, no element, and the document's own id given as the element.
    for (auto [docId, elem] : {std::pair<F_ObjHandleT, F_ObjHandleT>{doc, gone}, {doc, other["q"]},
                               {otherDoc, el("p1")}, {0, el("p1")}, {doc, 0}, {doc, doc}}) {
        hv_DlgAccepted = 1;
        EXPECT_EQ(LaunchEditor(docId, elem, 1), 0) << docId << " " << elem;
        EXPECT_EQ(hv_DlgAccepted, 0);
    }
    EXPECT_EQ(FA_errno, 0);
    EXPECT_EQ(timesShown(kEditor), 0u);
    // The notice is not shown for any of these, even though showMessage is 1.
    EXPECT_TRUE(alertTexts().empty());
}

// ---- Working the values ---------------------------------------------------

TEST_F(ModalEditor, AddEditAndDeleteValues)
{
    // For Author, "  red " is stored as "red ". Then " red " trims to the same value and is not
    // added again, and a text of blanks only trims to nothing. Item 2 of the value prompt is its
    // text box and item 4 accepts.
    editAttributes(el("p1"),
                   {// Author: leading blanks go, trailing ones stay; a value there already is not added.
                    Act::select(ar_EDITOR_ATTRS, "Author"), Act::click(ar_EDITOR_DELETE_ALL),
                    Act::type(ar_EDITOR_TEXT, "  red "), Act::click(ar_EDITOR_ADD), Act::type(ar_EDITOR_TEXT, " red "),
                    Act::click(ar_EDITOR_ADD), Act::type(ar_EDITOR_TEXT, "   "), Act::click(ar_EDITOR_ADD),
                    // Keywords: Delete Value takes both k1; a double click edits k2.
                    Act::select(ar_EDITOR_ATTRS, "Keywords"), Act::select(ar_EDITOR_VALUES, "k1"),
                    Act::click(ar_EDITOR_DELETE_VALUE), Act::doubleClick(ar_EDITOR_VALUES, "k2"),
                    Act::type(2, "k9").in("hv_Dialog_DDown_WIDE"), Act::click(4),
                    // Weight: values added, then all deleted.
                    Act::select(ar_EDITOR_ATTRS, "Weight"), Act::type(ar_EDITOR_TEXT, "1.5"),
                    Act::click(ar_EDITOR_ADD), Act::click(ar_EDITOR_DELETE_ALL),
                    // Status: a choice from the pop-up.
                    Act::select(ar_EDITOR_ATTRS, "Status"), Act::select(ar_EDITOR_CHOICES, "b"),
                    Act::click(ar_EDITOR_DELETE_VALUE), Act::select(ar_EDITOR_CHOICES, "a"),
                    Act::click(ar_EDITOR_ADD), Act::click(ar_EDITOR_OK)});
    EXPECT_EQ(attr(el("p1"), "Author"), (Strings{"red "}));
    EXPECT_EQ(attr(el("p1"), "Keywords"), (Strings{"k9"}));
    EXPECT_EQ(attr(el("p1"), "Weight"), (Strings{}));
    EXPECT_EQ(attr(el("p1"), "Status"), (Strings{"a"}));
    EXPECT_EQ(attr(el("p1"), "Legacy"), (Strings{"old"}));
    // gtest evaluates the streamed alert only when the expectation fails, that is, only when an
    // alert exists.
    EXPECT_TRUE(alertTexts().empty()) << alertTexts()[0];
    // The value prompt came up titled and filled as the editor asks.
    fmsim::DialogSnapshot prompt = shownView("hv_Dialog_DDown_WIDE");
    EXPECT_EQ(prompt.title, "Edit Value");
    EXPECT_EQ(prompt.items[1].label, "New value?");
    EXPECT_EQ(prompt.items[2].text, "k2");
}

TEST_F(ModalEditor, EditingAValueNeverMakesADuplicate)
{
    // In turn: an edit to k1, which is already present, is refused; item 5 cancels the prompt; an
    // empty text is ignored. The list stays as it was.
    editAttributes(el("p1"), {Act::select(ar_EDITOR_ATTRS, "Keywords"), Act::doubleClick(ar_EDITOR_VALUES, "k2"),
                              Act::type(2, "k1"), Act::click(4),                 // already there
                              Act::doubleClick(ar_EDITOR_VALUES, "k2"), Act::click(5),   // cancelled
                              Act::doubleClick(ar_EDITOR_VALUES, "k2"), Act::type(2, ""), Act::click(4),
                              Act::click(ar_EDITOR_OK)});
    EXPECT_EQ(attr(el("p1"), "Keywords"), (Strings{"k1", "k2", "k1"}));
    EXPECT_EQ(timesShown("hv_Dialog_DDown_WIDE"), 3u);
}

// ---- Checking the values against the definition ---------------------------

TEST_F(ModalEditor, ValuesTheDefinitionDoesNotAllowAreQuestionedByType)
{
    // Every question ends with this tail, and the tests expect it after the row's question.
    const std::string tail = " Your specification will be invalid. Do you want to continue?";
    def("Para", "Weight").rangeMax = "3";   // a Real's range is never read
    // For the same type, the first value in list order decides the question. In Sizes, x before 20
    // is questioned as a non-integer, while 20 before x is questioned as over the maximum. Choice
    // values match case-sensitively, so A is not a. Duplicates in Keywords, any values on the
    // undeclared Legacy, and empty lists pass.
    struct Row {
        const char *attr;
        Strings values;
        std::string question;   // empty: none asked
    } rows[] = {
        {"Author", {"a"}, ""},
        {"Author", {"a", "b"},
         "The 'Author' attribute is designated as a \"String\" type by the EDD, but you have specified multiple "
         "values."},
        {"Status", {"a"}, ""},
        {"Status", {"a", "b"},
         "The 'Status' attribute is designated as a \"Choice\" type by the EDD, but you have specified multiple "
         "values."},
        {"Status", {"x"},
         "The 'Status' attribute is designated as a \"Choice\" type by the EDD, but the value \"x\" is not listed "
         "in the EDD as a valid choice."},
        {"Status", {"A"},
         "The 'Status' attribute is designated as a \"Choice\" type by the EDD, but the value \"A\" is not listed "
         "in the EDD as a valid choice."},
        {"Count", {"1", "2"},
         "The 'Count' attribute is designated as an \"Integer\" type by the EDD, but you have specified multiple "
         "values."},
        {"Count", {"7"}, ""},
        {"Count", {"10"}, ""},
        {"Count", {"1"}, ""},
        {"Count", {"11"},
         "The 'Count' attribute is designated in the EDD as an \"Integer\" type with a maximum value of 10, but "
         "your value of 11 exceeds that maximum."},
        {"Count", {"-3"},
         "The 'Count' attribute is designated in the EDD as an \"Integer\" type with a minimum value of 1, but "
         "your value of -3 exceeds that minimum."},
        {"Sizes", {"2", "x", "20"},
         "The 'Sizes' attribute is designated as an \"Integers\" type by the EDD, but the \"x\" value does not "
         "appear to be an integer."},
        {"Sizes", {"2", "20", "x"},
         "The 'Sizes' attribute is designated in the EDD as an \"Integer\" type with a maximum value of 10, but "
         "your value of 20 exceeds that maximum."},
        {"Sizes", {"3", "0"},
         "The 'Sizes' attribute is designated in the EDD as an \"Integer\" type with a minimum value of 1, but "
         "your value of 0 exceeds that minimum."},
        {"Sizes", {"1", "5", "10"}, ""},
        {"Weight", {"2.5"}, ""},
        {"Weight", {"9.5"}, ""},
        {"Weight", {"1.5", "2"},
         "The 'Weight' attribute is designated as an \"Real\" type by the EDD, but you have specified multiple "
         "values."},
        {"Keywords", {"a", "b", "a"}, ""},
        {"Legacy", {"p", "q"}, ""},   // not declared
        {"Count", {}, ""},
        {"Status", {}, ""},
    };
    F_AttributesT attrs = F_ApiGetAttributes(doc, el("p1"));
    // Gives the attribute's index in attrs, or -1 when the name is absent. Every row names an
    // attribute that p1 carries.
    auto indexOf = [&](const char *name) {
        for (UIntT i = 0; i < attrs.len; ++i)
            if (std::string(attrs.val[i].name) == name)
                return IntT(i);
        return IntT(-1);
    };
    for (const Row &r : rows) {
        // Every row runs once per answer. When a question is asked, Yes gives 1 and No gives 0.
        for (int answer : {0, 1}) {   // Yes, No
            F_StringsT values = list({});
            for (const auto &v : r.values)
                hv_StringsPush(&values, v.c_str());
            size_t alerts = alertTexts().size();
            driver().answerAlert(answer);
            IntT result = ar_ValidateAttrValues(doc, el("p1"), &attrs, indexOf(r.attr), &values);
            hv_StringsFree(&values);
            if (r.question.empty()) {
                // No question was asked, so the queued answer is still waiting. Clearing it keeps
                // it from answering a later alert.
                session().alertAnswers.clear();
                EXPECT_EQ(result, 1) << r.attr << " " << r.values.size();
                EXPECT_EQ(alertsSince(alerts), Strings{}) << r.attr;
            } else {
                EXPECT_EQ(result, answer == 0 ? 1 : 0) << r.question;
                EXPECT_EQ(alertsSince(alerts), Strings{kMessageHeader + r.question + tail});
            }
        }
    }
    F_ApiDeallocateAttributes(&attrs);
}

// Only a whole decimal integer in 32 bits is one; a limit that is empty,
// missing, 0 or not a number is not applied, and one beyond 32 bits never
// wraps round to a small one.
TEST_F(ModalEditor, IntegerTextsAndLimits)
{
    // 4294967306 is 2^32 + 10. Wrapping it would give a limit of 10, which would reject 11, and
    // the -4294967306 row likewise guards against -10. Leading '+', leading zeros, blanks and an
    // empty text are not integers. A limit of 1 still rejects 0 as below the minimum, and a limit
    // of -1 rejects 0 as above the maximum.
    struct {
        const char *min, *max, *value;
        const char *asked;   // the question's kind, "" for none
    } rows[] = {
        {"", "", "-5", ""},          {"", "", "+5", "integer"},     {"", "", "05", "integer"},
        {"", "", " 5", "integer"},   {"", "", "5 ", "integer"},     {"", "", "5x", "integer"},
        {"", "", "", "integer"},     {"", "", "2147483647", ""},    {"", "", "-2147483648", ""},
        {"", "", "2147483648", "integer"},   {"", "", "99999999999", "integer"},
        {"0", "0", "123456", ""},    {"0", "0", "-123456", ""},     {"abc", "xyz", "-4", ""},
        {"", "4294967306", "11", ""},        {"-4294967306", "", "-11", ""},
        {"1", "", "0", "minimum"},   {"", "-1", "0", "maximum"},    {"-10", "-1", "-5", ""},
    };
    F_AttributesT attrs = F_ApiGetAttributes(doc, el("p1"));
    IntT count = -1;
    for (UIntT i = 0; i < attrs.len; ++i)
        if (std::string(attrs.val[i].name) == "Count")
            count = IntT(i);
    for (const auto &r : rows) {
        range("Count", r.min, r.max);
        F_StringsT values = list({r.value});
        size_t alerts = alertTexts().size();
        // With No as the answer, any question makes the result 0.
        driver().answerAlert(fmsim::kAnswerNo);
        IntT result = ar_ValidateAttrValues(doc, el("p1"), &attrs, count, &values);
        hv_StringsFree(&values);
        session().alertAnswers.clear();
        std::vector<std::string> asked = alertsSince(alerts);
        EXPECT_EQ(result, std::string(r.asked).empty() ? 1 : 0) << r.min << ".." << r.max << " " << r.value;
        // At most one question per value. Its kind is matched by a phrase within the text.
        ASSERT_EQ(asked.size(), std::string(r.asked).empty() ? 0u : 1u) << r.value;
        if (!asked.empty()) {
            const std::string expect = std::string(r.asked) == "integer" ? "does not appear to be an integer"
                                                                         : std::string(r.asked) + " value of ";
            EXPECT_NE(asked[0].find(expect), std::string::npos) << asked[0];
        }
    }
    F_ApiDeallocateAttributes(&attrs);
}

// A No keeps the editor up with the edits; the next OK checks again from
// the first attribute; a Yes writes the invalid values as they are.
TEST_F(ModalEditor, OkChecksEveryAttributeAgainAfterANo)
{
    // Three answers, in order. At the first OK, Author with Kim and Lee gets Yes, while Count with
    // 11 gets No, which keeps the editor up. Count is then replaced by 7, and the second OK asks
    // about Author again from the first attribute, and gets Yes.
    driver().answerAlerts({fmsim::kAnswerYes, fmsim::kAnswerNo, fmsim::kAnswerYes});
    editAttributes(el("p1"),
                   {Act::select(ar_EDITOR_ATTRS, "Author"), Act::type(ar_EDITOR_TEXT, "Lee"),
                    Act::click(ar_EDITOR_ADD), Act::select(ar_EDITOR_ATTRS, "Count"),
                    Act::type(ar_EDITOR_TEXT, "11"), Act::click(ar_EDITOR_ADD),
                    Act::click(ar_EDITOR_OK),   // Author: Yes; Count: No
                    Act::click(ar_EDITOR_DELETE_ALL), Act::type(ar_EDITOR_TEXT, "7"), Act::click(ar_EDITOR_ADD),
                    Act::click(ar_EDITOR_OK)});   // Author asked again: Yes
    std::vector<std::string> asked = alertTexts();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_NE(asked[0].find("'Author'"), std::string::npos);
    EXPECT_NE(asked[1].find("maximum value of 10, but your value of 11"), std::string::npos);
    EXPECT_NE(asked[2].find("'Author'"), std::string::npos);
    EXPECT_EQ(attr(el("p1"), "Author"), (Strings{"Kim", "Lee"}));
    EXPECT_EQ(attr(el("p1"), "Count"), (Strings{"7"}));
    // The first OK was answered by keeping the dialog up.
    std::vector<std::optional<int>> okAnswers;
    // Collects the editor's OK events. The first was answered by keeping the dialog up; the second
    // closed it, so it has no answer.
    for (const auto &rec : dialogs().log)
        if (rec.what == fmsim::DialogEventRecord::Event && rec.dlgNum == ar_DLG_ATTR_EDITOR &&
            rec.item == ar_EDITOR_OK)
            okAnswers.push_back(rec.answer);
    EXPECT_EQ(okAnswers, (std::vector<std::optional<int>>{FR_ModalStayUp, std::nullopt}));
}

// FrameMaker refusing the write is said, and the user stays in the editor
// with the edits: a refused OK is no accept.
TEST_F(ModalEditor, ARefusedWriteKeepsTheEditorUp)
{
    // The fault refuses one write. Cancel then leaves the element as it was, and the accept flag
    // stays 0.
    fmsim::armFault(session(), fmsim::Fault::SetAttributes);
    editAttributes(el("p1"), {Act::select(ar_EDITOR_ATTRS, "Keywords"), Act::type(ar_EDITOR_TEXT, "k3"),
                              Act::click(ar_EDITOR_ADD), Act::click(ar_EDITOR_OK), Act::click(ar_EDITOR_CANCEL)});
    EXPECT_EQ(alertTexts(), Strings{kMessageHeader + ar_EDITOR_WRITE_REFUSED});
    EXPECT_EQ(attr(el("p1"), "Keywords"), (Strings{"k1", "k2", "k1"}));
    EXPECT_EQ(hv_DlgAccepted, 0);
    // Refused, then written by the next OK.
    fmsim::armFault(session(), fmsim::Fault::SetAttributes);
    editAttributes(el("p1"), {Act::select(ar_EDITOR_ATTRS, "Keywords"), Act::type(ar_EDITOR_TEXT, "k3"),
                              Act::click(ar_EDITOR_ADD), Act::click(ar_EDITOR_OK), Act::click(ar_EDITOR_OK)});
    EXPECT_EQ(attr(el("p1"), "Keywords"), (Strings{"k1", "k2", "k1", "k3"}));
    EXPECT_EQ(hv_DlgAccepted, 1);
}

// ---- OK, Cancel and the close box over FrameMaker's attribute editing ------

TEST_F(ModalEditor, AttributeEditingWithTheEditorOnAndOff)
{
    struct {
        IntT editor;
        const char *element;
        std::vector<Act> actions;
        bool frameMakers;      // FrameMaker's own editing ran
        bool shown;            // the plug-in's editor came up
        Strings author;        // p2's Author afterwards
        bool changedMessage;   // the companion told
    } rows[] = {
        {1, "p2", {Act::click(ar_EDITOR_OK)}, false, true, {"Filled"}, true},
        {1, "p2", {Act::click(ar_EDITOR_CANCEL)}, false, true, {}, true},
        {1, "p2", {Act::closeBox()}, false, true, {}, true},
        {1, "p2",
         {Act::select(ar_EDITOR_ATTRS, "Author"), Act::click(ar_EDITOR_DELETE_ALL), Act::type(ar_EDITOR_TEXT, "Ed"),
          Act::click(ar_EDITOR_ADD), Act::click(ar_EDITOR_OK)},
         false, true, {"Ed"}, true},
        // Nothing editable: the notice, and FrameMaker's own does not run
        // either, as it would offer what the editor keeps out.
        {1, "f1", {}, false, false, {}, true},
        {0, "p2", {}, true, false, {"Filled"}, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.editor << " " << r.element << " " << r.actions.size());
        // p2 is reset to carry only Legacy, so each row starts without Author.
        d().element(el("p2"))->attrs = {{"Legacy", {"x"}}};
        settings(r.editor, ar_LAUNCH_ALWAYS, 1, {});
        pathwell->messages.clear();
        fmsim::userActions(session()).ownAttrDialogs.clear();
        hv_DlgAccepted = 1;   // an earlier dialog's accept
        size_t shownBefore = timesShown(kEditor);
        queueAll(r.actions);
        fmsim::selectAsUser(d(), el(r.element), fmsim::UserSelection::Element);
        bool ran = fmsim::runFunctionAsUser(session(), ar_FCODE_ATTR_EDITING);
        EXPECT_EQ(dialogs().pending(), 0u);
        EXPECT_EQ(ran, r.frameMakers);
        EXPECT_EQ(timesShown(kEditor) - shownBefore, r.shown ? 1u : 0u);
        // Only p2 has an Author value to check afterwards.
        if (std::string(r.element) == "p2") {
            EXPECT_EQ(attr(el("p2"), "Author"), r.author);
        }
        EXPECT_EQ(pathwell->messages, r.changedMessage ? Strings{"ARMessage_ChangedAttribute"} : Strings{});
        EXPECT_EQ(fmsim::userActions(session()).ownAttrDialogs.size(), r.frameMakers ? 1u : 0u);
    }
    // The one notice: the element without editable attributes.
    EXPECT_EQ(alertTexts(), Strings{kMessageHeader + ar_EDITOR_NOTHING_EDITABLE});
}

// The user sets a value in FrameMaker's attribute dialog: with the custom
// editor on, the plug-in's editor comes up in its place and FrameMaker's
// dialog, with the value the user meant to give there, never does.
TEST_F(ModalEditor, TheCustomEditorStandsInForFrameMakersAttributeDialog)
{
    struct {
        IntT editor;
        std::vector<Act> actions;
        bool cancelled;        // FrameMaker's dialog cancelled by the plug-in
        Strings author;        // p2's Author afterwards
    } rows[] = {
        {1, {Act::click(ar_EDITOR_OK)}, true, {}},
        {1, {Act::click(ar_EDITOR_CANCEL)}, true, {}},
        {1,
         {Act::select(ar_EDITOR_ATTRS, "Author"), Act::type(ar_EDITOR_TEXT, "Ed"), Act::click(ar_EDITOR_ADD),
          Act::click(ar_EDITOR_OK)},
         true, {"Ed"}},
        {0, {}, false, {"Zed"}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.editor << " " << r.actions.size());
        // Same reset as above, so every row starts without Author.
        d().element(el("p2"))->attrs = {{"Legacy", {"x"}}};
        settings(r.editor, ar_LAUNCH_ALWAYS, 0, {});
        fmsim::userActions(session()).ownAttrDialogs.clear();
        size_t shownBefore = timesShown(kEditor);
        queueAll(r.actions);
        fmsim::selectAsUser(d(), el("p2"), fmsim::UserSelection::Element);
        fmsim::UserEdit edit = fmsim::setAttributeAsUser(session(), d(), "Author", {"Zed"});
        EXPECT_EQ(dialogs().pending(), 0u);
        EXPECT_EQ(edit.cancelled, r.cancelled);
        EXPECT_EQ(edit.element, r.cancelled ? 0u : el("p2"));
        EXPECT_EQ(timesShown(kEditor) - shownBefore, r.cancelled ? 1u : 0u);
        EXPECT_EQ(attr(el("p2"), "Author"), r.author);
        EXPECT_EQ(fmsim::userActions(session()).ownAttrDialogs.size(), r.cancelled ? 0u : 1u);
    }
    EXPECT_TRUE(alertTexts().empty());
}

TEST_F(ModalEditor, DisableThisEditorSwitchesItOffInMemoryOnly)
{
    // The disable box turns Setting4 off even though the editor is then cancelled. No alert comes
    // up, as nothing is asked or saved.
    editAttributes(el("p1"), {Act::check(ar_EDITOR_DISABLE), Act::click(ar_EDITOR_CANCEL)});
    EXPECT_EQ(ar_GeneralSettings.Setting4, 0);
    EXPECT_EQ(session().alerts.size(), 0u);
    // The next attribute editing is FrameMaker's own.
    EXPECT_TRUE(editAttributes(el("p1"), {}));
    // The second editing ran the platform's own, so the editor was shown only once.
    EXPECT_EQ(timesShown(kEditor), 1u);
}

TEST_F(ModalEditor, AnOkCanShowPopulatedAndRequiredAttributesOnly)
{
    // FP_AttrDisplay changes only on an OK with Setting14 on. Cancel, or OK with the setting off,
    // leaves the display at all attributes.
    F_ApiSetInt(doc, el("p1"), FP_AttrDisplay, FV_ATTR_DISP_ALL);
    editAttributes(el("p1"), {Act::click(ar_EDITOR_CANCEL)});
    EXPECT_EQ(F_ApiGetInt(doc, el("p1"), FP_AttrDisplay), FV_ATTR_DISP_ALL);
    editAttributes(el("p1"), {Act::click(ar_EDITOR_OK)});
    EXPECT_EQ(F_ApiGetInt(doc, el("p1"), FP_AttrDisplay), FV_ATTR_DISP_ALL);
    ar_GeneralSettings.Setting14 = 1;
    editAttributes(el("p1"), {Act::click(ar_EDITOR_OK)});
    EXPECT_EQ(F_ApiGetInt(doc, el("p1"), FP_AttrDisplay), FV_ATTR_DISP_REQSPEC);
}

// ---- The launch rule after insertions and wraps ---------------------------

TEST_F(ModalEditor, LaunchRuleEndToEnd)
{
    enum Op { Insert, Wrap };
    struct {
        Op op;
        const char *tag;
        IntT rule;
        Strings listed;
        std::vector<Act> actions;   // empty: no editor expected
        bool kept;
        // LISTED launches only for listed tags and UNLISTED only for tags not listed. NEVER does
        // not launch at all. Fixed and Plain open no editor and give no notice. A cross-reference
        // gets no change message. A Cancel or a close box undoes the insertion or the wrap.
        const char *message;
    } rows[] = {
        {Insert, "Para", ar_LAUNCH_ALWAYS, {}, {Act::select(ar_EDITOR_CHOICES, "a"), Act::click(ar_EDITOR_ADD),
                                                 Act::click(ar_EDITOR_OK)}, true, "ARMessage_InsertedElement"},
        {Insert, "Para", ar_LAUNCH_ALWAYS, {}, {Act::click(ar_EDITOR_CANCEL)}, false, "ARMessage_InsertedElement"},
        {Insert, "Para", ar_LAUNCH_ALWAYS, {}, {Act::closeBox()}, false, "ARMessage_InsertedElement"},
        {Insert, "Para", ar_LAUNCH_LISTED, {"Note"}, {}, true, "ARMessage_InsertedElement"},
        {Insert, "Note", ar_LAUNCH_LISTED, {"Note"}, {Act::click(ar_EDITOR_CANCEL)}, false,
         "ARMessage_InsertedElement"},
        {Insert, "Note", ar_LAUNCH_UNLISTED, {"Note"}, {}, true, "ARMessage_InsertedElement"},
        {Insert, "Fixed", ar_LAUNCH_ALWAYS, {}, {}, true, "ARMessage_InsertedElement"},   // nothing editable
        {Insert, "Plain", ar_LAUNCH_ALWAYS, {}, {}, true, "ARMessage_InsertedElement"},   // no attributes
        {Insert, "Ref", ar_LAUNCH_ALWAYS, {}, {}, true, nullptr},                          // a cross-reference
        {Insert, "Para", ar_LAUNCH_NEVER, {}, {}, true, "ARMessage_InsertedElement"},
        {Wrap, "Note", ar_LAUNCH_ALWAYS, {}, {Act::click(ar_EDITOR_OK)}, true, "ARMessage_WrappedElement"},
        {Wrap, "Note", ar_LAUNCH_ALWAYS, {}, {Act::click(ar_EDITOR_CANCEL)}, false, "ARMessage_WrappedElement"},
        {Wrap, "Note", ar_LAUNCH_ALWAYS, {}, {Act::closeBox()}, false, "ARMessage_WrappedElement"},
        {Wrap, "Note", ar_LAUNCH_UNLISTED, {"Note"}, {}, true, "ARMessage_WrappedElement"},
    };
    int n = 0;
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << n++);
        settings(1, r.rule, 0, r.listed);
        pathwell->messages.clear();
        size_t shownBefore = timesShown(kEditor);
        hv_DlgAccepted = 1;
        queueAll(r.actions);
        F_ObjHandleT made = 0;
        if (r.op == Insert) {
            // Insertions go after p1, while wraps take p1 itself as their content.
            fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::After);
            made = fmsim::insertAsUser(session(), d(), r.tag).element;
        } else {
            fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
            made = fmsim::wrapAsUser(session(), d(), r.tag).element;
        }
        // The operation has to yield an element, or the checks below would look at id 0.
        ASSERT_NE(made, 0u);
        EXPECT_EQ(dialogs().pending(), 0u);
        EXPECT_EQ(timesShown(kEditor) - shownBefore, r.actions.empty() ? 0u : 1u);
        EXPECT_EQ(d().element(made) != nullptr, r.kept);
        EXPECT_EQ(pathwell->messages, r.message ? Strings{r.message} : Strings{});
        if (r.op == Wrap) {
            // Kept, the paragraph is inside the wrapper; unwrapped, it is
            // back in the chapter with its contents.
            F_ObjHandleT chapter = F_ApiGetId(doc, el("p2"), FP_ParentElement);
            EXPECT_EQ(F_ApiGetId(doc, el("p1"), FP_ParentElement), r.kept ? made : chapter);
            EXPECT_EQ(hvtest::textOf(doc, el("p1")), "One");
            // Unwrapping and deleting here return the document to its starting shape for the next
            // row.
            if (r.kept)
                F_ApiUnWrapElement(doc, made);   // for the next row
        } else if (r.kept && d().element(made)) {
            if (std::string(r.tag) == "Para" && !r.actions.empty()) {
                EXPECT_EQ(attr(made, "Status"), (Strings{"a"}));
            }
            F_ApiDelete(doc, made);
        }
    }
    // No alerts at all: unlike attribute editing with showMessage 1, a launch gives no notice for
    // Fixed.
    EXPECT_EQ(alertTexts(), Strings{});
}

// ---- Deleting an undeclared attribute ---------------------------------------

TEST_F(ModalEditor, DeleteDialogScopes)
{
    struct {
        int radio;               // 0: the dialog cancelled
        bool p1, p2, n1;         // still carry Legacy afterwards
    } rows[] = {
        {ar_DELETE_ATTR_ELEMENT, false, true, true},
        {ar_DELETE_ATTR_TAG, false, false, true},
        {ar_DELETE_ATTR_DOCUMENT, false, false, false},
        {0, true, true, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.radio);
        // Legacy is first removed from each element and then added back with its value, so every
        // row starts with exactly one Legacy each.
        for (auto [name, value] : {std::pair<const char *, const char *>{"p1", "old"}, {"p2", "x"}, {"n1", "y"}}) {
            auto &attrs = d().element(el(name))->attrs;
            attrs.erase(std::remove_if(attrs.begin(), attrs.end(), [](const auto &a) { return a.name == "Legacy"; }),
                        attrs.end());
            attrs.push_back({"Legacy", {value}});
        }
        std::vector<Act> actions = {Act::select(ar_EDITOR_ATTRS, "Legacy"), Act::click(ar_EDITOR_DELETE_ATTR)};
        if (r.radio) {
            actions.push_back(Act::radio(r.radio).in(kDelete));
            actions.push_back(Act::click(ar_DELETE_ATTR_OK).in(kDelete));
        } else {
            actions.push_back(Act::click(ar_DELETE_ATTR_CANCEL).in(kDelete));
        }
        // The editor is then cancelled: the deletion stays.
        actions.push_back(Act::click(ar_EDITOR_CANCEL).in(kEditor));
        queueAll(actions);
        fmsim::selectAsUser(d(), el("p1"), fmsim::UserSelection::Element);
        fmsim::runFunctionAsUser(session(), ar_FCODE_ATTR_EDITING);
        EXPECT_EQ(dialogs().pending(), 0u);
        EXPECT_EQ(carries(el("p1"), "Legacy"), r.p1);
        EXPECT_EQ(carries(el("p2"), "Legacy"), r.p2);
        EXPECT_EQ(carries(el("n1"), "Legacy"), r.n1);
        // The editor lists the attribute only while it was not deleted.
        Strings listed = closedView(kEditor).items[ar_EDITOR_ATTRS].entries;
        EXPECT_EQ(std::find(listed.begin(), listed.end(), "Legacy") != listed.end(), r.p1);
        fmsim::DialogSnapshot v = shownView(kDelete);
        EXPECT_EQ(v.title, "Delete Attribute");
        EXPECT_EQ(v.items[ar_DELETE_ATTR_PROMPT].label, "Delete \"Legacy\" attribute on:");
        EXPECT_EQ(v.items[ar_DELETE_ATTR_ELEMENT].label, "This element only");
        EXPECT_EQ(v.items[ar_DELETE_ATTR_TAG].label, "All \"Para\" elements");
        EXPECT_EQ(v.items[ar_DELETE_ATTR_DOCUMENT].label, "All elements with an invalid \"Legacy\" attribute");
        // The dialog opens with "This element only" selected.
        EXPECT_EQ(v.items[ar_DELETE_ATTR_ELEMENT].state, 1);
        EXPECT_EQ(v.items[ar_DELETE_ATTR_TAG].state, 0);
        EXPECT_EQ(v.items[ar_DELETE_ATTR_DOCUMENT].state, 0);
    }
}

TEST_F(ModalEditor, AFailedDeletionKeepsTheAttributeListed)
{
    // The armed fault makes the deletion fail. Legacy stays on p1, stays last in the list, and
    // keeps its value through OK.
    fmsim::armFault(session(), fmsim::Fault::DeleteUndefinedAttribute);
    editAttributes(el("p1"), {Act::select(ar_EDITOR_ATTRS, "Legacy"), Act::click(ar_EDITOR_DELETE_ATTR),
                              Act::click(ar_DELETE_ATTR_OK), Act::click(ar_EDITOR_OK)});
    EXPECT_TRUE(carries(el("p1"), "Legacy"));
    Strings listed = closedView(kEditor).items[ar_EDITOR_ATTRS].entries;
    EXPECT_EQ(listed.back(), "Legacy");
    EXPECT_EQ(attr(el("p1"), "Legacy"), (Strings{"old"}));
}

// Names and tags of any length fit the labels and questions, cut at a
// whole character.
TEST_F(ModalEditor, LongNamesAreCutToFit)
{
    std::string name;
    // Each unit is 5 bytes, so 140 units make 700 bytes.
    while (name.size() < 700)
        name += "\xC3\xA9t\xC3\xA9";   // "été"
    d().element(el("p2"))->attrs.push_back({name, {"v"}});
    editAttributes(el("p2"), {Act::select(ar_EDITOR_ATTRS, name), Act::click(ar_EDITOR_DELETE_ATTR),
                              Act::click(ar_DELETE_ATTR_CANCEL), Act::click(ar_EDITOR_CANCEL)});
    std::string label = shownView(kDelete).items[ar_DELETE_ATTR_PROMPT].label;
    // The label fits within ar_EDITOR_TEXT_SIZE and ends with the ellipsis and the fixed tail.
    // Being valid UTF-8, it was not cut inside a two-byte character.
    EXPECT_LT(label.size(), size_t(ar_EDITOR_TEXT_SIZE));
    const std::string end = "...\" attribute on:";
    ASSERT_GT(label.size(), end.size());
    EXPECT_EQ(label.substr(label.size() - end.size()), end);
    EXPECT_TRUE(hv_StrIsValidUTF8(label.c_str()));

    F_AttributesT attrs = F_ApiGetAttributes(doc, el("p2"));
    // The long name, given as a value of Sizes, is not an integer, so it is questioned. Answer 0
    // is Yes, so the result is 1, and the question quotes the value shortened.
    F_StringsT values = list({"1", name.c_str()});
    driver().answerAlert(0);
    IntT sizes = -1;
    for (UIntT i = 0; i < attrs.len; ++i)
        if (std::string(attrs.val[i].name) == "Sizes")
            sizes = IntT(i);
    EXPECT_EQ(ar_ValidateAttrValues(doc, el("p2"), &attrs, sizes, &values), 1);
    std::string question = alertTexts().back();
    EXPECT_LT(question.size(), kMessageHeader.size() + ar_EDITOR_TEXT_SIZE);
    EXPECT_NE(question.find("...\" value does not appear"), std::string::npos) << question;
    EXPECT_TRUE(hv_StrIsValidUTF8(question.c_str()));
    hv_StringsFree(&values);
    F_ApiDeallocateAttributes(&attrs);
}

TEST_F(ModalEditor, AMissingEditorResourceIsReported)
{
    fmsim::removeFile(session(), session().options().pluginFolder + "\\dialogs\\" + kEditor + ".dlg");
    hv_OperationAborted = 0;
    // Without the editor's resource, this returns false: the platform's own editing does not run
    // either. The missing dialog is reported, and hv_OperationAborted is set.
    EXPECT_FALSE(editAttributes(el("p1"), {}));   // with the editor on, never FrameMaker's own
    EXPECT_EQ(alertTexts(), Strings{kMessageHeader + ar_NO_DIALOG_MESSAGE});
    EXPECT_EQ(hv_OperationAborted, 1);
    // A direct launch also fails while the resource is missing.
    EXPECT_EQ(LaunchEditor(doc, el("p1"), 1), 0);
    hv_OperationAborted = 0;
    scriptErrors();
}

TEST_F(ModalEditor, AMissingDeleteResourceIsReportedAndTheEditorGoesOn)
{
    fmsim::removeFile(session(), session().options().pluginFolder + "\\dialogs\\" + kDelete + ".dlg");
    hv_OperationAborted = 0;
    // The missing delete dialog is reported once and the editor goes on. The later add and OK
    // still write "new" after "old".
    editAttributes(el("p1"), {Act::select(ar_EDITOR_ATTRS, "Legacy"), Act::click(ar_EDITOR_DELETE_ATTR),
                              Act::type(ar_EDITOR_TEXT, "new"), Act::click(ar_EDITOR_ADD), Act::click(ar_EDITOR_OK)});
    EXPECT_EQ(alertTexts(), Strings{kMessageHeader + ar_NO_DIALOG_MESSAGE});
    EXPECT_EQ(hv_OperationAborted, 1);
    EXPECT_EQ(attr(el("p1"), "Legacy"), (Strings{"old", "new"}));
    hv_OperationAborted = 0;
    scriptErrors();
}

// With the debug prompts on, each step of a launch says what it does.
TEST_F(ModalEditor, DebugPromptsTraceTheLaunch)
{
    hv_DebugPromptsOn = 1;
    // Each debug prompt is an alert. The seven answers cover the seven steps, and the notice that
    // follows needs none.
    driver().answerAlerts({0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(LaunchEditor(doc, el("f1"), 1), 0);
    hv_DebugPromptsOn = 0;
    const Strings steps = {"LaunchEditor - populate editor parms", "PopulateParms - Get attrs",
                           "PopulateParms - allocate", "PopulateParms - Get attr def:\n\nSerial",
                           "PopulateParms - Deallocate attr def for:\n\nSerial", "PopulateParms - deallocate attrs",
                           "Free structure - allocate"};
    std::vector<std::string> shown = alertTexts();
    ASSERT_EQ(shown.size(), steps.size() + 1);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NE(shown[i].find("\n\n" + steps[i] + "\n\nClick No"), std::string::npos) << shown[i];
    EXPECT_EQ(shown.back(), kMessageHeader + ar_EDITOR_NOTHING_EDITABLE);
}

TEST_F(ModalEditor, RemovingARecordKeepsTheOthersInOrder)
{
    // p1 gives seven records: Status, Author, Count, Sizes, Weight, Keywords and Legacy.
    ASSERT_EQ(PopulateParms(doc, el("p1")), 1);
    ar_AttrSettingList l = ar_EditorParms;
    // The global is emptied, so that TearDown's free of ar_EditorParms does not free the records
    // now held by l.
    ar_EditorParms = {0, 0, 0, 0, nullptr};
    auto names = [&]() {
        Strings out;
        for (UIntT i = 0; i < l.count; ++i)
            out.push_back(l.items[i].Name);
        return out;
    };
    // Index 1 removes Author. -1 and count are out of range and change nothing.
    ar_RemoveEditorParm(1, &l);
    ar_RemoveEditorParm(-1, &l);
    ar_RemoveEditorParm(IntT(l.count), &l);
    EXPECT_EQ(names(), (Strings{"Status", "Count", "Sizes", "Weight", "Keywords", "Legacy"}));
    // The last record, Legacy, and then the first, Status, are removed. The rest keep their order,
    // and the document and element ids are untouched.
    ar_RemoveEditorParm(IntT(l.count) - 1, &l);
    ar_RemoveEditorParm(0, &l);
    EXPECT_EQ(names(), (Strings{"Count", "Sizes", "Weight", "Keywords"}));
    EXPECT_EQ(l.docId, doc);
    EXPECT_EQ(l.elemId, el("p1"));
    ar_FreeAttrSettingList(&l);
}

} // namespace
