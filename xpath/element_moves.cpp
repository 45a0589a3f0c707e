/*
 * element_moves.cpp -- the bound on a search call's moves and their count
 * (see element_moves.h).
 *
 * Layer: xpath. Calls: platform.
 */
#include "xpath/element_moves.h"

IntT xpath_MaxElementMoves = XPATH_DEFAULT_MAX_ELEMENT_MOVES;
xpath_MovesT xpath_Moves = {0, 0, 0};
