// windows_test.cpp -- document windows in the simulated FrameMaker:
// maximize and restore through FrameMaker's function codes on the active
// window, the session's full size, and the runtime's mathematics and beep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/fapi.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/runtime_math.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;

// A window's screen position and size, compared field by field so one EXPECT_EQ checks all four
// values at once.
struct Geometry {
    int x, y, w, h;
    bool operator==(const Geometry &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Lets gtest print a failing Geometry in a readable form, so {10, 20, 700, 500} shows as "10,20
// 700x500".
std::ostream &operator<<(std::ostream &os, const Geometry &g)
{
    return os << g.x << "," << g.y << " " << g.w << "x" << g.h;
}

class WindowsTest : public hvtest::SimTest {
protected:
    // Builds a document with one Chapter element, places it, then clicks it so it becomes the
    // active document; the last document made this way is the one that function codes act on.
    F_ObjHandleT newDoc(const Geometry &g)
    {
        hvtest::DocBuilder b(session());
        F_ObjHandleT doc = b.build(E("Chapter"));
        place(doc, g);
        clickWindow(doc);
        return doc;
    }
    // Sets the four screen properties one call at a time, each through the API as the plug-in
    // would.
    void place(F_ObjHandleT doc, const Geometry &g)
    {
        F_ApiSetInt(0, doc, FP_ScreenX, g.x);
        F_ApiSetInt(0, doc, FP_ScreenY, g.y);
        F_ApiSetInt(0, doc, FP_ScreenWidth, g.w);
        F_ApiSetInt(0, doc, FP_ScreenHeight, g.h);
    }
    Geometry geometry(F_ObjHandleT doc)
    {
        return {F_ApiGetInt(0, doc, FP_ScreenX), F_ApiGetInt(0, doc, FP_ScreenY),
                F_ApiGetInt(0, doc, FP_ScreenWidth), F_ApiGetInt(0, doc, FP_ScreenHeight)};
    }
    // Runs exactly one function code: a count of 1 and the address of the local copy of the code.
    void run(IntT code) { F_ApiFcodes(1, &code); }
    // Where a maximized window ends up in the default session, whose full size the first test
    // reads as 1600 by 900.
    const Geometry maximized{-6, -6, 1600, 900};
};

TEST_F(WindowsTest, MaximizeAndRestoreActOnTheActiveWindowAndComeBack)
{
    F_ObjHandleT other = newDoc({300, 300, 500, 400});
    F_ObjHandleT doc = newDoc({10, 20, 700, 500});
    // Asserted because every later check assumes the second document made is the target of the
    // codes.
    ASSERT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), doc);
    // Object 0 reads the session's own screen size, which maximizing copies into the window.
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_ScreenWidth), 1600);
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_ScreenHeight), 900);

    run(KBD_MAXIMIZE);
    EXPECT_EQ(geometry(doc), maximized);
    EXPECT_EQ(geometry(other), (Geometry{300, 300, 500, 400})) << "only the active window";
    run(KBD_MAXIMIZE);   // already maximized: the earlier geometry is kept
    run(KBD_RESTORE);
    EXPECT_EQ(geometry(doc), (Geometry{10, 20, 700, 500}));
    run(KBD_RESTORE);    // an ordinary window: nothing changes
    EXPECT_EQ(geometry(doc), (Geometry{10, 20, 700, 500}));
    // Every call is recorded in the order run, including the two that changed nothing.
    EXPECT_EQ(session().fcodesRun, (std::vector<int>{2320, 2320, 2321, 2321}));
}

TEST_F(WindowsTest, AWindowMovedAfterMaximizingHasNothingToGoBackTo)
{
    F_ObjHandleT doc = newDoc({10, 20, 700, 500});
    run(KBD_MAXIMIZE);
    F_ApiSetInt(0, doc, FP_ScreenX, 50);
    run(KBD_RESTORE);
    // Moving the window ends its maximized state, so restore has nothing to return to: x stays at
    // the moved 50 and the rest keeps the maximized values.
    EXPECT_EQ(geometry(doc), (Geometry{50, -6, 1600, 900}));
    run(KBD_MAXIMIZE);   // maximizing it again remembers the moved window
    run(KBD_RESTORE);
    EXPECT_EQ(geometry(doc), (Geometry{50, -6, 1600, 900}));
}

TEST_F(WindowsTest, WithoutAnActiveDocumentTheCodesDoNothing)
{
    F_ObjHandleT doc = newDoc({10, 20, 700, 500});
    // The user clicks a book window: the document stays open, not active.
    clickWindow(hvtest::DocBuilder(session(), "C:\\Docs\\all.book").buildBook({}));
    ASSERT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), 0u);
    // Cleared first so that the check below shows the code, run with no active document, set no
    // error.
    FA_errno = 0;
    run(KBD_MAXIMIZE);
    EXPECT_EQ(FA_errno, 0);
    EXPECT_EQ(geometry(doc), (Geometry{10, 20, 700, 500}));
}

TEST_F(WindowsTest, TheFullSizeIsTheSessionsAndCannotBeSet)
{
    // A session started with these options replaces the default one, so maximizing now fills 1280
    // by 700.
    fmsim::Driver::Options opt;
    opt.screenWidth = 1280;
    opt.screenHeight = 700;
    startSession(opt);
    F_ObjHandleT doc = newDoc({0, 0, 400, 300});
    run(KBD_MAXIMIZE);
    EXPECT_EQ(geometry(doc), (Geometry{-6, -6, 1280, 700}));
    FA_errno = 0;
    // The session's size is read-only: the set fails with an error and the value stays 1280.
    F_ApiSetInt(0, 0, FP_ScreenWidth, 10);
    EXPECT_NE(FA_errno, 0);
    EXPECT_EQ(F_ApiGetInt(0, 0, FP_ScreenWidth), 1280);
}

TEST_F(WindowsTest, RuntimeMathematicsAndTheBeep)
{
    EXPECT_DOUBLE_EQ(F_RtSin(M_PI / 2), 1.0);
    EXPECT_DOUBLE_EQ(F_RtCos(0), 1.0);
    EXPECT_DOUBLE_EQ(F_RtPow(2, 10), 1024.0);
    EXPECT_DOUBLE_EQ(F_RtSqrt(2.25), 1.5);
    // A negative square root gives NaN rather than an error.
    EXPECT_TRUE(std::isnan(F_RtSqrt(-1)));
    EXPECT_DOUBLE_EQ(F_RtFabs(-3.5), 3.5);

    EXPECT_NE(F_RtBeep(440, 200), 0);
    // A refused beep returns 0 but is still recorded, unsounded, in the session's list.
    EXPECT_EQ(F_RtBeep(20, 100), 0) << "below what the system's beep sounds";
    EXPECT_EQ(F_RtBeep(40000, 100), 0);
    // One entry per call in call order, so the list holds all three, both refused ones included.
    const auto &beeps = session().area<fmsim::SoundState>().beeps;
    ASSERT_EQ(beeps.size(), 3u);
    EXPECT_EQ(beeps[0].frequency, 440u);
    EXPECT_EQ(beeps[0].duration, 200u);
    EXPECT_TRUE(beeps[0].sounded);
    EXPECT_FALSE(beeps[1].sounded);
}

} // namespace
