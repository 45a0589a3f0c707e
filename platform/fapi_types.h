/*
 * fapi_types.h -- the value types that cross FrameMaker's API.
 *
 * Plain C records shared by the plug-in and the platform. Every list is a
 * count followed by an array; whoever receives one owns it and releases it
 * with the matching F_ApiDeallocate... call.
 */
#ifndef FAPI_TYPES_H
#define FAPI_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t IntT;
typedef uint32_t UIntT;
typedef int32_t BoolT;
typedef unsigned char UCharT;
typedef unsigned char UByteT;
typedef double RealT;
typedef char *StringT;            /* NUL-terminated UTF-8 on the heap, one owner */
typedef const char *ConStringT;
typedef uint32_t F_ObjHandleT;    /* top byte: the kind of object; 0 = none */
typedef int32_t MetricT;          /* 16.16 fixed point; 65536 = 1 point */
typedef void *PtrT;
/* An open file of the utility layer (fapi_files.h), or NULL for the
 * console where F_Printf takes one. */
typedef struct ChannelT_ *ChannelT;

#ifndef True
#define True 1
#define False 0
#endif

typedef struct F_StringsT {
    UIntT len;
    StringT *val;
} F_StringsT;

typedef struct F_IntsT {
    UIntT len;
    IntT *val;
} F_IntsT;

typedef struct F_UIntsT {
    UIntT len;
    UIntT *val;
} F_UIntsT;

typedef struct F_MetricsT {
    UIntT len;
    MetricT *val;
} F_MetricsT;

typedef struct F_PointT {
    MetricT x;
    MetricT y;
} F_PointT;

typedef struct F_PointsT {
    UIntT len;
    F_PointT *val;
} F_PointsT;

/* One attribute of an element: its name, its values, two flag bytes. */
typedef struct F_AttributeT {
    StringT name;
    F_StringsT values;
    UByteT valflags;
    UByteT allow;
} F_AttributeT;

typedef struct F_AttributesT {
    UIntT len;
    F_AttributeT *val;
} F_AttributesT;

/* Attribute types: FrameMaker's numbers. */
#define FV_AT_STRING 0
#define FV_AT_STRINGS 1
#define FV_AT_CHOICES 2
#define FV_AT_INTEGER 3
#define FV_AT_INTEGERS 4
#define FV_AT_REAL 5
#define FV_AT_REALS 6
#define FV_AT_UNIQUE_ID 7
#define FV_AT_UNIQUE_IDREF 8
#define FV_AT_UNIQUE_IDREFS 9

/* One attribute definition of an element definition (the EDD's view). */
typedef struct F_AttributeDefT {
    StringT name;
    BoolT required;
    IntT readOnly;       /* 1, 2 or 3: never offered for editing */
    IntT attrType;       /* FV_AT_... */
    F_StringsT choices;
    F_StringsT defValues;
    StringT rangeMin;
    StringT rangeMax;
} F_AttributeDefT;

typedef struct F_AttributeDefsT {
    UIntT len;
    F_AttributeDefT *val;
} F_AttributeDefsT;

/* Text items: the text of an object as typed pieces. */
#define FTI_String 0x1
#define FTI_LineEnd 0x4
#define FTI_PgfBegin 0x8
#define FTI_PgfEnd 0x10
#define FTI_FlowBegin 0x20
#define FTI_FlowEnd 0x40
#define FTI_PageBegin 0x80
#define FTI_PageEnd 0x100
#define FTI_SubColBegin 0x200
#define FTI_SubColEnd 0x400
#define FTI_FrameAnchor 0x800
#define FTI_FnAnchor 0x1000
#define FTI_TblAnchor 0x2000
#define FTI_MarkerAnchor 0x4000
#define FTI_XRefBegin 0x8000
#define FTI_XRefEnd 0x10000
#define FTI_VarBegin 0x20000
#define FTI_VarEnd 0x40000
#define FTI_ElementBegin 0x80000
#define FTI_ElementEnd 0x100000
#define FTI_CharPropsChange 0x200000
#define FTI_ElemPrefixBegin 0x8000000
#define FTI_ElemPrefixEnd 0x10000000

typedef struct F_TextItemT {
    IntT offset;
    IntT dataType;       /* one FTI_... bit */
    union {
        StringT sdata;   /* FTI_String */
        F_ObjHandleT idata;
    } u;
} F_TextItemT;

typedef struct F_TextItemsT {
    UIntT len;
    F_TextItemT *val;
} F_TextItemsT;

/* Positions in text (a paragraph or text line and a byte offset). */
typedef struct F_TextLocT {
    F_ObjHandleT objId;
    IntT offset;
} F_TextLocT;

typedef struct F_TextRangeT {
    F_TextLocT beg;
    F_TextLocT end;
} F_TextRangeT;

/* Positions in the element tree: before childId under parentId (0 = at
 * the end), or an offset into the text of childId. */
typedef struct F_ElementLocT {
    F_ObjHandleT parentId;
    F_ObjHandleT childId;
    IntT offset;
} F_ElementLocT;

typedef struct F_ElementRangeT {
    F_ElementLocT beg;
    F_ElementLocT end;
} F_ElementRangeT;

/* Typed values and property lists (open/save parameters, text props). */
#define FT_Integer 1
#define FT_Metric 2
#define FT_String 3
#define FT_Strings 6
#define FT_Id 4
#define FT_Ints 13
#define FT_Metrics 5
#define FT_Points 7
#define FT_TextLoc 9
#define FT_TextRange 10
#define FT_ElementRange 19
#define FT_UInts 15
#define FT_AttributeDefs 17
#define FT_Attributes 18

typedef struct F_TypedValT {
    IntT valType;        /* FT_... */
    union {
        IntT ival;
        RealT rval;
        StringT sval;
        F_StringsT ssval;
        F_IntsT isval;
        F_UIntsT uisval;
        F_MetricsT msval;
        F_PointsT psval;
        F_TextLocT tlval;
        F_TextRangeT trval;
        F_ElementRangeT erval;
        F_AttributeDefsT adsval;
        F_AttributesT asval;
    } u;
} F_TypedValT;

typedef struct F_PropIdentT {
    IntT num;            /* property number; 0 when named */
    StringT name;
} F_PropIdentT;

typedef struct F_PropValT {
    F_PropIdentT propIdent;
    F_TypedValT propVal;
} F_PropValT;

typedef struct F_PropValsT {
    UIntT len;
    F_PropValT *val;
} F_PropValsT;

#ifdef __cplusplus
}
#endif

#endif
