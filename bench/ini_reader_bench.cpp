// Reading one long value from a profile file: one read of the file whatever the value's length,
// up to the longest a value can be (longer ones are cut; files beyond a profile file's size read
// as missing), since an advert description comes from a server before the show starts.
#include "saver/shared/ini_reader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void BM_IniReaderLongValue(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const auto path = std::filesystem::temp_directory_path() /
                      ("lv_ini_bench_" + std::to_string(length) + ".ini");
    std::ofstream(path, std::ios::binary)
        << "[Info]\r\nValue=" << std::string(length, 'v') << "\r\n";
    CIniReader reader;
    reader.SetPath(path.string().c_str());
    for (auto _ : state) {
        char* value = reader.ReadString("Info", "Value", "");
        benchmark::DoNotOptimize(value);
        delete[] value;
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length));
    std::filesystem::remove(path);
}
BENCHMARK(BM_IniReaderLongValue)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
