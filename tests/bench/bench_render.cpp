// Frames per second at 1280x720 on the machine's GL driver (llvmpipe under Xvfb on CI): the floor
// (clear and swap only), scenes of 100, 1,000 and 10,000 objects sharing one material, and a frame
// that creates and destroys 20 skid-mark meshes (1,200 a second at 60 frames a second).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <deque>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/render/WindowSystem.h"
#include "engine/scene/World.h"
#include "engine/render/TestDisplay.h"

namespace zv {
namespace {

std::unique_ptr<Window>& sharedWindow() {
    static std::unique_ptr<Window> w = [] {
        log::setEchoToStderr(false);
        testing::prepareDisplay();
        registerAllTypes();
        WindowOptions o;
        o.fullscreen = false;
        o.vsync = false;
        o.width = 1280;
        o.height = 720;
        std::string error;
        auto win = Window::create(o, error);
        if (!win) std::fprintf(stderr, "no window: %s\n", error.c_str());
        return win;
    }();
    return w;
}

void BM_ClearAndSwap(benchmark::State& state) {
    Window* w = sharedWindow().get();
    if (!w) return state.SkipWithError("no window");
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        w->swap();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

struct Scene {
    World world;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<PresentSystem> present;
    std::shared_ptr<Material> material = std::make_shared<Material>("Shared");
    explicit Scene(Window& w) {
        renderer = std::make_unique<Renderer>(w);
        present = std::make_unique<PresentSystem>(w);
        world.addSystem(renderer.get());
        world.addSystem(present.get());
        auto& cam = world.createObject("camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        cam.transform().setPosition({0, 60, -120});
        cam.transform().lookAt({0, 0, 0});
        auto& sun = world.createObject("sun").addComponent<Light>();
        sun.type = Light::Type::Directional;
        sun.transform().lookAt({0.4f, -1.0f, 0.3f});
    }
};

void BM_SharedMaterialObjects(benchmark::State& state) {
    Window* w = sharedWindow().get();
    if (!w) return state.SkipWithError("no window");
    Quality::set(static_cast<int>(state.range(1)));
    Scene s(*w);
    auto mesh = primitives::box({1, 1, 1});
    int n = static_cast<int>(state.range(0));
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    float spacing = 200.0f / static_cast<float>(side);
    for (int i = 0; i < n; ++i) {
        auto& r = s.world.createObject("box").addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.setSharedMaterial(s.material);
        r.transform().setPosition({(static_cast<float>(i % side) - side * 0.5f) * spacing, 0.5f,
                                   (static_cast<float>(i / side) - side * 0.5f) * spacing});
    }
    for (auto _ : state) s.world.frame(1.0 / 60.0);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = s.renderer->stats().drawCalls;
    state.counters["drawn"] = s.renderer->stats().objectsDrawn;
}

void BM_SkidMarksMadeAndDestroyed(benchmark::State& state) {
    Window* w = sharedWindow().get();
    if (!w) return state.SkipWithError("no window");
    Quality::set(1);
    Scene s(*w);
    auto markMat = std::make_shared<Material>("Skid");
    markMat->blend = Material::Blend::Alpha;
    markMat->setColor({0.1f, 0.1f, 0.1f, 0.6f});
    std::deque<GameObject*> live;
    float z = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            auto& o = s.world.createObject("mark");
            auto mesh = std::make_shared<Mesh>("mark");
            mesh->setVertices({{-0.1f, 0.01f, z}, {0.1f, 0.01f, z}, {0.1f, 0.01f, z + 0.3f}, {-0.1f, 0.01f, z + 0.3f}});
            mesh->setUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            mesh->setTriangles({0, 2, 1, 0, 3, 2});
            mesh->recalculateNormals();
            auto& r = o.addComponent<MeshRenderer>();
            r.mesh = mesh;
            r.setSharedMaterial(markMat);
            r.castShadows = false;
            live.push_back(&o);
            z += 0.3f;
            if (z > 60.0f) z = -60.0f;
        }
        while (live.size() > 600) {  // half a second of marks stays on the road
            s.world.destroy(*live.front());
            live.pop_front();
        }
        s.world.frame(1.0 / 60.0);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["marksPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 20.0, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// Arguments: object count, quality preset (1: no shadows or MSAA; 3: shadows and 4x MSAA).
BENCHMARK(BM_SharedMaterialObjects)
    ->Args({100, 1})->Args({1000, 1})->Args({10000, 1})->Args({1000, 3})
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SkidMarksMadeAndDestroyed)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
