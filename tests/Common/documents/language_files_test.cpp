// language_files_test.cpp -- the translation layer with its language files:
// off as the plug-in ships it; switched on in a test, a language file made
// from the shipped template, filled in as a translator fills it, and read
// back into translated menus, dialogs and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/documents/language_file_template.h"
#include "Common/documents/language_files.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/documents/tables.h"
#include "Common/text/library_state.h"
#include "Common/text/lists.h"
#include "Common/ui/command_defs.h"
#include "Common/ui/dialog_translation.h"
#include "Common/ui/menu_translation.h"
#include "platform/sim/ui/menus.h"
#include "platform/sim/os/winfs.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/linked_plugin.h"
#include "tests/support/translation_fixture.h"

namespace {

using hvtest::LanguageTable;
using Texts = std::vector<std::string>;

// Passed to hv_TranslationInit and hv_TranslationListMenuLabels as the tag prefix; only commands
// and menus whose tags start with it are listed. Language files in the plug-in folder
// ("HV_Arbolet_Strings_General_German.fm") and each notice head carry the same text.
const char *kPrefix = "HV_Arbolet";
// The second folder searched for language files; the round trip saves its German file here, and
// the language list test shows files here are found along with those in the plug-in folder.
const char *kSecondFolder = "C:\\Lang";
// The title the menu table gets in a language file; the shipped-plug-in test builds the same title
// from its own prefix, "hvar - Menus and Commands".
const char *kMenuTable = "HV_Arbolet - Menus and Commands";

// A dialog with one item of every kind the translation looks at.
const char *kTestDialog = R"(
dialog tr_TestDialog
title "Test Dialog"
size 200 120
item 100 button   label="&OK" default size=50x14
item 101 checkbox label="~Keep backups" size=80x10
item 102 radio    label="Lines" group=1 size=80x10
item 103 tribox   label="Mixed" size=80x10
item 104 label    label="Name:" size=80x8
item 105 textbox  size=80x12
item 106 list     size=80x40
item 107 popup    size=80x40
item 108 image    image=logo size=10x10
item 109 button   label="Cancel" size=50x14
)";

// Turns a returned StringT into a std::string and frees the original, so each call needs no
// cleanup of its own. A null result becomes "(null)", which shows up in a failed expectation
// instead of building a std::string from a null pointer.
std::string take(StringT s)
{
    std::string out = s ? s : "(null)";
    hv_StrFree(&s);
    return out;
}

// Fills column 2 of every body row with the English text behind "DE:".
void translateAll(F_ObjHandleT doc, F_ObjHandleT table, const std::string &special = "",
                  const std::string &specialText = "")
{
    // Rows are walked from FP_FirstRowInTbl through FP_NextRowInTbl until the handle is 0.
    for (F_ObjHandleT row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl)) {
        // Heading rows hold the column titles, not texts to translate.
        if (F_ApiGetInt(doc, row, FP_RowType) != FV_ROW_BODY)
            continue;
        // Column 1 is the English source cell; the translation goes into the cell after it.
        std::string english = take(hv_CellGetText(doc, row, 1, 0, 0, 0));
        // For example, "Tools" becomes "DE:Tools", and with special "Cancel" the row gets
        // "Abbrechen". With the default arguments an empty English cell matches special "" and
        // gets an empty translation, not "DE:".
        std::string translated = english == special ? specialText : "DE:" + english;
        // hv_CellSetText takes a cell handle, so the second cell is reached from the row's first
        // cell via FP_NextCellInRow.
        F_ObjHandleT second = F_ApiGetId(doc, F_ApiGetId(doc, row, FP_FirstCellInRow), FP_NextCellInRow);
        hv_CellSetText(doc, table, second, 0, 0, translated.c_str(), 0);
    }
}

// Collects the text of one column from the body rows only, in table order; the tests compare it
// with the texts that were added.
Texts bodyColumn(F_ObjHandleT doc, F_ObjHandleT table, int column)
{
    Texts out;
    for (F_ObjHandleT row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row; row = F_ApiGetId(doc, row, FP_NextRowInTbl))
        if (F_ApiGetInt(doc, row, FP_RowType) == FV_ROW_BODY)
            out.push_back(take(hv_CellGetText(doc, row, column, 0, 0, 0)));
    return out;
}

// Each test gets a dialog fixture with tr_TestDialog registered, and the translation layer is
// switched off again after each test, so every test starts from the shipped state.
class LanguageFiles : public hvtest::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Without this resource openTestDialog finds no "tr_TestDialog" to open.
        dialogs().addResource(kTestDialog);
    }
    void TearDown() override
    {
        // Switching off before the base teardown leaves no language, cache or loader behind for
        // the next test.
        hvtest::switchTranslationOff();
        DialogTest::TearDown();
    }
    // Starts the layer with the plug-in prefix, the second folder and a starting language;
    // "German" makes the layer read that language's file at once.
    void switchOn(const char *language = "English") { hv_TranslationInit(kPrefix, kSecondFolder, language); }
    std::string pluginFile(const std::string &name) { return session().options().pluginFolder + "\\" + name; }
    void writeLanguageFile(const std::string &path, const std::vector<LanguageTable> &tables)
    {
        // The XML written is a language file with one table per LanguageTable; the simulated file
        // system holds it where the layer searches.
        fmsim::writeFile(session(), path, hvtest::languageFileXml(tables));
    }
    F_ObjHandleT openTestDialog()
    {
        F_ObjHandleT dlg = F_ApiOpenResource(FO_DialogResource, "tr_TestDialog");
        // EXPECT rather than ASSERT, because a fatal assertion cannot return a handle; on failure
        // the caller gets 0.
        EXPECT_NE(dlg, 0u);
        return dlg;
    }
    std::string label(F_ObjHandleT obj, int item = -1)
    {
        // Item -1 means the object itself, so one helper reads a dialog title, a menu label or a
        // command label.
        F_ObjHandleT o = item < 0 ? obj : F_ApiDialogItemId(obj, item);
        return hvtest::takeString(F_ApiGetString(0, o, FP_Label));
    }
    Texts entries(F_ObjHandleT dlg, int item)
    {
        // FP_Labels are the entries of a list or popup item; they are copied into a vector and the
        // API strings freed.
        F_StringsT l = F_ApiGetStrings(0, F_ApiDialogItemId(dlg, item), FP_Labels);
        Texts out = items(l);
        F_ApiDeallocateStrings(&l);
        return out;
    }
    void setEntries(F_ObjHandleT dlg, int item, std::initializer_list<const char *> values)
    {
        // Replaces the entries of a list or popup item with the given values.
        F_StringsT l = list(values);
        F_ApiSetStrings(0, F_ApiDialogItemId(dlg, item), FP_Labels, &l);
        hv_StringsFree(&l);
    }
    std::string text(F_ObjHandleT dlg, int item)
    {
        // FP_Text is the typed text of a text box, as opposed to the label of the other items.
        return hvtest::takeString(F_ApiGetString(0, F_ApiDialogItemId(dlg, item), FP_Text));
    }
};

// ---- The round trip ---------------------------------------------------

TEST_F(LanguageFiles, TemplateToTableToTranslatedMenusAndDialogs)
{
    // English as the starting language means no language file is read until one exists.
    switchOn();
    // The plug-in's menu (labelled with its own name, which stays), two of
    // its commands, and one of FrameMaker's own that is no business of ours.
    F_ObjHandleT menu = hv_DefineMenuTranslated("HV_Arbolet_Menu_Main", "HV_Arbolet");
    // The "&" in "&Tools" is not part of the collected label, as the listing below shows.
    F_ObjHandleT tools = hv_DefineMenuTranslated("HV_Arbolet_Menu_Tools", "&Tools");
    F_ObjHandleT edit = hv_DefineCommand(1, menu, "HV_Arbolet_Cmd_Edit", "&Edit Attributes...", "");
    F_ObjHandleT book = hv_DefineCommand(2, tools, "HV_Arbolet_Cmd_Book", "Process Book...", "");
    // Its tag lacks the prefix, so it is neither listed nor relabelled, though its label equals
    // one of ours.
    F_ObjHandleT other = hv_DefineCommand(3, 0, "Other_Cmd_Book", "Process Book...", "");

    F_StringsT menuLabels = {0, nullptr};
    // The expected order puts the commands first, then the menus, with the "&" marks stripped; the
    // main menu's own label "HV_Arbolet" is listed like any other.
    hv_TranslationListMenuLabels(&menuLabels, kPrefix, 1, 1, 1);
    EXPECT_EQ(items(menuLabels), (Texts{"Edit Attributes...", "Process Book...", "HV_Arbolet", "Tools"}));

    F_ObjHandleT dlg = openTestDialog();
    // Item 6 is the list and item 7 the popup; the popup's blank first entry stands for no choice.
    setEntries(dlg, 6, {"First", "Second"});
    setEntries(dlg, 7, {" ", "Draft", "Final"});
    // State 2 chooses "Final", the third popup entry counting from 0; the check after translating
    // shows the choice survives.
    F_ApiSetInt(0, F_ApiDialogItemId(dlg, 7), FP_State, 2);
    F_ApiSetString(0, F_ApiDialogItemId(dlg, 5), FP_Text, "Draft");
    F_StringsT dialogTexts = {0, nullptr};
    // The expected texts show the rules of the collection: the "&" of "&OK" goes but the "~" of
    // "~Keep backups" stays, "Draft" is taken once though both the text box and the popup hold it,
    // the popup's " " is left out, and the image item gives nothing.
    hv_DlgCollectTexts(&dialogTexts, dlg, 1, 1, 1, 1, 1);
    EXPECT_EQ(items(dialogTexts), (Texts{"Test Dialog", "OK", "~Keep backups", "Lines", "Mixed", "Name:", "Draft",
                                        "First", "Second", "Final", "Cancel"}));

    // The language file: the template, one table per group of texts.
    F_ObjHandleT doc = hv_TranslationOpenTemplate();
    // On failure hv_MsgBuffer holds the reason, as the template test shows.
    ASSERT_NE(doc, 0u) << hv_MsgBuffer;
    // A table handle of 0 asks for the table with this title, made from the template table when
    // the document has none yet.
    F_ObjHandleT menus = hv_TranslationAddRows(doc, 0, kMenuTable, &menuLabels);
    F_ObjHandleT texts = hv_TranslationAddRows(doc, 0, "Test Dialog", &dialogTexts);
    ASSERT_NE(menus, 0u);
    ASSERT_NE(texts, 0u);
    // The template table's single empty row is removed once real rows are added.
    EXPECT_EQ(bodyColumn(doc, menus, 1), items(menuLabels)) << "the template's empty row is gone";
    EXPECT_EQ(bodyColumn(doc, texts, 1), items(dialogTexts));
    EXPECT_EQ(hv_TblFind(doc, "Translation table template", "", 1) != 0, true) << "the template stays for more";
    // Adding again adds only what is new (ignoring case).
    F_StringsT more = list({"tools", "Help", ""});
    // The existing table is returned: "tools" matches "Tools" ignoring case, the empty string is
    // skipped, and only "Help" is new, so 4 rows become 5.
    EXPECT_EQ(hv_TranslationAddRows(doc, 0, kMenuTable, &more), menus);
    hv_StringsFree(&more);
    EXPECT_EQ(bodyColumn(doc, menus, 1).back(), "Help");
    EXPECT_EQ(bodyColumn(doc, menus, 1).size(), 5u);
    // "Help" is no label of ours any more: one row to mark.
    EXPECT_EQ(hv_TranslationMarkUnused(doc, menus, &menuLabels, 1), 1);
    translateAll(doc, menus);
    // "Cancel" gets a translation of its own, so the dialog test can tell one item apart from the
    // "DE:" rule.
    translateAll(doc, texts, "Cancel", "Abbrechen");
    // The language name comes from the file name, so listing the languages below gives "German".
    const std::string file = std::string(kSecondFolder) + "\\HV_Translation_German.fm";
    // The folder must exist before the document can be saved into it.
    fmsim::makeFolders(session(), kSecondFolder);
    ASSERT_NE(hv_DocSaveAs(doc, file.c_str()), 0u);
    ASSERT_EQ(hv_DocClose(doc, 0), 1);
    // Freed only now, because hv_TranslationMarkUnused above still read menuLabels.
    hv_StringsFree(&menuLabels);
    hv_StringsFree(&dialogTexts);

    // The file as saved: the unused row in red, the title shown.
    std::string saved = fmsim::readFile(session(), file).value_or("");
    // The unused row is marked by a red character format and colour in the saved XML.
    EXPECT_NE(saved.find("character-format=\"Red\" color=\"Red\">Help"), std::string::npos) << saved;

    F_StringsT languages = {0, nullptr};
    hv_TranslationListLanguages(&languages);
    EXPECT_EQ(items(languages), Texts{"German"});
    hv_StringsFree(&languages);

    // Switching the language relabels the plug-in's menus and commands.
    EXPECT_EQ(take(hv_TranslationSetLanguage(0, "german", 1, 1)), "german");
    EXPECT_EQ(label(edit), "DE:Edit Attributes...");
    EXPECT_EQ(label(book), "DE:Process Book...");
    EXPECT_EQ(label(tools), "DE:Tools");
    EXPECT_EQ(label(menu), "HV_Arbolet") << "the plug-in's own name stays";
    EXPECT_EQ(label(other), "Process Book...") << "not one of the plug-in's commands";
    // Loading the menu table opened the language file and closed it again, so no document for it
    // stays open.
    EXPECT_EQ(hv_DocFindByFile(file.c_str()), 0u) << "a language file opened to load a table is closed again";

    // The dialog in German, and back.
    EXPECT_EQ(hv_TranslateDialog(dlg, "Test Dialog", "Test Dialog", 0, 0, 1, 1, 1, 1), 12);
    EXPECT_EQ(label(dlg), "DE:Test Dialog");
    EXPECT_EQ(label(dlg, 0), "DE:OK");
    EXPECT_EQ(label(dlg, 1), "DE:~Keep backups");
    EXPECT_EQ(label(dlg, 9), "Abbrechen");
    EXPECT_EQ(text(dlg, 5), "DE:Draft");
    EXPECT_EQ(entries(dlg, 6), (Texts{"DE:First", "DE:Second"}));
    // The blank first entry is not translated.
    EXPECT_EQ(entries(dlg, 7), (Texts{" ", "DE:Draft", "DE:Final"}));
    EXPECT_EQ(F_ApiGetInt(0, F_ApiDialogItemId(dlg, 7), FP_State), 2) << "the choice stays chosen";
    // The same count comes back when reversing, and the texts return to their English form.
    EXPECT_EQ(hv_TranslateDialog(dlg, "Test Dialog", "Test Dialog", 0, 1, 1, 1, 1, 1), 12);
    EXPECT_EQ(label(dlg), "Test Dialog");
    EXPECT_EQ(label(dlg, 9), "Cancel");
    EXPECT_EQ(entries(dlg, 7), (Texts{" ", "Draft", "Final"}));
    F_ApiClose(dlg, 0);

    // Back to English: the labels return, as the table holds them (their
    // "&" marks were never part of the translated text).
    EXPECT_EQ(take(hv_TranslationSetLanguage(0, "English", 1, 1)), "English");
    EXPECT_EQ(label(edit), "Edit Attributes...");
    EXPECT_EQ(label(tools), "Tools");
    // An empty cache here shows that switching to English drops every table loaded for German.
    EXPECT_EQ(hv_TranslationCache.len, 0u) << "a language switch empties the cache";
    // Nothing in the round trip raised a notice.
    EXPECT_EQ(alertTexts(), Texts{});
}

// ---- Switched off, as shipped -------------------------------------------

class TranslationAsShipped : public hvtest::LinkedPluginTest {
protected:
    // The shipped plug-in must never have the layer on, so a test that switched it on switches it
    // off before the plug-in is unloaded.
    void TearDown() override
    {
        hvtest::switchTranslationOff();
        LinkedPluginTest::TearDown();
    }
};

TEST_F(TranslationAsShipped, StartUpNeverSwitchesTheLayerOnOrReadsALanguageFile)
{
    // A language file sits in the plug-in folder before start-up, so the checks below show
    // start-up ignores it and does not merely find nothing.
    std::string folder = session().options().pluginFolder;
    fmsim::writeFile(session(), folder + "\\HV_Translation_German.fm",
                     hvtest::languageFileXml({{"HV_Arbolet - Menus and Commands", {{"Help", "Hilfe"}}}}));
    startLinkedPlugin();
    // No init, no loader and no cached tables after start-up.
    EXPECT_EQ(hv_TranslationIsInit(), 0);
    EXPECT_EQ(hv_TranslationLoader, nullptr);
    EXPECT_EQ(hv_TranslationCache.len, 0u);

    // Every operation of the layer answers as switched off.
    F_StringsT languages = {0, nullptr};
    hv_TranslationListLanguages(&languages);
    EXPECT_EQ(languages.len, 0u);
    hv_StringsFree(&languages);
    F_IntsT objs = {0, nullptr};
    hv_TranslationListMenuObjects(&objs, "HV_Arbolet", 1, 1);
    EXPECT_EQ(objs.len, 0u);
    hv_IntsFree(&objs);
    StringT s = hv_TranslationFindFile("German", 0);
    EXPECT_STREQ(s, "");
    hv_StrFree(&s);
    s = hv_TranslationSetLanguage(0, "German", 1, 1);
    EXPECT_STREQ(s, "");
    hv_StrFree(&s);
    s = hv_TranslationChooseLanguage(1);
    EXPECT_STREQ(s, "");
    hv_StrFree(&s);
    EXPECT_EQ(hv_TranslationOpenFile(0, "German", hv_LANGUAGE_BOTH, 1, 1, 1), 0u);
    EXPECT_EQ(hv_TranslationOpenTemplate(), 0u);
    EXPECT_EQ(hv_TranslationLoadTable(0, "German", 0, "HV_Arbolet - Menus and Commands", "", 1), -1);
    F_ObjHandleT dlg = F_ApiOpenResource(FO_DialogResource, "hv_Dialog_DDown");
    EXPECT_EQ(hv_TranslateDialog(dlg, "Dialog", "Dialog", 1, 0, 1, 1, 1, 1), 0);
    // While off even a note is not kept.
    hv_TranslationSetNote("kept?");
    EXPECT_EQ(hv_TranslationNote, nullptr);
    F_ApiClose(dlg, 0);

    // Only the notice, the tilde stripping and the filler work while off.
    hv_TranslationAlert("A notice");
    ASSERT_FALSE(driver().alertTexts().empty());
    EXPECT_EQ(driver().alertTexts().back(), "-->  Translation Message <--\n\nA notice");
    s = hv_StrCopy("old");
    // The filler overwrites the old text with a fixed pattern whether or not the layer is on.
    hv_StrSetFiller(&s);
    EXPECT_STREQ(s, "yo yo yo yo yo yo yo yo yo yoy ");
    hv_StrFree(&s);
    // FrameMaker's own Element menu keeps its label.
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, F_ApiGetNamedObject(0, FO_Menu, "ElementMenu"), FP_Label)),
              "Element");
}

// The plug-in's own commands, with the layer switched on by the test after
// the plug-in started: the translation reaches the commands named as the
// layer expects ("hvar_Cmd_..."), here the version warning that a
// FrameMaker other than the one built for shows, and English gives the
// menus back as they were. The plug-in's other commands are named
// otherwise and keep their labels.
TEST_F(TranslationAsShipped, ThePluginsCommandsFollowALanguageSwitchedOnInATest)
{
    fmsim::Driver::Options options;
    // Major version 16 differs from the one the plug-in is built for, so the version warning
    // command is defined; its tag starts with "hvar_Cmd_".
    options.fmMajor = 16;
    startSession(options);
    startLinkedPlugin();
    // The menu tree as the plug-in set it up, to compare after switching to German and back.
    const std::string before = fmsim::menuTree(session());
    // An empty second folder leaves only the plug-in folder to search.
    hv_TranslationInit("hvar", "", "English");
    F_StringsT labels = {0, nullptr};
    hv_TranslationListMenuLabels(&labels, "hvar", 1, 1, 1);
    // Only the version warning has a tag with the "hvar" prefix that is listed; the tree in the
    // message shows what was there if that fails.
    ASSERT_EQ(labels.len, 1u) << before;
    EXPECT_STREQ(labels.val[0], "FRAMEMAKER VERSION WARNING!...");
    F_ObjHandleT doc = hv_TranslationOpenTemplate();
    ASSERT_NE(doc, 0u);
    F_ObjHandleT table = hv_TranslationAddRows(doc, 0, "hvar - Menus and Commands", &labels);
    ASSERT_NE(table, 0u);
    translateAll(doc, table);
    // Named as a dialogs file for the "hvar" prefix, it is the file found when switching to
    // German.
    const std::string file = session().options().pluginFolder + "\\hvar_Strings_Dialogs_German.fm";
    ASSERT_NE(hv_DocSaveAs(doc, file.c_str()), 0u);
    hv_DocClose(doc, 0);
    hv_StringsFree(&labels);

    EXPECT_EQ(take(hv_TranslationSetLanguage(0, "German", 1, 1)), "German");
    auto labelOf = [](const char *tag) {
        return hvtest::takeString(F_ApiGetString(0, F_ApiGetNamedObject(0, FO_Command, tag), FP_Label));
    };
    EXPECT_EQ(labelOf("hvar_Cmd_VersionWarning"), "DE:FRAMEMAKER VERSION WARNING!...");
    // Its tag is not of the "hvar_Cmd_" form, so it keeps its English label.
    EXPECT_EQ(labelOf("hvar_Process_Book"), "Process Book...");
    EXPECT_NE(fmsim::menuTree(session()), before);
    EXPECT_EQ(take(hv_TranslationSetLanguage(0, "English", 1, 1)), "English");
    // English restores the tree exactly as it was before German.
    EXPECT_EQ(fmsim::menuTree(session()), before);
}

// ---- Entries the loader meets -----------------------------------------

TEST_F(LanguageFiles, EmptyCellsAreSkippedAndTheFirstOfTwinsWins)
{
    // The rows give every case the loader meets: a twin ignoring case, a row with no translation,
    // a row with no English and an exact twin.
    writeLanguageFile(pluginFile("HV_Translation_German.fm"),
                      {{"Labels",
                        {{"Close", "Schliessen"},
                         {"close", "Zumachen"},       // a twin ignoring case
                         {"Open", ""},                // no translation yet
                         {"", "Leer"},                // no English
                         {"Save", "Sichern"},
                         {"Save", "Speichern"}}}});   // an exact twin
    // Switching on in German reads the file and caches the Labels table.
    switchOn("German");
    // Each row is hv_Translate(table, text, reverse, exact). For example, "CLOSE" inexact matches
    // the first row ignoring case and gives "Schliessen", but exact it matches nothing and comes
    // back as given; "Open" and "Leer" come back unchanged because their rows were skipped;
    // reverse "Speichern" still finds the exact twin and gives "Save".
    struct { const char *text; IntT reverse, exact; const char *expected; } rows[] = {
        {"Close", 0, 1, "Schliessen"}, {"close", 0, 1, "Zumachen"}, {"CLOSE", 0, 0, "Schliessen"},
        {"CLOSE", 0, 1, "CLOSE"},      {"Open", 0, 0, "Open"},      {"Leer", 1, 0, "Leer"},
        {"Save", 0, 0, "Sichern"},     {"Speichern", 1, 0, "Save"}, {"zumachen", 1, 0, "close"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(take(hv_Translate("labels", r.text, r.reverse, r.exact)), r.expected) << r.text;
    IntT t = hv_TranslationFindTable("Labels");
    ASSERT_GE(t, 0);
    // The cache holds four rows: both pairs of twins are kept and the rows with an empty cell are
    // dropped.
    EXPECT_EQ(items(hv_TranslationCache.val[t].choices), (Texts{"Close", "close", "Save", "Save"}));
    EXPECT_EQ(alertTexts(), Texts{});
}

TEST_F(LanguageFiles, OverLongEntriesComeBackWholeAndNoticesAreCutOnACharacter)
{
    // 3,000 and 5,000 bytes, both longer than the notice buffer, so a look-up that cut them short
    // would fail the equality checks.
    const std::string english(3000, 'e');
    std::string german;
    for (int i = 0; i < 2500; ++i)
        german += "\xc3\xa4";   // 5,000 bytes of a two-byte letter
    writeLanguageFile(pluginFile("HV_Translation_German.fm"), {{"Long", {{english, german}}}});
    switchOn("German");
    EXPECT_EQ(take(hv_Translate("Long", english.c_str(), 0, 1)), german);
    // The reverse look-up finds the long English text whole as well.
    EXPECT_EQ(take(hv_Translate("Long", german.c_str(), 1, 1)), english);

    // A notice longer than its 2,064-byte buffer is cut there, whole
    // characters only, and still shown.
    hv_TranslationAlert(german.c_str());
    std::vector<std::string> shown = alertTexts();
    ASSERT_EQ(shown.size(), 1u);
    const std::string head = "--> HV_Arbolet Translation Message <--\n\n";
    EXPECT_EQ(shown[0].compare(0, head.size(), head), 0);
    // The cut may drop one more byte rather than split a two-byte letter, so the notice is 2,062
    // or 2,063 bytes and still valid UTF-8.
    EXPECT_LE(shown[0].size(), 2063u);
    EXPECT_GE(shown[0].size(), 2062u);
    EXPECT_TRUE(hv_StrIsValidUTF8(shown[0].c_str()));
}

TEST_F(LanguageFiles, TranslationsHoldingConversionsAreShownAsTheyStand)
{
    // Printf conversions, including %n, that must reach the labels as plain text and never be read
    // as a format.
    const char *odd = "100%s %d%n%%";
    writeLanguageFile(pluginFile("HV_Translation_German.fm"),
                      {{kMenuTable, {{"Tools", odd}}}, {"Test Dialog", {{"OK", odd}, {"Test Dialog", odd}}}});
    // Messages come from the general strings file, not from the menu and dialog file.
    writeLanguageFile(pluginFile("HV_Arbolet_Strings_General_German.fm"),
                      {{"General Strings", {{"MSG_1", std::string(odd) + "\nline %s"}}}});
    switchOn("English");
    F_ObjHandleT tools = hv_DefineMenuTranslated("HV_Arbolet_Menu_Tools", "Tools");
    EXPECT_EQ(take(hv_TranslationSetLanguage(0, "German", 1, 1)), "German");
    EXPECT_EQ(label(tools), odd);
    F_ObjHandleT dlg = openTestDialog();
    // Only the title and the OK label have rows in the table, and 2 items are translated.
    EXPECT_EQ(hv_TranslateDialog(dlg, "Test Dialog", "Test Dialog", 0, 0, 1, 0, 0, 0), 2);
    EXPECT_EQ(label(dlg), odd);
    EXPECT_EQ(label(dlg, 0), odd);
    F_ApiClose(dlg, 0);
    // The message keeps both its newline and its conversions.
    EXPECT_EQ(take(hv_TranslateMessage("MSG_1")), std::string(odd) + "\nline %s");
    // Names and paths in the notices are text, too.
    EXPECT_EQ(hv_TranslationLoadTable(0, "German", 0, "No %s table %d", "", 1), -1);
    std::vector<std::string> shown = alertTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "--> HV_Arbolet Translation Message <--\n\nThe plugin was attempting to read the \"No %s table "
                        "%d\" table in the following language file:\n\n" +
                            pluginFile("HV_Translation_German.fm") +
                            "\n\n...but the table was not found. Therefore, some translations may not work "
                            "correctly.");
}

// ---- Tables, messages and languages -------------------------------------

TEST_F(LanguageFiles, AMissingTableIsSearchedOncePerLanguage)
{
    const std::string file = pluginFile("HV_Translation_German.fm");
    writeLanguageFile(file, {{"Labels", {{"Close", "Schliessen"}}}});
    switchOn("German");
    // "Later" is not in the file, so the text comes back unchanged and the table is remembered as
    // tried for German.
    EXPECT_EQ(take(hv_Translate("Later", "Open", 0, 0)), "Open");
    writeLanguageFile(file, {{"Labels", {{"Close", "Schliessen"}}}, {"Later", {{"Open", "Oeffnen"}}}});
    // The file now has the table, but the remembered miss keeps it from being read again.
    EXPECT_EQ(take(hv_Translate("Later", "Open", 0, 0)), "Open") << "not searched again";
    // Setting the same language again forgets the misses.
    EXPECT_EQ(take(hv_TranslationSetLanguage(0, "German", 0, 0)), "German");
    EXPECT_EQ(take(hv_Translate("Later", "Open", 0, 0)), "Oeffnen") << "a language switch searches again";
    // "English" reads no file at all.
    EXPECT_EQ(take(hv_TranslationSetLanguage(0, "English", 0, 0)), "English");
    // With English current the file is removed, yet the look-up below raises no notice, since
    // English reads nothing.
    fmsim::removeFile(session(), file);
    EXPECT_EQ(take(hv_Translate("Labels", "Close", 0, 0)), "Close");
    // English also keeps no list of tried tables.
    EXPECT_EQ(hv_TranslationTried.len, 0u);
    EXPECT_EQ(alertTexts(), Texts{});
}

TEST_F(LanguageFiles, MessagesAreReadByIdAndOnlyTheRecentOnesKept)
{
    std::vector<std::pair<std::string, std::string>> rows;
    // Forty messages plus one of several paragraphs, more than the cache keeps.
    for (int i = 1; i <= 40; ++i)
        rows.push_back({"MSG_" + std::to_string(i), "Nachricht " + std::to_string(i)});
    rows.push_back({"MSG_LINES", "eins\n\ndrei"});
    writeLanguageFile(pluginFile("HV_Arbolet_Strings_General_German.fm"), {{"General Strings", rows}});
    switchOn("German");
    // Lower-case ids find the upper-case rows, so ids are matched ignoring case.
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(take(hv_TranslateMessage(("msg_" + std::to_string(i)).c_str())), "Nachricht " + std::to_string(i));
    IntT t = hv_TranslationFindTable("General Strings");
    ASSERT_GE(t, 0);
    // After 30 look-ups 26 are held: MSG_5 through MSG_30, the first four having been dropped.
    EXPECT_EQ(hv_TranslationCache.val[t].choices.len, 26u) << "25 kept, then the new one";
    EXPECT_STREQ(hv_TranslationCache.val[t].choices.val[0], "MSG_5");
    // Thirty pairs held (as a whole-table load leaves them) are cut to the
    // 25 most recent before the next message's row is added.
    for (int i = 0; i < 4; ++i) {
        // Pairs are pushed onto both lists, so choices and defValues stay the same length.
        hv_StringsPush(&hv_TranslationCache.val[t].choices, ("OLD_" + std::to_string(i)).c_str());
        hv_StringsPush(&hv_TranslationCache.val[t].defValues, "alt");
    }
    ASSERT_EQ(hv_TranslationCache.val[t].choices.len, 30u);
    // Thirty held pairs are cut to the 25 most recent, leaving MSG_10 to MSG_30 and OLD_0 to
    // OLD_3, and MSG_40 becomes the 26th, checked just below.
    EXPECT_EQ(take(hv_TranslateMessage("MSG_40")), "Nachricht 40");
    EXPECT_EQ(hv_TranslationCache.val[t].choices.len, 26u);
    EXPECT_STREQ(hv_TranslationCache.val[t].choices.val[0], "MSG_10");
    EXPECT_STREQ(hv_TranslationCache.val[t].defValues.val[0], "Nachricht 10");
    EXPECT_STREQ(hv_TranslationCache.val[t].choices.val[25], "MSG_40");
    EXPECT_EQ(take(hv_TranslateMessage("MSG_LINES")), "eins\n\ndrei") << "paragraphs joined, the empty one kept";
    const std::string missing = hv_MISSING_MESSAGE_TEXT;
    // An unknown id comes back as the missing-message text followed by the id.
    EXPECT_EQ(take(hv_TranslateMessage("MSG_NONE")), missing + "MSG_NONE");
    EXPECT_EQ(alertTexts(), Texts{});
    // A messages file without the table tells it, once per look-up.
    writeLanguageFile(pluginFile("HV_Arbolet_Strings_General_German.fm"), {{"Other", rows}});
    EXPECT_EQ(take(hv_TranslateMessage("MSG_NONE")), missing + "MSG_NONE");
    EXPECT_EQ(alertTexts().size(), 1u);
}

TEST_F(LanguageFiles, LanguagesAreListedOnceAndLockFilesNever)
{
    const std::string stub = hvtest::languageFileXml({{"Labels", {}}});
    // German is spelled three ways; the lock files, the English file, the Italian general-only
    // file, the other prefix and the text file are not languages to list.
    for (const char *name : {"HV_Translation_German.fm", "HV_Translation_French.fm.lck", "HV_Translation_Dutch.lck",
                             "HV_Arbolet_Strings_Dialogs_german.fm", "HV_Arbolet_Strings_General_Italian.fm",
                             "HV_Translation_English.fm", "Other_Strings_Dialogs_Czech.fm", "notes.txt"})
        fmsim::writeFile(session(), pluginFile(name), stub);
    // The dot in "pt.BR" belongs to the language name and is not read as an extension.
    fmsim::writeFile(session(), std::string(kSecondFolder) + "\\HV_Translation_pt.BR.fm", stub);
    fmsim::writeFile(session(), std::string(kSecondFolder) + "\\HV_Translation_GERMAN.fm", stub);
    switchOn();
    F_StringsT languages = {0, nullptr};
    hv_TranslationListLanguages(&languages);
    // Each language once, in the spelling found first, and Italian missing, since it has only a
    // general strings file.
    EXPECT_EQ(items(languages), (Texts{"german", "pt.BR"})) << "each once, as first found";
    hv_StringsFree(&languages);
    // Each row is hv_TranslationFindFile(language, general): 0 asks for the GUI file, 1 for the
    // general strings file. Italian has only a general file, so its GUI search is empty; Dutch has
    // only a lock file, Czech only another prefix, and "pt.br" finds "pt.BR" ignoring case.
    struct { const char *language; IntT general; std::string path; } rows[] = {
        {"GERMAN", 0, pluginFile("HV_Arbolet_Strings_Dialogs_german.fm")},
        {"Italian", 1, pluginFile("HV_Arbolet_Strings_General_Italian.fm")},
        {"German", 1, pluginFile("HV_Translation_German.fm")},
        {"Italian", 0, ""},
        {"Dutch", 0, ""},
        {"Czech", 0, ""},
        {"pt.br", 0, std::string(kSecondFolder) + "\\HV_Translation_pt.BR.fm"},
        {"", 0, ""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(take(hv_TranslationFindFile(r.language, r.general)), r.path) << r.language;
}

TEST_F(LanguageFiles, OpeningALanguageFileTellsWhatIsMissing)
{
    writeLanguageFile(pluginFile("HV_Translation_German.fm"), {{"Labels", {}}});
    switchOn();
    // The 0 after the file kind says not to open a file that is not open already, so 0 comes back
    // without a notice.
    F_ObjHandleT doc = hv_TranslationOpenFile(0, "German", hv_LANGUAGE_BOTH, 0, 1, 1);
    EXPECT_EQ(doc, 0u) << "not open, and not to be opened";
    EXPECT_EQ(alertTexts(), Texts{});
    doc = hv_TranslationOpenFile(0, "German", hv_LANGUAGE_DIALOGS, 1, 1, 1);
    ASSERT_NE(doc, 0u);
    // The file is opened hidden, not on screen.
    EXPECT_EQ(F_ApiGetInt(0, doc, FP_IsOnScreen), 0);
    // A file already open is returned rather than opened again.
    EXPECT_EQ(hv_TranslationOpenFile(0, "German", hv_LANGUAGE_MESSAGES, 0, 1, 1), doc) << "the open one is taken";
    // French has no files, so one notice for each file kind is raised, as listed below.
    EXPECT_EQ(hv_TranslationOpenFile(0, "French", hv_LANGUAGE_BOTH, 1, 1, 1), 0u);
    // English has no GUI file by design; the only real lack is its strings file, as the notices
    // below say.
    EXPECT_EQ(hv_TranslationOpenFile(0, "English", hv_LANGUAGE_BOTH, 1, 1, 1), 0u);
    const std::string head = "--> HV_Arbolet Translation Message <--\n\n";
    EXPECT_EQ(alertTexts(),
              (Texts{head + "A GUI language file could not be found for the language:\n\nFrench",
                     head + "A \"strings\" language file could not be found for the language:\n\nFrench",
                     head + "For the GUI strings, \"English\" is built into the software and therefore does not have "
                            "a corresponding GUI file. However, there should at least be a general strings file.",
                     head + "A \"strings\" language file could not be found for the language:\n\nEnglish"}));
    hv_DocClose(doc, 0);
}

TEST_F(LanguageFiles, ALanguageWithoutAFileIsRefusedWithItsReason)
{
    switchOn();
    // French has no file and the empty name is refused too; the language stays English, with one
    // notice only, for French.
    EXPECT_EQ(take(hv_TranslationSetLanguage(0, "French", 1, 1)), "");
    EXPECT_EQ(take(hv_TranslationSetLanguage(0, "", 1, 1)), "");
    EXPECT_STREQ(hv_TranslationLanguage, "English");
    EXPECT_EQ(alertTexts(), Texts{"--> HV_Arbolet Translation Message <--\n\nThere appears to be no translation file "
                                  "available for the language you selected:\n\n'French'\n\nThe current language will "
                                  "remain as 'English.'"});
}

// ---- The language prompt ------------------------------------------------

TEST_F(LanguageFiles, TheLanguagePromptsCloseBoxIsCancel)
{
    writeLanguageFile(pluginFile("HV_Translation_German.fm"), {{"Labels", {{"Close", "Schliessen"}}}});
    switchOn();
    // The queued close box answers the prompt, and the result is empty, like Cancel.
    queue({Act::closeBox()});
    EXPECT_EQ(take(hv_TranslationChooseLanguage(1)), "");
    // The closed dialog shows what was offered: the current language in item 2 and, in item 3, a
    // blank entry, English and the one language with a file.
    fmsim::DialogSnapshot v = closedView("hv_Dialog_DDown");
    EXPECT_EQ(v.title, "Select Language");
    EXPECT_EQ(v.items[1].label, "Current language:");
    EXPECT_EQ(v.items[2].text, "English");
    EXPECT_EQ(v.items[3].entries, (Texts{" ", "English", "German"}));

    // The close box leaves the language as it was, and says nothing.
    queue({Act::closeBox()});
    // With 1 as first argument the language is asked for in the prompt instead of taken from the
    // name.
    EXPECT_EQ(take(hv_TranslationSetLanguage(1, "", 1, 1)), "");
    // Item 5 is Cancel, so choosing German and cancelling changes nothing.
    queue({Act::select(3, "German"), Act::click(5)});
    EXPECT_EQ(take(hv_TranslationSetLanguage(1, "", 1, 1)), "") << "Cancel";
    EXPECT_STREQ(hv_TranslationLanguage, "English");
    // Item 4 is OK; the German labels table is then read, as the look-up below shows.
    queue({Act::select(3, "German"), Act::click(4)});
    EXPECT_EQ(take(hv_TranslationSetLanguage(1, "", 1, 0)), "German");
    EXPECT_EQ(take(hv_Translate("Labels", "Close", 0, 0)), "Schliessen");
    queue({Act::click(4)});
    // With 0 English is not offered, and OK with no new choice gives the current language.
    EXPECT_EQ(take(hv_TranslationChooseLanguage(0)), "German") << "the current language is offered";
    EXPECT_EQ(closedView("hv_Dialog_DDown").items[3].entries, (Texts{" ", "German"}));
    EXPECT_EQ(alertTexts(), Texts{});
}

// ---- The template -------------------------------------------------------

TEST_F(LanguageFiles, ATemplateMissingOrWithoutItsTableIsReported)
{
    switchOn();
    // The template ships in the plug-in folder under hv_LANGUAGE_TEMPLATE_FILE; its text is kept
    // to be restored after the broken cases.
    const std::string path = pluginFile(hv_LANGUAGE_TEMPLATE_FILE);
    std::string shipped = fmsim::readFile(session(), path).value_or("");
    ASSERT_FALSE(shipped.empty()) << "the template is installed with the plug-in";

    // A missing template gives 0 and a message naming the path.
    fmsim::removeFile(session(), path);
    EXPECT_EQ(hv_TranslationOpenTemplate(), 0u);
    EXPECT_EQ(std::string(hv_MsgBuffer),
              "The plugin was unable to locate the template for language translation files at:\n\n" + path +
                  "\n\nMake sure that this file exists and is not corrupt. This action will abort.");

    // A template file without tables gives another message, and the file is closed again.
    fmsim::writeFile(session(), path, hvtest::languageFileXml({}));
    EXPECT_EQ(hv_TranslationOpenTemplate(), 0u);
    EXPECT_EQ(std::string(hv_MsgBuffer),
              "The plugin was unable to locate the necessary components in its language template  file. The file "
              "may have been manually altered. You may need to restore the original file from your  installation "
              "package. The file should be named:\n\nHV_TranslationFileTemplate.fm\n\n...and stored in the "
              "installation  area. This action will abort.");
    EXPECT_EQ(hv_DocFindByFile(path.c_str()), 0u) << "closed again";

    fmsim::writeFile(session(), path, shipped);
    F_ObjHandleT doc = hv_TranslationOpenTemplate();
    ASSERT_NE(doc, 0u);
    // The shipped template is recognised as holding its template table.
    EXPECT_EQ(hv_TranslationHasTemplate(doc), 1);
    // A copy after a paragraph given, with its title shown and named.
    F_ObjHandleT pgf = hv_TranslationCopyTemplateTable(doc, 0, "Copied");
    ASSERT_NE(pgf, 0u);
    F_ObjHandleT copy = hv_TblFindByAnchorPgf(doc, pgf);
    // The copy carries the template's tag "TranslationTableTemplate" and the title given.
    EXPECT_EQ(copy, hv_TblFind(doc, "Copied", "TranslationTableTemplate", 1));
    EXPECT_EQ(F_ApiGetInt(doc, copy, FP_TblTitlePosition), 1);
    EXPECT_EQ(bodyColumn(doc, copy, 1), Texts{""}) << "a copy keeps its empty row until rows are added";
    // Given a table, the name is not used, and a null list adds nothing; the copy keeps its empty
    // row.
    EXPECT_EQ(hv_TranslationAddRows(doc, copy, "ignored", nullptr), copy);
    EXPECT_EQ(bodyColumn(doc, copy, 1), Texts{""});
    // With a null list the copy's one empty row counts as unused.
    EXPECT_EQ(hv_TranslationMarkUnused(doc, copy, nullptr, 0), 1);
    // After a paragraph given: the copy stands right behind it, in front
    // of the tables that follow.
    F_ObjHandleT frame = F_ApiGetId(doc, F_ApiGetId(0, doc, FP_MainFlowInDoc), FP_FirstTextFrameInFlow);
    F_ObjHandleT intro = F_ApiGetId(doc, frame, FP_FirstPgf);
    // Given the first paragraph of the main flow, the copy is anchored right after it and becomes
    // the first table.
    F_ObjHandleT early = hv_TblFindByAnchorPgf(doc, hv_TranslationCopyTemplateTable(doc, intro, "Early"));
    ASSERT_NE(early, 0u);
    EXPECT_EQ(F_ApiGetId(0, doc, FP_FirstTblInDoc), early);
    EXPECT_EQ(F_ApiGetId(doc, early, FP_NextTblInDoc), hv_TblFind(doc, "Translation table template", "", 1));
    // A document of 0 gives 0.
    EXPECT_EQ(hv_TranslationCopyTemplateTable(0, 0, "x"), 0u);
    // A name no title could be found by again is refused, not copied anew
    // at every use.
    const std::string longName(101, 'n');
    F_StringsT one = list({"Text"});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(hv_TranslationCopyTemplateTable(doc, 0, longName.c_str()), 0u);
        EXPECT_EQ(hv_TranslationAddRows(doc, 0, longName.c_str(), &one), 0u);
    }
    // An empty name is refused as well.
    EXPECT_EQ(hv_TranslationAddRows(doc, 0, "", &one), 0u);
    hv_StringsFree(&one);
    const std::string longest(100, 'n');
    // Exactly 100 characters is accepted.
    EXPECT_NE(hv_TranslationCopyTemplateTable(doc, 0, longest.c_str()), 0u);
    F_StringsT titles = hv_TblGetTitlesByTag(doc, "TranslationTableTemplate", 1);
    // Titles in document order: "Early" in front of the template, and the copies made with no
    // paragraph after it.
    EXPECT_EQ(items(titles), (Texts{"Early", "Translation table template", "Copied", longest}));
    hv_StringsFree(&titles);
    // With the layer on, the note is kept, unlike while it is off.
    hv_TranslationSetNote("a note for the translator");
    EXPECT_STREQ(hv_TranslationNote, "a note for the translator");
    hv_DocClose(doc, 0);
}

} // namespace
