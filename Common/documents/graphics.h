/*
 * graphics.h -- helpers over FrameMaker's graphic objects, anchored
 * frames and pages: pages and selection, the graphics and imported files
 * of frames and documents, flows, imports, placing, drawing and sizing
 * graphics in a frame.
 *
 * The plane geometry on plain numbers (distances, circles, points on the
 * way, turned boxes, the points of an ellipse) is in
 * Common/system/geometry.h.
 *
 * Layer: Common/documents. Calls: platform, every Common layer.
 * Operations on 0 handles give 0, an empty list or nothing; none reports
 * through the library error code. Positions and lengths given as RealT
 * are points; every chain of objects is followed at most
 * hv_GRAPHIC_CHAIN_MAX steps, so a damaged chain cannot hold a loop.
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

/* The longest chain of graphics, frames or pages any loop here follows. */
#define hv_GRAPHIC_CHAIN_MAX 1000000

/* ---- Pages and selection ---- */

/* The page of the topmost frame reached through parent frames; 0 for 0. */
F_ObjHandleT hv_ObjGetPage(F_ObjHandleT doc, F_ObjHandleT obj);
/* The kind (5 to 8) of the page of the topmost frame reached through
 * parent frames; when that frame has no page, its own kind; 19 when the
 * object has neither a parent frame nor a page. */
IntT hv_FrameGetPageKind(F_ObjHandleT doc, F_ObjHandleT obj);
/* The first body, master or reference page (kind 5 to 7) met climbing
 * from the object: footnotes (25) and cells (39) by property 1000, the
 * others by their parent frame or else their page. 0 when the climb ends
 * first (a hidden page leads nowhere). */
F_ObjHandleT hv_ObjClimbToPage(F_ObjHandleT doc, F_ObjHandleT obj);
/* The page (880) of the outermost object reached: graphics go to their
 * parent frame, anchored frames, paragraphs and cells to their text
 * frame, tables and rows to their first cell, kind 65 by property 2200;
 * any other kind ends the climb. 0 when that object has no page. */
F_ObjHandleT hv_ObjFindPage(F_ObjHandleT doc, F_ObjHandleT obj);
/* Brings the page of the graphic (or frame) on screen, scrolls to it and
 * leaves it (or the second graphic) the only selected graphics. */
void hv_GraphicShow(F_ObjHandleT doc, F_ObjHandleT graphic, F_ObjHandleT second);
/* Deselects every selected graphic of the document. */
void hv_DocDeselectGraphics(F_ObjHandleT doc);

/* ---- Graphics and their files ---- */

/* New list, one entry per graphic in order: its file path ("%s::%d" with
 * its unique id under the flag), or for a graphic without one the
 * placeholder, unless the placeholder is "skip" (any case): then none. */
F_StringsT hv_GraphicsGetPaths(F_ObjHandleT doc, const F_IntsT *graphics, ConStringT placeholder, IntT uniqueIds);
/* New list of the document's imported graphics in walk order that lie on
 * no hidden page and, when pageKind is not 0, on a page of that kind;
 * those without a file path only with includeEmpty. */
F_IntsT hv_DocGetImportedGraphics(F_ObjHandleT doc, IntT pageKind, IntT includeEmpty);
/* Rewrites the list page by page: the body pages, then the master pages,
 * then the reference pages, each page's graphics in the list's order.
 * Graphics on none of those pages are dropped. */
void hv_GraphicsSortByPage(F_ObjHandleT doc, F_IntsT *graphics);

/* ---- Flows, import and look-ups ---- */

/* From the start of the first paragraph of the flow's first text frame
 * to the end of the last paragraph of the last frame of its chain that
 * has one. A range of zeros when the flow has no text frame. */
F_TextRangeT hv_FlowGetTextRange(F_ObjHandleT doc, F_ObjHandleT flow);
/* Deletes the flow's whole content (its highest-level element, or its
 * text); F_ApiClear's result. */
IntT hv_FlowClear(F_ObjHandleT doc, F_ObjHandleT flow);
/* Imports the file at the start of the text selection, by reference with
 * the flag (else copied in), entries 15 and 2 of the import list set to
 * the values given. 1 when a graphic was imported; 0 without a document,
 * with an empty path, and for every failure of the import. */
IntT hv_DocImportFile(F_ObjHandleT doc, ConStringT path, IntT byReference, IntT entry15, IntT entry2);
/* *out (released first) gets the names of the document's colours (the
 * active document for 0); the number of names, or -1 for an object type
 * other than 35 or without a document. */
IntT hv_DocGetColorNames(F_ObjHandleT doc, IntT objType, F_StringsT *out);

/* ---- Placing and sizing in a frame ----
 * x grows to the right from the frame's left edge, y upward from its
 * bottom edge; b is the frame's border width, at least 1 point. */

/* Sets the object's (a new one of the type in the frame when 0) left
 * offset to x + b and top offset to the frame's height less y + b, its
 * height and width to those given; centred, (x, y) is its centre. The
 * object, or 0 without document or frame, or when none could be made. */
F_ObjHandleT hv_GraphicPlace(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT obj, IntT objType, RealT x, RealT y,
                             RealT height, RealT width, IntT centred);
/* Sets the points of the line (a new one in the frame when 0) to the two
 * points, each moved 1 point in. The object, or 0. */
F_ObjHandleT hv_GraphicDrawLine(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT obj, RealT x1, RealT y1,
                                RealT x2, RealT y2);
/* The list holds x/y pairs, each value divided by the divisor (the
 * fraction dropped); an odd last value is ignored. Each point gets an
 * unfilled oval of the marker size and a line of the line width to the
 * point before it (the first to the last), when those are above 0.
 * Nothing for a divisor of 0 or fewer than two values. */
void hv_GraphicDrawPoints(F_ObjHandleT doc, F_ObjHandleT frame, RealT markerSize, RealT lineWidth,
                          const F_IntsT *points, IntT divisor);
/* Moves the object to (x + b, y + b); hv_KEEP_COORDINATE for either
 * leaves it as it is. */
#define hv_KEEP_COORDINATE (-10000.0)
void hv_GraphicSetPosition(F_ObjHandleT doc, F_ObjHandleT frame, F_ObjHandleT obj, RealT x, RealT y);
/* The vertical (horizontal) room the object takes at its angle, with its
 * height and width, or the given ones where not 0; the border width
 * added to each with the flag. 0 without document or object. */
RealT hv_GraphicGetHeightExtent(F_ObjHandleT doc, F_ObjHandleT obj, RealT height, RealT width, IntT border);
RealT hv_GraphicGetWidthExtent(F_ObjHandleT doc, F_ObjHandleT obj, RealT height, RealT width, IntT border);
/* Sets the height (width) that gives the object that vertical
 * (horizontal) extent at its angle. At 90 or 270 degrees the height
 * (width) has no part in that extent: nothing is set then. */
void hv_GraphicSetHeightForExtent(F_ObjHandleT doc, F_ObjHandleT obj, RealT extent);
void hv_GraphicSetWidthForExtent(F_ObjHandleT doc, F_ObjHandleT obj, RealT extent);
/* Sizes the anchored frame round its graphics with the margin (and its
 * border width, with the flag and a pen), moving them in from its top
 * left. The frame is the given one, else the graphic's parent frame,
 * else the selection's; doc 0 means the active document. 1 done; 0 for
 * no anchored frame or one without graphics. */
IntT hv_FrameFitToContents(F_ObjHandleT doc, F_ObjHandleT graphic, F_ObjHandleT frame, IntT border, RealT margin);
/* Scales the graphic (the frame's first when none is given) to fill the
 * frame within the margin, keeping its proportions, and puts it at the
 * margin. 1 done; 0 for no anchored frame or graphic, a graphic of no
 * size, or a frame with no room inside the margin. */
IntT hv_FrameScaleContents(F_ObjHandleT doc, F_ObjHandleT graphic, F_ObjHandleT frame, IntT border, RealT margin);

#endif
