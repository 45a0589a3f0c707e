// model_props.h -- answering computed properties in the document model:
// a value of the asked-for type, the next and the first of a list. One
// copy for every file of the model; nothing outside it includes this.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sim/core/objects.h"

namespace fmsim {

inline Status idOut(PType want, Value &out, Handle h)
{
    if (want != PType::Id)
        return Status::BadType;
    out = int64_t{h};
    return Status::Ok;
}

inline Status intOut(PType want, Value &out, int64_t v)
{
    if (want != PType::Int)
        return Status::BadType;
    out = v;
    return Status::Ok;
}

inline Status strOut(PType want, Value &out, const std::string &v)
{
    if (want != PType::String)
        return Status::BadType;
    out = v;
    return Status::Ok;
}

inline Handle afterIn(const std::vector<Handle> &list, Handle h)
{
    auto it = std::find(list.begin(), list.end(), h);
    if (it == list.end() || ++it == list.end())
        return 0;
    return *it;
}

inline Handle firstOf(const std::vector<Handle> &list)
{
    return list.empty() ? 0 : list.front();
}

} // namespace fmsim
