/*
 * attributes.cpp -- attribute helpers (see attributes.h).
 */
#include "Common/attributes.h"

#include "Common/strings.h"

IntT hv_AttrsIndexOf(const F_AttributesT *list, ConStringT name, IntT exact)
{
    // A NULL list or NULL array yields -1 at once; the scan returns at the first match, so later
    // entries of the same name stay unseen.
    if (list && list->val)
        for (UIntT i = 0; i < list->len; ++i)
            if (hv_StrEqualsFlag(list->val[i].name, name, exact))
                return (IntT)i;
    return -1;
}
