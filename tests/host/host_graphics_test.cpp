// host_graphics_test.cpp -- the host's graphic actions: every graphic of
// the active document dumped in the walk order, and frames and graphics
// selected by their number, a graphic element's path and steps into a
// frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_run.h"

namespace {

using hvtest::runHostScript;

// The scene opens a chapter with one Figure whose anchored frame holds three graphics, and each
// test appends its own lines after the open; the walk numbers them #1 text frame, #2 anchored
// frame, #3 imported graphic, #4 line, #5 text line.
const char *kScene =
    "start\n"
    "file write C:\\Docs\\g.fm \"<fm-document version='1'><element-catalog>"
    "<element-def tag='Para' paragraph-format='Body'/><element-def tag='Figure' type='graphic'/>"
    "</element-catalog><flow name='A' main='yes'><element tag='Chapter'>"
    "<element tag='Para'><text>See </text><element tag='Figure'><anchored-frame width='144' height='72'>"
    "<imported-graphic file='C:\\Art\\a.png' width='100' height='50'/><line points='0 0 10 20'/>"
    "<text-line left='2' top='60'>Caption</text-line></anchored-frame></element></element>"
    "</element></flow></fm-document>\"\n"
    "open C:\\Docs\\g.fm\n";

TEST(HostGraphics, DumpShowsEveryGraphicIndentedByWhatHoldsIt)
{
    int code = 0;
    std::string out = runHostScript(std::string(kScene) + "dump graphics\n", &code);
    EXPECT_EQ(code, 0) << out;
    // Each level of holding adds two spaces: the text frame at 2, the anchored frame inside it at
    // 4, its three graphics at 6; the line's size 10 x 20 follows from its points 0 0 10 20.
    EXPECT_NE(out.find("> dump graphics\n"
                       "  #1 text-frame of flow \"A\" <Chapter> on body page \"1\", at 0,0 size 0 x 0\n"
                       "    #2 anchored-frame <Figure> in \"See \" at 4, at 0,0 size 144 x 72\n"
                       "      #3 imported-graphic file \"C:\\Art\\a.png\", at 0,0 size 100 x 50\n"
                       "      #4 line, at 0,0 size 10 x 20, points (0,0) (10,20)\n"
                       "      #5 text-line \"Caption\", at 2,60 size 0 x 0\n"),
              std::string::npos)
        << out;
}

TEST(HostGraphics, SelectTakesNumbersPathsAndStepsIntoFrames)
{
    int code = 0;
    // Step 3 into the Figure's frame counts its graphics #3, #4, #5 and lands on #5; #3 is then
    // added, and the selected list keeps that order, "#5 #3".
    std::string out = runHostScript(std::string(kScene) + "select graphic Chapter/Para/Figure:3 #3\n"
                                                          "dump graphics\n"
                                                          "select graphic Chapter/Para/Figure\ndump graphics\n"
                                                          "select graphic none\ndump graphics\n",
                                    &code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("      #5 text-line \"Caption\", at 2,60 size 0 x 0 [selected]\n  selected: #5 #3\n"),
              std::string::npos)
        << out;
    // The path with no step selects the anchored frame itself, #2.
    EXPECT_NE(out.find("at 0,0 size 144 x 72 [selected]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  selected: #2\n"), std::string::npos) << out;
    // The last dump follows "select graphic none", so no "selected" may appear after it.
    size_t last = out.rfind("> dump graphics\n");
    EXPECT_EQ(out.find("selected", last), std::string::npos) << out;
}

TEST(HostGraphics, AGraphicThatIsNotThereStopsTheScript)
{
    // #9 lies past the five graphics, Chapter/Para leads to no graphic, step 4 is one past the
    // frame's three, and #0 comes before #1.
    for (const char *which : {"#9", "Chapter/Para", "Chapter/Para/Figure:4", "#0"}) {
        int code = 0;
        std::string out = runHostScript(std::string(kScene) + "select graphic " + which + "\n", &code);
        EXPECT_EQ(code, 2) << out;
        EXPECT_NE(out.find(std::string("select graphic: no graphic ") + which), std::string::npos) << out;
    }
}

} // namespace
