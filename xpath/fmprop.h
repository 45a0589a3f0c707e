/*
 * fmprop.h -- the FrameMaker properties that "fmprop::" steps name, and
 * the lookup of a property name.
 *
 * Layer: xpath. Calls: platform.
 */
#ifndef XPATH_FMPROP_H
#define XPATH_FMPROP_H

#include "platform/fapi.h"

/* xpath_FmPropKind: the property codes. */
#define XPATH_FMPROP_IMPORT_OB_FILE 1
#define XPATH_FMPROP_PGF_TAG 2
#define XPATH_FMPROP_TBL_TAG 3
#define XPATH_FMPROP_F_CHANGE_BAR 4
#define XPATH_FMPROP_XREF_NAME 5
#define XPATH_FMPROP_XREF_SRC_TEXT 6
#define XPATH_FMPROP_XREF_SRC_FILE 7
#define XPATH_FMPROP_M_TYPE_NAME 8
#define XPATH_FMPROP_M_TEXT 9
#define XPATH_FMPROP_PAGE_NUM_INT 10
#define XPATH_FMPROP_PAGE_NUM_STR 11
#define XPATH_FMPROP_COUNT 11

/* The property's code, the name compared without regard to ASCII case;
 * -1 for any other name (NULL included). */
IntT xpath_FmPropCode(ConStringT name);
/* The property's name as the table spells it; "" for an unknown code. */
ConStringT xpath_FmPropName(IntT code);

#endif
