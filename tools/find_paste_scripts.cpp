/*
 * find_paste_scripts.cpp -- Launch Find/Replacer and the run of one
 * find-and-paste script from the scripts document.
 */
#include "tools/find_paste_scripts.h"

#include "Common/documents/attributes.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_tags.h"
#include "Common/documents/element_text.h"
#include "Common/documents/element_tree.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/text/api_errno.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/messages.h"
#include "tools/settings_store.h"

#define FIND_PASTE_TITLE "Find/Paster"
#define FIND_PASTE_PROMPT "Select the script to run"

/* The first element at or after child (a sibling chain) that has a tag;
 * runs of text between a script's steps are no steps. */
static F_ObjHandleT tagged_from(F_ObjHandleT doc, F_ObjHandleT child)
{
    while (child && !F_ApiGetId(doc, child, FP_ElementDef))
        child = F_ApiGetId(doc, child, FP_NextSiblingElement);
    return child;
}

static F_ObjHandleT first_tagged_child(F_ObjHandleT doc, F_ObjHandleT elem)
{
    return tagged_from(doc, F_ApiGetId(doc, elem, FP_FirstChildElement));
}

static F_ObjHandleT next_tagged_sibling(F_ObjHandleT doc, F_ObjHandleT elem)
{
    return tagged_from(doc, F_ApiGetId(doc, elem, FP_NextSiblingElement));
}

IntT ar_RunFindPasteScript(F_ObjHandleT target, F_ObjHandleT scripts, F_ObjHandleT script)
{
    IntT total = 0;
    F_ObjHandleT step;
    for (step = first_tagged_child(scripts, script); step; step = next_tagged_sibling(scripts, step)) {
        F_ObjHandleT find = first_tagged_child(scripts, step);
        F_ObjHandleT content = find ? next_tagged_sibling(scripts, find) : 0;
        StringT text;
        if (!content)
            continue;
        /* A copy FrameMaker refuses leaves the clipboard as it was: the
         * step is passed over rather than paste that over the text. */
        hv_ElemSetLocation(scripts, content, hv_SELECT_CONTENTS);
        hv_ApiErrnoClear();
        F_ApiCopy(scripts, 0);
        if (!hv_ApiErrnoOk(0))
            continue;
        text = hv_ElemGetText(scripts, find, 0, 0, 1, 0);
        total += hv_DocPasteOverText(target, text, 1);
        hv_StrFree(&text);
    }
    return total;
}

/* The element after elem in document order within root's tree, 0 past
 * its end. */
static F_ObjHandleT next_in_tree(F_ObjHandleT doc, F_ObjHandleT root, F_ObjHandleT elem)
{
    F_ObjHandleT next = F_ApiGetId(doc, elem, FP_FirstChildElement);
    while (!next && elem && elem != root) {
        next = F_ApiGetId(doc, elem, FP_NextSiblingElement);
        if (!next)
            elem = F_ApiGetId(doc, elem, FP_ParentElement);
    }
    return next;
}

/* The first script element of the "Main" flow whose first "Name" value is
 * the name byte for byte. Not the library's search by attribute value:
 * that takes "*" for any value, and would run the first script for it. */
static F_ObjHandleT find_script(F_ObjHandleT scripts, ConStringT name)
{
    F_ObjHandleT root = hv_DocGetRootElem(scripts, "Main", 0), e;
    for (e = root; e; e = next_in_tree(scripts, root, e)) {
        StringT tag = hv_ElemGetTag(scripts, e, 0), value = NULL;
        IntT found = hv_StrEquals(tag, ar_SCRIPT_TAG) &&
                     hv_AttrGetValue(scripts, e, ar_SCRIPT_NAME_ATTR, &value) >= 0 && hv_StrEquals(value, name);
        hv_StrFree(&tag);
        hv_StrFree(&value);
        if (found)
            return e;
    }
    return 0;
}

/* The names the scripts list offers: each tagged child's first "Name"
 * value that is not empty, in document order. */
static F_StringsT script_names(F_ObjHandleT scripts)
{
    F_StringsT all = {0, NULL}, names = {0, NULL};
    F_ObjHandleT list = hv_ElemFindByAttrValue(scripts, 0, ar_SCRIPTS_LIST_TAG, "*", "*", "Main");
    UIntT i;
    hv_StringsInit(&names, 0, 0);
    if (!list)
        return names;
    hv_AttrGetValuesOfChildren(scripts, list, ar_SCRIPT_NAME_ATTR, &all);
    for (i = 0; i < all.len; ++i)
        if (!hv_StrIsEmpty(all.val[i]))
            hv_StringsPush(&names, all.val[i]);
    hv_StringsFree(&all);
    return names;
}

void ar_LaunchFindReplacer(void)
{
    F_ObjHandleT target = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    F_ObjHandleT scripts, script;
    F_StringsT names;
    StringT chosen;
    IntT ok, total = 0;
    char text[64];
    if (!target) {
        ar_ShowMessage("No active document. Cannot continue");
        return;
    }
    scripts = hv_DocOpenArg5Off(ar_SettingsFiles.scriptsDocPath, hv_OPEN_SHOWN);
    if (!scripts) {
        ar_ShowMessage("Could not open the scripts document. Cannot continue");
        return;
    }
    if (scripts == target) {
        ar_ShowMessage("The active document is the scripts document. Cannot continue.");
        return;
    }
    hv_DocActivate(target);

    names = script_names(scripts);
    ok = hv_DlgRunDropDown(hv_DLG_VALUE_PROMPT, FIND_PASTE_TITLE, FIND_PASTE_PROMPT, "*", &names,
                           hv_DLG_WIDTH_NORMAL, "bogus_translation_table", 0);
    hv_StringsFree(&names);
    if (!ok)
        return;
    chosen = hv_DlgGetLastText(0);
    script = find_script(scripts, chosen);
    hv_StrFree(&chosen);
    if (script)
        total = ar_RunFindPasteScript(target, scripts, script);
    else
        ar_ShowMessage("Could not find the script element in the scripts file. Make sure you specified a valid script name.");
    F_Sprintf(text, sizeof text, "Total successful paste actions: %d", (int)total);
    ar_ShowMessage(text);
}
