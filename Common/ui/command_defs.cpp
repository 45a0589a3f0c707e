/*
 * command_defs.cpp -- command and menu definition (see command_defs.h).
 */
#include "Common/ui/command_defs.h"

#include "Common/text/strings.h"
#include "Common/text/translation.h"

/* Appends the key characters to the label, one blank between neighbours:
 * "ea" gives "e a". Each step takes one whole UTF-8 character; an invalid
 * byte is skipped so the label stays valid text. */
static void spell_keys(StringT *label, ConStringT keys)
{
    // first keeps the blank out from before the first key.
    IntT first = 1;
    ConStringT p = keys;
    while (p && *p) {
        // Each pass copies the rest of the keys, and F_StrTruncEnc cuts the copy to one UTF-8
        // character. The byte length of that copy is how far p moves.
        StringT one = hv_StrCopy(p);
        F_StrTruncEnc(one, 1, FV_ENC_UTF8_ID);
        IntT n = (IntT)F_StrLen(one);
        // An empty cut means the byte at p began no character, so only that byte is stepped over
        // and nothing is appended.
        if (n == 0) {
            p++;
        } else {
            if (!first)
                hv_StrAppend(label, " ");
            hv_StrAppend(label, one);
            first = 0;
            p += n;
        }
        hv_StrFree(&one);
    }
}

F_ObjHandleT hv_DefineCommand(IntT cmd, F_ObjHandleT menu, ConStringT tag, ConStringT label,
                              ConStringT shortcut)
{
    StringT fullLabel = hv_StrCopy(label);
    StringT keys = hv_StrCopy("");
    StringT passed = hv_StrCopy(shortcut);
    ConStringT opening = NULL;

    if (!hv_StrIsEmpty(passed)) {
        // The C text "\\!" is a backslash and an exclamation mark. The Esc keys are everything
        // after that two-byte prefix, and passed goes to FrameMaker whole.
        if (F_StrIPrefix(passed, "\\!")) {
            opening = " (Esc ";
            hv_StrAssign(&keys, passed + 2);
        } else if (F_StrIPrefix(passed, "~") || F_StrIPrefix(passed, "^") || F_StrIPrefix(passed, "+")) {
            // Example: "^kx" is cut to two characters, "^k", which FrameMaker receives, and the
            // label gains " (Ctrl+k)".
            opening = passed[0] == '~' ? " (Alt+" : passed[0] == '^' ? " (Ctrl+" : " (Shift+";
            F_StrTruncEnc(passed, 2, FV_ENC_UTF8_ID);
            hv_StrAssign(&keys, passed + 1);
        } else {
            // Any other notation is cleared, so the command is defined without a shortcut.
            hv_StrAssign(&passed, "");
        }
    } else {
        hv_StrAssign(&passed, "");
    }
    // With a prefix but no key, such as "~" alone, the label stays bare while passed still holds
    // the prefix.
    if (opening && !hv_StrIsEmpty(keys)) {
        hv_StrAppend(&fullLabel, opening);
        spell_keys(&fullLabel, keys);
        hv_StrAppend(&fullLabel, ")");
    }

    // The two view names are copied so the list holds owned strings. They are freed once
    // FrameMaker has been called.
    StringT viewNames[2];
    viewNames[0] = hv_StrCopy(hv_VIEW_WYSIWYG);
    viewNames[1] = hv_StrCopy(hv_VIEW_AUTHOR);
    F_StringsT views;
    views.len = 2;
    views.val = viewNames;

    F_ObjHandleT handle;
    // A menu of 0 selects the call that defines the command without adding it anywhere.
    if (menu)
        handle = F_ApiDefineAndAddCommandEx(cmd, menu, tag, fullLabel, passed, &views);
    else
        handle = F_ApiDefineCommandEx(cmd, tag, fullLabel, passed, &views);

    hv_StrFree(&viewNames[0]);
    hv_StrFree(&viewNames[1]);
    hv_StrFree(&fullLabel);
    hv_StrFree(&keys);
    hv_StrFree(&passed);
    return handle;
}

/* New string: the label as the menu translation table gives it. */
static StringT menu_label(ConStringT label)
{
    // The table name is the translation prefix followed by the menu suffix.
    StringT table = hv_StrCopy(hv_TranslationPrefix);
    hv_StrAppend(&table, hv_MENU_TABLE_SUFFIX);
    StringT translated = hv_Translate(table, label, 0, 0);
    hv_StrFree(&table);
    return translated;
}

F_ObjHandleT hv_DefineCommandTranslated(IntT cmd, ConStringT tag, ConStringT label, ConStringT shortcut)
{
    StringT translated = menu_label(label);
    F_ObjHandleT handle = hv_DefineCommand(cmd, 0, tag, translated, shortcut);
    hv_StrFree(&translated);
    return handle;
}

F_ObjHandleT hv_DefineMenuTranslated(ConStringT tag, ConStringT label)
{
    StringT translated = menu_label(label);
    F_ObjHandleT handle = F_ApiDefineMenu(tag, translated);
    hv_StrFree(&translated);
    return handle;
}

IntT hv_RunFcode(IntT fcode)
{
    // F_ApiFcodes takes an array, so the single code is wrapped in an array of length one.
    IntT codes[1];
    codes[0] = fcode;
    return F_ApiFcodes(1, codes);
}

void hv_AddToMakerMenus(F_ObjHandleT menu, IntT docs, IntT books)
{
    static const struct {
        ConStringT shared;
        ConStringT inMenu;
        IntT forBooks;
    } shared[] = {
        {"!TarnhollowDocMenu", "!MakerMainMenu", 0},
        {"!TarnhollowDocViewOnlyMenu", "!ViewOnlyMainMenu", 0},
        {"!TarnhollowBookMenu", "!BookMainMenu", 1},
        {"!TarnhollowBookViewOnlyMenu", "!ViewOnlyBookMainMenu", 1},
    };
    // Each entry pairs a shared menu with FrameMaker's menu that holds it. forBooks decides
    // whether the docs flag or the books flag enables the entry.
    for (UIntT i = 0; i < sizeof shared / sizeof shared[0]; ++i) {
        if (!(shared[i].forBooks ? books : docs))
            continue;
        F_ObjHandleT target = F_ApiGetNamedObject(FV_SessionId, FO_Menu, shared[i].shared);
        // A shared menu that is not yet defined is made inside its holder under a fixed label.
        // When the holder is missing too, the entry is skipped.
        if (!target) {
            F_ObjHandleT parent = F_ApiGetNamedObject(FV_SessionId, FO_Menu, shared[i].inMenu);
            if (parent)
                target = F_ApiDefineAndAddMenu(parent, shared[i].shared, "Tarnhollow");
        }
        if (target)
            F_ApiAddMenuToMenu(target, menu);
    }
}
