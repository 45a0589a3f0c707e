/*
 * paragraphs.h -- the library's helpers over FrameMaker's paragraphs and
 * text: an object's text as a string, the character at an
 * offset, finding a paragraph by format tag or text, the last paragraph
 * of a flow, the flow of the text selection, a new paragraph with a
 * format and text, copying one paragraph into another document,
 * replacing a text range or a paragraph's text, and a paragraph's
 * first-paragraph flag and change bar. The format appliers, markers and
 * variables are in text_formats.h.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * None sets the library error code. Strings returned are new and the
 * caller's to release. Operations that select (hv_PgfCopyToDoc,
 * hv_TextReplaceRange, hv_PgfReplaceText) leave FrameMaker's text
 * selection where they put it; hv_PgfCopyToDoc replaces the clipboard's
 * contents.
 *
 * Where the plain reading would lose text or put it in the wrong place:
 * - Byte limits (hv_ObjGetText) cut at the last whole UTF-8 character
 *   that fits, never inside one.
 * - hv_PgfInsertNew before the first paragraph of a cell or footnote
 *   asks FrameMaker for a paragraph first in that cell or footnote (it
 *   may refuse: the result is then 0); before a paragraph that is first
 *   in a chain of its own that is no flow's (a table title's), it is
 *   refused. It never puts the paragraph at the start of the main flow.
 * - hv_PgfCopyToDoc into the only paragraph of a flow (or cell) returns
 *   the paragraph that then holds the copy (the first of that flow or
 *   cell), not 0.
 * - hv_PgfReplaceText returns 0 when the old text cannot be cleared
 *   (nothing changed) or the new text is refused; in the second case it
 *   puts the old text back first.
 */
#ifndef HV_PARAGRAPHS_H
#define HV_PARAGRAPHS_H

#include "platform/fapi.h"

/* Where hv_PgfInsertNew and hv_PgfCopyToDoc put a new paragraph. */
#define hv_PGF_BEFORE 1
#define hv_PGF_AFTER 2

/* The object's text (a paragraph, cell, text frame, flow or element):
 * string items in order, "\n" for each line end (the paragraph's own end
 * included) with the line-end flag. maxBytes of 0 or more keeps at most
 * that many bytes (whole characters only); negative: no limit. With the
 * trim flag, leading and trailing spaces go. "" for a 0 document or
 * object. */
StringT hv_ObjGetText(F_ObjHandleT doc, F_ObjHandleT obj, IntT maxBytes, IntT lineEnds, IntT trim);
/* The character at the offset (in characters): "" for a 0 document or
 * paragraph, a negative offset, or the offset equal to the text's
 * length; "end" past the text or for a paragraph without text. */
StringT hv_PgfGetCharAt(F_ObjHandleT doc, F_ObjHandleT pgf, IntT offset);
/* From the start paragraph (its next one unless includeStart), or from
 * the first paragraph of the flow named (""; the main flow), along the
 * chain: the first whose format tag is the tag, or with an empty tag
 * whose whole text is the text, or with both empty the first reached.
 * caseFlag 1 compares byte for byte, else ignoring ASCII case. */
F_ObjHandleT hv_PgfFind(F_ObjHandleT doc, F_ObjHandleT start, ConStringT flowName, ConStringT tag, ConStringT text,
                        IntT includeStart, IntT caseFlag);
/* The last paragraph of the flow named ("" or "Main": the main flow;
 * caseFlag 1 byte for byte), 0 when none. */
F_ObjHandleT hv_FlowGetLastPgf(F_ObjHandleT doc, ConStringT flowName, IntT caseFlag);
/* The flow holding the beginning of the text selection (its end when the
 * beginning has no object); 0 when none. */
F_ObjHandleT hv_DocGetSelectionFlow(F_ObjHandleT doc);
/* A new paragraph before (hv_PGF_BEFORE) or after (any other value) the
 * paragraph, holding the text, with the named paragraph format applied
 * (the paragraph stays when the format does not exist). 0 when FrameMaker
 * refuses it. */
F_ObjHandleT hv_PgfInsertNew(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT tag, ConStringT text, IntT where);
/* Copies the source paragraph's contents through the clipboard into the
 * target document: into a new "Body" paragraph before (1) or after (2)
 * the target paragraph, or (any other value) over the target paragraph
 * itself. Returns the paragraph holding the copy, or 0 when the copy or
 * the paste failed (a new paragraph already made stays). A copy into the
 * last paragraph of a flow leaves no extra paragraph after it. */
F_ObjHandleT hv_PgfCopyToDoc(F_ObjHandleT srcDoc, F_ObjHandleT srcPgf, F_ObjHandleT dstDoc, F_ObjHandleT dstPgf,
                             IntT where);
/* Selects {begObj, begOff} to {endObj, endOff} (a negative end offset: up
 * to the end of endObj's text, its end mark excluded) and, when the text
 * is not empty, replaces the selection by it. An empty text only
 * selects. */
void hv_TextReplaceRange(F_ObjHandleT doc, F_ObjHandleT begObj, F_ObjHandleT endObj, IntT begOff, IntT endOff,
                         ConStringT text);
/* The paragraph's text becomes the text, or, when it is empty, the number
 * in decimal. 1 done; 0 for a 0 document or paragraph, when the old text
 * cannot be cleared (nothing changed), or when the new text is refused
 * (the old text is put back). */
IntT hv_PgfReplaceText(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT text, IntT number);

/* The first-paragraph flag (722) of the paragraph where the element's
 * text begins: set to 1 when it was 0, and then the result is 1; else 0. */
IntT hv_ElemSetFirstParaFlag(F_ObjHandleT doc, F_ObjHandleT elem);

/* Switches the change bar (611) of the paragraph (for an element, the one
 * where its text begins) between 0 and 1; the new value, or -1 without a
 * document or for an object neither an element nor a paragraph. */
IntT hv_ParaToggleFlag(F_ObjHandleT doc, F_ObjHandleT obj);

#endif
