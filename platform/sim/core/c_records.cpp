// c_records.cpp -- the model's values as C records on the C heap.
#include "platform/sim/core/c_records.h"

#include <cstdlib>
#include <cstring>

namespace fmsim {

StringT heapBytes(const char *bytes, size_t n)
{
    StringT out = static_cast<StringT>(std::malloc(n + 1));
    if (!out)
        return nullptr;
    std::memcpy(out, bytes, n);
    out[n] = '\0';
    return out;
}

StringT heapString(const std::string &s)
{
    return heapBytes(s.data(), s.size());
}

F_StringsT heapStrings(const std::vector<std::string> &v)
{
    F_StringsT out{0, nullptr};
    out.val = static_cast<StringT *>(std::calloc(v.empty() ? 1 : v.size(), sizeof(StringT)));
    if (!out.val)
        return out;
    out.len = UIntT(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.val[i] = heapString(v[i]);
    return out;
}

F_IntsT heapInts(const std::vector<int32_t> &v)
{
    F_IntsT out{0, nullptr};
    out.val = static_cast<IntT *>(std::calloc(v.empty() ? 1 : v.size(), sizeof(IntT)));
    if (!out.val)
        return out;
    out.len = UIntT(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.val[i] = v[i];
    return out;
}

std::vector<std::string> fromStrings(const F_StringsT *list)
{
    std::vector<std::string> out;
    if (list && list->val)
        for (UIntT i = 0; i < list->len; ++i)
            out.push_back(str(list->val[i]));
    return out;
}

} // namespace fmsim
