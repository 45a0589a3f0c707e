// attributes_test.cpp -- attribute writes that FrameMaker takes although
// the definition does not allow them, the removal of undefined attributes
// at its three scopes, and the Structure View
// state of elements (collapsed, attribute display) from the file to the
// dump and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;

class AttributesTest : public hvtest::SimTest {
protected:
    // Chapter: Para p1 [Kind, Count, Size, Tags, Lock; Extra undefined],
    // Para p2 [Extra undefined], Note n [Extra undefined].
    void SetUp() override
    {
        SimTest::SetUp();
        b_ = std::make_unique<hvtest::DocBuilder>(session());
        b_->def("Para", "Body").def("Note");
        b_->attr("Para", "Kind", FV_AT_CHOICES, {}, 0, false, {"a", "b"});
        b_->attr("Para", "Count", FV_AT_INTEGER).attr("Para", "Size", FV_AT_REAL);
        b_->attr("Para", "Tags", FV_AT_STRINGS).attr("Para", "Lock", FV_AT_STRING, {}, 1);
        b_->attr("Para", "Name", FV_AT_STRING).attr("Para", "Counts", FV_AT_INTEGERS);
        doc_ = b_->build(E("Chapter", {E("Para", {T("one")}).as("p1").set("Lock", "L1").set("Extra", "x"),
                                       E("Para", {T("two")}).as("p2").set("Extra", "y"),
                                       E("Note").as("n").set("Extra", "z")}));
        F_ApiSetInt(0, doc_, FP_IsInFront, 1);
    }

    // Writes one attribute of p1 and gives FA_errno.
    IntT write(const char *name, std::vector<std::string> values, F_ObjHandleT elem = 0)
    {
        std::vector<char *> ptrs;
        for (auto &v : values)
            ptrs.push_back(v.data());
        F_AttributeT one{};
        one.name = const_cast<char *>(name);
        one.values = {UIntT(ptrs.size()), ptrs.data()};
        F_AttributesT list{1, &one};
        FA_errno = 0;
        F_ApiSetAttributes(doc_, elem ? elem : (*b_)["p1"], &list);
        return FA_errno;
    }
    std::string tree() { return fmsim::dumpElementTree(session(), doc_); }

    std::unique_ptr<hvtest::DocBuilder> b_;
    F_ObjHandleT doc_ = 0;
};

TEST_F(AttributesTest, WritesAreTakenAsGivenEvenWhereTheDefinitionDoesNotAllowThem)
{
    // The attribute editors write what the user confirmed after their
    // warning that it will be invalid, and paste whole lists that may hold
    // read-only attributes: FrameMaker takes them and shows the element
    // invalid.
    struct {
        const char *name;
        std::vector<std::string> values;
        const char *shown;
    } rows[] = {
        {"Lock", {"L2"}, "[Lock=\"L2\"]"},                // read-only
        {"Kind", {"c"}, "[Kind=\"c\"]"},                  // not a choice
        {"Kind", {"a", "b"}, "[Kind=\"a\",\"b\"]"},       // one value only
        {"Count", {"12x"}, "[Count=\"12x\"]"},            // not a whole number
        {"Size", {"big"}, "[Size=\"big\"]"},              // not a number
        {"Name", {"one", "two"}, "[Name=\"one\",\"two\"]"},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(write(r.name, r.values), 0) << r.name;
        EXPECT_NE(tree().find(r.shown), std::string::npos) << r.name << "\n" << tree();
    }
}

TEST_F(AttributesTest, UndefinedAttributesGoFromTheScopeAsked)
{
    F_ObjHandleT paraDef = F_ApiGetNamedObject(doc_, FO_ElementDef, "Para");
    auto extras = [&]() {
        std::string t = tree(), out;
        for (const char *v : {"x", "y", "z"})
            if (t.find("[Extra=\"" + std::string(v) + "\"]") != std::string::npos)
                out += v;
        return out;
    };
    struct {
        IntT scope;
        const char *object;     // element name, "Para" for its definition, "" none
        IntT result;
        const char *left;
    } rows[] = {
        {FV_UndefAttrOfElement, "p2", FE_Success, "xz"},
        {FV_UndefAttrOfElement, "p2", FE_NotFound, "xz"},      // nothing left to drop
        {FV_UndefAttrOfDefinition, "Para", FE_Success, "z"},   // every Para, not the Note
        {FV_UndefAttrOfDocument, "", FE_Success, ""},
        {FV_UndefAttrOfDocument, "", FE_Success, ""},          // none left is no failure
    };
    for (const auto &r : rows) {
        F_ObjHandleT obj = std::string(r.object) == "Para" ? paraDef : *r.object ? (*b_)[r.object] : 0;
        FA_errno = 0;
        EXPECT_EQ(F_ApiDeleteUndefinedAttribute(doc_, "Extra", r.scope, obj), r.result) << r.scope;
        EXPECT_EQ(extras(), r.left) << r.scope << " " << r.object;
    }
    EXPECT_EQ(F_ApiGetInt(0, doc_, FP_DocIsModified), 1);
    // A declared attribute is no undefined one, at any scope; a bad scope
    // or object is refused.
    EXPECT_EQ(F_ApiDeleteUndefinedAttribute(doc_, "Lock", FV_UndefAttrOfElement, (*b_)["p1"]), FE_BadParameter);
    EXPECT_EQ(F_ApiDeleteUndefinedAttribute(doc_, "Lock", FV_UndefAttrOfDefinition, paraDef), FE_BadParameter);
    EXPECT_NE(tree().find("[Lock=\"L1\"]"), std::string::npos);
    EXPECT_EQ(F_ApiDeleteUndefinedAttribute(doc_, "Extra", 3, 0), FE_BadParameter);
    EXPECT_EQ(F_ApiDeleteUndefinedAttribute(doc_, "Extra", FV_UndefAttrOfDefinition, (*b_)["p1"]), FE_BadObjId);
    EXPECT_EQ(F_ApiDeleteUndefinedAttribute(doc_, "Extra", FV_UndefAttrOfElement, paraDef), FE_BadObjId);
}

TEST_F(AttributesTest, DisplayStateComesFromTheFileShowsInTheDumpAndIsWrittenBack)
{
    const char *file =
        "<fm-document version='1'><element-catalog><element-def tag='Sec' type='container'/>"
        "</element-catalog><flow name='A' main='yes'>"
        "<element tag='Sec' collapsed='yes' attribute-display='3'><element tag='Sec' attribute-display='1'/>"
        "<element tag='Sec'/></element></flow></fm-document>";
    fmsim::LoadResult r = fmsim::loadDocumentXml(session(), file, "C:\\Docs\\state.fm");
    ASSERT_NE(r.doc, 0u) << r.error;
    F_ObjHandleT root = F_ApiGetId(r.doc, F_ApiGetId(0, r.doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    F_ObjHandleT first = F_ApiGetId(r.doc, root, FP_FirstChildElement);
    F_ObjHandleT last = F_ApiGetId(r.doc, root, FP_LastChildElement);
    EXPECT_EQ(F_ApiGetInt(r.doc, root, FP_ElementIsCollapsed), 1);
    EXPECT_EQ(F_ApiGetInt(r.doc, root, FP_AttrDisplay), FV_ATTR_DISP_ALL);
    EXPECT_EQ(F_ApiGetInt(r.doc, first, FP_AttrDisplay), FV_ATTR_DISP_NONE);
    EXPECT_EQ(F_ApiGetInt(r.doc, last, FP_AttrDisplay), FV_ATTR_DISP_REQSPEC) << "the default";
    EXPECT_EQ(fmsim::dumpElementTree(session(), r.doc),
              "flow \"A\" (main)\n"
              "  Sec (collapsed) (all attributes shown)\n"
              "    Sec (attributes hidden)\n"
              "    Sec\n");
    // Only FrameMaker's three values; a change is a change of the document.
    FA_errno = 0;
    F_ApiSetInt(r.doc, last, FP_AttrDisplay, 0);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    EXPECT_EQ(F_ApiGetInt(0, r.doc, FP_DocIsModified), 0);
    F_ApiSetInt(r.doc, last, FP_AttrDisplay, FV_ATTR_DISP_ALL);
    EXPECT_EQ(F_ApiGetInt(0, r.doc, FP_DocIsModified), 1);
    std::string written = fmsim::writeDocumentXml(session(), r.doc);
    fmsim::LoadResult again = fmsim::loadDocumentXml(session(), written, "C:\\Docs\\again.fm");
    ASSERT_NE(again.doc, 0u) << again.error;
    EXPECT_EQ(fmsim::dumpElementTree(session(), again.doc),
              "flow \"A\" (main)\n"
              "  Sec (collapsed) (all attributes shown)\n"
              "    Sec (attributes hidden)\n"
              "    Sec (all attributes shown)\n");
    fmsim::LoadResult bad = fmsim::loadDocumentXml(
        session(), "<fm-document version='1'><flow name='A' main='yes'><element tag='S' attribute-display='4'/>"
                   "</flow></fm-document>", "C:\\Docs\\bad.fm");
    EXPECT_EQ(bad.doc, 0u);
    EXPECT_NE(bad.error.find("attribute-display must be 1, 2 or 3"), std::string::npos) << bad.error;
}

} // namespace
