// host_tables_test.cpp -- the host's table actions: every table of the
// active document dumped with its format, title, rows and rulings, a
// rectangle of cells selected by table number or element path, and the
// user's edits that the table's grid refuses.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// Writes t.fm and opens it. Its flow A holds a Chapter with a Para "A" and then a table whose
// format puts the title below. The heading has one row of two cells, and the body has two rows.
// The body's first cell holds two paragraphs, x and y, with a Thin bottom ruling in use, and its
// second cell is empty.
const char *kScene =
    "start\n"
    "file write C:\\Docs\\t.fm \"<fm-document version='1'><element-catalog>"
    "<element-def tag='Para' paragraph-format='Body'/><element-def tag='Tbl' type='table'/>"
    "<element-def tag='Title' type='table-title'/><element-def tag='Head' type='table-heading'/>"
    "<element-def tag='Body' type='table-body'/><element-def tag='Row' type='table-row'/>"
    "<element-def tag='Cell' type='table-cell'/></element-catalog>"
    "<formats><format type='table' name='Format A' title-position='below'/>"
    "<format type='ruling' name='Thin' width='0.5'/></formats>"
    "<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>A</text></element>"
    "<element tag='Tbl' table-format='Format A' title-position='below'><element tag='Title'><text>T</text></element>"
    "<element tag='Head'><element tag='Row'><element tag='Cell'><text>h1</text></element>"
    "<element tag='Cell'><text>h2</text></element></element></element>"
    "<element tag='Body'><element tag='Row'><element tag='Cell' bottom-ruling='Thin' use-bottom-ruling='yes'>"
    "<element tag='Para'><text>x</text></element><element tag='Para'><text>y</text></element></element>"
    "<element tag='Cell'/></element><element tag='Row'><element tag='Cell'><text>z</text></element>"
    "<element tag='Cell'><text>w</text></element></element></element></element>"
    "</element></flow></fm-document>\"\n"
    "open C:\\Docs\\t.fm\n";

TEST(HostTables, DumpShowsFormatTitleRowsCellsAndRulings)
{
    int code = 0;
    std::string out = runHostScript(std::string(kScene) + "dump tables\n", &code);
    EXPECT_EQ(code, 0) << out;
    // Rows are numbered across heading and body, so the body rows are 2 and 3. A cell's paragraphs
    // are joined by " / ", cells by " | ", a ruling in use is shown in brackets, and an empty cell
    // is shown as "".
    EXPECT_NE(out.find("> dump tables\n"
                       "  table 1 <Tbl> format \"Format A\" title below \"T\", anchored in \"A\" at 1\n"
                       "    heading row 1: \"h1\" | \"h2\"\n"
                       "    body row 2: \"x\" / \"y\" [bottom Thin] | \"\"\n"
                       "    body row 3: \"z\" | \"w\"\n"),
              std::string::npos)
        << out;
}

TEST(HostTables, SelectCellsTakesTheTablesNumberOrItsPath)
{
    int code = 0;
    // The words after the table are first row, last row, first column and last column. "1 2 3 1 2"
    // selects rows 2-3 and columns 1-2 of table 1, and "Chapter/Tbl 1 1 2 2" selects row 1 and
    // column 2 of the table found by path.
    std::string out = runHostScript(std::string(kScene) + "select cells 1 2 3 1 2\ndump tables\n"
                                                          "select cells Chapter/Tbl 1 1 2 2\ndump tables\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("    cells selected: rows 2-3, columns 1-2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    cells selected: rows 1-1, columns 2-2\n"), std::string::npos) << out;
}

TEST(HostTables, CellsOutsideTheTableOrNoTableStopTheScript)
{
    // In order these are: row 4 of a three-row table, table 2 when there is only one, a path
    // naming a Para instead of a table, row 0, and too few numbers. Only the exit code is checked.
    const char *bad[] = {"select cells 1 1 4 1 1\n", "select cells 2 1 1 1 1\n", "select cells Chapter/Para 1 1 1 1\n",
                         "select cells 1 0 1 1 1\n", "select cells 1 1 1\n"};
    for (const char *line : bad) {
        int code = 0;
        std::string out = runHostScript(std::string(kScene) + line, &code);
        EXPECT_EQ(code, 2) << line << out;
    }
}

// The user keeps the table's grid too: a new cell between cells, a cell
// dragged into another row, a paragraph dragged into the heading and a
// cell wrapped stop the script before anything changes; reordering the body's rows is no
// change of the grid.
TEST(HostTables, InsertsAndDragsThatWouldBreakTheGridStopTheScript)
{
    // Each edit is followed by "dump tables". Both the grid error and the missing dump below prove
    // that the script stopped at the edit itself.
    const char *bad[] = {
        "select before Chapter/Tbl/Body/Row[1]/Cell[2]\ninsert Cell\n",
        "drag Chapter/Tbl/Body/Row[1]/Cell[2] end Chapter/Tbl/Body/Row[2]\n",
        "drag Chapter/Para end Chapter/Tbl/Head\n",
        "select element Chapter/Tbl/Body/Row[2]/Cell[1]\nwrap Para\n",
    };
    for (const char *lines : bad) {
        int code = 0;
        std::string out = runHostScript(std::string(kScene) + lines + "dump tables\n", &code);
        EXPECT_EQ(code, 2) << lines << out;
        EXPECT_NE(out.find("a table keeps its rows and cells"), std::string::npos) << out;
        EXPECT_EQ(out.find("> dump tables"), std::string::npos) << out;
    }
    // Moving body row 2 before row 1 keeps every row's cells intact, so it is allowed. The row
    // numbers stay in place while their contents swap, as the two rows checked below show.
    int code = 0;
    std::string out = runHostScript(std::string(kScene) +
                                        "drag Chapter/Tbl/Body/Row[2] before Chapter/Tbl/Body/Row[1]\ndump tables\n"
                                        "close active discard\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("    body row 2: \"z\" | \"w\"\n"
                       "    body row 3: \"x\" / \"y\" [bottom Thin] | \"\"\n"),
              std::string::npos)
        << out;
}

} // namespace
