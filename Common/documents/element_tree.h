/*
 * element_tree.h -- the way up and down an element tree: a flow's (or a
 * book's) root, ancestors and depth, the n-th child and a place among
 * siblings, finding a child, sibling or ancestor by tag, the flow that
 * holds an object, and the ways between a document's root and its book.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Handles of 0 mean none. The ways up and along stop at 0, so a broken
 * or stale tree ends them early instead of looping.
 */
#ifndef HV_ELEMENT_TREE_H
#define HV_ELEMENT_TREE_H

#include "platform/fapi.h"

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
/* The way down into a book: the element's first child; in a book, for an
 * element without one, the root of "Main" of its component's document
 * when that is open (*doc gets the document, else 0). */
F_ObjHandleT hv_ElemGetFirstChildInBook(F_ObjHandleT docOrBook, F_ObjHandleT elem, F_ObjHandleT *doc);

#endif
