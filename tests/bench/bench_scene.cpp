// Costs of the scene model: creating and destroying objects, pending scheduled calls, lookups by tag
// and loading a large scene file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

namespace {

// Measures the scene model under load: bursts of short-lived objects, a long queue of scheduled
// calls, tag lookups among 10,000 objects, and scene loading in both time and memory. The
// benchmarks call registerTypes first, because scene files and scheduled calls refer to this
// component and its method by the registered names. The loading benchmarks write their own JSON
// into a temporary folder named after the process, load it through a SceneLibrary and remove the
// folder afterwards. Worlds are built outside the timed loops, so setup is not counted.
struct Mark : zv::Component {
    float age = 0;
    void onUpdate() override { age += world().time().delta(); }
    void Ping() { ++pings; }
    int pings = 0;
};

// The library may call a benchmark function several times while choosing an iteration count, so
// this runs repeatedly in one process. "BenchMark" and "Ping" must match the strings in the JSON
// and in invoke.
void registerTypes() {
    zv::log::setEchoToStderr(false);
    zv::registerAllTypes();
    zv::TypeRegistry::global().add<Mark>("BenchMark", [](zv::TypeBuilder<Mark>& t) {
        t.field("age", &Mark::age);
        t.method("Ping", &Mark::Ping);
    });
}

// 1,200 objects, each with a per-frame component, made and destroyed within one frame (as a burst
// of short-lived marks would be).
void CreateDestroy1200(benchmark::State& state) {
    registerTypes();
    zv::World world;
    std::vector<zv::GameObject*> made;
    made.reserve(1200);
    for (auto _ : state) {
        // The pointers from the last round refer to destroyed objects. Clearing drops them but
        // keeps the capacity, so the vector does not allocate inside the timed loop.
        made.clear();
        for (int i = 0; i < 1200; ++i) {
            auto& o = world.createObject("mark");
            o.addComponent<Mark>();
            made.push_back(&o);
        }
        for (auto* o : made) world.destroy(*o);
        world.frame(1.0 / 60.0);
    }
}
BENCHMARK(CreateDestroy1200)->Unit(benchmark::kMicrosecond);

// A frame with 10,000 scheduled calls pending, none due, then one due call per frame.
void PendingCalls10000(benchmark::State& state) {
    registerTypes();
    zv::World world;
    std::vector<Mark*> marks;
    for (int i = 0; i < 100; ++i) marks.push_back(&world.createObject("m").addComponent<Mark>());
    // Gives each component 100 calls. Floats near 1e7 are exactly 1 apart, so the 10,000 delays
    // stay distinct, and at 1/60 s a frame none comes due during the run.
    for (int i = 0; i < 10000; ++i) marks[static_cast<size_t>(i % 100)]->invoke("Ping", 1.0e7f + static_cast<float>(i));
    world.frame(1.0 / 60.0);
    for (auto _ : state) {
        marks[0]->invoke("Ping", 0.0f);
        world.frame(1.0 / 60.0);
    }
    // Should stay near 10,000. A figure that climbs with the iterations would mean the due calls
    // are not leaving the queue.
    state.counters["pending"] = static_cast<double>(world.scheduler().size());
}
BENCHMARK(PendingCalls10000)->Unit(benchmark::kMicrosecond);

void FindByTagAmong10000(benchmark::State& state) {
    registerTypes();
    zv::World world;
    for (int i = 0; i < 10000; ++i) world.createObject("o" + std::to_string(i)).setTag(i % 10 == 0 ? "Prop" : "Untagged");
    // Created last, so a search in creation order would pass all 10,000 others before finding it.
    world.createObject("player").setTag("Player");
    for (auto _ : state) benchmark::DoNotOptimize(world.findWithTag("Player"));
}
BENCHMARK(FindByTagAmong10000);

void FindAllWithTagAmong10000(benchmark::State& state) {
    registerTypes();
    zv::World world;
    // Every tenth object matches, so the timing includes building a result of 1,000 entries.
    for (int i = 0; i < 10000; ++i) world.createObject("o").setTag(i % 10 == 0 ? "Prop" : "Untagged");
    for (auto _ : state) benchmark::DoNotOptimize(world.findAllWithTag("Prop"));
}
BENCHMARK(FindAllWithTagAmong10000)->Unit(benchmark::kMicrosecond);

// Reading, parsing and building a scene file of 2,000 objects (each with a component and a child).
void Load2000ObjectScene(benchmark::State& state) {
    registerTypes();
    auto root = std::filesystem::temp_directory_path() / ("zv-bench-scene-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "scenes");
    {
        // The enclosing block closes the stream, so the whole file is written out before the scene
        // is loaded.
        std::ofstream f(root / "scenes/Big.json");
        f << R"({"scene": "Big", "objects": [)";
        for (int i = 0; i < 1000; ++i)
            f << (i ? "," : "") << R"({"id": "o)" << i << R"(", "name": "Prop", "position": [)" << i << R"(, 0, 0],
                "components": [{"type": "BenchMark", "fields": {"age": 1.5}}], "children": [{"name": "Part"}]})";
        f << "]}";
    }
    auto library = std::make_shared<zv::SceneLibrary>(root);
    zv::World world(library);
    for (auto _ : state) {
        if (!world.loadSceneNow("Big")) state.SkipWithError("load failed");
    }
    state.counters["objects"] = static_cast<double>(world.objectCount());
    std::filesystem::remove_all(root);
}
BENCHMARK(Load2000ObjectScene)->Unit(benchmark::kMillisecond);

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Memory across 1,000 loads of a 200-object scene with a prefab instance per object: the resident
// size after the last load against the size after the first 100 (allocator warm-up).
void ThousandSceneLoadsMemory(benchmark::State& state) {
    registerTypes();
    auto root = std::filesystem::temp_directory_path() / ("zv-bench-loads-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "prefabs");
    std::ofstream(root / "prefabs/prop.json")
        << R"({"prefab": {"name": "Prop", "components": [{"type": "BenchMark"}], "children": [{"name": "A"}, {"name": "B"}]}})";
    for (const char* name : {"One", "Two"}) {
        std::ofstream f(root / "scenes" / (std::string(name) + ".json"));
        f << R"({"scene": ")" << name << R"(", "objects": [)";
        for (int i = 0; i < 200; ++i) f << (i ? "," : "") << R"({"instance": "prefabs/prop.json", "id": "p)" << i << R"("})";
        f << "]}";
    }
    auto library = std::make_shared<zv::SceneLibrary>(root);
    zv::World world(library);
    long warm = 0, last = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            world.loadSceneNow(i % 2 ? "One" : "Two");
            world.frame(1.0 / 60.0);
            // i == 99 is the hundredth load. The remaining 900 are the ones compared, so a growth
            // of 9,000 kB would be 10 kB kept per load.
            if (i == 99) warm = residentKb();
        }
        last = residentKb();
    }
    state.counters["rss_after_100_kb"] = static_cast<double>(warm);
    state.counters["rss_after_1000_kb"] = static_cast<double>(last);
    std::filesystem::remove_all(root);
}
// One iteration, because a second would take its early reading in a process already grown by the
// first.
BENCHMARK(ThousandSceneLoadsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
