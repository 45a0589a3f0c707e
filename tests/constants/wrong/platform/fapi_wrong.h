/* fapi_wrong.h -- constants written every way a header writes them, each
 * either FrameMaker's own, listed as ours, or wrong in one way. */
#ifndef FAPI_WRONG_H
#define FAPI_WRONG_H

/* FrameMaker's names and values: no finding. */
#define FE_NotFound (-95)
#define FP_ParentElement 1622      /* id */
#define FTI_CharPropsChange 0x200000u
#define FF_FIND_CONSIDER_CASE 0x1  /* a comment
                                    * that runs on */
#define FF_ALERT_CONTINUE_WARN \
    3
#define KBD_MAXIMIZE 2320
#define FF_FIND_USE_REGEX (FF_FIND_CONSIDER_CASE << 4)

/* A documented name with another value. */
#define FP_DocIsModified 97

/* A name FrameMaker does not have, and an alias that makes one. */
#define FP_MadeUpFlag 0x7F
#define FF_ALERT_NOTICE FF_ALERT_CONTINUE_WARN

/* Ours, listed with a reason: no finding. */
#define F_RT_RAND_MAX 32767
#define F_RT_INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

/* Listed as ours, but FrameMaker has it (here with its own value). */
#define FP_Name 20

/* Not constants: left alone. */
#define FAPI_PRINTF(f, a) __attribute__((format(printf, f, a)))
#define FV_StructureGeneratorClient "Structure Generator"
#define F_CLIENT_EXPORT __attribute__((visibility("default")))

#endif
