// graphics.h -- graphic objects and frames: anchored frames standing at a
// place in a paragraph (behind a graphic element, or a hidden element in
// an unstructured flow, as markers stand), the graphics inside frames
// (imported graphics, lines, text lines, text frames showing flows of
// their own, shapes), graphics on pages, the document's walk over all of
// them and its graphic selection. The API calls are in api/graphics.cpp,
// the import in api/imports.cpp and files/imports.cpp.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fapi_graphics.h"
#include "platform/sim/core/objects.h"

namespace fmsim {

class Document;
class Session;
struct ClipNode;

// Kinds 9 to 21 and 23.
bool isGraphicKind(Kind k);
// Kinds whose objects hold graphics: anchored (23) and unanchored (21) frames.
bool isFrameKind(Kind k);
// Kinds with points (908): polygons, polylines, lines.
bool hasPoints(Kind k);
// The file format's and the dumps' word for a kind ("imported-graphic").
const char *graphicKindName(Kind k);
// The kind of a word of graphicKindName; kSession (0) for none.
Kind graphicKindOfName(const std::string &name);

class Graphic : public Object {
public:
    Graphic(Kind kind, Handle h);
    Handle parent = 0;           // the frame holding it; 0: at the top (on a page, or none)
    Handle page = 0;             // at the top: its page (0: on no page)
    std::vector<Handle> kids;    // a frame's graphics, back to front
    std::string text;            // a text line's characters
    uint32_t unique = 0;
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

// An anchored frame: its element (a graphic element, or the hidden one of
// an unstructured flow) stands at its place in the text.
class AFrame : public Graphic {
public:
    AFrame(Kind kind, Handle h) : Graphic(kind, h) {}
    Handle element = 0;
};

// The document's graphics as the walk 112/786 and the frames' anchored
// frames (974/885) give them; derived again after every change.
struct GraphicsCache {
    bool dirty = true;
    std::vector<Handle> order;                           // every graphic, in walk order
    std::unordered_map<Handle, size_t> index;            // graphic -> place in `order`
    std::unordered_map<Handle, std::vector<Handle>> inTextFrame;   // text frame -> its anchored frames
};

// A copy of a graphic for the clipboard: what it stores and holds, a text
// frame's flow with its content.
struct GraphicCopy {
    Kind kind = kSession;
    std::map<int, Value> props;
    std::string text;
    std::vector<GraphicCopy> kids;
    bool structured = false;                    // a text frame's flow has an element tree
    std::vector<ClipNode> flowRoot;             // ... its highest-level element
    std::vector<std::vector<ClipNode>> flowPgfs;   // ... else its paragraphs' runs
};

// The graphic of the document behind a handle (nullptr when not one).
Graphic *graphicIn(const Document &d, Handle h);

// Makes a graphic of the kind (not an anchored frame: those come with
// their elements) as the frontmost one of the frame `parent`, or at the
// top of `page` when parent is 0. A text frame shows no flow yet.
Graphic &newGraphic(Document &d, Kind kind, Handle parent, Handle page);
// A new unnamed flow shown by the text frame, appended to the document's
// flows: unstructured with one empty paragraph, or, when `structured`,
// waiting for its highest-level element.
Handle newFrameFlow(Document &d, Handle textFrame, bool structured);
// Gives a flow its highest-level element (a detached element).
void setFlowRoot(Document &d, Handle flow, Handle root);

// The text frame an anchored frame's place lies in (0 when none).
Handle textFrameOfAFrame(Document &d, Handle aframe);
// The page a graphic lies on, through the frames holding it (0 when none).
Handle pageOfGraphic(Document &d, Handle g);

// The graphic selection (document 128, graphics' 771 and 785): in the
// order the graphics were selected. Selecting graphics ends the text and
// element selection; selecting text (F_ApiSetElementRange,
// F_ApiSetTextRange, the user's select) ends the graphic selection.
void selectGraphic(Document &d, Handle g, bool on);
void deselectGraphics(Document &d);

// Points as the model stores them: x, y, x, y ... in metrics.
void setPoints(Graphic &g, const std::vector<int32_t> &xy);

// The clipboard's copy of a graphic and making one from it in `parent`
// (for an anchored frame: filling the new frame itself).
GraphicCopy copyGraphic(Document &d, Handle g);
void pasteGraphic(Document &d, const GraphicCopy &c, Handle into);

// Every graphic of the document in walk order, one a line, indented by
// what holds it: "#N kind ..." with its data; then, unless left out, the
// graphic selection.
std::string dumpGraphics(Session &s, Handle doc, bool withSelection = true);
// An anchored frame as dumpParagraphs shows it at its place.
std::string describeFrameAnchor(Document &d, Handle aframe);

} // namespace fmsim
