// tables.h -- the objects behind table, row and cell elements.
#pragma once

#include "platform/sim/objects.h"

namespace fmsim {

// Tables, rows and cells stand behind table, row and cell elements.
class TablePart : public Object {
public:
    TablePart(Kind kind, Handle h) : Object(kind, h) {}
    Handle element = 0;
    Status get(int num, PType want, Value &out) const override;
    Status set(int num, PType given, const Value &in) override;
};

} // namespace fmsim
