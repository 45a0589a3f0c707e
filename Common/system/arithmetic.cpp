/*
 * arithmetic.cpp -- the library's arithmetic (see arithmetic.h), on the
 * runtime's mathematics so that it means on Windows what it means here.
 *
 * Layer: Common/system. Calls: platform, Common/text.
 */
#include "Common/system/arithmetic.h"

#include "Common/text/strings.h"

RealT hv_Pi(void)
{
    return hv_PI;
}

RealT hv_Pow(RealT base, RealT exponent)
{
    return F_RtPow(base, exponent);
}

RealT hv_Sqrt(RealT value)
{
    return F_RtSqrt(value);
}

RealT hv_SinDegrees(RealT angle)
{
    return F_RtSin(angle * hv_PI / 180.0);
}

RealT hv_CosDegrees(RealT angle)
{
    return F_RtCos(angle * hv_PI / 180.0);
}

RealT hv_AbsDiff(RealT a, RealT b)
{
    return F_RtFabs(a - b);
}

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

StringT hv_RandomLetters(void)
{
    char letters[9];
    IntT i;
    for (i = 0; i < 8; ++i)
        letters[i] = (char)((IntT)hv_RandomInt(0, 25, 1) + 64);
    letters[8] = '\0';
    return hv_StrCopy(letters);
}

static IntT is_inches(IntT unit)
{
    return unit == 1 || unit == 3;
}

static IntT is_centimetres(IntT unit)
{
    return unit == 2 || unit == 4;
}

RealT hv_ToPoints(RealT value, IntT unit)
{
    if (is_inches(unit))
        return value * 72.0;
    if (is_centimetres(unit))
        return value / 2.54 * 72.0;
    return value;
}

RealT hv_FromPoints(RealT points, IntT unit)
{
    if (is_inches(unit))
        return points / 72.0;
    if (is_centimetres(unit))
        return points / 72.0 * 2.54;
    return points;
}
