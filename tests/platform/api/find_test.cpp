// find_test.cpp -- F_ApiFind as the library's find-and-paste calls it:
// the text and the flags in a property list, from a text location; what
// it finds in one run, across runs, in cells, and what it never finds.
#include <gtest/gtest.h>

#include <string>

#include "platform/fapi.h"
#include "tests/support/doc_builder.h"
#include "tests/support/sim_test.h"

namespace {

using hvtest::E;
using hvtest::T;

class FindTest : public hvtest::SimTest {
protected:
    // Chapter: Para "Alpha beta" | Para ("Gam", Emph "ma d", "elta") |
    // Table (Cell "cell text") | Para "alpha again".
    void SetUp() override
    {
        SimTest::SetUp();
        b_ = std::make_unique<hvtest::DocBuilder>(session());
        b_->def("Para", "Body").def("Emph");
        b_->def("Table", "", FV_FO_TBL).def("TBody", "", FV_FO_TBL_BODY).def("Row", "", FV_FO_TBL_ROW);
        b_->def("Cell", "", FV_FO_TBL_CELL);
        doc_ = b_->build(E("Chapter", {E("Para", {T("Alpha beta")}).as("p1"),
                                       E("Para", {T("Gam"), E("Emph", {T("ma d")}), T("elta")}).as("p2"),
                                       E("Table", {E("TBody", {E("Row", {E("Cell", {T("cell text")}).as("cell")})})}),
                                       E("Para", {T("alpha again")}).as("p3")}));
    }

    F_ObjHandleT pgfOf(const char *name)
    {
        return F_ApiGetTextRange(doc_, (*b_)[name], FP_TextRange).beg.objId;
    }

    // Finds from {pgf, offset}; "" when nothing, else "NAME from-to".
    std::string find(const char *from, int offset, const char *text, int flags = 0)
    {
        F_PropValT entries[2] = {};
        entries[0].propIdent.num = FS_FindText;
        entries[0].propVal.valType = FT_String;
        entries[0].propVal.u.sval = const_cast<char *>(text);
        entries[1].propIdent.num = FS_FindCustomizationFlags;
        entries[1].propVal.valType = FT_Integer;
        entries[1].propVal.u.ival = flags;
        F_PropValsT params{2, entries};
        F_TextLocT loc{pgfOf(from), offset};
        FA_errno = 0;
        F_TextRangeT r = F_ApiFind(doc_, &loc, &params);
        if (!r.beg.objId) {
            EXPECT_EQ(FA_errno, FE_NotFound) << text;
            return "";
        }
        EXPECT_EQ(FA_errno, 0);
        EXPECT_EQ(r.beg.objId, r.end.objId) << "a match stays in one paragraph";
        for (const char *n : {"p1", "p2", "cell", "p3"})
            if (pgfOf(n) == r.beg.objId)
                return std::string(n) + " " + std::to_string(r.beg.offset) + "-" + std::to_string(r.end.offset);
        return "elsewhere";
    }

    std::unique_ptr<hvtest::DocBuilder> b_;
    F_ObjHandleT doc_ = 0;
};

TEST_F(FindTest, WhatAFindFindsFromALocation)
{
    struct {
        const char *from;
        int offset;
        const char *text;
        int flags;
        const char *found;
    } rows[] = {
        {"p1", 0, "beta", 0, "p1 6-10"},                    // in one run
        {"p2", 0, "mma de", 0, "p2 2-8"},                   // across three runs of a paragraph
        {"p1", 0, "betaGam", 0, ""},                        // never across a paragraph end
        {"p1", 0, "text", 0, "cell 5-9"},                   // a table cell counts
        {"p1", 0, "zeta", 0, ""},                           // none
        {"p1", 0, "ALPHA", 0, "p1 0-5"},                    // the case of letters is ignored
        {"p1", 0, "ALPHA", FF_FIND_CONSIDER_CASE, ""},      // unless asked
        {"p1", 1, "alpha", FF_FIND_CONSIDER_CASE, "p3 0-5"},
        {"p1", 1, "alpha", 0, "p3 0-5"},                    // onward from the location
        {"p3", 1, "Alpha", 0, ""},                          // no wrap: the end of the flow ends it
        {"p3", 1, "Alpha", FF_FIND_WRAP, "p1 0-5"},         // with wrap from the flow's start
        {"p3", 1, "again", FF_FIND_WRAP, "p3 6-11"},
        {"p3", 7, "again", FF_FIND_WRAP, "p3 6-11"},        // found round, begun before the location
        {"p1", 6, "beta", 0, "p1 6-10"},                    // a match may begin at the location
    };
    for (const auto &r : rows)
        EXPECT_EQ(find(r.from, r.offset, r.text, r.flags), r.found)
            << r.text << " from " << r.from << " " << r.offset << " flags " << r.flags;
}

TEST_F(FindTest, BadArgumentsFailWithTheirErrors)
{
    F_PropValT entry{};
    entry.propIdent.num = FS_FindText;
    entry.propVal.valType = FT_String;
    entry.propVal.u.sval = const_cast<char *>("");
    F_PropValsT empty{1, &entry};
    F_TextLocT loc{pgfOf("p1"), 0};
    FA_errno = 0;
    EXPECT_EQ(F_ApiFind(doc_, &loc, &empty).beg.objId, 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    FA_errno = 0;
    EXPECT_EQ(F_ApiFind(doc_, &loc, nullptr).beg.objId, 0u);
    EXPECT_EQ(FA_errno, FE_BadParameter);
    F_TextLocT nowhere{(*b_)["p1"], 0};   // an element is no paragraph
    FA_errno = 0;
    EXPECT_EQ(F_ApiFind(doc_, &nowhere, &empty).beg.objId, 0u);
    EXPECT_EQ(FA_errno, FE_BadObjId);
    FA_errno = 0;
    EXPECT_EQ(F_ApiFind(0, &loc, &empty).beg.objId, 0u);
    EXPECT_EQ(FA_errno, FE_BadDocId);
}

TEST_F(FindTest, FindingChangesNeitherTheSelectionNorTheDocument)
{
    F_ElementRangeT before = F_ApiGetElementRange(0, doc_, FP_ElementSelection);
    EXPECT_EQ(find("p1", 0, "beta"), "p1 6-10");
    F_ElementRangeT after = F_ApiGetElementRange(0, doc_, FP_ElementSelection);
    EXPECT_EQ(before.beg.childId, after.beg.childId);
    EXPECT_EQ(before.end.parentId, after.end.parentId);
    EXPECT_EQ(F_ApiGetInt(0, doc_, FP_DocIsModified), 0);
}

} // namespace
