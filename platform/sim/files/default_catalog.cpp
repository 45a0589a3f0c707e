// default_catalog.cpp -- what the catalogs of a new document hold: its
// paragraph and character formats, colours, condition formats, marker
// types, system variables, cross-reference, table and ruling formats, as
// data spelled the way the document file format spells them.
#include <stdexcept>

#include "platform/fapi_formats.h"
#include "platform/sim/files/docfile_props.h"
#include "platform/sim/model/formats.h"

namespace fmsim {

namespace {

// Object types whose properties other areas of the model own: only the
// names are given here (a variable format's definition too).
const int kXRefFmtType = FO_XRefFmt;

// The catalogs a new document gets, in the order addDefaultCatalogs adds them; the reader's
// formats() walks this same list. Colours come first so that a later entry naming a colour, such
// as the Comment condition's Red, finds it in the document.
const std::vector<int> kCatalogTypes = {
    FO_Color, FO_CondFmt, FO_CharFmt, FO_PgfFmt, FO_VarFmt, kXRefFmtType, FO_TblFmt, FO_RulingFmt, FO_MarkerType,
};

using E = CatalogEntry;

// Colours as CMYK percentages spelled as text; each goes through the Percent spelling, so a value
// outside 0 to 100 makes addDefaultCatalog throw.
const std::vector<CatalogEntry> kColours = {
    E{"Black", {{"cyan", "0"}, {"magenta", "0"}, {"yellow", "0"}, {"black", "100"}}},
    E{"White", {{"cyan", "0"}, {"magenta", "0"}, {"yellow", "0"}, {"black", "0"}}},
    E{"Red", {{"cyan", "0"}, {"magenta", "100"}, {"yellow", "100"}, {"black", "0"}}},
    E{"Green", {{"cyan", "100"}, {"magenta", "0"}, {"yellow", "100"}, {"black", "0"}}},
    E{"Blue", {{"cyan", "100"}, {"magenta", "100"}, {"yellow", "0"}, {"black", "0"}}},
    E{"Cyan", {{"cyan", "100"}, {"magenta", "0"}, {"yellow", "0"}, {"black", "0"}}},
    E{"Magenta", {{"cyan", "0"}, {"magenta", "100"}, {"yellow", "0"}, {"black", "0"}}},
    E{"Yellow", {{"cyan", "0"}, {"magenta", "0"}, {"yellow", "100"}, {"black", "0"}}},
};

// At a condition format "color" is the separation override (FP_SepOverride), and "indicator" takes
// its value from the indicator names in docfile_props.cpp ("underline" is FV_CS_SINGLE_UNDERLINE).
const std::vector<CatalogEntry> kConditions = {
    E{"Comment", {{"shown", "yes"}, {"indicator", "underline"}, {"color", "Red"}}},
};

const std::vector<CatalogEntry> kCharFormats = {
    E{"Bold", {{"weight", "bold"}}},
    E{"Emphasis", {{"angle", "italic"}}},
    E{"EquationVariables", {{"angle", "italic"}}},
};

// Lengths are in points and become metrics when applied: "18" is stored as 18 * 65536 = 1179648.
const std::vector<CatalogEntry> kPgfFormats = {
    E{"Body", {{"space-below", "4"}}},
    E{"Bulleted", {{"left-indent", "18"}, {"first-indent", "0"}}},
    E{"CellBody", {{"size", "10"}}},
    E{"CellHeading", {{"size", "10"}, {"weight", "bold"}, {"alignment", "center"}}},
    E{"Footnote", {{"size", "9"}}},
    E{"Heading1", {{"size", "16"}, {"weight", "bold"}, {"space-above", "18"}, {"space-below", "6"}}},
    E{"Heading2", {{"size", "14"}, {"weight", "bold"}, {"space-above", "12"}, {"space-below", "4"}}},
    E{"HeadingRunIn", {{"weight", "bold"}}},
    E{"Indented", {{"left-indent", "36"}, {"first-indent", "36"}}},
    E{"Numbered", {{"left-indent", "18"}}},
    E{"Numbered1", {{"left-indent", "18"}}},
    E{"TableFootnote", {{"size", "9"}}},
    E{"TableTitle", {{"weight", "bold"}, {"alignment", "center"}}},
    E{"Title", {{"size", "18"}, {"weight", "bold"}, {"alignment", "center"}, {"space-below", "12"}}},
};

// "definition" is stored as FP_Fmt, and a variable read from a file takes that string as its text.
// "system" yes is stored as 1.
const std::vector<CatalogEntry> kVariables = {
    E{"Current Date (Long)", {{"definition", "<$monthname> <$daynum>, <$year>"}, {"system", "yes"}}},
    E{"Current Date (Short)", {{"definition", "<$monthnum>/<$daynum>/<$shortyear>"}, {"system", "yes"}}},
    E{"Modification Date (Long)", {{"definition", "<$monthname> <$daynum>, <$year> <$hour>:<$minute00> <$ampm>"}, {"system", "yes"}}},
    E{"Modification Date (Short)", {{"definition", "<$monthnum>/<$daynum>/<$shortyear>"}, {"system", "yes"}}},
    E{"Creation Date (Long)", {{"definition", "<$monthname> <$daynum>, <$year>"}, {"system", "yes"}}},
    E{"Creation Date (Short)", {{"definition", "<$monthnum>/<$daynum>/<$shortyear>"}, {"system", "yes"}}},
    E{"Filename (Long)", {{"definition", "<$fullfilename>"}, {"system", "yes"}}},
    E{"Filename (Short)", {{"definition", "<$filename>"}, {"system", "yes"}}},
    E{"Page Count", {{"definition", "<$lastpagenum>"}, {"system", "yes"}}},
    E{"Current Page #", {{"definition", "<$curpagenum>"}, {"system", "yes"}}},
    E{"Running H/F 1", {{"definition", "<$paratext[Title]>"}, {"system", "yes"}}},
    E{"Running H/F 2", {{"definition", "<$paratext[Heading1]>"}, {"system", "yes"}}},
    E{"Running H/F 3", {{"definition", "<$marker1>"}, {"system", "yes"}}},
    E{"Running H/F 4", {{"definition", "<$marker2>"}, {"system", "yes"}}},
    E{"Table Continuation", {{"definition", " (Continued)"}, {"system", "yes"}}},
    E{"Table Sheet", {{"definition", " (Sheet <$tblsheetnum> of <$tblsheetcount>)"}, {"system", "yes"}}},
};

// Cross-reference, table, ruling and marker-type formats carry no attributes here, so only their
// names are made; placeOfFormat gives PropPlace::None for these types, which accepts no property
// attribute.
const std::vector<CatalogEntry> kXRefFormats = {
    E{"Heading & Page", {}}, E{"Page", {}}, E{"See Heading & Page", {}},
    E{"Table & Page", {}},   E{"Figure & Page", {}},
};

const std::vector<CatalogEntry> kTableFormats = {E{"Format A", {}}, E{"Format B", {}}};

const std::vector<CatalogEntry> kRulingFormats = {
    E{"Thin", {}}, E{"Medium", {}}, E{"Double", {}}, E{"Thick", {}}, E{"Very Thin", {}},
};

const std::vector<CatalogEntry> kMarkerTypes = {
    E{"Header/Footer $1", {}}, E{"Header/Footer $2", {}}, E{"Index", {}}, E{"Comment", {}},
    E{"Subject", {}},          E{"Author", {}},           E{"Glossary", {}}, E{"Equation", {}},
    E{"Hypertext", {}},        E{"Cross-Ref", {}},        E{"Conditional Text", {}},
};

// The reference defaultCatalog returns for any other object type; being a static, it stays valid
// after the call, and addDefaultCatalog adds nothing for it.
const std::vector<CatalogEntry> kNone;


} // namespace

// The list the reader uses to decide which catalogs a file leaves to the defaults.
const std::vector<int> &catalogTypes()
{
    return kCatalogTypes;
}

// Returns a reference into the static tables above, never a copy.
const std::vector<CatalogEntry> &defaultCatalog(int objType)
{
    switch (objType) {
    case FO_Color: return kColours;
    case FO_CondFmt: return kConditions;
    case FO_CharFmt: return kCharFormats;
    case FO_PgfFmt: return kPgfFormats;
    case FO_VarFmt: return kVariables;
    case kXRefFmtType: return kXRefFormats;
    case FO_TblFmt: return kTableFormats;
    case FO_RulingFmt: return kRulingFormats;
    case FO_MarkerType: return kMarkerTypes;
    default: return kNone;
    }
}

// Each entry becomes a named object through addNamed, and its attributes go through applyPropAttr,
// the same path the reader takes for a <format>. The tables are fixed data, so a failed attribute
// is thrown as a logic_error rather than returned.
void addDefaultCatalog(Document &d, int objType)
{
    PropPlace place = placeOfFormat(objType);
    for (const CatalogEntry &e : defaultCatalog(objType)) {
        NamedObject &o = d.addNamed(objType, e.name);
        for (const auto &[key, value] : e.attrs) {
            // A colour the document's own catalog lacks is left out.
            if (key == "color" && !d.namedByName(FO_Color, value))
                continue;
            // Parsed for the format's place: "size" "10" at a paragraph format becomes FP_FontSize
            // 655360.
            std::string err = applyPropAttr(d, o, place, key, value);
            if (!err.empty())
                throw std::logic_error("default catalog: " + e.name + ": " + err);
        }
    }
}

// Every catalog type in kCatalogTypes order, colours before the formats that name them.
void addDefaultCatalogs(Document &d)
{
    for (int type : kCatalogTypes)
        addDefaultCatalog(d, type);
}

} // namespace fmsim
