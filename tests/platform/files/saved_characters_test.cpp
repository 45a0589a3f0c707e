// saved_characters_test.cpp -- characters that XML holds only as
// references, or not at all, in attribute values and text: saved as a
// document file and as an XML instance, and opened again.
#include <gtest/gtest.h>

#include <string>

#include "platform/fapi.h"
#include "platform/sim/files/open_save.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;

class SavedCharactersTest : public hvtest::SimTest {
protected:
    // A document whose one paragraph element has the text, and the value
    // as its attribute "note" and as its user string (which the document
    // file holds in an attribute of its XML, an element's attribute values
    // being text there).
    F_ObjHandleT build(const std::string &text, const std::string &value)
    {
        hvtest::DocBuilder b(session());
        b.def("Para", "Body").attr("Para", "note");
        F_ObjHandleT doc = b.build(E("Top", {E("Para", {T(text)}).set("note", value)}));
        F_ApiSetString(doc, para(doc), FP_UserString, value.c_str());
        return doc;
    }

    F_ObjHandleT reopen(const std::string &path)
    {
        int status = 0;
        F_ObjHandleT doc = fmsim::openFile(session(), path, true, false, status);
        EXPECT_NE(doc, 0u) << path << ": " << status << " " << session().console;
        return doc;
    }

    static F_ObjHandleT para(F_ObjHandleT doc)
    {
        F_ObjHandleT top = F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
        return F_ApiGetId(doc, top, FP_FirstChildElement);
    }

    // The paragraph element's text, a forced line end as the character 9
    // that makes one.
    static std::string text(F_ObjHandleT doc)
    {
        F_TextRangeT r = F_ApiGetTextRange(doc, para(doc), FP_TextRange);
        F_TextItemsT items = F_ApiGetTextForRange(doc, &r, FTI_String | FTI_LineEnd);
        std::string out;
        for (UIntT i = 0; i < items.len; ++i)
            if (items.val[i].dataType == FTI_String)
                out += items.val[i].u.sdata;
            else if (items.val[i].u.idata == 1)
                out += '\t';
        F_ApiDeallocateTextItems(&items);
        return out;
    }

    static std::string note(F_ObjHandleT doc)
    {
        F_AttributesT attrs = F_ApiGetAttributes(doc, para(doc));
        std::string out = "(none)";
        for (UIntT i = 0; i < attrs.len; ++i)
            if (std::string(attrs.val[i].name) == "note" && attrs.val[i].values.len == 1)
                out = attrs.val[i].values.val[0];
        F_ApiDeallocateAttributes(&attrs);
        return out;
    }
};

// What each format gives back. The document file holds a character XML
// cannot hold as an element of its own in text (an element's attribute
// values are text there), and leaves it out of an XML attribute (the user
// string); an XML instance cannot hold one at all: it is left out,
// FrameMaker's tab (0x08) becoming the instance's tab.
TEST_F(SavedCharactersTest, ValuesAndTextComeBackFromBothFormats)
{
    const struct {
        const char *what;
        std::string text, value;
        std::string fmText, fmNote, fmUser, xmlText, xmlNote;
    } cases[] = {
        {"line ends and tabs in a value", "x", "a\nb\tc\rd\r\ne", "x", "a\nb\tc\rd\r\ne", "a\nb\tc\rd\r\ne", "x",
         "a\nb\tc\rd\r\ne"},
        {"carriage returns in text", "one\rtwo\r\nthree", "v", "one\rtwo\r\nthree", "v", "v", "one\rtwo\r\nthree", "v"},
        {"markup characters", "say \"hi\" & <go>", "'a' \"b\" & <c>", "say \"hi\" & <go>", "'a' \"b\" & <c>",
         "'a' \"b\" & <c>", "say \"hi\" & <go>", "'a' \"b\" & <c>"},
        {"FrameMaker's tab", "a\x08" "b", "c\x08" "d", "a\x08" "b", "c\x08" "d", "cd", "a\tb", "c\td"},
        {"other control characters", "a\x01" "b\x1f", "v\x02" "w", "a\x01" "b\x1f", "v\x02" "w", "vw", "ab", "vw"},
    };
    fmsim::makeFolders(session(), "C:\\Docs");
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        F_ObjHandleT doc = build(c.text, c.value);
        ASSERT_EQ(text(doc), c.text);
        ASSERT_EQ(note(doc), c.value);
        const std::string base = "C:\\Docs\\chars" + std::to_string(++n);
        EXPECT_EQ(fmsim::saveFile(session(), doc, base + ".xml", FV_SaveFmtXml, ""), FE_Success);
        EXPECT_EQ(fmsim::saveFile(session(), doc, base + ".fm", FV_SaveFmtBinary, ""), FE_Success);
        ASSERT_EQ(F_ApiClose(doc, FF_CLOSE_MODIFIED), FE_Success);

        F_ObjHandleT fm = reopen(base + ".fm");
        ASSERT_NE(fm, 0u) << fmsim::readFile(session(), base + ".fm").value_or("");
        EXPECT_EQ(text(fm), c.fmText);
        EXPECT_EQ(note(fm), c.fmNote);
        EXPECT_EQ(hvtest::takeString(F_ApiGetString(fm, para(fm), FP_UserString)), c.fmUser);
        F_ObjHandleT xml = reopen(base + ".xml");
        ASSERT_NE(xml, 0u) << fmsim::readFile(session(), base + ".xml").value_or("");
        EXPECT_EQ(text(xml), c.xmlText);
        EXPECT_EQ(note(xml), c.xmlNote);
        F_ApiClose(fm, FF_CLOSE_MODIFIED);
        F_ApiClose(xml, FF_CLOSE_MODIFIED);
    }
}

} // namespace
