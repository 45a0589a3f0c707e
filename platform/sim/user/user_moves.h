// user_moves.h -- the user's moves that raise no notification of their
// own, for the host: opening and saving files, selecting elements, cells
// and book components, moving and focusing windows, choosing commands
// and pressing shortcuts, the dialogs that are up, closing the Structure
// View.
//
// Each is the simulation's function of that name (its own header says
// what it does), offered here because the host drives the simulation
// only through its driver; the tests may reach every folder.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/files/open_save.h"
#include "platform/sim/model/books.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/structure_view.h"
#include "platform/sim/model/tables.h"
#include "platform/sim/model/windows.h"
#include "platform/sim/ui/dialogs.h"
#include "platform/sim/ui/menus.h"

namespace fmsim::user {

Handle openFile(Session &s, const std::string &path, bool show, bool asNew, int &status, const std::string &structApp = "");
int saveFile(Session &s, Handle id, const std::string &name, int fileType, const std::string &structApp, bool asCopy = false);
bool selectAsUser(Document &doc, Handle elem, UserSelection how);
bool selectCells(Document &d, Handle table, int top, int bottom, int left, int right);
void selectComponents(Session &s, Document &book, const std::vector<Handle> &components);
void focusWindow(Session &s, Document &doc);
void maximizeWindow(Session &s, Document &doc);
void restoreWindow(Session &s, Document &doc);
void setGeometry(Document &doc, const WindowGeometry &g);
bool chooseCommand(Session &session, const std::string &numberOrTag);
bool pressShortcut(Session &session, const std::string &keys);
Dialogs &dialogs(Session &session);
void closeStructureView(Session &s);

} // namespace fmsim::user
