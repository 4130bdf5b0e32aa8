// The skid marks of four wheels sliding every frame, with the pool full (about 1,200 live quads over
// the 5 s lifetime): the CPU time of one frame's marks, the fade of every chunk and the partial
// updates waiting for the GPU. Budget: under 50 us a frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/vehicle/SkidMarkPool.h"
#include "game/vehicle/SkidMarks.h"

namespace {

struct Rig {
    zv::World world;
    zv::game::skidMarks* wheels[4]{};
    int step = 0;

    Rig() {
        for (int k = 0; k < 4; ++k) wheels[k] = &world.createObject("Wheel").addComponent<zv::game::skidMarks>();
        world.frame(1.0 / 60.0);
    }
    /// One frame of four wheels marking along a wide circle (a handbrake turn that never ends).
    void frame() {
        const float a = 0.01f * static_cast<float>(step++);
        for (int k = 0; k < 4; ++k) {
            const glm::vec3 centre(0.83f * (k % 2 ? 1.0f : -1.0f), 0.0f, 1.3f * (k < 2 ? 1.0f : -1.0f));
            wheels[k]->layAt(centre + glm::vec3(20.0f * std::cos(a), 0.0f, 20.0f * std::sin(a)));
        }
        world.frame(1.0 / 60.0);
    }
};

void BM_SkidMarksFourWheelsFullPool(benchmark::State& state) {
    zv::log::setEchoToStderr(false);
    zv::registerAllTypes();
    Rig rig;
    for (int i = 0; i < 60 * 6; ++i) rig.frame();  // past the lifetime: the ring is turning
    auto& pool = zv::game::SkidMarkPool::of(rig.world);
    for (auto _ : state) rig.frame();
    state.counters["live_quads"] = pool.liveQuads();
    state.counters["capacity"] = pool.capacity();
    state.counters["chunks_drawn"] = pool.visibleChunks();
}
BENCHMARK(BM_SkidMarksFourWheelsFullPool)->Unit(benchmark::kMicrosecond);

// The same world frame without marks: what the frame costs by itself.
void BM_EmptyFrame(benchmark::State& state) {
    zv::registerAllTypes();
    zv::World world;
    for (int k = 0; k < 4; ++k) world.createObject("Wheel").addComponent<zv::game::skidMarks>();
    world.frame(1.0 / 60.0);
    for (auto _ : state) world.frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
