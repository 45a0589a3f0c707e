/*
 * text_builder.h -- a growable byte buffer in which the string operations
 * assemble a new text before they hand it out as a StringT.
 *
 * Layer: Common/text. Calls: platform.
 */
#ifndef HV_TEXT_BUILDER_H
#define HV_TEXT_BUILDER_H

#include "platform/fapi.h"

/* Start with hv_TextBuilderT b = {NULL, 0, 0, 0}; the bytes are always terminated
 * once anything was added. failed is set when memory ran out: every later
 * add is ignored and hv_TextBuilderTake gives NULL. */
typedef struct hv_TextBuilderT {
    StringT buf;
    UIntT len;
    UIntT cap;
    IntT failed;
} hv_TextBuilderT;

void hv_TextBuilderAddBytes(hv_TextBuilderT *b, ConStringT bytes, UIntT n);
void hv_TextBuilderAdd(hv_TextBuilderT *b, ConStringT text);
void hv_TextBuilderAddChar(hv_TextBuilderT *b, char c);
/* Hands the text out as a new string the caller owns ("" when nothing was
 * added) and leaves the builder empty. */
StringT hv_TextBuilderTake(hv_TextBuilderT *b);
/* Drops whatever the builder holds. */
void hv_TextBuilderFree(hv_TextBuilderT *b);

#endif
