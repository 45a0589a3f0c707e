// docfile.cpp -- reading and writing the document file format, and the
// element tree dump.
#include "platform/sim/docfile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/fapi_core.h"

namespace fmsim {

namespace {

// The deepest nesting the format accepts. The reader uses it for elements and components, and
// fitsTheFormat uses it on saving, so that whatever is saved can be read back.
const int kMaxDepth = 400;

struct TypeName {
    int type;
    const char *name;
};

// Pairs each numeric type constant with the name the file uses for it. The same table serves
// reading through typeByName and writing through nameOfType, so each name here round-trips.
const TypeName kElemTypes[] = {
    {FV_FO_CONTAINER, "container"}, {FV_FO_SYS_VAR, "system-variable"},
    {FV_FO_XREF, "cross-reference"}, {FV_FO_MARKER, "marker"},
    {FV_FO_FOOTNOTE, "footnote"}, {FV_FO_GRAPHIC, "graphic"},
    {FV_FO_EQN, "equation"}, {FV_FO_TBL, "table"},
    {FV_FO_TBL_TITLE, "table-title"}, {FV_FO_TBL_HEADING, "table-heading"},
    {FV_FO_TBL_BODY, "table-body"}, {FV_FO_TBL_FOOTING, "table-footing"},
    {FV_FO_TBL_ROW, "table-row"}, {FV_FO_TBL_CELL, "table-cell"},
};

const TypeName kAttrTypes[] = {
    {FV_AT_STRING, "string"}, {FV_AT_STRINGS, "strings"}, {FV_AT_CHOICES, "choice"},
    {FV_AT_INTEGER, "integer"}, {FV_AT_INTEGERS, "integers"}, {FV_AT_REAL, "real"},
    {FV_AT_REALS, "reals"}, {FV_AT_UNIQUE_ID, "unique-id"},
    {FV_AT_UNIQUE_IDREF, "id-reference"}, {FV_AT_UNIQUE_IDREFS, "id-references"},
};

const TypeName kFormatTypes[] = {
    {FO_PgfFmt, "paragraph"}, {FO_CharFmt, "character"}, {FO_CondFmt, "condition"},
    {FO_VarFmt, "variable"}, {FO_Color, "color"}, {FO_MarkerType, "marker-type"},
    {FO_TblFmt, "table"},
};

// Returns -1 for a name the table lacks, which callers turn into a Failure.
template <size_t N>
int typeByName(const TypeName (&table)[N], const std::string &name)
{
    for (const TypeName &t : table)
        if (name == t.name)
            return t.type;
    return -1;
}

// Returns an empty string for a type the table lacks, so the written attribute is empty rather
// than missing.
template <size_t N>
const char *nameOfType(const TypeName (&table)[N], int type)
{
    for (const TypeName &t : table)
        if (t.type == type)
            return t.name;
    return "";
}

// Thrown anywhere in reading with the message for the user. loadDocumentXml catches it, prefixes
// the line of lastSeen and closes the half-built document.
struct Failure {
    std::string what;
};

// The node the reader looked at last, for the line of a failure.
thread_local xmlNode *lastSeen = nullptr;

// Every name lookup records its node in lastSeen. The line reported for a failure is therefore
// that of the last element whose name was read, including the one named in the failure message
// itself.
std::string name(xmlNode *n)
{
    lastSeen = n;
    return reinterpret_cast<const char *>(n->name);
}

// xmlGetProp hands back a copy that must be released with xmlFree, so the value is copied into out
// first. Returns false only when the attribute is absent; a present but empty attribute yields
// true with an empty string.
bool attrOf(xmlNode *n, const char *key, std::string &out)
{
    xmlChar *v = xmlGetProp(n, reinterpret_cast<const xmlChar *>(key));
    if (!v)
        return false;
    out = reinterpret_cast<const char *>(v);
    xmlFree(v);
    return true;
}

std::string attr(xmlNode *n, const char *key, const std::string &dflt = "")
{
    std::string v;
    return attrOf(n, key, v) ? v : dflt;
}

// Accepts only a whole decimal number within plus or minus 1e9: '42' and '-7' pass, while '', '4x'
// and '3000000000' throw. An absent attribute gives dflt without any check.
int intAttr(xmlNode *n, const char *key, int dflt)
{
    std::string v;
    if (!attrOf(n, key, v))
        return dflt;
    char *end = nullptr;
    long x = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end || x < -1000000000L || x > 1000000000L)
        throw Failure{"attribute " + std::string(key) + " of <" + name(n) + "> is not a number: " + v};
    return int(x);
}

// An absent attribute counts as no; any value other than exactly yes or no throws.
bool yes(xmlNode *n, const char *key)
{
    std::string v = attr(n, key, "no");
    if (v == "yes")
        return true;
    if (v == "no")
        return false;
    throw Failure{"attribute " + std::string(key) + " must be yes or no"};
}

// Joins text and CDATA children. A <char code> element stands for a control character, so <char
// code="1"/> adds byte 1; this is the inverse of esc with inText. Comments and other non-element
// nodes are skipped.
std::string textOf(xmlNode *n)
{
    std::string out;
    for (xmlNode *c = n->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            out += reinterpret_cast<const char *>(c->content);
        } else if (c->type == XML_ELEMENT_NODE && name(c) == "char") {
            int code = intAttr(c, "code", -1);
            if (code < 1 || code > 31)
                throw Failure{"<char> needs a code from 1 to 31"};
            out += char(code);
        } else if (c->type == XML_ELEMENT_NODE) {
            throw Failure{"unexpected <" + name(c) + "> in text"};
        }
    }
    return out;
}

// Returns element children only, in document order. Whitespace between them is allowed, and any
// other text throws, so stray characters are reported rather than silently dropped.
std::vector<xmlNode *> kids(xmlNode *n)
{
    std::vector<xmlNode *> out;
    for (xmlNode *c = n->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            out.push_back(c);
        else if (c->type == XML_TEXT_NODE) {
            for (const char *p = reinterpret_cast<const char *>(c->content); *p; ++p)
                if (!std::strchr(" \t\r\n", *p))
                    throw Failure{"text outside <text> in <" + name(n) + ">"};
        }
    }
    return out;
}

// Builds a Document from a parsed tree. Each method handles one element and throws Failure on
// anything it does not expect. The root's children are taken in file order, so <formats> and
// <pages> must come before the flows that refer to colours, marker types and body-page numbers.
class Reader {
public:
    Reader(Session &s, Document &d) : s_(s), d_(d) {}

    void document(xmlNode *root)
    {
        for (xmlNode *c : kids(root)) {
            std::string n = name(c);
            if (n == "element-catalog")
                catalog(c);
            else if (n == "formats")
                formats(c);
            else if (n == "pages")
                pages(c);
            else if (n == "settings")
                settings(c);
            else if (n == "flow")
                flow(c);
            else
                throw Failure{"unexpected <" + n + "> in <fm-document>"};
        }
        // A file with no flows or pages still yields a usable document: a main flow named A, a
        // body page numbered 1 on master Right, and, for the main flow if it has no frames, a
        // frame on that first page. The page is added before the frame loop, so bodyPages.front()
        // exists there.
        if (d_.flows.empty())
            d_.addFlow("A", true);
        if (d_.bodyPages.empty())
            addPage(kBodyPage, "1", "Right");
        for (Handle fh : d_.flows) {
            Flow *f = d_.flow(fh);
            if (f->frames.empty() && fh == d_.mainFlow)
                addFrame(*f, d_.bodyPages.front(), 0);
        }
    }

    void book(xmlNode *root)
    {
        // Names the tag of the book's own root element, which is created with the first component;
        // the default is Book.
        std::string rootTag = attr(root, "root", "Book");
        for (xmlNode *c : kids(root)) {
            std::string n = name(c);
            if (n == "element-catalog")
                catalog(c);
            else if (n == "settings")
                settings(c);
            else if (n == "component")
                component(c, rootTag);
            else
                throw Failure{"unexpected <" + n + "> in <fm-book>"};
        }
    }

private:
    Session &s_;
    Document &d_;

    // Tags used in the text but missing from the catalog still get a definition. It is marked
    // inCatalog false, so the writer leaves it out of <element-catalog>.
    ElementDef &defFor(const std::string &tag)
    {
        if (ElementDef *d = d_.defByName(tag))
            return *d;
        ElementDef &d = d_.addDef(tag);
        d.inCatalog = false;
        return d;
    }

    // Each <element-def> needs a tag that has not been defined before. The type defaults to
    // container and each attribute-def's type to string; choices and defaults keep their file
    // order.
    void catalog(xmlNode *n)
    {
        for (xmlNode *c : kids(n)) {
            if (name(c) != "element-def")
                throw Failure{"unexpected <" + name(c) + "> in <element-catalog>"};
            std::string tag = attr(c, "tag");
            if (tag.empty())
                throw Failure{"<element-def> without a tag"};
            if (d_.defByName(tag))
                throw Failure{"element definition " + tag + " given twice"};
            int type = typeByName(kElemTypes, attr(c, "type", "container"));
            if (type < 0)
                throw Failure{"unknown element type " + attr(c, "type")};
            ElementDef &d = d_.addDef(tag, type);
            d.pgfFormat = attr(c, "paragraph-format");
            d.prefix = attr(c, "prefix");
            for (xmlNode *a : kids(c)) {
                if (name(a) != "attribute-def")
                    throw Failure{"unexpected <" + name(a) + "> in <element-def>"};
                AttrDefRec r;
                r.name = attr(a, "name");
                if (r.name.empty())
                    throw Failure{"<attribute-def> without a name"};
                r.type = typeByName(kAttrTypes, attr(a, "type", "string"));
                if (r.type < 0)
                    throw Failure{"unknown attribute type " + attr(a, "type")};
                r.required = yes(a, "required");
                r.readOnly = intAttr(a, "read-only", 0);
                r.rangeMin = attr(a, "min");
                r.rangeMax = attr(a, "max");
                for (xmlNode *v : kids(a)) {
                    if (name(v) == "choice")
                        r.choices.push_back(textOf(v));
                    else if (name(v) == "default")
                        r.defaults.push_back(textOf(v));
                    else
                        throw Failure{"unexpected <" + name(v) + "> in <attribute-def>"};
                }
                d.attrDefs.push_back(std::move(r));
            }
        }
    }

    // Definition and shown are taken from any format that carries them, whatever its type, though
    // the writer emits them only for variable and condition formats. Shown is true only for the
    // exact string yes.
    void formats(xmlNode *n)
    {
        for (xmlNode *c : kids(n)) {
            if (name(c) != "format")
                throw Failure{"unexpected <" + name(c) + "> in <formats>"};
            int type = typeByName(kFormatTypes, attr(c, "type"));
            if (type < 0)
                throw Failure{"unknown format type " + attr(c, "type")};
            std::string nm = attr(c, "name");
            if (nm.empty())
                throw Failure{"<format> without a name"};
            NamedObject &o = d_.addNamed(type, nm);
            std::string def;
            if (attrOf(c, "definition", def))
                o.store(FP_VarFmtDefinition, def);
            std::string shown;
            if (attrOf(c, "shown", shown))
                o.store(FP_CondFmtShown, int64_t{shown == "yes"});
        }
    }

    // Files the page into the body, master or reference list by its kind. A body page's position
    // in bodyPages is the number that text frames refer to.
    Handle addPage(Kind kind, const std::string &nm, const std::string &master)
    {
        Page &p = d_.make<Page>(kind);
        p.name = nm;
        p.master = master;
        (kind == kBodyPage ? d_.bodyPages : kind == kMasterPage ? d_.masterPages : d_.refPages)
            .push_back(p.handle());
        return p.handle();
    }

    void pages(xmlNode *n)
    {
        for (xmlNode *c : kids(n)) {
            std::string k = name(c);
            // A body page without a number is named by its 1-based position, so the third body
            // page becomes 3.
            if (k == "body-page")
                addPage(kBodyPage, attr(c, "number", std::to_string(d_.bodyPages.size() + 1)),
                        attr(c, "master", "Right"));
            else if (k == "master-page")
                addPage(kMasterPage, attr(c, "name"), "");
            else if (k == "reference-page")
                addPage(kRefPage, attr(c, "name"), "");
            else
                throw Failure{"unexpected <" + k + "> in <pages>"};
        }
    }

    // Only writable integer properties of this document's kind are accepted. A missing number
    // reads as -1 and a missing value as 0.
    void settings(xmlNode *n)
    {
        for (xmlNode *c : kids(n)) {
            if (name(c) != "property")
                throw Failure{"unexpected <" + name(c) + "> in <settings>"};
            int num = intAttr(c, "number", -1);
            const PropSpec *spec = Schema::instance().find(d_.kind(), num);
            if (!spec || spec->readOnly || spec->type != PType::Int)
                throw Failure{"property " + std::to_string(num) + " cannot be set from a file"};
            d_.store(num, int64_t{intAttr(c, "value", 0)});
        }
    }

    // A page handle of 0 places the frame on no body page. This is the same 0 the writer produces
    // for a frame whose page is not among bodyPages.
    void addFrame(Flow &f, Handle page, int paragraphs)
    {
        TextFrame &tf = d_.make<TextFrame>(kTextFrame);
        tf.flow = f.handle();
        tf.page = page;
        tf.paragraphs = paragraphs;
        f.frames.push_back(tf.handle());
    }

    // A flow is either structured, with one top-level <element>, or unstructured, with <paragraph>
    // children. Mixing the two or giving two roots throws. Flow names must be unique, and the
    // default name is A.
    void flow(xmlNode *n)
    {
        std::string nm = attr(n, "name", "A");
        for (Handle fh : d_.flows)
            if (d_.flow(fh)->name == nm)
                throw Failure{"flow " + nm + " given twice"};
        Flow &f = d_.addFlow(nm, yes(n, "main"));
        Handle fh = f.handle();
        bool hasPgfs = false;
        std::vector<xmlNode *> props;
        for (xmlNode *c : kids(n)) {
            std::string k = name(c);
            if (k == "text-frame") {
                // Frames name a body page by its 1-based number among the pages read so far, which
                // is why <pages> has to come first; 0 means no page.
                int page = intAttr(c, "page", 1);
                if (page < 0 || page > int(d_.bodyPages.size()))
                    throw Failure{"text frame on page " + std::to_string(page) + ", which does not exist"};
                addFrame(*d_.flow(fh), page ? d_.bodyPages[size_t(page - 1)] : 0,
                         intAttr(c, "paragraphs", 0));
            } else if (k == "element") {
                if (d_.flow(fh)->root || hasPgfs)
                    throw Failure{"flow " + nm + " has two highest-level elements, or paragraphs too"};
                Handle root = element(c, 0);
                d_.flow(fh)->root = root;
            } else if (k == "paragraph") {
                if (d_.flow(fh)->root)
                    throw Failure{"flow " + nm + " has a highest-level element and paragraphs"};
                hasPgfs = true;
                // Each loose paragraph goes after the flow's current last one, which keeps file
                // order.
                Pgf &p = d_.newLoosePgf(fh, d_.flow(fh)->last);
                Handle ph = p.handle();
                p.store(FP_ObjName, std::string());
                pgfProps(p, c);
                for (xmlNode *t : kids(c)) {
                    if (name(t) != "text")
                        throw Failure{"unexpected <" + name(t) + "> in <paragraph>"};
                    // Text runs go into the paragraph's holder element, which the writer reads
                    // back as the paragraph's content.
                    d_.appendChild(static_cast<Pgf *>(s_.store().find(ph))->holder, text(t));
                }
            } else if (k == "paragraph-props") {
                props.push_back(c);
            } else {
                throw Failure{"unexpected <" + k + "> in <flow>"};
            }
        }
        if (!props.empty()) {
            // By place among the flow's paragraphs, once they are made.
            d_.settle();
            std::vector<Handle> order;
            for (Handle h = d_.flow(fh)->first; h; h = d_.pgf(h)->gnext)
                order.push_back(h);
            for (xmlNode *c : props) {
                // at counts from 0 over all of the flow's paragraphs in order, so at="2" targets
                // the third paragraph, in the same order the writer uses.
                int at = intAttr(c, "at", -1);
                if (at < 0 || at >= int(order.size()))
                    throw Failure{"<paragraph-props> at " + std::to_string(at) + ": no such paragraph"};
                pgfProps(*d_.pgf(order[size_t(at)]), c);
            }
        }
    }

    // format sets the paragraph's format name and number its number string; an absent attribute
    // leaves the earlier value.
    void pgfProps(Pgf &p, xmlNode *c)
    {
        std::string v;
        if (attrOf(c, "format", v))
            p.store(FP_ObjName, v);
        if (attrOf(c, "number", v))
            p.store(FP_PgfNumString, v);
    }

    // Each <value> becomes one entry of the attribute's value list. A second attribute with the
    // same name on one element throws.
    void attributes(Element &e, xmlNode *a)
    {
        AttrRec r;
        r.name = attr(a, "name");
        if (r.name.empty())
            throw Failure{"<attribute> without a name"};
        for (xmlNode *v : kids(a)) {
            if (name(v) != "value")
                throw Failure{"unexpected <" + name(v) + "> in <attribute>"};
            r.values.push_back(textOf(v));
        }
        for (const AttrRec &x : e.attrs)
            if (x.name == r.name)
                throw Failure{"attribute " + r.name + " given twice"};
        e.attrs.push_back(std::move(r));
    }

    // Makes a text leaf, which has no definition, and keeps its character format, change bar and
    // colour as text properties. The colour must name a colour format already read from <formats>
    // and is stored by its handle.
    Handle text(xmlNode *c)
    {
        Element &t = d_.newText(textOf(c));
        std::string v;
        if (attrOf(c, "character-format", v))
            t.textProps[FP_TextCharTag] = v;
        if (attrOf(c, "change-bar", v))
            t.textProps[FP_TextChangeBar] = int64_t{v == "yes"};
        if (attrOf(c, "color", v)) {
            NamedObject *col = d_.namedByName(FO_Color, v);
            if (!col)
                throw Failure{"unknown colour " + v};
            t.textProps[FP_TextColor] = int64_t{col->handle()};
        }
        return t.handle();
    }

    // Depth is 0 for a flow's root, so at most kMaxDepth levels are read: 400 levels pass, and a
    // 401st throws.
    Handle element(xmlNode *n, int depth)
    {
        if (depth >= kMaxDepth)
            throw Failure{"elements nested deeper than " + std::to_string(kMaxDepth) + " levels"};
        std::string tag = attr(n, "tag");
        if (tag.empty())
            throw Failure{"<element> without a tag"};
        Element &e = d_.newElement(defFor(tag).handle());
        Handle h = e.handle();
        std::string v;
        if (attrOf(n, "label", v))
            e.store(FP_ElemLabel, v);
        if (attrOf(n, "collapsed", v))
            e.store(FP_ElemCollapsed, int64_t{v == "yes"});
        if (attrOf(n, "attribute-display", v)) {
            // Only 1, 2 or 3 are accepted, stored as a number, so '2' becomes 2.
            if (v != "1" && v != "2" && v != "3")
                throw Failure{"attribute-display must be 1, 2 or 3, not '" + v + "'"};
            e.store(FP_ElemAttrDisplay, int64_t{v[0] - '0'});
        }
        // The table format and the marker settings go on the element's associated object, when
        // there is one. Marker text and type apply only to marker elements, and the type must name
        // a marker type already read from <formats>.
        if (attrOf(n, "table-format", v) && e.object)
            s_.store().find(e.object)->store(FP_TblFormatTag, v);
        if (attrOf(n, "marker-text", v) && e.object && e.elemType == FV_FO_MARKER)
            s_.store().find(e.object)->store(FP_MarkerText, v);
        if (attrOf(n, "marker-type", v) && e.object && e.elemType == FV_FO_MARKER) {
            NamedObject *mt = d_.namedByName(FO_MarkerType, v);
            if (!mt)
                throw Failure{"unknown marker type " + v};
            s_.store().find(e.object)->store(FP_MarkerType, int64_t{mt->handle()});
        }
        for (xmlNode *c : kids(n)) {
            std::string k = name(c);
            if (k == "attribute")
                attributes(*d_.element(h), c);
            else if (k == "text")
                d_.appendChild(h, text(c));
            else if (k == "element")
                d_.appendChild(h, element(c, depth + 1));
            else
                throw Failure{"unexpected <" + k + "> in <element>"};
        }
        return h;
    }

    // Walks the component tree recursively. Each component gets its own book element, appended
    // under the parent component's element or under the book root. The component itself joins its
    // parent's children or, at the top level, the document's components list.
    void component(xmlNode *c, const std::string &rootTag, Handle parentComp = 0, Handle parentElem = 0,
                   int depth = 0)
    {
        if (depth > kMaxDepth)
            throw Failure{"components nested deeper than " + std::to_string(kMaxDepth)};
        // The book root is made from rootTag when the first component appears, so a book without
        // components has no root.
        if (!d_.bookRoot)
            d_.bookRoot = d_.newElement(defFor(rootTag).handle()).handle();
        BookComponent &bc = d_.make<BookComponent>(kBookComponent);
        Handle bh = bc.handle();
        bc.path = attr(c, "path");
        bc.parent = parentComp;
        std::string type = attr(c, "type", "document");
        // The type defaults to document; any string other than folder, group or document throws.
        int t = type == "folder" ? FV_BK_FOLDER : type == "group" ? FV_BK_GROUP : type == "document" ? FV_BK_DOCUMENT : -1;
        if (t < 0)
            throw Failure{"unknown component type " + type};
        bc.store(FP_ComponentType, int64_t{t});
        bc.store(FP_ComponentSelected, int64_t{yes(c, "selected")});
        std::string ex;
        if (attrOf(c, "exclude", ex))
            bc.store(FP_ComponentExclude, ex);
        Element &e = d_.newElement(defFor(attr(c, "tag", "BookComponent")).handle());
        Handle eh = e.handle();
        e.component = bh;
        bc.bookElement = eh;
        d_.appendChild(parentElem ? parentElem : d_.bookRoot, eh);
        if (parentComp)
            static_cast<BookComponent *>(s_.store().find(parentComp))->children.push_back(bh);
        else
            d_.components.push_back(bh);
        for (xmlNode *k : kids(c)) {
            // Folders and groups may nest components, but a document component may have no
            // children at all.
            if (name(k) != "component" || t == FV_BK_DOCUMENT)
                throw Failure{"unexpected <" + name(k) + "> in <component>"};
            component(k, rootTag, bh, eh, depth + 1);
        }
    }
};

} // namespace

// Parses the XML text into a new document of the session and returns either its handle or an error
// message. A document that fails to read is closed again, so nothing half-built stays open.
LoadResult loadDocumentXml(Session &session, const std::string &xml, const std::string &fmPath)
{
    LoadResult res;
    // XML_PARSE_HUGE lifts libxml2's nesting limit (256) above the
    // format's own, which the reader checks with a message of its own.
    xmlDocPtr x = xmlReadMemory(xml.data(), int(xml.size()), "document.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    // With NOERROR and NOWARNING libxml2 prints nothing, so the line of a parse error is taken
    // from its last-error record. Only that line and a fixed message are reported.
    if (!x) {
        const xmlError *err = xmlGetLastError();
        res.error = "not well-formed XML";
        if (err && err->line > 0)
            res.error = "line " + std::to_string(err->line) + ": " + res.error;
        return res;
    }
    xmlNode *root = xmlDocGetRootElement(x);
    std::string rootName = root ? name(root) : "";
    // Only these two root tags are accepted, and the root decides between a book and a document.
    if (rootName != "fm-document" && rootName != "fm-book") {
        xmlFreeDoc(x);
        res.error = "not a FrameMaker document or book (root <" + rootName + ">)";
        return res;
    }
    DocState &st = session.area<DocState>();
    Document &d = st.newDocument(fmPath, rootName == "fm-book");
    try {
        // Only version 1, or no version at all, is read.
        if (attr(root, "version", "1") != "1")
            throw Failure{"unknown format version " + attr(root, "version")};
        d.title = attr(root, "title");
        lastSeen = root;
    Reader r(session, d);
        if (rootName == "fm-book")
            r.book(root);
        else
            r.document(root);
    } catch (const Failure &f) {
        // xmlGetLineNo must run before xmlFreeDoc, because lastSeen points into the parsed tree.
        long line = lastSeen ? xmlGetLineNo(lastSeen) : -1;
        xmlFreeDoc(x);
        st.close(d.handle());
        res.error = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + f.what;
        return res;
    } catch (const OutOfHandles &) {
        xmlFreeDoc(x);
        st.close(d.handle());
        res.error = "no more objects can be made in this session";
        return res;
    }
    // lastSeen is cleared before the tree is freed, so it does not point at freed nodes.
    lastSeen = nullptr;
    xmlFreeDoc(x);
    // The document is marked unmodified after all the stores made while building it.
    d.modified = false;
    res.doc = d.handle();
    return res;
}

// Reads the whole host file as bytes and hands it to loadDocumentXml; fmPath goes to the new
// document unchanged.
LoadResult loadDocumentFile(Session &session, const std::string &hostPath, const std::string &fmPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) {
        LoadResult r;
        r.error = "cannot read " + hostPath;
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadDocumentXml(session, ss.str(), fmPath);
}

// ---------------------------------------------------------------------
// Writing

namespace {

// Escapes text for XML. In element text, a control character other than newline and tab becomes
// <char code="N"/>, which textOf turns back, so byte 1 gives <char code="1"/>; in attributes such
// characters are dropped. Newline and tab in attributes become character references, because XML
// attribute normalization would read literal ones as spaces. Bytes from 0x80 pass through
// unchanged.
std::string esc(const std::string &s, bool inText)
{
    std::string out;
    for (unsigned char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            if (c < 0x20 && c != '\n' && c != '\t') {
                if (inText)
                    out += "<char code=\"" + std::to_string(int(c)) + "\"/>";
            } else if (c == '\n' && !inText) {
                out += "&#10;";
            } else if (c == '\t' && !inText) {
                out += "&#9;";
            } else {
                out += char(c);
            }
        }
    }
    return out;
}

// Builds the file text in o one section at a time; writeDocumentXml calls the sections in the
// order the reader needs.
class Writer {
public:
    Writer(Session &s, Document &d) : s_(s), d_(d) {}
    std::ostringstream o;

    // Writes only definitions from the catalog, not those made for uncatalogued tags. An
    // element-def or attribute-def with no content is written self-closed.
    void catalog()
    {
        auto it = d_.named.find(FO_ElementDef);
        if (it == d_.named.end() || it->second.empty())
            return;
        o << "  <element-catalog>\n";
        for (Handle h : it->second) {
            ElementDef *def = d_.def(h);
            if (!def || !def->inCatalog)
                continue;
            o << "    <element-def tag=\"" << esc(def->name, false) << "\" type=\""
              << nameOfType(kElemTypes, def->elemType) << "\"";
            if (!def->pgfFormat.empty())
                o << " paragraph-format=\"" << esc(def->pgfFormat, false) << "\"";
            if (!def->prefix.empty())
                o << " prefix=\"" << esc(def->prefix, false) << "\"";
            if (def->attrDefs.empty()) {
                o << "/>\n";
                continue;
            }
            o << ">\n";
            for (const AttrDefRec &a : def->attrDefs) {
                o << "      <attribute-def name=\"" << esc(a.name, false) << "\" type=\""
                  << nameOfType(kAttrTypes, a.type) << "\"";
                if (a.required)
                    o << " required=\"yes\"";
                if (a.readOnly)
                    o << " read-only=\"" << a.readOnly << "\"";
                if (!a.rangeMin.empty())
                    o << " min=\"" << esc(a.rangeMin, false) << "\"";
                if (!a.rangeMax.empty())
                    o << " max=\"" << esc(a.rangeMax, false) << "\"";
                if (a.choices.empty() && a.defaults.empty()) {
                    o << "/>\n";
                    continue;
                }
                o << ">\n";
                for (const std::string &c : a.choices)
                    o << "        <choice>" << esc(c, true) << "</choice>\n";
                for (const std::string &c : a.defaults)
                    o << "        <default>" << esc(c, true) << "</default>\n";
                o << "      </attribute-def>\n";
            }
            o << "    </element-def>\n";
        }
        o << "  </element-catalog>\n";
    }

    // Writes a fixed list of integer document properties, and only those that are nonzero. A zero
    // setting is left out, and so is the whole section when nothing is set.
    void settings()
    {
        std::ostringstream p;
        for (int num : {133, 155, 156, 382, 383, 387, 388, FP_DocShowElemBoundaries,
                        FP_DocNewElemAttrEditing}) {
            int64_t v = d_.storedInt(num);
            if (v)
                p << "    <property number=\"" << num << "\" value=\"" << v << "\"/>\n";
        }
        if (!p.str().empty())
            o << "  <settings>\n" << p.str() << "  </settings>\n";
    }

    // Formats are grouped by kind in kFormatTypes order. A condition format whose shown value was
    // never stored is written as shown, through the default of 1.
    void formats()
    {
        std::ostringstream p;
        for (const TypeName &t : kFormatTypes) {
            auto it = d_.named.find(t.type);
            if (it == d_.named.end())
                continue;
            for (Handle h : it->second) {
                auto *n = static_cast<NamedObject *>(s_.store().find(h));
                p << "    <format type=\"" << t.name << "\" name=\"" << esc(n->name, false) << "\"";
                if (t.type == FO_VarFmt)
                    p << " definition=\"" << esc(n->storedString(FP_VarFmtDefinition), false) << "\"";
                if (t.type == FO_CondFmt)
                    p << " shown=\"" << (n->storedInt(FP_CondFmtShown, 1) ? "yes" : "no") << "\"";
                p << "/>\n";
            }
        }
        if (!p.str().empty())
            o << "  <formats>\n" << p.str() << "  </formats>\n";
    }

    // A body page's name is written as its number, and the order written here sets the numbers
    // that text frames use.
    void pages()
    {
        o << "  <pages>\n";
        for (Handle h : d_.bodyPages) {
            auto *p = static_cast<Page *>(s_.store().find(h));
            o << "    <body-page number=\"" << esc(p->name, false) << "\" master=\"" << esc(p->master, false)
              << "\"/>\n";
        }
        for (Handle h : d_.masterPages)
            o << "    <master-page name=\"" << esc(static_cast<Page *>(s_.store().find(h))->name, false)
              << "\"/>\n";
        for (Handle h : d_.refPages)
            o << "    <reference-page name=\"" << esc(static_cast<Page *>(s_.store().find(h))->name, false)
              << "\"/>\n";
        o << "  </pages>\n";
    }

    // Recurses through the element tree, indenting two spaces per depth. A node with no definition
    // is a text leaf and becomes <text>, carrying only its set character format, change bar and
    // colour; a colour handle that does not resolve to a named object is left out.
    void element(Handle h, int depth)
    {
        Element *e = d_.element(h);
        std::string ind(size_t(depth) * 2, ' ');
        if (!e->def) {
            o << ind << "<text";
            auto tp = [&](int num) -> const Value * {
                auto it = e->textProps.find(num);
                return it == e->textProps.end() ? nullptr : &it->second;
            };
            if (const Value *v = tp(FP_TextCharTag); v && !std::get<std::string>(*v).empty())
                o << " character-format=\"" << esc(std::get<std::string>(*v), false) << "\"";
            if (const Value *v = tp(FP_TextChangeBar); v && std::get<int64_t>(*v))
                o << " change-bar=\"yes\"";
            if (const Value *v = tp(FP_TextColor); v && std::get<int64_t>(*v)) {
                auto *col = dynamic_cast<NamedObject *>(s_.store().find(Handle(std::get<int64_t>(*v))));
                if (col)
                    o << " color=\"" << esc(col->name, false) << "\"";
            }
            o << ">" << esc(e->text, true) << "</text>\n";
            return;
        }
        o << ind << "<element tag=\"" << esc(d_.tagOf(h), false) << "\"";
        std::string label = e->storedString(FP_ElemLabel);
        if (!label.empty())
            o << " label=\"" << esc(label, false) << "\"";
        if (e->storedInt(FP_ElemCollapsed))
            o << " collapsed=\"yes\"";
        if (int shown = int(e->storedInt(FP_ElemAttrDisplay, FV_ElemAttrDisplayDefault)); shown != FV_ElemAttrDisplayDefault)
            o << " attribute-display=\"" << shown << "\"";
        if (e->object && s_.store().find(e->object) && e->elemType == FV_FO_TBL) {
            std::string fmt = s_.store().find(e->object)->storedString(FP_TblFormatTag);
            if (!fmt.empty())
                o << " table-format=\"" << esc(fmt, false) << "\"";
        }
        if (e->object && s_.store().find(e->object) && e->elemType == FV_FO_MARKER) {
            Object *m = s_.store().find(e->object);
            std::string text = m->storedString(FP_MarkerText);
            if (!text.empty())
                o << " marker-text=\"" << esc(text, false) << "\"";
            // A marker type is written only when it belongs to this document, so its name can be
            // found among this file's formats when the file is read back.
            auto *mt = dynamic_cast<NamedObject *>(s_.store().find(Handle(m->storedInt(FP_MarkerType))));
            if (mt && d_.owned.count(mt->handle()))
                o << " marker-type=\"" << esc(mt->name, false) << "\"";
        }
        if (e->attrs.empty() && !e->first) {
            o << "/>\n";
            return;
        }
        o << ">\n";
        for (const AttrRec &a : e->attrs) {
            o << ind << "  <attribute name=\"" << esc(a.name, false) << "\">";
            for (const std::string &v : a.values)
                o << "<value>" << esc(v, true) << "</value>";
            o << "</attribute>\n";
        }
        for (Handle c = e->first; c; c = d_.element(c)->next)
            element(c, depth + 1);
        o << ind << "</element>\n";
    }

    // For each flow, writes its frames, then either its root element or its paragraphs.
    void flows()
    {
        for (Handle fh : d_.flows) {
            Flow *f = d_.flow(fh);
            o << "  <flow name=\"" << esc(f->name, false) << "\"" << (fh == d_.mainFlow ? " main=\"yes\"" : "")
              << ">\n";
            for (Handle th : f->frames) {
                auto *tf = static_cast<TextFrame *>(s_.store().find(th));
                // Turns the frame's page handle into its 1-based place in bodyPages. It stays 0
                // when the frame is on no body page, which the reader accepts back as no page.
                size_t page = 0;
                for (size_t i = 0; i < d_.bodyPages.size(); ++i)
                    if (d_.bodyPages[i] == tf->page)
                        page = i + 1;
                o << "    <text-frame page=\"" << page << "\"";
                if (tf->paragraphs)
                    o << " paragraphs=\"" << tf->paragraphs << "\"";
                o << "/>\n";
            }
            if (f->root)
                element(f->root, 2);
            // What a user set on paragraphs: on the paragraph itself in an
            // unstructured flow, by its place among the flow's in another.
            d_.settle();
            // at counts every paragraph of the flow, including those that write nothing, so it
            // matches the reader's index. A paragraph with a holder is written whole with its
            // text. One without a holder writes a <paragraph-props> only if it has a format or
            // number, so a format on the third paragraph gives at="2".
            int at = 0;
            for (Handle h = f->first; h; ++at) {
                Pgf *p = d_.pgf(h);
                std::string attrs;
                std::string fmt = p->storedString(FP_ObjName), num = p->storedString(FP_PgfNumString);
                if (!fmt.empty())
                    attrs += " format=\"" + esc(fmt, false) + "\"";
                if (!num.empty())
                    attrs += " number=\"" + esc(num, false) + "\"";
                if (Element *hold = d_.element(p->holder)) {
                    o << "    <paragraph" << attrs;
                    if (!hold->first) {
                        o << "/>\n";
                    } else {
                        o << ">\n";
                        for (Handle c = hold->first; c; c = d_.element(c)->next)
                            element(c, 3);
                        o << "    </paragraph>\n";
                    }
                } else if (!attrs.empty()) {
                    o << "    <paragraph-props at=\"" << at << "\"" << attrs << "/>\n";
                }
                h = p->gnext;
            }
            o << "  </flow>\n";
        }
    }

    // Writes the component tree depth-first. The type attribute is omitted for document
    // components, which is the reader's default, and the tag comes from the component's book
    // element.
    void components(const std::vector<Handle> &level, int depth)
    {
        std::string ind(size_t(depth) * 2, ' ');
        for (Handle ch : level) {
            auto *c = static_cast<BookComponent *>(s_.store().find(ch));
            int64_t type = c->storedInt(FP_ComponentType, FV_BK_DOCUMENT);
            o << ind << "<component path=\"" << esc(c->path, false) << "\"";
            if (type != FV_BK_DOCUMENT)
                o << " type=\"" << (type == FV_BK_FOLDER ? "folder" : "group") << "\"";
            o << " tag=\"" << esc(d_.tagOf(c->bookElement), false) << "\"";
            if (c->storedInt(FP_ComponentSelected))
                o << " selected=\"yes\"";
            std::string ex = c->storedString(FP_ComponentExclude);
            if (!ex.empty())
                o << " exclude=\"" << esc(ex, false) << "\"";
            if (c->children.empty()) {
                o << "/>\n";
                continue;
            }
            o << ">\n";
            components(c->children, depth + 1);
            o << ind << "</component>\n";
        }
    }

private:
    Session &s_;
    Document &d_;
};

} // namespace

// Serializes a document or book; an unknown handle gives an empty string. Books get catalog,
// settings and components only. Documents write formats and pages before flows, because the reader
// resolves colours, marker types and frame pages from what it has already read.
std::string writeDocumentXml(Session &session, Handle doc)
{
    Document *d = session.area<DocState>().doc(doc);
    if (!d)
        return {};
    Writer w(session, *d);
    bool book = d->kind() == kBook;
    w.o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    w.o << (book ? "<fm-book" : "<fm-document") << " version=\"1\"";
    if (!d->title.empty())
        w.o << " title=\"" << esc(d->title, false) << "\"";
    if (book && d->bookRoot)
        w.o << " root=\"" << esc(d->tagOf(d->bookRoot), false) << "\"";
    w.o << ">\n";
    w.catalog();
    w.settings();
    if (book) {
        w.components(d->components, 1);
        w.o << "</fm-book>\n";
    } else {
        w.formats();
        w.pages();
        w.flows();
        w.o << "</fm-document>\n";
    }
    return w.o.str();
}

// True only when the property of that object kind is one the file stores: either a listed pair or
// the name of a definition or format kind.
bool fileHolds(Kind kind, int num)
{
    struct Held {
        Kind kind;
        int num;
    };
    static const Held kHeld[] = {
        // The view (borders 382, rulers 383, zoom 387, text symbols 388,
        // element boundaries) is saved with the file too, but changing it
        // is no change of the document, as in FrameMaker: a window
        // configured on open must not make every document ask to be saved.
        {kDoc, FP_ObjTitle}, {kDoc, 133}, {kDoc, 155}, {kDoc, 156}, {kDoc, FP_DocNewElemAttrEditing},
        {kBook, FP_ObjTitle}, {kBook, 133}, {kBook, 155}, {kBook, 156}, {kBook, FP_DocNewElemAttrEditing},
        {kElement, FP_ElemLabel}, {kElement, FP_ElemCollapsed}, {kElement, FP_ElemAttrDisplay},
        {kMarker, FP_MarkerText}, {kMarker, FP_MarkerType},
        {kVarFmt, FP_VarFmtDefinition}, {kCondFmt, FP_CondFmtShown}, {kTable, FP_TblFormatTag},
        {kPgf, FP_ObjName}, {kPgf, FP_PgfNumString},
        {kBookComponent, FP_ObjName}, {kBookComponent, FP_ComponentSelected},
        {kBookComponent, FP_ComponentExclude}, {kBookComponent, FP_ComponentType},
        {kFlow, FP_ObjName}, {kBodyPage, FP_ObjName}, {kBodyPage, FP_PageMasterName},
        {kMasterPage, FP_ObjName}, {kRefPage, FP_ObjName},
    };
    for (const Held &h : kHeld)
        if (h.kind == kind && h.num == num)
            return true;
    // Names of definitions and formats.
    return num == FP_ObjName && (kind == kElementDef || kind == kPgfFmt || kind == kCharFmt ||
                                 kind == kVarFmt || kind == kCondFmt || kind == kColor ||
                                 kind == kTblFmt || kind == kMarkerType);
}

// Counts element levels below root with an explicit stack, the root counting as 1; text leaves are
// not counted. No root gives 0, and a root with one child element gives 2.
static int treeDepth(Document &d, Handle root)
{
    int deepest = 0;
    std::vector<std::pair<Handle, int>> stack;
    if (root)
        stack.push_back({root, 1});
    while (!stack.empty()) {
        auto [h, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        for (Handle c = d.element(h)->first; c; c = d.element(c)->next)
            if (d.element(c)->def)
                stack.push_back({c, depth + 1});
    }
    return deepest;
}

// Checks that no element tree of the document, including a book's root tree, is deeper than
// kMaxDepth. For flows this matches the reader: a tree of exactly 400 levels fits, since the
// reader accepts depths 0 through 399.
bool fitsTheFormat(Session &session, Handle doc)
{
    Document *d = session.area<DocState>().doc(doc);
    if (!d)
        return false;
    if (treeDepth(*d, d->bookRoot) > kMaxDepth)
        return false;
    for (Handle fh : d->flows)
        if (Flow *f = d->flow(fh); f && treeDepth(*d, f->root) > kMaxDepth)
            return false;
    return true;
}

// The depth check runs before the file is opened with truncation, so a document too deep to save
// leaves an existing file intact. Also returns false when the file cannot be opened or the write
// fails.
bool saveDocumentFile(Session &session, Handle doc, const std::string &hostPath)
{
    if (!fitsTheFormat(session, doc))
        return false;
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << writeDocumentXml(session, doc);
    return bool(out);
}

// Attributes with no values are skipped, and each of the others appears as [name="a","b"]. For
// example, Color with the values red and blue gives [Color="red","blue"]. Values are not escaped.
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

// Renders the element structure as indented text: for a book, its tree under the word book;
// otherwise each flow with either its root element tree or its paragraphs and their text elements.
// An unknown handle gives an empty string.
std::string dumpElementTree(Session &session, Handle doc)
{
    Document *d = session.area<DocState>().doc(doc);
    if (!d)
        return {};
    std::ostringstream o;
    // Indents two spaces per depth. Text leaves print their text in quotes, and elements print
    // their tag followed by attributesText.
    std::function<void(Handle, int)> put = [&](Handle h, int depth) {
        Element *e = d->element(h);
        o << std::string(size_t(depth) * 2, ' ');
        if (!e->def) {
            o << '"' << e->text << "\"\n";
            return;
        }
        o << d->tagOf(h) << attributesText(e->attrs);
        // The Structure View's state of the element, where it is not
        // what a new element has.
        if (e->storedInt(FP_ElemCollapsed))
            o << " (collapsed)";
        switch (e->storedInt(FP_ElemAttrDisplay, FV_ElemAttrDisplayDefault)) {
        case FV_ElemAttrDisplayNone: o << " (attributes hidden)"; break;
        case FV_ElemAttrDisplayAll: o << " (all attributes shown)"; break;
        default: break;
        }
        o << '\n';
        for (Handle c = e->first; c; c = d->element(c)->next)
            put(c, depth + 1);
    };
    if (d->kind() == kBook) {
        o << "book\n";
        if (d->bookRoot)
            put(d->bookRoot, 1);
        return o.str();
    }
    for (Handle fh : d->flows) {
        Flow *f = d->flow(fh);
        o << "flow \"" << f->name << '"' << (fh == d->mainFlow ? " (main)" : "") << '\n';
        if (f->root) {
            put(f->root, 1);
            continue;
        }
        // Flows without a root element are walked by paragraph after settle(), as in the writer.
        d->settle();
        for (Handle h = f->first; h; h = d->pgf(h)->gnext) {
            o << "  paragraph\n";
            for (Handle c = d->element(d->pgf(h)->holder)->first; c; c = d->element(c)->next)
                put(c, 2);
        }
    }
    return o.str();
}

// Lists every paragraph of a document, flow by flow, with its format name, its element tag when it
// has one, its number string and its text joined from its segments; paragraphs in table cells are
// marked. Books and unknown handles give an empty string.
std::string dumpParagraphs(Session &session, Handle doc)
{
    Document *d = session.area<DocState>().doc(doc);
    if (!d || d->kind() != kDoc)
        return {};
    d->settle();
    std::ostringstream o;
    for (Handle fh : d->flows) {
        Flow *f = d->flow(fh);
        o << "flow \"" << f->name << "\"\n";
        for (Handle h = f->first; h; h = d->pgf(h)->gnext) {
            Pgf *p = d->pgf(h);
            Value fmt;
            p->get(FP_ObjName, PType::String, fmt);
            o << "  " << (p->cellElem ? "cell " : "") << std::get<std::string>(fmt);
            if (p->elem)
                o << " <" << d->tagOf(p->elem) << ">";
            std::string num = p->storedString(FP_PgfNumString);
            if (!num.empty())
                o << " (" << num << ")";
            o << " \"";
            for (const PgfSeg &sg : p->segs)
                o << d->element(sg.leaf)->text;
            o << "\"\n";
        }
    }
    return o.str();
}

} // namespace fmsim
