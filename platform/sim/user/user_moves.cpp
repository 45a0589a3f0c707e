// user_moves.cpp -- the user's moves that raise no notification of
// their own, for the host.
#include "platform/sim/user/user_moves.h"

namespace fmsim::user {

// Each function in this namespace only forwards its arguments to the fmsim function of the same
// name and returns its result, with no checks or notifications added; status is filled in by the
// forwarded call, and structApp defaults to empty in the header.
Handle openFile(Session &s, const std::string &path, bool show, bool asNew, int &status, const std::string &structApp)
{
    return fmsim::openFile(s, path, show, asNew, status, structApp);
}

// asCopy defaults to false in the header; the int result is passed back exactly as fmsim::saveFile
// returns it.
int saveFile(Session &s, Handle id, const std::string &name, int fileType, const std::string &structApp, bool asCopy)
{
    return fmsim::saveFile(s, id, name, fileType, structApp, asCopy);
}

bool selectAsUser(Document &doc, Handle elem, UserSelection how)
{
    return fmsim::selectAsUser(doc, elem, how);
}

bool selectCells(Document &d, Handle table, int top, int bottom, int left, int right)
{
    return fmsim::selectCells(d, table, top, bottom, left, right);
}

void selectComponents(Session &s, Document &book, const std::vector<Handle> &components)
{
    fmsim::selectComponents(s, book, components);
}

void focusWindow(Session &s, Document &doc)
{
    fmsim::focusWindow(s, doc);
}

void maximizeWindow(Session &s, Document &doc)
{
    fmsim::maximizeWindow(s, doc);
}

void restoreWindow(Session &s, Document &doc)
{
    fmsim::restoreWindow(s, doc);
}

void setGeometry(Document &doc, const WindowGeometry &g)
{
    fmsim::setGeometry(doc, g);
}

bool chooseCommand(Session &session, const std::string &numberOrTag)
{
    return fmsim::chooseCommand(session, numberOrTag);
}

bool pressShortcut(Session &session, const std::string &keys)
{
    return fmsim::pressShortcut(session, keys);
}

// The reference is passed through as returned, so callers act on the same Dialogs object that
// fmsim::dialogs gives.
Dialogs &dialogs(Session &session)
{
    return fmsim::dialogs(session);
}

void closeStructureView(Session &s)
{
    fmsim::closeStructureView(s);
}

} // namespace fmsim::user
