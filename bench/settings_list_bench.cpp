// settings_list_bench.cpp -- reading and writing a list setting of the
// settings document (a script history, the tags of a launch rule) with
// 1,000 to 100,000 entries, through the API as the plug-in does. Compares
// the time per entry across the sizes: it stays flat when the work grows
// with the list's length, and the reported complexity says which.
#include <benchmark/benchmark.h>

#include <string>

#include "Common/ui/dialogs.h"
#include "bench/bench_docs.h"
#include "Common/documents/settings_doc.h"
#include "Common/text/string_lists.h"
#include "platform/fapi.h"
#include "platform/sim/model/documents.h"

namespace {

// A settings document whose group element carries one list setting.
// It opens in the program's one session: a second session would be refused
// while the other benchmarks' session runs.
struct ListDoc {
    F_ObjHandleT doc = 0;

    explicit ListDoc(int entries)
    {
        std::string name = "C:\\settings" + std::to_string(entries) + ".fm";
        fmsim::Document &d = hvbench::session().area<fmsim::DocState>().newDocument(name);
        doc = d.handle();
        fmsim::ElementDef &top = d.addDef("HV_Settings");
        fmsim::ElementDef &group = d.addDef("SettingsGroupC");
        group.attrDefs.push_back({"Setting28", false, 0, FV_AT_STRINGS, {}, {}, "", ""});
        fmsim::Flow &f = d.addFlow("A", true);
        F_ObjHandleT root = d.newElement(top.handle()).handle();
        f.root = root;
        fmsim::Element &e = d.newElement(group.handle());
        std::vector<std::string> values;
        for (int i = 0; i < entries; ++i)
            values.push_back("C:\\Scripts\\script" + std::to_string(i) + ".fsl");
        e.attrs.push_back({"Setting28", values});
        d.appendChild(root, e.handle());
    }
    ~ListDoc() { hvbench::session().area<fmsim::DocState>().close(doc); }
    ListDoc(const ListDoc &) = delete;
    ListDoc &operator=(const ListDoc &) = delete;
};

void BM_ReadListSetting(benchmark::State &state)
{
    ListDoc d(int(state.range(0)));
    for (auto _ : state) {
        hv_SettingsRead(d.doc, "SettingsGroupC", "Setting28", NULL, hv_SETTING_LIST);
        benchmark::DoNotOptimize(hv_SettingsList.len);
        hv_StringsFree(&hv_SettingsList);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReadListSetting)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_WriteListSetting(benchmark::State &state)
{
    ListDoc d(int(state.range(0)));
    hv_SettingsRead(d.doc, "SettingsGroupC", "Setting28", NULL, hv_SETTING_LIST);
    for (auto _ : state)
        hv_SettingsWrite(d.doc, "SettingsGroupC", "Setting28", 0, NULL, hv_SETTING_LIST);
    hv_StringsFree(&hv_SettingsList);
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WriteListSetting)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
