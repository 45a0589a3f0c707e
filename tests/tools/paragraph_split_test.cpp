// paragraph_split_test.cpp -- Split Paragraphs Into Elements chosen from
// the menu on the selected element: the new elements and their text, the
// elements refused, failures FrameMaker causes, and the user's clipboard,
// which every run gives back as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fapi.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/files/docfile.h"
#include "platform/sim/model/dumps.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/ui/menus.h"
#include "tests/support/doc_builder.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/message_header.h"
#include "tests/support/sim_test.h"

namespace {

using Strings = std::vector<std::string>;
using hvtest::E;
using hvtest::G;
using hvtest::PgfEnd;
using hvtest::T;
using hvtest::kMessageHeader;

const std::string kRefused = "The element holds other elements, markers, anchored frames, cross-references, "
                             "variables, footnotes or tables. Only an element that holds text alone can be split "
                             "into paragraphs. Nothing was changed.";
const std::string kFailed = "The element could not be split: FrameMaker refused to insert a new element beside it, to move a piece of its text, to give the new element the element's attributes, or to delete the element. The element was kept, holding the text not yet moved.";

class ParagraphSplit : public hvtest::StartedPluginTest {
protected:
    // A chapter holding the element to split ("x") and a paragraph whose
    // text is on the user's clipboard; the element is selected.
    void build(hvtest::Node x)
    {
        b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\split.fm");
        b_->def("Para", "Body").def("Mark", "", FV_FO_MARKER).def("Ref", "", FV_FO_XREF).def("Figure", "", FV_FO_GRAPHIC);
        doc_ = b_->build(E("Chapter", {x.as("x"), E("Para", {T("clip")}).as("clip")}));
        prepare((*b_)["x"], (*b_)["clip"]);
    }
    // The user's clipboard holds the text of clip; x is selected.
    void prepare(F_ObjHandleT x, F_ObjHandleT clip)
    {
        clickWindow(doc_);
        F_TextRangeT t = F_ApiGetTextRange(doc_, clip, FP_TextRange);
        F_ApiSetTextRange(0, doc_, FP_TextSelection, &t);
        ASSERT_EQ(F_ApiCopy(doc_, 0), FE_Success);
        clipboard_ = fmsim::dumpClipboard(session());
        ASSERT_TRUE(fmsim::selectAsUser(model(), x, fmsim::UserSelection::Element));
        alerts_ = driver().alertTexts().size();
    }
    fmsim::Document &model() { return *session().area<fmsim::DocState>().doc(doc_); }
    void choose() { ASSERT_TRUE(fmsim::chooseCommand(session(), "hvar_SplitParas")); }
    // The chapter's children: tag and text, "|" between them.
    std::string tree()
    {
        std::string out;
        F_ObjHandleT root = F_ApiGetId(doc_, F_ApiGetId(0, doc_, FP_MainFlowInDoc), FP_HighestLevelElement);
        for (F_ObjHandleT e = F_ApiGetId(doc_, root, FP_FirstChildElement); e; e = F_ApiGetId(doc_, e, FP_NextSiblingElement)) {
            std::string tag = hvtest::takeString(F_ApiGetString(doc_, F_ApiGetId(doc_, e, FP_ElementDef), FP_Name));
            out += (out.empty() ? "" : "|") + (tag.empty() ? "" : tag + ":") + hvtest::textOf(doc_, e);
        }
        return out;
    }
    Strings shown()
    {
        Strings all = driver().alertTexts();
        return Strings(all.begin() + long(alerts_), all.end());
    }
    bool alive(const std::string &name) { return model().element((*b_)[name]) != nullptr; }

    std::unique_ptr<hvtest::DocBuilder> b_;
    F_ObjHandleT doc_ = 0;
    std::string clipboard_;
    size_t alerts_ = 0;
};

// An element of text alone becomes a new element of its tag before it,
// holding its text, and goes; the user's clipboard is as it was.
//
// Each piece is taken at its own offset in its paragraph, as the text items
// give it. The simulation numbers text as FrameMaker does, from 0 at the
// start of a paragraph, also once a new element stands before the one
// being split: taking it from offset 1 of the paragraph where the element's
// text begins would leave "o" of "one" behind and take the paragraph's
// end with it. The rows show the pieces arriving whole.
TEST_F(ParagraphSplit, AnElementOfTextBecomesNewElementsAndTheClipboardIsKept)
{
    const struct {
        const char *what;
        hvtest::Node x;
        const char *split;     // the element selected and split
        int answer;
        const char *after;
    } rows[] = {
        {"a paragraph element", E("Para", {T("one")}), "x", 1, "Para:one|Para:clip"},
        {"empty paragraphs included", E("Para", {T("one")}), "x", 0, "Para:one|Para:clip"},
        {"a text of several runs", E("Para", {T("\u20acuro"), T(" and more")}), "x", 1,
         "Para:\u20acuro and more|Para:clip"},
        {"three paragraphs", E("Para", {T("one"), PgfEnd(), T("two"), PgfEnd(), T("three")}), "x", 1,
         "Para:one|Para:two|Para:three|Para:clip"},
        {"an empty paragraph left out", E("Para", {T("one"), PgfEnd(), PgfEnd(), T("two")}), "x", 1,
         "Para:one|Para:two|Para:clip"},
        {"an empty paragraph included", E("Para", {T("one"), PgfEnd(), PgfEnd(), T("two")}), "x", 0,
         "Para:one|Para:|Para:two|Para:clip"},
        {"paragraphs of loose text in an element that is none",
         E("Note", {T("one"), PgfEnd(), T("two")}), "x", 1, "Note:one|Note:two|Para:clip"},
        // The new element shares the loose paragraph: each piece pasted
        // into it stands before the next one to move.
        {"loose text of several runs", E("Note", {T("one"), T(" two")}), "x", 1,
         "Note:one two|Para:clip"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        build(r.x);
        ASSERT_TRUE(fmsim::selectAsUser(model(), (*b_)[r.split], fmsim::UserSelection::Element));
        driver().answerAlert(r.answer);
        choose();
        EXPECT_EQ(shown(),
                  (Strings{kMessageHeader + "Do you want to include empty paragraphs?", kMessageHeader + "Done."}));
        EXPECT_EQ(tree(), r.after);
        EXPECT_FALSE(alive(r.split)) << "the split element goes";
        EXPECT_EQ(fmsim::dumpClipboard(session()), clipboard_);
        EXPECT_EQ(model().checkParagraphs(), "");
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
}

// The new element that takes the split element's place carries what the
// element carried: its attributes (the Id a cross-reference points at
// among them), its label and its user string; the others are new
// elements. A split that cannot finish leaves them on the element it
// keeps, so no Id is found twice.
TEST_F(ParagraphSplit, TheElementsPlaceKeepsItsAttributesLabelAndUserString)
{
    const struct {
        const char *fault;     // "": none
        fmsim::Fault what;
        bool split;            // whether the element goes
    } rows[] = {
        {"", fmsim::Fault::SetAttributes, true},
        {"set attributes", fmsim::Fault::SetAttributes, false},
        {"delete", fmsim::Fault::Delete, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(*r.fault ? r.fault : "no fault");
        b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\split.fm");
        b_->def("Para", "Body").def("Ref", "", FV_FO_XREF);
        b_->attr("Para", "Id", FV_AT_UNIQUE_ID).attr("Para", "Audience").attr("Ref", "IdRef", FV_AT_UNIQUE_IDREF);
        doc_ = b_->build(E("Chapter", {E("Para", {T("one")}).set("Id", "P1").set("Audience", "expert").as("x"),
                                       E("Para", {T("see "), E("Ref", {T("one")}).set("IdRef", "P1").xref(
                                                                 "Heading & Page", "7: Body: one")}),
                                       E("Para", {T("clip")}).as("clip")}));
        F_ApiSetString(doc_, (*b_)["x"], FP_ContextLabel, "Opening");
        F_ApiSetString(doc_, (*b_)["x"], FP_UserString, "from the companion");
        prepare((*b_)["x"], (*b_)["clip"]);
        if (*r.fault)
            fmsim::armFault(session(), r.what);
        driver().answerAlert(fmsim::kAnswerNo);
        choose();
        EXPECT_EQ(shown().back(), kMessageHeader + (r.split ? "Done." : kFailed));
        EXPECT_EQ(alive("x"), !r.split);
        EXPECT_EQ(fmsim::dumpElementTree(session(), doc_),
                  r.split ? "flow \"A\" (main)\n"
                            "  Chapter\n"
                            "    Para [Id=\"P1\"] [Audience=\"expert\"] (user string \"from the companion\")\n"
                            "      \"one\"\n"
                            "    Para\n"
                            "      \"see \"\n"
                            "      Ref [IdRef=\"P1\"]\n"
                            "        \"one\"\n"
                            "    Para\n"
                            "      \"clip\"\n"
                          : "flow \"A\" (main)\n"
                            "  Chapter\n"
                            "    Para\n"
                            "      \"one\"\n"
                            "    Para [Id=\"P1\"] [Audience=\"expert\"] (user string \"from the companion\")\n"
                            "    Para\n"
                            "      \"see \"\n"
                            "      Ref [IdRef=\"P1\"]\n"
                            "        \"one\"\n"
                            "    Para\n"
                            "      \"clip\"\n");
        // The label, as the saved document holds it: on the element in
        // the first place when the split ended, on the kept one otherwise.
        const std::string saved = fmsim::writeDocumentXml(session(), doc_);
        const size_t label = saved.find("label=\"Opening\"");
        ASSERT_NE(label, std::string::npos);
        EXPECT_EQ(saved.find("label=", label + 1), std::string::npos);
        EXPECT_EQ(saved.find("<text>one</text>") < label, !r.split);
        EXPECT_EQ(fmsim::dumpClipboard(session()), clipboard_);
        fmsim::clearFaults(session());
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
}

// An element holding anything but text is refused before any question:
// its pieces of text would lose what stands between them.
TEST_F(ParagraphSplit, AnElementHoldingMoreThanTextIsRefused)
{
    const struct {
        const char *what;
        hvtest::Node x;
    } rows[] = {
        {"a child element", E("Para", {T("one "), E("Em", {T("two")})})},
        {"a marker", E("Para", {T("one"), E("Mark").marker("Index", "see")})},
        {"a cross-reference", E("Para", {T("see "), E("Ref", {T("Intro")}).xref("Heading & Page", "7: Body: Intro")})},
        {"an anchored frame", E("Para", {T("figure "), E("Figure").frame(G(FO_AFrame))})},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        build(r.x);
        const std::string before = fmsim::dumpElementTree(session(), doc_);
        choose();
        EXPECT_EQ(shown(), (Strings{kMessageHeader + kRefused}));
        EXPECT_EQ(fmsim::dumpElementTree(session(), doc_), before);
        EXPECT_EQ(fmsim::dumpClipboard(session()), clipboard_);
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
}

// No element selected: the message, and nothing else.
TEST_F(ParagraphSplit, WithoutASelectedElementNothingHappens)
{
    build(E("Para", {T("one")}));
    F_TextRangeT none{};
    F_ApiSetTextRange(0, doc_, FP_TextSelection, &none);
    F_ElementRangeT nothing{};
    F_ApiSetElementRange(0, doc_, FP_ElementSelection, &nothing);
    session().callCommand(58);
    EXPECT_EQ(shown(), (Strings{kMessageHeader + "No active document or no element selected. Cannot continue."}));
    EXPECT_EQ(tree(), "Para:one|Para:clip");
}

// A cell is split into no cells: FrameMaker makes no cell beside it, so
// its row keeps the table's two columns, and the refusal is reported with
// nothing changed.
TEST_F(ParagraphSplit, ACellIsNotSplitAndItsRowKeepsTheTablesColumns)
{
    b_ = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\split.fm");
    b_->def("Para", "Body").def("Tbl", "", FV_FO_TBL).def("Body", "", FV_FO_TBL_BODY);
    b_->def("Row", "", FV_FO_TBL_ROW).def("Cell", "", FV_FO_TBL_CELL);
    hvtest::Node row = E("Row", {E("Cell", {T("one")}).as("x"), E("Cell", {T("two")})}).as("row");
    doc_ = b_->build(E("Chapter", {E("Tbl", {E("Body", {row})}), E("Para", {T("clip")}).as("clip")}));
    prepare((*b_)["x"], (*b_)["clip"]);
    std::string before = fmsim::dumpElementTree(session(), doc_);
    driver().answerAlert(fmsim::kAnswerNo);
    choose();
    EXPECT_EQ(shown(),
              (Strings{kMessageHeader + "Do you want to include empty paragraphs?", kMessageHeader + kFailed}));
    EXPECT_EQ(fmsim::dumpElementTree(session(), doc_), before);
    EXPECT_EQ(hvtest::textOf(doc_, (*b_)["row"]), "onetwo");
    EXPECT_EQ(fmsim::dumpClipboard(session()), clipboard_);
    EXPECT_EQ(model().checkParagraphs(), "");
}

// Each piece is copied, pasted into the new element and only then taken
// out of the split element: a copy or paste refused, however often,
// leaves it where it was; a piece that cannot be taken out is taken out
// of the new element again, and when that is refused too it stands in
// both, never in neither.
TEST_F(ParagraphSplit, ARefusedCopyPasteClearOrDeleteKeepsTheElementAndIsReported)
{
    const struct {
        const char *what;
        fmsim::Fault fault;
        int times;
        const char *after;
    } rows[] = {
        {"copy", fmsim::Fault::Copy, 1, "Para:|Para:one|Para:clip"},
        {"paste", fmsim::Fault::Paste, 1, "Para:|Para:one|Para:clip"},
        {"every paste", fmsim::Fault::Paste, fmsim::kEveryCall, "Para:|Para:one|Para:clip"},
        {"clear", fmsim::Fault::Clear, 1, "Para:|Para:one|Para:clip"},
        {"every clear", fmsim::Fault::Clear, fmsim::kEveryCall, "Para:one|Para:one|Para:clip"},
        {"delete", fmsim::Fault::Delete, 1, "Para:one|Para:|Para:clip"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        build(E("Para", {T("one")}));
        fmsim::armFault(session(), r.fault, r.times);
        driver().answerAlert(fmsim::kAnswerNo);
        choose();
        EXPECT_EQ(shown(),
                  (Strings{kMessageHeader + "Do you want to include empty paragraphs?", kMessageHeader + kFailed}));
        EXPECT_EQ(tree(), r.after);
        EXPECT_TRUE(alive("x"));
        EXPECT_EQ(fmsim::dumpClipboard(session()), clipboard_);
        fmsim::clearFaults(session());
        F_ApiClose(doc_, FF_CLOSE_MODIFIED);
    }
}

} // namespace
