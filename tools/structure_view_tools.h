/*
 * structure_view_tools.h -- how the Structure View shows element trees:
 * expanding and collapsing branches and attribute displays, exposing
 * sublevels, element brackets, and the select-all that takes an element
 * or its contents in place of FrameMaker's own.
 *
 * Layer: tools. Calls: platform, Common, tools.
 */
#ifndef AR_STRUCTURE_VIEW_TOOLS_H
#define AR_STRUCTURE_VIEW_TOOLS_H

#include "platform/fapi.h"

/* Modes of ar_ExpandCollapse. */
#define ar_EXPAND_BRANCH 3
#define ar_EXPAND_WHOLE_TREE 4
#define ar_COLLAPSE_BRANCH 5
#define ar_COLLAPSE_WHOLE_TREE 6
#define ar_EXPAND_TO_ELEMENT 7
#define ar_SHOW_ALL_ATTRS 8
#define ar_SHOW_POP_AND_REQ_ATTRS 9
#define ar_HIDE_ATTRS 10

/* What the last special select-all left; cleared at start-up. */
typedef struct ar_SelectAllStateT {
    F_ElementRangeT lastSelection;
    IntT contentsSelected;      /* it selected an element's contents */
    IntT untaggedTarget;        /* ... of an untagged text node */
    IntT warningShown;          /* the once-per-session warning was shown */
} ar_SelectAllStateT;

extern ar_SelectAllStateT ar_SelectAllState;

/* Clears ar_SelectAllState. */
void ar_InitSelectAllState(void);

/* The engine. With a document, that document alone and the element given
 * (else its selected element); with none, the active document, or with
 * an active book the active document and then the documents of the
 * book's selected components, each from its main flow's highest-level
 * element, under the status dialog. Only the start element's branch is
 * touched, never what follows it, and a property is written only when it
 * differs from the one wanted (the attribute-display modes' refresh of
 * the start element's collapsed state aside). The shared element walk is
 * left as it was found. */
void ar_ExpandCollapse(IntT mode, F_ObjHandleT doc, F_ObjHandleT elem);

/* Collapses the selected element's branch (the whole tree with an active
 * book), then expands it down to `levels` (1 to 3) below it. */
void ar_ExposeSublevels(IntT levels);

/* Element boundaries of the document on or off; refused with a message
 * while a book is active. */
void ar_ToggleElementBrackets(F_ObjHandleT doc);

/* Before FrameMaker's select-all (doc 0: the active document): 1 when it
 * made a selection of its own and answered the notification with -10001,
 * so that FrameMaker's select-all does not run; 0 when FrameMaker's
 * select-all should run. */
IntT ar_SpecialSelectAll(F_ObjHandleT doc);

/* The highest-level element of the document's main flow with the
 * populated and required attributes shown throughout; nothing without a
 * document or such an element. Every road to it (a document or an XML
 * document opened, saved, FrameMaker's screen refresh, the whole-document
 * command) leaves a document whose displays already are so unchanged:
 * only a display that changes is written, and only then is the view
 * redrawn. */
void ar_CollapseDocAttrDisplays(F_ObjHandleT doc);

#endif
