/*
 * fapi_formats.h -- formats and the properties they carry: paragraph and
 * character formats, condition formats and colours, the text properties
 * of characters, and the calls that read and apply whole property lists.
 *
 * Numbers the plug-in names (602, 609, 611, 722, 751, 1150 ...) are
 * FrameMaker's. The font and paragraph-layout properties below 7700 are
 * the simulation's own numbers: the plug-in never names them, it only
 * passes them on inside property lists; tests and fixtures use them.
 */
#ifndef FAPI_FORMATS_H
#define FAPI_FORMATS_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Text properties (and the character format properties) --------
 * FP_TextCharTag 602, FP_TextChangeBar 609 and FP_TextColor 751 are in
 * fapi_elements.h. */
#define FP_TextConditions 1150        /* ints: condition formats applied to the
                                         text; on a table row, the row's */
#define FP_FontSize 7601              /* metric */
#define FP_FontWeight 7602            /* int: FV_WEIGHT_... */
#define FP_FontAngle 7603             /* int: FV_ANGLE_... */
#define FP_Underlining 7604           /* int: FV_UNDERLINE_... */
#define FV_WEIGHT_REGULAR 0
#define FV_WEIGHT_BOLD 1
#define FV_ANGLE_REGULAR 0
#define FV_ANGLE_ITALIC 1
#define FV_UNDERLINE_NONE 0
#define FV_UNDERLINE_SINGLE 1
#define FV_UNDERLINE_DOUBLE 2

/* ---- Paragraphs and paragraph formats -------------------------------
 * A paragraph's tag is FP_ObjName (20); the font properties above give
 * the font of its text where the text sets none of its own. */
#define FP_PgfChangeBar 611           /* int: the paragraph's change bar, 0 or 1 */
#define FP_PgfFirstParaFlag 722       /* int: the library's first-paragraph flag, 0 or 1 */
#define FP_PgfStartPlacement 567      /* int: where the paragraph starts, FV_PGF_START_... */
#define FP_PgfAlignment 7610          /* int: FV_ALIGN_... */
#define FP_PgfLeftIndent 7611         /* metric */
#define FP_PgfFirstIndent 7612        /* metric */
#define FP_PgfSpaceAbove 7613         /* metric */
#define FP_PgfSpaceBelow 7614         /* metric */
#define FV_ALIGN_LEFT 0
#define FV_ALIGN_CENTER 1
#define FV_ALIGN_RIGHT 2
#define FV_ALIGN_JUSTIFIED 3
#define FV_PGF_START_ANYWHERE 0
#define FV_PGF_START_COLUMN_TOP 1
#define FV_PGF_START_PAGE_TOP 2
#define FV_PGF_START_LEFT_PAGE_TOP 3
#define FV_PGF_START_RIGHT_PAGE_TOP 4

/* The next format of a document's catalog (first: document 122, 123). */
#define FP_PgfFmtNext 7620            /* id */
#define FP_CharFmtNext 7621           /* id */

/* ---- Condition formats (shown: FP_CondFmtShown 1139) ----------------- */
/* A document's condition display. */
#define FP_DocShowCondIndicators 156  /* int: 1 marks conditional text */
#define FP_CondFmtIndicator 7630      /* int: FV_COND_... how shown text is marked */
#define FP_CondFmtColor 7631          /* id: a colour, 0 for none */
#define FV_COND_AS_IS 0
#define FV_COND_UNDERLINE 1
#define FV_COND_DOUBLE_UNDERLINE 2
#define FV_COND_STRIKETHROUGH 3
#define FV_COND_OVERLINE 4
#define FV_COND_CHANGE_BAR 5

/* ---- Colours: cyan, magenta, yellow and black, in percent ------------ */
#define FP_ColorCyan 7640             /* int */
#define FP_ColorMagenta 7641          /* int */
#define FP_ColorYellow 7642           /* int */
#define FP_ColorBlack 7643            /* int */

/* Every property of an object, in property-number order; a character
 * format leaves out what it leaves as it is. A new list, released with
 * F_ApiDeallocatePropVals. */
F_PropValsT F_ApiGetProps(F_ObjHandleT docId, F_ObjHandleT objId);
/* Applies the list in its order: only the properties in it change.
 * Properties the object does not have, or cannot be set, are passed
 * over; a value of the wrong type or a bad value sets FA_errno and the
 * rest still apply. */
void F_ApiSetProps(F_ObjHandleT docId, F_ObjHandleT objId, F_PropValsT *list);

/* Imports the formats of fromDocId's catalogs into the document or book
 * toId (into a book: into every document of the book): a format of a
 * name the target has takes the other's values, one it lacks is made.
 * The flags choose the catalogs as FrameMaker's are chosen. Nothing is
 * returned: a refusal sets FA_errno. */
void F_ApiSimpleImportFormats(F_ObjHandleT toId, F_ObjHandleT fromDocId, IntT formatFlags);

#ifdef __cplusplus
}
#endif

#endif
