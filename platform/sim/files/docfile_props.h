// docfile_props.h -- how the document file format spells the properties
// of formats, colours, paragraphs, text runs and table rows: one XML
// attribute a property, named by its role ("weight", "color",
// "conditions" ...). The reader (docfile_reader.cpp) and the default
// catalog (formats.cpp) both go through it, so a format reads as it is
// written.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/model/documents.h"

namespace fmsim {

// What carries the properties: a format of an object type, a paragraph,
// a run of text, a table row.
enum class PropPlace { PgfFmt, CharFmt, CondFmt, Color, VarFmt, Paragraph, Run, Row, None };

PropPlace placeOfFormat(int objType);

using Attrs = std::vector<std::pair<std::string, std::string>>;

// The attributes of what the object (or the run's properties) holds of
// its own, in a fixed order; references by name.
Attrs propAttrs(const Document &d, const Object &o, PropPlace place);
Attrs runAttrs(const Document &d, const std::map<int, Value> &props);

// Whether the key is a property attribute of that place.
bool isPropAttr(PropPlace place, const std::string &key);
// Whether the property is kept in the file at that place.
bool isPropNum(PropPlace place, int num);
// Sets one property from its attribute; "" when done, else the reason
// ("unknown colour Blue").
std::string applyPropAttr(const Document &d, Object &o, PropPlace place, const std::string &key,
                          const std::string &value);
std::string applyRunAttr(const Document &d, std::map<int, Value> &props, const std::string &key,
                         const std::string &value);

} // namespace fmsim
