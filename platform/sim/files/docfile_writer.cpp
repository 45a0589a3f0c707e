// docfile_writer.cpp -- writing the document file format: a document or
// book as the file's XML, which of its properties the file holds, and
// whether the format can hold it at all.
#include "platform/sim/files/docfile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/fapi_books.h"
#include "platform/fapi_core.h"
#include "platform/fapi_formats.h"
#include "platform/sim/files/docfile_names.h"
#include "platform/sim/files/docfile_props.h"
#include "platform/sim/files/xml_text.h"
#include "platform/sim/model/books.h"
#include "platform/sim/model/formats.h"

namespace fmsim {

using namespace docfile;

namespace {

// Widths in points, exact to the metric's 1/65536 point.
std::string pointsOf(int64_t metric)
{
    char buf[40];
    // %.17g prints enough digits to give back the same double, so the width survives a round trip;
    // e.g. 786432 is written as "12" and 32768 as "0.5".
    std::snprintf(buf, sizeof buf, "%.17g", double(metric) / 65536.0);
    return buf;
}

// A character XML cannot hold is an element of its own in text, which the
// reader turns back into the character; an attribute value can hold no
// element, and loses it.
std::string charElement(unsigned char c, XmlPlace place)
{
    // For example, byte 7 in text becomes <char code="7"/>; in an attribute the function gives "",
    // so the character is dropped.
    return place == XmlPlace::Text ? "<char code=\"" + std::to_string(int(c)) + "\"/>" : std::string();
}

// Maps the flag to the XML place: callers pass false for attribute values and true for element
// content, so a control character survives only in content.
std::string esc(const std::string &s, bool inText)
{
    return xmlEscaped(s, inText ? XmlPlace::Text : XmlPlace::Attribute, charElement);
}

// Collects the whole file's XML in the public stream o; writeDocumentXml calls its section writers
// in file order and takes o's text at the end. It holds references to the session and document, so
// it must not outlive either; every handle it reads is resolved through the session's store or the
// document's own tables.
class Writer {
public:
    Writer(Session &s, Document &d) : s_(s), d_(d) {}
    std::ostringstream o;

    // Writes the element definitions listed under FO_ElementDef, with each one's attribute
    // definitions nested inside it.
    void catalog()
    {
        auto it = d_.named.find(FO_ElementDef);
        // With no definitions at all, the catalog element is left out; if there are definitions
        // but none has inCatalog set, an empty element-catalog is still written.
        if (it == d_.named.end() || it->second.empty())
            return;
        o << "  <element-catalog>\n";
        for (Handle h : it->second) {
            ElementDef *def = d_.def(h);
            // Definitions not in the catalog are skipped here.
            if (!def || !def->inCatalog)
                continue;
            o << "    <element-def tag=\"" << esc(def->name, false) << "\" type=\""
              << nameOfType(kElemTypes, def->elemType) << "\"";
            if (!def->pgfFormat.empty())
                o << " paragraph-format=\"" << esc(def->pgfFormat, false) << "\"";
            if (!def->prefix.empty())
                o << " prefix=\"" << esc(def->prefix, false) << "\"";
            if (!def->tableFormat.empty())
                o << " table-format=\"" << esc(def->tableFormat, false) << "\"";
            // A definition without attribute definitions is written as a self-closing element.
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
                // An attribute definition with neither choices nor defaults closes itself;
                // otherwise all choices come before all defaults.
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

    // Writes the document-level integer properties from a fixed list of numbers, one property
    // element each.
    void settings()
    {
        std::ostringstream p;
        for (int num : {133, 155, 156, 382, 383, 387, 388, FP_ElementBoundaryDisplay,
                        FP_NewElemAttrEditing}) {
            int64_t v = d_.storedInt(num);
            // A zero value is not written, so a property set back to zero leaves no trace in the
            // file.
            if (v)
                p << "    <property number=\"" << num << "\" value=\"" << v << "\"/>\n";
        }
        // The properties are gathered in p first so that the settings wrapper is written only when
        // at least one value is nonzero.
        if (!p.str().empty())
            o << "  <settings>\n" << p.str() << "  </settings>\n";
    }

    // What a table or ruling format set of its own (a format made by name
    // alone reads its kind's initial values and writes nothing).
    void tableFormatAttrs(const NamedObject &n, Attrs &attrs)
    {
        // The title position is written only when the table format holds it, by name from
        // kTitlePositions.
        if (n.objType == FO_TblFmt && n.holds(FP_TblTitlePosition))
            attrs.push_back({"title-position",
                             nameOfType(kTitlePositions, int(n.storedInt(FP_TblTitlePosition, FV_TBL_TITLE_ABOVE)))});
        // Only ruling formats go on to the pen, width, lines and colour attributes.
        if (n.objType != FO_RulingFmt)
            return;
        if (n.holds(FP_RulingPenWidth))
            attrs.push_back({"width", pointsOf(n.storedInt(FP_RulingPenWidth))});
        if (n.holds(FP_Pen))
            attrs.push_back({"pen", std::to_string(n.storedInt(FP_Pen))});
        if (n.holds(FP_RulingLines))
            attrs.push_back({"lines", std::to_string(n.storedInt(FP_RulingLines))});
        // The separation colour is written by name, and only when the format holds it and the
        // colour is one the document owns; any other colour handle writes nothing.
        auto *col = dynamic_cast<NamedObject *>(s_.store().find(Handle(n.storedInt(FP_RulingSep))));
        if (n.holds(FP_RulingSep) && col && d_.owned.count(col->handle()))
            attrs.push_back({"color", col->name});
    }

    // A catalog that is a new document's, name for name and property for
    // property, is left out: reading the file gives it back.
    void formats()
    {
        // Each catalog's entries are turned into name-and-attribute lists in order, then compared
        // with the catalog of a new document.
        std::ostringstream p;
        for (int type : catalogTypes()) {
            std::vector<CatalogEntry> have;
            auto it = d_.named.find(type);
            if (it != d_.named.end())
                for (Handle h : it->second) {
                    auto *n = static_cast<NamedObject *>(s_.store().find(h));
                    Attrs attrs = propAttrs(d_, *n, placeOfFormat(type));
                    tableFormatAttrs(*n, attrs);
                    have.push_back({n->name, attrs});
                }
            // An unchanged catalog is skipped entirely.
            if (sameCatalog(have, defaultCatalog(type)))
                continue;
            const char *typeName = nameOfType(kFormatTypes, type);
            // A catalog that differs from the default by having no entries at all is written as a
            // lone empty element, since writing nothing would stand for the default catalog.
            if (have.empty())
                p << "    <empty type=\"" << typeName << "\"/>\n";
            for (const CatalogEntry &e : have)
                p << "    <format type=\"" << typeName << "\" name=\"" << esc(e.name, false) << "\""
                  << attrsText(e.attrs) << "/>\n";
        }
        if (!p.str().empty())
            o << "  <formats>\n" << p.str() << "  </formats>\n";
    }

    // Entries are compared position by position, so the same formats in another order count as a
    // different catalog; attributes within one entry are sorted copies, so their order does not
    // matter. E.g. {a=1,b=2} equals {b=2,a=1}.
    static bool sameCatalog(const std::vector<CatalogEntry> &a, const std::vector<CatalogEntry> &b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            Attrs x = a[i].attrs, y = b[i].attrs;
            std::sort(x.begin(), x.end());
            std::sort(y.begin(), y.end());
            if (a[i].name != b[i].name || x != y)
                return false;
        }
        return true;
    }

    // Gives each pair as a leading space, the key, and the escaped value in quotes; keys are
    // written as they are, and an empty list gives an empty string.
    static std::string attrsText(const Attrs &attrs)
    {
        std::string out;
        for (const auto &[key, value] : attrs)
            out += " " + key + "=\"" + esc(value, false) + "\"";
        return out;
    }

    // Writes body pages, then master pages, then reference pages, each list in its stored order;
    // flows() names a page by its place in its own list, so this order is what those numbers refer
    // to.
    void pages()
    {
        o << "  <pages>\n";
        auto put = [&](Handle h, const char *tag) {
            auto *p = static_cast<Page *>(s_.store().find(h));
            o << "    <" << tag;
            // A body page is written with its name as number plus its master's name; master and
            // reference pages have only a name.
            if (p->kind() == kBodyPage)
                o << " number=\"" << esc(p->name, false) << "\" master=\"" << esc(p->master, false) << "\"";
            else
                o << " name=\"" << esc(p->name, false) << "\"";
            if (p->graphics.empty()) {
                o << "/>\n";
                return;
            }
            o << ">\n";
            // A page's graphics are written at depth 3, six spaces, under the four-space page
            // element.
            for (Handle g : p->graphics)
                graphic(g, 3);
            o << "    </" << tag << ">\n";
        };
        for (Handle h : d_.bodyPages)
            put(h, "body-page");
        for (Handle h : d_.masterPages)
            put(h, "master-page");
        for (Handle h : d_.refPages)
            put(h, "reference-page");
        o << "  </pages>\n";
    }

    // What a graphic stores, as attributes.
    std::string graphicAttrs(const Graphic &g)
    {
        Attrs attrs;
        // These properties are lengths in metric units, written in points by pointsOf.
        static const std::pair<int, const char *> kLengths[] = {
            {FP_LocX, "left"}, {FP_LocY, "top"}, {FP_Width, "width"}, {FP_Height, "height"},
            {FP_Angle, "angle"}, {FP_BorderWidth, "border-width"}};
        for (const auto &[num, key] : kLengths)
            if (g.holds(num))
                attrs.push_back({key, pointsOf(g.storedInt(num))});
        if (g.holds(FP_Pen))
            attrs.push_back({"pen", std::to_string(g.storedInt(FP_Pen))});
        if (g.holds(FP_Fill))
            attrs.push_back({"fill", std::to_string(g.storedInt(FP_Fill))});
        // The inset file path is written only for imported graphics with a nonempty path;
        // attrsText escapes it.
        if (g.kind() == kImportedGraphic && !g.storedString(FP_InsetFile).empty())
            attrs.push_back({"file", g.storedString(FP_InsetFile)});
        // The points list is space-separated, each in points; e.g. stored values 65536 and 131072
        // become "1 2".
        if (const Value *v = g.stored(FP_Points); hasPoints(g.kind()) && g.holds(FP_Points) && v) {
            std::string list;
            for (int32_t m : std::get<std::vector<int32_t>>(*v))
                list += (list.empty() ? "" : " ") + pointsOf(m);
            attrs.push_back({"points", list});
        }
        // Only a text frame inside another graphic names its flow here, by number; text frames
        // placed directly on a page are listed under their flow by flows() instead.
        if (auto *tf = dynamic_cast<const TextFrame *>(&g); tf && g.parent) {
            attrs.push_back({"flow", std::to_string(flowNumber(tf->flow))});
            if (tf->paragraphs)
                attrs.push_back({"paragraphs", std::to_string(tf->paragraphs)});
        }
        return attrsText(attrs);
    }

    // A flow's place among the document's, from 1: its id in the file.
    size_t flowNumber(Handle fh)
    {
        // E.g. the third flow in d_.flows gives 3; a flow not in the list gives 0.
        auto it = std::find(d_.flows.begin(), d_.flows.end(), fh);
        return it == d_.flows.end() ? 0 : size_t(it - d_.flows.begin()) + 1;
    }

    // Writes a graphic and, recursively, its kids one level deeper; depth sets the indent at two
    // spaces a level. A handle that graphicIn does not resolve writes nothing.
    void graphic(Handle h, int depth)
    {
        Graphic *g = graphicIn(d_, h);
        if (!g)
            return;
        std::string ind(size_t(depth) * 2, ' ');
        const char *tag = graphicKindName(g->kind());
        o << ind << "<" << tag << graphicAttrs(*g);
        // A text line's content is its escaped text; it is never given kids.
        if (g->kind() == kTextLine) {
            o << ">" << esc(g->text, true) << "</" << tag << ">\n";
            return;
        }
        if (g->kids.empty()) {
            o << "/>\n";
            return;
        }
        o << ">\n";
        for (Handle k : g->kids)
            graphic(k, depth + 1);
        o << ind << "</" << tag << ">\n";
    }

    // An anchored frame that stores or holds anything.
    bool frameWorthWriting(Handle aframe)
    {
        // Builds the attribute text only to test whether anything is stored; a frame with no kids
        // and no stored attributes is not written.
        Graphic *g = graphicIn(d_, aframe);
        return g && (!g->kids.empty() || !graphicAttrs(*g).empty());
    }

    // Writes one node of a flow's element tree, choosing its form by what the node is: a paragraph
    // end, a text run, an object of an unstructured paragraph, or a structured element with its
    // attributes and children.
    void element(Handle h, int depth)
    {
        Element *e = d_.element(h);
        std::string ind(size_t(depth) * 2, ' ');
        if (e->pgfEnd) {
            // In a cell or title of a table in unstructured text, it
            // carries what was set on the paragraph it starts (a structured
            // flow's paragraphs have <paragraph-props>).
            o << ind << "<paragraph-end";
            // Paragraph attributes go here only when this end marker opens paragraph p and p's
            // element is hidden.
            if (Pgf *p = d_.pgf(e->pgf); p && p->opens == h && d_.hiddenElement(p->elem))
                o << pgfAttrs(*p);
            o << "/>\n";
            return;
        }
        // A node without a definition is a text run, written with its run properties.
        if (!e->def) {
            o << ind << "<text" << attrsText(runAttrs(d_, e->textProps)) << ">" << esc(e->text, true) << "</text>\n";
            return;
        }
        ElementDef *def = d_.def(e->def);
        // A definition with an empty name that is not in the catalog marks an object placed in
        // unstructured text; such nodes are written as their own tags instead of as an element.
        bool hidden = def && def->name.empty() && !def->inCatalog;
        if (hidden && e->elemType == FV_FO_GRAPHIC) {
            graphic(e->object, depth);
            return;
        }
        if (hidden && e->elemType == FV_FO_TBL) {
            looseTable(*e, depth);
            return;
        }
        if (hidden) {
            const char *xmlName = nameOfType(kAnchorTags, e->elemType);
            o << ind << "<" << xmlName;
            anchorAttrs(*e, "type", "text", "format", "source", "file");
            // A footnote's content is the chain of paragraphs in its note flow, not the element's
            // children; the footnote tag is always written open and closed, even with no
            // paragraphs.
            if (e->elemType == FV_FO_FOOTNOTE) {
                Flow *nf = d_.flow(d_.noteFlowOf(*e));
                o << ">\n";
                for (Handle ph = nf ? nf->first : 0; ph; ph = d_.pgf(ph)->gnext)
                    loosePgf(*d_.pgf(ph), depth + 1);
                o << ind << "</" << xmlName << ">\n";
                return;
            }
            // A system variable never writes its children, and a node without children closes
            // itself.
            if (!e->first || e->elemType == FV_FO_SYS_VAR) {
                o << "/>\n";
                return;
            }
            o << ">\n";
            for (Handle c = e->first; c; c = d_.element(c)->next)
                element(c, depth + 1);
            o << ind << "</" << xmlName << ">\n";
            return;
        }
        o << ind << "<element tag=\"" << esc(d_.tagOf(h), false) << "\"";
        std::string label = e->storedString(FP_ContextLabel);
        if (!label.empty())
            o << " label=\"" << esc(label, false) << "\"";
        if (std::string user = e->storedString(FP_UserString); !user.empty())
            o << " user-string=\"" << esc(user, false) << "\"";
        if (e->storedInt(FP_ElementIsCollapsed))
            o << " collapsed=\"yes\"";
        // FV_ATTR_DISP_REQSPEC is both the value read when nothing is stored and the one not
        // written, so only other settings appear.
        if (int shown = int(e->storedInt(FP_AttrDisplay, FV_ATTR_DISP_REQSPEC)); shown != FV_ATTR_DISP_REQSPEC)
            o << " attribute-display=\"" << shown << "\"";
        tablePartAttrs(*e, "table-format");
        // Structured elements use the marker-, xref- and variable- prefixed keys, with the format
        // key chosen by whether this is a cross-reference.
        anchorAttrs(*e, "marker-type", "marker-text", e->elemType == FV_FO_XREF ? "xref-format" : "variable-format",
                    "xref-source", "xref-file");
        if (e->elemType == FV_FO_TBL_ROW && e->object)
            if (Object *row = s_.store().find(e->object))
                o << attrsText(propAttrs(d_, *row, PropPlace::Row));
        // A variable's text is its format's: it is not written.
        bool variable = e->elemType == FV_FO_SYS_VAR && varFormatOf(*e);
        bool frame = e->elemType == FV_FO_GRAPHIC && frameWorthWriting(e->object);
        // Self-closing only when there are no attributes, nothing under it to write and no frame
        // worth writing.
        if (e->attrs.empty() && (!e->first || variable) && !frame) {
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
        if (frame)
            graphic(e->object, depth + 1);
        // Starting at 0 for a variable makes the loop write no children.
        for (Handle c = variable ? 0 : e->first; c; c = d_.element(c)->next)
            element(c, depth + 1);
        o << ind << "</element>\n";
    }

    // What a table or cell carries for its object, as attributes.
    void tablePartAttrs(const Element &e, const char *formatKey)
    {
        // Appends to o directly, unlike the functions that return attribute text.
        Object *obj = e.object ? s_.store().find(e.object) : nullptr;
        if (obj && e.elemType == FV_FO_TBL) {
            std::string fmt = obj->storedString(FP_TblTag);
            if (!fmt.empty())
                o << " " << formatKey << "=\"" << esc(fmt, false) << "\"";
            // Only "below" is written; above is the default read back when nothing is stored.
            if (obj->storedInt(FP_TblTitlePosition, FV_TBL_TITLE_ABOVE) == FV_TBL_TITLE_BELOW)
                o << " title-position=\"below\"";
            // Column widths are written only when stored as an integer list, each in points,
            // space-separated.
            if (const Value *w = obj->stored(FP_TblColWidths); w && std::holds_alternative<std::vector<int32_t>>(*w)) {
                std::string list;
                for (int32_t m : std::get<std::vector<int32_t>>(*w))
                    list += (list.empty() ? "" : " ") + pointsOf(m);
                o << " column-widths=\"" << list << "\"";
            }
        }
        if (obj && e.elemType == FV_FO_TBL_CELL) {
            Value r;
            // The override ruling is read as an id and written by the name of the format it
            // resolves to; a handle that is not a named object writes nothing.
            obj->get(FP_CellOverrideBottomRuling, PType::Id, r);
            auto *rf = dynamic_cast<NamedObject *>(s_.store().find(Handle(std::get<int64_t>(r))));
            if (rf)
                o << " bottom-ruling=\"" << esc(rf->name, false) << "\"";
            // Use of the override ruling is a separate flag, written only when nonzero.
            if (obj->storedInt(FP_CellUseOverrideBRuling))
                o << " use-bottom-ruling=\"yes\"";
        }
    }

    // A table in an unstructured paragraph (its elements are hidden): its
    // title and cells are one paragraph each, written with the
    // paragraph's own properties.
    void looseTable(const Element &t, int depth)
    {
        // Writes the table as a table element holding its title and its parts of rows and cells,
        // each title and cell with its paragraph's attributes and its child elements.
        std::string ind(size_t(depth) * 2, ' ');
        o << ind << "<table";
        tablePartAttrs(t, "format");
        o << ">\n";
        // Writes a title or cell as one paragraph: its table-part attributes, its paragraph's
        // attributes, then its children one level deeper.
        auto onePgf = [&](const Element &e, const char *tag, int at) {
            std::string in(size_t(at) * 2, ' ');
            o << in << "<" << tag;
            tablePartAttrs(e, "format");
            if (Pgf *p = d_.pgf(e.pgf))
                o << pgfAttrs(*p);
            if (!e.first) {
                o << "/>\n";
                return;
            }
            o << ">\n";
            for (Handle c = e.first; c; c = d_.element(c)->next)
                element(c, at + 1);
            o << in << "</" << tag << ">\n";
        };
        for (Handle ph = t.first; ph; ph = d_.element(ph)->next) {
            const Element &part = *d_.element(ph);
            // Parts whose type has no tag in kLooseTableParts, an empty string, are skipped.
            const char *tag = nameOfType(kLooseTableParts, part.elemType);
            if (!*tag)
                continue;
            if (part.elemType == FV_FO_TBL_TITLE) {
                onePgf(part, tag, depth + 1);
                continue;
            }
            o << ind << "  <" << tag << ">\n";
            for (Handle rh = part.first; rh; rh = d_.element(rh)->next) {
                const Element &row = *d_.element(rh);
                o << ind << "    <row";
                if (Object *ro = row.object ? s_.store().find(row.object) : nullptr)
                    o << attrsText(propAttrs(d_, *ro, PropPlace::Row));
                o << ">\n";
                for (Handle ch = row.first; ch; ch = d_.element(ch)->next)
                    onePgf(*d_.element(ch), "cell", depth + 3);
                o << ind << "    </row>\n";
            }
            o << ind << "  </" << tag << ">\n";
        }
        o << ind << "</table>\n";
    }

    // Gives the named object only when the document owns it; a missing handle, an object of
    // another kind, or one owned elsewhere gives null.
    NamedObject *namedIn(Handle h)
    {
        auto *n = dynamic_cast<NamedObject *>(s_.store().find(h));
        return n && d_.owned.count(h) ? n : nullptr;
    }

    // Null unless the element has an object whose stored format id is a named object the document
    // owns.
    NamedObject *varFormatOf(const Element &e)
    {
        Object *v = e.object ? s_.store().find(e.object) : nullptr;
        return v ? namedIn(Handle(v->storedInt(FP_VarFmt))) : nullptr;
    }

    // The data of a marker, variable or cross-reference, under these
    // attribute names.
    void anchorAttrs(const Element &e, const char *mType, const char *mText, const char *fmt,
                     const char *source, const char *file)
    {
        // Writes nothing when the element has no object; each value is written only when nonempty,
        // and formats and marker types by name.
        Object *a = e.object ? s_.store().find(e.object) : nullptr;
        if (!a)
            return;
        auto put = [&](const char *key, const std::string &v) {
            if (!v.empty())
                o << " " << key << "=\"" << esc(v, false) << "\"";
        };
        // Names come through namedIn, so an id that is not the document's own gives an empty name
        // and no attribute.
        auto nameOf = [&](int prop) {
            NamedObject *n = namedIn(Handle(a->storedInt(prop)));
            return n ? n->name : std::string();
        };
        if (e.elemType == FV_FO_MARKER) {
            put(mText, a->storedString(FP_MarkerText));
            put(mType, nameOf(FP_MarkerTypeId));
        } else if (e.elemType == FV_FO_SYS_VAR) {
            put(fmt, nameOf(FP_VarFmt));
        } else if (e.elemType == FV_FO_XREF) {
            put(fmt, nameOf(FP_XRefFmt));
            put(source, a->storedString(FP_XRefSrcText));
            put(file, a->storedString(FP_XRefFile));
        }
    }

    // A paragraph of an unstructured flow or footnote.
    void loosePgf(Pgf &p, int depth)
    {
        // The paragraph's content is the child list of its holder element; with no holder or no
        // children the paragraph closes itself.
        std::string ind(size_t(depth) * 2, ' ');
        o << ind << "<paragraph" << pgfAttrs(p);
        Element *hold = d_.element(p.holder);
        if (!hold || !hold->first) {
            o << "/>\n";
            return;
        }
        o << ">\n";
        for (Handle c = hold->first; c; c = d_.element(c)->next)
            element(c, depth + 1);
        o << ind << "</paragraph>\n";
    }

    // Gives format, then number, then the paragraph properties, each only when present; an empty
    // result means nothing was set.
    std::string pgfAttrs(Pgf &p)
    {
        std::string attrs;
        std::string fmt = p.storedString(FP_Name), num = p.storedString(FP_PgfNumber);
        if (!fmt.empty())
            attrs += " format=\"" + esc(fmt, false) + "\"";
        if (!num.empty())
            attrs += " number=\"" + esc(num, false) + "\"";
        return attrs + attrsText(propAttrs(d_, p, PropPlace::Paragraph));
    }

    // Writes each flow in the order of d_.flows: its text frames, its element tree if structured,
    // then its paragraphs or their settings.
    void flows()
    {
        for (Handle fh : d_.flows) {
            Flow *f = d_.flow(fh);
            bool shown = false;       // by a text frame in a frame, which names it by number
            // The id is needed only when some text frame of this flow sits inside another graphic,
            // whose attributes name the flow by that number.
            for (Handle th : f->frames)
                shown = shown || static_cast<TextFrame *>(s_.store().find(th))->parent;
            o << "  <flow name=\"" << esc(f->name, false) << "\"" << (fh == d_.mainFlow ? " main=\"yes\"" : "");
            if (shown)
                o << " id=\"" << flowNumber(fh) << "\"";
            o << ">\n";
            for (Handle th : f->frames) {
                auto *tf = static_cast<TextFrame *>(s_.store().find(th));
                // Frames inside another graphic are written with that graphic, not here.
                if (tf->parent)
                    continue;
                // A page by its place among those of its kind, from 1.
                const char *key = "page";
                size_t page = 0;
                // Searches all three page lists; a page in none of them leaves page="0". E.g. a
                // frame on the second master page gives master-page="2".
                for (auto [k, pages] : {std::pair{"page", &d_.bodyPages}, std::pair{"master-page", &d_.masterPages},
                                        std::pair{"reference-page", &d_.refPages}})
                    for (size_t i = 0; i < pages->size(); ++i)
                        if ((*pages)[i] == tf->page)
                            key = k, page = i + 1;
                o << "    <text-frame " << key << "=\"" << page << "\"";
                if (tf->paragraphs)
                    o << " paragraphs=\"" << tf->paragraphs << "\"";
                o << "/>\n";
            }
            if (f->root)
                element(f->root, 2);
            // What a user set on paragraphs: on the paragraph itself in an
            // unstructured flow, by its place among the flow's in another.
            d_.settle();
            int at = 0;
            // at counts every paragraph in the chain, written or not, so a paragraph-props index
            // is a place in the whole chain.
            for (Handle h = f->first; h; ++at) {
                Pgf *p = d_.pgf(h);
                std::string attrs = pgfAttrs(*p);
                // A paragraph with a holder is unstructured and written whole with its content.
                if (p->holder) {
                    loosePgf(*p, 2);
                } else if (!f->root) {
                    // A table's, written with its table.
                } else if (!attrs.empty()) {
                    o << "    <paragraph-props at=\"" << at << "\"" << attrs << "/>\n";
                }
                h = p->gnext;
            }
            o << "  </flow>\n";
        }
    }

    // Writes a level of book components and, recursively, their children one level deeper.
    void components(const std::vector<Handle> &level, int depth)
    {
        std::string ind(size_t(depth) * 2, ' ');
        for (Handle ch : level) {
            auto *c = static_cast<BookComponent *>(s_.store().find(ch));
            int64_t type = c->storedInt(FP_ComponentType, FV_BK_FILE);
            o << ind << "<component path=\"" << esc(c->path, false) << "\"";
            // Files are the default type and write no type; any other value is written as folder
            // or group.
            if (type != FV_BK_FILE)
                o << " type=\"" << (type == FV_BK_FOLDER ? "folder" : "group") << "\"";
            o << " tag=\"" << esc(d_.tagOf(c->bookElement), false) << "\"";
            if (c->storedInt(FP_ComponentIsSelected))
                o << " selected=\"yes\"";
            std::string ex = c->storedString(FP_ComponentDisplayText);
            if (!ex.empty())
                o << " exclude=\"" << esc(ex, false) << "\"";
            int64_t gen = c->storedInt(FP_BookComponentType, FV_BK_NOT_GENERATABLE);
            if (gen != FV_BK_NOT_GENERATABLE)
                o << " generated=\"" << generatedTypeName(int(gen)) << "\"";
            // generate="no" appears only when a zero is stored; 1 is the default when nothing is
            // stored.
            if (!c->storedInt(FP_GenerateInclude, 1))
                o << " generate=\"no\"";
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

// Gives the whole file text, or an empty string when the handle is not a document. A book gets its
// catalog, settings and components; a document gets catalog, settings, formats, pages and flows,
// in that order.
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

// Says whether property num of an object of this kind is kept in the file, first by the explicit
// list, then by rules for whole kinds.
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
        {kDoc, FP_Label}, {kDoc, 133}, {kDoc, 155}, {kDoc, 156}, {kDoc, FP_NewElemAttrEditing},
        {kBook, FP_Label}, {kBook, 133}, {kBook, 155}, {kBook, 156}, {kBook, FP_NewElemAttrEditing},
        {kElement, FP_ContextLabel}, {kElement, FP_UserString}, {kElement, FP_ElementIsCollapsed}, {kElement, FP_AttrDisplay},
        {kMarker, FP_MarkerText}, {kMarker, FP_MarkerTypeId}, {kVariable, FP_VarFmt},
        {kXRef, FP_XRefFile}, {kXRef, FP_XRefFmt}, {kXRef, FP_XRefSrcText},
        {kVarFmt, FP_Fmt}, {kCondFmt, FP_CondFmtIsShown}, {kTable, FP_TblTag},
        {kTable, FP_TblTitlePosition}, {kTable, FP_TblColWidths},
        {kCell, FP_CellOverrideBottomRuling}, {kCell, FP_CellUseOverrideBRuling},
        {kTblFmt, FP_TblTitlePosition}, {kRulingFmt, FP_Pen}, {kRulingFmt, FP_RulingPenWidth},
        {kRulingFmt, FP_RulingSep}, {kRulingFmt, FP_RulingLines},
        {kPgf, FP_Name}, {kPgf, FP_PgfNumber},
        {kBookComponent, FP_Name}, {kBookComponent, FP_ComponentIsSelected},
        {kBookComponent, FP_ComponentDisplayText}, {kBookComponent, FP_ComponentType},
        {kBookComponent, FP_GenerateInclude}, {kBookComponent, FP_BookComponentType},
        {kFlow, FP_Name}, {kBodyPage, FP_Name}, {kBodyPage, FP_MasterPage},
        {kMasterPage, FP_Name}, {kRefPage, FP_Name},
    };
    // The table is scanned in full; a match returns at once.
    for (const Held &h : kHeld)
        if (h.kind == kind && h.num == num)
            return true;
    // Graphics keep all they hold but the selection.
    if (isGraphicKind(kind))
        return num != FP_GraphicIsSelected;
    // Formats and colours keep all they hold in the file, and paragraphs
    // and rows their properties.
    if (kind == kPgfFmt || kind == kCharFmt || kind == kCondFmt || kind == kColor)
        return true;
    // Paragraphs and rows keep only the numbers counted as their properties.
    if ((kind == kPgf && isPropNum(PropPlace::Paragraph, num)) || (kind == kRow && isPropNum(PropPlace::Row, num)))
        return true;
    // Names of definitions and formats.
    return num == FP_Name && (kind == kElementDef || kind == kPgfFmt || kind == kCharFmt ||
                                 kind == kVarFmt || kind == kCondFmt || kind == kColor ||
                                 kind == kTblFmt || kind == kRulingFmt || kind == kMarkerType);
}

// Gives the depth of the structured tree under root, counting root as 1 and only children that
// have a definition; text runs add no depth. E.g. root, a child and a grandchild give 3; root 0
// gives 0.
static int treeDepth(Document &d, Handle root)
{
    int deepest = 0;
    // An explicit stack walks the tree without recursion.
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

// False for an unknown handle or when the book tree or any flow's tree is deeper than kMaxDepth.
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

// Checks the format first, so a document that does not fit fails before the file is opened and any
// existing file is left as it was.
bool saveDocumentFile(Session &session, Handle doc, const std::string &hostPath)
{
    if (!fitsTheFormat(session, doc))
        return false;
    // Truncates any existing file; binary mode writes newlines as they are.
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << writeDocumentXml(session, doc);
    // True only when the stream is still good after the write.
    return bool(out);
}

} // namespace fmsim
