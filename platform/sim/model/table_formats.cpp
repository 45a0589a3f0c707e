// table_formats.cpp -- table formats and ruling formats (named objects of
// types 37 and 40) and the stored properties of tables, rows and cells:
// their schema with the values of a format made by name alone, and the
// properties computed from the document.
#include "platform/fapi_elements.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/model_props.h"

namespace fmsim {

FMSIM_DECLARE_PROPS(table_formats)
{
    // A table format made by name alone puts its title above the table;
    // a ruling format so is one solid line of one point.
    s.declare(kTblFmt, FP_TblTitlePosition, PType::Int, false, int64_t{FV_TBL_TITLE_ABOVE});
    s.declare(kTblFmt, FP_TblTag, PType::String, true);
    s.declare(kTblFmt, FP_NextTblFmtInDoc, PType::Id, true);
    s.declare(kRulingFmt, FP_Pen, PType::Int, false, int64_t{0});
    s.declare(kRulingFmt, FP_RulingPenWidth, PType::Metric, false, int64_t{65536});
    s.declare(kRulingFmt, FP_RulingSep, PType::Id, false, int64_t{0});
    s.declare(kRulingFmt, FP_RulingLines, PType::Int, false, int64_t{1});
    s.declare(kRow, FP_RowIsShown, PType::Int, true, int64_t{1});
    s.declare(kCell, FP_CellColNum, PType::Int, true, int64_t{0});
    s.declare(kCell, FP_CellOverrideBottomRuling, PType::Id, false, int64_t{0});
    s.declare(kCell, FP_CellUseOverrideBRuling, PType::Int, false, int64_t{0});
    s.declare(kDoc, FP_FirstTblFmtInDoc, PType::Id, true);
    s.declare(kElement, FP_TblHeaderElement, PType::Id, true);
    s.declare(kElement, FP_TblBodyElement, PType::Id, true);
}

Status tableFormatGet(const NamedObject &fmt, int num, PType want, Value &out)
{
    Document *d = findDocument(fmt.owner);
    if (num == FP_Name || (fmt.objType == FO_TblFmt && num == FP_TblTag))
        return strOut(want, out, fmt.name);
    if (fmt.objType == FO_TblFmt && num == FP_NextTblFmtInDoc)
        return idOut(want, out, d ? afterIn(d->named[FO_TblFmt], fmt.handle()) : 0);
    if (fmt.objType == FO_RulingFmt && num == FP_RulingSep && d) {
        // A colour never set, or one deleted since, is the document's black.
        Handle c = Handle(fmt.storedInt(num));
        Object *o = c ? Session::current()->store().find(c) : nullptr;
        if (!o || !d->owned.count(c)) {
            NamedObject *black = d->namedByName(FO_Color, "Black");
            return idOut(want, out, black ? black->handle() : 0);
        }
    }
    return fmt.Object::get(num, want, out);
}

} // namespace fmsim
