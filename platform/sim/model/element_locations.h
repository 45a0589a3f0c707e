// element_locations.h -- the API's element locations (F_ElementLocT) as
// the model's tree points and back, and the two ends of the element
// selection: what the API calls, FrameMaker's functions and the user's
// side all convert through.
#pragma once

#include "platform/fapi_types.h"
#include "platform/sim/model/documents.h"

namespace fmsim {

// An element location as a tree point; false when it names dead or
// mismatched elements. The elements it names (null for none) go to
// *parent and *child when asked for, so a caller need not look them up
// again.
bool toPoint(Document &d, const F_ElementLocT &l, TreePoint &out, Element **parent = nullptr,
             Element **child = nullptr);

// Offsets count only inside text: elsewhere they read back as 0.
F_ElementLocT toLoc(Document &d, const TreePoint &p);

// The two ends of the document's element selection.
bool selectionPoints(Document &d, TreePoint &a, TreePoint &b);
bool samePoint(const TreePoint &a, const TreePoint &b);

} // namespace fmsim
