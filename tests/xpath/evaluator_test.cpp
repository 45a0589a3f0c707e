// evaluator_test.cpp -- searches over small built documents: every axis
// with its node tests and positions, predicates with functions and
// comparisons, the de-duplication of results, resuming after edits and
// the evaluator's internal errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/text/library_state.h"
#include "tests/support/doc_builder.h"
#include "tests/xpath/xpath_fixture.h"
#include "xpath/axes.h"
#include "xpath/evaluator.h"
#include "xpath/params.h"
#include "xpath/search.h"

namespace {

using hvtest::E;
using hvtest::T;

class Evaluator : public hvtest::XPathTest {
protected:
    // The fixture: named elements n1..; tags repeat so that positions
    // and sibling tests mean something.
    //   Doc
    //     Sec#s1 [Id=a, Kind=x y]
    //       Title#t1 "Intro"
    //       Para#p1 [Kind=5] "alpha"
    //       Para#p2 [Kind=05] "beta"
    //       Note#n1
    //         Para#p3 "gamma"
    //     Sec#s2 [Id=b]
    //       Title#t2 "Commands"
    //       Para#p4 "delta" (untagged text child u1)
    //     Sec#s3
    F_ObjHandleT build()
    {
        b().def("Para", "Body").attr("Para", "Kind").attr("Sec", "Id").attr("Sec", "Kind").attr("Sec", "Level", FV_AT_STRING, {"1"});
        doc_ = b().build(E("Doc", {E("Sec", {E("Title", {T("Intro")}).as("t1"), E("Para", {T("alpha")}).as("p1").set("Kind", "5"),
                                           E("Para", {T("beta")}).as("p2").set("Kind", "05"),
                                           E("Note", {E("Para", {T("gamma")}).as("p3")}).as("n1")})
                                       .as("s1")
                                       .set("Id", "a")
                                       .setAll("Kind", {"x", "y"}),
                                   E("Sec", {E("Title", {T("Commands")}).as("t2"), E("Para", {T("delta")}).as("p4")})
                                       .as("s2")
                                       .set("Id", "b"),
                                   E("Sec").as("s3")})
                            .as("doc"));
        return doc_;
    }

    // Names of the matches, in order, of a rewound search.
    std::string all(const std::string &expr, const std::string &context = "")
    {
        IntT seq = xpath_Parse(expr.c_str(), 0);
        if (!isSequence(seq))
            return "error " + std::to_string(seq);
        xpath_Rewind(seq, 1);
        xpath_ApplyParams(NULL, seq);
        F_ObjHandleT ctx = context.empty() ? 0 : b()[context];
        std::string out;
        for (int guard = 0; guard < 100; ++guard) {
            IntT attr = -1;
            F_ObjHandleT d = 0;
            F_ObjHandleT e = hv_FindNextNodeWithXpath(doc_, seq, ctx, 0, &d, &attr);
            if (!e)
                break;
            if (!out.empty())
                out += " ";
            out += name(e);
            if (attr >= 0)
                out += "@" + std::to_string(attr);
        }
        return out;
    }

    std::string name(F_ObjHandleT e)
    {
        for (const char *n : {"doc", "s1", "s2", "s3", "t1", "t2", "p1", "p2", "p3", "p4", "n1"})
            if (b()[n] == e)
                return n;
        return "?";
    }

    hvtest::DocBuilder &b() { if (!builder_) builder_ = std::make_unique<hvtest::DocBuilder>(session()); return *builder_; }
    std::unique_ptr<hvtest::DocBuilder> builder_;
    F_ObjHandleT doc_ = 0;
};

struct Case {
    const char *expr;
    const char *context;
    const char *expected;
};

TEST_F(Evaluator, AxesNodeTestsAndPositions)
{
    build();
    const Case cases[] = {
        {"/Doc", "", "doc"},
        {"/*", "", "doc"},
        {"/Sec", "", ""},
        {"/Doc/Sec", "", "s1 s2 s3"},
        {"//Para", "", "p1 p2 p3 p4"},
        {"//Sec[2]/Para", "", "p4"},
        {"/*/Sec[last()]", "", "s3"},
        {"/*[last()]", "", "doc"},
        {"Para", "s1", "p1 p2"},
        {"Para", "", ""},
        {"descendant::Para", "s1", "p1 p2 p3"},
        {"descendant-or-self::Sec", "s1", "s1"},
        {"descendant::Para[1]", "s1", "p1 p3"},
        {"child::*", "s2", "t2 p4"},
        {"parent::Doc", "s1", "doc"},
        {"..", "p3", "n1"},
        {"ancestor::*", "p3", "n1 s1 doc"},
        {"ancestor::*[1]", "p3", "n1"},
        {"ancestor::*[last()]", "p3", "doc"},
        {"ancestor-or-self::Para[1]", "p3", "p3"},
        {"preceding-sibling::*", "n1", "p2 p1 t1"},
        {"preceding-sibling::*[1]", "n1", "p2"},
        {"preceding-sibling::Para[last()]", "n1", "p1"},
        {"following-sibling::*", "t1", "p1 p2 n1"},
        {"following-sibling::Para[2]", "t1", "p2"},
        {"following::Para", "p1", "p2 p3"},
        {"following::*", "n1", ""},
        {"preceding::Para", "n1", "p1 p2"},
        {"self::Sec", "s2", "s2"},
        {"self::Para", "s2", ""},
        {".", "s2", "s2"},
        {"@Id", "s1", "s1@0"},
        {"@*", "s1", "s1@0 s1@1 s1@2"},
        {"//Sec/@Id", "", "s1@0 s2@0 s3@0"},
        {"//Para/text()", "", "? ? ? ?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(all(c.expr, c.context), c.expected) << c.expr << " from " << c.context;
}

} // namespace
