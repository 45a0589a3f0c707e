/*
 * engine.h -- the XPath engine's public face: set-up and limits, and the
 * parse of an expression into a sequence number.
 *
 * Layer: xpath. Calls: platform, Common.
 *
 * One module-wide engine, set up once by the plug-in's start-up. A parsed
 * expression is known by its sequence number (below XPATH_FIRST_ERROR_CODE)
 * for as long as the node table lives; xpath_Parse gives either such a
 * number or a syntax error code (XPATH_ERR_..., 50105 up).
 */
#ifndef XPATH_ENGINE_H
#define XPATH_ENGINE_H

#include "platform/fapi.h"
#include "xpath/syntax_errors.h"

#define XPATH_DEFAULT_HANDLER_MEMORY_LIMIT 1000
#define XPATH_DEFAULT_MAX_EXPR_LENGTH 255
#define XPATH_DEFAULT_MAX_MATCHES 10000
#define XPATH_DEFAULT_MAX_TEXT_LENGTH 255

/* Nodes above which xpath_CheckHandlerMemoryLimit empties the table. */
extern IntT xpath_HandlerMemoryLimit;
/* Longest accepted expression in bytes (never more than 10,000). */
extern IntT xpath_MaxExprLength;
/* Most matches a match-all search collects. */
extern IntT xpath_MaxMatches;
/* Whether file and chapter steps may open documents that are not open. */
extern IntT xpath_MayOpenDocs;
/* Whether attribute values in predicates fall back to their defaults. */
extern IntT xpath_UseAttrDefaults;
/* Most characters of an element's text used as a predicate value. */
extern IntT xpath_MaxTextLength;
/* The syntax-error report's template and document, in the plug-in's
 * folder; formed by the first xpath_Init. */
#define XPATH_REPORT_TEMPLATE_NAME "XPath_Error_Report_Template.fm"
#define XPATH_REPORT_NAME "XPath_Error_Report.fm"
extern StringT xpath_ErrorReportTemplatePath;
extern StringT xpath_ErrorReportPath;
/* Set by the first xpath_Init. */
extern IntT xpath_EngineInitialised;

/* Stores the three limits (0 or less: the default) on every call; only
 * the first call also creates the node table and forms the report paths. */
void xpath_Init(IntT handlerMemoryLimit, IntT maxExprLength, IntT maxMatches);

/* The sequence number of the expression: at once when this exact text was
 * parsed before, else after the pre-checks and the parser. A syntax error
 * returns its code and sets hv_OperationAborted (cleared on entry); a
 * failed text is never cached. 0 after the parser's loop guard. With
 * report flag 1 a syntax error is also written to the error-report
 * document; the result is the same either way. */
IntT xpath_Parse(ConStringT expression, IntT reportFlag);

/* Setters store n unchecked and return it. */
IntT xpath_SetMaxExprLength(IntT n);
IntT xpath_SetHandlerMemoryLimit(IntT n);
IntT xpath_SetMaxMatches(IntT n);
IntT xpath_GetHandlerMemoryLimit(void);
IntT xpath_GetMaxMatches(void);
/* Take only 0 or 1. */
void xpath_SetUseAttrDefaults(IntT on);
void xpath_SetMayOpenDocs(IntT on);
/* Taken only when 1 < n < 10000. */
void xpath_SetMaxTextLength(IntT n);
/* Empties the node table when its next free index exceeds the limit; that
 * ends every sequence number handed out before. */
void xpath_CheckHandlerMemoryLimit(void);

#endif
