// host_text_test.cpp -- the host's text actions: a range of an element's
// text selected by character offsets, and the paragraphs dumped with
// their anchored objects.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// A chapter of two paragraphs; the first holds a marker, a variable and a
// footnote.
const char *kScene =
    "start\n"
    "file write C:\\Docs\\a.fm \"<fm-document version='1'><element-catalog>"
    "<element-def tag='Chapter'/><element-def tag='Para' paragraph-format='Body'/>"
    "<element-def tag='Ix' type='marker'/><element-def tag='V' type='system-variable'/>"
    "<element-def tag='Fn' type='footnote'/></element-catalog>"
    "<formats><format type='marker-type' name='Index'/><format type='variable' name='Version' definition='2.40'/></formats>"
    "<flow name='A' main='yes'><element tag='Chapter'><element tag='Para'><text>one </text>"
    "<element tag='Ix' marker-type='Index' marker-text='first'/><element tag='V' variable-format='Version'/>"
    "<element tag='Fn'><element tag='Para'><text>a note</text></element></element></element>"
    "<element tag='Para'><text>two</text></element></element></flow></fm-document>\"\n"
    "open C:\\Docs\\a.fm\n";

TEST(HostText, DumpParagraphsShowsEachParagraphWithItsAnchors)
{
    int code = 0;
    std::string out = runHostScript(std::string(kScene) + "dump paragraphs\n", &code);
    EXPECT_EQ(code, 0) << out;
    // The variable's definition "2.40" stands in the paragraph's text. The marker takes no
    // characters, so it and the variable both sit at offset 4, right after "one ". The variable's
    // four characters then place the footnote at 8, and its paragraph is listed beneath it.
    EXPECT_NE(out.find("> dump paragraphs\n"
                       "  flow \"A\"\n"
                       "    Body <Para> \"one 2.40\"\n"
                       "      at 4: marker \"Index\" \"first\"\n"
                       "      at 4: variable \"Version\" \"2.40\"\n"
                       "      at 8: footnote, 1 paragraph\n"
                       "        Body <Para> \"a note\"\n"
                       "    Body <Para> \"two\"\n"),
              std::string::npos)
        << out;
}

TEST(HostText, SelectTextTakesOffsetsIntoTheElementsText)
{
    int code = 0;
    // Across the paragraphs of the chapter: its first's end counts one.
    std::string out = runHostScript(std::string(kScene) + "select text Chapter 2 11\n"
                                                          "select text Chapter/Para[2] 0 3\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    // Chapter's text is "one 2.40", offsets 0-7. Offset 8 is the first paragraph's end, which
    // shows no text, and "two" starts at 9. From 2 up to 11 that gives "e 2.40", the end, and
    // "tw". The "0 3" line shows that the second offset is excluded.
    EXPECT_NE(out.find("> select text Chapter 2 11\n  selected \"e 2.40tw\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("> select text Chapter/Para[2] 0 3\n  selected \"two\"\n"), std::string::npos) << out;

    struct Bad {
        const char *line;
        const char *message;
    };
    // "two" has three characters, so an end offset of 4 is too far. An end below the start is
    // refused, as is a missing element, a word that is not a number, or a missing offset.
    const Bad bad[] = {
        {"select text Chapter/Para[2] 0 4\n", "shorter than 4 characters"},
        {"select text Chapter/Para[2] 2 1\n", "ends before it begins"},
        {"select text Chapter/Nothing 0 1\n", "no element Chapter/Nothing"},
        {"select text Chapter x 1\n", "offsets are whole numbers"},
        {"select text Chapter 1\n", "takes the element's path and two offsets"},
    };
    // Each bad line runs in a fresh session of the scene and must end with exit code 2 and a
    // message containing its fragment.
    for (const Bad &b : bad) {
        out = runHostScript(std::string(kScene) + b.line, &code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(b.message), std::string::npos) << out;
    }
}

} // namespace
