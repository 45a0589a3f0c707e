/*
 * object_kind.h -- the kind of a FrameMaker object, read from its handle.
 *
 * A handle's top byte names the kind of object it stands for
 * (platform/fapi_types.h); this is the one place the module decodes it.
 * Kinds with a name of their own in the API (FO_Pgf, FO_AFrame, the
 * graphics and dialog items...) are tested against that name; the kinds
 * the API names no constant for are named here.
 *
 * Layer: Common/text. Calls: platform.
 */
#ifndef HV_OBJECT_KIND_H
#define HV_OBJECT_KIND_H

#include "platform/fapi.h"

#define hv_KIND_OF(obj) ((IntT)((F_ObjHandleT)(obj) >> 24))

#define hv_KIND_BOOK 2
#define hv_KIND_BOOK_COMPONENT 3
#define hv_KIND_DOC 4
#define hv_KIND_BODY_PAGE 5
#define hv_KIND_MASTER_PAGE 6
#define hv_KIND_REF_PAGE 7
#define hv_KIND_HIDDEN_PAGE 8
#define hv_KIND_FLOW 30
#define hv_KIND_TABLE 36
#define hv_KIND_ROW 38
#define hv_KIND_CELL 39
#define hv_KIND_ELEMENT 42
/* The kind whose way up to its page is property 2200, not its frame. */
#define hv_KIND_CLIMBS_BY_2200 65

#endif
