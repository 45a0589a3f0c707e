/*
 * element_walk.h -- the shared pre-order walk over an element tree: the
 * walk step and its state, saving and restoring that state around a walk
 * of one's own, and the step that passes over untagged text.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Handles of 0 mean none. Walks stop at 0, so a broken or stale tree ends
 * a walk early instead of looping.
 */
#ifndef HV_ELEMENT_WALK_H
#define HV_ELEMENT_WALK_H

#include "platform/fapi.h"

/* The element-walk state the walk step reads and sets, shared by this
 * walk, the XPath evaluator and the Structure View tools: the last step's
 * code (1 down to a first child, 2 to the next sibling, 3 up to the
 * parent) and an on flag (0 makes every step stand still). Only the step
 * code is saved on the stack. */
#define hv_WALK_DOWN 1
#define hv_WALK_NEXT 2
#define hv_WALK_UP 3
typedef struct hv_ElemWalkStateT {
    IntT stepCode;
    IntT on;
} hv_ElemWalkStateT;
extern hv_ElemWalkStateT hv_ElemWalkState;
extern F_IntsT hv_ElemWalkStateStack;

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

/* A walk of one's own inside whatever walk is going on. Begin saves the
 * step code on the stack (hv_ElemWalkPushState), sets the walk going
 * (step code 1, on) and returns the on flag it found. End takes the step
 * code back (hv_ElemWalkPopState) and sets the on flag to on: the flag
 * Begin returned puts the whole state back as it was, 1 leaves the walk
 * on. Every Begin has its End. */
IntT hv_ElemWalkBegin(void);
void hv_ElemWalkEnd(IntT on);

#endif
