// pathwell.h -- the companion plug-in "Pathwell" as the session knows it:
// a client that takes "ParseXPath---EXPR---ReportErrors" and
// "FindNextNode---N---DOC---CONTEXT" and answers them with a small path
// evaluation of its own over the model's element trees. Tests that need
// other answers (a stale or foreign handle) script them instead with
// addScriptedClient.
//
// The paths it knows: "/" and "//" between steps, an axis (child,
// descendant, descendant-or-self, self, parent, ancestor,
// ancestor-or-self, preceding-sibling, following-sibling), "." and "..",
// a name, "*" or "node()", and predicates that are a position from 1 or
// "last()" (counted along the axis, nearest first on the reverse axes).
// Untagged text is no node of its paths.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

class PathwellState : public AreaState {
public:
    explicit PathwellState(Session &) {}
    // The expressions parsed, number n at n - 1; the same text keeps its
    // number.
    std::vector<std::string> expressions;
    // Per number: where the last search stood (document, context) and
    // how many of its matches it gave.
    struct Search {
        Handle doc = 0, context = 0;
        size_t given = 0;
    };
    std::map<int, Search> searches;
};

// Registers "Pathwell" (replacing a client of that name) answering as
// above: ParseXPath the expression's number (0 for one it cannot read),
// FindNextNode the next match in document order (0 when none is left,
// for an unknown number, a document that is not open or a context that
// is no element of it; a context of 0 is the main flow's highest-level
// element). A parse of a number starts its search again. Other messages
// answer 0.
FakeClient &addPathwell(Session &s);

// The matches of the expression from the context (0: the main flow's
// highest-level element) in the document, in document order; empty for
// an expression it cannot read.
std::vector<Handle> pathwellMatches(Session &s, Handle doc, Handle context, const std::string &expression);

} // namespace fmsim
