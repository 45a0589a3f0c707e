// list_helpers.h -- building the platform's counted lists from C++ values
// and reading them back, for tests of the list operations.
#pragma once

#include <string>
#include <vector>

#include "Common/text/lists.h"
#include "Common/text/string_lists.h"
#include "Common/text/strings.h"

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

// An attribute list built in memory, released at the end.
struct Attrs {
    F_AttributesT list{0, nullptr};
    Attrs() { hv_AttrsInit(&list, 0, 0); }
    ~Attrs() { hv_AttrsFree(&list); }
    Attrs(const Attrs &) = delete;
    Attrs &operator=(const Attrs &) = delete;
    void add(const char *name, std::initializer_list<const char *> values, int flags = 0)
    {
        IntT at = hv_AttrsAppendEmpty(&list);
        list.val[at].name = hv_StrCopy(name);
        hv_StringsInit(&list.val[at].values, 0, 0);
        for (const char *v : values)
            hv_StringsPush(&list.val[at].values, v);
        list.val[at].valflags = UByteT(flags);
        list.val[at].allow = UByteT(flags);
    }
    std::vector<std::string> values(int i) const { return items(list.val[i].values); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (UIntT i = 0; i < list.len; ++i)
            out.push_back(list.val[i].name ? list.val[i].name : "<null>");
        return out;
    }
};

using V = std::vector<std::string>;

} // namespace hvtest
