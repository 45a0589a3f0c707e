// window_config_test.cpp -- the preferred window configuration as the
// user works it under FrameMaker 8 (the only versions that offer it):
// captured from the active window with Capture Window Settings, stored in
// the settings document, and applied to the active window or to every
// open one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/model/structure_view.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"

namespace {

// The exact text of the confirmation shown before a capture; shown() results are compared against
// it word for word.
const std::string kCapture =
    "This command will capture the settings of the active document and store them as your preferred settings, "
    "for automatic window configuration. Are you sure you want to continue?";

// Each test calls start() first. It sets up the FrameMaker 8 session and the plug-in's folder, and
// resets the alert count that shown() counts from. Every other helper relies on the session and
// folder_ that start() sets.
class WindowConfig : public hvtest::SimTest {
protected:
    // FrameMaker 8 with the settings in the plug-in's folder; the shipped
    // settings document, changed by the edit given.
    void start(const std::string &setting2 = "False", bool withConfig = true, const std::string &setting1 = "False")
    {
        // fmMajor 8 is what makes the window configuration commands available in the simulated
        // FrameMaker.
        fmsim::Driver::Options o;
        o.fmMajor = 8;
        startSession(o);
        // The settings document and the .ini file are written into this folder, so settingsPath()
        // depends on it being set here.
        folder_ = o.pluginFolder;
        std::string settings = hvtest::resourceText("HV_Arbolet_Settings.fm");
        // Each replace() asserts that the shipped text holds the False value, so a change to the
        // shipped document fails here rather than silently leaving the setting as shipped.
        replace(settings, "<attribute name=\"Setting2\"><value>False</value></attribute>",
                "<attribute name=\"Setting2\"><value>" + setting2 + "</value></attribute>");
        replace(settings, "<attribute name=\"Setting1\"><value>False</value></attribute>",
                "<attribute name=\"Setting1\"><value>" + setting1 + "</value></attribute>");
        if (!withConfig) {
            // Removes the whole WindowConfigParams element, from its opening tag through the first
            // closing tag after it. The 10 added is the length of "</element>", so the closing tag
            // goes too.
            size_t at = settings.find("<element tag=\"WindowConfigParams\">");
            ASSERT_NE(at, std::string::npos);
            settings.erase(at, settings.find("</element>", at) + 10 - at);
        }
        // Points the plug-in at its own folder for settings, so the file written on the next line
        // is the one it reads and captures into.
        fmsim::writeFile(session(), folder_ + "\\HV_Arbolet.ini", "SETTINGS_LOCATION=InPluginFolder\r\n");
        fmsim::writeFile(session(), settingsPath(), settings);
        startPlugin();
        // Alerts raised while the plug-in starts are counted here, so shown() reports only those
        // that come after start().
        before_ = driver().alerts().size();
    }
    static void replace(std::string &text, const std::string &what, const std::string &with)
    {
        // A missing pattern stops the helper before replace() is called with npos.
        size_t at = text.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        text.replace(at, what.size(), with);
    }
    std::string settingsPath() const { return folder_ + "\\HV_Arbolet_Settings.fm"; }
    std::string settingsText() { return fmsim::readFile(session(), settingsPath()).value_or(""); }
    // The stored value of one window setting, as the file on disk holds it.
    std::string stored(const std::string &name)
    {
        // Reads the file from disk each time, so a value shows what a capture actually saved, not
        // what the plug-in holds in memory.
        const std::string text = settingsText();
        size_t at = text.find("<element tag=\"WindowConfigParams\">");
        // The search starts at the WindowConfigParams element, so a same-named attribute earlier
        // in the file is not matched. If the element is absent, find is called from npos and
        // returns npos, giving "(missing)".
        at = text.find("<attribute name=\"" + name + "\"><value>", at);
        if (at == std::string::npos)
            return "(missing)";
        // 7 is the length of "<value>", so the substring starts right after the opening tag.
        at = text.find("<value>", at) + 7;
        return text.substr(at, text.find("</value>", at) - at);
    }
    F_ObjHandleT openDoc(const std::string &path)
    {
        // Each document is built with a single Chapter element as its root.
        return hvtest::DocBuilder(session(), path).build(hvtest::E("Chapter"));
    }
    void place(F_ObjHandleT doc, int x, int y, int w, int h)
    {
        // Sets x, y, width and height one property at a time, in that order.
        F_ApiSetInt(0, doc, FP_ScreenX, x);
        F_ApiSetInt(0, doc, FP_ScreenY, y);
        F_ApiSetInt(0, doc, FP_ScreenWidth, w);
        F_ApiSetInt(0, doc, FP_ScreenHeight, h);
    }
    std::vector<int> geometry(F_ObjHandleT doc)
    {
        // Returned in the same order place() takes them, so tests compare against place()'s
        // arguments directly.
        return {F_ApiGetInt(0, doc, FP_ScreenX), F_ApiGetInt(0, doc, FP_ScreenY), F_ApiGetInt(0, doc, FP_ScreenWidth),
                F_ApiGetInt(0, doc, FP_ScreenHeight)};
    }
    std::vector<std::string> shown()
    {
        // Drops the first before_ alerts, the ones raised before start() returned.
        std::vector<std::string> out = driver().alertTexts();
        out.erase(out.begin(), out.begin() + long(before_));
        return out;
    }
    // The command is picked by its number as the menu offers it: "2" configures the active window,
    // "3" all windows, "4" captures.
    void choose(const char *number) { ASSERT_TRUE(fmsim::chooseCommand(session(), number)) << number; }

    // Set by start() and used by settingsPath().
    std::string folder_;
    // Number of alerts already raised when start() finished.
    size_t before_ = 0;
};

// Setting2 on, so reconfiguring places the Structure View as well as the document window.
TEST_F(WindowConfig, CapturedWindowComesBackAfterReopening)
{
    start("True");
    F_ObjHandleT doc = openDoc("C:\\Docs\\a.fm");
    clickWindow(doc);
    place(doc, 40, 60, 900, 650);
    // Zoom is a fixed-point metric where 65536 is 100%. So 98304 is stored as "1.500000", and
    // 131072 below as "2.000000".
    F_ApiSetMetric(0, doc, FP_Zoom, 98304);   // 150%
    F_ApiSetInt(0, doc, FP_ViewRulers, 0);
    F_ApiSetInt(0, doc, FP_ElementBoundaryDisplay, 0);
    F_ObjHandleT view = fmsim::openStructureView(session());
    ASSERT_NE(view, 0u);
    place(view, 950, 60, 300, 640);
    F_ApiSetMetric(0, view, FP_Zoom, 131072);

    // The answer is queued before the command runs. Answer 0 goes on with the capture; the No case
    // in CaptureThatStopsChangesNothing uses 1.
    driver().answerAlert(0);
    choose("4");
    EXPECT_EQ(shown(), (std::vector<std::string>{kCapture}));
    EXPECT_EQ(stored("WinX"), "40");
    EXPECT_EQ(stored("WinWidth"), "900");
    EXPECT_EQ(stored("IsMaximized"), "False");
    EXPECT_EQ(stored("WinZoom"), "1.500000");
    EXPECT_EQ(stored("WinDispRulers"), "0");
    EXPECT_EQ(stored("SVX"), "950");
    EXPECT_EQ(stored("SVZoom"), "2.000000");
    // The user's document is still first among open documents, so the settings document opened to
    // store the values did not stay open.
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), doc) << "the settings document was left open";

    // Reopened somewhere else and reconfigured: the captured window again,
    // and the Structure View beside it (Setting2 on).
    F_ApiClose(doc, FF_CLOSE_MODIFIED);
    // The reopened document starts at the builder's default place, so each matching value below
    // comes from the configuration, not from before the close.
    doc = openDoc("C:\\Docs\\a.fm");
    clickWindow(doc);
    view = fmsim::openStructureView(session());
    place(view, 0, 0, 200, 200);
    // Clears the recorded fcodes so the check at the end sees only what command 2 ran.
    session().fcodesRun.clear();
    choose("2");
    EXPECT_EQ(geometry(doc), (std::vector<int>{40, 60, 900, 650}));
    EXPECT_EQ(F_ApiGetMetric(0, doc, FP_Zoom), 98304);
    EXPECT_EQ(F_ApiGetInt(0, doc, FP_ViewRulers), 0);
    EXPECT_EQ(F_ApiGetInt(0, doc, FP_ElementBoundaryDisplay), 0);
    EXPECT_EQ(geometry(view), (std::vector<int>{950, 60, 300, 640}));
    EXPECT_EQ(F_ApiGetMetric(0, view, FP_Zoom), 131072);
    // The captured window was not maximized, so the command restores it once and runs no other
    // fcode.
    EXPECT_EQ(session().fcodesRun, (std::vector<int>{KBD_RESTORE}));
}

TEST_F(WindowConfig, MaximizedWindowIsCapturedAsMaximized)
{
    start();
    F_ObjHandleT doc = openDoc("C:\\Docs\\a.fm");
    clickWindow(doc);
    // Maximizes the active document through its fcode, as the user's menu choice would.
    int code = KBD_MAXIMIZE;
    F_ApiFcodes(1, &code);
    driver().answerAlert(0);
    choose("4");
    EXPECT_EQ(stored("IsMaximized"), "True");

    F_ObjHandleT other = openDoc("C:\\Docs\\b.fm");
    clickWindow(other);
    place(other, 100, 100, 500, 400);
    choose("2");
    // A maximized capture is applied by maximizing. The window lands at the maximized offset and
    // spans the full screen width that session object 0 reports, not the 500 set before.
    EXPECT_EQ(F_ApiGetInt(0, other, FP_ScreenX), FV_MaximizedWindowOffset);
    EXPECT_EQ(F_ApiGetInt(0, other, FP_ScreenWidth), F_ApiGetInt(0, 0, FP_ScreenWidth));
}

TEST_F(WindowConfig, ReconfigureAllActsOnEachWindowItself)
{
    start();
    F_ObjHandleT a = openDoc("C:\\Docs\\a.fm");
    F_ObjHandleT b = openDoc("C:\\Docs\\b.fm");
    clickWindow(b);
    place(a, 1, 2, 300, 300);
    place(b, 3, 4, 300, 300);
    int code = KBD_MAXIMIZE;
    F_ApiFcodes(1, &code);   // b maximized; a restored by the command must not be b
    F_ObjHandleT view = fmsim::openStructureView(session());
    place(view, 5, 5, 100, 100);
    // Command 3 asks no question, so no answer is queued.
    choose("3");
    // The shipped configuration: 20,20, 1000 by 700, on both documents;
    // the Structure View left alone with Setting2 off.
    EXPECT_EQ(geometry(a), (std::vector<int>{20, 20, 1000, 700}));
    EXPECT_EQ(geometry(b), (std::vector<int>{20, 20, 1000, 700}));
    EXPECT_EQ(geometry(view), (std::vector<int>{5, 5, 100, 100}));
}

// A document opened hidden is configured without being shown, and the
// document the user works in keeps the focus: on opening (Setting1 on)
// and when every window is reconfigured. A window on screen behind the
// active one takes the configuration too.
TEST_F(WindowConfig, HiddenDocumentsStayHiddenAndTheUsersDocumentStaysActive)
{
    // Setting1 on, so a document is configured as it opens.
    start("False", true, "True");
    F_ObjHandleT user = openDoc("C:\\Docs\\user.fm");
    F_ObjHandleT behind = openDoc("C:\\Docs\\behind.fm");
    F_ObjHandleT made = openDoc("C:\\Docs\\hidden.fm");
    // Writes the built document to disk and closes it, so it can be opened again from the file
    // with other options.
    fmsim::writeFile(session(), "C:\\Docs\\hidden.fm", fmsim::writeDocumentXml(session(), made));
    F_ApiClose(made, FF_CLOSE_MODIFIED);
    // Bringing behind forward first and then user leaves user active, with behind under it.
    F_ApiSetInt(0, behind, FP_IsInFront, 1);
    F_ApiSetInt(0, user, FP_IsInFront, 1);
    // Moved off the shipped place, so the final loop shows the reconfiguration reached this window
    // too.
    place(behind, 1, 2, 300, 300);

    int status = 0;
    // Opened with both flags false; the next checks show this keeps it off screen and leaves user
    // active.
    F_ObjHandleT hidden = fmsim::openFile(session(), "C:\\Docs\\hidden.fm", false, false, status);
    ASSERT_NE(hidden, 0u);
    EXPECT_EQ(F_ApiGetInt(0, hidden, FP_IsOnScreen), 0) << "opened hidden";
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), user) << "opened hidden";
    // Configured all the same: what needs no focus.
    EXPECT_EQ(geometry(hidden), (std::vector<int>{20, 20, 1000, 700}));

    // Moved away again, so the final check proves command 3 configured it a second time while it
    // stayed hidden.
    place(hidden, 5, 5, 50, 50);
    choose("3");
    EXPECT_EQ(F_ApiGetInt(0, hidden, FP_IsOnScreen), 0) << "reconfigured";
    EXPECT_EQ(F_ApiGetId(0, 0, FP_ActiveDoc), user) << "reconfigured";
    EXPECT_EQ(F_ApiGetInt(0, user, FP_IsInFront), 1);
    for (F_ObjHandleT d : {user, behind, hidden})
        EXPECT_EQ(geometry(d), (std::vector<int>{20, 20, 1000, 700})) << d;
}

TEST_F(WindowConfig, CaptureThatStopsChangesNothing)
{
    // One row per way a capture can stop: whether a document is active, whether the settings have
    // the WindowConfigParams element, the queued answer, and the last alert expected (nullptr when
    // not checked).
    struct {
        const char *name;
        bool activeDoc;
        bool withConfig;
        int answer;
        const char *said;
    } cases[] = {
        {"answered No", true, true, 1, nullptr},
        {"no active document", false, true, 0,
         "There is no active active document from which to capture settings. Please make the desired document "
         "active and try again."},
        {"no WindowConfigParams", true, false, 0,
         "Your settings document has no \"WindowConfigParams\" element to store window settings in. Nothing was "
         "captured."},
    };
    // start() runs again for each row, rewriting the settings file and resetting the alert count,
    // so the rows do not see each other's state.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start("False", c.withConfig);
        // The file as start() wrote it; a stopped capture must leave it byte for byte the same.
        const std::string before = settingsText();
        if (c.activeDoc) {
            F_ObjHandleT doc = openDoc("C:\\Docs\\a.fm");
            clickWindow(doc);
            place(doc, 7, 7, 700, 500);
        }
        driver().answerAlert(c.answer);
        // Without a document the menu greys the command; code can still
        // run it.
        if (c.activeDoc)
            choose("4");
        else
            session().callCommand(4);
        // The file is unchanged whichever way the capture stopped.
        EXPECT_EQ(settingsText(), before);
        if (c.said) {
            ASSERT_FALSE(shown().empty());
            EXPECT_EQ(shown().back(), c.said);
        }
        // An open document exists exactly when the row opened one, so the settings document never
        // stays open after a stop.
        EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc) != 0, c.activeDoc) << "the settings document stayed open";
        // Drops any answer the row did not use.
        session().alertAnswers.clear();
    }
}

TEST_F(WindowConfig, CaptureWithoutStructureViewKeepsItsValues)
{
    start();
    F_ObjHandleT doc = openDoc("C:\\Docs\\a.fm");
    clickWindow(doc);
    place(doc, 11, 12, 800, 600);
    driver().answerAlert(0);
    choose("4");
    EXPECT_EQ(stored("WinX"), "11");
    // No Structure View was open, so its X and zoom keep the values from the settings file instead
    // of being overwritten.
    EXPECT_EQ(stored("SVX"), "1030");
    EXPECT_EQ(stored("SVZoom"), "1.000000");
}

} // namespace
