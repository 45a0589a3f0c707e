/*
 * arithmetic.cpp -- bounded random numbers.
 *
 * Layer: Common/system. Calls: platform.
 */
#include "Common/system/arithmetic.h"

RealT hv_RandomInt(IntT low, IntT high, IntT divisor)
{
    IntT n;
    if (low >= high || high <= 0)
        return (RealT)low;
    do {
        n = F_RtRand() % high + 1;
    } while (n < low);
    return divisor ? (RealT)n / (RealT)divisor : (RealT)n;
}
