// windows.cpp -- maximizing and restoring document windows, and which
// window has the focus (the redisplays are api/windows.cpp's).
#include "platform/sim/model/windows.h"

#include <algorithm>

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
    if (code != KBD_MAXIMIZE && code != KBD_RESTORE)
        return false;
    // Both act on the active document's window; with none they do nothing.
    Document *doc = s.area<DocState>().docOnly(Handle(s.sessionObject().storedInt(FP_ActiveDoc)));
    if (doc) {
        if (code == KBD_MAXIMIZE)
            maximizeWindow(s, *doc);
        else
            restoreWindow(s, *doc);
    }
    return true;
}

namespace {

// The document or book gets the focus; whether its window is shown is
// the caller's.
void giveFocus(Session &s, Document &doc)
{
    std::vector<Handle> &order = s.area<WindowState>().focusOrder;
    order.erase(std::remove(order.begin(), order.end(), doc.handle()), order.end());
    order.insert(order.begin(), doc.handle());
    Object &so = s.sessionObject();
    so.store(FP_ActiveDoc, int64_t{doc.kind() == kBook ? 0 : doc.handle()});
    so.store(FP_ActiveBook, int64_t{doc.kind() == kBook ? doc.handle() : 0});
}

// What the plug-in's write of 51 or 52 does in FrameMaker: the document
// (or book) becomes the active one, its window in front of the others, so
// it takes the focus from the window that had it. A document opened
// hidden has no window to show and stays hidden. Only an open document
// (51) or book (52) can be made active, never the Structure View.
Status writeActive(Session &s, int num, PType given, const Value &in)
{
    if (Status st = s.sessionObject().writable(num, given); st != Status::Ok)
        return st;
    Document *d = s.area<DocState>().doc(Handle(std::get<int64_t>(in)));
    if (!d || d->kind() != (num == FP_ActiveBook ? kBook : kDoc) || isStructureView(s, d->handle()))
        return Status::BadValue;
    giveFocus(s, *d);
    return Status::Ok;
}

} // namespace

void focusWindow(Session &s, Document &doc)
{
    doc.onScreen = true;
    if (isStructureView(s, doc.handle()))
        return;
    giveFocus(s, doc);
}

void windowLeaves(Session &s, Handle window)
{
    Object &so = s.sessionObject();
    std::vector<Handle> &order = s.area<WindowState>().focusOrder;
    DocState &st = s.area<DocState>();
    order.erase(std::remove_if(order.begin(), order.end(), [&](Handle h) { return !st.doc(h); }), order.end());
    if (Handle(so.storedInt(FP_ActiveDoc)) != window && Handle(so.storedInt(FP_ActiveBook)) != window)
        return;
    so.store(FP_ActiveDoc, int64_t{0});
    so.store(FP_ActiveBook, int64_t{0});
    auto takes = [&](Handle h) {
        Document *d = st.doc(h);
        return d && h != window && d->onScreen && !isStructureView(s, h);
    };
    for (const std::vector<Handle> *candidates : {&order, &st.docs, &st.books})
        for (Handle h : *candidates)
            if (takes(h)) {
                giveFocus(s, *st.doc(h));
                return;
            }
}

} // namespace fmsim

FMSIM_REGISTER_SESSION_WRITER(active_doc, FP_ActiveDoc, ::fmsim::writeActive);
FMSIM_REGISTER_SESSION_WRITER(active_book, FP_ActiveBook, ::fmsim::writeActive);
