/*
 * arithmetic.h -- the library's arithmetic over the runtime: bounded
 * random whole numbers.
 *
 * Layer: Common/system. Calls: platform.
 */
#ifndef HV_ARITHMETIC_H
#define HV_ARITHMETIC_H

#include "platform/fapi.h"

/* A number from low to high drawn as rand() mod high + 1 until it is at
 * least low (never below 1), divided by the divisor when that is not 0.
 * Low at least high gives low without drawing. A high of 0 or less below
 * a higher low is refused: the result is low (no draw could end). */
RealT hv_RandomInt(IntT low, IntT high, IntT divisor);

#endif
