// docfile_fuzz.cpp -- any bytes given to the document file reader give a
// clean failure or a document that writes and reads back equal: the same
// tree, text, attributes and paragraphs, and the same file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fmsim::Session session{fmsim::Session::Options()};
    std::string xml(reinterpret_cast<const char *>(data), size);
    fmsim::LoadResult r = fmsim::loadDocumentXml(session, xml, "C:\\fuzz.fm");
    if (!r.doc) {
        if (r.error.empty())
            std::abort();
        return 0;
    }
    std::string once = fmsim::writeDocumentXml(session, r.doc);
    fmsim::LoadResult again = fmsim::loadDocumentXml(session, once, "C:\\again.fm");
    if (!again.doc)
        std::abort();        // the writer wrote what the reader refuses
    if (fmsim::dumpElementTree(session, again.doc) != fmsim::dumpElementTree(session, r.doc) ||
        fmsim::dumpParagraphs(session, again.doc) != fmsim::dumpParagraphs(session, r.doc) ||
        fmsim::writeDocumentXml(session, again.doc) != once)
        std::abort();
    return 0;
}
