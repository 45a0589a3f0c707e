// graphics.cpp -- graphic objects and frames: their properties, making and
// removing them, frames' flows, the document's walk over its graphics,
// the graphic selection, the clipboard's copies and the dump.
#include "platform/sim/model/graphics.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/model_props.h"
#include "platform/sim/model/paragraph_rules.h"

namespace fmsim {

// ---------------------------------------------------------------------
// Kinds

namespace {

struct KindName {
    Kind kind;
    const char *name;
};

// Every name the dumps print and graphicKindOfName accepts comes from this table, and the schema
// below declares graphic properties only for the kinds listed here.
const KindName kKindNames[] = {
    {kArc, "arc"},           {kGroup, "group"},         {kMath, "equation"},
    {kPolygon, "polygon"},   {kEllipse, "oval"},        {kPolyline, "polyline"},
    {kRectangle, "rectangle"}, {kRoundRect, "rounded-rectangle"}, {kLine, "line"},
    {kTextLine, "text-line"}, {kTextFrame, "text-frame"}, {kImportedGraphic, "imported-graphic"},
    {kUnanchoredFrame, "frame"}, {kAFrame, "anchored-frame"},
};

// Angles use the same 16-fraction-bit scale as metrics, so a full turn is 360 × 65536 = 23592960.
const int kFullCircle = 360 * 65536;

} // namespace

bool isGraphicKind(Kind k)
{
    // Relies on the kinds from kArc to kUnanchoredFrame being contiguous; kAFrame is tested on its
    // own.
    return (k >= kArc && k <= kUnanchoredFrame) || k == kAFrame;
}

bool isFrameKind(Kind k)
{
    return k == kAFrame || k == kUnanchoredFrame;
}

bool hasPoints(Kind k)
{
    // Only these kinds store FP_Points, and only their points move and scale when their box
    // changes in Graphic::set.
    return k == kPolygon || k == kPolyline || k == kLine;
}

const char *graphicKindName(Kind k)
{
    for (const KindName &n : kKindNames)
        if (n.kind == k)
            return n.name;
    return "";
}

Kind graphicKindOfName(const std::string &name)
{
    for (const KindName &n : kKindNames)
        if (name == n.name)
            return n.kind;
    // An unknown name yields kSession, which no entry of the table carries, so callers can tell it
    // apart from a graphic kind.
    return kSession;
}

FMSIM_DECLARE_PROPS(graphics)
{
    for (const KindName &n : kKindNames) {
        Kind k = n.kind;
        s.declare(k, FP_GraphicIsSelected, PType::Int, false);
        s.declare(k, FP_FrameParent, PType::Id, true);
        s.declare(k, FP_PageFramePage, PType::Id, true);
        s.declare(k, FP_NextGraphicInFrame, PType::Id, true);
        s.declare(k, FP_NextSelectedGraphicInDoc, PType::Id, true);
        s.declare(k, FP_NextGraphicInDoc, PType::Id, true);
        s.declare(k, FP_Element, PType::Id, true);
        s.declare(k, FP_Unique, PType::Int, true);
        for (int num : {FP_Angle, FP_LocX, FP_LocY, FP_Width, FP_Height})
            s.declare(k, num, PType::Metric, false);
        // Border width starts at 65536, one point; Graphic::set keeps pen and fill within 0 to 15
        // and border width at 0 or more.
        s.declare(k, FP_BorderWidth, PType::Metric, false, int64_t{65536});
        s.declare(k, FP_Fill, PType::Int, false, int64_t{15});
        s.declare(k, FP_Pen, PType::Int, false, int64_t{0});
        if (isFrameKind(k))
            s.declare(k, FP_FirstGraphicInFrame, PType::Id, true);
        if (hasPoints(k))
            s.declare(k, FP_Points, PType::Points, false);
    }
    s.declare(kImportedGraphic, FP_InsetFile, PType::String, false);
    s.declare(kAFrame, FP_InTextFrame, PType::Id, true);
    s.declare(kAFrame, FP_NextAFrame, PType::Id, true);
    s.declare(kTextFrame, FP_FirstAFrame, PType::Id, true);
}

// ---------------------------------------------------------------------
// Lookups

Graphic *graphicIn(const Document &d, Handle h)
{
    // The kind is checked first, so a handle of some other kind returns nullptr without a lookup.
    if (!isGraphicKind(kindOf(h)))
        return nullptr;
    return dynamic_cast<Graphic *>(d.owned.find(h));
}

namespace {

Page *pageIn(const Document &d, Handle h)
{
    Kind k = kindOf(h);
    if (k < kBodyPage || k > kHiddenPage)
        return nullptr;
    return dynamic_cast<Page *>(d.owned.find(h));
}

AFrame *aframeIn(const Document &d, Handle h)
{
    return kindOf(h) == kAFrame ? dynamic_cast<AFrame *>(d.owned.find(h)) : nullptr;
}

// An element counts as hidden when it or its definition is missing, or when its definition has no
// name and is not in the catalog. Such elements are kept out of FP_Element and out of the dump's
// tags.
bool hiddenElement(Document &d, Handle elem)
{
    Element *e = d.element(elem);
    ElementDef *x = e ? d.def(e->def) : nullptr;
    return !x || (x->name.empty() && !x->inCatalog);
}

} // namespace

// The text frame is the one holding the paragraph where the anchoring element's span starts. The
// result is 0 when the anchored frame has no live element or that start has no paragraph.
Handle textFrameOfAFrame(Document &d, Handle aframe)
{
    AFrame *a = aframeIn(d, aframe);
    if (!a || !d.element(a->element))
        return 0;
    Pos at = d.spanOf(a->element).first;
    Pgf *p = d.pgf(at.pgf);
    return p ? d.frameOfPgf(*p) : 0;
}

Handle pageOfGraphic(Document &d, Handle g)
{
    // Through the frames holding it; an anchored frame stands in the text
    // frame of its place. The walk is bounded: the file reader refuses a
    // frame that holds the text it stands in.
    Handle cur = g;
    for (int n = 0; n < 100000 && cur; ++n) {
        Graphic *x = graphicIn(d, cur);
        if (!x)
            return 0;
        // An anchored frame climbs to the text frame at its anchor, and every other graphic climbs
        // to its parent graphic.
        Handle up = x->kind() == kAFrame ? textFrameOfAFrame(d, cur) : x->parent;
        if (!up)
            return pageIn(d, x->page) ? x->page : 0;
        cur = up;
    }
    return 0;
}

// ---------------------------------------------------------------------
// Properties

Graphic::Graphic(Kind kind, Handle h) : Object(kind, h) {}

Status Graphic::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    const PropSpec *spec = Schema::instance().find(kind(), num);
    // With no owning document, or for a property this kind doesn't declare, the plain stored value
    // is read.
    if (!d || !spec)
        return Object::get(num, want, out);
    Handle self = handle();
    switch (num) {
    case FP_FrameParent:
        // An anchored frame reports the text frame at its anchor rather than its stored parent.
        return idOut(want, out, kind() == kAFrame ? textFrameOfAFrame(*d, self) : parent);
    case FP_PageFramePage: return idOut(want, out, pageOfGraphic(*d, self));
    case FP_FirstGraphicInFrame: return idOut(want, out, firstOf(kids));
    case FP_NextGraphicInFrame: {
        if (Graphic *p = graphicIn(*d, parent))
            return idOut(want, out, afterIn(p->kids, self));
        // A top-level graphic's next sibling comes from its page's list. A graphic whose parent
        // handle is set but no longer a graphic gets 0.
        Page *pg = parent ? nullptr : pageIn(*d, page);
        return idOut(want, out, pg ? afterIn(pg->graphics, self) : 0);
    }
    case FP_GraphicIsSelected: {
        const auto &sel = d->selectedGraphics;
        return intOut(want, out, std::find(sel.begin(), sel.end(), self) != sel.end());
    }
    case FP_NextSelectedGraphicInDoc: return idOut(want, out, afterIn(d->selectedGraphics, self));
    case FP_NextGraphicInDoc: {
        // Reads position + 1 in the document-wide walk; the last graphic and one not in the walk
        // both give 0.
        const std::vector<Handle> &order = d->graphicsInOrder();
        auto it = d->gfx.index.find(self);
        return idOut(want, out, it == d->gfx.index.end() || it->second + 1 >= order.size() ? 0 : order[it->second + 1]);
    }
    case FP_Element: {
        auto *a = dynamic_cast<const AFrame *>(this);
        return idOut(want, out, a && !hiddenElement(*d, a->element) ? a->element : 0);
    }
    case FP_Unique: return intOut(want, out, unique);
    case FP_InTextFrame: return idOut(want, out, textFrameOfAFrame(*d, self));
    case FP_NextAFrame: {
        Handle tf = textFrameOfAFrame(*d, self);
        // Called only to bring gfx.inTextFrame up to date before it is read.
        d->graphicsInOrder();
        auto it = d->gfx.inTextFrame.find(tf);
        return idOut(want, out, tf && it != d->gfx.inTextFrame.end() ? afterIn(it->second, self) : 0);
    }
    case FP_FirstAFrame: {
        d->graphicsInOrder();
        auto it = d->gfx.inTextFrame.find(self);
        return idOut(want, out, it == d->gfx.inTextFrame.end() ? 0 : firstOf(it->second));
    }
    default: return Object::get(num, want, out);
    }
}

namespace {

// Returns empty when FP_Points is unset or holds something other than an int list.
std::vector<int32_t> pointsOf(const Object &g)
{
    const Value *v = g.stored(FP_Points);
    return v && std::holds_alternative<std::vector<int32_t>>(*v) ? std::get<std::vector<int32_t>>(*v)
                                                                 : std::vector<int32_t>();
}

int32_t clampMetric(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

void setPoints(Graphic &g, const std::vector<int32_t> &xy)
{
    // An odd trailing coordinate is dropped: 5 values keep 4, giving two points.
    std::vector<int32_t> pts(xy.begin(), xy.begin() + long(xy.size() & ~size_t(1)));
    g.store(FP_Points, pts);
    if (pts.empty())
        return;
    // The box is recomputed from the points. Example: (10,20) and (30,5) give LocX 10, LocY 5,
    // Width 20 and Height 15.
    int32_t x0 = pts[0], x1 = pts[0], y0 = pts[1], y1 = pts[1];
    for (size_t i = 0; i + 1 < pts.size(); i += 2) {
        x0 = std::min(x0, pts[i]), x1 = std::max(x1, pts[i]);
        y0 = std::min(y0, pts[i + 1]), y1 = std::max(y1, pts[i + 1]);
    }
    g.store(FP_LocX, int64_t{x0});
    g.store(FP_LocY, int64_t{y0});
    g.store(FP_Width, int64_t{x1} - x0);
    g.store(FP_Height, int64_t{y1} - y0);
}

Status Graphic::set(int num, PType given, const Value &in)
{
    if (Status st = writable(num, given); st != Status::Ok)
        return st;
    Document *d = findDocument(owner);
    // Non-integer inputs count as 0 for the range checks below.
    int64_t v = std::holds_alternative<int64_t>(in) ? std::get<int64_t>(in) : 0;
    switch (num) {
    case FP_GraphicIsSelected:
        // Selection is kept in the document's list through selectGraphic and never stored as a
        // property.
        if (d)
            selectGraphic(*d, handle(), v != 0);
        return Status::Ok;
    case FP_Angle:
        // Degrees from 0 to below 360.
        store(num, int64_t{((v % kFullCircle) + kFullCircle) % kFullCircle});
        return Status::Ok;
    case FP_Pen:
    case FP_Fill:
        if (v < 0 || v > 15)
            return Status::BadValue;
        break;
    case FP_BorderWidth:
        if (v < 0)
            return Status::BadValue;
        break;
    case FP_Points:
        // Stores the points and their box directly, bypassing Object::set.
        setPoints(*this, std::get<std::vector<int32_t>>(in));
        return Status::Ok;
    case FP_LocX:
    case FP_LocY:
    case FP_Width:
    case FP_Height: {
        if ((num == FP_Width || num == FP_Height) && v < 0)
            return Status::BadValue;
        // The points of a line, polyline or polygon move and scale with
        // the box around them.
        std::vector<int32_t> pts = pointsOf(*this);
        // The stored origin and extent read here are still the old ones, because Object::set
        // stores the new value only afterwards.
        if (hasPoints(kind()) && !pts.empty()) {
            size_t axis = num == FP_LocX || num == FP_Width ? 0 : 1;
            int64_t origin = storedInt(axis ? FP_LocY : FP_LocX);
            int64_t extent = storedInt(axis ? FP_Height : FP_Width);
            for (size_t i = axis; i < pts.size(); i += 2) {
                // A move shifts each coordinate on that axis by the same amount: setting LocX from
                // 10 to 15 adds 5 to every x.
                if (num == FP_LocX || num == FP_LocY)
                    pts[i] = clampMetric(pts[i] + (v - origin));
                else if (extent > 0)
                    pts[i] = clampMetric(origin + (int64_t(pts[i]) - origin) * v / extent);
            }
            store(FP_Points, pts);
        }
        break;
    }
    default: break;
    }
    return Object::set(num, given, in);
}

// ---------------------------------------------------------------------
// Making and removing graphics

Graphic &newGraphic(Document &d, Kind kind, Handle parent, Handle page)
{
    // Text frames get a TextFrame so they can hold a flow, and other kinds get a plain Graphic;
    // anchored frames are made by ensureGraphicObject.
    Graphic &g = kind == kTextFrame ? d.make<TextFrame>(kind) : d.make<Graphic>(kind);
    // Unique numbers come from a session-wide counter, so they never repeat between documents.
    g.unique = Session::current()->area<DocState>().nextUnique++;
    Handle h = g.handle();
    // A parent graphic takes precedence over a page. When neither handle is valid, the graphic is
    // attached to nothing.
    if (Graphic *p = graphicIn(d, parent)) {
        g.parent = parent;
        p->kids.push_back(h);
    } else if (Page *pg = pageIn(d, page)) {
        g.page = page;
        pg->graphics.push_back(h);
    }
    d.gfx.dirty = true;
    d.modified = true;
    return *graphicIn(d, h);
}

// Makes an anchored frame only for a tagged element that has no object yet, and links the element
// and the frame to each other.
void Document::ensureGraphicObject(Handle elem)
{
    Element *e = element(elem);
    if (!e || e->object || !e->def)
        return;
    AFrame &a = make<AFrame>(kAFrame);
    a.element = elem;
    a.unique = Session::current()->area<DocState>().nextUnique++;
    element(elem)->object = a.handle();
    gfx.dirty = true;
}

// Gives the text frame a new unnamed flow. An unstructured flow starts with one loose paragraph,
// and a handle that is not a text frame gives 0.
Handle newFrameFlow(Document &d, Handle textFrame, bool structured)
{
    auto *tf = dynamic_cast<TextFrame *>(graphicIn(d, textFrame));
    if (!tf)
        return 0;
    Handle fh = d.addFlow("", false).handle();
    tf = dynamic_cast<TextFrame *>(graphicIn(d, textFrame));
    tf->flow = fh;
    d.flow(fh)->frames.push_back(textFrame);
    if (!structured)
        d.newLoosePgf(fh, 0);
    d.assignFrames(fh);
    d.gfx.dirty = true;
    return fh;
}

void Document::setFlowRoot(Handle fh, Handle root)
{
    Flow *f = flow(fh);
    if (!f || !element(root))
        return;
    f->root = root;
    rebuildFlow(fh);
    markDirty(root);
}

// Children are deleted from a copy of the kids list, because deleteGraphic edits it. A text frame
// then leaves its flow: the flow is dropped when no frames remain, and otherwise its frames are
// reassigned. The graphic is neither unlinked from its parent nor freed here.
void Document::graphicGone(Handle g)
{
    Graphic *gr = graphicIn(*this, g);
    if (!gr)
        return;
    for (Handle k : std::vector<Handle>(gr->kids))
        deleteGraphic(k);
    gr = graphicIn(*this, g);
    if (auto *tf = dynamic_cast<TextFrame *>(gr)) {
        Handle fh = tf->flow;
        tf->flow = 0;
        if (Flow *f = flow(fh)) {
            f->frames.erase(std::remove(f->frames.begin(), f->frames.end(), g), f->frames.end());
            if (f->frames.empty())
                dropFlow(fh);
            else
                assignFrames(fh);
        }
    }
    selectedGraphics.erase(std::remove(selectedGraphics.begin(), selectedGraphics.end(), g), selectedGraphics.end());
    gfx.dirty = true;
    modified = true;
}

void Document::deleteGraphic(Handle g)
{
    Graphic *gr = graphicIn(*this, g);
    if (!gr)
        return;
    // An anchored frame with a live element goes away by destroying that element's subtree, and
    // nothing more is done here.
    if (auto *a = dynamic_cast<AFrame *>(gr); a && element(a->element)) {
        destroySubtree(a->element);
        return;
    }
    graphicGone(g);
    gr = graphicIn(*this, g);
    if (Graphic *p = graphicIn(*this, gr->parent))
        p->kids.erase(std::remove(p->kids.begin(), p->kids.end(), g), p->kids.end());
    else if (Page *pg = pageIn(*this, gr->page))
        pg->graphics.erase(std::remove(pg->graphics.begin(), pg->graphics.end(), g), pg->graphics.end());
    freeHandle(g);
}

void Document::dropFlow(Handle fh)
{
    Flow *f = flow(fh);
    if (!f)
        return;
    // The flow's element tree is destroyed first; the frames that showed the flow are then left
    // without one.
    if (element(f->root))
        destroySubtree(f->root);
    for (Handle t : flow(fh)->frames)
        if (auto *tf = dynamic_cast<TextFrame *>(graphicIn(*this, t)))
            tf->flow = 0;
    releaseFlow(fh);
    // When the main flow goes, the first remaining flow becomes the main flow.
    if (mainFlow == fh)
        mainFlow = firstOf(flows);
    gfx.dirty = true;
}

void Document::releaseFlow(Handle fh)
{
    Flow *f = flow(fh);
    if (!f)
        return;
    std::vector<Handle> pgfs;
    // The paragraph chain is collected before any change, because removing or unlinking paragraphs
    // edits the gnext links being followed.
    for (Handle h = f->first; h;) {
        Pgf *p = anyPgf(*this, h);
        if (!p)
            break;
        pgfs.push_back(h);
        h = p->gnext;
    }
    for (Handle h : pgfs) {
        Pgf *p = anyPgf(*this, h);
        if (!p)
            continue;
        // Loose paragraphs go with their holders, while the others are only unlinked and kept in
        // detached_.
        if (p->holder) {
            removeLoosePgf(h);
        } else {
            unlinkPgf(*p);
            detached_.insert(h);
        }
    }
    chains_.erase(fh);
    flows.erase(std::remove(flows.begin(), flows.end(), fh), flows.end());
    noteFlows.erase(std::remove(noteFlows.begin(), noteFlows.end(), fh), noteFlows.end());
    freeHandle(fh);
    modified = true;
}

// ---------------------------------------------------------------------
// The walk over every graphic

const std::vector<Handle> &Document::graphicsInOrder()
{
    // Settles the text first, since anchors depend on layout. The cached order stays valid until
    // something sets gfx.dirty.
    settle();
    if (!gfx.dirty)
        return gfx.order;
    GraphicsCache &c = gfx;
    c.order.clear();
    c.index.clear();
    c.inTextFrame.clear();
    std::vector<Handle> unframed;
    // Anchored frames are grouped under the text frame at their anchor; those with none are walked
    // at the very end.
    forEachAnchorElement(*this, [&](Element &e) {
        if (!aframeIn(*this, e.object))
            return;
        Handle tf = textFrameOfAFrame(*this, e.object);
        (tf ? c.inTextFrame[tf] : unframed).push_back(e.object);
    });
    // Each graphic, then what it holds: a frame's graphics, a text frame's
    // anchored frames.
    std::function<void(Handle)> emit = [&](Handle h) {
        // The index check emits each graphic once, even when it is reachable both as a flow's
        // frame and as a page graphic.
        if (c.index.count(h))
            return;
        c.index[h] = c.order.size();
        c.order.push_back(h);
        Graphic *g = graphicIn(*this, h);
        if (!g)
            return;
        for (Handle k : g->kids)
            emit(k);
        auto it = c.inTextFrame.find(h);
        if (it != c.inTextFrame.end())
            for (Handle a : it->second)
                emit(a);
    };
    // Emits the top-level text frames of every flow that sit on the given page; page 0 collects
    // those whose page is not a valid page.
    auto flowFramesOn = [&](Handle page) {
        for (Handle fh : flows)
            if (Flow *f = flow(fh))
                for (Handle t : f->frames) {
                    Graphic *tf = graphicIn(*this, t);
                    if (tf && !tf->parent && (pageIn(*this, tf->page) ? tf->page : 0) == page)
                        emit(t);
                }
    };
    // Walk order: body, master, then reference pages, and on each page flow text frames before the
    // page's other graphics. Pageless flow frames come next, and anchored frames without a text
    // frame come last.
    for (const std::vector<Handle> *pages : {&bodyPages, &masterPages, &refPages})
        for (Handle ph : *pages) {
            flowFramesOn(ph);
            if (Page *pg = pageIn(*this, ph))
                for (Handle g : pg->graphics)
                    emit(g);
        }
    flowFramesOn(0);
    for (Handle a : unframed)
        emit(a);
    c.dirty = false;
    return c.order;
}

// ---------------------------------------------------------------------
// The graphic selection

void selectGraphic(Document &d, Handle g, bool on)
{
    auto &sel = d.selectedGraphics;
    auto it = std::find(sel.begin(), sel.end(), g);
    // Deselecting only removes the graphic. Selecting appends it at most once and clears the text,
    // element and cell selection.
    if (!on) {
        if (it != sel.end())
            sel.erase(it);
        return;
    }
    if (it == sel.end())
        sel.push_back(g);
    // An object selection: no text or element is selected beside it.
    d.selection = F_ElementRangeT{};
    d.selEndPast = 0;
    d.cellSel = CellSelection{};
}

void deselectGraphics(Document &d)
{
    // Leaves the text selection as it is.
    d.selectedGraphics.clear();
}

// ---------------------------------------------------------------------
// The clipboard's copies

GraphicCopy copyGraphic(Document &d, Handle g)
{
    GraphicCopy c;
    Graphic *gr = graphicIn(d, g);
    if (!gr)
        return c;
    c.kind = gr->kind();
    // Only properties actually stored are copied, so a pasted graphic keeps the declared defaults
    // for the rest.
    for (int num : {FP_Angle, FP_LocX, FP_LocY, FP_Width, FP_Height, FP_BorderWidth, FP_Fill, FP_Pen,
                    FP_Points, FP_InsetFile})
        if (gr->holds(num))
            c.props[num] = *gr->stored(num);
    c.text = gr->text;
    for (Handle k : gr->kids)
        c.kids.push_back(copyGraphic(d, k));
    if (auto *tf = dynamic_cast<TextFrame *>(gr)) {
        Flow *f = d.flow(tf->flow);
        // A structured flow is copied as its root element. An unstructured one is copied as the
        // runs of each holder paragraph, in chain order.
        if (f && f->root) {
            c.structured = true;
            c.flowRoot.push_back(d.toClip(f->root));
        } else if (f) {
            d.settle();
            for (Handle h = f->first; h; h = d.pgf(h)->gnext) {
                if (!d.pgf(h)->holder)
                    continue;    // a table's, copied with its paragraph
                std::vector<ClipNode> runs;
                for (Handle r = d.element(d.pgf(h)->holder)->first; r; r = d.element(r)->next)
                    runs.push_back(d.toClip(r));
                c.flowPgfs.push_back(std::move(runs));
            }
        }
    }
    return c;
}

void pasteGraphic(Document &d, const GraphicCopy &c, Handle into)
{
    Graphic *g = graphicIn(d, into);
    if (!g)
        return;
    for (const auto &[num, v] : c.props)
        g->store(num, v);
    g->text = c.text;
    for (const GraphicCopy &k : c.kids) {
        // Anchored frames and unknown kinds among the children are skipped, since anchored frames
        // live in text.
        if (k.kind == kAFrame || !isGraphicKind(k.kind))
            continue;
        Handle kh = newGraphic(d, k.kind, into, 0).handle();
        pasteGraphic(d, k, kh);
    }
    if (c.kind != kTextFrame)
        return;
    Handle fh = newFrameFlow(d, into, c.structured);
    if (c.structured) {
        if (!c.flowRoot.empty())
            d.setFlowRoot(fh, d.fromClip(c.flowRoot.front()));
        return;
    }
    for (size_t i = 0; i < c.flowPgfs.size(); ++i) {
        // The first copied paragraph fills the one newFrameFlow already made, and each later one
        // is appended after the flow's last paragraph.
        Pgf *p = i == 0 ? d.pgf(d.flow(fh)->first) : &d.newLoosePgf(fh, d.flow(fh)->last);
        Handle holder = p->holder;
        for (const ClipNode &n : c.flowPgfs[i])
            d.appendChild(holder, d.fromClip(n));
    }
}

// ---------------------------------------------------------------------
// Dumps

namespace {

// Converts a metric to points with %g: for example 98304 prints as "1.5".
std::string pts(int64_t metric)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", double(metric) / 65536.0);
    return buf;
}

std::string pgfTextOf(Document &d, Handle pgf)
{
    std::string t;
    if (Pgf *p = d.pgf(pgf))
        for (const PgfSeg &s : p->segs)
            t += d.element(s.leaf)->text;
    return t;
}

std::string pageName(Document &d, Handle page)
{
    Page *p = pageIn(d, page);
    if (!p)
        return "no page";
    const char *kind = p->kind() == kBodyPage ? "body page " : p->kind() == kMasterPage ? "master page "
                     : p->kind() == kRefPage ? "reference page " : "hidden page ";
    return kind + std::string("\"") + p->name + "\"";
}

} // namespace

std::string describeFrameAnchor(Document &d, Handle aframe)
{
    Graphic *g = graphicIn(d, aframe);
    if (!g)
        return "";
    size_t n = g->kids.size();
    return "anchored frame, " + std::to_string(n) + (n == 1 ? " graphic" : " graphics");
}

std::string dumpGraphics(Session &s, Handle doc, bool withSelection)
{
    Document *d = s.area<DocState>().docOnly(doc);
    if (!d)
        return {};
    // Numbers in the dump are 1-based positions in this walk.
    const std::vector<Handle> order = d->graphicsInOrder();
    std::ostringstream o;
    if (order.empty())
        o << "(no graphics)\n";
    auto number = [&](Handle h) {
        auto it = d->gfx.index.find(h);
        return it == d->gfx.index.end() ? std::string("?") : "#" + std::to_string(it->second + 1);
    };
    // Counts the ancestors that are themselves in the walk, capped at 1000, and indents two spaces
    // per level.
    auto depthOf = [&](Handle h) {
        int depth = 0;
        for (Handle cur = h; depth < 1000; ++depth) {
            Graphic *g = graphicIn(*d, cur);
            Handle up = !g ? 0 : g->kind() == kAFrame ? textFrameOfAFrame(*d, cur) : g->parent;
            if (!up || !d->gfx.index.count(up))
                break;
            cur = up;
        }
        return depth;
    };
    for (Handle h : order) {
        Graphic *g = graphicIn(*d, h);
        o << std::string(size_t(depthOf(h)) * 2, ' ') << number(h) << " " << graphicKindName(g->kind());
        if (auto *a = dynamic_cast<AFrame *>(g)) {
            if (!hiddenElement(*d, a->element))
                o << " <" << d->tagOf(a->element) << ">";
            Pos at = d->spanOf(a->element).first;
            o << " in \"" << pgfTextOf(*d, at.pgf) << "\" at " << at.off;
        }
        if (auto *tf = dynamic_cast<TextFrame *>(g)) {
            Flow *f = d->flow(tf->flow);
            o << " of flow " << (f ? "\"" + f->name + "\"" : std::string("(none)"));
            if (f && f->root)
                o << " <" << d->tagOf(f->root) << ">";
        }
        // Only top-level graphics name their page, since nested ones sit inside the graphic above
        // them.
        if (!g->parent && g->kind() != kAFrame)
            o << " on " << pageName(*d, g->page);
        if (g->kind() == kImportedGraphic) {
            std::string file = g->storedString(FP_InsetFile);
            o << (file.empty() ? " copied in" : " file \"" + file + "\"");
        }
        if (g->kind() == kTextLine)
            o << " \"" << g->text << "\"";
        o << ", at " << pts(g->storedInt(FP_LocX)) << "," << pts(g->storedInt(FP_LocY)) << " size "
          << pts(g->storedInt(FP_Width)) << " x " << pts(g->storedInt(FP_Height));
        // The angle is printed through the same 65536 scale, so 17694720 prints as 270.
        if (int64_t angle = g->storedInt(FP_Angle))
            o << ", angle " << pts(angle);
        if (hasPoints(g->kind())) {
            std::vector<int32_t> p = pointsOf(*g);
            o << ", points";
            for (size_t i = 0; i + 1 < p.size(); i += 2)
                o << " (" << pts(p[i]) << "," << pts(p[i + 1]) << ")";
        }
        if (g->holds(FP_BorderWidth))
            o << ", border " << pts(g->storedInt(FP_BorderWidth));
        if (g->holds(FP_Pen))
            o << ", pen " << g->storedInt(FP_Pen);
        if (g->holds(FP_Fill))
            o << ", fill " << g->storedInt(FP_Fill);
        auto &sel = d->selectedGraphics;
        if (withSelection && std::find(sel.begin(), sel.end(), h) != sel.end())
            o << " [selected]";
        o << "\n";
    }
    if (withSelection && !d->selectedGraphics.empty()) {
        o << "selected:";
        for (Handle h : d->selectedGraphics)
            o << " " << number(h);
        o << "\n";
    }
    return o.str();
}

} // namespace fmsim
