/*
 * word_count.cpp -- the word count of body-page text over a document or a
 * book (see word_count.h).
 */
#include "Common/documents/word_count.h"

#include "Common/documents/book_run_status.h"
#include "Common/documents/book_walk.h"
#include "Common/documents/graphics.h"
#include "Common/documents/open_save_close.h"
#include "Common/documents/session_docs.h"
#include "Common/system/paths.h"
#include "Common/text/object_kind.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"
#include "Common/text/text_builder.h"
#include "Common/ui/stock_dialogs.h"

hv_WordCountStateT hv_WordCountState = {0, 0, 0};

/* A paragraph chain longer than this is damaged; the count stops there. */
#define PGF_CHAIN_MAX 10000000

/* ---- characters ---------------------------------------------------------- */

/* The ASCII characters that are word characters; every other one
 * separates words. The count has always used these, odd entries and all
 * (0x04 and 0x05 join, the hyphen separates), so that counts of plain
 * text agree with those made before. */
static const unsigned char word_char_ranges[][2] = {
    {0x04, 0x05}, {0x27, 0x27}, {0x30, 0x39}, {0x41, 0x5A}, {0x5F, 0x5F}, {0x61, 0x7A},
};

/* The letters from U+0080 to U+00FF. The count's table once had an upper
 * half too, but it was written for FrameMaker's old character set, whose
 * upper codes are other characters than these code points: read as code
 * points it split words at most accented letters and joined them at
 * controls. Text comes as UTF-8 now, so the letters here are the ones
 * that join; signs, punctuation and controls separate. */
static const unsigned char latin1_letter_ranges[][2] = {
    {0xAA, 0xAA}, {0xB5, 0xB5}, {0xBA, 0xBA}, {0xC0, 0xD6}, {0xD8, 0xF6}, {0xF8, 0xFF},
};

static IntT in_ranges(UIntT code, const unsigned char (*ranges)[2], UIntT count)
{
    for (UIntT i = 0; i < count; ++i)
        if (code >= ranges[i][0] && code <= ranges[i][1])
            return 1;
    return 0;
}

/* Characters from U+0100 on are all word characters: letters of other
 * scripts, combining accents and the typographic apostrophe alike. */
static IntT is_word_char(UIntT code)
{
    if (code >= 256)
        return 1;
    if (code >= 0x80)
        return in_ranges(code, latin1_letter_ranges, sizeof(latin1_letter_ranges) / sizeof(latin1_letter_ranges[0]));
    return in_ranges(code, word_char_ranges, sizeof(word_char_ranges) / sizeof(word_char_ranges[0]));
}

/* The code point of the UTF-8 sequence at text and its length in *len;
 * a malformed sequence is one byte read as U+FFFD. */
static UIntT decode_char(const unsigned char *text, IntT *len)
{
    UIntT c = text[0], code;
    IntT n, i;
    *len = 1;
    if (c < 0x80)
        return c;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        code = c & 0x07;
    } else {
        return 0xFFFD;
    }
    for (i = 1; i < n; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (text[i] & 0x3F);
    }
    /* Overlong forms, surrogates and values past U+10FFFF are malformed. */
    if ((n == 3 && code < 0x800) || (n == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0xFFFD;
    *len = n;
    return code;
}

IntT hv_IsWordSeparator(ConStringT text)
{
    IntT len;
    if (!text || !*text)
        return 0;
    return is_word_char(decode_char((const unsigned char *)text, &len)) ? 0 : 1;
}

IntT hv_ObjGetPageKind(F_ObjHandleT doc, F_ObjHandleT obj)
{
    IntT kind = hv_KIND_OF(obj);
    if (kind >= hv_KIND_BODY_PAGE && kind <= hv_KIND_HIDDEN_PAGE)
        return kind;
    /* An object that leads nowhere is its own last object reached. */
    if (!F_ApiGetId(doc, obj, FP_FrameParent) && !F_ApiGetId(doc, obj, FP_PageFramePage))
        return kind;
    return hv_FrameGetPageKind(doc, obj);
}

/* ---- counting ------------------------------------------------------------ */

/* A line or paragraph end: the word before it counts, and it ends. */
static void end_word(void)
{
    if (hv_WordCountState.inWord && !hv_WordCountState.afterSeparator)
        ++hv_WordCountState.count;
    hv_WordCountState.inWord = 0;
    hv_WordCountState.afterSeparator = 0;
}

static void count_string(ConStringT text)
{
    const unsigned char *p = (const unsigned char *)text;
    IntT len;
    while (p && *p) {
        if (is_word_char(decode_char(p, &len))) {
            hv_WordCountState.inWord = 1;
            hv_WordCountState.afterSeparator = 0;
        } else {
            if (hv_WordCountState.inWord) {
                ++hv_WordCountState.count;
                hv_WordCountState.inWord = 0;
            }
            hv_WordCountState.afterSeparator = 1;
        }
        p += len;
    }
}

/* Counts the paragraphs from first on by the next-paragraph chain, up to
 * and including last when it is given. */
static void count_pgf_chain(F_ObjHandleT doc, F_ObjHandleT first, F_ObjHandleT last)
{
    F_ObjHandleT pgf;
    IntT n = 0;
    for (pgf = first; pgf && n < PGF_CHAIN_MAX; pgf = F_ApiGetId(doc, pgf, FP_NextPgfInFlow), ++n) {
        hv_ObjCountWords(doc, pgf, 0);
        if (pgf == last)
            break;
    }
}

void hv_CountWordsInItem(F_ObjHandleT doc, const F_TextItemT *item, IntT textLine)
{
    IntT inWord, afterSeparator;
    if (!item)
        return;
    switch (item->dataType) {
    case FTI_String:
        count_string(item->u.sdata);
        break;
    case FTI_LineEnd:
        if (item->u.idata == 1 || textLine)
            end_word();
        break;
    case FTI_PgfEnd:
        end_word();
        break;
    case FTI_PgfBegin:
        hv_WordCountState.inWord = 0;
        hv_WordCountState.afterSeparator = 0;
        break;
    case FTI_FnAnchor:
    case FTI_TblAnchor:
        /* Counted as text of their own: the word around the anchor goes
         * on after it as if the anchor were not there. */
        inWord = hv_WordCountState.inWord;
        afterSeparator = hv_WordCountState.afterSeparator;
        hv_WordCountState.inWord = 0;
        hv_WordCountState.afterSeparator = 0;
        if (item->dataType == FTI_FnAnchor)
            count_pgf_chain(doc, F_ApiGetId(doc, item->u.idata, FP_FirstPgf),
                            F_ApiGetId(doc, item->u.idata, FP_LastPgf));
        else
            hv_TableCountWords(doc, item->u.idata);
        hv_WordCountState.inWord = inWord;
        hv_WordCountState.afterSeparator = afterSeparator;
        break;
    default:
        break;
    }
}

void hv_ObjCountWords(F_ObjHandleT doc, F_ObjHandleT obj, IntT textLine)
{
    F_TextItemsT items = F_ApiGetText(doc, obj, hv_WORD_COUNT_ITEMS);
    for (UIntT i = 0; i < items.len; ++i)
        hv_CountWordsInItem(doc, &items.val[i], textLine);
    F_ApiDeallocateTextItems(&items);
}

void hv_TableCountWords(F_ObjHandleT doc, F_ObjHandleT table)
{
    F_ObjHandleT row, cell;
    IntT n = 0;
    count_pgf_chain(doc, F_ApiGetId(doc, table, FP_FirstPgf), 0);
    for (row = F_ApiGetId(doc, table, FP_FirstRowInTbl); row && n < PGF_CHAIN_MAX;
         row = F_ApiGetId(doc, row, FP_NextRowInTbl), ++n) {
        if (!F_ApiGetInt(doc, row, FP_RowIsShown))
            continue;
        for (cell = F_ApiGetId(doc, row, FP_FirstCellInRow); cell && n < PGF_CHAIN_MAX;
             cell = F_ApiGetId(doc, cell, FP_NextCellInRow), ++n)
            count_pgf_chain(doc, F_ApiGetId(doc, cell, FP_FirstPgf), 0);
    }
}

IntT hv_DocCountWords(F_ObjHandleT doc)
{
    F_ObjHandleT flow, g;
    IntT n = 0;
    hv_WordCountState.count = 0;
    for (flow = F_ApiGetId(0, doc, FP_FirstFlowInDoc); flow && n < PGF_CHAIN_MAX;
         flow = F_ApiGetId(doc, flow, FP_NextFlowInDoc), ++n) {
        F_ObjHandleT frame = F_ApiGetId(doc, flow, FP_FirstTextFrameInFlow);
        if (frame && hv_ObjGetPageKind(doc, frame) == hv_KIND_BODY_PAGE)
            count_pgf_chain(doc, F_ApiGetId(doc, frame, FP_FirstPgf), 0);
    }
    n = 0;
    for (g = F_ApiGetId(0, doc, FP_FirstGraphicInDoc); g && n < hv_GRAPHIC_CHAIN_MAX;
         g = F_ApiGetId(doc, g, FP_NextGraphicInDoc), ++n)
        if (hv_KIND_OF(g) == FO_TextLine && hv_ObjGetPageKind(doc, g) == hv_KIND_BODY_PAGE)
            hv_ObjCountWords(doc, g, 1);
    return hv_WordCountState.count;
}

/* ---- the book run -------------------------------------------------------- */

static void notice(ConStringT text)
{
    F_ApiAlert(text, FF_ALERT_CONTINUE_WARN);
}

static void report_count(F_ObjHandleT book, IntT total, const F_StringsT *missed)
{
    StringT leftOut = hv_BookLeftOutBooksNote(book, 0);
    hv_TextBuilderT b = {NULL, 0, 0, 0};
    StringT head = hv_StrPrintNew("%d words counted in book.", (int)total);
    StringT text;
    hv_TextBuilderAdd(&b, head);
    if (missed->len) {
        hv_TextBuilderAdd(&b, "\n\nNOTE: The following files could not be opened and were not counted:\n");
        for (UIntT i = 0; i < missed->len; ++i) {
            hv_TextBuilderAdd(&b, "\n - ");
            hv_TextBuilderAdd(&b, missed->val[i]);
        }
    }
    hv_TextBuilderAdd(&b, leftOut);
    text = hv_TextBuilderTake(&b);
    notice(text ? text : head);
    hv_StrFree(&text);
    hv_StrFree(&head);
    hv_StrFree(&leftOut);
}

IntT hv_BookCountWords(F_ObjHandleT book, IntT openClosed, IntT report)
{
    F_StringsT missed = {0, NULL};
    F_ObjHandleT comp;
    IntT total = 0;
    if (!book)
        book = hv_BookGetActive();
    if (!book) {
        if (report)
            notice("No active book. Cannot continue.");
        return 0;
    }
    if (!openClosed && report && !hv_BookAreAllDocsOpen(book) &&
        F_ApiAlert("Some book chapters are not open and will not be counted. Do you want to continue?",
                   FF_ALERT_NO_DEFAULT) != 0)
        return 0;
    hv_BookRunStatusOpen();
    hv_StringsInit(&missed, 0, 0);
    for (comp = hv_BookFirstComponent(book, FV_BK_FILE); comp; comp = hv_BookNextComponent(book, FV_BK_FILE)) {
        StringT path = F_ApiGetString(book, comp, FP_Name);
        F_ObjHandleT doc = hv_BookComponentFindOpen(book, comp);
        IntT opened = 0;
        if (!doc && openClosed && !hv_StrIsEmpty(path)) {
            doc = hv_DocOpenUsual(path, hv_OPEN_SHOWN);
            opened = doc != 0;
        }
        if (doc) {
            hv_BookRunStatusShowDoc(path);
            total += hv_DocCountWords(doc);
        } else {
            StringT name = hv_PathGetFileName(0, path);
            hv_StringsPush(&missed, hv_StrOrEmpty(name));
            hv_StrFree(&name);
        }
        F_ApiDeallocateString(&path);
        /* A document opened in the step the user cancels in stays open. */
        if (hv_BookRunCancelled()) {
            hv_StringsFree(&missed);
            return 0;
        }
        if (opened)
            F_ApiClose(doc, FF_CLOSE_MODIFIED);
    }
    F_ApiSetInt(0, book, FP_IsInFront, 1);
    hv_DlgStatusClose();
    if (report)
        report_count(book, total, &missed);
    hv_StringsFree(&missed);
    return total;
}
