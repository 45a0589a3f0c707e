/*
 * referenced_files.h -- the files behind imported graphics: the
 * Referenced File Manager (a modeless dialog that shows and changes the
 * selected graphic's file path), the "__fr" copies of a graphic's files,
 * and opening a graphic's file in an image editor, Paint or Visio.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * The selected graphic is the one Common/documents/graphics.h's selected-
 * frame lookup gives for the active document: an anchored frame's first
 * graphic, or a selected graphic inside an anchored frame. The manager's
 * field shows paths with "/" and writes them back with "\".
 */
#ifndef AR_REFERENCED_FILES_H
#define AR_REFERENCED_FILES_H

#include "platform/fapi.h"

/* The dialog number for the dialog-event callback, and the resource. */
#define ar_DLG_REF_FILE_MANAGER 8
#define ar_REF_FILE_MANAGER_RESOURCE "ar_RefFileManager"
/* Its items. */
#define ar_RFM_PATH 3
#define ar_RFM_CHANGE 4
#define ar_RFM_CLOSE 5

/* What the field shows for a graphic without a file path. */
#define ar_RFM_NO_PATH "(copied in or empty?)"

/* The active document (0 when none) with its selected graphic and the
 * anchored frame holding it (each 0 when there is none). */
F_ObjHandleT ar_ActiveDocSelectedGraphic(F_ObjHandleT *graphic, F_ObjHandleT *frame);

/* The open Referenced File Manager, 0 when closed. */
extern F_ObjHandleT ar_RefFileManagerDlg;

/* Start-up: closed. */
void ar_InitRefFileManager(void);
/* Opens the manager modeless as dialog 8, showing the selected graphic's
 * path; one already open is refreshed and brought to the front instead,
 * so there is never a second one. A resource that does not open is
 * reported and sets hv_OperationAborted. */
void ar_OpenRefFileManager(void);
/* 1 while the manager is open (one closed by its close box is forgotten
 * here). */
IntT ar_RefFileManagerIsOpen(void);
/* Shows the selected graphic's path in the field; nothing without an
 * active document or without both a selected graphic and its frame. */
void RefreshFileManager(void);
/* Writes the field back as the selected graphic's path; nothing when the
 * field is empty or still shows ar_RFM_NO_PATH. */
void ar_ChangeReferencedFile(void);
/* Closes the manager and forgets it. */
void ar_CloseRefFileManager(void);

/* Copies each of the selected graphic's sibling files base.wmf, .bmp,
 * .png, .vsd, .jpg and .gif that exists to base__fr.<ext>, asking before
 * it replaces a copy that is there. The base is the path without the
 * extension of its file name (a dot in a folder name is never taken). */
void ar_CopyGraphicVariants(void);

/* Starts the image editor (hv_PhotoshopPath) or Paint on the graphic's
 * file, the path quoted as one argument; a graphic of 0 or one without a
 * file path is refused with a notice. */
void ar_OpenGraphicInImageEditor(F_ObjHandleT doc, F_ObjHandleT graphic);
void ar_OpenGraphicInPaint(F_ObjHandleT doc, F_ObjHandleT graphic);
/* Starts Visio on the file of the graphic's name with ".vsd" for its
 * ".wmf", ".png", ".bmp", ".jpg" or ".tif" (any case), when that file
 * exists; otherwise a notice. */
void ar_OpenGraphicInVisio(F_ObjHandleT doc, F_ObjHandleT graphic);

/* Opens the file with FrameMaker's default open parameters but entries
 * 13 (1) and 16 (13); the opened id is dropped. */
void ar_OpenFileWithParams(ConStringT path);

#endif
