// list_helpers.h -- building the platform's counted lists from C++ values
// and reading them back, for tests of the list operations.
#pragma once

#include <string>
#include <vector>

#include "Common/lists.h"
#include "Common/string_lists.h"

namespace hvtest {

// A string list made by the library, released when the test is done.
// Items given as nullptr stay NULL.
struct Strings {
    F_StringsT list{0, nullptr};
    Strings() { hv_StringsInit(&list, 0, 0); }
    Strings(std::initializer_list<const char *> items)
    {
        hv_StringsInit(&list, 0, 0);
        for (const char *s : items)
            hv_StringsPush(&list, s);
    }
    ~Strings() { hv_StringsFree(&list); }
    Strings(const Strings &) = delete;
    Strings &operator=(const Strings &) = delete;
    // The items, NULL read as "<null>".
    std::vector<std::string> items() const
    {
        std::vector<std::string> out;
        for (UIntT i = 0; list.val && i < list.len; ++i)
            out.push_back(list.val[i] ? list.val[i] : "<null>");
        return out;
    }
};

struct Ints {
    F_IntsT list{0, nullptr};
    Ints() { hv_IntsInit(&list, 0, 0); }
    Ints(std::initializer_list<int> items)
    {
        hv_IntsInit(&list, 0, 0);
        for (int v : items)
            hv_IntsPush(&list, v);
    }
    ~Ints() { hv_IntsFree(&list); }
    Ints(const Ints &) = delete;
    Ints &operator=(const Ints &) = delete;
    std::vector<int> items() const
    {
        return list.val ? std::vector<int>(list.val, list.val + list.len) : std::vector<int>();
    }
};

inline std::vector<std::string> items(const F_StringsT &list)
{
    std::vector<std::string> out;
    for (UIntT i = 0; list.val && i < list.len; ++i)
        out.push_back(list.val[i] ? list.val[i] : "<null>");
    return out;
}

inline std::vector<int> items(const F_IntsT &list)
{
    return list.val ? std::vector<int>(list.val, list.val + list.len) : std::vector<int>();
}

using V = std::vector<std::string>;

} // namespace hvtest
