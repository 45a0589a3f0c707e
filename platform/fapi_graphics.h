/*
 * fapi_graphics.h -- graphic objects and anchored frames through the API:
 * their object types and properties, making them, their points, and the
 * import of a file as a graphic at a text location.
 *
 * An anchored frame (FO_AFrame) stands at a place in a paragraph, as a
 * marker does: F_ApiNewAnchoredObject (fapi_anchors.h) with FO_AFrame
 * makes one, F_ApiGetTextLoc (879) gives its place, and F_ApiDelete of it
 * removes it (and the graphic element behind it) from the text. Graphic
 * objects stand in a frame (an anchored or an unanchored one) or on a
 * page. Property numbers are FrameMaker's; the names say their role here.
 * Lengths are MetricT (65536 = 1 point), angles MetricT degrees.
 */
#ifndef FAPI_GRAPHICS_H
#define FAPI_GRAPHICS_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Object types (the kind in a handle's top byte): 9 to 21 are graphic
 * objects, 23 the anchored frame. */
#define FO_Arc 11
#define FO_Group 10                   /* stored as one object; its members are not modelled */
#define FO_Math 21                    /* an equation's object */
#define FO_Polygon 16
#define FO_Ellipse 13                 /* an oval */
#define FO_Polyline 15
#define FO_Rectangle 12
#define FO_RoundRect 14
#define FO_Line 17
#define FO_TextLine 18                /* one line of text of its own */
#define FO_TextFrame 19               /* a text frame: it shows a flow */
#define FO_Inset 20         /* a graphic imported from a file */
#define FO_UnanchoredFrame 9         /* a frame on a page, holding graphics */
#define FO_AFrame 23                  /* anchored frame */

/* ---- Properties of graphic objects and frames ----------------------- */
#define FP_BorderWidth 740            /* metric: the width of its lines (1 point when never set) */
#define FP_Fill 741                   /* int: fill pattern 0 to 15 (15: none, the default) */
#define FP_Pen 742                    /* int: pen pattern 0 to 15 (15: no pen; 0 the default) */
#define FP_GraphicIsSelected 771        /* int: 1 when the graphic is selected */
#define FP_NextGraphicInFrame 776     /* id: the next graphic in the same frame */
#define FP_Angle 780                  /* metric: rotation in degrees, 0 to below 360 */
#define FP_LocX 781                   /* metric: left offset in its frame */
#define FP_LocY 782                   /* metric: top offset in its frame */
#define FP_Width 783                  /* metric */
#define FP_Height 784                 /* metric */
#define FP_NextSelectedGraphicInDoc 785    /* id: the next selected graphic of the document */
#define FP_InsetFile 852       /* string: an imported graphic's file path ("" copied in) */
#define FP_TextLoc 879          /* text loc: an anchored frame's place (as a marker's) */
#define FP_FirstGraphicInFrame 882      /* id: the first graphic in a frame */
#define FP_NextAFrame 885  /* id: the next anchored frame in the same text frame */
#define FP_Points 908                 /* points: a line's, polyline's or polygon's vertices */
#define FP_FirstAFrame 974   /* id, on a text frame: its first anchored frame */
#define FP_TiLocked 2056       /* int: a flag whose role is FrameMaker's; stored only */
/* Also on graphics: the frame holding it 774 (FP_FrameParent; an
 * anchored frame's is the text frame its place lies in), its page 880
 * (FP_PageFramePage, through the frames holding it), an anchored frame's text
 * frame 1001 (FP_InTextFrame), its element 2170 (FP_Element, 0 when
 * it has none), the next graphic of the document 786 (FP_NextGraphicInDoc),
 * a text frame's flow 982 (FP_Flow), and the persistent id 21;
 * on the document the first graphic 112 and the first selected one 128
 * (fapi_elements.h). */

/* ---- Calls --------------------------------------------------------- */

/* A new graphic object of the type (9 to 21) as the last (frontmost)
 * graphic of the frame parentId (an anchored or unanchored frame). A
 * new text frame shows a new, unnamed and unstructured flow of one empty
 * paragraph. 0 (and FA_errno) for another type or parent. Anchored
 * frames are made at a text location with F_ApiNewAnchoredObject. */
F_ObjHandleT F_ApiNewGraphicObject(F_ObjHandleT docId, IntT objType, F_ObjHandleT parentId);

/* The points of a line, polyline or polygon (FP_Points), in the
 * coordinates of its frame; the caller releases the list with
 * F_ApiDeallocatePoints. Setting them makes the object's offsets and size
 * their bounding box. */
F_PointsT F_ApiGetPoints(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum);
void F_ApiSetPoints(F_ObjHandleT docId, F_ObjHandleT objId, IntT propNum, F_PointsT *value);

/* ---- Importing a file as a graphic ----------------------------------- */

/* The import parameter list: FS_NumImportParams integer entries,
 * properties 1 to FS_NumImportParams, all 0 but FS_HowToImport
 * (FV_DoByRef). Owned by the caller (F_ApiDeallocatePropVals). */
#define FS_NumImportParams 48
#define FS_HowToImport 4              /* FV_DoByRef or FV_DoByCopy */
#define FV_DoByRef 5                  /* the graphic keeps the file's path */
#define FV_DoByCopy 6                 /* the graphic is copied into the document */
F_PropValsT F_ApiGetImportDefaultParams(void);

/* Imports the file at the text location: a new anchored frame there (a
 * graphic element of the catalog's first graphic definition in a
 * structured flow) holding one imported graphic. Returns the imported
 * graphic, 0 on failure. *returnList receives the platform's status list
 * (its contents released with F_ApiDeallocatePropVals, the list itself
 * never freed): entry FS_ImportStatus, FV_NumImportStatusFields words of
 * the FV_ bits below. */
#define FS_ImportStatus 3
#define FV_NumImportStatusFields 2
#define FV_ImportedByCopy 0           /* bit: copied into the document (without it:
                                         by reference) */
#define FV_ImportedGraphicFile 6      /* bit: a graphic file was imported */
#define FV_BadImportFileName 16       /* bit: no such file (FE_NotFound) */
#define FV_BadImportFileType 17       /* bit: not a graphic file FrameMaker reads (FE_BadParameter) */
#define FV_BadImportScriptValue 18    /* bit: the location is in no paragraph (FE_BadParameter) */
F_ObjHandleT F_ApiImport(F_ObjHandleT docId, F_TextLocT *textLoc, ConStringT fileName,
                         F_PropValsT *params, F_PropValsT **returnList);

/* Its bits are read with F_ApiCheckStatus (fapi_opensave.h). */

#ifdef __cplusplus
}
#endif

#endif
