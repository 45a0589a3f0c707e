// formats_test.cpp -- formats, the catalogs and text properties of the
// simulated FrameMaker, driven as the plug-in drives them: a new
// document's catalog, property lists read from formats and applied "as
// is" to text and paragraphs, text properties that split runs,
// conditions on text and rows through a save, and the file's catalogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/fapi_formats.h"
#include "platform/sim/files/docfile.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

using hvtest::E;
using hvtest::T;

namespace {

// Fixture shared by the format tests. build() must run first, since every helper reads b_ and
// doc_. Tests may swap doc_ to point the same helpers at another document.
class FormatsTest : public hvtest::SimTest {
public:
    // Chapter: Para "abcdef", Para "second"; a table with one row.
    F_ObjHandleT build()
    {
        // The builder is tied to the session, so the document it builds lives in the same
        // simulator area that doc() reads.
        b_ = std::make_unique<hvtest::DocBuilder>(session());
        // Only Para names a paragraph format. The table parts carry their element types, so that
        // Row becomes a real table row whose FP_Object the condition test uses.
        b_->def("Para", "Body").def("Table", "", FV_FO_TBL).def("TBody", "", FV_FO_TBL_BODY);
        b_->def("Row", "", FV_FO_TBL_ROW).def("Cell", "", FV_FO_TBL_CELL);
        // "Red" sets only a colour, and it shares its name with the catalog colour "Red". So after
        // it is applied, FP_CharTag and the colour both read "Red".
        b_->format(FO_CharFmt, "Red", {{"color", "Red"}});
        b_->format(FO_CondFmt, "Draft", {{"shown", "no"}});
        // Labels given with as() are what operator[] and pgfOf look up.
        doc_ = b_->build(E("Chapter", {E("Para", {T("abcdef")}).as("p"), E("Para", {T("second")}).as("q"),
                                       E("Table", {E("TBody", {E("Row", {E("Cell", {T("x")})}).as("row")})})}));
        return doc_;
    }
    // Looks up a labelled element in the fixture's original build, not in whatever document doc_
    // points at.
    F_ObjHandleT operator[](const std::string &n) const { return (*b_)[n]; }
    // Reaches the simulator's own Document for what the API does not show: the run text, the
    // modified flag and checkParagraphs().
    fmsim::Document &doc() { return *session().area<fmsim::DocState>().doc(doc_); }
    // The paragraph object is taken from the beginning of the element's text range, so it is the
    // paragraph holding that element's first character.
    F_ObjHandleT pgfOf(const std::string &n) { return F_ApiGetTextRange(doc_, (*this)[n], FP_TextRange).beg.objId; }
    // The range is half-open, [from, to). Over "abcdef", range(p, 2, 4) covers "cd", and offset 4
    // stays outside, as the tests check.
    F_TextRangeT range(F_ObjHandleT pgf, IntT from, IntT to) { return F_TextRangeT{{pgf, from}, {pgf, to}}; }
    F_ObjHandleT named(IntT type, const char *name) { return F_ApiGetNamedObject(doc_, type, name); }

    // Applies a format to text as the library does: its whole list.
    void applyCharFmt(F_TextRangeT r, const char *name)
    {
        // The whole property list is passed on unchanged, so the name and tag travel with it too.
        // That is why FP_CharTag becomes the format's name.
        F_PropValsT props = F_ApiGetProps(doc_, named(FO_CharFmt, name));
        F_ApiSetTextProps(doc_, &r, &props);
        // The list is allocated by the API, so it is freed here once it has been applied.
        F_ApiDeallocatePropVals(&props);
    }
    // Reads one integer-valued property at a single character offset. Id-typed properties such as
    // FP_Color come back in ival too, which is why callers cast the result to a handle.
    IntT textInt(F_ObjHandleT pgf, IntT off, IntT prop)
    {
        F_TextLocT at{pgf, off};
        F_PropValT pv = F_ApiGetTextPropVal(doc_, &at, prop);
        IntT v = pv.propVal.u.ival;
        F_ApiDeallocateTypedVal(&pv.propVal);
        return v;
    }
    // Returns the condition handles on the character at off, in stored order. The vector is empty
    // when the text has no condition.
    std::vector<F_ObjHandleT> textConditions(F_ObjHandleT pgf, IntT off)
    {
        F_TextLocT at{pgf, off};
        F_PropValT pv = F_ApiGetTextPropVal(doc_, &at, FP_InCond);
        std::vector<F_ObjHandleT> out;
        EXPECT_EQ(pv.propVal.valType, FT_Ints);
        for (UIntT i = 0; i < pv.propVal.u.isval.len; ++i)
            out.push_back(F_ObjHandleT(pv.propVal.u.isval.val[i]));
        F_ApiDeallocateTypedVal(&pv.propVal);
        return out;
    }
    // The list points into conds, which lives until the set returns, so nothing is deallocated
    // here. The set replaces the conditions over r.
    void setConditions(F_TextRangeT r, std::vector<IntT> conds)
    {
        F_PropValT pv{};
        pv.propIdent.num = FP_InCond;
        pv.propVal.valType = FT_Ints;
        pv.propVal.u.isval = F_IntsT{UIntT(conds.size()), conds.data()};
        F_ApiSetTextPropVal(doc_, &r, &pv);
    }
    // The runs of a paragraph as "text" strings, in order.
    std::vector<std::string> runs(F_ObjHandleT pgf)
    {
        std::vector<std::string> out;
        // Goes from the paragraph to its element and lists the child elements. Each run of text
        // with its own properties is a separate child, so a split shows up as more entries.
        F_ObjHandleT para = F_ApiGetId(doc_, pgf, FP_Element);
        for (F_ObjHandleT c = F_ApiGetId(doc_, para, FP_FirstChildElement); c; c = F_ApiGetId(doc_, c, FP_NextSiblingElement))
            out.push_back(doc().element(c)->text);
        return out;
    }
    // Saves the document in the file format and opens what was written.
    F_ObjHandleT reopen()
    {
        // Writes the document, loads the text under another path, and checks that the loaded
        // document writes back byte for byte. A loss in either direction fails the test. It
        // returns 0 if the load failed.
        std::string xml = fmsim::writeDocumentXml(session(), doc_);
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\again.fm");
        EXPECT_NE(r.doc, 0u) << r.error;
        EXPECT_EQ(fmsim::writeDocumentXml(session(), r.doc), xml);
        return r.doc;
    }

    // Kept after build() for the label lookups.
    std::unique_ptr<hvtest::DocBuilder> b_;
    // 0 until build(). The condition test swaps it with the reopened document and back.
    F_ObjHandleT doc_ = 0;
};

// Reads the simulator's per-type list of named objects directly, then gets each name through the
// API. The result keeps catalog order and works for any document handle.
std::vector<std::string> catalogNames(F_ObjHandleT doc, IntT type)
{
    std::vector<std::string> out;
    for (F_ObjHandleT h : fmsim::findDocument(doc)->named[type]) {
        StringT n = F_ApiGetString(doc, h, FP_Name);
        out.push_back(n);
        F_ApiDeallocateString(&n);
    }
    return out;
}

bool holds(const std::vector<std::string> &list, const std::string &name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Checks only that each listed default is present; a catalog may hold more.
TEST_F(FormatsTest, ANewDocumentHoldsFrameMakersCatalogs)
{
    build();
    struct Case {
        IntT type;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {FO_PgfFmt, {"Body", "Heading1", "Heading2", "Title", "CellBody", "CellHeading", "TableTitle", "Footnote"}},
        {FO_CharFmt, {"Emphasis", "Bold"}},
        {FO_Color, {"Black", "White", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"}},
        {FO_CondFmt, {"Comment"}},
        {FO_MarkerType, {"Index", "Comment", "Subject", "Author", "Glossary", "Hypertext", "Cross-Ref",
                         "Conditional Text", "Equation", "Header/Footer $1", "Header/Footer $2"}},
        {FO_VarFmt, {"Page Count", "Current Date (Long)", "Current Page #", "Running H/F 1"}},
        {FO_XRefFmt, {"Heading & Page", "Page", "See Heading & Page"}},
        {FO_TblFmt, {"Format A", "Format B"}},
        {FO_RulingFmt, {"Thin", "Medium", "Double", "Thick", "Very Thin"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> have = catalogNames(doc_, c.type);
        for (const std::string &n : c.names)
            EXPECT_TRUE(holds(have, n)) << "type " << c.type << " lacks " << n;
    }
    // The catalogs are lists: first from the document, then next by next.
    std::vector<std::string> walked;
    // Walking the API's first/next links must give exactly the stored catalog order, with no gaps
    // or repeats.
    for (F_ObjHandleT f = F_ApiGetId(doc_, doc_, FP_FirstPgfFmtInDoc); f; f = F_ApiGetId(doc_, f, FP_NextPgfFmtInDoc)) {
        StringT n = F_ApiGetString(doc_, f, FP_Name);
        walked.push_back(n);
        F_ApiDeallocateString(&n);
    }
    EXPECT_EQ(walked, catalogNames(doc_, FO_PgfFmt));
    // Spot-checks one default value each for a colour, a condition and a paragraph format.
    EXPECT_EQ(F_ApiGetInt(doc_, named(FO_Color, "Black"), FP_Black), 100);
    EXPECT_EQ(F_ApiGetInt(doc_, named(FO_CondFmt, "Comment"), FP_CondFmtIsShown), 1);
    EXPECT_EQ(F_ApiGetInt(doc_, named(FO_PgfFmt, "Heading1"), FP_FontWeight), FV_WEIGHT_BOLD);
    // No user variables.
    for (const std::string &n : catalogNames(doc_, FO_VarFmt))
        EXPECT_EQ(fmsim::findDocument(doc_)->namedByName(FO_VarFmt, n)->storedInt(1049), 1) << n;
}

// The two formats set disjoint properties, so applying one after the other keeps both.
TEST_F(FormatsTest, CharacterFormatsApplyAsIsSoBoldThenRedKeepsBoth)
{
    build();
    F_ObjHandleT p = pgfOf("p");
    // The list of a character format holds only what it sets.
    F_PropValsT bold = F_ApiGetProps(doc_, named(FO_CharFmt, "Bold"));
    std::vector<IntT> nums;
    for (UIntT i = 0; i < bold.len; ++i)
        nums.push_back(bold.val[i].propIdent.num);
    F_ApiDeallocatePropVals(&bold);
    // Bold's list has no colour, and Red's has no weight, so neither undoes the other.
    EXPECT_EQ(nums, (std::vector<IntT>{FP_Name, FP_CharTag, FP_FontWeight}));

    // Both cover "bcd" (offsets 1 to 3). Offset 2 is checked as a character inside both.
    applyCharFmt(range(p, 1, 4), "Bold");
    applyCharFmt(range(p, 1, 4), "Red");
    EXPECT_EQ(textInt(p, 2, FP_FontWeight), FV_WEIGHT_BOLD);
    EXPECT_EQ(F_ObjHandleT(textInt(p, 2, FP_Color)), named(FO_Color, "Red"));
    F_TextLocT at{p, 2};
    F_PropValT tag = F_ApiGetTextPropVal(doc_, &at, FP_CharTag);
    // The tag is that of the last format applied.
    EXPECT_STREQ(tag.propVal.u.sval, "Red");
    F_ApiDeallocateTypedVal(&tag.propVal);
    // Outside the range nothing changed.
    EXPECT_EQ(textInt(p, 0, FP_FontWeight), FV_WEIGHT_REGULAR);
    // A colour of 0 means no colour was set on that character.
    EXPECT_EQ(textInt(p, 4, FP_Color), 0);
    // Applying a format marks the document changed.
    EXPECT_TRUE(doc().modified);
}

TEST_F(FormatsTest, TextPropertiesSplitRunsAndKeepTheParagraphsWhole)
{
    build();
    F_ObjHandleT p = pgfOf("p");
    // Cutting "abcdef" at 2 and 4 gives three runs.
    applyCharFmt(range(p, 2, 4), "Bold");
    EXPECT_EQ(runs(p), (std::vector<std::string>{"ab", "cd", "ef"}));
    // Emphasis over 1..3 cuts "ab" at 1 and "cd" at 3. "b" and "c" both become italic but stay
    // separate runs because their weights differ.
    applyCharFmt(range(p, 1, 3), "Emphasis");
    EXPECT_EQ(runs(p), (std::vector<std::string>{"a", "b", "c", "d", "ef"}));
    // An empty report means the paragraph bookkeeping still agrees with the element runs after the
    // splits.
    EXPECT_EQ(doc().checkParagraphs(), "");
    const struct {
        IntT off, weight, angle;
    } expect[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 1}, {3, 1, 0}, {4, 0, 0}, {5, 0, 0}};
    for (const auto &e : expect) {
        EXPECT_EQ(textInt(p, e.off, FP_FontWeight), e.weight) << e.off;
        EXPECT_EQ(textInt(p, e.off, FP_FontAngle), e.angle) << e.off;
    }
    // The paragraph is the same object with the same text.
    EXPECT_EQ(pgfOf("p"), p);
    F_TextItemsT items = F_ApiGetText(doc_, p, FTI_String);
    std::string text;
    for (UIntT i = 0; i < items.len; ++i)
        text += items.val[i].u.sdata;
    F_ApiDeallocateTextItems(&items);
    EXPECT_EQ(text, "abcdef");
    // A range over two paragraphs takes the end of one and the start of the other.
    applyCharFmt(F_TextRangeT{{p, 5}, {pgfOf("q"), 2}}, "Bold");
    EXPECT_EQ(textInt(pgfOf("q"), 1, FP_FontWeight), FV_WEIGHT_BOLD);
    EXPECT_EQ(textInt(pgfOf("q"), 2, FP_FontWeight), FV_WEIGHT_REGULAR);
    EXPECT_EQ(doc().checkParagraphs(), "");
}

TEST_F(FormatsTest, AParagraphFormatAppliedCopiesItsPropertiesAndTextTakesTheFont)
{
    build();
    F_ObjHandleT p = pgfOf("p");
    // Gives offset 0 an angle of its own while leaving its weight to the paragraph.
    applyCharFmt(range(p, 0, 1), "Emphasis");   // text of its own angle, no weight
    // Only the tag: the properties stay the paragraph's own.
    F_ApiSetString(doc_, p, FP_Name, "Heading1");
    EXPECT_EQ(F_ApiGetInt(doc_, p, FP_FontWeight), FV_WEIGHT_REGULAR);
    // Reads Title's list, whatever the variable is called.
    F_PropValsT h1 = F_ApiGetProps(doc_, named(FO_PgfFmt, "Title"));
    // Applying the whole list copies every property, including the name, onto the paragraph.
    F_ApiSetProps(doc_, p, &h1);
    F_ApiDeallocatePropVals(&h1);
    StringT tag = F_ApiGetString(doc_, p, FP_Name);
    EXPECT_STREQ(tag, "Title");
    F_ApiDeallocateString(&tag);
    EXPECT_EQ(F_ApiGetInt(doc_, p, FP_FontWeight), FV_WEIGHT_BOLD);
    EXPECT_EQ(F_ApiGetInt(doc_, p, FP_PgfAlignment), FV_PGF_CENTER);
    // A metric is 16.16 fixed point, so 18 << 16 is 18 points.
    EXPECT_EQ(F_ApiGetMetric(doc_, p, FP_FontSize), 18 << 16);
    // Text without a weight of its own shows the paragraph's.
    EXPECT_EQ(textInt(p, 0, FP_FontWeight), FV_WEIGHT_BOLD);
    EXPECT_EQ(textInt(p, 0, FP_FontAngle), FV_ANGLE_ITALIC);
    EXPECT_EQ(textInt(p, 3, FP_FontAngle), FV_ANGLE_REGULAR);
    // The format itself is as it was; the other paragraph too.
    EXPECT_EQ(F_ApiGetInt(doc_, pgfOf("q"), FP_FontWeight), FV_WEIGHT_REGULAR);
}

TEST_F(FormatsTest, PropertyListsRoundTripOntoAnotherObject)
{
    build();
    F_ObjHandleT p = pgfOf("p"), q = pgfOf("q");
    // Four properties of different value types (int, metric, id, string) are set, so the copy
    // below exercises each kind.
    F_ApiSetInt(doc_, p, FP_ChangeBar, 1);
    F_ApiSetMetric(doc_, p, FP_LeftIndent, 36 << 16);
    F_ApiSetId(doc_, p, FP_Color, named(FO_Color, "Blue"));
    F_ApiSetString(doc_, p, FP_Name, "Numbered");
    F_PropValsT from = F_ApiGetProps(doc_, p);
    // The full list read from p is applied to q, including the name "Numbered".
    F_ApiSetProps(doc_, q, &from);
    F_PropValsT to = F_ApiGetProps(doc_, q);
    // Reading q back must give the same entries in the same order. Strings are compared by
    // content, and every other type through ival.
    ASSERT_EQ(to.len, from.len);
    for (UIntT i = 0; i < from.len; ++i) {
        EXPECT_EQ(to.val[i].propIdent.num, from.val[i].propIdent.num);
        EXPECT_EQ(to.val[i].propVal.valType, from.val[i].propVal.valType);
        if (from.val[i].propVal.valType == FT_String)
            EXPECT_STREQ(to.val[i].propVal.u.sval, from.val[i].propVal.u.sval);
        else
            EXPECT_EQ(to.val[i].propVal.u.ival, from.val[i].propVal.u.ival) << from.val[i].propIdent.num;
    }
    F_ApiDeallocatePropVals(&to);
    F_ApiDeallocatePropVals(&from);

    // Onto another format: every property but the name, which another
    // format of the catalog already has.
    F_ObjHandleT fresh = F_ApiNewNamedObject(doc_, FO_PgfFmt, "Fresh");
    F_PropValsT h1 = F_ApiGetProps(doc_, named(FO_PgfFmt, "Heading1"));
    FA_errno = FE_Success;
    // The duplicate name is the one entry refused, with FE_BadParameter. The other entries still
    // apply, as the 16-point size below shows.
    F_ApiSetProps(doc_, fresh, &h1);
    F_ApiDeallocatePropVals(&h1);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    StringT n = F_ApiGetString(doc_, fresh, FP_Name);
    EXPECT_STREQ(n, "Fresh");
    F_ApiDeallocateString(&n);
    // 16 << 16 is 16 points, taken from Heading1's list.
    EXPECT_EQ(F_ApiGetMetric(doc_, fresh, FP_FontSize), 16 << 16);
}

TEST_F(FormatsTest, SetPropsChangesOnlyWhatTheListHoldsInItsOrder)
{
    build();
    F_ObjHandleT fmt = named(FO_PgfFmt, "Body");
    // Changing a catalog format's property must mark the document changed, like a change to text.
    F_ApiSetMetric(doc_, fmt, FP_SpaceAbove, 5 << 16);
    EXPECT_TRUE(doc().modified) << "a format's properties are saved with the document";
    // Five entries mixing good, unknown, read-only, mistyped and repeated properties. They check
    // that each is handled on its own.
    F_PropValT items[5] = {};
    items[0].propIdent.num = FP_FontWeight;
    items[0].propVal.valType = FT_Integer;
    items[0].propVal.u.ival = FV_WEIGHT_BOLD;
    items[1].propIdent.num = 9999;                  // no such property: passed over
    items[1].propVal.valType = FT_Integer;
    items[2].propIdent.num = FP_NextPgfFmtInDoc;         // read-only: passed over
    items[2].propVal.valType = FT_Id;
    items[3].propIdent.num = FP_FontAngle;          // the wrong type: refused
    items[3].propVal.valType = FT_String;
    items[3].propVal.u.sval = const_cast<StringT>("italic");
    items[4].propIdent.num = FP_FontWeight;         // later in the list wins
    items[4].propVal.valType = FT_Integer;
    items[4].propVal.u.ival = FV_WEIGHT_REGULAR;
    // The list points at the local array and is not deallocated.
    F_PropValsT list{5, items};
    F_ObjHandleT next = F_ApiGetId(doc_, fmt, FP_NextPgfFmtInDoc);
    // Reset first, so the check below sees only this call's error.
    FA_errno = FE_Success;
    F_ApiSetProps(doc_, fmt, &list);
    // The wrong-typed entry leaves FE_BadPropType. The entry after it still applies, so one bad
    // entry does not stop the rest.
    EXPECT_EQ(FA_errno, FE_BadPropType);
    // Entries apply in order, so the later regular weight replaces the earlier bold.
    EXPECT_EQ(F_ApiGetInt(doc_, fmt, FP_FontWeight), FV_WEIGHT_REGULAR);
    EXPECT_EQ(F_ApiGetInt(doc_, fmt, FP_FontAngle), FV_ANGLE_REGULAR);
    // SpaceAbove is not in the list, so the value set above is untouched.
    EXPECT_EQ(F_ApiGetMetric(doc_, fmt, FP_SpaceAbove), 5 << 16);
    EXPECT_EQ(F_ApiGetId(doc_, fmt, FP_NextPgfFmtInDoc), next);
    // A stale object and no list.
    FA_errno = FE_Success;
    // A null list is refused with FE_BadParameter.
    F_ApiSetProps(doc_, doc_, nullptr);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    // A handle the document does not have gives an empty list and FE_BadObjId. The empty list is
    // still passed to the deallocator.
    F_PropValsT none = F_ApiGetProps(doc_, 0x21ffffff);
    EXPECT_EQ(none.len, 0u);
    EXPECT_EQ(FA_errno, FE_BadObjId);
    F_ApiDeallocatePropVals(&none);
}

TEST_F(FormatsTest, TextPropertiesRefuseWhatIsNotTheDocuments)
{
    build();
    F_ObjHandleT p = pgfOf("p");
    struct Case {
        IntT prop;
        IntT valType;
        F_ObjHandleT value;
    };
    // Each case names an object of the wrong catalog for the property, or the wrong value type.
    const Case cases[] = {
        {FP_Color, FT_Id, named(FO_CondFmt, "Comment")},   // a condition, not a colour
        {FP_InCond, FT_Ints, named(FO_Color, "Red")},  // a colour, not a condition
        {FP_Color, FT_String, 0},                           // the wrong type
    };
    for (const Case &c : cases) {
        F_PropValT pv{};
        pv.propIdent.num = c.prop;
        pv.propVal.valType = c.valType;
        // The handle is carried as an IntT, either as a one-element list or as ival.
        IntT one = IntT(c.value);
        if (c.valType == FT_Ints)
            pv.propVal.u.isval = F_IntsT{1, &one};
        else if (c.valType == FT_String)
            pv.propVal.u.sval = const_cast<StringT>("Red");
        else
            pv.propVal.u.ival = one;
        // Reset per case, so each refusal is checked on its own.
        FA_errno = FE_Success;
        F_TextRangeT r = range(p, 0, 3);
        F_ApiSetTextPropVal(doc_, &r, &pv);
        EXPECT_NE(FA_errno, FE_Success) << c.prop;
    }
    // The refused sets left no trace: the paragraph is still one run and the document is
    // unchanged.
    EXPECT_EQ(runs(p), (std::vector<std::string>{"abcdef"}));
    EXPECT_FALSE(doc().modified);
}

TEST_F(FormatsTest, ConditionsOnTextAndRowsSurviveASave)
{
    build();
    F_ObjHandleT p = pgfOf("p");
    // A condition name with a semicolon and a backslash, characters the file writer and reader
    // must carry through unchanged.
    F_ObjHandleT odd = F_ApiNewNamedObject(doc_, FO_CondFmt, "Odd;name\\");
    // Conditions go on "bc" (offsets 1 to 3), in the order Draft, then the odd one.
    setConditions(range(p, 1, 3), {IntT(named(FO_CondFmt, "Draft")), IntT(odd)});
    // The Row element's FP_Object is the table row itself, which carries its own conditions.
    F_ObjHandleT row = F_ApiGetId(doc_, (*this)["row"], FP_Object);
    IntT comment = IntT(named(FO_CondFmt, "Comment"));
    F_IntsT rowConds{1, &comment};
    F_ApiSetInts(doc_, row, FP_InCond, &rowConds);
    EXPECT_TRUE(doc().modified);
    // The order set is kept, and offset 3 lies outside the half-open range.
    EXPECT_EQ(textConditions(p, 2), (std::vector<F_ObjHandleT>{named(FO_CondFmt, "Draft"), odd}));
    EXPECT_TRUE(textConditions(p, 3).empty());

    F_ObjHandleT again = reopen();
    ASSERT_NE(again, 0u);
    // Swapping makes named() and textConditions() read the reopened document. The swap at the end
    // restores the original.
    std::swap(doc_, again);
    // Labels belong to the original build, so the reopened paragraph is reached through the main
    // flow, its first text frame and its first paragraph.
    p = F_ApiGetId(doc_, F_ApiGetId(doc_, F_ApiGetId(doc_, doc_, FP_MainFlowInDoc), FP_FirstTextFrameInFlow),
                   FP_FirstPgf);
    // Handles differ in the reopened document, so the expected conditions are looked up there by
    // name.
    EXPECT_EQ(textConditions(p, 1), (std::vector<F_ObjHandleT>{named(FO_CondFmt, "Draft"), named(FO_CondFmt, "Odd;name\\")}));
    EXPECT_TRUE(textConditions(p, 0).empty());
    // Draft's hidden setting was saved along with the references to it.
    EXPECT_EQ(F_ApiGetInt(doc_, named(FO_CondFmt, "Draft"), FP_CondFmtIsShown), 0);
    F_ObjHandleT firstRow = F_ApiGetId(doc_, F_ApiGetId(doc_, doc_, FP_FirstTblInDoc), FP_FirstRowInTbl);
    F_IntsT got = F_ApiGetInts(doc_, firstRow, FP_InCond);
    ASSERT_EQ(got.len, 1u);
    EXPECT_EQ(F_ObjHandleT(got.val[0]), named(FO_CondFmt, "Comment"));
    F_ApiDeallocateInts(&got);

    // A condition format that goes leaves the text and the rows.
    ASSERT_EQ(hvtest::deleteResult(doc_, named(FO_CondFmt, "Comment")), FE_Success);
    got = F_ApiGetInts(doc_, firstRow, FP_InCond);
    EXPECT_EQ(got.len, 0u);
    F_ApiDeallocateInts(&got);
    ASSERT_EQ(hvtest::deleteResult(doc_, named(FO_CondFmt, "Draft")), FE_Success);
    // On text, only the deleted condition goes; the other stays.
    EXPECT_EQ(textConditions(p, 1), (std::vector<F_ObjHandleT>{named(FO_CondFmt, "Odd;name\\")}));
    std::swap(doc_, again);
}

TEST_F(FormatsTest, CopiedTextTakesItsConditionsByName)
{
    build();
    F_ObjHandleT p = pgfOf("p");
    // Both conditions over the whole paragraph, so the copied text carries both.
    setConditions(range(p, 0, 6), {IntT(named(FO_CondFmt, "Draft")), IntT(named(FO_CondFmt, "Comment"))});
    F_TextRangeT all = range(p, 0, 6);
    F_ApiSetTextRange(doc_, doc_, FP_TextSelection, &all);
    ASSERT_EQ(F_ApiCopy(doc_, 0), FE_Success);

    // A second document from its own builder. It gets a new document's catalogs, which hold
    // Comment but not the fixture's Draft.
    hvtest::DocBuilder other(session(), "C:\\Docs\\other.fm");
    other.def("Para", "Body");
    F_ObjHandleT od = other.build(E("Chapter", {E("Para").as("t")}));
    // Puts the caret at the start of the empty Para before pasting.
    ASSERT_TRUE(fmsim::selectAsUser(*fmsim::findDocument(od), other["t"], fmsim::UserSelection::Start));
    ASSERT_EQ(F_ApiPaste(od, 0), FE_Success);
    // The pasted text begins at the start of the element's text range.
    F_TextLocT at = F_ApiGetTextRange(od, other["t"], FP_TextRange).beg;
    F_PropValT pv = F_ApiGetTextPropVal(od, &at, FP_InCond);
    // The other document has "Comment" and no "Draft".
    ASSERT_EQ(pv.propVal.u.isval.len, 1u);
    EXPECT_EQ(F_ObjHandleT(pv.propVal.u.isval.val[0]), F_ApiGetNamedObject(od, FO_CondFmt, "Comment"));
    F_ApiDeallocateTypedVal(&pv.propVal);
}

TEST_F(FormatsTest, ADeletedColourLeavesTheTextAndFormatsThatNamedIt)
{
    build();
    F_ObjHandleT p = pgfOf("p");
    // The character format "Red" puts the colour "Red" on "ab".
    applyCharFmt(range(p, 0, 2), "Red");
    F_ObjHandleT red = named(FO_Color, "Red");
    // Deleting the colour clears every reference to it. The text, the character format and the
    // Comment condition's colour all read 0 afterwards.
    ASSERT_EQ(hvtest::deleteResult(doc_, red), FE_Success);
    EXPECT_EQ(textInt(p, 0, FP_Color), 0);
    EXPECT_EQ(F_ApiGetId(doc_, named(FO_CharFmt, "Red"), FP_Color), 0u);
    EXPECT_EQ(F_ApiGetId(doc_, named(FO_CondFmt, "Comment"), FP_SepOverride), 0u);
    // With the references cleared, the document still saves and loads back unchanged.
    EXPECT_NE(reopen(), 0u);
}

// ---- The file's catalogs ------------------------------------------------

class CatalogFileTest : public hvtest::SimTest {
public:
    // Wraps the given <formats> text in a minimal document: one main flow holding an empty
    // Chapter. It returns 0 on failure, and fills error only when asked.
    F_ObjHandleT load(const std::string &formats, std::string *error = nullptr)
    {
        std::string xml = "<fm-document version=\"1\">\n" + formats +
                          "<flow name=\"A\" main=\"yes\"><element tag=\"Chapter\"/></flow>\n</fm-document>\n";
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\cat.fm");
        if (error)
            *error = r.error;
        return r.doc;
    }
};

TEST_F(CatalogFileTest, AFileKeepsTheCatalogsItListsAndGetsTheOthersNew)
{
    struct Case {
        const char *what;
        std::string formats;
        std::vector<std::string> pgfFormats;   // empty: the new document's
        size_t colours;
    };
    // An empty pgfFormats means the new document's paragraph catalog is expected. colours is the
    // exact count expected.
    const Case cases[] = {
        {"none listed", "", {}, 8},
        {"paragraph formats listed", "<formats><format type=\"paragraph\" name=\"Only\"/></formats>", {"Only"}, 8},
        {"colours emptied", "<formats><empty type=\"color\"/></formats>", {}, 0},
    };
    for (const Case &c : cases) {
        // Each case loads its own document, closed at the end of the iteration.
        F_ObjHandleT doc = load(c.formats);
        ASSERT_NE(doc, 0u) << c.what;
        std::vector<std::string> pgf = catalogNames(doc, FO_PgfFmt);
        if (c.pgfFormats.empty())
            EXPECT_TRUE(holds(pgf, "Body") && holds(pgf, "Heading1")) << c.what;
        else
            EXPECT_EQ(pgf, c.pgfFormats) << c.what;
        EXPECT_EQ(catalogNames(doc, FO_Color).size(), c.colours) << c.what;
        // Written again, only what differs from a new document is listed.
        std::string xml = fmsim::writeDocumentXml(session(), doc);
        // <formats> is written only when the input had some, so an unlisted catalog round-trips as
        // nothing.
        EXPECT_EQ(xml.find("<formats>") == std::string::npos, c.formats.empty()) << c.what;
        // Heading1 is never written: it is either unchanged from a new document or not in the
        // catalog at all.
        EXPECT_EQ(xml.find("name=\"Heading1\"") == std::string::npos, true) << c.what;
        // An emptied colour catalog is written as the <empty> element, so reading it back does not
        // refill the defaults.
        EXPECT_EQ(xml.find("<empty type=\"color\"/>") != std::string::npos, c.colours == 0) << c.what;
        // Closed even though modified, so the next case starts without this document.
        F_ApiClose(doc, FF_CLOSE_MODIFIED);
    }
}

TEST_F(CatalogFileTest, FormatPropertiesReadAsWrittenAndBadOnesAreNamed)
{
    // The colours Red and Blue are defined in the same file, and the other formats refer to them
    // by name.
    F_ObjHandleT doc = load("<formats>\n"
                            "<format type=\"character\" name=\"Loud\" weight=\"bold\" color=\"Red\" size=\"13.5\" change-bar=\"yes\"/>\n"
                            "<format type=\"paragraph\" name=\"Note\" left-indent=\"18\" alignment=\"right\" change-bar=\"yes\"/>\n"
                            "<format type=\"condition\" name=\"Draft\" shown=\"no\" indicator=\"strikethrough\" color=\"Blue\"/>\n"
                            "<format type=\"color\" name=\"Red\" magenta=\"100\" yellow=\"100\"/>\n"
                            "<format type=\"color\" name=\"Blue\" cyan=\"100\"/>\n"
                            "</formats>\n");
    ASSERT_NE(doc, 0u);
    F_ObjHandleT loud = F_ApiGetNamedObject(doc, FO_CharFmt, "Loud");
    EXPECT_EQ(F_ApiGetInt(doc, loud, FP_FontWeight), FV_WEIGHT_BOLD);
    EXPECT_EQ(F_ApiGetId(doc, loud, FP_Color), F_ApiGetNamedObject(doc, FO_Color, "Red"));
    // A size of 13.5 points becomes the metric 13.5 × 65536.
    EXPECT_EQ(F_ApiGetMetric(doc, loud, FP_FontSize), MetricT(13.5 * 65536));
    EXPECT_EQ(F_ApiGetInt(doc, loud, FP_Strikethrough), 1);
    F_ObjHandleT note = F_ApiGetNamedObject(doc, FO_PgfFmt, "Note");
    EXPECT_EQ(F_ApiGetInt(doc, note, FP_ChangeBar), 1);
    EXPECT_EQ(F_ApiGetInt(doc, note, FP_PgfAlignment), FV_PGF_RIGHT);
    F_ObjHandleT draft = F_ApiGetNamedObject(doc, FO_CondFmt, "Draft");
    EXPECT_EQ(F_ApiGetInt(doc, draft, FP_CondFmtIsShown), 0);
    // The condition's indicator becomes FP_StyleOverride, and its color becomes FP_SepOverride.
    EXPECT_EQ(F_ApiGetInt(doc, draft, FP_StyleOverride), FV_CS_STRIKETHROUGH);
    EXPECT_EQ(F_ApiGetId(doc, draft, FP_SepOverride), F_ApiGetNamedObject(doc, FO_Color, "Blue"));
    // Written and read again, the text must be identical.
    std::string xml = fmsim::writeDocumentXml(session(), doc);
    fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, "C:\\again.fm");
    ASSERT_NE(r.doc, 0u) << r.error;
    EXPECT_EQ(fmsim::writeDocumentXml(session(), r.doc), xml);

    const struct {
        const char *format;
        const char *error;
    } bad[] = {
        {"<format type=\"character\" name=\"X\" weight=\"heavy\"/>", "attribute weight cannot be heavy"},
        {"<format type=\"character\" name=\"X\" color=\"Mauve\"/>", "unknown colour Mauve"},
        {"<format type=\"paragraph\" name=\"X\" size=\"40000\"/>", "attribute size cannot be 40000"},
        {"<format type=\"character\" name=\"X\" alignment=\"left\"/>", "unexpected attribute alignment of a character format"},
    };
    // Each bad attribute makes the load return 0, with an error message that names the problem.
    for (const auto &b : bad) {
        std::string error;
        EXPECT_EQ(load(std::string("<formats>\n") + b.format + "\n</formats>\n", &error), 0u) << b.format;
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }
}

TEST_F(FormatsTest, DeletedFormatsStayDeletedThroughASave)
{
    build();
    // As the maintenance command does: the first format until none is left.
    int deleted = 0;
    // The current first format is always deleted, because each delete moves the head of the list.
    // The loop ends when the first is 0.
    while (F_ObjHandleT f = F_ApiGetId(doc_, doc_, FP_FirstPgfFmtInDoc)) {
        ASSERT_EQ(hvtest::deleteResult(doc_, f), FE_Success);
        ++deleted;
    }
    // The count shows the loop emptied a catalog of more than ten formats, not just one or two.
    EXPECT_GT(deleted, 10);
    F_ObjHandleT again = reopen();
    // An emptied paragraph catalog stays empty through the save instead of being refilled with
    // defaults, while the other catalogs keep theirs.
    EXPECT_EQ(F_ApiGetId(again, again, FP_FirstPgfFmtInDoc), 0u);
    EXPECT_NE(F_ApiGetId(again, again, FP_FirstCharFmtInDoc), 0u);
}

} // namespace
