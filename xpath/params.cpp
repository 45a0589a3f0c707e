/*
 * params.cpp -- expression parameters and their application (see
 * params.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/params.h"

#include "Common/documents/element_walk.h"
#include "Common/text/lists.h"
#include "Common/text/library_state.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "xpath/node_table.h"

// Names and values are kept at the same index; xpath_SetParam is the only function here that
// appends to them, and it always pushes one of each together.
F_StringsT xpath_ParamNames = {0, NULL};
F_StringsT xpath_ParamValues = {0, NULL};

// A NULL name reads as "". Only one leading "$" is dropped, so "$$a" becomes "$a".
static ConStringT bare_name(ConStringT name)
{
    if (!name)
        return "";
    return name[0] == '$' ? name + 1 : name;
}

// Linear scan that returns the first stored name equal to the bare name, so "$x" and "x" find the
// same entry; -1 when there is none.
static IntT find_param(ConStringT name)
{
    ConStringT bare = bare_name(name);
    for (UIntT i = 0; i < xpath_ParamNames.len; ++i)
        if (F_StrCmp(xpath_ParamNames.val[i], bare) == 0)
            return (IntT)i;
    return -1;
}

void xpath_SetParam(ConStringT name, ConStringT value)
{
    IntT at = find_param(name);
    // Only an index that also lies within the values is updated in place; otherwise a new
    // name/value pair is appended.
    if (at >= 0 && (UIntT)at < xpath_ParamValues.len) {
        hv_StrAssign(&xpath_ParamValues.val[at], hv_StrOrEmpty(value));
        return;
    }
    hv_StringsPush(&xpath_ParamNames, bare_name(name));
    hv_StringsPush(&xpath_ParamValues, hv_StrOrEmpty(value));
}

StringT xpath_GetParam(ConStringT name)
{
    IntT at = find_param(name);
    if (at < 0 || (UIntT)at >= xpath_ParamValues.len)
        return hv_StrCopy(XPATH_UNKNOWN_PARAM);
    return hv_StrCopy(xpath_ParamValues.val[at]);
}

void xpath_ClearParams(void)
{
    hv_StringsFree(&xpath_ParamNames);
    hv_StringsFree(&xpath_ParamValues);
}

/* Visits every node below the sequence in pre-order that carries a
 * parameter; the walk direction is restored afterwards. */
static IntT walk_params(IntT seq, F_StringsT *missing, F_IntsT *nodes, IntT apply)
{
    IntT found = 0;
    if (!xpath_IsSequence(seq))
        return 0;
    // The pre-order walk steers by the shared hv_ElemWalkState.stepCode, so the caller's direction
    // is saved here and put back at the end.
    IntT saved = hv_ElemWalkState.stepCode;
    hv_ElemWalkState.stepCode = hv_WALK_DOWN;
    // Bounds the walk at three moves per node in use, so a damaged tree cannot loop forever.
    IntT guard = 3 * xpath_HandlerMemory.nextFree;
    for (IntT at = xpath_NodeAt(seq)->firstChild; at && at != seq && guard > 0; --guard) {
        xpath_Node *n = xpath_NodeAt(at);
        // A node reached by an upward move was already seen on the way down, so it is skipped.
        if (hv_ElemWalkState.stepCode != hv_WALK_UP && n && !hv_StrIsEmpty(n->paramName)) {
            ++found;
            if (nodes)
                hv_IntsPush(nodes, at);
            if (apply) {
                StringT value = xpath_GetParam(n->paramName);
                n = xpath_NodeAt(at);
                // An unset name leaves the node as it is and only records its "$name" text.
                if (F_StrICmp(value, XPATH_UNKNOWN_PARAM) == 0) {
                    if (missing)
                        hv_StringsPush(missing, n->paramName);
                } else if (n->type == XPATH_NODE_HANDLER) {
                    hv_StrAssign(&n->nodeTest, value);
                } else if (n->type == XPATH_LITERAL_INTEGER || n->type == XPATH_LITERAL_STRING) {
                    // An empty value would leave the literal empty, so hv_ERROR_STRING is stored
                    // instead, as the parser does for an empty literal.
                    hv_StrAssign(&n->value, *value ? value : hv_ERROR_STRING);
                }
                hv_StrFree(&value);
            }
        }
        at = xpath_NextNodePreorder(at);
    }
    hv_ElemWalkState.stepCode = saved;
    return found;
}

IntT xpath_ApplyParams(F_StringsT *missing, IntT seq)
{
    F_StringsT names = {0, NULL};
    walk_params(seq, &names, NULL, 1);
    // The count covers occurrences, not distinct names: "$a" used twice without a value counts 2.
    IntT count = (IntT)names.len;
    if (missing) {
        hv_StringsFree(missing);
        *missing = names;
    } else {
        hv_StringsFree(&names);
    }
    return count;
}

IntT xpath_ListParamNodes(IntT seq, F_IntsT *nodes)
{
    if (!xpath_IsSequence(seq))
        return 0;
    // The walk runs without applying values, and its count is reduced to 0 or 1.
    return walk_params(seq, NULL, nodes, 0) > 0;
}
