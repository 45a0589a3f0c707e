/*
 * open_save_close.h -- every open and save of a document or book, and the
 * closes that may save first: the platform's open, save and close with
 * fixed script parameters, and the check of FrameMaker's current view
 * before a visible open.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 *
 * Each call starts from a fresh default parameter list and releases it,
 * the platform's return list and every string it made before returning.
 * Success is told by the returned id alone (0 = failure or refusal).
 */
#ifndef HV_OPEN_SAVE_CLOSE_H
#define HV_OPEN_SAVE_CLOSE_H

#include "platform/fapi.h"

/* 1 asks before every switch of view; 2 asks once, then becomes 4; any
 * other value switches without asking. Starts at 1. */
extern IntT hv_ViewSwitchMode;
/* The view question: a text with two "%s", for the view and the path;
 * empty until the first view check builds its built-in form. */
extern StringT hv_ViewQuestion;
/* The longest view question shown, its terminator excluded; a longer
 * path is shortened in the question ("..." and its end). */
#define hv_VIEW_QUESTION_MAX 1023
#define hv_WYSIWYG_VIEW "WYSIWYG View"

/* Save types: FrameMaker's save file types, and the library's own. */
#define hv_SAVE_BY_NAME (-1)          /* chosen by the path's ending */
#define hv_SAVE_RTF 100               /* a filter save with the RTF hint */
#define hv_RTF_FILE_TYPE_HINT "0001ADBIRTF         Microsoft RTF1.6"

/* 1 when the file may be opened now: an ".xml" path or a WYSIWYG view
 * asks nothing; otherwise the view is switched to "WYSIWYG View", after
 * a yes/no question in modes 1 and 2. 0 when the user said No. */
IntT hv_DocCheckViewForOpen(ConStringT path);
/* A non-empty text replaces the view question (behind the client's
 * header; it must hold two "%s"); a mode of 0 or more is kept. */
void hv_DocSetViewPrompt(ConStringT text, IntT mode);

/* Opens the path (or, with a document and arg3, the document's own
 * file). Unless hidden, the view check runs first; a hidden open leaves
 * the opened object off screen. Returns its id, 0 on failure. */
F_ObjHandleT hv_DocOpen(ConStringT path, F_ObjHandleT docId, IntT arg3, IntT arg4, IntT arg5,
                        IntT hidden, IntT arg7);
/* ---- Call patterns of hv_DocOpen ------------------------------------
 * Every open the system makes takes one of these forms: a path, no
 * document, argument 7 on, and the caller's hidden flag (hv_OPEN_SHOWN or
 * hv_OPEN_HIDDEN). A hidden open asks no view question and leaves the
 * object off screen. Component documents opened on request pass their
 * caller's options through hv_BookGetComponentDoc instead. */
#define hv_OPEN_SHOWN 0
#define hv_OPEN_HIDDEN 1

/* The usual open (arguments 4 and 5 on); hidden for the settings,
 * configuration and first-start documents and for runs that ask nothing. */
static inline F_ObjHandleT hv_DocOpenUsual(ConStringT path, IntT hidden)
{
    return hv_DocOpen(path, 0, 0, 1, 1, hidden, 1);
}
/* Argument 5 off: a book's components reached one after another (the
 * next component, the book copy, maintenance runs), the XPath engine's
 * file nodes and the scripts document. */
static inline F_ObjHandleT hv_DocOpenArg5Off(ConStringT path, IntT hidden)
{
    return hv_DocOpen(path, 0, 0, 1, 0, hidden, 1);
}
/* Argument 3 on: a copy of the file as a new untitled document, so that no
 * save of it reaches the file (report templates, the first-start copy of
 * the settings document). */
static inline F_ObjHandleT hv_DocOpenAsNew(ConStringT path, IntT hidden)
{
    return hv_DocOpen(path, 0, 1, 1, 1, hidden, 1);
}
/* A new untitled copy with argument 5 off: the book run's copy of its
 * conversion table. */
static inline F_ObjHandleT hv_DocOpenAsNewArg5Off(ConStringT path, IntT hidden)
{
    return hv_DocOpen(path, 0, 1, 1, 0, hidden, 1);
}
/* Arguments 3 to 5 and 7 all off: the translation layer's language files
 * and their template. */
static inline F_ObjHandleT hv_DocOpenPlain(ConStringT path, IntT hidden)
{
    return hv_DocOpen(path, 0, 0, 0, 0, hidden, 0);
}

/* Saves under the target: "", NULL or hv_ERROR_STRING means the object's
 * own name; "path::application" gives the structure application of an
 * XML or SGML save. A type of hv_SAVE_BY_NAME is chosen by the path's
 * ending. Returns the saved object's id, 0 on failure. */
F_ObjHandleT hv_DocSave(F_ObjHandleT docId, ConStringT target, IntT saveType, IntT arg4, IntT arg5,
                        IntT arg6);
/* ---- Call patterns of hv_DocSave ------------------------------------ */

/* Under its own name, the type by that name's ending: the common save. */
static inline F_ObjHandleT hv_DocSaveOwn(F_ObjHandleT docId)
{
    return hv_DocSave(docId, "", hv_SAVE_BY_NAME, 1, 0, 0);
}
/* Under the path, the type by the path's ending: the object takes the
 * name. */
static inline F_ObjHandleT hv_DocSaveTo(F_ObjHandleT docId, ConStringT path)
{
    return hv_DocSave(docId, path, hv_SAVE_BY_NAME, 1, 0, 0);
}
/* Under the path with argument 6 on: a document of a book copy saved in
 * the copy's folder. */
static inline F_ObjHandleT hv_DocSaveToArg6On(F_ObjHandleT docId, ConStringT path)
{
    return hv_DocSave(docId, path, hv_SAVE_BY_NAME, 1, 0, 1);
}
/* As an XML instance (the target may name the structure application
 * behind "::"). */
static inline F_ObjHandleT hv_DocSaveAsXml(F_ObjHandleT docId, ConStringT target)
{
    return hv_DocSave(docId, target, FV_SaveFmtXml, 1, 0, 1);
}
/* As a FrameMaker document, whatever the path's ending. */
static inline F_ObjHandleT hv_DocSaveAsFm(F_ObjHandleT docId, ConStringT path)
{
    return hv_DocSave(docId, path, FV_SaveFmtBinary, 1, 0, 0);
}

/* Closes an open document or book without asking, saving it under its
 * own name first with the flag; 1 when closed, 0 when nothing was (not
 * open, not fully there, the save failed or FrameMaker refused the
 * close). */
IntT hv_DocClose(F_ObjHandleT docId, IntT save);

/* Fixed-parameter variants. The open variants run the view check on the
 * path first and return the opened id (0 on failure); the list variants
 * change the caller's list in place; the save variants return the saved
 * id. */
F_ObjHandleT hv_DocOpenPreset1(ConStringT path);
F_ObjHandleT hv_DocOpenPreset2(ConStringT path);
F_ObjHandleT hv_DocOpenPreset3(ConStringT path);
F_ObjHandleT hv_DocOpenPreset4(ConStringT path);
F_ObjHandleT hv_DocOpenPreset5(ConStringT path);
F_ObjHandleT hv_DocOpenPreset6(ConStringT path, IntT hidden);
F_ObjHandleT hv_DocOpenHidden(F_ObjHandleT docId, ConStringT path);
F_ObjHandleT hv_DocOpenShown(F_ObjHandleT docId, ConStringT path);
void hv_OpenParmsPreset1(F_PropValsT *params);
void hv_OpenParmsPreset2(F_PropValsT *params);
void hv_OpenParmsPreset3(F_PropValsT *params);
void hv_OpenParmsPreset4(F_PropValsT *params);
F_ObjHandleT hv_DocSavePreset1(F_ObjHandleT docId, ConStringT target);
F_ObjHandleT hv_DocSavePreset2(F_ObjHandleT docId, ConStringT target);
F_ObjHandleT hv_DocSavePreset3(F_ObjHandleT docId, ConStringT path);
F_ObjHandleT hv_DocSavePreset4(F_ObjHandleT docId, ConStringT path);
F_ObjHandleT hv_DocSavePreset5(F_ObjHandleT docId, ConStringT path);

/* Sets an integer or string entry of a parameter list by its property
 * number; a number the list lacks is skipped. The old string is
 * released first. */
void hv_PropValsSetInt(F_PropValsT *params, IntT propNum, IntT value);
void hv_PropValsSetString(F_PropValsT *params, IntT propNum, ConStringT value);

#endif
