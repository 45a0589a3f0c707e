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
 * FP_CharTag 602, FP_Strikethrough 609 and FP_Color 751 are in
 * fapi_elements.h. */
#define FP_InCond 1150        /* ints: condition formats applied to the
                                         text; on a table row, the row's */
#define FP_FontSize 615              /* metric */
#define FP_FontWeight 606            /* int: FV_WEIGHT_... */
#define FP_FontAngle 607             /* int: FV_ANGLE_... */
#define FP_Underlining 608           /* int: FV_CB_..._UNDERLINE */
#define FV_CB_NO_UNDERLINE 0
#define FV_CB_SINGLE_UNDERLINE 1
#define FV_CB_DOUBLE_UNDERLINE 2
/* ---- Ours: the weights and angles the simulation's fonts have ---------
 * FrameMaker numbers a weight or an angle by its place in the session's
 * lists of names (FP_FontWeightNames, FP_FontAngleNames), which depend on
 * the fonts installed; these are the places of the two each list begins
 * with here. */
#define FV_WEIGHT_REGULAR 0
#define FV_WEIGHT_BOLD 1
#define FV_ANGLE_REGULAR 0
#define FV_ANGLE_ITALIC 1

/* ---- Paragraphs and paragraph formats -------------------------------
 * A paragraph's tag is FP_Name (20); the font properties above give
 * the font of its text where the text sets none of its own. */
#define FP_ChangeBar 611           /* int: the paragraph's change bar, 0 or 1 */
#define FP_PgfMarkedForNamedDestination 722       /* int: the library's first-paragraph flag, 0 or 1 */
#define FP_Start 567                 /* int: where the paragraph starts, FV_PGF_ANYWHERE ... */
#define FP_PgfAlignment 547          /* int: FV_PGF_LEFT ... FV_PGF_JUSTIFIED */
#define FP_LeftIndent 555         /* metric */
#define FP_FirstIndent 556        /* metric */
#define FP_SpaceAbove 553         /* metric */
#define FP_SpaceBelow 568         /* metric */
#define FV_PGF_LEFT 1
#define FV_PGF_RIGHT 2
#define FV_PGF_CENTER 3
#define FV_PGF_JUSTIFIED 4
#define FV_PGF_ANYWHERE 0
#define FV_PGF_TOP_OF_COL 1
#define FV_PGF_TOP_OF_PAGE 2
#define FV_PGF_TOP_OF_LEFT_PAGE 3
#define FV_PGF_TOP_OF_RIGHT_PAGE 4

/* The next format of a document's catalog (first: document 122, 123). */
#define FP_NextPgfFmtInDoc 580            /* id */
#define FP_NextCharFmtInDoc 603           /* id */

/* ---- Condition formats (shown: FP_CondFmtIsShown 1139) ----------------- */
/* A document's condition display. */
#define FP_ShowCondIndicators 156  /* int: 1 marks conditional text */
#define FP_StyleOverride 1142      /* int: FV_COND_... how shown text is marked */
#define FP_SepOverride 1140          /* id: a colour, 0 for none */
#define FV_CS_NO_OVERRIDE 0
#define FV_CS_SINGLE_UNDERLINE 4
#define FV_CS_DOUBLE_UNDERLINE 8
#define FV_CS_STRIKETHROUGH 2
#define FV_CS_OVERLINE 1
#define FV_CS_CHANGEBAR 16

/* ---- Colours: cyan, magenta, yellow and black, in percent ------------ */
#define FP_Cyan 1457             /* int */
#define FP_Magenta 1458          /* int */
#define FP_Yellow 1459           /* int */
#define FP_Black 1460            /* int */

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
 * The flags choose the catalogs as FrameMaker's are chosen. FE_Success,
 * or the FE_ code of a refusal (also set in FA_errno). */
IntT F_ApiSimpleImportFormats(F_ObjHandleT toId, F_ObjHandleT fromDocId, IntT formatFlags);

#ifdef __cplusplus
}
#endif

#endif
