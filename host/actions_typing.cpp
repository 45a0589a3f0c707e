// actions_typing.cpp -- host actions for what the user types that makes
// paragraphs: Return at the insertion point, and a paragraph typed at the
// end of a table cell.
#include <cstdlib>
#include <string>

#include "host/script.h"
#include "platform/sim/user/typing.h"
#include "platform/sim/user/readback.h"

namespace {

// A whole number from 1, or 0 when the word is not one.
int countWord(const std::string &word)
{
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoi(word.c_str());
}

// The cell element in row `row` and column `column` (from 1, the rows of
// every part in order) of the table a script names: its number in the
// document, or the path of its table element.
fmsim::Handle cellNamed(fmsim::Document &doc, const std::string &table, int row, int column)
{
    fmsim::Handle tableElem = 0;
    const std::vector<fmsim::Handle> &tables = doc.tablesInOrder();
    if (int n = countWord(table)) {
        auto *t = size_t(n) <= tables.size()
                      ? fmsim::Session::current()->store().findAs<fmsim::TablePart>(tables[size_t(n - 1)], fmsim::kTable)
                      : nullptr;
        tableElem = t ? t->element : 0;
    } else if (fmsim::Element *e = doc.element(fmsim::user::elementAtPath(doc, table)); e && e->elemType == FV_FO_TBL) {
        tableElem = e->handle();
    }
    if (!tableElem)
        return 0;
    std::vector<fmsim::Handle> rows = doc.tableRows(tableElem);
    if (row < 1 || size_t(row) > rows.size())
        return 0;
    fmsim::Handle c = doc.element(rows[size_t(row - 1)])->first;
    for (int i = 1; c && i < column; ++i)
        c = doc.element(c)->next;
    return c;
}

} // namespace

HOST_ACTION("type return", "type return  -- press Return at the insertion point (selected text goes first): the "
                           "paragraph ends there, inside an element's text too")
{
    if (!args.empty())
        throw host::ScriptError("type return takes no words");
    fmsim::Session &s = ctx.requireSession().session();
    fmsim::Document &doc = ctx.requireDocument();
    if (fmsim::typeReturnAsUser(s, doc))
        ctx.o() << "  a new paragraph\n";
}

HOST_ACTION("cell add-paragraph", "cell add-paragraph TABLE ROW COLUMN [\"text\"]  -- click at the end of the text of "
                                  "a cell (ROW and COLUMN from 1; TABLE its number in the document or its element's "
                                  "path), press Return and type the text")
{
    if (args.size() != 3 && args.size() != 4)
        throw host::ScriptError("cell add-paragraph takes the table, the row, the column and the text");
    fmsim::Session &s = ctx.requireSession().session();
    fmsim::Document &doc = ctx.requireDocument();
    int row = countWord(args[1]), column = countWord(args[2]);
    if (!row || !column)
        throw host::ScriptError("cell add-paragraph: rows and columns count from 1");
    fmsim::Handle cell = cellNamed(doc, args[0], row, column);
    if (!cell)
        throw host::ScriptError("cell add-paragraph: no cell in row " + args[1] + ", column " + args[2] +
                                " of table " + args[0]);
    if (fmsim::addCellParagraphAsUser(s, doc, cell, args.size() == 4 ? args[3] : std::string()))
        ctx.o() << "  a new paragraph in the cell\n";
}
