// dumps.cpp -- the element tree and paragraph dumps, and the texts of a
// flow's paragraphs.
#include "platform/sim/model/dumps.h"

#include <functional>
#include <sstream>

#include "platform/fapi_core.h"

namespace fmsim {

// Attributes with no values add nothing; each value is quoted and the values are joined by commas
// with no space, so Id with values a and b gives [Id="a","b"] after a leading space, and an empty
// list gives an empty string.
std::string attributesText(const std::vector<AttrRec> &attrs)
{
    std::string o;
    for (const AttrRec &a : attrs) {
        if (a.values.empty())
            continue;
        o += " [" + a.name + '=';
        for (size_t i = 0; i < a.values.size(); ++i)
            o += (i ? ",\"" : "\"") + a.values[i] + '"';
        o += ']';
    }
    return o;
}

std::string dumpElementTree(Session &session, Handle doc)
{
    Document *d = session.area<DocState>().doc(doc);
    // An unknown document handle gives an empty dump.
    if (!d)
        return {};
    std::ostringstream o;
    // Recursive walk: indents two spaces per level, prints the element's line, then visits its
    // children through first and next; std::function lets the lambda call itself.
    std::function<void(Handle, int)> put = [&](Handle h, int depth) {
        Element *e = d->element(h);
        o << std::string(size_t(depth) * 2, ' ');
        // Paragraph-end markers and text leaves (elements with no definition) print one line and
        // return without visiting children.
        if (e->pgfEnd) {
            o << "(paragraph end)\n";
            return;
        }
        if (!e->def) {
            o << '"' << e->text << "\"\n";
            return;
        }
        o << d->tagOf(h) << attributesText(e->attrs);
        // The Structure View's state of the element, where it is not
        // what a new element has.
        if (std::string user = e->storedString(FP_UserString); !user.empty())
            o << " (user string \"" << user << "\")";
        if (e->storedInt(FP_ElementIsCollapsed))
            o << " (collapsed)";
        // FV_ATTR_DISP_REQSPEC is the default of the read, so an element that never stored the
        // property, or stored that value, adds nothing.
        switch (e->storedInt(FP_AttrDisplay, FV_ATTR_DISP_REQSPEC)) {
        case FV_ATTR_DISP_NONE: o << " (attributes hidden)"; break;
        case FV_ATTR_DISP_ALL: o << " (all attributes shown)"; break;
        default: break;
        }
        o << '\n';
        for (Handle c = e->first; c; c = d->element(c)->next)
            put(c, depth + 1);
    };
    // A book dumps only the tree under its book root, at depth 1, and lists no flows.
    if (d->kind() == kBook) {
        o << "book\n";
        if (d->bookRoot)
            put(d->bookRoot, 1);
        return o.str();
    }
    for (Handle fh : d->flows) {
        Flow *f = d->flow(fh);
        o << "flow \"" << f->name << '"' << (fh == d->mainFlow ? " (main)" : "") << '\n';
        // A flow with a root element is dumped as one tree; one without is walked paragraph by
        // paragraph, each paragraph's holder giving the runs listed at depth 2.
        if (f->root) {
            put(f->root, 1);
            continue;
        }
        // settle runs before the gnext chain is walked, as the other two readers here also do.
        d->settle();
        for (Handle h = f->first; h; h = d->pgf(h)->gnext) {
            if (!d->pgf(h)->holder)
                continue;    // a table's, in its paragraph's hidden elements
            o << "  paragraph\n";
            for (Handle c = d->element(d->pgf(h)->holder)->first; c; c = d->element(c)->next)
                put(c, 2);
        }
    }
    return o.str();
}

namespace {

// One paragraph a line: format, the paragraph element's tag, number and
// text; below it each anchored object at its offset, and a footnote's
// own paragraphs below that.
void dumpChain(Document &d, Handle first, int depth, std::ostringstream &o)
{
    std::string ind(size_t(depth) * 2, ' ');
    // Each paragraph in the gnext chain gives one line, indented two spaces per depth: at depth 1
    // the paragraph line has two spaces, its anchor lines four, and a footnote's paragraphs six.
    for (Handle h = first; h; h = d.pgf(h)->gnext) {
        Pgf *p = d.pgf(h);
        Value fmt;
        p->get(FP_Name, PType::String, fmt);
        // When cellElem names an element, the line starts with title for a table title and with
        // cell for any other owner.
        Element *chainOwner = d.element(p->cellElem);
        o << ind << (!chainOwner ? "" : chainOwner->elemType == FV_FO_TBL_TITLE ? "title " : "cell ")
          << std::get<std::string>(fmt);
        if (p->elem && !d.hiddenElement(p->elem))
            o << " <" << d.tagOf(p->elem) << ">";
        std::string num = p->storedString(FP_PgfNumber);
        if (!num.empty())
            o << " (" << num << ")";
        o << " \"";
        for (const PgfSeg &sg : p->segs)
            o << d.element(sg.leaf)->text;
        o << "\"\n";
        std::vector<AnchorItem> items = anchorsOf(d, *d.pgf(h));
        for (const AnchorItem &it : items) {
            if (it.type == FTI_VarEnd || it.type == FTI_XRefEnd)
                continue;
            o << ind << "  at " << it.off << ": " << describeAnchor(d, it.obj) << "\n";
            auto *a = dynamic_cast<Anchor *>(Session::current()->store().find(it.obj));
            if (a && a->kind() == kFootnote)
                if (Flow *nf = d.flow(a->noteFlow))
                    dumpChain(d, nf->first, depth + 2, o);
        }
    }
}

} // namespace

std::string dumpParagraphs(Session &session, Handle doc)
{
    Document *d = session.area<DocState>().doc(doc);
    // Only documents are dumped; a book or an unknown handle gives an empty string.
    if (!d || d->kind() != kDoc)
        return {};
    d->settle();
    std::ostringstream o;
    for (Handle fh : d->flows) {
        Flow *f = d->flow(fh);
        o << "flow \"" << f->name << "\"\n";
        dumpChain(*d, f->first, 1, o);
    }
    return o.str();
}

// An unknown flow gives an empty vector; a failed format read leaves format empty; inCell is true
// for any paragraph with a cellElem, table titles included.
std::vector<ParagraphText> paragraphTexts(Document &d, Handle flow)
{
    std::vector<ParagraphText> out;
    Flow *f = d.flow(flow);
    if (!f)
        return out;
    d.settle();
    for (Handle h = f->first; h; h = d.pgf(h)->gnext) {
        Pgf *p = d.pgf(h);
        ParagraphText t;
        t.pgf = h;
        t.inCell = p->cellElem != 0;
        Value fmt;
        if (p->get(FP_Name, PType::String, fmt) == Status::Ok)
            t.format = std::get<std::string>(fmt);
        for (const PgfSeg &sg : p->segs)
            t.text += d.element(sg.leaf)->text;
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace fmsim
