// anchored_objects_test.cpp -- markers, variables, cross-references and
// footnotes in the simulated text: their text items, variables following
// their format, the document's cross-references and their update,
// footnotes' paragraphs, objects made and deleted through the API, and
// the file round trip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

// A structured flow whose first paragraph holds one anchor of each kind
// (and a forced line end), and an unstructured flow with a marker, a
// variable and a footnote.
const char kDoc[] = R"(<fm-document version="1">
  <element-catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Para" paragraph-format="Body"/>
    <element-def tag="Index" type="marker"/>
    <element-def tag="Ver" type="system-variable"/>
    <element-def tag="Ref" type="cross-reference"/>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="NotePara" paragraph-format="Footnote"/>
  </element-catalog>
  <formats>
    <format type="marker-type" name="Index"/>
    <format type="marker-type" name="Cross-Ref"/>
    <format type="variable" name="Version" definition="2.40"/>
    <format type="variable" name="Page Count" definition="12" system="yes"/>
    <format type="cross-reference" name="Heading"/>
  </formats>
  <flow name="A" main="yes">
    <element tag="Chapter">
      <element tag="Para"><text>ab</text><element tag="Index" marker-type="Index" marker-text="alpha"/><text>c</text><element tag="Ver" variable-format="Version"/><text>d<char code="9"/>e</text><element tag="Ref" xref-format="Heading" xref-source="7: Body: Target"><text>old</text></element><element tag="Note"><element tag="NotePara"><text>note one</text></element><element tag="NotePara"><text>note two</text></element></element></element>
      <element tag="Para"><element tag="Index" marker-type="Cross-Ref" marker-text="7: Body: Target"/><text>Target</text></element>
    </element>
  </flow>
  <flow name="U">
    <paragraph><text>u1</text><marker type="Index" text="beta"/><text>u2</text><variable format="Version"/><footnote><paragraph><text>fn</text></paragraph></footnote></paragraph>
  </flow>
</fm-document>
)";

// Fixture helpers for the anchored-object tests: they load a document, find flows and first
// paragraphs, and turn text items into short words that the tests compare as strings.
class AnchoredObjectsTest : public hvtest::SimTest {
public:
    // Returns 0 when loading fails, and the failed expectation prints the loader's error text;
    // tests that go on with a 0 handle fail again further down.
    F_ObjHandleT load(const std::string &xml = kDoc, const std::string &path = "C:\\Docs\\anchors.fm")
    {
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), xml, path);
        EXPECT_TRUE(r.doc) << r.error;
        return r.doc;
    }
    // Reaches the simulator's own model of the document, which offers checks the API has no call
    // for, such as checkParagraphs.
    fmsim::Document &doc(F_ObjHandleT d) { return *session().area<fmsim::DocState>().doc(d); }

    // Walks the document's flow list and compares each flow's name; the name string is freed
    // before returning, so only the comparison result is kept. Gives 0 when no flow has the name.
    F_ObjHandleT flowNamed(F_ObjHandleT d, const std::string &name)
    {
        for (F_ObjHandleT f = F_ApiGetId(d, d, FP_FirstFlowInDoc); f; f = F_ApiGetId(d, f, FP_NextFlowInDoc)) {
            StringT n = F_ApiGetString(d, f, FP_Name);
            bool same = name == n;
            F_ApiDeallocateString(&n);
            if (same)
                return f;
        }
        return 0;
    }
    F_ObjHandleT firstPgf(F_ObjHandleT d, const std::string &flow)
    {
        // A flow with a text frame gives the frame's first paragraph; otherwise the paragraph
        // comes from the simulator's own flow record.
        F_ObjHandleT tf = F_ApiGetId(d, flowNamed(d, flow), FP_FirstTextFrameInFlow);
        if (tf)
            return F_ApiGetId(d, tf, FP_FirstPgf);
        return doc(d).flow(flowNamed(d, flow))->first;
    }

    // The items as short words: S<offset>:text, L<offset>/<datum>, and for
    // anchors the kind's letters and offset (M marker, VB/VE variable,
    // XB/XE cross-reference, F footnote, PB/PE paragraph).
    static std::string render(F_TextItemsT items)
    {
        // Each item becomes one word followed by a space, so every expected string in the tests
        // ends with a trailing space.
        std::string out;
        for (UIntT i = 0; i < items.len; ++i) {
            const F_TextItemT &it = items.val[i];
            std::string o = std::to_string(it.offset);
            switch (it.dataType) {
            case FTI_String: out += "S" + o + ":" + it.u.sdata; break;
            case FTI_LineEnd: out += "L" + o + "/" + std::to_string(it.u.idata); break;
            case FTI_PgfBegin: out += "PB" + o; break;
            case FTI_PgfEnd: out += "PE" + o; break;
            case FTI_MarkerAnchor: out += "M" + o; break;
            case FTI_VarBegin: out += "VB" + o; break;
            case FTI_VarEnd: out += "VE" + o; break;
            case FTI_XRefBegin: out += "XB" + o; break;
            case FTI_XRefEnd: out += "XE" + o; break;
            case FTI_FnAnchor: out += "F" + o; break;
            case FTI_TblAnchor: out += "T" + o; break;
            default: out += "?" + o; break;
            }
            out += " ";
        }
        // The item list is freed here, so callers pass the result of F_ApiGetText straight in and
        // never touch it again.
        F_ApiDeallocateTextItems(&items);
        return out;
    }
    static std::string text(F_ObjHandleT d, F_ObjHandleT obj) { return hvtest::textOf(d, obj); }
    // The objects of one anchor kind in a paragraph, in order.
    static std::vector<F_ObjHandleT> anchorsIn(F_ObjHandleT d, F_ObjHandleT pgf, IntT kind)
    {
        std::vector<F_ObjHandleT> out;
        // Asked for a single anchor flag, each returned item holds its object's handle in idata;
        // kind must therefore be an anchor kind, not strings or line ends.
        F_TextItemsT items = F_ApiGetText(d, pgf, kind);
        for (UIntT i = 0; i < items.len; ++i)
            out.push_back(F_ObjHandleT(items.val[i].u.idata));
        F_ApiDeallocateTextItems(&items);
        return out;
    }
    std::string str(F_ObjHandleT d, F_ObjHandleT obj, IntT prop)
    {
        StringT s = F_ApiGetString(d, obj, prop);
        // A null string from the API becomes an empty std::string, so tests can compare against ""
        // for absent values.
        std::string out = s ? s : "";
        F_ApiDeallocateString(&s);
        return out;
    }
};

// Every item kind that render can name, for reading a paragraph in full.
const IntT kAllItems = FTI_String | FTI_LineEnd | FTI_PgfBegin | FTI_PgfEnd | FTI_MarkerAnchor | FTI_VarBegin |
                       FTI_VarEnd | FTI_XRefBegin | FTI_XRefEnd | FTI_FnAnchor | FTI_TblAnchor;

TEST_F(AnchoredObjectsTest, TextItemsGiveEveryAnchorInOffsetOrderAndFollowTheFlags)
{
    F_ObjHandleT d = load();
    F_ObjHandleT p = firstPgf(d, "A");
    struct Case {
        IntT flags;
        const char *items;
    };
    // Offsets trace the first paragraph: "ab" fills 0-1, the marker at 2 takes no width, "c" is at
    // 2, and the variable's "2.40" covers 3-6, so VE7. Next come "d" at 7, the line end at 8 and
    // "e" at 9. The cross-reference "old" covers 10-12, so XE13. The footnote anchor and the
    // paragraph's own end (datum 0) both sit at 13.
    const Case cases[] = {
        {kAllItems, "PB0 S0:ab M2 S2:c VB3 S3:2.40 VE7 S7:d L8/1 S9:e XB10 S10:old XE13 F13 L13/0 PE13 "},
        // What the word count reads.
        {12317, "PB0 S0:ab S2:c S3:2.40 S7:d L8/1 S9:e S10:old F13 L13/0 PE13 "},
        {FTI_MarkerAnchor | FTI_FnAnchor, "M2 F13 "},
        {FTI_VarBegin | FTI_VarEnd | FTI_XRefBegin | FTI_XRefEnd, "VB3 VE7 XB10 XE13 "},
        {FTI_LineEnd, "L8/1 L13/0 "},
        {FTI_String, "S0:ab S2:c S3:2.40 S7:d S9:e S10:old "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(render(F_ApiGetText(d, p, c.flags)), c.items) << c.flags;

    // A range: an anchor at its start counts, one at its end does not, an
    // end item only with its beginning.
    F_TextRangeT r{{p, 2}, {p, 5}};
    // Range 2..5: the marker at 2 is included, and the string starting at 3 is cut to two
    // characters, "2.".
    EXPECT_EQ(render(F_ApiGetTextForRange(d, &r, kAllItems)), "M2 S2:c VB3 S3:2. ");
    r = {{p, 3}, {p, 10}};
    // Range 3..10: VE7 appears because VB3 is inside, while XB10, at the range's end, is left out.
    EXPECT_EQ(render(F_ApiGetTextForRange(d, &r, kAllItems)), "VB3 S3:2.40 VE7 S7:d L8/1 S9:e ");

    // The unstructured flow's paragraph.
    F_ObjHandleT u = firstPgf(d, "U");
    // Same layout in the unstructured flow: "u1" at 0-1, the marker at 2, "u2" at 2-3, and the
    // variable covering 4-7 with its end at 8, where the footnote and the paragraph end also sit.
    EXPECT_EQ(render(F_ApiGetText(d, u, kAllItems)), "PB0 S0:u1 M2 S2:u2 VB4 S4:2.40 VE8 F8 L8/0 PE8 ");
    // An empty string from checkParagraphs means the model's consistency check found nothing to
    // report.
    EXPECT_EQ(doc(d).checkParagraphs(), "");
}

TEST_F(AnchoredObjectsTest, AnObjectElementHasItsObjectAndTheObjectItsTextAndPlace)
{
    F_ObjHandleT d = load();
    F_ObjHandleT p = firstPgf(d, "A");
    F_ObjHandleT marker = anchorsIn(d, p, FTI_MarkerAnchor).at(0);
    F_ObjHandleT var = anchorsIn(d, p, FTI_VarBegin).at(0);
    F_ObjHandleT xref = anchorsIn(d, p, FTI_XRefBegin).at(0);
    // The top eight bits of each handle are compared to a fixed value for its kind, so the three
    // kinds must differ there.
    EXPECT_EQ(marker >> 24, 60u);
    EXPECT_EQ(var >> 24, 62u);
    EXPECT_EQ(xref >> 24, 63u);

    // Each stands behind its element.
    F_ObjHandleT melem = F_ApiGetId(d, marker, FP_Element);
    EXPECT_EQ(F_ApiGetId(d, melem, FP_Object), marker);
    EXPECT_EQ(str(d, marker, FP_MarkerText), "alpha");
    EXPECT_EQ(str(d, F_ApiGetId(d, marker, FP_MarkerTypeId), FP_Name), "Index");
    // The marker's text location is its anchor: the same paragraph and offset 2 that the item list
    // gave.
    F_TextLocT at = F_ApiGetTextLoc(d, marker, FP_TextLoc);
    EXPECT_EQ(at.objId, p);
    EXPECT_EQ(at.offset, 2);

    EXPECT_EQ(str(d, F_ApiGetId(d, var, FP_VarFmt), FP_Name), "Version");
    // The variable's range covers exactly its shown text, so reading strings from it gives "2.40"
    // starting at 3.
    F_TextRangeT vr = F_ApiGetTextRange(d, var, FP_TextRange);
    EXPECT_EQ(render(F_ApiGetTextForRange(d, &vr, FTI_String)), "S3:2.40 ");

    EXPECT_EQ(str(d, F_ApiGetId(d, xref, FP_XRefFmt), FP_Name), "Heading");
    EXPECT_EQ(str(d, xref, FP_XRefSrcText), "7: Body: Target");
    // The cross-reference was loaded without a file attribute, so its file reads as empty.
    EXPECT_EQ(str(d, xref, FP_XRefFile), "");

    // A marker's type is a marker type of the document; nothing else.
    F_ObjHandleT version = F_ApiGetNamedObject(d, FO_VarFmt, "Version");
    // Giving a variable format as a marker type fails with FE_BadParameter and leaves the old type
    // in place.
    F_ApiSetId(d, marker, FP_MarkerTypeId, version);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    EXPECT_EQ(str(d, F_ApiGetId(d, marker, FP_MarkerTypeId), FP_Name), "Index");
    F_ApiSetId(d, marker, FP_MarkerTypeId, F_ApiGetNamedObject(d, FO_MarkerType, "Cross-Ref"));
    F_ApiSetString(d, marker, FP_MarkerText, "gamma");
    EXPECT_EQ(str(d, F_ApiGetId(d, marker, FP_MarkerTypeId), FP_Name), "Cross-Ref");
    EXPECT_EQ(str(d, marker, FP_MarkerText), "gamma");
    // The successful type and text changes above mark the document modified.
    EXPECT_EQ(F_ApiGetInt(d, d, FP_DocIsModified), 1);

    // In the unstructured flow the marker has no element of its own.
    F_ObjHandleT um = anchorsIn(d, firstPgf(d, "U"), FTI_MarkerAnchor).at(0);
    EXPECT_EQ(F_ApiGetId(d, um, FP_Element), 0u);
    EXPECT_EQ(str(d, um, FP_MarkerText), "beta");
}

TEST_F(AnchoredObjectsTest, VariablesShowTheirFormatsDefinition)
{
    F_ObjHandleT d = load();
    F_ObjHandleT version = F_ApiGetNamedObject(d, FO_VarFmt, "Version");
    F_ObjHandleT pages = F_ApiGetNamedObject(d, FO_VarFmt, "Page Count");
    EXPECT_EQ(F_ApiGetInt(d, version, FP_SystemVar), 0);
    EXPECT_EQ(F_ApiGetInt(d, pages, FP_SystemVar), 1);
    // The system flag of a variable format is read-only.
    F_ApiSetInt(d, pages, FP_SystemVar, 0);
    EXPECT_EQ(FA_errno, FE_ReadOnly);

    // A new variable takes the definition; a new definition changes every
    // variable of the format, in both flows.
    F_ObjHandleT u = firstPgf(d, "U");
    F_TextLocT loc{u, 0};
    // The new "Page Count" variable at offset 0 prepends its definition "12"; footnote text never
    // shows in the paragraph's text.
    F_ObjHandleT v = F_ApiNewAnchoredFormattedObject(d, FO_Var, "Page Count", &loc);
    ASSERT_NE(v, 0u);
    EXPECT_EQ(text(d, u), "12u1u22.40");
    // Writing FP_Fmt replaces the format's definition, and every "Version" variable's text changes
    // with it.
    F_ApiSetString(d, version, FP_Fmt, "3.0.1");
    EXPECT_EQ(text(d, u), "12u1u23.0.1");
    EXPECT_EQ(text(d, firstPgf(d, "A")), "abc3.0.1deold");
    // Offsets after the edits: "12" at 0-1 gives VB0 VE2, then "u1" and "u2" fill 2-5. "3.0.1" has
    // five characters, so its variable runs from VB6 to VE11.
    EXPECT_EQ(render(F_ApiGetText(d, u, FTI_VarBegin | FTI_VarEnd)), "VB0 VE2 VB6 VE11 ");

    // Another format for a variable: its text follows.
    F_ApiSetId(d, v, FP_VarFmt, version);
    EXPECT_EQ(text(d, u), "3.0.1u1u23.0.1");
    EXPECT_EQ(doc(d).checkParagraphs(), "");

    // A format that does not exist, an object type that is no variable.
    EXPECT_EQ(F_ApiNewAnchoredFormattedObject(d, FO_Var, "Nothing", &loc), 0u);
    EXPECT_EQ(FA_errno, FE_BadName);
    EXPECT_EQ(F_ApiNewAnchoredFormattedObject(d, FO_Marker, "Version", &loc), 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
}

TEST_F(AnchoredObjectsTest, MarkersAndFootnotesMadeAtATextLocation)
{
    F_ObjHandleT d = load();
    struct Case {
        const char *flow;
        IntT offset;
        bool ownElement;     // a structured flow gives it its definition's element
        const char *before, *after;
    };
    // In A, offset 1 splits "ab" into "a" and "b" around the new marker; markers take no width, so
    // the old marker stays at 2. In U the new marker shares offset 2 with the old one.
    const Case cases[] = {
        {"A", 1, true, "PB0 S0:ab M2 S2:c S3:2 ", "PB0 S0:a M1 S1:b M2 S2:c S3:2 "},
        {"U", 2, false, "PB0 S0:u1 M2 S2:u2 ", "PB0 S0:u1 M2 M2 S2:u2 "},
    };
    for (const Case &c : cases) {
        F_ObjHandleT p = firstPgf(d, c.flow);
        // Range 0..4 keeps the expectations short: in A the string at 3 is cut to "2", and in U
        // the variable beginning at 4 falls at the range's end and is left out.
        F_TextRangeT head{{p, 0}, {p, 4}};
        EXPECT_EQ(render(F_ApiGetTextForRange(d, &head, FTI_String | FTI_PgfBegin | FTI_MarkerAnchor)), c.before);
        F_TextLocT loc{p, c.offset};
        F_ObjHandleT m = F_ApiNewAnchoredObject(d, FO_Marker, &loc);
        ASSERT_NE(m, 0u) << c.flow;
        F_ApiSetString(d, m, FP_MarkerText, "new");
        EXPECT_EQ(render(F_ApiGetTextForRange(d, &head, FTI_String | FTI_PgfBegin | FTI_MarkerAnchor)), c.after);
        F_ObjHandleT elem = F_ApiGetId(d, m, FP_Element);
        // Only the structured flow wraps the new marker in an element, taken from the catalog's
        // marker definition "Index".
        EXPECT_EQ(elem != 0, c.ownElement) << c.flow;
        if (elem) {
            StringT tag = F_ApiGetString(d, F_ApiGetId(d, elem, FP_ElementDef), FP_Name);
            EXPECT_STREQ(tag, "Index");
            F_ApiDeallocateString(&tag);
        }
        F_TextLocT at = F_ApiGetTextLoc(d, m, FP_TextLoc);
        EXPECT_EQ(at.objId, p);
        EXPECT_EQ(at.offset, c.offset);

        // A footnote holds one empty paragraph, which takes text.
        F_ObjHandleT fn = F_ApiNewAnchoredObject(d, FO_Fn, &loc);
        ASSERT_NE(fn, 0u);
        F_ObjHandleT fp = F_ApiGetId(d, fn, FP_FirstPgf);
        ASSERT_NE(fp, 0u);
        EXPECT_EQ(F_ApiGetId(d, fn, FP_LastPgf), fp);
        F_TextLocT inNote{fp, 0};
        F_ApiAddText(d, &inNote, "added");
        EXPECT_EQ(text(d, fp), "added");
        // The new footnote's offset (1 or 2) comes before the existing footnote's, so it is the
        // paragraph's first footnote anchor.
        EXPECT_EQ(anchorsIn(d, p, FTI_FnAnchor).front(), fn);
        EXPECT_EQ(doc(d).checkParagraphs(), "") << c.flow;
    }
    // Not a place in the document, not an anchored type.
    F_TextLocT none{0, 0};
    EXPECT_EQ(F_ApiNewAnchoredObject(d, FO_Marker, &none), 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    F_TextLocT loc{firstPgf(d, "A"), 0};
    // A paragraph is no anchored object type, so nothing is made; a 0 document handle gives
    // FE_BadDocId.
    EXPECT_EQ(F_ApiNewAnchoredObject(d, FO_Pgf, &loc), 0u);
    EXPECT_EQ(F_ApiNewAnchoredObject(0, FO_Marker, &loc), 0u);
    EXPECT_EQ(FA_errno, FE_BadDocId);
}

TEST_F(AnchoredObjectsTest, AFootnotesParagraphsAreItsOwnAndLieInItsAnchorsFrame)
{
    F_ObjHandleT d = load();
    F_ObjHandleT p = firstPgf(d, "A");
    F_ObjHandleT fn = anchorsIn(d, p, FTI_FnAnchor).at(0);
    EXPECT_EQ(fn >> 24, 25u);
    F_ObjHandleT first = F_ApiGetId(d, fn, FP_FirstPgf);
    F_ObjHandleT last = F_ApiGetId(d, fn, FP_LastPgf);
    EXPECT_EQ(text(d, first), "note one");
    EXPECT_EQ(text(d, last), "note two");
    // A footnote's paragraphs link only to each other: the chain ends at both sides instead of
    // joining the flow.
    EXPECT_EQ(F_ApiGetId(d, first, FP_NextPgfInFlow), last);
    EXPECT_EQ(F_ApiGetId(d, last, FP_NextPgfInFlow), 0u);
    EXPECT_EQ(F_ApiGetId(d, first, FP_PrevPgfInFlow), 0u);
    // A paragraph's FP_Name is its format, here "Footnote" from the NotePara definition.
    StringT fmt = F_ApiGetString(d, first, FP_Name);
    EXPECT_STREQ(fmt, "Footnote");
    F_ApiDeallocateString(&fmt);
    // Climbing to a page: the paragraph is in the footnote, the footnote
    // in its anchor's text frame.
    EXPECT_EQ(F_ApiGetId(d, first, FP_InTextObj), fn);
    F_ObjHandleT frame = F_ApiGetId(d, p, FP_InTextFrame);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(F_ApiGetId(d, fn, FP_InTextObj), frame);
    EXPECT_EQ(F_ApiGetId(d, fn, FP_InTextFrame), frame);
    EXPECT_EQ(F_ApiGetId(d, first, FP_InTextFrame), frame);

    // The anchoring paragraph goes on with the next one of the flow; its
    // text holds none of the footnote's.
    EXPECT_EQ(text(d, F_ApiGetId(d, p, FP_NextPgfInFlow)), "Target");
    EXPECT_EQ(text(d, p), "abc2.40deold");

    // Editing the footnote's paragraphs, and the paragraph around it.
    F_TextLocT end{last, 8};
    F_ApiAddText(d, &end, " more");
    EXPECT_EQ(text(d, last), "note two more");
    F_TextLocT start{p, 0};
    // One character inserted at the start shifts the footnote anchor from 13 to 14, and the
    // footnote keeps its paragraphs.
    F_ApiAddText(d, &start, ">");
    EXPECT_EQ(render(F_ApiGetText(d, p, FTI_FnAnchor)), "F14 ");
    EXPECT_EQ(F_ApiGetId(d, fn, FP_LastPgf), last);
    EXPECT_EQ(doc(d).checkParagraphs(), "");

    // The unstructured flow's footnote.
    F_ObjHandleT ufn = anchorsIn(d, firstPgf(d, "U"), FTI_FnAnchor).at(0);
    EXPECT_EQ(text(d, F_ApiGetId(d, ufn, FP_FirstPgf)), "fn");
}

TEST_F(AnchoredObjectsTest, DeletingAnchoredObjectsTakesThemOutOfTheText)
{
    F_ObjHandleT d = load();
    F_ObjHandleT p = firstPgf(d, "A");
    F_ObjHandleT u = firstPgf(d, "U");
    struct Case {
        F_ObjHandleT pgf;
        IntT kind;
        const char *itemsAfter;
    };
    // The cases run in order on one document, so each expectation assumes that all earlier
    // deletions have happened. Removing the variable drops the four characters of "2.40", so "d"
    // moves from 7 to 3 and the cross-reference from 10 to 6. Removing "old" then puts the
    // footnote at 6.
    const Case cases[] = {
        {p, FTI_MarkerAnchor, "S0:ab S2:c VB3 S3:2.40 VE7 S7:d L8/1 S9:e XB10 S10:old XE13 F13 "},
        {p, FTI_VarBegin, "S0:ab S2:c S3:d L4/1 S5:e XB6 S6:old XE9 F9 "},
        {p, FTI_XRefBegin, "S0:ab S2:c S3:d L4/1 S5:e F6 "},
        {p, FTI_FnAnchor, "S0:ab S2:c S3:d L4/1 S5:e "},
        {u, FTI_FnAnchor, "S0:u1 M2 S2:u2 VB4 S4:2.40 VE8 "},
        {u, FTI_VarBegin, "S0:u1 M2 S2:u2 "},
        {u, FTI_MarkerAnchor, "S0:u1 S2:u2 "},
    };
    // Paragraph begin, paragraph end and line ends are left out here; the line-end flag is added
    // back below so the forced line end at 8 still shows.
    const IntT shown = kAllItems & ~(FTI_PgfBegin | FTI_PgfEnd) & ~FTI_LineEnd;
    for (const Case &c : cases) {
        std::vector<F_ObjHandleT> objs = anchorsIn(d, c.pgf, c.kind);
        ASSERT_EQ(objs.size(), 1u) << c.itemsAfter;
        // The footnote's paragraph is kept before deletion, to check below that it is emptied too.
        F_ObjHandleT note = c.kind == FTI_FnAnchor ? F_ApiGetId(d, objs[0], FP_FirstPgf) : 0;
        EXPECT_EQ(hvtest::deleteResult(d, objs[0]), FE_Success);
        // After every deletion in A the list ends "L6/0 "; cutting at the last "L" removes the
        // paragraph's own end and keeps the forced line end.
        std::string got = render(F_ApiGetText(d, c.pgf, shown | FTI_LineEnd));
        // (The paragraph's own end is left out of the expectations.)
        got = got.substr(0, got.rfind("L"));
        EXPECT_EQ(got, c.itemsAfter);
        // A deleted object has no text location and no text.
        EXPECT_EQ(F_ApiGetTextLoc(d, objs[0], FP_TextLoc).objId, 0u);
        EXPECT_EQ(render(F_ApiGetText(d, objs[0], FTI_String)), "");
        if (note) {
            EXPECT_EQ(render(F_ApiGetText(d, note, FTI_String)), "");
        }
        EXPECT_EQ(doc(d).checkParagraphs(), "") << c.itemsAfter;
    }
}

TEST_F(AnchoredObjectsTest, CrossReferencesInDocumentOrderAndTheirUpdate)
{
    // The source document on the drive, closed; another one open.
    const std::string closedSrc = R"(<fm-document version="1">
  <formats><format type="marker-type" name="Cross-Ref"/></formats>
  <flow name="A" main="yes"><paragraph><marker type="Cross-Ref" text="9: Heading: Far"/><text>Far away</text></paragraph></flow>
</fm-document>
)";
    // The simulated Windows path is mapped to a host file, and the closed source is written there
    // without being loaded.
    std::filesystem::path host = fmsim::hostPath(session(), "C:\\Docs\\far.fm");
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << closedSrc;
    std::string openSrc = closedSrc;
    // 15 and 8 are the lengths of "9: Heading: Far" and "Far away", which the open copy replaces.
    openSrc.replace(openSrc.find("9: Heading: Far"), 15, "5: Heading: Near");
    openSrc.replace(openSrc.find("Far away"), 8, "Close by");
    load(openSrc, "C:\\Docs\\near.fm");

    std::string xml = kDoc;
    // Inserting with length 0 adds a paragraph of four cross-references in front of the U
    // paragraph, so it becomes U's first paragraph. The first reference names far.fm in other
    // letter case, and the dump check below shows it still resolves.
    xml.replace(xml.find("<paragraph><text>u1"), 0,
                "<paragraph><cross-reference format=\"Heading\" source=\"9: Heading: Far\" file=\"c:\\docs\\FAR.fm\"><text>stale</text></cross-reference>"
                "<cross-reference source=\"5: Heading: Near\" file=\"C:\\Docs\\near.fm\"><text>stale</text></cross-reference>"
                "<cross-reference source=\"1: Gone\" file=\"C:\\Docs\\missing.fm\"><text>kept</text></cross-reference>"
                "<cross-reference source=\"2: Nowhere\"><text>kept too</text></cross-reference></paragraph>");
    F_ObjHandleT d = load(xml);

    // 117 and 1072 walk them in document order, flow by flow.
    std::vector<std::string> sources;
    // A's reference comes first, then U's four in paragraph order.
    for (F_ObjHandleT x = F_ApiGetId(d, d, FP_FirstXRefInDoc); x; x = F_ApiGetId(d, x, FP_NextXRefInDoc))
        sources.push_back(str(d, x, FP_XRefSrcText));
    EXPECT_EQ(sources, (std::vector<std::string>{"7: Body: Target", "9: Heading: Far", "5: Heading: Near",
                                                 "1: Gone", "2: Nowhere"}));

    // Only this document's sources.
    EXPECT_EQ(F_ApiUpdateXRefs(d, FF_XRUI_INTERNAL), FE_Success);
    F_ObjHandleT p = firstPgf(d, "A");
    EXPECT_EQ(text(d, p), "abc2.40deTarget");
    F_ObjHandleT refs = firstPgf(d, "U");
    EXPECT_EQ(text(d, refs), "stalestalekeptkept too");

    // Everything: the closed file is read, the open one used; what is not
    // found keeps its text and is unresolved.
    EXPECT_EQ(F_ApiUpdateXRefs(d, FF_XRUI_OPEN_DOCS | FF_XRUI_CLOSED_DOCS | FF_XRUI_INTERNAL),
              FE_Success);
    // Far's text comes from the file on the drive and Near's from the open document. Missing or
    // fileless sources keep "kept".
    EXPECT_EQ(text(d, refs), "Far awayClose bykeptkept too");
    std::string dump = fmsim::dumpParagraphs(session(), d);
    EXPECT_NE(dump.find("source \"1: Gone\" file \"C:\\Docs\\missing.fm\" \"kept\" unresolved"), std::string::npos) << dump;
    EXPECT_NE(dump.find("source \"2: Nowhere\" \"kept too\" unresolved"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Far\" file \"c:\\docs\\FAR.fm\" \"Far away\" unresolved"), std::string::npos) << dump;
    // The closed source was read and is not left open.
    EXPECT_EQ(session().area<fmsim::DocState>().docs.size(), 2u);
    EXPECT_EQ(doc(d).checkParagraphs(), "");

    // A 0 document handle is refused with FE_BadDocId before anything else is checked.
    EXPECT_EQ(F_ApiUpdateXRefs(0, 7), FE_BadDocId);
}

TEST_F(AnchoredObjectsTest, TheFileKeepsEveryAnchoredObject)
{
    F_ObjHandleT d = load();
    // Objects made through the API are written too.
    F_TextLocT loc{firstPgf(d, "U"), 1};
    F_ObjHandleT m = F_ApiNewAnchoredObject(d, FO_Marker, &loc);
    // The angle brackets must come back escaped in the written file, as the check below shows.
    F_ApiSetString(d, m, FP_MarkerText, "made <here>");
    F_ApiSetId(d, m, FP_MarkerTypeId, F_ApiGetNamedObject(d, FO_MarkerType, "Index"));
    F_ObjHandleT fn = F_ApiNewAnchoredObject(d, FO_Fn, &loc);
    F_TextLocT inNote{F_ApiGetId(d, fn, FP_FirstPgf), 0};
    F_ApiAddText(d, &inNote, "a new note");

    std::string xml = fmsim::writeDocumentXml(session(), d);
    // Reloading under a new path and writing again must give the same XML and the same paragraph
    // dump, so nothing is lost or reordered in the round trip.
    F_ObjHandleT again = load(xml, "C:\\Docs\\again.fm");
    EXPECT_EQ(fmsim::writeDocumentXml(session(), again), xml);
    EXPECT_EQ(fmsim::dumpParagraphs(session(), again), fmsim::dumpParagraphs(session(), d));
    EXPECT_NE(xml.find("<marker text=\"made &lt;here&gt;\" type=\"Index\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<element tag=\"Ver\" variable-format=\"Version\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("system=\"yes\""), std::string::npos) << xml;
    EXPECT_EQ(doc(again).checkParagraphs(), "");

    // What the reader refuses.
    struct Bad {
        const char *in;
        const char *message;
    };
    const Bad bad[] = {
        {"<variable/>", "a variable without a format"},
        {"<variable format=\"Nope\"/>", "unknown variable format Nope"},
        {"<variable format=\"Version\"><text>x</text></variable>", "holds nothing"},
        {"<marker type=\"Nope\"/>", "unknown marker type Nope"},
        {"<footnote><text>x</text></footnote>", "unexpected <text> in <footnote>"},
    };
    // A footnote element as the flow's top element is refused, and the error names the line and
    // the flow.
    fmsim::LoadResult r = fmsim::loadDocumentXml(
        session(), "<fm-document version=\"1\"><element-catalog><element-def tag=\"Note\" type=\"footnote\"/>"
                   "</element-catalog><flow name=\"A\"><element tag=\"Note\"/></flow></fm-document>", "C:\\n.fm");
    EXPECT_EQ(r.error, "line 1: a footnote cannot be the highest-level element of flow A");
    for (const Bad &b : bad) {
        std::string doc = kDoc;
        // Each bad fragment goes in front of U's "u1" text, so it lands inside that paragraph.
        doc.replace(doc.find("<text>u1</text>"), 0, b.in);
        fmsim::LoadResult r = fmsim::loadDocumentXml(session(), doc, "C:\\Docs\\bad.fm");
        EXPECT_EQ(r.doc, 0u) << b.in;
        EXPECT_NE(r.error.find(b.message), std::string::npos) << r.error;
    }
}

TEST_F(AnchoredObjectsTest, TheBuilderMakesObjectElementsWithTheirData)
{
    using hvtest::E;
    using hvtest::T;
    hvtest::DocBuilder b(session());
    // Each definition's third argument sets the object its elements stand for; "Version" becomes a
    // variable format with definition "2.40".
    b.def("Para", "Body").def("Ix", "", FV_FO_MARKER).def("V", "", FV_FO_SYS_VAR).def("R", "", FV_FO_XREF);
    b.variableFormat("Version", "2.40");
    // Names given with as() let the test fetch those elements later through b[...].
    F_ObjHandleT d = b.build(E("Chapter", {E("Para", {T("a"), E("Ix").marker("Index", "i1").as("ix"), E("V").variable("Version"),
                                                      E("R", {T("see")}).xref("Heading", "3: x", "C:\\b.fm").as("r")})}));
    // The path runs from the main flow to its first text frame and then to that frame's first
    // paragraph.
    F_ObjHandleT p = F_ApiGetId(d, F_ApiGetId(d, F_ApiGetId(d, d, FP_MainFlowInDoc), FP_FirstTextFrameInFlow),
                                FP_FirstPgf);
    // "a" is at 0, the marker and the variable's start share offset 1, "2.40" covers 1-4, and
    // "see" covers 5-7, so XE8.
    EXPECT_EQ(render(F_ApiGetText(d, p, kAllItems & ~(FTI_PgfBegin | FTI_PgfEnd | FTI_LineEnd))),
              "S0:a M1 VB1 S1:2.40 VE5 XB5 S5:see XE8 ");
    // The element's FP_Object gives the marker the builder attached to it.
    F_ObjHandleT marker = F_ApiGetId(d, b["ix"], FP_Object);
    EXPECT_EQ(str(d, F_ApiGetId(d, marker, FP_MarkerTypeId), FP_Name), "Index");
    F_ObjHandleT xref = F_ApiGetId(d, b["r"], FP_Object);
    EXPECT_EQ(str(d, xref, FP_XRefFile), "C:\\b.fm");
    // The built cross-reference is the document's only one.
    EXPECT_EQ(F_ApiGetId(d, d, FP_FirstXRefInDoc), xref);
    EXPECT_EQ(F_ApiGetId(d, xref, FP_NextXRefInDoc), 0u);
    // Deleting the element takes its object along.
    EXPECT_EQ(hvtest::deleteResult(d, b["ix"]), FE_Success);
    EXPECT_EQ(F_ApiGetTextLoc(d, marker, FP_TextLoc).objId, 0u);
    EXPECT_EQ(render(F_ApiGetText(d, p, FTI_MarkerAnchor | FTI_XRefBegin)), "XB5 ");
    EXPECT_EQ(hvtest::deleteResult(d, b["r"]), FE_Success);
    EXPECT_EQ(F_ApiGetId(d, d, FP_FirstXRefInDoc), 0u);
    EXPECT_EQ(session().area<fmsim::DocState>().doc(d)->checkParagraphs(), "");
}

} // namespace
