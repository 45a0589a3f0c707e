// xpath_listing.cpp -- the matches of a search as the host's transcript
// shows them (see xpath_listing.h).
#include "host/xpath_listing.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "xpath/evaluator.h"
#include "xpath/search.h"

namespace host {

namespace {

std::string fmString(F_ObjHandleT doc, F_ObjHandleT obj, IntT prop)
{
    StringT s = F_ApiGetString(doc, obj, prop);
    std::string out = s ? s : "";
    F_ApiDeallocateString(&s);
    return out;
}

std::string tagOf(F_ObjHandleT doc, F_ObjHandleT e)
{
    F_ObjHandleT def = F_ApiGetId(doc, e, FP_ElementDef);
    return def ? fmString(doc, def, FP_Name) : "";
}

// The steps of element paths for one listing: each element's step, with
// a position among the siblings of its tag where there are several. The
// children of a parent are named together the first time one of them is
// needed, and kept for the rest of the listing (nothing changes the
// document meanwhile).
class PathNamer {
public:
    explicit PathNamer(F_ObjHandleT doc) : doc_(doc) {}

    // The element's path: tags from the top element, "#text" for
    // untagged text.
    std::string path(F_ObjHandleT e)
    {
        std::string out;
        for (F_ObjHandleT at = e; at; at = parentOf(at))
            out = out.empty() ? step(at) : step(at) + "/" + out;
        return out;
    }

    std::string tag(F_ObjHandleT e)
    {
        named(e);
        return tags_[e];
    }

private:
    F_ObjHandleT doc_;
    std::unordered_map<F_ObjHandleT, std::string> tags_, steps_;
    std::unordered_map<F_ObjHandleT, F_ObjHandleT> parents_;

    F_ObjHandleT parentOf(F_ObjHandleT e)
    {
        auto it = parents_.find(e);
        if (it != parents_.end())
            return it->second;
        F_ObjHandleT p = F_ApiGetId(doc_, e, FP_ParentElement);
        parents_[e] = p;
        return p;
    }

    // Names the element and, when it has a parent, all its siblings.
    void named(F_ObjHandleT e)
    {
        if (steps_.count(e))
            return;
        F_ObjHandleT parent = parentOf(e);
        if (!parent) {
            tags_[e] = tagOf(doc_, e);
            steps_[e] = tags_[e].empty() ? "#text" : tags_[e];
            return;
        }
        std::vector<F_ObjHandleT> kids;
        std::unordered_map<std::string, int> count;
        for (F_ObjHandleT c = F_ApiGetId(doc_, parent, FP_FirstChildElement); c; c = F_ApiGetId(doc_, c, FP_NextSiblingElement)) {
            kids.push_back(c);
            parents_[c] = parent;
            tags_[c] = tagOf(doc_, c);
            ++count[tags_[c]];
        }
        std::unordered_map<std::string, int> seen;
        for (F_ObjHandleT c : kids) {
            const std::string &t = tags_[c];
            std::string s = t.empty() ? "#text" : t;
            int n = ++seen[t];
            if (count[t] > 1)
                s += "[" + std::to_string(n) + "]";
            steps_[c] = s;
        }
        if (!steps_.count(e)) {
            // Not among its parent's children: named alone.
            tags_[e] = tagOf(doc_, e);
            steps_[e] = tags_[e].empty() ? "#text" : tags_[e];
        }
    }

    std::string step(F_ObjHandleT e)
    {
        named(e);
        return steps_[e];
    }
};

std::string describe(PathNamer &names, F_ObjHandleT active, F_ObjHandleT doc, F_ObjHandleT e, IntT attr)
{
    std::string line;
    if (doc && doc != active)
        line = fmString(0, doc, FP_Name) + ": ";
    if ((e >> 24) == 30)
        return line + "flow " + fmString(doc, e, FP_Name);
    line += names.path(e);
    if (attr >= 0) {
        F_AttributesT attrs = F_ApiGetAttributes(doc, e);
        if ((UIntT)attr < attrs.len)
            line += std::string("/@") + attrs.val[attr].name;
        F_ApiDeallocateAttributes(&attrs);
    }
    std::string tag = names.tag(e);
    return line + "  " + (tag.empty() ? "(text)" : "<" + tag + ">");
}

} // namespace

size_t listXPathMatches(std::ostream &out, F_ObjHandleT doc, IntT seq, size_t most)
{
    xpath_Rewind(seq, 1);
    // One namer for each document a match lies in.
    std::unordered_map<F_ObjHandleT, PathNamer> namers;
    size_t n = 0;
    for (;;) {
        F_ObjHandleT d = 0;
        IntT attr = -1;
        F_ObjHandleT e = hv_FindNextNodeWithXpath(doc, seq, 0, 0, &d, &attr);
        if (!e)
            break;
        PathNamer &names = namers.try_emplace(d, d).first->second;
        out << "  " << describe(names, doc, d, e, attr) << "\n";
        if (++n == most)
            break;
    }
    if (most != 1 || n == 0)
        out << "  (" << (n == 0 ? "no" : std::to_string(n)) << (n == 1 ? " match" : " matches") << ")\n";
    return n;
}

} // namespace host
