// Preferences store costs: the main-thread calls (must stay trivial, they run inside a frame), the
// snapshot encode/decode, and how long a write takes to be safely on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/PrefsFile.h"

namespace {

std::filesystem::path scratchFile(const char* tag) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("zv-prefs-bench-") + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir / "prefs.bin";
}

std::vector<zv::PrefsEntry> sampleEntries(int n) {
    std::vector<zv::PrefsEntry> out;
    for (int i = 0; i < n; ++i) out.push_back({"Key" + std::to_string(100000 + i), i % 2 == 1, i, 0.0f});
    for (auto& e : out)
        if (e.isFloat) e.intValue = 0, e.floatValue = 0.5f;
    return out;
}

// A value changing every frame (a running timer, say): the in-memory write plus waking the writer.
void BM_SetIntHotKey(benchmark::State& state) {
    zv::log::setEchoToStderr(false);
    const auto file = scratchFile("set");
    {
        zv::PreferencesStore store(file);
        int i = 0;
        for (auto _ : state) store.setInt("TotalCoins", ++i);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_SetIntHotKey);

void BM_GetInt(benchmark::State& state) {
    const auto file = scratchFile("get");
    {
        zv::PreferencesStore store(file);
        for (const auto& e : sampleEntries(static_cast<int>(state.range(0)))) store.setInt(e.key, e.intValue);
        for (auto _ : state) benchmark::DoNotOptimize(store.getInt("Key100007"));
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_GetInt)->Arg(32)->Arg(4096);

void BM_Serialize(benchmark::State& state) {
    const auto entries = sampleEntries(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(zv::serializePrefsFile(entries));
}
BENCHMARK(BM_Serialize)->Arg(32)->Arg(4096);

void BM_Parse(benchmark::State& state) {
    const auto bytes = zv::serializePrefsFile(sampleEntries(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(zv::parsePrefsFile(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Parse)->Arg(32)->Arg(4096);

// Write then flush: temp file, fsync, rename, folder fsync. The time from a write to being durable
// is this plus the writer's debounce.
void BM_WriteAndFlush(benchmark::State& state) {
    const auto file = scratchFile("flush");
    {
        zv::PreferencesStore store(file);
        for (const auto& e : sampleEntries(32)) store.setInt(e.key, e.intValue);
        int i = 0;
        for (auto _ : state) {
            store.setInt("TotalCoins", ++i);
            store.flush();
        }
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_WriteAndFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
