// xpath_listing.h -- the lines the host's xpath actions print for the
// matches of a search over a document: a match's path in the form the
// select action reads, its tag, and the count.
#pragma once

#include <cstddef>
#include <ostream>

#include "platform/fapi.h"

namespace host {

// Runs the parsed sequence over the document from its start, one match a
// call as the plug-in's searches do, and prints each match on a line of
// its own: at most `most` of them (0: all). The count follows unless
// exactly one match was asked for and found. Returns the matches printed.
// The positions in the paths are counted once for each parent whose
// children the matches stand among, so a listing costs the same per match
// however many siblings there are.
size_t listXPathMatches(std::ostream &out, F_ObjHandleT doc, IntT seq, size_t most);

} // namespace host
