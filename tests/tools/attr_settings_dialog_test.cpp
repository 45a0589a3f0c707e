// attr_settings_dialog_test.cpp -- the Attribute Settings dialog as the
// user reaches it from the plug-in's menu: the settings shown from the
// settings document, what is usable as the selection and the check boxes
// change, settings and values added, edited, moved and deleted, and what
// OK, Cancel and the close box leave in the settings document and in
// memory (as the next insertion's auto-population shows).
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/model/selection_clipboard.h"
#include "platform/sim/user/user_actions.h"
#include "tests/support/doc_builder.h"
#include "tests/support/message_header.h"
#include "tests/support/settings_session.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::kMessageHeader;
using Act = fmsim::DialogAction;
using Acts = std::vector<Act>;

const std::string kDialog = "ar_AttributeSettings";
const std::string kPrompt = "hv_Dialog_DDown_WIDE";
const std::string kEditor = "hv_DialogStringsListEditor";
const std::string kExists = kMessageHeader + "The item you entered already exists.";
const std::string kEditedExists = kMessageHeader + "This item, as edited, is already in the list.";

// One stored setting, as the file-format text of an "Attribute" element.
struct Row {
    std::string name, active;
    std::vector<std::string> values = {}, choices = {};
    std::string makeDefaultsReal = "0", defaultsHandling = "1", restrict = "0";
};

// Text as the document file format writes it, and back.
const std::pair<std::string, std::string> kEntities[] = {{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}};

std::vector<std::string> escaped(const std::vector<std::string> &values)
{
    std::vector<std::string> out;
    for (std::string v : values) {
        for (const auto &[plain, entity] : kEntities)
            for (size_t at = v.find(plain); at != std::string::npos; at = v.find(plain, at + entity.size()))
                v.replace(at, plain.size(), entity);
        out.push_back(v);
    }
    return out;
}

std::string unescape(std::string s)
{
    for (size_t i = std::size(kEntities); i-- > 0;) {
        const auto &[plain, entity] = kEntities[i];
        for (size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + plain.size()))
            s.replace(at, entity.size(), plain);
    }
    return s;
}

std::string settingsOf(const std::vector<Row> &rows)
{
    std::string text;
    for (const Row &r : rows)
        text += "<element tag=\"Attribute\">" + hvtest::attributeText("Name", escaped({r.name})) +
                hvtest::attributeText("SettingsAreActive", {r.active}) +
                hvtest::attributeText("RestrictFromEditor", {r.restrict}) +
                hvtest::attributeText("MakeDefaultsReal", {r.makeDefaultsReal}) +
                hvtest::attributeText("DefaultsHandling", {r.defaultsHandling}) +
                hvtest::attributeText("AutoPopulateValues", escaped(r.values)) +
                hvtest::attributeText("Choices", escaped(r.choices)) + "</element>";
    return text;
}

// The "Attribute" elements of a settings document's text, in order, each
// as its attributes' values by name.
using Stored = std::map<std::string, std::vector<std::string>>;
std::vector<Stored> storedSettings(const std::string &text)
{
    std::vector<Stored> out;
    const std::string open = "<element tag=\"Attribute\"";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        Stored s;
        const size_t head = text.find('>', at);
        const size_t end = text[head - 1] == '/' ? head : text.find("</element>", head);
        for (size_t a = text.find("<attribute name=\"", head); a < end; a = text.find("<attribute name=\"", a + 1)) {
            const size_t nameFrom = a + 17;
            const std::string name = text.substr(nameFrom, text.find('"', nameFrom) - nameFrom);
            const size_t close = text.find("</attribute>", a);
            std::vector<std::string> &values = s[name];
            for (size_t v = text.find("<value>", a); v < close; v = text.find("<value>", v + 1)) {
                const size_t from = v + 7;
                values.push_back(unescape(text.substr(from, text.find("</value>", from) - from)));
            }
        }
        out.push_back(s);
    }
    return out;
}

std::vector<std::string> storedNames(const std::string &text)
{
    std::vector<std::string> names;
    for (const Stored &s : storedSettings(text))
        names.push_back(s.count("Name") && !s.at("Name").empty() ? s.at("Name")[0] : "(none)");
    return names;
}

// The value prompt answered with the text.
Acts valuePrompt(const std::string &text)
{
    return {Act::type(2, text).in(kPrompt), Act::click(4).in(kPrompt)};
}

Acts join(std::initializer_list<Acts> parts)
{
    Acts all;
    for (const Acts &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class AttrSettingsDialog : public hvtest::SettingsSessionTest {
protected:
    void startWith(const std::vector<Row> &rows, int fm = 15)
    {
        start(fm, hvtest::shippedSettingsWith({}, settingsOf(rows)));
    }
    // Attribute Settings from its menu; the actions work the dialog.
    void openDialog(const Acts &actions)
    {
        const size_t docs = session().area<fmsim::DocState>().docs.size();
        choose("hvar_Attr_Settings", actions);
        EXPECT_EQ(dialogs().openCount(), 0u) << "a dialog was left open";
        EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), docs) << "the settings document was left open";
    }
    fmsim::DialogSnapshot shown() { return shownView(kDialog); }
    fmsim::DialogSnapshot left() { return closedView(kDialog); }

    // A user's document with Para elements that have Status and ID; a new
    // Para inserted after the first one shows what the settings in memory
    // fill in.
    std::map<std::string, std::string> insertedPara()
    {
        hvtest::DocBuilder b(session(), "C:\\Docs\\guide.fm");
        b.def("Para", "Body").attr("Para", "Status").attr("Para", "ID");
        F_ObjHandleT doc = b.build(E("Chapter", {E("Para", {T("One")}).as("p")}));
        fmsim::Document &d = *session().area<fmsim::DocState>().doc(doc);
        EXPECT_TRUE(fmsim::selectAsUser(d, b["p"], fmsim::UserSelection::After));
        fmsim::UserEdit edit = fmsim::insertAsUser(session(), d, "Para");
        std::map<std::string, std::string> values;
        F_AttributesT attrs = F_ApiGetAttributes(doc, edit.element);
        for (UIntT i = 0; i < attrs.len; ++i)
            values[attrs.val[i].name] = attrs.val[i].values.len ? attrs.val[i].values.val[0] : "";
        F_ApiDeallocateAttributes(&attrs);
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
        return values;
    }
};

// Items 5 to 35 usable exactly when listed.
void expectUsable(const fmsim::DialogSnapshot &v, const std::set<int> &usable)
{
    for (int item = 5; item <= 35; ++item)
        EXPECT_EQ(v.items.at(item).sensitive, usable.count(item) > 0) << "item " << item;
    for (int item : {3, 4, 36, 37, 38})
        EXPECT_TRUE(v.items.at(item).sensitive) << "item " << item;
}

std::set<int> range(int from, int to, std::set<int> more = {})
{
    for (int i = from; i <= to; ++i)
        more.insert(i);
    return more;
}

TEST_F(AttrSettingsDialog, TheDialogShowsTheStoredSettings)
{
    startWith({{"Status (Para,Note)", "1", {"Draft", "<$year>"}, {"Final", "Review"}}, {"ID", "0"}});
    const std::string before = docBytes();
    openDialog({Act::click(38)});
    fmsim::DialogSnapshot v = shown();
    EXPECT_EQ(v.title, "Arbolet - Attribute Settings");
    EXPECT_EQ(v.items.size(), 39u);
    EXPECT_EQ(v.items[24].label, "Replace values above with defaults ");
    EXPECT_EQ(v.items[28].label, "editor (modal editor only)");
    // A name without tags shows with "((all elements))"; the first is selected.
    EXPECT_EQ(v.items[3].entries, (std::vector<std::string>{"Status (Para,Note)", "ID ((all elements))"}));
    EXPECT_EQ(v.items[3].state, 0);
    EXPECT_EQ(v.items[11].entries, (std::vector<std::string>{"Para", "Note"}));
    EXPECT_EQ(v.items[16].entries, (std::vector<std::string>{"Draft", "<$year>"}));
    EXPECT_EQ(v.items[16].state, -1);
    EXPECT_EQ(v.items[30].entries, (std::vector<std::string>{"Final", "Review"}));
    EXPECT_EQ(v.items[8].state, 1);
    EXPECT_EQ(v.items[23].state, 1);
    EXPECT_EQ(v.items[36].label, "Value preview:  {no selection}");
    // Cancel: the name kept as it was stored.
    EXPECT_EQ(docBytes(), before);
    EXPECT_TRUE(driver().alerts().empty());
}

// What is usable follows the selected setting, its check boxes and the
// selections in its value lists, the same under FrameMaker 8 and 15.
TEST_F(AttrSettingsDialog, WhatIsUsableFollowsTheSelectionAndTheCheckBoxes)
{
    const std::vector<Row> rows = {
        {"A (Para)", "1", {"v1"}, {"c1"}},
        {"B (Para)", "1", {"v2"}, {"c2"}, "1", "2", "1"},   // defaults real, replaced; restricted
        {"C (Para)", "0", {"v3"}, {"c3"}},                  // not active
    };
    const std::set<int> active = range(5, 17, range(25, 31, {22}));
    struct {
        const char *what;
        Acts actions;
        std::set<int> usable;
    } cases[] = {
        {"first setting", {}, active},
        {"a value selected", {Act::select(16, "v1")}, range(18, 21, active)},
        {"a choice selected after a value", {Act::select(16, "v1"), Act::select(30, "c1")}, range(32, 35, active)},
        {"defaults real, restricted", {Act::select(3, "B (Para)")}, range(5, 17, range(22, 28))},
        {"not active", {Act::select(3, "C (Para)")}, {5, 6, 7, 8}},
        {"switched off", {Act::click(8)}, {5, 6, 7, 8}},
    };
    for (int fm : {8, 15})
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "FrameMaker " << fm << ", " << c.what);
            startWith(rows, fm);
            Acts actions = c.actions;
            actions.push_back(Act::click(38));
            openDialog(actions);
            fmsim::DialogSnapshot v = left();
            expectUsable(v, c.usable);
            if (std::string(c.what) == "defaults real, restricted") {
                EXPECT_TRUE(v.items[30].entries.empty());   // the restricted attribute offers no choices
                EXPECT_EQ(v.items[24].state, 1);
            }
            if (std::string(c.what) == "a choice selected after a value") {
                EXPECT_EQ(v.items[16].state, -1);
            }
            // Every event but Cancel kept the dialog up.
            auto events = dialogs().records(fmsim::DialogEventRecord::Event, kDialog);
            for (size_t i = 0; i + 1 < events.size(); ++i)
                EXPECT_EQ(events[i].answer, std::optional<int>(FR_ModalStayUp)) << "event " << i;
            EXPECT_EQ(events.back().answer, std::nullopt);
        }
}

TEST_F(AttrSettingsDialog, WithoutSettingsOnlyAddingAndLeavingAreUsable)
{
    start();
    openDialog({Act::click(38)});
    EXPECT_TRUE(shown().items[3].entries.empty());
    expectUsable(shown(), {});
}

// A new setting with its values, choices and elements, OK: the settings
// document holds it, the next insertion is filled from it, and it is
// there after FrameMaker starts again.
TEST_F(AttrSettingsDialog, OkKeepsTheChangesInTheFileAndInMemory)
{
    start();
    dialogs().answerPrompt("ID");
    dialogs().answerPrompt("ID");
    openDialog(join({{Act::click(4), Act::click(4), Act::click(8), Act::click(17)},
                     valuePrompt("Draft"),
                     {Act::click(31)},
                     valuePrompt("Final"),
                     {Act::click(12), Act::click(3).in(kEditor), Act::type(2, "Para"), Act::click(4),
                      Act::click(8).in(kEditor), Act::click(37)}}));
    // The second ID is refused.
    EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{kExists}));
    ASSERT_EQ(dialogs().prompts.size(), 2u);
    EXPECT_EQ(dialogs().prompts[0].message, "New attribute?");
    EXPECT_EQ(dialogs().prompts[0].defaultText, "{New item}");
    auto prompts = dialogs().records(fmsim::DialogEventRecord::ShownModal, kPrompt);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].view.title, "New auto-populate value?");
    EXPECT_EQ(prompts[0].view.items.at(2).text, "{New value}");
    // The value-variable templates after the drop-down's blank leading entry.
    EXPECT_EQ(prompts[0].view.items.at(3).entries.size(), 1u + 17u);
    EXPECT_EQ(prompts[1].view.title, "New choice?");
    EXPECT_EQ(shownView(kEditor).title, "Applicable Elements");
    EXPECT_EQ(shownView(kEditor).items.at(2).entries, (std::vector<std::string>{"(all elements)"}));

    std::vector<Stored> stored = storedSettings(docBytes());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["Name"], (std::vector<std::string>{"ID (Para)"}));
    EXPECT_EQ(stored[0]["SettingsAreActive"], (std::vector<std::string>{"1"}));
    EXPECT_EQ(stored[0]["RestrictFromEditor"], (std::vector<std::string>{"0"}));
    EXPECT_EQ(stored[0]["MakeDefaultsReal"], (std::vector<std::string>{"0"}));
    EXPECT_EQ(stored[0]["DefaultsHandling"], (std::vector<std::string>{"1"}));
    EXPECT_EQ(stored[0]["AutoPopulateValues"], (std::vector<std::string>{"Draft"}));
    EXPECT_EQ(stored[0]["Choices"], (std::vector<std::string>{"Final"}));
    EXPECT_EQ(insertedPara()["ID"], "Draft");

    restart();
    openDialog({Act::click(38)});
    EXPECT_EQ(shown().items[3].entries, (std::vector<std::string>{"ID (Para)"}));
    EXPECT_EQ(shown().items[16].entries, (std::vector<std::string>{"Draft"}));
    EXPECT_EQ(insertedPara()["ID"], "Draft");
}

TEST_F(AttrSettingsDialog, CancelAndTheCloseBoxLeaveTheFileAndMemoryAsTheyWere)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        startWith({{"Status (Para)", "1", {"Old"}}});
        const std::string before = docBytes();
        dialogs().answerPrompt("ID");
        openDialog(join({{Act::click(4), Act::click(8), Act::click(17)},
                         valuePrompt("New"),
                         {Act::select(3, "Status (Para)"), Act::click(17)},
                         valuePrompt("Newer"),
                         {closeBox ? Act::closeBox() : Act::click(38)}}));
        EXPECT_EQ(docBytes(), before);
        std::map<std::string, std::string> filled = insertedPara();
        EXPECT_EQ(filled["Status"], "Old");
        EXPECT_EQ(filled["ID"], "");
        EXPECT_TRUE(driver().alerts().empty());
    }
}

// The user has their settings document open on screen, and may have
// changed it unsaved. Cancel and the close box take every edit of the
// dialog out of their window (their own edit stays, and a window that
// held nothing of theirs is left unmarked); OK stores the edits in the
// file, their window saved as General Settings' OK saves it. Their
// clipboard is as it was.
TEST_F(AttrSettingsDialog, WithTheSettingsDocumentOnScreenCancelTakesBackAndOkStores)
{
    struct {
        const char *name;
        bool ownEdit;
        Act leave;
        int answer;   // to the question before saving their window; -1: none asked
        bool stored;
    } rows[] = {
        {"Cancel", false, Act::click(38), -1, false},
        {"close box", false, Act::closeBox(), -1, false},
        {"Cancel, their edit", true, Act::click(38), -1, false},
        {"OK", false, Act::click(37), -1, true},
        {"OK, their edit, Yes", true, Act::click(37), 0, true},
        {"OK, their edit, No", true, Act::click(37), 1, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // An untagged name, which the dialog tags as it opens.
        startWith({{"Status (Para)", "1", {"Old"}}, {"ID", "1"}});
        const std::string before = docBytes();
        fmsim::Handle mine = openUsersCopyOnScreen();
        if (r.ownEdit)
            editAsUser(mine, "Setting8", "True");
        const std::string windowBefore = windowText(mine);
        const std::string clipboard = fmsim::dumpClipboard(session());
        if (r.answer >= 0)
            driver().answerAlert(r.answer);
        dialogs().answerPrompt("Owner");
        choose("hvar_Attr_Settings", join({{Act::click(4), Act::click(8), Act::click(17)},
                                           valuePrompt("New"),
                                           {Act::select(3, "Status (Para)"), Act::click(5)},
                                           {r.leave}}));
        EXPECT_EQ(driver().alerts().size(), r.answer >= 0 ? 1u : 0u);
        EXPECT_EQ(F_ApiGetInt(0, mine, FP_IsOnScreen), 1) << "their window stays";
        EXPECT_EQ(F_ApiGetInt(0, mine, FP_DocIsModified), r.ownEdit && !r.stored ? 1 : 0);
        EXPECT_EQ(fmsim::dumpClipboard(session()), clipboard);
        const std::string window = windowText(mine);
        if (r.ownEdit) {
            EXPECT_NE(window.find(hvtest::attributeText("Setting8", {"True"})), std::string::npos);
        }
        const bool cancelled = r.leave.kind == Act::CloseBox || r.leave.item == 38;
        if (cancelled) {
            EXPECT_EQ(window, windowBefore);
            EXPECT_EQ(storedNames(window), (std::vector<std::string>{"Status (Para)", "ID"}));
        } else {
            EXPECT_EQ(storedNames(window), (std::vector<std::string>{"ID ((all elements))", "Owner ((all elements))"}));
        }
        // The file: what the window now holds once stored; else what it
        // held (a window with nothing of theirs unsaved may be written
        // back as it was).
        if (r.stored) {
            EXPECT_EQ(docBytes(), window);
        } else if (r.ownEdit) {
            EXPECT_EQ(docBytes(), before);
        } else {
            EXPECT_EQ(storedSettings(docBytes()), storedSettings(before));
        }
        std::map<std::string, std::string> filled = insertedPara();
        EXPECT_EQ(filled["Status"], cancelled ? "Old" : "");
    }
}

// A name stored without tags gets them when the dialog opens, and the
// file takes that only on OK.
TEST_F(AttrSettingsDialog, TheNameUpkeepReachesTheFileOnlyOnOk)
{
    startWith({{"ID", "1"}});
    openDialog({Act::click(38)});
    EXPECT_EQ(storedNames(docBytes()), (std::vector<std::string>{"ID"}));
    openDialog({Act::click(37)});
    EXPECT_EQ(storedNames(docBytes()), (std::vector<std::string>{"ID ((all elements))"}));
}

TEST_F(AttrSettingsDialog, ThePreviewShowsTheSelectedValueCutAtACharacter)
{
    const std::string longValue = std::string(54, 'a') + "\xC3\xA9\xC3\xA9";   // "é" at bytes 54 and 55
    startWith({{"A (Para)", "1", {"short", longValue}, {"choice"}}});
    struct {
        Acts actions;
        std::string preview;
        int valueSelected, choiceSelected;
    } cases[] = {
        {{Act::select(16, "short")}, "Value preview:  short", 0, -1},
        {{Act::select(16, longValue)}, "Value preview:  " + std::string(54, 'a') + "...", 1, -1},
        {{Act::select(16, "short"), Act::select(30, "choice")}, "Value preview:  choice", -1, 0},
        {{Act::select(30, "choice"), Act::select(16, "short")}, "Value preview:  short", 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.preview);
        Acts actions = c.actions;
        actions.push_back(Act::click(38));
        openDialog(actions);
        EXPECT_EQ(left().items[36].label, c.preview);
        EXPECT_EQ(left().items[16].state, c.valueSelected);
        EXPECT_EQ(left().items[30].state, c.choiceSelected);
    }
}

// The settings move among their siblings by copy, paste and cut; the
// user's clipboard is as it was afterwards, also when the paste fails,
// which leaves every setting where it was and says so.
TEST_F(AttrSettingsDialog, MovingASettingKeepsTheUsersClipboard)
{
    startWith({{"A (Para)", "1"}, {"B (Para)", "1"}, {"C (Para)", "1"}});
    hvtest::DocBuilder b(session(), "C:\\Docs\\mine.fm");
    b.def("Para", "Body");
    F_ObjHandleT mine = b.build(E("Chapter", {E("Para", {T("copied by the user")}).as("p")}));
    ASSERT_TRUE(fmsim::selectAsUser(*session().area<fmsim::DocState>().doc(mine), b["p"], fmsim::UserSelection::Element));
    ASSERT_EQ(F_ApiCopy(mine, 0), FE_Success);
    const std::string clipboard = fmsim::dumpClipboard(session());

    // The first upwards and the last downwards stay; A down, then up again
    // and down once more, with the selection following it.
    openDialog({Act::select(3, "A (Para)"), Act::click(6), Act::click(7), Act::click(6), Act::click(7),
                Act::select(3, "C (Para)"), Act::click(7), Act::click(37)});
    EXPECT_EQ(storedNames(docBytes()), (std::vector<std::string>{"B (Para)", "A (Para)", "C (Para)"}));
    EXPECT_EQ(fmsim::dumpClipboard(session()), clipboard);
    EXPECT_TRUE(driver().alerts().empty());

    fmsim::armFault(session(), fmsim::Fault::Paste);
    openDialog({Act::select(3, "B (Para)"), Act::click(7), Act::click(37)});
    EXPECT_EQ(storedNames(docBytes()), (std::vector<std::string>{"B (Para)", "A (Para)", "C (Para)"}));
    EXPECT_EQ(driver().alertTexts(),
              (std::vector<std::string>{kMessageHeader + "The attribute setting could not be moved. It stays where it "
                                                         "was, and your clipboard is as it was."}));
    EXPECT_EQ(fmsim::dumpClipboard(session()), clipboard);
}

// A move FrameMaker refuses part of: every paste, or every cut (the copy
// pasted on the other side is taken out again), leaves each setting where
// it was, in the file after OK and after a restart. When it also refuses
// to take that copy out, the message says which setting stands twice,
// and Cancel keeps the file as it was.
TEST_F(AttrSettingsDialog, ARefusedMoveLeavesEverySettingOrSaysWhatStandsTwice)
{
    const std::vector<std::string> order = {"B (Para)", "A (Para)", "C (Para)"};
    const std::string notMoved =
        kMessageHeader + "The attribute setting could not be moved. It stays where it was, and your clipboard is as it was.";
    const struct {
        const char *what;
        std::vector<fmsim::Fault> refused;
    } rows[] = {
        {"every paste", {fmsim::Fault::Paste}},
        {"every cut", {fmsim::Fault::Cut}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        startWith({{"B (Para)", "1"}, {"A (Para)", "1"}, {"C (Para)", "1"}});
        for (fmsim::Fault f : r.refused)
            fmsim::armFault(session(), f, fmsim::kEveryCall);
        openDialog({Act::select(3, "B (Para)"), Act::click(7), Act::click(37)});
        fmsim::clearFaults(session());
        EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{notMoved}));
        EXPECT_EQ(storedNames(docBytes()), order);
        EXPECT_EQ(left().items.at(3).entries, order);
        restart();
        openDialog({Act::click(38)});
        EXPECT_EQ(shown().items.at(3).entries, order);
    }

    startWith({{"B (Para)", "1"}, {"A (Para)", "1"}, {"C (Para)", "1"}});
    const std::string before = docBytes();
    fmsim::armFault(session(), fmsim::Fault::Cut, fmsim::kEveryCall);
    fmsim::armFault(session(), fmsim::Fault::Delete, fmsim::kEveryCall);
    openDialog({Act::select(3, "B (Para)"), Act::click(7), Act::click(38)});
    fmsim::clearFaults(session());
    EXPECT_EQ(driver().alertTexts(),
              (std::vector<std::string>{kMessageHeader + "The attribute setting could not be moved: FrameMaker copied its "
                                                         "neighbour \"A (Para)\" to the other side, then refused to take "
                                                         "it out of its old place and to take the copy out again. That "
                                                         "setting now stands twice in the list. Delete one of them, or "
                                                         "choose Cancel to keep your settings as they were."}));
    EXPECT_EQ(left().items.at(3).entries, (std::vector<std::string>{"A (Para)", "B (Para)", "A (Para)", "C (Para)"}));
    EXPECT_EQ(docBytes(), before);
    restart();
    openDialog({Act::click(38)});
    EXPECT_EQ(shown().items.at(3).entries, order);
}

TEST_F(AttrSettingsDialog, ValuesAndChoicesMoveChangeAndGo)
{
    startWith({{"A (Para)", "1", {"x", "y", "z"}, {"p", "q"}}});
    openDialog(join({{Act::select(16, "z"), Act::click(21), Act::click(20),   // x z y
                      Act::select(30, "p"), Act::click(35),                    // q p
                      Act::click(32)},
                     valuePrompt("q"),                                          // refused: q is there
                     {Act::click(32)},
                     valuePrompt("p"),                                          // unchanged: no notice
                     {Act::click(32)},
                     valuePrompt("r"),                                          // q r
                     {Act::select(16, "x"), Act::click(19),                     // z y
                      Act::doubleClick(16, "z")},
                     valuePrompt("w"),                                          // w y
                     {Act::click(37)}}));
    EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{kEditedExists}));
    auto prompts = dialogs().records(fmsim::DialogEventRecord::ShownModal, kPrompt);
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[0].view.title, "Edit Value");
    EXPECT_EQ(prompts[0].view.items.at(1).label, "New value?");
    EXPECT_EQ(prompts[0].view.items.at(2).text, "p");
    std::vector<Stored> stored = storedSettings(docBytes());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["AutoPopulateValues"], (std::vector<std::string>{"w", "y"}));
    EXPECT_EQ(stored[0]["Choices"], (std::vector<std::string>{"q", "r"}));
}

// Renaming by the applicable elements: none left gives "((all
// elements))"; a name another setting has is refused. Deleting asks
// nothing.
TEST_F(AttrSettingsDialog, ElementsRenameASettingAndDeleteTakesItAway)
{
    startWith({{"ID (chapter)", "1"}, {"ID (Para)", "1"}, {"Status (Para)", "1"}});
    openDialog({Act::select(3, "ID (Para)"), Act::click(12), Act::select(2, "Para").in(kEditor), Act::click(5),
                Act::click(8),
                Act::select(3, "Status (Para)"), Act::click(5),
                Act::select(3, "ID (chapter)"), Act::click(12), Act::select(2, "chapter").in(kEditor),
                Act::click(5), Act::click(8),
                Act::doubleClick(11, "chapter"), Act::click(9).in(kEditor),
                Act::click(37)});
    EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{kEditedExists}));
    EXPECT_EQ(storedNames(docBytes()), (std::vector<std::string>{"ID (chapter)", "ID ((all elements))"}));
    EXPECT_EQ(dialogs().records(fmsim::DialogEventRecord::ShownModal, kEditor).size(), 3u);
}

TEST_F(AttrSettingsDialog, TheCheckBoxesAndRadioButtonsAreStored)
{
    startWith({{"A (Para)", "1"}});
    openDialog({Act::click(22), Act::radio(24), Act::click(27), Act::click(37)});
    std::vector<Stored> stored = storedSettings(docBytes());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["SettingsAreActive"], (std::vector<std::string>{"1"}));
    EXPECT_EQ(stored[0]["MakeDefaultsReal"], (std::vector<std::string>{"1"}));
    EXPECT_EQ(stored[0]["DefaultsHandling"], (std::vector<std::string>{"2"}));
    EXPECT_EQ(stored[0]["RestrictFromEditor"], (std::vector<std::string>{"1"}));
}

TEST_F(AttrSettingsDialog, FailuresAreReported)
{
    const std::string dialogError =
        kMessageHeader + "A critical error occurred opening the dialog box. Please contact Tarnhollow.";
    {
        SCOPED_TRACE("the settings document does not open");
        startWith({{"A (Para)", "1"}});
        fmsim::armFault(session(), fmsim::Fault::Open);
        openDialog({});
        EXPECT_EQ(driver().alertTexts(),
                  (std::vector<std::string>{kMessageHeader + "An error has occurred while accessing your settings "
                                                             "document. This command will need to abort. Please "
                                                             "contact Tarnhollow."}));
    }
    {
        SCOPED_TRACE("the dialog resource is missing");
        startWith({{"ID", "1"}});
        const std::string before = docBytes();
        fmsim::removeFile(session(), fmsim::Driver::Options().pluginFolder + "\\dialogs\\ar_AttributeSettings.dlg");
        openDialog({});
        EXPECT_EQ(driver().alertTexts(), (std::vector<std::string>{dialogError}));
        // Closed unsaved: the name upkeep is not kept.
        EXPECT_EQ(docBytes(), before);
    }
    {
        SCOPED_TRACE("FrameMaker makes no new element");
        startWith({{"A (Para)", "1"}});
        const std::string before = docBytes();
        fmsim::armFault(session(), fmsim::Fault::NewElement);
        dialogs().answerPrompt("ID");
        openDialog({Act::click(4), Act::click(37)});
        EXPECT_EQ(driver().alertTexts(),
                  (std::vector<std::string>{kMessageHeader + "The new attribute setting could not be made in your "
                                                             "settings document. Your settings are as they were."}));
        EXPECT_EQ(left().items[3].entries, (std::vector<std::string>{"A (Para)"}));
        EXPECT_EQ(docBytes(), before);
    }
    {
        // The new element is made, but FrameMaker refuses its name: no
        // nameless setting is left behind.
        SCOPED_TRACE("FrameMaker refuses the new setting's name");
        startWith({{"A (Para)", "1"}});
        const std::string before = docBytes();
        fmsim::armFault(session(), fmsim::Fault::SetAttributes);
        dialogs().answerPrompt("ID");
        openDialog({Act::click(4), Act::click(37)});
        EXPECT_EQ(fmsim::faultsLeft(session(), fmsim::Fault::SetAttributes), 0) << "the write was asked for";
        EXPECT_EQ(driver().alertTexts(),
                  (std::vector<std::string>{kMessageHeader + "The new attribute setting could not be made in your "
                                                             "settings document. Your settings are as they were."}));
        EXPECT_EQ(left().items[3].entries, (std::vector<std::string>{"A (Para)"}));
        EXPECT_EQ(storedSettings(docBytes()), storedSettings(before));
    }
    {
        SCOPED_TRACE("the settings document is not saved");
        startWith({{"A (Para)", "1", {"Old"}}});
        const std::string before = docBytes();
        fmsim::armFault(session(), fmsim::Fault::Save);
        openDialog(join({{Act::select(3, "A (Para)"), Act::click(17)}, valuePrompt("New"), {Act::click(37)}}));
        ASSERT_EQ(driver().alertTexts().size(), 1u);
        EXPECT_NE(driver().alertTexts()[0].find("The plugin was unable to save your settings"), std::string::npos);
        EXPECT_EQ(docBytes(), before);
    }
}

} // namespace
