// docfile_names.h -- what the reader and the writer of the document file
// format (docfile_reader.cpp, docfile_writer.cpp) both spell the same way:
// the words for element, attribute and format types, anchored objects and
// table parts, and the nesting limit. Only those two files include it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/fapi_elements.h"

namespace fmsim::docfile {

inline constexpr int kMaxDepth = 400;

struct TypeName {
    int type;
    const char *name;
};

inline constexpr TypeName kElemTypes[] = {
    {FV_FO_CONTAINER, "container"}, {FV_FO_SYS_VAR, "system-variable"},
    {FV_FO_XREF, "cross-reference"}, {FV_FO_MARKER, "marker"},
    {FV_FO_FOOTNOTE, "footnote"}, {FV_FO_GRAPHIC, "graphic"},
    {FV_FO_EQN, "equation"}, {FV_FO_TBL, "table"},
    {FV_FO_TBL_TITLE, "table-title"}, {FV_FO_TBL_HEADING, "table-heading"},
    {FV_FO_TBL_BODY, "table-body"}, {FV_FO_TBL_FOOTING, "table-footing"},
    {FV_FO_TBL_ROW, "table-row"}, {FV_FO_TBL_CELL, "table-cell"},
};

inline constexpr TypeName kAttrTypes[] = {
    {FV_AT_STRING, "string"}, {FV_AT_STRINGS, "strings"}, {FV_AT_CHOICES, "choice"},
    {FV_AT_INTEGER, "integer"}, {FV_AT_INTEGERS, "integers"}, {FV_AT_REAL, "real"},
    {FV_AT_REALS, "reals"}, {FV_AT_UNIQUE_ID, "unique-id"},
    {FV_AT_UNIQUE_IDREF, "id-reference"}, {FV_AT_UNIQUE_IDREFS, "id-references"},
};

inline constexpr TypeName kFormatTypes[] = {
    {FO_PgfFmt, "paragraph"}, {FO_CharFmt, "character"}, {FO_CondFmt, "condition"},
    {FO_VarFmt, "variable"}, {FO_Color, "color"}, {FO_MarkerType, "marker-type"},
    {FO_TblFmt, "table"}, {FO_XRefFmt, "cross-reference"}, {FO_RulingFmt, "ruling"},
};

// Anchored objects without an element of their own (in unstructured
// flows), by the XML element that holds one.
inline constexpr TypeName kAnchorTags[] = {
    {FV_FO_MARKER, "marker"}, {FV_FO_SYS_VAR, "variable"},
    {FV_FO_XREF, "cross-reference"}, {FV_FO_FOOTNOTE, "footnote"},
    {FV_FO_GRAPHIC, "anchored-frame"},
};

// The parts of a table in unstructured text, by the XML element of each.
inline constexpr TypeName kLooseTableParts[] = {
    {FV_FO_TBL_TITLE, "title"}, {FV_FO_TBL_HEADING, "heading"},
    {FV_FO_TBL_BODY, "body"}, {FV_FO_TBL_FOOTING, "footing"},
};

inline constexpr TypeName kTitlePositions[] = {
    {FV_TBL_NO_TITLE, "none"}, {FV_TBL_TITLE_ABOVE, "above"}, {FV_TBL_TITLE_BELOW, "below"},
};

template <size_t N>
int typeByName(const TypeName (&table)[N], const std::string &name)
{
    for (const TypeName &t : table)
        if (name == t.name)
            return t.type;
    return -1;
}

template <size_t N>
const char *nameOfType(const TypeName (&table)[N], int type)
{
    for (const TypeName &t : table)
        if (t.type == type)
            return t.name;
    return "";
}

} // namespace fmsim::docfile
