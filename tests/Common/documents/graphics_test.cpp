// graphics_test.cpp -- graphics, anchored frames and pages: the selected
// frame and graphic, pages and page kinds, the graphics and file paths of
// frames and documents, showing and deselecting, flows, imports, colour
// names, placing, drawing and sizing graphics in a frame, fitting frames
// and scaling their contents, and the points of an ellipse.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Common/documents/graphics.h"
#include "Common/documents/marked_objects.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/files/imports.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

// A bare fixture; each test builds the documents it needs.
class Graphics : public hvtest::SimTest {};

TEST_F(Graphics, WithoutADocumentNothingIsSelectedAndTheResultIsOne)
{
    // Both outputs start at 7 so the checks show that they are written to 0, not left alone.
    F_ObjHandleT frame = 7, graphic = 7;
    // With no document, the active-document handle and handle 0 both give 1 and report no frame
    // and no graphic.
    EXPECT_EQ(hv_FrameGetSelected(hv_ACTIVE_DOC, &frame, &graphic), 1);
    EXPECT_EQ(frame, 0u);
    EXPECT_EQ(graphic, 0u);
    frame = graphic = 7;
    EXPECT_EQ(hv_FrameGetSelected(0, &frame, &graphic), 1);
    EXPECT_EQ(frame, 0u);
    EXPECT_EQ(graphic, 0u);
}

TEST_F(Graphics, ADocumentWithoutGraphicsHasNoneSelected)
{
    F_ObjHandleT doc = hvtest::DocBuilder(session()).build(hvtest::E("Chapter"));
    // Clicking the window makes the document active, so hv_ACTIVE_DOC resolves to it in the loop's
    // second pass.
    clickWindow(doc);
    for (F_ObjHandleT which : {doc, hv_ACTIVE_DOC}) {
        F_ObjHandleT frame = 7, graphic = 7;
        // With a document but nothing selected the result is 0, unlike the 1 returned when there
        // is no document.
        EXPECT_EQ(hv_FrameGetSelected(which, &frame, &graphic), 0);
        EXPECT_EQ(frame, 0u);
        EXPECT_EQ(graphic, 0u);
    }
}

// Without a frame every list is empty and nothing is read from a wrong
// object.
TEST_F(Graphics, WithoutAnAnchoredFrameThereAreNoGraphicsOrPaths)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.build(hvtest::E("Chapter", {hvtest::E("Para").as("p")}));
    clickWindow(doc);
    // Both no element and a paragraph element with no anchored frame in it are tried.
    for (F_ObjHandleT elem : {(F_ObjHandleT)0, b["p"]}) {
        F_IntsT graphics = hv_FrameGetGraphics(0, 0, elem, 0);
        EXPECT_EQ(graphics.len, 0u);
        F_ApiDeallocateInts(&graphics);
        // Path styles 0, 2 and 3 are each tried, and each gives an empty list.
        for (IntT style : {0, 2, 3}) {
            F_StringsT paths = hv_FrameGetGraphicPaths(doc, 0, elem, 0, 1, style);
            EXPECT_EQ(paths.len, 0u);
            F_ApiDeallocateStrings(&paths);
        }
    }
    // Making a book window active leaves no active document, so the all-zero call below has
    // nothing to read from.
    clickWindow(hvtest::DocBuilder(session(), "C:\\Docs\\front.book").buildBook({}));   // no active document
    F_IntsT none = hv_FrameGetGraphics(0, 0, 0, 0);
    EXPECT_EQ(none.len, 0u);
    F_ApiDeallocateInts(&none);
}

// Two body pages, a master and a reference page with graphics of their
// own; in the main flow an anchored frame with two imported graphics (one
// copied in) and a rectangle, a footnote, an empty frame and a table; a
// flow on page 2 anchoring a frame; a flow whose frame is on no page.
const char kPagesDoc[] = R"(<fm-document version="1">
  <element-catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" paragraph-format="Body"/>
    <element-def tag="Figure" type="graphic"/>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="NotePara" paragraph-format="Footnote"/>
    <element-def tag="Tbl" type="table"/>
    <element-def tag="Body" type="table-body"/>
    <element-def tag="Row" type="table-row"/>
    <element-def tag="Cell" type="table-cell"/>
  </element-catalog>
  <pages>
    <body-page number="1" master="Right"/>
    <body-page number="2" master="Right">
      <imported-graphic file="C:\Art\onpage.png" width="20" height="20"/>
    </body-page>
    <master-page name="Right">
      <imported-graphic file="C:\Art\master.png" width="10" height="10"/>
    </master-page>
    <reference-page name="Reference">
      <frame width="200" height="100">
        <imported-graphic file="C:\Art\ref.png" width="50" height="50"/>
      </frame>
    </reference-page>
  </pages>
  <flow name="A" main="yes">
    <text-frame page="1"/>
    <element tag="Chapter">
      <element tag="Para"><text>See </text><element tag="Figure"><anchored-frame width="144" height="72">
          <imported-graphic file="C:\Art\a.png" left="10" top="5" width="100" height="50"/>
          <rectangle left="20" top="30" width="10" height="20"/>
          <imported-graphic left="5" top="3" width="20" height="20"/>
        </anchored-frame></element><element tag="Note"><element tag="NotePara"><text>Fn</text></element></element></element>
      <element tag="Para"><text>Empty </text><element tag="Figure"/></element>
      <element tag="Tbl"><element tag="Body"><element tag="Row"><element tag="Cell"><text>x</text></element></element></element></element>
    </element>
  </flow>
  <flow name="U">
    <text-frame page="2"/>
    <paragraph><text>u</text><anchored-frame width="10" height="10"><imported-graphic file="C:\Art\b\q.png" width="5" height="5"/></anchored-frame></paragraph>
    <paragraph><text>second</text></paragraph>
  </flow>
  <flow name="Off">
    <text-frame page="0"/>
    <paragraph><text>o</text><anchored-frame width="10" height="10"><imported-graphic file="C:\Art\off.png" width="5" height="5"/></anchored-frame></paragraph>
  </flow>
</fm-document>
)";

// Loads the sample document from XML and makes it active. It keeps handles to its pages, the two
// Figure frames and every graphic the tests name.
class GraphicsDoc : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), kPagesDoc, "C:\\Docs\\pages.fm");
        // An assert in SetUp stops the test here and shows the loader's error text.
        ASSERT_TRUE(r.doc) << r.error;
        doc = r.doc;
        clickWindow(doc);
        // The second body page is the one after the first. The master and reference pages are the
        // first of their kinds, and the XML has one of each.
        body1 = F_ApiGetId(0, doc, FP_FirstBodyPageInDoc);
        body2 = F_ApiGetId(doc, body1, FP_PageNext);
        master = F_ApiGetId(0, doc, FP_FirstMasterPageInDoc);
        ref = F_ApiGetId(0, doc, FP_FirstRefPageInDoc);
        // A Figure element's FP_Object is its anchored frame: fig1 holds three graphics and fig2
        // holds none.
        fig1 = object("Chapter/Para[1]/Figure");
        fig2 = object("Chapter/Para[2]/Figure");
        // The frame's graphics come in XML order: a.png, then the rectangle, then the graphic with
        // no file.
        std::vector<F_ObjHandleT> in1 = inFrame(fig1);
        a = in1.at(0);
        rect = in1.at(1);
        copied = in1.at(2);
        // The other graphics are told apart by file path, over every graphic in the document. rect
        // and the copied graphic have no path, so they match none of these.
        for (F_ObjHandleT g = F_ApiGetId(0, doc, FP_FirstGraphicInDoc); g; g = F_ApiGetId(doc, g, FP_NextGraphicInDoc)) {
            std::string p = path(g);
            if (p == "C:\\Art\\b\\q.png") q = g;
            if (p == "C:\\Art\\onpage.png") onPage = g;
            if (p == "C:\\Art\\master.png") onMaster = g;
            if (p == "C:\\Art\\ref.png") onRef = g;
            if (p == "C:\\Art\\off.png") off = g;
        }
        // All five paths must be found, or later checks would compare against zero handles.
        ASSERT_TRUE(q && onPage && onMaster && onRef && off);
    }
    // The simulator's model of this document, used to select graphics as a user would and to find
    // elements by path.
    fmsim::Document &model() { return *session().area<fmsim::DocState>().doc(doc); }
    F_ObjHandleT element(const std::string &p) { return fmsim::elementAtPath(model(), p); }
    F_ObjHandleT object(const std::string &p) { return F_ApiGetId(doc, element(p), FP_Object); }
    // takeString takes the returned string, so the caller has nothing left to free.
    std::string path(F_ObjHandleT g) { return hvtest::takeString(F_ApiGetString(doc, g, FP_InsetFile)); }
    std::vector<F_ObjHandleT> inFrame(F_ObjHandleT frame)
    {
        std::vector<F_ObjHandleT> out;
        for (F_ObjHandleT g = F_ApiGetId(doc, frame, FP_FirstGraphicInFrame); g; g = F_ApiGetId(doc, g, FP_NextGraphicInFrame))
            out.push_back(g);
        return out;
    }
    std::vector<F_ObjHandleT> selected()
    {
        std::vector<F_ObjHandleT> out;
        // The walk stops at 100 handles, so even a selection chain that loops back on itself ends.
        for (F_ObjHandleT g = F_ApiGetId(0, doc, FP_FirstSelectedGraphicInDoc); g && out.size() < 100;
             g = F_ApiGetId(doc, g, FP_NextSelectedGraphicInDoc))
            out.push_back(g);
        return out;
    }
    // Copies a list's values as handles so that whole lists can be compared with one EXPECT_EQ.
    static std::vector<F_ObjHandleT> handles(const F_IntsT &list)
    {
        std::vector<F_ObjHandleT> out;
        for (UIntT i = 0; i < list.len; ++i)
            out.push_back((F_ObjHandleT)list.val[i]);
        return out;
    }
    static std::vector<std::string> strings(const F_StringsT &list)
    {
        std::vector<std::string> out;
        for (UIntT i = 0; i < list.len; ++i)
            out.push_back(list.val[i]);
        return out;
    }
    // Metrics are read and written as floating points, so the expected values in the tests are
    // plain numbers.
    double pts(F_ObjHandleT obj, IntT prop) { return F_MetricFloat(F_ApiGetMetric(doc, obj, prop)); }
    void setPts(F_ObjHandleT obj, IntT prop, double v) { F_ApiSetMetric(doc, obj, prop, F_MetricMake(v)); }
    // left,top widthxheight in points.
    std::string box(F_ObjHandleT obj)
    {
        char buf[128];
        // %g prints whole values without decimals, as in "11,51 40x30".
        snprintf(buf, sizeof buf, "%g,%g %gx%g", pts(obj, FP_LocX), pts(obj, FP_LocY), pts(obj, FP_Width),
                 pts(obj, FP_Height));
        return buf;
    }
    // Finds a flow by name and returns the first paragraph of its first text frame, or 0 when no
    // flow has that name.
    F_ObjHandleT firstPgf(const char *flowName)
    {
        for (F_ObjHandleT f = F_ApiGetId(0, doc, FP_FirstFlowInDoc); f; f = F_ApiGetId(doc, f, FP_NextFlowInDoc))
            if (hvtest::takeString(F_ApiGetString(doc, f, FP_Name)) == flowName)
                return F_ApiGetId(doc, F_ApiGetId(doc, f, FP_FirstTextFrameInFlow), FP_FirstPgf);
        return 0;
    }
    // The same search as firstPgf, but it returns the flow itself.
    F_ObjHandleT flow(const char *flowName)
    {
        for (F_ObjHandleT f = F_ApiGetId(0, doc, FP_FirstFlowInDoc); f; f = F_ApiGetId(doc, f, FP_NextFlowInDoc))
            if (hvtest::takeString(F_ApiGetString(doc, f, FP_Name)) == flowName)
                return f;
        return 0;
    }

    F_ObjHandleT doc = 0, body1 = 0, body2 = 0, master = 0, ref = 0, fig1 = 0, fig2 = 0;
    F_ObjHandleT a = 0, rect = 0, copied = 0, q = 0, onPage = 0, onMaster = 0, onRef = 0, off = 0;
};

// Each row names one object and gives what the four page lookups return for it. The lookups differ
// for paragraphs, footnotes, table parts and pages.
TEST_F(GraphicsDoc, EachObjectFindsItsPageByEachClimb)
{
    // The frame parent of an anchored frame is the text frame of the main flow.
    F_ObjHandleT mainFrame = F_ApiGetId(doc, fig1, FP_FrameParent);
    // off sits in an anchored frame whose own parent is the text frame of flow "Off". The XML puts
    // that frame on page 0, which is no page.
    F_ObjHandleT offFrame = F_ApiGetId(doc, F_ApiGetId(doc, off, FP_FrameParent), FP_FrameParent);
    F_ObjHandleT pgf = firstPgf("A");
    F_ObjHandleT note = object("Chapter/Para[1]/Note");
    F_ObjHandleT table = object("Chapter/Tbl");
    F_ObjHandleT row = object("Chapter/Tbl/Body/Row");
    F_ObjHandleT cell = object("Chapter/Tbl/Body/Row/Cell");
    ASSERT_TRUE(mainFrame && offFrame && pgf && note && table && row && cell);
    struct {
        const char *what;
        F_ObjHandleT obj, page;
        IntT kind;
        F_ObjHandleT climbed, found;
    } rows[] = {
        // object, hv_ObjGetPage, hv_FrameGetPageKind, hv_ObjClimbToPage, hv_ObjFindPage
        {"graphic in a frame", a, body1, 5, body1, body1},
        {"anchored frame", fig1, body1, 5, body1, body1},
        {"flow's text frame", mainFrame, body1, 5, body1, body1},
        {"graphic on a page", onPage, body2, 5, body2, body2},
        {"frame's graphic on page 2", q, body2, 5, body2, body2},
        {"master page graphic", onMaster, master, 6, master, master},
        {"reference page frame's graphic", onRef, ref, 7, ref, ref},
        {"text frame on no page", offFrame, 0, 19, 0, 0},
        {"graphic in a frame on no page", off, 0, 19, 0, 0},
        {"paragraph", pgf, 0, 19, 0, body1},
        {"footnote", note, 0, 19, body1, 0},
        {"table", table, 0, 19, 0, body1},
        {"row", row, 0, 19, 0, body1},
        {"cell", cell, 0, 19, body1, body1},
        {"a page itself", body1, 0, 19, body1, 0},
        {"none", 0, 0, 19, 0, 0},
    };
    // In these rows only graphics and frames have a page by hv_ObjGetPage. The page kind is 5, 6
    // or 7 for body, master and reference pages and 19 for everything else, including none. The
    // climb reaches a page from a footnote, a cell or a page itself. The find reaches it from a
    // paragraph, table, row or cell, but not from a footnote or a page.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(hv_ObjGetPage(doc, r.obj), r.page);
        EXPECT_EQ(hv_FrameGetPageKind(doc, r.obj), r.kind);
        EXPECT_EQ(hv_ObjClimbToPage(doc, r.obj), r.climbed);
        EXPECT_EQ(hv_ObjFindPage(doc, r.obj), r.found);
    }
}

// Kind 0 takes graphics from every page kind, including the graphic on no page. Kinds 5, 6 and 7
// take one page kind each, and kind 8 finds none. A nonzero includeEmpty adds the imported graphic
// that has no file. The rectangle is never listed, since it is not an imported graphic.
TEST_F(GraphicsDoc, ImportedGraphicsByPageKindAndTheirPaths)
{
    struct {
        IntT kind, includeEmpty;
        std::vector<F_ObjHandleT> expected;
    } rows[] = {
        {0, 0, {a, q, onPage, onMaster, onRef, off}},
        {0, 1, {a, copied, q, onPage, onMaster, onRef, off}},
        {5, 0, {a, q, onPage}},
        {5, 1, {a, copied, q, onPage}},
        {6, 0, {onMaster}},
        {7, 0, {onRef}},
        {8, 1, {}},
    };
    for (const auto &r : rows) {
        // The trace tells the rows apart by kind and flag together, as in 51 for kind 5 with empty
        // graphics.
        SCOPED_TRACE(r.kind * 10 + r.includeEmpty);
        F_IntsT got = hv_DocGetImportedGraphics(doc, r.kind, r.includeEmpty);
        EXPECT_EQ(handles(got), r.expected);
        F_ApiDeallocateInts(&got);
    }
    // A zero document gives an empty list here, even though a document is active.
    F_IntsT none = hv_DocGetImportedGraphics(0, 0, 1);
    EXPECT_EQ(none.len, 0u);

    // Paths of a list: the placeholder for a graphic without one ("skip"
    // in any case leaves it out), the unique id on request.
    F_IntsT list = {0, NULL};
    // The list mixes graphics that have a path (a and q) with the copied graphic and the
    // rectangle, which have none.
    for (F_ObjHandleT g : {a, copied, rect, q})
        hv_IntsPush(&list, (IntT)g);
    F_StringsT paths = hv_GraphicsGetPaths(doc, &list, "<none>", 0);
    EXPECT_EQ(strings(paths), (std::vector<std::string>{"C:\\Art\\a.png", "<none>", "<none>", "C:\\Art\\b\\q.png"}));
    hv_StringsFree(&paths);
    // Here the placeholder names the skip, so the two graphics without a path are left out. The
    // last argument 1 appends "::" and the graphic's FP_Unique to each path.
    paths = hv_GraphicsGetPaths(doc, &list, "SKIP", 1);
    std::string qId = "C:\\Art\\b\\q.png::" + std::to_string(F_ApiGetInt(doc, q, FP_Unique));
    EXPECT_EQ(strings(paths),
              (std::vector<std::string>{"C:\\Art\\a.png::" + std::to_string(F_ApiGetInt(doc, a, FP_Unique)), qId}));
    hv_StringsFree(&paths);
    hv_IntsFree(&list);
}

TEST_F(GraphicsDoc, AFramesPathsInEachStyle)
{
    // The frame holding a.png and a copied-in graphic: another imported
    // graphic is put in it by path.
    F_ObjHandleT second = F_ApiNewGraphicObject(doc, FO_Inset, fig1);
    ASSERT_TRUE(second);
    F_ApiSetString(doc, second, FP_InsetFile, "C:\\Art\\sub\\b.png");
    struct {
        IntT style, includeEmpty;
        std::vector<std::string> expected;
    } rows[] = {
        {0, 0, {"C:\\Art\\a.png", "C:\\Art\\sub\\b.png"}},
        {1, 1, {"C:\\Art\\a.png", "", "", "C:\\Art\\sub\\b.png"}},
        {3, 0, {"C:/Art/a.png", "C:/Art/sub/b.png"}},
        {2, 0, {"C:\\Art\\a.png", "C:\\Art\\sub\\b.png", "C:/Art/a.png", "C:/Art/sub/b.png"}},
    };
    // Style 0 lists backslash paths and skips graphics without a path. Style 1 with includeEmpty
    // keeps an empty string in their places. Style 3 turns the backslashes into forward slashes.
    // Style 2 gives all the backslash forms, then all the slash forms.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.style);
        // Here the frame is given directly and the element is 0.
        F_StringsT paths = hv_FrameGetGraphicPaths(doc, fig1, 0, 0, r.includeEmpty, r.style);
        EXPECT_EQ(strings(paths), r.expected);
        hv_StringsFree(&paths);
    }
    // By the graphic element, and only the selected ones.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {second}));
    // With no frame given, the Figure element picks the frame. The fourth argument 1 keeps only
    // the selected graphics, here just second.
    F_StringsT paths = hv_FrameGetGraphicPaths(doc, 0, element("Chapter/Para[1]/Figure"), 1, 0, 0);
    EXPECT_EQ(strings(paths), (std::vector<std::string>{"C:\\Art\\sub\\b.png"}));
    hv_StringsFree(&paths);
    // By the selection: the selected graphic's frame.
    F_IntsT graphics = hv_FrameGetGraphics(0, 0, 0, 0);
    EXPECT_EQ(handles(graphics), (std::vector<F_ObjHandleT>{a, rect, copied, second}));
    F_ApiDeallocateInts(&graphics);
    // An empty frame, and a frame that is no anchored frame.
    graphics = hv_FrameGetGraphics(doc, fig2, 0, 0);
    EXPECT_EQ(graphics.len, 0u);
    graphics = hv_FrameGetGraphics(doc, F_ApiGetId(doc, onRef, FP_FrameParent), 0, 0);
    EXPECT_EQ(graphics.len, 0u);
}

TEST_F(GraphicsDoc, SortingByPageGoesBodyMasterReferenceAndDropsTheRest)
{
    F_IntsT list = {0, NULL};
    for (F_ObjHandleT g : {onRef, off, onMaster, onPage, q, a, rect, onPage})
        hv_IntsPush(&list, (IntT)g);
    // The sort goes by page: the body pages in document order, then the master page, then the
    // reference page. The graphic on no page (off) is dropped, and the repeat of onPage is kept.
    // Within a page the input order stands, so q stays between the two onPage entries.
    hv_GraphicsSortByPage(doc, &list);
    EXPECT_EQ(handles(list), (std::vector<F_ObjHandleT>{a, rect, onPage, q, onPage, onMaster, onRef}));
    hv_IntsFree(&list);
    // An empty list stays empty.
    F_IntsT empty = {0, NULL};
    hv_GraphicsSortByPage(doc, &empty);
    EXPECT_EQ(empty.len, 0u);
    hv_IntsFree(&empty);
}

TEST_F(GraphicsDoc, TheSelectedFrameAndGraphic)
{
    F_ObjHandleT frame = 7, graphic = 7;
    // Selecting the anchored frame itself gives that frame and its first graphic, a, with result
    // 0.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {fig1}));
    EXPECT_EQ(hv_FrameGetSelected(doc, &frame, &graphic), 0) << "one anchored frame";
    EXPECT_EQ(frame, fig1);
    EXPECT_EQ(graphic, a);
    // With two graphics selected the result is 1, and the outputs are the first of them, rect, and
    // its frame.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {rect, q}));
    EXPECT_EQ(hv_FrameGetSelected(hv_ACTIVE_DOC, &frame, &graphic), 1) << "two graphics";
    EXPECT_EQ(frame, fig1);
    EXPECT_EQ(graphic, rect);
    // A graphic placed directly on a page gives result 0 and no frame.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {onPage}));
    EXPECT_EQ(hv_FrameGetSelected(doc, &frame, &graphic), 0);
    EXPECT_EQ(frame, 0u) << "a graphic on a page has no anchored frame";
    EXPECT_EQ(graphic, onPage);
}

TEST_F(GraphicsDoc, ShowingAGraphicTurnsToItsPageAndLeavesItSelected)
{
    // A graphic on the master page, with others selected: its page is
    // made current and it alone stays selected.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {rect, onMaster, q}));
    // hv_GraphicShow makes the graphic's page current and leaves only the named graphics selected.
    hv_GraphicShow(doc, onMaster, 0);
    EXPECT_EQ(F_ApiGetId(0, doc, FP_CurrentPage), master);
    EXPECT_EQ(selected(), (std::vector<F_ObjHandleT>{onMaster}));

    // A graphic in an anchored frame: the first body page, scrolled to the
    // frame's anchor, the graphic selected when it was not.
    hv_GraphicShow(doc, a, 0);
    EXPECT_EQ(F_ApiGetId(0, doc, FP_CurrentPage), body1);
    F_TextLocT anchor = F_ApiGetTextLoc(doc, fig1, FP_TextLoc);
    const auto &scrolled = session().area<fmsim::DocState>().scrolledTo;
    EXPECT_EQ(scrolled.second.objId, anchor.objId);
    EXPECT_EQ(scrolled.second.offset, anchor.offset);
    EXPECT_EQ(selected(), (std::vector<F_ObjHandleT>{a}));

    // Two graphics: both stay selected, the rest go.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {q, rect, a}));
    // The third argument names a second graphic to keep, so rect and a stay selected and q is
    // deselected.
    hv_GraphicShow(doc, a, rect);
    EXPECT_EQ(selected(), (std::vector<F_ObjHandleT>{rect, a}));
    // A zero document or a zero graphic changes nothing, as the last check shows.
    hv_GraphicShow(0, a, 0);
    hv_GraphicShow(doc, 0, 0);
    EXPECT_EQ(selected(), (std::vector<F_ObjHandleT>{rect, a})) << "nothing without a document or graphic";
}

TEST_F(GraphicsDoc, DeselectingEndsEvenWhenAGraphicWillNotLetGo)
{
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {a, q, onPage}));
    // The armed fault refuses writes of property 771. The count below shows that deselecting
    // depends on that write.
    fmsim::armFault(session(), {fmsim::Fault::SetProperty, 771}, 100);
    hv_DocDeselectGraphics(doc);
    EXPECT_EQ(selected().size(), 3u) << "the refused write ends the loop";
    fmsim::clearFaults(session());
    // With the faults cleared, the same call deselects every graphic.
    hv_DocDeselectGraphics(doc);
    EXPECT_TRUE(selected().empty());
    // A zero document is also passed, and nothing is checked afterwards.
    hv_DocDeselectGraphics(0);
}

TEST_F(GraphicsDoc, AFlowsTextRangeAndClearingIt)
{
    F_ObjHandleT u = flow("U"), pgf = firstPgf("U");
    // The range runs from offset 0 of the flow's first paragraph to hv_END_OF_CONTENT of its last
    // one, here the second. A zero flow gives a range of zero handles.
    F_TextRangeT range = hv_FlowGetTextRange(doc, u);
    EXPECT_EQ(range.beg.objId, pgf);
    EXPECT_EQ(range.beg.offset, 0);
    EXPECT_EQ(range.end.objId, F_ApiGetId(doc, pgf, FP_NextPgfInFlow));
    EXPECT_EQ(range.end.offset, hv_END_OF_CONTENT);
    F_TextRangeT none = hv_FlowGetTextRange(doc, 0);
    EXPECT_EQ(none.beg.objId, 0u);
    EXPECT_EQ(none.end.objId, 0u);

    // An unstructured flow loses its text (and the frame it anchored).
    EXPECT_EQ(hv_FlowClear(doc, u), FE_Success);
    // After the clear, flow U keeps one empty paragraph with nothing after it.
    pgf = firstPgf("U");
    EXPECT_EQ(hvtest::textOf(doc, pgf), "");
    EXPECT_EQ(F_ApiGetId(doc, pgf, FP_NextPgfInFlow), 0u);
    // A structured flow: its highest-level element is selected whole and
    // cleared (FrameMaker keeps a flow's highest-level element), and the
    // clear's result is passed on.
    F_ObjHandleT main = F_ApiGetId(0, doc, FP_MainFlowInDoc);
    F_ObjHandleT root = F_ApiGetId(doc, main, FP_HighestLevelElement);
    // The armed Clear fault makes the clear fail. FE_SystemError is passed back, and the element
    // selection shows that the root was selected before the clear was tried.
    fmsim::armFault(session(), fmsim::Fault::Clear);
    EXPECT_EQ(hv_FlowClear(doc, main), FE_SystemError);
    F_ElementRangeT sel = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    EXPECT_EQ(sel.beg.childId, root);
    // Without the fault the clear succeeds, and the same root element still heads the flow.
    EXPECT_EQ(hv_FlowClear(doc, main), FE_Success);
    EXPECT_EQ(F_ApiGetId(doc, main, FP_HighestLevelElement), root);
}

TEST_F(GraphicsDoc, ImportingAFileReportsEveryFailure)
{
    // Both files are written into the simulated file system. The missing file used below is never
    // written.
    fmsim::writeFile(session(), "C:\\Art\\new.png", "png");
    fmsim::writeFile(session(), "C:\\Art\\notes.txt", "text");
    F_ObjHandleT pgf = firstPgf("U");
    // The insertion point is at offset 1 of flow U's first paragraph, and the import goes there.
    F_TextRangeT at = {{pgf, 1}, {pgf, 1}};
    F_ApiSetTextRange(0, doc, FP_TextSelection, &at);
    // Every request made to the import layer is recorded here, including the ones that fail.
    const auto &calls = session().area<fmsim::ImportState>().calls;

    // Imports by reference, passing the extra arguments 7 and 3; success returns 1.
    EXPECT_EQ(hv_DocImportFile(doc, "C:\\Art\\new.png", 1, 7, 3), 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].byReference);
    EXPECT_EQ(calls[0].loc.objId, pgf);
    EXPECT_EQ(calls[0].loc.offset, 1);
    // The recorded parameters hold the fixed settings: entries 8, 7, 12, 33 and 43 are 1, and
    // entry 14 is 0. The two extra arguments land in entries 15 and 2.
    for (int one : {8, 7, 12, 33, 43})
        EXPECT_EQ(fmsim::intParam(calls[0].params, one), 1) << one;
    EXPECT_EQ(fmsim::intParam(calls[0].params, 15), 7);
    EXPECT_EQ(fmsim::intParam(calls[0].params, 2), 3);
    EXPECT_EQ(fmsim::intParam(calls[0].params, 14), 0);
    EXPECT_EQ(fmsim::intParam(calls[0].params, FS_HowToImport), FV_DoByRef);
    EXPECT_EQ(calls[0].params.size(), size_t(FS_NumImportParams)) << "no entry written past the list";
    // A zero third argument imports by copy.
    EXPECT_EQ(hv_DocImportFile(doc, "C:\\Art\\new.png", 0, 0, 0), 1);
    EXPECT_EQ(fmsim::intParam(calls[1].params, FS_HowToImport), FV_DoByCopy);

    // A type FrameMaker cannot read, a missing file and a place in no
    // paragraph all import nothing, and all are failures.
    EXPECT_EQ(hv_DocImportFile(doc, "C:\\Art\\notes.txt", 1, 0, 0), 0);
    EXPECT_EQ(hv_DocImportFile(doc, "C:\\Art\\missing.png", 1, 0, 0), 0);
    F_TextRangeT nowhere = {{0, 0}, {0, 0}};
    // Selecting a graphic ends the text selection, so the empty range set next leaves no place to
    // import into.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {a}));   // ends the text selection
    F_ApiSetTextRange(0, doc, FP_TextSelection, &nowhere);
    EXPECT_EQ(hv_DocImportFile(doc, "C:\\Art\\new.png", 1, 0, 0), 0);
    // The three failing imports still make a request each, five requests in all, and none of them
    // yields a graphic.
    ASSERT_EQ(calls.size(), 5u);
    for (size_t i = 2; i < 5; ++i)
        EXPECT_EQ(calls[i].graphic, 0u) << i;
    // An empty path or a zero document fails before any request is made, so the count stays at
    // five.
    EXPECT_EQ(hv_DocImportFile(doc, "", 1, 0, 0), 0);
    EXPECT_EQ(hv_DocImportFile(0, "C:\\Art\\new.png", 1, 0, 0), 0);
    EXPECT_EQ(calls.size(), 5u) << "nothing asked without a document or a path";
}

TEST_F(GraphicsDoc, ColourNamesAndTheFlagOnManyObjects)
{
    F_StringsT names = {0, NULL};
    hv_StringsPush(&names, "old");
    // The list's old entry is replaced by the document's eight colour names, and the count is
    // returned.
    EXPECT_EQ(hv_DocGetColorNames(doc, FO_Color, &names), 8);
    EXPECT_EQ(strings(names),
              (std::vector<std::string>{"Black", "White", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"}));
    // A zero document reads the active document.
    EXPECT_EQ(hv_DocGetColorNames(0, FO_Color, &names), 8) << "the active document";
    // An object kind other than colours gives -1 and leaves the list empty.
    EXPECT_EQ(hv_DocGetColorNames(doc, FO_CondFmt, &names), -1);
    EXPECT_EQ(names.len, 0u);
    clickWindow(hvtest::DocBuilder(session(), "C:\\Docs\\front.book").buildBook({}));   // no active document
    // With a book window active there is no active document, so 0 gives -1.
    EXPECT_EQ(hv_DocGetColorNames(0, FO_Color, &names), -1);
    hv_StringsFree(&names);

    F_IntsT objs = {0, NULL};
    hv_IntsPush(&objs, (IntT)a);
    hv_IntsPush(&objs, (IntT)fig2);
    // FP_TiLocked is set to 1 on each listed object, here a graphic and an anchored frame, and on
    // no other object, as rect shows.
    hv_ObjsSetFlag2056(doc, &objs);
    EXPECT_EQ(F_ApiGetInt(doc, a, FP_TiLocked), 1);
    EXPECT_EQ(F_ApiGetInt(doc, fig2, FP_TiLocked), 1);
    EXPECT_EQ(F_ApiGetInt(doc, rect, FP_TiLocked), 0);
    hv_IntsFree(&objs);
}

TEST_F(GraphicsDoc, PlacingDrawingAndMovingInAFrame)
{
    // fig1 is 144 x 72 with a border of 1 point: x from the left edge plus
    // the border, y up from the bottom edge plus the border.
    F_ObjHandleT r = hv_GraphicPlace(doc, fig1, 0, FO_Rectangle, 10, 20, 30, 40, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(F_ApiGetId(doc, r, FP_FrameParent), fig1);
    EXPECT_EQ(box(r), "11,51 40x30");
    // Passing the rectangle back moves it and returns it. Centring takes half of each size away:
    // 11 - 20 = -9 and 51 - 15 = 36.
    EXPECT_EQ(hv_GraphicPlace(doc, fig1, r, 0, 10, 20, 30, 40, 1), r) << "centred on the point";
    EXPECT_EQ(box(r), "-9,36 40x30");
    setPts(fig1, FP_BorderWidth, 3);
    // With a border of 3, x is 0 + 3 = 3 and y is 72 - 3 - 0 = 69.
    hv_GraphicPlace(doc, fig1, r, 0, 0, 0, 10, 10, 0);
    EXPECT_EQ(box(r), "3,69 10x10");
    setPts(fig1, FP_BorderWidth, 0.5);
    hv_GraphicPlace(doc, fig1, r, 0, 0, 0, 10, 10, 0);
    EXPECT_EQ(box(r), "1,71 10x10") << "a border under a point counts as one";
    // Each failure returns 0: no document, no frame, or a kind that cannot be made.
    EXPECT_EQ(hv_GraphicPlace(0, fig1, 0, FO_Rectangle, 0, 0, 1, 1, 0), 0u);
    EXPECT_EQ(hv_GraphicPlace(doc, 0, 0, FO_Rectangle, 0, 0, 1, 1, 0), 0u);
    EXPECT_EQ(hv_GraphicPlace(doc, fig1, 0, FO_AFrame, 0, 0, 1, 1, 0), 0u) << "no such graphic can be made";

    // Only the given coordinate moves.
    hv_GraphicSetPosition(doc, fig1, r, hv_KEEP_COORDINATE, 5);
    EXPECT_EQ(box(r), "1,66 10x10");
    hv_GraphicSetPosition(doc, fig1, r, 7, hv_KEEP_COORDINATE);
    EXPECT_EQ(box(r), "8,66 10x10");

    // A line's two points, each moved one point in.
    F_ObjHandleT line = hv_GraphicDrawLine(doc, fig1, 0, 0, 0, 10, 20);
    ASSERT_EQ(hv_KIND_OF(line), FO_Line);
    F_PointsT p = F_ApiGetPoints(doc, line, FP_Points);
    ASSERT_EQ(p.len, 2u);
    EXPECT_EQ(F_MetricFloat(p.val[0].x), 1);
    EXPECT_EQ(F_MetricFloat(p.val[0].y), 71);
    EXPECT_EQ(F_MetricFloat(p.val[1].x), 11);
    EXPECT_EQ(F_MetricFloat(p.val[1].y), 51);
    F_ApiDeallocatePoints(&p);
    // Without a frame no line is made.
    EXPECT_EQ(hv_GraphicDrawLine(doc, 0, 0, 0, 0, 1, 1), 0u);
}

TEST_F(GraphicsDoc, DrawingPointsMarksEachAndJoinsItToThePrevious)
{
    F_IntsT values = {0, NULL};
    // The values are read in pairs and divided by the last argument. With 10 they give the points
    // (10, 20) and (30, 40).
    for (IntT v : {100, 200, 305, 409, 999})   // the odd last value is ignored
        hv_IntsPush(&values, v);
    size_t before = inFrame(fig1).size();
    hv_GraphicDrawPoints(doc, fig1, 4, 2, &values, 0);
    EXPECT_EQ(inFrame(fig1).size(), before) << "a divisor of 0 draws nothing";
    // The arguments 4 and 2 are the mark's size and the line's width, as the checks below show.
    // Two points make four objects: a mark and a line for each.
    hv_GraphicDrawPoints(doc, fig1, 4, 2, &values, 10);
    std::vector<F_ObjHandleT> now = inFrame(fig1);
    ASSERT_EQ(now.size(), before + 4);
    // (10, 20): its mark, centred at (9, 19), unfilled; its line to the
    // last point (30, 40) (the fractions dropped).
    F_ObjHandleT mark = now[before], line = now[before + 1];
    EXPECT_EQ(hv_KIND_OF(mark), FO_Ellipse);
    EXPECT_EQ(box(mark), "8,50 4x4");
    EXPECT_EQ(F_ApiGetInt(doc, mark, FP_Fill), 0);
    // The line's border width is the 2 that was given.
    EXPECT_EQ(pts(line, FP_BorderWidth), 2);
    F_PointsT p = F_ApiGetPoints(doc, line, FP_Points);
    ASSERT_EQ(p.len, 2u);
    // In frame terms the line runs from (11, 51) to (31, 31), since 72 - 1 - 40 = 31.
    EXPECT_EQ(F_MetricFloat(p.val[0].x), 11);
    EXPECT_EQ(F_MetricFloat(p.val[0].y), 51);
    EXPECT_EQ(F_MetricFloat(p.val[1].x), 31);
    EXPECT_EQ(F_MetricFloat(p.val[1].y), 31);
    F_ApiDeallocatePoints(&p);

    // No marks or lines of size 0; one value is no point; the lowest value
    // over -1 is no overflow.
    hv_GraphicDrawPoints(doc, fig1, 0, 0, &values, 10);
    EXPECT_EQ(inFrame(fig1).size(), before + 4);
    hv_IntsFree(&values);
    hv_IntsPush(&values, 5);
    // A single value makes no point, so nothing is added.
    hv_GraphicDrawPoints(doc, fig1, 4, 2, &values, 1);
    EXPECT_EQ(inFrame(fig1).size(), before + 4);
    hv_IntsPush(&values, INT_MIN);
    // The values are now 5 and INT_MIN. With a mark size of 0 and a width of 1, one object is
    // added.
    hv_GraphicDrawPoints(doc, fig1, 0, 1, &values, -1);
    EXPECT_EQ(inFrame(fig1).size(), before + 5);
    hv_IntsFree(&values);
}

TEST_F(GraphicsDoc, ExtentsFollowTheAngle)
{
    // rect is 10 wide and 20 high.
    struct {
        // Each row holds the angle, then a height and a width that replace the object's own when
        // nonzero, then the border. Last come the expected vertical and horizontal extents.
        double angle, height, width;
        IntT border;
        double vertical, horizontal;
    } rows[] = {
        {0, 0, 0, 0, 20, 10},   {90, 0, 0, 0, 10, 20},  {180, 0, 0, 0, 20, 10},
        {270, 0, 0, 0, 10, 20}, {45, 0, 0, 0, 21.2132, 21.2132},
        {0, 0, 0, 1, 21, 11},   {0, 5, 0, 0, 5, 10},    {0, 0, 4, 0, 20, 4},
        {120, 0, 0, 0, 18.6603, 22.3205},
    };
    // The expected extents fit |h cos a| + |w sin a| vertically and |w cos a| + |h sin a| across,
    // plus the border. At 120 degrees that is 10 + 8.6603 = 18.6603 and 5 + 17.3205 = 22.3205. A
    // border of 1 adds 1 to each extent.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.angle);
        setPts(rect, FP_Angle, r.angle);
        EXPECT_NEAR(hv_GraphicGetHeightExtent(doc, rect, r.height, r.width, r.border), r.vertical, 1e-3);
        EXPECT_NEAR(hv_GraphicGetWidthExtent(doc, rect, r.height, r.width, r.border), r.horizontal, 1e-3);
    }
    // A zero document or a zero object gives 0.
    EXPECT_EQ(hv_GraphicGetHeightExtent(0, rect, 0, 0, 0), 0);
    EXPECT_EQ(hv_GraphicGetWidthExtent(doc, 0, 0, 0, 0), 0);

    // Sizing for an extent; on its side a length has no part in it, and
    // nothing is set.
    for (double angle : {0.0, 30.0, 135.0}) {
        SCOPED_TRACE(angle);
        setPts(rect, FP_Angle, angle);
        hv_GraphicSetHeightForExtent(doc, rect, 25);
        EXPECT_NEAR(hv_GraphicGetHeightExtent(doc, rect, 0, 0, 0), 25, 1e-3);
        hv_GraphicSetWidthForExtent(doc, rect, 30);
        EXPECT_NEAR(hv_GraphicGetWidthExtent(doc, rect, 0, 0, 0), 30, 1e-3);
    }
    // At 90 and 270 degrees the vertical extent is the width alone and the horizontal extent is
    // the height alone. Neither extent can be reached through the length that the call sets.
    setPts(rect, FP_Angle, 90);
    std::string before = box(rect);
    hv_GraphicSetHeightForExtent(doc, rect, 25);
    hv_GraphicSetWidthForExtent(doc, rect, 25);
    EXPECT_EQ(box(rect), before);
    setPts(rect, FP_Angle, 270);
    hv_GraphicSetHeightForExtent(doc, rect, 25);
    EXPECT_EQ(box(rect), before);
}

TEST_F(GraphicsDoc, FittingAFrameToItsContents)
{
    // Graphics' box: from (5, 3) to (110, 55).
    struct {
        // Each row holds the border flag, the pen and the margin, then the expected boxes of fig1
        // and of a after fitting.
        IntT border, pen;
        double margin;
        const char *frame, *first;
    } rows[] = {
        {0, 0, 2, "0,0 109x56", "7,4 100x50"},
        {1, 0, 2, "0,0 111x58", "8,5 100x50"},
        {1, 15, 0, "0,0 105x52", "5,2 100x50"},
        {0, 0, 0, "0,0 105x52", "5,2 100x50"},
    };
    // With no border the frame becomes the graphics' box, 105 x 52, plus the margin on each side,
    // 109 x 56. The graphics shift so that the box starts at the margin: a moves from (10, 5) to
    // (10 - 5 + 2, 5 - 3 + 2) = (7, 4). A border adds 1 more on each side, but adds nothing when
    // the pen is 15.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.frame);
        F_ApiSetInt(doc, fig1, FP_Pen, r.pen);
        // The frame is turned to 30 degrees before each fit, so the check shows that the fit
        // restores the angle it found.
        setPts(fig1, FP_Angle, 30);
        EXPECT_EQ(hv_FrameFitToContents(doc, 0, fig1, r.border, r.margin), 1);
        EXPECT_EQ(box(fig1), r.frame);
        EXPECT_EQ(box(a), r.first);
        EXPECT_EQ(pts(fig1, FP_Angle), 30) << "the angle is put back";
        // Put the graphics back where they were.
        setPts(a, FP_LocX, 10);
        setPts(a, FP_LocY, 5);
        setPts(rect, FP_LocX, 20);
        setPts(rect, FP_LocY, 30);
        setPts(copied, FP_LocX, 5);
        setPts(copied, FP_LocY, 3);
    }

    // The frame given is the one fitted, whatever is selected.
    F_ObjHandleT qFrame = F_ApiGetId(doc, q, FP_FrameParent);
    std::string qBefore = box(qFrame);
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {q}));
    // A margin of 1 gives 107 x 54. q is selected, but only fig1 changes.
    EXPECT_EQ(hv_FrameFitToContents(doc, 0, fig1, 0, 1), 1);
    EXPECT_EQ(box(fig1), "0,0 107x54");
    EXPECT_EQ(box(qFrame), qBefore);
    // A graphic alone gives its frame; neither, the selection's.
    EXPECT_EQ(hv_FrameFitToContents(0, 0, 0, 0, 1), 1);
    EXPECT_EQ(box(qFrame), "0,0 7x7");
    EXPECT_EQ(box(q), "1,1 5x5");
    setPts(qFrame, FP_Width, 50);
    // The frame shrinks from the width of 50 set just above to 5 x 5, with no margin.
    EXPECT_EQ(hv_FrameFitToContents(doc, q, 0, 0, 0), 1);
    EXPECT_EQ(box(qFrame), "0,0 5x5");

    // Rotated graphics count by their extents.
    setPts(rect, FP_Angle, 90);
    setPts(a, FP_LocX, 0);
    setPts(a, FP_LocY, 0);
    setPts(copied, FP_LocX, 0);
    setPts(copied, FP_LocY, 0);
    setPts(rect, FP_LocX, 150);
    setPts(rect, FP_LocY, 0);
    EXPECT_EQ(hv_FrameFitToContents(doc, 0, fig1, 0, 0), 1);
    // rect, turned 90 degrees, spans 20 across from x 150, so the box runs from 0 to 170. The
    // height of 50 comes from a.
    EXPECT_EQ(box(fig1), "0,0 170x50");

    // An empty frame, a frame that is no anchored frame, no frame at all.
    std::string emptyBefore = box(fig2);
    // Each of these calls returns 0 and leaves its frame as it was.
    EXPECT_EQ(hv_FrameFitToContents(doc, 0, fig2, 0, 2), 0);
    EXPECT_EQ(box(fig2), emptyBefore);
    EXPECT_EQ(hv_FrameFitToContents(doc, 0, F_ApiGetId(doc, onRef, FP_FrameParent), 0, 2), 0);
    EXPECT_EQ(hv_FrameFitToContents(doc, onPage, 0, 0, 2), 0);
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(model(), {}));
    EXPECT_EQ(hv_FrameFitToContents(doc, 0, 0, 0, 2), 0);
    clickWindow(hvtest::DocBuilder(session(), "C:\\Docs\\front.book").buildBook({}));   // no active document
    // With no active document, a zero document gives 0 even though a graphic is named.
    EXPECT_EQ(hv_FrameFitToContents(0, a, 0, 0, 2), 0);
}

TEST_F(GraphicsDoc, ScalingAGraphicToItsFrame)
{
    // fig1 is 144 x 72; a margin of 2 leaves 140 x 68.
    struct {
        double width, height;
        const char *after;
    } rows[] = {
        {100, 50, "2,2 136x68"},   // by height
        {10, 20, "2,2 34x68"},     // by height, narrow
        {200, 10, "2,2 140x7"},    // too wide by height: by width
    };
    // Scaling keeps the graphic's proportions. By height, 68 / 50 = 1.36 turns 100 x 50 into 136 x
    // 68. For 200 x 10 the height scale of 6.8 would make it 1360 wide, more than 140, so the
    // width scale of 0.7 gives 140 x 7. Each result is placed at the margin, (2, 2).
    for (const auto &r : rows) {
        SCOPED_TRACE(r.after);
        setPts(a, FP_Width, r.width);
        setPts(a, FP_Height, r.height);
        setPts(fig1, FP_Angle, 45);
        // The frame is at 45 degrees each time, and its angle is back at 45 afterwards.
        EXPECT_EQ(hv_FrameScaleContents(doc, 0, fig1, 0, 2), 1) << "the frame's first graphic";
        EXPECT_EQ(box(a), r.after);
        EXPECT_EQ(pts(fig1, FP_Angle), 45);
    }
    // The graphic given; the border with a pen.
    EXPECT_EQ(hv_FrameScaleContents(doc, rect, 0, 1, 0), 1);
    EXPECT_EQ(box(rect), "1,1 35x70");

    // A graphic of no size, an empty frame, a frame of no size: nothing.
    setPts(copied, FP_Width, 0);
    std::string copiedBefore = box(copied);
    EXPECT_EQ(hv_FrameScaleContents(doc, copied, fig1, 0, 2), 0);
    EXPECT_EQ(box(copied), copiedBefore);
    // The frame's angle is still 45 after this refusal, just as after a successful scale.
    EXPECT_EQ(pts(fig1, FP_Angle), 45);
    EXPECT_EQ(hv_FrameScaleContents(doc, 0, fig2, 0, 2), 0);
    F_ObjHandleT inEmpty = F_ApiNewGraphicObject(doc, FO_Rectangle, fig2);
    setPts(inEmpty, FP_Width, 10);
    setPts(inEmpty, FP_Height, 10);
    EXPECT_EQ(hv_FrameScaleContents(doc, 0, fig2, 0, 0), 0) << "a frame of no size";
    // fig2 itself has no size, so the rectangle put in it stays 10 x 10.
    EXPECT_EQ(box(inEmpty), "0,0 10x10");
    // Twice 80 is more than the frame's width of 144 and its height of 72.
    EXPECT_EQ(hv_FrameScaleContents(doc, 0, fig1, 0, 80), 0) << "no room inside the margin";
}

} // namespace
