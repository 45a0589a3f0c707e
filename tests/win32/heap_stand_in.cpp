/*
 * heap_stand_in.cpp -- FrameMaker's heap for the Windows runtime's test
 * program, which runs without FrameMaker: the runtime hands out its copies
 * (an environment value) on F_Alloc's heap, released with F_Free.
 */
#include <stdlib.h>
#include <string.h>

#include "platform/fapi_strings.h"

PtrT F_Alloc(UIntT size, IntT)
{
    return malloc(size ? size : 1);
}

void F_Free(PtrT p)
{
    free(p);
}
