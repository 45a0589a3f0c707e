// xmp_metadata_test.cpp -- a document's XMP metadata written field by
// field, the value escaped.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/xmp_metadata.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using XmpMetadata = hvtest::SimTest;

// Each call sets one field and the test reads the whole packet back, so later checks also see that
// the earlier fields are still in it. Field names are matched as given, with their spaces and
// capitals. A name the function does not know writes no value, though the namespaces are still
// declared.
TEST_F(XmpMetadata, XmpPacketsByField)
{
    F_ObjHandleT doc = hvtest::DocBuilder(session()).build(hvtest::E("Chapter"));
    auto packet = [&] { return hvtest::takeString(F_ApiGetString(0, doc, FP_FileInfoPacket)); };
    // The keyword value carries all four characters the packet escapes: the apostrophe, which also
    // quotes the attribute, the ampersand and both angle brackets.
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
    // A web statement is written together with a Marked flag set to False, in the same
    // description.
    hv_DocSetXmpField(doc, "Web Statement", "http://x");
    EXPECT_NE(packet().find("xapRights:Marked='False' xapRights:WebStatement='http://x'"), std::string::npos);
    hv_DocSetXmpField(doc, "Colour", "red");
    EXPECT_EQ(packet().find("red"), std::string::npos);
    EXPECT_NE(packet().find("xmlns:dc="), std::string::npos);
}

} // namespace
