// xml_instance_test.cpp -- documents opened from XML instances: mixed
// content keeps its blanks, declared entities become their text,
// namespaced attributes keep their names, text-holding elements are the
// paragraphs, and a plain save writes the instance back to its own file;
// entities that expand too far, or refer to themselves, are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        EXPECT_NE(doc, 0u) << status << " " << session().console;
        return doc;
    }
};

TEST_F(XmlInstanceTest, MixedContentEntitiesAndNamespacedNamesAreRead)
{
    fmsim::writeFile(session(), "C:\\Docs\\manual.xml", hvtest::fixtureText("mixed_content.xml"));
    F_ObjHandleT doc = open("C:\\Docs\\manual.xml");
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
    F_ElementLocT at{F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement), 0, 0};
    F_ApiNewElementInHierarchy(doc, F_ApiGetNamedObject(doc, FO_ElementDef, "title"), &at);
    tree = fmsim::dumpElementTree(session(), doc);
    EXPECT_EQ(fmsim::saveFile(session(), doc, "", FV_SaveFmtBinary, ""), FE_Success);
    std::string saved = fmsim::readFile(session(), "C:\\Docs\\manual.xml").value_or("");
    // The document type declaration is written back without its
    // internal subset: the entities it declared are text now.
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE manual>\n<manual ", 0), 0u) << saved;
    EXPECT_EQ(saved.find("fm-document"), std::string::npos);
    ASSERT_EQ(F_ApiClose(doc, 0), FE_Success);
    F_ObjHandleT again = open("C:\\Docs\\manual.xml");
    EXPECT_EQ(fmsim::dumpElementTree(session(), again), tree);
    EXPECT_EQ(fmsim::writeXmlInstance(session(), again, ""), saved);
    // Saved under another name in the format of its own, it is an .fm.
    EXPECT_EQ(fmsim::saveFile(session(), again, "C:\\Docs\\manual.fm", FV_SaveFmtBinary, ""), FE_Success);
    EXPECT_EQ(fmsim::readFile(session(), "C:\\Docs\\manual.fm").value_or("").find("<fm-document"), 39u);
}

TEST_F(XmlInstanceTest, NestingPastTheLimitIsAClearError)
{
    std::string xml = "<a>";
    for (int i = 0; i < 400; ++i)
        xml += "<b>";
    for (int i = 0; i < 400; ++i)
        xml += "</b>";
    xml += "</a>";
    fmsim::writeFile(session(), "C:\\Docs\\deep.xml", xml);
    int status = 0;
    EXPECT_EQ(fmsim::openFile(session(), "C:\\Docs\\deep.xml", true, false, status), 0u);
    EXPECT_NE(session().console.find("Cannot open C:\\Docs\\deep.xml: line 1: elements nested deeper than 400 levels"),
              std::string::npos)
        << session().console;
}

// The billion laughs: ten levels of ten references each, the innermost
// "lol"; `use` is where the document refers to the outermost.
std::string laughs(const std::string &use)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        std::string inner = level == 1 ? "lol" : "lol" + std::to_string(level - 1);
        xml += " <!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            xml += "&" + inner + ";";
        xml += "\">\n";
    }
    return xml + "]>\n" + use + "\n";
}

// One entity of `size` characters referenced `times` times, each
// reference written by `use` (which gets "&big;").
std::string blowUp(size_t size, int times, std::string (*use)(const std::string &))
{
    std::string xml = "<!DOCTYPE q [<!ENTITY big \"" + std::string(size, 'x') + "\">]>\n<q>";
    for (int i = 0; i < times; ++i)
        xml += use("&big;");
    return xml + "</q>\n";
}

std::string asText(const std::string &ref)
{
    return ref;
}

std::string asAttribute(const std::string &ref)
{
    return "<p a=\"" + ref + "\"/>";
}

// A chain of `levels` entities, each referring to the next, the last
// "end"; the document refers to the first.
std::string chain(int levels)
{
    std::string xml = "<!DOCTYPE q [";
    for (int i = 1; i < levels; ++i)
        xml += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i + 1) + ";\">";
    return xml + "<!ENTITY e" + std::to_string(levels) + " \"end\">]>\n<q>&e1;</q>\n";
}

TEST_F(XmlInstanceTest, EntitiesThatExpandTooFarOrReferToThemselvesAreRefused)
{
    // 790 bytes expand to 3 GB; 110 KB of one entity referenced 30000
    // times to 3 GB; references to an empty entity are bounded too.
    std::string empties = "<!DOCTYPE q [<!ENTITY z \"\">";
    for (int level = 1; level <= 12; ++level) {
        std::string inner = level == 1 ? "z" : "z" + std::to_string(level - 1);
        empties += "<!ENTITY z" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            empties += "&" + inner + ";";
        empties += "\">";
    }
    empties += "]>\n<q>&z12;</q>";
    const struct {
        const char *file;
        std::string xml;
        std::string reason;
    } cases[] = {
        {"laughs.xml", laughs("<lolz>&lol9;</lolz>"), "line 14: entities expand to more than 1048576 bytes"},
        {"laughs-attribute.xml", laughs("<lolz a=\"&lol9;\"/>"), "line 14: entities expand to more than 1048576 bytes"},
        {"empties.xml", empties, "line 2: entities expand to more than 1048576 bytes"},
        {"blow-up.xml", blowUp(100000, 30000, asText),
         "line 2: entities expand to more than " + std::to_string(100 * blowUp(100000, 30000, asText).size()) +
             " bytes"},
        {"blow-up-attribute.xml", blowUp(100000, 30000, asAttribute),
         "line 2: entities expand to more than 33554432 bytes"},
        {"loop.xml", "<!DOCTYPE q [<!ENTITY a \"x&b;\"><!ENTITY b \"y&a;\">]>\n<q>&a;</q>",
         "line 2: an entity refers to itself"},
        {"loop-attribute.xml", "<!DOCTYPE q [<!ENTITY a \"&b;&b;\"><!ENTITY b \"&a;&a;\">]>\n<q t=\"&a;\"/>",
         "line 2: an entity refers to itself"},
        {"deep.xml", chain(41), "line 2: entity references nested deeper than 40 levels"},
    };
    for (const auto &c : cases) {
        const std::string path = std::string("C:\\Docs\\") + c.file;
        fmsim::writeFile(session(), path, c.xml);
        session().console.clear();
        int status = 0;
        EXPECT_EQ(fmsim::openFile(session(), path, true, false, status), 0u) << c.file;
        EXPECT_EQ(status, FE_BadParameter) << c.file;
        EXPECT_NE(session().console.find("Cannot open " + path + ": " + c.reason + "\n"), std::string::npos)
            << session().console;
    }
    EXPECT_EQ(F_ApiGetId(0, FV_SessionId, FP_FirstOpenDoc), 0u);
}

TEST_F(XmlInstanceTest, OrdinaryNestedAndAttributeEntitiesExpand)
{
    // 40 levels of references are read, and so is a small file whose
    // entities expand to far more than it holds.
    fmsim::writeFile(session(), "C:\\Docs\\nested.xml",
                     "<!DOCTYPE q [<!ENTITY amp2 \"&#38;#38;\"><!ENTITY name \"Arbolet\">"
                     "<!ENTITY full \"HV &name;\"><!ENTITY note \"see <b>&full;</b> &amp2;\">]>\n"
                     "<q t=\"&full;: &amp2;&name;\"><p>&note;</p><p>&full;&full;</p></q>\n");
    fmsim::writeFile(session(), "C:\\Docs\\chain.xml", chain(40));
    fmsim::writeFile(session(), "C:\\Docs\\small.xml", blowUp(1000, 300, asText));
    EXPECT_EQ(fmsim::dumpElementTree(session(), open("C:\\Docs\\nested.xml")),
              "flow \"A\" (main)\n"
              "  q [t=\"HV Arbolet: &Arbolet\"]\n"
              "    p\n"
              "      \"see HV Arbolet &\"\n"
              "    p\n"
              "      \"HV ArboletHV Arbolet\"\n");
    EXPECT_EQ(fmsim::dumpElementTree(session(), open("C:\\Docs\\chain.xml")),
              "flow \"A\" (main)\n"
              "  q\n"
              "    \"end\"\n");
    F_ObjHandleT small = open("C:\\Docs\\small.xml");
    F_ObjHandleT q = F_ApiGetId(small, F_ApiGetId(0, small, FP_MainFlowInDoc), FP_HighestLevelElement);
    EXPECT_EQ(hvtest::textOf(small, q), std::string(300000, 'x'));
}

} // namespace
