/*
 * fmprop.cpp -- the table of "fmprop::" property names (see fmprop.h).
 *
 * Layer: xpath. Calls: platform.
 */
#include "xpath/fmprop.h"

/* Index = code - 1. */
static const char *const xpath_FmPropNames[XPATH_FMPROP_COUNT] = {
    "ImportObFile", "PgfTag",    "TblTag",     "FChangeBar", "XRefName",  "XRefSrcText",
    "XRefSrcFile",  "MTypeName", "MText",      "PageNumInt", "PageNumStr",
};

IntT xpath_FmPropCode(ConStringT name)
{
    if (!name)
        return -1;
    for (IntT i = 0; i < XPATH_FMPROP_COUNT; ++i)
        if (F_StrICmp(name, xpath_FmPropNames[i]) == 0)
            return i + 1;
    return -1;
}

ConStringT xpath_FmPropName(IntT code)
{
    return code >= 1 && code <= XPATH_FMPROP_COUNT ? xpath_FmPropNames[code - 1] : "";
}
