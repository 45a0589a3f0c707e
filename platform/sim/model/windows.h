// windows.h -- the simulated FrameMaker's document windows: maximizing and
// restoring through FrameMaker's function codes, and the redisplays the
// plug-in asked for. A window's geometry, zoom and display flags are the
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

// The document's or book's window takes the focus, as when the user
// clicks it or it opens on screen: it is shown, and a document becomes
// the active document with no book window active; a book becomes the
// active book, and the document last active stays the active document
// behind it. The Structure View window is only shown: it shows the active
// document and never becomes it.
void focusWindow(Session &s, Document &doc);

} // namespace fmsim
