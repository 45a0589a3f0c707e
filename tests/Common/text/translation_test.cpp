// translation_test.cpp -- the look-ups as the plug-in runs them: the
// layer off, every text coming back as the caller gave it; and the loader
// the documents layer installs, reached once per table.
#include <gtest/gtest.h>

#include <string>

#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"
#include "platform/fapi.h"

namespace {

// Frees results with hv_StrFree, and substitutes "<null>" so a null result fails the comparison.
std::string take(StringT s)
{
    std::string out = s ? s : "<null>";
    hv_StrFree(&s);
    return out;
}

TEST(Translation, LayerIsOffAndLooksUpNothing)
{
    // With no setup, the layer reports itself uninitialised. Finding and loading a table both give
    // -1, whatever the language, table or flags.
    EXPECT_EQ(hv_TranslationIsInit(), 0);
    EXPECT_EQ(hv_TranslationFindTable("General Strings"), -1);
    EXPECT_EQ(hv_TranslationFindTable("Process Book"), -1);
    EXPECT_EQ(hv_TranslationLoadTable(0, "German", 0, "Process Book", "", 1), -1);
    EXPECT_EQ(hv_TranslationLoadTable(0, "", 0, "bogus_translation_table", "", 0), -1);
}

TEST(Translation, LabelsComeBackUnchangedInBothDirections)
{
    // Every table name, including "" and "*", in both directions and with or without an exact
    // match, returns the label unchanged. A null text returns "".
    const char *tables[] = {"Process Book", "bogus_translation_table", "BOGUS_TRANSLATION_TABLE", "", "*"};
    for (const char *t : tables)
        for (int reverse = 0; reverse < 2; ++reverse)
            for (int exact = 0; exact < 2; ++exact)
                EXPECT_EQ(take(hv_Translate(t, "Cancel", reverse, exact)), "Cancel") << t;
    EXPECT_EQ(take(hv_Translate("Dialog", nullptr, 0, 0)), "");
}

TEST(Translation, MessagesReportThemselvesMissing)
{
    // The "General Strings" table and hv_TranslateMessage return this text followed by the id even
    // with the layer off. The table name matches regardless of case, and an empty id leaves the
    // text alone.
    const std::string missing =
        "MESSAGING ERROR: A message that should have appeared here could not be retrieved. "
        "See your User Guide and/or contact Tarnhollow for assistance. Message ID: ";
    EXPECT_EQ(take(hv_TranslateMessage("xpath_error_50105")), missing + "xpath_error_50105");
    EXPECT_EQ(take(hv_Translate("General Strings", "m1", 0, 1)), missing + "m1");
    EXPECT_EQ(take(hv_Translate("general strings", "m2", 1, 0)), missing + "m2");
    EXPECT_EQ(take(hv_TranslateMessage("")), missing);
}

TEST(Translation, InPlaceReplacesTheHeldString)
{
    StringT s = hv_StrCopy("OK");
    // Other tables leave "OK" as it is, while "General Strings" replaces the held string with the
    // missing-message text.
    hv_TranslateInPlace("Attribute Settings", &s, 0, 0);
    EXPECT_STREQ(s, "OK");
    hv_TranslateInPlace("General Strings", &s, 0, 0);
    EXPECT_NE(std::string(s).find("Message ID: OK"), std::string::npos);
    hv_StrFree(&s);
}

// A loader standing in for the language files: one German table.
int loaderCalls = 0;
// Counts every call and answers only German "Menus", returning -1 for anything else. It grows
// hv_TranslationCache by one entry with the English text in choices and the German in defValues at
// the same index, then returns the new entry's index and advances len.
IntT germanMenus(F_ObjHandleT, ConStringT language, F_ObjHandleT, ConStringT table, ConStringT, IntT)
{
    ++loaderCalls;
    if (!hv_StrEquals(language, "German") || !hv_StrEquals(table, "Menus"))
        return -1;
    F_AttributeDefsT *cache = &hv_TranslationCache;
    cache->val = (F_AttributeDefT *)F_Realloc(cache->val, (cache->len + 1) * sizeof(F_AttributeDefT), NO_DSE);
    F_AttributeDefT *entry = &cache->val[cache->len];
    *entry = F_AttributeDefT{};
    entry->name = hv_StrCopy("Menus");
    hv_StringsInit(&entry->choices, 0, 0);
    hv_StringsPush(&entry->choices, "Close");
    hv_StringsInit(&entry->defValues, 0, 0);
    hv_StringsPush(&entry->defValues, "Schliessen");
    return (IntT)cache->len++;
}

TEST(Translation, AnInstalledLoaderFillsTheStoreOncePerTable)
{
    // The layer is switched on, the language is set and the loader installed before any lookup;
    // teardown below undoes each of these.
    hv_TranslationOn = 1;
    hv_TranslationLanguage = hv_StrCopy("German");
    hv_TranslationLoader = germanMenus;
    loaderCalls = 0;

    // The first lookup finds no table in the cache and calls the loader: call 1.
    EXPECT_EQ(take(hv_Translate("Menus", "Close", 0, 1)), "Schliessen");
    // In the reverse direction, with the table named in lower case, the entry comes from the cache
    // and the loader is not called again.
    EXPECT_EQ(take(hv_Translate("menus", "Schliessen", 1, 1)), "Close") << "found in the store, not loaded again";
    EXPECT_EQ(take(hv_Translate("Dialogs", "Close", 0, 1)), "Close");
    // "Dialogs" is missing. The loader is called for "Close" (call 2) and not again for "Open",
    // which gives the count of 2.
    EXPECT_EQ(take(hv_Translate("Dialogs", "Open", 0, 1)), "Open") << "a missing table is tried once";
    EXPECT_EQ(loaderCalls, 2);

    hv_TranslationLoader = nullptr;
    EXPECT_EQ(hv_TranslationLoadTable(0, "German", 0, "Other", "", 0), -1) << "no loader, no table";
    // The cache, the list of tables tried and the language are released and reset, and the layer
    // is switched off, so later tests see it off.
    F_ApiDeallocateAttributeDefs(&hv_TranslationCache);
    hv_TranslationCache = F_AttributeDefsT{0, nullptr};
    hv_StringsFree(&hv_TranslationTried);
    hv_TranslationTried = F_StringsT{0, nullptr};
    hv_StrFree(&hv_TranslationLanguage);
    hv_TranslationOn = 0;
}

} // namespace
