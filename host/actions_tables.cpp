// actions_tables.cpp -- host actions over tables: selecting a rectangle
// of cells as the user does, and dumping every table of the active
// document (format, title, rows by kind, cell texts and rulings).
#include <cstdlib>
#include <sstream>

#include "host/script.h"
#include "platform/sim/user/readback.h"
#include "platform/sim/user/user_moves.h"

namespace {

// A whole number from 1, or 0 when the word is not one.
int positionOf(const std::string &word)
{
    // Only plain digits, at most nine of them, so atoi cannot overflow an int. "0" also gives 0,
    // so position zero reads as not a number: "12" gives 12, while "-1", "1a" and "" give 0.
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoi(word.c_str());
}

fmsim::TablePart *tableObject(fmsim::Handle h)
{
    return fmsim::Session::current()->store().findAs<fmsim::TablePart>(h, fmsim::kTable);
}

// The table a script names: its position in document order from 1, or
// the path of its table element as `select` reads it.
fmsim::Handle tableNamed(fmsim::Document &doc, const std::string &word)
{
    const std::vector<fmsim::Handle> &tables = doc.tablesInOrder();
    // A number out of range gives 0 and is not tried as a path: with two tables, "3" names no
    // table.
    if (int n = positionOf(word))
        return size_t(n) <= tables.size() ? tables[size_t(n - 1)] : 0;
    fmsim::Element *e = doc.element(fmsim::user::elementAtPath(doc, word));
    // The path must lead to a table element; its object is the table's handle, the same kind of
    // handle tablesInOrder lists.
    return e && e->elemType == FV_FO_TBL ? e->object : 0;
}

std::string pgfText(fmsim::Document &doc, fmsim::Handle h)
{
    std::string out;
    // An unknown paragraph handle gives an empty text; otherwise the leaf texts of its segments
    // are joined with no separator.
    if (fmsim::Pgf *p = doc.pgf(h))
        for (const fmsim::PgfSeg &s : p->segs)
            out += doc.element(s.leaf)->text;
    return out;
}

// The texts of a chain's paragraphs, quoted, joined by " / ".
std::string chainText(fmsim::Document &doc, fmsim::Handle key)
{
    std::string out;
    // Follows each paragraph's next link from the chain's first one until a zero handle.
    // Paragraphs "A" and "B" give "A" / "B", each quoted.
    for (fmsim::Handle h = doc.chainFirst(key); h; h = doc.pgf(h)->next)
        out += (out.empty() ? "\"" : " / \"") + pgfText(doc, h) + "\"";
    // An empty chain still prints as a pair of quotes.
    return out.empty() ? "\"\"" : out;
}

std::string nameOf(fmsim::Handle h)
{
    auto *n = dynamic_cast<fmsim::NamedObject *>(fmsim::Session::current()->store().find(h));
    // Empty when the handle names nothing or an object without a name.
    return n ? n->name : std::string();
}

int64_t intProp(fmsim::Object &o, int num)
{
    fmsim::Value v;
    // A property that cannot be read as an integer reads as 0, the same as a stored 0.
    return o.get(num, fmsim::PType::Int, v) == fmsim::Status::Ok ? std::get<int64_t>(v) : 0;
}

fmsim::Handle idProp(fmsim::Object &o, int num)
{
    fmsim::Value v;
    return o.get(num, fmsim::PType::Id, v) == fmsim::Status::Ok ? fmsim::Handle(std::get<int64_t>(v)) : 0;
}

} // namespace

HOST_ACTION("select cells", "select cells TABLE R1 R2 C1 C2  -- select rows R1 to R2 and columns C1 to C2 (from 1) "
                            "of a table (its number in the document, or its element's path)")
{
    fmsim::Document &doc = ctx.requireDocument();
    if (args.size() != 5)
        throw host::ScriptError("select cells takes the table, two rows and two columns");
    fmsim::Handle table = tableNamed(doc, args[0]);
    if (!table)
        throw host::ScriptError("select cells: no table " + args[0]);
    int n[4];
    // Each of the four counts must be a number from 1; the first bad word stops with its own
    // message.
    for (int i = 0; i < 4; ++i)
        if (!(n[i] = positionOf(args[size_t(i) + 1])))
            throw host::ScriptError("select cells: rows and columns count from 1, not '" + args[size_t(i) + 1] + "'");
    // The four positions become 0-based, rows first and then columns, so "select cells 1 2 3 1 2"
    // passes 1, 2, 0, 1. A false return means the table has no such cells.
    if (!fmsim::user::selectCells(doc, table, n[0] - 1, n[1] - 1, n[2] - 1, n[3] - 1))
        throw host::ScriptError("select cells: the table has no such cells");
}

HOST_ACTION("dump tables", "dump tables  -- every table of the active document: format, title, rows and cells")
{
    fmsim::Document &doc = ctx.requireDocument();
    if (!args.empty())
        throw host::ScriptError("dump tables takes no words");
    std::vector<fmsim::Handle> tables = doc.tablesInOrder();
    if (tables.empty())
        ctx.o() << "  (no tables)\n";
    // The selection is read once; only the table it names gets the "cells selected" line.
    const fmsim::CellSelection &sel = fmsim::user::cellSelection(doc);
    int number = 0;
    for (fmsim::Handle h : tables) {
        fmsim::TablePart *t = tableObject(h);
        std::string fmt = t->storedString(FP_TblTag);
        int64_t titleAt = intProp(*t, FP_TblTitlePosition);
        // Title positions 0, 1 and 2 name none, above and below; any other value prints "none".
        static const char *const kSides[] = {"none", "above", "below"};
        // A table of unstructured text has no element to name.
        ctx.o() << "  table " << ++number
                << (doc.hiddenElement(t->element) ? std::string() : " <" + doc.tagOf(t->element) + ">")
                << " format \"" << fmt << "\" title " << kSides[titleAt >= 0 && titleAt <= 2 ? titleAt : 0];
        if (fmsim::Handle title = fmsim::user::tablePartOf(doc, t->element, FV_FO_TBL_TITLE))
            ctx.o() << " " << chainText(doc, title);
        fmsim::Pos anchor = fmsim::user::tableAnchor(doc, t->element);
        // The anchor line appears only when the table's anchor is a valid position.
        if (anchor.ok())
            ctx.o() << ", anchored in \"" << pgfText(doc, anchor.pgf) << "\" at " << anchor.off;
        ctx.o() << "\n";
        if (sel.table == h)
            ctx.o() << "    cells selected: rows " << sel.top + 1 << "-" << sel.bottom + 1 << ", columns "
                    << sel.left + 1 << "-" << sel.right + 1 << "\n";
        static const char *const kKinds[] = {"heading", "body", "footing"};
        int rowNumber = 0;
        for (fmsim::Handle r : doc.tableRows(t->element)) {
            fmsim::Object *row = fmsim::Session::current()->store().find(doc.element(r)->object);
            // A row without an object counts as a body row, and so does a kind outside 0 to 2.
            int64_t kind = row ? intProp(*row, FP_RowType) : 1;
            ctx.o() << "    " << kKinds[kind >= 0 && kind <= 2 ? kind : 1] << " row " << ++rowNumber << ":";
            // Cells are walked through the row's first child and each cell's next sibling, and
            // joined by " | ".
            for (fmsim::Handle c = doc.element(r)->first; c; c = doc.element(c)->next) {
                ctx.o() << (c == doc.element(r)->first ? " " : " | ") << chainText(doc, c);
                fmsim::Object *cell = fmsim::Session::current()->store().find(doc.element(c)->object);
                // A cell without an object still has its text shown, but its ruling cannot be
                // read.
                if (!cell)
                    continue;
                // Only a non-zero override ruling is shown; "not used" means
                // FP_CellUseOverrideBRuling reads 0.
                if (fmsim::Handle ruling = idProp(*cell, FP_CellOverrideBottomRuling))
                    ctx.o() << " [bottom " << nameOf(ruling)
                            << (intProp(*cell, FP_CellUseOverrideBRuling) ? "" : ", not used") << "]";
            }
            ctx.o() << "\n";
        }
    }
}
