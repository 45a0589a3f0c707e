// strings_bench.cpp -- the hot list and string operations as the work
// grows: appending to lists in a loop, sorting, splitting and replacing
// everywhere on texts of up to 10,000 bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "Common/text/lists.h"
#include "Common/text/string_edit.h"
#include "Common/text/string_lists.h"
#include "Common/text/string_search.h"
#include "Common/text/strings.h"

namespace {

// A text of n bytes: short words separated by commas.
std::string words(size_t n)
{
    std::string s;
    for (unsigned i = 0; s.size() < n; ++i)
        s += "w" + std::to_string(i % 997) + ",";
    // words keeps appending "w" with i modulo 997 and a comma until the text reaches n bytes, then
    // cuts it to exactly n, so the last word may be cut short: for n = 10, "w0,w1,w2," is 9 bytes,
    // "w3," brings it to 12, and the cut leaves "w0,w1,w2,w".
    s.resize(n);
    return s;
}

void StringsPushLoop(benchmark::State &state)
{
    for (auto _ : state) {
        // The list is created and freed inside the loop, so each iteration times growth from empty
        // up to range(0) pushes, plus the release.
        F_StringsT l{0, nullptr};
        hv_StringsInit(&l, 0, 0);
        for (int i = 0; i < state.range(0); ++i)
            hv_StringsPush(&l, "item");
        hv_StringsFree(&l);
    }
    state.SetComplexityN(state.range(0));
}
// RangeMultiplier(4) from 16 to 16384 runs 16, 64, 256, 1024, 4096 and 16384 pushes; Complexity()
// fits the times against SetComplexityN.
BENCHMARK(StringsPushLoop)->RangeMultiplier(4)->Range(16, 16384)->Complexity();

void IntsPushLoop(benchmark::State &state)
{
    for (auto _ : state) {
        F_IntsT l{0, nullptr};
        hv_IntsInit(&l, 0, 0);
        for (int i = 0; i < state.range(0); ++i)
            hv_IntsPush(&l, i);
        hv_IntsFree(&l);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(IntsPushLoop)->RangeMultiplier(4)->Range(16, 16384)->Complexity();

void StringsAppendNoDuplicates(benchmark::State &state)
{
    // A word with its comma takes at most five bytes, so six bytes per requested entry gives at
    // least range(0) entries; past 997 words the values repeat.
    F_StringsT src = hv_StrSplitToList(words(size_t(state.range(0)) * 6).c_str(), ",");
    for (auto _ : state) {
        F_StringsT l{0, nullptr};
        hv_StringsInit(&l, 0, 0);
        hv_StringsAppend(&l, &src, 0, 0);
        hv_StringsFree(&l);
    }
    hv_StringsFree(&src);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(StringsAppendNoDuplicates)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

void StringsSort(benchmark::State &state)
{
    F_StringsT src = hv_StrSplitToList(words(size_t(state.range(0)) * 6).c_str(), ",");
    for (auto _ : state) {
        // The sort works on a fresh copy each iteration, because sorting src in place would leave
        // later iterations sorting an already sorted list.
        F_StringsT l = F_ApiCopyStrings(&src);
        hv_StringsSort(&l, 0, 0);
        hv_StringsFree(&l);
    }
    hv_StringsFree(&src);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(StringsSort)->RangeMultiplier(4)->Range(16, 16384)->Complexity();

void SplitToList(benchmark::State &state)
{
    std::string text = words(size_t(state.range(0)));
    for (auto _ : state) {
        F_StringsT l = hv_StrSplitToList(text.c_str(), ",");
        hv_StringsFree(&l);
    }
    // words returns exactly range(0) bytes, so range(0) is the byte count per iteration.
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SplitToList)->RangeMultiplier(4)->Range(64, 10000)->Complexity();

void ReplaceAll(benchmark::State &state)
{
    std::string text = words(size_t(state.range(0)));
    for (auto _ : state) {
        StringT s = hv_StrCopy(text.c_str());
        hv_StrReplaceAll(&s, ",", ";;", 1);
        hv_StrFree(&s);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReplaceAll)->RangeMultiplier(4)->Range(64, 10000)->Complexity();

void ReplaceAllIgnoringCase(benchmark::State &state)
{
    std::string text = words(size_t(state.range(0)));
    for (auto _ : state) {
        StringT s = hv_StrCopy(text.c_str());
        // The text holds only a lower-case w, so "W1" can meet its words only when the search
        // ignores case.
        hv_StrReplaceAll(&s, "W1", "x", 0);
        hv_StrFree(&s);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReplaceAllIgnoringCase)->RangeMultiplier(4)->Range(64, 10000)->Complexity();

void ReplacePairsOutsideLiterals(benchmark::State &state)
{
    std::string text = words(size_t(state.range(0)));
    // A quote replaces the byte at 0, 40, 80 and so on while 20 more bytes follow; 4000 bytes get
    // 100 quotes, the last at 3960.
    for (size_t i = 0; i + 20 < text.size(); i += 40)
        text[i] = '\'';
    F_StringsT finds{0, nullptr}, withs{0, nullptr};
    hv_StringsInit(&finds, 0, 0);
    hv_StringsInit(&withs, 0, 0);
    hv_StringsPush(&finds, "w1");
    hv_StringsPush(&withs, "v");
    for (auto _ : state) {
        // With Arg(4000) the substring is the whole text; it is copied each time because the
        // replacement edits s.
        StringT s = hv_StrCopy(text.substr(0, 4000).c_str());
        hv_StrReplacePairs(&s, &finds, &withs, 0);
        hv_StrFree(&s);
    }
    hv_StringsFree(&finds);
    hv_StringsFree(&withs);
}
BENCHMARK(ReplacePairsOutsideLiterals)->Arg(4000);

} // namespace
