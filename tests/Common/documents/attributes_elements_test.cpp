// attributes_elements_test.cpp -- attribute helpers over elements: reads
// and writes by name and index with their error codes, definitions,
// searches by value, unique identifiers, the values over a whole document
// and lists held in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/attributes.h"
#include "Common/documents/element_walk.h"
#include "Common/text/library_errors.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/fapi.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/model/documents.h"
#include "tests/support/doc_builder.h"
#include "tests/support/list_helpers.h"
#include "tests/support/sim_test.h"

using hvtest::E;
using hvtest::T;

namespace {

// The fixture's Item declares Id, Size (default 10), Flag (read-only value 1, choices yes and no)
// and Words, in that order; one, two, three, inner and plain are the named elements, and two also
// carries two undeclared Odd values.
class AttributesTest : public hvtest::SimTest {
protected:
    F_ObjHandleT doc = 0;
    std::unique_ptr<hvtest::DocBuilder> b;

    void SetUp() override
    {
        hvtest::SimTest::SetUp();
        // hv_LastError is a global that every library call may set, so it is cleared to keep codes
        // from earlier tests out of these checks.
        hv_LastError = 0;
        b = std::make_unique<hvtest::DocBuilder>(session());
        b->attr("Item", "Id", FV_AT_UNIQUE_ID)
            .attr("Item", "Size", FV_AT_INTEGER, {"10"})
            .attr("Item", "Flag", FV_AT_CHOICES, {}, 1, false, {"yes", "no"})
            .attr("Item", "Words", FV_AT_STRINGS);
        // Size " -7" keeps a leading blank, Words "a  b" has two blanks and "12abc" is not a whole
        // integer; later tests rely on each of these.
        doc = b->build(E("Top", {E("Item").set("Id", "AAAAAAAA").set("Size", " -7").set("Words", "a  b").as("one"),
                                 E("Item").set("Size", "12abc").set("Odd", "x").set("Odd", "y").as("two"),
                                 E("Item", {E("Item").set("Id", "BBBBBBBB").as("inner"), T("True text")}).as("three"),
                                 E("Plain").as("plain")})
                           .as("top"));
    }
    // Returns the handle of the element built with .as(n).
    F_ObjHandleT h(const char *n) { return (*b)[n]; }
    // All values of the attribute by name (index -1), unsplit and without defaults, copied out
    // before the list is freed.
    std::vector<std::string> values(F_ObjHandleT e, const char *name)
    {
        F_StringsT v = hv_AttrGetValues(doc, e, name, -1, 0, 0);
        std::vector<std::string> out;
        for (UIntT i = 0; i < v.len; ++i)
            out.push_back(v.val[i]);
        hv_StringsFree(&v);
        return out;
    }
    // Returns the first value by name, copied into a std::string before the library string is
    // freed.
    std::string value(F_ObjHandleT e, const char *name)
    {
        StringT s = NULL;
        hv_AttrGetValue(doc, e, name, &s);
        std::string out = s;
        hv_StrFree(&s);
        return out;
    }
};

TEST_F(AttributesTest, ReadingByNameAndIndex)
{
    StringT s = NULL;
    EXPECT_EQ(hv_AttrGetValue(doc, h("one"), "Id", &s), 0);
    EXPECT_STREQ(s, "AAAAAAAA");
    hv_StrFree(&s);
    EXPECT_EQ(hv_AttrGetValue(doc, h("two"), "Id", &s), 0);
    EXPECT_STREQ(s, "") << "an attribute without values";
    hv_StrFree(&s);
    EXPECT_EQ(hv_AttrGetValue(doc, h("one"), "Missing", &s), -1);
    EXPECT_STREQ(s, hv_ERROR_STRING);
    hv_StrFree(&s);
    // A successful read by index returns that index (Size is 1); index 9, past the end, and index
    // -1 both return 0.
    EXPECT_EQ(hv_AttrGetValueAt(doc, h("one"), 1, &s), 1);
    EXPECT_STREQ(s, " -7");
    hv_StrFree(&s);
    EXPECT_EQ(hv_AttrGetValueAt(doc, h("one"), 9, &s), 0);
    EXPECT_STREQ(s, "");
    hv_StrFree(&s);
    EXPECT_EQ(hv_AttrGetValueAt(doc, h("one"), -1, &s), 0);
    hv_StrFree(&s);
    EXPECT_EQ(hv_AttrIndexOf(doc, h("two"), "Size"), 1);
    EXPECT_EQ(hv_AttrIndexOfNoCase(doc, h("two"), "SIZE"), 1);
    // hv_AttrIndexOf matches case exactly, so only the NoCase form finds SIZE.
    EXPECT_EQ(hv_AttrIndexOf(doc, h("two"), "SIZE"), -1);
    // The results are ignored here; only the error code each zero handle leaves is checked.
    hv_AttrIndexOf(0, h("two"), "Size");
    EXPECT_EQ(hv_LastError, hv_ERR_NO_DOC);
    hv_AttrIndexOf(doc, 0, "Size");
    EXPECT_EQ(hv_LastError, hv_ERR_NO_ELEMENT);
}

TEST_F(AttributesTest, IntegersAndTheirCodes)
{
    // An attribute with no values reads as 0 with no error, while a missing attribute or an
    // element without it also reads 0 but sets hv_ERR_NO_VALUE.
    struct {
        const char *elem, *name;
        IntT value, code;
    } rows[] = {
        {"one", "Size", -7, 0},
        {"two", "Size", 12, 0},
        {"two", "Id", 0, 0},
        {"two", "Missing", 0, hv_ERR_NO_VALUE},
        {"plain", "Size", 0, hv_ERR_NO_VALUE},
    };
    for (const auto &row : rows) {
        // Setting 99 before each call proves that the call writes its own code, 0 included.
        hv_LastError = 99;
        EXPECT_EQ(hv_AttrGetInt(doc, h(row.elem), row.name), row.value) << row.elem << row.name;
        EXPECT_EQ(hv_LastError, row.code) << row.elem << row.name;
    }
    // A zero document handle also reads 0 and sets hv_ERR_NO_VALUE.
    EXPECT_EQ(hv_AttrGetInt(0, h("one"), "Size"), 0);
    EXPECT_EQ(hv_LastError, hv_ERR_NO_VALUE);
}

TEST_F(AttributesTest, BooleansFromAttributesIndexesAndText)
{
    hv_AttrSetValue(doc, h("two"), "Flag", "yes");
    EXPECT_EQ(hv_AttrGetBool(doc, h("two"), "Flag", -1, 0), 1);
    // An empty name with index 2 reads by position, and Flag is the third declared attribute.
    EXPECT_EQ(hv_AttrGetBool(doc, h("two"), "", 2, 0), 1);
    EXPECT_EQ(hv_AttrGetBool(doc, h("two"), "Missing", -1, 0), 0) << "a missing attribute gives the default";
    EXPECT_EQ(hv_AttrGetBool(doc, h("two"), "Missing", -1, 1), 1);
    // With neither a name nor an index, the value is taken from the element's text.
    EXPECT_EQ(hv_AttrGetBool(doc, h("three"), "", -1, 0), 1) << "the element's text begins True";
}

TEST_F(AttributesTest, SplitValuesAndDefaults)
{
    // Splitting "a  b" on blanks gives three pieces, the middle one empty because of the double
    // blank.
    F_StringsT v = hv_AttrGetValues(doc, h("one"), "Words", -1, 1, 0);
    ASSERT_EQ(v.len, 3u);
    EXPECT_STREQ(v.val[1], "");
    hv_StringsFree(&v);
    // Without splitting, "12abc" comes back whole even though defaults are on.
    v = hv_AttrGetValues(doc, h("two"), "Size", -1, 0, 1);
    ASSERT_EQ(v.len, 1u);
    EXPECT_STREQ(v.val[0], "12abc");
    hv_StringsFree(&v);
    v = hv_AttrGetValues(doc, h("three"), "Size", -1, 0, 1);
    ASSERT_EQ(v.len, 1u);
    EXPECT_STREQ(v.val[0], "10") << "the definition's default";
    hv_StringsFree(&v);
    F_AttributesT all;
    // The list holds three's attributes, with its unset Size (index 1) filled from the
    // definition's default.
    ASSERT_EQ(hv_AttrsGet(&all, doc, h("three"), 1, 0), 1);
    EXPECT_STREQ(all.val[1].values.val[0], "10");
    hv_AttrsFree(&all);
    F_StringsT kids = {0, NULL};
    // Of three's children only inner has an Id; the text child has no tag.
    hv_AttrGetValuesOfChildren(doc, h("three"), "Id", &kids);
    ASSERT_EQ(kids.len, 1u) << "untagged children skipped";
    EXPECT_STREQ(kids.val[0], "BBBBBBBB");
    hv_StringsFree(&kids);
}

TEST_F(AttributesTest, DefinitionsTypesAndDefaultsAreReadFromTheElementsDefinition)
{
    F_AttributeDefT def;
    // Flag's definition carries the read-only value 1 and both choices given in the fixture.
    ASSERT_EQ(hv_AttrGetDef(doc, h("one"), "Flag", &def), 1);
    EXPECT_EQ(def.readOnly, 1);
    EXPECT_EQ(def.choices.len, 2u);
    hv_AttrDefFree(&def);
    EXPECT_EQ(hv_AttrGetDef(doc, h("one"), "Nope", &def), 0);
    EXPECT_EQ(hv_LastError, hv_ERR_ATTR_NOT_FOUND);
    EXPECT_EQ(hv_AttrGetType(doc, h("one"), -1, "Size"), FV_AT_INTEGER);
    // With an empty name the index picks the definition: 0 is Id, and 9 is past the four declared
    // and gives -1.
    EXPECT_EQ(hv_AttrGetType(doc, h("one"), 0, ""), FV_AT_UNIQUE_ID);
    EXPECT_EQ(hv_AttrGetType(doc, h("one"), 9, ""), -1);
    // Words, at index 3, is the first declared attribute of type FV_AT_STRINGS.
    EXPECT_EQ(hv_AttrDefIndexOfType(doc, h("one"), FV_AT_STRINGS), 3);
    EXPECT_EQ(hv_AttrIsDefined(doc, h("two"), "Size", -1), 1);
    // Index 4 on two is its first Odd entry, which comes after the four declared attributes.
    EXPECT_EQ(hv_AttrIsDefined(doc, h("two"), "", 4), 0) << "Odd is not declared";
    F_StringsT dflt = {0, NULL};
    // Size's default list holds its single default, 10.
    hv_AttrGetDefaults(doc, h("one"), "Size", -1, &dflt);
    ASSERT_EQ(dflt.len, 1u);
    hv_StringsFree(&dflt);
}

TEST_F(AttributesTest, WritesByNameAndIndexWithTheirCodes)
{
    // A successful write by name returns the attribute's index, and Size is 1.
    EXPECT_EQ(hv_AttrSetValue(doc, h("one"), "Size", "5"), 1);
    EXPECT_EQ(value(h("one"), "Size"), "5");
    hv_AttrSetInt(doc, h("one"), "Size", 42);
    EXPECT_EQ(value(h("one"), "Size"), "42");
    // Writing by index 3 replaces all of Words' values with the single value w.
    hv_AttrSetValueAt(doc, h("one"), 3, "w");
    EXPECT_EQ(values(h("one"), "Words"), std::vector<std::string>{"w"});
    // The rows cover a negative index, an index past the end, an element without attributes, a
    // zero document and a zero element, each leaving its own code.
    struct {
        F_ObjHandleT d, e;
        IntT index;
        IntT code;
    } at[] = {{doc, h("one"), -1, hv_ERR_ATTR_INDEX_NEGATIVE},
              {doc, h("one"), 99, hv_ERR_ATTR_INDEX_PAST_END},
              {doc, h("plain"), 0, hv_ERR_NO_ATTRS},
              {0, h("one"), 0, hv_ERR_NO_DOC},
              {doc, 0, 0, hv_ERR_NO_ELEMENT}};
    for (const auto &row : at) {
        hv_AttrSetValueAt(row.d, row.e, row.index, "v");
        EXPECT_EQ(hv_LastError, row.code);
    }
    EXPECT_EQ(hv_AttrSetValue(doc, h("one"), "Nope", "v"), -1);
    EXPECT_EQ(hv_LastError, hv_ERR_ATTR_NOT_FOUND);
    F_StringsT list = {0, NULL};
    hv_StringsInit(&list, 0, 0);
    hv_StringsPush(&list, "p");
    hv_StringsPush(&list, "q");
    // With the last argument 1 the list is joined into one value, "p q"; with 0 at a bad index
    // only the error code is checked.
    hv_AttrSetValues(doc, h("one"), "Words", -1, &list, 1);
    EXPECT_EQ(values(h("one"), "Words"), std::vector<std::string>{"p q"});
    hv_AttrSetValues(doc, h("one"), "Words", 99, &list, 0);
    EXPECT_EQ(hv_LastError, hv_ERR_ATTR_INDEX_PAST_END);
    hv_StringsFree(&list);
}

// FrameMaker refusing the write is a failure, never an index: the
// attribute keeps its value.
TEST_F(AttributesTest, AWriteFrameMakerRefusesIsAFailure)
{
    // The armed fault makes the simulation refuse the next attribute write once.
    fmsim::armFault(session(), fmsim::Fault::SetAttributes);
    EXPECT_EQ(hv_AttrSetValue(doc, h("one"), "Size", "5"), -1);
    EXPECT_EQ(fmsim::faultsLeft(session(), fmsim::Fault::SetAttributes), 0) << "the write was asked for";
    EXPECT_EQ(value(h("one"), "Size"), " -7");
    EXPECT_EQ(hv_AttrSetValue(doc, h("one"), "Size", "5"), 1) << "the next write is taken";
    EXPECT_EQ(value(h("one"), "Size"), "5");
}

TEST_F(AttributesTest, RepeatedNamesFirstForSetValueLastForIndexOf)
{
    // Two undefined attributes named Odd follow the four defined ones.
    F_AttributesT a = F_ApiGetAttributes(doc, h("two"));
    ASSERT_EQ(a.len, 6u);
    F_ApiDeallocateAttributes(&a);
    // hv_AttrIndexOf finds the last Odd entry (5), while hv_AttrSetValue writes the first (4).
    EXPECT_EQ(hv_AttrIndexOf(doc, h("two"), "Odd"), 5);
    EXPECT_EQ(hv_AttrSetValue(doc, h("two"), "Odd", "first"), 4);
}

TEST_F(AttributesTest, AppendCopyMoveSwap)
{
    // Success returns 0 either way, so only the value count shows whether c was added; -1 sets no
    // limit.
    EXPECT_EQ(hv_AttrAppendValue(doc, h("one"), "Words", "c", 1), 0);
    EXPECT_EQ(values(h("one"), "Words").size(), 1u) << "the limit stops it";
    EXPECT_EQ(hv_AttrAppendValue(doc, h("one"), "Words", "c", -1), 0);
    EXPECT_EQ(values(h("one"), "Words").size(), 2u);
    // Here the error code is the return value itself.
    EXPECT_EQ(hv_AttrAppendValue(doc, h("one"), "Nope", "c", -1), hv_ERR_ATTR_NOT_FOUND);
    EXPECT_EQ(hv_AttrAppendValue(doc, h("plain"), "Words", "c", -1), hv_ERR_NO_ATTRS);

    // Modes 3 and 1 both leave the source empty after the copy, and mode 1 then carries the value
    // back to Id.
    EXPECT_EQ(hv_AttrCopyValues(doc, h("one"), "Id", -1, "Flag", -1, 3), 1);
    EXPECT_EQ(value(h("one"), "Flag"), "AAAAAAAA");
    EXPECT_EQ(value(h("one"), "Id"), "");
    EXPECT_EQ(hv_AttrCopyValues(doc, h("one"), "Flag", -1, "Id", -1, 1), 1);
    EXPECT_EQ(value(h("one"), "Id"), "AAAAAAAA");
    EXPECT_EQ(value(h("one"), "Flag"), "");
    // Copying an attribute onto itself keeps its value in every mode.
    for (IntT mode : {1, 2, 3}) {
        EXPECT_EQ(hv_AttrCopyValues(doc, h("one"), "Id", -1, "Id", -1, mode), 1);
        EXPECT_EQ(value(h("one"), "Id"), "AAAAAAAA") << "mode " << mode;
    }
    // A missing source returns 0 and sets hv_ERR_ATTR_NOT_FOUND.
    EXPECT_EQ(hv_AttrCopyValues(doc, h("one"), "Nope", -1, "Id", -1, 2), 0);
    EXPECT_EQ(hv_LastError, hv_ERR_ATTR_NOT_FOUND);
}

TEST_F(AttributesTest, FindByValueWithWildcards)
{
    // Each row expects the first element in document order that matches; * matches anything, so
    // three wildcards give top itself, and an empty value matches two's valueless Id.
    struct {
        const char *tag, *name, *value;
        const char *want;
    } rows[] = {
        {"*", "*", "*", "top"},
        {"Item", "Id", "BBBBBBBB", "inner"},
        {"Item", "Id", "", "two"},
        {"*", "Odd", "*", "two"},
        {"Item", "Size", "12abc", "two"},
        {"Item", "Id", "none", nullptr},
    };
    for (const auto &row : rows) {
        F_ObjHandleT got = hv_ElemFindByAttrValue(doc, 0, row.tag, row.name, row.value, NULL);
        EXPECT_EQ(got, row.want ? h(row.want) : 0u) << row.tag << " " << row.name << " " << row.value;
    }
    EXPECT_EQ(hv_ElemFindByAttrValue(doc, h("two"), "Item", "Id", "BBBBBBBB", ""), 0u)
        << "a start with a next sibling searches only its own subtree";
    // From the document start inner is found, but a start at one, which has siblings, searches
    // only one's subtree and finds nothing.
    EXPECT_EQ(hv_ElemFindByUniqueId(doc, "Main", 0, "BBBBBBBB"), h("inner"));
    EXPECT_EQ(hv_ElemFindByUniqueId(doc, "Main", h("one"), "BBBBBBBB"), 0u);
    F_StringsT got = {0, NULL};
    // Returns 1 with Item's one Words value, unsplit.
    EXPECT_EQ(hv_SettingsGetValueList(doc, "Item", "Words", &got), 1);
    ASSERT_EQ(got.len, 1u);
    EXPECT_STREQ(got.val[0], "a  b");
    hv_StringsFree(&got);
}

// The settings read searches the whole document for each setting: only
// the elements of the tag have their attributes asked for.
TEST_F(AttributesTest, FindByValueAsksForTheAttributesOfItsTagOnly)
{
    const struct {
        const char *tag, *name;
        long asked;
    } rows[] = {
        {"Plain", "Id", 1},   // the walk passes five elements of other tags
        {"Item", "Size", 1},  // the first Item has it
        {"Item", "Odd", 2},   // the second
        {"Top", "*", 0},      // any attribute: the tag is enough
    };
    for (const auto &row : rows) {
        // The counts are reset for each row, so each row counts only its own search.
        fmsim::resetCallCounts();
        hv_ElemFindByAttrValue(doc, 0, row.tag, row.name, "*", NULL);
        EXPECT_EQ(fmsim::callCount("F_ApiGetAttributes"), row.asked) << row.tag << " " << row.name;
    }
}

TEST_F(AttributesTest, CollectingValuesOverAFlow)
{
    F_IntsT elems = {0, NULL};
    hv_IntsInit(&elems, 0, 0);
    // Both Ids are found in document order, and elems receives the element each came from, in the
    // same order.
    F_StringsT ids = hv_AttrCollectValues(doc, "", 0, hv_UNIQUE_ID_NAME, &elems, 0);
    ASSERT_EQ(ids.len, 2u);
    EXPECT_STREQ(ids.val[0], "AAAAAAAA");
    EXPECT_STREQ(ids.val[1], "BBBBBBBB");
    ASSERT_EQ(elems.len, 2u);
    EXPECT_EQ((F_ObjHandleT)elems.val[1], h("inner"));
    hv_StringsFree(&ids);
    hv_IntsFree(&elems);
    F_StringsT sizes = hv_AttrCollectValues(doc, "Main", 0, "Size", NULL, 1);
    // The four Items are one, two, three and inner.
    EXPECT_EQ(sizes.len, 4u) << "with defaults, every Item";
    hv_StringsFree(&sizes);
    // The stack is empty again, so every push the collection made was matched by a pop.
    EXPECT_EQ(hv_ElemWalkStateStack.len, 0u);
}

// The walk state after the searches that walk: the one by unique
// identifier puts it back whole, the collection puts the step code back
// and leaves the walk on, the search by value leaves it set.
TEST_F(AttributesTest, WalkStateAfterTheSearches)
{
    // Setting values other than the defaults first shows what each search puts back.
    hv_ElemWalkState.stepCode = hv_WALK_UP;
    hv_ElemWalkState.on = 0;
    EXPECT_EQ(hv_ElemFindByUniqueId(doc, "Main", 0, "BBBBBBBB"), h("inner"));
    EXPECT_EQ(hv_ElemWalkState.stepCode, hv_WALK_UP);
    EXPECT_EQ(hv_ElemWalkState.on, 0);
    // A flow that does not exist still leaves the state as it was.
    EXPECT_EQ(hv_ElemFindByUniqueId(doc, "No such flow", 0, "BBBBBBBB"), 0u);
    EXPECT_EQ(hv_ElemWalkState.stepCode, hv_WALK_UP);
    EXPECT_EQ(hv_ElemWalkState.on, 0);
    F_StringsT ids = hv_AttrCollectValues(doc, "", 0, hv_UNIQUE_ID_NAME, NULL, 0);
    EXPECT_EQ(ids.len, 2u);
    hv_StringsFree(&ids);
    EXPECT_EQ(hv_ElemWalkState.stepCode, hv_WALK_UP);
    EXPECT_EQ(hv_ElemWalkState.on, 1);
    hv_ElemWalkState.stepCode = hv_WALK_UP;
    hv_ElemWalkState.on = 0;
    EXPECT_EQ(hv_ElemFindByAttrValue(doc, 0, "Item", "Id", "BBBBBBBB", NULL), h("inner"));
    EXPECT_EQ(hv_ElemWalkState.on, 1);
    EXPECT_EQ(hv_ElemWalkStateStack.len, 0u);
}

TEST_F(AttributesTest, UniqueIdentifiersAreFreshAndKeptUnlessForced)
{
    // one already has an Id, so without force it is kept and 0 is returned.
    EXPECT_EQ(hv_AttrAssignUniqueId(doc, h("one"), NULL, 0), 0);
    EXPECT_EQ(value(h("one"), "Id"), "AAAAAAAA");
    EXPECT_EQ(hv_AttrAssignUniqueId(doc, h("two"), NULL, 0), 1);
    std::string id = value(h("two"), "Id");
    EXPECT_EQ(id.size(), 8u);
    EXPECT_NE(id, "AAAAAAAA");
    EXPECT_EQ(hv_AttrAssignUniqueId(doc, h("one"), NULL, 1), 1);
    EXPECT_NE(value(h("one"), "Id"), "AAAAAAAA");
    // plain has no Id attribute, so even a forced assignment returns 0.
    EXPECT_EQ(hv_AttrAssignUniqueId(doc, h("plain"), NULL, 1), 0);
}

TEST_F(AttributesTest, SortingKeepsAttributesThatShareANameApart)
{
    using Attrs = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // Names are ordered without regard to case, and equal names keep their input order (a 2, A 3,
    // a 1 before b); with the last argument 0, values stay in their order, as the q, p row shows.
    struct {
        Attrs in;
        Attrs out;
    } rows[] = {
        {{{"a", {"1"}}, {"a", {"2"}}}, {{"a", {"1"}}, {"a", {"2"}}}},
        {{{"b", {}}, {"a", {"2"}}, {"A", {"3"}}, {"a", {"1"}}}, {{"a", {"2"}}, {"A", {"3"}}, {"a", {"1"}}, {"b", {}}}},
        {{{"x", {"q", "p"}}}, {{"x", {"q", "p"}}}},
    };
    for (const auto &r : rows) {
        F_AttributesT list = {0, NULL};
        hv_AttrsInit(&list, 0, 0);
        for (const auto &[name, values] : r.in) {
            IntT at = hv_AttrsAppendEmpty(&list);
            list.val[at].name = hv_StrCopy(name.c_str());
            hv_StringsInit(&list.val[at].values, 0, 0);
            for (const auto &v : values)
                hv_StringsPush(&list.val[at].values, v.c_str());
        }
        hv_AttrsSort(&list, 1, 0);
        Attrs got;
        for (UIntT i = 0; i < list.len; ++i) {
            std::vector<std::string> values;
            for (UIntT v = 0; v < list.val[i].values.len; ++v)
                values.push_back(list.val[i].values.val[v]);
            got.push_back({list.val[i].name, values});
        }
        EXPECT_EQ(got, r.out);
        hv_AttrsFree(&list);
    }
}

TEST_F(AttributesTest, ListsInMemory)
{
    F_AttributesT list = {0, NULL};
    hv_AttrsInit(&list, 0, 0);
    for (const char *n : {"b", "A", "a"}) {
        IntT at = hv_AttrsAppendEmpty(&list);
        list.val[at].name = hv_StrCopy(n);
        hv_StringsInit(&list.val[at].values, 0, 0);
    }
    // A repeated z is refused with 0, and a name that is not in the list also returns 0.
    EXPECT_EQ(hv_AttrsAddValue(&list, -1, "a", "z", 0), 1);
    EXPECT_EQ(hv_AttrsAddValue(&list, -1, "a", "z", 0), 0);
    EXPECT_EQ(hv_AttrsAddValue(&list, -1, "a", "y", 1), 1);
    EXPECT_EQ(hv_AttrsAddValue(&list, -1, "none", "y", 1), 0);
    // With values sorted as well, a's values become y, z, and A stays before a as it was given.
    hv_AttrsSort(&list, 1, 1);
    ASSERT_EQ(list.len, 3u);
    EXPECT_STREQ(list.val[0].name, "A");
    EXPECT_STREQ(list.val[1].name, "a");
    EXPECT_STREQ(list.val[2].name, "b");
    EXPECT_STREQ(list.val[1].values.val[0], "y");
    F_StringsT order = {0, NULL};
    hv_StringsInit(&order, 0, 0);
    hv_StringsPush(&order, "b");
    hv_StringsPush(&order, "x");
    // The named attributes move to the front in the given order, x is skipped because it is
    // absent, and the rest keep their order.
    hv_AttrsReorder(&list, &order);
    EXPECT_STREQ(list.val[0].name, "b");
    EXPECT_STREQ(list.val[1].name, "A");
    hv_StringsFree(&order);
    hv_StringsPush(&list.val[0].values, "");
    hv_StringsPush(&list.val[0].values, "   ");
    hv_StringsPush(&list.val[0].values, " x ");
    // Empty and all-blank values are removed, while " x " keeps its blanks.
    hv_AttrsRemoveEmptyValues(&list);
    ASSERT_EQ(list.val[0].values.len, 1u);
    EXPECT_STREQ(list.val[0].values.val[0], " x ");
    hv_StringsPush(&list.val[0].values, "p,,q");
    // Splitting on comma and blank drops empty pieces: " x " and "p,,q" become x, p and q.
    EXPECT_EQ(hv_AttrsTokenizeValues(&list, ", "), 1);
    ASSERT_EQ(list.val[0].values.len, 3u);
    EXPECT_STREQ(list.val[0].values.val[0], "x");
    EXPECT_STREQ(list.val[0].values.val[2], "q");
    hv_AttrsFree(&list);
}

TEST(AttributeLists, MergeAddsMissingValuesInOrder)
{
    hvtest::Attrs target, source;
    target.add("a", {"y", "z"});
    source.add("a", {"x", "y", "x"});
    source.add("b", {"1"});
    // The call returns 2: a gains only x, once and after y and z, and b arrives as a new record.
    EXPECT_EQ(hv_AttrsMerge(&target.list, &source.list, 0, 0, 0), 2);
    EXPECT_EQ(target.names(), (hvtest::V{"a", "b"}));
    EXPECT_EQ(target.values(0), (hvtest::V{"y", "z", "x"}));
    EXPECT_EQ(target.values(1), (hvtest::V{"1"}));
    // The new record is a deep copy.
    EXPECT_NE(target.list.val[1].values.val[0], source.list.val[1].values.val[0]);

    hv_AttrsMerge(&target.list, &target.list, 0, 0, 0);   // into itself: nothing new
    EXPECT_EQ(target.values(0), (hvtest::V{"y", "z", "x"}));
    F_AttributesT released{0, nullptr};
    EXPECT_EQ(hv_AttrsMerge(&released, &source.list, 0, 0, 0), 2);
    EXPECT_EQ(released.val, nullptr);
}

TEST_F(AttributesTest, MergeCanLeaveOutReadOnlyAttributes)
{
    F_AttributesT source = F_ApiGetAttributes(doc, h("one"));
    F_AttributesT target = {0, NULL};
    hv_AttrsInit(&target, 0, 0);
    // With filtering on and the document and element to read definitions from, Flag (read-only
    // value 1) is not copied.
    hv_AttrsMerge(&target, &source, 1, doc, h("one"));
    EXPECT_EQ(hv_AttrsIndexOf(&target, "Flag", 1), -1) << "read-only 1 is left out";
    EXPECT_GE(hv_AttrsIndexOf(&target, "Size", 1), 0);
    hv_AttrsFree(&target);
    hv_AttrsInit(&target, 0, 0);
    hv_AttrsMerge(&target, &source, 0, doc, h("one"));
    EXPECT_GE(hv_AttrsIndexOf(&target, "Flag", 1), 0);
    hv_AttrsFree(&target);
    F_ApiDeallocateAttributes(&source);
}

TEST_F(AttributesTest, ReadOnlyMeansTheDefinitionsFieldOneToThree)
{
    // Here Item declares R0 to R4 with read-only values 0 to 4.
    hvtest::DocBuilder fields(session(), "C:\\Docs\\fields.fm");
    for (int f = 0; f <= 4; ++f)
        fields.attr("Item", "R" + std::to_string(f), FV_AT_STRING, {}, f);
    F_ObjHandleT other = fields.build(E("Item").set("R0", "x").set("Undeclared", "y").as("item"));
    for (int f = 0; f <= 4; ++f)
        EXPECT_EQ(hv_AttrIsReadOnly(other, fields["item"], ("R" + std::to_string(f)).c_str()), f >= 1 && f <= 3) << f;
    // Undeclared attributes, missing names and zero handles all count as not read-only.
    EXPECT_EQ(hv_AttrIsReadOnly(other, fields["item"], "Undeclared"), 0);
    EXPECT_EQ(hv_AttrIsReadOnly(other, fields["item"], "Nope"), 0);
    EXPECT_EQ(hv_AttrIsReadOnly(other, 0, "R1"), 0);
    EXPECT_EQ(hv_AttrIsReadOnly(0, fields["item"], "R1"), 0);
    EXPECT_EQ(hv_AttrIsReadOnly(doc, h("one"), "Flag"), 1);
}

// Attribute values over a whole document, and the list operations.
class AttributeValuesTest : public hvtest::SimTest {};

TEST_F(AttributeValuesTest, CollectedAttributeValuesSkipIdsOnRequest)
{
    hvtest::DocBuilder b(session());
    b.attr("P", "Id", FV_AT_UNIQUE_ID).attr("P", "Kind", FV_AT_STRING, {"plain"});
    F_ObjHandleT doc = b.build(E("Top", {E("P").set("Id", "X1").set("Kind", "a"), E("P").setAll("Kind", {"b", "a"}),
                                        E("P")}));
    // There is one record per name with its distinct values; Kind's plain comes from the third P's
    // default.
    F_AttributesT all = hv_DocCollectAttrValues(doc, 0, 1, 0, 0);
    ASSERT_EQ(all.len, 2u);
    EXPECT_STREQ(all.val[0].name, "Id");
    EXPECT_STREQ(all.val[1].name, "Kind");
    ASSERT_EQ(all.val[1].values.len, 3u);
    EXPECT_STREQ(all.val[1].values.val[0], "a");
    EXPECT_STREQ(all.val[1].values.val[1], "b");
    EXPECT_STREQ(all.val[1].values.val[2], "plain");
    F_ApiDeallocateAttributes(&all);
    // With the last argument 1 the unique-identifier attribute is left out.
    F_AttributesT noIds = hv_DocCollectAttrValues(doc, 0, 0, 0, 1);
    ASSERT_EQ(noIds.len, 1u);
    EXPECT_STREQ(noIds.val[0].name, "Kind");
    F_ApiDeallocateAttributes(&noIds);
    EXPECT_EQ(hv_ElemWalkStateStack.len, 0u);
}

TEST_F(AttributeValuesTest, RemovingAValueRemovesEveryCopy)
{
    hvtest::DocBuilder b(session());
    b.attr("P", "Tags", FV_AT_STRINGS);
    F_ObjHandleT doc = b.build(E("Top", {E("P").setAll("Tags", {"x", "y", "x"}).as("p")}).as("top"));
    // Both copies of x go, only y remains, and success returns 0.
    EXPECT_EQ(hv_AttrRemoveValue(doc, b["p"], "Tags", "x"), 0);
    F_AttributesT a = F_ApiGetAttributes(doc, b["p"]);
    ASSERT_EQ(a.val[0].values.len, 1u);
    EXPECT_STREQ(a.val[0].values.val[0], "y");
    F_ApiDeallocateAttributes(&a);
    EXPECT_EQ(hv_AttrRemoveValue(doc, b["p"], "Nope", "x"), hv_ERR_ATTR_NOT_FOUND);
    // top's tag declares no attributes, so the result is hv_ERR_NO_ATTRS.
    EXPECT_EQ(hv_AttrRemoveValue(doc, b["top"], "Tags", "x"), hv_ERR_NO_ATTRS);
    EXPECT_EQ(hv_AttrRemoveValue(0, b["p"], "Tags", "x"), hv_ERR_NO_DOC);
    EXPECT_EQ(hv_AttrRemoveValue(doc, 0, "Tags", "x"), hv_ERR_NO_ELEMENT);
}

TEST_F(AttributeValuesTest, DumpShowsDocumentTextAsText)
{
    F_AttributesT list = {0, NULL};
    hv_AttrsInit(&list, 0, 0);
    IntT at = hv_AttrsAppendEmpty(&list);
    // The name and the value hold printf conversions, and the expected text shows them unchanged.
    list.val[at].name = hv_StrCopy("%s%n");
    hv_StringsInit(&list.val[at].values, 0, 0);
    hv_StringsPush(&list.val[at].values, "%d%%");
    hv_AttrsDump(&list, 1);
    ASSERT_EQ(session().alerts.size(), 1u);
    std::string want = "---------------------\nATTRIBUTE:  %s%n\n  - allow: 0\n  - valflags: 0\n\nVALUES:\n"
                       "  ->%d%%<-\n---------------------\n\n\n";
    // The same text goes to one alert and to the console.
    EXPECT_EQ(session().alerts[0].text, want);
    EXPECT_EQ(session().console, want);
    hv_AttrsFree(&list);
}

} // namespace
