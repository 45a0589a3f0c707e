// xml_entities.h -- reading XML whose internal subset declares entities,
// with their expansion bounded as XML readers bound it: a file of a few
// hundred bytes of nested references (or one large entity referenced many
// times) must not become gigabytes of text, nor may an entity that refers
// to itself be followed for ever. Both readers of the simulation (the
// document file format and XML instances) parse through here.
#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <map>
#include <string>

namespace fmsim {

// The bounds of one file's expansion. The text its references stand for
// (each reference counting kEntityReferenceCost bytes beside its text, so
// that references to empty entities are bounded too) may pass neither
// kEntityTextLimit bytes nor kEntityAmplification times the file's own
// size; below kEntityAmplificationFloor bytes the file's size does not
// matter, so that a small file with ordinary entities always reads.
// References nest at most kEntityDepthLimit deep.
constexpr size_t kEntityTextLimit = size_t{32} << 20;
constexpr size_t kEntityAmplification = 100;
constexpr size_t kEntityAmplificationFloor = size_t{1} << 20;
constexpr size_t kEntityReferenceCost = 16;
constexpr int kEntityDepthLimit = 40;

// Why a read stops, and the line of the file it stands on (0: unknown).
struct XmlRefused {
    std::string what;
    long line = 0;

    // "line 14: what", as the readers report a load error.
    std::string text() const;
};

// The bytes one file's references have expanded to so far.
class EntityBudget {
public:
    explicit EntityBudget(size_t fileBytes);
    // False once the expansion passes the file's limit.
    bool charge(size_t bytes);
    // The reason a read gives when it passes the limit.
    std::string refusal() const;

private:
    size_t limit_;
    size_t used_ = 0;
};

// `xml` parsed without the network or a DTD read from anywhere, its
// entity references kept as references; the parser's own expansion (it
// expands an entity the first time an attribute value refers to it, to
// check it) is bounded by the file's budget. nullptr with the reason when
// the text is not well-formed XML or expands too far; the document is
// the caller's to free.
xmlDocPtr parseXml(const std::string &xml, XmlRefused &why);

// The text that a parsed document's references stand for, expanded within
// the bounds of the file's budget.
class EntityText {
public:
    EntityText(xmlDocPtr doc, size_t fileBytes);
    // The text of a reference node: a declared internal entity's
    // replacement, the references in it expanded and markup in it giving
    // its text; "" for an external or undeclared entity. Each reference is
    // expanded (and counted) once. Throws XmlRefused past a bound.
    const std::string &of(const xmlNode *ref);
    // An attribute's value, its references expanded. Throws XmlRefused
    // past a bound.
    std::string valueOf(const xmlAttr *a);

private:
    // `line`: where the reference stands, for the reason of a refusal.
    void expand(std::string &out, const xmlNode *ref, long line);

    xmlDocPtr doc_;
    EntityBudget budget_;
    std::map<const xmlNode *, std::string> done_;
};

} // namespace fmsim
