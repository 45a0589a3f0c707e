/*
 * tokenizer.cpp -- one token at the parse point, the predicate reader and
 * the pre-checks (see tokenizer.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/tokenizer.h"

#include "Common/text/string_edit.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "xpath/engine.h"

// Set by xpath_ReadPredicate: 0 on failure, otherwise the content length plus 2 for both brackets.
// For example, "[a=1]" gives 5, the span a caller steps over.
IntT xpath_PredicateLength = 0;

/* Names run to one of these; "(", "." and ":" are part of a name, so a.b,
 * x:y and 5.5 are each one name. */
static const char xpath_NameDelims[] = " []/=<>!@*,)";
/* The axis check's and the function check's name delimiters. */
static const char xpath_AxisNameDelims[] = " []/=<>!.@*,)(";
// Unlike the name delimiters, these also end a name at ".", "(" and ":". So in "a:foo(" only "foo"
// is taken as the function name.
static const char xpath_FunctionNameDelims[] = " []/=<>!.@*,)(:";

typedef struct {
    const char *text;
    IntT code;
} xpath_TokenText;

/* Tried in this order, exactly. */
static const xpath_TokenText xpath_Punctuation[] = {
    {"//", XPATH_TOK_SLASHSLASH}, {"/", XPATH_TOK_SLASH}, {"..", XPATH_TOK_DOTDOT},
    {".", XPATH_TOK_DOT},         {"(", XPATH_TOK_LPAREN}, {")", XPATH_TOK_RPAREN},
    {",", XPATH_TOK_COMMA},       {"*", XPATH_TOK_STAR},
};
/* Case-blind, in this order (descendant before descendant-or-self is
 * harmless: the "::" must follow the name). */
static const xpath_TokenText xpath_Axes[] = {
    {"self::", XPATH_AXIS_SELF},
    {"child::", XPATH_AXIS_CHILD},
    {"flow-any::", XPATH_AXIS_FLOW_ANY},
    {"flow-body::", XPATH_AXIS_FLOW_BODY},
    {"flow-master::", XPATH_AXIS_FLOW_MASTER},
    {"flow-ref::", XPATH_AXIS_FLOW_REF},
    {"parent::", XPATH_AXIS_PARENT},
    {"descendant::", XPATH_AXIS_DESCENDANT},
    {"descendant-or-self::", XPATH_AXIS_DESCENDANT_OR_SELF},
    {"ancestor::", XPATH_AXIS_ANCESTOR},
    {"ancestor-or-self::", XPATH_AXIS_ANCESTOR_OR_SELF},
    {"attribute::", XPATH_AXIS_ATTRIBUTE},
    {"preceding::", XPATH_AXIS_PRECEDING},
    {"preceding-sibling::", XPATH_AXIS_PRECEDING_SIBLING},
    {"following::", XPATH_AXIS_FOLLOWING},
    {"following-sibling::", XPATH_AXIS_FOLLOWING_SIBLING},
    {"fmprop::", XPATH_AXIS_FMPROP},
    {"fmbook::", XPATH_AXIS_FMBOOK},
    {"fmcomp::", XPATH_AXIS_FMCOMP},
    {"fmchap::", XPATH_AXIS_FMCHAP},
    {"fmfile::", XPATH_AXIS_FMFILE},
};
/* Exact, in this order: the two-byte operators before their prefixes. */
static const xpath_TokenText xpath_Operators[] = {
    {"<=", XPATH_TOK_LE}, {">=", XPATH_TOK_GE}, {">", XPATH_TOK_GT},
    {"<", XPATH_TOK_LT},  {"=", XPATH_TOK_EQ},  {"!=", XPATH_TOK_NE},
};
/* Case-blind. */
static const xpath_TokenText xpath_Functions[] = {
    {"position()", XPATH_TOK_POSITION},
    {"last()", XPATH_TOK_LAST},
    {"contains(", XPATH_TOK_CONTAINS},
    {"contains-ci(", XPATH_TOK_CONTAINS_CI},
    {"starts-with(", XPATH_TOK_STARTS_WITH},
    {"starts-with-ci(", XPATH_TOK_STARTS_WITH_CI},
    {"not(", XPATH_TOK_NOT},
};

#define XPATH_COUNT_OF(a) ((IntT)(sizeof(a) / sizeof((a)[0])))

/* The code of the first entry the text begins with; 0 when none. */
static IntT match_first(ConStringT text, const xpath_TokenText *table, IntT count, IntT caseBlind)
{
    // The first prefix that fits wins, so table order decides: "//" before "/", ".." before ".",
    // "<=" before "<".
    for (IntT i = 0; i < count; ++i)
        if (caseBlind ? F_StrIPrefix(text, table[i].text) : F_StrPrefix(text, table[i].text))
            return table[i].code;
    return 0;
}

static IntT is_delim(const char *delims, char c)
{
    // The terminator is excluded explicitly because a character search for '\0' would find the
    // delimiter string's own end.
    return c != '\0' && F_StrChr((StringT)delims, (unsigned char)c) != NULL;
}

static void set_out(StringT *out, StringT value)
{
    // The old *out is freed before the new value is stored, so *out must start as NULL or an owned
    // string.
    hv_StrFree(out);
    *out = value;
}

/* After these the words "and " and "or " are names. */
static IntT blocks_logic_words(IntT prev)
{
    // Relies on the axis codes forming two contiguous ranges. After "/", for example, "and x"
    // begins a name "and", not a logical operator.
    return (prev >= XPATH_AXIS_SELF && prev <= XPATH_AXIS_ATTRIBUTE) ||
           (prev >= XPATH_AXIS_FLOW_ANY && prev <= XPATH_AXIS_FLOW_REF) || prev == XPATH_TOK_SLASH ||
           prev == XPATH_TOK_SLASHSLASH || prev == XPATH_TOK_START || prev == XPATH_TOK_LBRACKET ||
           prev == XPATH_TOK_AT || prev == XPATH_TOK_CONTAINS || prev == XPATH_TOK_NOT;
}

/* Where a "$" name stands for a value rather than a node test. */
static IntT is_value_position(IntT prev)
{
    // A "$" name after a comma, "and", "or", "[", an operator or a contains/starts-with function
    // is returned as a number rather than a node test.
    return prev == XPATH_TOK_COMMA || prev == XPATH_TOK_AND || prev == XPATH_TOK_OR ||
           prev == XPATH_TOK_LBRACKET || XPATH_IS_OPERATOR(prev) ||
           (prev >= XPATH_TOK_CONTAINS && prev <= XPATH_TOK_STARTS_WITH_CI);
}

IntT xpath_NextToken(ConStringT text, IntT prev, StringT *out)
{
    IntT code;
    if (!text)
        text = "";
    // Punctuation is tried first, so a name can never begin with "/", ".", "(", ")", "," or "*".
    if ((code = match_first(text, xpath_Punctuation, XPATH_COUNT_OF(xpath_Punctuation), 0)))
        return code;
    if (F_StrIPrefix(text, "node()"))
        return XPATH_TOK_NODE;
    if (F_StrIPrefix(text, "text()"))
        return XPATH_TOK_TEXT;
    if (text[0] == '[')
        return XPATH_TOK_LBRACKET;
    if (text[0] == ']')
        return XPATH_TOK_RBRACKET;
    if ((code = match_first(text, xpath_Axes, XPATH_COUNT_OF(xpath_Axes), 1)))
        return code;
    if (text[0] == '@')
        return XPATH_TOK_AT;
    if (text[0] == ' ')
        return XPATH_TOK_BLANK;
    // The trailing blank is required, so "orange" or "android" still falls through to a name.
    if (!blocks_logic_words(prev)) {
        if (F_StrIPrefix(text, "or "))
            return XPATH_TOK_OR;
        if (F_StrIPrefix(text, "and "))
            return XPATH_TOK_AND;
    }
    if ((code = match_first(text, xpath_Operators, XPATH_COUNT_OF(xpath_Operators), 0)))
        return code;
    // "position()" and "last()" are matched with their closing parenthesis; the other functions
    // only through their "(", leaving the arguments for later tokens.
    if ((code = match_first(text, xpath_Functions, XPATH_COUNT_OF(xpath_Functions), 1)))
        return code;

    // An error code from the literal or name reader is returned as the token code itself.
    code = xpath_ReadLiteralOrName(text, out);
    // After "fmfile::", 'a b.fm' becomes the name "\"a b.fm\"", quotes included.
    if (code == XPATH_TOK_LITERAL && prev == XPATH_AXIS_FMFILE) {
        /* A quoted file name: kept in double quotes so that the parser
         * knows to strip them. */
        set_out(out, hv_StrPrintNew("\"%s\"", hv_StrOrEmpty(*out)));
        return XPATH_TOK_NAME;
    }
    if (code == XPATH_TOK_NAME && *out && (*out)[0] == '$' && is_value_position(prev))
        return XPATH_TOK_NUMBER;
    return code;
}

IntT xpath_ReadLiteralOrName(ConStringT text, StringT *out)
{
    // The opening character chooses the quote, so 'say "hi"' is one literal.
    if (text && (text[0] == '\'' || text[0] == '"'))
        return xpath_ReadQuotedLiteral(text, out) ? XPATH_ERR_UNTERMINATED_STRING_LITERAL
                                                 : XPATH_TOK_LITERAL;
    if (xpath_ReadName(text, out))
        return XPATH_ERR_MISSING_NODE_TEST;
    // A name that the string helper reads as an integer, such as "12", becomes a number token.
    return hv_StrIsInteger(*out) ? XPATH_TOK_NUMBER : XPATH_TOK_NAME;
}

IntT xpath_ReadQuotedLiteral(ConStringT text, StringT *out)
{
    if (!text || !*text) {
        set_out(out, hv_StrCopy(""));
        return XPATH_ERR_UNTERMINATED_STRING_LITERAL;
    }
    char quote[2] = {text[0], '\0'};
    // The matching quote is searched for past the opening one. For "'ab'", close is 3 and out
    // becomes "ab".
    IntT close = hv_StrIndexOf(text, quote, 1, 1);
    if (close < 0) {
        // Unterminated: out still receives everything after the opening quote, along with the
        // error.
        set_out(out, hv_StrCopy(text + 1));
        return XPATH_ERR_UNTERMINATED_STRING_LITERAL;
    }
    set_out(out, hv_StrSubstring(text, 1, close));
    return 0;
}

IntT xpath_ReadName(ConStringT text, StringT *out)
{
    IntT n = 0;
    if (text)
        while (text[n] && !is_delim(xpath_NameDelims, text[n]))
            ++n;
    set_out(out, hv_StrSubstring(text, 0, n));
    return n ? 0 : XPATH_ERR_MISSING_NODE_TEST;
}

IntT xpath_ReadPredicate(ConStringT text, StringT *out)
{
    xpath_PredicateLength = 0;
    if (!text || text[0] != '[') {
        set_out(out, hv_StrCopy("Error!"));
        return XPATH_ERR_CRITICAL_ERROR_EXTRACTING_PREDICATE;
    }
    /* The brackets are matched on a copy whose literals are masked, so
     * a[b=']'] reads b=']'; the content is then cut from the text. */
    StringT masked = hv_StrCopy(text);
    StringT content = NULL;
    // Offsets found in the masked copy are then applied to the original text, so masking must keep
    // every character at its position.
    hv_XOutLiterals(&masked, "X", 1, 1);
    IntT found = hv_StrGetBalanced(masked, &content, "[", "]");
    IntT length = found ? (IntT)F_StrLen(content) : 0;
    hv_StrFree(&content);
    hv_StrFree(&masked);
    if (!found) {
        set_out(out, hv_StrCopy(""));
        return XPATH_ERR_NO_TERM_BRACKET_FOR_SUBEXP;
    }
    // For "[b=']']/c": the content "b=']'" has length 5, out is that content, and
    // xpath_PredicateLength becomes 7.
    set_out(out, hv_StrSubstring(text, 1, 1 + length));
    xpath_PredicateLength = length + 2;
    return 0;
}

/* ---- Pre-checks ---- */

static const char *const xpath_FunctionNames[] = {
    "position", "last", "node", "text", "not", "contains", "contains-ci", "starts-with", "starts-with-ci",
};
/* The first four take no argument, the others at least one. */
#define XPATH_NO_ARG_FUNCTIONS 4

// Whole-name match: length and bytes must both agree, so "contains" never matches "contains-ci".
// Returns the table index or -1.
static IntT name_index(ConStringT text, IntT start, IntT end, const char *const *names, IntT count)
{
    IntT n = end - start;
    for (IntT i = 0; i < count; ++i)
        if ((IntT)F_StrLen(names[i]) == n && hv_StrNCmp(text + start, names[i], n) == 0)
            return i;
    return -1;
}

/* Start of the name that ends before position end. */
static IntT name_start(ConStringT text, IntT end, const char *delims)
{
    // Walks back from end to just past the nearest delimiter, or to 0.
    IntT s = end;
    while (s > 0 && !is_delim(delims, text[s - 1]))
        --s;
    return s;
}

/* The function at the "(" at p is unknown or badly used. */
static IntT offending_paren(ConStringT text, IntT s, IntT p)
{
    // An empty name (a "(" right after a delimiter) finds no entry and counts as offending.
    IntT which = name_index(text, s, p, xpath_FunctionNames, XPATH_COUNT_OF(xpath_FunctionNames));
    if (which < 0)
        return 1;
    IntT closesAtOnce = text[p + 1] == ')';
    // The four no-argument functions must close at once and the others must not. "last()" passes;
    // "last(1)" and "not()" offend.
    return which < XPATH_NO_ARG_FUNCTIONS ? !closesAtOnce : closesAtOnce;
}

IntT xpath_CheckFunctions(ConStringT masked)
{
    IntT len = masked ? (IntT)F_StrLen(masked) : 0;
    // Scanning from the right, the offence reported is the rightmost one. In "//a[foo(b)]" the "("
    // at 7 gives s 4 and returns 5, one-based, so that 0 stays free.
    for (IntT p = len - 1; p >= 0; --p) {
        if (masked[p] != '(')
            continue;
        IntT s = name_start(masked, p, xpath_FunctionNameDelims);
        if (!offending_paren(masked, s, p))
            continue;
        // Returning 0 makes the pre-check see no error here, and the parser reports it instead.
        if (s == 0 && !is_delim(xpath_FunctionNameDelims, masked[len - 1]))
            return 0;   /* left to the parser */
        return s + 1;
    }
    return -1;
}

IntT xpath_CheckFunctionsOld(ConStringT text)
{
    IntT len = text ? (IntT)F_StrLen(text) : 0;
    // A trailing "(" is reported at the text's length.
    if (len > 0 && text[len - 1] == '(')
        return len;
    for (IntT p = len - 1; p >= 0; --p) {
        if (text[p] != '(')
            continue;
        IntT s = name_start(text, p, xpath_FunctionNameDelims);
        if (offending_paren(text, s, p))
            return s + 1;
    }
    return -1;
}

IntT xpath_CheckAxes(ConStringT masked)
{
    /* Scans the whole text, however long the maximum expression length. */
    IntT len = masked ? (IntT)F_StrLen(masked) : 0;
    // Only "::" pairs are checked. In "//foo::a" the pair at 5 gives the name start 2, which is
    // returned.
    for (IntT p = len - 2; p >= 0; --p) {
        if (masked[p] != ':' || masked[p + 1] != ':')
            continue;
        IntT s = name_start(masked, p, xpath_AxisNameDelims);
        IntT known = 0;
        for (IntT i = 0; i < XPATH_COUNT_OF(xpath_Axes) && !known; ++i) {
            // Each axis entry's text without its "::" must equal the whole name before the pair.
            // "child::" gives 5, which equals 7 - 2 in "//child::a".
            IntT n = (IntT)F_StrLen(xpath_Axes[i].text) - 2;
            known = n == p - s && hv_StrNCmp(masked + s, xpath_Axes[i].text, n) == 0;
        }
        if (!known)
            return s;
    }
    return -1;
}

IntT xpath_PrecheckExpression(ConStringT expression, IntT reportFlag)
{
    // The checks run on a copy with literals masked, so brackets, slashes or "::" inside quotes do
    // not count.
    StringT masked = hv_StrCopy(expression);
    hv_XOutLiterals(&masked, "X", 1, 1);
    IntT len = (IntT)F_StrLen(masked);
    IntT code = 0, caret = -1, at;

    // The cap applies whatever maximum has been set. The first check that fails decides the error,
    // so later checks assume the earlier ones passed.
    if (len > xpath_MaxExprLength || len > XPATH_EXPR_LENGTH_CAP) {
        code = XPATH_ERR_TOO_DAMNED_LONG;
        caret = 1;
    } else if ((at = hv_StrClausesAreTerminated(masked, "(", ")")) >= 0) {
        code = XPATH_ERR_BAD_PARENTHETICAL_PHRASE;
        caret = at;
    } else if ((at = hv_StrClausesAreTerminated(masked, "[", "]")) >= 0) {
        code = XPATH_ERR_NO_TERM_BRACKET_FOR_SUBEXP;
        caret = at;
    } else if ((at = hv_StrIndexOf(masked, "///", 0, 1)) >= 0) {
        code = XPATH_ERR_TOO_MANY_SLASHES;
        caret = at;
    } else if (F_StrCmp(masked, "/") == 0) {
        code = XPATH_ERR_SINGLE_SLASH_EXPRESSION;
        caret = 0;
    } else if ((at = xpath_CheckFunctions(masked)) > 0) {
        code = XPATH_ERR_UNKNOWN_FUNCTION;
        caret = at - 1;
    } else if ((at = xpath_CheckAxes(masked)) >= 0) {
        code = XPATH_ERR_UNKNOWN_AXIS;
        caret = at;
    } else if ((at = hv_StrIndexOf(masked, "\\", 0, 1)) >= 0) {
        code = XPATH_ERR_ILLEGAL_BACKSLASH;
        // The caret falls one before the backslash, so a backslash at 0 gives -1, which means no
        // caret.
        caret = at - 1;
    } else if ((at = hv_StrIndexOf(masked, "[]", 0, 1)) >= 0 ||
               (at = hv_StrIndexOf(masked, "[ ]", 0, 1)) >= 0) {
        // Only "[]" and "[ ]" are caught here, with the caret one before the "[".
        code = XPATH_ERR_EMPTY_PREDICATE;
        caret = at - 1;
    }
    hv_StrFree(&masked);
    if (code)
        xpath_NoteSyntaxError(expression, caret, code, reportFlag);
    return code;
}
