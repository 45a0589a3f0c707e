/*
 * menus.cpp -- the plug-in's command table and the placement of its menus
 * and commands (see menus.h).
 */
#include "tools/menus.h"

#include "Common/text/settings_lines.h"
#include "Common/text/strings.h"
#include "Common/ui/command_defs.h"
#include "tools/startup.h"

/* When a command of the table is defined. */
#define DEF_ALWAYS 0
// Compared with ar_FmMajorVersion in define_commands; the rows 2, 3, 4 and 12 carry it.
#define DEF_BELOW_FM9 1          /* FrameMaker major versions below 9 only */
#define DEF_WITH_SHORTCUT 2      /* only when its key gives a shortcut */
// Only row 61 carries it: defined when ar_FmMajorVersion differs from ar_BuiltForFmVersion.
#define DEF_OTHER_FM 3           /* only when FrameMaker is not the version built for */

// One command of the table; number is what the fill lists below name and what command_handle
// searches for.
typedef struct {
    IntT number;
    ConStringT tag;
    ConStringT label;
    ConStringT shortcut;    /* a fixed shortcut, or NULL */
    // When set, it replaces shortcut altogether: define_commands frees the fixed shortcut and asks
    // the settings lines for this key instead.
    ConStringT key;         /* the additional-settings key of the shortcut, or NULL */
    // One of the DEF_ values above; define_commands tests it before defining the row.
    IntT when;
} CommandRowT;

/* In order of definition. Tags are FrameMaker's names for the commands and
 * stay as they are, the blank in "hvar_Open Settings File" and the tag
 * that 30 and 62 share included: the dispatch goes by number. */
static const CommandRowT ar_CommandTable[] = {
    {1, "hvar_Test", "Test", "+t", NULL, DEF_ALWAYS},
    {15, "hvar_Test_2", "Arbolet Test 2", NULL, NULL, DEF_ALWAYS},
    {313, "hvar_Temp", "Extract parm and desc", NULL, NULL, DEF_ALWAYS},
    {323, "hvar_Temp_2", "Extract parm, desc, vvals", NULL, NULL, DEF_ALWAYS},
    {333, "hvar_Temp_3", "listize", NULL, NULL, DEF_ALWAYS},
    {17, "hvar_DeleteMasterPageBookwide", "Delete Master Pages By Name...", NULL, NULL, DEF_ALWAYS},
    {18, "hvar_DeleteUnusedMasterPages", "Delete Unused Master Pages...", NULL, NULL, DEF_ALWAYS},
    {19, "hvar_DeleteAllParagraphFormats", "Delete All Paragraph Formats...", NULL, NULL, DEF_ALWAYS},
    {20, "hvar_DeleteAllCharacterFormats", "Delete All Character Formats...", NULL, NULL, DEF_ALWAYS},
    {42, "hvar_CleanOutVarDefs", "Clean Out Variable Defs...", NULL, NULL, DEF_ALWAYS},
    {21, "hvar_CloseAllFiles", "Close All Files (No Save!)...", NULL, NULL, DEF_ALWAYS},
    {33, "hvar_SaveAsXML", "Save As XML", NULL, NULL, DEF_ALWAYS},
    {34, "hvar_SaveAsFM", "Save As FM", NULL, NULL, DEF_ALWAYS},
    {35, "hvar_CallClient", "Call Client...", NULL, NULL, DEF_ALWAYS},
    {36, "hvar_ReportIds", "Report IDs...", NULL, NULL, DEF_ALWAYS},
    {38, "hvar_LowerCaseGraphics", "Set Graphic Filenames To Lower Case", NULL, NULL, DEF_ALWAYS},
    {48, "hvar_TifToPng", "Convert Graphic Filenames From TIF To png", NULL, NULL, DEF_ALWAYS},
    {57, "hvar_FixTblBottoms", "Fix Table Bottom Rulings", NULL, NULL, DEF_ALWAYS},
    {41, "hvar_LowerCaseXRefTargets", "Set XRef Target Filenames To Lower Case", NULL, NULL, DEF_ALWAYS},
    {43, "hvar_SaveXMLBooxAsFM", "Refresh Book From XML...", NULL, NULL, DEF_ALWAYS},
    {55, "hvar_FixFirstCmdPage", "Fix First Command Pages...", NULL, NULL, DEF_ALWAYS},
    {56, "hvar_ProcessCmdManual", "Process Command Manual (Whole Nine Yards)...", NULL, NULL, DEF_ALWAYS},
    {47, "hvar_FindReplacer", "Launch Find/Replacer", NULL, NULL, DEF_ALWAYS},
    {49, "hvar_MakeHeadingRow", "Make First Body Row A Heading Row", NULL, NULL, DEF_ALWAYS},
    {2, "hvar_Config_Doc", "Reconfigure Current Window", "\\!dd", NULL, DEF_BELOW_FM9},
    {3, "hvar_Config_All_Docs", "Reconfigure All Windows", "\\!da", NULL, DEF_BELOW_FM9},
    {4, "hvar_Capture_Win_Settings", "Capture Preferred Window Settings...", NULL, NULL, DEF_BELOW_FM9},
    {12, "hvar_Book_To_Front", "Bring Book To Front", "\\!bb", NULL, DEF_BELOW_FM9},
    {5, "hvar_Edit_Settings", "General Settings...", NULL, NULL, DEF_ALWAYS},
    {6, "hvar_Expand_Elements", "HV AR - Expand Elements", NULL, "CMD_SHORTCUT_EXPAND_ELEMENTS", DEF_ALWAYS},
    {7, "hvar_Collapse_Elements", "HV AR - Collapse Elements", NULL, "CMD_SHORTCUT_COLLAPSE_ELEMENTS", DEF_ALWAYS},
    {9, "hvar_Refresh_EDD", "Reimport (Refresh) EDD", NULL, "CMD_SHORTCUT_REFRESH_EDD", DEF_ALWAYS},
    {8, "hvar_Toggle_Elem_Brackets", "Toggle Element Brackets", NULL, "CMD_SHORTCUT_TOGGLE_ELEM_BOUNDARIES",
     DEF_ALWAYS},
    {11, "hvar_Attr_Settings", "Attribute Settings...", NULL, NULL, DEF_ALWAYS},
    {32, "hvar_Auto_Insert_Settings", "Autoinsertion Settings (Haulwick)...", NULL, NULL, DEF_ALWAYS},
    {13, "hvar_Process_Book", "Process Book...", NULL, NULL, DEF_ALWAYS},
    {14, "hvar_Help_About", "About HV Arbolet...", NULL, NULL, DEF_ALWAYS},
    {16, "hvar_Srr_Warning", "Window Configuration README...", NULL, NULL, DEF_ALWAYS},
    {22, "hvar_FixTableHeadings", "Fix Table Titles...", NULL, NULL, DEF_ALWAYS},
    {58, "hvar_SplitParas", "Split Paragraphs Into Elements", NULL, NULL, DEF_ALWAYS},
    {23, "hvar_ExpandWholeTree", "Expand Whole Tree", NULL, "CMD_SHORTCUT_EXPAND_WHOLE_TREE", DEF_ALWAYS},
    {24, "hvar_CollapseWholeTree", "Collapse Whole Tree", NULL, "CMD_SHORTCUT_COLLAPSE_WHOLE_TREE", DEF_ALWAYS},
    {25, "hvar_SetBranchAtOneLevel", "Expose One Sublevel", NULL, "CMD_SHORTCUT_SET_BRANCH_ONE_LEVEL", DEF_ALWAYS},
    {26, "hvar_SetBranchAtTwoLevels", "Expose Two Sublevels", NULL, "CMD_SHORTCUT_SET_BRANCH_TWO_LEVELS",
     DEF_ALWAYS},
    {27, "hvar_SetBranchAtThreeLevels", "Expose Three Sublevels", NULL, "CMD_SHORTCUT_SET_BRANCH_THREE_LEVELS",
     DEF_ALWAYS},
    {28, "hvar_ExpandToElement", "HV AR - Expand Tree To Current Element", NULL,
     "CMD_SHORTCUT_EXPAND_TO_CURRENT_ELEM", DEF_ALWAYS},
    {29, "hvar_ExpandAttrs", "Expand Attribute Displays", NULL, "CMD_SHORTCUT_EXPAND_ALL_ATTRS", DEF_ALWAYS},
    {30, "hvar_ShowPopAttrs", "Show Pop. And Req. Attrs", NULL, "CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS",
     DEF_ALWAYS},
    {62, "hvar_ShowPopAttrs", "Show Pop. And Req. Attrs (All)", NULL, "CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL",
     DEF_WITH_SHORTCUT},
    {31, "hvar_CollapseAttrs", "Collapse Attribute Displays", NULL, "CMD_SHORTCUT_COLLAPSE_ALL_ATTRS", DEF_ALWAYS},
    {50, "hvar_LaunchAttrEditor_2", "Modeless Attribute Editor...", NULL, NULL, DEF_ALWAYS},
    {59, "hvar_Open Settings File", "Open Additional Settings File...", NULL, NULL, DEF_ALWAYS},
    {60, "hvar_RereadLocalSettings", "Re-read Additional Settings From File...", NULL, NULL, DEF_ALWAYS},
    {61, "hvar_Cmd_VersionWarning", "FRAMEMAKER VERSION WARNING!...", NULL, NULL, DEF_OTHER_FM},
    {44, "hvar_CopyAttrs", "HV AR - Copy Attributes", NULL, "CMD_SHORTCUT_COPY_ATTRS", DEF_ALWAYS},
    {45, "hvar_CopyMarkup", "HV AR - Copy All Markup", NULL, "CMD_SHORTCUT_COPY_MARKUP", DEF_ALWAYS},
    {46, "hvar_PasteMarkup", "HV AR - Paste Markup", NULL, "CMD_SHORTCUT_PASTE_MARKUP", DEF_ALWAYS},
};
// Sizes DefinedT.commands, so row i of ar_CommandTable and commands[i] always stand for the same
// command.
#define COMMAND_COUNT ((IntT)(sizeof ar_CommandTable / sizeof ar_CommandTable[0]))

/* Items of a fill list: a command number, a separator (SEP(n) for
 * hvar_separatorN) or the list's submenu. */
#define SEP(n) (-(n))
// Above every command number of the table (the largest is 333), so a fill list can hold it beside
// command numbers without a clash; separators are negative.
#define SUBMENU 100000
// Separators are numbered 1 to 9 and stored at the same index; slot 0 is left unused, so SEP(n) in
// a fill list must keep n within 1..9.
#define SEPARATOR_COUNT 9

// The handles made by one ar_DefineMenus run, shared by every fill, set_availability and
// move_after call of that run.
typedef struct {
    F_ObjHandleT commands[COMMAND_COUNT];   /* by table row; 0 when not defined */
    F_ObjHandleT separators[SEPARATOR_COUNT + 1];
} DefinedT;

// Linear search of the table by number; 0 both for a number that is not in the table and for a row
// define_commands skipped, such as 2 on FrameMaker 9 or later.
static F_ObjHandleT command_handle(const DefinedT *defined, IntT number)
{
    for (IntT i = 0; i < COMMAND_COUNT; ++i)
        if (ar_CommandTable[i].number == number)
            return defined->commands[i];
    return 0;
}

/* Adds the items in order to menu; commands that were not defined are
 * left out. */
static void fill(F_ObjHandleT menu, const IntT *items, IntT count, const DefinedT *defined, F_ObjHandleT submenu)
{
    // The same separator object can be added to several menus: SEP(1) appears in the submenus, the
    // main menu and the context menus alike.
    for (IntT i = 0; i < count; ++i) {
        IntT item = items[i];
        // Tested before the sign check, so SUBMENU is never taken for a command number; lists
        // holding it are passed a nonzero submenu.
        if (item == SUBMENU)
            F_ApiAddMenuToMenu(menu, submenu);
        else if (item < 0)
            F_ApiAddCommandToMenu(menu, defined->separators[-item]);
        else if (command_handle(defined, item))
            F_ApiAddCommandToMenu(menu, command_handle(defined, item));
    }
}

// The value goes straight into FP_EnabledWhen; a command that was not defined is skipped rather
// than passed on as handle 0.
static void set_availability(const DefinedT *defined, IntT number, IntT value)
{
    F_ObjHandleT cmd = command_handle(defined, number);
    if (cmd)
        F_ApiSetInt(FV_SessionId, cmd, FP_EnabledWhen, value);
}

// previous 0 makes item the first of its menu; a 0 item, a command that was not defined, is
// ignored, so the moves below need no checks of their own.
static void move_after(F_ObjHandleT item, F_ObjHandleT previous)
{
    if (item)
        F_ApiSetId(FV_SessionId, item, FP_PrevMenuItemInMenu, previous);
}

#define COUNT(a) ((IntT)(sizeof(a) / sizeof((a)[0])))

// Rows are defined in table order; a skipped row leaves its commands slot as the caller set it,
// which is why ar_DefineMenus zeroes the slots first.
static void define_commands(const F_StringsT *lines, DefinedT *defined)
{
    for (IntT i = 0; i < COMMAND_COUNT; ++i) {
        const CommandRowT *row = &ar_CommandTable[i];
        if (row->when == DEF_BELOW_FM9 && ar_FmMajorVersion >= 9)
            continue;
        if (row->when == DEF_OTHER_FM && ar_FmMajorVersion == ar_BuiltForFmVersion)
            continue;
        StringT shortcut = hv_StrCopy(row->shortcut);
        if (row->key) {
            hv_StrFree(&shortcut);
            // The fixed shortcut is dropped even when the key finds nothing: the lookup's default
            // is "", so the command is then defined with no shortcut.
            shortcut = hv_SettingsGetShortcut(lines, row->key, "=", "");
        }
        // Row 62 is the only DEF_WITH_SHORTCUT row: without a
        // CMD_SHORTCUT_SHOW_POP_AND_REQ_ATTRS_ALL setting its slot stays 0.
        if (row->when == DEF_WITH_SHORTCUT && hv_StrIsEmpty(shortcut)) {
            hv_StrFree(&shortcut);
            continue;
        }
        // Row 61, the version warning, goes through hv_DefineCommandTranslated; every other row
        // goes through hv_DefineCommand.
        if (row->number == 61)
            defined->commands[i] = hv_DefineCommandTranslated(row->number, row->tag, row->label, shortcut);
        else
            defined->commands[i] = hv_DefineCommand(row->number, 0, row->tag, row->label, shortcut);
        // Each row's shortcut string is owned here and released once the command is defined.
        hv_StrFree(&shortcut);
    }
}

void ar_DefineMenus(const F_StringsT *lines, IntT placement, IntT noExpandCollapse)
{
    // Used for both the structure submenu and the book submenu, which therefore get the same
    // commands and the same separator 1.
    static const IntT submenuItems[] = {23, 24, 25, 26, 27, SEP(1), 29, 30, 31};
    static const IntT mainItems[] = {1, 43, 55, 56, SEP(1), 57, 35, 36, 38, 48, 41, 47, SEP(2),
                                     13, SEP(3), 50, SEP(4), 8, 9};
    static const IntT windowItems[] = {12, SEP(5), 2, 3, 4};
    static const IntT laterItems[] = {SEP(6), 5, 11, 59, 60, SEP(7), 22, 58, SEP(8), 19, 20, 18, 17, 42,
                                      SEP(9), 14, 61};
    static const IntT testItems[] = {SEP(7), 15, 313, 323, 333};
    static const IntT textContextItems[] = {SEP(1), 6, 28, 7, SUBMENU, SEP(2), 44, 45, 46, 33, 34, SEP(3)};
    static const ConStringT textContextMenus[] = {"!TableTextContextMenu", "!StructuredTextContextMenu"};
    DefinedT defined;
    // Holds "hvar_separator" plus one digit, since SEPARATOR_COUNT is 9.
    char name[32];
    F_ObjHandleT menu, submenu, bookSubmenu, target;
    IntT i;

    menu = F_ApiDefineMenu(ar_MENU_TAG, "HV Arbolet");
    submenu = F_ApiDefineMenu(ar_SUBMENU_TAG, "HV AR - More Expand/Collapse");
    bookSubmenu = F_ApiDefineMenu(ar_BOOK_SUBMENU_TAG, "HV AR - Expand/Collapse");

    // Needed before define_commands: rows it skips are never written, and fill and command_handle
    // treat 0 as "not defined".
    for (i = 0; i < COMMAND_COUNT; ++i)
        defined.commands[i] = 0;
    define_commands(lines, &defined);

    // Never read: SEP(n) is -n with n of at least 1, so fill indexes from 1 upward.
    defined.separators[0] = 0;
    for (i = 1; i <= SEPARATOR_COUNT; ++i) {
        F_Sprintf(name, sizeof name, "hvar_separator%d", (int)i);
        // Named, so the same nine separators are found again by these names; each is added to
        // several menus.
        defined.separators[i] = F_ApiNewNamedObject(FV_SessionId, FO_MenuItemSeparator, name);
    }

    fill(submenu, submenuItems, COUNT(submenuItems), &defined, 0);
    fill(bookSubmenu, submenuItems, COUNT(submenuItems), &defined, 0);

    // In the Element menu the plug-in menu and separator 1 are appended, then moved to the top:
    // menu first (previous 0), separator 1 right after it.
    if (placement == ar_MENU_IN_ELEMENT_MENU) {
        target = F_ApiGetNamedObject(FV_SessionId, FO_Menu, "ElementMenu");
        F_ApiAddMenuToMenu(target, menu);
        F_ApiAddCommandToMenu(target, defined.separators[1]);
        move_after(menu, 0);
        move_after(defined.separators[1], menu);
    } else {
        // Otherwise the menu goes to the main menu here and, after it is filled, to the book main
        // menu as well.
        F_ApiAddMenuToMenu(F_ApiGetNamedObject(FV_SessionId, FO_Menu, "!MakerMainMenu"), menu);
    }

    /* 61 stands in the later items even when it was not defined: fill
     * leaves it out. */
    fill(menu, mainItems, COUNT(mainItems), &defined, 0);
    // Commands 8 and 9 get FP_EnabledWhen 30; the window commands below get 26.
    set_availability(&defined, 8, 30);
    set_availability(&defined, 9, 30);
    // The same test that kept rows 2, 3, 4 and 12 out of define_commands, so these items are only
    // placed and enabled when they exist.
    if (ar_FmMajorVersion < 9) {
        fill(menu, windowItems, COUNT(windowItems), &defined, 0);
        set_availability(&defined, 2, 26);
        set_availability(&defined, 3, 26);
        set_availability(&defined, 4, 26);
    }
    fill(menu, laterItems, COUNT(laterItems), &defined, 0);
    fill(menu, testItems, COUNT(testItems), &defined, 0);

    /* Any place but the Element menu is the main menus', the book
     * window's too. */
    if (placement != ar_MENU_IN_ELEMENT_MENU)
        F_ApiAddMenuToMenu(F_ApiGetNamedObject(FV_SessionId, FO_Menu, "!BookMainMenu"), menu);

    // With noExpandCollapse only commands 6 and 7 are dropped; the expand/collapse submenu and the
    // copy and paste commands stay.
    target = F_ApiGetNamedObject(FV_SessionId, FO_Menu, "!StructureContextMenu");
    {
        // Unlike the text context menus, this list has no 28, 33 or 34.
        static const IntT withExpand[] = {SEP(1), 6, 7, SUBMENU, SEP(2), 44, 45, 46};
        static const IntT withoutExpand[] = {SEP(1), SUBMENU, SEP(2), 44, 45, 46};
        if (noExpandCollapse)
            fill(target, withoutExpand, COUNT(withoutExpand), &defined, submenu);
        else
            fill(target, withExpand, COUNT(withExpand), &defined, submenu);
    }

    /* The two text context menus begin with Save As XML, Save As FM and
     * a separator. */
    for (i = 0; i < COUNT(textContextMenus); ++i) {
        // Each text context menu has the whole list appended at its end first; the three moves
        // then lift 33, 34 and separator 3 to the top.
        target = F_ApiGetNamedObject(FV_SessionId, FO_Menu, textContextMenus[i]);
        fill(target, textContextItems, COUNT(textContextItems), &defined, submenu);
        // Worked order: 33 moves to first place, 34 after 33, separator 3 after 34, so the menu
        // begins 33, 34, separator, whatever it held before.
        move_after(command_handle(&defined, 33), 0);
        move_after(command_handle(&defined, 34), command_handle(&defined, 33));
        move_after(defined.separators[3], command_handle(&defined, 34));
    }

    /* The book context menu: Save As XML and a separator first, the book
     * submenu at the end. */
    target = F_ApiGetNamedObject(FV_SessionId, FO_Menu, "!BookContextMenu");
    {
        // Only 33 and separator 1 are appended here, so the two moves after the fill put them
        // first without touching the menu's own items.
        static const IntT bookItems[] = {33, SEP(1)};
        static const IntT bookEnd[] = {SEP(2), SUBMENU};
        fill(target, bookItems, COUNT(bookItems), &defined, 0);
        move_after(command_handle(&defined, 33), 0);
        move_after(defined.separators[1], command_handle(&defined, 33));
        // Appended after the moves, so separator 2 and the book submenu stay at the end of the
        // book context menu.
        fill(target, bookEnd, COUNT(bookEnd), &defined, bookSubmenu);
    }
}
