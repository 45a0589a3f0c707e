/*
 * arithmetic.h -- the library's arithmetic over the runtime: pi, powers,
 * square roots, sines and cosines of angles in degrees, absolute
 * differences, bounded random whole numbers and random capitals,
 * lengths between points and inches or centimetres, and rounding at a
 * decimal place through printed text. Plane geometry on these numbers
 * (points, turned boxes) is in geometry.h.
 *
 * Layer: Common/system. Calls: platform, Common/text.
 */
#ifndef HV_ARITHMETIC_H
#define HV_ARITHMETIC_H

#include "platform/fapi.h"

/* Pi as the library has always used it (so angles computed here agree
 * with those it stored before). */
#define hv_PI 3.14159265

RealT hv_Pi(void);
RealT hv_Pow(RealT base, RealT exponent);
RealT hv_Sqrt(RealT value);
/* The sine or cosine of angle x hv_PI / 180. */
RealT hv_SinDegrees(RealT angle);
RealT hv_CosDegrees(RealT angle);
/* |a - b|. */
RealT hv_AbsDiff(RealT a, RealT b);

/* A number from low to high drawn as rand() mod high + 1 until it is at
 * least low (never below 1), divided by the divisor when that is not 0.
 * Low at least high gives low without drawing. A high of 0 or less below
 * a higher low is refused: the result is low (no draw could end). */
RealT hv_RandomInt(IntT low, IntT high, IntT divisor);
/* New string: eight capitals from A to Y, each one drawn by
 * hv_RandomInt(0, 25, 1): 1 is A, 25 is Y. (Was in
 * Common/documents/element_walk.h.) */
StringT hv_RandomLetters(void);

/* The value in the unit as points, and points as the unit: units 1 and 3
 * are inches, 2 and 4 centimetres (72 points an inch, 2.54 centimetres an
 * inch); any other unit gives the value unchanged. */
RealT hv_ToPoints(RealT value, IntT unit);
RealT hv_FromPoints(RealT points, IntT unit);

/* The value rounded at a place: -1 the units, -2 the first decimal ...,
 * 1 the tens, 2 the hundreds ...: half a unit of that place is added and
 * the rest dropped toward zero (-2.7 at -1 gives -2). A value or place of
 * 0 gives the value. */
RealT hv_RoundViaText(RealT value, RealT place);
/* hv_RoundViaText at the units, as a whole number (2.5 gives 3). */
IntT hv_RoundToInt(RealT value);

#endif
