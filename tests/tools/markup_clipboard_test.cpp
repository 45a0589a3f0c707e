// markup_clipboard_test.cpp -- Copy Attributes, Copy All Markup and Paste
// Markup chosen from the text context menus, what each selection pastes
// onto, and the reports the user reads.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/documents/attributes.h"
#include "Common/documents/element_locations.h"
#include "Common/text/lists.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/doc_builder.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/message_header.h"
#include "tests/support/sim_test.h"
#include "tools/markup_clipboard.h"
#include "tools/settings_store.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::kMessageHeader;

// The plug-in linked into this program, started as FrameMaker starts it,
// so that the clipboard and the paste-empty setting can be read and set.
class MarkupClipboard : public hvtest::LinkedPluginTest {
public:
    // The base SetUp runs before the plug-in is started, so each test begins with the plug-in
    // already running as FrameMaker would start it.
    void SetUp() override
    {
        LinkedPluginTest::SetUp();
        startLinkedPlugin();
    }
    // Setting15 is global plug-in state that AnEmptyRecordedValuePastesOnlyWithPasteEmptyOn turns
    // on, so it is put back to 0 after every test and does not carry into the next one.
    void TearDown() override
    {
        LinkedPluginTest::TearDown();
        ar_GeneralSettings.Setting15 = 0;
    }

    // Chapter with three paragraphs, a Note holding a fourth, and a Warn
    // paragraph to copy from; every element has the same attributes.
    F_ObjHandleT build()
    {
        // The builder is kept in b_ so that the names given with as() can be turned back into
        // element handles through (*b_)[name] after the build.
        b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\markup.fm");
        b_->def("Para", "Body").def("Warn", "Body").def("Note");
        // All four tags declare the same four attributes: Id is a unique ID, Ref is a reference to
        // one, Audience holds a list of strings, and Status uses the builder's default type.
        for (const char *tag : {"Chapter", "Para", "Warn", "Note"}) {
            b_->attr(tag, "Id", FV_AT_UNIQUE_ID);
            b_->attr(tag, "Status");
            b_->attr(tag, "Audience", FV_AT_STRINGS);
            b_->attr(tag, "Ref", FV_AT_UNIQUE_IDREF);
        }
        // The Paras each start with a different attribute set: p1 has Id P1, p2 has Status draft,
        // and p3 has Audience all. The Warn source has Id SRC, Status final and Ref P1, and
        // Audience is set to an empty list, so it is declared but holds no values.
        doc_ = b_->build(E("Chapter", {E("Para", {T("One")}).as("p1").set("Id", "P1"),
                                      E("Para", {T("Two").as("t2")}).as("p2").set("Status", "draft"),
                                      E("Para", {T("Three")}).as("p3").set("Audience", "all"),
                                      E("Note", {E("Para", {T("Four")}).as("p4")}).as("n1"),
                                      E("Warn", {T("Source")})
                                          .as("src")
                                          .set("Id", "SRC")
                                          .set("Status", "final")
                                          .set("Ref", "P1")
                                          .setAll("Audience", {})})
                              .as("root"));
        // The window is clicked so that the menu commands chosen afterwards act on this document.
        // RefusedRetags... clicks back to it for the same reason.
        clickWindow(doc_);
        return doc_;
    }
    fmsim::Document &doc() { return *session().area<fmsim::DocState>().doc(doc_); }
    void selectElement(const std::string &name)
    {
        // The selection is made the way a user would make it, as a whole element. A failed
        // selection stops the test before a paste can act on the wrong target.
        ASSERT_TRUE(fmsim::selectAsUser(doc(), (*b_)[name], fmsim::UserSelection::Element));
    }
    void select(F_ElementLocT beg, F_ElementLocT end)
    {
        // This sets the element range through the API rather than as a user. Each location is
        // {parent, child, offset}, and equal begin and end locations give an insertion point.
        F_ElementRangeT r{beg, end};
        F_ApiSetElementRange(0, doc_, FP_ElementSelection, &r);
    }
    void choose(const char *tag) { ASSERT_TRUE(fmsim::chooseCommand(session(), tag)) << tag; }
    std::string tagOf(const std::string &name)
    {
        // The tag is read as the name of the element's definition, so a retag shows up here as a
        // different name.
        F_ObjHandleT def = F_ApiGetId(doc_, (*b_)[name], FP_ElementDef);
        return hvtest::takeString(F_ApiGetString(doc_, def, FP_Name));
    }
    std::string value(const std::string &name, const char *attr)
    {
        StringT v = NULL;
        // v starts as NULL. The tests below compare an attribute that holds no value with the
        // empty string.
        hv_AttrGetValue(doc_, (*b_)[name], attr, &v);
        return hvtest::takeString(v);
    }
    std::vector<std::string> alertsSince(size_t n)
    {
        std::vector<std::string> all = driver().alertTexts();
        // min clamps the start index so that a count larger than the list gives an empty vector
        // rather than an iterator past the end. With 5 alerts, n = 3 returns the last two, and n =
        // 7 returns none.
        return std::vector<std::string>(all.begin() + long(std::min(n, all.size())), all.end());
    }

    std::unique_ptr<hvtest::DocBuilder> b_;
    F_ObjHandleT doc_ = 0;
};

TEST_F(MarkupClipboard, CopyAllMarkupReportsTheTagAndEveryAttributeButIdentifiers)
{
    build();
    selectElement("src");
    choose("hvar_CopyMarkup");
    // The report leaves out Id and Ref, which are identifier types, even though the source sets
    // both. Audience is listed with "(none)" because its value list is empty.
    EXPECT_EQ(driver().alertTexts().back(), kMessageHeader +
                                                "Recorded markup:\n\n"
                                                "Element tag: Warn\n\n"
                                                "Attributes:\n\n"
                                                "  Name:  Status\n"
                                                "  Values: final\n               \n"
                                                "  Name:  Audience\n"
                                                "  Values: (none)\n\n");
    // A successful copy clears the nothing-recorded flag that a fresh plug-in starts with.
    EXPECT_EQ(ar_MarkupClipboard.nothingRecorded, 0);

    // Copy Attributes afterwards: the tag is forgotten and never pasted.
    choose("hvar_CopyAttrs");
    // Copy Attributes replaces the recorded markup, and the tag line now reads "(not applicable)".
    EXPECT_NE(driver().alertTexts().back().find("Element tag: (not applicable)\n\n"), std::string::npos);
    selectElement("p2");
    choose("hvar_PasteMarkup");
    // No tag is recorded after Copy Attributes, so p2 keeps Para while Status still takes the
    // copied "final".
    EXPECT_EQ(tagOf("p2"), "Para");
    EXPECT_EQ(value("p2", "Status"), "final");
}

// Before anything was copied the clipboard holds an honest empty list:
// the report says "(none)" and a paste changes nothing.
TEST_F(MarkupClipboard, NothingRecordedReportsNoneAndPastesNothing)
{
    build();
    // No copy has been made in this session yet, so the flag is set and the attribute list is
    // empty.
    EXPECT_EQ(ar_MarkupClipboard.nothingRecorded, 1);
    EXPECT_EQ(ar_MarkupClipboard.recordedAttrs.len, 0u);
    // The alert count is taken before the report is shown, so that exactly the one new alert can
    // be compared.
    const size_t n = driver().alertTexts().size();
    ar_ShowRecordedMarkup();
    EXPECT_EQ(alertsSince(n), (std::vector<std::string>{kMessageHeader + "Recorded markup:\n\n"
                                                                         "Element tag: (not applicable)\n\n"
                                                                         "Attributes:\n\n(none)"}));
    // A dump of the whole tree taken before the paste, together with the modified flag, shows that
    // the empty paste changed nothing at all.
    const std::string before = fmsim::dumpElementTree(session(), doc_);
    selectElement("p2");
    choose("hvar_PasteMarkup");
    EXPECT_EQ(fmsim::dumpElementTree(session(), doc_), before);
    EXPECT_EQ(F_ApiGetInt(0, doc_, FP_DocIsModified), 0);

    // Nothing selected: the copy says so and keeps the clipboard as it is.
    select({0, 0, 0}, {0, 0, 0});
    choose("hvar_CopyMarkup");
    EXPECT_EQ(driver().alertTexts().back(), kMessageHeader + "No element appears to be selected. Cannot copy.");
    EXPECT_EQ(ar_MarkupClipboard.nothingRecorded, 1);
    choose("hvar_PasteMarkup");
    EXPECT_EQ(driver().alertTexts().back(), kMessageHeader + "No element appears to be selected. Cannot paste.");
}

// What each selection pastes onto: Copy All Markup of the Warn element
// (Status "final"), then Paste Markup with the selection of the row.
TEST_F(MarkupClipboard, EachSelectionPastesOntoItsTargets)
{
    // retagged lists the elements expected to become Warn, and valued lists those expected to get
    // Status "final". Every element outside these sets must keep its entry in the was table.
    struct Row {
        const char *what;
        std::function<void(MarkupClipboard &)> select;
        std::set<std::string> retagged, valued;
    };
    // This lambda turns a builder name into a handle for the current test object, whose b_ is
    // replaced on each row by build().
    auto h = [](MarkupClipboard &t, const char *name) { return (*t.b_)[name]; };
    // In each row, the begin location is {parent, first child, offset} and the end location is
    // {parent, child after the last, offset}. From p1 up to n1 therefore covers p1, p2 and p3. An
    // insertion point inside the Note targets the Note, not p4. Offsets 1 to 2 in "Two", or its
    // whole run up to the end of p2, target p2.
    const std::vector<Row> rows = {
        {"an element", [](MarkupClipboard &t) { t.selectElement("p2"); }, {"p2"}, {"p2"}},
        {"three whole siblings",
         [&](MarkupClipboard &t) { t.select({h(t, "root"), h(t, "p1"), 0}, {h(t, "root"), h(t, "n1"), 0}); },
         {"p1", "p2", "p3"},
         {"p1", "p2", "p3"}},
        {"an insertion point in the Note",
         [&](MarkupClipboard &t) { t.select({h(t, "n1"), h(t, "p4"), 0}, {h(t, "n1"), h(t, "p4"), 0}); },
         {"n1"},
         {"n1"}},
        {"text inside a paragraph",
         [&](MarkupClipboard &t) { t.select({h(t, "p2"), h(t, "t2"), 1}, {h(t, "p2"), h(t, "t2"), 2}); },
         {"p2"},
         {"p2"}},
        {"a whole run of text (untagged)",
         [&](MarkupClipboard &t) { t.select({h(t, "p2"), h(t, "t2"), 0}, {h(t, "p2"), 0, 0}); },
         {"p2"},
         {"p2"}},
        // The highest-level element takes the tag like any other.
        {"the highest-level element", [](MarkupClipboard &t) { t.selectElement("root"); }, {"root"}, {"root"}},
        {"an insertion point at the top level",
         [&](MarkupClipboard &t) { t.select({h(t, "root"), h(t, "p1"), 0}, {h(t, "root"), h(t, "p1"), 0}); },
         {"root"},
         {"root"}},
    };
    // This holds each element's tag and Status before the paste. An empty Status means none was
    // set.
    const std::map<std::string, std::pair<std::string, std::string>> was = {
        {"root", {"Chapter", ""}}, {"p1", {"Para", ""}}, {"p2", {"Para", "draft"}},
        {"p3", {"Para", ""}},      {"n1", {"Note", ""}}, {"p4", {"Para", ""}}};
    // Each row starts a new session, restarts the plug-in and rebuilds the document, so that
    // pastes from earlier rows leave no trace.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        startSession();
        startLinkedPlugin();
        build();
        selectElement("src");
        choose("hvar_CopyMarkup");
        // The count is taken after the copy, so the copy's own report is not mistaken for a paste
        // report.
        const size_t n = driver().alertTexts().size();
        row.select(*this);
        choose("hvar_PasteMarkup");
        // gtest evaluates the streamed message only when the expectation fails, so [0] is read
        // only when at least one alert exists.
        EXPECT_TRUE(alertsSince(n).empty()) << alertsSince(n)[0];
        for (const auto &[name, tagAndStatus] : was) {
            SCOPED_TRACE(name);
            // Elements the selection does not reach must keep both their tag and their Status. For
            // the insertion point in the Note, p4 stays Para with no Status while n1 becomes Warn.
            EXPECT_EQ(tagOf(name), row.retagged.count(name) ? "Warn" : tagAndStatus.first);
            EXPECT_EQ(value(name, "Status"), row.valued.count(name) ? "final" : tagAndStatus.second);
        }
        // Identifiers stay the targets' own.
        EXPECT_EQ(value("p1", "Id"), "P1");
        EXPECT_EQ(value("p1", "Ref"), "");
        EXPECT_EQ(value("src", "Status"), "final");
    }
}

// A recorded attribute without values empties the target's only with the
// paste-empty setting on.
TEST_F(MarkupClipboard, AnEmptyRecordedValuePastesOnlyWithPasteEmptyOn)
{
    build();
    selectElement("src");
    // The copy records Audience with no values, along with Status "final".
    choose("hvar_CopyAttrs");
    selectElement("p3");
    choose("hvar_PasteMarkup");
    // With the paste-empty setting off, the empty recorded Audience leaves p3's "all" in place.
    EXPECT_EQ(value("p3", "Audience"), "all");
    // The setting is turned on here and reset to 0 by TearDown.
    ar_GeneralSettings.Setting15 = 1;
    choose("hvar_PasteMarkup");
    // The same paste now empties Audience, while Status keeps the copied value.
    EXPECT_EQ(value("p3", "Audience"), "");
    EXPECT_EQ(value("p3", "Status"), "final");
}

// A retag FrameMaker would refuse (an element of another type) and an
// attribute write it refuses are reported; the rest is pasted.
TEST_F(MarkupClipboard, RefusedRetagsAndAttributeWritesAreReported)
{
    // build() creates the first document, which the end of this test returns to with the marker's
    // markup still on the clipboard.
    build();
    // A document with a marker element to paste onto.
    hvtest::DocBuilder mb(session(), "C:\\Docs\\marks.fm");
    // Mark is defined as a marker element. Para and Caution share the second argument "Body".
    mb.def("Para", "Body").def("Caution", "Body").def("Mark", "", FV_FO_MARKER);
    for (const char *tag : {"Para", "Caution", "Mark"})
        mb.attr(tag, "Status");
    // m is a marker inside paragraph p, w is the Caution holding Status "final", and q is an empty
    // Para.
    F_ObjHandleT marks = mb.build(E("Chapter", {E("Para", {E("Mark").marker("Index", "x").as("m")}).as("p"),
                                                E("Caution").as("w").set("Status", "final"), E("Para").as("q")})
                                      .as("top"));
    clickWindow(marks);
    fmsim::Document &md = *session().area<fmsim::DocState>().doc(marks);
    ASSERT_TRUE(fmsim::selectAsUser(md, mb["w"], fmsim::UserSelection::Element));
    choose("hvar_CopyMarkup");
    ASSERT_TRUE(fmsim::selectAsUser(md, mb["m"], fmsim::UserSelection::Element));
    size_t n = driver().alertTexts().size();
    choose("hvar_PasteMarkup");
    EXPECT_EQ(alertsSince(n),
              (std::vector<std::string>{kMessageHeader + "The markup could not be pasted in full.\n\n"
                                                         "Elements that kept their tag instead of \"Caution\": 1\n"
                                                         "Elements whose attributes could not be changed: 0"}));
    StringT v = NULL;
    hv_AttrGetValue(marks, mb["m"], "Status", &v);
    EXPECT_EQ(hvtest::takeString(v), "final");

    // FrameMaker refuses the attribute write on the paragraph.
    fmsim::armFault(session(), fmsim::Fault::SetAttributes);
    ASSERT_TRUE(fmsim::selectAsUser(md, mb["q"], fmsim::UserSelection::Element));
    n = driver().alertTexts().size();
    choose("hvar_PasteMarkup");
    EXPECT_EQ(alertsSince(n),
              (std::vector<std::string>{kMessageHeader + "The markup could not be pasted in full.\n\n"
                                                         "Elements that kept their tag instead of \"Caution\": 0\n"
                                                         "Elements whose attributes could not be changed: 1"}));
    F_ObjHandleT def = F_ApiGetId(marks, mb["q"], FP_ElementDef);
    // The retag went through even though the attribute write was refused, so q now has the Caution
    // tag.
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(marks, def, FP_Name)), "Caution");

    // The marker's markup onto the highest-level element: a container
    // cannot become a marker, there as anywhere.
    ASSERT_TRUE(fmsim::selectAsUser(md, mb["m"], fmsim::UserSelection::Element));
    // The clipboard now holds tag Mark and Status "final", which the marker received from the
    // first paste.
    choose("hvar_CopyMarkup");
    ASSERT_TRUE(fmsim::selectAsUser(md, mb["top"], fmsim::UserSelection::Element));
    n = driver().alertTexts().size();
    choose("hvar_PasteMarkup");
    EXPECT_EQ(alertsSince(n),
              (std::vector<std::string>{kMessageHeader + "The markup could not be pasted in full.\n\n"
                                                         "Elements that kept their tag instead of \"Mark\": 1\n"
                                                         "Elements whose attributes could not be changed: 0"}));
    def = F_ApiGetId(marks, mb["top"], FP_ElementDef);
    // The container keeps its Chapter tag, and the report counts it as one element that kept its
    // tag.
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(marks, def, FP_Name)), "Chapter");

    // A tag the target document does not define: the attributes still go.
    clickWindow(doc_);
    selectElement("p2");
    n = driver().alertTexts().size();
    choose("hvar_PasteMarkup");
    EXPECT_TRUE(alertsSince(n).empty());
    EXPECT_EQ(tagOf("p2"), "Para");
    EXPECT_EQ(value("p2", "Status"), "final");
}

// Markup copied from a document of another EDD, where Id and Ref are
// plain strings (or not declared at all, as an XML import leaves them),
// pasted onto a document where they are an ID and references: each
// attribute is judged by the target's definition. An ID another element
// holds and a reference naming no ID are not written and are named in
// the report; a read-only attribute keeps its value.
TEST_F(MarkupClipboard, TheTargetsDefinitionJudgesIdsReferencesAndReadOnly)
{
    using Values = std::vector<std::string>;
    struct Row {
        const char *what;
        // Warn declares Id and Ref in the source document as plain strings. On Note they are set
        // without any declaration at all.
        const char *sourceTag;                                // Warn declares them, Note does not
        std::vector<std::pair<std::string, Values>> source;
        std::vector<std::string> targets;                     // all selected together
        std::map<std::string, std::map<std::string, std::string>> after;
        // This is the comma-separated list of attribute names the report must end with. An empty
        // string means the paste must raise no alert.
        const char *notPasted;                                // "" : no report
    };
    // In the two-element row, p2 takes NEW first, so writing it again on p3 would repeat it. p3
    // therefore keeps no Id, while both elements get Ref P1. When an element's own ID is pasted
    // back onto it, the paste is accepted without a report.
    const std::vector<Row> rows = {
        {"an ID another element holds, a reference to no ID",
         "Warn", {{"Id", {"P1"}}, {"Ref", {"NOPE"}}, {"Status", {"final"}}}, {"p2"},
         {{"p1", {{"Id", "P1"}}}, {"p2", {{"Id", ""}, {"Ref", ""}, {"Status", "final"}}}}, "Id, Ref"},
        {"a fresh ID and a reference to a held one",
         "Warn", {{"Id", {"NEW"}}, {"Ref", {"W1"}}}, {"p2"},
         {{"p2", {{"Id", "NEW"}, {"Ref", "W1"}}}, {"w", {{"Id", "W1"}}}}, ""},
        {"a fresh ID onto two elements: the second would repeat it",
         "Warn", {{"Id", {"NEW"}}, {"Ref", {"P1"}}}, {"p2", "p3"},
         {{"p2", {{"Id", "NEW"}, {"Ref", "P1"}}}, {"p3", {{"Id", ""}, {"Ref", "P1"}}}}, "Id"},
        {"an element's own ID pasted back onto it",
         "Warn", {{"Id", {"P1"}}}, {"p1"}, {{"p1", {{"Id", "P1"}}}}, ""},
        {"attributes its definition does not declare",
         "Note", {{"Id", {"W1"}}, {"Ref", {"GONE"}}, {"Status", {"draft"}}}, {"p3"},
         {{"p3", {{"Id", ""}, {"Ref", ""}, {"Status", "draft"}}}, {"w", {{"Id", "W1"}}}}, "Id, Ref"},
        {"references each naming a held ID",
         "Warn", {{"Refs", {"P1", "W1"}}}, {"p2"}, {{"p2", {{"Refs", "P1 W1"}}}}, ""},
        {"references one of which names no ID",
         "Warn", {{"Refs", {"P1", "NOPE"}}}, {"p2"}, {{"p2", {{"Refs", ""}}}}, "Refs"},
        {"two values for a single reference",
         "Warn", {{"Ref", {"P1", "W1"}}}, {"p2"}, {{"p2", {{"Ref", ""}}}}, "Ref"},
        {"a read-only attribute", "Warn", {{"Locked", {"changed"}}, {"Status", {"final"}}}, {"p1"},
         {{"p1", {{"Locked", "kept"}, {"Status", "final"}}}}, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        startSession();
        startLinkedPlugin();
        // In the target, every tag declares Id as an ID, Ref as a single reference, Refs as a list
        // of references, Status, and Locked as a read-only string (last argument 1).
        hvtest::DocBuilder tb(session(), "C:\\Docs\\target.fm");
        tb.def("Para", "Body").def("Warn", "Body");
        for (const char *tag : {"Chapter", "Para", "Warn"}) {
            tb.attr(tag, "Id", FV_AT_UNIQUE_ID).attr(tag, "Ref", FV_AT_UNIQUE_IDREF);
            tb.attr(tag, "Refs", FV_AT_UNIQUE_IDREFS).attr(tag, "Status");
            tb.attr(tag, "Locked", FV_AT_STRING, {}, 1);
        }
        F_ObjHandleT target = tb.build(E("Chapter", {E("Para", {T("One")}).as("p1").set("Id", "P1").set("Locked", "kept"),
                                                     E("Para", {T("Two")}).as("p2"), E("Para", {T("Three")}).as("p3"),
                                                     E("Warn", {T("Four")}).as("w").set("Id", "W1").set("Ref", "P1")})
                                           .as("root"));
        // In the source, Warn declares Id, Ref, Status and Locked with the default type and Refs
        // as a list of strings. Note declares only Status.
        hvtest::DocBuilder sb(session(), "C:\\Docs\\imported.fm");
        sb.def("Warn", "Body").def("Note", "Body").attr("Note", "Status");
        for (const char *name : {"Id", "Ref", "Status", "Locked"})
            sb.attr("Warn", name);
        sb.attr("Warn", "Refs", FV_AT_STRINGS);
        hvtest::Node from = E(row.sourceTag, {T("Source")}).as("src");
        // setAll writes each listed name even where the source tag does not declare it, which is
        // how the Note row carries Id and Ref.
        for (const auto &[name, values] : row.source)
            from.setAll(name, values);
        F_ObjHandleT source = sb.build(E("Chapter", {from}));

        clickWindow(source);
        ASSERT_TRUE(fmsim::selectAsUser(sb.doc(), sb["src"], fmsim::UserSelection::Element));
        choose("hvar_CopyAttrs");
        clickWindow(target);
        // Several targets are selected as one range from the first target up to w, which is
        // excluded. For {p2, p3} this covers p2 and p3.
        if (row.targets.size() == 1)
            ASSERT_TRUE(fmsim::selectAsUser(tb.doc(), tb[row.targets[0]], fmsim::UserSelection::Element));
        else {
            F_ElementRangeT r{{tb["root"], tb[row.targets.front()], 0}, {tb["root"], tb["w"], 0}};
            F_ApiSetElementRange(0, target, FP_ElementSelection, &r);
        }
        const size_t n = driver().alertTexts().size();
        choose("hvar_PasteMarkup");
        // Copy Attributes recorded no tag, so the report names an empty tag and counts no retags.
        // Only the last line lists the refused attributes.
        if (*row.notPasted)
            EXPECT_EQ(alertsSince(n),
                      (std::vector<std::string>{kMessageHeader + "The markup could not be pasted in full.\n\n"
                                                                 "Elements that kept their tag instead of \"\": 0\n"
                                                                 "Elements whose attributes could not be changed: 0\n"
                                                                 "Attributes not pasted, since their value would "
                                                                 "repeat another element's ID or name no ID: " +
                                                row.notPasted}));
        else
            EXPECT_TRUE(alertsSince(n).empty()) << alertsSince(n)[0];
        for (const auto &[elem, values] : row.after)
            for (const auto &[attr, want] : values) {
                // The values are joined with single spaces, so Refs {P1, W1} reads "P1 W1" and an
                // attribute that is absent or empty reads "".
                std::string got;
                F_AttributesT attrs = F_ApiGetAttributes(target, tb[elem]);
                for (UIntT i = 0; i < attrs.len; ++i)
                    if (attr == attrs.val[i].name)
                        for (UIntT k = 0; k < attrs.val[i].values.len; ++k)
                            got += (k ? " " : "") + std::string(attrs.val[i].values.val[k]);
                // The attribute list is fetched fresh for each checked pair and released right
                // after it is read.
                F_ApiDeallocateAttributes(&attrs);
                EXPECT_EQ(got, want) << elem << " " << attr;
            }
    }
}

// An element with 699 attributes is recorded and pasted like any other.
TEST_F(MarkupClipboard, AnElementWith699AttributesIsRecordedLikeAnyOther)
{
    hvtest::DocBuilder big(session(), "C:\\Docs\\big.fm");
    big.def("Big", "Body");
    // Big declares A1 to A699 with the default type. Element a sets only A1 and A699, and b sets
    // none.
    for (int i = 1; i <= 699; ++i)
        big.attr("Big", "A" + std::to_string(i));
    F_ObjHandleT d = big.build(E("Chapter", {E("Big").as("a").set("A699", "last").set("A1", "first"), E("Big").as("b")}));
    clickWindow(d);
    fmsim::Document &dd = *session().area<fmsim::DocState>().doc(d);
    ASSERT_TRUE(fmsim::selectAsUser(dd, big["a"], fmsim::UserSelection::Element));
    choose("hvar_CopyAttrs");
    EXPECT_EQ(ar_MarkupClipboard.nothingRecorded, 0);
    // All 699 declared attributes are recorded, including the 697 that hold no value.
    EXPECT_EQ(ar_MarkupClipboard.recordedAttrs.len, 699u);
    EXPECT_NE(driver().alertTexts().back().find("  Name:  A1\n  Values: first\n"), std::string::npos);
    ASSERT_TRUE(fmsim::selectAsUser(dd, big["b"], fmsim::UserSelection::Element));
    // The paste carries A699 "last", the final attribute of the list, onto b.
    choose("hvar_PasteMarkup");
    StringT v = NULL;
    hv_AttrGetValue(d, big["b"], "A699", &v);
    EXPECT_EQ(hvtest::takeString(v), "last");
}

// The attributes of several selected elements merged into one list, as the
// modeless editor shows them: a read-only definition (fields 1 to 3) is
// passed over with the skip flag, values are gathered without repeats.
TEST_F(MarkupClipboard, SeveralSelectedElementsMergeWithoutReadOnlyAttributes)
{
    hvtest::DocBuilder mb(session(), "C:\\Docs\\merge.fm");
    // Locked has field value 1 and Fixed has 3, which falls in the read-only range of 1 to 3,
    // while Open has 0. All three are writable-looking strings otherwise.
    mb.def("Para", "Body").attr("Para", "Status").attr("Para", "Locked", FV_AT_STRING, {}, 1);
    mb.attr("Para", "Fixed", FV_AT_STRING, {}, 3).attr("Para", "Open", FV_AT_STRING, {}, 0);
    F_ObjHandleT d = mb.build(E("Chapter", {E("Para").as("a").set("Status", "x").set("Locked", "l"),
                                            E("Para").as("b").set("Status", "y").set("Fixed", "f"),
                                            E("Para").as("c").set("Status", "x").set("Open", "o")}));
    // The end location pairs the parent with child 0, which closes the range at the end of the
    // parent, so the selection covers a, b and c.
    F_ElementRangeT r{{mb.doc().element(mb["a"])->parent, mb["a"], 0}, {mb.doc().element(mb["a"])->parent, 0, 0}};
    F_ApiSetElementRange(0, d, FP_ElementSelection, &r);
    F_IntsT selected = hv_ElemsGetSelected(d, 1, 1);
    ASSERT_EQ(selected.len, 3u);
    F_AttributesT merged = {0, NULL};
    // The merged list starts empty and is filled by merging one element at a time in selection
    // order.
    hv_AttrsInit(&merged, 0, 0);
    for (UIntT i = 0; i < selected.len; ++i) {
        F_AttributesT one = F_ApiGetAttributes(d, F_ObjHandleT(selected.val[i]));
        // The last flag is the skip flag that passes over read-only definitions. Locked on a and
        // Fixed on b are therefore left out even though they are set.
        hv_AttrsMerge(&merged, &one, 1, d, F_ObjHandleT(selected.val[i]));
        hv_AttrsFree(&one);
    }
    hv_IntsFree(&selected);
    std::map<std::string, std::vector<std::string>> got;
    for (UIntT i = 0; i < merged.len; ++i) {
        std::vector<std::string> values;
        for (UIntT k = 0; k < merged.val[i].values.len; ++k)
            values.push_back(merged.val[i].values.val[k]);
        got[merged.val[i].name] = values;
    }
    hv_AttrsFree(&merged);
    // Status gathers x from a and y from b, and the second x from c is not repeated. Open comes
    // only from c.
    EXPECT_EQ(got, (std::map<std::string, std::vector<std::string>>{{"Status", {"x", "y"}}, {"Open", {"o"}}}));
}

// A selected graphic stands for the graphic element behind its frame:
// markup copied from it, and pasted onto it.
TEST_F(MarkupClipboard, ASelectedGraphicStandsForItsElement)
{
    using hvtest::G;
    b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\figure.fm");
    // Figure is a graphic element. Its anchored frame holds inset g, which is what the user
    // selects.
    b_->def("Para", "Body").def("Figure", "", FV_FO_GRAPHIC);
    for (const char *tag : {"Chapter", "Para", "Figure"})
        b_->attr(tag, "Status");
    doc_ = b_->build(E("Chapter", {E("Figure")
                                       .as("fig")
                                       .set("Status", "approved")
                                       .frame(G(FO_AFrame, {G(FO_Inset).file("C:\\Art\\a.png").as("g")})),
                                   E("Para", {T("One")}).as("p").set("Status", "draft")}));
    clickWindow(doc_);

    // Selecting the inset stands for the Figure element behind it, so Copy Attributes records
    // Status "approved".
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(doc(), {(*b_)["g"]}));
    choose("hvar_CopyAttrs");
    selectElement("p");
    choose("hvar_PasteMarkup");
    EXPECT_EQ(value("p", "Status"), "approved");

    // Status is set directly on p, which is still selected from the paste, so the next copy
    // records "final" from it.
    hv_AttrSetValue(doc_, (*b_)["p"], "Status", "final");
    choose("hvar_CopyAttrs");
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(doc(), {(*b_)["g"]}));
    choose("hvar_PasteMarkup");
    EXPECT_EQ(value("fig", "Status"), "final");
    // Copy Attributes records no tag, so the Figure keeps its tag while taking the new Status.
    EXPECT_EQ(tagOf("fig"), "Figure");
}

} // namespace
