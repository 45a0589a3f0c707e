// formats.h -- paragraph formats, character formats, condition formats
// and colours as objects with properties; the character properties of
// text runs; what a document's catalogs hold when it is new.
//
// A paragraph's properties are its own: its tag (FP_Name) names a
// format, and applying that format (its property list) copies the
// format's values onto it. A character format leaves every property it
// never set "as is": its property list holds only those it sets, so
// applying one format after another keeps what the first set and the
// second leaves alone. Text takes the font of its paragraph where it
// sets none of its own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sim/model/documents.h"

namespace fmsim {

// A format or colour of a document (object types 32 to 35).
class Format : public NamedObject {
public:
    Format(Kind kind, Handle h, int objType) : NamedObject(kind, h, objType) {}
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

// Whether objects of this named type are Formats.
bool isFormatType(int objType);

// ---- Text properties --------------------------------------------------

struct TextPropSpec {
    int num;
    PType type;
    bool font;        // unset on a run: the paragraph's value
};
// The character properties a text run keeps, in property-number order.
const std::vector<TextPropSpec> &textPropSpecs();
const TextPropSpec *textPropSpec(int num);
// The value of a text property of a run in a paragraph (either may be
// missing: then the declared initial value).
Value textPropValue(const Element *run, const Pgf *pgf, const TextPropSpec &spec);
// Whether a value may be set as that text property in the document: a
// colour must be one of its colours, conditions its condition formats.
bool textPropAcceptable(const Document &d, int num, const Value &v);

// Text properties that name formats, by name (for the clipboard, which
// may carry them into another document) and back; names the target
// document lacks are dropped.
std::map<int, Value> textPropsByName(const Document &d, const std::map<int, Value> &props);
std::map<int, Value> textPropsByHandle(const Document &d, const std::map<int, Value> &props);

// ---- Property lists -------------------------------------------------

// Whether F_ApiGetProps lists the property of the object: everything
// declared, except what a character format leaves as it is.
bool listsProperty(const Object &o, const PropSpec &spec);

// ---- Catalogs ---------------------------------------------------------

// Every named object type a document's catalogs hold, in the order they
// are made (colours before the formats that name them).
const std::vector<int> &catalogTypes();
// The new document's catalog of one type: its names with, for the kinds
// that have them, their properties as the file format spells them.
struct CatalogEntry {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attrs;
};
const std::vector<CatalogEntry> &defaultCatalog(int objType);
// Adds a new document's catalog of that type (every type: all of them).
void addDefaultCatalog(Document &d, int objType);
void addDefaultCatalogs(Document &d);

// After a colour or condition format went: text, paragraphs, formats and
// rows that named it no longer do.
void forgetFormat(Document &d, Handle fmt);

} // namespace fmsim
