/*
 * syntax_errors.h -- the XPath engine's syntax error codes, their message
 * keys, and the one place every syntax error passes on its way to the
 * caller and the error report.
 *
 * Layer: xpath. Calls: platform.
 */
#ifndef XPATH_SYNTAX_ERRORS_H
#define XPATH_SYNTAX_ERRORS_H

#include "platform/fapi.h"

/* xpath_ErrorCode: the syntax errors (message keys in xpath_ErrorKey).
 * xpath_Parse returns a sequence number below XPATH_FIRST_ERROR_CODE or
 * one of these. 50153, 50154, 50155 and 50165 are this engine's own:
 * expressions that could otherwise never end their parse, overrun the
 * predicate stack or outgrow the node table. */
#define XPATH_FIRST_ERROR_CODE 50099
#define XPATH_ERR_BAD_ARG_AFTER_SLASH 50105
#define XPATH_ERR_EMPTY_PREDICATE 50109
#define XPATH_ERR_NO_TERM_BRACKET_FOR_SUBEXP 50115
#define XPATH_ERR_UNKNOWN_FUNCTION 50122
#define XPATH_ERR_UNKNOWN_FM_PROP 50123
#define XPATH_ERR_CRITICAL_ERROR_EXTRACTING_PREDICATE 50126
#define XPATH_ERR_MIXED_AND_AND_OR 50128
#define XPATH_ERR_BAD_ARG_AFTER_AXIS 50129
#define XPATH_ERR_AXIS_FOLLOWING_ATTRIBUTE_AXIS 50130
#define XPATH_ERR_AXIS_FOLLOWING_FM_PROP_AXIS 50131
#define XPATH_ERR_MISPLACED_PERIOD 50132
#define XPATH_ERR_COLON_IN_ELEMENT_NAME 50134
#define XPATH_ERR_PERCENT_IN_ELEMENT_NAME 50135
#define XPATH_ERR_ILLEGAL_BACKSLASH 50137
#define XPATH_ERR_UNTERMINATED_STRING_LITERAL 50141
#define XPATH_ERR_MISSING_NODE_TEST 50143
#define XPATH_ERR_MISSING_LOGICAL_TEST_SECOND_TERM 50150
#define XPATH_ERR_TOO_DAMNED_LONG 50151
#define XPATH_ERR_SINGLE_SLASH_EXPRESSION 50152
#define XPATH_ERR_LOGICAL_OPERATOR_OUTSIDE_PREDICATE 50153
#define XPATH_ERR_MISPLACED_OPERATOR 50154
#define XPATH_ERR_PREDICATES_NESTED_TOO_DEEP 50155
#define XPATH_ERR_UNKNOWN_AXIS 50156
#define XPATH_ERR_BAD_ARG_AFTER_NODE_NAME 50157
#define XPATH_ERR_BAD_ARG_AFTER_PREDICATE_START 50158
#define XPATH_ERR_BAD_ARG_AFTER_PREDICATE_END 50159
#define XPATH_ERR_BAD_ARG_AFTER_OPERATOR 50160
#define XPATH_ERR_MISPLACED_LITERAL 50161
#define XPATH_ERR_MULTIPLE_OPERATORS 50162
#define XPATH_ERR_BAD_ARG_AFTER_LITERAL 50163
#define XPATH_ERR_MISPLACED_FUNCTION 50164
#define XPATH_ERR_HANDLER_MEMORY_FULL 50165
#define XPATH_ERR_FUNCTION_MORE_THAN_TWO_ARGS 50166
#define XPATH_ERR_MISPLACED_COMMA 50167
#define XPATH_ERR_MISPLACED_RIGHT_PAREN 50168
#define XPATH_ERR_BAD_PARENTHETICAL_PHRASE 50169
#define XPATH_ERR_TOO_MANY_SLASHES 50170
#define XPATH_ERR_OPERATOR_IN_FUNC_TERM 50171
#define XPATH_ERR_BAD_ARG_AFTER_FUNCTION 50172
#define XPATH_ERR_NOT_FUNC_HAS_MULTIPLE_ARGS 50174
#define XPATH_ERR_BAD_LEFT_PARENTHESIS 50175
#define XPATH_ERR_COULD_NOT_PARSE_PARAM_EVAL 50177
#define XPATH_ERR_NO_INITIAL_SLASH 50178

/* The message key of a syntax error code, looked up in the "General
 * Strings" table; "" for a code without one. */
ConStringT xpath_ErrorKey(IntT code);

/* The last syntax error as it is handed to the error report: its code and
 * caret (byte offset; -1 means no caret); 0 and -1 again after a
 * successful parse. */
extern IntT xpath_LastSyntaxError;
extern IntT xpath_LastSyntaxErrorPos;
/* Sets them to 0 and -1: a successful parse says there is no error. */
void xpath_ForgetSyntaxError(void);
/* Records a syntax error of the expression; with report flag 1 it is
 * also appended to the error-report document (xpath_ReportSyntaxError). */
void xpath_NoteSyntaxError(ConStringT expression, IntT position, IntT code, IntT reportFlag);

#endif
