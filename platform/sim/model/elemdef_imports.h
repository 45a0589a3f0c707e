// elemdef_imports.h -- F_ApiSimpleImportElementDefs's record: every import
// of element definitions, for tests and the host to read back.
#pragma once

#include <vector>

#include "platform/sim/core/session.h"

namespace fmsim {

struct ElemDefImport {
    Handle to = 0;
    Handle from = 0;
    int flags = 0;
};

class ElemDefImports : public AreaState {
public:
    explicit ElemDefImports(Session &) {}
    std::vector<ElemDefImport> done;   // successful imports, in order
};

} // namespace fmsim
