/*
 * element_walk.h -- the element tree: the shared pre-order walk, the way
 * up and down the tree, counts, tags and tests, element definitions,
 * deleting an element of any kind, the pages an element lies on, and
 * keeping the members of an element list that lie in a subtree.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Handles of 0 mean none. Strings and lists returned are new and the
 * caller's to release. Walks stop at 0, so a broken or stale tree ends a
 * walk early instead of looping.
 */
#ifndef HV_ELEMENT_WALK_H
#define HV_ELEMENT_WALK_H

#include "platform/fapi.h"

/* The element-walk state the walk step reads and sets, shared by this
 * walk, the XPath evaluator and the Structure View tools: the last step's
 * code (1 down to a first child, 2 to the next sibling, 3 up to the
 * parent) and an on flag (0 makes every step stand still). Only the step
 * code is saved on the stack. (Was in Common/text/library_state.h.) */
#define hv_WALK_DOWN 1
#define hv_WALK_NEXT 2
#define hv_WALK_UP 3
typedef struct hv_ElemWalkStateT {
    IntT stepCode;
    IntT on;
} hv_ElemWalkStateT;
extern hv_ElemWalkStateT hv_ElemWalkState;
extern F_IntsT hv_ElemWalkStateStack;

/* 1 when both are given; else sets the library error code to 200 (no
 * document) or 201 (no element) and gives 0. */
IntT hv_CheckDocElem(F_ObjHandleT doc, F_ObjHandleT elem);

/* The walk step: first child (unless the last step came up), else next
 * sibling, else parent (0 at the top). Sets the step code; with the walk
 * off it returns the element unchanged. */
F_ObjHandleT hv_ElemWalkNext(F_ObjHandleT doc, F_ObjHandleT elem);
/* Walk steps until an element with a non-empty tag, or 0. */
F_ObjHandleT hv_ElemWalkNextTagged(F_ObjHandleT doc, F_ObjHandleT elem);
/* Saves the step code on hv_ElemWalkStateStack; pop restores the last
 * one saved (nothing when the stack is empty). The on flag is not saved. */
void hv_ElemWalkPushState(void);
void hv_ElemWalkPopState(void);

/* The highest-level element of the given flow, else of the flow named so
 * ("" or "Main": the main flow); of the book itself for a book. */
F_ObjHandleT hv_DocGetRootElem(F_ObjHandleT docOrBook, ConStringT flowName, F_ObjHandleT flow);
/* doc 0 means the active document. */
F_ObjHandleT hv_ElemGetTopAncestor(F_ObjHandleT doc, F_ObjHandleT elem);
/* Parent steps from elem to ancestor (0: the topmost); -1 without
 * document or element; an ancestor off the path counts one step past the
 * topmost ancestor. */
IntT hv_ElemGetDepth(F_ObjHandleT doc, F_ObjHandleT ancestor, F_ObjHandleT elem);
/* The n-th child (from 1) of elem, or with the sibling flag of its
 * parent. Error code 200 / 201. */
F_ObjHandleT hv_ElemGetNthChild(F_ObjHandleT doc, F_ObjHandleT elem, IntT n, IntT sibling);
/* With position 1 the element's place among its parent's children (from
 * 1), else the parent's child count. Error code 200 / 201. */
IntT hv_ElemGetSiblingIndex(F_ObjHandleT doc, F_ObjHandleT elem, IntT position);
/* Children with that tag (exact); an empty tag counts tagged children,
 * or all of them with the all flag 1. */
IntT hv_ElemCountChildren(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT all);
IntT hv_ElemCountSiblings(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT all);
/* Elements below elem (untagged ones only with the untagged flag; tagged
 * ones when the tag is empty or equal), one more with the self flag; -1
 * without document or element. Leaves the walk state set. */
IntT hv_ElemCountDescendants(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT self, IntT untagged);
F_ObjHandleT hv_ElemFindChildByTag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT label);
F_ObjHandleT hv_ElemFindNextSiblingByTag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT label);
F_ObjHandleT hv_ElemFindAncestorByTag(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, IntT self);
/* With an ancestor: it, when it is one of elem's ancestors; without: the
 * nearest proper ancestor with that tag. Error code 200. */
F_ObjHandleT hv_ElemFindAncestor(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT tag, F_ObjHandleT ancestor);
/* The flow holding a paragraph, text frame or element; 0 otherwise. */
F_ObjHandleT hv_ObjGetFlow(F_ObjHandleT doc, F_ObjHandleT obj);
/* The parent, or for a highest-level element the book element of the
 * document's component in the book that holds it (book stored in *book). */
F_ObjHandleT hv_ElemGetParentInBook(F_ObjHandleT docOrBook, F_ObjHandleT elem, F_ObjHandleT *book);
/* The book element of the document's component; *book gets the book. */
F_ObjHandleT hv_DocGetBookComponentElem(F_ObjHandleT doc, ConStringT path, F_ObjHandleT *book);

/* New string: the tag ("" for untagged text), with the label flag and a
 * label "(label)" appended. "" and error code 200 without doc or elem. */
StringT hv_ElemGetTag(F_ObjHandleT doc, F_ObjHandleT elem, IntT label);
/* 1 when the tag is empty as hv_StrIsEmpty sees it, as hv_ElemGetTag
 * would give it, without the copy: untagged text has no definition, so
 * the definition's name is read only when there is one. 1 and error code
 * 200 without doc or elem. */
IntT hv_ElemIsUntagged(F_ObjHandleT doc, F_ObjHandleT elem);
IntT hv_IsStructureView(F_ObjHandleT obj);
IntT hv_ElemExists(F_ObjHandleT doc, F_ObjHandleT obj);
/* Leaves the selection on the element's contents when it looks. */
IntT hv_ElemIsEmpty(F_ObjHandleT doc, F_ObjHandleT elem);
IntT hv_ElemFitsOneParagraph(F_ObjHandleT doc, F_ObjHandleT elem);
IntT hv_ElemHasFlaggedListItem(F_ObjHandleT doc, F_ObjHandleT elem);
IntT hv_ElemDefInCatalog(F_ObjHandleT doc, ConStringT tag, F_ObjHandleT def, IntT flags);
IntT hv_ElemDefIsOfType(F_ObjHandleT doc, ConStringT tag, IntT defType);
/* New list: the names of a document's objects on one chain (the
 * document's first-object property, then each one's next), in order;
 * with a type property only the objects whose type equals type. */
F_StringsT hv_DocListObjectNames(F_ObjHandleT doc, IntT firstProp, IntT nextProp, IntT typeProp, IntT type);
/* *names (what it held is released) gets the names of the definitions
 * of that type, in the document's order. */
void hv_DocGetElemDefNamesOfType(F_ObjHandleT doc, IntT defType, F_StringsT *names);
F_StringsT hv_DocGetConditionNames(F_ObjHandleT doc);
/* Eight capitals from A to Y. */
StringT hv_RandomLetters(void);

/* 1 when deleted; error code 200 without doc or elem, 221 for a cell
 * (nothing deleted). */
IntT hv_DeleteElement(F_ObjHandleT doc, F_ObjHandleT elem);
/* Sets each definition again (FrameMaker re-applies its format rules):
 * elem only, or with the subtree flag elem's whole subtree. */
void hv_ElemReapplyDefs(F_ObjHandleT doc, F_ObjHandleT elem, IntT subtree);
/* Rewrite the list: members reachable from the top through members only
 * (Keep), or every member in the subtree (Order), in document order. */
void hv_ElemsKeepInSubtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list);
void hv_ElemsOrderInSubtree(F_ObjHandleT doc, F_ObjHandleT flow, F_ObjHandleT top, F_IntsT *list);

/* The pages an element lies on (0 for a place on no page), their
 * numbers (from 1; 0 for no page), and their printed numbers. */
F_IntsT hv_ElemGetPages(F_ObjHandleT doc, F_ObjHandleT elem);
F_IntsT hv_ElemGetPageNums(F_ObjHandleT doc, F_ObjHandleT elem);
F_StringsT hv_ElemGetPageNumStrings(F_ObjHandleT doc, F_ObjHandleT elem);

#endif
