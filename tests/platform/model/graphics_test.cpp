// graphics_test.cpp -- anchored frames and graphics in the simulated
// FrameMaker: the file round trip, the walk over every graphic, frames'
// and pages' graphics, the graphic selection, points, text lines, text
// frames showing flows of their own, imports, deleting and the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/graphics.h"
#include "platform/sim/files/imports.h"
#include "platform/sim/user/user_actions.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::G;
using hvtest::T;

// A structured main flow with two graphic elements (one holding an
// imported graphic, a line, a text line and a text frame that shows a
// structured flow of its own), a master page's text line, a reference
// page's frame, and an unstructured flow on the reference page whose
// paragraph anchors a frame of its own.
const char kDoc[] = R"(<fm-document version="1">
  <element-catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" paragraph-format="Body"/>
    <element-def tag="Figure" type="graphic"/>
  </element-catalog>
  <pages>
    <body-page number="1" master="Right"/>
    <master-page name="Right">
      <text-line left="10" top="20">Page header</text-line>
    </master-page>
    <reference-page name="Reference">
      <frame width="200" height="100">
        <imported-graphic file="C:\Art\logo.png" width="50" height="50"/>
        <rectangle width="10" height="10" fill="0" pen="15"/>
      </frame>
    </reference-page>
  </pages>
  <flow name="A" main="yes">
    <text-frame page="1"/>
    <element tag="Chapter">
      <element tag="Para"><text>Before </text><element tag="Figure"><attribute name="Id"><value>f1</value></attribute><anchored-frame width="144" height="72" pen="15">
          <imported-graphic file="C:\Art\a.png" left="1" top="1" width="100" height="50" angle="90"/>
          <line points="0 0 10 20" border-width="0.5"/>
          <text-line left="2" top="60">Caption</text-line>
          <text-frame flow="2" width="100" height="20"/>
        </anchored-frame></element><text> after</text></element>
      <element tag="Para"><text>Second</text><element tag="Figure"/></element>
    </element>
  </flow>
  <flow name="" id="2">
    <element tag="Para"><text>Inside</text></element>
  </flow>
  <flow name="U">
    <text-frame reference-page="1"/>
    <paragraph><text>u</text><anchored-frame width="10" height="10"><oval width="5" height="5"/></anchored-frame></paragraph>
  </flow>
</fm-document>
)";

// Fixture loading kDoc or other XML. Its helpers walk the document's graphic, frame and selection
// lists through the API.
class GraphicsTest : public hvtest::SimTest {
public:
    // A failed load records its error as a test failure and returns 0.
    F_ObjHandleT load(const std::string &xml = kDoc)
    {
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\Docs\\graphics.fm");
        EXPECT_TRUE(r.doc) << r.error;
        return r.doc;
    }
    fmsim::Document &doc(F_ObjHandleT d) { return *session().area<fmsim::DocState>().doc(d); }
    // Follows FP_FirstGraphicInDoc and its next links. The cap of 1000 stops a looping list from
    // hanging the test.
    std::vector<F_ObjHandleT> walk(F_ObjHandleT d)
    {
        std::vector<F_ObjHandleT> out;
        for (F_ObjHandleT g = F_ApiGetId(d, d, FP_FirstGraphicInDoc); g && out.size() < 1000;
             g = F_ApiGetId(d, g, FP_NextGraphicInDoc))
            out.push_back(g);
        return out;
    }
    // Same walk over the selected-graphic links, in the order the selection holds them.
    std::vector<F_ObjHandleT> selected(F_ObjHandleT d)
    {
        std::vector<F_ObjHandleT> out;
        for (F_ObjHandleT g = F_ApiGetId(d, d, FP_FirstSelectedGraphicInDoc); g && out.size() < 1000;
             g = F_ApiGetId(d, g, FP_NextSelectedGraphicInDoc))
            out.push_back(g);
        return out;
    }
    // The top byte of a handle is its object type; tests compare it with FO_ values shifted the
    // same way.
    static std::vector<unsigned> kinds(const std::vector<F_ObjHandleT> &gs)
    {
        std::vector<unsigned> out;
        for (F_ObjHandleT g : gs)
            out.push_back(g >> 24);
        return out;
    }
    // Lists only a frame's direct children, not graphics nested deeper.
    std::vector<F_ObjHandleT> inFrame(F_ObjHandleT d, F_ObjHandleT frame)
    {
        std::vector<F_ObjHandleT> out;
        for (F_ObjHandleT g = F_ApiGetId(d, frame, FP_FirstGraphicInFrame); g; g = F_ApiGetId(d, g, FP_NextGraphicInFrame))
            out.push_back(g);
        return out;
    }
    // Paths index siblings from 1: Para[1] is "Before ... after" and Para[2] is "Second".
    F_ObjHandleT element(F_ObjHandleT d, const std::string &path) { return fmsim::elementAtPath(doc(d), path); }
    // A graphic element's FP_Object is the anchored frame it stands for.
    F_ObjHandleT frameOf(F_ObjHandleT d, const std::string &path) { return F_ApiGetId(d, element(d, path), FP_Object); }
    // takeString frees the API string after copying it.
    static std::string str(F_ObjHandleT d, F_ObjHandleT obj, IntT prop) { return hvtest::takeString(F_ApiGetString(d, obj, prop)); }
    // Metrics are 16.16 fixed point, so 72 points is 72 × 65536.
    static double pts(MetricT m) { return double(m) / 65536.0; }
};

TEST_F(GraphicsTest, FramesAndGraphicsAreSavedAndReadBackTheSame)
{
    F_ObjHandleT d = load();
    // The dump lists graphics in walk order, numbered #1 and up and indented under the frame that
    // holds them.
    std::string before = fmsim::dumpGraphics(session(), d);
    // The anchor takes no character, so "Before " plus " after" reads with two spaces, and "at 7"
    // is the length of "Before ".
    EXPECT_EQ(before,
              "#1 text-frame of flow \"A\" <Chapter> on body page \"1\", at 0,0 size 0 x 0\n"
              "  #2 anchored-frame <Figure> in \"Before  after\" at 7, at 0,0 size 144 x 72, pen 15\n"
              "    #3 imported-graphic file \"C:\\Art\\a.png\", at 1,1 size 100 x 50, angle 90\n"
              "    #4 line, at 0,0 size 10 x 20, points (0,0) (10,20), border 0.5\n"
              "    #5 text-line \"Caption\", at 2,60 size 0 x 0\n"
              "    #6 text-frame of flow \"\" <Para>, at 0,0 size 100 x 20\n"
              "  #7 anchored-frame <Figure> in \"Second\" at 6, at 0,0 size 0 x 0\n"
              "#8 text-line on master page \"Right\" \"Page header\", at 10,20 size 0 x 0\n"
              "#9 text-frame of flow \"U\" on reference page \"Reference\", at 0,0 size 0 x 0\n"
              "  #10 anchored-frame in \"u\" at 1, at 0,0 size 10 x 10\n"
              "    #11 oval, at 0,0 size 5 x 5\n"
              "#12 frame on reference page \"Reference\", at 0,0 size 200 x 100\n"
              "  #13 imported-graphic file \"C:\\Art\\logo.png\", at 0,0 size 50 x 50\n"
              "  #14 rectangle, at 0,0 size 10 x 10, pen 15, fill 0\n");
    // Saves and loads back, checking that nothing in the text changes.
    hvtest::expectSaveReadsBack(session(), d);

    // Through a file on the drive and an open, as a user would.
    std::string path = "C:\\Docs\\again.fm";
    // Goes through the simulated drive and F_ApiOpen, like a user opening the file.
    fmsim::writeFile(session(), path, fmsim::writeDocumentXml(session(), d));
    F_ApiClose(d, FF_CLOSE_MODIFIED);
    F_ObjHandleT again = F_ApiOpen(path.c_str(), nullptr, nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(fmsim::dumpGraphics(session(), again), before);
    // A document just opened is not marked changed.
    EXPECT_EQ(F_ApiGetInt(again, again, FP_DocIsModified), 0);
}

TEST_F(GraphicsTest, TheWalkGoesPageByPageEachGraphicBeforeWhatItHolds)
{
    F_ObjHandleT d = load();
    std::vector<F_ObjHandleT> all = walk(d);
    // Body page: the main flow's frame, its anchored frames in text order
    // with their graphics; the master page's graphics; the reference
    // page's flow frame with its anchored frame, then its own frame.
    EXPECT_EQ(kinds(all), (std::vector<unsigned>{19, 23, 20, 17, 18, 19, 23, 18, 19, 23, 13, 21, 20, 15}));
    // Index 1 is #2 and index 6 is #7, the two Figure frames.
    EXPECT_EQ(all[1], frameOf(d, "Chapter/Para[1]/Figure"));
    EXPECT_EQ(all[6], frameOf(d, "Chapter/Para[2]/Figure"));

    // Pages through the frames holding each graphic.
    F_ObjHandleT body = F_ApiGetId(d, d, FP_FirstBodyPageInDoc);
    F_ObjHandleT master = F_ApiGetId(d, d, FP_FirstMasterPageInDoc);
    F_ObjHandleT ref = F_ApiGetId(d, d, FP_FirstRefPageInDoc);
    std::vector<F_ObjHandleT> pages;
    for (F_ObjHandleT g : all)
        pages.push_back(F_ApiGetId(d, g, FP_PageFramePage));
    // Seven graphics on the body page, one on the master page and six on the reference page,
    // counting those nested in frames.
    EXPECT_EQ(pages, (std::vector<F_ObjHandleT>{body, body, body, body, body, body, body, master, ref, ref, ref,
                                                 ref, ref, ref}));

    // An anchored frame stands in the text frame of its place; its
    // graphics in the frame.
    EXPECT_EQ(F_ApiGetId(d, all[1], FP_FrameParent), all[0]);
    EXPECT_EQ(F_ApiGetId(d, all[1], FP_InTextFrame), all[0]);
    EXPECT_EQ(F_ApiGetId(d, all[2], FP_FrameParent), all[1]);
    EXPECT_EQ(F_ApiGetId(d, all[0], FP_FrameParent), 0u);
    EXPECT_EQ(inFrame(d, all[1]), (std::vector<F_ObjHandleT>{all[2], all[3], all[4], all[5]}));
    // Index 11 is the reference page's own frame, holding #13 and #14.
    EXPECT_EQ(inFrame(d, all[11]), (std::vector<F_ObjHandleT>{all[12], all[13]}));
    // A text frame's anchored frames (974, then 885).
    EXPECT_EQ(F_ApiGetId(d, all[0], FP_FirstAFrame), all[1]);
    EXPECT_EQ(F_ApiGetId(d, all[1], FP_NextAFrame), all[6]);
    EXPECT_EQ(F_ApiGetId(d, all[6], FP_NextAFrame), 0u);
    EXPECT_EQ(F_ApiGetId(d, all[8], FP_FirstAFrame), all[9]);

    // A new graphic joins the walk after those of its frame.
    F_ObjHandleT rect = F_ApiNewGraphicObject(d, FO_Rectangle, all[6]);
    ASSERT_TRUE(rect);
    std::vector<F_ObjHandleT> now = walk(d);
    ASSERT_EQ(now.size(), all.size() + 1);
    // It follows its frame directly in the walk, since that frame held nothing before.
    EXPECT_EQ(now[7], rect);
    EXPECT_EQ(F_ApiGetId(d, all[6], FP_FirstGraphicInFrame), rect);
    // A graphic element's frame and back.
    EXPECT_EQ(F_ApiGetId(d, all[1], FP_Element), element(d, "Chapter/Para[1]/Figure"));
    EXPECT_EQ(F_ApiGetInt(d, element(d, "Chapter/Para[1]/Figure"), FP_ElementType), FV_FO_GRAPHIC);
    // The unstructured flow's frame has no element.
    EXPECT_EQ(F_ApiGetId(d, all[9], FP_Element), 0u);
    // The lookups that returned 0 above report an absence, not an error.
    EXPECT_EQ(FA_errno, FE_Success);
}

TEST_F(GraphicsTest, AnchoredFramesAreTextItemsAtTheirPlace)
{
    F_ObjHandleT d = load();
    F_ObjHandleT figure = frameOf(d, "Chapter/Para[1]/Figure");
    F_ObjHandleT pgf = doc(d).element(element(d, "Chapter/Para[1]"))->pgf;
    // Asking for frame anchors as well splits the text into "Before ", the anchor and " after".
    F_TextItemsT items = F_ApiGetText(d, pgf, FTI_String | FTI_FrameAnchor);
    ASSERT_EQ(items.len, 3u);
    EXPECT_EQ(items.val[1].dataType, FTI_FrameAnchor);
    EXPECT_EQ(items.val[1].offset, 7);
    EXPECT_EQ(items.val[1].u.idata, figure);
    F_ApiDeallocateTextItems(&items);
    // Without the flag the text reads as before.
    EXPECT_EQ(hvtest::textOf(d, pgf), "Before  after");
    // The frame's own text location points back to the same paragraph and offset.
    F_TextLocT at = F_ApiGetTextLoc(d, figure, FP_TextLoc);
    EXPECT_EQ(at.objId, pgf);
    EXPECT_EQ(at.offset, 7);
    EXPECT_EQ(doc(d).checkParagraphs(), "");
}

TEST_F(GraphicsTest, TheSelectionOfFramesAndGraphicsAgreesAcross128And785And771)
{
    F_ObjHandleT d = load();
    F_ObjHandleT frame = frameOf(d, "Chapter/Para[1]/Figure");
    std::vector<F_ObjHandleT> kids = inFrame(d, frame);
    EXPECT_EQ(F_ApiGetId(d, d, FP_FirstSelectedGraphicInDoc), 0u);

    // The plug-in selects a frame, then a graphic in another.
    fmsim::selectAsUser(doc(d), element(d, "Chapter/Para[2]"), fmsim::UserSelection::Contents);
    F_ApiSetInt(d, frame, FP_GraphicIsSelected, 1);
    F_ApiSetInt(d, kids[1], FP_GraphicIsSelected, 1);
    // The selection keeps the order in which graphics were selected, across different frames.
    EXPECT_EQ(selected(d), (std::vector<F_ObjHandleT>{frame, kids[1]}));
    EXPECT_EQ(F_ApiGetInt(d, frame, FP_GraphicIsSelected), 1);
    EXPECT_EQ(F_ApiGetInt(d, kids[1], FP_GraphicIsSelected), 1);
    EXPECT_EQ(F_ApiGetInt(d, kids[0], FP_GraphicIsSelected), 0);
    EXPECT_EQ(F_ApiGetId(d, kids[0], FP_NextSelectedGraphicInDoc), 0u);
    // An object selection: no text is selected beside it.
    F_TextRangeT tr = F_ApiGetTextRange(d, d, FP_TextSelection);
    EXPECT_EQ(tr.beg.objId, 0u);

    // Selecting it again changes nothing; deselecting takes it out.
    F_ApiSetInt(d, frame, FP_GraphicIsSelected, 1);
    EXPECT_EQ(selected(d), (std::vector<F_ObjHandleT>{frame, kids[1]}));
    F_ApiSetInt(d, frame, FP_GraphicIsSelected, 0);
    EXPECT_EQ(selected(d), (std::vector<F_ObjHandleT>{kids[1]}));

    // The user clicks one graphic and shift-clicks two more: in that order.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(doc(d), {kids[2], frame, kids[0]}));
    EXPECT_EQ(selected(d), (std::vector<F_ObjHandleT>{kids[2], frame, kids[0]}));
    EXPECT_EQ(F_ApiGetInt(d, kids[1], FP_GraphicIsSelected), 0);
    // A list naming the document, which is not a graphic, is refused, and the selection stays as
    // it was.
    EXPECT_FALSE(fmsim::selectGraphicsAsUser(doc(d), {kids[0], d}));
    EXPECT_EQ(selected(d).size(), 3u);

    // Selecting text ends the graphic selection.
    F_ObjHandleT p2 = doc(d).element(element(d, "Chapter/Para[2]"))->pgf;
    F_TextRangeT r{{p2, 0}, {p2, 2}};
    // Setting a text selection clears every graphic's selected flag.
    F_ApiSetTextRange(d, d, FP_TextSelection, &r);
    EXPECT_EQ(selected(d).size(), 0u);
    EXPECT_EQ(F_ApiGetInt(d, frame, FP_GraphicIsSelected), 0);

    // A graphic that goes leaves the selection.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(doc(d), {kids[0], kids[3]}));
    // The deleted graphic leaves both the selection list and its frame's list.
    EXPECT_EQ(hvtest::deleteResult(d, kids[0]), FE_Success);
    EXPECT_EQ(selected(d), (std::vector<F_ObjHandleT>{kids[3]}));
    EXPECT_EQ(inFrame(d, frame), (std::vector<F_ObjHandleT>{kids[1], kids[2], kids[3]}));
    // The selection is not saved: it marks nothing changed either.
    doc(d).modified = false;
    F_ApiSetInt(d, kids[1], FP_GraphicIsSelected, 1);
    EXPECT_EQ(F_ApiGetInt(d, d, FP_DocIsModified), 0);
}

TEST_F(GraphicsTest, PointsAreSetAndReadAndMoveWithTheirBox)
{
    F_ObjHandleT d = load();
    F_ObjHandleT frame = frameOf(d, "Chapter/Para[2]/Figure");
    F_ObjHandleT line = F_ApiNewGraphicObject(d, FO_Line, frame);
    ASSERT_TRUE(line);
    EXPECT_EQ(F_ApiGetId(d, line, FP_FrameParent), frame);
    // F_MetricMake(30) is 30 points. The two points are (30,5) and (10,25).
    F_PointT xy[] = {{F_MetricMake(30), F_MetricMake(5)}, {F_MetricMake(10), F_MetricMake(25)}};
    F_PointsT set{2, xy};
    F_ApiSetPoints(d, line, FP_Points, &set);
    F_PointsT got = F_ApiGetPoints(d, line, FP_Points);
    ASSERT_EQ(got.len, 2u);
    EXPECT_EQ(got.val[0].x, F_MetricMake(30));
    EXPECT_EQ(got.val[1].y, F_MetricMake(25));
    F_ApiDeallocatePoints(&got);
    // The box around them.
    EXPECT_EQ(pts(F_ApiGetMetric(d, line, FP_LocX)), 10);
    EXPECT_EQ(pts(F_ApiGetMetric(d, line, FP_LocY)), 5);
    EXPECT_EQ(pts(F_ApiGetMetric(d, line, FP_Width)), 20);
    EXPECT_EQ(pts(F_ApiGetMetric(d, line, FP_Height)), 20);
    // Moving and sizing the box moves and scales them.
    F_ApiSetMetric(d, line, FP_LocX, F_MetricMake(0));
    F_ApiSetMetric(d, line, FP_Height, F_MetricMake(40));
    got = F_ApiGetPoints(d, line, FP_Points);
    ASSERT_EQ(got.len, 2u);
    EXPECT_EQ(pts(got.val[0].x), 20);
    EXPECT_EQ(pts(got.val[0].y), 5);
    EXPECT_EQ(pts(got.val[1].x), 0);
    EXPECT_EQ(pts(got.val[1].y), 45);
    F_ApiDeallocatePoints(&got);
    EXPECT_EQ(F_ApiGetInt(d, d, FP_DocIsModified), 1);
    hvtest::expectSaveReadsBack(session(), d);

    // A rectangle has no points; a bad pen or size is refused.
    F_ObjHandleT rect = F_ApiNewGraphicObject(d, FO_Rectangle, frame);
    // Asking a rectangle for points fails with FE_BadPropNum and gives an empty list.
    got = F_ApiGetPoints(d, rect, FP_Points);
    EXPECT_EQ(FA_errno, FE_BadPropNum);
    EXPECT_EQ(got.len, 0u);
    F_ApiDeallocatePoints(&got);
    FA_errno = FE_Success;
    // A pen of 16 and a negative width are both refused with FE_BadParameter.
    F_ApiSetInt(d, rect, FP_Pen, 16);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    FA_errno = FE_Success;
    F_ApiSetMetric(d, rect, FP_Width, -1);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    FA_errno = FE_Success;
    // A negative angle is kept as its equivalent in 0 to 360, so -90 reads 270.
    F_ApiSetMetric(d, rect, FP_Angle, F_MetricMake(-90));
    EXPECT_EQ(pts(F_ApiGetMetric(d, rect, FP_Angle)), 270);
    // The refused sets left the rectangle with these values.
    EXPECT_EQ(F_ApiGetInt(d, rect, FP_Pen), 0);
    EXPECT_EQ(F_ApiGetInt(d, rect, FP_Fill), 15);
    EXPECT_EQ(pts(F_ApiGetMetric(d, rect, FP_BorderWidth)), 1);
    // No graphic of another kind, or outside a frame.
    EXPECT_EQ(F_ApiNewGraphicObject(d, FO_AFrame, frame), 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    EXPECT_EQ(F_ApiNewGraphicObject(d, FO_Ellipse, rect), 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
}

TEST_F(GraphicsTest, TextLinesGiveTheirTextAndTakeMore)
{
    F_ObjHandleT d = load();
    F_ObjHandleT frame = frameOf(d, "Chapter/Para[2]/Figure");
    F_ObjHandleT line = F_ApiNewGraphicObject(d, FO_TextLine, frame);
    F_TextLocT at{line, 0};
    // The returned location is just after the inserted text: offset 9, the length of "Two words".
    F_TextLocT after = F_ApiAddText(d, &at, "Two words");
    EXPECT_EQ(after.objId, line);
    EXPECT_EQ(after.offset, 9);
    EXPECT_EQ(hvtest::textOf(d, line), "Two words");
    F_TextItemsT items = F_ApiGetText(d, line, 12317);
    // The second item is the line end, placed after the nine characters.
    ASSERT_EQ(items.len, 2u);
    EXPECT_EQ(items.val[1].dataType, FTI_LineEnd);
    EXPECT_EQ(items.val[1].offset, 9);
    F_ApiDeallocateTextItems(&items);
    // An offset past the end of the line is refused, with 0 as the object.
    at.offset = 42;
    EXPECT_EQ(F_ApiAddText(d, &at, "x").objId, 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    hvtest::expectSaveReadsBack(session(), d);
}

TEST_F(GraphicsTest, ATextFrameInAFrameShowsAFlowThatHoldsAnElementTree)
{
    // As the auto-insertion templates stand: a flow whose text frame is
    // on a reference page, anchoring frames whose text frames hold trees.
    hvtest::DocBuilder b(session());
    // The graphic element "Fig" will get a frame, and a reference page gives the template flow
    // somewhere to stand.
    b.def("Para", "Body").def("Fig", "", FV_FO_GRAPHIC).refPage("Reference");
    // The flow's Fig holds an anchored frame whose text frame shows a second flow rooted at Note.
    b.flow("HV_AutoInsertions",
           E("Templates", {E("Para", {T("t"), E("Fig").frame(G(FO_AFrame, {G(FO_TextFrame).flow(
                                                              E("Note", {E("Para", {T("template")}).as("tp")}).as("tmpl"))
                                                                                 .as("tf")}))})}));
    // Puts the template flow's text frame on the first reference page.
    b.flowFrame("HV_AutoInsertions", fmsim::kRefPage, 1);
    F_ObjHandleT d = b.build(E("Chapter", {E("Para", {T("x")})}));

    F_ObjHandleT flow = 0;
    // Finds the flow by name; if names repeat, the last match wins.
    for (F_ObjHandleT f = F_ApiGetId(d, d, FP_FirstFlowInDoc); f; f = F_ApiGetId(d, f, FP_NextFlowInDoc))
        if (str(d, f, FP_Name) == "HV_AutoInsertions")
            flow = f;
    ASSERT_TRUE(flow);
    F_ObjHandleT tf = F_ApiGetId(d, flow, FP_FirstTextFrameInFlow);
    F_ObjHandleT aframe = F_ApiGetId(d, tf, FP_FirstAFrame);
    // The first anchored frame in the template flow's text frame is Fig's.
    ASSERT_EQ(aframe >> 24, unsigned(FO_AFrame));
    F_ObjHandleT inner = F_ApiGetId(d, aframe, FP_FirstGraphicInFrame);
    EXPECT_EQ(inner, b["tf"]);
    EXPECT_EQ(inner >> 24, unsigned(FO_TextFrame));
    EXPECT_EQ(F_ApiGetId(d, inner, FP_FrameParent), aframe);
    F_ObjHandleT innerFlow = F_ApiGetId(d, inner, FP_Flow);
    // The inner flow's root element is the Note tree, and its first text frame is the one inside
    // the anchored frame.
    EXPECT_EQ(F_ApiGetId(d, innerFlow, FP_HighestLevelElement), b["tmpl"]);
    EXPECT_EQ(F_ApiGetId(d, innerFlow, FP_FirstTextFrameInFlow), inner);
    // Its paragraphs lie in that frame, on the reference page.
    F_ObjHandleT pgf = F_ApiGetId(d, inner, FP_FirstPgf);
    EXPECT_EQ(hvtest::textOf(d, pgf), "template");
    EXPECT_EQ(F_ApiGetId(d, pgf, FP_InTextFrame), inner);
    // The page is reached through the nested frames, up to the reference page.
    EXPECT_EQ(F_ApiGetId(d, inner, FP_PageFramePage), F_ApiGetId(d, d, FP_FirstRefPageInDoc));
    EXPECT_EQ(doc(d).checkParagraphs(), "");
    hvtest::expectSaveReadsBack(session(), d);

    // A new text frame in a frame shows a new unstructured flow of one
    // empty paragraph.
    F_ObjHandleT more = F_ApiNewGraphicObject(d, FO_TextFrame, aframe);
    F_ObjHandleT newFlow = F_ApiGetId(d, more, FP_Flow);
    ASSERT_TRUE(newFlow);
    EXPECT_EQ(F_ApiGetId(d, newFlow, FP_HighestLevelElement), 0u);
    F_ObjHandleT first = F_ApiGetId(d, more, FP_FirstPgf);
    ASSERT_TRUE(first);
    F_TextLocT loc{first, 0};
    F_ApiAddText(d, &loc, "typed");
    EXPECT_EQ(hvtest::textOf(d, more), "typed");
    hvtest::expectSaveReadsBack(session(), d);
    // Deleting the text frame takes its flow with it.
    size_t flows = doc(d).flows.size();
    EXPECT_EQ(hvtest::deleteResult(d, more), FE_Success);
    EXPECT_EQ(doc(d).flows.size(), flows - 1);
    EXPECT_EQ(F_ApiGetObjectType(d, newFlow), 0);
}

TEST_F(GraphicsTest, DeletingAnElementThatHoldsAGraphicRemovesItsFrame)
{
    F_ObjHandleT d = load();
    F_ObjHandleT figure = element(d, "Chapter/Para[1]/Figure");
    F_ObjHandleT frame = frameOf(d, "Chapter/Para[1]/Figure");
    std::vector<F_ObjHandleT> kids = inFrame(d, frame);
    F_ObjHandleT innerFlow = F_ApiGetId(d, kids[3], FP_Flow);
    ASSERT_TRUE(innerFlow);
    // Selects a graphic and the frame first, so the delete below must also clear the selection.
    ASSERT_TRUE(fmsim::selectGraphicsAsUser(doc(d), {kids[0], frame}));
    size_t flows = doc(d).flows.size();
    size_t before = walk(d).size();

    // Deleting the graphic element removes its frame, the frame's four graphics and the flow shown
    // by the inner text frame.
    EXPECT_EQ(hvtest::deleteResult(d, figure), FE_Success);
    for (F_ObjHandleT h : {frame, kids[0], kids[1], kids[2], kids[3], innerFlow}) {
        FA_errno = FE_Success;
        EXPECT_EQ(F_ApiGetObjectType(d, h), 0) << std::hex << h;
        EXPECT_EQ(FA_errno, FE_BadObjId);
    }
    // The walk loses the frame and its four graphics; the text is unchanged because the anchor
    // held no character.
    EXPECT_EQ(walk(d).size(), before - 5);
    EXPECT_EQ(doc(d).flows.size(), flows - 1);
    EXPECT_EQ(selected(d).size(), 0u);
    EXPECT_EQ(hvtest::textOf(d, doc(d).element(element(d, "Chapter/Para[1]"))->pgf), "Before  after");

    // Deleting an anchored frame takes its element out of the text.
    F_ObjHandleT second = frameOf(d, "Chapter/Para[2]/Figure");
    F_ObjHandleT secondElem = element(d, "Chapter/Para[2]/Figure");
    // Deleting the frame removes its element as well.
    EXPECT_EQ(hvtest::deleteResult(d, second), FE_Success);
    EXPECT_EQ(doc(d).element(secondElem), nullptr);
    // The unstructured flow's frame goes with its paragraph's text.
    F_ObjHandleT u = walk(d)[3];
    ASSERT_EQ(u >> 24, unsigned(FO_AFrame));
    F_ObjHandleT upgf = F_ApiGetTextLoc(d, u, FP_TextLoc).objId;
    // Deleting the paragraph that anchors the frame removes the frame too.
    EXPECT_EQ(hvtest::deleteResult(d, upgf), FE_Success);
    EXPECT_EQ(F_ApiGetObjectType(d, u), 0);
    EXPECT_EQ(doc(d).checkParagraphs(), "");
    hvtest::expectSaveReadsBack(session(), d);
    // A flow's own text frame on a page stays.
    FA_errno = FE_Success;
    // The main flow's own page text frame cannot be deleted.
    EXPECT_EQ(hvtest::deleteResult(d, walk(d)[0]), FE_BadParameter);
}

TEST_F(GraphicsTest, NewAnchoredFramesAreGraphicElementsInStructuredFlowsAndHiddenInOthers)
{
    F_ObjHandleT d = load();
    // Index 9 is the anchored frame in "u", taken before the new frames shift the walk.
    F_ObjHandleT u = walk(d)[9];
    ASSERT_EQ(u >> 24, unsigned(FO_AFrame));
    F_ObjHandleT pgf = doc(d).element(element(d, "Chapter/Para[2]"))->pgf;
    F_TextLocT loc{pgf, 3};
    // A new frame in a structured flow gets a graphic element, made from the file's one graphic
    // element definition, Figure.
    F_ObjHandleT frame = F_ApiNewAnchoredObject(d, FO_AFrame, &loc);
    ASSERT_EQ(frame >> 24, unsigned(FO_AFrame));
    F_ObjHandleT elem = F_ApiGetId(d, frame, FP_Element);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(d, F_ApiGetId(d, elem, FP_ElementDef), FP_Name)), "Figure");
    EXPECT_EQ(F_ApiGetTextLoc(d, frame, FP_TextLoc).offset, 3);

    F_TextLocT uloc = F_ApiGetTextLoc(d, u, FP_TextLoc);
    uloc.offset = 0;
    // In the unstructured flow the new frame gets no element.
    F_ObjHandleT hidden = F_ApiNewAnchoredObject(d, FO_AFrame, &uloc);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(F_ApiGetId(d, hidden, FP_Element), 0u);
    // After both inserts, walk index 10 is the frame at offset 0 of "u". The frame list of that
    // text frame puts it before u, at offset 1.
    EXPECT_EQ(F_ApiGetId(d, walk(d)[10], FP_NextAFrame), u);
    EXPECT_EQ(doc(d).checkParagraphs(), "");
    hvtest::expectSaveReadsBack(session(), d);
}

TEST_F(GraphicsTest, AnImportByReferenceKeepsThePathAndOneCopiedInDoesNot)
{
    F_ObjHandleT d = load();
    // Creates the files on the simulated drive for the imports below.
    fmsim::writeFile(session(), "C:\\Art\\pic.png", "png bytes");
    fmsim::writeFile(session(), "C:\\Art\\notes.txt", "text");
    F_ObjHandleT pgf = doc(d).element(element(d, "Chapter/Para[2]"))->pgf;
    F_TextLocT loc{pgf, 2};
    size_t before = walk(d).size();

    F_PropValsT params = F_ApiGetImportDefaultParams();
    ASSERT_EQ(params.len, unsigned(FS_NumImportParams));
    // The default parameters import by reference.
    IntT how = F_ApiGetPropIndex(&params, FS_HowToImport);
    EXPECT_EQ(params.val[how].propVal.u.ival, FV_DoByRef);
    F_PropValsT *ret = nullptr;
    // The path is given in different case from the file on the drive; FP_InsetFile reads back with
    // the drive's spelling.
    F_ObjHandleT g = F_ApiImport(d, &loc, "c:\\art\\PIC.png", &params, &ret);
    // The import makes an inset inside a new anchored frame at loc, 72 points wide.
    ASSERT_EQ(g >> 24, unsigned(FO_Inset));
    ASSERT_TRUE(ret);
    EXPECT_TRUE(F_ApiCheckStatus(ret, FV_ImportedByRef));
    EXPECT_FALSE(F_ApiCheckStatus(ret, FV_BadImportFileType));
    F_ApiDeallocatePropVals(ret);
    EXPECT_EQ(str(d, g, FP_InsetFile), "C:\\Art\\pic.png");
    F_ObjHandleT frame = F_ApiGetId(d, g, FP_FrameParent);
    EXPECT_EQ(frame >> 24, unsigned(FO_AFrame));
    EXPECT_EQ(F_ApiGetTextLoc(d, frame, FP_TextLoc).offset, 2);
    EXPECT_EQ(pts(F_ApiGetMetric(d, frame, FP_Width)), 72);
    // The file path can be changed.
    F_ApiSetString(d, g, FP_InsetFile, "C:\\Art\\other.png");
    EXPECT_EQ(str(d, g, FP_InsetFile), "C:\\Art\\other.png");

    // Copied in: no path.
    params.val[how].propVal.u.ival = FV_DoByCopy;
    F_ObjHandleT copy = F_ApiImport(d, &loc, "C:\\Art\\pic.png", &params, &ret);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(F_ApiCheckStatus(ret, FV_ImportedByCopy));
    F_ApiDeallocatePropVals(ret);
    // An import by copy keeps no path.
    EXPECT_EQ(str(d, copy, FP_InsetFile), "");
    // Each of the two successful imports added a frame and an inset: 2 × 2.
    EXPECT_EQ(walk(d).size(), before + 4);

    // A file of a type FrameMaker does not read, or none at all: nothing.
    params.val[how].propVal.u.ival = FV_DoByRef;
    FA_errno = FE_Success;
    // A file of a type that is not read is refused with FE_BadParameter, and a missing one with
    // FE_NotFound. Each sets its own status flag.
    EXPECT_EQ(F_ApiImport(d, &loc, "C:\\Art\\notes.txt", &params, &ret), 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    EXPECT_TRUE(F_ApiCheckStatus(ret, FV_BadImportFileType));
    F_ApiDeallocatePropVals(ret);
    EXPECT_EQ(F_ApiImport(d, &loc, "C:\\Art\\missing.png", &params, &ret), 0u);
    EXPECT_EQ(FA_errno, FE_NotFound);
    EXPECT_FALSE(F_ApiCheckStatus(ret, FV_BadImportFileType));
    EXPECT_TRUE(F_ApiCheckStatus(ret, FV_BadImportFileName));
    F_ApiDeallocatePropVals(ret);
    // The failed imports added nothing to the walk.
    EXPECT_EQ(walk(d).size(), before + 4);
    F_ApiDeallocatePropVals(&params);

    // Every import is recorded with its entries as passed.
    const auto &calls = session().area<fmsim::ImportState>().calls;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[0].byReference);
    EXPECT_FALSE(calls[1].byReference);
    EXPECT_EQ(calls[1].params.at(FS_HowToImport), (std::variant<int, std::string>(FV_DoByCopy)));
    EXPECT_EQ(calls[2].graphic, 0u);
    // The status is a bit mask, so the bad-type flag is its bit.
    EXPECT_EQ(calls[2].status, 1 << FV_BadImportFileType);
    hvtest::expectSaveReadsBack(session(), d);
}

TEST_F(GraphicsTest, CopyingAGraphicElementCarriesItsFrame)
{
    F_ObjHandleT d = load();
    F_ObjHandleT figure = element(d, "Chapter/Para[1]/Figure");
    // Selecting the whole element copies the element with its attribute and its frame's four
    // graphics.
    ASSERT_TRUE(fmsim::selectAsUser(doc(d), figure, fmsim::UserSelection::Element));
    EXPECT_EQ(F_ApiCopy(d, 0), FE_Success);
    EXPECT_NE(fmsim::dumpClipboard(session()).find("Figure [Id=\"f1\"] (anchored frame, 4 graphics)"),
              std::string::npos)
        << fmsim::dumpClipboard(session());
    // The caret goes at the end of Para[2]'s first text child, so the pasted element follows that
    // child.
    ASSERT_TRUE(fmsim::selectAsUser(doc(d), element(d, "Chapter/Para[2]/#text"), fmsim::UserSelection::End));
    size_t flows = doc(d).flows.size();
    EXPECT_EQ(F_ApiPaste(d, 0), FE_Success);
    F_ObjHandleT pasted = F_ApiGetId(d, element(d, "Chapter/Para[2]/#text"), FP_NextSiblingElement);
    ASSERT_TRUE(pasted);
    F_ObjHandleT frame = F_ApiGetId(d, pasted, FP_Object);
    ASSERT_EQ(frame >> 24, unsigned(FO_AFrame));
    EXPECT_NE(frame, frameOf(d, "Chapter/Para[1]/Figure"));
    std::vector<F_ObjHandleT> kids = inFrame(d, frame);
    // The pasted frame holds copies of the same four kinds, in the same order.
    EXPECT_EQ(kinds(kids), (std::vector<unsigned>{20, 17, 18, 19}));
    EXPECT_EQ(str(d, kids[0], FP_InsetFile), "C:\\Art\\a.png");
    EXPECT_EQ(pts(F_ApiGetMetric(d, frame, FP_Width)), 144);
    // The text frame shows a copy of the flow, a flow of its own.
    EXPECT_EQ(doc(d).flows.size(), flows + 1);
    F_ObjHandleT innerFlow = F_ApiGetId(d, kids[3], FP_Flow);
    EXPECT_NE(innerFlow, F_ApiGetId(d, inFrame(d, frameOf(d, "Chapter/Para[1]/Figure"))[3], FP_Flow));
    EXPECT_EQ(hvtest::textOf(d, kids[3]), "Inside");
    EXPECT_EQ(doc(d).checkParagraphs(), "");
    hvtest::expectSaveReadsBack(session(), d);
}

TEST_F(GraphicsTest, BadFramesAndGraphicsFailToLoad)
{
    struct Case {
        const char *body, *why;
    };
    const Case cases[] = {
        {"<flow name='A'><paragraph><anchored-frame><anchored-frame/></anchored-frame></paragraph></flow>",
         "unexpected <anchored-frame> in a frame"},
        {"<flow name='A'><paragraph><anchored-frame><text-frame flow='9'/></anchored-frame></paragraph></flow>",
         "a text frame shows flow 9, which the file does not have"},
        {"<flow name='A'><paragraph><anchored-frame><line points='1 2 3'/></anchored-frame></paragraph></flow>",
         "points come in pairs"},
        {"<flow name='A'><paragraph><anchored-frame><oval pen='16'/></anchored-frame></paragraph></flow>",
         "bad pen 16"},
        {"<flow name='A'><paragraph><anchored-frame><oval file='x.png'/></anchored-frame></paragraph></flow>",
         "unexpected attribute file of <oval>"},
        {"<flow name='A'><paragraph><anchored-frame><rectangle><oval/></rectangle></anchored-frame></paragraph></flow>",
         "unexpected <oval> in <rectangle>"},
        {"<flow name='A'><paragraph><anchored-frame width='-1'/></paragraph></flow>", "bad width -1"},
        // A frame showing the very text it stands in.
        {"<flow name='A' id='1'><paragraph><anchored-frame><text-frame flow='1'/></anchored-frame></paragraph></flow>",
         "an anchored frame stands in the text of a text frame it holds"},
    };
    for (const Case &c : cases) {
        // Each body is wrapped in a bare document, and the load must fail with an error containing
        // the expected reason.
        std::string xml = std::string("<fm-document version='1'>") + c.body + "</fm-document>";
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\Docs\\bad.fm");
        EXPECT_EQ(r.doc, 0u) << c.body;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
    // No failed load left a document behind in the session.
    EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), 0u);
}

} // namespace
