// text_edits.cpp -- text added at a text location (F_ApiAddText): into a
// text line's characters, or into a paragraph's runs, each line feed
// ending the paragraph as FrameMaker's paragraph end character does. See
// edits.h.
#include <string>

#include "platform/fapi_core.h"
#include "platform/fapi_elements.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/edits.h"
#include "platform/sim/model/element_locations.h"
#include "platform/sim/model/graphics.h"

namespace fmsim {

namespace {

// Adds text without paragraph ends at a place of a paragraph: `end` is
// the text location after it (none when its run has no place in the
// text), `after` the place in the tree right after it. A text location
// names a place in a paragraph only; where it is the place of the
// selection (and `selectionSide`), the selection says on which side of
// element boundaries the text goes (inside an empty element, for one).
// Empty text adds nothing: `after` is that place.
int addPlainText(Document &d, Pos p, const std::string &t, bool selectionSide, TreePoint &after, F_TextLocT &end)
{
    end = F_TextLocT{0, 0};
    TreePoint tp = d.pointOfPos(p);
    for (const F_ElementLocT *sl : {&d.selection.end, &d.selection.beg}) {
        TreePoint sp;
        if (!selectionSide || !toPoint(d, *sl, sp) || (sl->parentId == 0 && sl->childId == 0))
            continue;
        Pos sel = d.posOfPoint(sp);
        if (sel.pgf == p.pgf && sel.off == p.off) {
            tp = sp;
            break;
        }
    }
    if (t.empty()) {
        after = tp;
        end = d.textLoc(p);
        return FE_Success;
    }
    Element *c = d.element(tp.child);
    Handle leaf = 0;
    int at = 0;
    if (c && !c->def && !c->pgfEnd) {
        leaf = tp.child;
        at = tp.off;
    } else {
        Element *par = d.element(tp.parent);
        if (!par)
            return FE_BadParameter;
        Handle prev = c ? c->prev : par->last;
        if (Element *pe = d.element(prev); pe && !pe->def && !pe->holder && !pe->pgfEnd) {
            leaf = prev;
            at = u8Length(pe->text);
        } else {
            try {
                leaf = d.newText("").handle();
            } catch (const OutOfHandles &) {
                return FE_SystemError;
            }
            d.insertBefore(tp.parent, tp.child, leaf);
        }
    }
    Element *le = d.element(leaf);
    le->text.insert(u8ByteOffset(le->text, at), t);
    d.textChanged(leaf);
    // After the text: inside the run where it did not reach the run's end.
    int len = u8Length(le->text), stop = at + u8Length(t);
    after = stop < len ? TreePoint{le->parent, leaf, stop} : TreePoint{le->parent, le->next, 0};
    Pos begin = d.spanOf(leaf).first;
    if (begin.ok())
        end = d.textLoc({begin.pgf, begin.off + at + u8Length(t)});
    return FE_Success;
}

} // namespace

int addText(Document &d, const F_TextLocT &loc, const std::string &text, F_TextLocT &end)
{
    end = F_TextLocT{0, 0};
    // Into a text line: its characters at the offset.
    if (Graphic *line = graphicIn(d, loc.objId); line && line->kind() == kTextLine) {
        int len = u8Length(line->text);
        if (loc.offset < 0 || loc.offset > len)
            return FE_BadParameter;
        line->text.insert(u8ByteOffset(line->text, loc.offset), text);
        d.modified = true;
        end = F_TextLocT{loc.objId, loc.offset + u8Length(text)};
        return FE_Success;
    }
    if (!d.posOfTextLoc(loc).ok())
        return FE_BadParameter;
    if (takeFault(*Session::current(), Fault::AddText))
        return FE_SystemError;
    // A line feed ends the paragraph there; the text goes on in the
    // paragraph after it.
    F_TextLocT at = loc;
    bool first = true;
    for (size_t from = 0;;) {
        size_t nl = text.find('\n', from);
        std::string piece = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        TreePoint after;
        if (int err = addPlainText(d, d.posOfTextLoc(at), piece, first, after, at))
            return err;
        first = false;
        if (!at.objId || nl == std::string::npos) {
            end = at;
            return FE_Success;
        }
        Handle next = d.breakParagraph(after);
        if (!next)
            return FE_BadParameter;
        at = F_TextLocT{next, 0};
        from = nl + 1;
    }
}

} // namespace fmsim
