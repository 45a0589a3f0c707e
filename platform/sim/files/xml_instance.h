// xml_instance.h -- structured documents as XML instances: what saving
// as XML (or SGML) writes, and what opening an .xml file builds.
//
// The instance is the main flow's element tree: elements with their
// attributes (values joined by single blanks) and text. The structure
// application is kept in a processing instruction
// <?hv-structure-application NAME?>, and the instance's document type
// declaration (name and external identifier) is written back. Opening
// reads the instance through its structure application (struct_apps.h)
// when one applies: the document is made from the application's template
// and its element definitions type the elements (tables, rows, cells,
// paragraphs, graphics ...), and a graphic element's "file" attribute
// names the file its frame imports by reference (relative to the
// instance's folder), written back from the frame. Without one it makes a document with one
// main flow, a catalog of the tags met (each attribute a string
// attribute, names with their namespace prefixes), paragraphs of the tags
// whose elements hold text, blanks kept inside paragraphs and dropped
// between blocks, and declared entities' text in place of references
// (docs/document-format.md). The strings returned are the caller's; a
// loaded document belongs to the session's documents area.
#pragma once

#include <string>

#include "platform/sim/files/docfile.h"

namespace fmsim {

// `path`: where the instance goes; a graphic's file below its folder is
// named from there.
std::string writeXmlInstance(Session &session, Handle doc, const std::string &structApp,
                             const std::string &path = "");
// `openApp`: the structure application the open parameters name, used
// when the instance names none that is defined and no application is
// defined for its document type.
LoadResult loadXmlInstance(Session &session, const std::string &xml, const std::string &path,
                           const std::string &openApp = "");

} // namespace fmsim
