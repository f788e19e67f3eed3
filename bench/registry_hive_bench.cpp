// Reading and writing registry hives: time follows the text's length, however the keys and
// values are laid out (many values in one key, keys as deep as a hive goes).
#include "system/registry_hive.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_HiveManyValuesInOneKey(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::string text = "[Many]\n";
    for (std::size_t i = 0; i < count; ++i)
        text += "\"v" + std::to_string(i) + "\"=dword:00000000\n";
    for (auto _ : state) {
        auto parsed = lv::parse_hive(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_HiveManyValuesInOneKey)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_HiveDeepestKeyWrite(benchmark::State& state) {
    lv::RegistryKey root;
    lv::RegistryKey* key = &root;
    for (std::size_t level = 0; level < lv::kMaxKeyDepth; ++level)
        key = &key->add_child("level" + std::to_string(level));
    for (auto _ : state) {
        auto text = lv::serialize_hive_within_limits(root, "BENCH");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_HiveDeepestKeyWrite)->Unit(benchmark::kMillisecond);

} // namespace
