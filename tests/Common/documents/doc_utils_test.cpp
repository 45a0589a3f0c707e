// doc_utils_test.cpp -- the general document utilities: marked objects, the
// integer notice, XMP metadata, and catalog names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/doc_utils.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using DocUtils = hvtest::SimTest;

// Checks three general document utilities against simulated documents: collecting flagged
// paragraphs and showing an integer, building the XMP packet one field at a time, and listing the
// names in a document's format catalogues. Each XMP check reads the whole packet back from the
// document, so every field is seen as the document stores it.
TEST_F(DocUtils, ParagraphFlags)
{
    // A zero document yields an empty list, which is still freed.
    F_IntsT none = hv_DocCollectAndClearFlag(0);
    EXPECT_EQ(none.len, 0u);
    hv_IntsFree(&none);

    driver().answerAlert(0);
    hv_ShowInteger(-42);
    // The integer follows a label and a blank line.
    EXPECT_EQ(driver().alertTexts().back(), "Integer value: \n\n-42");
}

TEST_F(DocUtils, XmpPacketsByField)
{
    F_ObjHandleT doc = hvtest::DocBuilder(session()).build(hvtest::E("Chapter"));
    auto packet = [&] { return hvtest::takeString(F_ApiGetString(0, doc, FP_DocXmpPacket)); };
    // Apostrophes, ampersands and angle brackets in the value are escaped as XML entities.
    hv_DocSetXmpField(doc, "keywords", "trees, 'XML' & <more>");
    std::string p = packet();
    EXPECT_EQ(p.rfind("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xapmeta xmlns:x='adobe:ns:meta/'", 0), 0u);
    EXPECT_NE(p.find("pdf:Keywords='trees, &apos;XML&apos; &amp; &lt;more&gt;'></rdf:Description>"),
              std::string::npos)
        << p;
    EXPECT_NE(p.find("</rdf:RDF></x:xapmeta><?xpacket end='w'?>"), std::string::npos);

    hv_DocSetXmpField(doc, "Title", "Field guide");
    EXPECT_NE(packet().find("<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Field guide</rdf:li></rdf:Alt>"
                            "</dc:title></rdf:Description>"),
              std::string::npos);
    hv_DocSetXmpField(doc, "Job Reference", "J-7");
    EXPECT_NE(packet().find("<xapBJ:JobRef><rdf:Bag><rdf:li>J-7</rdf:li></rdf:Bag></xapBJ:JobRef>"), std::string::npos);
    hv_DocSetXmpField(doc, "Web Statement", "http://x");
    // Setting a web statement also writes the Marked attribute as False.
    EXPECT_NE(packet().find("xapRights:Marked='False' xapRights:WebStatement='http://x'"), std::string::npos);
    hv_DocSetXmpField(doc, "Colour", "red");
    // An unknown field name adds nothing, and the namespaces written earlier remain.
    EXPECT_EQ(packet().find("red"), std::string::npos);
    EXPECT_NE(packet().find("xmlns:dc="), std::string::npos);
}

TEST_F(DocUtils, CatalogNames)
{
    hvtest::DocBuilder b(session());
    b.format(FO_TblFmt, "Wide").format(FO_XRefFmt, "PageOnly");
    F_ObjHandleT doc = b.build(hvtest::E("Chapter"));
    F_StringsT names = {0, NULL};
    // Each call fills the same list again and replaces what it held, so "Wide" is gone from the
    // cross-reference list.
    hv_DocGetCatalogNames(doc, FO_TblFmt, &names);
    EXPECT_GE(hv_StringsFind(&names, "Wide", 1), 0);
    // "Format A" is present without being added in this test.
    EXPECT_GE(hv_StringsFind(&names, "Format A", 1), 0);
    hv_DocGetCatalogNames(doc, FO_XRefFmt, &names);
    EXPECT_GE(hv_StringsFind(&names, "PageOnly", 1), 0);
    EXPECT_LT(hv_StringsFind(&names, "Wide", 1), 0);
    hv_DocGetCatalogNames(doc, FO_PgfFmt, &names);
    // The paragraph format catalogue comes back empty for this document.
    EXPECT_EQ(names.len, 0u);
    hv_StringsFree(&names);
}

} // namespace
