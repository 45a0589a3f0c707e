/*
 * fapi_runtime_math.h -- the Windows C runtime's pseudo-random numbers
 * (rand, srand) and mathematics, and the system's beep, as the plug-in
 * reaches them.
 */
#ifndef FAPI_RUNTIME_MATH_H
#define FAPI_RUNTIME_MATH_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The runtime's largest rand() result. */
#define F_RT_RAND_MAX 32767 /* ours: the C runtime's RAND_MAX */
/* The next number from 0 to F_RT_RAND_MAX; the sequence restarts with
 * F_RtSrand and starts as after F_RtSrand(1) in each session. */
IntT F_RtRand(void);
void F_RtSrand(UIntT seed);

/* The runtime's mathematics (sin, cos, pow, sqrt, fabs): angles in
 * radians; a square root of a negative value is NaN, as the runtime's. */
double F_RtSin(double radians);
double F_RtCos(double radians);
double F_RtPow(double base, double exponent);
double F_RtSqrt(double value);
double F_RtFabs(double value);

/* The system's beep: a tone of the frequency (hertz) for the duration
 * (milliseconds). Non-zero when it sounded; 0 for a frequency outside
 * 37 to 32,767, as Windows refuses it. */
IntT F_RtBeep(UIntT frequency, UIntT duration);

#ifdef __cplusplus
}
#endif

#endif
