/*
 * word_count.h -- the word count of the text on body pages, over a
 * document or a whole book: the characters that join words, the kind of
 * page an object lies on, the count of a text item, a paragraph or text
 * line, a table and a document, and the book run.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * The book run shows the status dialog (book_run_status.h) while it walks
 * the book and stops when the user presses Esc and confirms; it then
 * leaves hv_OperationAborted set.
 */
#ifndef HV_WORD_COUNT_H
#define HV_WORD_COUNT_H

#include "platform/fapi.h"

/* The running count and the flags of the character last seen: a word
 * character (inWord) or a separator (afterSeparator). Only the count is
 * reset, at the start of each document count. */
typedef struct hv_WordCountStateT {
    IntT count;
    IntT inWord;
    IntT afterSeparator;
} hv_WordCountStateT;
extern hv_WordCountStateT hv_WordCountState;

/* The text items a count reads: strings, line ends, paragraph starts and
 * ends, footnote and table anchors. */
#define hv_WORD_COUNT_ITEMS (FTI_String | FTI_LineEnd | FTI_PgfBegin | FTI_PgfEnd | FTI_FnAnchor | FTI_TblAnchor)

/* 1 when the first character of the text separates words: in ASCII by
 * the word-character table, from U+0080 to U+00FF anything but a letter;
 * characters from U+0100 on, and malformed UTF-8, are word characters.
 * 0 for an empty text. */
IntT hv_IsWordSeparator(ConStringT text);
/* The kind of the page (5 body, 6 master, 7 reference, 8 hidden) reached
 * climbing parent frames and then the page; when the climb ends on none,
 * the kind of the last object reached. */
IntT hv_ObjGetPageKind(F_ObjHandleT doc, F_ObjHandleT obj);

/* The words of the document's body-page text: its flows whose first text
 * frame lies on a body page, with their footnotes and tables, and its
 * text lines on body pages. */
IntT hv_DocCountWords(F_ObjHandleT doc);
/* Adds the words of one paragraph's or, with the flag, one text line's
 * text to the running count; a text line's line end ends a word. */
void hv_ObjCountWords(F_ObjHandleT doc, F_ObjHandleT obj, IntT textLine);
/* Advances the count over one text item; a footnote or table anchor
 * counts its text in the middle of the word around it. */
void hv_CountWordsInItem(F_ObjHandleT doc, const F_TextItemT *item, IntT textLine);
/* Adds the words of the table's title and of the cells of its shown rows. */
void hv_TableCountWords(F_ObjHandleT doc, F_ObjHandleT table);
/* The words of the book's documents (the active book for 0), closed ones
 * opened for the count with openClosed (and closed again, except one
 * opened in the step the user cancelled in). With the report flag: the
 * alerts for no book, the question about closed chapters and the total.
 * 0 when cancelled or refused. */
IntT hv_BookCountWords(F_ObjHandleT book, IntT openClosed, IntT report);

#endif
