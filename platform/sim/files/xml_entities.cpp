// xml_entities.cpp -- parsing XML and expanding its entities within bounds.
#include "platform/sim/files/xml_entities.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace fmsim {

std::string XmlRefused::text() const
{
    return (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + what;
}

EntityBudget::EntityBudget(size_t fileBytes)
    : limit_(fileBytes > kEntityTextLimit / kEntityAmplification
                 ? kEntityTextLimit
                 : std::max(kEntityAmplificationFloor, fileBytes * kEntityAmplification))
{
}

bool EntityBudget::charge(size_t bytes)
{
    used_ = bytes > limit_ - std::min(used_, limit_) ? limit_ + 1 : used_ + bytes;
    return used_ <= limit_;
}

std::string EntityBudget::refusal() const
{
    return "entities expand to more than " + std::to_string(limit_) + " bytes";
}

namespace {

// What the parser's entity look-ups are charged to. libxml2 parses an
// entity's content in a context of its own, which shares the document
// context's handlers and private pointer; `doc` is the document's, whose
// input is where the reference stands in the file.
struct ParseGuard {
    xmlParserCtxtPtr doc = nullptr;
    EntityBudget budget;
    bool refused = false;
    long line = 0;
};

// Every expansion the parser makes begins with a look-up, so charging
// each look-up the entity's text bounds its work however the references
// nest. Past the limit the context stops: its loops end at once, and
// every later look-up (in any context) stops its own.
xmlEntityPtr charged(void *ctx, xmlEntityPtr ent)
{
    auto *c = static_cast<xmlParserCtxtPtr>(ctx);
    auto *g = static_cast<ParseGuard *>(c->_private);
    if (ent && !g->refused && !g->budget.charge(size_t(std::max(ent->length, 0)) + kEntityReferenceCost)) {
        g->refused = true;
        g->line = g->doc->input ? g->doc->input->line : 0;
    }
    if (g->refused)
        xmlStopParser(c);
    return ent;
}

xmlEntityPtr lookUpEntity(void *ctx, const xmlChar *name)
{
    return charged(ctx, xmlSAX2GetEntity(ctx, name));
}

xmlEntityPtr lookUpParameterEntity(void *ctx, const xmlChar *name)
{
    return charged(ctx, xmlSAX2GetParameterEntity(ctx, name));
}

// libxml2's tree builder hangs each attribute on its element by walking
// the element's attributes to the last: an element of n attributes takes
// n * n / 2 steps. The attributes of a long list are handed to it a piece
// at a time, each piece on a stand-in child of the element; the piece's
// attributes, made by libxml2 as it makes any, move onto the element
// behind the last one, and the stand-in is ended and dropped.
constexpr int kAttributePiece = 64;

void startElement(void *ctx, const xmlChar *localname, const xmlChar *prefix, const xmlChar *uri, int namespaceCount,
                  const xmlChar **namespaces, int attributeCount, int defaultedCount, const xmlChar **attributes)
{
    if (attributeCount <= kAttributePiece) {
        xmlSAX2StartElementNs(ctx, localname, prefix, uri, namespaceCount, namespaces, attributeCount,
                              defaultedCount, attributes);
        return;
    }
    auto *c = static_cast<xmlParserCtxtPtr>(ctx);
    // The defaulted attributes (from the DTD) come last; each piece says
    // how many of its own are.
    const int written = attributeCount - defaultedCount;
    auto defaultedIn = [written](int from, int n) { return std::max(0, from + n - std::max(from, written)); };
    const int depth = c->nodeNr;
    xmlSAX2StartElementNs(ctx, localname, prefix, uri, namespaceCount, namespaces, kAttributePiece,
                          defaultedIn(0, kAttributePiece), attributes);
    if (c->nodeNr != depth + 1)
        return;   // not made (out of memory): the parser stops on its own
    xmlNodePtr element = c->node;
    xmlAttrPtr last = element->properties;
    while (last && last->next)
        last = last->next;
    for (int from = kAttributePiece; from < attributeCount && !c->disableSAX; from += kAttributePiece) {
        const int n = std::min(kAttributePiece, attributeCount - from);
        xmlSAX2StartElementNs(ctx, localname, prefix, uri, 0, nullptr, n, defaultedIn(from, n), attributes + 5 * from);
        if (c->nodeNr != depth + 2)
            return;
        xmlNodePtr piece = c->node;
        for (xmlAttrPtr a = piece->properties; a; a = a->next) {
            a->parent = element;
            if (!a->next) {
                if (last) {
                    last->next = piece->properties;
                    piece->properties->prev = last;
                } else {
                    element->properties = piece->properties;
                }
                last = a;
                break;
            }
        }
        piece->properties = nullptr;
        xmlSAX2EndElementNs(ctx, localname, prefix, uri);
        xmlUnlinkNode(piece);
        xmlFreeNode(piece);
    }
}

} // namespace

xmlDocPtr parseXml(const std::string &xml, XmlRefused &why)
{
    xmlInitParser();
    xmlParserCtxtPtr c = xmlCreateMemoryParserCtxt(xml.data(), int(xml.size()));
    if (!c) {
        // libxml2 makes no context for an empty text: it has no document
        // on its first line.
        why = XmlRefused{"not well-formed XML", 1};
        return nullptr;
    }
    // XML_PARSE_HUGE lifts libxml2's nesting limit (256) above the
    // readers' own, which they check with messages of their own; it also
    // lifts libxml2's bounds on expansion, which the guard sets instead.
    xmlCtxtUseOptions(c, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    ParseGuard guard{c, EntityBudget(xml.size())};
    c->_private = &guard;
    c->sax->getEntity = lookUpEntity;
    c->sax->getParameterEntity = lookUpParameterEntity;
    c->sax->startElementNs = startElement;
    xmlParseDocument(c);
    xmlDocPtr doc = c->myDoc;
    c->myDoc = nullptr;
    if (guard.refused) {
        why = XmlRefused{guard.budget.refusal(), guard.line};
    } else if (!c->wellFormed || !doc) {
        why = XmlRefused{c->lastError.code == XML_ERR_ENTITY_LOOP ? "an entity refers to itself"
                                                                   : "not well-formed XML",
                         c->lastError.line};
    } else {
        xmlFreeParserCtxt(c);
        return doc;
    }
    xmlFreeParserCtxt(c);
    if (doc)
        xmlFreeDoc(doc);
    return nullptr;
}

EntityText::EntityText(xmlDocPtr doc, size_t fileBytes) : doc_(doc), budget_(fileBytes)
{
}

const std::string &EntityText::of(const xmlNode *ref)
{
    auto at = done_.find(ref);
    if (at != done_.end())
        return at->second;
    std::string out;
    expand(out, ref, xmlGetLineNo(ref));
    return done_.emplace(ref, std::move(out)).first->second;
}

std::string EntityText::valueOf(const xmlAttr *a)
{
    std::string out;
    const long line = a->parent ? xmlGetLineNo(a->parent) : 0;
    for (const xmlNode *c = a->children; c; c = c->next) {
        if (c->type == XML_ENTITY_REF_NODE)
            expand(out, c, line);
        else if (c->type == XML_TEXT_NODE && c->content)
            out += reinterpret_cast<const char *>(c->content);
    }
    return out;
}

// Walked with a list of steps rather than by recursion: entities may hold
// elements nested as deep as the parser allows, below references nested
// as deep as the bound.
void EntityText::expand(std::string &out, const xmlNode *ref, long line)
{
    struct Step {
        const xmlNode *node;
        bool siblings;              // the node's following siblings come after it
        bool leave;                 // the innermost open entity's text ends here
    };
    std::vector<const xmlEntity *> open;
    std::vector<Step> todo{{ref, false, false}};
    while (!todo.empty()) {
        Step s = todo.back();
        todo.pop_back();
        if (s.leave) {
            open.pop_back();
            continue;
        }
        const xmlNode *n = s.node;
        if (s.siblings && n->next)
            todo.push_back({n->next, true, false});
        switch (n->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (n->content) {
                size_t len = std::strlen(reinterpret_cast<const char *>(n->content));
                if (!budget_.charge(len))
                    throw XmlRefused{budget_.refusal(), line};
                out.append(reinterpret_cast<const char *>(n->content), len);
            }
            break;
        case XML_ELEMENT_NODE:
            if (n->children)
                todo.push_back({n->children, true, false});
            break;
        case XML_ENTITY_REF_NODE: {
            const xmlEntity *ent = xmlGetDocEntity(doc_, n->name);
            if (!ent || ent->etype != XML_INTERNAL_GENERAL_ENTITY)
                break;
            if (std::find(open.begin(), open.end(), ent) != open.end())
                throw XmlRefused{"entity \"" + std::string(reinterpret_cast<const char *>(n->name)) +
                                     "\" refers to itself",
                                 line};
            if (open.size() >= size_t(kEntityDepthLimit))
                throw XmlRefused{"entity references nested deeper than " + std::to_string(kEntityDepthLimit) +
                                     " levels",
                                 line};
            if (!budget_.charge(kEntityReferenceCost))
                throw XmlRefused{budget_.refusal(), line};
            open.push_back(ent);
            todo.push_back({nullptr, false, true});
            if (ent->children)
                todo.push_back({ent->children, true, false});
            break;
        }
        default:
            break;         // comments and processing instructions are no text
        }
    }
}

} // namespace fmsim
