// text.cpp -- the API calls over text: text ranges and locations,
// the text items of objects and ranges, adding text (model/edits.h) and
// scrolling (the character properties are api/text_props.cpp's);
// failures set FA_errno here.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"
#include "platform/sim/core/c_records.h"

using namespace fmsim;

namespace {

// The text selection as text locations.
F_TextRangeT textRangeOf(Document &d, const TreePoint &a, const TreePoint &b)
{
    // The beginning converts straight from a's position.
    F_TextRangeT r{};
    r.beg = d.textLoc(d.posOfPoint(a));
    Pos e = d.posOfPoint(b);
    // A range set to the end of a paragraph reads back past its end mark.
    if (Pgf *p = d.pgf(e.pgf); p && e.pgf == d.selEndPast && e.off == p->len)
        e.off = p->len + 1;
    // So a paragraph of length 5 whose range was set with end offset 6 reads back offset 6, not 5.
    r.end = d.textLoc(e);
    return r;
}

// The items of a reading, built straight into the array the API hands
// out (released with F_ApiDeallocateTextItems), so a reading of a few
// items costs one allocation for the list and one for each string.
class ItemList {
public:
    ItemList() = default;
    // The list owns its array and strings, so a copy would free them twice.
    ItemList(const ItemList &) = delete;
    ItemList &operator=(const ItemList &) = delete;
    // Anything not handed out by take() is freed here, string items' buffers first. After take(),
    // val_ is null and len_ is 0, so nothing is freed.
    ~ItemList()
    {
        for (UIntT i = 0; i < len_; ++i)
            if (val_[i].dataType == FTI_String)
                std::free(val_[i].u.sdata);
        std::free(val_);
    }
    void add(IntT offset, IntT type, Handle id)
    {
        F_TextItemT &it = grow(offset, type);
        // idata carries an object handle or, for line ends, a datum.
        it.u.idata = id;
    }
    void addString(IntT offset, const char *bytes, size_t n)
    {
        F_TextItemT &it = grow(offset, FTI_String);
        // heapBytes copies the n bytes, so the caller's text need not outlive the list.
        it.u.sdata = heapBytes(bytes, n);
    }
    // Hands the array out (never null, as an empty reading has one too).
    F_TextItemsT take()
    {
        // An empty reading still gets a zeroed one-item array, with len 0.
        F_TextItemsT out{len_, val_ ? val_ : static_cast<F_TextItemT *>(std::calloc(1, sizeof(F_TextItemT)))};
        // Dropping the pointer passes ownership to the caller, so the destructor frees nothing.
        val_ = nullptr;
        len_ = cap_ = 0;
        return out;
    }

private:
    F_TextItemT &grow(IntT offset, IntT type)
    {
        if (len_ == cap_) {
            // Capacity goes 4, 8, 16 and so on.
            UIntT cap = cap_ ? cap_ * 2 : 4;
            auto *grown = static_cast<F_TextItemT *>(std::realloc(val_, cap * sizeof(F_TextItemT)));
            // A failed realloc leaves the old array in place, so the destructor still frees
            // everything added so far.
            if (!grown)
                throw std::bad_alloc();
            val_ = grown;
            cap_ = cap;
        }
        F_TextItemT &it = val_[len_++];
        // Each item is zeroed before its fields are set.
        it = F_TextItemT{};
        it.offset = offset;
        it.dataType = type;
        return it;
    }
    F_TextItemT *val_ = nullptr;
    UIntT len_ = 0, cap_ = 0;
};

int u8Count(const char *s, size_t n)
{
    int count = 0;
    for (size_t i = 0; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            ++count;
    return count;
}

// FrameMaker's forced line end, a character of the text.
const char kForcedLineEnd = 0x09;

F_TextItemsT itemsFor(Document *dp, Pos a, Pos b, IntT flags)
{
    ItemList items;
    // A null document or an unusable position yields the empty list from take().
    if (dp && a.ok() && b.ok()) {
        Document &d = *dp;
        // A reversed range reads the same as its forward form.
        if (d.posBefore(b, a))
            std::swap(a, b);
        // The walk follows gnext from a's paragraph and stops after b's paragraph, or earlier when
        // gnext leads to no paragraph.
        for (Pgf *pp = d.pgf(a.pgf); pp; pp = pp->handle() == b.pgf ? nullptr : d.pgf(pp->gnext)) {
            const Pgf &pi = *pp;
            bool first = pi.handle() == a.pgf, last = pi.handle() == b.pgf;
            // from and to are offsets within this paragraph, and only the first and last
            // paragraphs are clipped.
            int from = first ? a.off : 0;
            int to = last ? b.off : pi.len;
            // A paragraph begin item appears only when the range starts at the paragraph's offset
            // 0.
            if (from == 0 && (flags & FTI_PgfBegin))
                items.add(0, FTI_PgfBegin, pi.handle());
            size_t pre = 0;
            // Prefixes and anchors stand before the text at their offset;
            // they take no place in the offsets. An anchor at the range's
            // end counts only at the end of the paragraph; an end item
            // only with its beginning.
            std::vector<AnchorItem> anchors;
            if (!pi.anchors.empty())
                anchors = anchorsOf(d, pi);
            // Tables anchored here join the list only when asked for:
            // finding them looks at every table of the document.
            if (flags & FTI_TblAnchor) {
                for (auto [off, table] : tableAnchorsIn(d, pi.handle()))
                    anchors.push_back({off, FTI_TblAnchor, table});
                // stable_sort keeps anchors that share an offset in their order from anchorsOf,
                // ahead of the appended tables.
                std::stable_sort(anchors.begin(), anchors.end(),
                                 [](const AnchorItem &x, const AnchorItem &y) { return x.off < y.off; });
            }
            // begun holds each object whose beginning fell in the range, so an end item is taken
            // only after its beginning was.
            size_t an = 0;
            std::vector<Handle> begun;
            auto anchorsUpTo = [&](int limit) {
                // Every anchor up to the limit is consumed, taken or not, so each is looked at
                // once.
                for (; an < anchors.size() && anchors[an].off <= limit; ++an) {
                    const AnchorItem &x = anchors[an];
                    bool isEnd = x.type == FTI_VarEnd || x.type == FTI_XRefEnd;
                    bool in = isEnd ? std::count(begun.begin(), begun.end(), x.obj) && x.off <= to
                                    : x.off >= from && (x.off < to || (x.off == pi.len && to >= pi.len));
                    if (!in)
                        continue;
                    // An object counts as begun even when its item type is not asked for, so end
                    // items still pair up.
                    if (!isEnd)
                        begun.push_back(x.obj);
                    // Item types are bit flags, and each anchor appears only if its own flag is
                    // set.
                    if (flags & x.type)
                        items.add(x.off, x.type, x.obj);
                }
            };
            auto prefixesUpTo = [&](int limit) {
                while (pre < pi.prefixes.size() && pi.prefixes[pre].first <= limit) {
                    auto [off, elem] = pi.prefixes[pre++];
                    // Prefixes count at either end of the range, inclusive.
                    if (off < from || off > to)
                        continue;
                    Element *e = d.element(elem);
                    ElementDef *def = e ? d.def(e->def) : nullptr;
                    if (flags & FTI_ElemPrefixBegin)
                        items.add(off, FTI_ElemPrefixBegin, elem);
                    // The prefix string is taken from the element's definition, and is skipped
                    // when no definition is found.
                    if ((flags & FTI_String) && def)
                        items.addString(off, def->prefix.data(), def->prefix.size());
                    if (flags & FTI_ElemPrefixEnd)
                        items.add(off, FTI_ElemPrefixEnd, elem);
                }
            };
            for (const PgfSeg &s : pi.segs) {
                // Prefixes and anchors at a run's start are emitted before its text.
                prefixesUpTo(s.start);
                anchorsUpTo(s.start);
                // The run is clipped to the range, and a run wholly outside it adds nothing.
                int lo = std::max(from, s.start), hi = std::min(to, s.start + s.len);
                if (hi <= lo)
                    continue;
                // The run's text between forced line ends, each of which is
                // a line end item (datum 1) at its own offset.
                const std::string &t = d.element(s.leaf)->text;
                // Offsets count characters, but the text is UTF-8, so they are turned into byte
                // offsets.
                size_t bl = u8ByteOffset(t, lo - s.start), bh = u8ByteOffset(t, hi - s.start);
                int off = lo;
                // For the run "ab", forced line end, "c", this gives the string "ab" at 0, a line
                // end with datum 1 at 2, and the string "c" at 3.
                for (size_t i = bl;;) {
                    size_t j = i;
                    while (j < bh && t[j] != kForcedLineEnd)
                        ++j;
                    if (j > i && (flags & FTI_String))
                        items.addString(off, t.data() + i, j - i);
                    // Offsets advance by code points, not bytes.
                    off += u8Count(t.data() + i, j - i);
                    if (j >= bh)
                        break;
                    if (flags & FTI_LineEnd)
                        items.add(off, FTI_LineEnd, 1);
                    ++off;
                    i = j + 1;
                }
            }
            // Whatever stands at or before the paragraph's end comes after the last run.
            prefixesUpTo(pi.len);
            anchorsUpTo(pi.len);
            // The paragraph's end items appear only when the range reaches the end of the
            // paragraph.
            bool coversEnd = to >= pi.len && (!last || b.off >= pi.len);
            // Datum 0 marks the paragraph's own line end, while forced line ends carry 1.
            if (coversEnd && (flags & FTI_LineEnd))
                items.add(pi.len, FTI_LineEnd, 0);
            if (coversEnd && (flags & FTI_PgfEnd))
                items.add(pi.len, FTI_PgfEnd, pi.handle());
        }
    }
    return items.take();
}

// A text line's text: one string and the line's end.
F_TextItemsT textLineItems(const Graphic &line, IntT flags)
{
    ItemList items;
    // An empty line adds no string.
    if ((flags & FTI_String) && !line.text.empty())
        items.addString(0, line.text.data(), line.text.size());
    if (flags & FTI_LineEnd)
        items.add(u8Length(line.text), FTI_LineEnd, 0);
    return items.take();
}

} // namespace

extern "C" {

// ---- Text ranges and locations ---------------------------------------

F_TextRangeT F_ApiGetTextRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    F_TextRangeT none{};
    Document *d = ownerArg(docId, objId);
    if (!d)
        return none;
    // Only the document itself with FP_TextSelection reads the selection.
    if (objId == d->handle() && propNum == FP_TextSelection) {
        TreePoint a, b;
        if (!selectionPoints(*d, a, b))
            return none;
        // A selection whose beginning has neither parent nor child gives the empty range.
        if (d->selection.beg.parentId == 0 && d->selection.beg.childId == 0)
            return none;
        return textRangeOf(*d, a, b);
    }
    Element *e = d->element(objId);
    if (!e) {
        // A variable or cross-reference: the text of its element.
        auto *a = dynamic_cast<Anchor *>(Session::current()->store().find(objId));
        // Only variables and cross-references are mapped to their elements.
        if (a && (a->kind() == kVariable || a->kind() == kXRef))
            e = d->element(a->element);
    }
    if (e) {
        // Elements and the anchors mapped to them accept only FP_TextRange.
        if (propNum != FP_TextRange) {
            fail(FE_BadPropNum);
            return none;
        }
        auto span = d->spanOf(e->handle());
        if (!span.first.ok())
            return none;
        F_TextRangeT r;
        r.beg = d->textLoc(span.first);
        r.end = d->textLoc(span.second);
        return r;
    }
    // Objects that are neither elements nor such anchors have no text range here.
    fail(FE_BadPropNum);
    return none;
}

void F_ApiSetTextRange(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_TextRangeT *value)
{
    FMSIM_COUNT_CALL();
    Document *d = selectionArg(docId, objId, propNum, FP_TextSelection);
    if (!d || propertyWriteFails(propNum))
        return;
    if (!value) {
        fail(FE_BadParameter);
        return;
    }
    // Both ends must resolve to positions before anything changes.
    Pos a = d->posOfTextLoc(value->beg), b = d->posOfTextLoc(value->end);
    if (!a.ok() || !b.ok()) {
        fail(FE_BadParameter);
        return;
    }
    // The selection is stored as element locations, not text locations.
    d->selection.beg = toLoc(*d, d->pointOfPos(a));
    d->selection.end = toLoc(*d, d->pointOfPos(b));
    Pgf *end = d->pgf(b.pgf);
    // The end paragraph is remembered only when the end offset lies past its length, which
    // textRangeOf reads back. Any other end clears the mark to 0.
    d->selEndPast = end && b.off > end->len ? b.pgf : 0;
    deselectGraphics(*d);
}

F_TextLocT F_ApiGetTextLoc(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum)
{
    FMSIM_COUNT_CALL();
    F_TextLocT none{0, 0};
    Document *d = ownerArg(docId, objId);
    if (!d)
        return none;
    Object *o = Session::current()->store().find(objId);
    // A table answers with its anchor's position. Anchors and anchored frames answer with the
    // start of their element.
    if (propNum == FP_TextLoc && o->kind() == kTable)
        return d->textLoc(tableAnchor(*d, static_cast<TablePart *>(o)->element));
    if (propNum == FP_TextLoc && isAnchorKind(o->kind()))
        return d->textLoc(d->spanOf(static_cast<Anchor *>(o)->element).first);
    if (propNum == FP_TextLoc && o->kind() == kAFrame)
        return d->textLoc(d->spanOf(static_cast<AFrame *>(o)->element).first);
    // Any other object or property gives {0, 0}.
    fail(FE_BadPropNum);
    return none;
}

// ---- Text ----------------------------------------------------------------

F_TextItemsT F_ApiGetText(F_ObjHandleT docId, F_ObjHandleT objId, IntT flags)
{
    FMSIM_COUNT_CALL();
    Object *o = nullptr;
    Document *d = docObjectArg(docId, objId, o);
    if (!d)
        return itemsFor(nullptr, {}, {}, 0);
    Kind kind = o->kind();
    if (kind == kTextLine)
        return textLineItems(static_cast<Graphic &>(*o), flags);
    Pos a, b;
    if (kind == kPgf) {
        // A paragraph reads whole, from offset 0 to its length.
        if (Pgf *p = d->pgf(objId))
            a = {objId, 0}, b = {objId, p->len};
        else
            fail(FE_BadObjId);
    } else if (kind == kElement) {
        auto span = d->spanOf(objId);
        a = span.first, b = span.second;
    } else if (kind == kFlow || kind == kTextFrame || kind == kCell) {
        // The paragraphs of a flow (its cells too), of a frame, of a cell.
        Handle first = 0, last = 0;
        if (kind == kCell) {
            // The cell's chain as it stands after any pending edit.
            Handle cellElem = static_cast<TablePart *>(o)->element;
            // The model is settled before the chain is looked up.
            d->settle();
            first = d->chainFirst(cellElem), last = d->chainLast(cellElem);
        } else {
            Flow *f = d->flow(kind == kFlow ? objId : static_cast<TextFrame *>(o)->flow);
            d->settle();
            // A flow takes all its paragraphs, and a frame takes its first and last paragraph in
            // flow order.
            for (Handle h = f ? f->first : 0; h;) {
                Pgf *p = d->pgf(h);
                if (kind == kFlow || p->frame == objId) {
                    if (!first)
                        first = h;
                    last = h;
                }
                h = p->gnext;
            }
        }
        // When no paragraph was found, a and b stay default-made, as in the failure returns above.
        if (Pgf *pl = d->pgf(last); pl && first)
            a = {first, 0}, b = {last, pl->len};
    } else {
        fail(FE_BadObjId);
    }
    return itemsFor(d, a, b, flags);
}

F_TextItemsT F_ApiGetTextForRange(F_ObjHandleT docId, F_TextRangeT *range, IntT flags)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d || !range)
        return itemsFor(nullptr, {}, {}, 0);
    Pos a = d->posOfTextLoc(range->beg), b = d->posOfTextLoc(range->end);
    if (!a.ok() || !b.ok()) {
        fail(FE_BadParameter);
        return itemsFor(nullptr, {}, {}, 0);
    }
    return itemsFor(d, a, b, flags);
}

F_TextLocT F_ApiAddText(F_ObjHandleT docId, F_TextLocT *loc, ConStringT text)
{
    FMSIM_COUNT_CALL();
    F_TextLocT end{0, 0};
    Document *d = docArg(docId);
    if (!d)
        return end;
    if (!loc) {
        fail(FE_BadParameter);
        return end;
    }
    // addText fills end, so after a failure the caller sees {0, 0} unless addText wrote it.
    if (IntT err = addText(*d, *loc, str(text), end))
        fail(err);
    return end;
}

F_TextLocT F_ApiElementLocToTextLoc(F_ObjHandleT docId, F_ElementLocT *loc)
{
    FMSIM_COUNT_CALL();
    F_TextLocT none{0, 0};
    Document *d = docArg(docId);
    TreePoint p;
    Element *parent = nullptr, *child = nullptr;
    // Settled first, so the elements found stay for the position.
    if (d)
        d->settle();
    // FE_BadParameter is reported only when a document was found.
    if (!d || !loc || !toPoint(*d, *loc, p, &parent, &child)) {
        if (d)
            fail(FE_BadParameter);
        return none;
    }
    return d->textLoc(d->posOfElements(parent, child, p.off));
}

F_ElementLocT F_ApiTextLocToElementLoc(F_ObjHandleT docId, F_TextLocT *loc)
{
    FMSIM_COUNT_CALL();
    Pos p;
    Document *d = textLocArg(docId, loc, p);
    if (!d)
        return F_ElementLocT{0, 0, 0};
    return toLoc(*d, d->pointOfPos(p));
}

void F_ApiScrollToText(F_ObjHandleT docId, F_TextRangeT *range)
{
    FMSIM_COUNT_CALL();
    Document *d = docArg(docId);
    if (!d || !range)
        return;
    // Only the range's beginning is checked and recorded, and its end is not used.
    Pos p = d->posOfTextLoc(range->beg);
    if (!p.ok()) {
        fail(FE_BadParameter);
        return;
    }
    // The scroll is recorded as the document's handle together with the beginning of the range.
    Session::current()->area<DocState>().scrolledTo = {d->handle(), range->beg};
}

} // extern "C"
