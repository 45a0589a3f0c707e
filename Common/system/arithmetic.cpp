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
        letters[i] = (char)(hv_RoundToInt(hv_RandomInt(0, 25, 1)) + 64);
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

/* Stepwise rather than through hv_Pow, so that every rounded value stays
 * the one the library has always given, to the last bit. */
static RealT power_of_ten(IntT n)
{
    RealT r = 1.0;
    for (; n > 0; --n)
        r *= 10.0;
    for (; n < 0; ++n)
        r /= 10.0;
    return r;
}

/* Printed with "%f" and read back up to the point: the fraction goes
 * toward zero. Values beyond the buffer's reach are left as they are. */
static RealT drop_fraction(RealT v)
{
    char buf[400];
    char *p;
    RealT whole = 0.0;
    IntT negative = 0;
    if (v > 1e300 || v < -1e300 || v != v)
        return v;
    F_Sprintf(buf, sizeof(buf), "%f", v);
    p = buf;
    if (*p == '-') {
        negative = 1;
        ++p;
    }
    for (; *p >= '0' && *p <= '9'; ++p)
        whole = whole * 10.0 + (RealT)(*p - '0');
    return negative ? -whole : whole;
}

RealT hv_RoundViaText(RealT value, RealT place)
{
    IntT p = (IntT)place;
    if (value == 0.0 || place == 0.0)
        return value;
    value += p > 0 ? 5.0 * power_of_ten(p - 1) : 5.0 * power_of_ten(p);
    if (p > 0)
        value /= power_of_ten(p);
    else if (p < -1)
        value *= power_of_ten(-p - 1);
    value = drop_fraction(value);
    if (p > 0)
        value *= power_of_ten(p);
    else if (p < -1)
        value /= power_of_ten(-p - 1);
    return value;
}

IntT hv_RoundToInt(RealT value)
{
    char buf[400];
    RealT r = hv_RoundViaText(value, -1.0);
    if (r > 2147483647.0 || r < -2147483648.0 || r != r)
        return r < 0 ? (IntT)-2147483647 - 1 : (IntT)2147483647;
    F_Sprintf(buf, sizeof(buf), "%f", r);
    return F_StrAlphaToInt(buf);
}
