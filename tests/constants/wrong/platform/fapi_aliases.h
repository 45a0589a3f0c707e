/* fapi_aliases.h -- constants written with others of a header read after
 * this one: FrameMaker's value passes, another is found. */
#ifndef FAPI_ALIASES_H
#define FAPI_ALIASES_H

#define FF_FIND_WHOLE_WORD (FF_FIND_CONSIDER_CASE << 1)
#define FF_FIND_BACKWARDS (FF_FIND_CONSIDER_CASE << 2)

#endif
