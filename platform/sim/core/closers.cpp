// closers.cpp -- F_ApiClose's registry of closers by the kind of object.
#include "platform/sim/core/closers.h"

#include <map>

namespace fmsim {

namespace {
std::map<Kind, Closer> &closers()
{
    static std::map<Kind, Closer> table;
    return table;
}
} // namespace

void registerCloser(Kind kind, Closer closer)
{
    closers()[kind] = closer;
}

Closer closerOf(Kind kind)
{
    auto it = closers().find(kind);
    return it == closers().end() ? nullptr : it->second;
}

} // namespace fmsim
