// structure_generator.h -- FrameMaker's structure generator, reached as
// the client "Structure Generator": it takes the input document, the
// conversion table document and the output path by messages, and on
// "StructureDoc" writes a structured version of the input document there.
//
// The rule it follows (a small part of FrameMaker's): the conversion
// table is the first table of the rule document; each body row maps the
// paragraph format in its first cell ("P:" before the name is allowed) to
// the element tag in its second; a row whose first cell is empty names
// the highest-level element ("Document" when no row does). The output has
// that element holding one element per paragraph of the input's main
// flow, in order, tagged by the mapping or, unmapped, by the paragraph's
// format, each with the paragraph's text and format.
//
// Every message is answered FE_Success, as FrameMaker's generator answers:
// a "StructureDoc" that cannot be done (no open input or rule document, a
// rule document without a table, an output path that cannot be written,
// Fault::StructureDoc) writes nothing, and the output file is all that
// tells. `runs` keeps why, for the tests and the host.
#pragma once

#include <string>
#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

// One "StructureDoc" as the generator took it.
struct GeneratorRun {
    Handle input = 0;
    Handle rule = 0;
    std::string output;
    bool written = false;
    std::string reason;          // why nothing was written
};

class StructureGeneratorState : public AreaState {
public:
    explicit StructureGeneratorState(Session &) {}
    // What the messages so far gave.
    Handle input = 0;
    Handle rule = 0;
    std::string output;
    std::vector<GeneratorRun> runs;
};

// The generator's client record (registered on first use): the messages
// it received, in order.
FakeClient &structureGenerator(Session &s);

} // namespace fmsim
