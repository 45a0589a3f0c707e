// anchored_objects.h -- markers, variables, cross-references and
// footnotes: objects anchored at a place in a paragraph, each standing
// behind an element of the tree (in a structured flow the element of its
// definition, in an unstructured one a hidden element among the
// paragraph's runs). A variable's or cross-reference's text is its
// element's text; a footnote's paragraphs are those of a flow of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/fapi_anchors.h"
#include "platform/sim/core/objects.h"

namespace fmsim {

class Document;
class Session;
class Pgf;
class Element;

class Anchor : public Object {
public:
    Anchor(Kind kind, Handle h) : Object(kind, h) {}
    Handle element = 0;          // the element that stands for it
    Handle noteFlow = 0;         // footnotes: the flow of its paragraphs
    // Cross-references: the source was not found by the last update.
    bool unresolved = false;
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

// The kinds of anchored object and the element types that stand for them.
bool isAnchorKind(Kind k);
Kind anchorKindOfElemType(int elemType);       // kSession (0) for none

// One anchored object's text items in a paragraph, as F_ApiGetText gives
// them: the item type (FTI_...) at an offset, with the object as datum.
struct AnchorItem {
    int off;
    int type;
    Handle obj;
};

// The anchors of a paragraph in offset order (document order among equal
// offsets): begin and end items for variables and cross-references, one
// anchor item for markers and footnotes. This is the one place that says
// which anchors a paragraph has.
std::vector<AnchorItem> anchorsOf(Document &d, const Pgf &p);

// Every element standing for an anchored object (markers, variables,
// cross-references, footnotes, anchored frames) in the document, in
// document order, flow by flow; a footnote's own anchors follow it.
void forEachAnchorElement(Document &d, const std::function<void(Element &)> &fn);

// The variables of a format take its definition as their text.
void variablesFollowFormat(Document &d, Handle varFmt);

// The text of a paragraph's runs.
std::string pgfText(Document &d, const Pgf &p);
// Replaces an element's contents by one run of text.
void setElementText(Document &d, Handle elem, const std::string &text);

// A short description of an anchored object for dumps: its kind and data.
std::string describeAnchor(Document &d, Handle obj);

} // namespace fmsim
