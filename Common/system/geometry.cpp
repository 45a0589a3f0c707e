/*
 * geometry.cpp -- plane geometry on plain numbers (see geometry.h).
 *
 * Layer: Common/system. Calls: platform, Common/system.
 */
#include "Common/system/geometry.h"

#include "Common/system/arithmetic.h"
#include "Common/text/lists.h"

/* Where the box round nothing has its edges. */
#define BOX_NONE_EDGE 666666.0
/* A sine this near 0 is the box lying flat: no length along gives it room. */
#define FLAT_SINE 1e-9

RealT hv_Distance(RealT x1, RealT y1, RealT x2, RealT y2)
{
    return hv_Sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

IntT hv_CirclesTouch(RealT x1, RealT y1, RealT diameter1, RealT x2, RealT y2, RealT diameter2, IntT corner)
{
    if (corner) {
        x1 += diameter1 / 2.0;
        y1 -= diameter1 / 2.0;
        x2 += diameter2 / 2.0;
        y2 -= diameter2 / 2.0;
    }
    return hv_Distance(x1, y1, x2, y2) <= (diameter1 + diameter2) / 2.0 ? 1 : 0;
}

static RealT toward(RealT from, RealT to, RealT percent)
{
    return from == to ? from : from + (to - from) * percent / 100.0;
}

void hv_PointToward(RealT x1, RealT y1, RealT x2, RealT y2, RealT percent, RealT *outX, RealT *outY)
{
    if (outX)
        *outX = toward(x1, x2, percent);
    if (outY)
        *outY = toward(y1, y2, percent);
}

RealT hv_FoldAngle(RealT angle)
{
    if (angle <= 90.0)
        return 90.0 - angle;
    if (angle <= 180.0)
        return angle - 90.0;
    if (angle <= 270.0)
        return 270.0 - angle;
    return angle - 270.0;
}

RealT hv_RotatedExtent(RealT folded, RealT along, RealT across)
{
    return hv_SinDegrees(folded) * along + hv_SinDegrees(90.0 - folded) * across;
}

IntT hv_AngleIsFlat(RealT folded)
{
    return hv_AbsDiff(hv_SinDegrees(folded), 0.0) < FLAT_SINE;
}

IntT hv_RotatedLength(RealT folded, RealT extent, RealT across, RealT *along)
{
    if (hv_AngleIsFlat(folded))
        return 0;
    *along = (extent - hv_SinDegrees(90.0 - folded) * across) / hv_SinDegrees(folded);
    return 1;
}

void hv_BoxInit(hv_BoxT *box)
{
    box->left = BOX_NONE_EDGE;
    box->top = BOX_NONE_EDGE;
    box->right = -BOX_NONE_EDGE;
    box->bottom = -BOX_NONE_EDGE;
}

void hv_BoxAdd(hv_BoxT *box, RealT left, RealT top, RealT right, RealT bottom)
{
    if (left < box->left)
        box->left = left;
    if (top < box->top)
        box->top = top;
    if (right > box->right)
        box->right = right;
    if (bottom > box->bottom)
        box->bottom = bottom;
}

F_IntsT hv_EllipsePoints(RealT cx, RealT cy, RealT width, RealT height, RealT step, RealT rotation)
{
    F_IntsT out = {0, NULL};
    RealT a = width / 2.0, b = height / 2.0, r = -rotation;
    RealT cosR = hv_CosDegrees(r), sinR = hv_SinDegrees(r);
    IntT i;
    /* A step of 0 or less would never reach 360 degrees; one below the
     * least step, not within any sensible memory. */
    if (!(step >= hv_ELLIPSE_STEP_MIN))
        return out;
    /* Each angle is i steps from 0, not a running sum, so rounding cannot
     * add a last point just short of 360. */
    for (i = 0; (RealT)i * step < 360.0; ++i) {
        RealT t = (RealT)i * step;
        RealT x = cx + a * hv_CosDegrees(t) * cosR - b * hv_SinDegrees(t) * sinR;
        RealT y = cy + a * hv_CosDegrees(t) * sinR + b * hv_SinDegrees(t) * cosR;
        hv_IntsPush(&out, hv_RoundToInt(x * 10000.0));
        hv_IntsPush(&out, hv_RoundToInt(y * 10000.0));
    }
    return out;
}
