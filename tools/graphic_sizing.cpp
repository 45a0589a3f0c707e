/*
 * graphic_sizing.cpp -- the fixed size and the fit of the selected graphic
 * in its anchored frame (see graphic_sizing.h).
 */
#include "tools/graphic_sizing.h"

#include "tools/messages.h"
#include "tools/referenced_files.h"

/* The 1 pt margin left on each side of a graphic in its frame. */
#define MARGIN 1.0

/* The active document with its selected graphic and that graphic's
 * anchored frame; 0 after the notice that says what is missing. */
static F_ObjHandleT graphic_and_frame_or_say(F_ObjHandleT *graphic, F_ObjHandleT *frame)
{
    F_ObjHandleT doc = ar_ActiveDocSelectedGraphic(graphic, frame);
    if (!doc) {
        ar_ShowMessage("No active document. Cannot continue.");
        return 0;
    }
    if (!*graphic || !*frame) {
        ar_ShowMessage("Couldn't get graphic or frame ID. Cannot continue");
        return 0;
    }
    return doc;
}

static RealT get_points(F_ObjHandleT doc, F_ObjHandleT obj, IntT prop)
{
    return F_MetricFloat(F_ApiGetMetric(doc, obj, prop));
}

static void set_points(F_ObjHandleT doc, F_ObjHandleT obj, IntT prop, RealT points)
{
    F_ApiSetMetric(doc, obj, prop, F_MetricMake(points));
}

/* Size and place of the graphic, margins from the frame's top left. */
static void place_graphic(F_ObjHandleT doc, F_ObjHandleT graphic, RealT width, RealT height)
{
    set_points(doc, graphic, FP_Width, width);
    set_points(doc, graphic, FP_Height, height);
    set_points(doc, graphic, FP_LocX, MARGIN);
    set_points(doc, graphic, FP_LocY, MARGIN);
}

void ar_SetFixedGraphicSize(void)
{
    F_ObjHandleT graphic, frame;
    F_ObjHandleT doc = graphic_and_frame_or_say(&graphic, &frame);
    if (!doc)
        return;
    place_graphic(doc, graphic, 244.344345, 199.655975);
    set_points(doc, frame, FP_Width, 246.344345);
    set_points(doc, frame, FP_Height, 201.655975);
}

void ar_FitGraphicToFrame(void)
{
    F_ObjHandleT graphic, frame;
    F_ObjHandleT doc = graphic_and_frame_or_say(&graphic, &frame);
    if (!doc)
        return;
    RealT gw = get_points(doc, graphic, FP_Width), gh = get_points(doc, graphic, FP_Height);
    RealT fw = get_points(doc, frame, FP_Width), fh = get_points(doc, frame, FP_Height);
    /* The ratios divide by the graphic's size, and a frame under the two
     * margins would give a negative size: neither has a fit. */
    if (gw <= 0.0 || gh <= 0.0 || fw < 2 * MARGIN || fh < 2 * MARGIN)
        return;
    if (fh / gh > fw / gw)
        place_graphic(doc, graphic, fw - 2 * MARGIN, gh * (fw - 2 * MARGIN) / gw);
    else
        place_graphic(doc, graphic, gw * (fh - 2 * MARGIN) / gh, fh - 2 * MARGIN);
}
