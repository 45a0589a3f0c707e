// open_save_params.cpp -- the open and save parameter lists, the spy that
// keeps every list the plug-in passed, and the platform-owned return lists.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fapi_core.h"
#include "platform/fapi_opensave.h"
#include "platform/fapi_strings.h"
#include "platform/sim/core/call_counts.h"
#include "platform/sim/model/documents.h"
#include "platform/sim/core/c_records.h"
#include "platform/sim/files/open_save.h"

namespace fmsim {

// Looks the entry up by property number; an entry that really holds -1 reads the same as a missing
// one or a string entry, so -1 cannot be told apart here.
int intParam(const ParamRecord &params, int num)
{
    auto it = params.find(num);
    if (it == params.end() || !std::holds_alternative<int>(it->second))
        return -1;
    return std::get<int>(it->second);
}

int OpenSaveCall::intParam(int num) const
{
    return fmsim::intParam(params, num);
}

// The string counterpart of intParam: an absent entry, an integer entry and an entry holding an
// empty string all give "".
std::string OpenSaveCall::stringParam(int num) const
{
    auto it = params.find(num);
    if (it == params.end() || !std::holds_alternative<std::string>(it->second))
        return {};
    return std::get<std::string>(it->second);
}

// Releases only the contents of each list; the F_PropValsT records themselves are held by
// returnLists_ and go when the vector does.
OpenSaveState::~OpenSaveState()
{
    // Contents the plug-in did not release go with the session.
    for (auto &l : returnLists_)
        releasePropVals(l.get());
}

// Builds the list in the F_PropValsT layout the plug-in releases: entries hold integers as
// FT_Integer, StatusBits as FT_Ints with one IntT per 32-bit word, and strings as FT_String copied
// by heapString.
F_PropValsT *OpenSaveState::newReturnList(const std::vector<ReturnEntry> &entries)
{
    auto list = std::make_unique<F_PropValsT>();
    list->len = UIntT(entries.size());
    // An empty list still gets one zeroed slot, so val is never null while len is 0.
    list->val = static_cast<F_PropValT *>(std::calloc(entries.empty() ? 1 : entries.size(), sizeof(F_PropValT)));
    for (size_t i = 0; i < entries.size(); ++i) {
        F_PropValT &e = list->val[i];
        e.propIdent.num = entries[i].first;
        if (const int *n = std::get_if<int>(&entries[i].second)) {
            e.propVal.valType = FT_Integer;
            e.propVal.u.ival = *n;
        } else if (const StatusBits *b = std::get_if<StatusBits>(&entries[i].second)) {
            e.propVal.valType = FT_Ints;
            e.propVal.u.isval.len = UIntT(b->words.size());
            // As for the entries, an empty StatusBits still gets one zeroed word; isval.len stays
            // 0.
            e.propVal.u.isval.val = static_cast<IntT *>(std::calloc(b->words.empty() ? 1 : b->words.size(), sizeof(IntT)));
            for (size_t w = 0; w < b->words.size(); ++w)
                e.propVal.u.isval.val[w] = IntT(b->words[w]);
        } else {
            e.propVal.valType = FT_String;
            e.propVal.u.sval = heapString(std::get<std::string>(entries[i].second));
        }
    }
    // The vector holds unique_ptrs, so the pointer returned stays valid when the vector grows,
    // until this state is destroyed.
    returnLists_.push_back(std::move(list));
    return returnLists_.back().get();
}

// A list with the status entry alone, for example a save's status under its status property.
F_PropValsT *OpenSaveState::newReturnList(int statusProp, const StatusBits &status)
{
    return newReturnList({{statusProp, status}});
}

// Copies, in call order, of the spy's calls that were opens.
std::vector<OpenSaveCall> opensSeen(Session &s)
{
    std::vector<OpenSaveCall> out;
    for (const auto &c : s.area<OpenSaveState>().calls)
        if (c.what == OpenSaveCall::Open)
            out.push_back(c);
    return out;
}

// Copies, in call order, of the spy's calls that were saves.
std::vector<OpenSaveCall> savesSeen(Session &s)
{
    std::vector<OpenSaveCall> out;
    for (const auto &c : s.area<OpenSaveState>().calls)
        if (c.what == OpenSaveCall::Save)
            out.push_back(c);
    return out;
}

// For count 3 the entries are properties 1, 2 and 3, each FT_Integer 0.
F_PropValsT newIntParamList(int count)
{
    F_PropValsT list{0, nullptr};
    list.val = static_cast<F_PropValT *>(std::calloc(static_cast<size_t>(count), sizeof(F_PropValT)));
    // When calloc fails, the list comes back as {0, nullptr}, with no entries.
    if (!list.val)
        return list;
    list.len = static_cast<UIntT>(count);
    for (int i = 0; i < count; ++i) {
        list.val[i].propIdent.num = i + 1;
        list.val[i].propVal.valType = FT_Integer;
        list.val[i].propVal.u.ival = 0;
    }
    return list;
}

// Copies the list's entries into the spy's record.
void recordParams(ParamRecord &params, const F_PropValsT *list)
{
    // A null list, or one without entries, leaves the record as it was.
    if (!list || !list->val)
        return;
    // Only string and integer entries are kept, and other value types are passed over; a property
    // number given twice keeps its later value.
    for (UIntT i = 0; i < list->len; ++i) {
        const F_PropValT &p = list->val[i];
        if (p.propVal.valType == FT_String)
            params[p.propIdent.num] = str(p.propVal.u.sval);
        else if (p.propVal.valType == FT_Integer)
            params[p.propIdent.num] = static_cast<int>(p.propVal.u.ival);
    }
}

} // namespace fmsim
