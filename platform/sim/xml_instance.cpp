// xml_instance.cpp -- writing and reading plain XML instances.
#include "platform/sim/xml_instance.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>

#include "platform/fapi_elements.h"

namespace fmsim {

namespace {

// This is the deepest element level handled: a deeper level written is silently left out, while a
// deeper level read fails the whole load.
const int kMaxDepth = 400;

// Escapes for element text or, with attr, for a double-quoted attribute value, where quotes become
// &quot;. Control characters below 0x20 other than newline and tab become hex references (0x01
// gives &#x1;), except 0x08, which is written as a tab.
std::string escape(const std::string &s, bool attr)
{
    std::string out;
    for (unsigned char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attr ? "&quot;" : "\""; break;
        default:
            if (c < 0x20 && c != '\n' && c != '\t') {
                char buf[16];
                std::snprintf(buf, sizeof buf, "&#x%X;", c);
                out += c == 0x08 ? std::string("\t") : std::string(buf);   // FrameMaker's tab
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

// An element without a definition is text; a defined element is written as its tag, its attributes
// that have values, and then either /> or its children followed by an end tag.
void writeElement(Document &d, Handle h, std::string &out, int depth)
{
    Element *e = d.element(h);
    if (!e || depth > kMaxDepth)
        return;
    if (!e->def) {
        out += escape(e->text, false);
        return;
    }
    std::string tag = d.tagOf(h);
    out += "<" + tag;
    for (const AttrRec &a : d.attributesOf(h)) {
        // An attribute without values is left out rather than written as an empty value.
        if (a.values.empty())
            continue;
        std::string joined;
        for (size_t i = 0; i < a.values.size(); ++i)
            joined += (i ? " " : "") + a.values[i];
        out += " " + a.name + "=\"" + escape(joined, true) + "\"";
    }
    if (!e->first) {
        out += "/>";
        return;
    }
    out += ">";
    // Children are followed through next links; a next handle that names no element ends the walk.
    for (Handle c = e->first; c; c = d.element(c) ? d.element(c)->next : 0)
        writeElement(d, c, out, depth + 1);
    out += "</" + tag + ">";
}

// Builds document elements from a libxml2 tree, adding to the catalog each tag and each attribute
// name not already declared there.
struct Builder {
    Document &d;
    ElementDef &defFor(const std::string &tag)
    {
        if (ElementDef *def = d.defByName(tag))
            return *def;
        return d.addDef(tag);
    }
    Handle element(xmlNode *n, int depth)
    {
        // Returning 0 travels up through every caller, so the whole tree is refused, not only the
        // deep branch.
        if (depth > kMaxDepth)
            return 0;
        std::string tag = reinterpret_cast<const char *>(n->name);
        ElementDef &def = defFor(tag);
        std::vector<AttrRec> attrs;
        for (xmlAttr *a = n->properties; a; a = a->next) {
            std::string nm = reinterpret_cast<const char *>(a->name);
            xmlChar *v = xmlNodeListGetString(n->doc, a->children, 1);
            // Each XML attribute becomes exactly one string value, never split on blanks; a null
            // string from libxml2 becomes one empty value.
            AttrRec r{nm, {v ? reinterpret_cast<const char *>(v) : ""}};
            xmlFree(v);
            bool declared = false;
            for (const auto &ad : def.attrDefs)
                declared = declared || ad.name == nm;
            // An undeclared name is added to the definition with a default-constructed AttrDefRec,
            // so a later element of the same tag finds it declared.
            if (!declared) {
                AttrDefRec ad;
                ad.name = nm;
                def.attrDefs.push_back(ad);
            }
            attrs.push_back(std::move(r));
        }
        Element &e = d.newElement(def.handle());
        Handle h = e.handle();
        e.attrs = std::move(attrs);
        for (xmlNode *c = n->children; c; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) {
                Handle child = element(c, depth + 1);
                if (!child)
                    return 0;
                d.appendChild(h, child);
            } else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
                std::string text = reinterpret_cast<const char *>(c->content ? c->content : BAD_CAST "");
                // Text made only of blanks, tabs and line ends is dropped; any other text is kept
                // whole, blanks included.
                if (text.find_first_not_of(" \t\r\n") != std::string::npos)
                    d.appendChild(h, d.newText(text).handle());
            }
        }
        return h;
    }
};

} // namespace

std::string writeXmlInstance(Session &session, Handle doc, const std::string &structApp)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (!structApp.empty())
        out += "<?hv-structure-application " + escape(structApp, false) + "?>\n";
    Document *d = session.area<DocState>().doc(doc);
    // A missing document, main flow or root writes only the prolog and the final line end.
    if (d && d->mainFlow)
        if (Flow *f = d->flow(d->mainFlow); f && f->root)
            writeElement(*d, f->root, out, 0);
    out += "\n";
    return out;
}

LoadResult loadXmlInstance(Session &session, const std::string &xml, const std::string &path)
{
    LoadResult res;
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network, and the other two
    // flags silence its error and warning output; failure is judged only by the missing root.
    xmlDocPtr x = xmlReadMemory(xml.data(), int(xml.size()), "instance.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlNode *root = x ? xmlDocGetRootElement(x) : nullptr;
    if (!root) {
        if (x)
            xmlFreeDoc(x);
        res.error = "not well-formed XML";
        return res;
    }
    DocState &st = session.area<DocState>();
    Document &d = st.newDocument(path);
    // Every loaded document gets a Body paragraph format and the flow A, which receives the
    // element tree below.
    d.addNamed(FO_PgfFmt, "Body");
    Flow &flow = d.addFlow("A", true);
    Builder b{d};
    Handle top = b.element(root, 0);
    xmlFreeDoc(x);
    if (!top) {
        // On failure the new document is closed, so no half-built document stays open in DocState.
        st.close(d.handle());
        res.error = "elements nested too deep";
        return res;
    }
    flow.root = top;
    // Building the tree marks the document changed, and this resets that so a freshly loaded
    // document starts unmodified.
    d.modified = false;
    res.doc = d.handle();
    return res;
}

} // namespace fmsim
