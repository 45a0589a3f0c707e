/*
 * doc_utils.cpp -- rounding through printed text.
 *
 * Layer: Common/documents. Calls: platform.
 */
#include "Common/documents/doc_utils.h"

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
