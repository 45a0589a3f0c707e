/*
 * developer_tools.cpp -- the developers' tools (see developer_tools.h).
 */
#include "Common/documents/developer_tools.h"

#include "Common/documents/diagnostics.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/paragraphs.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

// Set elsewhere to resolve "$name" tokens in hv_EvalIntExpression; while it is NULL, such tokens
// are read as plain text, which gives 0.
hv_ParamLookupT hv_ParamLookup = NULL;
// Overrides the default printf-template path when it is not empty.
StringT hv_PrintfTemplatePath = NULL;

/* The first paragraph of the flow whose format is "Body", or 0. */
static F_ObjHandleT first_body_pgf(F_ObjHandleT doc, F_ObjHandleT flow)
{
    F_ObjHandleT frame = F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow);
    F_ObjHandleT pgf = frame ? F_ApiGetId(doc, frame, FP_FirstPgf) : 0;
    // Only paragraphs from the flow's first text frame onward are checked, in flow order. The
    // first one whose format is exactly "Body" is chosen.
    while (pgf) {
        StringT format = F_ApiGetString(doc, pgf, FP_Name);
        IntT body = hv_StrEquals(format, "Body");
        F_ApiDeallocateString(&format);
        if (body)
            return pgf;
        pgf = F_ApiGetId(doc, pgf, FP_NextPgfInFlow);
    }
    return 0;
}

// Lists every session command whose number is 0 or more, one "number:  label" Body paragraph each,
// inserted in session order after the main flow's first Body paragraph. Without an active document
// or such a paragraph, nothing is written.
void hv_ReportSessionObjects(void)
{
    F_ObjHandleT doc = hv_DocActivate(0);
    F_ObjHandleT prev, cmd;
    if (!doc)
        return;
    prev = first_body_pgf(doc, F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc));
    if (!prev)
        return;
    for (cmd = F_ApiGetId(FV_SessionId, FV_SessionId, FP_FirstCommandInSession); cmd;
         cmd = F_ApiGetId(FV_SessionId, cmd, FP_NextCommandInSession)) {
        IntT number = F_ApiGetInt(FV_SessionId, cmd, FP_CommandNum);
        StringT label, line;
        F_ObjHandleT pgf;
        F_TextLocT at;
        if (number < 0)
            continue;
        // Each new paragraph follows the one added before it, so the list keeps the commands'
        // order. If FrameMaker can make no paragraph, the list stops there.
        pgf = F_ApiNewSeriesObject(doc, FO_Pgf, prev);
        if (!pgf)
            break;
        label = F_ApiGetString(FV_SessionId, cmd, FP_Label);
        line = hv_StrPrintNew("%d:  %s", (int)number, hv_StrOrEmpty(label));
        F_ApiSetString(doc, pgf, FP_Name, "Body");
        at.objId = pgf;
        at.offset = 0;
        F_ApiAddText(doc, &at, line);
        F_ApiDeallocateString(&label);
        hv_StrFree(&line);
        prev = pgf;
    }
}

IntT hv_CallClientPrompt(ConStringT defaultClient, ConStringT defaultMessage, IntT showResult, IntT remember)
{
    StringT client = NULL, message = NULL;
    /* Copies of the defaults: remembering an answer replaces the module's
     * strings, which may be the very defaults passed in. */
    StringT defaultMsg = hv_StrCopy(defaultMessage);
    IntT result;
    // A nonzero answer from either prompt means cancel: 0, and the client is not called.
    if (F_ApiPromptString(&client, "Client?", defaultClient) != 0) {
        hv_StrFree(&defaultMsg);
        return 0;
    }
    // With remember, the client name is stored even when the message prompt that follows is
    // cancelled.
    if (remember)
        hv_StrAssign(&hv_CallClientName, client);
    if (F_ApiPromptString(&message, "Message?", defaultMsg) != 0) {
        F_ApiDeallocateString(&client);
        hv_StrFree(&defaultMsg);
        return 0;
    }
    if (remember)
        hv_StrAssign(&hv_CallClientMessage, message);
    // The client's return value is only shown, never returned; 1 means both prompts were answered.
    result = F_ApiCallClient(client, message);
    if (showResult) {
        char text[64];
        F_Sprintf(text, sizeof(text), "Return value:\n\n%d", (int)result);
        F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
    }
    F_ApiDeallocateString(&client);
    F_ApiDeallocateString(&message);
    hv_StrFree(&defaultMsg);
    return 1;
}

// With requireOne, any result other than 1 becomes 0; for example, 5 gives 0. Without it, the
// client's value passes through as it is.
IntT hv_CallClient(ConStringT client, ConStringT message, IntT requireOne)
{
    IntT result = F_ApiCallClient(client, message);
    if (requireOne && result != 1)
        return 0;
    return result;
}

#define INT32_LOW (-2147483647LL - 1)
#define INT32_HIGH 2147483647LL

/* One token's number: an optional sign and the leading digits; *fits is
 * 0 when they leave the 32-bit range. */
static long long token_number(ConStringT token, IntT *fits)
{
    long long value = 0;
    int negative = 0;
    ConStringT p = hv_StrOrEmpty(token);
    // Only one leading sign counts; for example, "--3" reads 0.
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    // Digits are read until the first non-digit, so "12abc" reads 12 and "abc" reads 0.
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // The limit is one above INT32_HIGH, so "-2147483648" still fits once negated, while
        // "2147483648" is later flagged as too large.
        if (value > INT32_HIGH + 1) {
            *fits = 0;
            return 0;
        }
    }
    value = negative ? -value : value;
    if (value < INT32_LOW || value > INT32_HIGH)
        *fits = 0;
    return value;
}

/* New string: the token, or for "$name" with variables that parameter's
 * value. */
static StringT token_text(ConStringT token, IntT variables)
{
    // The lookup's string is freed here after it is copied, so the caller owns only the copy.
    if (variables && token[0] == '$' && hv_ParamLookup) {
        StringT value = hv_ParamLookup(token + 1);
        StringT out = hv_StrCopy(value);
        hv_StrFree(&value);
        return out;
    }
    return hv_StrCopy(token);
}

// Tokens are applied strictly left to right with no precedence: "2 + 3 * 4" gives (2+3)*4 = 20. A
// number with no operator before it is added. A second operator in a row replaces the first.
// Division truncates toward zero ("-7 / 2" gives -3), and dividing by 0 sets the total to 0.
IntT hv_EvalIntExpression(ConStringT expression, IntT variables)
{
    F_StringsT tokens = {0, NULL};
    long long total = 0;
    char op = '+';
    IntT fits = 1;
    UIntT i;
    /* Every blank ends a token: two blanks in a row make an empty one,
     * which reads 0. */
    tokens = hv_StrSplitToList(expression, " ");
    for (i = 0; i < tokens.len; ++i)
        hv_StrTrim(&tokens.val[i]);
    // Once a number or a running total leaves the 32-bit range, the loop stops and the whole
    // result is 0.
    for (i = 0; i < tokens.len && fits; ++i) {
        StringT text = token_text(tokens.val[i], variables);
        if (hv_StrEquals(text, "+") || hv_StrEquals(text, "-") || hv_StrEquals(text, "*") ||
            hv_StrEquals(text, "/")) {
            op = text[0];
        } else {
            long long n = token_number(text, &fits);
            switch (op) {
            case '+': total += n; break;
            case '-': total -= n; break;
            case '*': total *= n; break;
            default:
                if (n == 0) {
                    total = 0;
                } else {
                    total /= n;
                }
                break;
            }
            if (total < INT32_LOW || total > INT32_HIGH)
                fits = 0;
        }
        hv_StrFree(&text);
    }
    hv_StringsFree(&tokens);
    return fits ? (IntT)total : 0;
}

// Returns 1 for 0 and 0 for any other value, such as -3.
IntT hv_LogicalNot(IntT flag)
{
    return flag == 0;
}

/* ---- the companion plug-ins' client-call script ---------------------- */

static void kdl_notice(ConStringT text)
{
    F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
}

/* Sends one message built from the format and the two numbers. */
static IntT kdl_call_ids(ConStringT client, ConStringT format, IntT a, IntT b)
{
    // The format must take two ints; the same message buffer serves every call.
    char message[128];
    F_Sprintf(message, sizeof(message), format, (int)a, (int)b);
    return F_ApiCallClient(client, message);
}

/* The colouring and filter check of one element. */
static void kdl_check_element(ConStringT client, F_ObjHandleT doc, F_ObjHandleT elem)
{
    char text[128];
    IntT result;
    // The element is coloured first and then checked; only the check's result is shown to the
    // user.
    kdl_notice("Next the element will be colored, and then checked against the filter.");
    kdl_call_ids(client, "ColorElement---%d---%d---True---False", (IntT)doc, (IntT)elem);
    result = kdl_call_ids(client, "FilterCheckElement---%d---%d", (IntT)doc, (IntT)elem);
    F_Sprintf(text, sizeof(text), "The filter check returned: %d.\n\n0 = Keep\n1 = Filter out", (int)result);
    kdl_notice(text);
}

// A fixed sequence of client calls against the active document, in which each step depends on the
// one before it. The scheme is set, the file coloured, filtered into a duplicate, filtered in
// place and restored, and then two elements are checked. A failed scheme, failed colouring or bad
// duplicate stops the test.
static void kdl_test(ConStringT client)
{
    F_ObjHandleT doc = F_ApiGetId(FV_SessionId, FV_SessionId, FP_ActiveDoc);
    F_ObjHandleT root, elem;
    char text[256];
    IntT result, i;
    if (!doc) {
        kdl_notice("There is no active document. Open the sample file \"External_Calls_Sample.fm\" and try again.");
        return;
    }
    kdl_notice("First a coloring scheme that does not exist will be set. This call is expected to fail.");
    // This call is expected to fail; its value is only shown, and the test goes on.
    result = F_ApiCallClient(client, "SetScheme---C---BogusCategory---BogusScheme");
    F_Sprintf(text, sizeof(text), "Return value:\n\n%d", (int)result);
    kdl_notice(text);

    kdl_notice("Next the factory sample coloring scheme will be set.");
    result = F_ApiCallClient(client, "SetScheme---C---Samples---External_Call_Sample");
    if (result != 1) {
        F_Sprintf(text, sizeof(text),
                  "The command failed, returning the following integer:  %d\n\n Your main settings do not include the factory samples necessary for this test. The test will abort.",
                  (int)result);
        kdl_notice(text);
        return;
    }
    kdl_notice("Next the sample file will be colored.");
    if (F_ApiCallClient(client, "ColorFile---External_Calls_Sample.fm---False") != 1) {
        kdl_notice("The coloring failed. Did you forget to open the file?");
        return;
    }
    kdl_notice("Next the sample file will be filtered into a duplicate, and the duplicate colored.");
    F_ApiCallClient(client, "SetScheme---F---Samples---External_Call_Sample");
    F_ApiCallClient(client, "SetParm---Filter_Type---D");
    F_ApiCallClient(client, "SetParm---Filter_SaveFirst---0");
    result = F_ApiCallClient(client, "FilterFile---External_Calls_Sample.fm---False");
    // A result of 1000 or less stops the test; a larger one is used below as the duplicate
    // document's handle, both to colour it and to close it.
    if (result <= 1000) {
        kdl_notice("Something went wrong.  Aborting the test.");
        return;
    }
    kdl_call_ids(client, "ColorFile---%d---False", result, 0);
    kdl_notice("Next the duplicate will be closed and the sample file filtered in place, then restored.");
    // The duplicate is closed even if it has unsaved changes.
    F_ApiClose((F_ObjHandleT)result, FF_CLOSE_MODIFIED);
    F_ApiCallClient(client, "SetParm---Filter_Type---S");
    F_ApiCallClient(client, "FilterFile---External_Calls_Sample.fm---False");
    F_ApiCallClient(client, "RestoreFile---External_Calls_Sample.fm");

    /* The element definitions again from the document itself, which
     * drops whatever formatting the runs left in them. */
    F_ApiSimpleImportElementDefs(doc, doc, 3);
    root = F_ApiGetId(doc, F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc), FP_HighestLevelElement);
    elem = root ? F_ApiGetId(doc, root, FP_FirstChildElement) : 0;
    // Five steps from the first child reach the sixth child of the root, which is checked,
    // followed by the seventh if it exists. With fewer children, no element is checked.
    for (i = 0; i < 5 && elem; ++i)
        elem = F_ApiGetId(doc, elem, FP_NextSiblingElement);
    if (elem) {
        kdl_check_element(client, doc, elem);
        elem = F_ApiGetId(doc, elem, FP_NextSiblingElement);
        if (elem)
            kdl_check_element(client, doc, elem);
    }
    kdl_notice("All done!");
}

void hv_TestKdlxClientCalls(void)
{
    kdl_test("KDLX");
}

void hv_TestKdlbClientCalls(void)
{
    kdl_test("KDLB");
}

// Always returns a new string for the caller to free: a copy of hv_PrintfTemplatePath when it is
// set, otherwise the client directory with hv_PRINTF_TEMPLATE_NAME appended.
StringT hv_PrintfTemplateGetPath(void)
{
    StringT path;
    if (!hv_StrIsEmpty(hv_PrintfTemplatePath))
        return hv_StrCopy(hv_PrintfTemplatePath);
    path = F_ApiClientDir();
    hv_PathNormalize(&path, 0, 1);
    hv_StrAppend(&path, hv_PRINTF_TEMPLATE_NAME);
    return path;
}

// Opens the template shown and appends the text as a new paragraph of pgfFmt after the last
// paragraph of the main flow's last text frame. The template stays open, and the new paragraph
// decides the result of 1 or 0.
IntT hv_DevPrintfTest(ConStringT text, ConStringT pgfFmt)
{
    StringT path = hv_PrintfTemplateGetPath();
    F_ObjHandleT doc = hv_DocOpenUsual(path, hv_OPEN_SHOWN), flow, frame, last;
    if (!doc) {
        StringT message = hv_StrCopy("Error, couldn't open the printf template at ");
        hv_StrAppendMany(&message, path, ".", NULL, NULL, NULL);
        F_ApiAlert(message, FF_ALERT_CONTINUE_WARN);
        hv_StrFree(&message);
        hv_StrFree(&path);
        return 0;
    }
    hv_StrFree(&path);
    flow = F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc);
    frame = flow ? F_ApiGetId(doc, flow, FP_LastTextFrameInFlow) : 0;
    last = frame ? F_ApiGetId(doc, frame, FP_LastPgf) : 0;
    // This also covers a template with no main flow or no text frame.
    if (!last) {
        F_ApiAlert("Error, couldn't find the ref pgf in the printf template.", FF_ALERT_CONTINUE_WARN);
        return 0;
    }
    return hv_PgfInsertNew(doc, last, pgfFmt, text, hv_PGF_AFTER) ? 1 : 0;
}
