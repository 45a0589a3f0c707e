// clear_conditions_test.cpp -- the removal of condition tags over a book:
// every element of every open chapter, the text selection put back, and a
// cancel between flows.
#include <gtest/gtest.h>

#include <string>

#include "Common/documents/cancel.h"
#include "Common/documents/clear_conditions.h"
#include "Common/documents/session_docs.h"
#include "platform/sim/others/clients.h"
#include "platform/sim/ui/dialogs.h"
#include "tests/Common/documents/book_chapters_fixture.h"

namespace {

using namespace hvtest::chapters;

// Adds helpers that read conditions back from the chapters the fixture opens (first and third are
// open, two.fm is not).
class BookConditions : public BookOfChapters {
protected:
    // The condition formats on the text at that offset of the n-th
    // paragraph (from 0) of the main flow, by name.
    std::string conditionsAt(F_ObjHandleT d, int n, IntT offset) { return namesAt(d, F_TextLocT{pgfAt(d, n), offset}); }
    // Joins the names of the condition formats on the text at loc with ";", in list order; no
    // conditions gives the empty string, and the property value is freed after reading.
    std::string namesAt(F_ObjHandleT d, F_TextLocT loc)
    {
        F_PropValT pv = F_ApiGetTextPropVal(d, &loc, FP_InCond);
        std::string out;
        for (UIntT i = 0; i < pv.propVal.u.isval.len; ++i)
            out += (out.empty() ? "" : ";") +
                   hvtest::takeString(F_ApiGetString(d, (F_ObjHandleT)pv.propVal.u.isval.val[i], FP_Name));
        F_ApiDeallocateTypedVal(&pv.propVal);
        return out;
    }
    // Steps from the first paragraph of the main flow's first text frame; it returns 0 when the
    // flow has fewer than n+1 paragraphs.
    F_ObjHandleT pgfAt(F_ObjHandleT d, int n)
    {
        F_ObjHandleT pgf = F_ApiGetId(d, F_ApiGetId(d, F_ApiGetId(0, d, FP_MainFlowInDoc), FP_FirstTextFrameInFlow),
                                      FP_FirstPgf);
        for (; n > 0 && pgf; --n)
            pgf = F_ApiGetId(d, pgf, FP_NextPgfInFlow);
        return pgf;
    }
    // The conditions of the footnote anchored in the second paragraph.
    std::string footnoteConditions(F_ObjHandleT d)
    {
        // Takes the first footnote anchor in the second paragraph; with none, note is 0 and the
        // lookup reads from a null paragraph.
        F_TextItemsT items = F_ApiGetText(d, pgfAt(d, 1), FTI_FnAnchor);
        F_ObjHandleT note = items.len ? items.val[0].u.idata : 0;
        F_ApiDeallocateTextItems(&items);
        return namesAt(d, F_TextLocT{F_ApiGetId(d, note, FP_FirstPgf), 0});
    }
    // The first row of the document's first table that carries any condition, or 0 if none does.
    F_ObjHandleT conditionedRow(F_ObjHandleT d)
    {
        F_ObjHandleT table = F_ApiGetId(0, d, FP_FirstTblInDoc);
        F_ObjHandleT row = F_ApiGetId(d, table, FP_FirstRowInTbl);
        while (row && rowConditions(d, row) == 0)
            row = F_ApiGetId(d, row, FP_NextRowInTbl);
        return row;
    }
    size_t rowConditions(F_ObjHandleT d, F_ObjHandleT row)
    {
        // Only the count matters, so the list is freed at once.
        F_IntsT list = F_ApiGetInts(d, row, FP_InCond);
        size_t n = list.len;
        F_ApiDeallocateInts(&list);
        return n;
    }
};

TEST_F(BookConditions, EveryElementOfEveryOpenChapterLosesItsConditions)
{
    // Preconditions: the fixture's text, footnote and table rows carry conditions, and the
    // conditioned row starts hidden.
    ASSERT_EQ(conditionsAt(first, 0, 9), "Draft");
    ASSERT_EQ(conditionsAt(first, 1, 0), "Secret;Draft");
    ASSERT_EQ(footnoteConditions(first), "Draft");
    F_ObjHandleT row = conditionedRow(first);
    ASSERT_TRUE(row);
    F_ObjHandleT thirdRow = conditionedRow(third);
    ASSERT_TRUE(thirdRow);
    ASSERT_EQ(F_ApiGetInt(first, row, FP_RowIsShown), 0);
    F_ObjHandleT pgf = pgfAt(first, 0);
    // A selection from offset 2 to 4 is set so its restoration can be checked after the run.
    F_TextRangeT sel = {{pgf, 2}, {pgf, 4}};
    F_ApiSetTextRange(0, first, FP_TextSelection, &sel);

    // Not applied: nothing changes.
    EXPECT_EQ(hv_BookClearConditions(book, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(conditionsAt(first, 0, 9), "Draft");

    // With it set to 1 the conditions go, yet the call still returns 0.
    EXPECT_EQ(hv_BookClearConditions(book, 0, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(conditionsAt(first, 0, 9), "");
    EXPECT_EQ(conditionsAt(first, 1, 0), "");
    EXPECT_EQ(footnoteConditions(first), "") << "the footnote's elements too";
    EXPECT_EQ(rowConditions(first, row), 0u);
    // The hidden row is shown once its conditions are removed.
    EXPECT_EQ(F_ApiGetInt(first, row, FP_RowIsShown), 1);
    EXPECT_EQ(rowConditions(third, thirdRow), 0u);
    F_TextRangeT after = F_ApiGetTextRange(0, first, FP_TextSelection);
    EXPECT_EQ(after.beg.objId, pgf);
    EXPECT_EQ(after.beg.offset, 2);
    EXPECT_EQ(after.end.offset, 4) << "the text selection is put back";
    // Each open chapter is named twice, one.fm before three.fm, and two.fm never.
    EXPECT_EQ(processing(), (std::vector<std::string>{"Processing:  one.fm", "Processing:  three.fm",
                                                       "Processing:  one.fm", "Processing:  three.fm"}));
    EXPECT_EQ(fmsim::dialogs(session()).openCount(), 0u);
    EXPECT_EQ(hv_DocFindByFile("C:\\W\\two.fm"), 0u) << "closed chapters are left alone";
    // A null book returns 0 at once.
    EXPECT_EQ(hv_BookClearConditions(0, 0, 1, 0, 0, 0, 0), 0);
}

TEST_F(BookConditions, ACancelBetweenFlowsStopsTheRun)
{
    // The first poll: before the first chapter's first flow.
    fmsim::pressEscAtPoll(session(), 1);
    driver().answerAlert(0);
    size_t n = driver().alertTexts().size();
    EXPECT_EQ(hv_BookClearConditions(book, 0, 1, 0, 0, 0, 0), 0);
    // The two new alerts are the confirmation question and then the cancellation notice.
    std::vector<std::string> shown = alertsSince(n);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Operation cancelled.");
    EXPECT_EQ(hv_OperationAborted, 1);
    // The first chapter keeps its conditions, so no element was changed before the stop.
    EXPECT_EQ(conditionsAt(first, 0, 9), "Draft");
    EXPECT_EQ(rowConditions(third, conditionedRow(third)), 1u) << "the next chapter is not reached";
    EXPECT_EQ(fmsim::dialogs(session()).openCount(), 0u);
}

} // namespace
