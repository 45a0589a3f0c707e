// windows.cpp -- maximizing and restoring document windows (the
// redisplays are api/windows.cpp's).
#include "platform/sim/model/windows.h"

#include "platform/fapi_core.h"
#include "platform/fapi_props.h"
#include "platform/fapi_windows.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/books.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/structure_view.h"

namespace fmsim {

WindowGeometry geometryOf(const Document &doc)
{
    return WindowGeometry{doc.winX, doc.winY, doc.winW, doc.winH};
}

void setGeometry(Document &doc, const WindowGeometry &g)
{
    doc.winX = g.x;
    doc.winY = g.y;
    doc.winW = g.width;
    doc.winH = g.height;
}

WindowGeometry maximizedGeometry(Session &s)
{
    return WindowGeometry{FV_MaximizedWindowOffset, FV_MaximizedWindowOffset,
                          s.options().screenWidth, s.options().screenHeight};
}

bool isMaximized(Session &s, const Document &doc)
{
    const auto &saved = s.area<WindowState>().restoreTo;
    return saved.count(doc.handle()) && geometryOf(doc) == maximizedGeometry(s);
}

void maximizeWindow(Session &s, Document &doc)
{
    if (isMaximized(s, doc))
        return;
    s.area<WindowState>().restoreTo[doc.handle()] = geometryOf(doc);
    setGeometry(doc, maximizedGeometry(s));
}

void restoreWindow(Session &s, Document &doc)
{
    auto &saved = s.area<WindowState>().restoreTo;
    auto it = saved.find(doc.handle());
    if (it == saved.end())
        return;
    // A window moved or sized since it was maximized has nothing to go
    // back to: it is an ordinary window already.
    if (isMaximized(s, doc))
        setGeometry(doc, it->second);
    saved.erase(it);
}

bool runWindowFcode(Session &s, int code)
{
    if (code != FV_FcodeWindowMaximize && code != FV_FcodeWindowRestore)
        return false;
    // Both act on the active document's window; with none they do nothing.
    Document *doc = s.area<DocState>().docOnly(Handle(s.sessionObject().storedInt(FP_SessionActiveDoc)));
    if (doc) {
        if (code == FV_FcodeWindowMaximize)
            maximizeWindow(s, *doc);
        else
            restoreWindow(s, *doc);
    }
    return true;
}

void focusWindow(Session &s, Document &doc)
{
    doc.onScreen = true;
    if (isStructureView(s, doc.handle()))
        return;
    Object &so = s.sessionObject();
    if (doc.kind() == kBook) {
        focusBook(s, doc);
        return;
    }
    so.store(FP_SessionActiveDoc, int64_t{doc.handle()});
    so.store(FP_SessionActiveBook, int64_t{0});
}

} // namespace fmsim
