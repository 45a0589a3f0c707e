// attr_settings_test.cpp -- attribute settings: names, reading them from
// the settings document, matching elements and the values they give.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "platform/sim/os/runtime_env.h"
#include "tests/support/attr_settings_doc.h"
#include "tests/support/sim_test.h"
#include "tools/attr_settings.h"
#include "tools/auto_populate.h"

namespace {

using hvtest::AttrSettingRow;
using hvtest::E;
using hvtest::T;

// Copies the list's first len entries into a vector so that EXPECT_EQ can compare and print them;
// a null entry becomes an empty string.
std::vector<std::string> items(const F_StringsT &list)
{
    std::vector<std::string> out;
    for (UIntT i = 0; i < list.len; ++i)
        out.push_back(list.val[i] ? list.val[i] : "");
    return out;
}

// Builds a list by pushing each string in order. The caller owns the result and frees it with
// hv_StringsFree, as every test here does.
F_StringsT listOf(const std::vector<std::string> &v)
{
    F_StringsT l;
    hv_StringsInit(&l, 0, 0);
    for (const auto &s : v)
        hv_StringsPush(&l, s.c_str());
    return l;
}

// SetUp zeroes ar_BookWarningShown and TearDown frees the global ar_AttrSettings, so no test sees
// a flag or settings left over from an earlier test.
class AttrSettingsTest : public hvtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ar_BookWarningShown = 0;
    }
    void TearDown() override
    {
        ar_FreeAttrSettingList(&ar_AttrSettings);
        SimTest::TearDown();
    }
    void read(const std::vector<AttrSettingRow> &rows)
    {
        // Fails the test at once unless reading the document built from the rows reports 1.
        ASSERT_EQ(ar_ReadAttrSettings(hvtest::buildAttrSettingsDoc(session(), rows)), 1);
    }
    // A document with Para (Status defaults "Draft"), Note and chapter.
    F_ObjHandleT buildDoc()
    {
        // Kept as a member because values() and the tests look up elements through it by the names
        // given with as().
        builder = std::make_unique<hvtest::DocBuilder>(session(), "C:\\Docs\\guide.fm");
        builder->def("Para", "Body").attr("Para", "Status", FV_AT_STRING, {"Draft"}).attr("Para", "Author");
        builder->attr("Note", "Status").attr("chapter", "Status");
        // "lower" is a lower-case chapter, distinct from the root Chapter, and "text" is a bare
        // text node. This lets tests check exact tag matching and an element with no tag.
        return builder->build(E("Chapter", {E("Para", {T("x")}).as("para"), E("Note").as("note"),
                                            E("chapter").as("lower"), T("loose").as("text")}));
    }
    // Returns the values that ar_GetAttrSettingValues yields for the named element. It also passes
    // back the setting index the call returns and frees the temporary list.
    std::vector<std::string> values(F_ObjHandleT doc, const char *elem, const char *attr, IntT kind,
                                    IntT *index = nullptr)
    {
        F_StringsT out;
        hv_StringsInit(&out, 0, 0);
        IntT i = ar_GetAttrSettingValues(doc, (*builder)[elem], attr, &out, kind);
        if (index)
            *index = i;
        std::vector<std::string> v = items(out);
        hv_StringsFree(&out);
        return v;
    }
    std::unique_ptr<hvtest::DocBuilder> builder;
};

// Each row composes a name from the tags and parses it back. An empty tag list composes as "(all
// elements)" and parses to that single entry, not to an empty list.
TEST_F(AttrSettingsTest, NamesComposeAndParseBothWays)
{
    struct {
        std::vector<std::string> tags;
        const char *name;
    } rows[] = {
        {{"chapter", "section"}, "ID (chapter,section)"},
        {{}, "ID ((all elements))"},
        {{"Para"}, "ID (Para)"},
    };
    for (const auto &row : rows) {
        F_StringsT tags = listOf(row.tags);
        StringT name = ar_ComposeAttrSettingName("ID", &tags);
        EXPECT_STREQ(name, row.name);
        F_StringsT parsed;
        hv_StringsInit(&parsed, 0, 0);
        StringT attr = ar_ParseAttrSettingName(name, &parsed);
        EXPECT_STREQ(attr, "ID");
        std::vector<std::string> want = row.tags.empty() ? std::vector<std::string>{"(all elements)"} : row.tags;
        EXPECT_EQ(items(parsed), want) << row.name;
        // Frees both strings and both lists on every pass, since each pass allocates them anew.
        hv_StrFree(&attr);
        hv_StrFree(&name);
        hv_StringsFree(&parsed);
        hv_StringsFree(&tags);
    }
}

TEST_F(AttrSettingsTest, NamesWithoutATagPartOrEmptyParseAsTheyShould)
{
    struct {
        const char *name;
        const char *attr;
        std::vector<std::string> tags;
    } rows[] = {
        {"Status", "Status", {"(all elements)"}},
        {"Status ()", "Status", {"(all elements)"}},
        {"", "", {}},
        {"ThisIsAnERROR_ThisIsAnERROR ThisIsAnERROR_ThisIsAnERROR!", "", {}},
    };
    for (const auto &row : rows) {
        // Seeded with "stale", so a row that expects no "stale" shows that parsing replaces the
        // list rather than appending to it.
        F_StringsT tags = listOf({"stale"});
        StringT attr = ar_ParseAttrSettingName(row.name, &tags);
        EXPECT_STREQ(attr, row.attr) << row.name;
        EXPECT_EQ(items(tags), row.tags) << row.name;
        hv_StrFree(&attr);
        hv_StringsFree(&tags);
    }
}

TEST_F(AttrSettingsTest, ReadingKeepsEverySettingInDocumentOrder)
{
    // The integer fields follow the value lists as MakeDefaultsReal, DefaultsHandling and
    // RestrictFromEditor. Here "1", "2", "1" read as 1, 2 and 1.
    read({{"Status (Para)", "1", {"A", "<$year>"}, {"A", "B"}, "1", "2", "1"},
          {"Author", "junk", {}, {}, "", "", ""}});
    ASSERT_EQ(ar_AttrSettings.count, 2u);
    EXPECT_EQ(ar_AttrSettings.loaded, 1);
    const ar_AttrSetting &a = ar_AttrSettings.items[0];
    EXPECT_STREQ(a.Name, "Status (Para)");
    EXPECT_EQ(a.SettingsAreActive, 1);
    EXPECT_EQ(a.RestrictFromEditor, 1);
    EXPECT_EQ(a.MakeDefaultsReal, 1);
    EXPECT_EQ(a.DefaultsHandling, 2);
    EXPECT_EQ(items(a.AutoPopulateValues), (std::vector<std::string>{"A", "<$year>"}));
    EXPECT_EQ(items(a.Choices), (std::vector<std::string>{"A", "B"}));
    // Non-numeric and missing integers read 0: such a setting is inactive.
    const ar_AttrSetting &b = ar_AttrSettings.items[1];
    EXPECT_EQ(b.SettingsAreActive, 0);
    EXPECT_EQ(b.DefaultsHandling, 0);
    EXPECT_EQ(b.AutoPopulateValues.len, 0u);
}

TEST_F(AttrSettingsTest, AMissingGroupIsReportedAndLeavesNoSettings)
{
    // The first read loads one setting. The second, from a document without the group, must leave
    // count 0, so settings from the earlier read are dropped rather than kept.
    read({{"Status", "1", {"A"}}});
    ASSERT_EQ(ar_ReadAttrSettings(hvtest::buildAttrSettingsDoc(session(), {{"Status", "1", {"A"}}}, false,
                                                               "C:\\Settings\\other.fm")),
              1);
    EXPECT_EQ(ar_AttrSettings.count, 0u);
    EXPECT_EQ(ar_AttrSettings.loaded, 1);
    ASSERT_EQ(driver().alerts().size(), 1u);
    EXPECT_NE(driver().alerts()[0].text.find("A critical error occurred while reading attribute settings"),
              std::string::npos);
    // Document 0 leaves the list as it was.
    EXPECT_EQ(ar_ReadAttrSettings(0), 0);
    EXPECT_EQ(ar_AttrSettings.loaded, 1);
}

TEST_F(AttrSettingsTest, TextBetweenSettingsDoesNotTakeASettingsPlace)
{
    hvtest::DocBuilder b(session(), "C:\\Settings\\HV_Arbolet_Settings.fm");
    // The "\n" text nodes sit between the Attribute elements. A count of 2 with "Second" at index
    // 1 shows that they add no empty entries.
    F_ObjHandleT doc = b.build(E("Settings", {E("AttributeSettings", {E("GeneralAttributeSettings", {
        T("\n"), E("Attribute").set("Name", "First"), T("\n"), E("Attribute").set("Name", "Second")})})}));
    ASSERT_EQ(ar_ReadAttrSettings(doc), 1);
    ASSERT_EQ(ar_AttrSettings.count, 2u);
    EXPECT_STREQ(ar_AttrSettings.items[1].Name, "Second");
}

TEST_F(AttrSettingsTest, MatchingByTagAndAttribute)
{
    // Indexes 0 to 4 follow this order. Index 0 is inactive, and the nameless setting at index 3
    // matches none of the rows below.
    read({{"Status (Para)", "0", {"inactive"}},
          {"Status (Para,Note)", "1", {"active"}},
          {"Status ((ALL ELEMENTS))", "1", {"all"}},
          {"", "1", {"nameless"}},
          {"Author (Chapter)", "1", {"chapter"}}});
    F_ObjHandleT doc = buildDoc();
    struct {
        const char *elem, *attr;
        IntT found, active;
        std::vector<std::string> values;
    } rows[] = {
        // The inactive first setting is found but skipped for values.
        {"para", "Status", 0, 1, {"active"}},
        {"note", "Status", 1, 1, {"active"}},
        // Tags are exact: Chapter's setting is not chapter's; (all elements) in capitals is.
        {"lower", "Status", 2, 2, {"all"}},
        {"lower", "Author", -1, -1, {}},
        {"text", "Status", 2, 2, {"all"}},
        {"para", "Nonesuch", -1, -1, {}},
    };
    // found is the first setting that matches, even an inactive one. active is the first matching
    // active setting that supplies values. For para, setting 0 matches but is off, so found is 0
    // while the values come from setting 1.
    for (const auto &row : rows) {
        EXPECT_EQ(ar_FindAttrSetting(&ar_AttrSettings, doc, (*builder)[row.elem], row.attr), row.found)
            << row.elem << " " << row.attr;
        // Preset to 99 so the test proves the call writes -1 when no active setting matches.
        IntT index = 99;
        EXPECT_EQ(values(doc, row.elem, row.attr, ar_VALUES_AUTO_POPULATE, &index), row.values) << row.elem;
        EXPECT_EQ(index, row.active) << row.elem << " " << row.attr;
    }
}

TEST_F(AttrSettingsTest, DefinitionDefaultsJoinTheAutoPopulateValuesOnly)
{
    struct {
        const char *makeReal, *handling;
        const char *elem;
        std::vector<std::string> autoValues, choices;
    } rows[] = {
        // Defaults replace the values, variable text and all.
        {"1", "2", "para", {"Draft"}, {"c2026"}},
        // Defaults follow the expanded values.
        {"1", "1", "para", {"v2026", "Draft"}, {"c2026"}},
        // No definition defaults: the expanded values alone.
        {"1", "2", "note", {"v2026"}, {"c2026"}},
        {"0", "2", "para", {"v2026"}, {"c2026"}},
    };
    // A fixed clock makes <$year> expand to 2026, which gives "v2026" and "c2026".
    fmsim::setLocalClock(session(), {2026, 3, 5, 13, 5, 9});
    F_ObjHandleT doc = buildDoc();
    for (const auto &row : rows) {
        // Freed before each read so that only this row's single setting is present.
        ar_FreeAttrSettingList(&ar_AttrSettings);
        // With handling 2, Para's definition default "Draft" replaces the expanded values. With 1
        // it follows them. Note has no default, and makeReal 0 ignores defaults. Choices stay
        // "c2026" in every case.
        AttrSettingRow r{"Status (Para,Note)", "1", {"v<$year>"}, {"c<$year>"}, row.makeReal, row.handling};
        read({r});
        EXPECT_EQ(values(doc, row.elem, "Status", ar_VALUES_AUTO_POPULATE), row.autoValues)
            << row.makeReal << row.handling << row.elem;
        EXPECT_EQ(values(doc, row.elem, "Status", ar_VALUES_CHOICES), row.choices)
            << row.makeReal << row.handling << row.elem;
    }
}

} // namespace
