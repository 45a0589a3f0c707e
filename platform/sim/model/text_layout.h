// text_layout.h -- flows, text frames, pages and paragraphs: paragraphs
// as objects of their own, chained in their flow and kept current by each
// edit of the element tree.
//
// Text lives in the tree: an untagged element (no definition) is a run of
// text. In a structured flow the paragraphs follow from the tree: an
// element that may be a paragraph (its definition has a paragraph format,
// or it is a table title or cell) and holds no such element nor a table
// is one paragraph; text outside such elements forms loose paragraphs,
// ended by every element that holds paragraphs. A paragraph end among the
// text (Element::pgfEnd) ends the paragraph there and begins the next,
// of the same element: an element can hold several paragraphs of text. An unstructured flow (no
// highest-level element) holds its paragraphs directly: each has a hidden
// holder element whose children are its runs, so text edits work alike in
// both. Offsets in text locations count UTF-8 characters of a paragraph;
// the paragraph's end mark takes the place after its last character, so a
// range may end at the length plus one (the end of the paragraph).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sim/model/graphics.h"
#include "platform/sim/core/objects.h"

namespace fmsim {

class Flow : public Object {
public:
    Flow(Kind kind, Handle h) : Object(kind, h) {}
    std::string name;
    Handle root = 0;             // 0: an unstructured flow
    std::vector<Handle> frames;
    Handle first = 0, last = 0;  // every paragraph of the flow, cells too, in order
    Handle footnote = 0;         // a footnote's paragraphs: that footnote (not a flow of the document)
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

class Page : public Object {
public:
    Page(Kind kind, Handle h) : Object(kind, h) {}
    std::string name;            // number string of a body page, name of others
    std::string master;          // body pages: master page name
    std::vector<Handle> graphics;    // graphics on it other than flows' text frames, back to front
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

// A text frame of a flow: on a page (Graphic::page, 0 for none) or, as a
// graphic, inside a frame (Graphic::parent).
class TextFrame : public Graphic {
public:
    TextFrame(Kind kind, Handle h) : Graphic(kind, h) {}
    Handle flow = 0;
    int paragraphs = 0;          // paragraphs it takes on reading; 0: all the rest
    Status get(int num, PType want, Value &out) const override;
};

// An anchored object's place in a paragraph: a marker or footnote at one
// offset, a variable or cross-reference from `off` to `end` (its text).
struct AnchorAt {
    int off = 0, end = 0;
    Handle elem = 0;             // the element standing for it
    bool operator==(const AnchorAt &o) const { return off == o.off && end == o.end && elem == o.elem; }
};

// One run of text in a paragraph.
struct PgfSeg {
    Handle leaf;                 // the untagged element
    int start;                   // its first character's offset in the paragraph
    int len;                     // characters
};

// A paragraph: where it stands (its element, flow, frame and the chains
// it is in), its length and the runs, prefixes and anchors its text is
// made of.
class Pgf : public Object {
public:
    Pgf(Kind kind, Handle h);    // takes the session's next unique id
    uint32_t unique = 0;         // 21: its persistent id (not in the file)
    Handle elem = 0;             // the paragraph element; 0 for loose text
    Handle holder = 0;           // unstructured flows: the element holding its runs
    Handle flow = 0;
    Handle frame = 0;
    Handle cellElem = 0;         // the cell or table title element whose chain it is in; 0: the flow's
    // The paragraph ends of the tree (Element::pgfEnd) it starts after
    // and ends at; 0: its element's (or loose text's) own start or end.
    Handle opens = 0, closes = 0;
    bool linked = false;         // in its chains (false: being re-derived or gone)
    Handle prev = 0, next = 0;   // its chain: the flow's or its cell's paragraphs
    Handle gprev = 0, gnext = 0; // every paragraph of the flow, in document order
    int len = 0;
    std::vector<PgfSeg> segs;
    std::vector<std::pair<int, Handle>> prefixes;   // offset, element with a prefix
    std::vector<AnchorAt> anchors;   // anchored objects, in document order
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

struct Pos {                     // a place in a paragraph
    Handle pgf = 0;              // 0: none
    int off = 0;
    bool ok() const { return pgf != 0; }
};

// Character helpers (UTF-8).
int u8Length(const std::string &s);
size_t u8ByteOffset(const std::string &s, int chars);

} // namespace fmsim
