/*
 * fapi_graphics.h -- graphic objects and anchored frames: the property
 * numbers and object types the plug-in reads of them, beside those of
 * fapi_elements.h (the first selected graphic, a frame's parent).
 */
#ifndef FAPI_GRAPHICS_H
#define FAPI_GRAPHICS_H

/* Object types (the kind in a handle's top byte). */
#define FO_AFrame 23                  /* anchored frame */
#define FO_ImportedGraphic 20         /* a graphic imported from a file */

#define FP_GraphicNextSelected 785    /* id: the next selected graphic of the document */
#define FP_FrameFirstGraphic 882      /* id: the first graphic in a frame */
#define FP_GraphicNextInFrame 776     /* id: the next graphic in the same frame */
#define FP_GraphicSelected 771        /* int: 1 when the graphic is selected */
#define FP_ImportedFilePath 852       /* string: an imported graphic's file path */

#endif
