// structure_view_tools_test.cpp -- the Structure View commands chosen from
// the plug-in's menu, the automatic collapse of attribute displays, and
// Ctrl+A pressed as the user presses it, in the built plug-in.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/shell.h"
#include "platform/sim/model/structure_view.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/message_header.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;
using hvtest::kMessageHeader;

class StructureViewTools : public hvtest::SimTest {
protected:
    // Starts the plug-in with the shipped additional settings, each key
    // given replaced by its value.
    void start(const std::map<std::string, std::string> &keys = {})
    {
        std::string text = hvtest::resourceText("HV_Arbolet_Settings.txt");
        for (const auto &[key, value] : keys) {
            size_t at = text.find(key + "=");
            ASSERT_NE(at, std::string::npos) << key;
            size_t end = text.find_first_of("\r\n", at);
            text.replace(at, end - at, key + "=" + value);
        }
        fmsim::writeFile(session(), session().options().pluginFolder + "\\HV_Arbolet_Settings.txt", text);
        startPlugin();
        alertsAtStart_ = driver().alerts().size();
    }

    // Chapter
    //   Section s1: Title t1 "A", Para p1 "B", Empty e, Sub sub: Para p2 "C"
    //   Section s2: Para p3 "D"
    F_ObjHandleT buildDoc(const std::string &path = "C:\\Docs\\tree.fm")
    {
        b_ = std::make_unique<hvtest::DocBuilder>(session(), path);
        b_->def("Title", "Heading").def("Para", "Body");
        doc_ = b_->build(E("Chapter", {E("Section", {E("Title", {T("A")}).as("t1"), E("Para", {T("B")}).as("p1"),
                                                     E("Empty").as("e"), E("Sub", {E("Para", {T("C")}).as("p2")}).as("sub")})
                                           .as("s1"),
                                       E("Section", {E("Para", {T("D")}).as("p3")}).as("s2")})
                              .as("c"));
        clickWindow(doc_);
        return doc_;
    }
    F_ObjHandleT operator[](const std::string &name) const { return (*b_)[name]; }
    fmsim::Document &doc() { return b_->doc(); }

    // The element and every element below it, untagged text included.
    std::set<F_ObjHandleT> branch(F_ObjHandleT e)
    {
        std::set<F_ObjHandleT> out{e};
        for (F_ObjHandleT k = F_ApiGetId(doc_, e, FP_FirstChildElement); k; k = F_ApiGetId(doc_, k, FP_NextSiblingElement))
            for (F_ObjHandleT d : branch(k))
                out.insert(d);
        return out;
    }
    std::set<F_ObjHandleT> all()
    {
        F_ObjHandleT flow = F_ApiGetId(0, doc_, FP_MainFlowInDoc);
        return branch(F_ApiGetId(doc_, flow, FP_HighestLevelElement));
    }
    // Every element's collapsed state and attribute display.
    std::map<F_ObjHandleT, std::pair<int, int>> view()
    {
        std::map<F_ObjHandleT, std::pair<int, int>> out;
        for (F_ObjHandleT e : all())
            out[e] = {F_ApiGetInt(doc_, e, FP_ElementIsCollapsed), F_ApiGetInt(doc_, e, FP_AttrDisplay)};
        return out;
    }
    void setAll(int prop, int value)
    {
        for (F_ObjHandleT e : all())
            F_ApiSetInt(doc_, e, prop, value);
        writes().clear();
    }
    std::vector<fmsim::StructureViewState::Write> &writes()
    {
        return session().area<fmsim::StructureViewState>().writes;
    }
    std::set<F_ObjHandleT> written()
    {
        std::set<F_ObjHandleT> out;
        for (const auto &w : writes())
            out.insert(w.elem);
        return out;
    }
    std::vector<std::string> alertsSinceStart()
    {
        std::vector<std::string> out = driver().alertTexts();
        out.erase(out.begin(), out.begin() + long(alertsAtStart_));
        return out;
    }
    void select(const std::string &name, fmsim::UserSelection how = fmsim::UserSelection::Element)
    {
        ASSERT_TRUE(fmsim::selectAsUser(doc(), (*this)[name], how));
    }

    F_ObjHandleT doc_ = 0;

private:
    std::unique_ptr<hvtest::DocBuilder> b_;
    size_t alertsAtStart_ = 0;
};

std::set<F_ObjHandleT> operator+(std::set<F_ObjHandleT> a, const std::set<F_ObjHandleT> &b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Each mode from its menu item on a start element: which elements changed
// and which were written. Nothing outside the start's branch (or, for the
// whole-tree modes, the tree) is touched, also from a start without
// children.
TEST_F(StructureViewTools, ExpandCollapseModesTouchOnlyTheirBranch)
{
    start();
    buildDoc();
    struct Row {
        const char *command;
        const char *start;
        fmsim::UserSelection how;
        int presetProp, presetValue;
        const char *changedFrom;     // the changed elements: this one's branch ("" none)
        int prop, value;             // what each changed element ends with
    };
    using S = fmsim::UserSelection;
    const Row rows[] = {
        {"hvar_Expand_Elements", "s1", S::Element, FP_ElementIsCollapsed, 1, "s1", FP_ElementIsCollapsed, 0},
        {"hvar_Expand_Elements", "e", S::Element, FP_ElementIsCollapsed, 1, "e", FP_ElementIsCollapsed, 0},
        {"hvar_ExpandWholeTree", "p2", S::Start, FP_ElementIsCollapsed, 1, "c", FP_ElementIsCollapsed, 0},
        {"hvar_Collapse_Elements", "sub", S::Element, FP_ElementIsCollapsed, 0, "sub", FP_ElementIsCollapsed, 1},
        {"hvar_Collapse_Elements", "e", S::Element, FP_ElementIsCollapsed, 0, "e", FP_ElementIsCollapsed, 1},
        {"hvar_Collapse_Elements", "p3", S::Element, FP_ElementIsCollapsed, 0, "p3", FP_ElementIsCollapsed, 1},
        {"hvar_CollapseWholeTree", "p2", S::Start, FP_ElementIsCollapsed, 0, "c", FP_ElementIsCollapsed, 1},
        {"hvar_ExpandAttrs", "s1", S::Element, FP_AttrDisplay, 2, "s1", FP_AttrDisplay, 3},
        {"hvar_ExpandAttrs", "e", S::Element, FP_AttrDisplay, 2, "e", FP_AttrDisplay, 3},
        {"hvar_CollapseAttrs", "sub", S::Element, FP_AttrDisplay, 3, "sub", FP_AttrDisplay, 1},
        {"hvar_ShowPopAttrs", "s2", S::Element, FP_AttrDisplay, 1, "s2", FP_AttrDisplay, 2},
        // Already as wanted: no display changes.
        {"hvar_ShowPopAttrs", "s1", S::Element, FP_AttrDisplay, 2, "", FP_AttrDisplay, 2},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.command) + " on " + r.start);
        setAll(FP_ElementIsCollapsed, 0);
        setAll(FP_AttrDisplay, 2);
        setAll(r.presetProp, r.presetValue);
        select(r.start, r.how);
        auto before = view();
        ASSERT_TRUE(fmsim::chooseCommand(session(), r.command));
        auto after = view();
        std::set<F_ObjHandleT> expected = *r.changedFrom ? branch((*this)[r.changedFrom]) : std::set<F_ObjHandleT>{};
        std::set<F_ObjHandleT> changed;
        for (const auto &[e, state] : after)
            if (state != before[e])
                changed.insert(e);
        EXPECT_EQ(changed, expected);
        for (F_ObjHandleT e : expected)
            EXPECT_EQ(F_ApiGetInt(doc_, e, r.prop), r.value);
        // Written: only what changed, and for the attribute displays the
        // start's collapsed state, over and back.
        const bool displays = r.presetProp == FP_AttrDisplay;
        EXPECT_EQ(written(), displays ? expected + std::set<F_ObjHandleT>{(*this)[r.start]} : expected);
        if (displays) {
            ASSERT_GE(writes().size(), 2u);
            const auto &a = writes()[writes().size() - 2], &b = writes().back();
            EXPECT_EQ(a.elem, (*this)[r.start]);
            EXPECT_EQ(a.prop, FP_ElementIsCollapsed);
            EXPECT_EQ(a.value, 1);
            EXPECT_EQ(b.elem, (*this)[r.start]);
            EXPECT_EQ(b.value, 0);
        }
    }
    EXPECT_TRUE(alertsSinceStart().empty());
}

// Expand Tree To Current Element: the element and its ancestors only, the
// element selected, and an open Structure View shown afresh.
TEST_F(StructureViewTools, ExpandToElementOpensTheWayAndReopensTheView)
{
    start();
    buildDoc();
    setAll(FP_ElementIsCollapsed, 1);
    ASSERT_TRUE(fmsim::runFunctionAsUser(session(), 0xFD1));
    const F_ObjHandleT oldView = fmsim::structureView(session());
    ASSERT_NE(oldView, 0u);
    clickWindow(doc_);
    select("p2", fmsim::UserSelection::Start);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_ExpandToElement"));
    std::set<F_ObjHandleT> open;
    for (F_ObjHandleT e : all())
        if (!F_ApiGetInt(doc_, e, FP_ElementIsCollapsed))
            open.insert(e);
    EXPECT_EQ(open, (std::set<F_ObjHandleT>{(*this)["p2"], (*this)["sub"], (*this)["s1"], (*this)["c"]}));
    EXPECT_EQ(written(), open);
    F_ElementRangeT sel = F_ApiGetElementRange(0, doc_, FP_ElementSelection);
    EXPECT_EQ(sel.beg.parentId, (*this)["sub"]);
    EXPECT_EQ(sel.beg.childId, (*this)["p2"]);
    const F_ObjHandleT newView = fmsim::structureView(session());
    EXPECT_NE(newView, 0u);
    EXPECT_NE(newView, oldView);
}

// Exposing n sublevels: the branch collapsed first, then the start and
// the tagged elements less than n below it expanded; the rest of the tree
// stays as it was.
TEST_F(StructureViewTools, ExposeSublevelsCollapsesThenOpensNLevels)
{
    start();
    buildDoc();
    struct Row {
        const char *command;
        std::set<std::string> open;   // expanded in the branch of s1 afterwards
    };
    const Row rows[] = {
        {"hvar_SetBranchAtOneLevel", {"s1"}},
        {"hvar_SetBranchAtTwoLevels", {"s1", "t1", "p1", "e", "sub"}},
        {"hvar_SetBranchAtThreeLevels", {"s1", "t1", "p1", "e", "sub", "p2"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.command);
        setAll(FP_ElementIsCollapsed, 0);
        select("s1");
        ASSERT_TRUE(fmsim::chooseCommand(session(), r.command));
        std::set<F_ObjHandleT> want;
        for (const auto &n : r.open)
            want.insert((*this)[n]);
        for (F_ObjHandleT e : branch((*this)["s1"]))
            EXPECT_EQ(F_ApiGetInt(doc_, e, FP_ElementIsCollapsed), want.count(e) ? 0 : 1) << e;
        for (const char *outside : {"c", "s2", "p3"})
            EXPECT_EQ(F_ApiGetInt(doc_, (*this)[outside], FP_ElementIsCollapsed), 0) << outside;
    }
}

// With a book window active: the documents of the selected components,
// a closed one passed over, each whole tree from its top; the status
// dialog shows each and closes; a cancel stops after the document.
// Expand Elements stands only in the document windows' context menus: in
// a book window the user reaches it by its shortcut.
TEST_F(StructureViewTools, BookModeWorksOnTheSelectedOpenComponents)
{
    start({{"CMD_SHORTCUT_EXPAND_ELEMENTS", "^e"}});
    F_ObjHandleT a = buildDoc("C:\\Docs\\a.fm");
    F_ObjHandleT d = buildDoc("C:\\Docs\\d.fm");
    F_ObjHandleT c = buildDoc("C:\\Docs\\c.fm");
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book")
                            .buildBook({"C:\\Docs\\b.fm", "C:\\Docs\\a.fm", "C:\\Docs\\d.fm", "C:\\Docs\\c.fm"});
    int i = 0;
    for (F_ObjHandleT comp = F_ApiGetId(book, book, FP_FirstComponentInBook); comp;
         comp = F_ApiGetId(book, comp, FP_NextBookComponentInDFSOrder), ++i)
        F_ApiSetInt(book, comp, FP_ComponentIsSelected, i != 2);   // all but d.fm; b.fm is closed
    // Collapsed elements of the document, and all its elements.
    auto collapsedCount = [&](F_ObjHandleT docId) {
        doc_ = docId;
        int n = 0;
        for (F_ObjHandleT e : all())
            n += F_ApiGetInt(docId, e, FP_ElementIsCollapsed);
        return std::make_pair(n, int(all().size()));
    };
    // The user clicks the book window, the chapters open behind it.
    clickWindow(book);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_CollapseWholeTree"));
    auto ca = collapsedCount(a), cd = collapsedCount(d), cc = collapsedCount(c);
    EXPECT_EQ(ca.first, ca.second);
    EXPECT_EQ(cd.first, 0);
    EXPECT_EQ(cc.first, cc.second);
    auto &dl = fmsim::dialogs(session());
    EXPECT_EQ(dl.openCount(), 0u);
    auto closed = dl.records(fmsim::DialogEventRecord::Closed, "hv_Dialog_Status");
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.back().view.title, "Expand/Collapse");
    bool named = false;
    for (const auto &[n, item] : closed.back().view.items)
        named = named || item.label == "Currently processing: c.fm" || item.text == "Currently processing: c.fm";
    EXPECT_TRUE(named);

    // Esc at the first poll, confirmed: only a.fm.
    for (F_ObjHandleT docId : {a, c}) {
        doc_ = docId;
        setAll(FP_ElementIsCollapsed, 1);
    }
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);
    ASSERT_FALSE(fmsim::inReachableMenu(session(), *fmsim::findCommand(session(), 6)));
    ASSERT_TRUE(fmsim::pressShortcut(session(), "Ctrl+e"));
    EXPECT_EQ(collapsedCount(a).first, 0);
    EXPECT_EQ(collapsedCount(c).first, collapsedCount(c).second);
    EXPECT_EQ(dl.openCount(), 0u);

    // The same for exposing sublevels: one poll a document, so the Esc
    // confirmed after a.fm stops the run there.
    for (F_ObjHandleT docId : {a, c}) {
        doc_ = docId;
        setAll(FP_ElementIsCollapsed, 0);
    }
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_SetBranchAtOneLevel"));
    EXPECT_EQ(collapsedCount(a).first, collapsedCount(a).second - 1);   // all but the top
    EXPECT_EQ(collapsedCount(c).first, 0);
    EXPECT_EQ(fmsim::escReported(session()).size(), 2u);
    EXPECT_EQ(dl.openCount(), 0u);
}

TEST_F(StructureViewTools, ToggleElementBracketsAndItsBookRefusal)
{
    start();
    buildDoc();
    EXPECT_EQ(F_ApiGetInt(0, doc_, FP_ElementBoundaryDisplay), 0);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_Toggle_Elem_Brackets"));
    EXPECT_EQ(F_ApiGetInt(0, doc_, FP_ElementBoundaryDisplay), 1);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_Toggle_Elem_Brackets"));
    EXPECT_EQ(F_ApiGetInt(0, doc_, FP_ElementBoundaryDisplay), 0);
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\tree.fm"});
    clickWindow(book);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_Toggle_Elem_Brackets"));
    EXPECT_EQ(F_ApiGetInt(0, doc_, FP_ElementBoundaryDisplay), 0);
    EXPECT_EQ(alertsSinceStart(),
              (std::vector<std::string>{kMessageHeader + "Bracket toggling is not supported on a book-wide basis."}));
}

// Command 62 sets every element's display of the whole document; with a
// book window active it does nothing.
TEST_F(StructureViewTools, WholeDocumentDisplaysOnlyWithoutABook)
{
    start({{"CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL", "^+p"}});
    buildDoc();
    setAll(FP_AttrDisplay, 3);
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\tree.fm"});
    clickWindow(book);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "62"));
    EXPECT_TRUE(writes().empty());
    clickWindow(doc_);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "62"));
    for (F_ObjHandleT e : all())
        EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 2);
}

// Automatic collapse on opening, saving (FrameMaker files and XML, a plain
// save of a document opened from XML being an XML one) and screen
// refresh, each by its own key; never a document off screen, nor
// the plug-in's settings document that start-up opens hidden.
TEST_F(StructureViewTools, AutomaticCollapseOnOpenSaveAndRefresh)
{
    start({{"AUTO_COLLAPSE_ATTRS_-_ON_DOC_OPEN", "True"},
           {"AUTO_COLLAPSE_ATTRS_-_ON_XML_SAVE", "True"},
           {"AUTO_COLLAPSE_ATTRS_-_ON_SCREEN_REFRESH", "True"}});
    EXPECT_TRUE(writes().empty()) << "the settings document was touched";
    buildDoc();
    setAll(FP_AttrDisplay, 3);
    fmsim::makeFolders(session(), "C:\\Docs");
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\tree.fm", FV_SaveFmtBinary, ""), FE_Success);
    EXPECT_TRUE(writes().empty()) << "saving as a FrameMaker file is not switched on";
    ASSERT_EQ(F_ApiClose(doc_, FF_CLOSE_MODIFIED), FE_Success);

    int status = 0;
    doc_ = fmsim::openFile(session(), "C:\\Docs\\tree.fm", false, false, status);
    ASSERT_NE(doc_, 0u);
    EXPECT_TRUE(writes().empty()) << "a hidden document was touched";
    for (F_ObjHandleT e : all())   // runs of text keep no display in the file
        if (F_ApiGetId(doc_, e, FP_ElementDef)) {
            EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 3);
        }
    ASSERT_EQ(F_ApiClose(doc_, FF_CLOSE_MODIFIED), FE_Success);

    doc_ = fmsim::openFile(session(), "C:\\Docs\\tree.fm", true, false, status);
    ASSERT_NE(doc_, 0u);
    for (F_ObjHandleT e : all())
        EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 2);

    setAll(FP_AttrDisplay, 1);
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\tree.xml", FV_SaveFmtXml, ""), FE_Success);
    for (F_ObjHandleT e : all())
        EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 2);

    setAll(FP_AttrDisplay, 3);
    clickWindow(doc_);
    ASSERT_TRUE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeScreenRefresh));
    for (F_ObjHandleT e : all())
        EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 2);

    // A plain save of a document opened from XML writes XML: the XML key.
    doc_ = fmsim::openFile(session(), "C:\\Docs\\tree.xml", true, false, status);
    ASSERT_NE(doc_, 0u);
    setAll(FP_AttrDisplay, 3);
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "", FV_SaveFmtBinary, ""), FE_Success);
    for (F_ObjHandleT e : all())
        EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 2);
}

// The other two keys: saving as a FrameMaker file and opening XML.
TEST_F(StructureViewTools, AutomaticCollapseOnFrameMakerSaveAndXmlOpen)
{
    start({{"AUTO_COLLAPSE_ATTRS_-_ON_DOC_SAVE", "True"}, {"AUTO_COLLAPSE_ATTRS_-_ON_XML_OPEN", "True"}});
    buildDoc();
    setAll(FP_AttrDisplay, 3);
    fmsim::makeFolders(session(), "C:\\Docs");
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\tree.xml", FV_SaveFmtXml, ""), FE_Success);
    EXPECT_TRUE(writes().empty()) << "saving as XML is not switched on";
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\tree.fm", FV_SaveFmtBinary, ""), FE_Success);
    for (F_ObjHandleT e : all())
        EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 2);

    // An XML instance opens with FrameMaker's own displays, which already
    // show the populated and required attributes: nothing is written.
    writes().clear();
    int status = 0;
    F_ObjHandleT xml = fmsim::openFile(session(), "C:\\Docs\\tree.xml", true, false, status);
    ASSERT_NE(xml, 0u);
    doc_ = xml;
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(F_ApiGetInt(0, xml, FP_DocIsModified), 0);

    // Its plain save writes XML: not the FrameMaker file's key.
    setAll(FP_AttrDisplay, 3);
    ASSERT_EQ(fmsim::saveFile(session(), xml, "", FV_SaveFmtBinary, ""), FE_Success);
    EXPECT_TRUE(writes().empty()) << "saving as XML is not switched on";
}

// The collapse on a document save acts on what FrameMaker tells of as a
// document save: a MIF save is told by the MIF notifications and a book's
// open, save and close by the book ones, none of which the plug-in
// registers, so they leave every display as it is, the book's elements
// and its chapters' alike.
TEST_F(StructureViewTools, TheCollapseOnSaveLeavesMifSavesAndBooksAlone)
{
    start({{"AUTO_COLLAPSE_ATTRS_-_ON_DOC_OPEN", "True"},
           {"AUTO_COLLAPSE_ATTRS_-_ON_DOC_SAVE", "True"},
           {"AUTO_COLLAPSE_ATTRS_-_ON_XML_SAVE", "True"}});
    buildDoc();
    fmsim::makeFolders(session(), "C:\\Docs");
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\tree.fm"});
    clickWindow(book);
    setAll(FP_AttrDisplay, 3);
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\tree.mif", FV_SaveFmtInterchange, ""), FE_Success);
    EXPECT_TRUE(writes().empty()) << "a MIF save collapsed";
    ASSERT_EQ(fmsim::saveFile(session(), book, "", FV_SaveFmtBinary, ""), FE_Success);
    ASSERT_EQ(F_ApiClose(book, FF_CLOSE_MODIFIED), FE_Success);
    int status = 0;
    book = fmsim::openFile(session(), "C:\\Docs\\guide.book", true, false, status);
    ASSERT_NE(book, 0u);
    ASSERT_EQ(fmsim::saveFile(session(), book, "", FV_SaveFmtBinary, ""), FE_Success);
    EXPECT_TRUE(writes().empty()) << "a book's open or save collapsed";
    for (F_ObjHandleT e : all())
        EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 3);
    EXPECT_EQ(alertsSinceStart(), std::vector<std::string>{});
    // The chapter's own save as a FrameMaker file collapses.
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\tree.fm", FV_SaveFmtBinary, ""), FE_Success);
    for (F_ObjHandleT e : all())
        EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 2);
}

// However the collapse is reached -- a document or an XML document
// opened, FrameMaker's screen refresh, the whole-document command -- a
// document whose displays already show the populated and required
// attributes stays unchanged: closing it asks nothing, and its file is
// not written again. One whose displays differ is collapsed and changed.
TEST_F(StructureViewTools, AutomaticCollapseLeavesAnUnchangedDocumentUnchanged)
{
    start({{"AUTO_COLLAPSE_ATTRS_-_ON_DOC_OPEN", "True"},
           {"AUTO_COLLAPSE_ATTRS_-_ON_XML_OPEN", "True"},
           {"AUTO_COLLAPSE_ATTRS_-_ON_SCREEN_REFRESH", "True"},
           {"CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL", "^+p"}});
    fmsim::makeFolders(session(), "C:\\Docs");
    buildDoc();
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\tree.fm", FV_SaveFmtBinary, ""), FE_Success);
    ASSERT_EQ(fmsim::saveFile(session(), doc_, "C:\\Docs\\tree.xml", FV_SaveFmtXml, ""), FE_Success);
    ASSERT_EQ(F_ApiClose(doc_, FF_CLOSE_MODIFIED), FE_Success);
    const std::string xmlBefore = fmsim::readFile(session(), "C:\\Docs\\tree.xml").value_or("");

    const struct {
        const char *road;
        const char *file;
        std::function<void()> after;   // after the open
    } rows[] = {
        {"a document opened", "C:\\Docs\\tree.fm", [] {}},
        {"an XML document opened", "C:\\Docs\\tree.xml", [] {}},
        {"the screen refresh", "C:\\Docs\\tree.xml",
         [this] { ASSERT_TRUE(fmsim::runFunctionAsUser(session(), fmsim::kFcodeScreenRefresh)); }},
        {"the whole-document command", "C:\\Docs\\tree.xml",
         [this] { ASSERT_TRUE(fmsim::chooseCommand(session(), "62")); }},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.road);
        writes().clear();
        int status = 0;
        doc_ = fmsim::openFile(session(), r.file, true, false, status);
        ASSERT_NE(doc_, 0u);
        clickWindow(doc_);
        r.after();
        EXPECT_TRUE(writes().empty());
        EXPECT_EQ(F_ApiGetInt(0, doc_, FP_DocIsModified), 0);
        // FrameMaker closes it without asking to save it.
        EXPECT_EQ(F_ApiClose(doc_, 0), FE_Success);
        EXPECT_EQ(fmsim::readFile(session(), "C:\\Docs\\tree.xml").value_or(""), xmlBefore);
    }

    // A display that differs is collapsed, and the document is changed.
    int status = 0;
    doc_ = fmsim::openFile(session(), "C:\\Docs\\tree.xml", true, false, status);
    ASSERT_NE(doc_, 0u);
    clickWindow(doc_);
    setAll(FP_AttrDisplay, 3);
    ASSERT_TRUE(fmsim::chooseCommand(session(), "62"));
    for (F_ObjHandleT e : all())
        EXPECT_EQ(F_ApiGetInt(doc_, e, FP_AttrDisplay), 2);
    EXPECT_FALSE(writes().empty());
}

// Ctrl+A as the user presses it: the selection after each press, and
// whether FrameMaker's own select-all ran.
class SelectAll : public StructureViewTools {
protected:
    // Chapter c: Section s1 (Para p1 "One two", Para p4 "Three"), Section s2
    // (Para p5 "Four"); the insertion point in the text of p1 (or p5).
    void build(const char *at = "x1")
    {
        b2_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\sel.fm");
        b2_->def("Para", "Body");
        doc_ = b2_->build(E("Chapter", {E("Section", {E("Para", {T("One two").as("x1")}).as("p1"),
                                                      E("Para", {T("Three")}).as("p4")})
                                            .as("s1"),
                                        E("Section", {E("Para", {T("Four").as("x5")}).as("p5")}).as("s2")})
                               .as("c"));
        clickWindow(doc_);
        // The insertion point between "One" and " two".
        F_TextRangeT ip = F_ApiGetTextRange(doc_, (*b2_)[at], FP_TextRange);
        ip.beg.offset += 3;
        ip.end = ip.beg;
        F_ApiSetTextRange(0, doc_, FP_TextSelection, &ip);
    }
    F_ObjHandleT h(const std::string &n) { return (*b2_)[n]; }
    // A press: true when FrameMaker's own select-all ran.
    bool press() { return fmsim::runFunctionAsUser(session(), fmsim::kFcodeSelectAll); }
    F_ElementRangeT selection() { return F_ApiGetElementRange(0, doc_, FP_ElementSelection); }
    // What a selection is, in words: "contents of p1", "p1" ...
    std::string what()
    {
        F_ElementRangeT r = selection();
        for (const char *n : {"p1", "p4", "p5", "s1", "s2", "c"}) {
            F_ElementRangeT w;
            F_ObjHandleT e = h(n);
            F_ObjHandleT parent = F_ApiGetId(doc_, e, FP_ParentElement);
            F_ObjHandleT next = F_ApiGetId(doc_, e, FP_NextSiblingElement);
            if (r.beg.parentId == parent && r.beg.childId == e && r.beg.offset == 0 && r.end.parentId == parent &&
                r.end.childId == next && r.end.offset == 0)
                return n;
            w.beg = {e, F_ApiGetId(doc_, e, FP_FirstChildElement), 0};
            if (r.beg.parentId == w.beg.parentId && r.beg.childId == w.beg.childId && r.beg.offset == 0 &&
                r.end.parentId == e && r.end.childId == 0)
                return std::string("contents of ") + n;
        }
        return "other: " + std::to_string(r.beg.parentId) + "/" + std::to_string(r.beg.childId) + "/" +
               std::to_string(r.beg.offset) + " - " + std::to_string(r.end.parentId) + "/" +
               std::to_string(r.end.childId) + "/" + std::to_string(r.end.offset);
    }

private:
    std::unique_ptr<hvtest::DocBuilder> b2_;
};

TEST_F(SelectAll, ElementBehaviourGivesWayOnTheSecondPress)
{
    start({{"CTRL_A_SPECIAL_BEHAVIOR", "SELECT_E"}, {"CTRL_A_DO_INITIAL_WARNING", "False"}});
    build();
    EXPECT_FALSE(press());
    EXPECT_EQ(what(), "contents of p1");
    EXPECT_TRUE(press());       // FrameMaker's own select-all
    // Moving on: a first press again.
    ASSERT_TRUE(fmsim::selectAsUser(*session().area<fmsim::DocState>().doc(doc_), h("p4"), fmsim::UserSelection::Element));
    EXPECT_FALSE(press());
    EXPECT_EQ(what(), "contents of s1");
    EXPECT_TRUE(press());
    EXPECT_TRUE(alertsSinceStart().empty());
}

TEST_F(SelectAll, FlowBehaviourAlternatesUpTheTree)
{
    // From text, the second press takes the text's parent's contents,
    // here the same text again; a parent with one child is taken whole.
    struct Row {
        const char *at;
        std::vector<std::string> presses;
    };
    const Row rows[] = {
        {"x1", {"contents of p1", "contents of p1", "p1", "contents of s1", "s1", "contents of c", "c"}},
        {"x5", {"contents of p5", "contents of p5", "p5", "s2", "contents of c", "c"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.at);
        startSession();
        start({{"CTRL_A_SPECIAL_BEHAVIOR", "SELECT_F"}, {"CTRL_A_DO_INITIAL_WARNING", "False"}});
        build(r.at);
        std::vector<std::string> seen;
        for (size_t i = 0; i < r.presses.size(); ++i) {
            EXPECT_FALSE(press()) << i;
            seen.push_back(what());
        }
        EXPECT_EQ(seen, r.presses);
        // Past the highest-level element FrameMaker's select-all runs.
        EXPECT_TRUE(press());
    }
}

TEST_F(SelectAll, NoneLeavesFrameMakersSelectAllAlone)
{
    start({{"CTRL_A_SPECIAL_BEHAVIOR", "None"}, {"CTRL_A_DO_INITIAL_WARNING", "True"}});
    build();
    EXPECT_TRUE(press());
    EXPECT_TRUE(press());
    EXPECT_TRUE(alertsSinceStart().empty());
}

// The warning comes once a session, before the first special press; its
// Yes opens the additional-settings file in its editor.
TEST_F(SelectAll, TheWarningComesOncePerSession)
{
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer == 0 ? "Yes" : "No");
        startSession();
        start({{"CTRL_A_SPECIAL_BEHAVIOR", "SELECT_F"}, {"CTRL_A_DO_INITIAL_WARNING", "True"}});
        build();
        const size_t opened = fmsim::shell(session()).opened.size() + fmsim::shell(session()).commandLines.size();
        driver().answerAlerts({answer, 0});   // the question, then the note before the editor starts
        EXPECT_FALSE(press());
        std::vector<std::string> shown = alertsSinceStart();
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown[0].find("modify the normal behavior of the Ctrl+A shortcut"), std::string::npos);
        EXPECT_NE(shown[0].find("This warning will not appear again this session."), std::string::npos);
        EXPECT_EQ(shown.size(), answer == 0 ? 2u : 1u);
        const size_t after = fmsim::shell(session()).opened.size() + fmsim::shell(session()).commandLines.size();
        EXPECT_EQ(after > opened, answer == 0);
        session().alertAnswers.clear();
        EXPECT_FALSE(press());
        EXPECT_FALSE(press());
        EXPECT_EQ(alertsSinceStart().size(), shown.size());
    }
}

// A book window active, or no selection: FrameMaker's select-all runs.
TEST_F(SelectAll, ABookOrNoSelectionLeavesFrameMakersSelectAll)
{
    start({{"CTRL_A_SPECIAL_BEHAVIOR", "SELECT_F"}, {"CTRL_A_DO_INITIAL_WARNING", "False"}});
    build();
    F_ObjHandleT book = hvtest::DocBuilder(session(), "C:\\Docs\\guide.book").buildBook({"C:\\Docs\\sel.fm"});
    clickWindow(book);
    EXPECT_TRUE(press());
    clickWindow(doc_);
    F_ElementRangeT none = {};
    F_ApiSetElementRange(0, doc_, FP_ElementSelection, &none);
    F_TextRangeT nowhere = {};
    F_ApiSetTextRange(0, doc_, FP_TextSelection, &nowhere);
    EXPECT_TRUE(press());
}

} // namespace
