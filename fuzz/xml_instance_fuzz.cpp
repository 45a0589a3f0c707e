// xml_instance_fuzz.cpp -- any bytes opened as an XML instance give a
// clean failure or a document that, saved as XML and opened again, has
// the same tree, text, attributes and paragraphs; with and without the
// structure application that types tables, rows and cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/files/struct_apps.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/files/xml_instance.h"

namespace {

// FrameMaker's definitions: "Fuzz" reads instances of the type "article"
// (or naming it) with a template of table, paragraph and list parts.
const char kStructApps[] =
    "<fm-document version=\"1\"><flow name=\"A\" main=\"yes\"><element tag=\"StructureApplications\">"
    "<element tag=\"XMLApplication\"><element tag=\"ApplicationName\"><text>Fuzz</text></element>"
    "<element tag=\"DOCTYPE\"><text>article</text></element>"
    "<element tag=\"Template\"><text>$STRUCTDIR\\fuzz.fm</text></element></element>"
    "</element></flow></fm-document>";
const char kTemplate[] =
    "<fm-document version=\"1\"><element-catalog>"
    "<element-def tag=\"article\"><attribute-def name=\"keys\" type=\"strings\"/></element-def>"
    "<element-def tag=\"p\" paragraph-format=\"Body\"/>"
    "<element-def tag=\"table\" type=\"table\"/>"
    "<element-def tag=\"caption\" type=\"table-title\"/>"
    "<element-def tag=\"thead\" type=\"table-heading\"/>"
    "<element-def tag=\"tbody\" type=\"table-body\"/>"
    "<element-def tag=\"tfoot\" type=\"table-footing\"/>"
    "<element-def tag=\"tr\" type=\"table-row\"/>"
    "<element-def tag=\"td\" type=\"table-cell\" paragraph-format=\"Body\">"
    "<attribute-def name=\"n\" type=\"integers\"/></element-def>"
    "<element-def tag=\"graphic\" type=\"graphic\"/>"
    "</element-catalog><formats><format type=\"paragraph\" name=\"Body\"/></formats></fm-document>";

// One session for the run (a session per input would spend it making
// drives); each input's documents are closed after it.
fmsim::Session &session()
{
    static fmsim::Session s{fmsim::Session::Options()};
    static bool installed = [] {
        std::string folder = fmsim::homeFolder(s) + "\\Structure";
        fmsim::writeFile(s, folder + "\\structapps.fm", kStructApps);
        fmsim::writeFile(s, folder + "\\fuzz.fm", kTemplate);
        return true;
    }();
    (void)installed;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fmsim::Session &s = session();
    fmsim::DocState &st = s.area<fmsim::DocState>();
    std::string xml(reinterpret_cast<const char *>(data), size);
    fmsim::LoadResult r = fmsim::loadXmlInstance(s, xml, "C:\\fuzz.xml");
    if (!r.doc) {
        if (r.error.empty())
            std::abort();
        return 0;
    }
    std::string once = fmsim::writeXmlInstance(s, r.doc, "");
    fmsim::LoadResult again = fmsim::loadXmlInstance(s, once, "C:\\again.xml");
    if (!again.doc)
        std::abort();        // the writer wrote what the reader refuses
    if (fmsim::dumpElementTree(s, again.doc) != fmsim::dumpElementTree(s, r.doc) ||
        fmsim::dumpParagraphs(s, again.doc) != fmsim::dumpParagraphs(s, r.doc) ||
        fmsim::writeXmlInstance(s, again.doc, "") != once ||
        st.doc(again.doc)->structApp != st.doc(r.doc)->structApp ||
        st.doc(r.doc)->checkParagraphs() != "")
        std::abort();
    st.close(r.doc);
    st.close(again.doc);
    return 0;
}
