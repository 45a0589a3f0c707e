/*
 * fapi_anchors.h -- objects anchored in the text through the API:
 * markers, variables, cross-references and footnotes, the calls that
 * make them at a text location and the update of cross-references.
 *
 * Each stands at a place in a paragraph; its text location (879) is that
 * place. F_ApiDelete of one removes it from the text. Property numbers
 * are FrameMaker's; the names say their role here.
 */
#ifndef FAPI_ANCHORS_H
#define FAPI_ANCHORS_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Object types of the anchored objects (F_ApiNewAnchoredObject and
 * F_ApiNewAnchoredFormattedObject). */
#define FO_Marker 24
#define FO_Fn 25
#define FO_Var 28
/* Named objects: cross-reference formats (F_ApiGetNamedObject). */
#define FO_XRef 26
#define FO_XRefFmt 27
#define FP_FirstXRefFmtInDoc 118       /* id: the first cross-reference format */
#define FP_NextXRefFmtInDoc 1074          /* id, on a cross-reference format: the next */

/* ---- Properties ---------------------------------------------------- */
#define FP_NextXRefInDoc 1072              /* id: the document's next cross-reference (first: 117) */
#define FP_SystemVar 1049          /* int, read-only: 1 for FrameMaker's own variables */
#define FP_VarFmt 1047                /* id: a variable's format */
/* A marker's text 1025 and type 1027 (a marker type, named object 66), a
 * cross-reference's file 1070, format 1073 and source text 1075, and the
 * text frame 1001 and paragraphs 972/973 of a footnote are in
 * fapi_elements.h. The text of a variable or cross-reference is its text
 * range 1071. */

/* ---- Calls --------------------------------------------------------- */

/* A new marker (FO_Marker), footnote (FO_Fn) or anchored frame
 * (FO_AFrame, fapi_graphics.h) at a text location; 0 (and FA_errno) when
 * the place or the type is refused. A new footnote holds one empty
 * paragraph, a new anchored frame no graphic; in a structured flow each
 * is an element of the catalog's first definition of its type. */
F_ObjHandleT F_ApiNewAnchoredObject(F_ObjHandleT docId, IntT objType, F_TextLocT *textLoc);

/* A new variable (FO_Var) of the named variable format at a text
 * location; its text is the format's definition. 0 (and FA_errno) when
 * the format does not exist (FE_BadName) or the place is refused. */
F_ObjHandleT F_ApiNewAnchoredFormattedObject(F_ObjHandleT docId, IntT objType, ConStringT format,
                                             F_TextLocT *textLoc);

/* Reads the source text of the document's cross-references again: each
 * takes the text of the paragraph that holds the marker whose text is its
 * source text (1075), in the document named by its file (1070), or this
 * one when that is empty. Which ones are read: */
#define FF_XRUI_OPEN_DOCS 2     /* sources in other open documents */
#define FF_XRUI_CLOSED_DOCS 4   /* sources in documents not open (read from their files) */
#define FF_XRUI_INTERNAL 1      /* sources in this document */
/* A cross-reference whose source is not found keeps its text and is
 * unresolved. Returns FE_Success, or an FE_ code (and FA_errno). */
IntT F_ApiUpdateXRefs(F_ObjHandleT docId, IntT updateFlags);

#ifdef __cplusplus
}
#endif

#endif
