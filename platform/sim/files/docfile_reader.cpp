// docfile_reader.cpp -- reading the document file format: a document or
// book is built from the file's XML, or the read fails with the line and
// the reason, leaving no object behind.
#include "platform/sim/files/docfile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/fapi_books.h"
#include "platform/fapi_core.h"
#include "platform/fapi_formats.h"
#include "platform/sim/files/docfile_names.h"
#include "platform/sim/files/docfile_props.h"
#include "platform/sim/files/xml_entities.h"
#include "platform/sim/model/books.h"
#include "platform/sim/model/formats.h"

namespace fmsim {

using namespace docfile;

namespace {

// Thrown anywhere in the reader and caught in loadDocumentXml, which adds the line of lastSeen and
// closes the half-built document.
struct Failure {
    std::string what;
};

// The node the reader looked at last, for the line of a failure.
thread_local xmlNode *lastSeen = nullptr;

// Asking a node's name records it as lastSeen, so the checks that read a name before failing
// report that node's line.
std::string name(xmlNode *n)
{
    lastSeen = n;
    return reinterpret_cast<const char *>(n->name);
}

// The references of the file being read, expanded within its bounds (set
// while a file is read).
thread_local EntityText *fileEntities = nullptr;

// An attribute's value, or the default the file's internal subset
// declares for it.
bool attrOf(xmlNode *n, const char *key, std::string &out)
{
    // xmlHasProp also finds a default declared in the file's DTD; that is an attribute
    // declaration, not an attribute node, and its value comes from defaultValue. A real
    // attribute's value goes through fileEntities, which is set only while loadDocumentXml runs.
    xmlAttr *a = xmlHasProp(n, reinterpret_cast<const xmlChar *>(key));
    if (!a)
        return false;
    if (a->type != XML_ATTRIBUTE_NODE) {
        const xmlChar *v = reinterpret_cast<xmlAttribute *>(a)->defaultValue;
        out = v ? reinterpret_cast<const char *>(v) : "";
        return true;
    }
    out = fileEntities->valueOf(a);
    return true;
}

// A missing attribute gives dflt; a present but empty one gives "".
std::string attr(xmlNode *n, const char *key, const std::string &dflt = "")
{
    std::string v;
    return attrOf(n, key, v) ? v : dflt;
}

// Missing gives dflt; present but not a whole number within plus or minus one billion fails, so
// "12x" and "" are errors, not dflt.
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

// Missing counts as "no"; anything but exactly "yes" or "no" ("Yes" included) fails.
bool yes(xmlNode *n, const char *key)
{
    std::string v = attr(n, key, "no");
    if (v == "yes")
        return true;
    if (v == "no")
        return false;
    throw Failure{"attribute " + std::string(key) + " must be yes or no"};
}

// Joins text and CDATA children in order; <char code="n"/> stands for a control character from 1
// to 31, which XML 1.0 cannot hold literally. Other elements fail; other node kinds, such as
// comments, are skipped.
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

// The element children of n. Text between them may only be whitespace; comments and other node
// kinds are passed over.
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

// Builds one document or book into d_. State gathered while reading (flow ids, text frames naming
// flows, table paragraph properties, framed graphic elements) is resolved at the end of document()
// or flow().
class Reader {
public:
    Reader(Session &s, Document &d) : s_(s), d_(d) {}

    // Two passes over the root's children: <formats> first, at most once, then everything else in
    // file order.
    void document(xmlNode *root)
    {
        // The catalogs first: text and markers name colours, conditions
        // and marker types wherever the file lists them.
        xmlNode *fmts = nullptr;
        for (xmlNode *c : kids(root))
            if (name(c) == "formats") {
                if (fmts)
                    throw Failure{"two <formats> in <fm-document>"};
                fmts = c;
            }
        // With no <formats>, n is null and every catalog is a new document's.
        formats(fmts);
        for (xmlNode *c : kids(root)) {
            std::string n = name(c);
            if (n == "element-catalog")
                catalog(c);
            else if (n == "formats")
                continue;
            else if (n == "pages")
                pages(c);
            else if (n == "settings")
                settings(c);
            else if (n == "flow")
                flow(c);
            else
                throw Failure{"unexpected <" + n + "> in <fm-document>"};
        }
        // A file with no flow gets a main flow "A"; one with no body page gets body page "1" on
        // master "Right".
        if (d_.flows.empty())
            d_.addFlow("A", true);
        if (d_.bodyPages.empty())
            addPage(kBodyPage, "1", "Right");
        // Links text frames in frames to the flows they name; this runs after all flows are read,
        // since a frame may name a flow listed later.
        std::vector<Handle> shown = frameFlows();
        for (Handle fh : d_.flows) {
            Flow *f = d_.flow(fh);
            if (f->frames.empty() && fh == d_.mainFlow)
                addFrame(*f, d_.bodyPages.front(), 0);
        }
        // settle runs before assignFrames, and the self-containment check comes last, once every
        // text frame knows its flow.
        d_.settle();
        for (Handle fh : shown)
            d_.assignFrames(fh);
        noFrameHoldsItsOwnText();
    }

    // The root element's tag comes from the root attribute, "Book" by default; the book element is
    // made with the first <component>.
    void book(xmlNode *root)
    {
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
    // Filled by flow() from each id attribute; ids are unique within the file.
    std::map<std::string, Handle> flowIds_;                    // a flow's id -> the flow
    // Filled by graphic() for each text frame inside a frame, resolved in frameFlows().
    std::vector<std::pair<Handle, std::string>> shownFlows_;   // a text frame in a frame, the id of its flow

    // The text frames in frames take the flows they name; the flows given
    // such frames.
    std::vector<Handle> frameFlows()
    {
        // A flow shown by two frames appears twice in the result.
        std::vector<Handle> flows;
        for (const auto &[tfh, id] : shownFlows_) {
            auto it = flowIds_.find(id);
            if (it == flowIds_.end())
                throw Failure{"a text frame shows flow " + id + ", which the file does not have"};
            // tfh was made by graphic() as a text frame, so the cast matches its kind.
            static_cast<TextFrame *>(graphicIn(d_, tfh))->flow = it->second;
            d_.flow(it->second)->frames.push_back(tfh);
            flows.push_back(it->second);
        }
        return flows;
    }

    // A frame whose text frame shows the text the frame stands in would
    // hold itself.
    void noFrameHoldsItsOwnText()
    {
        // From each anchored frame, follows anchored frame to its text frame and any other graphic
        // to its parent, until handle 0. Reaching a handle already seen means a frame sits inside
        // the text it shows.
        for (Handle h : d_.owned.handles()) {
            if (kindOf(h) != kAFrame)
                continue;
            std::set<Handle> seen;
            for (Handle cur = h; cur;) {
                if (!seen.insert(cur).second)
                    throw Failure{"an anchored frame stands in the text of a text frame it holds"};
                Graphic *g = graphicIn(d_, cur);
                cur = !g ? 0 : g->kind() == kAFrame ? textFrameOfAFrame(d_, cur) : g->parent;
            }
        }
    }

    // A length in points: within what a metric holds, and not negative
    // unless `signedOk`.
    int64_t lengthOf(const std::string &what, const std::string &v, bool signedOk)
    {
        // The first check keeps the value in range before rounding; the second catches rounding
        // past 32 bits: 32767.999999 * 65536 rounds to 2147483648, above INT32_MAX, and fails.
        char *end = nullptr;
        double pts = std::strtod(v.c_str(), &end);
        if (v.empty() || *end || !(pts > -32768 && pts < 32768) || (!signedOk && pts < 0))
            throw Failure{"bad " + what + " " + v};
        // Within what a metric holds once rounded, so it is written back
        // as it reads.
        long long m = std::llround(pts * 65536.0);
        if (m > INT32_MAX || m < INT32_MIN)
            throw Failure{"bad " + what + " " + v};
        return m;
    }

    // What a graphic or frame stores, from its attributes.
    void graphicProps(Graphic &g, xmlNode *n)
    {
        Kind k = g.kind();
        std::vector<int32_t> points;
        bool hasPts = false;
        // Every attribute on the node is checked; an unknown one fails. "flow" and "paragraphs"
        // are allowed only on a text frame inside a frame (g.parent set), and graphic() reads them
        // itself.
        for (xmlAttr *a = n->properties; a; a = a->next) {
            std::string key = reinterpret_cast<const char *>(a->name);
            std::string v = attr(n, key.c_str());
            if (key == "left" || key == "top")
                g.store(key == "left" ? FP_LocX : FP_LocY, lengthOf(key, v, true));
            else if (key == "width" || key == "height" || key == "border-width")
                g.store(key == "width" ? FP_Width : key == "height" ? FP_Height : FP_BorderWidth,
                        lengthOf(key, v, false));
            else if (key == "angle") {
                // The angle is stored modulo a full turn and made non-negative: -90 is -5898240,
                // and (-5898240 % 23592960 + 23592960) % 23592960 = 17694720, which is 270
                // degrees.
                int64_t full = int64_t{360} * 65536;
                g.store(FP_Angle, ((lengthOf("angle", v, true) % full) + full) % full);
            } else if (key == "pen" || key == "fill")
                g.store(key == "pen" ? FP_Pen : FP_Fill, number(key, v, 0, 15));
            else if (key == "file" && k == kImportedGraphic)
                g.store(FP_InsetFile, v);
            else if (key == "points" && hasPoints(k)) {
                // Whitespace-separated lengths, read as x y pairs; an odd count fails.
                std::istringstream in(v);
                for (std::string w; in >> w;)
                    points.push_back(int32_t(lengthOf("point", w, true)));
                if (points.size() % 2)
                    throw Failure{"points come in pairs: " + v};
                hasPts = true;
            } else if (!((key == "flow" || key == "paragraphs") && k == kTextFrame && g.parent))
                throw Failure{"unexpected attribute " + key + " of <" + name(n) + ">"};
        }
        if (hasPts)
            setPoints(g, points);
    }

    // A graphic in a frame or on a page, with what it holds.
    void graphic(xmlNode *n, Handle parent, Handle page, int depth)
    {
        // depth counts frame nesting; pages start it at 1.
        if (depth >= kMaxDepth)
            throw Failure{"graphics nested deeper than " + std::to_string(kMaxDepth) + " levels"};
        // graphicKindOfName gives 0 for an unknown tag. Anchored frames are never read here; they
        // come through anchor() or an element's own frame.
        Kind k = graphicKindOfName(name(n));
        if (!k || k == kAFrame)
            throw Failure{"unexpected <" + name(n) + "> in " + (parent ? "a frame" : "<pages>")};
        // A text frame directly on a page is declared as a <text-frame> of its <flow>.
        if (k == kTextFrame && !parent)
            throw Failure{"a text frame on a page belongs to its <flow>"};
        Graphic &g = newGraphic(d_, k, parent, page);
        Handle h = g.handle();
        graphicProps(g, n);
        if (k == kTextFrame) {
            auto &tf = static_cast<TextFrame &>(g);
            std::string id;
            if (!attrOf(n, "flow", id) || id.empty())
                throw Failure{"a text frame in a frame names the flow it shows"};
            tf.paragraphs = intAttr(n, "paragraphs", 0);
            // Resolved later by frameFlows(), since the flow may come after <pages>.
            shownFlows_.push_back({h, id});
        }
        // A text line holds its text, not child graphics.
        if (k == kTextLine) {
            graphicIn(d_, h)->text = textOf(n);
            return;
        }
        // Only frame kinds may hold children, each one level deeper.
        for (xmlNode *c : kids(n)) {
            if (!isFrameKind(k))
                throw Failure{"unexpected <" + name(c) + "> in <" + graphicKindName(k) + ">"};
            graphic(c, h, 0, depth + 1);
        }
    }

    // An anchored frame's own properties and graphics.
    void frameInto(Handle aframe, xmlNode *n, int depth)
    {
        // If the anchored object is not a graphic, nothing under the node is read.
        Graphic *g = graphicIn(d_, aframe);
        if (!g)
            return;
        graphicProps(*g, n);
        for (xmlNode *c : kids(n))
            graphic(c, aframe, 0, depth + 1);
    }

    // A tag used in the text but not in the element catalog gets a definition marked inCatalog =
    // false.
    ElementDef &defFor(const std::string &tag)
    {
        if (ElementDef *d = d_.defByName(tag))
            return *d;
        ElementDef &d = d_.addDef(tag);
        d.inCatalog = false;
        return d;
    }

    // Tags are unique; the type defaults to "container", and an unknown type name fails.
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
            d.tableFormat = attr(c, "table-format");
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
                // read-only is an integer, not yes/no.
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

    // A catalog the file lists (formats of its type, or <empty>) is
    // what the file says; any other is a new document's.
    void formats(xmlNode *n)
    {
        // <empty type="..."> records the type with no nodes, so that catalog stays empty instead
        // of taking the defaults. A type listed twice adds both lists.
        std::map<int, std::vector<xmlNode *>> listed;
        for (xmlNode *c : n ? kids(n) : std::vector<xmlNode *>()) {
            if (name(c) != "format" && name(c) != "empty")
                throw Failure{"unexpected <" + name(c) + "> in <formats>"};
            int type = typeByName(kFormatTypes, attr(c, "type"));
            if (type < 0)
                throw Failure{"unknown format type " + attr(c, "type")};
            auto &nodes = listed[type];
            if (name(c) == "format")
                nodes.push_back(c);
        }
        // Catalogs are read in catalogTypes() order, not file order, so colours exist before any
        // format names one.
        for (int type : catalogTypes()) {
            auto it = listed.find(type);
            if (it == listed.end()) {
                addDefaultCatalog(d_, type);
                continue;
            }
            for (xmlNode *c : it->second)
                format(type, c);
        }
    }

    // Each attribute besides type and name is a property attribute of the format's place or, when
    // isFormatType(type) holds, an error. For other types it is skipped here, and title-position
    // and ruling attributes are read afterwards.
    void format(int type, xmlNode *c)
    {
        std::string nm = attr(c, "name");
        if (nm.empty())
            throw Failure{"<format> without a name"};
        NamedObject &o = d_.addNamed(type, nm);
        PropPlace place = placeOfFormat(type);
        for (xmlAttr *a = c->properties; a; a = a->next) {
            std::string key = reinterpret_cast<const char *>(a->name);
            if (key == "type" || key == "name")
                continue;
            // The properties of formats other areas keep are theirs to read.
            if (!isPropAttr(place, key)) {
                if (isFormatType(type))
                    throw Failure{"unexpected attribute " + key + " of a " + nameOfType(kFormatTypes, type) +
                                  " format"};
                continue;
            }
            std::string err = applyPropAttr(d_, o, place, key, attr(c, key.c_str()));
            if (!err.empty())
                throw Failure{err};
        }
        std::string v;
        if (type == FO_TblFmt && attrOf(c, "title-position", v))
            o.store(FP_TblTitlePosition, int64_t{titlePosition(v)});
        if (type == FO_RulingFmt)
            ruling(o, c);
    }

    // The property attributes of a paragraph, a run or a row.
    template <class Apply>
    void propAttrsOf(xmlNode *c, PropPlace place, Apply apply)
    {
        // Keys that are not property attributes of the place are skipped, since the same node
        // carries others such as format or number.
        for (xmlAttr *a = c->properties; a; a = a->next) {
            std::string key = reinterpret_cast<const char *>(a->name);
            if (!isPropAttr(place, key))
                continue;
            std::string err = apply(key, attr(c, key.c_str()));
            if (!err.empty())
                throw Failure{err};
        }
    }

    int titlePosition(const std::string &v)
    {
        int pos = typeByName(kTitlePositions, v);
        if (pos < 0)
            throw Failure{"unknown title position " + v};
        return pos;
    }

    // errno catches a number too large for long long; a pen of "16" fails the 0 to 15 range.
    int64_t number(const std::string &what, const std::string &v, int64_t lo, int64_t hi)
    {
        char *end = nullptr;
        errno = 0;
        long long n = std::strtoll(v.c_str(), &end, 10);
        if (v.empty() || *end || errno || n < lo || n > hi)
            throw Failure{"bad " + what + " " + v};
        return n;
    }

    // Not negative and under 32768 points; "0.5" gives 32768.
    int64_t metricOf(const std::string &what, const std::string &v)
    {
        char *end = nullptr;
        double pts = std::strtod(v.c_str(), &end);
        if (v.empty() || *end || !(pts >= 0 && pts < 32768))
            throw Failure{"bad " + what + " " + v};
        return std::llround(pts * 65536.0);
    }

    // Each ruling attribute is optional; the colour must already be in the document's colour
    // catalog.
    void ruling(NamedObject &o, xmlNode *c)
    {
        std::string v;
        if (attrOf(c, "width", v))
            o.store(FP_RulingPenWidth, metricOf("ruling width", v));
        if (attrOf(c, "pen", v))
            o.store(FP_Pen, number("ruling pen", v, 0, 15));
        if (attrOf(c, "lines", v))
            o.store(FP_RulingLines, number("number of ruling lines", v, 0, 2));
        if (attrOf(c, "color", v)) {
            NamedObject *col = d_.namedByName(FO_Color, v);
            if (!col)
                throw Failure{"unknown colour " + v};
            o.store(FP_RulingSep, int64_t{col->handle()});
        }
    }

    // What a table or cell element carries for its object.
    void tablePartProps(Element &e, xmlNode *n)
    {
        // Only tables and cells with an object take these attributes; on other elements they are
        // ignored.
        Object *obj = e.object ? s_.store().find(e.object) : nullptr;
        std::string v;
        if (e.elemType == FV_FO_TBL && obj) {
            if (attrOf(n, "title-position", v))
                obj->store(FP_TblTitlePosition, int64_t{titlePosition(v)});
            if (attrOf(n, "column-widths", v)) {
                std::vector<int32_t> widths;
                std::istringstream in(v);
                // Column widths are whitespace-separated points, each converted with metricOf.
                for (std::string w; in >> w;)
                    widths.push_back(int32_t(metricOf("column width", w)));
                obj->store(FP_TblColWidths, widths);
            }
        }
        if (e.elemType == FV_FO_TBL_CELL && obj) {
            if (attrOf(n, "bottom-ruling", v)) {
                NamedObject *r = d_.namedByName(FO_RulingFmt, v);
                if (!r)
                    throw Failure{"unknown ruling format " + v};
                obj->store(FP_CellOverrideBottomRuling, int64_t{r->handle()});
            }
            // Any value other than "yes" stores 0.
            if (attrOf(n, "use-bottom-ruling", v))
                obj->store(FP_CellUseOverrideBRuling, int64_t{v == "yes"});
        }
    }

    // The page kind chooses which of the document's page lists receives it.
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
            Handle page;
            // A body page without a number is named by its position: the third <body-page> becomes
            // "3".
            if (k == "body-page")
                page = addPage(kBodyPage, attr(c, "number", std::to_string(d_.bodyPages.size() + 1)),
                               attr(c, "master", "Right"));
            else if (k == "master-page")
                page = addPage(kMasterPage, attr(c, "name"), "");
            else if (k == "reference-page")
                page = addPage(kRefPage, attr(c, "name"), "");
            else
                throw Failure{"unexpected <" + k + "> in <pages>"};
            for (xmlNode *g : kids(c))
                graphic(g, 0, page, 1);
        }
    }

    // Only writable integer properties of the document's own kind; any other number fails.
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

    // Each text frame takes the next unique number from the session's DocState.
    void addFrame(Flow &f, Handle page, int paragraphs)
    {
        TextFrame &tf = d_.make<TextFrame>(kTextFrame);
        tf.unique = s_.area<DocState>().nextUnique++;
        tf.flow = f.handle();
        tf.page = page;
        tf.paragraphs = paragraphs;
        f.frames.push_back(tf.handle());
    }

    // An empty name is allowed any number of times; a non-empty one only once.
    void flow(xmlNode *n)
    {
        std::string nm = attr(n, "name", "A");
        // Unnamed flows (those of text frames in frames) are many.
        for (Handle fh : d_.flows)
            if (!nm.empty() && d_.flow(fh)->name == nm)
                throw Failure{"flow " + nm + " given twice"};
        Flow &f = d_.addFlow(nm, yes(n, "main"));
        Handle fh = f.handle();
        std::string id;
        // An id given empty, or given twice, fails.
        if (attrOf(n, "id", id)) {
            if (id.empty() || flowIds_.count(id))
                throw Failure{"flow id '" + id + "' is empty or given twice"};
            flowIds_[id] = fh;
        }
        bool hasPgfs = false;
        std::vector<xmlNode *> props;
        for (xmlNode *c : kids(n)) {
            std::string k = name(c);
            if (k == "text-frame") {
                // On a body page by default; on a master or reference page
                // by its position among those.
                const char *key = "page";
                const std::vector<Handle> *pages = &d_.bodyPages;
                if (attr(c, "master-page") != "")
                    key = "master-page", pages = &d_.masterPages;
                else if (attr(c, "reference-page") != "")
                    key = "reference-page", pages = &d_.refPages;
                // Pages are counted from 1 within the chosen list, and 0 leaves the frame on no
                // page: page="2" with one body page fails.
                int page = intAttr(c, key, 1);
                if (page < 0 || page > int(pages->size()))
                    throw Failure{"text frame on " + std::string(key) + " " + std::to_string(page) +
                                  ", which does not exist"};
                addFrame(*d_.flow(fh), page ? (*pages)[size_t(page - 1)] : 0, intAttr(c, "paragraphs", 0));
            } else if (k == "element") {
                // A flow holds either one highest-level element or paragraphs, never both.
                if (d_.flow(fh)->root || hasPgfs)
                    throw Failure{"flow " + nm + " has two highest-level elements, or paragraphs too"};
                Handle root = element(c, 0);
                // A footnote stands in a paragraph: its paragraphs are a
                // flow of their own, never the flow's whole text.
                if (d_.element(root)->elemType == FV_FO_FOOTNOTE)
                    throw Failure{"a footnote cannot be the highest-level element of flow " + nm};
                d_.flow(fh)->root = root;
            } else if (k == "paragraph") {
                if (d_.flow(fh)->root)
                    throw Failure{"flow " + nm + " has a highest-level element and paragraphs"};
                hasPgfs = true;
                loosePgf(fh, c, true);
            } else if (k == "paragraph-props") {
                props.push_back(c);
            } else {
                throw Failure{"unexpected <" + k + "> in <flow>"};
            }
        }
        // A table part's paragraph is known only once settle has made it, so the properties
        // gathered by looseTable are applied now.
        if (!loosePgfProps_.empty()) {
            // The paragraphs of its tables' titles and cells, now made.
            d_.settle();
            for (auto [h, c] : loosePgfProps_)
                if (Pgf *p = d_.pgf(d_.element(h)->pgf))
                    pgfProps(*p, c);
            loosePgfProps_.clear();
        }
        // at counts the flow's paragraphs from 0 in gnext order; at="0" is the first.
        if (!props.empty()) {
            // By place among the flow's paragraphs, once they are made.
            d_.settle();
            std::vector<Handle> order;
            for (Handle h = d_.flow(fh)->first; h; h = d_.pgf(h)->gnext)
                order.push_back(h);
            for (xmlNode *c : props) {
                int at = intAttr(c, "at", -1);
                if (at < 0 || at >= int(order.size()))
                    throw Failure{"<paragraph-props> at " + std::to_string(at) + ": no such paragraph"};
                pgfProps(*d_.pgf(order[size_t(at)]), c);
            }
        }
    }

    // A paragraph of an unstructured flow (or footnote), at its end; only
    // a flow's own paragraphs hold tables.
    void loosePgf(Handle fh, xmlNode *c, bool tables = false)
    {
        // Appended after the flow's last paragraph. The name is set to "" and then replaced if the
        // node has a format attribute.
        Pgf &p = d_.newLoosePgf(fh, d_.flow(fh)->last);
        Handle ph = p.handle();
        p.store(FP_Name, std::string());
        pgfProps(p, c);
        for (xmlNode *t : kids(c)) {
            // The holder is looked up by handle for each child, not through the reference p.
            Handle holder = static_cast<Pgf *>(s_.store().find(ph))->holder;
            if (name(t) == "text")
                d_.appendChild(holder, text(t));
            else if (typeByName(kAnchorTags, name(t)) > 0)
                d_.appendChild(holder, anchor(t, 1));
            else if (name(t) == "table" && tables)
                d_.appendChild(holder, looseTable(t));
            else
                throw Failure{"unexpected <" + name(t) + "> in <paragraph>"};
        }
    }

    // A table in an unstructured paragraph: hidden elements, its title's
    // and cells' paragraph properties taken once the paragraphs are made.
    std::vector<std::pair<Handle, xmlNode *>> loosePgfProps_;
    // The table and its parts are hidden elements from anchorDef. A part's type must exceed the
    // previous part's, so each part appears at most once and in that order.
    Handle looseTable(xmlNode *n)
    {
        Element &te = d_.newElement(d_.anchorDef(FV_FO_TBL));
        Handle th = te.handle();
        std::string v;
        if (attrOf(n, "format", v) && te.object)
            s_.store().find(te.object)->store(FP_TblTag, v);
        tablePartProps(te, n);
        // One paragraph of text and anchored objects.
        auto onePgf = [&](Handle h, xmlNode *x) {
            loosePgfProps_.push_back({h, x});
            for (xmlNode *c : kids(x)) {
                if (name(c) == "text") {
                    d_.appendChild(h, text(c));
                } else if (name(c) == "paragraph-end") {
                    // A further paragraph of the cell or title, with its
                    // own properties.
                    Handle end = d_.newPgfEnd().handle();
                    d_.appendChild(h, end);
                    loosePgfProps_.push_back({end, c});
                } else if (typeByName(kAnchorTags, name(c)) > 0) {
                    d_.appendChild(h, anchor(c, 3));
                } else {
                    throw Failure{"unexpected <" + name(c) + "> in <" + name(x) + ">"};
                }
            }
        };
        int last = 0;
        bool body = false;
        for (xmlNode *part : kids(n)) {
            int type = typeByName(kLooseTableParts, name(part));
            // typeByName gives -1 for an unknown tag; 0 is refused too.
            if (type <= 0)
                throw Failure{"unexpected <" + name(part) + "> in <table>"};
            if (type <= last)
                throw Failure{"<" + name(part) + "> out of order or given twice in <table>"};
            last = type;
            Handle ph = d_.newElement(d_.anchorDef(type)).handle();
            d_.appendChild(th, ph);
            if (type == FV_FO_TBL_TITLE) {
                onePgf(ph, part);
                continue;
            }
            for (xmlNode *r : kids(part)) {
                if (name(r) != "row")
                    throw Failure{"unexpected <" + name(r) + "> in <" + name(part) + ">"};
                Element &re = d_.newElement(d_.anchorDef(FV_FO_TBL_ROW));
                Handle rh = re.handle();
                if (re.object)
                    propAttrsOf(r, PropPlace::Row, [&](const std::string &key, const std::string &value) {
                        return applyPropAttr(d_, *s_.store().find(d_.element(rh)->object), PropPlace::Row, key,
                                             value);
                    });
                d_.appendChild(ph, rh);
                bool cell = false;
                for (xmlNode *c : kids(r)) {
                    if (name(c) != "cell")
                        throw Failure{"unexpected <" + name(c) + "> in <row>"};
                    Element &ce = d_.newElement(d_.anchorDef(FV_FO_TBL_CELL));
                    Handle ch = ce.handle();
                    tablePartProps(ce, c);
                    d_.appendChild(rh, ch);
                    onePgf(ch, c);
                    cell = true;
                }
                // Every row needs a cell, and the table needs at least one row in its body.
                if (!cell)
                    throw Failure{"a table row without cells"};
                body = body || type == FV_FO_TBL_BODY;
            }
        }
        if (!body)
            throw Failure{"a table without a body row"};
        return th;
    }

    // An anchored object without an element of its own.
    Handle anchor(xmlNode *n, int depth)
    {
        // The loose form names its data type, text, format, source and file; element() passes the
        // longer names of the element form.
        int type = typeByName(kAnchorTags, name(n));
        Element &e = d_.newElement(d_.anchorDef(type));
        Handle h = e.handle();
        anchorProps(e, n, "type", "text", "format", "source", "file");
        if (type == FV_FO_FOOTNOTE) {
            // The note flow starts with one empty paragraph; it is removed once at least one
            // paragraph is read, so a footnote with none keeps it.
            Handle nf = d_.noteFlowOf(e);
            Handle empty = d_.flow(nf)->first;
            bool any = false;
            for (xmlNode *c : kids(n)) {
                if (name(c) != "paragraph")
                    throw Failure{"unexpected <" + name(c) + "> in <footnote>"};
                loosePgf(nf, c);
                any = true;
            }
            if (any)
                d_.removeLoosePgf(empty);
            return h;
        }
        if (type == FV_FO_GRAPHIC) {
            frameInto(e.object, n, depth);
            return h;
        }
        // Other anchors hold text and children like an element, one level deeper.
        contents(h, n, depth);
        if (type == FV_FO_SYS_VAR)
            variableText(h);
        return h;
    }

    // The data of a marker, variable or cross-reference, from the
    // attributes of these names.
    void anchorProps(Element &e, xmlNode *n, const char *mType, const char *mText, const char *fmt,
                     const char *source, const char *file)
    {
        // Nothing is stored when the element has no object.
        Object *o = e.object ? s_.store().find(e.object) : nullptr;
        if (!o)
            return;
        std::string v;
        auto named = [&](int objType, const std::string &nm, const char *what) {
            NamedObject *x = d_.namedByName(objType, nm);
            if (!x)
                throw Failure{std::string("unknown ") + what + " " + nm};
            return int64_t{x->handle()};
        };
        if (e.elemType == FV_FO_MARKER) {
            if (attrOf(n, mText, v))
                o->store(FP_MarkerText, v);
            if (attrOf(n, mType, v))
                o->store(FP_MarkerTypeId, named(FO_MarkerType, v, "marker type"));
        } else if (e.elemType == FV_FO_SYS_VAR) {
            if (attrOf(n, fmt, v))
                o->store(FP_VarFmt, named(FO_VarFmt, v, "variable format"));
            else if (name(n) == "variable")
                throw Failure{"a variable without a format"};
        } else if (e.elemType == FV_FO_XREF) {
            if (attrOf(n, fmt, v))
                o->store(FP_XRefFmt, named(FO_XRefFmt, v, "cross-reference format"));
            if (attrOf(n, source, v))
                o->store(FP_XRefSrcText, v);
            if (attrOf(n, file, v))
                o->store(FP_XRefFile, v);
        }
    }

    // A variable's text is its format's definition.
    void variableText(Handle h)
    {
        // No text when the format is unknown; a variable given content of its own fails, and an
        // empty definition adds no text child.
        Element *e = d_.element(h);
        Object *o = s_.store().find(e->object);
        auto *fmt = dynamic_cast<NamedObject *>(s_.store().find(Handle(o->storedInt(FP_VarFmt))));
        if (!fmt)
            return;
        if (e->first)
            throw Failure{"a variable's text is its format's: it holds nothing"};
        if (!fmt->storedString(FP_Fmt).empty())
            d_.appendChild(h, d_.newText(fmt->storedString(FP_Fmt)).handle());
    }

    // A graphic element's <anchored-frame> is its own frame, given once;
    // elsewhere one is a frame of its own, in a hidden element.
    std::set<Handle> framed_;
    // Only a graphic element with a named or catalog definition has its own frame; the hidden one
    // of a loose anchored frame returns false, so an <anchored-frame> inside it is read as a new
    // anchor. A second frame for one element fails.
    bool ownFrame(Handle h)
    {
        Element *e = d_.element(h);
        ElementDef *x = e ? d_.def(e->def) : nullptr;
        if (!e || e->elemType != FV_FO_GRAPHIC || !x || (x->name.empty() && !x->inCatalog))
            return false;
        if (!framed_.insert(h).second)
            throw Failure{"a graphic element has one anchored frame"};
        return true;
    }

    // Children are kept in file order, each nested one level deeper.
    void contents(Handle h, xmlNode *n, int depth)
    {
        for (xmlNode *c : kids(n)) {
            std::string k = name(c);
            if (k == "attribute")
                attributes(*d_.element(h), c);
            else if (k == "text")
                d_.appendChild(h, text(c));
            else if (k == "paragraph-end")
                d_.appendChild(h, d_.newPgfEnd().handle());
            else if (k == "element")
                d_.appendChild(h, element(c, depth + 1));
            else if (k == "anchored-frame" && ownFrame(h))
                frameInto(d_.element(h)->object, c, depth + 1);
            else if (typeByName(kAnchorTags, k) > 0)
                d_.appendChild(h, anchor(c, depth + 1));
            else
                throw Failure{"unexpected <" + k + "> in <" + name(n) + ">"};
        }
    }

    void pgfProps(Pgf &p, xmlNode *c)
    {
        std::string v;
        if (attrOf(c, "format", v))
            p.store(FP_Name, v);
        if (attrOf(c, "number", v))
            p.store(FP_PgfNumber, v);
        // Property attributes at the paragraph place, beside format and number.
        propAttrsOf(c, PropPlace::Paragraph, [&](const std::string &key, const std::string &value) {
            return applyPropAttr(d_, p, PropPlace::Paragraph, key, value);
        });
    }

    // Attribute names are unique within one element; each <value> adds one value in order.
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

    // The run's properties go into its own map, not onto an object.
    Handle text(xmlNode *c)
    {
        Element &t = d_.newText(textOf(c));
        propAttrsOf(c, PropPlace::Run, [&](const std::string &key, const std::string &value) {
            return applyRunAttr(d_, t.textProps, key, value);
        });
        return t.handle();
    }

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
            e.store(FP_ContextLabel, v);
        if (attrOf(n, "user-string", v))
            e.store(FP_UserString, v);
        if (attrOf(n, "collapsed", v))
            e.store(FP_ElementIsCollapsed, int64_t{v == "yes"});
        if (attrOf(n, "attribute-display", v)) {
            if (v != "1" && v != "2" && v != "3")
                throw Failure{"attribute-display must be 1, 2 or 3, not '" + v + "'"};
            // The single digit is checked above, so v[0] - '0' gives 1, 2 or 3.
            e.store(FP_AttrDisplay, int64_t{v[0] - '0'});
        }
        if (attrOf(n, "table-format", v) && e.object)
            s_.store().find(e.object)->store(FP_TblTag, v);
        tablePartProps(e, n);
        // The element form spells its data with longer names; the format attribute is
        // "xref-format" for cross-references and "variable-format" otherwise.
        anchorProps(e, n, "marker-type", "marker-text", e.elemType == FV_FO_XREF ? "xref-format" : "variable-format",
                    "xref-source", "xref-file");
        if (e.object && e.elemType == FV_FO_TBL_ROW)
            propAttrsOf(n, PropPlace::Row, [&](const std::string &key, const std::string &value) {
                return applyPropAttr(d_, *s_.store().find(e.object), PropPlace::Row, key, value);
            });
        contents(h, n, depth);
        if (d_.element(h)->elemType == FV_FO_SYS_VAR)
            variableText(h);
        return h;
    }

    // The first component makes the book's root element from rootTag. Each component gets an
    // element under its parent's element, or under the root. Only folders and groups hold
    // components, and depth may reach kMaxDepth itself.
    void component(xmlNode *c, const std::string &rootTag, Handle parentComp = 0, Handle parentElem = 0,
                   int depth = 0)
    {
        if (depth > kMaxDepth)
            throw Failure{"components nested deeper than " + std::to_string(kMaxDepth)};
        if (!d_.bookRoot)
            d_.bookRoot = d_.newElement(defFor(rootTag).handle()).handle();
        BookComponent &bc = d_.make<BookComponent>(kBookComponent);
        Handle bh = bc.handle();
        bc.path = attr(c, "path");
        bc.parent = parentComp;
        std::string type = attr(c, "type", "document");
        int t = type == "folder" ? FV_BK_FOLDER : type == "group" ? FV_BK_GROUP : type == "document" ? FV_BK_FILE : -1;
        if (t < 0)
            throw Failure{"unknown component type " + type};
        bc.store(FP_ComponentType, int64_t{t});
        bc.store(FP_ComponentIsSelected, int64_t{yes(c, "selected")});
        std::string ex;
        if (attrOf(c, "exclude", ex))
            bc.store(FP_ComponentDisplayText, ex);
        std::string gen;
        if (attrOf(c, "generated", gen)) {
            std::optional<int> g = generatedTypeOf(gen);
            if (!g)
                throw Failure{"unknown generated-file type " + gen};
            bc.store(FP_BookComponentType, int64_t{*g});
        }
        // Present, generate must be exactly yes or no.
        if (attrOf(c, "generate", gen))
            bc.store(FP_GenerateInclude, int64_t{yes(c, "generate")});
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
            if (name(k) != "component" || t == FV_BK_FILE)
                throw Failure{"unexpected <" + name(k) + "> in <component>"};
            component(k, rootTag, bh, eh, depth + 1);
        }
    }
};

} // namespace

// A file that does not parse, or whose root is not fm-document or fm-book, fails before any
// document is made. Otherwise a document is created, and every caught failure closes it and frees
// the tree before returning the reason.
LoadResult loadDocumentXml(Session &session, const std::string &xml, const std::string &fmPath)
{
    LoadResult res;
    XmlRefused why;
    xmlDocPtr x = parseXml(xml, why);
    if (!x) {
        res.error = why.text();
        return res;
    }
    EntityText entities(x, xml.size());
    struct Done {
        EntityText *outer;
        ~Done() { fileEntities = outer; }
    } done{fileEntities};
    fileEntities = &entities;
    xmlNode *root = xmlDocGetRootElement(x);
    std::string rootName = root ? name(root) : "";
    if (rootName != "fm-document" && rootName != "fm-book") {
        xmlFreeDoc(x);
        res.error = "not a FrameMaker document or book (root <" + rootName + ">)";
        return res;
    }
    DocState &st = session.area<DocState>();
    Document &d = st.newDocument(fmPath, rootName == "fm-book");
    try {
        if (attr(root, "version", "1") != "1")
            throw Failure{"unknown format version " + attr(root, "version")};
        d.title = attr(root, "title");
        // Failures before any child is read report the root's line.
        lastSeen = root;
    Reader r(session, d);
        if (rootName == "fm-book")
            r.book(root);
        else
            r.document(root);
    } catch (const Failure &f) {
        // The line is given only when libxml2 knows one.
        long line = lastSeen ? xmlGetLineNo(lastSeen) : -1;
        xmlFreeDoc(x);
        st.close(d.handle());
        res.error = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + f.what;
        return res;
    } catch (const XmlRefused &r) {
        xmlFreeDoc(x);
        st.close(d.handle());
        res.error = r.text();
        return res;
    } catch (const OutOfHandles &) {
        xmlFreeDoc(x);
        st.close(d.handle());
        res.error = "no more objects can be made in this session";
        return res;
    }
    // Cleared so a later failure outside a read reports no stale node.
    lastSeen = nullptr;
    xmlFreeDoc(x);
    // Reading a file does not count as changing the document.
    d.modified = false;
    res.doc = d.handle();
    return res;
}

// The whole file is read as bytes and given to loadDocumentXml; an unopenable path fails with no
// document made.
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

// Skips declarations, processing instructions and anything else opened by "<?" or "<!", then looks
// at the first other "<": "<?xml version=\"1.0\"?><!-- x --><fm-book>" gives true.
bool textHoldsBook(const std::string &text)
{
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        char next = at + 1 < text.size() ? text[at + 1] : 0;
        if (next == '?' || next == '!')
            continue;
        return text.compare(at, 8, "<fm-book") == 0;
    }
    return false;
}

} // namespace fmsim
