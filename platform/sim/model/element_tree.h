// element_tree.h -- element definitions (the EDD) with their attribute
// definitions, named objects, and elements with their attributes: the
// tree that holds a document's structure and text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/fapi_elements.h"
#include "platform/sim/core/objects.h"

namespace fmsim {

struct AttrDefRec {
    std::string name;
    bool required = false;
    int readOnly = 0;
    int type = FV_AT_STRING;
    std::vector<std::string> choices;
    std::vector<std::string> defaults;
    std::string rangeMin, rangeMax;
};

struct AttrRec {
    std::string name;
    std::vector<std::string> values;
};

// A named object of a document: element definition, formats, colours,
// condition and variable formats, marker types.
class NamedObject : public Object {
public:
    NamedObject(Kind kind, Handle h, int objType) : Object(kind, h), objType(objType) {}
    int objType;
    std::string name;
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

class ElementDef : public NamedObject {
public:
    ElementDef(Kind kind, Handle h) : NamedObject(kind, h, FO_ElementDef) {}
    int elemType = FV_FO_CONTAINER;
    std::string pgfFormat;       // non-empty: its elements are paragraphs
    std::string prefix;          // prefix text shown before the contents
    std::string tableFormat;     // tables: the format a new table of it takes
    std::vector<AttrDefRec> attrDefs;
    bool inCatalog = true;       // false: made for an undefined tag on reading
    Status get(int num, PType want, Value &out) const override;
};

// An element of the tree, or a run of untagged text (no definition).
class Element : public Object {
public:
    Element(Kind kind, Handle h) : Object(kind, h) {}
    Handle def = 0;              // 0: untagged text
    Handle parent = 0, first = 0, last = 0, prev = 0, next = 0;
    int elemType = FV_FO_CONTAINER;
    Handle object = 0;           // table, row, cell ... behind it
    Handle component = 0;        // a book element's component
    uint32_t unique = 0;
    std::string text;            // the characters of an untagged element
    std::vector<AttrRec> attrs;  // values set (defined and undefined names)
    std::map<int, Value> textProps;   // untagged text: its character properties
    // Paragraph bookkeeping (text_layout.cpp): the paragraph of a run, of
    // a paragraph element or of a holder; a run's offset in it; how many
    // elements below may be paragraphs or are tables; the element's role
    // when last laid out (0 never, 1 paragraph, 2 holds paragraphs,
    // 3 inline or text); the settling pass that last saw it.
    Handle pgf = 0;
    int pgfOff = 0;
    int cands = 0;
    uint8_t laid = 0;
    bool holder = false;         // the hidden parent of an unstructured paragraph's runs
    // A paragraph end typed inside an element's text (untagged, no
    // characters): the paragraph before it ends there and the next one
    // starts after it, the element around it holding both.
    bool pgfEnd = false;
    uint32_t epoch = 0;
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

// A place in the element tree: before `child` in `parent` (0: at the
// end), or `off` characters into `child` when it is untagged text.
struct TreePoint {
    Handle parent = 0;
    Handle child = 0;
    int off = 0;
};

} // namespace fmsim
