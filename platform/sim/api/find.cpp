// find.cpp -- F_ApiFind: a text looked for in the paragraphs of a flow,
// from a text location onward (and round to it when asked to wrap).
//
// A paragraph's text is the characters of its runs at their offsets; a
// place that holds no run character (an anchored object) matches nothing,
// so a match never reaches over one, nor over a paragraph end. The flow's
// paragraphs are taken in document order, a table's cells where the table
// stands. Returned ranges are values; nothing is handed out to release.
#include <string>
#include <vector>

#include "platform/fapi_core.h"
#include "platform/fapi_find.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"

using namespace fmsim;

namespace {

// One UTF-8 character a slot; an empty slot matches nothing.
using Chars = std::vector<std::string>;

Chars splitChars(const std::string &s)
{
    Chars out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

Chars paragraphChars(Document &d, const Pgf &p)
{
    Chars out(size_t(p.len));
    for (const PgfSeg &sg : p.segs) {
        Element *leaf = d.element(sg.leaf);
        if (!leaf)
            continue;
        Chars run = splitChars(leaf->text);
        for (int i = 0; i < sg.len && i < int(run.size()); ++i)
            if (sg.start + i >= 0 && sg.start + i < p.len)
                out[size_t(sg.start + i)] = run[size_t(i)];
    }
    return out;
}

// Case is folded for ASCII letters only, as the platform's string
// comparisons fold it.
std::string folded(const std::string &ch, bool considerCase)
{
    if (considerCase || ch.size() != 1)
        return ch;
    char c = ch[0];
    return std::string(1, c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
}

// The first offset in [from, to) where the text begins, or -1.
int findIn(const Chars &text, const Chars &what, int from, int to, bool considerCase)
{
    int last = int(text.size()) - int(what.size());
    for (int at = std::max(from, 0); at < to && at <= last; ++at) {
        bool match = true;
        for (size_t k = 0; k < what.size() && match; ++k) {
            const std::string &c = text[size_t(at) + k];
            match = !c.empty() && folded(c, considerCase) == folded(what[k], considerCase);
        }
        if (match)
            return at;
    }
    return -1;
}

struct FindParams {
    std::string text;
    int flags = 0;
    bool wrap = false;
};

bool readParams(const F_PropValsT *list, FindParams &out)
{
    if (!list || (list->len && !list->val))
        return false;
    for (UIntT i = 0; i < list->len; ++i) {
        const F_PropValT &p = list->val[i];
        if (p.propIdent.num == FS_FindText && p.propVal.valType == FT_String)
            out.text = str(p.propVal.u.sval);
        else if (p.propIdent.num == FS_FindCustomizationFlags && p.propVal.valType == FT_Integer)
            out.flags = p.propVal.u.ival;
        else if (p.propIdent.num == FS_FindWrap && p.propVal.valType == FT_Integer)
            out.wrap = p.propVal.u.ival != 0;
    }
    return !out.text.empty();
}

} // namespace

extern "C" F_TextRangeT F_ApiFind(F_ObjHandleT docId, F_TextLocT *textLoc, F_PropValsT *findParams)
{
    FMSIM_COUNT_CALL();
    F_TextRangeT none{};
    Document *d = docArg(docId);
    if (!d)
        return none;
    Pos start = textLoc ? d->posOfTextLoc(*textLoc) : Pos{};
    if (!start.ok()) {
        fail(FE_BadObjId);
        return none;
    }
    FindParams fp;
    if (!readParams(findParams, fp)) {
        fail(FE_BadParameter);
        return none;
    }
    const Chars what = splitChars(fp.text);
    const bool considerCase = fp.flags & FF_FIND_CONSIDER_CASE;
    auto found = [&](Handle pgf, int at) {
        F_TextRangeT r{};
        r.beg = d->textLoc({pgf, at});
        r.end = d->textLoc({pgf, at + int(what.size())});
        return r;
    };
    // Onward from the location to the end of the flow.
    for (Handle h = start.pgf; h;) {
        Pgf *p = d->pgf(h);
        if (!p)
            break;
        int from = h == start.pgf ? start.off : 0;
        int at = findIn(paragraphChars(*d, *p), what, from, p->len, considerCase);
        if (at >= 0)
            return found(h, at);
        h = p->gnext;
    }
    if (fp.wrap) {
        // From the flow's first paragraph round to the location: a match
        // in the start paragraph must begin before the location.
        Pgf *sp = d->pgf(start.pgf);
        Flow *f = sp ? d->flow(sp->flow) : nullptr;
        for (Handle h = f ? f->first : 0; h;) {
            Pgf *p = d->pgf(h);
            if (!p)
                break;
            bool last = h == start.pgf;
            int at = findIn(paragraphChars(*d, *p), what, 0, last ? start.off : p->len, considerCase);
            if (at >= 0)
                return found(h, at);
            if (last)
                break;
            h = p->gnext;
        }
    }
    fail(FE_NotFound);
    return none;
}
