// doc_builder.cpp -- documents for tests, built in code.
#include "tests/support/doc_builder.h"

#include <stdexcept>

#include "platform/sim/files/docfile_props.h"
#include "platform/sim/model/formats.h"

namespace hvtest {

// Returns the spec for a tag, adding a container spec with no format and no attributes when there
// is none yet. This is why def and attr may be called in either order, and why repeated calls for
// one tag update a single entry.
DocBuilder::DefSpec &DocBuilder::spec(const std::string &tag)
{
    for (DefSpec &d : defs_)
        if (d.tag == tag)
            return d;
    defs_.push_back({tag, "", FV_FO_CONTAINER, {}});
    return defs_.back();
}

// Overwrites the format and type of an existing spec but keeps any attributes already added.
DocBuilder &DocBuilder::def(const std::string &tag, const std::string &pgfFormat, int type)
{
    DefSpec &d = spec(tag);
    d.pgf = pgfFormat;
    d.type = type;
    return *this;
}

// Attributes build up in call order; adding the same name twice gives two records.
DocBuilder &DocBuilder::attr(const std::string &tag, const std::string &name, int type,
                             std::vector<std::string> defaults, int readOnly, bool required,
                             std::vector<std::string> choices)
{
    fmsim::AttrDefRec r;
    r.name = name;
    r.type = type;
    r.defaults = std::move(defaults);
    r.readOnly = readOnly;
    r.required = required;
    r.choices = std::move(choices);
    spec(tag).attrs.push_back(std::move(r));
    return *this;
}

DocBuilder &DocBuilder::variableFormat(const std::string &name, const std::string &definition)
{
    varFormats_.push_back({name, definition});
    return *this;
}

// Fills the object behind a marker, system variable or cross-reference element from the node. It
// does nothing when the element has no object or the node names no format. Named formats are found
// by name or created when missing.
void DocBuilder::anchorData(fmsim::Document &d, F_ObjHandleT elem, const Node &n)
{
    fmsim::Element *e = d.element(elem);
    fmsim::Object *o = e->object ? s_.store().find(e->object) : nullptr;
    if (!o || n.format.empty())
        return;
    auto named = [&](int type) {
        fmsim::NamedObject *x = d.namedByName(type, n.format);
        return int64_t{x ? x->handle() : d.addNamed(type, n.format).handle()};
    };
    switch (e->elemType) {
    case FV_FO_MARKER:
        o->store(FP_MarkerTypeId, named(FO_MarkerType));
        o->store(FP_MarkerText, n.data);
        break;
    case FV_FO_SYS_VAR: {
        int64_t fmt = named(FO_VarFmt);
        o->store(FP_VarFmt, fmt);
        // The variable's text comes from FP_Fmt of its format. build stores variableFormat
        // definitions before making elements, so a format defined there supplies its definition;
        // when the text is empty, no text child is added.
        std::string text = s_.store().find(F_ObjHandleT(fmt))->storedString(FP_Fmt);
        if (!text.empty())
            d.appendChild(elem, d.newText(text).handle());
        break;
    }
    case FV_FO_XREF:
        o->store(FP_XRefFmt, named(FO_XRefFmt));
        o->store(FP_XRefSrcText, n.data);
        o->store(FP_XRefFile, n.file);
        break;
    default: break;
    }
}

DocBuilder &DocBuilder::flow(const std::string &name, Node root)
{
    flows_.push_back({name, std::move(root)});
    return *this;
}

// Appends a spec rather than merging. build applies specs in order to the same named object, so
// attrs and props given for one name in separate calls combine.
DocBuilder &DocBuilder::format(int objType, const std::string &name,
                               std::vector<std::pair<std::string, std::string>> attrs)
{
    formats_.push_back({objType, name, std::move(attrs), {}});
    return *this;
}

// Replaces any earlier list. Each pair is a body page number and a paragraph count for a main-flow
// frame, and page 0 leaves the frame on no page.
DocBuilder &DocBuilder::frames(std::vector<std::pair<int, int>> pageAndCount)
{
    frames_ = std::move(pageAndCount);
    return *this;
}

DocBuilder &DocBuilder::formatProps(int objType, const std::string &name, std::map<int, int64_t> props)
{
    formats_.push_back({objType, name, {}, std::move(props)});
    return *this;
}

DocBuilder &DocBuilder::masterPage(const std::string &name)
{
    masterPages_.push_back(name);
    return *this;
}

DocBuilder &DocBuilder::refPage(const std::string &name)
{
    refPages_.push_back(name);
    return *this;
}

DocBuilder &DocBuilder::pageGraphic(int pageKind, int page, GNode g)
{
    pageGraphics_.push_back({pageKind, page, std::move(g)});
    return *this;
}

DocBuilder &DocBuilder::flowFrame(const std::string &flow, int pageKind, int page)
{
    flowFrames_.push_back({flow, pageKind, page});
    return *this;
}

// Takes a 1-based page number; a number outside the list throws, naming the page and kind. Any
// kind other than master or reference selects the body pages.
F_ObjHandleT DocBuilder::pageOf(fmsim::Document &d, int kind, int page) const
{
    const std::vector<F_ObjHandleT> &pages = kind == fmsim::kMasterPage ? d.masterPages
                                           : kind == fmsim::kRefPage    ? d.refPages
                                                                        : d.bodyPages;
    if (page < 1 || size_t(page) > pages.size())
        throw std::out_of_range("no page " + std::to_string(page) + " of kind " + std::to_string(kind));
    return pages[size_t(page - 1)];
}

// Stores the node's properties and points, then creates its children under h recursively. For a
// text frame it also makes a flow: a root node makes it structured and becomes the flow root;
// otherwise each text becomes one paragraph.
void DocBuilder::graphicData(fmsim::Document &d, F_ObjHandleT h, const GNode &n)
{
    fmsim::Graphic *g = fmsim::graphicIn(d, h);
    for (const auto &[num, v] : n.props)
        g->store(num, v);
    if (!n.pts.empty()) {
        std::vector<int32_t> xy;
        for (double p : n.pts)
            xy.push_back(int32_t(GNode::metric(p)));
        fmsim::setPoints(*g, xy);
    }
    if (n.hasPath)
        g->store(FP_InsetFile, n.path);
    g->text = n.line;
    if (!n.name.empty())
        names_[n.name] = h;
    for (const GNode &k : n.kids)
        graphicData(d, fmsim::newGraphic(d, fmsim::Kind(k.type), h, 0).handle(), k);
    if (n.type != FO_TextFrame)
        return;
    F_ObjHandleT fh = fmsim::newFrameFlow(d, h, !n.root.empty());
    if (!n.root.empty()) {
        d.setFlowRoot(fh, make(d, n.root.front()));
        return;
    }
    for (size_t i = 0; i < n.texts.size(); ++i) {
        // The first text reuses the flow's initial paragraph, and each later one is appended after
        // the last. For example, texts {"a", "", "b"} give three paragraphs, the middle one with
        // no text.
        fmsim::Pgf *p = i == 0 ? d.pgf(d.flow(fh)->first) : &d.newLoosePgf(fh, d.flow(fh)->last);
        F_ObjHandleT holder = p->holder;
        if (!n.texts[i].empty())
            d.appendChild(holder, d.newText(n.texts[i]).handle());
    }
}

F_ObjHandleT DocBuilder::make(fmsim::Document &d, const Node &n)
{
    F_ObjHandleT h;
    if (n.tag.empty()) {
        // A node without a tag is either a paragraph end or a text node.
        h = (n.pgfEnd ? d.newPgfEnd() : d.newText(n.text)).handle();
    } else {
        fmsim::ElementDef *def = d.defByName(n.tag);
        // An undefined tag gets a new definition, as a graphic when the node has an anchored frame
        // and as a container otherwise.
        if (!def)
            def = &d.addDef(n.tag, n.aframe.empty() ? FV_FO_CONTAINER : FV_FO_GRAPHIC);
        fmsim::Element &e = d.newElement(def->handle());
        h = e.handle();
        e.attrs = n.attrs;
        anchorData(d, h, n);
        // Children are made depth first and appended in node order.
        for (const Node &k : n.kids)
            d.appendChild(h, make(d, k));
        if (fmsim::Object *obj = e.object ? s_.store().find(e.object) : nullptr) {
            for (const auto &[num, v] : n.objProps)
                obj->store(num, v);
            // The ruling is looked up by name and is stored only when the node names one that
            // exists.
            if (fmsim::NamedObject *r = d.namedByName(FO_RulingFmt, n.bottomRuling); r && !n.bottomRuling.empty())
                obj->store(FP_CellOverrideBottomRuling, int64_t{r->handle()});
        }
        if (!n.aframe.empty() && fmsim::graphicIn(d, d.element(h)->object))
            graphicData(d, d.element(h)->object, n.aframe.front());
    }
    // Names are registered after the children, so a reused name keeps the handle of the last node
    // made with it.
    if (!n.name.empty())
        names_[n.name] = h;
    return h;
}

// Order matters: formats, element definitions and variable formats exist before any element is
// made, so elements can refer to them. The body page count is the highest page in frames_, and at
// least 1. For example, frames {{3, 2}, {0, 1}} give three body pages, and the second frame sits
// on none.
F_ObjHandleT DocBuilder::build(Node root)
{
    fmsim::Document &d = s_.area<fmsim::DocState>().newDocument(path_);
    doc_ = d.handle();
    fmsim::addDefaultCatalogs(d);
    for (const FormatSpec &f : formats_) {
        fmsim::NamedObject *o = d.namedByName(f.type, f.name);
        if (!o)
            o = &d.addNamed(f.type, f.name);
        for (const auto &[key, value] : f.attrs) {
            std::string err = fmsim::applyPropAttr(d, *o, fmsim::placeOfFormat(f.type), key, value);
            if (!err.empty())
                throw std::invalid_argument("format " + f.name + ": " + err);
        }
        for (const auto &[num, v] : f.props)
            o->store(num, v);
    }
    for (const DefSpec &s : defs_) {
        fmsim::ElementDef &def = d.addDef(s.tag, s.type);
        def.pgfFormat = s.pgf;
        def.attrDefs = s.attrs;
    }
    for (const auto &[name, definition] : varFormats_)
        d.addNamed(FO_VarFmt, name).store(FP_Fmt, definition);
    int pages = 1;
    for (const auto &f : frames_)
        pages = std::max(pages, f.first);
    for (int i = 1; i <= pages; ++i) {
        fmsim::Page &p = d.make<fmsim::Page>(fmsim::kBodyPage);
        p.name = std::to_string(i);
        p.master = "Right";
        d.bodyPages.push_back(p.handle());
    }
    for (const std::string &name : masterPages_) {
        fmsim::Page &p = d.make<fmsim::Page>(fmsim::kMasterPage);
        p.name = name;
        d.masterPages.push_back(p.handle());
    }
    for (const std::string &name : refPages_) {
        fmsim::Page &p = d.make<fmsim::Page>(fmsim::kRefPage);
        p.name = name;
        d.refPages.push_back(p.handle());
    }
    fmsim::Flow &main = d.addFlow("A", true);
    F_ObjHandleT mainH = main.handle();
    // Without frames, the main flow still gets one frame on page 1 with a paragraph count of 0.
    if (frames_.empty())
        frames_.push_back({1, 0});
    for (const auto &f : frames_) {
        fmsim::TextFrame &tf = d.make<fmsim::TextFrame>(fmsim::kTextFrame);
        tf.flow = mainH;
        tf.page = f.first ? d.bodyPages[size_t(f.first - 1)] : 0;
        tf.paragraphs = f.second;
        d.flow(mainH)->frames.push_back(tf.handle());
    }
    F_ObjHandleT r = make(d, root);
    d.setFlowRoot(mainH, r);
    // Each extra flow gets one frame for every flowFrame entry with its name; pageOf throws for a
    // page that was not created.
    for (const auto &f : flows_) {
        fmsim::Flow &fl = d.addFlow(f.first, false);
        F_ObjHandleT fh = fl.handle();
        for (const FlowFrame &ff : flowFrames_)
            if (ff.flow == f.first) {
                fmsim::TextFrame &tf = d.make<fmsim::TextFrame>(fmsim::kTextFrame);
                tf.flow = fh;
                tf.page = pageOf(d, ff.kind, ff.page);
                d.flow(fh)->frames.push_back(tf.handle());
            }
        F_ObjHandleT fr = make(d, f.second);
        d.setFlowRoot(fh, fr);
    }
    for (const PageGraphic &pg : pageGraphics_)
        graphicData(d, fmsim::newGraphic(d, fmsim::Kind(pg.g.type), 0, pageOf(d, pg.kind, pg.page)).handle(), pg.g);
    // Cleared so that a newly built document does not count as modified.
    d.modified = false;
    return doc_;
}

// Makes a Book root and, for each path in the given order, one component linked both ways to a
// Chapter element under the root.
F_ObjHandleT DocBuilder::buildBook(const std::vector<std::string> &componentPaths)
{
    fmsim::Document &b = s_.area<fmsim::DocState>().newDocument(path_, true);
    doc_ = b.handle();
    fmsim::ElementDef &rootDef = b.addDef("Book");
    fmsim::ElementDef &compDef = b.addDef("Chapter");
    F_ObjHandleT compDefH = compDef.handle();
    b.bookRoot = b.newElement(rootDef.handle()).handle();
    for (const std::string &p : componentPaths) {
        fmsim::BookComponent &c = b.make<fmsim::BookComponent>(fmsim::kBookComponent);
        c.path = p;
        fmsim::Element &e = b.newElement(compDefH);
        e.component = c.handle();
        c.bookElement = e.handle();
        b.appendChild(b.bookRoot, e.handle());
        b.components.push_back(c.handle());
    }
    b.modified = false;
    return doc_;
}

// Throws for a name that was never registered in the built content.
F_ObjHandleT DocBuilder::operator[](const std::string &name) const
{
    auto it = names_.find(name);
    if (it == names_.end())
        throw std::out_of_range("no element named " + name + " in the built document");
    return it->second;
}

// Refers to whichever document build or buildBook made last, since both reassign doc_.
fmsim::Document &DocBuilder::doc() const
{
    return *s_.area<fmsim::DocState>().doc(doc_);
}

} // namespace hvtest
