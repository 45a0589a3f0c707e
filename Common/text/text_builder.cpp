/*
 * text_builder.cpp -- the growable byte buffer (see text_builder.h).
 */
#include "Common/text/text_builder.h"

#include <string.h>

// Appends bytes to one heap buffer that starts at 64 bytes, doubles as needed and stays
// terminated. hv_TextBuilderTake hands that buffer itself to the caller and resets the builder. A
// failed growth makes every later add a no-op and makes Take release the buffer and give NULL.
void hv_TextBuilderAddBytes(hv_TextBuilderT *b, ConStringT bytes, UIntT n)
{
    if (b->failed || !bytes)
        return;
    if (b->len + n + 1 > b->cap || !b->buf) {
        UIntT cap = b->cap ? b->cap : 64;
        // With len 60 and 10 more bytes, 71 are needed, so a capacity of 64 doubles once to 128.
        while (cap < b->len + n + 1)
            cap *= 2;
        StringT grown = (StringT)F_Realloc(b->buf, cap, NO_DSE);
        if (!grown) {
            b->failed = 1;
            return;
        }
        b->buf = grown;
        b->cap = cap;
    }
    memcpy(b->buf + b->len, bytes, n);
    b->len += n;
    b->buf[b->len] = '\0';
}

void hv_TextBuilderAdd(hv_TextBuilderT *b, ConStringT text)
{
    if (text)
        hv_TextBuilderAddBytes(b, text, (UIntT)strlen(text));
}

void hv_TextBuilderAddChar(hv_TextBuilderT *b, char c)
{
    hv_TextBuilderAddBytes(b, &c, 1);
}

StringT hv_TextBuilderTake(hv_TextBuilderT *b)
{
    StringT out = NULL;
    if (!b->failed)
        out = b->buf ? b->buf : F_StrCopyString("");
    else
        F_Free(b->buf);
    b->buf = NULL;
    b->len = b->cap = 0;
    b->failed = 0;
    return out;
}

void hv_TextBuilderFree(hv_TextBuilderT *b)
{
    F_Free(b->buf);
    b->buf = NULL;
    b->len = b->cap = 0;
    b->failed = 0;
}
