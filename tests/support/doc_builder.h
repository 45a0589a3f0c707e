// doc_builder.h -- builds a structured document for a test in a few
// lines, without a fixture file:
//
//   hvtest::DocBuilder b(session());
//   b.def("Para", "Body").attr("Para", "Id", FV_AT_UNIQUE_ID);
//   F_ObjHandleT doc = b.build(E("Chapter", {E("Para", {T("One")}).as("p1"),
//                                            E("Para").set("Id", "X")}));
//   F_ObjHandleT p1 = b["p1"];
//
// Tags used but not declared become containers without a paragraph format.
// The document holds a new document's catalogs (formats, colours ...).
// Object elements carry their object's data:
//   E("IndexMark").marker("Index", "see also"), E("Ver").variable("Version"),
//   E("Ref").xref("Heading", "7: Body: Intro", "C:\\Docs\\b.fm")
// with the named formats made as needed (a variable format's definition
// given by DocBuilder::variableFormat first, else empty). A graphic
// element carries its anchored frame and what it holds:
//   E("Figure").frame(G(FO_AFrame, {G(FO_Inset).file("C:\\a.png")}).size(144, 72))
// Names given to graphics (G(...).as("g")) are found with operator[] too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/fapi_graphics.h"
#include "platform/sim/model/documents.h"

namespace hvtest {

struct Node;

// A graphic for the builder, in points:
//   G(FO_Inset).file("C:\\Art\\a.png").at(1, 1).size(100, 50)
//   G(FO_Line).points({0, 0, 10, 10}), G(FO_TextLine).text("Caption")
//   G(FO_TextFrame).flow(E("Para", {T("x")}))      a text frame showing an element tree
//   G(FO_TextFrame).paragraphs({"one", "two"})     ... or unstructured paragraphs
//   G(FO_UnanchoredFrame, {G(FO_Rectangle)})       a frame holding graphics
struct GNode {
    int type = 0;
    std::map<int, int64_t> props;        // stored as they are (FP_Pen, FP_Fill ...)
    std::string path, line, name;
    bool hasPath = false;
    std::vector<double> pts;
    std::vector<GNode> kids;
    std::vector<Node> root;              // a text frame's flow: its highest-level element
    std::vector<std::string> texts;      // ... or its paragraphs
    GNode &at(double x, double y) { props[FP_LocX] = metric(x); props[FP_LocY] = metric(y); return *this; }
    GNode &size(double w, double h) { props[FP_Width] = metric(w); props[FP_Height] = metric(h); return *this; }
    GNode &angle(double a) { props[FP_Angle] = metric(a); return *this; }
    GNode &prop(int num, int64_t v) { props[num] = v; return *this; }
    GNode &file(const std::string &p) { path = p; hasPath = true; return *this; }
    GNode &text(const std::string &t) { line = t; return *this; }
    GNode &points(std::vector<double> xy) { pts = std::move(xy); return *this; }
    GNode &add(GNode g) { kids.push_back(std::move(g)); return *this; }
    GNode &flow(Node r);
    GNode &paragraphs(std::vector<std::string> t) { texts = std::move(t); return *this; }
    GNode &as(const std::string &n) { name = n; return *this; }
    static int64_t metric(double pts) { return int64_t(pts * 65536.0 + (pts < 0 ? -0.5 : 0.5)); }
};

inline GNode G(int type, std::vector<GNode> kids = {}) { GNode g; g.type = type; g.kids = std::move(kids); return g; }

struct Node {
    std::string tag;             // empty: untagged text
    std::string text;
    bool pgfEnd = false;         // untagged: a paragraph end in the text (PgfEnd())
    std::string name;            // handle name for DocBuilder::operator[]
    std::vector<fmsim::AttrRec> attrs;
    std::vector<Node> kids;
    std::map<int, int64_t> objProps;     // stored on the object behind it (a table's, a cell's)
    std::string bottomRuling;            // a cell's bottom ruling, by the ruling format's name

    Node &as(const std::string &n) { name = n; return *this; }
    Node &set(const std::string &attr, const std::string &value) { attrs.push_back({attr, {value}}); return *this; }
    Node &setAll(const std::string &attr, const std::vector<std::string> &values) { attrs.push_back({attr, values}); return *this; }
    Node &marker(const std::string &type, const std::string &text) { format = type; data = text; return *this; }
    Node &variable(const std::string &fmt) { format = fmt; return *this; }
    Node &xref(const std::string &fmt, const std::string &source, const std::string &f = "") { format = fmt; data = source; file = f; return *this; }
    std::string format, data, file;   // an object element's data (above)
    Node &prop(int num, int64_t v) { objProps[num] = v; return *this; }
    Node &ruling(const std::string &name) { bottomRuling = name; return *this; }
    // A graphic element's anchored frame (a G(FO_AFrame) with its
    // graphics); an undeclared tag becomes a graphic definition.
    std::vector<GNode> aframe;
    Node &frame(GNode f) { aframe = {std::move(f)}; return *this; }
};

inline GNode &GNode::flow(Node r) { root = {std::move(r)}; return *this; }

inline Node E(const std::string &tag, std::vector<Node> kids = {}) { Node n; n.tag = tag; n.kids = std::move(kids); return n; }
inline Node T(const std::string &text) { Node n; n.text = text; return n; }
// A paragraph end inside an element's text: the element holds the
// paragraphs before and after it.
inline Node PgfEnd() { Node n; n.pgfEnd = true; return n; }

class DocBuilder {
public:
    explicit DocBuilder(fmsim::Session &s, std::string path = "C:\\Docs\\test.fm") : s_(s), path_(std::move(path)) {}

    // Declares an element definition (type FV_FO_...; a paragraph format
    // makes its elements paragraphs).
    DocBuilder &def(const std::string &tag, const std::string &pgfFormat = "", int type = FV_FO_CONTAINER);
    // Declares an attribute of a definition (declared first when needed).
    DocBuilder &attr(const std::string &tag, const std::string &name, int type = FV_AT_STRING,
                     std::vector<std::string> defaults = {}, int readOnly = 0, bool required = false,
                     std::vector<std::string> choices = {});
    // A variable format with its definition.
    DocBuilder &variableFormat(const std::string &name, const std::string &definition);
    // A further flow with its own tree.
    DocBuilder &flow(const std::string &name, Node root);
    // A format of the new document with properties as the document file
    // format spells them ({"weight", "bold"}); one the new document has
    // already takes them on top of its own.
    DocBuilder &format(int objType, const std::string &name,
                       std::vector<std::pair<std::string, std::string>> attrs = {});
    // The same with integer properties stored on it as they are (table
    // format, ruling format, condition format ...).
    DocBuilder &formatProps(int objType, const std::string &name, std::map<int, int64_t> props);
    // Text frames of the main flow: one per entry, on a page of its own
    // (page numbers from 1; 0 = on no page), holding that many paragraphs.
    DocBuilder &frames(std::vector<std::pair<int, int>> pageAndCount);
    // Master and reference pages, by name, in order.
    DocBuilder &masterPage(const std::string &name);
    DocBuilder &refPage(const std::string &name);
    // A graphic on a page (kind FO_BodyPage 5, FO_MasterPage 6 or
    // FO_RefPage 7; the page's position among those of its kind, from 1).
    DocBuilder &pageGraphic(int pageKind, int page, GNode g);
    // The text frame of a further flow (DocBuilder::flow) on a page of
    // that kind and position; without one a further flow has no frame.
    DocBuilder &flowFrame(const std::string &flow, int pageKind, int page);

    // Makes the document with this tree in its main flow "A"; returns it.
    F_ObjHandleT build(Node root);
    // A book whose components are these paths (root "Book").
    F_ObjHandleT buildBook(const std::vector<std::string> &componentPaths);

    F_ObjHandleT operator[](const std::string &name) const;
    fmsim::Document &doc() const;

private:
    fmsim::Session &s_;
    std::string path_;
    struct DefSpec {
        std::string tag, pgf;
        int type;
        std::vector<fmsim::AttrDefRec> attrs;
    };
    std::vector<DefSpec> defs_;
    std::vector<std::pair<std::string, Node>> flows_;
    std::vector<std::pair<std::string, std::string>> varFormats_;
    void anchorData(fmsim::Document &d, F_ObjHandleT elem, const Node &n);
    void graphicData(fmsim::Document &d, F_ObjHandleT g, const GNode &n);
    std::vector<std::string> masterPages_, refPages_;
    struct PageGraphic {
        int kind, page;
        GNode g;
    };
    std::vector<PageGraphic> pageGraphics_;
    struct FlowFrame {
        std::string flow;
        int kind, page;
    };
    std::vector<FlowFrame> flowFrames_;
    F_ObjHandleT pageOf(fmsim::Document &d, int kind, int page) const;
    std::vector<std::pair<int, int>> frames_;
    struct FormatSpec {
        int type;
        std::string name;
        std::vector<std::pair<std::string, std::string>> attrs;
        std::map<int, int64_t> props;
    };
    std::vector<FormatSpec> formats_;
    std::map<std::string, F_ObjHandleT> names_;
    F_ObjHandleT doc_ = 0;
    F_ObjHandleT make(fmsim::Document &d, const Node &n);
    DefSpec &spec(const std::string &tag);
};

} // namespace hvtest
