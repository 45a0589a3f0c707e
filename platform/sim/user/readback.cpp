// readback.cpp -- what the user reads back of the session, for the host.
#include "platform/sim/user/readback.h"

namespace fmsim::user {

std::string writeDocumentXml(Session &session, Handle doc)
{
    // The fmsim qualification is required: unqualified, lookup finds this fmsim::user function
    // first, and argument-dependent lookup on Session also brings in fmsim's function with the
    // same parameters, so the call would be ambiguous.
    return fmsim::writeDocumentXml(session, doc);
}

std::string dumpElementTree(Session &session, Handle doc)
{
    return fmsim::dumpElementTree(session, doc);
}

std::string dumpParagraphs(Session &session, Handle doc)
{
    return fmsim::dumpParagraphs(session, doc);
}

std::string dumpBook(Session &s, Document &book)
{
    return fmsim::dumpBook(s, book);
}

std::string dumpBookUpdates(Session &s)
{
    return fmsim::dumpBookUpdates(s);
}

std::string dumpGraphics(Session &s, Handle doc, bool withSelection)
{
    return fmsim::dumpGraphics(s, doc, withSelection);
}

std::string dumpClipboard(Session &s)
{
    return fmsim::dumpClipboard(s);
}

std::string dumpFunctions(Session &s)
{
    return fmsim::dumpFunctions(s);
}

std::string dumpClients(Session &s)
{
    return fmsim::dumpClients(s);
}

// The brief flag is passed through unchanged, so the host gets either the full tree or only what
// the plug-in placed, as menus.h describes.
std::string menuTree(Session &session, bool brief)
{
    return fmsim::menuTree(session, brief);
}

Document *currentDocument(Session &session)
{
    return fmsim::currentDocument(session);
}

Document *currentBook(Session &s)
{
    return fmsim::currentBook(s);
}

Handle openObjectOfFile(Session &s, const std::string &path)
{
    return fmsim::openObjectOfFile(s, path);
}

Handle componentByPath(Document &book, const std::string &path)
{
    return fmsim::componentByPath(book, path);
}

Handle elementAtPath(Document &doc, const std::string &path)
{
    return fmsim::elementAtPath(doc, path);
}

Graphic *graphicIn(const Document &d, Handle h)
{
    return fmsim::graphicIn(d, h);
}

Handle structureView(Session &s)
{
    return fmsim::structureView(s);
}

const CellSelection &cellSelection(Document &d)
{
    return fmsim::cellSelection(d);
}

Pos tableAnchor(Document &d, Handle tableElem)
{
    return fmsim::tableAnchor(d, tableElem);
}

Handle tablePartOf(const Document &d, Handle tableElem, int elemType)
{
    return fmsim::tablePartOf(d, tableElem, elemType);
}

WindowGeometry geometryOf(const Document &doc)
{
    return fmsim::geometryOf(doc);
}

bool isMaximized(Session &s, const Document &doc)
{
    return fmsim::isMaximized(s, doc);
}

// Paired with shortcutCommand, this lets the host tell a shortcut of no command (null) from one
// whose command is greyed or unavailable, without pressing it and raising a script error.
bool commandAvailable(Session &session, const MenuItemObject &command)
{
    return fmsim::commandAvailable(session, command);
}

MenuItemObject *shortcutCommand(Session &session, const std::string &keys)
{
    return fmsim::shortcutCommand(session, keys);
}

bool fileExists(Session &s, const std::string &winPath)
{
    return fmsim::fileExists(s, winPath);
}

bool folderExists(Session &s, const std::string &winPath)
{
    return fmsim::folderExists(s, winPath);
}

std::vector<std::string> listFolder(Session &s, const std::string &winPath)
{
    return fmsim::listFolder(s, winPath);
}

std::optional<std::string> readFile(Session &s, const std::string &winPath)
{
    return fmsim::readFile(s, winPath);
}

// Here argument-dependent lookup looks in std::filesystem, not fmsim, so without the qualification
// this call would name only itself and recurse without end.
bool isReadOnly(const std::filesystem::path &p)
{
    return fmsim::isReadOnly(p);
}

// Both arguments are std::string, so, as with isReadOnly, only the explicit fmsim qualification
// keeps this from calling itself.
bool sameName(const std::string &a, const std::string &b)
{
    return fmsim::sameName(a, b);
}

} // namespace fmsim::user
