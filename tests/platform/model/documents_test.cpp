// documents_test.cpp -- the simulated structured documents: the file
// format, the element tree through the API, text, selection, clipboard.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

class DocumentsTest : public hvtest::SimTest {
protected:
    // Loads a fixture file from the fixtures folder and registers it under a Windows-style
    // document path. EXPECT rather than ASSERT lets the test go on after a failed load with the
    // load error printed; the returned 0 then makes the calls that follow answer none.
    F_ObjHandleT openFixture(const std::string &name)
    {
        fmsim::LoadResult r = fmsim::loadDocumentFile(session(), std::string(HV_FIXTURES_DIR) + "/" + name,
                                                      "C:\\Docs\\" + name);
        EXPECT_NE(r.doc, 0u) << r.error;
        return r.doc;
    }
    F_ObjHandleT root(F_ObjHandleT doc)
    {
        // The inner call, with document 0, reads the document's main flow. The outer call reads
        // that flow's highest-level element, the root of the element tree.
        return F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    }
    std::string tag(F_ObjHandleT doc, F_ObjHandleT e)
    {
        F_ObjHandleT def = F_ApiGetId(doc, e, FP_ElementDef);
        // Untagged text elements have no definition, so their tag comes back as the empty string.
        if (!def)
            return "";
        StringT s = F_ApiGetString(doc, def, FP_Name);
        std::string out = s;
        // The API hands out a string the caller must free, so the text is copied into a
        // std::string first.
        F_ApiDeallocateString(&s);
        return out;
    }
    std::string text(F_ObjHandleT doc, F_TextRangeT r, IntT flags = FTI_String)
    {
        F_TextItemsT items = F_ApiGetTextForRange(doc, &r, flags);
        std::string out;
        // Only string items and paragraph ends are kept. Each paragraph end becomes "|", so two
        // paragraphs "two" and "one" read as "two|one|".
        for (UIntT i = 0; i < items.len; ++i) {
            if (items.val[i].dataType == FTI_String)
                out += items.val[i].u.sdata;
            else if (items.val[i].dataType == FTI_PgfEnd)
                out += "|";
        }
        F_ApiDeallocateTextItems(&items);
        return out;
    }
    std::string elemText(F_ObjHandleT doc, F_ObjHandleT e)
    {
        // Reads the element's whole text range, with paragraph ends marked.
        return text(doc, F_ApiGetTextRange(doc, e, FP_TextRange));
    }
};

TEST_F(DocumentsTest, FixtureTreeReadsThroughTheTreeProperties)
{
    F_ObjHandleT doc = openFixture("structured.fm");
    F_ObjHandleT chapter = root(doc);
    EXPECT_EQ(tag(doc, chapter), "Chapter");
    std::string order;
    // Walks the children through the first-child and next-sibling chain. A 0 handle ends the walk.
    for (F_ObjHandleT c = F_ApiGetId(doc, chapter, FP_FirstChildElement); c; c = F_ApiGetId(doc, c, FP_NextSiblingElement))
        order += tag(doc, c) + ",";
    EXPECT_EQ(order, "Title,Para,Para,Tbl,");
    // The last child is the table element. FP_Object then leads from that element to its table
    // object, and from the table to its rows.
    F_ObjHandleT tbl = F_ApiGetId(doc, chapter, FP_LastChildElement);
    EXPECT_EQ(F_ApiGetInt(doc, tbl, FP_ElementType), FV_FO_TBL);
    F_ObjHandleT table = F_ApiGetId(doc, tbl, FP_Object);
    EXPECT_EQ(F_ApiGetObjectType(doc, table), 36);
    F_ObjHandleT row = F_ApiGetId(doc, table, FP_FirstRowInTbl);
    EXPECT_EQ(F_ApiGetInt(doc, row, FP_RowType), FV_ROW_BODY);
    EXPECT_NE(F_ApiGetId(doc, row, FP_NextRowInTbl), 0u);
    // A row points back to its own table.
    EXPECT_EQ(F_ApiGetId(doc, row, FP_RowTbl), table);
}

TEST_F(DocumentsTest, UntaggedTextIsAnElementWithoutDefinition)
{
    F_ObjHandleT doc = openFixture("structured.fm");
    // The root's second child: the first Para after the Title.
    F_ObjHandleT para = F_ApiGetId(doc, F_ApiGetId(doc, root(doc), FP_FirstChildElement), FP_NextSiblingElement);
    F_ObjHandleT first = F_ApiGetId(doc, para, FP_FirstChildElement);
    EXPECT_EQ(F_ApiGetId(doc, first, FP_ElementDef), 0u);
    // The untagged run "First " is a child element of its own. The paragraph's text is the joined
    // text of all its children.
    EXPECT_EQ(elemText(doc, first), "First ");
    EXPECT_EQ(elemText(doc, para), "First paragraph\x08tab");
}

// A range cuts runs at characters, not bytes; forced line ends (0x09)
// split a run's text into strings, each at its own offset, and only a
// range to the paragraph's end reads its line end and end.
TEST_F(DocumentsTest, TextItemsCutRunsAtCharactersAndForcedLineEnds)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(hvtest::E(
        "Top", {hvtest::E("P", {hvtest::T("\xC3\xA9\x09\x09\xC3\xBC\xE2\x82\xAC\x09x"),
                                hvtest::E("Em", {hvtest::T("ab")})})
                    .as("p")}));
    // The paragraph object that holds p's text. All the offsets below count characters within it.
    F_ObjHandleT pgf = F_ApiGetTextRange(doc, b["p"], FP_TextRange).beg.objId;
    // Renders a range's items as S (string), L (line end with its idata) or E (paragraph end),
    // each followed by its offset.
    auto items = [&](IntT from, IntT to) {
        F_TextRangeT r{{pgf, from}, {pgf, to}};
        F_TextItemsT list = F_ApiGetTextForRange(doc, &r, FTI_String | FTI_LineEnd | FTI_PgfEnd);
        std::string out;
        for (UIntT i = 0; i < list.len; ++i) {
            const F_TextItemT &it = list.val[i];
            std::string at = std::to_string(it.offset);
            if (it.dataType == FTI_String)
                out += "S" + at + ":" + it.u.sdata + " ";
            else if (it.dataType == FTI_LineEnd)
                out += "L" + at + "/" + std::to_string(it.u.idata) + " ";
            else
                out += "E" + at + " ";
        }
        F_ApiDeallocateTextItems(&list);
        return out;
    };
    // Character offsets in the paragraph: a 2-byte character at 0, forced line ends at 1 and 2, a
    // 2-byte character at 3, a 3-byte character at 4, a line end at 5, x at 6, the Em text "ab" at
    // 7 and 8, and the paragraph end at 9. A range ending before 9 reads no final line end (idata
    // 0) and no paragraph end. An empty range reads nothing. The last case, beginning at 9 and
    // ending at 4, is expected to read from 4 to the paragraph's end.
    const struct {
        IntT from, to;
        const char *items;
    } cases[] = {
        {0, 0x50000000, "S0:\xC3\xA9 L1/1 L2/1 S3:\xC3\xBC\xE2\x82\xAC L5/1 S6:x S7:ab L9/0 E9 "},
        {0, 1, "S0:\xC3\xA9 "},
        {1, 4, "L1/1 L2/1 S3:\xC3\xBC "},
        {3, 6, "S3:\xC3\xBC\xE2\x82\xAC L5/1 "},
        {4, 8, "S4:\xE2\x82\xAC L5/1 S6:x S7:a "},
        {6, 9, "S6:x S7:ab L9/0 E9 "},
        {8, 8, ""},
        {9, 4, "S4:\xE2\x82\xAC L5/1 S6:x S7:ab L9/0 E9 "},
    };
    // The range is printed on failure, so a broken case can be found.
    for (const auto &c : cases)
        EXPECT_EQ(items(c.from, c.to), c.items) << c.from << ".." << c.to;
}

TEST_F(DocumentsTest, AttributesListDefinedOnesInOrderThenUndefined)
{
    F_ObjHandleT doc = openFixture("structured.fm");
    // The root's third child, the second Para.
    F_ObjHandleT p2 = F_ApiGetId(doc, F_ApiGetId(doc, F_ApiGetId(doc, root(doc), FP_FirstChildElement),
                                                 FP_NextSiblingElement), FP_NextSiblingElement);
    F_AttributesT a = F_ApiGetAttributes(doc, p2);
    // Four attributes: the defined ones, Id, Audience and Status, in definition order, and then
    // the undefined Extra. Id is listed even though it holds no value.
    ASSERT_EQ(a.len, 4u);
    EXPECT_STREQ(a.val[0].name, "Id");
    EXPECT_EQ(a.val[0].values.len, 0u);
    EXPECT_STREQ(a.val[1].name, "Audience");
    EXPECT_STREQ(a.val[1].values.val[0], "expert");
    EXPECT_STREQ(a.val[2].name, "Status");
    EXPECT_STREQ(a.val[3].name, "Extra");
    EXPECT_EQ(a.val[3].values.len, 2u);
    F_ApiDeallocateAttributes(&a);
}

TEST_F(DocumentsTest, WrittenDocumentReadsBackUnchanged)
{
    F_ObjHandleT doc = openFixture("structured.fm");
    // A round trip: the written XML, loaded again and written again, must give the same text, and
    // both documents must dump the same element tree.
    std::string once = fmsim::writeDocumentXml(session(), doc);
    fmsim::LoadResult again = fmsim::loadDocumentXml(session(), once, "C:\\Docs\\copy.fm");
    ASSERT_NE(again.doc, 0u) << again.error;
    EXPECT_EQ(fmsim::writeDocumentXml(session(), again.doc), once);
    EXPECT_EQ(fmsim::dumpElementTree(session(), again.doc), fmsim::dumpElementTree(session(), doc));
}

TEST_F(DocumentsTest, InvalidFilesFailCleanly)
{
    // Each of these strings must be rejected: empty input, a wrong root, missing or bad tags and
    // attributes, loose text, a frame on a page, and a zero character code.
    const char *bad[] = {
        "", "<x/>", "<fm-document><flow><element/></flow></fm-document>",
        "<fm-document version=\"2\"/>", "<fm-document><bogus/></fm-document>",
        "<fm-document><flow><element tag=\"A\">text</element></flow></fm-document>",
        "<fm-document><flow><text-frame page=\"9\"/></flow></fm-document>",
        "<fm-document><flow><element tag=\"A\"><text><char code=\"0\"/></text></element></flow></fm-document>",
    };
    for (const char *xml : bad) {
        // Every rejection must give no document and a non-empty error.
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\x.fm");
        EXPECT_EQ(r.doc, 0u) << xml;
        EXPECT_FALSE(r.error.empty()) << xml;
    }
    // No failed load leaves a document open.
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
}

TEST_F(DocumentsTest, StaleElementAnswersNoneAndSetsErrno)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.build(hvtest::E("Top", {hvtest::E("Gone", {hvtest::T("x")}).as("g")}));
    F_ObjHandleT gone = b["g"];
    EXPECT_EQ(hvtest::deleteResult(doc, gone), FE_Success);
    // FA_errno is reset before each call, so a nonzero value afterwards comes from that call
    // alone.
    FA_errno = 0;
    EXPECT_EQ(F_ApiGetId(doc, gone, FP_ParentElement), 0u);
    EXPECT_NE(FA_errno, 0);
    FA_errno = 0;
    F_AttributesT a = F_ApiGetAttributes(doc, gone);
    EXPECT_EQ(a.len, 0u);
    EXPECT_NE(FA_errno, 0);
    F_ApiDeallocateAttributes(&a);
    // After the delete, the builder's name still gives the old handle, but every read through it
    // answers none.
    EXPECT_EQ(F_ApiGetId(doc, b["g"] , FP_FirstChildElement), 0u);
}

// A failed call that hands out a list: an empty one, still the caller's
// to free, and the failure's code in FA_errno.
template <class List>
void expectEmptyListAndCode(const List &l, IntT code, const char *what)
{
    // The list must be empty yet still allocated, since the caller frees it afterwards.
    EXPECT_EQ(l.len, 0u) << what;
    EXPECT_NE(l.val, nullptr) << what;
    EXPECT_EQ(FA_errno, code) << what;
}

// Each way an element call's handles can be unusable fails with its own
// code and hands back the none value: property reads, the attribute list
// and the attribute definitions alike.
TEST_F(DocumentsTest, ElementCallsOnUnusableHandlesFailWithTheirCodes)
{
    hvtest::DocBuilder b(session());
    b.attr("P", "Id");
    // doc holds a live element and one that is deleted below; other and closed supply handles from
    // a second document and from a document that is then closed.
    F_ObjHandleT doc = b.build(hvtest::E("Top", {hvtest::E("P").set("Id", "1").as("p"), hvtest::E("Gone").as("g")}));
    hvtest::DocBuilder ob(session(), "C:\\Docs\\other.fm");
    ob.attr("P", "Id");
    F_ObjHandleT other = ob.build(hvtest::E("Top", {hvtest::E("P").set("Id", "2").as("p")}));
    hvtest::DocBuilder cb(session(), "C:\\Docs\\closed.fm");
    cb.attr("P", "Id");
    F_ObjHandleT closed = cb.build(hvtest::E("Top", {hvtest::E("P").as("p")}));
    F_ObjHandleT closedElem = cb["p"];
    F_ObjHandleT closedDef = cb.doc().defByName("P")->handle();
    // Closing with FF_CLOSE_MODIFIED makes closed's document, element and definition handles stale
    // for the cases below.
    ASSERT_EQ(F_ApiClose(closed, FF_CLOSE_MODIFIED), FE_Success);
    F_ObjHandleT gone = b["g"];
    ASSERT_EQ(hvtest::deleteResult(doc, gone), FE_Success);
    F_ObjHandleT flow = F_ApiGetId(0, doc, FP_MainFlowInDoc);
    F_ObjHandleT def = b.doc().defByName("P")->handle();
    F_ObjHandleT otherDef = ob.doc().defByName("P")->handle();
    // propErr is the code expected from GetId and GetInt, and attrsErr the one expected from
    // GetAttributes. A flow or a definition is a real object without element properties, so
    // property reads give FE_BadPropNum, while the attribute list rejects both as FE_BadObjId.
    struct Case {
        const char *what;
        F_ObjHandleT docId, objId;
        IntT propErr, attrsErr;
    } cases[] = {
        {"handle 0", doc, 0, FE_BadObjId, FE_BadObjId},
        {"deleted element", doc, gone, FE_BadObjId, FE_BadObjId},
        {"flow", doc, flow, FE_BadPropNum, FE_BadObjId},
        {"element definition", doc, def, FE_BadPropNum, FE_BadObjId},
        {"element of another document", doc, ob["p"], FE_BadObjId, FE_BadObjId},
        {"element of a closed document", closed, closedElem, FE_BadDocId, FE_BadDocId},
        {"closed document's element in an open one", doc, closedElem, FE_BadObjId, FE_BadObjId},
        {"no document", 0, 0x2a0fffff, FE_BadObjId, FE_BadDocId},
    };
    // Each call is checked on its own, so FA_errno is cleared before every one.
    for (const Case &c : cases) {
        FA_errno = 0;
        EXPECT_EQ(F_ApiGetId(c.docId, c.objId, FP_ParentElement), 0u) << c.what;
        EXPECT_EQ(FA_errno, c.propErr) << c.what;
        FA_errno = 0;
        EXPECT_EQ(F_ApiGetInt(c.docId, c.objId, FP_ElementType), 0) << c.what;
        EXPECT_EQ(FA_errno, c.propErr) << c.what;
        FA_errno = 0;
        F_AttributesT a = F_ApiGetAttributes(c.docId, c.objId);
        expectEmptyListAndCode(a, c.attrsErr, c.what);
        F_ApiDeallocateAttributes(&a);
    }
    struct DefCase {
        const char *what;
        F_ObjHandleT docId, defId;
        IntT err;
    } defCases[] = {
        {"handle 0", doc, 0, FE_BadObjId},
        {"element", doc, b["p"], FE_BadObjId},
        {"definition of another document", doc, otherDef, FE_BadObjId},
        {"definition of a closed document", closed, closedDef, FE_BadDocId},
        {"no document", 0, def, FE_BadDocId},
    };
    for (const DefCase &c : defCases) {
        FA_errno = 0;
        F_AttributeDefsT a = F_ApiGetAttributeDefs(c.docId, c.defId);
        expectEmptyListAndCode(a, c.err, c.what);
        F_ApiDeallocateAttributeDefs(&a);
    }
    FA_errno = 0;
    // A name read from another document's definition gives an empty string, which is still freed,
    // and FE_BadObjId.
    StringT name = F_ApiGetString(doc, otherDef, FP_Name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(FA_errno, FE_BadObjId);
    F_ApiDeallocateString(&name);
    // A stored element property read with the wrong accessor.
    F_ObjHandleT p = b["p"];
    FA_errno = 0;
    // FP_ElementType is an int, FP_ParentElement an id and FP_Unique an int, so each read through
    // the wrong accessor gives FE_BadPropType.
    EXPECT_EQ(F_ApiGetId(doc, p, FP_ElementType), 0u);
    EXPECT_EQ(FA_errno, FE_BadPropType);
    FA_errno = 0;
    EXPECT_EQ(F_ApiGetInt(doc, p, FP_ParentElement), 0);
    EXPECT_EQ(FA_errno, FE_BadPropType);
    FA_errno = 0;
    EXPECT_EQ(F_ApiGetMetric(doc, p, FP_Unique), 0);
    EXPECT_EQ(FA_errno, FE_BadPropType);
    // The usable ones still answer, and a failure never clears FA_errno.
    EXPECT_EQ(F_ApiGetInt(doc, p, FP_ElementType), FV_FO_CONTAINER);
    // Unique values differ between elements of different documents.
    EXPECT_NE(F_ApiGetInt(doc, p, FP_Unique), F_ApiGetInt(other, ob["p"], FP_Unique));
    EXPECT_EQ(F_ApiGetId(doc, p, FP_ParentElement), root(doc));
    F_AttributesT a = F_ApiGetAttributes(other, ob["p"]);
    ASSERT_EQ(a.len, 1u);
    EXPECT_STREQ(a.val[0].name, "Id");
    ASSERT_EQ(a.val[0].values.len, 1u);
    EXPECT_STREQ(a.val[0].values.val[0], "2");
    F_ApiDeallocateAttributes(&a);
    // FA_errno still holds FE_BadPropType from the metric read above, because none of the
    // successful calls in between reset it.
    EXPECT_EQ(FA_errno, FE_BadPropType);
}

TEST_F(DocumentsTest, CutAndPasteMoveRealElements)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(hvtest::E("Top", {hvtest::E("P", {hvtest::T("one")}).as("a"),
                                                  hvtest::E("P", {hvtest::T("two")}).as("b")}));
    F_ObjHandleT top = root(doc);
    // An element selection from a up to b, with end child b, selects a alone. After the cut, b is
    // top's first child.
    F_ElementRangeT sel{{top, b["a"], 0}, {top, b["b"], 0}};
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &sel);
    ASSERT_EQ(F_ApiCut(doc, 0), FE_Success);
    EXPECT_EQ(F_ApiGetId(doc, top, FP_FirstChildElement), b["b"]);
    // Child 0 marks the end of top, so the paste appends what was cut after b.
    F_ElementRangeT after{{top, 0, 0}, {top, 0, 0}};
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &after);
    ASSERT_EQ(F_ApiPaste(doc, 0), FE_Success);
    F_ObjHandleT last = F_ApiGetId(doc, top, FP_LastChildElement);
    // The paste builds a new element, not the cut handle, but with the same text.
    EXPECT_NE(last, b["a"]);   // a new element
    EXPECT_EQ(elemText(doc, last), "one");
    EXPECT_EQ(text(doc, F_ApiGetTextRange(doc, top, FP_TextRange), FTI_String | FTI_PgfEnd), "two|one|");
}

TEST_F(DocumentsTest, FaultsMakeTheNextCallFail)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.build(hvtest::E("Top", {hvtest::E("X").as("x")}));
    // The fault is armed before the selection is set and fires on the next copy call.
    fmsim::armFault(session(), fmsim::Fault::Copy);
    F_ObjHandleT top = root(doc);
    F_ElementRangeT sel{{top, b["x"], 0}, {top, 0, 0}};
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &sel);
    FA_errno = 0;
    EXPECT_EQ(F_ApiCopy(doc, 0), FE_SystemError);
    EXPECT_EQ(FA_errno, FE_SystemError);
    // The fault fires once, so a second copy works.
    EXPECT_EQ(F_ApiCopy(doc, 0), FE_Success);
}

TEST_F(DocumentsTest, EveryEditAndPropertyWriteCanBeMadeToFail)
{
    // The fault's name, and the call it fails (each returns FE_SystemError, 0,
    // or for calls that give nothing back what FA_errno then holds).
    struct Doc {
        hvtest::DocBuilder b;
        F_ObjHandleT doc;
    };
    // Each row gets the same document: a paragraph with an undefined Extra attribute, and a table
    // of two rows. Paragraph through table is selected, so that clear, wrap and the selection read
    // have a target.
    auto make = [&](Doc &d) {
        d.b.def("P", "Body").attr("P", "Id");
        d.b.def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW);
        d.b.def("Cell", "Cell", FV_FO_TBL_CELL).def("W");
        d.doc = d.b.build(hvtest::E(
            "Top", {hvtest::E("P", {hvtest::T("one")}).set("Extra", "x").as("p"),
                    hvtest::E("Tbl", {hvtest::E("Body", {hvtest::E("Row", {hvtest::E("Cell")}).as("r1"),
                                                         hvtest::E("Row", {hvtest::E("Cell")})})}).as("t")}));
        F_ObjHandleT top = root(d.doc);
        F_ElementRangeT sel{{top, d.b["p"], 0}, {top, d.b["t"], 0}};
        F_ApiSetElementRange(0, d.doc, FP_ElementSelection, &sel);
    };
    using Call = std::function<IntT(Doc &)>;
    // These lambdas look up the objects of the document passed in, so they suit the fresh document
    // that each row builds.
    auto rowOf = [](Doc &d) { return F_ApiGetId(d.doc, d.b["r1"], FP_Object); };
    auto tableOf = [](Doc &d) { return F_ApiGetId(d.doc, d.b["t"], FP_Object); };
    // Calls that return nothing report FA_errno instead, so every row yields an IntT to compare.
    // One row arms a SetProperty fault keyed to a single property number; another writes a string
    // property with no document.
    struct { const char *what; fmsim::FaultKey fault; Call call; } rows[] = {
        {"clear", fmsim::Fault::Clear, [](Doc &d) { return F_ApiClear(d.doc, 0); }},
        {"delete rows", fmsim::Fault::DeleteRows, [&](Doc &d) { return F_ApiDeleteRows(d.doc, tableOf(d), rowOf(d), 1); }},
        {"add rows", fmsim::Fault::AddRows, [&](Doc &d) { return F_ApiAddRows(d.doc, rowOf(d), FV_Below, 1); }},
        {"wrap", fmsim::Fault::Wrap, [](Doc &d) { F_ApiWrapElement(d.doc, F_ApiGetNamedObject(d.doc, FO_ElementDef, "W")); return IntT(FA_errno); }},
        {"unwrap", fmsim::Fault::Unwrap, [](Doc &d) { F_ApiUnWrapElement(d.doc, d.b["p"]); return IntT(FA_errno); }},
        {"set attributes", fmsim::Fault::SetAttributes, [](Doc &d) {
             F_AttributesT a = F_ApiGetAttributes(d.doc, d.b["p"]);
             F_ApiSetAttributes(d.doc, d.b["p"], &a);
             F_ApiDeallocateAttributes(&a);
             return IntT(FA_errno);
         }},
        {"set attribute definitions", fmsim::Fault::SetAttributeDefinitions, [](Doc &d) {
             F_ObjHandleT def = F_ApiGetNamedObject(d.doc, FO_ElementDef, "P");
             F_AttributeDefsT defs = F_ApiGetAttributeDefs(d.doc, def);
             F_ApiSetAttributeDefs(d.doc, def, &defs);
             F_ApiDeallocateAttributeDefs(&defs);
             return IntT(FA_errno);
         }},
        {"delete undefined attribute", fmsim::Fault::DeleteUndefinedAttribute, [](Doc &d) {
             F_ApiDeleteUndefinedAttribute(d.doc, "Extra", FV_UndefAttrOfElement, d.b["p"]);
             return IntT(FA_errno);
         }},
        {"new named object", fmsim::Fault::NewNamedObject, [](Doc &d) { return IntT(F_ApiNewNamedObject(d.doc, FO_PgfFmt, "New")); }},
        {"set property", fmsim::Fault::SetProperty, [](Doc &d) { F_ApiSetInt(0, d.doc, FP_NewElemAttrEditing, 1); return IntT(FA_errno); }},
        {"set property 1491", {fmsim::Fault::SetProperty, 1491}, [](Doc &d) { F_ApiSetInt(0, d.doc, FP_NewElemAttrEditing, 1); return IntT(FA_errno); }},
        {"set property", fmsim::Fault::SetProperty, [](Doc &) { F_ApiSetString(0, 0, FP_Label, "Main"); return IntT(FA_errno); }},
        {"set property", fmsim::Fault::SetProperty, [](Doc &d) {
             // Writes back the current selection unchanged, so only the armed fault can make it
             // fail.
             F_ElementRangeT none = F_ApiGetElementRange(0, d.doc, FP_ElementSelection);
             F_ApiSetElementRange(0, d.doc, FP_ElementSelection, &none);
             return IntT(FA_errno);
         }},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh document for each row, so an earlier row's edits or close never reach the next.
        Doc failing{hvtest::DocBuilder(session(), "C:\\Docs\\f.fm"), 0};
        make(failing);
        std::string before = fmsim::dumpElementTree(session(), failing.doc);
        fmsim::armFault(session(), r.fault);
        FA_errno = 0;
        IntT result = r.call(failing);
        // Calls that return a handle give 0 on failure; the others give FE_SystemError.
        EXPECT_TRUE(result == FE_SystemError || result == 0) << result;
        EXPECT_EQ(FA_errno, FE_SystemError);
        // The tree dump must match the one from before the call, since a failed call has no
        // partial effect.
        EXPECT_EQ(fmsim::dumpElementTree(session(), failing.doc), before) << "a failed call changes nothing";
        // The property that the set-property rows write is still 0, even under the fault.
        EXPECT_EQ(F_ApiGetInt(0, failing.doc, FP_NewElemAttrEditing), 0);
        // Once only: the same call then works.
        FA_errno = 0;
        // The fault was used up, so the same call now succeeds with FA_errno left at 0.
        r.call(failing);
        EXPECT_EQ(FA_errno, 0);
        // The document is closed with its changes dropped before the next row builds one at the
        // same path.
        F_ApiClose(failing.doc, FF_CLOSE_MODIFIED);
    }
    // A fault on one property leaves the others alone.
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.build(hvtest::E("Top"));
    // Armed for property 1491 only. A write to FP_ViewRulers passes, and the fault stays armed
    // with one use left.
    fmsim::armFault(session(), {fmsim::Fault::SetProperty, 1491});
    FA_errno = 0;
    F_ApiSetInt(0, doc, FP_ViewRulers, 0);
    EXPECT_EQ(FA_errno, 0);
    EXPECT_EQ(fmsim::faultsLeft(session(), {fmsim::Fault::SetProperty, 1491}), 1);
}

TEST_F(DocumentsTest, AddTextLandsAtTheTextLocation)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body");
    F_ObjHandleT doc = b.build(hvtest::E("Top", {hvtest::E("P", {hvtest::T("héllo")}).as("p"), hvtest::E("P").as("q")}));
    F_TextRangeT r = F_ApiGetTextRange(doc, b["p"], FP_TextRange);
    F_TextLocT mid{r.beg.objId, 2};
    // Adding one character at offset 2 returns the location just after it: 2 + 1 = 3.
    F_TextLocT after = F_ApiAddText(doc, &mid, "ü");
    EXPECT_EQ(after.offset, 3);
    EXPECT_EQ(elemText(doc, b["p"]), "héüllo");
    F_TextRangeT q = F_ApiGetTextRange(doc, b["q"], FP_TextRange);
    // The start of an empty paragraph's range is a valid place to add text.
    F_ApiAddText(doc, &q.beg, "new");
    EXPECT_EQ(elemText(doc, b["q"]), "new");
}

} // namespace

namespace {

TEST_F(DocumentsTest, NewElementsStandAtATextLocationOrAnElementLocation)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body").def("Emph");
    F_ObjHandleT doc = b.build(hvtest::E("Top", {hvtest::E("P", {hvtest::T("héllo")}).as("p"), hvtest::E("P").as("q")}));
    F_ObjHandleT emph = F_ApiGetNamedObject(doc, FO_ElementDef, "Emph");
    auto parentOf = [&](F_ObjHandleT e) { return F_ApiGetId(doc, e, FP_ParentElement); };
    // At a text location: in the paragraph's element, the text split there.
    F_TextLocT mid{F_ApiGetTextRange(doc, b["p"], FP_TextRange).beg.objId, 2};
    // At offset 2 the new element splits "héllo" into sibling text elements "hé" and "llo", with
    // the new element between them.
    F_ObjHandleT in = F_ApiNewElement(doc, emph, &mid);
    ASSERT_NE(in, 0u);
    EXPECT_EQ(parentOf(in), b["p"]);
    EXPECT_EQ(hvtest::textOf(doc, F_ApiGetId(doc, in, FP_PrevSiblingElement)), "hé");
    EXPECT_EQ(hvtest::textOf(doc, F_ApiGetId(doc, in, FP_NextSiblingElement)), "llo");
    // The start of an empty paragraph is inside its element.
    F_TextLocT empty = F_ApiGetTextRange(doc, b["q"], FP_TextRange).beg;
    F_ObjHandleT inQ = F_ApiNewElement(doc, emph, &empty);
    EXPECT_EQ(parentOf(inQ), b["q"]);
    // At an element location: before the child named, under the parent.
    F_ObjHandleT top = parentOf(b["q"]);
    // An element location gives the parent and the child to stand before; the offset is 0 here.
    F_ElementLocT beforeQ{top, b["q"], 0};
    F_ObjHandleT between = F_ApiNewElementInHierarchy(doc, emph, &beforeQ);
    EXPECT_EQ(parentOf(between), top);
    EXPECT_EQ(F_ApiGetId(doc, between, FP_NextSiblingElement), b["q"]);
    // A new element placed between the paragraphs leaves p's text as it was.
    EXPECT_EQ(elemText(doc, b["p"]), "héllo");
    // Places that are none, and what is no definition.
    F_TextLocT nowhere{0, 0};
    F_ElementLocT noParent{0, b["q"], 0};
    F_ObjHandleT notADef = b["p"];
    const struct {
        const char *what;
        std::function<F_ObjHandleT()> call;
    } bad[] = {
        {"no text location", [&] { return F_ApiNewElement(doc, emph, nullptr); }},
        {"a text location in no paragraph", [&] { return F_ApiNewElement(doc, emph, &nowhere); }},
        {"no definition", [&] { return F_ApiNewElement(doc, notADef, &mid); }},
        {"no element location", [&] { return F_ApiNewElementInHierarchy(doc, emph, nullptr); }},
        {"an element location without parent", [&] { return F_ApiNewElementInHierarchy(doc, emph, &noParent); }},
    };
    for (const auto &c : bad) {
        // Each bad call must return 0 and set FE_BadParameter, starting from a cleared FA_errno.
        FA_errno = FE_Success;
        EXPECT_EQ(c.call(), 0u) << c.what;
        EXPECT_EQ(FA_errno, FE_BadParameter) << c.what;
    }
}

TEST_F(DocumentsTest, AWrapReturnsNothingAndSelectsTheWrapper)
{
    hvtest::DocBuilder b(session());
    b.def("P", "Body").def("Sec");
    F_ObjHandleT doc = b.build(hvtest::E("Top", {hvtest::E("P", {hvtest::T("a")}).as("p")}));
    F_ObjHandleT top = F_ApiGetId(doc, b["p"], FP_ParentElement);
    // From p to the end of top, that is, p alone.
    F_ElementRangeT whole{{top, b["p"], 0}, {top, 0, 0}};
    F_ApiSetElementRange(0, doc, FP_ElementSelection, &whole);
    EXPECT_EQ(hvtest::errnoOf([&] { F_ApiWrapElement(doc, F_ApiGetNamedObject(doc, FO_ElementDef, "Sec")); }),
              FE_Success);
    F_ElementRangeT sel = F_ApiGetElementRange(0, doc, FP_ElementSelection);
    // After the wrap, the selection's begin child is the new wrapper and its end child is 0.
    F_ObjHandleT wrapper = sel.beg.childId;
    EXPECT_EQ(tag(doc, wrapper), "Sec");
    EXPECT_EQ(sel.end.childId, 0u);
    EXPECT_EQ(F_ApiGetId(doc, b["p"], FP_ParentElement), wrapper);
    // An element handle passed where a definition belongs is rejected with FE_BadParameter.
    EXPECT_EQ(hvtest::errnoOf([&] { F_ApiWrapElement(doc, b["p"]); }), FE_BadParameter);   // no definition
}

TEST_F(DocumentsTest, ClosingTheSessionQuitsUnlessADocumentIsChanged)
{
    hvtest::DocBuilder a(session(), "C:\\Docs\\a.fm");
    F_ObjHandleT kept = a.build(hvtest::E("Top", {hvtest::E("X").as("x")}));
    // A freshly built document starts unmodified. Deleting y then marks the second one modified.
    EXPECT_EQ(F_ApiGetInt(0, kept, FP_DocIsModified), 0);
    hvtest::DocBuilder b(session(), "C:\\Docs\\b.fm");
    F_ObjHandleT changed = b.build(hvtest::E("Top", {hvtest::E("Y").as("y")}));
    ASSERT_EQ(hvtest::deleteResult(changed, b["y"]), FE_Success);
    // A changed document: FrameMaker refuses and closes nothing.
    FA_errno = FE_Success;
    // Closing with document 0 closes the whole session. It is refused while any document is
    // modified, and every document stays open.
    EXPECT_EQ(F_ApiClose(0, 0), FE_DocModified);
    EXPECT_EQ(FA_errno, FE_DocModified);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), kept);
    EXPECT_FALSE(driver().ended());
    // With the flag it drops the changes and quits.
    EXPECT_EQ(F_ApiClose(0, FF_CLOSE_MODIFIED), FE_Success);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
    EXPECT_TRUE(driver().ended());
}

TEST_F(DocumentsTest, CloseRefusesAModifiedDocumentWithoutTheFlag)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.build(hvtest::E("Top", {hvtest::E("X").as("x")}));
    ASSERT_EQ(hvtest::deleteResult(doc, b["x"]), FE_Success);
    // The same refusal applies to a single modified document until the flag is given.
    EXPECT_EQ(F_ApiClose(doc, 0), FE_DocModified);
    EXPECT_EQ(F_ApiClose(doc, FF_CLOSE_MODIFIED), FE_Success);
    FA_errno = 0;
    // After the close, the document handle is stale: a read answers none and sets FA_errno.
    EXPECT_EQ(F_ApiGetId(0, doc, FP_MainFlowInDoc), 0u);
    EXPECT_NE(FA_errno, 0);
    EXPECT_EQ(F_ApiGetId(0, 0, FP_FirstOpenDoc), 0u);
}

} // namespace
