// text_layout.h -- flows, text frames, pages and paragraphs, and the
// layout that places the element tree's text in paragraphs.
//
// Text lives in the tree: an untagged element (no definition) is a run
// of text. Paragraphs are derived from the tree: every element whose
// definition has a paragraph format (and every table title and cell)
// that holds no such element is one paragraph; text outside them forms
// paragraphs of its own. Offsets in text locations count UTF-8
// characters of a paragraph. The layout is recomputed lazily after an
// edit; paragraph handles stay the same while their element lives.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sim/objects.h"

namespace fmsim {

class Flow : public Object {
public:
    Flow(Kind kind, Handle h) : Object(kind, h) {}
    std::string name;
    Handle root = 0;
    std::vector<Handle> frames;
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

class Page : public Object {
public:
    Page(Kind kind, Handle h) : Object(kind, h) {}
    std::string name;            // number string of a body page, name of others
    std::string master;          // body pages: master page name
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

class TextFrame : public Object {
public:
    TextFrame(Kind kind, Handle h) : Object(kind, h) {}
    Handle flow = 0;
    Handle page = 0;             // 0: on no page
    int paragraphs = 0;          // paragraphs it holds; 0: all the rest
    Status get(int num, PType want, Value &out) const override;
};

class Pgf : public Object {
public:
    Pgf(Kind kind, Handle h) : Object(kind, h) {}
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

// One paragraph of the layout.
struct PgfSeg {
    Handle leaf;                 // the untagged element
    int start;                   // its first character's offset in the paragraph
    int len;                     // characters
};
struct PgfInfo {
    Handle pgf = 0;
    Handle elem = 0;             // the paragraph element; 0 for loose text
    Handle flow = 0;
    Handle frame = 0;
    Handle cellElem = 0;         // the table cell element holding it
    std::vector<PgfSeg> segs;
    std::vector<std::pair<int, Handle>> prefixes;   // offset, element with a prefix
    int len = 0;
};
struct Pos {                     // a place in the layout
    int pgf = -1;                // index into Layout::pgfs
    int off = 0;
};
struct Layout {
    std::vector<PgfInfo> pgfs;
    std::unordered_map<Handle, int> pgfIndex;
    std::unordered_map<Handle, std::pair<Pos, Pos>> spans;   // element -> begin, end
};

// Character helpers (UTF-8).
int u8Length(const std::string &s);
size_t u8ByteOffset(const std::string &s, int chars);

} // namespace fmsim
