// xml_instance.h -- structured documents as plain XML instances: what
// saving as XML (or SGML) writes, and what opening an .xml file builds.
//
// The instance is the main flow's element tree: elements with their
// attributes (values joined by single blanks) and text. The structure
// application named by the save is kept in a processing instruction
// <?hv-structure-application NAME?>. Opening an instance makes a document
// with one main flow, a catalog of the tags met (each attribute a string
// attribute, names with their namespace prefixes), paragraphs of the tags
// whose elements hold text, blanks kept inside paragraphs and dropped
// between blocks, and declared entities' text in place of references
// (docs/document-format.md).
#pragma once

#include <string>

#include "platform/sim/docfile.h"

namespace fmsim {

std::string writeXmlInstance(Session &session, Handle doc, const std::string &structApp);
LoadResult loadXmlInstance(Session &session, const std::string &xml, const std::string &path);

} // namespace fmsim
