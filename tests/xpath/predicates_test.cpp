// predicates_test.cpp -- the leaf operations on their own: value-list
// comparison with its empty-side rules, integer comparison, element
// values, the FrameMaker properties of "fmprop::" on each element type,
// result lookup in parallel lists, and the step functions' error codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/documents/element_pages.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "tests/support/doc_builder.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/axes.h"
#include "xpath/positions.h"
#include "xpath/evaluator.h"
#include "xpath/fmprop.h"
#include "xpath/predicates.h"
#include "xpath/search.h"
#include "xpath/tokenizer.h"

namespace {

using hvtest::E;
using hvtest::G;
using hvtest::T;

class Predicates : public hvtest::XPathTest {};

// Builds an owned string list by pushing a copy of each item in order; the caller frees it with
// hv_StringsFree, as every use below does.
F_StringsT list(const std::vector<std::string> &items)
{
    // The list starts with no length and no buffer, so the first push allocates.
    F_StringsT l = {0, NULL};
    for (const std::string &s : items)
        hv_StringsPush(&l, s.c_str());
    return l;
}

// Each row compares two value lists with one operator: the result is 1 when some pair of values,
// one from each side, satisfies it. "5" equals "05" and "10" beats "9" because both sides read as
// numbers, while "10" against "9x" falls back to bytes. An empty string orders before any text,
// two empty lists count as equal, and the string functions never treat values as numbers.
TEST_F(Predicates, ValueListsCompareExistentiallyAndEmptySortsFirst)
{
    struct {
        std::vector<std::string> left, right;
        // A tokenizer operator code; any value other than a comparison or string function is not
        // expected here.
        IntT op;
        // 1 when the comparison holds, 0 when it does not.
        IntT expected;
    } rows[] = {
        {{"5"}, {"05"}, XPATH_TOK_EQ, 1},
        {{"abc"}, {"ABC"}, XPATH_TOK_EQ, 0},
        {{"a", "b"}, {"a"}, XPATH_TOK_NE, 0},
        {{"a", "b"}, {"c"}, XPATH_TOK_NE, 1},
        {{"a", "b"}, {"b"}, XPATH_TOK_EQ, 1},
        {{"10"}, {"9"}, XPATH_TOK_GT, 1},
        {{"10"}, {"9x"}, XPATH_TOK_GT, 0},   // bytes: "1" < "9"
        {{}, {}, XPATH_TOK_EQ, 1},
        {{""}, {"a"}, XPATH_TOK_EQ, 0},
        {{""}, {"a"}, XPATH_TOK_NE, 1},
        {{""}, {""}, XPATH_TOK_NE, 0},
        {{""}, {"a"}, XPATH_TOK_LT, 1},
        {{"a"}, {""}, XPATH_TOK_GT, 1},
        {{""}, {""}, XPATH_TOK_GE, 1},
        {{"a"}, {""}, XPATH_TOK_GE, 1},
        {{""}, {"a"}, XPATH_TOK_GE, 0},
        {{""}, {"a"}, XPATH_TOK_LE, 1},
        {{hv_ERROR_STRING}, {}, XPATH_TOK_EQ, 1},
        {{"abc"}, {""}, XPATH_TOK_CONTAINS, 0},
        {{"abc"}, {"b"}, XPATH_TOK_CONTAINS, 1},
        {{"aBc"}, {"b"}, XPATH_TOK_CONTAINS, 0},
        {{"aBc"}, {"b"}, XPATH_TOK_CONTAINS_CI, 1},
        {{"abc"}, {"ab"}, XPATH_TOK_STARTS_WITH, 1},
        {{"abc"}, {"AB"}, XPATH_TOK_STARTS_WITH_CI, 1},
        {{"5"}, {"05"}, XPATH_TOK_CONTAINS, 0},   // functions never compare numbers
    };
    for (const auto &r : rows) {
        F_StringsT l = list(r.left), rt = list(r.right);
        // The last two arguments are 0 and 1: numeric strings may compare as numbers, and case
        // counts. The two checks after the loop flip each of these in turn.
        EXPECT_EQ(xpath_CompareValueLists(&l, &rt, r.op, 0, 1), r.expected)
            << (r.left.empty() ? "()" : r.left[0]) << " " << r.op << " " << (r.right.empty() ? "()" : r.right[0]);
        hv_StringsFree(&l);
        hv_StringsFree(&rt);
    }
    F_StringsT a = list({"abc"}), b = list({"ABC"});
    // With the last argument 0, "abc" and "ABC" are equal.
    EXPECT_EQ(xpath_CompareValueLists(&a, &b, XPATH_TOK_EQ, 0, 0), 1);   // case-blind when asked
    F_StringsT n = list({"5"}), m = list({"05"});
    // With the fourth argument 1, "5" and "05" compare as text and differ.
    EXPECT_EQ(xpath_CompareValueLists(&n, &m, XPATH_TOK_EQ, 1, 1), 0);   // no numbers when asked
    for (F_StringsT *l : {&a, &b, &n, &m})
        hv_StringsFree(l);
    EXPECT_EQ(xpath_CompareInts(1, 2, XPATH_TOK_LE), 1);
    // An operator code that is no comparison gives 0 instead of a guess.
    EXPECT_EQ(xpath_CompareInts(1, 1, 99), 0);
}

TEST_F(Predicates, ElementValuesAndStepErrors)
{
    hvtest::DocBuilder b(session());
    // Para elements take the paragraph format Body and may carry the attribute Kind.
    b.def("Para", "Body").attr("Para", "Kind");
    // p holds text and a Kind with two values; q holds nothing and has no Kind set.
    F_ObjHandleT doc = b.build(E("Doc", {E("Para", {T("text")}).as("p").setAll("Kind", {"a", "b"}), E("Para").as("q")}));
    F_StringsT out = {0, NULL};
    // A third argument of -1 reads the element's text, here one value; the call returns 0 on
    // success.
    EXPECT_EQ(xpath_GetElemValues(doc, b["p"], &out, -1, 100), 0);
    ASSERT_EQ(out.len, 1u);
    EXPECT_STREQ(out.val[0], "text");
    // With 0 the values of Kind come back, two of them. The list holds two, not three, so each
    // call replaces what out held.
    xpath_GetElemValues(doc, b["p"], &out, 0, 100);
    ASSERT_EQ(out.len, 2u);
    EXPECT_STREQ(out.val[1], "b");
    // An element with no value for the attribute still yields one value, the empty string.
    xpath_GetElemValues(doc, b["q"], &out, 0, 100);
    ASSERT_EQ(out.len, 1u);
    EXPECT_STREQ(out.val[0], "");
    // No document: the failure shows in hv_LastError as 200.
    xpath_GetElemValues(0, b["q"], &out, 0, 100);
    EXPECT_EQ(hv_LastError, 200);
    F_ApiDeallocateStrings(&out);

    // 200 again marks a missing document, here for a child step.
    EXPECT_EQ(xpath_StepChild(0, b["p"], b["p"], 0, "*"), 0u);
    EXPECT_EQ(hv_LastError, 200);
    IntT attr = -1;
    // 201 marks a missing element; the attribute step and the position count below both report it.
    EXPECT_EQ(xpath_StepAttribute(doc, 0, "*", &attr), 0u);
    EXPECT_EQ(hv_LastError, 201);
    EXPECT_EQ(xpath_CountPosition(doc, 0, XPATH_DUMMY_CONTEXT, XPATH_AXIS_CHILD, "*"), 0);
    EXPECT_EQ(hv_LastError, 201);
    // q is the second Para child of Doc, so its position among Para children is 2.
    EXPECT_EQ(xpath_CountPosition(doc, b["q"], XPATH_DUMMY_CONTEXT, XPATH_AXIS_CHILD, "Para"), 2);
    EXPECT_EQ(xpath_NodeTestMatches(doc, b["p"], "para"), 0);   // tags compare case-sensitively
    // A property step gives the element back when the property fits the element's type and
    // XPATH_SPENT when it does not: a paragraph has a paragraph tag but no table tag.
    EXPECT_EQ(xpath_StepFmProp(doc, b["p"], "TblTag", 0), (F_ObjHandleT)XPATH_SPENT);
    EXPECT_EQ(xpath_StepFmProp(doc, b["p"], "PgfTag", 0), b["p"]);
}

// One element of each type the properties look at: a paragraph holding
// two cross-references and a marker, a table with a cell paragraph, a
// graphic whose frame holds an imported file and a rectangle, and a last
// paragraph on a page of its own named "ii".
class FmProps : public Predicates {
protected:
    // Each test calls build first; h and b_ are unusable until then, since b_ is created here.
    F_ObjHandleT build()
    {
        b_ = std::make_unique<hvtest::DocBuilder>(session());
        // Each def gives an element tag, its paragraph format and, where given, its FrameMaker
        // object type, so tables, rows, cells, cross-references, markers and graphics are real
        // objects of those kinds.
        b_->def("Para", "Body").def("P", "CellBody").def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY);
        b_->def("Row", "", FV_FO_TBL_ROW).def("Cell", "", FV_FO_TBL_CELL);
        b_->def("Ref", "", FV_FO_XREF).def("Mark", "", FV_FO_MARKER).def("Figure", "", FV_FO_GRAPHIC);
        b_->frames({{1, 1}, {2, 3}});
        F_ObjHandleT doc = b_->build(E(
            "Doc",
            {E("Para", {T("see "), E("Ref", {T("x")}).xref("Heading", "7: Body: Intro", "C:\\Docs\\b.fm").as("ref"),
                        E("Ref").xref("Figure", "Plain source").as("plain"), E("Mark").marker("Index", "cats: dogs").as("mark")})
                 .as("para"),
             E("Tbl", {E("Body", {E("Row", {E("Cell", {E("P", {T("in cell")}).as("cp")}).as("cell")}).as("row")}).as("body")})
                 .as("tbl"),
             E("Figure").frame(G(FO_AFrame, {G(FO_Inset).file("C:\\Art\\a.png"), G(FO_Rectangle)})).as("fig"),
             E("Para", {T("last")}).as("last")}));
        // The table tag lives on the table object behind the Tbl element, so the element's
        // FP_Object is looked up first.
        F_ApiSetString(doc, F_ApiGetId(doc, h("tbl"), FP_Object), FP_TblTag, "Wide");
        // The last paragraph's page is renamed only when it lies on exactly one page, which gives
        // PageNumStr its "ii".
        F_IntsT pages = hv_ElemGetPages(doc, h("last"));
        if (pages.len == 1)
            F_ApiSetString(doc, (F_ObjHandleT)pages.val[0], FP_Name, "ii");
        F_ApiDeallocateInts(&pages);
        return doc;
    }
    // Looks up an element by the name given with as(); b_ must already exist.
    F_ObjHandleT h(const std::string &name) const { return (*b_)[name]; }
    std::unique_ptr<hvtest::DocBuilder> b_;
};

// Reads every value of one property for one element and copies them into a vector so the API list
// can be freed at once. The -1 is passed in the same place where the value reading above chooses
// the element's text.
std::vector<std::string> fmPropValues(F_ObjHandleT doc, F_ObjHandleT elem, IntT code)
{
    F_StringsT out = {0, NULL};
    xpath_GetFmPropValues(doc, elem, -1, code, &out);
    std::vector<std::string> v(out.val, out.val + out.len);
    F_ApiDeallocateStrings(&out);
    return v;
}

TEST_F(FmProps, ValuesOfEachProperty)
{
    F_ObjHandleT doc = build();
    struct {
        const char *elem;
        IntT code;
        std::vector<std::string> expected;
    } rows[] = {
        // Each imported file's path, then each again with "/"; the
        // rectangle, imported from no file, gives none.
        {"fig", XPATH_FMPROP_IMPORT_OB_FILE, {"C:\\Art\\a.png", "C:/Art/a.png"}},
        {"para", XPATH_FMPROP_IMPORT_OB_FILE, {}},
        {"para", XPATH_FMPROP_PGF_TAG, {"Body"}},
        {"cell", XPATH_FMPROP_PGF_TAG, {"CellBody"}},   // the cell's first paragraph
        {"cp", XPATH_FMPROP_PGF_TAG, {"CellBody"}},
        {"tbl", XPATH_FMPROP_TBL_TAG, {"Wide"}},
        {"row", XPATH_FMPROP_TBL_TAG, {"Wide"}},
        {"cell", XPATH_FMPROP_TBL_TAG, {"Wide"}},
        {"para", XPATH_FMPROP_TBL_TAG, {""}},            // in no table
        {"para", XPATH_FMPROP_F_CHANGE_BAR, {"false"}},
        {"ref", XPATH_FMPROP_XREF_NAME, {"Heading"}},
        {"plain", XPATH_FMPROP_XREF_NAME, {"Figure"}},
        {"ref", XPATH_FMPROP_XREF_SRC_TEXT, {"7"}},      // up to the first colon
        {"plain", XPATH_FMPROP_XREF_SRC_TEXT, {"Plain source"}},
        {"ref", XPATH_FMPROP_XREF_SRC_FILE, {"C:\\Docs\\b.fm"}},
        {"plain", XPATH_FMPROP_XREF_SRC_FILE, {""}},
        {"mark", XPATH_FMPROP_M_TYPE_NAME, {"Index"}},
        {"mark", XPATH_FMPROP_M_TEXT, {"cats: dogs"}},   // all of it
        {"para", XPATH_FMPROP_PAGE_NUM_INT, {"1"}},
        {"last", XPATH_FMPROP_PAGE_NUM_INT, {"2"}},
        {"para", XPATH_FMPROP_PAGE_NUM_STR, {"1"}},
        {"last", XPATH_FMPROP_PAGE_NUM_STR, {"ii"}},
    };
    // On a failure the property's name is printed alongside the element's name.
    for (const auto &r : rows)
        EXPECT_EQ(fmPropValues(doc, h(r.elem), r.code), r.expected) << r.elem << " " << xpath_FmPropName(r.code);
    // No element and an unknown property code both give an empty list, not an error value.
    EXPECT_EQ(fmPropValues(doc, 0, XPATH_FMPROP_PGF_TAG), std::vector<std::string>{});
    EXPECT_EQ(fmPropValues(doc, h("para"), 99), std::vector<std::string>{});
    // None of these reads may raise an alert.
    EXPECT_TRUE(driver().alerts().empty());
}

TEST_F(FmProps, EachPropertyFitsItsElementTypes)
{
    F_ObjHandleT doc = build();
    // Checked in this order, so each expected list below must keep it.
    const char *const elems[] = {"fig", "para", "tbl", "body", "row", "cell", "cp", "ref", "mark"};
    struct {
        const char *name;
        std::vector<std::string> fits;   // the elements that are candidates
    } rows[] = {
        {"ImportObFile", {"fig"}},
        {"PgfTag", {"fig", "para", "tbl", "body", "row", "cell", "cp", "ref", "mark"}},
        {"TblTag", {"tbl", "body", "row", "cell"}},
        {"FChangeBar", {"fig", "para", "tbl", "body", "row", "cell", "cp", "ref", "mark"}},
        {"XRefName", {"ref"}},
        {"xrefsrctext", {"ref"}},   // names compare without regard to case
        {"XRefSrcFile", {"ref"}},
        {"MTypeName", {"mark"}},
        {"MText", {"mark"}},
        {"PageNumInt", {"fig", "para", "tbl", "body", "row", "cell", "cp", "ref", "mark"}},
        {"PageNumStr", {"fig", "para", "tbl", "body", "row", "cell", "cp", "ref", "mark"}},
    };
    for (const auto &r : rows) {
        std::vector<std::string> got;
        // An element counts as a candidate only when the step gives back that same element rather
        // than XPATH_SPENT.
        for (const char *e : elems)
            if (xpath_StepFmProp(doc, h(e), r.name, 0) == h(e))
                got.push_back(e);
        EXPECT_EQ(got, r.fits) << r.name;
    }
}

TEST_F(FmProps, SearchesCompareThePropertiesValues)
{
    F_ObjHandleT doc = build();
    struct {
        const char *expr;
        std::vector<std::string> expected;
    } rows[] = {
        {"//Figure[fmprop::ImportObFile = 'C:/Art/a.png']", {"fig"}},
        {"//Figure[fmprop::ImportObFile = 'b.png']", {}},
        {"//Cell[fmprop::PgfTag = 'CellBody']", {"cell"}},
        {"//*[fmprop::TblTag = 'Wide']", {"tbl", "body", "row", "cell"}},
        {"//Ref[fmprop::XRefName = 'Heading']", {"ref"}},
        {"//Ref[fmprop::XRefSrcText = '7']", {"ref"}},
        {"//Ref[fmprop::XRefSrcText = 'Plain source']", {"plain"}},
        {"//Ref[starts-with(fmprop::XRefSrcFile, 'C:')]", {"ref"}},
        {"//Mark[fmprop::MTypeName = 'Index'][fmprop::MText = 'cats: dogs']", {"mark"}},
        {"//Para[fmprop::PageNumStr = 'ii']", {"last"}},
        {"//Para[fmprop::PageNumInt > 1]", {"last"}},
        {"//Para[fmprop::XRefName]", {}},   // no paragraph is a cross-reference
    };
    for (const auto &r : rows) {
        F_IntsT elems = {0, NULL};
        // Context 0 searches the whole document; the results come back in document order and are
        // compared as handles.
        xpath_MatchAllFromText(&elems, doc, 0, r.expr, NULL, 0);
        std::vector<F_ObjHandleT> got(elems.val, elems.val + elems.len), expected;
        for (const std::string &e : r.expected)
            expected.push_back(h(e));
        EXPECT_EQ(got, expected) << r.expr;
        F_ApiDeallocateInts(&elems);
    }
    EXPECT_TRUE(driver().alerts().empty());
}

// A frame is found by the file of any graphic imported in it, whatever
// stands before that graphic: a drawn line, a rectangle, a graphic
// copied into the document (no file).
TEST_F(Predicates, AFrameIsFoundByTheFileOfAnyGraphicImportedInIt)
{
    hvtest::DocBuilder b(session());
    b.def("Figure", "", FV_FO_GRAPHIC);
    // A graphic imported from the given file.
    auto file = [](const char *path) { return G(FO_Inset).file(path); };
    F_ObjHandleT doc = b.build(E(
        "Doc", {E("Figure").frame(G(FO_AFrame, {G(FO_Line).points({0, 0, 10, 10}), file("C:\\Art\\a.png")})).as("line"),
                E("Figure").frame(G(FO_AFrame, {G(FO_Rectangle), file("C:\\Art\\b.png"), file("C:\\Art\\a.png")})).as("two"),
                E("Figure").frame(G(FO_AFrame, {G(FO_Inset), file("C:\\Art\\a.png")})).as("copied"),
                E("Figure").frame(G(FO_AFrame, {file("C:\\Art\\a.png"), G(FO_Rectangle)})).as("first"),
                E("Figure").frame(G(FO_AFrame, {G(FO_Line).points({0, 0, 10, 10})})).as("drawn")}));
    // The order in which result handles are mapped back to names; the expected lists follow
    // document order.
    const char *const names[] = {"line", "two", "copied", "first", "drawn"};
    struct {
        const char *expr;
        std::vector<std::string> expected;
    } rows[] = {
        {"//Figure[fmprop::ImportObFile = 'C:/Art/a.png']", {"line", "two", "copied", "first"}},
        {"//Figure[fmprop::ImportObFile = 'C:\\Art\\b.png']", {"two"}},
        {"//Figure[starts-with(fmprop::ImportObFile, 'C:/Art/b')]", {"two"}},
        {"//Figure[fmprop::ImportObFile != 'C:/Art/a.png']", {"drawn"}},
        {"//Figure[fmprop::ImportObFile = '']", {"drawn"}},   // nothing imported: an empty side
    };
    for (const auto &r : rows) {
        F_IntsT elems = {0, NULL};
        xpath_MatchAllFromText(&elems, doc, 0, r.expr, NULL, 0);
        std::vector<std::string> got;
        // Each result handle is turned back into the name it was built under, keeping the result
        // order.
        for (UIntT i = 0; i < elems.len; ++i)
            for (const char *n : names)
                if (b[n] == (F_ObjHandleT)elems.val[i])
                    got.push_back(n);
        EXPECT_EQ(got, r.expected) << r.expr;
        F_ApiDeallocateInts(&elems);
    }
    // A frame's value list holds each imported file's path as stored and then the same path with
    // "/", which is why both spellings match in the searches above.
    EXPECT_EQ(fmPropValues(doc, b["line"], XPATH_FMPROP_IMPORT_OB_FILE),
              (std::vector<std::string>{"C:\\Art\\a.png", "C:/Art/a.png"}));
    // A frame with nothing imported has no values at all, and this empty side is what makes "= ''"
    // pick out the drawn figure.
    EXPECT_EQ(fmPropValues(doc, b["drawn"], XPATH_FMPROP_IMPORT_OB_FILE), std::vector<std::string>{});
    EXPECT_TRUE(driver().alerts().empty());
}

// A result is seen only when one index holds its element, document and attribute together.
TEST_F(Predicates, ResultSeenLooksAtOneIndexOfAllThreeLists)
{
    F_IntsT e = {0, NULL}, d = {0, NULL}, a = {0, NULL};
    hv_IntsPush(&e, 700);
    hv_IntsPush(&d, 4);
    hv_IntsPush(&a, -1);
    hv_IntsPush(&e, 800);
    hv_IntsPush(&d, 5);
    hv_IntsPush(&a, 2);
    EXPECT_EQ(xpath_ResultSeen(700, 4, -1, &e, &d, &a), 1);
    EXPECT_EQ(xpath_ResultSeen(800, 5, 2, &e, &d, &a), 1);
    // 700 sits at index 0 but 5 and 2 sit at index 1, so the mixed triple is not seen.
    EXPECT_EQ(xpath_ResultSeen(700, 5, 2, &e, &d, &a), 0);
    // 800 and 5 match index 1, but its attribute is 2, not -1.
    EXPECT_EQ(xpath_ResultSeen(800, 5, -1, &e, &d, &a), 0);
    F_ApiDeallocateInts(&e);
    F_ApiDeallocateInts(&d);
    F_ApiDeallocateInts(&a);
}

} // namespace
