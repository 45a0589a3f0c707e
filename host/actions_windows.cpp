// actions_windows.cpp -- host actions over document windows: the user
// moving, sizing, maximizing, restoring and zooming the active document's
// window, and the dump of every window's state.
#include <cstdio>
#include <string>

#include "host/script.h"
#include "platform/fapi_elements.h"
#include "platform/fapi_windows.h"
#include "platform/sim/user/readback.h"
#include "platform/sim/user/user_moves.h"

namespace {

void needWords(const host::Args &args, size_t n, const char *usage)
{
    // The word count must match exactly; the message gets "window " before the given usage.
    if (args.size() != n)
        throw host::ScriptError(std::string("window ") + usage);
}

} // namespace

HOST_ACTION("window", "window move X Y | size WIDTH HEIGHT | maximize | restore | zoom PERCENT  "
                      "-- the user changes the active document's window")
{
    if (args.empty())
        throw host::ScriptError("window takes move, size, maximize, restore or zoom");
    fmsim::Session &s = ctx.requireSession().session();
    fmsim::Document &doc = ctx.requireDocument();
    const std::string &how = args[0];
    if (how == "move") {
        needWords(args, 3, "move takes X and Y");
        // The current geometry is read first, so a move keeps the window's size and a resize keeps
        // its position.
        fmsim::WindowGeometry g = fmsim::user::geometryOf(doc);
        g.x = host::toInt(args[1], "X");
        g.y = host::toInt(args[2], "Y");
        fmsim::user::setGeometry(doc, g);
    } else if (how == "size") {
        needWords(args, 3, "size takes WIDTH and HEIGHT");
        fmsim::WindowGeometry g = fmsim::user::geometryOf(doc);
        g.width = host::toInt(args[1], "WIDTH");
        g.height = host::toInt(args[2], "HEIGHT");
        // Zero or negative sizes are rejected before anything changes; move takes any X and Y,
        // negative ones too.
        if (g.width <= 0 || g.height <= 0)
            throw host::ScriptError("window size: a window is at least 1 by 1");
        fmsim::user::setGeometry(doc, g);
    } else if (how == "maximize" || how == "restore") {
        needWords(args, 1, (how + " takes no more words").c_str());
        // Both go through the session as well as the document, unlike move and size, which change
        // only the document's geometry.
        if (how == "maximize")
            fmsim::user::maximizeWindow(s, doc);
        else
            fmsim::user::restoreWindow(s, doc);
    } else if (how == "zoom") {
        needWords(args, 2, "zoom takes the percentage");
        int percent = host::toInt(args[1], "PERCENT");
        // FrameMaker's zoom runs from 25% to 1600%.
        if (percent < 25 || percent > 1600)
            throw host::ScriptError("window zoom: from 25 to 1600 percent");
        // Zoom is stored as a 16.16 fixed-point fraction: 100 percent becomes 65536 and 150
        // percent 98304. The product is computed in 64 bits.
        doc.store(FP_Zoom, int64_t{percent} * 65536 / 100);
    } else {
        throw host::ScriptError("window: unknown change '" + how + "'");
    }
}

HOST_ACTION("dump windows", "dump windows  -- every open document's window: geometry, zoom, display flags, "
                            "redisplays, and the function codes run")
{
    fmsim::Session &s = ctx.requireSession().session();
    host::noWords(args, "dump windows");
    auto &st = s.area<fmsim::DocState>();
    const auto &w = s.area<fmsim::WindowState>();
    // Documents only; books have no entry in this dump.
    for (auto h : st.docs) {
        const fmsim::Document *doc = st.doc(h);
        fmsim::WindowGeometry g = fmsim::user::geometryOf(*doc);
        int redisplays = 0;
        // A document's count is the number of times its handle appears in the redisplay list.
        for (auto r : w.redisplayed)
            redisplays += r == h;
        char zoom[32] = "not set";
        // A stored zoom of 0 is shown as "not set"; any other value converts back, so 98304 prints
        // as 150%.
        if (int64_t z = doc->storedInt(FP_Zoom))
            std::snprintf(zoom, sizeof zoom, "%g%%", double(z) * 100.0 / 65536.0);
        ctx.o() << "  " << (doc->path.empty() ? "(untitled " + doc->title + ")" : doc->path)
                << (doc->onScreen ? "" : " [hidden]") << ": at " << g.x << "," << g.y << " size " << g.width
                << "x" << g.height << (fmsim::user::isMaximized(s, *doc) ? " maximized" : "") << ", zoom " << zoom
                << ", borders " << doc->storedInt(FP_ViewBorders) << ", rulers "
                << doc->storedInt(FP_ViewRulers) << ", text symbols " << doc->storedInt(FP_ViewTextSymbols)
                << ", element boundaries " << doc->storedInt(FP_ElementBoundaryDisplay) << ", redisplayed "
                << redisplays << " time(s)\n";
    }
    // One session-wide list in the order the codes ran, not split by document.
    ctx.o() << "  function codes run:";
    if (s.fcodesRun.empty())
        ctx.o() << " none";
    for (int code : s.fcodesRun)
        ctx.o() << " " << code;
    ctx.o() << "\n";
}
