// readback.h -- what the user reads back of the session, for the host:
// documents and books (as the file format, element trees, paragraphs,
// graphics), the open objects a script names, files on the mapped
// drives, the menus and the records of what FrameMaker did (book
// updates, functions run, clients called, the clipboard).
//
// Each is the simulation's function of that name (its own header says
// what it does), offered here because the host drives the simulation
// only through its driver; the tests may reach every folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/files/book_update.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/books.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/graphics.h"
#include "platform/sim/model/selection_clipboard.h"
#include "platform/sim/model/structure_view.h"
#include "platform/sim/model/tables.h"
#include "platform/sim/model/windows.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/functions.h"
#include "platform/sim/ui/menus.h"

namespace fmsim::user {

std::string writeDocumentXml(Session &session, Handle doc);
std::string dumpElementTree(Session &session, Handle doc);
std::string dumpParagraphs(Session &session, Handle doc);
std::string dumpBook(Session &s, Document &book);
std::string dumpBookUpdates(Session &s);
std::string dumpGraphics(Session &s, Handle doc, bool withSelection = true);
std::string dumpClipboard(Session &s);
std::string dumpFunctions(Session &s);
std::string dumpClients(Session &s);
std::string menuTree(Session &session, bool brief = false);
Document *currentDocument(Session &session);
Document *currentBook(Session &s);
Handle openObjectOfFile(Session &s, const std::string &path);
Handle componentByPath(Document &book, const std::string &path);
Handle elementAtPath(Document &doc, const std::string &path);
Graphic *graphicIn(const Document &d, Handle h);
Handle structureView(Session &s);
const CellSelection &cellSelection(Document &d);
Pos tableAnchor(Document &d, Handle tableElem);
Handle tablePartOf(const Document &d, Handle tableElem, int elemType);
WindowGeometry geometryOf(const Document &doc);
bool isMaximized(Session &s, const Document &doc);
bool commandAvailable(Session &session, const MenuItemObject &command);
MenuItemObject *shortcutCommand(Session &session, const std::string &keys);
bool fileExists(Session &s, const std::string &winPath);
bool folderExists(Session &s, const std::string &winPath);
std::vector<std::string> listFolder(Session &s, const std::string &winPath);
std::optional<std::string> readFile(Session &s, const std::string &winPath);
bool isReadOnly(const std::filesystem::path &p);
bool sameName(const std::string &a, const std::string &b);

} // namespace fmsim::user
