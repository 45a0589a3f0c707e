// auto_populate_test.cpp -- value variables at fixed clock times, the
// document's and book's paths, FrameMaker variables, templates, filling
// attributes from the settings and counting required attributes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/sim/core/faults.h"
#include "platform/sim/os/runtime_env.h"
#include "tests/support/attr_settings_doc.h"
#include "tests/support/sim_test.h"
#include "tools/attr_settings.h"
#include "tools/auto_populate.h"

namespace {

using hvtest::E;
using hvtest::T;

// Each test gets a fresh simulated session with one document at C:\Docs\Guide\intro.fm. Its Para
// carries Status, Author and a unique Id, and its Note carries an optional string Kind. The true
// flag on Id and the false flag on Kind give Para one required attribute and Note none, which
// CountingRequiredAttributes checks.
class AutoPopulateTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // The flag is global and survives from test to test in one process. Resetting it lets the
        // one-time missing-book alert fire again, so the alert count in
        // MissingBookIsReportedOncePerSessionAndNeverForThePreview does not depend on test order.
        ar_BookWarningShown = 0;
        builder = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\Guide\\intro.fm");
        builder->def("Para", "Body")
            .attr("Para", "Status")
            .attr("Para", "Author")
            .attr("Para", "Id", FV_AT_UNIQUE_ID, {}, 0, true)
            .attr("Note", "Kind", FV_AT_STRING, {}, 0, false);
        // The aliases para, note and text are how later tests reach these nodes through
        // (*builder)["..."]. Author starts as Kim so the overwrite rows can tell a kept value from
        // a replaced one.
        doc = builder->build(E("Chapter", {E("Para", {T("x")}).set("Author", "Kim").as("para"),
                                           E("Note").as("note"), T("text").as("text")}));
    }
    void TearDown() override
    {
        // ar_ReadAttrSettings fills this global list in AutoPopulationOverwritesOnlyWhenAsked;
        // freeing it after every test keeps one test's settings from reaching the next.
        ar_FreeAttrSettingList(&ar_AttrSettings);
        SimTest::TearDown();
    }
    // Expands with a second argument of 0 and requires a return of 1 even when the text cannot be
    // filled in. A null output becomes "(null)" so a comparison fails visibly, and the output is
    // freed here. bookMessage 0 is the preview mode that raises no alert.
    std::string expand(const std::string &text, F_ObjHandleT d, IntT bookMessage = 1)
    {
        StringT out = nullptr;
        EXPECT_EQ(ar_ExpandValueVariables(d, 0, text.c_str(), &out, bookMessage), 1);
        std::string s = out ? out : "(null)";
        hv_StrFree(&out);
        return s;
    }
    void variable(const std::string &name, const std::string &text)
    {
        // Adds a named variable format to the document; its FP_Fmt text is what <$var[name]>
        // expands to.
        builder->doc().addNamed(FO_VarFmt, name).store(FP_Fmt, text);
    }
    // Returns the values of the last attribute with that name, or an empty vector when the element
    // has none.
    std::vector<std::string> attr(F_ObjHandleT elem, const std::string &name)
    {
        std::vector<std::string> out;
        for (const auto &a : builder->doc().attributesOf(elem))
            if (a.name == name)
                out = a.values;
        return out;
    }

    std::unique_ptr<hvtest::DocBuilder> builder;
    F_ObjHandleT doc = 0;
};

TEST_F(AutoPopulateTest, ClockTokensAtFixedTimes)
{
    struct {
        fmsim::CivilTime at;
        const char *text, *expected;
    } rows[] = {
        // The 12-hour clock: 12 after midnight and after noon; am until noon.
        {{2026, 3, 5, 0, 30, 7}, "<$hour>|<$hour01>|<$hour24>|<$ampm>|<$a.m.p.m.>|<$AMPM>|<$A.M.P.M.>",
         "12|12|00|am|a.m.|AM|A.M."},
        {{2026, 3, 5, 12, 30, 7}, "<$hour>|<$hour01>|<$hour24>|<$ampm>|<$a.m.p.m.>|<$AMPM>|<$A.M.P.M.>",
         "12|12|12|pm|p.m.|PM|P.M."},
        {{2026, 3, 5, 13, 5, 9}, "<$hour>|<$hour01>|<$hour24>|<$minute>|<$minute00>|<$second>|<$second00>",
         "1|01|13|5|05|9|09"},
        {{2026, 3, 5, 13, 5, 9}, "<$daynum>|<$daynum01>|<$dayname>|<$shortdayname>",
         "5|05|Thursday|Thu"},
        {{2026, 3, 5, 13, 5, 9}, "<$monthnum>|<$monthnum01>|<$monthname>|<$shortmonthname>|<$year>|<$shortyear>",
         "3|03|March|Mar|2026|26"},
        // Every occurrence, the same second in both; capitals make no token.
        {{2026, 3, 5, 13, 5, 9}, "<$second>:<$second> <$Year> <$year", "9:9 <$Year> <$year"},
    };
    for (const auto &row : rows) {
        // The simulated clock is set before each row. For example, 00:30 gives <$hour> 12 but
        // <$hour24> 00, and 13:05:09 gives <$minute> 5 but <$minute00> 05.
        fmsim::setLocalClock(session(), row.at);
        EXPECT_EQ(expand(row.text, doc), row.expected) << row.text;
    }
}

TEST_F(AutoPopulateTest, ClockThatCannotBeReadGivesTheErrorText)
{
    // Every local-time read fails. The call still returns 1, but the date token becomes the error
    // text instead of being left as it is.
    fmsim::armFault(session(), fmsim::Fault::LocalTime, fmsim::kEveryCall);
    EXPECT_EQ(expand("<$year>", doc), "_!plugin_error!_");
}

TEST_F(AutoPopulateTest, DocumentAndBookTokens)
{
    // The book lists the chapter as c:\docs\guide\INTRO.fm, so it is still found as the document's
    // book although the case differs. The book tokens take their text from the book's own path.
    hvtest::DocBuilder(session(), "C:\\Books\\Manual.book").buildBook({"c:\\docs\\guide\\INTRO.fm"});
    EXPECT_EQ(expand("<$doc_filename_only>|<$doc_path_only>|<$doc_path_and_filename>", doc),
              "intro.fm|C:\\Docs\\Guide|C:\\Docs\\Guide\\intro.fm");
    EXPECT_EQ(expand("<$book_filename_only>|<$book_path_only>|<$book_path_and_filename>", doc),
              "Manual.book|C:\\Books|C:\\Books\\Manual.book");
    EXPECT_TRUE(driver().alerts().empty());
    // Without a document they all stay.
    EXPECT_EQ(expand("<$doc_filename_only> <$book_path_only>", 0), "<$doc_filename_only> <$book_path_only>");
}

TEST_F(AutoPopulateTest, MissingBookIsReportedOncePerSessionAndNeverForThePreview)
{
    // Preview mode leaves the token and raises no alert; the two later expansions with alerts on
    // raise exactly one between them.
    EXPECT_EQ(expand("<$book_path_only>", doc, 0), "<$book_path_only>");
    EXPECT_TRUE(driver().alerts().empty());
    EXPECT_EQ(expand("<$book_path_only>", doc), "<$book_path_only>");
    EXPECT_EQ(expand("<$book_filename_only>", doc), "<$book_filename_only>");
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_NE(driver().alerts()[0].text.find("unable to find an open book for the current document"),
              std::string::npos);
    EXPECT_NE(driver().alerts()[0].text.find("This is a one-time message."), std::string::npos);
}

TEST_F(AutoPopulateTest, VariablesExpandTheirTextOnly)
{
    variable("Product", "Arbolet");
    variable("Year", "<$year>");
    variable("Outer", "<$var[Product]> 2");
    variable("Self", "x<$var[Self]>");
    variable("Ping", "<$var[Pong]>");
    variable("Pong", "<$var[Ping]>");
    // With the clock set, <$year> would read 2026 if text brought in by a variable were scanned
    // for date tokens; the Year row shows that it is not.
    fmsim::setLocalClock(session(), {2026, 3, 5, 13, 5, 9});
    struct {
        const char *text, *expected;
    } rows[] = {
        {"<$var[Product]> and <$var[Product]>", "Arbolet and Arbolet"},
        // A date token brought in by a variable stays as it is.
        {"<$var[Year]>", "<$year>"},
        {"<$var[Outer]>", "Arbolet 2"},
        {"<$var[Nonesuch]>", "(can't get variable: Nonesuch)"},
        {"a <$var[Product] b", "a <$var[Product] b"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(expand(row.text, doc), row.expected) << row.text;
    // Variables that name themselves or each other end, the rest unexpanded.
    std::string self = expand("<$var[Self]>", doc);
    EXPECT_NE(self.find("<$var[Self]>"), std::string::npos);
    // Each round replaces <$var[Self]> with x<$var[Self]>, so several x come before the token that
    // is left when expansion stops.
    EXPECT_EQ(self.substr(0, 3), "xxx");
    std::string loop = expand("<$var[Ping]>", doc);
    // Ping and Pong swap each round, so the name that remains depends on how many rounds ran.
    EXPECT_TRUE(loop == "<$var[Ping]>" || loop == "<$var[Pong]>") << loop;
    // No document: every variable is missing.
    EXPECT_EQ(expand("<$var[Product]>", 0), "(can't get variable: Product)");
}

// A variable whose text names itself twice doubles the text each round:
// the expansion stops before the text outgrows its bound, the rest left
// unexpanded, instead of exhausting memory.
TEST_F(AutoPopulateTest, VariablesThatMultiplyStopAtTheTextBound)
{
    // Twice doubles its own token count each round. Two Big values make a text of 12000
    // characters, which may already pass the bound, so that row asks for no minimum length.
    variable("Twice", "<$var[Twice]><$var[Twice]>");
    variable("Big", std::string(6000, 'b'));
    struct {
        const char *text;
        size_t atLeast;   // the text grows as far as the bound allows
    } rows[] = {
        {"<$var[Twice]>", ar_VAR_EXPANDED_MAX / 2},
        {"<$var[Big]><$var[Big]>", 0},
    };
    for (const auto &row : rows) {
        std::string out = expand(row.text, doc);
        EXPECT_LE(out.size(), size_t(ar_VAR_EXPANDED_MAX)) << row.text;
        EXPECT_GE(out.size(), row.atLeast) << row.text;
        // Something is always left unexpanded once the bound stops the rounds.
        EXPECT_NE(out.find("<$var["), std::string::npos) << row.text;
    }
    // A text already past the bound still expands what does not lengthen it.
    variable("Short", "s");
    // Replacing the 13-character token with s shortens the text, so it is expanded even though the
    // input is already past the bound.
    std::string longText(ar_VAR_EXPANDED_MAX + 10, 'x');
    EXPECT_EQ(expand(longText + "<$var[Short]>", doc), longText + "s");
}

TEST_F(AutoPopulateTest, MissingVariableTextIsCutToItsBuffer)
{
    std::string name(300, 'n');
    // A 300-character name makes the missing-variable message longer than its buffer. The result
    // keeps the 21-character prefix and is cut to ar_VAR_MISSING_SIZE - 1 characters, one less
    // than the buffer for its terminator.
    std::string out = expand("<$var[" + name + "]>", doc);
    EXPECT_EQ(out.size(), size_t(ar_VAR_MISSING_SIZE - 1));
    EXPECT_EQ(out.substr(0, 21), "(can't get variable: ");
}

TEST_F(AutoPopulateTest, TokensAndNamesOfVariables)
{
    struct {
        const char *text, *word;
        IntT exact;
        const char *token, *name;
    } rows[] = {
        {"a <$var[One]> <$var[Two]>", "var", 1, "<$var[One]>", "One"},
        {"a <$VAR[One]>", "var", 1, "", ""},
        {"a <$VAR[One]>", "var", 0, "<$VAR[One]>", "One"},
        {"<$var[]>", "var", 1, "<$var[]>", ""},
        {"<$var[open", "var", 1, "", ""},
    };
    for (const auto &row : rows) {
        // exact 1 matches the word only with the same case, and 0 ignores case. An unterminated
        // token gives an empty string, and the name is whatever lies between the brackets, so
        // <$var[]> gives "". Both results are freed.
        StringT token = ar_FindVariableToken(row.text, row.word, row.exact);
        StringT name = ar_GetVariableName(token);
        EXPECT_STREQ(token, row.token) << row.text;
        EXPECT_STREQ(name, row.name) << row.text;
        hv_StrFree(&token);
        hv_StrFree(&name);
    }
}

TEST_F(AutoPopulateTest, TemplatesAreTheSeventeenInOrder)
{
    F_StringsT list;
    hv_StringsInit(&list, 0, 0);
    // The stale entry shows the list is replaced rather than appended to: the length is exactly
    // 17.
    hv_StringsPush(&list, "stale");
    ar_ListVariableTemplates(&list);
    ASSERT_EQ(list.len, 17u);
    EXPECT_STREQ(list.val[0], "<$doc_filename_only>");
    EXPECT_STREQ(list.val[11], "<$monthname> <$daynum>, <$year> <$hour>:<$minute00> <$a.m.p.m.>");
    EXPECT_STREQ(list.val[16], "<$var[varname]>");
    hv_StringsFree(&list);
}

TEST_F(AutoPopulateTest, AutoPopulationOverwritesOnlyWhenAsked)
{
    fmsim::setLocalClock(session(), {2026, 3, 5, 13, 5, 9});
    // Each row is "Attribute (Element)", a flag and its values. Id's flag of 0 means that setting
    // never writes, so Id stays empty in every row.
    ASSERT_EQ(ar_ReadAttrSettings(hvtest::buildAttrSettingsDoc(
                  session(), {{"Author (Para)", "1", {"<$doc_filename_only>"}},
                              {"Status (Para)", "1", {"A", "<$year>"}},
                              {"Kind (Note)", "1", {"<$var[Empty]>"}},
                              {"Id (Para)", "0", {"never"}}})),
              1);
    variable("Empty", "");
    struct {
        IntT overwrite;
        std::vector<std::string> author, status;
    } rows[] = {
        {0, {"Kim"}, {"A", "2026"}},
        {1, {"intro.fm"}, {"A", "2026"}},
    };
    for (const auto &row : rows) {
        // Author is reset to Kim before each row. Overwrite 0 keeps it and 1 replaces it with the
        // filename. Status has no value beforehand, so it is filled in both rows.
        builder->doc().element((*builder)["para"])->attrs = {{"Author", {"Kim"}}};
        ar_AutoPopulateAttributes(doc, (*builder)["para"], row.overwrite);
        EXPECT_EQ(attr((*builder)["para"], "Author"), row.author) << row.overwrite;
        EXPECT_EQ(attr((*builder)["para"], "Status"), row.status) << row.overwrite;
        EXPECT_TRUE(attr((*builder)["para"], "Id").empty());
    }
    // A setting whose values expand to nothing still writes its one empty value.
    ar_AutoPopulateAttributes(doc, (*builder)["note"], 1);
    EXPECT_EQ(attr((*builder)["note"], "Kind"), (std::vector<std::string>{""}));
}

TEST_F(AutoPopulateTest, CountingRequiredAttributes)
{
    EXPECT_EQ(ar_CountRequiredAttributes(doc, (*builder)["para"]), 1);
    EXPECT_EQ(ar_CountRequiredAttributes(doc, (*builder)["note"]), 0);
    EXPECT_EQ(ar_CountRequiredAttributes(doc, (*builder)["text"]), 0);
    // A zero document or a zero element gives -1, which is apart from the count of 0 given for a
    // text node or for Note.
    EXPECT_EQ(ar_CountRequiredAttributes(0, (*builder)["para"]), -1);
    EXPECT_EQ(ar_CountRequiredAttributes(doc, 0), -1);
}

} // namespace
