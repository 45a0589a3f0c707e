/*
 * book_runs.h -- two runs over a document or a whole book: the word count
 * of the text on body pages, and the removal of condition tags from every
 * element of a book's open documents.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Both book runs show the status dialog while they walk the book and stop
 * when the user presses Esc and confirms; they then leave
 * hv_OperationAborted set.
 */
#ifndef HV_BOOK_RUNS_H
#define HV_BOOK_RUNS_H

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

/* Clears the condition tags of every element of the book's open
 * documents when apply is 1 (the other arguments are not read); 0. */
IntT hv_BookClearConditions(F_ObjHandleT book, IntT unused2, IntT apply, IntT unused4, IntT unused5, IntT unused6,
                            IntT unused7);
/* The per-document, per-flow, per-tree and per-element steps of that
 * run; each returns 0. The document step keeps the text selection, and a
 * cancel between its flows sets hv_OperationAborted and returns at once. */
IntT hv_DocClearConditions(F_ObjHandleT doc, IntT apply);
IntT hv_FlowClearConditions(F_ObjHandleT doc, F_ObjHandleT flow, IntT apply);
IntT hv_ElemTreeClearConditions(F_ObjHandleT doc, F_ObjHandleT root, IntT apply);
IntT hv_ElemClearConditions(F_ObjHandleT doc, F_ObjHandleT elem, IntT apply);

#endif
