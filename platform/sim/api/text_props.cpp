// text_props.cpp -- the API calls over text properties: reading
// the character properties at a text location and setting them over a
// range, splitting the text runs at its ends (the properties themselves
// are formats.h's); failures set FA_errno here.
// Property lists handed out are the caller's (F_ApiDeallocatePropVals).
#include <algorithm>
#include <cstdlib>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/model/formats.h"
#include "platform/sim/core/typed_values.h"

using namespace fmsim;

namespace {

// The text element holding the character at a position (the run before
// it at the end of a paragraph).
Element *leafAt(Document &d, Pos p)
{
    Pgf *pp = d.pgf(p.pgf);
    if (!pp)
        return nullptr;
    const Pgf &pi = *pp;
    const PgfSeg *found = nullptr;
    // Takes the segment that contains the offset and stops there. Otherwise it keeps the last
    // segment in list order that ends at or before the offset. Example: with segments [0,5) and
    // [5,8), offset 2 finds the first, and offset 8 (the paragraph's end) finds the second.
    for (const PgfSeg &s : pi.segs) {
        if (p.off >= s.start && p.off < s.start + s.len) {
            found = &s;
            break;
        }
        if (s.start + s.len <= p.off)
            found = &s;
    }
    // Null when the paragraph has no segment that contains or precedes the offset.
    return found ? d.element(found->leaf) : nullptr;
}

// FP_InTextFrame has no spec and is answered from the paragraph's frame as an FT_Id, 0 when the
// paragraph is unknown. Every other number must be one textPropSpec knows, since the spec is
// dereferenced without a check; both callers make sure of that.
F_PropValT textPropAt(Document &d, Pos p, int num)
{
    F_PropValT pv{};
    pv.propIdent.num = num;
    if (num == FP_InTextFrame) {
        Pgf *pp = d.pgf(p.pgf);
        pv.propVal.valType = FT_Id;
        pv.propVal.u.ival = pp ? IntT(pp->frame) : 0;
        return pv;
    }
    const TextPropSpec *spec = textPropSpec(num);
    // The leaf may be null here; textPropValue gets both the run and its paragraph, and typedValue
    // turns the result into the spec's type.
    pv.propVal = typedValue(textPropValue(leafAt(d, p), d.pgf(p.pgf), *spec), spec->type);
    return pv;
}

// Splits the text runs at both ends of a range and returns the runs
// inside it, in order.
std::vector<Handle> runsIn(Document &d, const F_TextRangeT &r, bool &ok)
{
    std::vector<Handle> out;
    // If either end fails to convert, ok is false and nothing is split.
    Pos a = d.posOfTextLoc(r.beg), b = d.posOfTextLoc(r.end);
    ok = a.ok() && b.ok();
    if (!ok)
        return out;
    // A reversed range is handled like the forward one.
    if (d.posBefore(b, a))
        std::swap(a, b);
    // Only an end that falls inside a text run (no def, not a holder) goes through insertionPlace.
    // The filter below keeps only runs lying wholly between the ends, so a run that straddles an
    // end is changed only if this step has split it there.
    for (Pos p : {a, b}) {
        TreePoint tp = d.pointOfPos(p);
        if (Element *c = d.element(tp.child); c && !c->def && !c->holder)
            d.insertionPlace(tp);
    }
    // Walks the paragraphs along gnext from a's paragraph and stops right after b's.
    for (Pgf *pi = d.pgf(a.pgf); pi; pi = pi->handle() == b.pgf ? nullptr : d.pgf(pi->gnext)) {
        // Example: with a at (P1,3) and b at (P2,4), P1 contributes runs within [3, its length)
        // and P2 runs within [0,4).
        int from = pi->handle() == a.pgf ? a.off : 0;
        int to = pi->handle() == b.pgf ? b.off : pi->len;
        // Zero-length segments are skipped, so empty runs never receive the property.
        for (const PgfSeg &s : pi->segs)
            if (s.start >= from && s.start + s.len <= to && s.len > 0)
                out.push_back(s.leaf);
    }
    return out;
}

} // namespace

extern "C" {

F_PropValT F_ApiGetTextPropVal(F_ObjHandleT docId, F_TextLocT *loc, IntT propNum)
{
    FMSIM_COUNT_CALL();
    F_PropValT none{};
    Pos p;
    // On a bad document or location, textLocArg has already handled the failure, and the zeroed
    // value is returned.
    Document *d = textLocArg(docId, loc, p);
    if (!d)
        return none;
    // FP_InTextFrame is readable although it has no spec.
    if (propNum != FP_InTextFrame && !textPropSpec(propNum)) {
        fail(FE_BadPropNum);
        return none;
    }
    return textPropAt(*d, p, propNum);
}

void F_ApiSetTextPropVal(F_ObjHandleT docId, F_TextRangeT *range, F_PropValT *value)
{
    FMSIM_COUNT_CALL();
    // The lambda's result is discarded; the call itself returns nothing.
    guardHandles([&]() -> int {
        Document *d = docArg(docId);
        // A null range or value returns without setting FA_errno. An armed property-write fault is
        // taken here, before the number is looked up, so it fires even for a number without a
        // spec.
        if (!d || !range || !value || propertyWriteFails(value->propIdent.num))
            return 0;
        // FP_InTextFrame has no spec, so it cannot be set and gives FE_BadPropNum.
        const TextPropSpec *spec = textPropSpec(value->propIdent.num);
        if (!spec) {
            fail(FE_BadPropNum);
            return 0;
        }
        Value v;
        // The type and then the document's acceptance are both checked before runsIn splits
        // anything, so a rejected value leaves the runs as they were.
        if (!valueOfTyped(value->propVal, spec->type, v)) {
            fail(FE_BadPropType);
            return 0;
        }
        if (!textPropAcceptable(*d, spec->num, v)) {
            fail(FE_BadParameter);
            return 0;
        }
        bool ok;
        std::vector<Handle> runs = runsIn(*d, *range, ok);
        if (!ok) {
            fail(FE_BadParameter);
            return 0;
        }
        // The value is stored under the spec's number on each run wholly inside the range.
        for (Handle h : runs)
            d->element(h)->textProps[spec->num] = v;
        // The document is marked modified only when at least one run was given the value.
        if (!runs.empty())
            d->modified = true;
        return 0;
    }, 0);
}

F_PropValsT F_ApiGetTextProps(F_ObjHandleT docId, F_TextLocT *loc)
{
    FMSIM_COUNT_CALL();
    F_PropValsT out{0, nullptr};
    Document *d = docArg(docId);
    Pos p = (d && loc) ? d->posOfTextLoc(*loc) : Pos{};
    if (d && !p.ok())
        fail(FE_BadParameter);
    const std::vector<TextPropSpec> &specs = textPropSpecs();
    size_t n = p.ok() ? specs.size() : 0;
    // Even an empty list gets a block of its own, with len 0, as c_records.h requires of every
    // list handed out.
    out.val = static_cast<F_PropValT *>(std::calloc(n ? n : 1, sizeof(F_PropValT)));
    out.len = UIntT(n);
    // The entries follow the order of textPropSpecs, one per spec.
    for (size_t i = 0; i < n; ++i)
        out.val[i] = textPropAt(*d, p, specs[i].num);
    return out;
}

void F_ApiSetTextProps(F_ObjHandleT docId, F_TextRangeT *range, F_PropValsT *values)
{
    FMSIM_COUNT_CALL();
    // Each entry with a known spec goes through F_ApiSetTextPropVal on its own: it does its own
    // checks and splits, and earlier entries stay set when a later one fails. Unknown numbers are
    // skipped without any error. The inner calls are not counted, since they run inside this one.
    for (UIntT i = 0; values && values->val && i < values->len; ++i)
        if (textPropSpec(values->val[i].propIdent.num))
            F_ApiSetTextPropVal(docId, range, &values->val[i]);
}

} // extern "C"
