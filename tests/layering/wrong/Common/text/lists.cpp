// A list operation that reaches up into the documents layer.
#include "Common/text/lists.h"
#include "Common/documents/attributes.h"
