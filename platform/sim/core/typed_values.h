// typed_values.h -- the model's property values as the API's typed
// values (F_TypedValT) and back. What is handed out is on the C heap,
// owned by the caller and released with F_ApiDeallocateTypedVal (or the
// F_ApiDeallocatePropVals of the list holding it).
#pragma once

#include "platform/fapi_types.h"
#include "platform/sim/core/objects.h"

namespace fmsim {

F_TypedValT typedValue(const Value &v, PType type);
// The value a typed value gives a property of that type; false when its
// type does not fit (an integer, a metric and an id fit one another).
bool valueOfTyped(const F_TypedValT &t, PType type, Value &out);

} // namespace fmsim
