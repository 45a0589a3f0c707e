// documents.h -- the simulated FrameMaker's structured documents and
// books: the documents area, documents, books and their components. The
// model's other concerns have headers of their own (element_tree.h,
// text_layout.h, tables.h, selection_clipboard.h), included here so that
// whoever includes this one gets a Document whole.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/fapi_elements.h"
#include "platform/sim/model/anchored_objects.h"
#include "platform/sim/model/element_tree.h"
#include "platform/sim/model/selection_clipboard.h"
#include "platform/sim/core/session.h"
#include "platform/sim/model/tables.h"
#include "platform/sim/model/text_layout.h"

namespace fmsim {

class Document;

// The objects a document owns. Whether one is the document's is the
// object's own owner (Document::make sets it), so the test costs one
// look-up in the object store and no set of handles is kept; the handles
// made are listed only so that closing the document can free them.
class OwnedObjects {
public:
    explicit OwnedObjects(Handle doc) : doc_(doc) {}
    // The document's live object behind the handle, else nullptr.
    Object *find(Handle h) const
    {
        Object *o = h == doc_ ? nullptr : Session::current()->store().find(h);
        return o && o->owner == doc_ ? o : nullptr;
    }
    size_t count(Handle h) const { return find(h) ? 1 : 0; }
    // Makes the live object the document's.
    void insert(Handle h);
    // The object stops being the document's (it is about to be destroyed).
    void erase(Handle h);
    // The document's live objects, in the order they were made.
    std::vector<Handle> handles() const;

private:
    Handle doc_;
    std::vector<Handle> made_;
    size_t tidyAt_ = 1024;       // made_ drops its dead handles at this size
};

// A component of a book: its file path and its element in the book.
class BookComponent : public Object {
public:
    BookComponent(Kind kind, Handle h) : Object(kind, h) {}
    std::string path;
    Handle bookElement = 0;
    Handle parent = 0;                       // the folder or group holding it
    std::vector<Handle> children;            // folders and groups
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

// A document or a book.
class Document : public Object {
public:
    Document(Kind kind, Handle h) : Object(kind, h) {}
    ~Document() override;
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;

    std::string path;
    std::string title;
    bool onScreen = true;
    bool modified = false;
    // Opened from an XML instance: a plain save writes XML to its path,
    // with the structure application it was read with.
    bool xmlInstance = false;
    std::string structApp;
    std::string doctypeDecl;                 // the instance's <!DOCTYPE ...>, written back
    int winX = 0, winY = 0, winW = 800, winH = 600;

    std::vector<Handle> flows;               // documents: in order
    Handle mainFlow = 0;
    Handle bookRoot = 0;                     // books: the root element
    std::vector<Handle> components;          // books: the top level, in order
    std::vector<Handle> allComponents() const;   // every component, book order
    std::map<int, std::vector<Handle>> named;    // object type -> objects, in order
    std::vector<Handle> bodyPages, masterPages, refPages;
    std::vector<Handle> tables;              // in document order (tablesInOrder)
    F_ElementRangeT selection{};             // the element selection
    CellSelection cellSel;                   // the table selection (cellSelection in tables.h)
    Handle currentPage = 0;
    OwnedObjects owned{handle()};            // every object of the document

    // Lookups (nullptr for a stale handle or one of another document);
    // flows in text_layout.cpp, the rest in element_tree.cpp.
    Element *element(Handle h) const;
    ElementDef *def(Handle h) const;
    ElementDef *defByName(const std::string &name) const;
    Flow *flow(Handle h) const;
    NamedObject *namedByName(int objType, const std::string &name) const;
    std::string tagOf(Handle elem) const;

    // Making objects owned by this document (as the lookups).
    template <class T, class... Args>
    T &make(Kind kind, Args &&...args);
    ElementDef &addDef(const std::string &name, int elemType = FV_FO_CONTAINER);
    NamedObject &addNamed(int objType, const std::string &name);
    Flow &addFlow(const std::string &name, bool main);
    Element &newElement(Handle def);         // detached; sets type, table object
    Element &newText(const std::string &text);

    // Tree edits (element_tree.cpp). Each marks the document modified
    // and the places it changed for the paragraphs to follow.
    void appendChild(Handle parent, Handle child);
    void insertBefore(Handle parent, Handle before, Handle child);  // before 0: append
    void unlink(Handle child);
    void destroySubtree(Handle elem);        // unlinks and frees every handle
    // Splits a text element at a character offset; returns the right part
    // (0 when the offset is at an end: nothing split).
    Handle splitText(Handle leaf, int off);
    // Normalises a point: a point inside text at an end moves beside it.
    TreePoint insertionPlace(TreePoint p);   // splits text when inside
    void textChanged(Handle leaf);           // a run's characters changed
    void retagged(Handle elem, Handle oldDef);   // an element's definition changed
    // Something changed the rules of the whole document (definitions
    // imported): every paragraph is derived again.
    void touched();

    // Paragraphs: places in them (text_layout.cpp), their chains
    // (paragraph_chains.cpp), unstructured ones (loose_paragraphs.cpp),
    // paragraph ends (paragraph_breaks.cpp), the check
    // (paragraph_check.cpp). Edits are taken in when a paragraph is next
    // looked at (paragraph_rederivation.cpp); `settle` does it now.
    void settle();
    Pgf *pgf(Handle h);                      // a live paragraph of this document
    Pos posOfPoint(const TreePoint &p);      // pgf 0 when it has none
    // The same for a point whose elements are found (null: none), the
    // document settled: before the child, else at the end of the parent.
    Pos posOfElements(Element *parent, Element *child, int off);
    TreePoint pointOfPos(Pos p);
    F_TextLocT textLoc(Pos p);
    Pos posOfTextLoc(const F_TextLocT &loc);  // pgf 0 when not ours; offset 0..len + 1
    std::pair<Pos, Pos> spanOf(Handle elem); // where an element's text begins and ends
    bool posBefore(Pos a, Pos b);            // document order
    Handle chainFirst(Handle key) const;     // key: a flow, a cell or a title element
    Handle chainLast(Handle key) const;
    Handle flowOfElement(Handle elem) const;
    // The cell or table title element holding it (their paragraphs chain
    // on their own), or 0.
    Handle cellOf(Handle elem) const;
    // 1 when an element counts in `cands` of those above it: it may be a
    // paragraph (its definition has a paragraph format, a table title or
    // cell) or it is a table.
    int weight(const Element &e) const;
    // A new empty paragraph of an unstructured flow, after `after` (0: first).
    Pgf &newLoosePgf(Handle flow, Handle after);
    // Removes a paragraph of an unstructured flow with its runs.
    void removeLoosePgf(Handle pgf);
    // A paragraph end of the tree (Element::pgfEnd), detached.
    Element &newPgfEnd();
    // Ends the paragraph at a place, as a paragraph end typed there does:
    // in an element's text (a paragraph element, a cell, inline elements
    // or loose text) a paragraph end goes into the tree and the element
    // then spans both paragraphs; in a paragraph of an unstructured flow
    // the runs after the place go into a new paragraph after it. Gives the
    // paragraph that starts there, or 0 where no paragraph can end (in a
    // variable, a cross-reference or a marker, between blocks).
    Handle breakParagraph(const TreePoint &at);
    // Derives every paragraph from scratch and compares with those kept
    // by the edits; "" when they agree, else what differs.
    std::string checkParagraphs();
    // The frames of a flow take its paragraphs as their counts say.
    void assignFrames(Handle flow);
    // The document's tables in document order (FP_FirstTblInDoc ...).
    const std::vector<Handle> &tablesInOrder();

    // Anchored objects (anchored_objects.cpp). The element that stands
    // for a marker, variable, cross-reference or footnote made where no
    // definition gives one (in an unstructured flow): a definition of that
    // type kept out of the catalog, with no tag. Tables in unstructured
    // text are made of such elements too.
    Handle anchorDef(int elemType);
    std::map<int, Handle> anchorDefs;        // element type -> that definition
    // Whether the element is one of those: no element the API shows.
    bool hiddenElement(Handle elem) const;
    void ensureAnchorObject(Handle elem);
    // An anchored object's element is going: its footnote paragraphs go too.
    void anchorGone(Handle obj);
    // The flows that hold footnotes' paragraphs; not among `flows`.
    std::vector<Handle> noteFlows;
    // The note flow of a footnote element, or 0.
    Handle noteFlowOf(const Element &e) const;
    // The text frame a paragraph lies in (a footnote's: its anchor's).
    Handle frameOfPgf(const Pgf &p);
    // The cross-references in document order (FP_FirstXRefInDoc ...).
    const std::vector<Handle> &xrefsInOrder();

    // Graphics (graphics.cpp). The graphic selection, in the order it was
    // made (document 128, then 785); the walk over every graphic.
    std::vector<Handle> selectedGraphics;
    GraphicsCache gfx;
    const std::vector<Handle> &graphicsInOrder();
    // A graphic element's anchored frame, made with it.
    void ensureGraphicObject(Handle elem);
    // Removes a graphic with all it holds; an anchored frame goes with
    // its element.
    void deleteGraphic(Handle g);
    // What a graphic holds goes (its graphics; a text frame's flow when
    // no other frame shows it) and it leaves the selection; the graphic
    // itself stays, for the caller to free.
    void graphicGone(Handle g);
    // Removes a flow with its text (a text frame's flow, once no frame
    // shows it).
    void dropFlow(Handle fh);
    // A flow's paragraphs and the flow itself go (whatever holds its
    // highest-level element has gone or is going).
    void releaseFlow(Handle fh);
    // Gives a flow its highest-level element (a detached element); the
    // paragraphs it had go.
    void setFlowRoot(Handle fh, Handle root);

    // Order of points in the tree (element_tree.cpp): whether `a` comes before `b` in document order; the cost is the
    // depth and the distance between them among siblings.
    bool pointBefore(const TreePoint &a, const TreePoint &b) const;

    // Selection helpers (selection_clipboard.cpp).
    bool selectionValid() const;
    void fixSelection();                     // after an edit: drop dead handles

    // Clipboard and clearing over a range of points (selection_clipboard.cpp).
    std::vector<ClipNode> copyRange(const TreePoint &a, const TreePoint &b);
    void clearRange(const TreePoint &a, const TreePoint &b);
    // What clearing the range would take whole, and the element the
    // insertion point would then stand in (for a paste over it), so that
    // an edit can be refused before it changes anything.
    std::vector<Handle> wholeInRange(const TreePoint &a, const TreePoint &b);
    Handle clearLeavesPointIn(const TreePoint &a, const TreePoint &b);
    // Inserts copied content; returns the point after it.
    TreePoint insertNodes(TreePoint at, const std::vector<ClipNode> &nodes);
    ClipNode toClip(Handle elem) const;
    Handle fromClip(const ClipNode &n);

    // Table objects for table elements (tables.cpp).
    void ensureTableObjects(Handle elem);
    std::vector<Handle> tableRows(Handle tableElem) const;   // row elements
    // The row element after (forward) or before `row` in the table, the
    // first or last one for `row` 0; 0 at the end. Costs the step only.
    Handle rowBeside(Handle tableElem, Handle row, bool forward) const;
    Handle tableAfter(Handle table);         // the next table in the document

    // Attributes as the API gives them (element_tree.cpp).
    std::vector<AttrRec> attributesOf(Handle elem) const;
    // Calls f(name, values) for each of them in that order: every
    // attribute the definition declares (the element's values, none when
    // it set none), then the element's undefined ones that have values.
    template <class F>
    void eachAttribute(const Element &e, F &&f) const
    {
        eachAttribute(e, def(e.def), std::forward<F>(f));
    }
    // The same with the element's definition found already (nullptr: none).
    template <class F>
    void eachAttribute(const Element &e, const ElementDef *d, F &&f) const;

    std::unordered_map<Handle, size_t> tableIndex_;   // table -> place in `tables`
    // The end of the text selection stands after this paragraph's end
    // mark (a text range set to the end of the paragraph); 0: not so.
    Handle selEndPast = 0;

private:
    friend struct Deriver;
    friend struct RangeRederivation;
    struct Chain {
        Handle first = 0, last = 0;
    };
    std::unordered_map<Handle, Chain> chains_;      // flow or cell element -> its paragraphs
    std::vector<Handle> dirty_;                     // places changed since the last settle
    std::set<Handle> detached_;                     // paragraphs out of their chains
    bool rebuild_ = true;                           // derive everything again
    bool settling_ = false;
    uint32_t epoch_ = 0;
    bool tablesDirty_ = true;
    bool xrefsDirty_ = true;
    std::vector<Handle> xrefs_;
    void settleNoteFlows();
    void markDirty(Handle h);
    void candsChanged(Handle from, int delta);
    void detachPgfs(Handle top);
    void unlinkPgf(Pgf &p);
    void rebuildAll();
    void rebuildFlow(Handle flow);
    void settlePlace(Handle x);
    void rederiveRange(Handle flow, Handle outer, Handle cell, Handle l, Handle r, bool whole);
    void fixEmptyFlows();
    void freeHandle(Handle h);
};

// The documents area of the session: open documents and books in session
// order and the clipboard.
class DocState : public AreaState {
public:
    explicit DocState(Session &s);
    ~DocState() override;
    Session &session;

    std::vector<Handle> docs;    // open documents, in session order
    std::vector<Handle> books;   // open books
    Document *doc(Handle h) const;           // document or book, open
    Document *docOnly(Handle h) const;       // a document (kind 4)
    Document &newDocument(const std::string &path, bool book = false);
    void close(Handle h);                    // frees every object of it
    void syncSession();                      // session's first/active ids

    std::vector<ClipNode> clipboard;
    bool clipboardFull = false;

    uint32_t nextUnique = 1;
    // Elements whose definition was set again (FrameMaker re-applies its
    // format rules then), in order.
    std::vector<Handle> defsApplied;
    // The last F_ApiScrollToText: document and location.
    std::pair<Handle, F_TextLocT> scrolledTo{0, F_TextLocT{0, 0}};
};

// The open document or book of a handle; nullptr when none.
Document *findDocument(Handle docId);

template <class F>
void Document::eachAttribute(const Element &e, const ElementDef *d, F &&f) const
{
    static const std::vector<std::string> none;
    size_t n = e.attrs.size();
    // Which of the element's values a definition took.
    bool few[32] = {};
    std::vector<bool> many(n > 32 ? n : 0, false);
    auto used = [&](size_t i) -> bool { return n > 32 ? many[i] : few[i]; };
    auto take = [&](size_t i) { n > 32 ? (void)(many[i] = true) : (void)(few[i] = true); };
    if (d)
        for (const AttrDefRec &ad : d->attrDefs) {
            const std::vector<std::string> *values = &none;
            for (size_t i = 0; i < n; ++i)
                if (!used(i) && e.attrs[i].name == ad.name) {
                    values = &e.attrs[i].values;
                    take(i);
                    break;
                }
            f(ad.name, *values);
        }
    for (size_t i = 0; i < n; ++i)
        if (!used(i) && !e.attrs[i].values.empty())
            f(e.attrs[i].name, e.attrs[i].values);
}

template <class T, class... Args>
T &Document::make(Kind kind, Args &&...args)
{
    T &obj = Session::current()->store().make<T>(kind, std::forward<Args>(args)...);
    obj.owner = handle();
    owned.insert(obj.handle());
    return obj;
}

} // namespace fmsim

// ---------------------------------------------------------------------
// The user's side: finding and selecting elements as a user points at
// them in the Structure View.
namespace fmsim {

// The element at a path of tags from the main flow's highest-level
// element: "Chapter/Para[2]/Emph" (positions count elements of that tag
// from 1; "*" matches any tagged element, "#text" a run of text: an
// untagged one that is no paragraph end).
// 0 when there is none.
Handle elementAtPath(Document &doc, const std::string &path);

enum class UserSelection { Element, Contents, Before, After, Start, End };
// Sets the document's selection as the user would: the whole element,
// its contents, or an insertion point before, after, at the start or at
// the end of it. False when the place does not exist (before the
// highest-level element).
bool selectAsUser(Document &doc, Handle elem, UserSelection how);

// The document a test or the host means by "the document": the active
// one, else the first open one.
Document *currentDocument(Session &session);

// The open document or book whose file is the one at the path (however
// spelled); 0 when none.
Handle openObjectOfFile(Session &s, const std::string &path);

} // namespace fmsim
