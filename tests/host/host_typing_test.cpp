// host_typing_test.cpp -- the host's typing actions: Return typed inside
// an element's text and the split of the element that then holds several
// paragraphs, several paragraphs wrapped in one element, a paragraph
// added to a cell, and the places where no paragraph can end.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

const char *kCatalog = "<element-catalog><element-def tag='Chapter'/><element-def tag='Para' paragraph-format='Body'/>"
                       "<element-def tag='Note'/><element-def tag='Ref' type='cross-reference'/></element-catalog>";

std::string scene(const std::string &flow)
{
    return "start\n"
           "file write C:\\Docs\\a.fm \"<fm-document version='1'>" +
           std::string(kCatalog) +
           "<formats><format type='cross-reference' name='Page'/></formats>"
           "<flow name='A' main='yes'>" +
           flow + "</flow></fm-document>\"\nopen C:\\Docs\\a.fm\n";
}

// Return typed twice inside a paragraph element's text: the element holds
// three paragraphs; Split Paragraphs Into Elements then makes one element
// of each.
TEST(HostTyping, ReturnTypedInAnElementsTextAndTheElementSplit)
{
    int code = 0;
    std::string out = runHostScript(scene("<element tag='Chapter'><element tag='Para'><text>onetwothree</text>"
                                          "</element></element>") +
                                        "select text Chapter/Para 3 3\n"
                                        "type return\n"
                                        "select text Chapter/Para 7 7\n"
                                        "type return\n"
                                        "dump document\n"
                                        "dump paragraphs\n"
                                        "select element Chapter/Para\n"
                                        "answer no\n"
                                        "command hvar_SplitParas\n"
                                        "dump document\n"
                                        "close active discard\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("> type return\n  a new paragraph\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    Chapter\n      Para\n        \"one\"\n        (paragraph end)\n        \"two\"\n"
                       "        (paragraph end)\n        \"three\"\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("> dump paragraphs\n  flow \"A\"\n    Body <Para> \"one\"\n    Body <Para> \"two\"\n"
                       "    Body <Para> \"three\"\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("    Chapter\n      Para\n        \"one\"\n      Para\n        \"two\"\n      Para\n"
                       "        \"three\"\n"),
              std::string::npos)
        << out;
}

// Paragraphs of loose text wrapped in an element: one that may be a
// paragraph holds them as its own, one that may not holds them as text.
TEST(HostTyping, SeveralParagraphsWrappedInOneElement)
{
    const struct {
        const char *tag;
        const char *paragraphs;
    } rows[] = {
        {"Para", "    Body <Para> \"one\"\n    Body <Para> \"two\"\n    Body <Para> \"three\"\n"},
        {"Note", "    Body \"one\"\n    Body \"two\"\n    Body \"three\"\n"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.tag);
        int code = 0;
        std::string out = runHostScript(
            scene("<element tag='Chapter'><text>one</text><paragraph-end/><text>two</text><paragraph-end/>"
                  "<text>three</text></element>") +
                "select range Chapter/#text[1] Chapter/#text[3]\n"
                "wrap " + r.tag + "\n"
                "dump paragraphs\n"
                "dump document\n"
                "close active discard\n",
            &code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find(std::string("> dump paragraphs\n  flow \"A\"\n") + r.paragraphs), std::string::npos)
            << out;
        EXPECT_NE(out.find(std::string("    Chapter\n      ") + r.tag + "\n        \"one\"\n        (paragraph end)\n"),
                  std::string::npos)
            << out;
    }
}

// A paragraph added to a cell of a table in unstructured text: the cell
// holds both, and so does the saved file.
TEST(HostTyping, AParagraphAddedToACellIsSavedWithIt)
{
    int code = 0;
    std::string out = runHostScript(
        scene("<paragraph><text>before</text><table><body><row><cell><text>x</text></cell><cell><text>y</text>"
              "</cell></row></body></table></paragraph>") +
            "cell add-paragraph 1 1 2 \"second\"\n"
            "dump tables\n"
            "save active\n"
            "close active\n"
            "open C:\\Docs\\a.fm\n"
            "dump tables\n",
        &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("> cell add-paragraph 1 1 2 \"second\"\n  a new paragraph in the cell\n"), std::string::npos)
        << out;
    const std::string row = "    body row 1: \"x\" | \"y\" / \"second\"\n";
    size_t first = out.find(row);
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find(row, first + 1), std::string::npos) << out;
}

// Where no paragraph can end, or no cell is named, the script stops.
TEST(HostTyping, ReturnWhereNoParagraphEndsStopsTheScript)
{
    const struct {
        const char *lines;
        const char *message;
    } rows[] = {
        {"select start Chapter/Para/Ref\ntype return\n", "no paragraph can end at the insertion point"},
        {"type return now\n", "type return takes no words"},
        {"cell add-paragraph 1 1 1 \"x\"\n", "no cell in row 1, column 1 of table 1"},
        {"cell add-paragraph 1 0 1 \"x\"\n", "rows and columns count from 1"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.lines);
        int code = 0;
        std::string out = runHostScript(scene("<element tag='Chapter'><element tag='Para'><text>see </text>"
                                              "<element tag='Ref' xref-format='Page'><text>p. 1</text></element>"
                                              "</element></element>") +
                                            r.lines,
                                        &code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(r.message), std::string::npos) << out;
    }
}

} // namespace
