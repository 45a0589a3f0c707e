// named_objects.h -- the registry of object types that have names, behind
// F_ApiGetNamedObject and F_ApiNewNamedObject (api/named_objects.cpp).
//
// Each model area that keeps named objects (menus, commands, separators,
// formats, element definitions ...) registers its object type here from
// its own file, with how to find one by name and, when the plug-in may
// make them, how to make one. An unregistered type fails with
// FE_BadParameter.
#pragma once

#include <functional>
#include <string>

#include "platform/sim/core/session.h"

namespace fmsim {

struct NamedObjectType {
    // The object named so in the document (0 for the session), or 0.
    std::function<Handle(Session &, Handle docId, const std::string &name)> find;
    // Makes one; empty when the plug-in cannot make objects of the type.
    std::function<Handle(Session &, Handle docId, const std::string &name)> make;
    // Whether a document holds them: then the call must name an open
    // document or book.
    bool ofDocument = false;
};

void registerNamedObjectType(int objType, NamedObjectType type);
// The registered type, or null.
const NamedObjectType *namedObjectType(int objType);

} // namespace fmsim

// Registers a named object type from a model area's file at load time:
//   FMSIM_NAMED_OBJECT_TYPE(menus, FO_Menu) { return {findFn, makeFn}; }
#define FMSIM_NAMED_OBJECT_TYPE(tag, objType)                                  \
    static ::fmsim::NamedObjectType fmsim_named_##tag();                       \
    namespace {                                                                \
    struct FmsimNamed_##tag {                                                  \
        FmsimNamed_##tag() { ::fmsim::registerNamedObjectType(objType, fmsim_named_##tag()); } \
    } fmsim_named_instance_##tag;                                              \
    }                                                                          \
    static ::fmsim::NamedObjectType fmsim_named_##tag()
