/*
 * engine.cpp -- the engine's set-up, limits and options, and xpath_Parse
 * with its parse cache (see engine.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/engine.h"

#include "Common/documents/cancel.h"
#include "Common/system/paths.h"
#include "Common/text/strings.h"
#include "Common/text/utf8_text.h"
#include "xpath/node_table.h"
#include "xpath/parser.h"
#include "xpath/tokenizer.h"

// These limits hold their defaults from load, so each has a value before xpath_Init runs.
// xpath_Init replaces the first three on every call and leaves the other three alone.
IntT xpath_HandlerMemoryLimit = XPATH_DEFAULT_HANDLER_MEMORY_LIMIT;
IntT xpath_MaxExprLength = XPATH_DEFAULT_MAX_EXPR_LENGTH;
IntT xpath_MaxMatches = XPATH_DEFAULT_MAX_MATCHES;
IntT xpath_MayOpenDocs = 1;
IntT xpath_UseAttrDefaults = 1;
IntT xpath_MaxTextLength = XPATH_DEFAULT_MAX_TEXT_LENGTH;
IntT xpath_EngineInitialised = 0;
/* 1 while hv_OperationAborted holds the 1 of this engine's last syntax
 * error; a 1 set by anyone else (a cancel the user confirmed) is never
 * cleared by a parse. */
static IntT abortedBySyntaxError = 0;
// Both paths stay NULL until the first xpath_Init forms them.
StringT xpath_ErrorReportTemplatePath = NULL;
StringT xpath_ErrorReportPath = NULL;

void xpath_Init(IntT handlerMemoryLimit, IntT maxExprLength, IntT maxMatches)
{
    // The limits are stored before the initialised check, so a later xpath_Init can still change
    // them. For example, maxMatches 0 or -5 gives XPATH_DEFAULT_MAX_MATCHES, 10000.
    xpath_HandlerMemoryLimit =
        handlerMemoryLimit > 0 ? handlerMemoryLimit : XPATH_DEFAULT_HANDLER_MEMORY_LIMIT;
    xpath_MaxExprLength = maxExprLength > 0 ? maxExprLength : XPATH_DEFAULT_MAX_EXPR_LENGTH;
    xpath_MaxMatches = maxMatches > 0 ? maxMatches : XPATH_DEFAULT_MAX_MATCHES;
    if (xpath_EngineInitialised)
        return;
    xpath_ResetHandlerMemory();
    abortedBySyntaxError = 0;
    StringT folder = F_ApiClientDir();
    // The folder is joined to each file name below by "%s%s", with nothing put between them.
    hv_PathNormalize(&folder, 0, 1);
    hv_StrFree(&xpath_ErrorReportTemplatePath);
    hv_StrFree(&xpath_ErrorReportPath);
    xpath_ErrorReportTemplatePath = hv_StrPrintNew("%s%s", folder, XPATH_REPORT_TEMPLATE_NAME);
    xpath_ErrorReportPath = hv_StrPrintNew("%s%s", folder, XPATH_REPORT_NAME);
    hv_StrFree(&folder);
    xpath_EngineInitialised = 1;
}


IntT xpath_Parse(ConStringT expression, IntT reportFlag)
{
    // A 1 left by this engine's last syntax error is cleared, and so is any value other than 1. A
    // 1 set elsewhere stays, because abortedBySyntaxError is then 0.
    if (abortedBySyntaxError || hv_OperationAborted != 1)
        hv_OperationAborted = 0;
    abortedBySyntaxError = 0;
    // A cache hit skips both the pre-checks and the parser. Only failed texts are left out of the
    // cache, so a hit is always a sequence number.
    IntT seq = xpath_FindCachedSequence(expression);
    if (seq > 0) {
        xpath_ForgetSyntaxError();
        return seq;
    }
    // The pre-checks see only the quote-straightened copy, while the parser is given both the
    // original and the copy.
    StringT straight = hv_StrCopy(expression);
    hv_StrStraightenQuotes(&straight, 0);
    IntT result = xpath_PrecheckExpression(straight, reportFlag);
    // The parser runs only when the pre-checks returned 0.
    if (!result)
        result = xpath_ParseExpression(expression, straight, reportFlag);
    hv_StrFree(&straight);
    // Whether the 1 is this engine's own is recorded before it is set. If it was already 1, the
    // flag stays 0 and the next parse keeps the 1. A result of 0 from the loop guard neither sets
    // nor forgets an error.
    if (result >= XPATH_FIRST_ERROR_CODE) {
        abortedBySyntaxError = hv_OperationAborted != 1;
        hv_OperationAborted = 1;
    } else if (result > 0) {
        xpath_ForgetSyntaxError();
    }
    return result;
}

IntT xpath_SetMaxExprLength(IntT n)
{
    return xpath_MaxExprLength = n;
}

IntT xpath_SetHandlerMemoryLimit(IntT n)
{
    return xpath_HandlerMemoryLimit = n;
}

IntT xpath_SetMaxMatches(IntT n)
{
    return xpath_MaxMatches = n;
}

IntT xpath_GetHandlerMemoryLimit(void)
{
    return xpath_HandlerMemoryLimit;
}

IntT xpath_GetMaxMatches(void)
{
    return xpath_MaxMatches;
}

void xpath_SetUseAttrDefaults(IntT on)
{
    // Any value other than 0 or 1 is ignored and the old setting stays.
    if (on == 0 || on == 1)
        xpath_UseAttrDefaults = on;
}

void xpath_SetMayOpenDocs(IntT on)
{
    if (on == 0 || on == 1)
        xpath_MayOpenDocs = on;
}

void xpath_SetMaxTextLength(IntT n)
{
    // Both ends are excluded: 2 through 9999 are taken, while 1 and 10000 are ignored.
    if (n > 1 && n < 10000)
        xpath_MaxTextLength = n;
}

void xpath_CheckHandlerMemoryLimit(void)
{
    // With the default limit of 1000, a next free index of 1001 empties the table and 1000 does
    // not. A table never allocated is left as it is.
    if (xpath_HandlerMemory.isAllocated && xpath_HandlerMemory.nextFree > xpath_HandlerMemoryLimit)
        xpath_ResetHandlerMemory();
}
