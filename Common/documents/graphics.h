/*
 * graphics.h -- helpers over FrameMaker's graphic objects and anchored
 * frames.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 * Operations on 0 handles give 0 outs; none reports through the library
 * error code.
 */
#ifndef HV_GRAPHICS_H
#define HV_GRAPHICS_H

#include "platform/fapi.h"

/* The document argument that means the active document. */
#define hv_ACTIVE_DOC ((F_ObjHandleT)-1)

/* The selected anchored frame and graphic of doc (hv_ACTIVE_DOC for the
 * active one), decided by the first selected graphic: an anchored frame
 * gives itself and its first graphic; another graphic gives itself and its
 * parent frame when that is an anchored frame, else frame 0; nothing
 * selected gives two 0s. Returns 1 when a second graphic is selected, 0
 * otherwise; also 1, with both outs 0, when there is no document. */
IntT hv_FrameGetSelected(F_ObjHandleT doc, F_ObjHandleT *frame, F_ObjHandleT *graphic);

/* New list of the graphics of an anchored frame in their order (only the
 * selected ones with the flag). The frame is the given one, else the
 * element's object, else the first selected graphic (its parent frame
 * when it is no anchored frame); doc 0 means the active document. Empty
 * when that is no anchored frame. */
F_IntsT hv_FrameGetGraphics(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT elem, IntT selectedOnly);
/* New list of the file paths of those graphics: an imported graphic's
 * path, "" for any other graphic, the empty ones kept only with
 * includeEmpty. Style 3 turns every backslash into "/"; style 2 appends,
 * after all the paths, each again with "/" for backslashes. */
F_StringsT hv_FrameGetGraphicPaths(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT elem, IntT selectedOnly,
                                   IntT includeEmpty, IntT style);

/* The page of the topmost frame reached through parent frames; 0 for 0. */
F_ObjHandleT hv_ObjGetPage(F_ObjHandleT doc, F_ObjHandleT obj);
/* Brings the page of the graphic (or frame) on screen, scrolls to it and
 * leaves it (or the second graphic) the only selected graphics. */
void hv_GraphicShow(F_ObjHandleT doc, F_ObjHandleT graphic, F_ObjHandleT second);

#endif
