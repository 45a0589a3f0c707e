/*
 * axes.h -- the leaf operations of a search: the node test and one step
 * function per axis (each gives the next candidate after a given one).
 * The positions behind position() and last() are positions.h.
 *
 * Layer: xpath. Calls: platform, Common.
 *
 * Step results: the next candidate (an element; a flow for the flow
 * axes), XPATH_SPENT 103 when there is none, or 0 when the document (200)
 * or the element (201) is missing, with that code in hv_LastError. A
 * stale or deleted handle reads as an element without links, so a step
 * over one ends with 103 instead of wandering. Every move from element to
 * element counts against the call's bound (element_moves.h).
 */
#ifndef XPATH_AXES_H
#define XPATH_AXES_H

#include "platform/fapi.h"
#include "xpath/tokenizer.h"

/* 1 when the element passes the test: "node()" every element, "text()"
 * an untagged one, "*" a tagged one, any other test an element whose tag
 * equals it exactly. Handles below XPATH_MIN_OBJECT_ID pass nothing. */
IntT xpath_NodeTestMatches(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT test);

/* Drops the element definitions' tags the node test keeps, unless a
 * match-all holds them; every search call does so on entry and on return. */
void xpath_ForgetTags(void);
/* With 1 the tags stay kept across search calls until xpath_HoldTags(0):
 * for a run of searches between which nothing can change the document
 * (a match-all). Either way the tags kept so far are dropped. */
void xpath_HoldTags(IntT hold);
/* 1 for the axes that have at most one result from a context (the root,
 * self, parent, fmprop:: and the file and book steps): their step yields
 * only on its first visit. Inline: every step call asks. */
inline IntT xpath_AxisYieldsOnce(IntT axis)
{
    switch (axis) {
    case XPATH_AXIS_ROOT:
    case XPATH_AXIS_SELF:
    case XPATH_AXIS_PARENT:
    case XPATH_AXIS_FMPROP:
    case XPATH_AXIS_FMBOOK:
    case XPATH_AXIS_FMCOMP:
    case XPATH_AXIS_FMCHAP:
    case XPATH_AXIS_FMFILE:
        return 1;
    default:
        return 0;
    }
}

/* The context when it passes, else 103. The step is not read. */
F_ObjHandleT xpath_StepSelf(F_ObjHandleT doc, F_ObjHandleT context, ConStringT test, IntT step);
/* From the virtual root (context and current 0) the flow root alone;
 * from the context its first passing child; after a child the next
 * passing sibling. */
F_ObjHandleT xpath_StepChild(F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT current,
                             F_ObjHandleT flowRoot, ConStringT test);
/* Document order inside the context's subtree (the flow root's whole
 * tree from the virtual root, the root included). */
F_ObjHandleT xpath_StepDescendant(F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT current,
                                  F_ObjHandleT flowRoot, ConStringT test, IntT orSelf, IntT firstVisit);
/* Nearest passing ancestor above current (current itself for or-self on
 * a first visit); with parentOnly the parent or 103. */
F_ObjHandleT xpath_StepAncestor(F_ObjHandleT doc, F_ObjHandleT current, ConStringT test, IntT orSelf,
                                IntT firstVisit, IntT parentOnly);
F_ObjHandleT xpath_StepPrecedingSibling(F_ObjHandleT doc, F_ObjHandleT current, ConStringT test);
/* Inside the context's parent only: direction 1 the context's preceding
 * siblings and their subtrees (farthest first), 2 the following siblings
 * and their subtrees; with siblingsOnly the following siblings alone. */
F_ObjHandleT xpath_StepPrecedingFollowing(F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT current,
                                          ConStringT test, IntT firstVisit, IntT direction,
                                          IntT siblingsOnly);
/* The same walk over a part of its span: a first visit of preceding
 * starts at `from` (a preceding sibling of the context; 0: the parent's
 * first child), and the walk of following ends where it reaches `until`
 * (a later sibling of the context; 0: the parent's end). */
F_ObjHandleT xpath_StepPrecedingFollowingPart(F_ObjHandleT doc, F_ObjHandleT context, F_ObjHandleT current,
                                              ConStringT test, IntT firstVisit, IntT direction, F_ObjHandleT from,
                                              F_ObjHandleT until);
/* The element with *attrIndex moved to its next attribute named by the
 * test ("node()" and "*": any), or 103 with *attrIndex -1. */
F_ObjHandleT xpath_StepAttribute(F_ObjHandleT doc, F_ObjHandleT elem, ConStringT test, IntT *attrIndex);
/* The context when its element type fits the property, else 103. */
F_ObjHandleT xpath_StepFmProp(F_ObjHandleT doc, F_ObjHandleT context, ConStringT propName, IntT step);
/* The next flow of the document after current (from the first when
 * current is no flow) whose tag equals the test exactly ("*" is no
 * wildcard) and, for a page kind other than -1, whose first text frame
 * lies on a page of that kind (5 body, 6 master, 7 reference). */
F_ObjHandleT xpath_StepFlow(F_ObjHandleT doc, F_ObjHandleT current, ConStringT flowTag, IntT pageKind);

/* The element's attributes as F_ApiGetAttributes gives them, read once
 * and kept until another element is asked for or the cache is dropped;
 * the pointer is good until then. Never NULL (an empty list on failure). */
const F_AttributesT *xpath_CandidateAttributes(F_ObjHandleT doc, F_ObjHandleT elem);
/* Drops the kept list; every search call does so on entry and on return,
 * so an edit between two calls is always seen. */
void xpath_ForgetCandidateAttributes(void);

#endif
