// xml_text.cpp -- characters written into XML (xml_text.h).
#include "platform/sim/files/xml_text.h"

namespace fmsim {

std::string xmlEscaped(const std::string &s, XmlPlace place, XmlControlChar control)
{
    const bool attr = place == XmlPlace::Attribute;
    std::string out;
    out.reserve(s.size());
    // Walking the bytes as unsigned char keeps bytes from 0x80 up out of the below-0x20 test, so
    // multibyte UTF-8 sequences are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attr ? "&quot;" : "\""; break;
        case '\t': out += attr ? "&#9;" : "\t"; break;
        case '\n': out += attr ? "&#10;" : "\n"; break;
        // A carriage return becomes a reference in both places, because a parser would otherwise
        // turn it into a line feed in text or a blank in an attribute.
        case '\r': out += "&#13;"; break;
        default:
            if (c < 0x20)
                out += control(c, place);
            else
                out += char(c);
        }
    }
    return out;
}

} // namespace fmsim
