// A string operation naming the documents layer's header as a system one
// would be named; the compiler finds it on the project's include path.
#include "Common/text/strings.h"
#include <string.h>
#include <Common/documents/attributes.h>
