// named_objects.cpp -- the registry of named object types (the two API
// calls over it are api/named_objects.cpp's).
#include "platform/sim/model/named_objects.h"

#include <map>

namespace fmsim {

namespace {
std::map<int, NamedObjectType> &registry()
{
    static std::map<int, NamedObjectType> types;
    return types;
}
} // namespace

void registerNamedObjectType(int objType, NamedObjectType type)
{
    registry()[objType] = std::move(type);
}

const NamedObjectType *namedObjectType(int objType)
{
    auto it = registry().find(objType);
    return it == registry().end() ? nullptr : &it->second;
}

} // namespace fmsim
