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
// given by DocBuilder::variableFormat first, else empty).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sim/documents.h"

namespace hvtest {

struct Node {
    std::string tag;             // empty: untagged text
    std::string text;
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
};

inline Node E(const std::string &tag, std::vector<Node> kids = {}) { Node n; n.tag = tag; n.kids = std::move(kids); return n; }
inline Node T(const std::string &text) { Node n; n.text = text; return n; }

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
