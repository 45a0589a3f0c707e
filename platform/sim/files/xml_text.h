// xml_text.h -- characters written into XML: the one escaper of the
// document file format's writer and of the XML instance writer.
#pragma once

#include <string>

namespace fmsim {

// Where the characters stand: between tags, or in an attribute value
// written in double quotes.
enum class XmlPlace { Text, Attribute };

// What a format writes for a character XML 1.0 cannot hold at all (below
// 0x20 but tab, line feed and carriage return) at that place: markup
// written as it is, or "" to drop the character.
using XmlControlChar = std::string (*)(unsigned char c, XmlPlace place);

// `s` as XML at its place, so that a parser reads back `s`: & < > and "
// are references; so are tab, line feed and carriage return in an
// attribute (a parser turns them into blanks there) and a carriage
// return in text (a parser turns it into a line feed); every other
// character below 0x20 is what `control` makes of it.
std::string xmlEscaped(const std::string &s, XmlPlace place, XmlControlChar control);

} // namespace fmsim
