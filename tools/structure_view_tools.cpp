/*
 * structure_view_tools.cpp -- the Structure View tools and the special
 * select-all (see structure_view_tools.h).
 *
 * Every branch walk here is bounded to its start element's subtree: it
 * stops at the start's next sibling, or at its parent when it has none,
 * so a start without children touches nothing after it.
 */
#include "tools/structure_view_tools.h"

#include "Common/documents/book_walk.h"
#include "Common/documents/cancel.h"
#include "Common/documents/element_locations.h"
#include "Common/documents/element_tree.h"
#include "Common/documents/element_walk.h"
#include "Common/documents/maintenance.h"
#include "Common/documents/open_docs_table.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/strings.h"
#include "Common/ui/stock_dialogs.h"
#include "tools/additional_settings.h"
#include "tools/messages.h"

ar_SelectAllStateT ar_SelectAllState;

#define STATUS_TITLE "Expand/Collapse"
#define STATUS_TABLE "bogus_translation_table"
#define BRACKETS_BOOK_MESSAGE "Bracket toggling is not supported on a book-wide basis."
/* FrameMaker's function that opens the Structure View. */

#define SELECT_ALL_WARNING                                                                                 \
    "Your settings are configured to modify the normal behavior of the Ctrl+A shortcut. You can "        \
    "eliminate this change and/or prevent the appearance of this warning by editing the \"additional "   \
    "settings\" file. Would you like to open that file now?\n\nIf you like things the way they are, "    \
    "just click \"No\" to continue. This warning will not appear again this session."

void ar_InitSelectAllState(void)
{
    ar_SelectAllStateT fresh = {};
    ar_SelectAllState = fresh;
}

/* --------------------------------------------------------------------
 * The walk state is the library's and the XPath engine's too: each tool
 * walks inside hv_ElemWalkBegin and hv_ElemWalkEnd, which put it back. */

static IntT is_untagged(F_ObjHandleT doc, F_ObjHandleT elem)
{
    return elem && !F_ApiGetId(doc, elem, FP_ElementDef);
}

/* Where a walk of the start's subtree ends: the start's next sibling, or
 * its parent when it has none (0 at the top). */
static F_ObjHandleT branch_end(F_ObjHandleT doc, F_ObjHandleT start)
{
    F_ObjHandleT next = F_ApiGetId(doc, start, FP_NextSiblingElement);
    return next ? next : F_ApiGetId(doc, start, FP_ParentElement);
}

typedef void (*ElemActionT)(F_ObjHandleT doc, F_ObjHandleT start, F_ObjHandleT elem, IntT arg);

/* The action on start and on each element of its subtree in pre-order,
 * untagged text nodes only with `untagged`. The walk must be on with the
 * step code 1. */
static void walk_branch(F_ObjHandleT doc, F_ObjHandleT start, IntT untagged, ElemActionT act, IntT arg)
{
    F_ObjHandleT stop = branch_end(doc, start);
    F_ObjHandleT e = start;
    if (untagged || !is_untagged(doc, start))
        act(doc, start, start, arg);
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    hv_ElemWalkState.on = 1;
    for (;;) {
        e = hv_ElemWalkNext(doc, e);
        if (!e || e == stop)
            break;
        if (hv_ElemWalkState.stepCode == hv_WALK_UP)
            continue;          /* reached going up: already visited */
        if (untagged || !is_untagged(doc, e))
            act(doc, start, e, arg);
    }
}

/* Writes an element's integer property only when it differs. */
static void set_if_differs(F_ObjHandleT doc, F_ObjHandleT elem, IntT prop, IntT value)
{
    if (F_ApiGetInt(doc, elem, prop) != value)
        F_ApiSetInt(doc, elem, prop, value);
}

static void set_collapsed(F_ObjHandleT doc, F_ObjHandleT start, F_ObjHandleT elem, IntT value)
{
    (void)start;
    set_if_differs(doc, elem, FP_ElementIsCollapsed, value);
}

/* How many attribute displays the walks have written since it was last
 * cleared: a walk that wrote none needs no redraw. */
static UIntT displays_written = 0;

static void set_attr_display(F_ObjHandleT doc, F_ObjHandleT start, F_ObjHandleT elem, IntT value)
{
    (void)start;
    if (F_ApiGetInt(doc, elem, FP_AttrDisplay) != value) {
        F_ApiSetInt(doc, elem, FP_AttrDisplay, value);
        ++displays_written;
    }
}

static void do_nothing(F_ObjHandleT doc, F_ObjHandleT start, F_ObjHandleT elem, IntT value)
{
    (void)doc;
    (void)start;
    (void)elem;
    (void)value;
}

/* The per-element action of a mode and its value. */
static ElemActionT mode_action(IntT mode, IntT *value)
{
    switch (mode) {
    case ar_EXPAND_BRANCH:
    case ar_EXPAND_WHOLE_TREE: *value = 0; return set_collapsed;
    case ar_COLLAPSE_BRANCH:
    case ar_COLLAPSE_WHOLE_TREE: *value = 1; return set_collapsed;
    case ar_SHOW_ALL_ATTRS: *value = FV_ATTR_DISP_ALL; return set_attr_display;
    case ar_SHOW_POP_AND_REQ_ATTRS: *value = FV_ATTR_DISP_REQSPEC; return set_attr_display;
    case ar_HIDE_ATTRS: *value = FV_ATTR_DISP_NONE; return set_attr_display;
    default: *value = 0; return do_nothing;
    }
}

/* What a mode does after its branch walk. */
static void after_branch(IntT mode, F_ObjHandleT doc, F_ObjHandleT start)
{
    if (mode == ar_EXPAND_TO_ELEMENT) {
        for (F_ObjHandleT e = start; e; e = F_ApiGetId(doc, e, FP_ParentElement))
            set_if_differs(doc, e, FP_ElementIsCollapsed, 0);
        hv_ElemSelect(doc, start);
        /* Shows the tree as it now is; nothing when it is not open. */
        hv_DocReopenStructureView(0);
    } else if (mode >= ar_SHOW_ALL_ATTRS && mode <= ar_HIDE_ATTRS) {
        /* FrameMaker redraws an element's attribute display only when its
         * collapsed state changes: the start's goes over and back, so it
         * is written twice even when no display changed. */
        IntT collapsed = F_ApiGetInt(doc, start, FP_ElementIsCollapsed);
        F_ApiSetInt(doc, start, FP_ElementIsCollapsed, collapsed ? 0 : 1);
        F_ApiSetInt(doc, start, FP_ElementIsCollapsed, collapsed);
    }
}

/* --------------------------------------------------------------------
 * Which documents a tool works on. With an active book the active
 * document comes first when there is one, then the documents of the
 * components selected in the book window after it; a selected component
 * that is closed is passed over. */

typedef struct {
    F_ObjHandleT book;      /* the active book, 0 outside book mode */
    F_ObjHandleT doc;       /* the document being worked on, 0 at the end */
} DocRunT;

/* 0 when there is neither an active document nor an active book. */
static IntT run_begin(DocRunT *run)
{
    run->doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    run->book = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook);
    if (!run->doc && !run->book)
        return 0;
    if (run->book) {
        hv_OpenDocsTableBegin();
        if (!run->doc)
            run->doc = hv_BookGetSelectedDoc(run->book, 0, 0);
        hv_DlgStatusOpen(hv_DLG_STATUS, STATUS_TITLE, 0, STATUS_TABLE);
    }
    return 1;
}

static void run_show_status(const DocRunT *run)
{
    StringT path, name, line;
    if (!run->book)
        return;
    path = F_ApiGetString(FV_SessionId, run->doc, FP_Name);
    name = hv_PathGetFileName(run->doc, path);
    line = hv_StrPrintNew("Currently processing: %s", name);
    hv_DlgStatusSetLines("Performing expand/collapse action...", line, "", "Press Esc to cancel");
    hv_StrFree(&line);
    hv_StrFree(&name);
    F_ApiDeallocateString(&path);
}

/* After a document: the cancel poll; with a book the next document
 * unless the user cancelled. 0 at the end. */
static IntT run_next(DocRunT *run)
{
    IntT cancelled = hv_CheckUserCancel("");
    run->doc = (run->book && !cancelled) ? hv_BookGetSelectedDoc(run->book, run->doc, 0) : 0;
    return run->doc != 0;
}

static void run_end(const DocRunT *run)
{
    if (run->book) {
        hv_DlgStatusClose();
        hv_OpenDocsTableEnd();
    }
}

/* The start element: in book mode the main flow's highest-level element,
 * else the one given or the selected one. */
static F_ObjHandleT start_element(const DocRunT *run, F_ObjHandleT given)
{
    if (run->book)
        return hv_DocGetRootElem(run->doc, "Main", 0);
    return given ? given : hv_ElemGetSelected(run->doc, 1, 1);
}

/* --------------------------------------------------------------------
 * The tools. */

static void apply_mode(IntT mode, F_ObjHandleT doc, F_ObjHandleT start)
{
    IntT value;
    ElemActionT act = mode_action(mode, &value);
    if (mode == ar_EXPAND_WHOLE_TREE || mode == ar_COLLAPSE_WHOLE_TREE)
        start = hv_ElemGetTopAncestor(doc, start);
    if (!start)
        return;
    walk_branch(doc, start, 1, act, value);
    after_branch(mode, doc, start);
}

/* The engine on one given document, without the cancel poll, which its
 * caller makes. */
static void expand_collapse_doc(IntT mode, F_ObjHandleT doc, F_ObjHandleT elem)
{
    DocRunT run;
    run.book = 0;
    run.doc = doc;
    apply_mode(mode, doc, start_element(&run, elem));
}

void ar_ExpandCollapse(IntT mode, F_ObjHandleT doc, F_ObjHandleT elem)
{
    IntT walkOn = hv_ElemWalkBegin();
    DocRunT run;
    if (doc) {
        expand_collapse_doc(mode, doc, elem);
        hv_CheckUserCancel("");
    } else if (run_begin(&run)) {
        while (run.doc) {
            run_show_status(&run);
            apply_mode(mode, run.doc, start_element(&run, elem));
            run_next(&run);
        }
        run_end(&run);
    }
    hv_ElemWalkEnd(walkOn);
}

/* Expands an element lying less than `levels` below the start. */
static void expose_one(F_ObjHandleT doc, F_ObjHandleT start, F_ObjHandleT elem, IntT levels)
{
    IntT depth = hv_ElemGetDepth(doc, start, elem);
    if (depth >= 0 && depth < levels)
        set_if_differs(doc, elem, FP_ElementIsCollapsed, 0);
}

void ar_ExposeSublevels(IntT levels)
{
    IntT walkOn = hv_ElemWalkBegin();
    DocRunT run;
    if (run_begin(&run)) {
        while (run.doc) {
            F_ObjHandleT start;
            run_show_status(&run);
            start = start_element(&run, 0);
            if (start) {
                /* The engine's own document mode: the start's branch, or
                 * with a book the whole tree, collapsed first. Its cancel
                 * poll is this loop's, so that an Esc is not answered
                 * and then lost inside it. */
                expand_collapse_doc(run.book ? ar_COLLAPSE_WHOLE_TREE : ar_COLLAPSE_BRANCH, run.doc, start);
                set_if_differs(run.doc, start, FP_ElementIsCollapsed, 0);
                if (levels > 1)
                    walk_branch(run.doc, start, 0, expose_one, levels);
            }
            run_next(&run);
        }
        run_end(&run);
    }
    hv_ElemWalkEnd(walkOn);
}

void ar_ToggleElementBrackets(F_ObjHandleT doc)
{
    if (F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook)) {
        ar_ShowMessage(BRACKETS_BOOK_MESSAGE);
        return;
    }
    if (!doc)
        return;
    F_ApiSetInt(FV_SessionId, doc, FP_ElementBoundaryDisplay,
                F_ApiGetInt(FV_SessionId, doc, FP_ElementBoundaryDisplay) == 0 ? 1 : 0);
}

void ar_CollapseDocAttrDisplays(F_ObjHandleT doc)
{
    F_ObjHandleT root = doc ? hv_DocGetRootElem(doc, "", 0) : 0;
    IntT walkOn, value;
    ElemActionT act;
    if (!root)
        return;
    walkOn = hv_ElemWalkBegin();
    act = mode_action(ar_SHOW_POP_AND_REQ_ATTRS, &value);
    displays_written = 0;
    walk_branch(doc, root, 1, act, value);
    /* Every write of the collapsed state changes the document: the redraw
     * over and back would make a document that already showed these
     * displays ask to be saved when it is closed (and an XML one be
     * written again). */
    if (displays_written > 0)
        after_branch(ar_SHOW_POP_AND_REQ_ATTRS, doc, root);
    hv_CheckUserCancel("");
    hv_ElemWalkEnd(walkOn);
}

/* The element a select-all works on, from the selection's ends. */
static F_ObjHandleT select_all_target(F_ObjHandleT doc, const F_ElementRangeT *sel)
{
    F_ObjHandleT p = sel->beg.parentId, a = sel->beg.childId, b = sel->end.childId;
    if (b != a)
        return p;
    if (!a) {
        F_ObjHandleT last = F_ApiGetId(doc, p, FP_LastChildElement);
        return is_untagged(doc, last) ? last : p;
    }
    if (sel->beg.offset <= 0 && sel->end.offset <= 0) {
        F_ObjHandleT prev;
        if (is_untagged(doc, a))
            return a;
        prev = F_ApiGetId(doc, a, FP_PrevSiblingElement);
        return is_untagged(doc, prev) ? prev : p;
    }
    return a;
}

IntT ar_SpecialSelectAll(F_ObjHandleT doc)
{
    F_ElementRangeT sel;
    F_ObjHandleT t;
    IntT behaviour = ar_AdditionalSettings.selectAllMode;
    IntT firstPress;
    if (!doc)
        doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    if (!doc || F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveBook))
        return 0;
    sel = F_ApiGetElementRange(FV_SessionId, doc, FP_ElementSelection);
    if (!sel.beg.parentId && !sel.beg.childId)
        return 0;
    if (behaviour != ar_SELECT_ALL_ELEMENT && behaviour != ar_SELECT_ALL_FLOW)
        return 0;
    firstPress = !hv_ElemRangeEquals(&sel, &ar_SelectAllState.lastSelection);
    if (behaviour == ar_SELECT_ALL_ELEMENT && !firstPress)
        return 0;

    if (ar_AdditionalSettings.CTRL_A_DO_INITIAL_WARNING && !ar_SelectAllState.warningShown) {
        if (ar_AskYesNo(SELECT_ALL_WARNING))
            ar_OpenAdditionalSettingsFile();
        ar_SelectAllState.warningShown = 1;
    }

    /* The highest-level element selected whole has no parent to go up
     * to: FrameMaker's own select-all runs rather than a press that
     * selects nothing. */
    t = select_all_target(doc, &sel);
    if (!t)
        return 0;
    if (firstPress) {
        ar_SelectAllState.untaggedTarget = is_untagged(doc, t);
        ar_SelectAllState.contentsSelected = 1;
    } else if (ar_SelectAllState.untaggedTarget) {
        ar_SelectAllState.contentsSelected = 1;
        ar_SelectAllState.untaggedTarget = 0;
    } else if (ar_SelectAllState.contentsSelected) {
        ar_SelectAllState.contentsSelected = 0;
    } else if (F_ApiGetId(doc, t, FP_FirstChildElement) == F_ApiGetId(doc, t, FP_LastChildElement)) {
        ar_SelectAllState.contentsSelected = 0;
    } else {
        ar_SelectAllState.contentsSelected = 1;
    }
    hv_ElemSetLocation(doc, t, ar_SelectAllState.contentsSelected ? hv_SELECT_CONTENTS : hv_SELECT_ELEMENT);

    ar_SelectAllState.lastSelection = F_ApiGetElementRange(FV_SessionId, doc, FP_ElementSelection);
    F_ApiReturnValue(FR_CancelOperation);
    return 1;
}
