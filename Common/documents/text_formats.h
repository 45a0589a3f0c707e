/*
 * text_formats.h -- the format helpers: applying named
 * character and paragraph formats, resetting a paragraph's formatting,
 * and making markers, variables and variable formats.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * None sets the library error code. A format named that the document
 * lacks is reported by 0 and changes nothing. Creation operations return
 * 0 when FrameMaker refuses the object (a bad place, a bad object type
 * there).
 */
#ifndef HV_TEXT_FORMATS_H
#define HV_TEXT_FORMATS_H

#include "platform/fapi.h"

/* Every property of the named character format over the range: 1 done,
 * 0 without a document, range or such format. */
IntT hv_TextApplyCharFmt(F_ObjHandleT doc, const F_TextRangeT *range, ConStringT fmtName);
/* The same over the whole paragraph; 0 also without a paragraph. */
IntT hv_PgfApplyCharFmt(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT fmtName);
/* Every property of the named paragraph format on the paragraph (its tag
 * among them): 1 done, 0 without a document, paragraph or such format. */
IntT hv_PgfApplyPgfFmt(F_ObjHandleT doc, F_ObjHandleT pgf, ConStringT fmtName);
/* Clears the character format tag over {pgf, begOff} to {pgf, endOff}
 * (negative: the end of its content), then applies again the paragraph
 * format the paragraph's own tag names, when the document has it. */
void hv_PgfResetFormatting(F_ObjHandleT doc, F_ObjHandleT pgf, IntT begOff, IntT endOff);

/* A new marker at {pgf, offset} (with a container, at its first
 * paragraph instead) holding the text, of the named marker type when
 * the document has one. 0 without document or paragraph, or when
 * FrameMaker refuses it. */
F_ObjHandleT hv_MarkerInsert(F_ObjHandleT doc, F_ObjHandleT container, F_ObjHandleT pgf, IntT offset,
                             ConStringT typeName, ConStringT text);
/* The variable format of that name, made with the definition when the
 * document has none (an existing one is returned unchanged). */
F_ObjHandleT hv_VarFmtEnsure(F_ObjHandleT doc, ConStringT fmtName, ConStringT definition);
/* Sets the named variable format's definition; the format, or 0 (nothing
 * set) when there is none. */
F_ObjHandleT hv_VarFmtSetDef(F_ObjHandleT doc, ConStringT fmtName, ConStringT definition);
/* A new variable of the named format at {pgf, offset} (with a container,
 * its first paragraph). The format is made with the definition when it
 * is missing, and takes a non-empty definition when it exists. 0 without
 * document or paragraph, or when FrameMaker refuses it. */
F_ObjHandleT hv_VarInsert(F_ObjHandleT doc, F_ObjHandleT container, F_ObjHandleT pgf, IntT offset,
                          ConStringT fmtName, ConStringT definition);

#endif
