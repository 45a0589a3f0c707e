/*
 * params.h -- the expression parameters: values for the names written
 * with a leading "$", and their application to a parsed sequence.
 *
 * Layer: xpath. Calls: platform, Common.
 */
#ifndef XPATH_PARAMS_H
#define XPATH_PARAMS_H

#include "platform/fapi.h"

#define XPATH_UNKNOWN_PARAM "BogusParameterBogusParameterBogusParameterBogusParameter"

/* Names (without "$") and values, index for index. */
extern F_StringsT xpath_ParamNames;
extern F_StringsT xpath_ParamValues;

/* Sets (or adds) the value; one leading "$" of the name is dropped. */
void xpath_SetParam(ConStringT name, ConStringT value);
/* New string: the value, or XPATH_UNKNOWN_PARAM for a name never set. */
StringT xpath_GetParam(ConStringT name);
void xpath_ClearParams(void);
/* Puts each parameter's value into its node test or literal. *missing
 * (nullable; released and made anew, the caller's to release) gets the
 * names (with "$") that have no value; returns how many they are. */
IntT xpath_ApplyParams(F_StringsT *missing, IntT seq);
/* 1 when the sequence has nodes that carry a parameter (their indexes
 * are appended to *nodes when given), else 0. */
IntT xpath_ListParamNodes(IntT seq, F_IntsT *nodes);

#endif
