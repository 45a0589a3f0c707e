/*
 * element_moves.h -- the engine's moves along an element tree, each one
 * counted against the bound of a search call.
 *
 * Layer: xpath. Calls: platform.
 *
 * Every axis and every count of positions goes from element to element
 * through xpath_Move. A search call (one match of a match-all) may make
 * xpath_MaxElementMoves moves; the move past them finds no element, so
 * whatever walk is under way ends at once, and the call then ends with
 * the endless-loop alert (xpath_MovesExhausted tells it so). The bound
 * stops a search whose cost runs away however few steps it takes: one
 * step may walk a whole tree. Outside a search call (a caller of the step
 * functions themselves) nothing is bounded.
 */
#ifndef XPATH_ELEMENT_MOVES_H
#define XPATH_ELEMENT_MOVES_H

#include "platform/fapi.h"

#define XPATH_DEFAULT_MAX_ELEMENT_MOVES 50000000
/* Settable, so that a test can reach the bound on a small tree. */
extern IntT xpath_MaxElementMoves;

/* The count of the search call under way. A search saves it on entry and
 * puts it back on return, so that a search run from inside another (a
 * document opened by a step notifies the plug-in) leaves the outer
 * call's count as it was. */
typedef struct {
    IntT moves;
    IntT refused;               /* a move past the bound was asked for */
    IntT bounded;               /* a search call is under way */
} xpath_MovesT;
extern xpath_MovesT xpath_Moves;

/* Every search call (every match of a match-all) starts counting afresh. */
inline void xpath_StartMoves(void)
{
    xpath_Moves.moves = 0;
    xpath_Moves.refused = 0;
    xpath_Moves.bounded = 1;
}

/* 1 once the call under way was refused a move. */
inline IntT xpath_MovesExhausted(void)
{
    return xpath_Moves.refused;
}

/* The element the link (FP_ParentElement, FP_FirstChildElement,
 * FP_NextSiblingElement, FP_PrevSiblingElement) leads to from e; 0 from 0, and
 * 0 for every move past the bound. Inline: a walk moves for every element. */
inline F_ObjHandleT xpath_Move(F_ObjHandleT doc, F_ObjHandleT e, IntT link)
{
    if (!e)
        return 0;
    if (xpath_Moves.bounded && ++xpath_Moves.moves > xpath_MaxElementMoves) {
        xpath_Moves.moves = xpath_MaxElementMoves;
        xpath_Moves.refused = 1;
        return 0;
    }
    return F_ApiGetId(doc, e, link);
}

/* The four moves by name. */
inline F_ObjHandleT xpath_ParentOf(F_ObjHandleT doc, F_ObjHandleT e)
{
    return xpath_Move(doc, e, FP_ParentElement);
}

inline F_ObjHandleT xpath_FirstChildOf(F_ObjHandleT doc, F_ObjHandleT e)
{
    return xpath_Move(doc, e, FP_FirstChildElement);
}

inline F_ObjHandleT xpath_NextOf(F_ObjHandleT doc, F_ObjHandleT e)
{
    return xpath_Move(doc, e, FP_NextSiblingElement);
}

inline F_ObjHandleT xpath_PrevOf(F_ObjHandleT doc, F_ObjHandleT e)
{
    return xpath_Move(doc, e, FP_PrevSiblingElement);
}

#endif
