/*
 * tokenizer.h -- the XPath dialect's tokens, the reader of one token at
 * the parse point, the predicate reader, and the whole-text pre-checks
 * that run before an expression is parsed.
 *
 * Layer: xpath. Calls: platform, Common.
 *
 * Texts are the expression after its curly quotes were straightened;
 * positions are byte offsets into it.
 */
#ifndef XPATH_TOKENIZER_H
#define XPATH_TOKENIZER_H

#include "platform/fapi.h"
#include "xpath/syntax_errors.h"

/* xpath_TokenCode. The axis tokens 2..22 are also the axis codes of
 * steps; axis 1 is the root step, which has no token. */
#define XPATH_AXIS_ROOT 1
#define XPATH_AXIS_SELF 2
#define XPATH_AXIS_CHILD 3
#define XPATH_AXIS_DESCENDANT 4
#define XPATH_AXIS_PARENT 5
#define XPATH_AXIS_ANCESTOR 6
#define XPATH_AXIS_ANCESTOR_OR_SELF 7
#define XPATH_AXIS_DESCENDANT_OR_SELF 8
#define XPATH_AXIS_PRECEDING 9
#define XPATH_AXIS_PRECEDING_SIBLING 10
#define XPATH_AXIS_FOLLOWING 11
#define XPATH_AXIS_FOLLOWING_SIBLING 12
#define XPATH_AXIS_ATTRIBUTE 13
#define XPATH_AXIS_FMPROP 14
#define XPATH_AXIS_FMBOOK 15
#define XPATH_AXIS_FMCOMP 16
#define XPATH_AXIS_FMCHAP 17
#define XPATH_AXIS_FMFILE 18
#define XPATH_AXIS_FLOW_ANY 19
#define XPATH_AXIS_FLOW_BODY 20
#define XPATH_AXIS_FLOW_MASTER 21
#define XPATH_AXIS_FLOW_REF 22

#define XPATH_TOK_NAME 30
#define XPATH_TOK_STAR 31
#define XPATH_TOK_BLANK 32
#define XPATH_TOK_DOTDOT 33
#define XPATH_TOK_DOT 34
#define XPATH_TOK_RPAREN 35
#define XPATH_TOK_LPAREN 36
#define XPATH_TOK_COMMA 37
#define XPATH_TOK_AND 50
#define XPATH_TOK_OR 51
#define XPATH_TOK_SLASH 60
#define XPATH_TOK_SLASHSLASH 61
#define XPATH_TOK_START 62           /* parser state only */
#define XPATH_TOK_LBRACKET 63
#define XPATH_TOK_RBRACKET 64        /* parser state: a predicate just ended */
#define XPATH_TOK_AT 65
#define XPATH_TOK_NODE 66
#define XPATH_TOK_TEXT 67
#define XPATH_TOK_LITERAL 68
#define XPATH_TOK_NUMBER 69          /* also a parameter in a value position */
#define XPATH_TOK_EQ 70
#define XPATH_TOK_NE 71
#define XPATH_TOK_GT 72
#define XPATH_TOK_LT 73
#define XPATH_TOK_GE 74
#define XPATH_TOK_LE 75
#define XPATH_TOK_POSITION 90
#define XPATH_TOK_LAST 91
#define XPATH_TOK_CONTAINS 92
#define XPATH_TOK_CONTAINS_CI 93
#define XPATH_TOK_STARTS_WITH 94
#define XPATH_TOK_STARTS_WITH_CI 95
#define XPATH_TOK_NOT 96

#define XPATH_IS_AXIS(t) ((t) >= XPATH_AXIS_SELF && (t) <= XPATH_AXIS_FLOW_REF)
#define XPATH_IS_OPERATOR(t) ((t) >= XPATH_TOK_EQ && (t) <= XPATH_TOK_LE)
#define XPATH_IS_FUNCTION(t) ((t) >= XPATH_TOK_CONTAINS && (t) <= XPATH_TOK_NOT)

/* Whatever the maximum expression length is set to, a longer text is
 * refused: the library's text operations the checks rely on are made for
 * texts of up to 10,000 bytes. */
#define XPATH_EXPR_LENGTH_CAP 10000

/* The length the last xpath_ReadPredicate consumed: the content's length
 * plus both brackets, 0 after a failure. */
extern IntT xpath_PredicateLength;

/* One token at the start of the text. prev is the last token that was not
 * a blank (XPATH_TOK_START at the start). For names, literals and numbers
 * *out receives a new string with the text (any old string released). */
IntT xpath_NextToken(ConStringT text, IntT prev, StringT *out);
/* A quoted literal (68, its content), an integer (69), a name (30), or
 * 50141 / 50143. */
IntT xpath_ReadLiteralOrName(ConStringT text, StringT *out);
/* 0 and the content up to the next quote of the same kind; 50141 and the
 * rest of the text when there is none. */
IntT xpath_ReadQuotedLiteral(ConStringT text, StringT *out);
/* 0 and the text before the first name delimiter; 50143 when empty. */
IntT xpath_ReadName(ConStringT text, StringT *out);
/* 0 and the text between a leading "[" and its matching "]". Brackets
 * inside quoted literals do not count. 50115 when the "[" is not closed;
 * 50126 and "Error!" when the text does not begin with "[". */
IntT xpath_ReadPredicate(ConStringT text, StringT *out);

/* 0, or the code of the first pre-check that fails (recorded through
 * xpath_NoteSyntaxError with its caret). */
IntT xpath_PrecheckExpression(ConStringT expression, IntT reportFlag);
/* On a masked text: -1 when every function is known and well used; 0 when
 * the only fault is a name that begins the expression (left to the
 * parser); else the caret plus 1. */
IntT xpath_CheckFunctions(ConStringT masked);
/* On a masked text: -1 when every name before "::" is an axis, else the
 * position of the rightmost offending name. */
IntT xpath_CheckAxes(ConStringT masked);
/* The older function check: the offending name's position plus 1, the
 * text's length when it ends with "(", -1 when all is well. */
IntT xpath_CheckFunctionsOld(ConStringT text);

#endif
