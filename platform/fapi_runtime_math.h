/*
 * fapi_runtime_math.h -- the Windows C runtime's pseudo-random numbers
 * (rand, srand) as the plug-in reaches them.
 */
#ifndef FAPI_RUNTIME_MATH_H
#define FAPI_RUNTIME_MATH_H

#include "platform/fapi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The runtime's largest rand() result. */
#define F_RT_RAND_MAX 32767
/* The next number from 0 to F_RT_RAND_MAX; the sequence restarts with
 * F_RtSrand and starts as after F_RtSrand(1) in each session. */
IntT F_RtRand(void);
void F_RtSrand(UIntT seed);

#ifdef __cplusplus
}
#endif

#endif
