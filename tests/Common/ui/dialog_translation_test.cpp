// dialog_translation_test.cpp -- dialogs and the plug-in's menus put
// through a label table already in the cache, as the translation layer
// does once it is switched on: what is translated, what is left alone,
// and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/text/lists.h"
#include "Common/ui/command_defs.h"
#include "Common/ui/dialog_translation.h"
#include "Common/ui/menu_translation.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/translation_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// item(n) counts from the first item, so item(0) is the button with id 100 and item(8) is the
// frame.
const char *kDialog = R"(
dialog tr_Kinds
title "Kinds"
size 200 120
item 100 button   label="&Apply" size=50x14
item 101 checkbox label="~Wrap" size=80x10
item 102 radio    label="R~ight" group=1 size=80x10
item 103 label    label="~Name:" size=80x8
item 104 textbox  size=80x12
item 105 list     size=80x40
item 106 popup    size=80x40
item 107 image    image=Apply size=10x10
item 108 frame    size=10x10
)";

class DialogTranslation : public hvtest::DialogTest {
protected:
    // Switches the layer on with a language and a plug-in prefix, puts two tables straight into
    // the cache, then opens the dialog. It also fills the list (item 5), the pop-up (item 6) and
    // the text box (item 4).
    void SetUp() override
    {
        DialogTest::SetUp();
        dialogs().addResource(kDialog);
        // The layer on with one table in the cache, and no files behind it.
        hv_TranslationOn = 1;
        hv_StrAssign(&hv_TranslationLanguage, "German");
        hv_StrAssign(&hv_TranslationPrefix, "HV_Arbolet");
        // In each pair the English text goes to choices and its translation to defValues at the
        // same index.
        addTable("Kinds", {{"Kinds", "Arten"}, {"Apply", "Anwenden"}, {"Name:", "Name (%s):"}, {"Wrap", "Umbruch"},
                           {"Text", "Text DE"}, {"One", "Eins"}, {"Two", "Zwei"}});
        addTable("HV_Arbolet - Menus And Commands",
                 {{"Tools", "Werkzeuge"}, {"HV_Arbolet", "Verboten"}, {"Find", "FIND"}, {"Go", "&Los"}});
        dlg_ = F_ApiOpenResource(FO_DialogResource, "tr_Kinds");
        ASSERT_NE(dlg_, 0u);
        F_StringsT l = list({"One", "Three"});
        F_ApiSetStrings(0, item(5), FP_Labels, &l);
        hv_StringsFree(&l);
        l = list({" ", "Two", "One"});
        F_ApiSetStrings(0, item(6), FP_Labels, &l);
        hv_StringsFree(&l);
        F_ApiSetString(0, item(4), FP_Text, "text");
    }
    // The dialog is closed before translation is switched off and the base fixture torn down.
    void TearDown() override
    {
        F_ApiClose(dlg_, 0);
        hvtest::switchTranslationOff();
        DialogTest::TearDown();
    }
    // hv_TranslationAddTable gives the new table's index in hv_TranslationCache, and the two lists
    // are filled side by side.
    static void addTable(const char *name, std::initializer_list<std::pair<const char *, const char *>> pairs)
    {
        IntT t = hv_TranslationAddTable(name);
        for (const auto &p : pairs) {
            hv_StringsPush(&hv_TranslationCache.val[t].choices, p.first);
            hv_StringsPush(&hv_TranslationCache.val[t].defValues, p.second);
        }
    }
    F_ObjHandleT item(int n) { return F_ApiDialogItemId(dlg_, n); }
    std::string label(F_ObjHandleT obj) { return hvtest::takeString(F_ApiGetString(0, obj, FP_Label)); }
    // Copies a list's entries into a vector and frees FrameMaker's copy.
    Texts entries(int n)
    {
        F_StringsT l = F_ApiGetStrings(0, item(n), FP_Labels);
        Texts out = items(l);
        F_ApiDeallocateStrings(&l);
        return out;
    }
    F_ObjHandleT dlg_ = 0;
};

TEST_F(DialogTranslation, OnlyTheKindsAskedForChange)
{
    // Labels always; the title, lists, pop-ups and text boxes only when asked.
    EXPECT_EQ(hv_TranslateDialog(dlg_, "Kinds", "Kinds", 0, 0, 0, 0, 0, 0), 1);
    // The call returned 1: only "&Apply" was found, so an '&' does not block the lookup while a
    // tilde does.
    EXPECT_EQ(label(item(0)), "Anwenden");
    EXPECT_EQ(label(item(1)), "~Wrap") << "a tilde is part of the text looked up";
    EXPECT_EQ(label(item(3)), "~Name:");
    EXPECT_EQ(label(dlg_), "Kinds");
    EXPECT_EQ(entries(5), (Texts{"One", "Three"}));
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, item(4), FP_Text)), "text");

    // Removing the tildes also turns "R~ight" into "Right", which has no entry and stays English.
    hv_DlgStripTildes(dlg_);
    EXPECT_EQ(label(item(1)), "Wrap");
    EXPECT_EQ(label(item(2)), "Right");
    EXPECT_EQ(label(item(3)), "Name:");
    EXPECT_EQ(label(item(0)), "Anwenden");

    // The table is named "kinds" and still matches. The 7 changes are the title, "Wrap", "Name:",
    // the text box, "One" in the list, and "Two" and "One" in the pop-up.
    EXPECT_EQ(hv_TranslateDialog(dlg_, "Kinds", "kinds", 0, 0, 1, 1, 1, 1), 7);
    EXPECT_EQ(label(dlg_), "Arten");
    EXPECT_EQ(label(item(1)), "Umbruch");
    // The translation's "%s" is not filled in.
    EXPECT_EQ(label(item(3)), "Name (%s):") << "shown as it stands";
    EXPECT_EQ(hvtest::takeString(F_ApiGetString(0, item(4), FP_Text)), "Text DE") << "compared ignoring case";
    EXPECT_EQ(entries(5), (Texts{"Eins", "Three"}));
    // The blank entry is left alone.
    EXPECT_EQ(entries(6), (Texts{" ", "Zwei", "Eins"}));

    // Back to English; and nothing back for a table never applied.
    EXPECT_EQ(hv_TranslateDialog(dlg_, "Kinds", "Kinds", 0, 1, 1, 1, 1, 1), 8);
    // The previous call reversed 8 texts: the 7 above plus the button changed at the start.
    EXPECT_EQ(label(dlg_), "Kinds");
    EXPECT_EQ(label(item(0)), "Apply");
    EXPECT_EQ(label(item(3)), "Name:");
    EXPECT_EQ(entries(6), (Texts{" ", "Two", "One"}));
    // The menus table yields no reversal here.
    EXPECT_EQ(hv_TranslateDialog(dlg_, "Kinds", "HV_Arbolet - Menus And Commands", 0, 1, 1, 1, 1, 1), 0);
    // English going forward, a dialog of 0, a table not there: nothing.
    hv_StrAssign(&hv_TranslationLanguage, "english");
    EXPECT_EQ(hv_TranslateDialog(dlg_, "Kinds", "Kinds", 0, 0, 1, 1, 1, 1), 0);
    hv_StrAssign(&hv_TranslationLanguage, "German");
    // A dialog of 0 and a table missing from the cache both return 0.
    EXPECT_EQ(hv_TranslateDialog(0, "Kinds", "Kinds", 0, 0, 1, 1, 1, 1), 0);
    EXPECT_EQ(hv_TranslateDialog(dlg_, "Kinds", "Missing", 0, 0, 1, 1, 1, 1), 0);
}

TEST_F(DialogTranslation, CollectedTextsAreDistinctAndNeverBlank)
{
    // out already holds "Apply". "&Apply" differs from it and is added, and labels keep their '&'
    // and '~'. The second call adds the title, the text box and the list and pop-up entries,
    // skipping "One" a second time and the blank entry.
    F_StringsT out = list({"Apply"});
    hv_DlgCollectTexts(&out, dlg_, 0, 0, 0, 0, 0);
    EXPECT_EQ(items(out), (Texts{"Apply", "&Apply", "~Wrap", "R~ight", "~Name:"}));
    hv_DlgCollectTexts(&out, dlg_, 1, 1, 1, 1, 1);
    EXPECT_EQ(items(out), (Texts{"Apply", "&Apply", "~Wrap", "R~ight", "~Name:", "Kinds", "text", "One", "Three",
                                 "Two"}));
    hv_StringsFree(&out);
}

TEST_F(DialogTranslation, MenusKeepThePluginsNameAndChangesOfCaseOnly)
{
    // Each tag begins with the plug-in prefix given below, except the third command's.
    F_ObjHandleT menu = hv_DefineMenuTranslated("HV_Arbolet_Menu_Top", "HV_&Arbolet");
    F_ObjHandleT debug = hv_DefineMenuTranslated("HV_Arbolet_Menu_Debug", "HV_Arbolet (!DEBUG!)");
    F_ObjHandleT tools = hv_DefineMenuTranslated("HV_Arbolet_Menu_Tools", "T&ools");
    F_ObjHandleT find = hv_DefineCommand(1, tools, "HV_Arbolet_Cmd_Find", "Find", "");
    F_ObjHandleT go = hv_DefineCommand(2, tools, "HV_Arbolet_Cmd_Go", "Go", "");
    F_ObjHandleT foreign = hv_DefineCommand(3, tools, "Other_Cmd_Go", "Go", "");
    F_IntsT objs = {0, nullptr};
    hv_TranslationListMenuObjects(&objs, "HV_Arbolet", 1, 0);
    EXPECT_EQ(objs.len, 2u);
    hv_IntsFree(&objs);
    hv_TranslationListMenuObjects(&objs, "HV_Arbolet", 0, 1);
    EXPECT_EQ(objs.len, 3u);
    hv_IntsFree(&objs);
    F_StringsT labels = {0, nullptr};
    // The labels come back in sorted order, without the command whose tag lacks the prefix.
    hv_TranslationListMenuLabels(&labels, "HV_Arbolet", 1, 1, 0);
    EXPECT_EQ(items(labels), (Texts{"Find", "Go", "HV_&Arbolet", "HV_Arbolet (!DEBUG!)", "T&ools"}));
    hv_StringsFree(&labels);

    // Labels holding the plug-in prefix stay, even though the table maps it to "Verboten".
    // "T&ools" matches "Tools" once the '&' is dropped. A prefixed "Go" becomes "&Los", while
    // "Other_Cmd_Go" is untouched.
    hv_TranslateMenus("HV_Arbolet", 1, 1, 0);
    EXPECT_EQ(label(menu), "HV_&Arbolet");
    EXPECT_EQ(label(debug), "HV_Arbolet (!DEBUG!)");
    EXPECT_EQ(label(tools), "Werkzeuge");
    EXPECT_EQ(label(find), "Find") << "a translation differing only in case changes nothing";
    EXPECT_EQ(label(go), "&Los");
    EXPECT_EQ(label(foreign), "Go");
    // With the flags (1,0,1), only the command returns to English.
    hv_TranslateMenus("HV_Arbolet", 1, 0, 1);
    EXPECT_EQ(label(go), "Go");
    EXPECT_EQ(label(tools), "Werkzeuge") << "menus not asked for";
}

} // namespace
