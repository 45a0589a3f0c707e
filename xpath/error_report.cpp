/*
 * error_report.cpp -- the syntax-error report document (see
 * error_report.h).
 *
 * Layer: xpath. Calls: platform, Common.
 */
#include "xpath/error_report.h"

#include "Common/documents/element_locations.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/text/library_state.h"
#include "Common/text/strings.h"
#include "Common/text/translation.h"
#include "Common/text/utf8_text.h"
#include "xpath/engine.h"
#include "xpath/syntax_errors.h"

/* Set to 1 on the new report as the template's maker did; the platform
 * names no constant for it. */
#define XPATH_REPORT_DOC_FLAG_PROP 133

static void alert_lookup(ConStringT key)
{
    StringT text = hv_Translate(hv_GENERAL_STRINGS_TABLE, key, 0, 0);
    F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
    hv_StrFree(&text);
}

/* The looked-up text is translatable and may hold anything, so it is
 * never a printf format: its first "%s" alone takes the argument. */
static void alert_lookup_with(ConStringT key, ConStringT argument)
{
    StringT text = hv_Translate(hv_GENERAL_STRINGS_TABLE, key, 0, 0);
    // at points into text, so its offset from text is the byte count kept in the copy. For "Cannot
    // open %s.", out keeps "Cannot open ", then gets the argument and ".". Text without "%s" is
    // shown unchanged and the argument is dropped.
    ConStringT at = hv_StrStr(text, "%s");
    StringT out = hv_StrCopy(text);
    if (at) {
        hv_StrTruncate(&out, (IntT)(at - text), -1);
        hv_StrAppendMany(&out, argument, at + 2, NULL, NULL, NULL);
    }
    // The alert shows hv_MsgBuffer, so a long argument is cut to the buffer's size.
    hv_StrCopyCut(hv_MsgBuffer, (IntT)sizeof hv_MsgBuffer, out);
    F_ApiAlert(hv_MsgBuffer, FF_ALERT_CONTINUE_WARN);
    hv_StrFree(&out);
    hv_StrFree(&text);
}

F_ObjHandleT xpath_FindErrorReport(void)
{
    return hv_DocFindByTitle(xpath_ErrorReportPath, 0, 0, 0);
}

F_ObjHandleT xpath_OpenErrorReport(void)
{
    // An open report is reused, so entries from successive errors pile up in one document.
    F_ObjHandleT doc = xpath_FindErrorReport();
    if (doc)
        return doc;
    /* Opened as a new untitled copy, so no save can overwrite the
     * template. */
    doc = hv_DocOpenAsNew(xpath_ErrorReportTemplatePath, hv_OPEN_SHOWN);
    if (!doc) {
        alert_lookup_with("XPATH_GEN_ERR_3", xpath_ErrorReportTemplatePath);
        return 0;
    }
    F_ApiSetInt(FV_SessionId, doc, XPATH_REPORT_DOC_FLAG_PROP, 1);
    F_ApiSetInt(FV_SessionId, doc, FP_ElementBoundaryDisplay, 0);
    F_ApiSetInt(FV_SessionId, doc, FP_ViewBorders, 0);
    F_ApiSetInt(FV_SessionId, doc, FP_ViewRulers, 0);
    F_ApiSetInt(FV_SessionId, doc, FP_ViewTextSymbols, 0);
    F_ApiSetString(FV_SessionId, doc, FP_Label, xpath_ErrorReportPath);
    return doc;
}

/* The caret's character position for the error code. */
static IntT caret_chars(ConStringT expression, IntT position, IntT code)
{
    // position is a byte offset and is turned into a count of characters. Zero and -1 pass through
    // unchanged.
    IntT caret = position;
    if (caret > 0) {
        StringT head = hv_StrCopy(expression);
        hv_StrTruncate(&head, caret, -1);
        caret = hv_StrLenChars(head);
        hv_StrFree(&head);
    }
    // For XPATH_ERR_EMPTY_PREDICATE, a byte offset of 3 gives a caret at character 4. A -1
    // position with XPATH_ERR_BAD_ARG_AFTER_SLASH gives -2, so no caret is drawn.
    switch (code) {
    case XPATH_ERR_BAD_ARG_AFTER_SLASH: return caret - 1;
    case XPATH_ERR_EMPTY_PREDICATE: return caret + 1;
    case XPATH_ERR_TOO_DAMNED_LONG: return hv_StrLenChars(expression) - 1;
    case XPATH_ERR_SINGLE_SLASH_EXPRESSION:
    case XPATH_ERR_NO_INITIAL_SLASH: return 0;
    default: return caret;
    }
}

static void append_text_elem(F_ObjHandleT doc, F_ObjHandleT root, ConStringT tag, ConStringT text)
{
    F_ObjHandleT elem = hv_ElemInsertNew(doc, root, tag, hv_END_OF_BRANCH);
    // The element is still inserted when the text is empty; it is just left without content.
    if (elem && !hv_StrIsEmpty(text))
        hv_ElemInsertText(doc, elem, text, hv_SELECT_CONTENTS);
}

void xpath_ReportSyntaxError(ConStringT expression, IntT position, IntT code)
{
    F_ObjHandleT doc = xpath_OpenErrorReport();
    if (!doc) {
        alert_lookup("XPATH_GEN_ERR_1");
        return;
    }
    F_ApiSetInt(FV_SessionId, doc, FP_IsInFront, 1);
    IntT caret = caret_chars(hv_StrOrEmpty(expression), position, code);
    StringT message = hv_Translate(hv_GENERAL_STRINGS_TABLE, xpath_ErrorKey(code), 0, 0);
    F_ObjHandleT flow = F_ApiGetId(FV_SessionId, doc, FP_MainFlowInDoc);
    F_ObjHandleT root = flow ? F_ApiGetId(doc, flow, FP_HighestLevelElement) : 0;
    // Without a main flow root there is nowhere to append, so the translated message is freed
    // before returning.
    if (!root) {
        alert_lookup("XPATH_GEN_ERR_2");
        hv_StrFree(&message);
        return;
    }
    hv_ElemInsertNew(doc, root, "XPathErrorHeading", hv_END_OF_BRANCH);
    ConStringT rest = hv_StrOrEmpty(expression);
    StringT piece = hv_StrCopy("");
    StringT carets = hv_StrCopy("");
    // The loop takes one whole character per turn and advances by its byte length. It advances at
    // least 1, so a zero length cannot stall it.
    while (*rest) {
        StringT ch = hv_StrFirstChar(rest);
        UIntT bytes = F_StrLen(ch);
        hv_StrAppend(&piece, ch);
        hv_StrFree(&ch);
        rest += bytes ? bytes : 1;
        // Each character before the caret gets ".", the caret's own character gets "^", and later
        // ones get nothing. A caret of 2 gives "..^".
        if (caret > 0)
            hv_StrAppend(&carets, ".");
        else if (caret == 0)
            hv_StrAppend(&carets, "^");
        // caret stops at -1, so once the "^" is placed no further mark is added.
        if (caret >= 0)
            --caret;
        // A piece is closed when its byte length equals XPATH_REPORT_PIECE_BYTES, or at the last
        // character. Each closed piece adds an XPath element followed by its ErrorPosition caret
        // line.
        if (F_StrLen(piece) == XPATH_REPORT_PIECE_BYTES || !*rest) {
            append_text_elem(doc, root, "XPath", piece);
            append_text_elem(doc, root, "ErrorPosition", carets);
            hv_StrAssign(&piece, "");
            hv_StrAssign(&carets, "");
        }
    }
    hv_StrFree(&piece);
    hv_StrFree(&carets);
    F_ObjHandleT last = hv_ElemInsertNew(doc, root, "ErrorMessage", hv_END_OF_BRANCH);
    // The message is added at the end of the selection, so it is inserted only when the insertion
    // point could be placed at the end of the new ErrorMessage element.
    if (last && hv_ElemSetLocation(doc, last, hv_END_OF_BRANCH)) {
        F_TextRangeT sel = F_ApiGetTextRange(FV_SessionId, doc, FP_TextSelection);
        F_ApiAddText(doc, &sel.end, message);
    }
    hv_StrFree(&message);
}
