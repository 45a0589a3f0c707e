// doc_args_test.cpp -- every call on an object a document or book owns
// takes that document or book as its document argument: with 0, another
// document, a closed document or a handle that is no document the call
// is refused with FrameMaker's error and gives the none value; the
// session's own objects keep 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/fapi.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;

class DocArgs : public hvtest::SimTest {};

// One call on one object; true when it gave something other than the
// none value.
using Call = std::function<bool(F_ObjHandleT docId)>;

bool gotString(StringT s)
{
    bool got = s && *s;
    F_ApiDeallocateString(&s);
    return got;
}

bool gotItems(F_TextItemsT items)
{
    bool got = items.len != 0;
    F_ApiDeallocateTextItems(&items);
    return got;
}

bool gotAttributes(F_AttributesT attrs)
{
    bool got = attrs.len != 0;
    F_ApiDeallocateAttributes(&attrs);
    return got;
}

bool gotProps(F_PropValsT props)
{
    bool got = props.len != 0;
    F_ApiDeallocatePropVals(&props);
    return got;
}

TEST_F(DocArgs, CallsOnADocumentsObjectsTakeOnlyTheirOwnDocument)
{
    hvtest::DocBuilder b(session());
    b.def("Para", "Body").def("Mark", "", FV_FO_MARKER).attr("Para", "Id");
    F_ObjHandleT doc = b.build(E("Chapter", {E("Para", {T("One")}).set("Id", "p1").as("p"),
                                             E("Para", {T("Two"), E("Mark").marker("Index", "entry").as("m")})}));
    hvtest::DocBuilder ob(session(), "C:\\Docs\\other.fm");
    F_ObjHandleT other = ob.build(E("Chapter", {E("Para", {T("Else")})}));
    hvtest::DocBuilder cb(session(), "C:\\Docs\\closed.fm");
    F_ObjHandleT closed = cb.build(E("Chapter"));
    ASSERT_EQ(F_ApiClose(closed, FF_CLOSE_MODIFIED), FE_Success);

    const F_ObjHandleT elem = b["p"];
    const F_ObjHandleT marker = F_ApiGetId(doc, b["m"], FP_Object);
    const F_ObjHandleT pgf = F_ApiGetId(0, doc, FP_FirstPgfInDoc);
    const F_ObjHandleT flow = F_ApiGetId(0, doc, FP_MainFlowInDoc);
    const F_ObjHandleT def = F_ApiGetId(doc, elem, FP_ElementDef);
    ASSERT_NE(marker, 0u);
    ASSERT_NE(pgf, 0u);
    ASSERT_NE(flow, 0u);
    ASSERT_NE(def, 0u);

    // Property calls take 0 for the session's objects, so an object of a
    // document named with 0 is no object there; the calls that work in a
    // document need one.
    struct Case {
        const char *what;
        Call call;
        IntT withZero;
    } cases[] = {
        {"element's integer", [&](F_ObjHandleT d) { return F_ApiGetInt(d, elem, FP_ElementType) != 0; }, FE_BadObjId},
        {"element's parent", [&](F_ObjHandleT d) { return F_ApiGetId(d, elem, FP_ParentElement) != 0; }, FE_BadObjId},
        {"element's object type", [&](F_ObjHandleT d) { return F_ApiGetObjectType(d, elem) != 0; }, FE_BadObjId},
        {"element's properties", [&](F_ObjHandleT d) { return gotProps(F_ApiGetProps(d, elem)); }, FE_BadObjId},
        {"flow's name", [&](F_ObjHandleT d) { return gotString(F_ApiGetString(d, flow, FP_Name)); }, FE_BadObjId},
        {"definition's name", [&](F_ObjHandleT d) { return gotString(F_ApiGetString(d, def, FP_Name)); },
         FE_BadObjId},
        {"element's text range",
         [&](F_ObjHandleT d) { return F_ApiGetTextRange(d, elem, FP_TextRange).beg.objId != 0; }, FE_BadObjId},
        {"marker's anchor",
         [&](F_ObjHandleT d) { return F_ApiGetTextLoc(d, marker, FP_TextLoc).objId != 0; }, FE_BadObjId},
        {"marker's text", [&](F_ObjHandleT d) { return gotString(F_ApiGetString(d, marker, FP_MarkerText)); },
         FE_BadObjId},
        {"paragraph's text", [&](F_ObjHandleT d) { return gotItems(F_ApiGetText(d, pgf, FTI_String)); },
         FE_BadDocId},
        {"element's text", [&](F_ObjHandleT d) { return gotItems(F_ApiGetText(d, elem, FTI_String)); },
         FE_BadDocId},
        {"element's attributes", [&](F_ObjHandleT d) { return gotAttributes(F_ApiGetAttributes(d, elem)); },
         FE_BadDocId},
    };
    struct Form {
        const char *what;
        F_ObjHandleT docId;
        IntT err;           // 0: the case's own code for 0
    } forms[] = {
        {"document 0", 0, 0},
        {"another document", other, FE_BadObjId},
        {"a closed document", closed, FE_BadDocId},
        {"an element for the document", elem, FE_BadDocId},
    };
    for (const Case &c : cases) {
        FA_errno = 0;
        EXPECT_TRUE(c.call(doc)) << c.what;
        EXPECT_EQ(FA_errno, 0) << c.what;
        for (const Form &f : forms) {
            FA_errno = 0;
            EXPECT_FALSE(c.call(f.docId)) << c.what << " with " << f.what;
            EXPECT_EQ(FA_errno, f.err ? f.err : c.withZero) << c.what << " with " << f.what;
        }
    }

    // A write through the wrong document changes nothing.
    F_ApiSetString(0, marker, FP_MarkerText, "changed");
    EXPECT_EQ(FA_errno, FE_BadObjId);
    F_ApiSetInt(other, elem, FP_ElementIsCollapsed, 1);
    EXPECT_EQ(FA_errno, FE_BadObjId);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, marker, FP_MarkerText)), "entry");
    EXPECT_EQ(F_ApiGetInt(doc, elem, FP_ElementIsCollapsed), 0);
}

// The document's own properties are read with 0 or the document itself;
// its selection too. Another document owns neither.
TEST_F(DocArgs, ADocumentIsNamedWithZeroOrItself)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.build(E("Chapter", {E("Para", {T("One")})}));
    hvtest::DocBuilder ob(session(), "C:\\Docs\\other.fm");
    F_ObjHandleT other = ob.build(E("Chapter"));
    struct Case {
        const char *what;
        std::function<bool(F_ObjHandleT)> call;
    } cases[] = {
        {"name", [&](F_ObjHandleT d) { return gotString(F_ApiGetString(d, doc, FP_Name)); }},
        {"main flow", [&](F_ObjHandleT d) { return F_ApiGetId(d, doc, FP_MainFlowInDoc) != 0; }},
        {"element selection",
         [&](F_ObjHandleT d) {
             FA_errno = 0;
             F_ApiGetElementRange(d, doc, FP_ElementSelection);
             return FA_errno == 0;
         }},
    };
    for (const auto &c : cases) {
        for (F_ObjHandleT d : {F_ObjHandleT(0), doc}) {
            FA_errno = 0;
            EXPECT_TRUE(c.call(d)) << c.what;
            EXPECT_EQ(FA_errno, 0) << c.what;
        }
        FA_errno = 0;
        EXPECT_FALSE(c.call(other)) << c.what;
        EXPECT_EQ(FA_errno, FE_BadObjId) << c.what;
    }
}

// A book's components and its elements are the book's: named with the
// book, never with 0 or one of its documents.
TEST_F(DocArgs, ABooksObjectsTakeTheBook)
{
    hvtest::DocBuilder cb(session(), "C:\\Docs\\ch1.fm");
    F_ObjHandleT chapter = cb.build(E("Chapter"));
    hvtest::DocBuilder bb(session(), "C:\\Docs\\manual.book");
    F_ObjHandleT book = bb.buildBook({"C:\\Docs\\ch1.fm"});
    F_ObjHandleT comp = F_ApiGetId(0, book, FP_FirstComponentInBook);
    ASSERT_NE(comp, 0u);
    F_ObjHandleT compElem = F_ApiGetId(book, comp, FP_ComponentElement);
    ASSERT_NE(compElem, 0u);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(book, comp, FP_Name)), "C:\\Docs\\ch1.fm");
    for (F_ObjHandleT d : {F_ObjHandleT(0), chapter}) {
        FA_errno = 0;
        EXPECT_EQ(hvtest::takeString(F_ApiGetString(d, comp, FP_Name)), "");
        EXPECT_EQ(FA_errno, FE_BadObjId);
        FA_errno = 0;
        EXPECT_EQ(F_ApiGetId(d, compElem, FP_ParentElement), 0u);
        EXPECT_EQ(FA_errno, FE_BadObjId);
    }
}

// The session's objects (menus, commands) keep 0; a document does not
// own them.
TEST_F(DocArgs, TheSessionsObjectsTakeZero)
{
    hvtest::DocBuilder b(session());
    F_ObjHandleT doc = b.build(E("Chapter"));
    F_ObjHandleT menu = F_ApiGetNamedObject(0, FO_Menu, "!MakerMainMenu");
    ASSERT_NE(menu, 0u);
    FA_errno = 0;
    EXPECT_NE(hvtest::takeString(F_ApiGetString(0, menu, FP_Label)), "");
    EXPECT_EQ(FA_errno, 0);
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(doc, menu, FP_Label)), "");
    EXPECT_EQ(FA_errno, FE_BadObjId);
}

// A document's named objects are looked up in a document: with 0 or a
// closed one the call fails with FE_BadDocId, not as a missing name.
TEST_F(DocArgs, NamedObjectsOfADocumentNeedAnOpenDocument)
{
    hvtest::DocBuilder b(session());
    b.def("Para", "Body");
    F_ObjHandleT doc = b.build(E("Chapter", {E("Para")}));
    hvtest::DocBuilder cb(session(), "C:\\Docs\\closed.fm");
    F_ObjHandleT closed = cb.build(E("Chapter"));
    ASSERT_EQ(F_ApiClose(closed, FF_CLOSE_MODIFIED), FE_Success);
    struct Case {
        const char *what;
        F_ObjHandleT docId;
        IntT err;
    } cases[] = {
        {"document 0", 0, FE_BadDocId},
        {"a closed document", closed, FE_BadDocId},
        {"the document, a name it lacks", doc, FE_BadName},
    };
    EXPECT_NE(F_ApiGetNamedObject(doc, FO_ElementDef, "Para"), 0u);
    for (const Case &c : cases) {
        const char *name = c.docId == doc ? "Nothing" : "Para";
        FA_errno = 0;
        EXPECT_EQ(F_ApiGetNamedObject(c.docId, FO_ElementDef, name), 0u) << c.what;
        EXPECT_EQ(FA_errno, c.err) << c.what;
        FA_errno = 0;
        EXPECT_EQ(F_ApiGetNamedObject(c.docId, FO_PgfFmt, c.docId == doc ? "Nothing" : "Body"), 0u) << c.what;
        EXPECT_EQ(FA_errno, c.err) << c.what;
    }
    FA_errno = 0;
    EXPECT_EQ(F_ApiNewNamedObject(0, FO_CharFmt, "Emphasis"), 0u);
    EXPECT_EQ(FA_errno, FE_BadDocId);
}

} // namespace
