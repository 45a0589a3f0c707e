// differential_test.cpp -- the engine against libxml2's XPath 1.0 on the
// part of the dialect that means what XPath 1.0 means: one small
// document, opened from XML by FrameMaker (and again from the FrameMaker
// file it was saved as) and parsed by libxml2, each
// expression evaluated by both, the results compared as element lists in
// order. The dialect's own rules have a table of their own with the
// results each gives here and the one XPath 1.0 gives.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <map>
#include <string>
#include <vector>

#include "Common/documents/open_save_close.h"
#include "platform/sim/os/winfs.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/axes.h"
#include "xpath/search.h"

namespace {

// No blanks between elements: both sides then hold the same elements and
// the text only in the leaves.
const char *kXml =
    "<book id=\"b\">"
    "<sec id=\"s1\" kind=\"intro\"><title>Intro</title><p id=\"p1\" n=\"5\">alpha</p><p id=\"p2\" n=\"7\">beta</p>"
    "<note><p id=\"p3\">gamma</p></note></sec>"
    "<sec id=\"s2\"><title>Commands</title><p id=\"p4\" n=\"5\">delta</p><list><item>one</item><item>two</item>"
    "<item><p id=\"p5\">epsilon</p></item></list></sec>"
    "<sec id=\"s3\" kind=\"end\"/>"
    "</book>";

class Differential : public hvtest::XPathTest {
protected:
    void SetUp() override
    {
        XPathTest::SetUp();
        fmsim::writeFile(session(), "C:\\Docs\\d.xml", kXml);
        doc_ = hv_DocOpen("C:\\Docs\\d.xml", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(doc_, 0u);
        xml_ = xmlReadMemory(kXml, (int)strlen(kXml), "d.xml", NULL, XML_PARSE_NONET);
        ASSERT_NE(xml_, nullptr);
        ASSERT_NE(hv_DocSave(doc_, "C:\\Docs\\d.fm", hv_SAVE_BY_NAME, 1, 0, 0), 0u);
        ASSERT_EQ(F_ApiClose(doc_, FF_CLOSE_MODIFIED), FE_Success);
        fmDoc_ = hv_DocOpen("C:\\Docs\\d.fm", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(fmDoc_, 0u);
        doc_ = hv_DocOpen("C:\\Docs\\d.xml", 0, 0, 1, 1, 1, 1);
        ASSERT_NE(doc_, 0u);
        // Every tree's elements in document order give each its number.
        numberXml(xmlDocGetRootElement(xml_));
        for (F_ObjHandleT d : {doc_, fmDoc_}) {
            size_t before = fmOrder_.size();
            numberFm(d, F_ApiGetId(d, F_ApiGetId(0, d, FP_MainFlowInDoc), FP_HighestLevelElement), 0);
            ASSERT_EQ(fmOrder_.size() - before, xmlOrder_.size());
        }
    }
    void TearDown() override
    {
        xmlFreeDoc(xml_);
        XPathTest::TearDown();
    }
    int numberFm(F_ObjHandleT d, F_ObjHandleT e, int next)
    {
        if (!e)
            return next;
        if (F_ApiGetId(d, e, FP_ElementDef))
            fmOrder_[e] = next++;
        for (F_ObjHandleT c = F_ApiGetId(d, e, FP_FirstChildElement); c; c = F_ApiGetId(d, c, FP_NextSiblingElement))
            next = numberFm(d, c, next);
        return next;
    }
    void numberXml(xmlNodePtr n)
    {
        for (; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE) {
                xmlOrder_[n] = (int)xmlOrder_.size();
                numberXml(n->children);
            }
    }
    // The engine's matches; an attribute match counts as its element.
    std::vector<int> ours(const std::string &expr, F_ObjHandleT doc = 0)
    {
        F_IntsT elems = {0, NULL};
        xpath_MatchAllFromText(&elems, doc ? doc : doc_, 0, expr.c_str(), NULL, 0);
        std::vector<int> out;
        for (UIntT i = 0; i < elems.len; ++i)
            out.push_back(fmOrder_.count((F_ObjHandleT)elems.val[i]) ? fmOrder_[(F_ObjHandleT)elems.val[i]] : -1);
        F_ApiDeallocateInts(&elems);
        return out;
    }
    std::vector<int> theirs(const std::string &expr)
    {
        std::vector<int> out;
        xmlXPathContextPtr ctx = xmlXPathNewContext(xml_);
        xmlXPathObjectPtr r = xmlXPathEvalExpression((const xmlChar *)expr.c_str(), ctx);
        if (r && r->nodesetval)
            for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
                xmlNodePtr n = r->nodesetval->nodeTab[i];
                if (n->type == XML_ATTRIBUTE_NODE)
                    n = n->parent;
                out.push_back(xmlOrder_.count(n) ? xmlOrder_[n] : -1);
            }
        xmlXPathFreeObject(r);
        xmlXPathFreeContext(ctx);
        return out;
    }

    F_ObjHandleT doc_ = 0, fmDoc_ = 0;
    xmlDocPtr xml_ = nullptr;
    std::map<F_ObjHandleT, int> fmOrder_;
    std::map<xmlNodePtr, int> xmlOrder_;
};

// Expressions of the common subset: absolute paths over the forward axes
// (their order is document order on both sides), positions on the child
// and sibling axes, predicates with relative paths over any axis,
// string and integer comparisons where no side is empty, not(), and and
// or.
TEST_F(Differential, TheCommonSubsetFindsWhatXPathFinds)
{
    const char *exprs[] = {
        "/book", "/*", "/book/sec", "/book/sec/p", "//p", "//*", "//sec//p", "/book/sec[2]", "/book/sec[last()]",
        "/book/sec/p[1]", "/book/sec/p[2]", "/book/sec/*[last()]", "//sec/title", "//note/p", "//item[2]",
        "//item/p", "//p[@n = 5]", "//p[@n = '7']", "//p[@n > 5]", "//p[@n >= 5]", "//sec[@kind = 'intro']",
        "//sec[title = 'Commands']",
        "//p[. = 'beta']", "//sec[note]", "//sec[not(note)]", "//sec[note or list]", "//sec[title and p]",
        "//p[ancestor::note]", "//p[ancestor::sec/@kind = 'intro']", "//p[parent::item]", "//p[../../list]",
        "//title[following-sibling::note]", "//p[preceding-sibling::title]", "//p[preceding-sibling::p]",
        "//item[following-sibling::item]", "//sec[p/@n = 5]", "//p[contains(., 'et')]", "//p[starts-with(., 'ep')]",
        "//sec/@id", "//*[@id = 's2']/title", "//sec[2]/descendant::p", "//sec/child::node()[1]",
        "/book/sec[1]/following-sibling::sec", "//list/descendant-or-self::*", "//sec[p][2]",
        "//p[ancestor-or-self::sec]", "//*[self::title or self::note]",
    };
    for (const char *e : exprs) {
        EXPECT_EQ(ours(e), theirs(e)) << e;
        EXPECT_EQ(ours(e, fmDoc_), theirs(e)) << e << " (the FrameMaker file)";
    }
}

// The node test keeps the tags of the definitions it met; its verdict must
// be the one a reading of the candidate's tag gives, for tagged and
// untagged elements, while the tags are kept across searches (as a
// match-all keeps them) and after a definition is renamed between two.
TEST_F(Differential, TheNodeTestAgreesWithTheTagItReads)
{
    for (F_ObjHandleT d : {doc_, fmDoc_}) {
        std::vector<F_ObjHandleT> elems;
        auto collect = [&](auto &self, F_ObjHandleT e) -> void {
            for (; e; e = F_ApiGetId(d, e, FP_NextSiblingElement)) {
                elems.push_back(e);
                self(self, F_ApiGetId(d, e, FP_FirstChildElement));
            }
        };
        collect(collect, F_ApiGetId(d, F_ApiGetId(0, d, FP_MainFlowInDoc), FP_HighestLevelElement));
        auto tagOf = [&](F_ObjHandleT e) {
            F_ObjHandleT def = F_ApiGetId(d, e, FP_ElementDef);
            StringT t = def ? F_ApiGetString(d, def, FP_Name) : NULL;
            std::string tag = t ? t : "";
            F_ApiDeallocateString(&t);
            return tag;
        };
        auto check = [&](const char *when) {
            size_t untagged = 0;
            for (F_ObjHandleT e : elems) {
                std::string tag = tagOf(e);
                untagged += tag.empty();
                for (const char *test : {"node()", "text()", "*", "book", "sec", "p", "item", "nothing", ""}) {
                    bool literal = std::string(test) == "node()" ? true
                                   : std::string(test) == "text()" ? tag.empty()
                                   : std::string(test) == "*" ? !tag.empty()
                                   : !tag.empty() && tag == test;
                    EXPECT_EQ(xpath_NodeTestMatches(d, e, test) != 0, literal) << when << ": " << tag << " / " << test;
                }
            }
            EXPECT_GT(untagged, 0u) << when;
        };
        check("one search");
        xpath_HoldTags(1);
        check("tags kept");
        check("tags kept, again");
        xpath_HoldTags(0);
        // A renamed definition is seen by the next search.
        F_ObjHandleT pDef = F_ApiGetNamedObject(d, FO_ElementDef, "p");
        ASSERT_NE(pDef, 0u);
        F_ApiSetString(d, pDef, FP_Name, "item");
        xpath_ForgetTags();
        check("renamed");
        EXPECT_EQ(ours("//item", d).size(), 8u);
        F_ApiSetString(d, pDef, FP_Name, "p");
        xpath_ForgetTags();
    }
}

// The dialect's own rules, each with what it finds here and what XPath 1.0
// finds (element numbers in document order: 0 book, 1 s1, 2 its title,
// 3 p1, 4 p2, 5 note, 6 p3, 7 s2, 8 its title, 9 p4, 10 list, 11-13 the
// items, 14 p5, 15 s3).
TEST_F(Differential, KnownDifferencesFollowTheDialect)
{
    struct {
        const char *expr;
        std::vector<int> here;
        std::vector<int> xpath;
        const char *rule;
    } rows[] = {
        {"//p[1]", {3, 6, 9, 14}, {3, 6, 9, 14}, "the same here: positions count among siblings"},
        {"/book/descendant::p[1]", {3, 6, 9, 14}, {3}, "positions under descendant:: count among siblings"},
        {"//p[@n = '05']", {3, 9}, {}, "two integers compare as numbers, also when quoted"},
        {"//p[contains(., '')]", {}, {3, 4, 6, 9, 14}, "contains(x, '') is false"},
        {"/book/sec[1]/title/following::p", {3, 4, 6}, {3, 4, 6, 9, 14}, "following:: stays inside the parent"},
        {"//sec[@id][1]", {1}, {1}, "the same here"},
        {"//sec/@kind[1]", {}, {1, 15}, "@x[1] holds only for the first attribute of the list"},
        {"//p[@n = 5.0]", {}, {3, 9}, "only integers are numbers: 5.0 is a name"},
        // FrameMaker gives every element each attribute its definition
        // declares, with no value when none was set; an empty value sorts
        // before every other.
        {"//p[@n]", {3, 4, 6, 9, 14}, {3, 4, 9}, "a declared attribute is there, also without a value"},
        {"//p[@n != 5]", {4, 6, 14}, {4}, "an attribute without a value differs from every value"},
        {"//p[@n < 7]", {3, 6, 9, 14}, {3, 9}, "an empty value sorts first"},
        {"//sec[@kind != 'intro']", {7, 15}, {15}, "an attribute without a value differs from every value"},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(ours(r.expr), r.here) << r.expr << ": " << r.rule;
        EXPECT_EQ(theirs(r.expr), r.xpath) << r.expr << " (XPath 1.0)";
    }
}

} // namespace
