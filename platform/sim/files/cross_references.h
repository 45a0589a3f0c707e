// cross_references.h -- updating a document's cross-references from
// their sources, which may be files not open in the session.
#pragma once

#include "platform/sim/model/documents.h"

namespace fmsim {

// Reads the source text of the document's cross-references again
// (F_ApiUpdateXRefs, its flags); FE_Success.
int updateCrossReferences(Session &s, Document &d, int flags);

} // namespace fmsim
