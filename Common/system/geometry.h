/*
 * geometry.h -- plane geometry on plain numbers: the distance between two
 * points, circles that touch, a point part of the way from one point to
 * another, the angle of a turned box folded into a quarter turn, the room
 * such a box takes along an axis and the length that gives it a room, and
 * the box round other boxes, and the points of an ellipse.
 *
 * Layer: Common/system. Calls: platform, Common/system.
 * Angles are degrees, turned by the library's pi (hv_SinDegrees).
 */
#ifndef HV_GEOMETRY_H
#define HV_GEOMETRY_H

#include "platform/fapi.h"

RealT hv_Distance(RealT x1, RealT y1, RealT x2, RealT y2);
/* 1 when the circles touch or overlap; with the corner flag each point
 * is the top left corner of its circle's box. */
IntT hv_CirclesTouch(RealT x1, RealT y1, RealT diameter1, RealT x2, RealT y2, RealT diameter2, IntT corner);
/* The point the percentage of the way from the first point to the second. */
void hv_PointToward(RealT x1, RealT y1, RealT x2, RealT y2, RealT percent, RealT *outX, RealT *outY);

/* A box's angle (0 to 360) folded into 0 to 90 degrees: 90 where the box
 * stands as it was drawn or upside down (its height all of its vertical
 * room), 0 where it lies on its side. */
RealT hv_FoldAngle(RealT angle);
/* The room a box takes along one axis at the folded angle: the length
 * along that axis counts by the sine of the angle, the length across it
 * by the sine of the rest of the quarter turn. */
RealT hv_RotatedExtent(RealT folded, RealT along, RealT across);
/* 1 at a folded angle whose sine is so near 0 that the box lies flat. */
IntT hv_AngleIsFlat(RealT folded);
/* The length along the axis that gives the box that room, the length
 * across kept: 1 and *along set. 0, *along untouched, at a folded angle
 * of 0, where the length along has no part in the room. */
IntT hv_RotatedLength(RealT folded, RealT extent, RealT across, RealT *along);

/* A box by its edges; y grows downward, as on a page. */
typedef struct hv_BoxT {
    RealT left, top, right, bottom;
} hv_BoxT;
/* The box round nothing: its edges lie 666,666 points beyond any page, so
 * the first box added takes their place. */
void hv_BoxInit(hv_BoxT *box);
/* Widens the box to take in the other's edges. */
void hv_BoxAdd(hv_BoxT *box, RealT left, RealT top, RealT right, RealT bottom);

/* New list of alternating x and y values, times 10,000 and rounded, of
 * the points of the ellipse at every step from 0 to below 360 degrees,
 * rotated. Empty for a step of 0 or less, or below hv_ELLIPSE_STEP_MIN
 * (which would make more points than any drawing needs). */
#define hv_ELLIPSE_STEP_MIN 0.001
F_IntsT hv_EllipsePoints(RealT cx, RealT cy, RealT width, RealT height, RealT step, RealT rotation);

#endif
