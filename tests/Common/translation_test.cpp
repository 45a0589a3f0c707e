// translation_test.cpp -- the look-ups as the plug-in runs them: the
// layer off, every text coming back as the caller gave it.
#include <gtest/gtest.h>

#include <string>

#include "Common/strings.h"
#include "Common/translation.h"

namespace {

// Frees each result with hv_StrFree and shows null as "<null>".
std::string take(StringT s)
{
    std::string out = s ? s : "<null>";
    hv_StrFree(&s);
    return out;
}

TEST(Translation, LayerIsOffAndLooksUpNothing)
{
    // Nothing switches the layer on in these tests, so it stays uninitialised and every table
    // lookup or load gives -1.
    EXPECT_EQ(hv_TranslationIsInit(), 0);
    EXPECT_EQ(hv_TranslationFindTable("General Strings"), -1);
    EXPECT_EQ(hv_TranslationFindTable("Process Book"), -1);
    EXPECT_EQ(hv_TranslationLoadTable(0, "German", 0, "Process Book", "", 1), -1);
    EXPECT_EQ(hv_TranslationLoadTable(0, "", 0, "bogus_translation_table", "", 0), -1);
}

TEST(Translation, LabelsComeBackUnchangedInBothDirections)
{
    // Any table name, direction or exactness returns "Cancel" unchanged, and a null text returns
    // "".
    const char *tables[] = {"Process Book", "bogus_translation_table", "BOGUS_TRANSLATION_TABLE", "", "*"};
    for (const char *t : tables)
        for (int reverse = 0; reverse < 2; ++reverse)
            for (int exact = 0; exact < 2; ++exact)
                EXPECT_EQ(take(hv_Translate(t, "Cancel", reverse, exact)), "Cancel") << t;
    EXPECT_EQ(take(hv_Translate("Dialog", nullptr, 0, 0)), "");
}

TEST(Translation, MessagesReportThemselvesMissing)
{
    const std::string missing =
        "MESSAGING ERROR: A message that should have appeared here could not be retrieved. "
        "See your User Guide and/or contact Tarnhollow for assistance. Message ID: ";
    // The message table returns a fixed missing-message text with the id appended, with the table
    // name matched regardless of case. An empty id adds nothing.
    EXPECT_EQ(take(hv_TranslateMessage("xpath_error_50105")), missing + "xpath_error_50105");
    EXPECT_EQ(take(hv_Translate("General Strings", "m1", 0, 1)), missing + "m1");
    EXPECT_EQ(take(hv_Translate("general strings", "m2", 1, 0)), missing + "m2");
    EXPECT_EQ(take(hv_TranslateMessage("")), missing);
}

TEST(Translation, InPlaceReplacesTheHeldString)
{
    StringT s = hv_StrCopy("OK");
    // Only "General Strings" replaces the held string; other tables keep "OK".
    hv_TranslateInPlace("Attribute Settings", &s, 0, 0);
    EXPECT_STREQ(s, "OK");
    hv_TranslateInPlace("General Strings", &s, 0, 0);
    EXPECT_NE(std::string(s).find("Message ID: OK"), std::string::npos);
    hv_StrFree(&s);
}

} // namespace
