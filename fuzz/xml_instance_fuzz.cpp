// xml_instance_fuzz.cpp -- any bytes opened as an XML instance give a
// clean failure or a document that, saved as XML and opened again, has
// the same tree, text, attributes and paragraphs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/docfile.h"
#include "platform/sim/xml_instance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fmsim::Session session{fmsim::Session::Options()};
    std::string xml(reinterpret_cast<const char *>(data), size);
    fmsim::LoadResult r = fmsim::loadXmlInstance(session, xml, "C:\\fuzz.xml");
    if (!r.doc) {
        if (r.error.empty())
            std::abort();
        return 0;
    }
    std::string once = fmsim::writeXmlInstance(session, r.doc, "");
    fmsim::LoadResult again = fmsim::loadXmlInstance(session, once, "C:\\again.xml");
    if (!again.doc)
        std::abort();        // the writer wrote what the reader refuses
    if (fmsim::dumpElementTree(session, again.doc) != fmsim::dumpElementTree(session, r.doc) ||
        fmsim::dumpParagraphs(session, again.doc) != fmsim::dumpParagraphs(session, r.doc) ||
        fmsim::writeXmlInstance(session, again.doc, "") != once)
        std::abort();
    return 0;
}
