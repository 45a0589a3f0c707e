/*
 * fapi_graphics.h -- graphic objects and anchored frames: the property
 * numbers and object types the plug-in reads of them.
 */
#ifndef FAPI_GRAPHICS_H
#define FAPI_GRAPHICS_H

/* Object types (the kind in a handle's top byte). */
#define FO_AFrame 23                  /* anchored frame */

#define FP_DocFirstSelectedGraphic 128 /* id, on a document */
#define FP_FrameParent 774            /* id: the frame holding a graphic or frame */
#define FP_GraphicNextSelected 785    /* id: the next selected graphic of the document */
#define FP_FrameFirstGraphic 882      /* id: the first graphic in a frame */

#endif
