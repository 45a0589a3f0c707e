// windows.h -- the simulated FrameMaker's document windows: the focus,
// maximizing and restoring through FrameMaker's function codes, and the
// redisplays the plug-in asked for. A window's geometry, zoom and display flags are the
// document's own properties (documents.cpp).
#pragma once

#include <map>
#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

class Document;

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowGeometry &o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

class WindowState : public AreaState {
public:
    explicit WindowState(Session &) {}
    std::vector<Handle> redisplayed;     // every F_ApiRedisplay, in order
    // The geometry each maximized window had before, to restore it to.
    std::map<Handle, WindowGeometry> restoreTo;
    // The windows that had the focus, the latest first: where the focus
    // goes back to when a window leaves.
    std::vector<Handle> focusOrder;
};

WindowGeometry geometryOf(const Document &doc);
void setGeometry(Document &doc, const WindowGeometry &g);
// The geometry a maximized window takes in this session.
WindowGeometry maximizedGeometry(Session &s);
// A window is maximized while it stands where maximizing put it; moving
// or sizing it makes it an ordinary window again (as Windows does).
bool isMaximized(Session &s, const Document &doc);

// The user's (or FrameMaker's) maximize and restore of one window:
// maximizing a maximized window or restoring one that is not changes
// nothing.
void maximizeWindow(Session &s, Document &doc);
void restoreWindow(Session &s, Document &doc);

// What FrameMaker does for a function code that acts on windows (the
// active document's); false for any other code.
bool runWindowFcode(Session &s, int code);

// Focus. One window at a time has the input focus, and its document or
// book is the active one: session 51 names the document and 52 reads 0,
// or 52 names the book and 51 reads 0. The Structure View shows the
// active document and never becomes it.

// The document's or book's window takes the focus, as when the user
// clicks it, it opens on screen or the plug-in brings it to the front: it
// is shown and its document or book becomes the active one, the other
// none. The Structure View window is only shown.
void focusWindow(Session &s, Document &doc);

// The window leaves the screen (it is closed or hidden). When it had the
// focus, Windows passes the focus to the window behind it: the one that
// had the focus before it and is still shown, else the first shown
// document, else the first shown book; with none, nothing is active.
void windowLeaves(Session &s, Handle window);

} // namespace fmsim
