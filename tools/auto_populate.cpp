/*
 * auto_populate.cpp -- value variables, their expansion and the filling
 * of attributes from the attribute settings (see auto_populate.h).
 */
#include "tools/auto_populate.h"

#include "Common/documents/session_docs.h"
#include "Common/system/date_time_env.h"
#include "Common/system/paths.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"
#include "tools/attr_settings.h"
#include "tools/messages.h"

// Stays 0 until ar_ExpandValueVariables shows the missing-book message; nothing in this file sets
// it back to 0.
IntT ar_BookWarningShown = 0;

// The templates ar_ListVariableTemplates hands out, in this order. The array is sized by
// ar_VARIABLE_TEMPLATE_COUNT, so a template added here must also raise that count.
static const char *const ar_VariableTemplates[ar_VARIABLE_TEMPLATE_COUNT] = {
    "<$doc_filename_only>",
    "<$doc_path_only>",
    "<$doc_path_and_filename>",
    "<$book_filename_only>",
    "<$book_path_only>",
    "<$book_path_and_filename>",
    "<$monthname> <$daynum>, <$year>",
    "<$shortmonthname>. <$daynum>, <$year>",
    "<$daynum01> <$monthname> <$year>",
    "<$daynum01> <$shortmonthname>. <$year>",
    "<$monthnum>/<$daynum>/<$shortyear>",
    "<$monthname> <$daynum>, <$year> <$hour>:<$minute00> <$a.m.p.m.>",
    "<$monthname> <$daynum>, <$year> <$hour24>:<$minute00>:<$second00>",
    "<$shortdayname>. <$monthname> <$daynum>, <$year>",
    "<$daynum>-<$shortmonthname>-<$shortyear>",
    "<$year>.<$monthnum01>.<$daynum01>",
    "<$var[varname]>",
};

/* ---- The clock tokens, in the order they are replaced ------------- */

static StringT tok_second(void) { return hv_DateSecond(hv_PIECE_PLAIN); }
static StringT tok_second00(void) { return hv_DateSecond(hv_PIECE_TWO_DIGITS); }
static StringT tok_minute(void) { return hv_DateMinute(hv_PIECE_PLAIN); }
static StringT tok_minute00(void) { return hv_DateMinute(hv_PIECE_TWO_DIGITS); }
static StringT tok_hour(void) { return hv_DateHour(hv_PIECE_PLAIN, 0); }
static StringT tok_hour01(void) { return hv_DateHour(hv_PIECE_TWO_DIGITS, 0); }
static StringT tok_hour24(void) { return hv_DateHour(hv_PIECE_TWO_DIGITS, 1); }
static StringT tok_ampm(void) { return hv_DateAmPm(0, 0); }
static StringT tok_ampm_dotted(void) { return hv_DateAmPm(0, 1); }
static StringT tok_AMPM(void) { return hv_DateAmPm(5, 0); }
static StringT tok_AMPM_dotted(void) { return hv_DateAmPm(5, 1); }
static StringT tok_daynum(void) { return hv_DateDay(hv_PIECE_PLAIN); }
static StringT tok_daynum01(void) { return hv_DateDay(hv_PIECE_TWO_DIGITS); }
static StringT tok_dayname(void) { return hv_DateWeekday(hv_PIECE_FULL_NAME); }
static StringT tok_shortdayname(void) { return hv_DateWeekday(hv_PIECE_SHORT_NAME); }
static StringT tok_monthnum(void) { return hv_DateMonth(hv_PIECE_PLAIN); }
static StringT tok_monthnum01(void) { return hv_DateMonth(hv_PIECE_TWO_DIGITS); }
static StringT tok_monthname(void) { return hv_DateMonth(hv_PIECE_FULL_NAME); }
static StringT tok_shortmonthname(void) { return hv_DateMonth(hv_PIECE_SHORT_NAME); }
static StringT tok_year(void) { return hv_DateYear(0); }
static StringT tok_shortyear(void) { return hv_DateYear(1); }

// Pairs a clock token with a function that builds a new string for it; replace_token releases that
// string after use.
typedef struct ar_ClockTokenT {
    ConStringT token;
    StringT (*text)(void);
} ar_ClockTokenT;

// Each token ends at its ">", so under exact matching none is part of another ("<$second>" never
// matches inside "<$second00>"). The order therefore only decides which tokens a replacement could
// still bring in for the passes after it.
static const ar_ClockTokenT ar_ClockTokens[] = {
    {"<$second>", tok_second},
    {"<$second00>", tok_second00},
    {"<$minute>", tok_minute},
    {"<$minute00>", tok_minute00},
    {"<$hour>", tok_hour},
    {"<$hour01>", tok_hour01},
    {"<$hour24>", tok_hour24},
    {"<$ampm>", tok_ampm},
    {"<$a.m.p.m.>", tok_ampm_dotted},
    {"<$AMPM>", tok_AMPM},
    {"<$A.M.P.M.>", tok_AMPM_dotted},
    {"<$daynum>", tok_daynum},
    {"<$daynum01>", tok_daynum01},
    {"<$dayname>", tok_dayname},
    {"<$shortdayname>", tok_shortdayname},
    {"<$monthnum>", tok_monthnum},
    {"<$monthnum01>", tok_monthnum01},
    {"<$monthname>", tok_monthname},
    {"<$shortmonthname>", tok_shortmonthname},
    {"<$year>", tok_year},
    {"<$shortyear>", tok_shortyear},
};

// Named because each is tested twice: once to decide whether a book is looked up at all, once to
// be replaced.
#define ar_BOOK_FILENAME "<$book_filename_only>"
#define ar_BOOK_PATH "<$book_path_only>"
#define ar_BOOK_PATH_AND_FILENAME "<$book_path_and_filename>"

// Flag 1 makes the search case-exact, the same flag ar_FindVariableToken passes for exact
// matching.
static IntT contains(ConStringT text, ConStringT token)
{
    return hv_StrIndexOf(text, token, 0, 1) >= 0;
}

/* Replaces every occurrence of the token by the replacement, in one pass
 * (a replacement that holds the token is not looked at again); releases
 * the replacement. */
static void replace_token(StringT *text, ConStringT token, StringT *replacement)
{
    hv_StrReplaceAll(text, token, *replacement, 1);
    hv_StrFree(replacement);
}

/* The three path tokens of a document or book: its file name, its folder
 * without the separator, its whole path. A folder that cannot be had (an
 * untitled object) is the empty text, never the library's error text. */
static void replace_path_tokens(StringT *text, F_ObjHandleT obj, ConStringT fileTok, ConStringT folderTok,
                                ConStringT pathTok)
{
    // FrameMaker's string, released with F_ApiDeallocateString at the end; each piece cut from it
    // is a new library string that replace_token frees.
    StringT path = F_ApiGetString(FV_SessionId, obj, FP_Name);
    StringT piece = NULL;
    if (contains(*text, fileTok)) {
        piece = hv_PathGetFileName(0, path);
        replace_token(text, fileTok, &piece);
    }
    if (contains(*text, folderTok)) {
        piece = hv_PathGetFolder(0, path, 1);
        if (hv_StrIsEmpty(piece))
            hv_StrAssign(&piece, "");
        replace_token(text, folderTok, &piece);
    }
    if (contains(*text, pathTok)) {
        // A copy, because replace_token frees its replacement with hv_StrFree while path belongs
        // to FrameMaker's deallocator.
        piece = hv_StrCopy(path);
        replace_token(text, pathTok, &piece);
    }
    F_ApiDeallocateString(&path);
}

/* 1 when replacing every occurrence of the token by the value would make
 * the text longer than the limit; a replacement that does not lengthen
 * the text never outgrows it. Counts only as far as it needs to. */
static IntT would_outgrow(ConStringT text, ConStringT token, ConStringT value, IntT limit)
{
    // Example: token length 9, value length 20, growth 11, text length 9995 and limit 10000; at
    // the first occurrence 9995 > 10000 - 11 gives 1. The test is written as limit - growth so
    // that len never has growth added past the limit. The tlen == 0 guard keeps an empty token
    // from matching at the same place forever.
    IntT tlen = (IntT)F_StrLen(token), growth = (IntT)F_StrLen(value) - tlen;
    IntT len = (IntT)F_StrLen(text);
    if (growth <= 0 || tlen == 0)
        return 0;
    // Each search resumes just past the occurrence found, so occurrences are counted without
    // overlap.
    for (IntT at = hv_StrIndexOf(text, token, 0, 1); at >= 0; at = hv_StrIndexOf(text, token, at + tlen, 1)) {
        if (len > limit - growth)
            return 1;
        len += growth;
    }
    return 0;
}

/* New string: the text of the document's variable of that name, or the
 * missing-variable text. */
static StringT variable_text(F_ObjHandleT doc, ConStringT name)
{
    char missing[ar_VAR_MISSING_SIZE];
    // Without a document there is nothing to look the name up in, so the missing-variable text is
    // used.
    F_ObjHandleT fmt = doc ? F_ApiGetNamedObject(doc, FO_VarFmt, name) : 0;
    if (fmt) {
        StringT def = F_ApiGetString(doc, fmt, FP_Fmt);
        // Copied into a library string so that callers release every result the same way, with
        // hv_StrFree.
        StringT text = hv_StrCopy(def);
        F_ApiDeallocateString(&def);
        return text;
    }
    F_Sprintf(missing, sizeof missing, ar_VAR_MISSING_FORMAT, hv_StrOrEmpty(name));
    // Ends the text at the byte count hv_StrUTF8FitBytes gives within the buffer's last usable
    // byte, so an over-long name is cut there.
    missing[hv_StrUTF8FitBytes(missing, (IntT)sizeof missing - 1)] = '\0';
    return hv_StrCopy(missing);
}

// The passes run in a fixed order: clock tokens, document paths, book paths, then the document's
// variables. Tokens inside a variable's text are therefore only looked at by the variable rounds;
// a clock or path token there stays as written.
IntT ar_ExpandValueVariables(F_ObjHandleT doc, F_ObjHandleT element, ConStringT text, StringT *out,
                             IntT bookMessage)
{
    StringT work = hv_StrCopy(text);
    F_ObjHandleT book = 0;
    UIntT i;
    IntT rounds;
    (void)element;

    // A book is looked up only when the text names one, so plain texts cost no book search.
    if (contains(work, ar_BOOK_FILENAME) || contains(work, ar_BOOK_PATH) ||
        contains(work, ar_BOOK_PATH_AND_FILENAME)) {
        if (doc)
            book = hv_DocGetBook(doc);
        // Shown only for bookMessage exactly 1, when no book was found and the message has not yet
        // appeared.
        if (!book && bookMessage == 1 && !ar_BookWarningShown) {
            ar_ShowMessage(ar_BOOK_WARNING);
            ar_BookWarningShown = 1;
        }
    }

    // Each present token calls its function separately, so two tokens can read the clock at
    // different moments.
    for (i = 0; i < sizeof ar_ClockTokens / sizeof ar_ClockTokens[0]; ++i) {
        if (contains(work, ar_ClockTokens[i].token)) {
            StringT piece = ar_ClockTokens[i].text();
            replace_token(&work, ar_ClockTokens[i].token, &piece);
        }
    }
    if (doc)
        replace_path_tokens(&work, doc, "<$doc_filename_only>", "<$doc_path_only>",
                            "<$doc_path_and_filename>");
    if (book)
        replace_path_tokens(&work, book, ar_BOOK_FILENAME, ar_BOOK_PATH, ar_BOOK_PATH_AND_FILENAME);

    // Each round expands one token, all its occurrences at once. Example: a variable a whose text
    // is "<$var[a]>" replaces itself every round and stops after ar_VAR_ROUNDS_MAX rounds.
    for (rounds = 0; rounds < ar_VAR_ROUNDS_MAX; ++rounds) {
        StringT token = ar_FindVariableToken(work, "var", 1);
        StringT name, value;
        // An empty result means no token is left, or the first one is not closed; either way the
        // rounds end.
        if (hv_StrIsEmpty(token)) {
            hv_StrFree(&token);
            break;
        }
        name = ar_GetVariableName(token);
        value = variable_text(doc, name);
        hv_StrFree(&name);
        // Stopping here leaves this token and every later one unexpanded.
        if (would_outgrow(work, token, value, ar_VAR_EXPANDED_MAX)) {
            hv_StrFree(&value);
            hv_StrFree(&token);
            break;
        }
        replace_token(&work, token, &value);
        hv_StrFree(&token);
    }

    *out = work;
    // Always 1, whatever was or was not expanded.
    return 1;
}

StringT ar_FindVariableToken(ConStringT text, ConStringT word, IntT caseFlag)
{
    StringT opener = hv_StrCopy("<$");
    IntT start, close;
    StringT token;
    hv_StrAppendMany(&opener, word, "[", NULL, NULL, NULL);
    // The case flag applies only to "<$" word "["; the closing "]>" is always matched exactly.
    start = hv_StrIndexOf(text, opener, 0, caseFlag == 1 ? 1 : 0);
    // The close is searched only after the opener, and the first "]>" ends the token. Example: in
    // "x <$var[ab]> y", start is 2 and the opener is 6 long, so the search starts at 8 and finds
    // the close at 10; the token is "<$var[ab]>".
    close = start < 0 ? -1 : hv_StrIndexOf(text, "]>", start + (IntT)F_StrLen(opener), 1);
    token = close < 0 ? hv_StrCopy("") : hv_StrSubstring(text, start, close + 2);
    hv_StrFree(&opener);
    return token;
}

StringT ar_GetVariableName(ConStringT token)
{
    IntT open = hv_StrIndexOf(token, "[", 0, 1);
    IntT end = (IntT)F_StrLen(token) - 2;
    // Example: for "<$var[]>", open is 5 and end is 6, and 6 <= 6 gives "". For "<$var[ab]>", end
    // is 8 and the name is "ab".
    if (open < 0 || end <= open + 1)
        return hv_StrCopy("");
    return hv_StrSubstring(token, open + 1, end);
}

void ar_ListVariableTemplates(F_StringsT *list)
{
    IntT i;
    hv_StringsInit(list, 0, 1);
    for (i = 0; i < ar_VARIABLE_TEMPLATE_COUNT; ++i)
        hv_StringsPush(list, ar_VariableTemplates[i]);
}

/* The list goes back to FrameMaker only when a value was filled in: a
 * write of the same values would still mark the document changed, and
 * closing it would then ask to save what the user never edited. */
void ar_AutoPopulateAttributes(F_ObjHandleT doc, F_ObjHandleT element, IntT overwrite)
{
    F_AttributesT attrs = F_ApiGetAttributes(doc, element);
    IntT filled = 0;
    UIntT i;
    for (i = 0; i < attrs.len; ++i) {
        F_AttributeT *a = &attrs.val[i];
        F_StringsT values;
        hv_StringsInit(&values, 0, 0);
        // Filled when the settings lookup did not fail and gave values, and either overwrite is
        // exactly 1 or the attribute has no values yet.
        if (ar_GetAttrSettingValues(doc, element, a->name, &values, ar_VALUES_AUTO_POPULATE) >= 0 &&
            values.len > 0 && (overwrite == 1 || a->values.len == 0)) {
            F_ApiDeallocateStrings(&a->values);
            // The new list now belongs to attrs and is released with it below; lists not used are
            // freed in the else branch.
            a->values = values;
            filled = 1;
        } else {
            hv_StringsFree(&values);
        }
    }
    if (filled)
        F_ApiSetAttributes(doc, element, &attrs);
    F_ApiDeallocateAttributes(&attrs);
}

IntT ar_CountRequiredAttributes(F_ObjHandleT doc, F_ObjHandleT element)
{
    F_ObjHandleT def;
    F_AttributeDefsT defs;
    IntT count = 0;
    UIntT i;
    if (!doc || !element)
        return -1;
    // An untagged element has no definition, so it has 0 required attributes.
    def = F_ApiGetId(doc, element, FP_ElementDef);
    if (!def)
        return 0;
    defs = F_ApiGetAttributeDefs(doc, def);
    for (i = 0; i < defs.len; ++i)
        if (defs.val[i].required == 1)
            count++;
    F_ApiDeallocateAttributeDefs(&defs);
    return count;
}
