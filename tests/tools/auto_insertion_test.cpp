// auto_insertion_test.cpp -- auto-insertion as the user meets it: an
// element inserted in a chapter whose flow "HV_AutoInsertions" holds
// templates receives its template's contents (found in the flow's order,
// passing over what is no template), the user's clipboard comes through
// unchanged, and the Autoinsertion Settings dialog, chosen from the
// plug-in's menu, switches it on and lists the tags it leaves alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Common/documents/element_tree.h"
#include "Common/documents/session_docs.h"
#include "Common/text/string_lists.h"
#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/model/selection_clipboard.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/attr_settings_doc.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/settings_session.h"
#include "tools/attr_settings.h"
#include "tools/auto_insertion.h"
#include "tools/settings_store.h"

namespace {

using Act = fmsim::DialogAction;
using hvtest::E;
using hvtest::G;
using hvtest::T;

// An element's contents as an outline: tags, and text in quotes, one
// level a space deeper.
std::string contentsOf(fmsim::Document &d, fmsim::Handle elem, int depth = 0)
{
    std::string out;
    for (fmsim::Handle c = d.element(elem)->first; c; c = d.element(c)->next) {
        const fmsim::Element *e = d.element(c);
        out += std::string(size_t(depth), ' ') + (e->def ? d.tagOf(c) : "\"" + e->text + "\"") + "\n";
        out += contentsOf(d, c, depth + 1);
    }
    return out;
}

const char *kNote = "Para\n \"First note template.\"\n";
const char *kStep = "Para\n \"Do this.\"\nPara\n \"Then that.\"\n";
const char *kSection = "Title\n \"New section\"\nSection\n Title\n  \"Subsection\"\n";

// The plug-in linked into this program and started, its settings set by
// each test; the fixture chapter open on screen.
class AutoInsertion : public hvtest::StartedPluginTest {
protected:
    void SetUp() override
    {
        StartedPluginTest::SetUp();
        fmsim::writeFile(session(), "C:\\Docs\\templates.fm", hvtest::fixtureText("auto_insertions.fm"));
        int status = 0;
        doc = fmsim::openFile(session(), "C:\\Docs\\templates.fm", true, false, status);
        ASSERT_NE(doc, 0u);
        ar_GeneralSettings.Setting12 = 1;
        ar_GeneralSettings.Setting7 = 0;
    }
    fmsim::Document &d() { return *session().area<fmsim::DocState>().doc(doc); }
    fmsim::Handle at(const std::string &path) { return fmsim::elementAtPath(d(), path); }
    // The user inserts an element of the tag at the end of the element.
    fmsim::Handle insertAtEndOf(fmsim::Handle parent, const std::string &tag)
    {
        EXPECT_TRUE(fmsim::selectAsUser(d(), parent, fmsim::UserSelection::End));
        return fmsim::insertAsUser(session(), d(), tag).element;
    }
    fmsim::Handle insert(const std::string &tag) { return insertAtEndOf(at("Chapter"), tag); }
    // The root of the nth flow of a text frame in a frame that holds an
    // element, from 1 (the fixture's flows 2 and 4 to 9).
    fmsim::Handle templateRoot(int n)
    {
        int seen = 0;
        for (fmsim::Handle fh : d().flows) {
            const fmsim::Flow *f = d().flow(fh);
            if (f->name.empty() && f->root && ++seen == n)
                return f->root;
        }
        return 0;
    }
    void exclude(const std::vector<std::string> &tags)
    {
        hv_StringsFree(&ar_GeneralSettings.Setting13);
        hv_StringsInit(&ar_GeneralSettings.Setting13, 0, 0);
        for (const auto &t : tags)
            hv_StringsPush(&ar_GeneralSettings.Setting13, t.c_str());
    }

    F_ObjHandleT doc = 0;
};

// The walk: the flow's text frames in order, in each its anchored frames
// in text order, in each only a first graphic that is a text frame, whose
// flow's highest-level element of exactly the tag is the template.
TEST_F(AutoInsertion, TheTemplateIsTheFirstOfItsTagInTheFlowsOrder)
{
    struct {
        const char *tag;
        int root;              // the template: the nth framed flow's root, 0 none
        const char *contents;  // what the inserted element then holds
    } rows[] = {
        {"Note", 2, kNote},                         // the first of two, past a frame of plain text
        {"Step", 5, kStep},                         // in the second text frame; the one behind a picture passed over
        {"STEP", 4, "Para\n \"Upper-case step.\"\n"},
        {"Section", 6, kSection},
        {"Para", 0, ""},                            // the flow's own elements are no templates
        {"Title", 0, ""},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.tag);
        FA_errno = FE_Success;
        EXPECT_EQ(ar_FindAutoInsertTemplate(doc, r.tag), r.root ? templateRoot(r.root) : 0u);
        // The picture's frame is passed over without reading a text
        // frame's property of the picture.
        EXPECT_EQ(FA_errno, FE_Success);
        fmsim::Handle e = insert(r.tag);
        ASSERT_NE(e, 0u);
        EXPECT_EQ(contentsOf(d(), e), r.contents);
    }
    // The Step template stands in the flow's second text frame, the one
    // behind the picture in its first.
    auto textFrameOf = [&](fmsim::Handle root) {
        F_ObjHandleT flow = hv_ObjGetFlow(doc, root);
        F_ObjHandleT aframe = F_ApiGetId(doc, F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow), FP_FrameParent);
        return F_ApiGetId(doc, aframe, FP_InTextFrame);
    };
    F_ObjHandleT first = F_ApiGetId(doc, hv_DocGetFlow(doc, ar_AUTO_INSERT_FLOW, 1), FP_FirstTextFrameInFlow);
    EXPECT_EQ(textFrameOf(templateRoot(1)), first);
    EXPECT_EQ(textFrameOf(templateRoot(5)), F_ApiGetId(doc, first, FP_NextTextFrameInFlow));
    EXPECT_EQ(ar_FindAutoInsertTemplate(doc, ""), 0u);
    EXPECT_EQ(ar_FindAutoInsertTemplate(0, "Note"), 0u);
    EXPECT_EQ(ar_AutoInsertContent(doc, 0), 0);
    EXPECT_EQ(d().checkParagraphs(), "");
}

// After the paste the insertion point stands at the end of the deepest
// first child's content, where the user goes on typing; auto-population
// then fills the new element's attributes.
TEST_F(AutoInsertion, TheInsertionPointEndsInTheFirstParagraphAndAutoPopulationFollows)
{
    ASSERT_EQ(ar_ReadAttrSettings(hvtest::buildAttrSettingsDoc(session(), {{"Kind (Note)", "1", {"tip"}}})), 1);
    clickWindow(doc);
    ar_GeneralSettings.Setting7 = 1;
    fmsim::Handle note = insert("Note");
    ASSERT_NE(note, 0u);
    EXPECT_EQ(contentsOf(d(), note), kNote);
    fmsim::Handle firstPara = d().element(note)->first;
    F_ElementRangeT sel = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    EXPECT_EQ(sel.beg.parentId, firstPara);
    EXPECT_EQ(sel.beg.childId, 0u);
    EXPECT_EQ(sel.end.parentId, sel.beg.parentId);
    EXPECT_EQ(sel.end.childId, sel.beg.childId);
    EXPECT_EQ(sel.end.offset, sel.beg.offset);
    bool filled = false;
    for (const auto &a : d().attributesOf(note))
        filled = filled || (a.name == "Kind" && a.values == std::vector<std::string>{"tip"});
    EXPECT_TRUE(filled);
    ar_FreeAttrSettingList(&ar_AttrSettings);
}

// FrameMaker's clipboard is only borrowed: whatever the user had copied
// (or nothing) is there again afterwards, also when the copy or the paste
// fails, and a copy that failed never pastes the user's clipboard into
// the new element.
TEST_F(AutoInsertion, TheUsersClipboardIsTheSameBeforeAndAfter)
{
    struct {
        bool userCopied;
        std::optional<fmsim::Fault> fault;
        const char *tag;
        const char *contents;
    } rows[] = {
        {true, {}, "Step", kStep},
        {false, {}, "Step", kStep},
        {true, fmsim::Fault::Copy, "Step", ""},
        {false, fmsim::Fault::Copy, "Step", ""},
        {true, fmsim::Fault::Paste, "Step", ""},
        {true, {}, "Empty", ""},    // nothing to copy: the copy fails
        {true, {}, "Title", ""},    // no template
    };
    auto faultName = [](std::optional<fmsim::Fault> f) {
        return !f ? "none" : *f == fmsim::Fault::Copy ? "copy" : "paste";
    };
    fmsim::DocState &st = session().area<fmsim::DocState>();
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.tag << " copied " << r.userCopied << " fault " << faultName(r.fault));
        // As after a start: nothing ever copied.
        st.clipboard.clear();
        st.clipboardFull = false;
        if (r.userCopied) {
            ASSERT_TRUE(fmsim::selectAsUser(d(), at("Chapter/Para"), fmsim::UserSelection::Element));
            ASSERT_EQ(F_ApiCopy(doc, 0), FE_Success);
        }
        const std::string before = fmsim::dumpClipboard(session());
        EXPECT_NE(before.find(r.userCopied ? "\"Intro.\"" : "(empty)"), std::string::npos) << before;
        if (r.fault)
            fmsim::armFault(session(), *r.fault);
        fmsim::Handle e = insert(r.tag);
        ASSERT_NE(e, 0u);
        EXPECT_EQ(contentsOf(d(), e), r.contents);
        // Nothing pasted: the insertion point stays in the new element,
        // not on the template.
        if (!*r.contents) {
            EXPECT_EQ(F_ApiGetElementRange(0, doc, FP_ElementSelection).beg.parentId, e);
        }
        EXPECT_EQ(fmsim::dumpClipboard(session()), before);
        EXPECT_NE(before.find("stack: empty"), std::string::npos);
        fmsim::clearFaults(session());
    }
}

TEST_F(AutoInsertion, TheSwitchAndTheExcludedTagsAreTestedExactly)
{
    struct {
        IntT on;
        std::vector<std::string> excluded;
        bool noteFilled, stepFilled;
    } rows[] = {
        {1, {}, true, true},
        {0, {}, false, false},
        {1, {"Note"}, false, true},
        {1, {"note", "STEP"}, true, true},   // another case excludes nothing
        {1, {"Step", "Note"}, false, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "on " << r.on << " excluded " << r.excluded.size());
        ar_GeneralSettings.Setting12 = r.on;
        exclude(r.excluded);
        EXPECT_EQ(contentsOf(d(), insert("Note")), r.noteFilled ? kNote : "");
        EXPECT_EQ(contentsOf(d(), insert("Step")), r.stepFilled ? kStep : "");
    }
}

// A template holding an element of its own tag fills the new element
// once: the inner one stays as the template has it. An element inserted
// into its own template (the user editing the templates) gets nothing,
// so the template is never pasted into itself; one inserted into another
// tag's template gets its own.
TEST_F(AutoInsertion, ATemplateIsNeverPastedIntoItself)
{
    fmsim::Handle section = insert("Section");
    EXPECT_EQ(contentsOf(d(), section), kSection);

    struct {
        int root;              // the template the user inserts into
        const char *tag;
        const char *contents;
    } rows[] = {
        {5, "Section", kSection},    // into the Step template
        {3, "Note", kNote},          // the second Note template is not the first one's
        {6, "Section", ""},          // the Section template itself
        {2, "Note", ""},             // the first Note template
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.tag << " into template " << r.root);
        fmsim::Handle tmpl = templateRoot(r.root);
        const std::string before = contentsOf(d(), tmpl);
        fmsim::Handle e = insertAtEndOf(tmpl, r.tag);
        ASSERT_NE(e, 0u);
        EXPECT_EQ(contentsOf(d(), e), r.contents);
        EXPECT_EQ(contentsOf(d(), tmpl).substr(0, before.size()), before);
    }
    // Nested inside the inner Section of the Section template too.
    fmsim::Handle inner = d().element(templateRoot(6))->first;
    inner = d().element(inner)->next;
    ASSERT_EQ(d().tagOf(inner), "Section");
    EXPECT_EQ(contentsOf(d(), insertAtEndOf(inner, "Section")), "");
    EXPECT_EQ(d().checkParagraphs(), "");
}

// A document without the flow, or with it under another letter case.
TEST_F(AutoInsertion, TheFlowIsFoundByNameIgnoringCaseAndMayBeMissing)
{
    for (const char *name : {"hv_autoinsertions", "Other"}) {
        SCOPED_TRACE(name);
        hvtest::DocBuilder b(session(), std::string("C:\\Docs\\") + name + ".fm");
        b.def("Para", "Body").def("Fig", "", FV_FO_GRAPHIC).refPage("Reference");
        b.flow(name, E("Templates", {E("Para", {E("Fig").frame(G(FO_AFrame, {G(FO_TextFrame).flow(
                                                             E("Note", {E("Para", {T("From the template.")})}))}))})}));
        b.flowFrame(name, fmsim::kRefPage, 1);
        b.build(E("Chapter", {E("Para", {T("x")}).as("p")}));
        ASSERT_TRUE(fmsim::selectAsUser(b.doc(), b["p"], fmsim::UserSelection::After));
        fmsim::Handle e = fmsim::insertAsUser(session(), b.doc(), "Note").element;
        ASSERT_NE(e, 0u);
        EXPECT_EQ(contentsOf(b.doc(), e), std::string(name) == "Other" ? "" : "Para\n \"From the template.\"\n");
    }
}

// ---- The settings dialog, from the plug-in's menu --------------------

const std::string kDialog = "ar_AutoInsertSettings";

class AutoInsertSettings : public hvtest::SettingsSessionTest {
protected:
    // Command 32 stands in no menu and has no shortcut, so it comes as
    // FrameMaker calls it for a command chosen from a menu the user has
    // customised; the actions work its dialogs and must all be taken.
    void openDialog(const std::vector<Act> &actions)
    {
        for (const Act &a : actions)
            dialogs().queue(a);
        session().callCommand(32);
        EXPECT_EQ(dialogs().pending(), 0u);
        dialogs().clearQueue();
        EXPECT_EQ(dialogs().openCount(), 0u) << "a dialog was left open";
    }
    fmsim::DialogSnapshot shownView() { return SettingsSessionTest::shownView(kDialog); }
    // A chapter on screen whose templates fill Note and Step; what a Note
    // and a Step inserted into it then hold.
    std::pair<bool, bool> insertNoteAndStep()
    {
        hvtest::DocBuilder b(session(), "C:\\Docs\\c" + std::to_string(++docs_) + ".fm");
        b.def("Para", "Body").def("Fig", "", FV_FO_GRAPHIC).refPage("Reference");
        b.flow("HV_AutoInsertions",
               E("Templates", {E("Para", {E("Fig").frame(G(FO_AFrame, {G(FO_TextFrame).flow(
                                                           E("Note", {E("Para", {T("n")})}))})),
                                          E("Fig").frame(G(FO_AFrame, {G(FO_TextFrame).flow(
                                                           E("Step", {E("Para", {T("s")})}))}))})}));
        b.flowFrame("HV_AutoInsertions", fmsim::kRefPage, 1);
        F_ObjHandleT chapter = b.build(E("Chapter", {E("Para", {T("x")}).as("p")}));
        auto filled = [&](const char *tag) {
            EXPECT_TRUE(fmsim::selectAsUser(b.doc(), b["p"], fmsim::UserSelection::After));
            fmsim::Handle e = fmsim::insertAsUser(session(), b.doc(), tag).element;
            EXPECT_NE(e, 0u);
            return e && b.doc().element(e)->first != 0;
        };
        std::pair<bool, bool> both;
        both.first = filled("Note");
        both.second = filled("Step");
        F_ApiClose(chapter, FF_CLOSE_MODIFIED);
        return both;
    }
    int docs_ = 0;
};

TEST_F(AutoInsertSettings, TheDialogShowsWhatTheSettingsDocumentHolds)
{
    struct {
        std::string doc;        // "" the shipped one
        int active;
        std::vector<std::string> tags;
    } rows[] = {
        {"", 0, {}},
        {hvtest::shippedSettingsWith({{"Setting12", {"True"}}, {"Setting13", {"Note", "Title"}}}), 1, {"Note", "Title"}},
        {hvtest::shippedSettingsWith({{"Setting12", {"true"}}}), 0, {}},   // on only for exactly "True"
    };
    for (const auto &r : rows) {
        start(15, r.doc);
        const fmsim::MenuItemObject *cmd = fmsim::findCommand(session(), 32);
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->label, "Autoinsertion Settings (Haulwick)...");
        openDialog({Act::click(7)});
        fmsim::DialogSnapshot v = shownView();
        EXPECT_EQ(v.title, "HK - AutoInsertion Settings");
        ASSERT_EQ(v.items.size(), 8u);
        EXPECT_EQ(v.items[2].label, "Autoinsertion is active");
        EXPECT_EQ(v.items[3].label, "Disable autoinsertion for these elements:");
        EXPECT_EQ(v.items[5].label, "Edit List...");
        EXPECT_EQ(v.items[6].label, "OK");
        EXPECT_EQ(v.items[7].label, "Cancel");
        EXPECT_EQ(v.items[2].state, r.active);
        EXPECT_EQ(v.items[4].entries, r.tags);
        EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u) << "the settings document was left open";
        EXPECT_TRUE(driver().alerts().empty());
    }
}

// OK stores the box and the list, which take effect at once and are shown
// from the document at the next opening and after a restart.
TEST_F(AutoInsertSettings, OkSwitchesItOnWithTheListedTagsLeftAlone)
{
    start();
    EXPECT_EQ(insertNoteAndStep(), std::make_pair(false, false));   // shipped: off
    openDialog({
        Act::check(2, 1),
        Act::click(5),                                     // Edit List...: one tag
        Act::click(3).in("hv_DialogStringsListEditor"), Act::type(2, "Step"), Act::click(4), Act::click(8),
        Act::click(6),
    });
    EXPECT_EQ(dialogs().records(fmsim::DialogEventRecord::ShownModal, "hv_DialogStringsListEditor").back().view.title,
              "Edit Elements");
    // Edit List... kept the dialog up.
    auto events = dialogs().records(fmsim::DialogEventRecord::Event, kDialog);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1].answer, std::optional<int>(FR_ModalStayUp));
    EXPECT_EQ(storedGroupC("Setting12"), (std::vector<std::string>{"True"}));
    EXPECT_EQ(storedGroupC("Setting13"), (std::vector<std::string>{"Step"}));
    EXPECT_EQ(insertNoteAndStep(), std::make_pair(true, false));

    openDialog({Act::click(7)});
    EXPECT_EQ(shownView().items[2].state, 1);
    EXPECT_EQ(shownView().items[4].entries, (std::vector<std::string>{"Step"}));
    restart();
    EXPECT_EQ(insertNoteAndStep(), std::make_pair(true, false));
    // Off again, the list emptied.
    openDialog({Act::check(2, 0), Act::click(5), Act::select(2, "Step").in("hv_DialogStringsListEditor"), Act::click(5),
                Act::click(8), Act::click(6)});
    EXPECT_EQ(storedGroupC("Setting12"), (std::vector<std::string>{"False"}));
    EXPECT_EQ(storedGroupC("Setting13"), (std::vector<std::string>{}));
    EXPECT_EQ(insertNoteAndStep(), std::make_pair(false, false));
}

// Cancel and the close box leave the document and the settings in
// memory as they were, the edited list too.
TEST_F(AutoInsertSettings, CancelAndTheCloseBoxChangeNothing)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        start(15, hvtest::shippedSettingsWith({{"Setting12", {"True"}}, {"Setting13", {"Step"}}}));
        const std::string before = docBytes();
        openDialog({Act::check(2, 0), Act::click(5), Act::select(2, "Step").in("hv_DialogStringsListEditor"),
                    Act::click(5), Act::click(3), Act::type(2, "Note"), Act::click(4), Act::click(8),
                    closeBox ? Act::closeBox() : Act::click(7)});
        EXPECT_EQ(docBytes(), before);
        EXPECT_EQ(insertNoteAndStep(), std::make_pair(true, false));
        EXPECT_TRUE(driver().alerts().empty());
    }
}

TEST_F(AutoInsertSettings, WithoutTheSettingsDocumentOrTheDialogNothingOpens)
{
    start();
    expectNoDialogWithoutTheDocumentOrTheResource([&] { session().callCommand(32); }, kDialog);
}

} // namespace
