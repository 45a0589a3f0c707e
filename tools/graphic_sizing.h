/*
 * graphic_sizing.h -- sizing the selected graphic within its anchored
 * frame: one fixed size, or the largest size that keeps its aspect ratio
 * and leaves 1 pt on each side.
 *
 * Layer: tools. Calls: platform, Common, tools.
 *
 * Both work on the active document's selected graphic and the anchored
 * frame holding it (Common/documents/graphics.h) and say so when either
 * is missing.
 */
#ifndef AR_GRAPHIC_SIZING_H
#define AR_GRAPHIC_SIZING_H

#include "platform/fapi.h"

/* The graphic 244.344345 by 199.655975 pt at offsets 1 and 1 pt, its
 * frame 246.344345 by 201.655975 pt. */
void ar_SetFixedGraphicSize(void);
/* The graphic scaled to fill the frame less 1 pt on each side in the
 * direction that fits first, the other kept in proportion, offsets 1 pt.
 * A graphic without width or height, or a frame under 2 pt either way,
 * has nothing to fit and is left as it is. */
void ar_FitGraphicToFrame(void);

#endif
