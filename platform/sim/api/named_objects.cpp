// named_objects.cpp -- F_ApiGetNamedObject and F_ApiNewNamedObject over
// the registry of named object types (model/named_objects.h).
#include "platform/fapi_core.h"
#include "platform/fapi_menus.h"
#include "platform/sim/api/doc_args.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/named_objects.h"

namespace fmsim {

namespace {
// Stores the current session in s before any check. With no session, s is null and FE_Transport is
// set. An unknown objType sets FE_BadParameter. Callers dereference s only after a non-null type
// comes back.
const NamedObjectType *typeOrFail(Session *&s, int objType)
{
    s = Session::current();
    if (!s) {
        fail(FE_Transport);
        return nullptr;
    }
    const NamedObjectType *type = namedObjectType(objType);
    if (!type) {
        fail(FE_BadParameter);
        return nullptr;
    }
    return type;
}
} // namespace

} // namespace fmsim

extern "C" {

F_ObjHandleT F_ApiGetNamedObject(F_ObjHandleT docId, IntT objType, ConStringT name)
{
    FMSIM_COUNT_CALL();
    fmsim::Session *s = nullptr;
    const fmsim::NamedObjectType *type = fmsim::typeOrFail(s, objType);
    // docId is checked only for types that belong to a document. For other types it is passed on
    // to find unchecked.
    if (!type || (type->ofDocument && !fmsim::docArg(docId)))
        return 0;
    fmsim::Handle h = type->find(*s, docId, fmsim::str(name));
    // A failed look-up gives 0 and FE_BadName.
    if (!h)
        fmsim::fail(FE_BadName);
    return h;
}

F_ObjHandleT F_ApiNewNamedObject(F_ObjHandleT docId, IntT objType, ConStringT name)
{
    FMSIM_COUNT_CALL();
    fmsim::Session *s = nullptr;
    const fmsim::NamedObjectType *type = fmsim::typeOrFail(s, objType);
    if (!type || (type->ofDocument && !fmsim::docArg(docId)))
        return 0;
    // A type without a make function cannot be created, and creating needs a non-empty name.
    if (!type->make || !name || !*name) {
        fmsim::fail(FE_BadParameter);
        return 0;
    }
    // A name already in use returns the existing object rather than making a second one.
    if (fmsim::Handle h = type->find(*s, docId, name))
        return h;
    return type->make(*s, docId, name);
}

} // extern "C"
