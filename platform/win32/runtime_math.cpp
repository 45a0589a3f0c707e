/*
 * runtime_math.cpp -- the C runtime's pseudo-random numbers and
 * mathematics of platform/fapi_runtime_math.h, on Windows the runtime's
 * own calls.
 */
#include <math.h>
#include <stdlib.h>

#include "platform/fapi_runtime_math.h"

IntT F_RtRand(void) { return rand(); }
void F_RtSrand(UIntT seed) { srand(seed); }

double F_RtSin(double radians) { return sin(radians); }
double F_RtCos(double radians) { return cos(radians); }
double F_RtPow(double base, double exponent) { return pow(base, exponent); }
double F_RtSqrt(double value) { return sqrt(value); }
double F_RtFabs(double value) { return fabs(value); }
