// text_layout.cpp -- flows, text frames, pages and paragraphs: the
// paragraph layout derived from the element tree, and places in it.
#include "platform/sim/text_layout.h"

#include <algorithm>
#include <functional>

#include "platform/fapi_elements.h"
#include "platform/sim/documents.h"
#include "platform/sim/model_props.h"

namespace fmsim {

// ---------------------------------------------------------------------
// UTF-8

int u8Length(const std::string &s)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte character
    // counts once.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

size_t u8ByteOffset(const std::string &s, int chars)
{
    // Returns the byte offset where character number chars begins. Example "aéb", chars 2: 'a'
    // makes n 1, the lead byte of 'é' makes n 2, its continuation byte is skipped, and 'b' at byte
    // 3 is returned. Past the end gives s.size().
    if (chars <= 0)
        return 0;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars)
                return i;
            ++n;
        }
    }
    return s.size();
}

// ---------------------------------------------------------------------
// Flows, pages, frames

Status Flow::get(int num, PType want, Value &out) const
{
    switch (num) {
    case FP_ObjName: return strOut(want, out, name);
    case FP_HighestLevelElement: return idOut(want, out, root);
    case FP_FlowFirstTextFrame: return idOut(want, out, firstOf(frames));
    case FP_FlowNextInDoc: {
        Document *d = findDocument(owner);
        // The next flow in the document's flow list; a flow without a document gives 0.
        return idOut(want, out, d ? afterIn(d->flows, handle()) : 0);
    }
    default: return Object::get(num, want, out);
    }
}

Status Flow::set(int num, PType given, const Value &in)
{
    if (num == FP_ObjName) {
        if (given != PType::String)
            return Status::BadType;
        name = std::get<std::string>(in);
        return Status::Ok;
    }
    // These three come from the structure and the frame list, so they cannot be set.
    if (num == FP_HighestLevelElement || num == FP_FlowFirstTextFrame || num == FP_FlowNextInDoc)
        return Status::ReadOnly;
    return Object::set(num, given, in);
}

Status Page::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    const std::vector<Handle> *list = nullptr;
    // The page's list is chosen by kind: body pages, master pages, or otherwise reference pages.
    if (d)
        list = kind() == kBodyPage ? &d->bodyPages : kind() == kMasterPage ? &d->masterPages : &d->refPages;
    switch (num) {
    case FP_ObjName: return strOut(want, out, name);
    case FP_PageMasterName: return strOut(want, out, master);
    case FP_PageNext: return idOut(want, out, list ? afterIn(*list, handle()) : 0);
    case FP_PageNum: {
        int64_t n = 0;
        // The page number is the zero-based index in that list; a page missing from it gets the
        // list's size, and a page without a document gets 0.
        if (list)
            n = std::find(list->begin(), list->end(), handle()) - list->begin();
        return intOut(want, out, n);
    }
    case FP_PageNumString: return strOut(want, out, name);
    default: return Object::get(num, want, out);
    }
}

Status Page::set(int num, PType given, const Value &in)
{
    if (num == FP_PageMasterName || num == FP_ObjName) {
        if (given != PType::String)
            return Status::BadType;
        (num == FP_ObjName ? name : master) = std::get<std::string>(in);
        return Status::Ok;
    }
    return Object::set(num, given, in);
}

Status TextFrame::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    switch (num) {
    case FP_TextFrameFlow: return idOut(want, out, flow);
    case FP_FramePage: return idOut(want, out, page);
    case FP_FrameParent: return idOut(want, out, 0);
    case FP_TextFrameNextInFlow: {
        Flow *f = d ? d->flow(flow) : nullptr;
        return idOut(want, out, f ? afterIn(f->frames, handle()) : 0);
    }
    case FP_TextFrameFirstPgf:
    case FP_TextFrameLastPgf: {
        Handle found = 0;
        if (d) {
            // Scans the layout's paragraphs in order: FirstPgf stops at the first one in this
            // frame, while LastPgf keeps overwriting and ends with the last. A frame holding no
            // paragraph gives 0.
            for (const PgfInfo &p : d->layout().pgfs) {
                if (p.frame != handle())
                    continue;
                found = p.pgf;
                if (num == FP_TextFrameFirstPgf)
                    break;
            }
        }
        return idOut(want, out, found);
    }
    default: return Object::get(num, want, out);
    }
}

Flow *Document::flow(Handle h) const
{
    // Only a handle of flow kind that this document owns resolves to a flow.
    if (kindOf(h) != kFlow || !owned.count(h))
        return nullptr;
    return static_cast<Flow *>(Session::current()->store().find(h));
}

Flow &Document::addFlow(const std::string &name, bool main)
{
    Flow &f = make<Flow>(kFlow);
    f.name = name;
    flows.push_back(f.handle());
    // The first flow added becomes the main flow, unless a later flow is added with main set.
    if (main || !mainFlow)
        mainFlow = f.handle();
    touched();
    return f;
}

// ---------------------------------------------------------------------
// Paragraphs

Status Pgf::get(int num, PType want, Value &out) const
{
    Document *d = findDocument(owner);
    // Unlike frames and pages, a paragraph with no document answers no property at all.
    if (!d)
        return Status::BadProp;
    const Layout &lay = d->layout();
    auto it = lay.pgfIndex.find(handle());
    // A paragraph handle that the current layout no longer holds falls back to the plain object's
    // properties.
    if (it == lay.pgfIndex.end())
        return Object::get(num, want, out);
    const PgfInfo &p = lay.pgfs[size_t(it->second)];
    int i = it->second;
    // Next and previous stay within the same flow and the same table cell (cellElem 0 outside
    // cells), so a cell's last paragraph has no next paragraph even when the layout goes on.
    auto sameContext = [&](int j) {
        return j >= 0 && j < int(lay.pgfs.size()) && lay.pgfs[size_t(j)].flow == p.flow &&
               lay.pgfs[size_t(j)].cellElem == p.cellElem;
    };
    switch (num) {
    case FP_PgfNext: return idOut(want, out, sameContext(i + 1) ? lay.pgfs[size_t(i + 1)].pgf : 0);
    case FP_PgfPrev: return idOut(want, out, sameContext(i - 1) ? lay.pgfs[size_t(i - 1)].pgf : 0);
    case FP_PgfTextFrame: return idOut(want, out, p.frame);
    case FP_PgfElement: return idOut(want, out, p.elem);
    case FP_PgfCell: {
        Element *c = d->element(p.cellElem);
        return idOut(want, out, c ? c->object : 0);
    }
    case FP_ObjName: {
        // A name set through FP_ObjName wins; otherwise the name is the definition's paragraph
        // format, then "CellBody" for cells, then "TableTitle" for titles, and "Body" for anything
        // else, including loose text that has no element.
        const Value *v = stored(FP_ObjName);
        if (v && std::holds_alternative<std::string>(*v))
            return strOut(want, out, std::get<std::string>(*v));
        std::string tag = "Body";
        if (Element *e = d->element(p.elem)) {
            ElementDef *def = d->def(e->def);
            if (def && !def->pgfFormat.empty())
                tag = def->pgfFormat;
            else if (e->elemType == FV_FO_TBL_CELL)
                tag = "CellBody";
            else if (e->elemType == FV_FO_TBL_TITLE)
                tag = "TableTitle";
        }
        return strOut(want, out, tag);
    }
    default: return Object::get(num, want, out);
    }
}

Status Pgf::set(int num, PType given, const Value &in)
{
    if (num == FP_ObjName) {
        if (given != PType::String)
            return Status::BadType;
        store(FP_ObjName, in);
        return Status::Ok;
    }
    return Object::set(num, given, in);
}

// ---------------------------------------------------------------------
// Layout

const Layout &Document::layout()
{
    // The layout is rebuilt only when it is marked dirty, so reads in between share one result.
    if (dirty_)
        relayout();
    return layout_;
}

void Document::relayout()
{
    dirty_ = false;
    Layout lay;
    // Records the paragraph handle given to each key (a paragraph element, the first text run of
    // loose text, or a flow) in this pass; it replaces pgfByKey_ at the end, so a paragraph keeps
    // its handle across relayouts while its key remains.
    std::unordered_map<Handle, Handle> keys;
    // Only tagged elements can be paragraphs: table cells, table titles, and elements whose
    // definition names a paragraph format.
    auto isCandidate = [&](Element *e) {
        if (!e->def)
            return false;
        if (e->elemType == FV_FO_TBL_CELL || e->elemType == FV_FO_TBL_TITLE)
            return true;
        ElementDef *d = def(e->def);
        return d && !d->pgfFormat.empty();
    };
    // Which tagged elements hold a paragraph element below them.
    std::unordered_map<Handle, bool> holdsCandidate;
    // Records for each element whether any tagged descendant is a candidate or holds one; text
    // children are skipped.
    std::function<bool(Handle)> scan = [&](Handle h) -> bool {
        Element *e = element(h);
        bool any = false;
        for (Handle c = e->first; c; c = element(c)->next) {
            Element *ce = element(c);
            if (!ce->def)
                continue;
            bool sub = scan(c);
            any = any || sub || isCandidate(ce);
        }
        holdsCandidate[h] = any;
        return any;
    };
    auto openPgf = [&](Handle key, Handle elem, Handle flowH, Handle cell) {
        PgfInfo p;
        auto old = pgfByKey_.find(key);
        // An earlier handle for the same key is reused only while its object still exists in the
        // store; otherwise a new paragraph object is made.
        if (old != pgfByKey_.end() && Session::current()->store().find(old->second))
            p.pgf = old->second;
        else
            p.pgf = make<Pgf>(kPgf).handle();
        keys[key] = p.pgf;
        p.elem = elem;
        p.flow = flowH;
        p.cellElem = cell;
        lay.pgfIndex[p.pgf] = int(lay.pgfs.size());
        lay.pgfs.push_back(std::move(p));
        return int(lay.pgfs.size()) - 1;
    };
    // The tables list is rebuilt in visit order and only takes table elements that already have an
    // object.
    tables.clear();
    for (Handle fh : flows) {
        Flow *f = flow(fh);
        if (!f)
            continue;
        int firstIdx = int(lay.pgfs.size());
        int cur = -1;
        std::vector<Handle> pending;
        std::function<void(Handle, Handle)> visit = [&](Handle h, Handle cell) {
            Element *e = element(h);
            // A text run joins the open paragraph or opens a loose one keyed by the run. Example:
            // an open paragraph of length 5 and the run "abc" give a segment starting at 5 of
            // length 3, a span from 5 to 8, and a paragraph length of 8.
            if (!e->def) {
                if (cur < 0)
                    cur = openPgf(h, 0, fh, cell);
                PgfInfo &p = lay.pgfs[size_t(cur)];
                int n = u8Length(e->text);
                p.segs.push_back({h, p.len, n});
                lay.spans[h] = {{cur, p.len}, {cur, p.len + n}};
                p.len += n;
                return;
            }
            if (e->elemType == FV_FO_TBL && e->object)
                tables.push_back(e->object);
            // Every element below a cell is laid out with that cell.
            if (e->elemType == FV_FO_TBL_CELL)
                cell = h;
            ElementDef *d = def(e->def);
            // A leaf candidate becomes one paragraph. A leaf, an element holding candidates, or a
            // table is a block, and it ends any open loose text before and after itself.
            bool leaf = isCandidate(e) && !holdsCandidate[h];
            if (leaf || holdsCandidate[h] || e->elemType == FV_FO_TBL)
                cur = -1;     // blocks end loose text
            Pos begin;
            size_t before = lay.pgfs.size();
            if (leaf) {
                cur = openPgf(h, h, fh, cell);
                begin = {cur, 0};
            } else if (cur >= 0) {
                begin = {cur, lay.pgfs[size_t(cur)].len};
            } else {
                begin = {int(lay.pgfs.size()), 0};
                pending.push_back(h);
            }
            // Prefix marks are recorded at the current offset, and only while a paragraph is open.
            if (d && !d->prefix.empty() && cur >= 0)
                lay.pgfs[size_t(cur)].prefixes.push_back({lay.pgfs[size_t(cur)].len, h});
            for (Handle c = e->first; c; c = element(c)->next)
                visit(c, cell);
            Pos end;
            // The end is the open paragraph's end, else the end of the last paragraph made inside
            // the element, else its begin when it made none.
            if (cur >= 0)
                end = {cur, lay.pgfs[size_t(cur)].len};
            else if (lay.pgfs.size() > before)
                end = {int(lay.pgfs.size()) - 1, lay.pgfs.back().len};
            else
                end = begin;
            if (leaf || holdsCandidate[h] || e->elemType == FV_FO_TBL)
                cur = -1;
            lay.spans[h] = {begin, end};
        };
        if (f->root) {
            scan(f->root);
            visit(f->root, 0);
        }
        // A flow that produced no paragraph still gets one empty paragraph keyed by the flow
        // handle, so every flow has a place to point into.
        if (int(lay.pgfs.size()) == firstIdx)
            openPgf(fh, 0, fh, 0);
        // Places that waited for a paragraph that never came: the end.
        int lastIdx = int(lay.pgfs.size()) - 1;
        // A pending begin or end that points past the flow's last paragraph is moved to that
        // paragraph's end, so a block at the flow's end still points into the flow.
        for (Handle h : pending) {
            auto &span = lay.spans[h];
            for (Pos *p : {&span.first, &span.second})
                if (p->pgf > lastIdx)
                    *p = {lastIdx, lay.pgfs[size_t(lastIdx)].len};
        }
        // Frames take their share of the flow's paragraphs in order.
        size_t fi = 0;
        int taken = 0;
        // Each frame takes its paragraphs count in order; a count of 0 or the last frame takes all
        // the rest. Example: frames A (2) and B (0) with 5 paragraphs give A the first 2 and B the
        // other 3. A flow without frames leaves them at 0.
        for (int i = firstIdx; i <= lastIdx; ++i) {
            if (fi >= f->frames.size())
                break;
            auto *tf = static_cast<TextFrame *>(Session::current()->store().find(f->frames[fi]));
            lay.pgfs[size_t(i)].frame = f->frames[fi];
            ++taken;
            if (tf && tf->paragraphs > 0 && taken >= tf->paragraphs && fi + 1 < f->frames.size()) {
                ++fi;
                taken = 0;
            }
        }
    }
    // Old paragraph handles that no key took in this pass, and that the document still owns, are
    // freed.
    for (const auto &old : pgfByKey_) {
        bool kept = false;
        for (const auto &k : keys)
            if (k.second == old.second) {
                kept = true;
                break;
            }
        if (!kept && owned.count(old.second))
            freeHandle(old.second);
    }
    pgfByKey_ = std::move(keys);
    layout_ = std::move(lay);
}

Handle Document::flowOfElement(Handle elem) const
{
    Element *e = element(elem);
    // Climbs to the tree's root, then looks for the flow whose root that is; an element outside
    // every flow's tree gives 0.
    while (e && e->parent)
        e = element(e->parent);
    if (!e)
        return 0;
    for (Handle fh : flows)
        if (Flow *f = flow(fh); f && f->root == e->handle())
            return fh;
    return 0;
}

Pos Document::posOfPoint(const TreePoint &p)
{
    const Layout &lay = layout();
    auto span = [&](Handle h) -> const std::pair<Pos, Pos> * {
        auto it = lay.spans.find(h);
        return it == lay.spans.end() ? nullptr : &it->second;
    };
    // With a child, a text child maps to its run's start plus the offset clamped to the run's
    // length, and a tagged child maps to its span's begin; without a child, the point is the
    // parent's end. Unknown handles give a default Pos.
    if (Element *c = element(p.child)) {
        const auto *s = span(p.child);
        if (!s)
            return {};
        if (!c->def) {
            int len = s->second.off - s->first.off;
            return {s->first.pgf, s->first.off + std::clamp(p.off, 0, len)};
        }
        return s->first;
    }
    if (element(p.parent)) {
        const auto *s = span(p.parent);
        return s ? s->second : Pos{};
    }
    return {};
}

TreePoint Document::pointOfPos(Pos pos)
{
    const Layout &lay = layout();
    if (pos.pgf < 0 || pos.pgf >= int(lay.pgfs.size()))
        return {};
    const PgfInfo &p = lay.pgfs[size_t(pos.pgf)];
    int off = std::clamp(pos.off, 0, p.len);
    if (Element *e = element(p.elem)) {
        // Inside a paragraph element, offset 0 lies before its first child, and an offset at or
        // past its end lies at the element's end (child 0).
        if (off == 0)
            return {p.elem, e->first, 0};
        if (off >= p.len)
            return {p.elem, 0, 0};
    }
    auto spanBegin = [&](Handle h) {
        auto it = lay.spans.find(h);
        return it == lay.spans.end() ? Pos{} : it->second.first;
    };
    for (const PgfSeg &s : p.segs) {
        if (off >= s.start && off < s.start + s.len) {
            Element *leaf = element(s.leaf);
            // Inside a run, the place is the run's parent at that run and offset.
            if (off > s.start)
                return {leaf->parent, s.leaf, off - s.start};
            // At the start of a run: the shallowest place before it.
            Handle node = s.leaf;
            // At a run's start, climbs while the node is a first child, its parent is tagged and
            // is not the paragraph element, and the parent's span begins at this same place,
            // giving the shallowest place.
            while (true) {
                Element *n = element(node);
                Element *par = element(n->parent);
                if (!par || n->prev || n->parent == p.elem || !par->def)
                    break;
                Pos b = spanBegin(n->parent);
                if (b.pgf != pos.pgf || b.off != off)
                    break;
                node = n->parent;
            }
            Element *n = element(node);
            return {n->parent, node, 0};
        }
    }
    // The end of loose text: after its last run.
    if (!p.segs.empty()) {
        Element *leaf = element(p.segs.back().leaf);
        return {leaf->parent, leaf->next, 0};
    }
    // An empty paragraph with no runs maps to the start of its flow's root.
    Flow *f = flow(p.flow);
    if (f && f->root)
        return {f->root, element(f->root)->first, 0};
    return {};
}

F_TextLocT Document::textLoc(Pos p)
{
    const Layout &lay = layout();
    // A paragraph index outside the layout gives a text location with both parts 0.
    if (p.pgf < 0 || p.pgf >= int(lay.pgfs.size()))
        return F_TextLocT{0, 0};
    return F_TextLocT{lay.pgfs[size_t(p.pgf)].pgf, p.off};
}

Pos Document::posOfTextLoc(const F_TextLocT &loc)
{
    const Layout &lay = layout();
    auto it = lay.pgfIndex.find(loc.objId);
    if (it == lay.pgfIndex.end())
        return {};
    int len = lay.pgfs[size_t(it->second)].len;
    // The offset is clamped to the paragraph's length; an unknown paragraph gives a default Pos.
    return {it->second, std::clamp(loc.offset, 0, len)};
}

} // namespace fmsim
