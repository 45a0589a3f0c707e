// xml_instance_test.cpp -- documents opened from XML instances: mixed
// content keeps its blanks, declared entities become their text,
// namespaced attributes keep their names, text-holding elements are the
// paragraphs, and a plain save writes the instance back to its own file.
#include <gtest/gtest.h>

#include <string>

#include "platform/fapi.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "platform/sim/files/xml_instance.h"
#include "tests/support/fixture_files.h"
#include "tests/support/sim_test.h"

namespace {

class XmlInstanceTest : public hvtest::SimTest {
public:
    F_ObjHandleT open(const std::string &path)
    {
        int status = 0;
        F_ObjHandleT doc = fmsim::openFile(session(), path, true, false, status);
        // When the open fails, the status and the console text are printed with the failure.
        EXPECT_NE(doc, 0u) << status << " " << session().console;
        return doc;
    }
};

TEST_F(XmlInstanceTest, MixedContentEntitiesAndNamespacedNamesAreRead)
{
    // The fixture text is written into the simulated file system before it is opened.
    fmsim::writeFile(session(), "C:\\Docs\\manual.xml", hvtest::fixtureText("mixed_content.xml"));
    F_ObjHandleT doc = open("C:\\Docs\\manual.xml");
    // Blanks in mixed content survive as their own text nodes, such as "Start ", " " and " &
    // end.". The namespace declaration and prefixed attributes keep their names as written, and
    // the section id stays an attribute.
    EXPECT_EQ(fmsim::dumpElementTree(session(), doc),
              "flow \"A\" (main)\n"
              "  manual [xmlns:x=\"urn:example:x\"] [xml:lang=\"en\"]\n"
              "    title\n"
              "      \"About HV Arbolet\"\n"
              "    section [id=\"s1\"]\n"
              "      para\n"
              "        \"Start \"\n"
              "        b\n"
              "          \"Next\"\n"
              "        \" \"\n"
              "        i\n"
              "          \"then\"\n"
              "        \" & end.\"\n"
              "      para [xml:lang=\"de\"] [x:role=\"note\"]\n"
              "        \"Ein HV Arbolet-Satz.\"\n"
              "      list\n"
              "        item\n"
              "          \"one\"\n"
              "        item\n"
              "          \"two \"\n"
              "          b\n"
              "            \"bold\"\n");
    // Each element that holds text directly becomes one Body paragraph whose text joins all of its
    // descendants. For example, "Start " + "Next" + " " + "then" + " & end." gives "Start Next
    // then & end.". Section and list hold no text directly and give no paragraph.
    EXPECT_EQ(fmsim::dumpParagraphs(session(), doc),
              "flow \"A\"\n"
              "  Body <title> \"About HV Arbolet\"\n"
              "  Body <para> \"Start Next then & end.\"\n"
              "  Body <para> \"Ein HV Arbolet-Satz.\"\n"
              "  Body <item> \"one\"\n"
              "  Body <item> \"two bold\"\n");
}

TEST_F(XmlInstanceTest, APlainSaveWritesTheInstanceBackToItsOwnFile)
{
    fmsim::writeFile(session(), "C:\\Docs\\manual.xml", hvtest::fixtureText("mixed_content.xml"));
    F_ObjHandleT doc = open("C:\\Docs\\manual.xml");
    std::string tree = fmsim::dumpElementTree(session(), doc);
    std::string pgfs = fmsim::dumpParagraphs(session(), doc);
    // A location under the main flow's highest-level element, used to insert a new title so that
    // the saved file differs from the fixture.
    F_ElementLocT at{F_ApiGetId(doc, F_ApiGetId(0, doc, FP_DocMainFlow), FP_HighestLevelElement), 0, 0};
    F_ApiNewElement(doc, F_ApiGetNamedObject(doc, FO_ElementDef, "title"), &at);
    // The tree is taken again after the insert; the reopened file must match this version.
    tree = fmsim::dumpElementTree(session(), doc);
    // An empty path with the binary format still writes XML to manual.xml, because the document
    // was opened from an XML instance.
    EXPECT_EQ(fmsim::saveFile(session(), doc, "", FV_SaveFmBinary, ""), FE_Success);
    std::string saved = fmsim::readFile(session(), "C:\\Docs\\manual.xml").value_or("");
    // The document type declaration is written back without its
    // internal subset: the entities it declared are text now.
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE manual>\n<manual ", 0), 0u) << saved;
    // No trace of the document wrapper used in .fm files may appear in the XML.
    EXPECT_EQ(saved.find("fm-document"), std::string::npos);
    ASSERT_EQ(F_ApiClose(doc, 0), FE_Success);
    F_ObjHandleT again = open("C:\\Docs\\manual.xml");
    EXPECT_EQ(fmsim::dumpElementTree(session(), again), tree);
    // Writing the reopened document must give exactly the bytes saved before. The next save, under
    // a new .fm name, writes the wrapper format instead.
    EXPECT_EQ(fmsim::writeXmlInstance(session(), again, ""), saved);
    // Saved under another name in the format of its own, it is an .fm.
    EXPECT_EQ(fmsim::saveFile(session(), again, "C:\\Docs\\manual.fm", FV_SaveFmBinary, ""), FE_Success);
    EXPECT_EQ(fmsim::readFile(session(), "C:\\Docs\\manual.fm").value_or("").find("<fm-document"), 39u);
}

TEST_F(XmlInstanceTest, NestingPastTheLimitIsAClearError)
{
    // One outer a with 400 nested b elements gives 401 levels, one more than the limit named in
    // the expected message.
    std::string xml = "<a>";
    for (int i = 0; i < 400; ++i)
        xml += "<b>";
    for (int i = 0; i < 400; ++i)
        xml += "</b>";
    xml += "</a>";
    fmsim::writeFile(session(), "C:\\Docs\\deep.xml", xml);
    int status = 0;
    EXPECT_EQ(fmsim::openFile(session(), "C:\\Docs\\deep.xml", true, false, status), 0u);
    // The failed open returns 0 and puts a message on the console naming the file, the line and
    // the limit.
    EXPECT_NE(session().console.find("Cannot open C:\\Docs\\deep.xml: line 1: elements nested deeper than 400 levels"),
              std::string::npos)
        << session().console;
}

} // namespace
